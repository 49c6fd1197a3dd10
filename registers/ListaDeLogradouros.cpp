#include "registers/ListaDeLogradouros.h"

#include "platform/db/NameSearch.h"
#include "platform/ui/ModeloConsulta.h"
#include "registers/BuscaDeEnderecos.h"

namespace qrv::registers {

namespace {

const char* const kLogradouros = "FROM tbgLogradouro L "
                                 "LEFT JOIN tbgDistrito D ON L.idDistrito = D.idDistrito "
                                 "LEFT JOIN tbgBairro B ON L.idBairro = B.idBairro "
                                 "LEFT JOIN tbgCidade C ON B.idCidade = C.idCidade "
                                 "LEFT JOIN tbgEstado E ON C.idEstado = E.idEstado WHERE 1 = 1";

const char* const kColunasDosLogradouros = "SELECT L.idLogradouro, L.nmLogradouro, L.cdCEP, L.idBairro, B.nmBairro, C.nmCidade, "
                             "L.idDistrito, L.flHomologado, E.sgEstado";

// City, bairro and street, read under the aliases given, as a Brazilian reader expects; the street's
// key breaks ties.
QString ordemDosNomes(const QString& cidade, const QString& bairro, const QString& logradouro) {
    using qrv::db::NameColumn;
    return QStringLiteral(" ORDER BY ") +
           qrv::db::keptNameOrder({NameColumn::onRow(kNomeDaCidade, cidade), NameColumn::onRow(kNomeDoBairro, bairro),
                                   NameColumn::onRow(kNomeDoLogradouro, logradouro)}) +
           QStringLiteral(", ") + logradouro + QStringLiteral(".idLogradouro");
}

}  // namespace

QString SelectDeLogradouros() { return QLatin1String(kColunasDosLogradouros) + QLatin1Char(' ') + QLatin1String(kLogradouros); }

// No index gives the order of city, bairro and street: a page is sorted from every street the search
// finds, keeping only its first rows as it goes, and counted on the way. SQLite counts them beside the
// order. PostgreSQL counts them in a derived table that also gives the names' sort keys, and sorts
// above it: counted beside the order, it sorted every street found before counting them (1.4 s for
// a term in a fifth of a million streets, against 0.5); counted by a second reading of the search, a
// search of common words took twice as long.
QString PaginaDeLogradouros(qrv::db::Backend backend, const QString& condicoes) {
    using qrv::db::NameColumn;
    const QString contadas = QLatin1String(kColunasDosLogradouros) + QStringLiteral(", ") + QLatin1String(qrv::ui::ModeloConsulta::kTotalDaLista);
    const QString limite = QLatin1String(qrv::ui::ModeloConsulta::kLimiteDaPagina);
    if (backend == qrv::db::Backend::SQLite)
        return contadas + QLatin1Char(' ') + QLatin1String(kLogradouros) + condicoes + OrdemDeLogradouros() + limite;
    const QString chaves = qrv::db::keptNameSortColumns({NameColumn::onRow(kNomeDaCidade, QStringLiteral("C")),
                                                         NameColumn::onRow(kNomeDoBairro, QStringLiteral("B")),
                                                         NameColumn::onRow(kNomeDoLogradouro, QStringLiteral("L"))});
    return QStringLiteral("SELECT * FROM (") + contadas + (chaves.isEmpty() ? QString() : QStringLiteral(", ") + chaves) +
           QLatin1Char(' ') + QLatin1String(kLogradouros) + condicoes + QStringLiteral(") L") +
           ordemDosNomes(QStringLiteral("L"), QStringLiteral("L"), QStringLiteral("L")) + limite;
}

QString OrdemDeLogradouros() { return ordemDosNomes(QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("L")); }

}  // namespace qrv::registers
