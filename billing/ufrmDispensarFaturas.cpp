/*
 * Lists the open invoices of the contract or sale picked through the base class and waives the
 * ticked ones by a stored procedure. The base runs the locator, calls MontaFaturas for the rows
 * and then DepoisDeOutroContrato. btnDispensarClick checks ticks and reason, asks for confirmation
 * and hands a per-row action to AplicaNasMarcadas, which owns the transaction.
 */
#include "billing/ufrmDispensarFaturas.h"

#include "ui_ufrmDispensarFaturas.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

QRV_REGISTRA_JANELA(TfrmDispensarFaturas)

TfrmDispensarFaturas::TfrmDispensarFaturas(QWidget* parent)
    : TfrmCorrecaoDeFaturasPai(parent), ui(std::make_unique<Ui::TfrmDispensarFaturas>()) {
    ui->setupUi(this);
    Liga(ui->LsvFaturas, ui->ChbMarcaDesmarcaTodos, ui->BtnOutroContrato, ui->lblContrato, ui->lblTitular, ui->lblFilial);
    edtMotivo = ui->edtMotivo;
    btnDispensar = ui->btnDispensar;
    m_nadaGravado = QStringLiteral("Nenhuma fatura foi dispensada.");
    connect(btnDispensar, &QPushButton::clicked, this, qrv::guarded([this] { btnDispensarClick(); }));
}

TfrmDispensarFaturas::~TfrmDispensarFaturas() = default;

void TfrmDispensarFaturas::DepoisDeOutroContrato() { edtMotivo->clear(); }

void TfrmDispensarFaturas::MontaFaturas() {
    // Clearing has to come first, because OrigemDasFaturas binds its key on this same query.
    qryFaturas.clear();
    qryFaturas.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, F.vlPago, F.idAcordo"));
    qryFaturas.add(OrigemDasFaturas(qryFaturas, {}, true));
    qryFaturas.add(QStringLiteral("AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")));
    qryFaturas.add(QStringLiteral("ORDER BY F.dtVencimento DESC, F.idFatura DESC"));
    // Done before open, so the text is handed over even when the read throws.
    objLocal->SalvaTextoSQL(qryFaturas, QStringLiteral("DispensarFaturas.sql"));
    qryFaturas.open();
    LimpaFaturas();
    for (; !qryFaturas.eof(); qryFaturas.next()) AdicionaFatura(qryFaturas);
}

void TfrmDispensarFaturas::btnDispensarClick() {
    if (qrv::ui::marcados(*LsvFaturas).isEmpty()) {
        MSG_OK(QStringLiteral("Marque pelo menos uma fatura para excluir!"), true);
        LsvFaturas->setFocus();
        return;
    }
    // Length is measured without outer spaces, and the same trimmed text is sent: 19 characters
    // are refused, 20 pass.
    if (edtMotivo->text().trimmed().size() < kMinimoDoMotivo) {
        MSG_OK(QStringLiteral("Informe o Motivo da Dispensa E/OU o Motivo tem que ter no Mínimo 20 Caractere!"), true);
        edtMotivo->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja Realmente Dispensar?"), true) != qrv::ui::mrYes) return;
    // Read once before the run, so the invoices waived together carry the same date and time.
    const QDateTime agora = DataServidor();
    const bool feito = AplicaNasMarcadas(
        [&](QTreeWidgetItem& linha) {
            qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUcntDispensaQrv"));
            sp.setValue(QStringLiteral("@idFatura"), qrv::ui::chave(linha))
                .setValue(QStringLiteral("@nmLoginConectado"), objLocal->nmLogin)
                .setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario)
                .setValue(QStringLiteral("@dtDispensa"), agora)
                .setValue(QStringLiteral("@dsDispensa"), edtMotivo->text().trimmed())
                .execProc();
            return sp.retorno();
        },
        QStringLiteral("Tentativa de Dispensar falhou: a fatura não está mais em aberto."));
    // Refilled only after the run, since this deletes the rows the run was using. It also happens
    // on failure, when the typed reason is kept for another try.
    MontaFaturas();
    if (!feito) return;
    edtMotivo->clear();
    MSG_OK(QStringLiteral("Faturas dispensadas com sucesso!"));
}
