#pragma once
// The product-sales report: the sales of the sale register (products, plots and vertical items) and
// the cemetery services sold on plan contracts, with their seller, buyer and instalments. One set of
// filters (FiltroDeVendas) makes the conditions of every query of the report and of its two sheets
// (CondicoesDeVendas), so the variants cannot drift apart; the queries' texts, the counter-sale
// commission, the monthly tables and the sheets are plain functions a test calls without a window.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/report/DataSet.h"
#include "platform/sheet/Planilha.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace qrv::db {
class Query;
}

namespace qrv::relatorios {

// The filters as the window's checks leave them.
struct FiltroDeVendas {
    QDate de, ate;
    // Keys of the ticked branches (", "); empty: every branch, those outside the list's line of
    // business too (with all of them ticked, only the listed ones; both print "TODAS AS FILIAIS").
    QString idFilial;
    // Keys of the ticked employees (", "); empty: every seller.
    QString idFuncionario;
    // Keys of the ticked products, plots and vertical items, and apart from them the ticked services:
    // a product and a service that share a number are different things.
    QString idItensDeVenda;
    QString idServicos;
    // The delivery forecast range, when its box is ticked.
    bool previsao = false;
    QDate previsaoDe, previsaoAte;
    // The "Cargos" choice: 0 every role, 1 Tulom, 2 Administrativo, 3 Comercial.
    int cargo = 0;

    // Whether anything is ticked in the four item lists.
    bool itensMarcados() const { return !idItensDeVenda.isEmpty() || !idServicos.isEmpty(); }
};

// A piece of a WHERE clause (each condition beginning " AND ") and the values it binds by name. The
// same names carry the same values in every piece, so pieces of one query's UNION share them.
struct CondicaoDeVendas {
    QString texto;
    QVariantMap parametros;
};

// The conditions the filters make, for the aliases of each query.
class CondicoesDeVendas {
public:
    explicit CondicoesDeVendas(const FiltroDeVendas& filtro) : m_filtro(filtro) {}

    // A register sale: status 2 or 5, the period on its date, its branch, its seller and the seller's
    // role, read from the seller's last career `carreira` and that career's branch `filialDaCarreira`.
    CondicaoDeVendas venda(const QString& v, const QString& carreira, const QString& filialDaCarreira) const;
    // An item line `iv` of a register sale: among the ticked items when anything is ticked in the four
    // lists (none when only services are ticked).
    CondicaoDeVendas itemDaVenda(const QString& iv) const;
    // The line's delivery forecast in its range, when the forecast filter is on.
    CondicaoDeVendas previsao(const QString& iv) const;
    // A service `sc` of a plan contract `c` and its service `s`: contract status 1 or 4, a cemetery
    // service, the period on its adhesion, the seller and role, and among the ticked services when
    // anything is ticked in the four lists (none when only items are ticked).
    CondicaoDeVendas servico(const QString& c, const QString& sc, const QString& s, const QString& carreira,
                             const QString& filialDaCarreira) const;
    // The branch column among the branches of the filter.
    CondicaoDeVendas filial(const QString& coluna) const;

    const FiltroDeVendas& filtro() const { return m_filtro; }

private:
    CondicaoDeVendas cargo(const QString& carreira, const QString& filialDaCarreira) const;
    FiltroDeVendas m_filtro;
};

// The role name of a seller's last career in the analytic list: "COMERCIAL" for a salesperson,
// else "TULOM" when the career's branch is of line 2, else "ADMINISTRATIVO" (also without a career).
QString TipoCargoAnalitico(const QString& carreira, const QString& filialDaCarreira);
// The summarised list names two roles only: "COMERCIAL" or "ADMINISTRATIVO".
QString TipoCargoResumido(const QString& carreira);

// The texts of the queries, for the connection's backend, and their bound values.
struct ConsultaDeVendas {
    QString sql;
    QVariantMap parametros;
};
// "Relatorio": one row per item of a register sale and per service of a plan contract, ordered by
// branch, sale and seller; the instalment columns belong to the sale (or the service) and repeat on
// its rows.
ConsultaDeVendas ConsultaAnaliticaDeVendas(const CondicoesDeVendas& c, qrv::db::Backend backend);
// "Resumo": per item name, the sold value and quantity of the analytic rows.
ConsultaDeVendas ConsultaResumoPorItem(const CondicoesDeVendas& c, qrv::db::Backend backend);
// "RelatorioResumido": one row per register sale and per service of a plan contract.
ConsultaDeVendas ConsultaResumidaDeVendas(const CondicoesDeVendas& c, qrv::db::Backend backend);
// The plot lines counted for the counter-sale commission, per branch of the sale (nmFilial, QtdVenda).
ConsultaDeVendas ConsultaComissaoDeBalcao(const CondicoesDeVendas& c, qrv::db::Backend backend);
// The rows of the monthly tables: per item line (and per service) its name and date (dtVenda); for
// the value table also the line's value, the sale's paid amount and whether the line is listed: every
// line of a listed sale comes, so that each listed line takes its share of what the sale paid.
ConsultaDeVendas ConsultaMensalQtd(const CondicoesDeVendas& c, qrv::db::Backend backend);
ConsultaDeVendas ConsultaMensalValor(const CondicoesDeVendas& c, qrv::db::Backend backend);

// Counter-sale commission: 50,00 for every complete block of five plot lines.
int VendasValidasDeBalcao(int linhas);
qrv::Money ComissaoDeBalcao(int linhas);
// "REsumoGerad" from the commission query: nmFilial, QtdVenda, QtdVendaValida, vlComissao, vlExtenso.
std::shared_ptr<qrv::report::MemoryDataSet> ResumoDaComissaoDeBalcao(qrv::db::Query& qry);

// The monthly tables: one row per item name (in name order), the columns Jan to Dez (empty where the
// item had nothing that month, whatever the year) and the total (`campoTotal`).
std::shared_ptr<qrv::report::MemoryDataSet> TabelaMensalQtd(qrv::db::Query& qry);
std::shared_ptr<qrv::report::MemoryDataSet> TabelaMensalValor(qrv::db::Query& qry);

// "Relatorio" as the layout prints it: the query's rows with vlPagoUnico and vlAbertoUnico, the
// instalment amounts carried once (on a sale's first row, on each service's own row) so that sums
// over a branch or the whole list count each sale once.
std::shared_ptr<qrv::report::MemoryDataSet> AnaliticoDeVendas(qrv::db::Query& qry);

// The texts of the sheets' rows 2 to 4.
struct CabecalhoDeVendas {
    QString de, ate, filial, funcionario;
};
// Sheet "Analitico" from the analytic query, sheet "Resumo" (with its totals row) from the summarised one.
qrv::sheet::Planilha PlanilhaAnaliticaDeVendas(qrv::db::Query& qry, const CabecalhoDeVendas& cabecalho);
qrv::sheet::Planilha PlanilhaResumidaDeVendas(qrv::db::Query& qry, const CabecalhoDeVendas& cabecalho);

}  // namespace qrv::relatorios
