#pragma once
// An HTTPS double in this process (cpp-httplib) on loopback, with the throw-away certificate of the
// test doubles (create it after QRV_EXIGE_DUBLES): the test adds its routes to rotas(), then inicia()
// binds a free port and serves on a thread of its own until para() or the end of the object.
#include "Dubles.h"

#include <httplib.h>

#include <QString>
#include <chrono>
#include <thread>

class ServidorHttps {
public:
    ServidorHttps()
        : m_servidor(dubles::variavel("QRV_TESTE_CERTIFICADO").toLocal8Bit().constData(),
                     dubles::variavel("QRV_TESTE_CHAVE").toLocal8Bit().constData()) {}
    ~ServidorHttps() { para(); }

    bool valido() const { return m_servidor.is_valid(); }
    httplib::SSLServer& rotas() { return m_servidor; }

    // The port it serves on; 0 when no port could be bound.
    int inicia() {
        m_porta = m_servidor.bind_to_any_port("127.0.0.1");
        if (m_porta <= 0) return 0;
        m_linha = std::thread([this] { m_servidor.listen_after_bind(); });
        while (!m_servidor.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_porta;
    }
    QString endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_porta); }

    void para() {
        m_servidor.stop();
        if (m_linha.joinable()) m_linha.join();
    }

private:
    httplib::SSLServer m_servidor;
    std::thread m_linha;
    int m_porta = 0;
};
