// The cremation register's detail pages and prints: "Detalhamento" (the services rendered with their
// employees), "Infor. Extras" (dated notes), "Anexos" (files in the object storage) and the three
// prints of "Imprimir". Every operation works on the cremation loaded in the register and writes its
// history row together with what it changed.
#include "events/ufrmCadCremacao.h"

#include "ui_ufrmCadCremacaoAnexos.h"
#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"

#include "app/GeralArquivos.h"
#include "app/Local.h"
#include "app/ChavesDeArmazenamento.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "events/DetalhesDoEvento.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

using namespace qrv::eventos;
using qrv::app::NomeSemCarimbo;

namespace {

// The hourglass while it lives, also when the work in between fails.
class AmpulhetaDaCremacao {
public:
    // Qt keeps override cursors on a stack, so this set is paired with one restore in the
    // destructor. An early return or an exception in between still pops the cursor.
    AmpulhetaDaCremacao() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AmpulhetaDaCremacao() { QApplication::restoreOverrideCursor(); }
    AmpulhetaDaCremacao(const AmpulhetaDaCremacao&) = delete;
    AmpulhetaDaCremacao& operator=(const AmpulhetaDaCremacao&) = delete;
};

// The attachment buttons during an upload or removal: "Aguarde..." on `botao`, both disabled; restored
// when it goes.
class BotoesOcupadosDaCremacao {
public:
    // The caption is read in the initialiser list, before the body writes "Aguarde..." over it;
    // read any later, the destructor would put the waiting text back for good. The first button is
    // the one whose work is running, the second must not start another operation meanwhile.
    BotoesOcupadosDaCremacao(QPushButton* botao, QPushButton* outro) : m_botao(botao), m_outro(outro), m_texto(botao->text()) {
        m_botao->setText(QStringLiteral("Aguarde..."));
        m_botao->setEnabled(false);
        m_outro->setEnabled(false);
    }
    // Both buttons come back enabled whatever their state was before; the caption is the one thing
    // remembered.
    ~BotoesOcupadosDaCremacao() {
        m_botao->setText(m_texto);
        m_botao->setEnabled(true);
        m_outro->setEnabled(true);
    }
    BotoesOcupadosDaCremacao(const BotoesOcupadosDaCremacao&) = delete;
    BotoesOcupadosDaCremacao& operator=(const BotoesOcupadosDaCremacao&) = delete;

private:
    QPushButton* m_botao;
    QPushButton* m_outro;
    QString m_texto;
};

// MontaListaDeServicos and MontaListaDeNotas both get these names, so a change here reaches the
// services and the notes together. The attachments query spells out its own table.
const TabelasDosDetalhes kTabelasDaCremacao{QStringLiteral("Cremacao"), QStringLiteral("idCremacao"), QStringLiteral("nmUsuario")};

}  // namespace

// To be called once per form, after the pages exist: Qt adds a connection at each connect, so a
// second run would make one click act twice.
void TfrmCadCremacao::LigaDetalhes() {
    // The callbacks go by position: include and remove a service, add and remove a note, then the
    // reloads of the two lists. They look alike, so a swapped pair would run the wrong action.
    LigaPaginasDeDetalhe(this, pgcDados, *uiDetalhamento, *uiInforExtras,
                         {[this] { IncluirServicoClick(); }, [this] { RemoverServicoClick(); }, [this] { AdicionarInforClick(); },
                          [this] { RemoverInforClick(); }, [this] { MontaServicosCremacao(); }, [this] { MontaInforExtrasCremacao(); }});
    auto& a = *uiAnexos;
    a.lstAnexos->setColumnWidth(0, 500);
    a.lstAnexos->setColumnWidth(1, 150);
    connect(a.btnAnexar, &QPushButton::clicked, this, qrv::guarded([this] { AnexarClick(); }));
    connect(a.btnRemoverAnexo, &QPushButton::clicked, this, qrv::guarded([this] { RemoverAnexoClick(); }));
    connect(a.lstAnexos, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { BaixarAnexoClick(); }));
    // The attachments are queried when their page comes to the front. The page is recognised by
    // the list's parent widget rather than by its number, so adding or moving tabs does not break
    // the test.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == uiAnexos->lstAnexos->parentWidget()) MontaAnexosCremacao();
    }));
}

// ---- Services -----------------------------------------------------------------------------------------

void TfrmCadCremacao::MontaServicosCremacao() {
    QTreeWidget* lista = uiDetalhamento->lstServicos;
    lista->clear();
    // Clearing comes first, so with no cremation loaded (ChaveID 0) the rows of the previous one
    // disappear and no query runs.
    if (ChaveID <= 0) return;
    MontaListaDeServicos(DM->ADOConnection1, lista, kTabelasDaCremacao, ChaveID);
}

