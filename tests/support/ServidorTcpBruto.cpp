/*
 * Serves raw bytes over plain sockets, one connection at a time, on a thread that the constructor
 * starts once the port is known. The waits in its loops are polls of 50 ms, so the thread soon
 * sees m_parar when the destructor sets it. The stop flag and the byte count are atomic because
 * the test's thread uses them too.
 */
#include "support/ServidorTcpBruto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

ServidorTcpBruto::ServidorTcpBruto(QByteArray inicio, QByteArray repetir)
    : m_inicio(std::move(inicio)), m_repetir(std::move(repetir)) {
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so bind() takes a free one and getsockname() reads back which.
    socklen_t tamanho = sizeof endereco;
    if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(m_escuta, 8) != 0 || ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        throw std::runtime_error("the raw TCP double could not listen on 127.0.0.1");
    m_porta = ntohs(endereco.sin_port);
    m_linha = std::thread([this] {
        while (!m_parar) {
            pollfd p{m_escuta, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (conexao < 0) continue;
            atende(conexao);
            ::close(conexao);
        }
    });
}

ServidorTcpBruto::~ServidorTcpBruto() {
    m_parar = true;
    // Joined before the listening socket is closed, so the thread never polls a closed descriptor.
    if (m_linha.joinable()) m_linha.join();
    if (m_escuta >= 0) ::close(m_escuta);
}

QString ServidorTcpBruto::endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }

void ServidorTcpBruto::atende(int conexao) {
    // What the client says first (its request), read without waiting for more than it sent.
    pollfd p{conexao, POLLIN, 0};
    if (::poll(&p, 1, 2000) > 0) {
        char pedido[4096];
        (void)::recv(conexao, pedido, sizeof pedido, 0);
    }
    // True means that every byte went out and no stop was asked for. send() may take just a part,
    // so feito moves on by what it took.
    const auto escreve = [&](const QByteArray& bytes) {
        qsizetype feito = 0;
        while (feito < bytes.size() && !m_parar) {
            pollfd s{conexao, POLLOUT, 0};
            if (::poll(&s, 1, 50) <= 0) continue;
            // MSG_NOSIGNAL turns a write to a closed connection into an error; the signal would
            // end the test program.
            const ssize_t n = ::send(conexao, bytes.constData() + feito, static_cast<size_t>(bytes.size() - feito), MSG_NOSIGNAL);
            if (n <= 0) return false;  // the client hung up
            feito += n;
            m_enviados += n;
        }
        return !m_parar;
    };
    if (!escreve(m_inicio)) return;
    if (m_repetir.isEmpty()) {
        // Keep the connection until the client closes it, as a peer that has said all it will.
        while (!m_parar) {
            pollfd s{conexao, POLLIN, 0};
            if (::poll(&s, 1, 50) > 0) {
                char resto[4096];
                // Zero means the client closed and a negative value an error; bytes that do arrive
                // are dropped.
                if (::recv(conexao, resto, sizeof resto, 0) <= 0) return;
            }
        }
        return;
    }
    while (escreve(m_repetir)) {
    }
}
