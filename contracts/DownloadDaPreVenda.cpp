/*
 * Turns the stored path of a pre-sale file into an address and a local file name, then downloads
 * the content and writes it. DestinoDoDownload must come first, because BaixaArquivoDaPreVenda
 * uses its result without checking the address again. Failures caught here leave as
 * FalhaNoDownload, whose code tells a refused address from a failed download or a failed write.
 */
#include "contracts/DownloadDaPreVenda.h"

#include "app/anexos/ConteudoDeArquivo.h"
#include "app/anexos/PaginaDoArquivo.h"
#include "platform/core/Textos.h"

#include <QDir>
#include <QUrl>

namespace qrv::contratos {

namespace {

[[noreturn]] void recusa(const QString& motivo) { throw FalhaNoDownload(QStringLiteral("EnderecoNaoPermitido"), motivo); }

}  // namespace

DownloadDaPreVenda DestinoDoDownload(const QString& siteDoGrupo, const QString& dsCaminho, const QString& pasta,
                                     const QDateTime& agora) {
    const QString caminho = dsCaminho.trimmed();
    const QUrl site(siteDoGrupo.trimmed());
    DownloadDaPreVenda d;
    if (caminho.contains(QLatin1String("https"))) {
        const QUrl url(caminho);
        // port(443) fills in the default, so an address without a port matches one that states
        // 443.
        if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty() ||
            url.host().compare(site.host(), Qt::CaseInsensitive) != 0 || url.port(443) != site.port(443))
            recusa(QStringLiteral("O arquivo não está no servidor de anexos configurado (só são baixados arquivos "
                                  "https de %1).").arg(site.host()));
        d.endereco = caminho;
        // The name comes from the clock down to the millisecond: 05/03/2024 14:07:09.123 gives
        // "240305140709123.jpg".
        d.arquivo = agora.toString(QStringLiteral("yyMMddhhmmsszzz")) + QStringLiteral(".jpg");
    } else {
        try {
            d.endereco = qrv::anexos::EnderecoDoArquivo(siteDoGrupo, caminho);
        } catch (const std::exception& e) {
            recusa(QString::fromUtf8(e.what()));
        }
        if (QUrl(d.endereco).scheme() != QLatin1String("https"))
            recusa(QStringLiteral("O endereço do servidor de anexos não é https."));
        // "a/b/foto.jpg" passes on only "foto.jpg".
        d.arquivo = qrv::nomeDeArquivoSeguro(caminho.section(QLatin1Char('/'), -1));
    }
    d.arquivo = QDir(pasta).filePath(d.arquivo);
    return d;
}

void BaixaArquivoDaPreVenda(const DownloadDaPreVenda& download) {
    QByteArray conteudo;
    try {
        conteudo = qrv::anexos::BaixaDoEndereco(download.endereco);
    } catch (const std::exception& e) {
        throw FalhaNoDownload(QStringLiteral("ErroDeDownload"), QString::fromUtf8(e.what()));
    }
    try {
        // Reached only with the whole content in memory, so a failed download writes no file.
        qrv::anexos::GravaArquivoInteiro(download.arquivo, conteudo);
    } catch (const std::exception& e) {
        throw FalhaNoDownload(QStringLiteral("ErroDeArquivo"), QString::fromUtf8(e.what()));
    }
}

}  // namespace qrv::contratos
