#pragma once

#include <QByteArray>
#include <QString>

struct zip;

// A zip archive read from memory (libzip): the XML files of an .xlsx, without holding its file.
class TZipArchive
{
public:
    // The most that all entries read from one archive may unpack to: what an import can use.
    // A bigger workbook (or a zip bomb) is refused before it is unpacked.
    static constexpr qint64 kMaxUnpackedSize = qint64(200) << 20;

    // Opens the archive held in content; ErrorText() tells why when it fails.
    bool Open(const QByteArray& content);
    ~TZipArchive();
    TZipArchive() = default;
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Whether the archive holds an entry of that name (letter case ignored).
    bool Contains(const QString& name) const;
    // The unpacked content of an entry (letter case of the name ignored); false with
    // ErrorText() when it is missing, too big or damaged (TooLarge() tells the size apart).
    bool ReadEntry(const QString& name, QByteArray& content);
    const QString& ErrorText() const { return m_error; }
    bool TooLarge() const { return m_tooLarge; }

private:
    QByteArray m_content;
    zip* m_zip = nullptr;
    QString m_error;
    qint64 m_unpacked = 0;
    bool m_tooLarge = false;
};
