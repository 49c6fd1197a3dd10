/*
 * Defines the global data module pointer, null until start-up sets it.
 */
#include "app/uDM.h"

TDM* DM = nullptr;
