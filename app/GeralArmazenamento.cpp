// Object storage, the group's web site and FTP: the shared operations over platform/net.
#include "app/ConfiguracaoDaRede.h"
#include "app/Geral.h"
#include "platform/core/Textos.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <stdexcept>

using qrv::net::NetError;

namespace {

// Turns the account values as the caller gave them, empty ones included, into a client through
// ContaDoArmazenamento. The S3 operations here call it outside aceito, so a problem while
// resolving the account reaches their caller as an exception and is not reduced to False.
qrv::net::S3Client clienteS3(const TGeral& g, const QString& AccountName, const QString& AccountKey,
                             const QString& Region, const QString& StorageEndpoint) {
    return qrv::net::S3Client(qrv::app::ContaDoArmazenamento(g, AccountName, AccountKey, Region, StorageEndpoint));
}

// Runs a storage step: True when it went through, False when the service answered with a failure;
// no answer, a refused account or a missing setting pass on to the caller.
template <class Passo> bool aceito(Passo&& passo) {
    try {
        passo();
        return true;
    } catch (const NetError& e) {
        // Only Kind::Failed becomes False. The bare throw below passes the same exception on with
        // its kind, status and message intact, which AWS_S3_BaixarArquivo needs for its too-large
        // text.
        if (e.kind() == NetError::Kind::Failed) return false;
        throw;
    }
}

// Reads the text back as UTF-8 because the messages thrown here are built with toStdString(),
// which encodes as UTF-8; a local 8-bit conversion could garble the accents.
QString mensagemDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The site's pages answer a few words; nothing near this.
constexpr qint64 kRespostaDoSite = 1024 * 1024;

}  // namespace

QString TGeral::BucketDeArmazenamento() const { return qrv::app::BucketDoArmazenamento(*this); }

// Checks the local file, then the bucket, then sends. False means the service answered with a
// failure in any of the bucket or upload requests; an unreadable or oversized local file throws.
bool TGeral::AWS_S3_EnviarArquivo(const QString& BucketName, const QString& nmArquivoLocal,
                                  const QString& nmArquivoNaNuvem, const QString& AccountName,
                                  const QString& AccountKey, const QString& Region, const QString& StorageEndpoint,
                                  const std::function<bool(qint64, qint64)>& Progresso) const {
    const QFileInfo arquivo(nmArquivoLocal);
    // Tested before a client exists, so a wrong path or a folder costs no network request.
    if (!arquivo.isFile() || !arquivo.isReadable())
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(nmArquivoLocal).toStdString());
    const qint64 tamanho = arquivo.size();
    // A file of exactly the maximum size still passes; one byte more is refused before anything is
    // sent.
    if (tamanho > qrv::app::TamanhoMaximoDoArquivo(*this))
        throw std::runtime_error(qrv::app::ArquivoGrandeDemais(*this, arquivo.fileName(), tamanho).toStdString());
    // The progress handler set on this client captures Progresso and tamanho by reference, so the
    // client must not outlive this call. It reports 0 bytes of the total until putObjectFromFile
    // reports real progress through Progresso.
    qrv::net::S3Client s3 = clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint);
    // Before the upload itself, the bucket's requests keep the caller's window alive too.
    if (Progresso) s3.setProgress([&](qint64, qint64) { return Progresso(0, tamanho); });
    return aceito([&] {
        // Creates the bucket on demand, so the first upload to a new bucket needs no separate
        // AWS_S3_CriaBucket call.
        if (!s3.bucketExists(BucketName)) s3.createBucket(BucketName);
        s3.putObjectFromFile(BucketName, nmArquivoNaNuvem, nmArquivoLocal, Progresso);
    });
}

bool TGeral::AWS_S3_DeletarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem,
                                   const QString& AccountName, const QString& AccountKey, const QString& Region,
                                   const QString& StorageEndpoint) const {
    qrv::net::S3Client s3 = clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint);
    return aceito([&] { s3.deleteObject(BucketName, nmArquivoNaNuvem); });
}

// Holds the whole object in memory and has no True/False answer: every failure is thrown,
// Kind::Failed included. AWS_S3_BaixarArquivo builds on it and does the conversion to False
// itself.
QByteArray TGeral::AWS_S3_BaixarParaMemoria(const QString& BucketName, const QString& nmArquivoNaNuvem,
                                            const QString& AccountName, const QString& AccountKey,
                                            const QString& Region, const QString& StorageEndpoint) const {
    qrv::net::S3Client s3 = clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint);
    try {
        return s3.getObject(BucketName, nmArquivoNaNuvem);
    } catch (const NetError& e) {
        // Only the too-large failure gets a new text, one that names the object and the setting
        // holding the limit. Kind and status are kept, so callers that test the kind see no
        // difference.
        if (e.kind() != NetError::Kind::TooLarge) throw;
        throw NetError(NetError::Kind::TooLarge,
                       QStringLiteral("O arquivo \"%1\" do armazenamento em nuvem passa do tamanho máximo de %2 "
                                      "([Armazenamento] TamanhoMaximoDoArquivo) e não foi baixado.")
                           .arg(nmArquivoNaNuvem, qrv::app::TextoDoTamanhoMaximo(*this)),
                       e.status());
    }
}

