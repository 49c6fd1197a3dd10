/*
 * Turns a registered path into the address to fetch, and steps the zoom and rotation values from
 * which the viewer window builds its picture transform.
 */
#include "app/anexos/PaginaDoArquivo.h"

#include <QUrl>
#include <stdexcept>

namespace qrv::anexos {

namespace {
[[noreturn]] void recusa() {
    throw std::runtime_error("O caminho do arquivo não é um endereço permitido.");
}
}  // namespace

QString EnderecoDoArquivo(const QString& siteDoGrupo, const QString& dsCaminho) {
    const QString caminho = dsCaminho.trimmed();
    if (caminho.startsWith(QLatin1String("https"))) return caminho;
    if (caminho.contains(QLatin1String("..")) || caminho.contains(QLatin1Char('\\')) ||
        caminho.contains(QLatin1String("//")) || caminho.contains(QLatin1Char('@')) ||
        caminho.contains(QLatin1Char(':')))
        recusa();
    // kPastaDaPreVenda starts with a slash, so trailing slashes are removed here to keep the join
    // from producing a double one.
    QString site = siteDoGrupo.trimmed();
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    const QString endereco = site + kPastaDaPreVenda + caminho;
    const QUrl url(endereco);
    const QUrl base(site);
    // The joined text is parsed again and must still have the site's host and port and a path
    // inside the folder.
    if (!url.isValid() || url.host() != base.host() || url.port() != base.port() ||
        !url.path().startsWith(base.path() + kPastaDaPreVenda))
        recusa();
    return endereco;
}

bool EhCaminhoDePdf(const QString& dsCaminho) { return dsCaminho.toUpper().contains(QLatin1String(".PDF")); }

bool TZoomDaPagina::Mais() {
    if (ZoomAtual + Passo > ZoomMax) return false;
    ZoomAtual += Passo;
    return true;
}

bool TZoomDaPagina::Menos() {
    if (ZoomAtual - Passo < ZoomMin) return false;
    ZoomAtual -= Passo;
    return true;
}

void TRotacaoDaPagina::Gira(bool paraDireita) {
    // The name and degrees are taken before the counter wraps: right, right, left, left gives 90,
    // 180, -270, -360, and a fifth press starts again at 90.
    m_contador = m_contador < 0 ? 90 : m_contador + 90;
    m_classe = (paraDireita ? QStringLiteral("gira_direita") : QStringLiteral("gira_esquerda")) + QString::number(m_contador);
    m_graus = (paraDireita ? 1 : -1) * m_contador;
    if (m_contador >= 360) m_contador = 0;
}

}  // namespace qrv::anexos
