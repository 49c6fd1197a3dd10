/*
 * Fills and wires the service and note pages for two kinds of record with one set of queries,
 * whose table and column names are composed from TabelasDosDetalhes. Each list row carries the key
 * of its database row, which is how a selected line is traced back to what it stands for. The
 * helpers here read the tables and the dialogs and set a procedure's parameters, but executing
 * that procedure is left to the caller. The pickers and the history window run other windows on
 * behalf of the opener.
 */
#include "events/DetalhesDoEvento.h"

#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"

#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ufrmCadFunerariaPrestadora.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "events/ufrmHistoricoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "registers/Seletores.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using qrv::registers::EscolheNoCadastro;
using namespace qrv::janelas;

namespace qrv::eventos {

void LigaPaginasDeDetalhe(QObject* dono, QTabWidget* paginas, Ui::tbsDetalhamento& servicos, Ui::tbsInforExtras& notas,
                          AcoesDosDetalhes acoes) {
    // In the column order of MontaListaDeServicos: service 150, employees 250, user 200, time 100.
    const int larguras[] = {150, 250, 200, 100};
    for (int i = 0; i < 4; ++i) servicos.lstServicos->setColumnWidth(i, larguras[i]);
    QObject::connect(servicos.btnIncluirServico, &QPushButton::clicked, dono, qrv::guarded(acoes.incluiServico));
    QObject::connect(servicos.btnExcluirServico, &QPushButton::clicked, dono, qrv::guarded(acoes.excluiServico));
    // In the column order of MontaListaDeNotas: time 100, text 250, employee 180, user 170.
    const int largurasDasNotas[] = {100, 250, 180, 170};
    for (int i = 0; i < 4; ++i) notas.lstInforExtras->setColumnWidth(i, largurasDasNotas[i]);
    QObject::connect(notas.btnNovaInfor, &QPushButton::clicked, dono, qrv::guarded(acoes.novaInfor));
    QObject::connect(notas.btnRemoverInfor, &QPushButton::clicked, dono, qrv::guarded(acoes.removeInfor));
    // Entering a list that has rows selects its first row.
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(servicos.lstServicos);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(notas.lstInforExtras);
    // The pages are recognised by the lists' parent widgets and not by tab index, so the tabs may
    // be reordered; each list must stay a direct child of its page.
    QWidget* paginaDosServicos = servicos.lstServicos->parentWidget();
    QWidget* paginaDasNotas = notas.lstInforExtras->parentWidget();
    // The lambda holds its own copy of acoes, as the parameter is gone when the signal fires. The
    // signal comes on a change of tab only, so a page already in front at this point is not filled
    // by it.
    QObject::connect(paginas, &QTabWidget::currentChanged, dono,
                     qrv::guarded([paginas, paginaDosServicos, paginaDasNotas, acoes](int indice) {
                         // With no tab left the index is -1 and widget() gives null, which matches
                         // neither page.
                         QWidget* pagina = paginas->widget(indice);
                         if (pagina == paginaDosServicos) acoes.montaServicos();
                         if (pagina == paginaDasNotas) acoes.montaInfor();
                     }));
}

void MontaListaDeServicos(qrv::db::Connection& con, QTreeWidget* lista, const TabelasDosDetalhes& tabelas, qint64 id) {
    const QString& s = tabelas.sufixo;
    // The employees of each service, as one text.
    qrv::db::Query f(con);
    // With "Evento" and "idEvento" this reads qrvServicoFuncionarioEvento and filters by
    // SP.idEvento. The names are pasted in as SQL text, so they must be fixed by the program; only
    // the id is bound. The order of the link rows becomes the order of the names in the list.
    f.setSql(QStringLiteral("SELECT SF.idServico%1 AS idServicoDaLinha, F.nmFuncionario FROM qrvServicoFuncionario%1 SF "
                            "JOIN qrvServicoPrestado%1 SP ON SP.idServico%1 = SF.idServico%1 "
                            "JOIN dbFolha.folFuncionario F ON F.idFuncionario = SF.idFuncionario "
                            "WHERE SP.%2 = :chave ORDER BY SF.idServicoFuncionario%1")
                 .arg(s, tabelas.chave));
    f.bind(QStringLiteral("chave"), id).open();
    // One query fetches the employees of every service of the record, grouped here by service key,
    // which spares a query per line.
    QHash<int, QStringList> funcionarios;
    for (; !f.eof(); f.next())
        funcionarios[f.asInteger(QStringLiteral("idServicoDaLinha"))] << f.asString(QStringLiteral("nmFuncionario")).trimmed();
    qrv::db::Query q(con);
    // The table with the suffix holds the services rendered, the one without it supplies their
    // names. The LEFT JOIN keeps a service whose user is not found.
    q.setSql(QStringLiteral("SELECT SP.idServico%1 AS idServicoDaLinha, S.nmServico, U.nmLogin, SP.dtRegistro FROM qrvServicoPrestado%1 SP "
                            "JOIN qrvServicoPrestado S ON S.idServico = SP.idServico "
                            "LEFT JOIN vwUsuario U ON U.idUsuario = SP.idUsuario "
                            "WHERE SP.%2 = :chave ORDER BY S.nmServico, SP.dtRegistro")
                 .arg(s, tabelas.chave));
    q.bind(QStringLiteral("chave"), id).open();
    QList<QTreeWidgetItem*> linhas;
    for (; !q.eof(); q.next()) {
        const int servico = q.asInteger(QStringLiteral("idServicoDaLinha"));
        // A service without employees is absent from the hash, and value() then gives an empty
        // list and so an empty cell.
        auto* item = new QTreeWidgetItem(QStringList{
            q.asString(QStringLiteral("nmServico")).trimmed(), funcionarios.value(servico).join(QStringLiteral(", ")),
            q.asString(QStringLiteral("nmLogin")).trimmed(),
            q.asDateTime(QStringLiteral("dtRegistro")).toString(QStringLiteral("dd/MM/yyyy hh:mm"))});
        // The key is that of the rendered service (idServicoEvento or idServicoCremacao), not the
        // idServico that gives its name.
        qrv::ui::defineChave(*item, servico);
        linhas << item;
    }
    // Appends without clearing, so the list must be emptied before a refill or its lines double.
    // The tree takes ownership of the items.
    lista->addTopLevelItems(linhas);
}

void MontaListaDeNotas(qrv::db::Connection& con, QTreeWidget* lista, const TabelasDosDetalhes& tabelas, qint64 id) {
    qrv::db::Query q(con);
    // The LEFT JOINs keep notes that have no employee or whose user is not found;
    // idInformacaoExtra settles the order of notes with the same time.
    q.setSql(QStringLiteral("SELECT E.idInformacaoExtra, E.dtInformacao, U.%3 AS nmUsuarioDaNota, E.dsObservacao, F.nmFuncionario "
                            "FROM qrv%1InformacaoExtra E LEFT JOIN dbFolha.folFuncionario F ON F.idFuncionario = E.idFuncionario "
                            "LEFT JOIN vwUsuario U ON U.idUsuario = E.idUsuarioRegistro "
                            "WHERE E.%2 = :chave ORDER BY E.dtInformacao, E.idInformacaoExtra")
                 .arg(tabelas.sufixo, tabelas.chave, tabelas.usuarioDaNota));
    q.bind(QStringLiteral("chave"), id).open();
    QList<QTreeWidgetItem*> linhas;
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(QStringList{
            q.asDateTime(QStringLiteral("dtInformacao")).toString(QStringLiteral("dd/MM/yyyy hh:mm")),
            q.asString(QStringLiteral("dsObservacao")).trimmed(), q.asString(QStringLiteral("nmFuncionario")).trimmed(),
            q.asString(QStringLiteral("nmUsuarioDaNota")).trimmed()});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idInformacaoExtra")));
        linhas << item;
    }
    lista->addTopLevelItems(linhas);
}