bool TGeral::AWS_S3_BaixarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem,
                                  const QString& nmArquivoLocal, const QString& AccountName,
                                  const QString& AccountKey, const QString& Region,
                                  const QString& StorageEndpoint) const {
    // Declared outside the step because aceito returns only a bool; the lambda fills it by
    // reference. The download is complete before the local file is opened, so a failed one leaves
    // the disk untouched.
    QByteArray conteudo;
    if (!aceito([&] {
            conteudo = AWS_S3_BaixarParaMemoria(BucketName, nmArquivoNaNuvem, AccountName, AccountKey, Region,
                                                StorageEndpoint);
        }))
        return false;
    // A half-written file never replaces the one already there.
    QSaveFile arquivo(nmArquivoLocal);
    // The order matters: commit() is what puts the new content in place, and it runs only after
    // the open and a full write. A local failure throws, keeping False for a failure answered by
    // the service.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(nmArquivoLocal).toStdString());
    return true;
}

bool TGeral::AWS_S3_CriaBucket(const QString& BucketName, const QString& AccountName, const QString& AccountKey,
                               const QString& Region, const QString& StorageEndpoint) const {
    qrv::net::S3Client s3 = clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint);
    return aceito([&] { s3.createBucket(BucketName); });
}

QStringList TGeral::AWS_S3_ListarBuckets(const QString& AccountName, const QString& AccountKey, const QString& Region,
                                         const QString& StorageEndpoint) const {
    // No aceito here or in AWS_S3_ListarArquivosDoBucket: a NetError goes to the caller instead of
    // being turned into an empty list.
    return clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint).listBuckets();
}

QStringList TGeral::AWS_S3_ListarArquivosDoBucket(const QString& BucketName, const QString& pasta,
                                                  const QString& AccountName, const QString& AccountKey,
                                                  const QString& Region, const QString& StorageEndpoint) const {
    return clienteS3(*this, AccountName, AccountKey, Region, StorageEndpoint).listObjects(BucketName, pasta);
}

// Unlike the other storage operations, this one shows every std::exception to the user, settings
// errors included, and returns False.
bool TGeral::AWS_S3_ObterUrlDoArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, int Duracao,
                                      QString& url, const QString& Regiao) const {
    // Cleared first, so that after a failure the caller does not keep an address from an earlier
    // call.
    url.clear();
    try {
        // 604800 seconds is 7 × 24 × 3600, seven days: 1 and 604800 pass, 0 and 604801 do not. The
        // throw sits inside the try so that its text is shown by the same catch as the other
        // failures.
        if (Duracao <= 0 || Duracao > 604800)
            throw std::invalid_argument("A validade do endereço deve estar entre 1 segundo e 7 dias.");
        // Account name, key and endpoint go in empty, since this method takes only the region from
        // its caller.
        qrv::net::S3Client s3 = clienteS3(*this, {}, {}, Regiao, {});
        url = QString::fromLatin1(s3.presignedGetUrl(BucketName, nmArquivoNaNuvem, Duracao));
        return true;
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERO: ") + mensagemDe(e), true);
        return false;
    }
}

// Sends one POST per file, in list order, and stops at the first failure by throwing; files
// already sent stay on the site. It never returns False, and an empty list returns True without
// any request.
bool TGeral::AnexarArquivo(const QStringList& Arquivos, const QString& Destino, const QString& NomeArquivo) const {
    const QByteArray endereco = (qrv::app::SiteDoGrupo(*this) + QStringLiteral("/adm/Upload.aspx")).toUtf8();
    const qrv::net::ConnectionOptions opcoes = qrv::app::OpcoesDeConexao(*this);
    for (const QString& caminho : Arquivos) {
        // A given NomeArquivo is used exactly as it is; otherwise the name comes from the local
        // file, without its folder, through nomeDeArquivoSeguro.
        const QString nome = NomeArquivo.isEmpty() ? qrv::nomeDeArquivoSeguro(QFileInfo(caminho).fileName()) : NomeArquivo;
        qrv::net::HttpRequest pedido;
        pedido.method = "POST";
        pedido.url = endereco;
        // The first field carries a local path in its third position, the others a plain value in
        // the second. The remote name goes twice, with the file and as nmArquivo, and both must
        // agree. sgOperacao is "I" here and "D" in ApagaArquivo.
        pedido.form = {{"File", {}, caminho, nome.toUtf8(), "application/octet-stream"},
                       {"nmArquivo", nome.toUtf8(), {}, {}, {}},
                       {"dsCaminho", Destino.toUtf8(), {}, {}, {}},
                       {"sgOperacao", "I", {}, {}, {}}};
        pedido.maxResponseBytes = kRespostaDoSite;
        if (!QFileInfo(caminho).isReadable())
            throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho).toStdString());
        const qrv::net::HttpResponse resposta =
            qrv::net::performHttp(pedido, opcoes, qrv::app::PermiteSemTLS(*this), QStringLiteral("o site do grupo"));
        if (resposta.status >= 400)
            throw std::runtime_error("Falha ao anexar arquivos! Verifique o tamanho dos mesmos, máximo de 5Mb!");
    }
    return true;
}

