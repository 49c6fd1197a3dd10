#pragma once
// Amounts written in the tests as a Brazilian clerk types them ("1.050,60").
#include "platform/core/Money.h"

#include <QString>

namespace teste {

inline qrv::Money m(const char* texto) { return *qrv::Money::parsePtBr(QString::fromUtf8(texto)); }

}  // namespace teste
