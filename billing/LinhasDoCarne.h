#pragma once
// The rows the booklet layouts print (data set "Carne"): one per open installment of a contract's
// maintenance booklets, one per due date of a debt agreement's open invoices, or one per open
// invoice of a sale, each with its coupon's codes, title, messages and the program's identity. Also
// the print-shop check that comes before a reprint.
#include "platform/db/CancellableRead.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace qrv::faturas {

// The month range of a print: due dates on or after `inicio` (the first day of the start month) and
// before `fim` (the first day of the month after the end month).
struct PeriodoDoCarne {
    QDate inicio;
    QDate fim;
};
// From the typed references "MM/YYYY" (both already checked).
PeriodoDoCarne PeriodoDasReferencias(const QString& refInicial, const QString& refFinal);

// The coupon messages MSG1 to MSG4 (MSG6 on the coupons of several contracts): the standard ones from
// the parameter table, or the typed texts on every coupon.
struct MensagensDoCarne {
    bool padrao = true;
    QString personalizadas[6];
};

// The booklet rows of the contract whose code is `cdContrato` (as typed; a code that is not a whole
// number finds nothing), only the single installments when `apenasParcelaUnica`. The booklets'
// statement is opened through `abre` when given (so are the other booklets' below).
std::shared_ptr<report::MemoryDataSet> MontaCarneManutencao(db::Connection& con, const QString& cdContrato,
                                                            const PeriodoDoCarne& periodo, bool apenasParcelaUnica,
                                                            const MensagensDoCarne& mensagens, const QString& copyright,
                                                            const db::OpenQuery& abre = {});
// The coupons of the agreement `idAcordo` of that contract: one per due date with the sum of its
// open invoices; its reference and codes are the due date's month.
std::shared_ptr<report::MemoryDataSet> MontaCarneAcordo(db::Connection& con, const QString& cdContrato, int idAcordo,
                                                        const PeriodoDoCarne& periodo, const MensagensDoCarne& mensagens,
                                                        const QString& copyright, const db::OpenQuery& abre = {});
// The coupons of the sale whose code is `cdVenda`: every open invoice of the sale, of any type.
std::shared_ptr<report::MemoryDataSet> MontaCarneVenda(db::Connection& con, qint64 cdVenda, const PeriodoDoCarne& periodo,
                                                       const MensagensDoCarne& mensagens, const QString& copyright,
                                                       const db::OpenQuery& abre = {});

// The sales of a branch's booklet print: the branch's, and when any are given, only those holding one
// of the items and only those in one of the payment statuses.
struct FiltroDasVendas {
    int idFilial = 0;
    QList<qint64> idItens;
    QList<qint64> idStatusAdimplencia;
};
// The SQL condition over the sale (alias V) that keeps the sales of `filtro`; its values are added
// to `valores`.
QString CondicaoDasVendas(const FiltroDasVendas& filtro, QVariantMap& valores);
// The coupons of the branch's sales: every open invoice due in the period, sale after sale (by the
// sale's key, then as a booklet); the branch's title (branch 39 has none of its own) and the standard
// messages.
std::shared_ptr<report::MemoryDataSet> MontaCarneVendaDaFilial(db::Connection& con, const FiltroDasVendas& filtro,
                                                               const PeriodoDoCarne& periodo, const QString& copyright,
                                                               const db::OpenQuery& abre = {});

// The single (annual) installment of year `ano` + 1 that the contracts which paid the one of `ano`
// get: of the branch `idFilial` (0: every branch of the cemeteries' line), of the plan `idPlano`
// (0: every plan).
struct FiltroDaParcelaUnica {
    int ano = 0;
    int idFilial = 0;
    int idPlano = 0;
};
// The reference of the single installment printed ("00/" and the next year) and of the one paid.
QString ReferenciaDaParcelaUnica(int ano);
// The SQL condition over the contract (alias C) that keeps the contracts of `filtro` that paid the
// single installment of its year: a booklet with a single installment and a paid invoice of that
// booklet with the reference "00/" + year. Its values are added to `valores`.
QString CondicaoDaParcelaUnica(const FiltroDaParcelaUnica& filtro, QVariantMap& valores);
// The coupons of the next single installment: the open, not deleted single installment of every
// contract of `filtro` not billed by slip, in the booklet's order, numbered in sheets of four
// (idGrupoContrato). The four-contract coupon's columns without Logomarca and qtdFaturas.
// `antesDeAbrir` sees the query before it runs.
std::shared_ptr<report::MemoryDataSet> MontaParcelaUnicaCarne(db::Connection& con, const FiltroDaParcelaUnica& filtro,
                                                              const QString& copyright,
                                                              const std::function<void(const db::Query&)>& antesDeAbrir = {},
                                                              const db::OpenQuery& abre = {});

// The join of the contract C's first plot (vwJazigo) as J.
extern const char* const kPrimeiroJazigoDoContrato;
// "Cd." code " S: " sector " Q: " block of a plot (the code trimmed); null without plot.
QVariant TextoDoJazigo(const QVariant& cdJazigo, const QString& cdSetor, const QString& cdQuadra);

// The coupons of the contracts whose codes are `codigos`, printed together a sheet of `porFolha`
// coupons at a time: in the booklet's order, `idGrupoContrato` is the row's position divided by
// `porFolha`. The maintenance coupon's columns plus MSG5 and MSG6, `idGrupoContrato`, `qtAdicionais`
// (the contract's additional dependants), `qtdFaturas` (the open plan invoices of its booklets in
// the period) and `cdJazigo` ("Cd." code " S: " sector " Q: " block of its first plot, null without).
std::shared_ptr<report::MemoryDataSet> MontaCarneDeContratos(db::Connection& con, const QList<qint64>& codigos,
                                                             const PeriodoDoCarne& periodo, bool apenasParcelaUnica,
                                                             const MensagensDoCarne& mensagens, const QString& copyright,
                                                             int porFolha, const db::OpenQuery& abre = {});
// The codes among `codigos` that name no contract, in their order.
QList<qint64> ContratosInexistentes(db::Connection& con, const QList<qint64>& codigos);
// The coupons (sheets) of a contract's booklets due in the period.
int FolhasDoCarne(db::Connection& con, qint64 cdContrato, const PeriodoDoCarne& periodo);

// How many invoices of the contract's booklets in the period went to the print shop (deleted ones
// left out, paid ones counted).
int FaturasImpressasNaGrafica(db::Connection& con, const QString& cdContrato, const PeriodoDoCarne& periodo);

}  // namespace qrv::faturas
