/*
 * Turns free text into forms that fixed-width records, file names and URLs accept. Each function
 * builds and returns a new string. Two tables drive the replacements: trocaCaracterEspecial
 * applies both, and nomeDeArquivoSeguro builds on it.
 */
#include "platform/core/Textos.h"

#include <QHash>
#include <QUrl>

namespace qrv {

namespace {

bool ehAsciiAlfanumerico(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const QHash<QChar, QChar>& letrasAcentuadas() {
    static const QHash<QChar, QChar> tabela = [] {
        const QString de = QStringLiteral("áàãâäÁÀÃÂÄéèêÊÉÈíìÍÌóòöõôÓÒÖÕÔúùüÚÙÜçÇñÑªºï");
        const QString para = QStringLiteral("aaaaaAAAAAeeeEEEiiIIoooooOOOOOuuuUUUcCnNaoi");
        QHash<QChar, QChar> t;
        // The two strings pair by position, so an added letter needs its plain form at the same
        // index.
        for (qsizetype i = 0; i < de.size(); ++i) t.insert(de[i], para[i]);
        return t;
    }();
    return tabela;
}

bool ehCaractereEspecial(QChar c) {
    static const QString especiais = QStringLiteral("<>!@#$%¨&*()+={}[]?;:,|~^´æÆø£Øƒªº¿®½¼ßµþýÝ\"` ");
    return especiais.contains(c);
}

}  // namespace

QString completaString(const QString& texto, int qtd, QChar caractere, bool direita) {
    if (qtd <= 0) return QString();
    QString r = texto;
    const QString enchimento(qMax<qsizetype>(0, qtd - texto.size()), caractere);
    r = direita ? r + enchimento : enchimento + r;
    // The cut keeps the left end: width 3 with '0' on the left makes "7" into "007", but "12345"
    // into "123".
    return r.left(qtd);
}

QString retornaNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

QString removeCaractereEsquerda(const QString& texto, QChar caractere) {
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == caractere) ++i;
    return texto.mid(i);
}

QString removeAcento(const QString& texto) {
    QString r;
    for (QChar c : texto.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        r += c.unicode() < 128 ? c : QChar('?');
    }
    return r;
}

QString trocaCaracterEspecial(const QString& texto, bool substituirEspeciais) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // Accents go first: ª and º are in both tables and become "a" and "o", not "_".
        c = letrasAcentuadas().value(c, c);
        if (substituirEspeciais && ehCaractereEspecial(c)) c = '_';
        r += c;
    }
    return r;
}

QString nomeDeArquivoSeguro(const QString& texto) {
    QString r = trocaCaracterEspecial(texto, true);
    // The special table has neither slash nor dot. A single dot stays, so an extension survives;
    // "..." becomes "_.".
    r.replace('/', '_').replace('\\', '_');
    while (r.contains(QStringLiteral(".."))) r.replace(QStringLiteral(".."), QStringLiteral("_"));
    return r;
}

QString ajustaStringParaUrl(const QString& nome) {
    QString r = nome;
    for (QChar& c : r)
        if (!ehAsciiAlfanumerico(c) && c != '-' && c != '.' && c != '_') c = '_';
    return r;
}

QString obterNomeArquivoDaUrl(const QString& url, bool decodificar) {
    QString r = decodificar ? QUrl::fromPercentEncoding(url.toUtf8()) : url;
    const qsizetype interrogacao = r.indexOf('?');
    if (interrogacao >= 0) r.truncate(interrogacao);
    // The query is already cut, so a "/" inside it doesn't count. Without any "/", lastIndexOf
    // gives -1 and the whole text is returned.
    return r.mid(r.lastIndexOf('/') + 1);
}

}  // namespace qrv
