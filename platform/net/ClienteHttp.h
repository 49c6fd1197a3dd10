#pragma once
// A small blocking HTTP client over libcurl for the outside services: GET only, TLS peer and host
// verification always on, a time-out for the connection and one for the whole call, and a bound on
// the size of the reply. Only https addresses are called, except plain http to this machine's own
// loopback address (the local doubles of the tests).
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace qrv::net {

struct OpcoesHttp {
    int tempoLimiteConexaoMs = 5000;
    int tempoLimiteTotalMs = 15000;
    qint64 tamanhoMaximo = 4 * 1024 * 1024;
};

struct RespostaHttp {
    long status = 0;
    QByteArray corpo;
};

// A call that did not get a reply; the message is for the user (pt-BR).
class ErroHttp : public std::runtime_error {
public:
    enum class Tipo { EnderecoRecusado, Conexao, TempoEsgotado, Seguranca, RespostaGrande, Outro };
    ErroHttp(Tipo tipo, const QString& mensagem);
    Tipo tipo() const { return m_tipo; }
    const QString& mensagem() const { return m_mensagem; }

private:
    Tipo m_tipo;
    QString m_mensagem;
};

// Whether `host` names this machine's loopback interface ("localhost", 127.0.0.0/8, ::1).
bool EnderecoDeLoopback(const QString& host);

// GET of `url` (already percent-encoded): any status comes back with its body; throws ErroHttp when
// the address is not allowed or no reply came.
RespostaHttp Get(const QString& url, const OpcoesHttp& opcoes = {});

}  // namespace qrv::net
