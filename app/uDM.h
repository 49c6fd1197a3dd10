#pragma once
// TDM: the program's data module (TDMPai's connection, queries and procedure components).
#include "app/uDMPai.h"

class TDM : public TDMPai {};

// The one data module, created at start-up before the main window, living until the program ends.
extern TDM* DM;
