/*
 * Sends a single ICMP echo request and waits for its reply under one deadline. ecoIcmp fixes that
 * deadline first, then resolves the host, opens a socket for the address family found, builds the
 * packet and polls until a matching reply or the time limit. The kind of socket obtained matters
 * to the end, because ehNossaResposta must filter more strictly on a raw one. Concurrent calls
 * share the process identifier and are told apart by a sequence number from an atomic counter.
 */
#include "platform/net/EcoIcmp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qrv::net {

namespace {

using Relogio = std::chrono::steady_clock;

constexpr uint8_t kEcoPedidoV4 = 8, kEcoRespostaV4 = 0, kEcoPedidoV6 = 128, kEcoRespostaV6 = 129;

// `tamanho` is the length of the address actually stored, which sendto needs, not the size of the
// storage.
struct Endereco {
    sockaddr_storage sa{};
    socklen_t tamanho = 0;
    int familia() const { return sa.ss_family; }
};

// An ICMP socket the process may use: the unprivileged datagram kind first, else a raw one.
class SocketIcmp {
public:
    // Both attempts may fail, leaving fd() at -1, so callers must check it. Non-blocking mode
    // keeps recvfrom from hanging if poll reported data that is no longer there.
    explicit SocketIcmp(int familia) {
        const int protocolo = familia == AF_INET ? int{IPPROTO_ICMP} : int{IPPROTO_ICMPV6};
        m_fd = ::socket(familia, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, protocolo);
        // Must be recorded before the raw attempt, which would also leave a valid descriptor.
        m_datagrama = m_fd >= 0;
        if (m_fd < 0) m_fd = ::socket(familia, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, protocolo);
    }
    ~SocketIcmp() { if (m_fd >= 0) ::close(m_fd); }
    SocketIcmp(const SocketIcmp&) = delete;
    SocketIcmp& operator=(const SocketIcmp&) = delete;
    int fd() const { return m_fd; }
    bool datagrama() const { return m_datagrama; }

private:
    int m_fd = -1;
    bool m_datagrama = false;
};

// Handles literal addresses without a name server or a thread. Both pointers view the same zeroed
// storage; the family is set just for the form that parsed.
std::optional<Endereco> enderecoNumerico(const std::string& host) {
    Endereco e;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&e.sa);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&e.sa);
    if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        e.tamanho = sizeof(sockaddr_in);
        return e;
    }
    if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        e.tamanho = sizeof(sockaddr_in6);
        return e;
    }
    return std::nullopt;
}

// Resolves on a helper thread so that a slow name server cannot hold the caller past its limit;
// a late answer is simply dropped.
std::optional<Endereco> resolve(const std::string& host, Relogio::time_point limite) {
    if (auto e = enderecoNumerico(host)) return e;
    struct Resolucao {
        std::mutex m;
        std::condition_variable cv;
        bool pronta = false;
        std::optional<Endereco> endereco;
    };
    // Shared ownership lets the detached thread finish and store its result after the caller has
    // given up and returned; state on the caller's stack would be gone by then.
    auto r = std::make_shared<Resolucao>();
    std::thread([r, host] {
        addrinfo dicas{};
        dicas.ai_family = AF_UNSPEC;
        dicas.ai_socktype = SOCK_DGRAM;
        addrinfo* lista = nullptr;
        std::optional<Endereco> achado;
        // Takes the first address of the list; others are not tried. The lookup runs before the
        // mutex is taken, so it does not hold up the waiting caller.
        if (::getaddrinfo(host.c_str(), nullptr, &dicas, &lista) == 0 && lista) {
            Endereco e;
            std::memcpy(&e.sa, lista->ai_addr, lista->ai_addrlen);
            e.tamanho = lista->ai_addrlen;
            achado = e;
        }
        if (lista) ::freeaddrinfo(lista);
        std::lock_guard trava(r->m);
        r->endereco = achado;
        r->pronta = true;
        r->cv.notify_all();
    }).detach();
    std::unique_lock trava(r->m);
    // The predicate covers spurious wake-ups and an answer stored before the wait began.
    if (!r->cv.wait_until(trava, limite, [&] { return r->pronta; })) return std::nullopt;
    return r->endereco;
}

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts. For 08
// 00 00 00 00 01 00 01 the sum is 0x0802 and the result 0xF7FD. An odd last byte counts as the
// high half of a word. The packet's checksum field must still be zero here.
uint16_t somaDeVerificacao(const QByteArray& pacote) {
    uint32_t soma = 0;
    for (qsizetype i = 0; i + 1 < pacote.size(); i += 2)
        soma += (static_cast<uint8_t>(pacote[i]) << 8) | static_cast<uint8_t>(pacote[i + 1]);
    if (pacote.size() % 2) soma += static_cast<uint8_t>(pacote.back()) << 8;
    while (soma >> 16) soma = (soma & 0xFFFF) + (soma >> 16);
    return static_cast<uint16_t>(~soma);
}

