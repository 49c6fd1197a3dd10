/*
 * Performs one blocking HTTP GET with libcurl and returns the status and body. The address must be
 * https, or http to the local machine, and is checked before libcurl is touched. The body is
 * gathered by a callback that enforces a size limit, and transfer failures become an ErroHttp with
 * a message for the user. An HTTP error status is not a failure: a 404 is returned like a 200.
 */
#include "platform/net/ClienteHttp.h"

#include <QHostAddress>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace qrv::net {

ErroHttp::ErroHttp(Tipo tipo, const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_tipo(tipo), m_mensagem(mensagem) {}

// Decides from the text alone, with no name lookup: any name but "localhost" gives a null
// QHostAddress and so false.
bool EnderecoDeLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QString semColchetes = host;
    // "[::1]" becomes "::1", the form QHostAddress parses.
    if (semColchetes.startsWith('[') && semColchetes.endsWith(']')) semColchetes = semColchetes.mid(1, semColchetes.size() - 2);
    const QHostAddress endereco(semColchetes);
    return !endereco.isNull() && endereco.isLoopback();
}

namespace {

struct Recebido {
    QByteArray corpo;
    qint64 limite = 0;
    // Tells a body over the limit from other write errors, which libcurl reports with the same
    // code.
    bool excedeu = false;
};

size_t recebe(char* dados, size_t tamanho, size_t quantos, void* usuario) {
    auto* r = static_cast<Recebido*>(usuario);
    const size_t n = tamanho * quantos;
    // Tested before appending, so `corpo` never passes the limit. With a limit of 10 and 6 bytes
    // held, 4 more fit and 5 end the transfer.
    if (r->corpo.size() + static_cast<qint64>(n) > r->limite) {
        r->excedeu = true;
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    }
    r->corpo.append(dados, static_cast<qsizetype>(n));
    return n;
}

ErroHttp erroDoCurl(CURLcode codigo, bool excedeu) {
    using T = ErroHttp::Tipo;
    // Must come first: the code is then CURLE_WRITE_ERROR, which the switch would report as a
    // general failure.
    if (excedeu) return {T::RespostaGrande, QStringLiteral("A resposta do serviço é grande demais.")};
    switch (codigo) {
        case CURLE_OPERATION_TIMEDOUT:
            return {T::TempoEsgotado, QStringLiteral("O serviço não respondeu dentro do tempo limite.")};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return {T::Conexao, QStringLiteral("Não foi possível conectar ao serviço. Verifique a conexão com a internet.")};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
            return {T::Seguranca, QStringLiteral("Não foi possível verificar a conexão segura com o serviço.")};
        default: return {T::Outro, QStringLiteral("Falha na comunicação com o serviço.")};
    }
}

// Global initialisation must happen once; call_once also makes concurrent first callers wait until
// it is done.
void iniciaCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

RespostaHttp Get(const QString& url, const OpcoesHttp& opcoes) {
    // StrictMode makes a malformed address invalid instead of letting QUrl repair it.
    const QUrl endereco(url, QUrl::StrictMode);
    const QString esquema = endereco.scheme().toLower();
    const bool local = esquema == QLatin1String("http") && EnderecoDeLoopback(endereco.host());
    if (!endereco.isValid() || endereco.host().isEmpty() || (esquema != QLatin1String("https") && !local))
        throw ErroHttp(ErroHttp::Tipo::EnderecoRecusado,
                       QStringLiteral("O endereço do serviço não é permitido (use um endereço https)."));

    iniciaCurl();
    // The handle is released on every way out, including the throws below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw ErroHttp(ErroHttp::Tipo::Outro, QStringLiteral("Falha na comunicação com o serviço."));
    Recebido recebido;
    recebido.limite = opcoes.tamanhoMaximo;
    const QByteArray urlUtf8 = url.toUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlUtf8.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, local ? "http" : "https");
    // A redirect is returned to the caller as its 3xx status; its target would not have passed the
    // address check above.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opcoes.tempoLimiteConexaoMs));
    // Covers the whole request, connecting included.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes.tempoLimiteTotalMs));
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Quorvanel");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recebido);
    const CURLcode codigo = curl_easy_perform(c);
    if (codigo != CURLE_OK) throw erroDoCurl(codigo, recebido.excedeu);
    RespostaHttp resposta;
    // libcurl writes a long through this pointer, so `status` has to be of that type.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    resposta.corpo = std::move(recebido.corpo);
    return resposta;
}

}  // namespace qrv::net
