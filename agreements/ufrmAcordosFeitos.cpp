/*
 * Shows the agreements of one contract or one sale and lets the user cancel, print or view the
 * selected one. The locator's answer sets the kind of search and the two ids, which the header,
 * the list, the cancellation and the printing then read, so a search must succeed before the other
 * actions have a row to work on. Each row carries its agreement id and a plot-sale flag.
 * Cancelling runs in a single transaction and writes the contract history after the commit.
 */
#include "agreements/ufrmAcordosFeitos.h"

#include "agreements/FaturaEmAcordoAtivo.h"
#include "agreements/ImpressaoDoAcordo.h"
#include "agreements/ufrmAcordoPropriedades.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/CancelamentoDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "billing/ufrmImpCarne.h"
#include "billing/ufrmImpCarneVenda.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/ContratoComTitular.h"
#include "records/qrvHistorico.h"
#include "ui_ufrmAcordosFeitos.h"

#include <QInputDialog>
#include <QTreeWidgetItem>
#include <stdexcept>

QRV_REGISTRA_JANELA(TfrmAcordosFeitos)
QRV_OPERACOES({{TfrmAcordosFeitos::kOpCancelarAcordo, "Acordos Feitos - Cancelar Acordo"},
               {TfrmAcordosFeitos::kOpVisualizarAcordos, "Acordos Feitos - Visualizar Acordos"}})

namespace {

// Where a row keeps the plot-sale flag.
constexpr int kPapelVendaJazigo = Qt::UserRole + 1;
// Matches the order in which MontaLista fills a row: date, user, kind, status. Imprimir reads the
// status text from this position, so moving the columns means changing this index too.
constexpr int kColunaStatusDoAcordo = 3;

const QString kHistoricoCancelamentoDeAcordo = QStringLiteral("CANCELAMENTO DE ACORDO");

// Signals a business refusal raised inside the cancellation's transaction. It derives from
// std::runtime_error, so its handler has to stand before the one for std::exception; otherwise a
// refusal would be reported as an error and the list would not be reloaded.
struct RecusaDoCancelamento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

TfrmAcordosFeitos::TfrmAcordosFeitos(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAcordosFeitos>()) {
    ui->setupUi(this);
    connect(ui->btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { OutroContrato(); }));
    connect(ui->btnCancelarAcordo, &QPushButton::clicked, this, qrv::guarded([this] { CancelarAcordo(); }));
    connect(ui->btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { Imprimir(); }));
    connect(ui->btnVisualizarTermo, &QPushButton::clicked, this, qrv::guarded([this] { VisualizarTermo(); }));
    connect(ui->lvLSV, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { Propriedades(); }));
}

TfrmAcordosFeitos::~TfrmAcordosFeitos() = default;

// The cancel permission is settled here through the button's state, while Propriedades asks for
// its own at each call. The locator opens at once; dismissing it leaves the window open with
// nothing selected.
void TfrmAcordosFeitos::FormShow() {
    ui->btnCancelarAcordo->setEnabled(objLocal->Permitido(kOpCancelarAcordo));
    OutroContrato();
}

// Returns 0 when no row is current, and the callers take 0 as "nothing selected".
int TfrmAcordosFeitos::AcordoSelecionado() const {
    const QTreeWidgetItem* item = ui->lvLSV->currentItem();
    return item ? qrv::ui::chave(*item) : 0;
}

// Leaving the locator without a result keeps the previous contract or sale on screen together with
// its ids. The kind and both ids must be set before the header and list are built, since those two
// read nothing else.
void TfrmAcordosFeitos::OutroContrato() {
    TfrmLocalizaQuorvanel localiza(this);
    // An accepted dialog still counts as no choice when its query is closed or has no rows; the
    // open test comes first so that emptiness is asked only of an open query.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk || !localiza.qry.isOpen() || localiza.qry.isEmpty())
        return;
    pesquisaManutencao = localiza.TipoEscolhido() == TfrmLocalizaQuorvanel::Manutencao;
    // Both ids are taken whatever the kind of search. CancelarAcordo later decides on the history
    // entry by idContrato being above zero, not by the kind.
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    MontaCabecalho();
    MontaLista();
}

