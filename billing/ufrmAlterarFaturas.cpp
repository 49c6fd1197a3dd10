/*
 * Runs the edits on the ticked open invoices through one path per button: check that something is
 * ticked, check the typed input, hand a stored procedure call per row to AplicaNasMarcadas, then
 * rebuild the list with MontaFaturas. A change in LsvFaturas opens or closes the two fields, so
 * they follow the ticks. pesquisaManutencao picks the reference format in three places, the mask,
 * the check and the step to the next reference, and these must agree.
 */
#include "billing/ufrmAlterarFaturas.h"

#include "ui_ufrmAlterarFaturas.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ReferenciaDeMes.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

#include <QPalette>

QRV_REGISTRA_JANELA(TfrmAlterarFaturas)

TfrmAlterarFaturas::TfrmAlterarFaturas(QWidget* parent)
    : TfrmCorrecaoDeFaturasPai(parent), ui(std::make_unique<Ui::TfrmAlterarFaturas>()) {
    ui->setupUi(this);
    Liga(ui->LsvFaturas, ui->ChbMarcaDesmarcaTodos, ui->BtnOutroContrato, ui->lblContrato, ui->lblTitular, ui->lblFilial);
    edtNovoValor = ui->edtNovoValor;
    EdtNovaData = ui->EdtNovaData;
    btnAlterarValor = ui->btnAlterarValor;
    btnAlterarReferencia = ui->btnAlterarReferencia;
    HabilitaEdicoes(false);
    connect(LsvFaturas, &QTreeWidget::itemChanged, this, qrv::guarded([this] { LsvFaturasChange(); }));
    connect(btnAlterarValor, &QPushButton::clicked, this, qrv::guarded([this] { btnAlterarValorClick(); }));
    connect(btnAlterarReferencia, &QPushButton::clicked, this, qrv::guarded([this] { btnAlterarReferenciaClick(); }));
}

TfrmAlterarFaturas::~TfrmAlterarFaturas() = default;

void TfrmAlterarFaturas::FormShow() {
    // Each showing starts with a blank reference and a zero value, so nothing typed earlier can
    // reach another contract's invoices.
    TfrmCorrecaoDeFaturasPai::FormShow();
    EdtNovaData->clear();
    edtNovoValor->SetValor(qrv::Money());
}

void TfrmAlterarFaturas::HabilitaEdicoes(bool habilita) {
    // The cast gives both pointers one type, which the braced list needs.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtNovoValor), EdtNovaData}) {
        e->setEnabled(habilita);
        QPalette p = e->palette();
        // The colours come from the form's palette, not the field's own, because the field's Base
        // was overwritten by the previous call.
        p.setColor(QPalette::Base, habilita ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

void TfrmAlterarFaturas::LsvFaturasChange() {
    const bool algumaMarcada = !qrv::ui::marcados(*LsvFaturas).isEmpty();
    HabilitaEdicoes(algumaMarcada);
    if (algumaMarcada) edtNovoValor->setFocus();
    else LsvFaturas->setFocus();
}

void TfrmAlterarFaturas::MontaFaturas() {
    // The reference's mask follows the kind of invoices.
    EdtNovaData->setInputMask(pesquisaManutencao ? QStringLiteral("99/9999;_") : QStringLiteral("999;_"));
    qryFaturas.clear();
    qryFaturas.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, F.vlPago, F.idAcordo"));
    qryFaturas.add(OrigemDasFaturas(qryFaturas, {}, true));
    qryFaturas.add(QStringLiteral("AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")));
    qryFaturas.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    objLocal->SalvaTextoSQL(qryFaturas, QStringLiteral("AlterarFaturas.sql"));
    qryFaturas.open();
    // Filling the rows would emit itemChanged and run LsvFaturasChange for half-built rows, moving
    // the focus each time. With the signals blocked, the fields have to be disabled by hand at the
    // end.
    const QSignalBlocker bloqueio(LsvFaturas);
    LimpaFaturas();
    for (; !qryFaturas.eof(); qryFaturas.next()) AdicionaFatura(qryFaturas);
    HabilitaEdicoes(false);
}

void TfrmAlterarFaturas::btnAlterarValorClick() {
    if (qrv::ui::marcados(*LsvFaturas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos uma fatura para alterar o valor!"), true);
        LsvFaturas->setFocus();
        HabilitaEdicoes(false);
        return;
    }
    const qrv::Money valor = edtNovoValor->Valor();
    // FormShow leaves the field at zero, so an untouched field also lands here and needs an
    // explicit yes before it wipes the amounts.
    if (valor == qrv::Money() &&
        MSG_SIM_NAO(QStringLiteral("O novo valor é R$ 0,00. Deseja realmente zerar o valor das faturas marcadas?"), true) !=
            qrv::ui::mrYes)
        return;
    const bool feito = AplicaNasMarcadas(
        [&](QTreeWidgetItem& linha) {
            qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SP_AlteraValorFatura"));
            sp.setValue(QStringLiteral("@idFatura"), qrv::ui::chave(linha))
                .setValue(QStringLiteral("@vlFatura"), QVariant::fromValue(valor))
                .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
                .execProc();
            return sp.retorno();
        },
        QStringLiteral("Tentativa de Alterar falhou!"));
    // Reloads after a failure too, so the list shows what the database holds and no tick is left
    // over.
    MontaFaturas();
    if (feito) MSG_OK(QStringLiteral("Faturas Alterada com Sucesso!"));
}

void TfrmAlterarFaturas::btnAlterarReferenciaClick() {
    if (qrv::ui::marcados(*LsvFaturas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos uma fatura para alterar a Referência!"), true);
        LsvFaturas->setFocus();
        HabilitaEdicoes(false);
        return;
    }
    // Under an input mask Qt drops the unfilled positions but keeps the separator: an untouched
    // maintenance field reads "/", so a test for empty text would not catch it.
    const QString digitada = EdtNovaData->text().trimmed();
    if (!qrv::faturas::ReferenciaValida(digitada, pesquisaManutencao)) {
        MSG_OK(QStringLiteral("Informe a Referência Corretamente!"), true);
        EdtNovaData->setFocus();
        return;
    }
    // Captured by reference and moved on by each call of the lambda below, so it carries the
    // sequence from row to row.
    QString referencia = digitada;
    const bool feito = AplicaNasMarcadas(
        [&](QTreeWidgetItem& linha) {
            qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUcntFaturaReferencia"));
            sp.setValue(QStringLiteral("@idFatura"), qrv::ui::chave(linha))
                .setValue(QStringLiteral("@cdReferencia"), referencia)
                .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
                .execProc();
            // Advances after the row has used the current value: 005 typed for three sale invoices
            // gives 005, 006 and 007.
            referencia = qrv::faturas::ProximaReferencia(referencia, pesquisaManutencao);
            return sp.retorno();
        },
        QStringLiteral("Tentativa de Alterar falhou!"));
    MontaFaturas();
    if (feito) MSG_OK(QStringLiteral("Faturas Alterada com Sucesso!"));
}
