#pragma once
// Lays a layout out over its data sets into a prepared report.
#include "platform/report/DataSet.h"
#include "platform/report/Prepared.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace qrv::report {

struct EngineInput {
    const LayoutDef* layout = nullptr;
    QHash<QString, std::shared_ptr<DataSet>> dataSets;  // by lower-case name
    QHash<QString, QString> variables;                  // by lower-case name
    std::vector<bool> pageVisible;                      // one per layout page
    QSet<QString> hiddenBands;                          // band names (lower case) hidden at run time
    QDateTime now;                                      // "Date" and "Time"
};

// Throws ReportError (unknown data set, field or variable, a faulty expression value).
PreparedReport runLayout(const EngineInput& input);

}  // namespace qrv::report
