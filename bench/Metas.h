#pragma once
// How every benchmark reports a goal: the verdict ends its line, and scripts/bench.sh lists at the
// end of the run every line whose verdict is a miss.
inline const char* veredito(bool atinge) { return atinge ? "ok" : "FORA DA META"; }
