#pragma once
// TDM: the program's data module; adds the invoice-service components to TDMPai.
#include "app/uDMPai.h"

class TDM : public TDMPai {
public:
    TDM();
};

// The one data module, created at start-up before the main window, living until the program ends.
extern TDM* DM;
