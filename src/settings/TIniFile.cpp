#include "settings/TIniFile.h"

#include "data/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsSectionLine(const QByteArray& line, QByteArray* name = nullptr)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool SameName(const QByteArray& a, const QString& b)
{
    return FromGbk(a).compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(const QString& path) : m_path(path)
{
    Load();
}

bool TIniFile::Exists() const
{
    return QFileInfo::exists(m_path);
}

void TIniFile::Reload()
{
    Load();
}

void TIniFile::Load()
{
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    m_eol = content.contains("\r\n") || !content.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    m_lines = content.split('\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QByteArray& line : m_lines)
        if (line.endsWith('\r'))
            line.chop(1);
}

bool TIniFile::Save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only on every save, whatever the keys hold: cfg.ini keeps the database passwords
    // (scrambled, which hides them from a glance but not from a reader) in several keys, the
    // stored connection string among them, so deciding per save which key is a password
    // would miss the next one added. The program reads the file as the user who wrote it.
    // Set on the new copy before any byte is written, so no readable copy ever exists. A
    // file system without Unix permissions keeps its own.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QByteArray& line : m_lines) {
        file.write(line);
        file.write(m_eol);
    }
    return file.commit();
}

int TIniFile::FindKey(const QString& section, const QString& key, int* sectionLine) const
{
    if (sectionLine)
        *sectionLine = -1;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray& line = m_lines[i];
        QByteArray name;
        if (IsSectionLine(line, &name)) {
            if (inSection)
                break; // the section ended without the key
            inSection = SameName(name, section);
            if (inSection && sectionLine)
                *sectionLine = i;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && SameName(line.left(eq).trimmed(), key))
            return i;
    }
    return -1;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const
{
    return FindKey(section, key) >= 0;
}

QByteArray TIniFile::ReadBytes(const QString& section, const QString& key, const QByteArray& def) const
{
    const int line = FindKey(section, key);
    if (line < 0)
        return def;
    const QByteArray& text = m_lines[line];
    return text.mid(text.indexOf('=') + 1);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return HasKey(section, key) ? FromGbk(ReadBytes(section, key)).trimmed() : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int value = ReadString(section, key).toInt(&ok);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::WriteBytes(const QString& section, const QString& key, const QByteArray& value)
{
    int sectionLine = -1;
    const int line = FindKey(section, key, &sectionLine);
    const QByteArray entry = ToGbk(key) + '=' + value;
    if (line >= 0) {
        m_lines[line] = entry;
    } else if (sectionLine >= 0) {
        // After the section's last key line.
        int at = sectionLine + 1;
        while (at < m_lines.size() && !IsSectionLine(m_lines[at]))
            ++at;
        while (at > sectionLine + 1 && m_lines[at - 1].trimmed().isEmpty())
            --at;
        m_lines.insert(at, entry);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QByteArray());
        m_lines.append('[' + ToGbk(section) + ']');
        m_lines.append(entry);
    }
    return Save();
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    return WriteBytes(section, key, ToGbk(value));
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteBytes(section, key, QByteArray::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteBytes(section, key, value ? "1" : "0");
}

bool TIniFile::RemoveKey(const QString& section, const QString& key)
{
    const int line = FindKey(section, key);
    if (line < 0)
        return true;
    m_lines.removeAt(line);
    return Save();
}
