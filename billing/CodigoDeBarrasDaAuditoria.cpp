/*
 * Checks a typed bar code and splits it by its two-digit prefix into a contract or sale code and a
 * reference. ErroDoCodigoDeBarras has to pass first, since LeCodigoDeBarras does not test for
 * digits itself. A table row then supplies the length, the positions and the error text of each
 * known prefix.
 */
#include "billing/CodigoDeBarrasDaAuditoria.h"

namespace qrv::faturas {

namespace {

struct LeiauteDoCodigoDeBarras {
    const char* prefixo;
    int tamanho;
    int inicioDoCodigo;    // 1-based
    int tamanhoDoCodigo;
    bool referenciaDeMes;  // MM/YYYY after the code, else three digits as they stand
    const char* erro;
};

// The sale prefix "11" has no blank after "ERRO:" in its message, as the system has always shown it.
constexpr LeiauteDoCodigoDeBarras kLeiautesDoCodigoDeBarras[] = {
    {"01", 16, 3, 8, true, "ERRO: O tamanho do código de barras deve conter 16 caracteres!"},
    {"10", 14, 3, 6, true, "ERRO: O tamanho do código de barras deve conter 14 caracteres!"},
    {"11", 12, 3, 7, false, "ERRO:O tamanho do código de barras deve conter 12 caracteres!"},
    {"12", 12, 3, 7, false, "ERRO: O tamanho do código de barras deve conter 12 caracteres!"},
};

}  // namespace

QString ErroDoCodigoDeBarras(const QString& texto) {
    if (texto.size() < 2) return QString::fromUtf8("ERRO: O tamanho do código de barras é inválido!");
    for (const QChar ch : texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString::fromUtf8("ERRO: O código de barras deve conter somente números!");
    return {};
}

CodigoDeBarrasLido LeCodigoDeBarras(const QString& texto) {
    CodigoDeBarrasLido lido;
    for (const auto& l : kLeiautesDoCodigoDeBarras) {
        if (!texto.startsWith(QLatin1String(l.prefixo))) continue;
        if (texto.size() != l.tamanho) {
            lido.erro = QString::fromUtf8(l.erro);
            return lido;
        }
        // The 0-based index just past the code, where the reference starts: prefix "01" gives 3 -
        // 1 + 8 = 10.
        const int fim = l.inicioDoCodigo - 1 + l.tamanhoDoCodigo;
        // Going through an integer drops the leading zeros; a code of zeros alone becomes "0", not
        // an empty text.
        lido.codigo = QString::number(texto.mid(l.inicioDoCodigo - 1, l.tamanhoDoCodigo).toLongLong());
        lido.referencia = l.referenciaDeMes ? texto.mid(fim, 2) + QLatin1Char('/') + texto.mid(fim + 2, 4) : texto.mid(fim, 3);
        return lido;
    }
    // An unknown prefix leaves erro empty as well, so the caller has to test codigo too.
    return lido;
}

}  // namespace qrv::faturas
