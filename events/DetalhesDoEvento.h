#pragma once
// What the event register and the cremation register share: the lists of "Detalhamento" (the services
// rendered with their employees) and "Infor. Extras" (dated notes) with their wiring, the reading of
// the service and note dialogs, the notary and funeral-home pickers, the "Histórico" button and window
// and the mask of the search text.
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TfrmCadastraInforExtraEvento;
class TfrmEditaServicoEvento;

namespace Ui {
class tbsDetalhamento;
class tbsInforExtras;
}  // namespace Ui

namespace qrv::db {
class Connection;
class StoredProc;
}  // namespace qrv::db

namespace qrv::eventos {

// The tables that hold the services and notes of one kind of record.
struct TabelasDosDetalhes {
    QString sufixo;         // "Evento" or "Cremacao": qrvServicoPrestado<sufixo>, qrv<sufixo>InformacaoExtra, ...
    QString chave;          // the record's key column: "idEvento" or "idCremacao"
    QString usuarioDaNota;  // the vwUsuario column shown as the note's user
};

// The column widths of both pages, their buttons' clicks and the refill of each list when its page is
// shown; each slot is guarded and lives with `dono`.
struct AcoesDosDetalhes {
    std::function<void()> incluiServico, excluiServico, novaInfor, removeInfor, montaServicos, montaInfor;
};
void LigaPaginasDeDetalhe(QObject* dono, QTabWidget* paginas, Ui::tbsDetalhamento& servicos, Ui::tbsInforExtras& notas,
                          AcoesDosDetalhes acoes);

// Fills `lista` with the services of record `id`: name, its employees as one text, user and time.
void MontaListaDeServicos(qrv::db::Connection& con, QTreeWidget* lista, const TabelasDosDetalhes& tabelas, qint64 id);
// Fills `lista` with the notes of record `id`: time, text, employee and user.
void MontaListaDeNotas(qrv::db::Connection& con, QTreeWidget* lista, const TabelasDosDetalhes& tabelas, qint64 id);

// The row the user selected, or none.
QTreeWidgetItem* LinhaEscolhida(QTreeWidget* lista);
// The note selected to be removed; none selected, the user is told so and the list focused.
QTreeWidgetItem* NotaParaRemover(QTreeWidget* lista);
// The employees listed in the service dialog, in order.
QList<int> FuncionariosDoServico(const TfrmEditaServicoEvento& servico);
// The note dialog's employee (none for 0), user, time to the minute and text (none when blank) as the
// parameters of an insert procedure of notes.
void PreencheNota(qrv::db::StoredProc& sp, const TfrmCadastraInforExtraEvento& nota, int idUsuario);

// The notary office or funeral home chosen in its register: on a choice its key in `id` and its name in
// `nome`, true; false (and nothing changed) otherwise.
bool EscolheCartorio(QWidget& abridor, int& id, QLineEdit* nome);
bool EscolheFuneraria(QWidget& abridor, int& id, QLineEdit* nome);

// The tool bar's "Histórico" button, text only and out of the tab order.
QToolButton* BotaoHistorico(QToolBar* barra);
// "Histórico de Eventos" of event `idEvento` or, when it is 0, of cremation `idCremacao`, modal, beside
// `abridor`.
void MostraHistorico(QWidget* abridor, int idEvento, int idCremacao);
// The search text emptied, masked as a date when `data`, and focused.
void PreparaTextoDaBusca(QLineEdit* texto, bool data);

}  // namespace qrv::eventos
