/*
 * Prints the booklet of one contract, either its maintenance installments or, with flAcordo set,
 * those of the debt agreement idAcordoImprime. ImprimeCarne checks the input, reads the coupon
 * rows and hands them to the base class, which handles the protocol, the output and the history
 * row. An opener must set the agreement fields before the window is shown, because the show
 * already depends on them.
 */
#include "billing/ufrmImpCarne.h"

#include "ui_ufrmImpCarne.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmImpCarne)

using namespace qrv::faturas;

TfrmImpCarne::TfrmImpCarne(QWidget* parent) : TfrmImpCarnePai(parent), ui(std::make_unique<Ui::TfrmImpCarne>()) {
    ui->setupUi(this);
    edtCdContrato = ui->edtCdContrato;
    chbParcelaUnica = ui->chbParcelaUnica;
    // Must follow setupUi, since it looks the shared controls up by name among this form's
    // children.
    DefineControles(edtCdContrato);
}

TfrmImpCarne::~TfrmImpCarne() = default;

void TfrmImpCarne::FormShow() {
    TfrmImpCarnePai::FormShow();
    // An agreement's coupons carry no booklet for a protocol to refer to.
    cbbProtocolo->setEnabled(!flAcordo);
}

// For an agreement the references written by the opener stay untouched.
void TfrmImpCarne::ReferenciasPadrao() {
    if (!flAcordo) ReferenciasDoServidor();
}

bool TfrmImpCarne::VerificaSeFoiImpressoViaGrafica(const QString& cdContrato, const QString& refInicial,
                                                   const QString& refFinal) {
    return PodeReimprimirDaGrafica(cdContrato, PeriodoDasReferencias(refInicial, refFinal));
}

void TfrmImpCarne::ImprimeCarne(bool Visualiza) {
    const QString contrato = edtCdContrato->text().trimmed();
    if (contrato.isEmpty()) return Recusa(QStringLiteral("Informe o Número do Contrato!"), edtCdContrato);
    PeriodoDoCarne periodo;
    if (!ReferenciasValidas(periodo)) return;
    // Asked only after the references proved valid, because the question is about the invoices of
    // that period.
    if (!VerificaSeFoiImpressoViaGrafica(contrato, edtRefInicial->text(), edtRefFinal->text())) return;

    std::shared_ptr<qrv::report::MemoryDataSet> linhas;
    if (!qrv::janelas::LeRelatorio(this, [&](qrv::janelas::LeituraDoRelatorio& leitura) {
            linhas = flAcordo ? MontaCarneAcordo(DM->ADOConnection1, contrato, idAcordoImprime, periodo, Mensagens(),
                                                 CopyrightDoCarne(), leitura.abertura())
                              : MontaCarneManutencao(DM->ADOConnection1, contrato, periodo, chbParcelaUnica->isChecked(),
                                                     Mensagens(), CopyrightDoCarne(), leitura.abertura());
        }))
        return;
    // Without rows the target keeps its default values.
    AlvoDoProtocolo alvo;
    if (linhas->rowCount() > 0) alvo.idCarne = linhas->value(0, linhas->fieldIndex(QStringLiteral("idCarne"))).toInt();
    Imprime(QStringLiteral("Carne.fr3"), linhas, false, alvo, periodo, Visualiza);
}
