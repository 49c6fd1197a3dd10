#pragma once
// Expressions of a layout, written between square brackets in texts and as conditions:
//   fields            Dataset.field  or  Dataset."field name"
//   variables         Aplicacao, Usuario, Periodo ... and Page, TotalPages, Date, Time, Line
//   literals          'text' ('' inside is one quote), 12, 3.5, true, false
//   operators         + (adds numbers, joins texts)  - * /  = <> < > <= >=  and or not  ( )
//   functions         IIF(cond, a, b)   FORMAT(value, 'money')   UPPER(x) LOWER(x) TRIM(x)
//   aggregates        SUM(e) AVG(e) MIN(e) MAX(e) COUNT() COUNTIF(cond) COUNTDISTINCT(e)
//                     GROUPCOUNT(e) — each with an optional last argument 'Dataset' to run over
//                     every row of that data set instead of the rows of the band's scope.
// Numbers are exact (fixed point, as money): no binary floating point takes part.
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace qrv::report {

// What an expression reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString& dataset, const QString& field) = 0;
    virtual QVariant variable(const QString& name) = 0;
    // Runs `fn` once per row of the scope (dataset empty: the band's scope; else every row of the
    // named data set), with that row made current.
    virtual void forEachRow(const QString& dataset, const std::function<void()>& fn) = 0;
};

struct ExprNode;

// The names expressions read, as written: data sets (of fields and of aggregates over a whole data
// set), the fields of each data set, and variables (the engine's own among them).
struct NamesRead {
    QSet<QString> dataSets;
    QMap<QString, QSet<QString>> fields;
    QSet<QString> variables;
};

class Expression {
public:
    Expression() = default;
    // Throws ReportError with the position of the fault.
    static Expression parse(const QString& text);

    bool isEmpty() const { return !m_root; }
    QVariant evaluate(EvalContext& ctx) const;
    bool isTrue(EvalContext& ctx) const;  // empty expression: true
    // Whether the expression names this variable (TotalPages asks for a second pass).
    bool mentions(const QString& variable) const;
    void collectNames(NamesRead& names) const;
    const QString& text() const { return m_text; }

private:
    std::shared_ptr<const ExprNode> m_root;
    QString m_text;
};

// A text with [expressions] inside; "[[" writes a bracket.
class TextTemplate {
public:
    TextTemplate() = default;
    static TextTemplate parse(const QString& text);
    // Each expression's value is shown with `format` (see formatValue).
    QString evaluate(EvalContext& ctx, const QString& format) const;
    bool mentions(const QString& variable) const;
    void collectNames(NamesRead& names) const;

private:
    struct Piece { QString literal; Expression expr; };
    std::vector<Piece> m_pieces;
};

// Display of a value: format "" (plain), "money" (1.234,56), "reais" (R$ 1.234,56), "int",
// "dec:N" (N decimals), "date" (dd/mm/yyyy), "datetime" (dd/mm/yyyy hh:mm), "time" (hh:mm).
QString formatValue(const QVariant& value, const QString& format);

// Truth of a value: true, non-zero numbers, non-empty texts other than "0"/"false".
bool truthOf(const QVariant& value);

}  // namespace qrv::report