void TfrmAcordosFeitos::MontaCabecalho() {
    if (pesquisaManutencao) {
        const auto c = qrv::registros::contratos::LeContratoComTitular(DM->ADOConnection1, idContrato);
        if (!c) return;
        ui->lblCliente->setText(c->titular.nmPessoa);
        ui->lblTelefone->setText(c->titular.cdTelefones);
        ui->lblEndereco->setText(c->endereco.logradouro);
        ui->lblBairroCidade->setText(c->endereco.bairro + QStringLiteral("/") + c->endereco.cidade);
        ui->lblTipo->setText(QStringLiteral("Contrato"));
        ui->lblCodigo->setText(c->cdContrato);
        return;
    }
    // The left joins keep a sale whose buyer or address has no registered record; name, street and
    // city then fall back to the text stored on the sale itself.
    qrv::db::Query v(DM->ADOConnection1);
    v.setSql(QStringLiteral("SELECT V.cdVenda, COALESCE(P.nmPessoa, V.nmComprador) AS nmPessoa, P.cdTelefones, "
                            "COALESCE(E.nmLogradouro, V.dsEndereco) AS nmLogradouro, E.nmBairro, "
                            "COALESCE(E.nmCidade, V.nmCidade) AS nmCidade FROM qrvVenda V "
                            "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                            "LEFT JOIN vwEndereco E ON E.idLogradouro = V.idLogradouro WHERE V.idVenda = :v"));
    v.bind(QStringLiteral("v"), idVenda).open();
    if (v.eof()) return;
    ui->lblCliente->setText(v.asString(QStringLiteral("nmPessoa")).trimmed());
    ui->lblTelefone->setText(v.asString(QStringLiteral("cdTelefones")).trimmed());
    ui->lblEndereco->setText(v.asString(QStringLiteral("nmLogradouro")).trimmed());
    const QString bairro = v.asString(QStringLiteral("nmBairro")).trimmed();
    // The district has no fallback on the sale, so it may be empty, and the slash is then dropped:
    // "Centro" and "Recife" give "Centro/Recife", while an empty district gives just "Recife".
    ui->lblBairroCidade->setText(bairro.isEmpty() ? v.asString(QStringLiteral("nmCidade")).trimmed()
                                                  : bairro + QStringLiteral("/") + v.asString(QStringLiteral("nmCidade")).trimmed());
    ui->lblTipo->setText(QStringLiteral("Venda"));
    ui->lblCodigo->setText(v.asString(QStringLiteral("cdVenda")));
}

// Rebuilds the list from the database. Clearing the tree deletes its items, so any item pointer
// held by a caller is invalid after this call.
void TfrmAcordosFeitos::MontaLista() {
    qrv::db::Query q(DM->ADOConnection1);
    if (pesquisaManutencao) {
        // The constant flJazigo gives this query the same columns as the sale query, so one loop
        // reads both. Contract agreements therefore never count as plot sales.
        q.setSql(QStringLiteral("SELECT A.idAcordo, A.dtAcordo, U.nmUsuario, S.nmStatusAcordo, 0 AS flJazigo "
                                "FROM qrvAcordo A INNER JOIN qrvStatusAcordo S ON S.idStatusAcordo = A.idStatusAcordo "
                                "LEFT JOIN vwUsuario U ON U.idUsuario = A.idUsuarioCadastra WHERE A.idContrato = :id "
                                "ORDER BY A.dtAcordo, A.idAcordo"));
        q.bind(QStringLiteral("id"), idContrato);
    } else {
        // EXISTS keeps one row per agreement even when the sale has several plots; a plain join on
        // the view would repeat the agreement once for each.
        q.setSql(QStringLiteral(
            "SELECT A.idAcordo, A.dtAcordo, U.nmUsuario, S.nmStatusAcordo, "
            "CASE WHEN EXISTS (SELECT 1 FROM vwqrvVendaJazigo J WHERE J.idVenda = A.idVenda) THEN 1 ELSE 0 END AS flJazigo "
            "FROM qrvAcordo A INNER JOIN qrvStatusAcordo S ON S.idStatusAcordo = A.idStatusAcordo "
            "LEFT JOIN vwUsuario U ON U.idUsuario = A.idUsuarioCadastra WHERE A.idVenda = :id ORDER BY A.dtAcordo, A.idAcordo"));
        q.bind(QStringLiteral("id"), idVenda);
    }
    q.open();
    ui->lvLSV->clear();
    const QString tipo = pesquisaManutencao ? QStringLiteral("Contrato") : QStringLiteral("Venda");
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(ui->lvLSV, {q.asDate(QStringLiteral("dtAcordo")).toString(QStringLiteral("dd/MM/yyyy")),
                                                      q.asString(QStringLiteral("nmUsuario")).trimmed(), tipo,
                                                      q.asString(QStringLiteral("nmStatusAcordo")).trimmed()});
        // The agreement id travels with the row as its key; the actions take it from there, not
        // from the displayed text.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idAcordo")));
        item->setData(0, kPapelVendaJazigo, q.asInteger(QStringLiteral("flJazigo")) != 0);
    }
    for (int c = 0; c < ui->lvLSV->columnCount(); ++c) ui->lvLSV->resizeColumnToContents(c);
    // The first row becomes current so that the buttons have a target right away. With an empty
    // list there is no current item and AcordoSelecionado gives 0.
    if (ui->lvLSV->topLevelItemCount() > 0) ui->lvLSV->setCurrentItem(ui->lvLSV->topLevelItem(0));
}

void TfrmAcordosFeitos::Propriedades() {
    if (!objLocal->Permitido(kOpVisualizarAcordos)) {
        MSG_OK(QStringLiteral("Seu usuário não tem permissões para visualizar acordos!"));
        return;
    }
    const int acordo = AcordoSelecionado();
    if (acordo == 0) return;
    TfrmAcordoPropriedades propriedades(this);
    propriedades.idAcordo = acordo;
    propriedades.move(mapToGlobal(QPoint(15, 0)));
    qrv::ui::dialogos().executaModal(propriedades);
}

// Checks the status, asks for confirmation and a reason, and only then opens the transaction, so
// nothing stays locked while the user is typing. Inside it the order is agreement, slips, replaced
// installments, payment standing, commit.
void TfrmAcordosFeitos::CancelarAcordo() {
    QTreeWidgetItem* item = ui->lvLSV->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione o Acordo que Deseja Cancelar!"), true);
        ui->lvLSV->setFocus();
        return;
    }
    const int acordo = qrv::ui::chave(*item);
    // The status is read again from the database because the row shows only what was true when the
    // list was loaded. Only status 1 may go on; otherwise the list is refreshed to show the
    // current state.
    const int status = Volte(QStringLiteral("SELECT idStatusAcordo FROM qrvAcordo WHERE idAcordo = :a"),
                             QStringLiteral("idStatusAcordo"), {{QStringLiteral("a"), acordo}}, 0)
                           .toInt();
    if (status != 1) {
        MSG_OK(QStringLiteral("Acordo Cancelado!"), true);
        MontaLista();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Tem Certeza que Deseja Realmente Cancelar este Acordo?"), true) != qrv::ui::mrYes) return;
    QInputDialog motivo(this);
    motivo.setWindowTitle(QStringLiteral("Motivo"));
    motivo.setLabelText(QStringLiteral("Digite o Motivo do Cancelamento:"));
    motivo.setOkButtonText(QStringLiteral("OK"));
    motivo.setCancelButtonText(QStringLiteral("Cancelar"));
    // Dismissing the dialog yields an empty text, which the length test below turns away along
    // with short reasons: 19 characters are refused, 20 are accepted.
    const QString texto = qrv::ui::dialogos().executaModal(motivo) == QDialog::Accepted ? motivo.textValue() : QString();
    if (texto.size() < 20) {
        MSG_OK(QStringLiteral("O Motivo deve ser informado e Conter no Minimo 20 Caracteres!\nAcordo Não Cancelado!"), true);
        return;
    }
    // Read from the row while it still exists, before a later MontaLista deletes it.
    const bool vendaJazigo = item->data(0, kPapelVendaJazigo).toBool();
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::Transaction transacao(con);
    try {
        qrv::db::StoredProc cancela(con, QStringLiteral("SPUqrvAcordoCancela"));
        cancela.setValue(QStringLiteral("@idAcordo"), acordo)
            .setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario)
            .setValue(QStringLiteral("@dsMotivo"), texto);
        cancela.execProc();
        // Any return value other than 1 abandons the whole cancellation, before any slip is
        // touched.
        if (cancela.asInteger(QStringLiteral("@Retorno")) != 1) throw RecusaDoCancelamento("O acordo não está mais ativo!");
        // The live slips of the agreement's open invoices are cancelled with it.
        qrv::db::Query boletos(con);
        // Paid and deleted invoices are left out, and the inner join on the view skips invoices
        // that have no slip.
        boletos.setSql(QStringLiteral("SELECT UB.idBoleto, UB.idBancoBoleto, UB.nnNossoNumero, F.cdReferencia "
                                      "FROM qrvFaturaAcordo FA INNER JOIN cntFatura F ON F.idFatura = FA.idFatura "
                                      "INNER JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura "
                                      "WHERE FA.idAcordo = :a AND F.flExcluida = 0 AND F.dtPago IS NULL ORDER BY FA.idFaturaAcordo"));
        boletos.bind(QStringLiteral("a"), acordo).open();
        for (; !boletos.eof(); boletos.next()) {
            // A slip with no known route, or one whose generator is Api, stops the cancellation.
            // The throw also undoes what this transaction did for slips earlier in the loop: if
            // the third of five is refused, the first two are rolled back with the agreement.
            const qrv::boleto::RotaDeBoleto* rota = qrv::boleto::RotaPorId(boletos.asInteger(QStringLiteral("idBancoBoleto")));
            if (!rota || rota->gerador == qrv::boleto::Gerador::Api)
                throw RecusaDoCancelamento(QStringLiteral("O boleto %1 da fatura %2 não pode ser cancelado aqui; cancele-o "
                                                          "antes de cancelar o acordo.")
                                               .arg(boletos.asString(QStringLiteral("nnNossoNumero")).trimmed(),
                                                    boletos.asString(QStringLiteral("cdReferencia")).trimmed())
                                               .toStdString());
            qrv::boleto::CancelaBoleto(con, {rota, boletos.asInteger(QStringLiteral("idBoleto")), Sessao().idUsuario,
                                             qrv::boleto::RegraDeCancelamento::Unificada});
        }
        // Paid agreement installments are counted now, under their locks: one paid at another
        // workstation after the list was read keeps the replaced installments away.
        if (vendaJazigo && qrv::acordos::TravaEContaFaturasPagasDoAcordo(con, acordo) < 1) {
            // Reached only for a plot sale with a paid count of 0; the count, and the locks it
            // takes, are skipped for other sales and for contracts.
            qrv::db::StoredProc reativa(con, QStringLiteral("SPUReativaFaturasAcordo"));
            reativa.setValue(QStringLiteral("@idAcordo"), acordo).setValue(QStringLiteral("@nmLogin"), Sessao().nmLogin);
            reativa.execProc();
        }
        // Runs last before the commit so that the procedure works on the cancelled agreement and
        // any reactivated installments. The kind of search chooses the procedure and which id it
        // receives.
        if (pesquisaManutencao) {
            qrv::db::StoredProc st(con, QStringLiteral("prAlteraStatusAdimplenciaQuorvanelManutencao_Acordo"));
            st.setValue(QStringLiteral("@idContrato"), idContrato);
            st.execProc();
        } else {
            qrv::db::StoredProc st(con, QStringLiteral("prAlteraStatusAdimplenciaQuorvanelVenda_Acordo"));
            st.setValue(QStringLiteral("@idVenda"), idVenda);
            st.execProc();
        }
        transacao.commit();
    } catch (const RecusaDoCancelamento& e) {
        // The rollback runs while the message text is being built, so the transaction has ended
        // before the dialog waits for the user. The list is reloaded because a refusal can mean
        // the agreement changed elsewhere.
        MSG_OK(transacao.rollbackAndTell(QString::fromStdString(e.what()) + QStringLiteral("\nAcordo Não Cancelado!")), true);
        MontaLista();
        return;
    } catch (const std::exception& e) {
        // Other failures are rolled back in the same way, but the list stays as it was.
        MSG_OK(QStringLiteral("Erro Ao Cancelar Acordo!\n") + transacao.rollbackAndTell(QString::fromUtf8(e.what())), true);
        return;
    }
    MSG_OK(QStringLiteral("Acordo Cancelado com Sucesso!"));
    MontaLista();
    // Written after the commit in a try block of its own: a failure here brings its own message
    // and leaves the agreement cancelled.
    if (idContrato > 0) {
        try {
            qrv::registros::contratos::GravaHistoricoContrato(con, idContrato, Sessao().idUsuario, qrv::registros::contratos::kOperacaoAlteracao,
                                                   kHistoricoCancelamentoDeAcordo);
        } catch (const std::exception&) {
            MSG_OK(QStringLiteral("Erro Ao Inserir Histórico"));
        }
    }
}