void TfrmCadCremacao::IncluirServicoClick() {
    if (ChaveID <= 0) return;
    TfrmEditaServicoEvento servico(this);
    // Closing the dialog in any way other than mrOk changes nothing. The dialog is a local that
    // outlives its modal run, so its service and employees can still be read below.
    if (qrv::ui::dialogos().executaModal(servico) != qrv::ui::mrOk) return;
    if (!IncluiServicoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), servico.idServico, servico.cbbServico->currentText().trimmed(),
                               objLocal->idUsuario, FuncionariosDoServico(servico))) {
        MSG_OK(QStringLiteral("Erro ao Incluir o Serviço!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Serviço Incluído com Sucesso!"));
    MontaServicosCremacao();
}

void TfrmCadCremacao::RemoverServicoClick() {
    QTreeWidget* lista = uiDetalhamento->lstServicos;
    QTreeWidgetItem* linha = LinhaEscolhida(lista);
    if (!linha) {
        MSG_OK(QStringLiteral("Escolha o Serviço que Deseja Excluir!"));
        lista->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja Mesmo Remover o Registro Selecionado?"), true) != qrv::ui::mrYes) return;
    // The service goes by the key stored in the row, with its shown text alongside. Both are read
    // from linha, so the list may be reloaded only after this call.
    if (!ExcluiServicoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), qrv::ui::chave(*linha), linha->text(0),
                               objLocal->idUsuario)) {
        MSG_OK(QStringLiteral("Erro ao Excluído o Serviço!"), true);
        return;
    }
    // The reload clears the tree, which deletes linha; nothing below may touch it.
    MontaServicosCremacao();
    MSG_OK(QStringLiteral("Serviço Excluído com Sucesso!"));
}

// ---- Extra information --------------------------------------------------------------------------------

void TfrmCadCremacao::MontaInforExtrasCremacao() {
    QTreeWidget* lista = uiInforExtras->lstInforExtras;
    lista->clear();
    if (ChaveID <= 0) return;
    MontaListaDeNotas(DM->ADOConnection1, lista, kTabelasDaCremacao, ChaveID);
}

void TfrmCadCremacao::AdicionarInforClick() {
    if (ChaveID <= 0) return;
    TfrmCadastraInforExtraEvento nota(this);
    if (qrv::ui::dialogos().executaModal(nota) != qrv::ui::mrOk) return;
    auto& con = DM->ADOConnection1;
    // The note and its history row share one transaction: if either step throws, neither stays and
    // gravou is false.
    const bool gravou = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvCremacaoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idCremacao"), ChaveID);
        PreencheNota(sp, nota, objLocal->idUsuario);
        sp.execProc();
        // The procedure can refuse without raising an error, by returning -1. The throw turns that
        // into a failure of the transaction; without it the history would record a note that was
        // not written.
        if (sp.retorno() == -1) throw std::runtime_error("note not written");
        GravaHistoricoCremacao(con, static_cast<int>(ChaveID), objLocal->idUsuario, QStringLiteral("I"), QStringLiteral("INCLUSÃO INFOR EXTRA."));
    });
    if (!gravou) MSG_OK(QStringLiteral("Erro Geral"), true);
    // Runs after a failure too, so the list shows what the database holds in both cases.
    MontaInforExtrasCremacao();
}

void TfrmCadCremacao::RemoverInforClick() {
    QTreeWidgetItem* linha = NotaParaRemover(uiInforExtras->lstInforExtras);
    if (!linha) return;
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo Remover o Registro Selecionado?"), true) != qrv::ui::mrYes) return;
    auto& con = DM->ADOConnection1;
    const bool removeu = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvCremacaoInformacaoExtra"));
        sp.setValue(QStringLiteral("@idInformacaoExtra"), qrv::ui::chave(*linha));
        sp.execProc();
        if (sp.retorno() == -1) throw std::runtime_error("note not removed");
        GravaHistoricoCremacao(con, static_cast<int>(ChaveID), objLocal->idUsuario, QStringLiteral("D"), QStringLiteral("REMOÇÂO INFOR EXTRA."));
    });
    if (!removeu) {
        MSG_OK(QStringLiteral("Erro Geral"), true);
        return;
    }
    MSG_OK(QStringLiteral("Registro Removido com Sucesso"));
    MontaInforExtrasCremacao();
}

// ---- Attachments --------------------------------------------------------------------------------------

