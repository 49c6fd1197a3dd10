#pragma once
// Where the tests find what lies outside their build: the source tree (the layouts' folder, the
// benchmark's sample data) and the command-line report tool. Only this file's compile carries those
// paths, so the compiles of the test programs are the same in every clone and ccache reuses them.
#include <QString>

namespace teste {

// The root of the source tree.
QString pastaDoFonte();
// The report tool qrv-relatorio of this build.
QString ferramentaDeRelatorio();

}  // namespace teste
