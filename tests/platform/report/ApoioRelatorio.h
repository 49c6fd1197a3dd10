#pragma once
// Helpers of the report tests: layouts written to a temporary folder, rows in memory, and the
// text of exported files read back.
#include "platform/core/Money.h"
#include "platform/report/DataSet.h"
#include "platform/report/Report.h"
#include "support/ArquivosLidos.h"

#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable texts in the failures of the tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace teste {

// Writes `xml` as the file `nome` of `pasta` and returns its path.
QString gravaLayout(const QTemporaryDir& pasta, const QString& nome, const QString& xml);
// Money from text ("1250.00").
QVariant dinheiro(const char* valor);
// The visible text of an RTF file (control words removed, \uN? decoded).
QString textoDoRtf(const QString& arquivo);

}  // namespace teste
