#pragma once
// A local HTTP double for the clients of outside services: a cpp-httplib server on 127.0.0.1 at a
// free port, started by the test and stopped when it goes away. It answers GET requests from a table
// of canned replies by path and records every request it received.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

class ServidorHttpLocal {
public:
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "application/xml; charset=utf-8";
        int atrasoMs = 0;  // waits this long before answering (time-outs), or until the double goes away
    };

    ServidorHttpLocal();
    ~ServidorHttpLocal();
    ServidorHttpLocal(const ServidorHttpLocal&) = delete;
    ServidorHttpLocal& operator=(const ServidorHttpLocal&) = delete;

    // "http://127.0.0.1:<port>".
    QString endereco() const;
    // The reply to a GET of `caminho` (decoded, as "/ws/SP/São Paulo/xml/"); any other path gets
    // `padrao` (404 unless set).
    void responde(const QString& caminho, const Resposta& resposta);
    void respondeOutros(const Resposta& resposta);
    // The request targets received, as sent (percent-encoded), in order.
    QStringList pedidos() const;
    void limpaPedidos();

private:
    std::unique_ptr<httplib::Server> m_servidor;
    std::thread m_linha;
    int m_porta = 0;
    mutable std::mutex m_trava;
    std::condition_variable m_fim;
    bool m_parando = false;
    QMap<QString, Resposta> m_respostas;
    Resposta m_padrao;
    QStringList m_pedidos;
};
