#pragma once
// TfrmPrincipal: the program's main window: the MDI frame with the business menus and tool bar of
// the menu map. At its first activation it also counts, once per run, the burial notices of the
// user's branch not yet read, on the "Mensagens" button.
#include "app/frame/ufrmPrincipalPai.h"

class TfrmPrincipal : public TfrmPrincipalPai {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* parent = nullptr);

    bool PrimeiraMensagem = true;  // the notice count is still to be shown

    void FormActivate() override;

private:
    void ContaMensagensNaoLidas();
};