// Lays out the 8-byte header: type, code 0, checksum, identifier and sequence, the last two in
// network byte order, followed by the payload. The checksum comes last because it covers all the
// other bytes.
QByteArray pedidoDeEco(int familia, uint16_t identificador, uint16_t sequencia, const QByteArray& dados) {
    QByteArray p(8, '\0');
    p[0] = static_cast<char>(familia == AF_INET ? kEcoPedidoV4 : kEcoPedidoV6);
    p[4] = static_cast<char>(identificador >> 8);
    p[5] = static_cast<char>(identificador & 0xFF);
    p[6] = static_cast<char>(sequencia >> 8);
    p[7] = static_cast<char>(sequencia & 0xFF);
    p += dados;
    if (familia == AF_INET) {  // the kernel fills in the ICMPv6 checksum itself
        const uint16_t s = somaDeVerificacao(p);
        p[2] = static_cast<char>(s >> 8);
        p[3] = static_cast<char>(s & 0xFF);
    }
    return p;
}

// Compares the family and the address alone; ports and the IPv6 scope play no part.
bool mesmoEndereco(const sockaddr_storage& a, const Endereco& b) {
    if (a.ss_family != b.familia()) return false;
    if (a.ss_family == AF_INET)
        return reinterpret_cast<const sockaddr_in&>(a).sin_addr.s_addr
               == reinterpret_cast<const sockaddr_in&>(b.sa).sin_addr.s_addr;
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(a).sin6_addr,
                       &reinterpret_cast<const sockaddr_in6&>(b.sa).sin6_addr, sizeof(in6_addr)) == 0;
}

// True when the datagram is the echo reply to our request.
bool ehNossaResposta(const uint8_t* dado, ssize_t tamanho, const SocketIcmp& s, const Endereco& destino,
                     const sockaddr_storage& origem, uint16_t identificador, uint16_t sequencia) {
    if (!s.datagrama() && destino.familia() == AF_INET) {  // a raw IPv4 socket also hands the IP header
        if (tamanho < 20) return false;
        // The low four bits of the first byte give the IP header's length in 32-bit words: 0x45
        // means 5 * 4 = 20 bytes, so 84 received bytes leave 64 of ICMP. If the header claims more
        // than arrived, the rest falls below 8 and is refused next.
        const ssize_t cabecalho = (dado[0] & 0x0F) * 4;
        dado += cabecalho;
        tamanho -= cabecalho;
    }
    if (tamanho < 8) return false;
    const uint8_t resposta = destino.familia() == AF_INET ? kEcoRespostaV4 : kEcoRespostaV6;
    // Also drops our own request, which a raw socket can receive when pinging the loopback
    // address.
    if (dado[0] != resposta || dado[1] != 0) return false;
    if (((dado[6] << 8) | dado[7]) != sequencia) return false;
    // A datagram socket only receives replies to its own identifier (the kernel sets it); a raw
    // socket receives every ICMP message of the host.
    return s.datagrama() || (((dado[4] << 8) | dado[5]) == identificador && mesmoEndereco(origem, destino));
}

}  // namespace

// The temporary socket is closed before the function returns; nothing is sent.
bool podeEnviarIcmp(int familia) { return SocketIcmp(familia).fd() >= 0; }

bool ecoIcmp(const QString& destino, const QByteArray& dados, int tempoLimiteMs) {
    // One deadline for resolution and reply together, so a slow lookup shortens the wait for the
    // echo. Negative limits count as 0.
    const auto limite = Relogio::now() + std::chrono::milliseconds(qMax(0, tempoLimiteMs));
    const std::string host = destino.trimmed().toStdString();
    if (host.empty()) return false;
    const auto endereco = resolve(host, limite);
    if (!endereco) return false;
    SocketIcmp s(endereco->familia());
    if (s.fd() < 0) return false;

    static std::atomic<uint16_t> proximaSequencia{1};
    const uint16_t identificador = static_cast<uint16_t>(::getpid() & 0xFFFF);
    // Wraps from 65535 to 0, which is harmless as long as the calls in progress have different
    // numbers.
    const uint16_t sequencia = proximaSequencia++;
    const QByteArray pedido = pedidoDeEco(endereco->familia(), identificador, sequencia, dados);
    if (::sendto(s.fd(), pedido.constData(), pedido.size(), 0, reinterpret_cast<const sockaddr*>(&endereco->sa),
                 endereco->tamanho) != pedido.size())
        return false;

    std::unique_ptr<uint8_t[]> buffer(new uint8_t[65536]);
    // Foreign or late datagrams do not end the wait: each round recomputes the time left from the
    // fixed deadline, so such traffic cannot extend it.
    for (;;) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
        pollfd p{s.fd(), POLLIN, 0};
        // With no time left, poll is still called with 0, which picks up a reply that has already
        // arrived.
        if (::poll(&p, 1, static_cast<int>(qMax<int64_t>(0, resta))) <= 0) return false;
        sockaddr_storage origem{};
        socklen_t tamanhoOrigem = sizeof(origem);
        const ssize_t n = ::recvfrom(s.fd(), buffer.get(), 65536, 0, reinterpret_cast<sockaddr*>(&origem), &tamanhoOrigem);
        if (n > 0 && ehNossaResposta(buffer.get(), n, s, *endereco, origem, identificador, sequencia)) return true;
        if (resta <= 0) return false;
    }
}

}  // namespace qrv::net
