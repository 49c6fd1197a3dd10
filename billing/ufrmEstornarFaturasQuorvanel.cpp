#include "billing/ufrmEstornarFaturasQuorvanel.h"

#include "ui_ufrmEstornarFaturasQuorvanel.h"

#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

QRV_REGISTRA_JANELA(TfrmEstornarFaturasQuorvanel)

namespace {
// The widest reason the reversal record keeps.
constexpr int kLarguraDoMotivoDoEstorno = 255;
}

TfrmEstornarFaturasQuorvanel::TfrmEstornarFaturasQuorvanel(QWidget* parent)
    : TfrmCorrecaoDeFaturasPai(parent), ui(std::make_unique<Ui::TfrmEstornarFaturasQuorvanel>()) {
    ui->setupUi(this);
    Liga(ui->LsvFaturas, ui->ChbMarcaDesmarcaTodos, ui->BtnOutroContrato, ui->lblContrato, ui->lblTitular, ui->lblFilial);
    mmoEstorno = ui->mmoEstorno;
    LblQtCaracteres = ui->LblQtCaracteres;
    btnEstornar = ui->btnEstornar;
    m_nadaGravado = QStringLiteral("Nenhuma fatura foi estornada.");
    connect(mmoEstorno, &QPlainTextEdit::textChanged, this, qrv::guarded([this] { mmoEstornoChange(); }));
    connect(btnEstornar, &QPushButton::clicked, this, qrv::guarded([this] { btnEstornarClick(); }));
}

TfrmEstornarFaturasQuorvanel::~TfrmEstornarFaturasQuorvanel() = default;

void TfrmEstornarFaturasQuorvanel::mmoEstornoChange() {
    // The reason is kept up to the reversal record's width.
    if (mmoEstorno->toPlainText().size() > kLarguraDoMotivoDoEstorno) {
        QTextCursor cursor = mmoEstorno->textCursor();
        mmoEstorno->setPlainText(mmoEstorno->toPlainText().left(kLarguraDoMotivoDoEstorno));
        cursor.movePosition(QTextCursor::End);
        mmoEstorno->setTextCursor(cursor);
        return;
    }
    const int n = static_cast<int>(mmoEstorno->toPlainText().size());
    LblQtCaracteres->setText(QStringLiteral("Caracteres: %1").arg(n));
    btnEstornar->setEnabled(mmoEstorno->toPlainText().trimmed().size() >= kMinimoDoMotivo);
}

void TfrmEstornarFaturasQuorvanel::MontaFaturas() {
    qryFaturas.clear();
    qryFaturas.add(QStringLiteral(
        "SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, F.vlPago, F.idAcordo, "
        "U.nmLogin, FI.nmFilial, "
        "(SELECT COUNT(*) FROM tbgFaturaPagamento X WHERE X.idFatura = F.idFatura) AS QtdDoc, "
        "D.vlPagamento, D.nmTipoPagamento, D.dsObservacoes, D.nmBancoDeposito, D.dtDeposito, D.nmDepositante, "
        "D.cdAUT, D.cd4DigitosCartao"));
    // The newest document of the invoice's payments.
    qryFaturas.add(OrigemDasFaturas(qryFaturas, QStringLiteral(
        "INNER JOIN vwUsuario U ON U.idPessoa = F.idPessoaBaixa "
        "INNER JOIN tbgFilial FI ON FI.idFilial = F.idFilialBaixa "
        "LEFT JOIN (SELECT FP.idFatura, PD.idPagamentoDoc, PD.vlPagamento, TP.nmTipoPagamento, PD.dsObservacoes, "
        "B.nmBanco AS nmBancoDeposito, PD.dtDeposito, PD.nmDepositante, PD.cdAUT, PD.cd4DigitosCartao "
        "FROM tbgFaturaPagamento FP INNER JOIN tbgPagamentoDoc PD ON PD.idPagamento = FP.idPagamento "
        "LEFT JOIN tbgBanco B ON B.idBanco = PD.idBancoDeposito "
        "LEFT JOIN finTipoPagamento TP ON TP.idFormaPagamentoAntiga = PD.idFormaPagamento "
        "AND TP.idTipoPagamento = (SELECT MIN(T2.idTipoPagamento) FROM finTipoPagamento T2 "
        "WHERE T2.idFormaPagamentoAntiga = PD.idFormaPagamento)) D "
        "ON D.idFatura = F.idFatura AND D.idPagamentoDoc = (SELECT MAX(PD2.idPagamentoDoc) FROM tbgFaturaPagamento FP2 "
        "INNER JOIN tbgPagamentoDoc PD2 ON PD2.idPagamento = FP2.idPagamento WHERE FP2.idFatura = F.idFatura)")));
    qryFaturas.add(QStringLiteral("AND ") + qrv::registros::faturas::FaturaPaga(QStringLiteral("F")));
    qryFaturas.add(QStringLiteral("ORDER BY F.dtVencimento DESC, F.idFatura DESC"));
    objLocal->SalvaTextoSQL(qryFaturas, QStringLiteral("EstornarFaturas.sql"));
    qryFaturas.open();
    LimpaFaturas();
    const auto texto = [this](const char* campo) { return qryFaturas.asString(QLatin1String(campo)).trimmed(); };
    for (; !qryFaturas.eof(); qryFaturas.next()) {
        const QVariant deposito = qryFaturas.value(QStringLiteral("dtDeposito"));
        AdicionaFatura(qryFaturas,
                       {texto("nmLogin"), texto("nmFilial"), texto("QtdDoc"),
                        ISNULL_Float_ToStr(qryFaturas.value(QStringLiteral("vlPagamento")), QStringLiteral("%m"), QString()),
                        texto("nmTipoPagamento"), texto("dsObservacoes"), texto("nmBancoDeposito"),
                        deposito.isNull() ? QString()
                                          : ISNULL_DateTime_ToStr(qrv::db::sqlDateTime(deposito), QStringLiteral("dd/MM/yyyy"), QString()),
                        texto("nmDepositante"), texto("cdAUT"), texto("cd4DigitosCartao")});
    }
}

