#pragma once
// The contract register's list query: every column the register loads a contract from, its eight
// searches and its order. Relations a contract may lack (plan contract, plot, place, branch, plan,
// status, payment status, plot sale) are outer joins, so a search never hides a contract for
// want of one of them. Typed texts are always bound, never written into the SQL.
#include "platform/db/Connection.h"
#include "platform/ui/ModeloConsulta.h"

#include <QString>

namespace qrv::db {
class Query;
}

namespace qrv::contratos {

// The items of the search list, in their order.
enum class BuscaDeContrato {
    Codigo,          // "Cód. Contrato": the number
    NomeTitular,     // "Nome do Titular": names beginning with the text
    CodigoPlano,     // "Cód. Contrato Halvern": the plan contract's number
    CodigoJazigo,    // "Cód. Jazigo/Gaveta/Ossuário"
    CPF,             // "CPF Titular"
    Logradouro,      // streets beginning with the text
    Bairro,          // districts beginning with the text
    NomeProcurador,  // attorneys with the text anywhere in the name
};
QStringList ItensDeBusca();

// A search's conditions (" AND ..."), its value bound on `q` as :TextoLocaliza: those on the contract
// alone (they choose the contracts first) and those on the list's rows (the contract with its holder
// and its own plot, as C, P and J). A number search whose text is no whole number finds nothing.
struct CondicoesDaBusca {
    QString doContrato;
    QString dasLinhas;
};
CondicoesDaBusca CondicaoDeBusca(qrv::db::Query& q, BuscaDeContrato busca, const QString& texto);

// The list is read a page at a time (qrv::ui::ModeloConsulta::lePorPaginas), so a broad search
// shows its first rows at once and holds only the rows scrolled through.
inline constexpr int kLinhasPorPagina = qrv::ui::ModeloConsulta::kLinhasPorPagina;
// The list's first :qrv_linhas rows (qrv::ui::ModeloConsulta::kLimiteDaPagina), every column the
// register loads a contract from, ordered completely (by number, then key, then plot). Vazia: no row
// (the list before a search). The rows are chosen and ordered by the conditions alone, and only the
// rows of the page are joined to what gives the other columns (the latest plot sale among them): a
// search finding a million contracts orders them without joining each to the rest.
QString PaginaDeContratos(qrv::db::Backend backend, bool Vazia, const CondicoesDaBusca& condicoes);
// SELECT COUNT(*) of the same rows, with the same parameters: the list's whole length.
QString ContagemDeContratos(bool Vazia, const CondicoesDaBusca& condicoes);

// The latest plot sale of each contract: a LATERAL subquery on PostgreSQL; on SQLite, which has
// none, the sale item chosen by a correlated subquery. Both pick the newest sale (then its last item)
// holding a plot; the columns give TipoJazigo and nmItem ("Não Definido" without such a sale).
QString JuncaoUltimaVendaDeJazigo(qrv::db::Backend backend);
QString ColunasDaUltimaVendaDeJazigo(qrv::db::Backend backend);

}  // namespace qrv::contratos