QTreeWidgetItem* LinhaEscolhida(QTreeWidget* lista) {
    QTreeWidgetItem* linha = lista->currentItem();
    // Qt keeps a current item even after its selection is cleared, so being current is not enough
    // to count as chosen.
    return linha && linha->isSelected() ? linha : nullptr;
}

QTreeWidgetItem* NotaParaRemover(QTreeWidget* lista) {
    QTreeWidgetItem* linha = LinhaEscolhida(lista);
    if (!linha) {
        MSG_OK(QStringLiteral("Selecione uma Informação Para Remover"), true);
        lista->setFocus();
    }
    // Null after the message, so the caller has to test the result before using it.
    return linha;
}

QList<int> FuncionariosDoServico(const TfrmEditaServicoEvento& servico) {
    QList<int> funcionarios;
    for (int i = 0; i < servico.lsvFuncionarios->topLevelItemCount(); ++i)
        funcionarios << qrv::ui::chave(*servico.lsvFuncionarios->topLevelItem(i));
    return funcionarios;
}

void PreencheNota(qrv::db::StoredProc& sp, const TfrmCadastraInforExtraEvento& nota, int idUsuario) {
    // Zero or less stands for no employee and is passed as NULL.
    sp.setValue(QStringLiteral("@idFuncionario"), nota.idFuncionario > 0 ? QVariant(nota.idFuncionario) : QVariant());
    sp.setValue(QStringLiteral("@idUsuarioRegistro"), idUsuario);
    // The note's time to the minute.
    const QDateTime quando = nota.dtInfor->dateTime();
    // Seconds are dropped, so 14:35:42 is passed as 14:35:00, the precision the list shows.
    sp.setValue(QStringLiteral("@dtInformacao"), QDateTime(quando.date(), QTime(quando.time().hour(), quando.time().minute())));
    const QString texto = nota.EdtInfor->toPlainText().trimmed();
    sp.setValue(QStringLiteral("@dsObservacao"), texto.isEmpty() ? QVariant() : QVariant(texto));
}

