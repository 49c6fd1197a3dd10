/*
 * Registers, at static initialization, a lambda that builds the dialog as a local object, fills
 * its public fields and labels and runs it modally. Showing the window loads the mailbox into
 * member fields, which the send button gathers again into one account for the mail. The send, copy
 * and browser buttons share Link(), so the opener must have set the document, the code and the two
 * kind flags before a button is pressed. A successful send closes with mrOk; copying or opening
 * the browser closes with mrCancel, since no mail went out.
 */
#include "collection/ufrmEnvioEmailQuorvanel.h"

#include "ui_ufrmEnvioEmailQuorvanel.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/AberturaDoLinkDePagamento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

QRV_REGISTRA_JANELA(TfrmEnvioEmailQuorvanel)

namespace {

// The contract and sale registers' "Gerar Link Pagamento" opens this dialog for the customer they read.
const bool envioEmailLinkRegistrado = qrv::contratos::RegistraAberturaDoLinkDePagamento(
    [](const qrv::contratos::PedidoDeLinkDePagamento& pedido) {
        TfrmEnvioEmailQuorvanel janela;
        janela.cdContrato = pedido.codigo;
        janela.cdCPF = pedido.documento;
        janela.flManutencao = pedido.flManutencao;
        // The kind follows from the key: idVenda 0 leaves flVenda false, while a key such as 57
        // makes it true.
        janela.flVenda = pedido.idVenda > 0;
        janela.idContrato = pedido.idContrato;
        janela.idVenda = pedido.idVenda;
        janela.lblContrato->setText(pedido.rotulo + pedido.codigo);
        janela.lblCliente->setText(QStringLiteral("Titular: ") + pedido.cliente);
        janela.edtEmail->setText(pedido.email);
        qrv::ui::dialogos().executaModal(janela);
    });

}  // namespace

using namespace qrv::cobranca;

TfrmEnvioEmailQuorvanel::TfrmEnvioEmailQuorvanel(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmEnvioEmailQuorvanel>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    lblContrato = ui->lblContrato;
    lblCliente = ui->lblCliente;
    edtEmail = ui->edtEmail;
    btnEnviar = ui->btnEnviar;
    btnCopia = ui->btnCopia;
    btnCancel = ui->btnCancel;
    btnAbrirNavegador = ui->btnAbrirNavegador;
    connect(btnEnviar, &QPushButton::clicked, this, qrv::guarded([this] { btnEnviarClick(); }));
    connect(btnCopia, &QPushButton::clicked, this, qrv::guarded([this] { btnCopiaClick(); }));
    connect(btnAbrirNavegador, &QPushButton::clicked, this, qrv::guarded([this] { btnAbrirNavegadorClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmEnvioEmailQuorvanel::~TfrmEnvioEmailQuorvanel() = default;

void TfrmEnvioEmailQuorvanel::FormShow() {
    TfrmSimples::FormShow();
    LeConfiguracaoEmail();
}

// Reads into a local first, so the five mailbox fields are filled in one place whichever source
// succeeded. A failed read is reported but does not stop the dialog from opening.
void TfrmEnvioEmailQuorvanel::LeConfiguracaoEmail() {
    ConfiguracaoEmail c;
    try {
        c = qrv::cobranca::LeConfiguracaoEmail(DM->ADOConnection1, idContrato, idVenda,
                                               qrv::app::ContaDeEmailPadrao(*objLocal));
    } catch (const std::exception& e) {
        // The settings' mailbox still sends; only the company's values are lost.
        c = ConfiguracaoPadrao(qrv::app::ContaDeEmailPadrao(*objLocal));
        MSG_OK(QStringLiteral("Erro na configuração de e-mail: ") + QString::fromUtf8(e.what()));
    }
    nmFantasia = c.nmFantasia;
    dsPorta = c.dsPorta;
    dsHost = c.dsHost;
    dsEmail = c.dsEmail;
    dsSenha = c.dsSenha;
}

QUrl TfrmEnvioEmailQuorvanel::Link() const {
    return LinkDePagamento(qrv::app::PortalDePagamento(*objLocal), cdCPF, cdContrato, flVenda, flManutencao);
}

void TfrmEnvioEmailQuorvanel::btnEnviarClick() {
    const QString email = edtEmail->text();
    // An empty refusal means the address is accepted. Otherwise the text is shown, the focus goes
    // back to the field and the dialog stays open.
    const QString recusa = RecusaDoEmail(email);
    if (!recusa.isEmpty()) {
        MSG_OK(recusa);
        edtEmail->setFocus();
        return;
    }
    ConfiguracaoEmail conta;
    conta.nmFantasia = nmFantasia;
    conta.dsPorta = dsPorta;
    conta.dsHost = dsHost;
    conta.dsEmail = dsEmail;
    conta.dsSenha = dsSenha;
    QUrl link;
    try {
        // Building the link can raise NetError; catching it here ends the send before a mail is
        // attempted and keeps the dialog open.
        link = Link();
    } catch (const qrv::net::NetError& e) {
        MSG_OK(QStringLiteral("Erro na configuração de e-mail: ") + e.message());
        return;
    }
    // On false the dialog stays open with the typed address, so the operator can try again; the
    // success message and mrOk are reached only after a true result.
    if (!EnviaEmailAvisando(conta, qrv::app::OpcoesDeConexao(*objLocal), QStringLiteral("Pagamentos ") + nmFantasia,
                            email.trimmed(), QStringLiteral("Pagamentos ") + nmFantasia, CorpoDoLinkDePagamento(link)))
        return;
    MSG_OK(QStringLiteral("Email Enviado com Sucesso!"));
    done(qrv::ui::mrOk);
}

void TfrmEnvioEmailQuorvanel::btnCopiaClick() {
    // The link is built before the clipboard is touched: if that throws, the old clipboard content
    // remains and the dialog is not closed.
    QGuiApplication::clipboard()->setText(TextoCopiadoDoLinkDePagamento(Link()));
    MSG_OK(QStringLiteral("Texto copiado para a Área de Transferência"));
    done(qrv::ui::mrCancel);
}

void TfrmEnvioEmailQuorvanel::btnAbrirNavegadorClick() {
    const QUrl link = Link();
    const QString texto = link.toString(QUrl::FullyEncoded);
    // Copied before the browser is started, so the address is still at hand if no page opens.
    QGuiApplication::clipboard()->setText(texto);
    MSG_OK(QStringLiteral("O navegador será aberto...\r\rLINK: ") + texto);
    // A handler set in objLocal takes the place of the desktop's own browser call; without one, Qt
    // opens the link.
    if (objLocal->AbreNoDesktop)
        objLocal->AbreNoDesktop(link);
    else
        QDesktopServices::openUrl(link);
    done(qrv::ui::mrCancel);
}