void TfrmCadCremacao::MontaAnexosCremacao() {
    QTreeWidget* lista = uiAnexos->lstAnexos;
    lista->clear();
    if (ChaveID <= 0) return;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idArquivo, nmArquivo, dsTamanho FROM qrvArquivoCremacao WHERE idCremacao = :c ORDER BY nmArquivo"));
    q.bind(QStringLiteral("c"), ChaveID).open();
    for (; !q.eof(); q.next()) {
        const QString nome = q.asString(QStringLiteral("nmArquivo")).trimmed();
        // The first column shows the name as NomeSemCarimbo returns it, while the third text keeps
        // the stored name whole. The rows are sorted by the stored name, so the shown names may
        // look out of order.
        auto* item = new QTreeWidgetItem(QStringList{NomeSemCarimbo(nome), q.asString(QStringLiteral("dsTamanho")).trimmed(), nome});
        // Download and removal identify the file by this key, not by its name, so two attachments
        // that show the same name stay distinct.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idArquivo")));
        lista->addTopLevelItem(item);
    }
}

void TfrmCadCremacao::AnexarClick() {
    if (ChaveID <= 0) return;
    QFileDialog dialogo(this, QStringLiteral("Anexar arquivo"), QString(), QStringLiteral("Todos os arquivos (*)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    // ExistingFile mode yields one file, so first() below takes the whole choice. The isEmpty test
    // comes before it because first() must not be called on an empty list.
    if (qrv::ui::dialogos().executaModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const QString arquivo = dialogo.selectedFiles().first();
    {
        // Both guards live in the inner block, so buttons and cursor are restored before the list
        // is reloaded; the return in the catch restores them as well.
        BotoesOcupadosDaCremacao ocupados(uiAnexos->btnAnexar, uiAnexos->btnRemoverAnexo);
        AmpulhetaDaCremacao ampulheta;
        try {
            AnexaArquivoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), objLocal->idUsuario, arquivo);
        } catch (const std::exception&) {
            MSG_OK(QStringLiteral("Falha ao anexar arquivos!"), true);
            return;
        }
    }
    MontaAnexosCremacao();
}

void TfrmCadCremacao::BaixarAnexoClick() {
    QTreeWidgetItem* linha = LinhaEscolhida(uiAnexos->lstAnexos);
    if (!linha) {
        MSG_OK(QStringLiteral("Selecione o arquivo que deseja baixar"));
        return;
    }
    QString pasta;
    // Cancelling the folder choice ends here, with no message and no download.
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta para baixar os arquivos:"), QString(), pasta)) return;
    {
        AmpulhetaDaCremacao ampulheta;
        try {
            BaixaArquivoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), qrv::ui::chave(*linha), objLocal->idUsuario, pasta);
        } catch (const std::exception& e) {
            MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
            return;
        }
    }
    MSG_OK(QStringLiteral("Download Concluído!"));
}

void TfrmCadCremacao::RemoverAnexoClick() {
    QTreeWidget* lista = uiAnexos->lstAnexos;
    QTreeWidgetItem* linha = LinhaEscolhida(lista);
    if (!linha) {
        MSG_OK(QStringLiteral("Selecione o Anexo que deseja excluir!"));
        lista->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir o anexo selecionado?"), true) != qrv::ui::mrYes) return;
    {
        // The arguments are the other way round from AnexarClick: the first button gets the
        // waiting caption, here the remove button.
        BotoesOcupadosDaCremacao ocupados(uiAnexos->btnRemoverAnexo, uiAnexos->btnAnexar);
        AmpulhetaDaCremacao ampulheta;
        try {
            ExcluiArquivoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), qrv::ui::chave(*linha), objLocal->idUsuario);
        } catch (const std::exception& e) {
            MSG_OK(QStringLiteral("ERRO: ") + QString::fromUtf8(e.what()), true);
            return;
        }
    }
    MontaAnexosCremacao();
}

// ---- Prints -------------------------------------------------------------------------------------------

void TfrmCadCremacao::MontaRelatorioCremacao(const QString& arquivo) {
    if (!ListaComLinhas()) return;
    // The layout is loaded first, then the data is fetched and attached under the name "Dados",
    // and the preview opens last, when both are in place. The key comes from the list's current
    // row, not from ChaveID.
    objLocal->CarregaRelatorio(arquivo, frxReport);
    MontaDadosCremacao(m_dados, QRY.asInteger(QStringLiteral("idCremacao")));
    frxReport.setDataSet(QStringLiteral("Dados"), std::make_shared<qrv::report::QueryDataSet>(m_dados));
    qrv::report::showPreview(frxReport, this);
}
