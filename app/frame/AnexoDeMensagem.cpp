/*
 * Turns the stored name of a message attachment into a caption, a web address and a local path,
 * and fetches the file over HTTP. A caller builds the address and the destination first and hands
 * both to the download, which holds the whole body in memory before touching the disk. Failures
 * leave as exceptions.
 */
#include "app/frame/AnexoDeMensagem.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/Geral.h"
#include "platform/core/Textos.h"

#include <QDir>
#include <QSaveFile>

namespace qrv::app {

namespace {
constexpr int kTamanhoDoPrefixo = 16;
}

ErroHttp::ErroHttp(long status)
    : std::runtime_error("HTTP " + std::to_string(status)),
      m_mensagem(QStringLiteral("O servidor de anexos não entregou o arquivo (HTTP %1)").arg(status)) {}

// A name of 16 characters or fewer gives an empty caption.
QString NomeExibido(const QString& nmArquivo) { return nmArquivo.trimmed().mid(kTamanhoDoPrefixo); }

QString EnderecoDoAnexo(const TGeral& geral, const QString& nmArquivo) {
    QString pasta = geral.DiretorioAnexos.trimmed();
    if (pasta.isEmpty())
        throw qrv::net::NetError(qrv::net::NetError::Kind::Configuration,
                                 QStringLiteral("O endereço da pasta de anexos não está configurado "
                                                "([%1] DiretorioAnexos).").arg(geral.nmSistema));
    // The folder may be configured with or without its final slash; both give the same address.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta + QStringLiteral("ArquivosAnexados/MensagensUsuario/") +
           QString::fromLatin1(qrv::net::percentEncode(nmArquivo.trimmed().toUtf8(), false));
}

QString ArquivoDeDestino(const QString& pasta, const QString& nmArquivo) {
    // Keeps the 16-character prefix that NomeExibido drops.
    return QDir(pasta).filePath(qrv::nomeDeArquivoSeguro(nmArquivo.trimmed()));
}

void BaixaAnexo(const TGeral& geral, const QString& endereco, const QString& arquivo, qrv::net::Progress progresso) {
    qrv::net::HttpRequest pedido;
    pedido.url = endereco.toUtf8();
    pedido.headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                      {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    pedido.progress = std::move(progresso);
    pedido.maxResponseBytes = qrv::app::TamanhoMaximoDoArquivo(geral);
    const qrv::net::HttpResponse resposta = qrv::net::performHttp(
        pedido, qrv::app::OpcoesDeConexao(geral), qrv::app::PermiteSemTLS(geral), QStringLiteral("o servidor de anexos"));
    // Checked before the destination is opened, so the body of a 404 answer never replaces an
    // existing file.
    if (resposta.status < 200 || resposta.status >= 300) throw ErroHttp(resposta.status);
    QSaveFile saida(arquivo);
    // QSaveFile writes to a temporary file and replaces the destination only in commit(); a short
    // write skips commit() and leaves the old file intact.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(resposta.body) != resposta.body.size() || !saida.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(arquivo).toStdString());
}

}  // namespace qrv::app
