#pragma once
// The messages the SMTP double (tests/doubles/servidor_smtp.py) saved, one JSON file each, found by
// recipient: tests run in parallel against one double, so each test mails its own address.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace teste {

inline QList<QJsonObject> mensagensPara(const QString& pasta, const QString& destinatario) {
    QList<QJsonObject> achadas;
    const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("mensagem-*.json")}, QDir::Files, QDir::Name);
    for (const QString& nome : arquivos) {
        QFile f(QDir(pasta).filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        for (const QJsonValue& r : o.value(QStringLiteral("rcpt_tos")).toArray())
            if (r.toString().compare(destinatario, Qt::CaseInsensitive) == 0) achadas << o;
    }
    return achadas;
}

}  // namespace teste
