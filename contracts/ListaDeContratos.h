#pragma once
// The contract register's list query: every column the register loads a contract from, its eight
// searches and its order. Relations a contract may lack (plan contract, plot, street, place, branch,
// plan, status, payment status, plot sale) are outer joins, so a search never hides a contract for
// want of one of them. Typed texts are always bound, never written into the SQL.
#include "platform/db/Connection.h"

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

// SELECT ... FROM ... WHERE 1 = 1, ready for conditions on the rows; Vazia: no row (the list before a
// search). `condicoesDoContrato` (" AND ..." on the contract C alone) choose the contracts first.
QString SelectDeContratos(qrv::db::Backend backend, bool Vazia, const QString& condicoesDoContrato = {});
// SELECT COUNT(*) of the same list, ready for the same conditions: the rows SelectDeContratos finds.
QString ContagemDeContratos(bool Vazia, const QString& condicoesDoContrato = {});
// The list is read a page at a time (qrv::ui::ModeloConsulta::lePorPaginas), so a broad search
// shows its first rows at once and holds only the rows scrolled through.
inline constexpr int kLinhasPorPagina = 200;
// A search's conditions (" AND ..."), its value bound on `q` as :TextoLocaliza: those on the contract
// alone (for SelectDeContratos and ContagemDeContratos) and those on the list's rows (appended after
// them). A number search whose text is no whole number finds nothing.
struct CondicoesDaBusca {
    QString doContrato;
    QString dasLinhas;
};
CondicoesDaBusca CondicaoDeBusca(qrv::db::Query& q, BuscaDeContrato busca, const QString& texto);
// Orders the rows completely, as reading by pages needs.
QString OrdemDeContratos();

// The latest plot sale of each contract: a LATERAL subquery on PostgreSQL; on SQLite, which has
// none, the sale item chosen by a correlated subquery. Both pick the newest sale (then its last item)
// holding a plot; the columns give TipoJazigo and nmItem ("Não Definido" without such a sale).
QString JuncaoUltimaVendaDeJazigo(qrv::db::Backend backend);
QString ColunasDaUltimaVendaDeJazigo(qrv::db::Backend backend);

}  // namespace qrv::contratos
