/*
 * Runs an HTTP server on its own thread and answers each GET from a table that the test fills. The
 * constructor returns once the server is listening; the destructor wakes delayed replies, stops
 * the server and joins the thread. The handler and the test's calls share the table, the default
 * reply and the request log, all under m_trava.
 */
#include "support/ServidorHttpLocal.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

ServidorHttpLocal::ServidorHttpLocal() : m_servidor(std::make_unique<httplib::Server>()) {
    m_padrao.status = 404;
    m_servidor->Get(".*", [this](const httplib::Request& pedido, httplib::Response& resposta) {
        Resposta r;
        {
            const std::lock_guard<std::mutex> trava(m_trava);
            // The target keeps the query string, which the lookup by path below does not see.
            m_pedidos << QString::fromStdString(pedido.target);
            // Copied, so the delay and the reply need no hold on the table.
            r = m_respostas.value(QString::fromStdString(pedido.path), m_padrao);
        }
        if (r.atrasoMs > 0) {
            // Waits without holding up the end of the test: a double going away answers at once.
            std::unique_lock<std::mutex> trava(m_trava);
            m_fim.wait_for(trava, std::chrono::milliseconds(r.atrasoMs), [this] { return m_parando; });
        }
        resposta.status = r.status;
        resposta.set_content(r.corpo.toStdString(), r.tipo.toStdString());
    });
    m_porta = m_servidor->bind_to_any_port("127.0.0.1");
    if (m_porta <= 0) throw std::runtime_error("the local HTTP double could not bind to 127.0.0.1");
    m_linha = std::thread([this] { m_servidor->listen_after_bind(); });
    // stop() does nothing to a server that is not listening yet: a double destroyed before its thread
    // got that far would never return from join().
    while (!m_servidor->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorHttpLocal::~ServidorHttpLocal() {
    {
        // Changed under the lock so that a handler about to wait cannot miss the notification.
        const std::lock_guard<std::mutex> trava(m_trava);
        m_parando = true;
    }
    // Must come before the join, which would otherwise last as long as the longest delay.
    m_fim.notify_all();
    m_servidor->stop();
    if (m_linha.joinable()) m_linha.join();
}

QString ServidorHttpLocal::endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }

void ServidorHttpLocal::responde(const QString& caminho, const Resposta& resposta) {
    const std::lock_guard<std::mutex> trava(m_trava);
    m_respostas.insert(caminho, resposta);
}

void ServidorHttpLocal::respondeOutros(const Resposta& resposta) {
    const std::lock_guard<std::mutex> trava(m_trava);
    m_padrao = resposta;
}

QStringList ServidorHttpLocal::pedidos() const {
    const std::lock_guard<std::mutex> trava(m_trava);
    return m_pedidos;
}

void ServidorHttpLocal::limpaPedidos() {
    const std::lock_guard<std::mutex> trava(m_trava);
    m_pedidos.clear();
}
