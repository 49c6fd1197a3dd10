/*
 * Shows a contract's active messages as one tab each and lets the user add a message or change
 * whether it warns again. MontaMensagens loads the rows and rebuilds the tabs, whose data holds
 * the message id, or 0 for one not yet saved; MensagemAtual uses that id to find the row and
 * MostraAba displays it. MsgAlterada and m_abaAtual together keep the user on a tab with unsaved
 * work. Saving goes through GravaMensagem, which reloads everything. idContrato must be set before
 * the contract or its messages are loaded.
 */
#include "contracts/ufrmCadMensagem.h"

#include "ui_ufrmCadMensagem.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"

#include <QSignalBlocker>

QRV_REGISTRA_JANELA(TfrmCadMensagem)

TfrmCadMensagem::TfrmCadMensagem(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCadMensagem>()) {
    ui->setupUi(this);
    LblTitulo = ui->LblTitulo;
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lblAdesao = ui->lblAdesao;
    TBC = ui->TBC;
    edtMensagem = ui->edtMensagem;
    ChbAvisarNovamente = ui->ChbAvisarNovamente;
    pnlUsuario = ui->pnlUsuario;
    LblUsuario = ui->LblUsuario;
    btnGravar = ui->btnGravar;
    btnNova = ui->btnNova;
    pnlUsuario->setAutoFillBackground(true);
    connect(TBC, &QTabBar::currentChanged, this, qrv::guarded([this](int i) { TBCChange(i); }));
    connect(btnNova, &QPushButton::clicked, this, qrv::guarded([this] { btnNovaClick(); }));
    connect(btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    // Uses clicked, not toggled, because clicked is not emitted by setChecked: showing a message
    // in MostraAba must not count as a change by the user.
    connect(ChbAvisarNovamente, &QCheckBox::clicked, this, qrv::guarded([this] { ChbAvisarNovamenteClick(); }));
}

TfrmCadMensagem::~TfrmCadMensagem() = default;

// Reloads from the database and ends any edit in progress. Only messages with flAvisar = 1 are
// listed, so one saved with the box unchecked disappears from the tabs on the reload that follows.
// The newest comes first and is shown.
void TfrmCadMensagem::MontaMensagens() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT M.idMensagem, M.dsMensagem, U.nmPessoa AS Usuario, M.dtMensagem, M.flAvisar, M.idPessoa "
                            "FROM qrvMensagem M JOIN tbgPessoa U ON M.idPessoa = U.idPessoa "
                            "WHERE M.flAvisar = 1 AND M.idContrato = :c ORDER BY M.dtMensagem DESC, M.idMensagem DESC"));
    q.bind(QStringLiteral("c"), idContrato).open();
    m_mensagens.clear();
    {
        // Removing and adding tabs changes the current index. Unblocked, each change would call
        // TBCChange, which after a save still sees MsgAlterada true and would force the old tab
        // back.
        const QSignalBlocker bloqueio(TBC);
        while (TBC->count() > 0) TBC->removeTab(0);
        for (; !q.eof(); q.next()) {
            m_mensagens.push_back({q.asInteger(QStringLiteral("idMensagem")), q.asString(QStringLiteral("dsMensagem")),
                                   q.asString(QStringLiteral("Usuario")), q.asFlag(QStringLiteral("flAvisar")),
                                   q.asInteger(QStringLiteral("idPessoa"))});
            const int aba = TBC->addTab(q.asDateTime(QStringLiteral("dtMensagem")).toString(QStringLiteral("dd/MM/yyyy hh:mm")));
            // The id ties the tab to its row, so the lookup does not depend on tab positions.
            TBC->setTabData(aba, m_mensagens.back().idMensagem);
        }
        TBC->setCurrentIndex(TBC->count() > 0 ? 0 : -1);
    }
    // Set by hand because the blocked signal did not reach TBCChange.
    m_abaAtual = TBC->currentIndex();
    const int n = QtdMensagens();
    LblTitulo->setText(n == 0   ? QStringLiteral("O Cliente não possui Mensagens.")
                       : n == 1 ? QStringLiteral("O Cliente possui 1 Mensagem.")
                                : QStringLiteral("O Cliente possui %1 Mensagens.").arg(n));
    MostraAba();
    pnlUsuario->setBackgroundRole(n > 0 ? QPalette::ToolTipBase : QPalette::Button);
    if (n == 0) LblUsuario->clear();
    ChbAvisarNovamente->setEnabled(n > 0);
    MsgAlterada = false;
    btnNova->setEnabled(true);
    btnGravar->setEnabled(false);
}

// Fills the heading. The LEFT JOIN keeps a contract without a holder, whose name is then blank; an
// unknown contract leaves the labels as they were.
void TfrmCadMensagem::MontaContrato() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT C.cdContrato, C.dtAquisicaoJazigo, P.nmPessoa FROM qrvContrato C "
                            "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    if (q.isEmpty()) return;
    lblContrato->setText(q.asString(QStringLiteral("cdContrato")).trimmed());
    lblAdesao->setText(q.asDate(QStringLiteral("dtAquisicaoJazigo")).toString(QStringLiteral("dd/MM/yyyy")));
    lblTitular->setText(q.asString(QStringLiteral("nmPessoa")).trimmed());
}

// Null means no tab or a message not yet saved, which GravaMensagem takes as "insert". The pointer
// leads into m_mensagens and is invalid once MontaMensagens clears it.
const TfrmCadMensagem::Mensagem* TfrmCadMensagem::MensagemAtual() const {
    if (TBC->currentIndex() < 0) return nullptr;
    const int id = TBC->tabData(TBC->currentIndex()).toInt();
    for (const Mensagem& m : m_mensagens)
        if (m.idMensagem == id) return &m;
    return nullptr;
}

