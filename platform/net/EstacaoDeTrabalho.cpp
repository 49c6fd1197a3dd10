/*
 * Reads the machine's host name and network interfaces through Qt on each call, without caching.
 */
#include "platform/net/EstacaoDeTrabalho.h"

#include <QNetworkInterface>
#include <QSysInfo>

namespace qrv::net {

// The cut to 15 comes last: "pc-financeiro-01.local" gives "PC-FINANCEIRO-0".
QString nomeNetBios() { return nomeDoHost().section('.', 0, 0).toUpper().left(15); }

QString nomeDoHost() { return QSysInfo::machineHostName(); }

QString ipLocal() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || !f.testFlag(QNetworkInterface::IsRunning)
            || f.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // Within an interface the first IPv4 entry wins; IPv6 entries are passed over.
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return e.ip().toString();
    }
    return QString();
}

}  // namespace qrv::net
