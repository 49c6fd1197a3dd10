#pragma once
// Interest and fine on an overdue invoice, the one rule of the whole system:
//   months overdue m = fnRetornaMesesVencidos(due date, server's now); overdue when m > 0 and unpaid;
//   interest = value × m × prJuros / 100 (simple interest on the value alone);
//   fine     = (value + interest) × prMulta / 100;
//   total    = value + interest + fine, added before any rounding.
// Interest, fine and total are each rounded to cents once, per invoice (half away from zero): the
// total is not the sum of the rounded interest and fine, so it may differ from value + interest +
// fine as shown by a cent. Sums of a list are sums of the rounded amounts each invoice shows. The
// rates are the qrvParametroJurosMulta row of the invoice's kind.
//
// The rule exists twice, and the two are tested against each other on both backends: in C++
// (CalculaJurosMulta, for code that already holds an invoice) and as an SQL fragment
// (SqlJurosMulta, for every list that prices its invoices in its query). The SQL works in integers
// (ten-thousandths of a real, hundredths of a percent) so that the embedded database, which keeps
// decimals as binary floating point, rounds exactly as the server does.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qrv::acordos {

// The kind of invoice, as qrvParametroJurosMulta.flManutencao and the settings window's radio index.
enum class TipoJurosMulta { Venda = 0, Manutencao = 1 };

struct TaxasJurosMulta {
    Money prJuros;   // percent per month overdue
    Money prMulta;   // percent
};

struct ValoresJurosMulta {
    Money vlJuros;
    Money vlMulta;
    Money vlTotal;
};

// Complete months by which the due date lies before the reference date (qrv::monthsOverdue, the
// same arithmetic as fnRetornaMesesVencidos).
int MesesVencidos(const QDate& vencimento, const QDate& referencia);

// The rule for one invoice; a paid invoice or one not overdue (meses <= 0) has no interest or fine.
ValoresJurosMulta CalculaJurosMulta(Money vlFatura, int meses, bool pago, const TaxasJurosMulta& taxas);

// The rates of a kind. A missing row, or one whose rates were never set, raises DbError with a
// message telling the user to set them.
TaxasJurosMulta LeTaxasJurosMulta(db::Connection& con, TipoJurosMulta tipo);

// The message of the kinds among `tipos` whose rates were never set, naming them all and the window
// that sets them; empty when every one is set. For a window that checks before it prices.
QString TaxasJurosMultaAusentes(db::Connection& con, const QList<TipoJurosMulta>& tipos);

// The SQL form of the rule for a list's query. `fatura` is the alias of the row holding vlFatura,
// dtVencimento and dtPago; `parametro` the alias of the joined settings row.
class SqlJurosMulta {
public:
    explicit SqlJurosMulta(QString fatura = QStringLiteral("F"), QString parametro = QStringLiteral("PJ"));

    // The same rule over its inputs taken once, for a list that prices many invoices: the engines
    // compute an expression at every use of it, and each amount uses the invoice's value, its month
    // count and the rates more than once. The row `fatura` is then a subquery (kept whole) that
    // selected, with dtPago, the columns Entradas() of the rule that reads the invoice itself: the
    // month count and the value in ten-thousandths of a real, once per invoice. The rates are read
    // in hundredths of a percent once per statement, from the subquery Juncao() joins (kept whole by
    // `fimMantido`, Dialect::keptSubqueryEnd()). Juncao(), Meses() and the amounts read those columns.
    static SqlJurosMulta SobreEntradas(QString fatura, QString parametro, QString fimMantido);
    // "<month count> AS nnMesesJM, <value in ten-thousandths> AS nnValorJM", of this rule's invoice
    // row, for the subquery the form above reads.
    QString Entradas() const;

    // The month count against `referencia`, an SQL expression (a bound ":agora"), instead of the
    // server's now (GETDATE()): a list that read the server's now once binds it, so PostgreSQL folds
    // the reference date's parts once per query instead of once per invoice.
    SqlJurosMulta& NaReferencia(QString referencia);

    // "LEFT JOIN qrvParametroJurosMulta PJ ON PJ.flManutencao = 1" for the kind.
    QString Juncao(TipoJurosMulta tipo) const;
    // "<juros> AS vlJuros, <multa> AS vlMulta, <total> AS vlTotal", amounts in reais.
    QString Colunas() const;

    // The single expressions, in whole cents (for sums), and the month count.
    QString Meses() const;
    QString JurosCentavos() const;
    QString MultaCentavos() const;
    QString TotalCentavos() const;
    // An amount in cents as reais.
    static QString EmReais(const QString& centavos);

    // The sums of a grouped list, in cents: of the interest, of the fine and of the total of its
    // invoices, each the sum of the rounded amounts of the invoices.
    struct Somas {
        QString juros;
        QString multa;
        QString total;
    };
    Somas SomasCentavos() const;

private:
    QString vencida() const;
    QString valorEmUnidades() const;
    QString valorCentavos() const;
    // The settings row's rate `coluna` in hundredths of a percent; SobreEntradas: its column `convertida`.
    QString taxaEmCentesimos(const QString& coluna, const QString& convertida) const;
    QString jurosEmCentesimos() const;
    QString multaEmCentesimos() const;
    QString m_fatura;
    QString m_parametro;
    QString m_referencia = QStringLiteral("GETDATE()");
    // SobreEntradas: the end of the rates' subquery; empty when the rule reads the invoice and the
    // settings row themselves.
    QString m_fimMantido;
};

}  // namespace qrv::acordos
