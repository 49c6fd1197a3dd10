/*
 * Keeps the settings in memory as sections of key and value pairs and answers reads from that
 * copy. Each change first calls reload, edits the fresh copy and then rewrites the file through
 * save, so the steps must stay in that order. Names of sections and keys are compared without
 * regard to case, yet keep the spelling they were first met with. Reads do not look at the disk
 * again: another program's changes show after a reload or a write.
 */
#include "platform/core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace qrv {

IniFile::IniFile(QString path) : m_path(std::move(path)) { reload(); }

void IniFile::reload() {
    m_sections.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Section* cur = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank and comment lines are not stored, so a later save writes the file without them.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            cur = findSection(name);
            if (!cur) { m_sections.push_back(Section{name, {}}); cur = &m_sections.back(); }
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Skips lines that stand before the first section, have no "=" or have nothing before it.
        // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c".
        if (!cur || eq <= 0) continue;
        const QString k = line.left(eq).trimmed();
        const QString v = line.mid(eq + 1).trimmed();
        // A key repeated in a section keeps its first place and takes the last value.
        bool replaced = false;
        for (auto& e : cur->entries)
            if (e.first.compare(k, Qt::CaseInsensitive) == 0) { e.second = v; replaced = true; break; }
        if (!replaced) cur->entries.emplace_back(k, v);
    }
}

IniFile::Section* IniFile::findSection(const QString& name) {
    for (Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0) return e.second;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    // A missing key reads as an empty text, which toInt refuses, so it ends in def just like a
    // value that is no integer.
    const int v = readString(section, key).toInt(&ok);
    return ok ? v : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Another program of the same working folder may have written the file since it was read: the
    // change goes onto the file as it is now, so it never brings back what that program replaced.
    reload();
    // Looked up after reload, which clears the list and would leave an earlier pointer dangling.
    Section* s = findSection(section);
    if (!s) { m_sections.push_back(Section{section, {}}); s = &m_sections.back(); }
    bool found = false;
    for (auto& e : s->entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) { e.second = value; found = true; break; }
    if (!found) s->entries.emplace_back(key, value);
    save();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : m_sections) out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(section))
        for (const auto& e : s->entries) out << e.first;
    return out;
}

void IniFile::eraseSection(const QString& section) {
    reload();
    std::erase_if(m_sections, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    save();
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    reload();
    if (Section* s = findSection(section))
        std::erase_if(s->entries, [&](const auto& e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
    save();
}

void IniFile::save() const {
    // QSaveFile writes to a temporary file and puts it in the target's place at commit, so a
    // reader never meets a half-written file.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    bool first = true;
    for (const Section& s : m_sections) {
        if (!first) out << '\n';
        first = false;
        out << '[' << s.name << "]\n";
        for (const auto& e : s.entries) out << e.first << '=' << e.second << '\n';
    }
    // The stream holds text in its own buffer, which must reach the file before commit.
    out.flush();
    f.commit();
}

}  // namespace qrv