// Returns False both for a status of 400 or more and for a NetError, so the caller cannot tell a
// refusal from no answer. Other exceptions pass through.
bool TGeral::ApagaArquivo(const QString& DiretorioDestino, const QString& NomeArquivo) const {
    try {
        qrv::net::HttpRequest pedido;
        pedido.method = "POST";
        pedido.url = (qrv::app::SiteDoGrupo(*this) + QStringLiteral("/protocolo/Arquivos/Upload.aspx")).toUtf8();
        pedido.form = {{"nmArquivo", NomeArquivo.toUtf8(), {}, {}, {}},
                       {"dsCaminho", DiretorioDestino.toUtf8(), {}, {}, {}},
                       {"sgOperacao", "D", {}, {}, {}}};
        pedido.maxResponseBytes = kRespostaDoSite;
        const qrv::net::HttpResponse resposta = qrv::net::performHttp(
            pedido, qrv::app::OpcoesDeConexao(*this), qrv::app::PermiteSemTLS(*this), QStringLiteral("o site do grupo"));
        return resposta.status < 400;
    } catch (const NetError&) {
        return false;
    }
}

bool TGeral::BaixarArquivo(const QString& URLOrigem, const QString& ArquivoDestino) const {
    try {
        // fromUserInput accepts an address typed without a scheme and completes it; trimming first
        // drops spaces left by pasting.
        const QUrl url = QUrl::fromUserInput(URLOrigem.trimmed());
        if (!url.isValid()) return false;
        qrv::net::HttpRequest pedido;
        pedido.url = url.toEncoded();
        // The body is held in memory until it is saved, so the file limit applies here in place of
        // the small one used for the site's pages.
        pedido.maxResponseBytes = qrv::app::TamanhoMaximoDoArquivo(*this);
        const qrv::net::HttpResponse resposta = qrv::net::performHttp(
            pedido, qrv::app::OpcoesDeConexao(*this), qrv::app::PermiteSemTLS(*this), QStringLiteral("o servidor"));
        // Stricter than the site calls, which accept anything below 400: here the body becomes the
        // file, so only a 2xx answer may be written.
        if (resposta.status < 200 || resposta.status >= 300) return false;
        QSaveFile arquivo(ArquivoDestino);
        // A failed open, write or commit leaves any existing destination file as it was, and gives
        // False where AWS_S3_BaixarArquivo throws.
        return arquivo.open(QIODevice::WriteOnly) && arquivo.write(resposta.body) == resposta.body.size() &&
               arquivo.commit();
    } catch (const NetError&) {
        return false;
    }
}

namespace {

// Connects, then runs `passo`; the texts of the two failures go to Erro.
template <class Passo>
bool transfereUmArquivo(const TGeral& g, const QString& Servidor, const QString& Username, const QString& Password,
                        const QString& prefixoDoErro, QString& Erro, Passo&& passo) {
    // Erro stays empty on success. Only a NetError is turned into text; other exceptions pass
    // through.
    Erro.clear();
    // Held by pointer so that the session can be created inside the first try and still be alive
    // in the second. The two blocks stay apart because each puts its own prefix before the
    // message.
    std::unique_ptr<qrv::net::FtpSession> ftp;
    try {
        ftp = std::make_unique<qrv::net::FtpSession>(qrv::app::ContaDeFtp(g, Servidor, Username, Password));
        ftp->connect();
    } catch (const NetError& e) {
        Erro = QStringLiteral("Erro ao conectar: ") + e.message();
        return false;
    }
    try {
        passo(*ftp);
    } catch (const NetError& e) {
        Erro = prefixoDoErro + e.message();
        return false;
    }
    return true;
}

}  // namespace

bool TGeral::AnexarUmArquivoViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                                   const QString& Pasta, const QString& nmArquivoOrigem,
                                   const QString& nmArquivoDestino, QString& Erro) const {
    // Makes the folder start at the root: "docs/notas" becomes "/docs/notas", and an empty Pasta
    // becomes "/".
    const QString pasta = Pasta.startsWith('/') ? Pasta : '/' + Pasta;
    // upload takes the remote folder, the remote name and then the local path, the reverse of this
    // method's own origin-then-destination order.
    return transfereUmArquivo(*this, Servidor, Username, Password, QStringLiteral("Erro ao enviar: "), Erro,
                              [&](qrv::net::FtpSession& ftp) { ftp.upload(pasta, nmArquivoDestino, nmArquivoOrigem); });
}

bool TGeral::DeletarUmArquivoViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                                    const QString& Pasta, const QString& nmArquivo, QString& Erro) const {
    return transfereUmArquivo(*this, Servidor, Username, Password, QStringLiteral("Erro ao excluir: "), Erro,
                              [&](qrv::net::FtpSession& ftp) { ftp.remove(Pasta, nmArquivo); });
}
