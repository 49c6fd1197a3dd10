/*
 * Puts the zone's file name in TZ and has tzset load it immediately.
 */
#include "platform/core/LocalTimeZone.h"

#include <QtGlobal>
#include <ctime>

namespace qrv {

void keepLocalTimeZoneLoaded() {
#if defined(__GLIBC__)
    if (qEnvironmentVariableIsSet("TZ")) return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
#endif
}

}  // namespace qrv
