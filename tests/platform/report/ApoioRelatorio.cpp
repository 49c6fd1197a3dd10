/*
 * Writes layouts to disk, builds money values for rows, and reduces an exported RTF file to its
 * visible text in a single pass that tracks group depth.
 */
#include "ApoioRelatorio.h"

#include <QFile>

namespace teste {

QString gravaLayout(const QTemporaryDir& pasta, const QString& nome, const QString& xml) {
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml.toUtf8());
    return caminho;
}

// The text must be one that `Money::parse` accepts, since its result is dereferenced at once.
QVariant dinheiro(const char* valor) { return QVariant::fromValue(*qrv::Money::parse(QString::fromLatin1(valor))); }

QString textoDoRtf(const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    const QString rtf = QString::fromLatin1(f.readAll());
    QString out;
    // `grupoIgnorado` is the depth of the outermost group being skipped, or -1. Groups nested in
    // it leave it alone, and output resumes when that depth closes.
    int grupoIgnorado = -1, nivel = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == '{') { ++nivel; if (rtf.mid(i + 1, 2) == QLatin1String("\\*") && grupoIgnorado < 0) grupoIgnorado = nivel; continue; }
        if (c == '}') { if (nivel == grupoIgnorado) grupoIgnorado = -1; --nivel; continue; }
        if (c == '\\') {
            if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) { if (grupoIgnorado < 0) out += rtf[i + 1]; ++i; continue; }
            int j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter()) ++j;
            const QString palavra = rtf.mid(i + 1, j - i - 1);
            int k = j;
            if (k < rtf.size() && rtf[k] == '-') ++k;
            while (k < rtf.size() && rtf[k].isDigit()) ++k;
            const QString numero = rtf.mid(j, k - j);
            if (k < rtf.size() && rtf[k] == ' ') ++k;
            if (palavra == QLatin1String("u")) { if (grupoIgnorado < 0) out += QChar(static_cast<ushort>(numero.toShort())); if (k < rtf.size() && rtf[k] == '?') ++k; }
            else if ((palavra == QLatin1String("par") || palavra == QLatin1String("line")) && grupoIgnorado < 0) out += '\n';
            else if ((palavra == QLatin1String("fonttbl") || palavra == QLatin1String("colortbl") || palavra == QLatin1String("info") || palavra == QLatin1String("pict")) && grupoIgnorado < 0) grupoIgnorado = nivel;
            // The loop's own increment then lands on k, the first character after the control
            // word.
            i = k - 1;
            continue;
        }
        // Raw line breaks only lay out the RTF source; visible ones come from \par and \line.
        if (c != '\n' && c != '\r' && grupoIgnorado < 0) out += c;
    }
    return out;
}

}  // namespace teste
