#include "app/frame/ufrmPrincipal.h"

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : TfrmPrincipalPai(true, parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Quorvanel"));
}
