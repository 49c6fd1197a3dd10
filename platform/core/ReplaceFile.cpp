#include "platform/core/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qrv {

namespace {

// A new empty file beside `target` that no one else uses; empty when none could be made.
QString createTemporary(const QFileInfo& target) {
    const QDir folder = target.absoluteDir();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral(".~%1.%2").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return f.fileName();
        if (f.error() != QFileDevice::OpenError || !folder.exists()) return {};
    }
    return {};
}

// Flushes what was written to the file (and, for a rename, the folder's entry) to the disk: a full
// disk shows here when the writer's own writes were only buffered.
bool syncToDisk(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool replaceFileVia(const QString& target, const std::function<bool(const QString& temporary)>& write) {
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || info.isDir()) return false;
    const QString temporary = createTemporary(info);
    if (temporary.isEmpty()) return false;
    struct Removal {
        QString path;
        ~Removal() {
            if (!path.isEmpty()) QFile::remove(path);
        }
    } removal{temporary};
    if (info.exists()) QFile::setPermissions(temporary, QFile::permissions(target));
    if (!write(temporary) || !QFileInfo::exists(temporary) || !syncToDisk(temporary, false)) return false;
    // rename(2) replaces the target in one step: a reader sees the earlier file or the new one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return false;
    removal.path.clear();
    syncToDisk(info.absolutePath(), true);
    return true;
}

}  // namespace qrv
