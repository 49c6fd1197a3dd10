/*
 * Lets the user replace the password: the typed texts are checked with the rules of uSenha and the
 * new digest is stored through a stored procedure. FormShow has to run before OK, because it loads
 * the two minimums; until then they are -1 and a change is refused. Typing in the new password
 * only updates the strength display, while btnOKClick validates and then calls AlteraSenha.
 * TGeral::AlteraSenha opens the same window with AlteracaoObrigatoria set, which affects only the
 * expiry date that is written.
 */
#include "app/login/ufrmAlteraSenha.h"
#include "ui_ufrmAlteraSenha.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/login/uSenha.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"

#include <QStyle>

using qrv::login::GerarMD5;
using qrv::login::LeParametroDaSenha;
using qrv::login::NivelDeComplexidade;
using qrv::login::NomeDoNivel;
using qrv::login::ValidacaoSenha;
using qrv::login::ValidaAlteracaoSenha;

QRV_REGISTRA_JANELA(TfrmAlteraSenha)

namespace {
void pinta(QLabel* barra, const char* cor) {
    barra->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(cor)));
}

// Upper case of the ASCII letters only, as the login is shown.
QString maiusculasAscii(const QString& s) {
    QString r = s;
    // Accented letters keep their case: "joão" becomes "JOãO".
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    return r;
}
}  // namespace

TfrmAlteraSenha::TfrmAlteraSenha(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAlteraSenha>()) {
    ui->setupUi(this);
    ui->imgCabecalho->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    connect(ui->EdtSenhaNova, &QLineEdit::textChanged, this, qrv::guarded([this] { EdtSenhaNovaChange(); }));
    // Enter walks from the current password to the new one, to its repetition, and there acts as
    // OK.
    connect(ui->EdtSenhaAtual, &QLineEdit::returnPressed, this, qrv::guarded([this] { ui->EdtSenhaNova->setFocus(); }));
    connect(ui->EdtSenhaNova, &QLineEdit::returnPressed, this, qrv::guarded([this] { ui->EdtSenhaNova2->setFocus(); }));
    connect(ui->EdtSenhaNova2, &QLineEdit::returnPressed, this, qrv::guarded([this] { btnOKClick(); }));
    connect(ui->btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
    // The field starts empty and sends no change signal, so the bars and the level text get their
    // initial state by this call.
    EdtSenhaNovaChange();
}

TfrmAlteraSenha::~TfrmAlteraSenha() = default;

QString TfrmAlteraSenha::SenhaNova() const { return ui->EdtSenhaNova->text(); }

void TfrmAlteraSenha::FormShow() {
    ui->EdtSenhaAtual->setFocus();
    ui->lblNome->setText(maiusculasAscii(objLocal->nmLogin) + QStringLiteral(" - ") + objLocal->Nome);
    ui->lblNivel->clear();
    NivelComplexidadeExigido = LeParametroDaSenha(DM->ADOConnection1, QStringLiteral("SENHA - Nivel de Complexidade"));
    MinCaracteresExigido = LeParametroDaSenha(DM->ADOConnection1, QStringLiteral("SENHA - Tamanho Minimo"));
}

void TfrmAlteraSenha::EdtSenhaNovaChange() {
    NivelComplexidadeDigitado = NivelDeComplexidade(ui->EdtSenhaNova->text());
    // All three bars go white first, so that at most one is coloured afterwards. "abc1" has level
    // 2 and lights only lblMedio; an empty text has level 0 and lights none.
    for (QLabel* b : {ui->lblFacil, ui->lblMedio, ui->lblDificil}) pinta(b, "white");
    ui->lblNivel->setText(NomeDoNivel(NivelComplexidadeDigitado));
    if (NivelComplexidadeDigitado == 1) pinta(ui->lblFacil, "red");
    else if (NivelComplexidadeDigitado == 2) pinta(ui->lblMedio, "yellow");
    else if (NivelComplexidadeDigitado == 3) pinta(ui->lblDificil, "lime");
}

void TfrmAlteraSenha::btnOKClick() {
    const ValidacaoSenha v =
        ValidaAlteracaoSenha(NivelComplexidadeExigido, MinCaracteresExigido,
                             [](const QString& s) { return objLocal->ConfereSenhaDoLogin(s); },
                             ui->EdtSenhaAtual->text(), ui->EdtSenhaNova->text(), ui->EdtSenhaNova2->text());
    if (!v.ok()) {
        MSG_OK(v.mensagem, true);
        // The focus goes to the field the refusal names. With Nenhum it stays where it is.
        if (v.campo == ValidacaoSenha::Campo::SenhaAtual) ui->EdtSenhaAtual->setFocus();
        else if (v.campo == ValidacaoSenha::Campo::SenhaNova) ui->EdtSenhaNova->setFocus();
        return;
    }
    if (AlteraSenha(ui->EdtSenhaNova->text())) {
        MSG_OK(QStringLiteral("A sua senha foi alterada com sucesso!"), false);
        done(qrv::ui::mrOk);
    } else {
        // AlteraSenha has already shown the cause. The window closes as cancelled, so
        // TGeral::AlteraSenha returns false and hands no password back.
        MSG_OK(QStringLiteral("Não foi possível alterar a sua senha!"), true);
        done(qrv::ui::mrCancel);
    }
}

bool TfrmAlteraSenha::AlteraSenha(const QString& NovaSenha) {
    try {
        qrv::db::Query qryDados(DM->ADOConnection1);
        qryDados.setSql(QStringLiteral("SELECT dtVencimentoSenha FROM segUsuario WHERE idPessoa = :id"));
        qryDados.bind("id", objLocal->idUsuario).open();
        // Thrown inside this try on purpose: the handler below shows it like a database error and
        // the method returns false.
        if (qryDados.eof()) throw qrv::db::DbError(QStringLiteral("Usuário não encontrado."));
        const QDateTime vencimento = qryDados.asDateTime("dtVencimentoSenha");
        // A forced change adds twelve months to the old expiry date, not to today: 10 March
        // becomes 10 March of the next year. A voluntary change writes the same date back, and a
        // user without an expiry date stays without one.
        const QDateTime novoVencimento = (AlteracaoObrigatoria && vencimento.isValid()) ? vencimento.addMonths(12) : vencimento;

        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUsegUsuarioAlteracaoSenha"));
        sp.setValue("@idPessoa", objLocal->idUsuario);
        // An invalid date goes as a null QVariant, which keeps the column null.
        sp.setValue("@dtVencimentoSenha", novoVencimento.isValid() ? QVariant(novoVencimento) : QVariant());
        sp.setValue("@dsSenha", GerarMD5(NovaSenha));
        sp.execProc();
        return true;
    } catch (const qrv::db::DbError& e) {
        MSG_OK(QStringLiteral("Houve um erro: ") + e.message(), true);
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Houve um erro: ") + QString::fromUtf8(e.what()), true);
    }
    return false;
}

QRV_REGISTRA_JANELA(TfrmAlteraSenha)

// TGeral's opener of this window, for the forced change of an expired password at login.
bool TGeral::AlteraSenha(QString& SenhaRetorno) {
    // Cleared first, so a cancelled change leaves the caller with an empty string and not an old
    // value.
    SenhaRetorno.clear();
    TfrmAlteraSenha janela;
    janela.AlteracaoObrigatoria = true;
    // mrOk is set only after the procedure ran without error, so a returned password is one that
    // was sent to the database.
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return false;
    SenhaRetorno = janela.SenhaNova();
    return true;
}
