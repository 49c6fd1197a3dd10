/*
 * Keeps secrets from the environment in a process-wide table guarded by one mutex; each lookup
 * first moves over whatever is still set.
 */
#include "platform/core/EnvironmentSecrets.h"

#include <QHash>
#include <QMutex>

namespace qrv {

namespace {
QMutex g_mutex;
QHash<QString, QString>& kept() {
    static QHash<QString, QString> secrets;
    return secrets;
}
}  // namespace

void takeEnvironmentSecrets() {
    QMutexLocker lock(&g_mutex);
    for (const char* name : kEnvironmentSecrets) {
        // Names already moved are skipped, so a repeated call keeps their stored values.
        if (!qEnvironmentVariableIsSet(name)) continue;
        kept().insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        qunsetenv(name);
    }
}

QString environmentSecret(const char* name) {
    takeEnvironmentSecrets();
    // Locked only after takeEnvironmentSecrets has returned: it takes the same mutex, which is not
    // recursive.
    QMutexLocker lock(&g_mutex);
    return kept().value(QString::fromLatin1(name));
}

}  // namespace qrv
