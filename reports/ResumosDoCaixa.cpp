/*
 * Groups the rows of a list in memory into two summaries, one by user, kind and paid value, the
 * other by kind alone. Both look up their columns first, gather the rows in a map under a key that
 * tells empty from zero, and write one row per group. The map serves only to find the group: the
 * order of the result comes from the sorted copy at the end, where vazioPorUltimo places the empty
 * values.
 */
#include "reports/ResumosDoCaixa.h"

#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/ReportError.h"

#include <map>
#include <tuple>

namespace qrv::relatorios {

namespace {

bool vazio(const QVariant& v) { return v.isNull() || !v.isValid(); }

// A sum of money as SQL's SUM gives it: empty while no value was added.
struct Soma {
    Money total;
    bool algum = false;
    void soma(const QVariant& v) {
        if (vazio(v)) return;
        total += Money::fromVariant(v);
        algum = true;
    }
    QVariant valor() const { return algum ? QVariant::fromValue(total) : QVariant(); }
};

// A column of the list, by name.
int coluna(const db::Query& lista, const char* nome) {
    const int c = lista.fieldIndex(QString::fromLatin1(nome));
    // Stops here with the field's name, before -1 could be used as a column index.
    if (c < 0) throw report::ReportError(QStringLiteral("Campo desconhecido para o resumo: %1").arg(QString::fromLatin1(nome)));
    return c;
}

// A grouping key of a value that may be empty: empty ones group together, apart from every other.
template <typename T>
std::pair<bool, T> chave(const QVariant& v, T valor) {
    // An empty paid value gives {true, 0} and a paid 0,00 gives {false, 0}, so they form two
    // groups.
    return vazio(v) ? std::pair<bool, T>{true, T{}} : std::pair<bool, T>{false, std::move(valor)};
}

std::vector<report::SortKey> ordem(std::initializer_list<const char*> campos, bool vazioPorUltimo) {
    std::vector<report::SortKey> chaves;
    for (const char* c : campos) chaves.push_back({QString::fromLatin1(c), false, vazioPorUltimo});
    return chaves;
}

}  // namespace

std::shared_ptr<report::MemoryDataSet> ResumoDoCaixaPorUsuario(const db::Query& lista, bool vazioPorUltimo) {
    const int cUsuario = coluna(lista, "idPessoaBaixa"), cTipo = coluna(lista, "Tipo"), cPago = coluna(lista, "vlPago");
    struct Grupo {
        QVariant usuario, tipo, pago;
        qlonglong qtd = 0;
    };
    using Chave = std::tuple<std::pair<bool, qlonglong>, std::pair<bool, QString>, std::pair<bool, int64_t>>;
    std::map<Chave, Grupo> grupos;
    for (int r = 0; r < lista.recordCount(); ++r) {
        const QVariant usuario = lista.valueAt(r, cUsuario), tipo = lista.valueAt(r, cTipo), pago = lista.valueAt(r, cPago);
        // The paid value enters the key as whole units, so equal amounts compare exactly.
        const Chave k{chave(usuario, usuario.toLongLong()), chave(tipo, tipo.toString()), chave(pago, Money::fromVariant(pago).units())};
        Grupo& g = grupos[k];
        // Only the first row of a group sets its values, since the key makes the others equal; the
        // count rises with each row.
        if (g.qtd++ == 0) {
            g.usuario = report::QueryDataSet::asReportValue(usuario);
            g.tipo = report::QueryDataSet::asReportValue(tipo);
            g.pago = vazio(pago) ? QVariant() : QVariant::fromValue(Money::fromVariant(pago));
        }
    }
    report::MemoryDataSet linhas({QStringLiteral("idPessoaBaixa"), QStringLiteral("Tipo"), QStringLiteral("vlPago"), QStringLiteral("Total"),
                                  QStringLiteral("Qtd")});
    for (const auto& [k, g] : grupos) {
        // The paid value is part of the key, so multiplying equals adding: three invoices of 50,00
        // give 150,00. An empty value stays empty instead of becoming 0.
        const QVariant total = vazio(g.pago) ? QVariant() : QVariant::fromValue(g.pago.value<Money>() * g.qtd);
        linhas.addRow({g.usuario, g.tipo, g.pago, total, g.qtd});
    }
    return report::sortedCopy(linhas, ordem({"idPessoaBaixa", "Tipo", "vlPago"}, vazioPorUltimo));
}

std::shared_ptr<report::MemoryDataSet> ResumoDoCaixaPorTipo(const db::Query& lista, bool vazioPorUltimo) {
    const int cTipo = coluna(lista, "Tipo"), cPago = coluna(lista, "vlPago"), cFatura = coluna(lista, "vlFatura"),
              cJuros = coluna(lista, "vlJuros"), cMulta = coluna(lista, "vlMulta");
    struct Grupo {
        QVariant tipo;
        Soma pago, fatura, juros, multa;
        qlonglong qtd = 0;
    };
    std::map<std::pair<bool, QString>, Grupo> grupos;
    for (int r = 0; r < lista.recordCount(); ++r) {
        const QVariant tipo = lista.valueAt(r, cTipo);
        Grupo& g = grupos[chave(tipo, tipo.toString())];
        if (g.qtd++ == 0) g.tipo = report::QueryDataSet::asReportValue(tipo);
        // Each column keeps its own Soma, so a kind without a single paid value has vlPago empty
        // while vlFatura still shows its sum.
        g.pago.soma(lista.valueAt(r, cPago));
        g.fatura.soma(lista.valueAt(r, cFatura));
        g.juros.soma(lista.valueAt(r, cJuros));
        g.multa.soma(lista.valueAt(r, cMulta));
    }
    report::MemoryDataSet linhas({QStringLiteral("Tipo"), QStringLiteral("vlPago"), QStringLiteral("vlFatura"), QStringLiteral("TotalJuros"),
                                  QStringLiteral("TotalMulta"), QStringLiteral("Qtd")});
    // The values must follow the order of the column names given to `linhas` above.
    for (const auto& [k, g] : grupos) linhas.addRow({g.tipo, g.pago.valor(), g.fatura.valor(), g.juros.valor(), g.multa.valor(), g.qtd});
    return report::sortedCopy(linhas, ordem({"Tipo"}, vazioPorUltimo));
}

}  // namespace qrv::relatorios