void TfrmCadMensagem::MostraAba() {
    if (TBC->count() == 0) {
        ChbAvisarNovamente->setEnabled(false);
        edtMensagem->setPlainText(QStringLiteral(" "));
        edtMensagem->setReadOnly(true);
        edtMensagem->setBackgroundRole(QPalette::Button);
        btnNova->setEnabled(true);
        btnGravar->setEnabled(false);
        return;
    }
    const Mensagem* m = MensagemAtual();
    if (!m) return;  // a new message's tab keeps what is typed
    ChbAvisarNovamente->setChecked(m->flAvisar);
    edtMensagem->setPlainText(m->dsMensagem.trimmed());
    edtMensagem->setReadOnly(true);
    LblUsuario->setText(m->Usuario.trimmed());
    ChbAvisarNovamente->setEnabled(true);
    btnNova->setEnabled(true);
    btnGravar->setEnabled(false);
}

void TfrmCadMensagem::TBCChange(int indice) {
    // Leaving a tab needs a saved message on it and nothing unsaved.
    const bool saiDeMensagemGravada = m_abaAtual >= 0 && m_abaAtual < TBC->count() && TBC->tabData(m_abaAtual).toInt() != 0;
    // Example: with a new message on tab 2, a click on tab 0 arrives here with tab 0 already
    // current; tab 2 holds id 0, so the bar is set back to 2. The blocker keeps that from calling
    // this method again. With m_abaAtual at -1 there is nothing to leave, which lets the first tab
    // in.
    if (m_abaAtual >= 0 && (!saiDeMensagemGravada || MsgAlterada)) {
        const QSignalBlocker bloqueio(TBC);
        TBC->setCurrentIndex(m_abaAtual);
        return;
    }
    m_abaAtual = indice;
    MostraAba();
}

void TfrmCadMensagem::btnNovaClick() {
    // One unsaved message at a time.
    if (MsgAlterada) return;
    // On an empty bar the added tab becomes current at once and TBCChange runs before its data is
    // set. That is harmless to the display, as a tab without an id matches no message.
    const int aba = TBC->addTab(QStringLiteral("Nova Mensagem"));
    TBC->setTabData(aba, 0);
    {
        const QSignalBlocker bloqueio(TBC);
        TBC->setCurrentIndex(aba);
    }
    m_abaAtual = aba;
    ChbAvisarNovamente->setChecked(true);
    ChbAvisarNovamente->setEnabled(false);
    edtMensagem->setReadOnly(false);
    edtMensagem->setBackgroundRole(QPalette::Base);
    edtMensagem->clear();
    edtMensagem->setFocus();
    // Set before anything is typed, so leaving the tab is refused and closing the window asks
    // first, even with the text still empty.
    MsgAlterada = true;
    btnNova->setEnabled(false);
    btnGravar->setEnabled(true);
}

void TfrmCadMensagem::ChbAvisarNovamenteClick() {
    if (const Mensagem* m = MensagemAtual(); m && m->flAvisar != ChbAvisarNovamente->isChecked()) MsgAlterada = true;
    btnNova->setEnabled(false);
    btnGravar->setEnabled(true);
}

void TfrmCadMensagem::btnGravarClick() { GravaMensagem(); }

bool TfrmCadMensagem::GravaMensagem() {
    if (edtMensagem->toPlainText().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe a Mensagem!"), true);
        edtMensagem->setFocus();
        return false;
    }
    // An existing message is updated with the idPessoa loaded with it, so its author stays the
    // same when another user changes the box; a new one takes the session's user.
    const Mensagem* m = MensagemAtual();
    qrv::db::StoredProc sp(DM->ADOConnection1, m ? QStringLiteral("SPUqrvMensagem2") : QStringLiteral("SPIqrvMensagem2"));
    if (m) {
        sp.setValue(QStringLiteral("@idMensagem"), m->idMensagem);
        sp.setValue(QStringLiteral("@idPessoa"), m->idPessoa);
    } else {
        sp.setValue(QStringLiteral("@idContrato"), idContrato);
        sp.setValue(QStringLiteral("@idPessoa"), Sessao().idUsuario);
    }
    sp.setValue(QStringLiteral("@dsMensagem"), edtMensagem->toPlainText());
    sp.setValue(QStringLiteral("@flAvisar"), ChbAvisarNovamente->isChecked());
    sp.execProc();
    // Must follow the last use of `m`, and it also clears MsgAlterada. If execProc throws, this is
    // not reached and the text stays on screen, still marked as unsaved.
    MontaMensagens();
    edtMensagem->setReadOnly(true);
    return true;
}

bool TfrmCadMensagem::FormCloseQuery() {
    if (!MsgAlterada) return true;
    const auto r = qrv::ui::dialogos().mensagem(
        TituloDaAplicacao(), QStringLiteral("Esta mensagem foi alterada. Você deseja salvar as alterações?"),
        qrv::ui::Icone::Pergunta, qrv::ui::Botoes::SimNaoCancelar);
    if (r == qrv::ui::Resposta::Cancelar) return false;
    // An empty message is never written: the window stays open to type it or to answer No.
    if (r != qrv::ui::Resposta::Sim) return true;
    // Starts false so that a save ended by an exception counts as not saved and the window stays
    // open with the text.
    bool gravou = false;
    qrv::runGuarded([&] { gravou = GravaMensagem(); });
    return gravou;
}

