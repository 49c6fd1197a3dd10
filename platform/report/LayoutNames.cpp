// The names a layout reads (Layout.h): every expression of its pages, bands and objects walked once.
#include "platform/report/Layout.h"

namespace qrv::report {

namespace {

// Gathers into one NamesRead every data set, field and variable that a layout asks for. The entry
// point walks each page's bands and data blocks; data blocks recurse through groups and details,
// bands through their child bands. The same NamesRead is passed by reference all the way down and
// its sets drop repeats. Engine variables are removed only once the walk is over.
void collectBand(const BandDef& band, NamesRead& names) {
    band.visibleIf.collectNames(names);
    for (const ObjectDef& o : band.objects) {
        o.visibleIf.collectNames(names);
        o.text.collectNames(names);
        o.highlightIf.collectNames(names);
        o.imageValue.collectNames(names);
        o.barcodeValue.collectNames(names);
        o.chartLabel.collectNames(names);
        o.chartValue.collectNames(names);
        if (!o.chartDataset.isEmpty()) names.dataSets.insert(o.chartDataset);
    }
    for (const BandDef& child : band.children) collectBand(child, names);
}

void collectBand(const std::optional<BandDef>& band, NamesRead& names) {
    if (band) collectBand(*band, names);
}

// Link fields appear in no expression, so they are added by hand: masterField under the enclosing
// block's data set, detailField under this one's. A detail over Itens inside Pedidos with
// masterField Id and detailField PedidoId adds Id to Pedidos and PedidoId to Itens.
void collectData(const DataDef& data, const QString& master, NamesRead& names) {
    names.dataSets.insert(data.dataset);
    data.filter.collectNames(names);
    if (!data.masterField.isEmpty()) names.fields[master].insert(data.masterField);
    if (!data.detailField.isEmpty()) names.fields[data.dataset].insert(data.detailField);
    collectBand(data.header, names);
    collectBand(data.footer, names);
    for (const GroupDef& g : data.groups) {
        g.condition.collectNames(names);
        collectBand(g.header, names);
        collectBand(g.footer, names);
        for (const DataDef& detail : g.details) collectData(detail, data.dataset, names);
    }
    collectBand(data.row, names);
    for (const DataDef& detail : data.details) collectData(detail, data.dataset, names);
}

}  // namespace

NamesRead namesRead(const LayoutDef& layout) {
    NamesRead names;
    for (const PageDef& page : layout.pages) {
        collectBand(page.title, names);
        collectBand(page.pageHeader, names);
        collectBand(page.pageFooter, names);
        collectBand(page.summary, names);
        for (const DataDef& data : page.data) collectData(data, {}, names);
    }
    static const QStringList engine{QStringLiteral("Page"), QStringLiteral("TotalPages"), QStringLiteral("Line"),
                                    QStringLiteral("Date"), QStringLiteral("Time")};
    // Names are kept as written, so page and PAGE are separate entries and both must go; erase
    // returns the next iterator, hence no increment on that branch.
    for (auto it = names.variables.begin(); it != names.variables.end();) {
        if (engine.contains(*it, Qt::CaseInsensitive)) it = names.variables.erase(it);
        else ++it;
    }
    return names;
}

}  // namespace qrv::report