bool EscolheCartorio(QWidget& abridor, int& id, QLineEdit* nome) {
    int chave = 0;
    // The notary window is looked up by name in the window registry; when it is not registered the
    // result is the same as when nothing is chosen.
    const TClasseJanela* cartorios = RegistroDeJanelas::procura(QStringLiteral("TfrmCadCartorio"));
    // The choice goes to a local first, so id and nome keep their values when the user gives up.
    if (!cartorios || !EscolheNoCadastro(abridor, *cartorios, chave)) return false;
    id = chave;
    nome->setText(Volte(QStringLiteral("SELECT nmCartorio FROM qrvCartorio WHERE idCartorio = :id"), QStringLiteral("nmCartorio"),
                        {{QStringLiteral("id"), chave}})
                      .toString()
                      .trimmed());
    return true;
}

bool EscolheFuneraria(QWidget& abridor, int& id, QLineEdit* nome) {
    int chave = 0;
    if (!EscolheNoCadastro<TfrmCadFunerariaPrestadora>(abridor, chave)) return false;
    id = chave;
    nome->setText(Volte(QStringLiteral("SELECT nmFunerariaPrestadora FROM qrvFunerariaPrestadora WHERE idFunerariaPrestadora = :id"),
                        QStringLiteral("nmFunerariaPrestadora"), {{QStringLiteral("id"), chave}})
                      .toString()
                      .trimmed());
    return true;
}

QToolButton* BotaoHistorico(QToolBar* barra) {
    auto* botao = new QToolButton(barra);
    botao->setObjectName(QStringLiteral("tbtHistorico"));
    botao->setText(QStringLiteral("Histórico"));
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Clicking the button also leaves the keyboard focus in the field being edited.
    botao->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(botao);
    return botao;
}

void MostraHistorico(QWidget* abridor, int idEvento, int idCremacao) {
    TfrmHistoricoEvento janela(abridor);
    // Both ids must be set before the window runs, and it lives on the stack, so it ends with this
    // call.
    janela.idEvento = idEvento;
    janela.idCremacao = idCremacao;
    janela.move(abridor->mapToGlobal(QPoint(15, 15)));
    qrv::ui::dialogos().executaModal(janela);
}

void PreparaTextoDaBusca(QLineEdit* texto, bool data) {
    // Cleared before the mask changes, so the old text is not fitted into the new mask. An empty
    // mask string removes masking; with the date mask, text() on an untouched field still returns
    // the two slashes, which a test for blank must allow for.
    texto->clear();
    texto->setInputMask(data ? QStringLiteral("99/99/9999;_") : QString());
    texto->setFocus();
}

}  // namespace qrv::eventos
