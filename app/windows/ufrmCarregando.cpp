/*
 * Shows a text in a frameless window at 220/255, about 86%, opacity.
 */
#include "app/windows/ufrmCarregando.h"

#include "ui_ufrmCarregando.h"

TfrmCarregando::TfrmCarregando(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmCarregando>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowOpacity(220.0 / 255.0);
    setAttribute(Qt::WA_DeleteOnClose);
}

TfrmCarregando::~TfrmCarregando() = default;

void TfrmCarregando::SetMensagem(const QString& texto) {
    QString t = texto;
    // The pair goes first: replacing '\r' alone beforehand would turn one \r\n into two line
    // breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    ui->lblMensagem->setText(t);
}

QString TfrmCarregando::Mensagem() const { return ui->lblMensagem->text(); }
