#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// An INI file kept byte for byte: values are GBK text or raw bytes (the scrambled secrets
// of cfg.ini), lines the program does not touch stay as they were, sections and keys are
// found without regard to letter case. Every write saves the file at once, readable and
// writable by its owner only (cfg.ini holds database passwords).
class TIniFile
{
public:
    explicit TIniFile(const QString& path);

    const QString& Path() const { return m_path; }
    bool Exists() const;
    // Reads the file again, so that writes merge with what other writers saved meanwhile.
    void Reload();

    // The raw bytes after "key=" (the line ending excluded); the default when absent.
    QByteArray ReadBytes(const QString& section, const QString& key, const QByteArray& def = {}) const;
    bool HasKey(const QString& section, const QString& key) const;
    // GBK text, surrounding spaces removed.
    QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
    // The default also when the value is not a whole number.
    int ReadInteger(const QString& section, const QString& key, int def = 0) const;
    bool ReadBool(const QString& section, const QString& key, bool def = false) const;

    // Write and save; false when the file cannot be written.
    bool WriteBytes(const QString& section, const QString& key, const QByteArray& value);
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    // Removes the key's line and saves; true also when the key was absent.
    bool RemoveKey(const QString& section, const QString& key);

private:
    void Load();
    bool Save() const;
    // Index of the key's line within the section, -1 when absent; sectionLine receives the
    // section header line (-1 when the section is absent).
    int FindKey(const QString& section, const QString& key, int* sectionLine = nullptr) const;

    QString m_path;
    QList<QByteArray> m_lines; // without line endings
    QByteArray m_eol = "\r\n";
};
