#pragma once
// The settings file ("Config.ini"): sections and keys kept in file order, read and written key by
// key. A missing file reads as empty; every write is made on the file as it is then (read again
// first, as several programs of one working folder share it) and saved at once.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qrv {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& fileName() const { return m_path; }
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    QStringList sections() const;  // in file order
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    void reload();

private:
    struct Section { QString name; std::vector<std::pair<QString, QString>> entries; };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    void save() const;

    QString m_path;
    std::vector<Section> m_sections;
};

}  // namespace qrv
