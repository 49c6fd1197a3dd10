#pragma once
// TfrmPrincipal: the program's main window: the MDI frame with the business menus and tool bar of
// the menu map.
#include "app/frame/ufrmPrincipalPai.h"

class TfrmPrincipal : public TfrmPrincipalPai {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);
};
