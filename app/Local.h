#pragma once
// TLocal: this program's shared service object, fixing its identity.
#include "app/Geral.h"

class TLocal : public TGeral {
public:
    TLocal();
    // The date in Data's month and year with day Dia, corrected for short months.
    QDateTime CorrigirData(unsigned short Dia, const QDateTime& Data) const;
};

// The one instance, from the main window's creation to its destruction.
extern TLocal* objLocal;
