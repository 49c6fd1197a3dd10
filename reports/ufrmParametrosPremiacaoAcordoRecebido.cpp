/*
 * Loads two amounts from the parameter table when the window is shown and writes them back when
 * the user confirms. Reading and writing find a row by its text name, and both take that name from
 * the same pair of functions, so the two directions stay in step. FormShow fills the fields, then
 * btnOKClick checks both before it opens a transaction on the same shared connection. After a
 * successful save the window closes and destroys itself.
 */
#include "reports/ufrmParametrosPremiacaoAcordoRecebido.h"

#include "platform/db/Transaction.h"
#include "ui_ufrmParametrosPremiacaoAcordoRecebido.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/TabelaDeParametros.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/Tag.h"

#include <QPushButton>

using qrv::app::TTabelaDeParametros;

QRV_REGISTRA_JANELA(TfrmParametrosPremiacaoAcordoRecebido)

namespace qrv::relatorios {
// The text is the key of the stored row, so editing even one letter here would leave an amount
// already saved under the old name unread.
QString ParametroResgateCom() { return QStringLiteral("Premiacao para Resgates COM utilizacao de valores pagos"); }
QString ParametroResgateSem() { return QStringLiteral("Premiacao para Resgates SEM utilizacao de valores pagos"); }
}  // namespace qrv::relatorios

TfrmParametrosPremiacaoAcordoRecebido::TfrmParametrosPremiacaoAcordoRecebido(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmParametrosPremiacaoAcordoRecebido>()) {
    ui->setupUi(this);
    edtValorSem = ui->edtValorSem;
    edtValorCom = ui->edtValorCom;
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing deletes the window, so nothing may touch its members after close(); that is why
    // btnOKClick calls it last.
    setAttribute(Qt::WA_DeleteOnClose);
    qrv::ui::setTag(this, 23310);
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

TfrmParametrosPremiacaoAcordoRecebido::~TfrmParametrosPremiacaoAcordoRecebido() = default;

void TfrmParametrosPremiacaoAcordoRecebido::FormShow() {
    TfrmSimples::FormShow();
    TTabelaDeParametros parametros(DM->ADOConnection1);
    // A null result becomes a zero amount, so a field still receives a value to show.
    const auto le = [&parametros](const QString& nome) {
        const QVariant v = parametros.LeParametro(nome, QVariant(), QVariant::fromValue(qrv::Money()), tpFloat);
        return v.isNull() ? qrv::Money() : qrv::Money::fromVariant(v);
    };
    edtValorSem->SetValor(le(qrv::relatorios::ParametroResgateSem()));
    edtValorCom->SetValor(le(qrv::relatorios::ParametroResgateCom()));
    edtValorSem->setFocus();
}

void TfrmParametrosPremiacaoAcordoRecebido::btnOKClick() {
    // Both fields are checked before anything is written. Zero passes; the first negative amount
    // stops the save and gets the focus.
    for (TFloatEdt* edt : {edtValorSem, edtValorCom}) {
        if (edt->Valor().isNegative()) {
            MSG_OK(QString::fromUtf8("O valor não pode ser menor zero."), true);
            edt->setFocus();
            return;
        }
    }
    qrv::db::Connection& con = DM->ADOConnection1;
    TTabelaDeParametros parametros(con);
    parametros.idUsuarioLogado = Sessao().idUsuario;
    // Both amounts or neither: a refused write undoes the other.
    qrv::db::Transaction transacao(con);
    // The transaction is declared outside the try block so that the handler can still roll it
    // back. The early return there keeps the window open with the typed amounts.
    try {
        for (const auto& [nome, edt] : {std::pair{qrv::relatorios::ParametroResgateSem(), edtValorSem},
                                        std::pair{qrv::relatorios::ParametroResgateCom(), edtValorCom}})
            parametros.SalvaParametro(nome, QString(), QVariant(), QVariant::fromValue(edt->Valor()), QVariant(), QVariant(), false, QVariant());
        transacao.commit();
    } catch (const std::exception& e) {
        MSG_OK(QString::fromUtf8("Os parâmetros não foram salvos.\n") + transacao.rollbackAndTell(QString::fromUtf8(e.what())),
               true);
        return;
    }
    MSG_OK(QString::fromUtf8("Parâmetros salvos!"));
    close();
}
