/*
 * Parses the expressions and text templates of a report and evaluates them against an EvalContext,
 * which supplies fields, variables and the rows to aggregate. Parser turns text into a tree of
 * ExprNode; eval walks that tree and hands function calls to call, which passes aggregates on.
 * TextTemplate splits text into literal pieces and bracketed expressions and joins their formatted
 * values. Values travel as QVariant: toNumber, formatValue and truthOf settle how they count as
 * number, text or condition. The tree stays unchanged after parsing, so one expression can be
 * evaluated for many rows, and syntax errors surface as ReportError before any evaluation.
 */
#include "platform/report/Expression.h"

#include "platform/core/Money.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QSet>
#include <optional>

namespace qrv::report {

// What a holds depends on kind: for a field it is the data set, with the field's name in b;
// otherwise it is the variable, operator or function name. Operands and call arguments stand in
// args in written order. A new node is a Literal until told otherwise.
struct ExprNode {
    enum Kind { Literal, Field, Variable, Unary, Binary, Call } kind = Literal;
    QVariant literal;
    QString a, b;  // data set and field; variable name; operator; function name
    std::vector<std::shared_ptr<const ExprNode>> args;
};

namespace {

using NodePtr = std::shared_ptr<const ExprNode>;

// ---- Numbers: integers and fixed-point decimals --------------------------------------------------
struct Number {
    // Tells which of the two values below counts. The defaults make an integer zero, which is also
    // how a null and the start of a sum are represented.
    bool isInt = true;
    qint64 i = 0;
    Money m;
    Money asMoney() const { return isInt ? Money::fromInt(i) : m; }
};

// An empty optional means "not a number", which blank text also is, while null counts as 0.
std::optional<Number> toNumber(const QVariant& v) {
    if (v.isNull()) return Number{};
    if (v.userType() == qMetaTypeId<Money>()) return Number{false, 0, v.value<Money>()};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
        return Number{true, v.toLongLong(), {}};
    case QMetaType::Double: case QMetaType::Float:
        // Floating-point values become Money here, so all further arithmetic is fixed-point.
        return Number{false, 0, Money::fromVariant(v)};
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return std::nullopt;
        bool ok = false;
        // Whole numbers are tried first, so the text '12' stays an integer and only what
        // toLongLong refuses goes to Money::parse.
        const qint64 n = s.toLongLong(&ok);
        if (ok) return Number{true, n, {}};
        if (auto m = Money::parse(s)) return Number{false, 0, *m};
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

QVariant fromNumber(const Number& n) { return n.isInt ? QVariant(n.i) : QVariant::fromValue(n.m); }

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
// A QTime is not covered; compare treats it like any other value and ends up comparing texts.
bool isDateOrTime(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plus with text on either side joins: '1' + 2 gives 12 as text. The other operators read text
// as a number, so '3' * 2 gives 6.
QVariant arithmetic(const QString& op, const QVariant& l, const QVariant& r) {
    if (op == QLatin1String("+") && (isText(l) || isText(r)))
        return formatValue(l, {}) + formatValue(r, {});
    const auto a = toNumber(l), b = toNumber(r);
    if (!a || !b) throw ReportError(QStringLiteral("Operação \"%1\" sobre um valor que não é número").arg(op));
    if (op == QLatin1String("/")) {
        const Money num = a->asMoney(), den = b->asMoney();
        // Division by zero, or by null, gives null and so prints as nothing instead of stopping
        // the report.
        if (den.isZero()) return {};
        // Units are the value times kScale, so the extra factor cancels the divisor's scale. Even
        // two integers divide as Money: 7 / 2 gives 3.5.
        return QVariant::fromValue(num.mulDiv(Money::kScale, den.units()));
    }
    if (a->isInt && b->isInt) {
        if (op == QLatin1String("+")) return QVariant(a->i + b->i);
        if (op == QLatin1String("-")) return QVariant(a->i - b->i);
        return QVariant(a->i * b->i);
    }
    if (op == QLatin1String("+")) return QVariant::fromValue(a->asMoney() + b->asMoney());
    if (op == QLatin1String("-")) return QVariant::fromValue(a->asMoney() - b->asMoney());
    // Only multiplication is left here. An integer factor multiplies the Money directly; two Money
    // values need times, since both carry the scale.
    if (a->isInt) return QVariant::fromValue(b->m * a->i);
    if (b->isInt) return QVariant::fromValue(a->m * b->i);
    return QVariant::fromValue(a->m.times(b->m));
}

// <0, 0, >0; numbers as numbers, dates as dates, the rest as texts.
int compare(const QVariant& l, const QVariant& r) {
    // A single null goes on to the rules below: it equals 0 against a number and counts as empty
    // text against a text that is no number.
    if (l.isNull() && r.isNull()) return 0;
    // One date is enough for both sides to be read as dates. A plain date stands for its midnight.
    if (isDateOrTime(l) || isDateOrTime(r)) {
        const QDateTime a = l.toDateTime(), b = r.toDateTime();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    // Two texts are compared as texts even when both look like numbers: '10' < '9' is true, but 10
    // < '9' is false.
    if (!isText(l) || !isText(r)) {
        const auto a = toNumber(l), b = toNumber(r);
        if (a && b) {
            const Money x = a->asMoney(), y = b->asMoney();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    return QString::compare(formatValue(l, {}), formatValue(r, {}));
}

// ---- Parser -----------------------------------------------------------------------------------------
class Parser {
public:
    explicit Parser(const QString& text) : s(text) {}

    // Each parse method calls the next tighter level: or, and, not, comparison, plus and minus,
    // times and divide, unary minus, primary. What is left over is an error: "1 2" fails at
    // position 3.
    NodePtr parseAll() {
        NodePtr n = parseOr();
        skipSpace();
        if (p < s.size()) fail(QStringLiteral("texto inesperado"));
        return n;
    }

private:
    // Only a reference, so the text must outlive the parser. The index p below marks the next
    // unread character; messages show it counted from 1.
    const QString& s;
    int p = 0;

    [[noreturn]] void fail(const QString& why) const {
        throw ReportError(QStringLiteral("Expressão inválida \"%1\" (posição %2): %3").arg(s).arg(p + 1).arg(why));
    }
    void skipSpace() { while (p < s.size() && s[p].isSpace()) ++p; }
    // Skips spaces but does not consume the word. The character after it must not continue a name,
    // or a variable called "order" would be read as the operator "or".
    bool peekWord(const char* w) {
        skipSpace();
        const QString word = QString::fromLatin1(w);
        if (s.mid(p, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
        const int end = p + word.size();
        return end >= s.size() || !(s[end].isLetterOrNumber() || s[end] == '_');
    }
    bool eatWord(const char* w) {
        if (!peekWord(w)) return false;
        p += static_cast<int>(qstrlen(w));
        return true;
    }
    // Compares characters only, without looking at what follows, so callers must try longer
    // operators before their prefixes.
    bool eat(const QString& op) {
        skipSpace();
        if (s.mid(p, op.size()) != op) return false;
        p += op.size();
        return true;
    }
    static NodePtr node(ExprNode::Kind k, const QString& a, std::vector<NodePtr> args = {}) {
        auto n = std::make_shared<ExprNode>();
        n->kind = k;
        n->a = a;
        n->args = std::move(args);
        return n;
    }
    // The loop groups from the left and makes "or" looser than "and": a or b and c means a or (b
    // and c).
    NodePtr parseOr() {
        NodePtr l = parseAnd();
        while (eatWord("or")) l = node(ExprNode::Binary, QStringLiteral("or"), {l, parseAnd()});
        return l;
    }
    NodePtr parseAnd() {
        NodePtr l = parseNot();
        while (eatWord("and")) l = node(ExprNode::Binary, QStringLiteral("and"), {l, parseNot()});
        return l;
    }
    // Binds more loosely than a comparison, so not a = b negates the whole comparison.
    NodePtr parseNot() {
        if (eatWord("not")) return node(ExprNode::Unary, QStringLiteral("not"), {parseNot()});
        return parseComparison();
    }
    NodePtr parseComparison() {
        NodePtr l = parseAdditive();
        // The two-character operators come first; otherwise "<=" would be taken as "<" and parsing
        // would fail on the "=". Just one comparison is read per level, so a = b = c is an error
        // and needs parentheses.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (eat(QString::fromLatin1(op))) return node(ExprNode::Binary, QString::fromLatin1(op), {l, parseAdditive()});
        }
        return l;
    }
    // Looping instead of recursing on the right keeps 10 - 4 - 3 at 3; the other grouping would
    // give 9.
    NodePtr parseAdditive() {
        NodePtr l = parseTerm();
        for (;;) {
            if (eat(QStringLiteral("+"))) l = node(ExprNode::Binary, QStringLiteral("+"), {l, parseTerm()});
            else if (eat(QStringLiteral("-"))) l = node(ExprNode::Binary, QStringLiteral("-"), {l, parseTerm()});
            else return l;
        }
    }
    NodePtr parseTerm() {
        NodePtr l = parseUnary();
        for (;;) {
            if (eat(QStringLiteral("*"))) l = node(ExprNode::Binary, QStringLiteral("*"), {l, parseUnary()});
            else if (eat(QStringLiteral("/"))) l = node(ExprNode::Binary, QStringLiteral("/"), {l, parseUnary()});
            else return l;
        }
    }
    // Recurses into itself so that repeated signs work, and binds tighter than a product: -2 * 3
    // is (-2) * 3.
    NodePtr parseUnary() {
        if (eat(QStringLiteral("-"))) return node(ExprNode::Unary, QStringLiteral("-"), {parseUnary()});
        return parsePrimary();
    }
    // Expects p on the opening quote and leaves it after the closing one. A doubled quote inside
    // stands for one: 'd''água' gives d'água.
    QString quoted(QChar q) {
        QString out;
        ++p;
        for (;;) {
            if (p >= s.size()) fail(QStringLiteral("texto sem aspas de fechamento"));
            if (s[p] == q) {
                if (p + 1 < s.size() && s[p + 1] == q) { out += q; p += 2; continue; }
                ++p;
                return out;
            }
            out += s[p++];
        }
    }
    // A name in double quotes may contain any character, spaces included. A bare one takes
    // letters, digits and underscores, and "#" anywhere but first.
    QString identifier() {
        skipSpace();
        if (p < s.size() && s[p] == '"') return quoted('"');
        const int start = p;
        while (p < s.size() && (s[p].isLetterOrNumber() || s[p] == '_' || (p > start && s[p] == '#'))) ++p;
        if (start == p) fail(QStringLiteral("nome esperado"));
        return s.mid(start, p - start);
    }
    NodePtr parsePrimary() {
        skipSpace();
        if (p >= s.size()) fail(QStringLiteral("fim inesperado"));
        const QChar c = s[p];
        if (c == '(') {
            ++p;
            NodePtr n = parseOr();
            if (!eat(QStringLiteral(")"))) fail(QStringLiteral("\")\" esperado"));
            return n;
        }
        if (c == '\'') {
            auto n = std::make_shared<ExprNode>();
            n->literal = quoted('\'');
            return n;
        }
        // Numbers use a decimal point, as the comma separates arguments. The point also decides
        // the type: 2 is an integer and 2.0 is Money.
        if (c.isDigit()) {
            const int start = p;
            while (p < s.size() && (s[p].isDigit() || s[p] == '.')) ++p;
            auto n = std::make_shared<ExprNode>();
            const QString t = s.mid(start, p - start);
            if (t.contains('.')) {
                const auto m = Money::parse(t);
                if (!m) fail(QStringLiteral("número inválido"));
                n->literal = QVariant::fromValue(*m);
            } else {
                n->literal = t.toLongLong();
            }
            return n;
        }
        // Must come before identifier, which would take these words as variables. In double quotes
        // they remain names.
        if (eatWord("true")) { auto n = std::make_shared<ExprNode>(); n->literal = true; return n; }
        if (eatWord("false")) { auto n = std::make_shared<ExprNode>(); n->literal = false; return n; }
        const QString name = identifier();
        // Any name followed by a parenthesis is a call, even with spaces between. Whether the
        // function exists is checked only in evaluation.
        if (eat(QStringLiteral("("))) {
            std::vector<NodePtr> args;
            if (!eat(QStringLiteral(")"))) {
                do { args.push_back(parseOr()); } while (eat(QStringLiteral(",")));
                if (!eat(QStringLiteral(")"))) fail(QStringLiteral("\")\" esperado"));
            }
            // Upper case here makes function names case-insensitive, because isAggregate,
            // aggregate and call compare them exactly. Field and variable names keep their
            // spelling.
            return node(ExprNode::Call, name.toUpper(), std::move(args));
        }
        // The failed search for "(" has already skipped spaces, so a dot after a gap still joins
        // data set and field.
        if (p < s.size() && s[p] == '.') {
            ++p;
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Field;
            n->a = name;
            n->b = identifier();
            return n;
        }
        return node(ExprNode::Variable, name);
    }
};

// ---- Evaluation ----------------------------------------------------------------------------------
QVariant eval(const ExprNode& n, EvalContext& ctx);

// The data set name is an optional argument after the usual ones, and may itself be computed.
// Without it an empty name goes to forEachRow.
QString scopeOf(const ExprNode& call, size_t usual, EvalContext& ctx) {
    if (call.args.size() <= usual) return {};
    return eval(*call.args[usual], ctx).toString();
}

// COUNT takes no value, so its first argument is already the data set; for the others that is the
// second. The callback runs once per row and evaluates the argument anew, so the context must
// stand on that row meanwhile.
QVariant aggregate(const ExprNode& n, EvalContext& ctx) {
    const QString& f = n.a;
    const bool noArg = f == QLatin1String("COUNT");
    if (!noArg && n.args.empty()) throw ReportError(f + QStringLiteral(" sem argumento"));
    const QString dataset = scopeOf(n, noArg ? 0 : 1, ctx);
    const ExprNode* arg = noArg ? nullptr : n.args[0].get();
    qint64 count = 0;
    Number total;
    QVariant best;
    QSet<QString> distinct;
    QVariant previous;
    bool first = true;
    ctx.forEachRow(dataset, [&] {
        if (!arg) { ++count; return; }
        const QVariant v = eval(*arg, ctx);
        if (f == QLatin1String("COUNTIF")) { if (truthOf(v)) ++count; return; }
        // Values are told apart by their displayed text: Money amounts that look alike at two
        // decimals count once, and nulls are left out.
        if (f == QLatin1String("COUNTDISTINCT")) { if (!v.isNull()) distinct.insert(formatValue(v, {})); return; }
        // Counts runs of equal neighbours, so A, A, B, A gives 3 and the order of rows matters.
        // The first flag is needed because a null in the first row would otherwise equal the still
        // null previous.
        if (f == QLatin1String("GROUPCOUNT")) {
            if (first || compare(v, previous) != 0) ++count;
            previous = v;
            first = false;
            return;
        }
        // Nulls take no part in SUM, AVG, MIN and MAX: the average of 10, null and 20 is 15.
        if (v.isNull()) return;
        if (f == QLatin1String("MIN") || f == QLatin1String("MAX")) {
            const bool better = best.isNull() || (f == QLatin1String("MIN") ? compare(v, best) < 0 : compare(v, best) > 0);
            if (better) best = v;
            return;
        }
        const auto num = toNumber(v);
        if (!num) throw ReportError(f + QStringLiteral(" de um valor que não é número"));
        // Goes through arithmetic so the total stays an integer until the first Money arrives.
        // Both operands are numbers, never text, so the plus cannot join and the result can be
        // read back.
        total = *toNumber(arithmetic(QStringLiteral("+"), fromNumber(total), fromNumber(*num)));
        ++count;
    });
    // Without any value SUM gives 0, while AVG, MIN and MAX give null.
    if (f == QLatin1String("SUM")) return fromNumber(total);
    // The average is Money even for integers: 1 and 2 give 1.5.
    if (f == QLatin1String("AVG")) return count ? QVariant::fromValue(total.asMoney().mulDiv(1, count)) : QVariant();
    if (f == QLatin1String("MIN") || f == QLatin1String("MAX")) return best;
    if (f == QLatin1String("COUNTDISTINCT")) return QVariant(static_cast<qint64>(distinct.size()));
    return QVariant(count);
}

// A name added here must also get its branch in aggregate; otherwise it is summed and returns the
// count. Spelling must be upper case, as the parser delivers it.
bool isAggregate(const QString& f) {
    static const QSet<QString> names{"SUM", "AVG", "MIN", "MAX", "COUNT", "COUNTIF", "COUNTDISTINCT", "GROUPCOUNT"};
    return names.contains(f);
}

QVariant call(const ExprNode& n, EvalContext& ctx) {
    const QString& f = n.a;
    if (isAggregate(f)) return aggregate(n, ctx);
    // Arguments are evaluated only when asked for. A missing one is therefore reported only when
    // it is reached, and surplus ones are ignored.
    auto arg = [&](size_t i) -> QVariant {
        if (i >= n.args.size()) throw ReportError(QStringLiteral("%1: faltam argumentos").arg(f));
        return eval(*n.args[i], ctx);
    };
    // Just the chosen branch is evaluated, so the other may hold something that would throw for
    // this row.
    if (f == QLatin1String("IIF")) return truthOf(arg(0)) ? arg(1) : arg(2);
    if (f == QLatin1String("FORMAT")) return formatValue(arg(0), arg(1).toString());
    if (f == QLatin1String("UPPER")) return formatValue(arg(0), {}).toUpper();
    if (f == QLatin1String("LOWER")) return formatValue(arg(0), {}).toLower();
    if (f == QLatin1String("TRIM")) return formatValue(arg(0), {}).trimmed();
    throw ReportError(QStringLiteral("Função desconhecida: ") + f);
}

QVariant eval(const ExprNode& n, EvalContext& ctx) {
    switch (n.kind) {
    case ExprNode::Literal: return n.literal;
    case ExprNode::Field: return ctx.field(n.a, n.b);
    case ExprNode::Variable: return ctx.variable(n.a);
    case ExprNode::Call: return call(n, ctx);
    case ExprNode::Unary: {
        const QVariant v = eval(*n.args[0], ctx);
        if (n.a == QLatin1String("not")) return !truthOf(v);
        // Negation is zero minus the value: integers stay integers, null becomes 0, and text that
        // is no number throws.
        return arithmetic(QStringLiteral("-"), QVariant(qint64(0)), v);
    }
    case ExprNode::Binary: {
        const QString& op = n.a;
        // The right side is evaluated only if the left does not settle the result; "or" works
        // likewise. Both give a Bool, not one of the operands.
        if (op == QLatin1String("and")) return truthOf(eval(*n.args[0], ctx)) && truthOf(eval(*n.args[1], ctx));
        if (op == QLatin1String("or")) return truthOf(eval(*n.args[0], ctx)) || truthOf(eval(*n.args[1], ctx));
        const QVariant l = eval(*n.args[0], ctx), r = eval(*n.args[1], ctx);
        if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*") || op == QLatin1String("/"))
            return arithmetic(op, l, r);
        const int c = compare(l, r);
        if (op == QLatin1String("=")) return c == 0;
        if (op == QLatin1String("<>")) return c != 0;
        if (op == QLatin1String("<")) return c < 0;
        if (op == QLatin1String(">")) return c > 0;
        if (op == QLatin1String("<=")) return c <= 0;
        return c >= 0;
    }
    }
    return {};
}

// Case is ignored here, whereas collectIn keeps names as written. Only variables count, not fields
// or functions of that name.
bool mentionsIn(const ExprNode& n, const QString& name) {
    if (n.kind == ExprNode::Variable && n.a.compare(name, Qt::CaseInsensitive) == 0) return true;
    for (const auto& a : n.args)
        if (mentionsIn(*a, name)) return true;
    return false;
}

void collectIn(const ExprNode& n, NamesRead& names) {
    if (n.kind == ExprNode::Field) {
        names.dataSets.insert(n.a);
        names.fields[n.a].insert(n.b);
    } else if (n.kind == ExprNode::Variable) {
        names.variables.insert(n.a);
    } else if (n.kind == ExprNode::Call && isAggregate(n.a)) {
        // The last argument of an aggregate over a whole data set names it.
        const size_t usual = n.a == QLatin1String("COUNT") ? 0 : 1;
        // Only a name written as a literal can be known without evaluating; a computed one is not
        // collected.
        if (n.args.size() > usual && n.args[usual]->kind == ExprNode::Literal)
            names.dataSets.insert(n.args[usual]->literal.toString());
    }
    for (const auto& a : n.args) collectIn(*a, names);
}

}  // namespace

Expression Expression::parse(const QString& text) {
    Expression e;
    e.m_text = text;
    // Blank text leaves the expression without a root, which is valid: it evaluates to null and,
    // as a condition, holds.
    if (!text.trimmed().isEmpty()) e.m_root = Parser(text).parseAll();
    return e;
}

QVariant Expression::evaluate(EvalContext& ctx) const { return m_root ? eval(*m_root, ctx) : QVariant(); }

// An absent condition is true, although truthOf of a null is false; routing this through evaluate
// would reverse it.
bool Expression::isTrue(EvalContext& ctx) const { return !m_root || truthOf(eval(*m_root, ctx)); }

bool Expression::mentions(const QString& variable) const { return m_root && mentionsIn(*m_root, variable); }

void Expression::collectNames(NamesRead& names) const {
    if (m_root) collectIn(*m_root, names);
}

// Each piece is literal text followed by an expression: "Total: [SUM(a.b)] un" gives "Total: "
// with the sum, then " un" with an empty expression.
TextTemplate TextTemplate::parse(const QString& text) {
    TextTemplate t;
    QString literal;
    int p = 0;
    while (p < text.size()) {
        const QChar c = text[p];
        // A doubled opening bracket stands for one bracket in the text. A closing bracket outside
        // an expression needs no escape.
        if (c == '[' && p + 1 < text.size() && text[p + 1] == '[') { literal += '['; p += 2; continue; }
        if (c != '[') { literal += c; ++p; continue; }
        // The closing bracket outside quotes.
        int q = p + 1;
        // Holds the quote character while inside quotes, so a "]" in quoted text does not end the
        // expression. A doubled quote closes and reopens at once, which comes out right.
        QChar quote;
        while (q < text.size()) {
            if (!quote.isNull()) { if (text[q] == quote) quote = QChar(); }
            else if (text[q] == '\'' || text[q] == '"') quote = text[q];
            else if (text[q] == ']') break;
            ++q;
        }
        if (q >= text.size()) throw ReportError(QStringLiteral("Texto com \"[\" sem \"]\": ") + text);
        t.m_pieces.push_back({literal, Expression::parse(text.mid(p + 1, q - p - 1))});
        literal.clear();
        p = q + 1;
    }
    // Keeps the text after the last bracket, and gives even an empty template one piece.
    if (!literal.isEmpty() || t.m_pieces.empty()) t.m_pieces.push_back({literal, {}});
    return t;
}

// The one format applies to every expression of the template, while literal text stays as it is.
QString TextTemplate::evaluate(EvalContext& ctx, const QString& format) const {
    QString out;
    for (const Piece& piece : m_pieces) {
        out += piece.literal;
        if (!piece.expr.isEmpty()) out += formatValue(piece.expr.evaluate(ctx), format);
    }
    return out;
}

void TextTemplate::collectNames(NamesRead& names) const {
    for (const Piece& piece : m_pieces) piece.expr.collectNames(names);
}

bool TextTemplate::mentions(const QString& variable) const {
    for (const Piece& piece : m_pieces)
        if (piece.expr.mentions(variable)) return true;
    return false;
}

// A value that does not fit the format falls back to its plain form. An unknown format name
// therefore throws only when the value is a number.
QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    if (!format.isEmpty()) {
        if (format == QLatin1String("date") || format == QLatin1String("datetime") || format == QLatin1String("time")) {
            const QDateTime dt = value.toDateTime();
            if (!dt.isValid()) return formatValue(value, {});
            if (format == QLatin1String("date")) return dt.toString(QStringLiteral("dd/MM/yyyy"));
            if (format == QLatin1String("time")) return dt.toString(QStringLiteral("hh:mm"));
            return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        }
        const auto n = toNumber(value);
        if (!n || (isText(value) && value.toString().trimmed().isEmpty())) return formatValue(value, {});
        const Money m = n->asMoney();
        if (format == QLatin1String("money")) return m.toPtBr(2);
        if (format == QLatin1String("reais")) return m.toReais();
        // Rounding first makes the units a whole multiple of kScale, so the division drops
        // nothing.
        if (format == QLatin1String("int")) return QString::number(m.rounded(0).units() / Money::kScale);
        // The number of decimals is held between 0 and 4: "dec:7" shows 4, and an unreadable
        // number shows none.
        if (format.startsWith(QLatin1String("dec:"))) return m.toPtBr(qBound(0, format.mid(4).toInt(), 4));
        throw ReportError(QStringLiteral("Formato desconhecido: ") + format);
    }
    if (value.userType() == qMetaTypeId<Money>()) return value.value<Money>().toPtBr(2);
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is left out, so a date stored with a time prints like a plain
        // date.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                         : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double: case QMetaType::Float: return Money::fromVariant(value).toPtBr(2);
    // Written as digits, so true joined to a text adds "1"; truthOf reads that "1" and "0" back
    // with the same meaning.
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return value.toString();
    }
}

bool truthOf(const QVariant& value) {
    if (value.isNull()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // Text is false when blank, "0" or "false" in any case. It is not read as a number, so "0.0"
    // is true.
    if (isText(value)) {
        const QString s = value.toString().trimmed();
        return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    if (const auto n = toNumber(value)) return !n->asMoney().isZero();
    // What is neither empty nor a number, such as a date, counts as true.
    return true;
}

}  // namespace qrv::report
