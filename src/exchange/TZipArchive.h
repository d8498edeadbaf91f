#pragma once

#include <QByteArray>
#include <QString>

struct zip;

// A zip archive read from memory (libzip): the XML files of an .xlsx, without holding its file.
class TZipArchive
{
public:
    // The largest entry that is unpacked: a bigger one is taken for damage (or a zip bomb).
    static constexpr qint64 kMaxEntrySize = qint64(1) << 30;

    // Opens the archive held in content; ErrorText() tells why when it fails.
    bool Open(const QByteArray& content);
    ~TZipArchive();
    TZipArchive() = default;
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Whether the archive holds an entry of that name (letter case ignored).
    bool Contains(const QString& name) const;
    // The unpacked content of an entry (letter case of the name ignored); false with
    // ErrorText() when it is missing, too big or damaged.
    bool ReadEntry(const QString& name, QByteArray& content);
    const QString& ErrorText() const { return m_error; }

private:
    QByteArray m_content;
    zip* m_zip = nullptr;
    QString m_error;
};