int TfrmEstornarFaturasQuorvanel::ExcluiPagamentos(int idFatura) {
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::Query links(con);
    links.setSql(QStringLiteral("SELECT idPagamento FROM tbgFaturaPagamento WHERE idFatura = :f ORDER BY idPagamento"));
    links.bind(QStringLiteral("f"), idFatura).open();
    QList<int> pagamentos;
    for (; !links.eof(); links.next()) pagamentos << links.asInteger(QStringLiteral("idPagamento"));
    for (int idPagamento : pagamentos) {
        qrv::db::StoredProc link(con, QStringLiteral("SPDTbgFaturaPagamento"));
        link.setValue(QStringLiteral("@idFatura"), idFatura).setValue(QStringLiteral("@idPagamento"), idPagamento).execProc();
        if (link.retorno() == -1) return -1;
        qrv::db::Query docs(con);
        docs.setSql(QStringLiteral("SELECT idPagamentoDoc FROM tbgPagamentoDoc WHERE idPagamento = :p ORDER BY idPagamentoDoc"));
        docs.bind(QStringLiteral("p"), idPagamento).open();
        for (; !docs.eof(); docs.next()) {
            qrv::db::StoredProc doc(con, QStringLiteral("SPDTbgPagamentoDoc"));
            doc.setValue(QStringLiteral("@idPagamentoDoc"), docs.asInteger(QStringLiteral("idPagamentoDoc"))).execProc();
            if (doc.retorno() == -1) return -1;
        }
        qrv::db::StoredProc pagamento(con, QStringLiteral("SPDTbgPagamento"));
        pagamento.setValue(QStringLiteral("@idPagamento"), idPagamento).execProc();
        if (pagamento.retorno() == -1) return -1;
    }
    return 1;
}

void TfrmEstornarFaturasQuorvanel::btnEstornarClick() {
    if (qrv::ui::marcados(*LsvFaturas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos uma fatura para Estornar!"), true);
        LsvFaturas->setFocus();
        return;
    }
    if (mmoEstorno->toPlainText().trimmed().size() < kMinimoDoMotivo) {
        MSG_OK(QStringLiteral("O motivo do estorno deve ser digitado com pelo menos 20 caracteres!"), true);
        mmoEstorno->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente Estornar?"), true) != qrv::ui::mrYes) return;
    const QDateTime agora = DataServidor();
    const bool feito = AplicaNasMarcadas(
        [&](QTreeWidgetItem& linha) {
            const int idFatura = qrv::ui::chave(linha);
            qrv::db::StoredProc estorno(DM->ADOConnection1, QStringLiteral("SPNcntEstorno"));
            estorno.setValue(QStringLiteral("@dtEstorno"), agora)
                .setValue(QStringLiteral("@dsComentario"), mmoEstorno->toPlainText())
                .setValue(QStringLiteral("@idAutorizado"), objLocal->idUsuario)
                .setValue(QStringLiteral("@idFatura"), idFatura)
                .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
                .execProc();
            if (estorno.retorno() == -1) return -1;
            return ExcluiPagamentos(idFatura);
        },
        QStringLiteral("A fatura não pôde ser estornada: ela não está mais paga, ou foi dispensada."));
    MontaQry();
    MontaFaturas();
    if (!feito) return;
    mmoEstorno->clear();
    MSG_OK(QStringLiteral("Estorno efetivado!"));
}
