/*
 * Hands the tests two paths that are fixed when this is compiled.
 */
#include "support/PastasDeTeste.h"

namespace teste {

QString pastaDoFonte() { return QStringLiteral(QRV_TEST_FONTE); }

QString ferramentaDeRelatorio() { return QStringLiteral(QRV_RELATORIO_TOOL); }

}  // namespace teste
