#include "billing/ufrmExclusaoFaturasQuorv.h"

#include "ui_ufrmExclusaoFaturasQuorv.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/BoletoUnificado.h"
#include "billing/BoletoDaFatura.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

QRV_REGISTRA_JANELA(TfrmExclusaoFaturasQuorv)

TfrmExclusaoFaturasQuorv::TfrmExclusaoFaturasQuorv(QWidget* parent)
    : TfrmCorrecaoDeFaturasPai(parent), ui(std::make_unique<Ui::TfrmExclusaoFaturasQuorv>()) {
    ui->setupUi(this);
    Liga(ui->LsvFaturas, ui->ChbMarcaDesmarcaTodos, ui->BtnOutroContrato, ui->lblContrato, ui->lblTitular, ui->lblFilial);
    btnExcluir = ui->btnExcluir;
    m_nadaGravado = QStringLiteral("Nenhuma fatura foi excluída.");
    connect(btnExcluir, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluirClick(); }));
}

TfrmExclusaoFaturasQuorv::~TfrmExclusaoFaturasQuorv() = default;

void TfrmExclusaoFaturasQuorv::MontaFaturas() {
    qryFaturas.clear();
    qryFaturas.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, F.vlPago, "
                                  "F.idAcordo, UB.idBoleto, UB.nnNossoNumero, UB.BancoBoleto"));
    qryFaturas.add(OrigemDasFaturas(qryFaturas, QStringLiteral("LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura")));
    qryFaturas.add(QStringLiteral("AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")));
    qryFaturas.add(QStringLiteral("ORDER BY F.dtVencimento DESC, F.idFatura DESC"));
    objLocal->SalvaTextoSQL(qryFaturas, QStringLiteral("ExclusaoFaturas.sql"));
    qryFaturas.open();
    LimpaFaturas();
    for (; !qryFaturas.eof(); qryFaturas.next()) {
        QTreeWidgetItem* linha =
            AdicionaFatura(qryFaturas, {qryFaturas.asString(QStringLiteral("nnNossoNumero")).trimmed(),
                                        qryFaturas.asString(QStringLiteral("BancoBoleto")).trimmed()});
        linha->setData(kColunaNossoNumero, qrv::ui::kPapelDaChave, qryFaturas.asInteger(QStringLiteral("idBoleto")));
    }
}

void TfrmExclusaoFaturasQuorv::btnExcluirClick() {
    if (qrv::ui::marcados(*LsvFaturas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos uma fatura para excluir!"), true);
        LsvFaturas->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir?"), true) != qrv::ui::mrYes) return;
    QString recusa = QStringLiteral("Tentativa de Exclusão falhou: a fatura não está mais em aberto.");
    // The write-offs the banks are asked for once the deletion is committed, never before.
    qrv::boleto::BaixasNoBanco baixas;
    const bool feito = AplicaNasMarcadas(
        [&](QTreeWidgetItem& linha) {
            // The slip the invoice has now, read once it is locked, not the one the list showed.
            const auto boleto = qrv::faturas::TravaFaturaAbertaComBoleto(DM->ADOConnection1, qrv::ui::chave(linha));
            if (!boleto) return -1;
            if (boleto->idBoleto > 0 && boleto->idBanco > 0 &&
                !qrv::boleto::CancelarBoletos(boleto->idBanco, boleto->idBoleto, baixas)) {
                recusa = QStringLiteral("O boleto %1 (%2) não pôde ser cancelado, por isso a fatura não foi excluída.")
                             .arg(boleto->nnNossoNumero, boleto->nmBanco);
                return -1;
            }
            qrv::db::StoredProc exclui(DM->ADOConnection1, QStringLiteral("SPDcntFatura"));
            exclui.setValue(QStringLiteral("@idFatura"), qrv::ui::chave(linha))
                .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
                .execProc();
            recusa = QStringLiteral("Tentativa de Exclusão falhou: a fatura não está mais em aberto.");
            return exclui.retorno();
        },
        recusa);
    MontaFaturas();
    if (!feito) return;
    const QString aviso = baixas.aviso(QStringLiteral("As faturas foram excluídas"));
    if (aviso.isEmpty())
        MSG_OK(QStringLiteral("Faturas excluídas com sucesso!"));
    else
        MSG_OK(aviso, true);
}
