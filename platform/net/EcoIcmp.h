#pragma once
// Reachability of a host by one ICMP echo request ("ping"), always within a bounded time.
#include <QByteArray>
#include <QString>

namespace qrv::net {

// Sends one echo request with `dados` as payload to `destino` (a host name or an IPv4/IPv6 address)
// and waits at most `tempoLimiteMs` milliseconds, name resolution included. True only when the
// matching echo reply came back. False at once when the process may not send ICMP (it needs an
// unprivileged ICMP datagram socket, allowed by net.ipv4.ping_group_range, or a raw socket), when
// the name does not resolve in time, on an error reply and on time-out.
bool ecoIcmp(const QString& destino, const QByteArray& dados, int tempoLimiteMs);

// True when this process may open an ICMP socket of the given family (AF_INET or AF_INET6).
bool podeEnviarIcmp(int familia);

}  // namespace qrv::net
