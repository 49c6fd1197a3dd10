// The HTTP calls against peers that misbehave, on loopback: a service on the port that does not speak
// HTTP, an answer larger than the call accepts (announced, or one that never ends) and a peer that
// takes the request and then says nothing while the caller waits to cancel.
#include "platform/net/Curl.h"
#include "support/ServidorTcpBruto.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qrv::net;

namespace {

const QString kQuem = QStringLiteral("o serviço de teste");

HttpResponse pede(const ServidorTcpBruto& servidor, qint64 limite, Progress progresso = {}, int tempoLimiteMs = 20000) {
    HttpRequest pedido;
    pedido.url = (servidor.endereco() + QStringLiteral("/ws/01001000/xml/")).toUtf8();
    pedido.maxResponseBytes = limite;
    pedido.progress = std::move(progresso);
    ConnectionOptions opcoes;
    opcoes.timeouts.totalMs = tempoLimiteMs;
    return performHttp(pedido, opcoes, true, kQuem);
}

}  // namespace

TEST(RespostasHostis, APeerThatDoesNotSpeakHttpIsNamedSo) {
    const QByteArray binario("\x00\x01\x02\xff\xfe\r\n\r\n", 8);
    for (const QByteArray& saudacao : {QByteArray("SSH-2.0-OpenSSH_9.2\r\n"), QByteArray("220 correio ESMTP pronto\r\n"),
                                       QByteArray("HTTP/1.1 abc\r\n\r\n"), binario}) {
        SCOPED_TRACE(saudacao.toStdString());
        ServidorTcpBruto servidor(saudacao);
        try {
            pede(servidor, 1024);
            ADD_FAILURE() << "an answer that is not HTTP was taken";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetError::Kind::Transport);
            EXPECT_EQ(e.message(), QStringLiteral("O serviço de teste respondeu algo que não é HTTP: confira o endereço e "
                                                  "a porta configurados."));
        }
    }
    // An address of a protocol the call does not allow is still said to be one.
    HttpRequest ftp;
    ftp.url = "ftp://127.0.0.1:9/x";
    ftp.maxResponseBytes = 1024;
    try {
        performHttp(ftp, {}, true, kQuem);
        ADD_FAILURE() << "ftp:// was called";
    } catch (const NetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O endereço do serviço de teste usa um protocolo não permitido."));
    }
}

TEST(RespostasHostis, AnAnswerOverTheLimitIsStoppedAsItArrives) {
    constexpr qint64 kLimite = 64 * 1024;
    const QByteArray cabecalho("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n");
    const auto comTamanho = [&](qint64 n) {
        return cabecalho + "Content-Length: " + QByteArray::number(n) + "\r\n\r\n" + QByteArray(n, 'x');
    };
    // Exactly the limit is taken.
    {
        ServidorTcpBruto servidor(comTamanho(kLimite));
        EXPECT_EQ(pede(servidor, kLimite).body.size(), kLimite);
    }
    struct Caso {
        const char* nome;
        QByteArray inicio;
        QByteArray repetir;
    };
    const Caso casos[] = {
        {"one byte more, announced", comTamanho(kLimite + 1), {}},
        {"announced far above, body still to come", cabecalho + "Content-Length: 1500000000\r\n\r\n", QByteArray(8192, 'x')},
        {"no size and no end", cabecalho + "\r\n<xmlcep>", QByteArray(8192, 'x')},
        {"chunked without end", cabecalho + "Transfer-Encoding: chunked\r\n\r\n", "2000\r\n" + QByteArray(0x2000, 'x') + "\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorTcpBruto servidor(c.inicio, c.repetir);
        QElapsedTimer relogio;
        relogio.start();
        try {
            pede(servidor, kLimite);
            ADD_FAILURE() << "an answer over the limit was taken";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetError::Kind::TooLarge);
            EXPECT_EQ(e.message(),
                      QStringLiteral("A resposta do serviço de teste passou do tamanho máximo aceito e foi recusada."));
        }
        // Stopped at the limit, not at the call's time-out, and long before the peer ran dry.
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_LT(servidor.bytesEnviados(), 32 * 1024 * 1024);
    }
    // A call that sets no limit is the caller's fault, refused before anything is sent.
    ServidorTcpBruto servidor(comTamanho(10));
    EXPECT_THROW(pede(servidor, 0), std::invalid_argument);
}

TEST(RespostasHostis, ASilentPeerLeavesTheCallerFreeToCancel) {
    // The peer reads the request and never answers.
    ServidorTcpBruto servidor("");
    qint64 ultima = 0, maiorIntervalo = 0;
    QElapsedTimer relogio;
    relogio.start();
    try {
        pede(servidor, 1024, [&](qint64, qint64) {
            const qint64 agora = relogio.elapsed();
            maiorIntervalo = std::max(maiorIntervalo, agora - ultima);
            ultima = agora;
            return agora < 1500;  // the user cancels after a second and a half
        });
        ADD_FAILURE() << "a silent peer answered";
    } catch (const NetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A transferência foi interrompida."));
    }
    // The caller was asked several times a second all along (a window repaints and sees its cancel
    // button in between), and the cancel stopped the call at once rather than at its time-out.
    EXPECT_LT(maiorIntervalo, 400);
    EXPECT_LT(relogio.elapsed(), 2000);
}
