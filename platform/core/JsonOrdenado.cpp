/*
 * Builds JSON text by appending to m_corpo, which holds the members without the outer braces or
 * brackets; json adds those to a copy, so it can be called at any time. The public writers turn
 * their value into finished JSON bytes and hand it to acrescenta, which places the comma and the
 * name. A nested value is copied in as it stands, so later changes to it do not show in its
 * parent.
 */
#include "platform/core/JsonOrdenado.h"

#include <QRegularExpression>
#include <stdexcept>

namespace qrv {

JsonOrdenado JsonOrdenado::objeto() { return JsonOrdenado(true); }
JsonOrdenado JsonOrdenado::lista() { return JsonOrdenado(false); }

bool JsonOrdenado::numeroValido(const QString& literal) {
    // Follows the JSON grammar, which is narrower than what number parsers often take: "007",
    // ".5", "1." and "+1" do not match.
    static const QRegularExpression numero(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    return numero.match(literal).hasMatch();
}

QByteArray JsonOrdenado::aspas(const QString& texto) {
    QString out;
    out.reserve(texto.size() + 2);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else out += c;
        }
    }
    return '"' + out.toUtf8() + '"';
}

JsonOrdenado& JsonOrdenado::acrescenta(const QString& nome, const QByteArray& valor) {
    if (!m_corpo.isEmpty()) m_corpo += ',';
    if (m_objeto) m_corpo += aspas(nome) + ':';
    m_corpo += valor;
    return *this;
}

JsonOrdenado& JsonOrdenado::texto(const QString& nome, const QString& valor) { return acrescenta(nome, aspas(valor)); }

JsonOrdenado& JsonOrdenado::numero(const QString& nome, const QString& literal) {
    // Checked before anything is appended, so a refusal leaves the body as it was.
    if (!numeroValido(literal))
        throw std::invalid_argument("JsonOrdenado: \"" + literal.toStdString() + "\" is not a JSON number");
    return acrescenta(nome, literal.toLatin1());
}

JsonOrdenado& JsonOrdenado::inteiro(const QString& nome, qint64 valor) { return acrescenta(nome, QByteArray::number(valor)); }

JsonOrdenado& JsonOrdenado::membro(const QString& nome, const JsonOrdenado& valor) { return acrescenta(nome, valor.json()); }

JsonOrdenado& JsonOrdenado::item(const JsonOrdenado& valor) { return acrescenta(QString(), valor.json()); }

QByteArray JsonOrdenado::json() const { return (m_objeto ? "{" : "[") + m_corpo + (m_objeto ? "}" : "]"); }

}  // namespace qrv