// Picks one of three outputs: the slips when the agreement has them, otherwise the contract
// booklet or the sale booklet, depending on the kind of search.
void TfrmAcordosFeitos::Imprimir() {
    const QTreeWidgetItem* item = ui->lvLSV->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione um Acordo!"), true);
        return;
    }
    // Compares the status name as loaded into the row, so the text must match exactly apart from
    // surrounding spaces.
    if (item->text(kColunaStatusDoAcordo).trimmed() == QStringLiteral("CANCELADO")) {
        MSG_OK(QStringLiteral("Acordo Cancelado!"), true);
        return;
    }
    const int acordo = qrv::ui::chave(*item);
    // A count above zero is enough to take the slip path, and no booklet is offered then.
    if (qrv::acordos::BoletosDaUltimaFatura(DM->ADOConnection1, acordo) > 0) {
        qrv::acordos::MostraBoletosDoAcordo(DM->ADOConnection1, acordo, !pesquisaManutencao, this);
        return;
    }
    const qrv::acordos::MesesDoAcordo meses = qrv::acordos::VencimentosDoAcordo(DM->ADOConnection1, acordo);
    // The booklet period runs from the month of the first due date to that of the last: 10 March
    // 2024 to 10 February 2025 becomes "03/2024" and "02/2025".
    const QString de = meses.primeiro.toString(QStringLiteral("MM/yyyy"));
    const QString ate = meses.ultimo.toString(QStringLiteral("MM/yyyy"));
    if (pesquisaManutencao) {
        TfrmImpCarne carne(this);
        // The fields are filled before executaModal, which returns only once the dialog has
        // closed.
        carne.edtCdContrato->setText(ui->lblCodigo->text());
        carne.edtRefInicial->setText(de);
        carne.edtRefFinal->setText(ate);
        carne.flAcordo = true;
        carne.chbParcelaUnica->setVisible(false);
        carne.idAcordoImprime = acordo;
        qrv::ui::dialogos().executaModal(carne);
        return;
    }
    const QString cdVenda = Volte(QStringLiteral("SELECT cdVenda FROM qrvVenda WHERE idVenda = :v"), QStringLiteral("cdVenda"),
                                  {{QStringLiteral("v"), idVenda}}, 0)
                                .toString()
                                .trimmed();
    // A sale without a code, or with the code "0", has no booklet to print.
    if (cdVenda.isEmpty() || cdVenda == QStringLiteral("0")) {
        MSG_OK(QStringLiteral("Não Existe Venda de Item para este Contrato!"));
        return;
    }
    TfrmImpCarneVenda carne(this);
    carne.edtcdVenda->setText(ui->lblCodigo->text());
    carne.edtRefInicial->setText(de);
    carne.edtRefFinal->setText(ate);
    qrv::ui::dialogos().executaModal(carne);
}

