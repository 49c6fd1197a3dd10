#pragma once
// What the workstation is called on the network.
#include <QString>

namespace qrv::net {

// The workstation's short name as Windows networks show it: the host name's first label in upper
// case, at most 15 characters.
QString nomeNetBios();
// The workstation's host name.
QString nomeDoHost();
// The first IPv4 address of an active, non-loopback interface; empty when there is none.
QString ipLocal();

}  // namespace qrv::net
