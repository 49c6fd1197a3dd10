#pragma once
// How the process reads its local time zone. With TZ unset, glibc looks at /etc/localtime again at
// every conversion between a date-time and the local time (to see whether the machine's zone has
// changed), and Qt converts every local date-time it reads, makes or shows that way: some 5 µs a
// value, a second and more for a long list's dates. Named as ":/etc/localtime" — the same zone, the
// one glibc and Qt read when TZ is unset — the zone is read once and kept. A zone the user set in TZ
// stays as it is.
namespace qrv {

// Applies the above to the whole process; called once at start, before the work begins (harmless
// again). Where the C library is not glibc it does nothing.
void keepLocalTimeZoneLoaded();

}  // namespace qrv
