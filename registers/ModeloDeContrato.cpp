/*
 * Converts between the stored value and the bare name shown, and checks both forms with the same
 * name rule.
 */
#include "registers/ModeloDeContrato.h"

#include <QRegularExpression>

namespace qrv::registers {

QString NomeDoModelo(const QString& url) {
    static const QRegularExpression prefixo(QStringLiteral("Relatorios[\\\\/]"), QRegularExpression::CaseInsensitiveOption);
    return QString(url).remove(prefixo).trimmed();
}

bool NomeDeModeloValido(const QString& nome) {
    const QString n = nome.trimmed();
    // The prefix takes 11 of the 55 characters, so a name of 44 passes and one of 45 is refused.
    if (n.isEmpty() || n.size() > kTamanhoDaUrlDoModelo - kPrefixoDoModelo.size()) return false;
    if (n.contains('/') || n.contains('\\') || n.contains(':') || n.contains(QLatin1String(".."))) return false;
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

QVariant UrlDoModelo(const QString& nome) {
    const QString n = nome.trimmed();
    return n.isEmpty() ? QVariant() : QVariant(kPrefixoDoModelo + n);
}

bool UrlDeModeloValida(const QVariant& url) {
    if (url.isNull()) return true;
    const QString u = url.toString();
    // startsWith is case-sensitive, stricter than NomeDoModelo. The name check trims first, so the
    // last comparison is what refuses outer blanks.
    return u.startsWith(kPrefixoDoModelo) && NomeDeModeloValido(u.mid(kPrefixoDoModelo.size())) &&
           u.mid(kPrefixoDoModelo.size()) == u.mid(kPrefixoDoModelo.size()).trimmed();
}

}  // namespace qrv::registers
