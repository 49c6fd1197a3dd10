/*
 * Lists the contracts with notices still to issue and prints the one due today for a chosen
 * contract. ImprimeNotificacao does the central work and depends only on the contract id, not on
 * the list: it reads the recorded notices, works out the stage due, fills qryImpressao, lays out
 * the document, records the date and then shows the preview. The buttons and the double click feed
 * it or change what is pending, then call MontaLista so the grid shows the new dates. qryImpressao
 * is a member that each printing refills.
 */
#include "contracts/ufrmImpNotificacaoExtrajudicial.h"

#include "ui_ufrmImpNotificacaoExtrajudicial.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorvanel.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/NotificacaoExtrajudicial.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpNotificacaoExtrajudicial)

using namespace qrv::contratos;

namespace {

// The contract of a row is kept with its holder's name.
constexpr int kColunaPessoa = 1;

// A date not yet recorded arrives as an invalid QDate and is shown as a single space.
QString textoDaDataDaNotificacao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" "); }

}  // namespace

TfrmImpNotificacaoExtrajudicial::TfrmImpNotificacaoExtrajudicial(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpNotificacaoExtrajudicial>()), qryImpressao(DM->ADOConnection1) {
    ui->setupUi(this);
    cmbLocal = ui->cmbLocal;
    btnListar = ui->btnListar;
    lsvContratos = ui->lsvContratos;
    btnIncluirContrato = ui->btnIncluirContrato;
    btnImprimir = ui->btnImprimir;
    const int larguras[] = {80, 250, 120, 120, 120, 200};
    for (int i = 0; i < 6; ++i) lsvContratos->setColumnWidth(i, larguras[i]);
    connect(btnListar, &QPushButton::clicked, this, qrv::guarded([this] { MontaLista(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    // A double click makes its row the current one first, so the handler shared with the button
    // finds it through currentItem.
    connect(lsvContratos, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    connect(btnIncluirContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirContratoClick(); }));
}

TfrmImpNotificacaoExtrajudicial::~TfrmImpNotificacaoExtrajudicial() = default;

void TfrmImpNotificacaoExtrajudicial::FormShow() {
    TfrmSimples::FormShow();
    MontaLocais();
}

void TfrmImpNotificacaoExtrajudicial::MontaLocais() {
    qrv::db::Query q(DM->ADOConnection1);
    // Places that fnSemAcento makes equal are then ordered by nmLocal itself, which keeps their
    // order stable.
    q.setSql(QStringLiteral("SELECT idLocal, nmLocal FROM qrvLocal ORDER BY fnSemAcento(nmLocal), nmLocal"));
    MontaCbb(QStringLiteral("-- TODOS OS LOCAIS --"), QStringLiteral("idLocal"), QStringLiteral("nmLocal"), cmbLocal, q, true);
}

void TfrmImpNotificacaoExtrajudicial::MontaLista() {
    const int local = CbbChave(cmbLocal);
    qrv::db::Query q(DM->ADOConnection1);
    // A row stays listed while its second or third date is missing: with the first two recorded
    // and the third NULL it appears, with all three recorded it is gone.
    q.add(QStringLiteral(
        "SELECT N.idNotificacao, N.idContrato, N.dtPrimeiraNotificacao, N.dtSegundaNotificacao, N.dtTerceiraNotificacao, "
        "C.cdContrato, P.nmPessoa, L.nmLocal FROM qrvNotificacaoExtrajudicial N "
        "JOIN qrvContrato C ON C.idContrato = N.idContrato JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
        "JOIN qrvLocal L ON L.idLocal = C.idLocal "
        "WHERE (N.dtSegundaNotificacao IS NULL OR N.dtTerceiraNotificacao IS NULL)"));
    // Only a positive key restricts the place; otherwise the condition and its parameter are both
    // left out, and every place is listed.
    if (local > 0) q.add(QStringLiteral("AND C.idLocal = :l")).bind(QStringLiteral("l"), local);
    q.add(QStringLiteral("ORDER BY N.dtPrimeiraNotificacao, N.dtSegundaNotificacao, N.dtTerceiraNotificacao, C.cdContrato"));
    q.open();
    // The grid is emptied only after the query has opened, so a query that throws leaves the old
    // rows in view.
    lsvContratos->clear();
    for (; !q.eof(); q.next()) {
        auto* linha = new QTreeWidgetItem(QStringList{
            q.asString(QStringLiteral("cdContrato")).trimmed(), q.asString(QStringLiteral("nmPessoa")).trimmed(),
            textoDaDataDaNotificacao(q.asDate(QStringLiteral("dtPrimeiraNotificacao"))), textoDaDataDaNotificacao(q.asDate(QStringLiteral("dtSegundaNotificacao"))),
            textoDaDataDaNotificacao(q.asDate(QStringLiteral("dtTerceiraNotificacao"))), q.asString(QStringLiteral("nmLocal")).trimmed()});
        // Each row carries two keys: the notice's own id here and the contract's id on the person
        // column. Printing uses the second.
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idNotificacao")));
        linha->setData(kColunaPessoa, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idContrato")));
        lsvContratos->addTopLevelItem(linha);
    }
}

void TfrmImpNotificacaoExtrajudicial::btnImprimirClick() {
    QTreeWidgetItem* linha = lsvContratos->currentItem();
    // Qt can keep a current item that is no longer selected, so both are checked before anything
    // is issued.
    if (!linha || !linha->isSelected()) return;
    // The id is taken out of the row before MontaLista, which deletes every item of the grid,
    // including this one.
    ImprimeNotificacao(linha->data(kColunaPessoa, qrv::ui::kPapelDaChave).toInt());
    MontaLista();
}

void TfrmImpNotificacaoExtrajudicial::btnIncluirContratoClick() {
    int idContrato = 0;
    {
        // The inner block ends the picker's life before the contract is added, so the id is copied
        // out while its query still exists.
        TfrmLocalizaContratoQuorvanel localiza;
        if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk) return;
        idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    }
    if (!IncluiContratoNasNotificacoes(DM->ADOConnection1, idContrato, DataServidor())) return;
    // Going back to the first entry, all places, keeps a contract just added from being hidden by
    // the place filter.
    cmbLocal->setCurrentIndex(0);
    MontaLista();
}

void TfrmImpNotificacaoExtrajudicial::ImprimeNotificacao(int idContrato) {
    // The server's date is read once and used both to choose the stage and to record it, so a
    // printing that runs past midnight cannot mix two days.
    const QDate hoje = DataServidor().date();
    const NotificacoesDoContrato notificacoes = LeNotificacoes(DM->ADOConnection1, idContrato);
    const NotificacaoDevida devida = NotificacaoDoDia(notificacoes, hoje);
    MontaQryImpressao(idContrato);
    // The holder is an inner join in the query, so a contract without one gives no row, just like
    // an unknown id. Stopping here leaves the recorded dates alone.
    if (qryImpressao.isEmpty()) {
        MSG_OK(QStringLiteral("Contrato sem titular ou não encontrado: a notificação não foi emitida."), true);
        return;
    }
    // The same stage selects the layout and forms the code printed on it, so the two agree.
    objLocal->CarregaRelatorio(ArquivoDaNotificacao(devida.etapa), frxReport);
    frxReport.setVariable(QStringLiteral("cdNotificacao"),
                          CodigoDaNotificacao(qryImpressao.asString(QStringLiteral("cdContrato")), devida.etapa));
    frxReport.setQuery(QStringLiteral("Notificacao"), qryImpressao);
    // The date is recorded once the document exists: a layout that fails leaves the stage as it was.
    if (frxReport.prepare().pageCount() == 0)
        throw std::runtime_error("O modelo da notificação não gerou nenhuma página: a notificação não foi emitida.");
    // Recording comes before the preview, so the stage counts as issued however the user leaves
    // the preview.
    GravaNotificacao(DM->ADOConnection1, idContrato, notificacoes, devida, hoje);
    qrv::report::showPreview(frxReport, this);
}

void TfrmImpNotificacaoExtrajudicial::MontaQryImpressao(int idContrato) {
    qryImpressao.clear();
    // Apart from the holder, everything is a left join, so a missing plot, address, place or
    // lawyer gives empty fields instead of no document. The flEmEmprestimo test sits in the join
    // for that reason: in the WHERE it would drop contracts without a plot. vwEndereco is joined
    // twice, E for the contract's address and EF for that of the branch its place belongs to.
    qryImpressao.setSql(QStringLiteral(
        "SELECT C.idContrato, C.cdContrato, L.nmLocalCompleto, P.nmPessoa, formatarCPF(PF.cdCPF) AS cdCPF, C.idLogradouro, "
        "E.nmLogradouro, "
        "C.nnEndereco, E.nmBairro, E.nmCidade, E.sgEstado, J.cdJazigo, J.cdQuadra, J.cdSetor, "
        "A.nmAdvogadoProcurador, A.dsOAB, GETDATE() AS dtHoje, EF.nmCidade AS nmCidadeFilial, "
        "EF.sgEstado AS sgEstadoFilial FROM qrvContrato C "
        "LEFT JOIN vwJazigo J ON J.idContrato = C.idContrato AND J.flEmEmprestimo = 0 "
        "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
        "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal "
        "LEFT JOIN tbgFilial F ON F.idFilial = L.idFilial LEFT JOIN vwEndereco EF ON EF.idLogradouro = F.idLogradouro "
        "LEFT JOIN qrvAdvogadoProcurador A ON A.idAdvogadoProcurador = C.idAdvogadoProcurador "
        "WHERE C.idContrato = :c"));
    qryImpressao.bind(QStringLiteral("c"), idContrato).open();
}
