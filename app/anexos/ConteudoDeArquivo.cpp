/*
 * Downloads a file into memory, tells its type and writes it to disk. Failures found here go
 * through falha, which throws std::runtime_error with a Portuguese message. The settings and the
 * temporary folder come from objLocal, which must exist before a download or a temporary copy.
 */
#include "app/anexos/ConteudoDeArquivo.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/GeralArquivos.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "platform/net/Curl.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

namespace qrv::anexos {

namespace {
[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }
}  // namespace

QByteArray BaixaDoEndereco(const QString& endereco) {
    const QUrl url(endereco.trimmed());
    const QString esquema = url.scheme().toLower();
    const bool semTLS = qrv::app::PermiteSemTLS(*objLocal);
    if (!url.isValid() || url.host().isEmpty() ||
        !(esquema == QLatin1String("https") || (esquema == QLatin1String("http") && semTLS)))
        falha(QStringLiteral("Endereço não permitido: só são abertos arquivos de endereços https."));
    qrv::net::HttpRequest pedido;
    pedido.url = url.toEncoded();
    pedido.headers = {{"User-Agent", "Mozilla/5.0"}};
    pedido.followRedirects = true;
    pedido.maxResponseBytes = qrv::app::TamanhoMaximoDoArquivo(*objLocal);
    const qrv::net::HttpResponse resposta =
        qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal), semTLS, QStringLiteral("o servidor do arquivo"));
    // Without this, the body of a 404 page would be returned as if it were the file.
    if (resposta.status < 200 || resposta.status >= 300)
        falha(QStringLiteral("O servidor não entregou o arquivo (HTTP %1).").arg(resposta.status));
    return resposta.body;
}

QString TipoDoConteudo(const QByteArray& conteudo) {
    QBuffer buffer;
    buffer.setData(conteudo);
    // A QBuffer must be open before it can be read.
    buffer.open(QIODevice::ReadOnly);
    return DetectarTipoDeArquivo_EmMemoria(buffer);
}

bool EhFigura(const QString& tipo) {
    // The comparison is exact, so "jpg" in lower case is not a picture type.
    return tipo == QLatin1String("JPG") || tipo == QLatin1String("PNG") || tipo == QLatin1String("GIF") ||
           tipo == QLatin1String("BMP");
}

QString GravaCopiaTemporaria(const QString& nome, const QByteArray& conteudo) {
    // No separator is added, so PastaTemporaria must already end with one.
    const QDir pasta(objLocal->PastaTemporaria + QStringLiteral("ArquivosAmazonS3"));
    if (!pasta.exists() && !QDir().mkpath(pasta.path()))
        falha(QStringLiteral("ERRO: a pasta temporária para visualização de arquivos não existe."));
    QString seguro = NomeDeArquivoSeguro(nome);
    // Names that come out empty share this one, so a later copy replaces the earlier.
    if (seguro.isEmpty()) seguro = QStringLiteral("arquivo.pdf");
    const QString arquivo = pasta.filePath(seguro);
    GravaArquivoInteiro(arquivo, conteudo);
    return arquivo;
}

void GravaArquivoInteiro(const QString& arquivo, const QByteArray& conteudo) {
    QSaveFile saida(arquivo);
    // QSaveFile replaces the target only at commit, which is reached only after a full write; on
    // an earlier failure the previous file stays as it was.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
        falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

}  // namespace qrv::anexos
