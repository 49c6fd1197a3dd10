#pragma once
// A hostile peer on 127.0.0.1 at a free port, for replies no well-behaved server gives: it accepts
// each connection, reads what the client sends first, then writes `inicio` and, when `repetir` is
// not empty, writes it over and over until the client hangs up (a reply without end). It counts the
// bytes it managed to write.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

class ServidorTcpBruto {
public:
    explicit ServidorTcpBruto(QByteArray inicio, QByteArray repetir = {});
    ~ServidorTcpBruto();
    ServidorTcpBruto(const ServidorTcpBruto&) = delete;
    ServidorTcpBruto& operator=(const ServidorTcpBruto&) = delete;

    int porta() const { return m_porta; }
    // "http://127.0.0.1:<port>".
    QString endereco() const;
    qint64 bytesEnviados() const { return m_enviados.load(); }

private:
    void atende(int conexao);

    QByteArray m_inicio;
    QByteArray m_repetir;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<qint64> m_enviados{0};
    std::thread m_linha;
};