// Unlike CancelarAcordo, this turns away only status 2 or an agreement that is no longer found;
// any other status can still be viewed.
void TfrmAcordosFeitos::VisualizarTermo() {
    const int acordo = AcordoSelecionado();
    if (acordo == 0) {
        MSG_OK(QStringLiteral("Selecione o Acordo que Deseja Visualizar!"), true);
        return;
    }
    qrv::db::Query a(DM->ADOConnection1);
    a.setSql(QStringLiteral("SELECT idStatusAcordo, idContrato FROM qrvAcordo WHERE idAcordo = :a"));
    a.bind(QStringLiteral("a"), acordo).open();
    if (a.eof() || a.asInteger(QStringLiteral("idStatusAcordo")) == 2) {
        MSG_OK(QStringLiteral("Acordo Cancelado!"), true);
        return;
    }
    // The agreement's own row decides the kind here, not the last search: a null contract id means
    // it belongs to a sale.
    flVenda = a.isNull(QStringLiteral("idContrato"));
    qrv::report::Report termo;
    // The term is fully prepared from the receipt, its installments and the server's date before
    // the preview opens.
    qrv::acordos::PreparaTermoDoAcordo(termo, qrv::acordos::ReciboDoAcordo(DM->ADOConnection1, acordo, Sessao().idFilialComputador),
                                       qrv::acordos::ParcelasDoRecibo(DM->ADOConnection1, acordo), flVenda, DataServidor());
    qrv::report::showPreview(termo, this);
}
