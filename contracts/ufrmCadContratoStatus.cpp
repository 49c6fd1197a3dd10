// TfrmCadContrato: the manual activation and cancellation ("Ativar Contrato", "Cancelar Contrato" on
// "Outros Dados") with their reason, and the rescission ("Distrato de Contrato") with its document.
// The writes are contracts/StatusDoContrato.h, whole in one transaction each; the window asks,
// reports and reloads the contract.
#include "contracts/ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/ufrmMensagemJustificativa.h"
#include "contracts/DocumentosDoContrato.h"
#include "contracts/StatusDoContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"

#include <QPushButton>
#include <QTreeWidget>

namespace k = qrv::contratos;

void TfrmCadContrato::LigaStatusEImpressoes() {
    for (auto [nome, ativar] : {std::pair{"btnAtivarContrato", true}, std::pair{"btnCancelarContrato", false}}) {
        auto* botao = findChild<QPushButton*>(QLatin1String(nome));
        m_emConstrucao.removeAll(botao);
        botao->setToolTip(QString());
        botao->setEnabled(true);
        connect(botao, &QPushButton::clicked, this, qrv::guarded([this, ativar] { MudaStatusClick(ativar); }));
    }
    // Deleting a note and ending a loan change the contract: they need the register's change right.
    for (const char* nome : {"btnExcluiObs", "btnRemovAlug"}) qrv::ui::setTag(findChild<QPushButton*>(QLatin1String(nome)), 23237);
    // The burial declaration opens from the deceased history; the loan list acts on that selection too.
    const auto declaracao = qrv::guarded([this] { lvHistoricoFalecidoDblClick(); });
    connect(lvHistoricoFalecido, &QTreeWidget::itemDoubleClicked, this, declaracao);
    connect(lsvJazigoAlugado, &QTreeWidget::itemDoubleClicked, this, declaracao);
}

void TfrmCadContrato::RecarregaContrato() {
    ReabreLista(true);
    SetFields();
}

void TfrmCadContrato::MudaStatusClick(bool ativar) {
    if (!ExigeContrato()) return;
    TfrmMensagemJustificativa motivo(this);
    motivo.lblTitulo->setText(ativar ? QStringLiteral("Digite Abaixo o Motivo P/ ATIVAR o Contrato")
                                     : QStringLiteral("Digite Abaixo o Motivo P/ CANCELAR o Contrato"));
    motivo.QtdMinimoLimiteCaractere = 20;
    if (qrv::ui::dialogos().executaModal(motivo) != qrv::ui::mrOk) return;
    try {
        k::MudaStatusManual(DM->ADOConnection1, ChaveID, objLocal->idUsuario, ativar,
                            motivo.mmoMsg->toPlainText().trimmed());
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Erro Geral!\n") + QString::fromUtf8(e.what()), true);
        return;
    }
    RecarregaContrato();
}

void TfrmCadContrato::DistratodeContrato1Click() {
    if (!ExigeContrato()) return;
    if (QRY.asInteger(QStringLiteral("idStatus")) == k::kStatusCancelado) {
        MSG_OK(QStringLiteral("Contrato Já Cancelado!"));
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente fazer o Distrato deste Contrato?"), true) != qrv::ui::mrYes)
        return;
    const int contrato = QRY.asInteger(QStringLiteral("idContrato"));
    // The layout first: without it nothing is written (its error names the missing file).
    objLocal->CarregaRelatorio(QStringLiteral("DistratoContrato.fr3"), frxDocumento);
    try {
        k::FazDistrato(DM->ADOConnection1, contrato, QRY.asInteger(QStringLiteral("idJazigo")), objLocal->idUsuario);
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Erro Ao Cancelar Contrato!\n") + QString::fromUtf8(e.what()), true);
        return;
    }
    RecarregaContrato();
    const QString distratante = VolteParametro(k::kParametroDistratante, QStringLiteral("vlTexto")).toString();
    MostraDocumento(QStringLiteral("DistratoContrato.fr3"), QStringLiteral("Distrato"),
                    k::MontaDistrato(DM->ADOConnection1, contrato, DataServidor().date(), distratante));
}
