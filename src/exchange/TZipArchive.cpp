/*
 * Reads entries of a zip archive held in memory through libzip. Open keeps the bytes in m_content
 * and opens a read-only buffer source on them with consistency checks. ReadEntry finds an entry by
 * name, ignoring letter case, and checks its announced size against what is left of
 * kMaxUnpackedSize, counting every entry read so far in m_unpacked. It then reads the entry and
 * checks its length, and only then adds it to the total. Every failure leaves a text in m_error;
 * m_tooLarge tells a size refusal apart from damage.
 */
#include "exchange/TZipArchive.h"

#include <zip.h>

namespace {

QString ZipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

} // namespace

bool TZipArchive::Open(const QByteArray& content)
{
    // The buffer source is made with freep 0 and points at these bytes, so the member must hold
    // them for as long as m_zip reads through it.
    m_content = content;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_content.constData(), zip_uint64_t(m_content.size()), 0, &error);
    // On success the opened archive owns the source; on failure libzip leaves it with the caller,
    // hence the free below.
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        m_error = ZipErrorText(&error);
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    return m_zip != nullptr;
}

TZipArchive::~TZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool TZipArchive::Contains(const QString& name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

bool TZipArchive::ReadEntry(const QString& name, QByteArray& content)
{
    content.clear();
    // An archive that was never opened, or failed to open, reports every name as missing.
    const zip_int64_t index = m_zip ? zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (index < 0) {
        m_error = QStringLiteral("缺少 %1").arg(name);
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        m_error = QStringLiteral("%1: %2").arg(name, ZipErrorText(zip_get_error(m_zip)));
        return false;
    }
    // Comparing against what is left rather than summing avoids overflow: with 150 MB already
    // unpacked, a 60 MB entry exceeds the 50 MB left and is refused as 60 MB.
    if (stat.size > zip_uint64_t(kMaxUnpackedSize - m_unpacked)) {
        m_error = QStringLiteral("%1 解压后有 %2 MB").arg(name).arg(stat.size >> 20);
        m_tooLarge = true;
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        m_error = QStringLiteral("%1: %2").arg(name, ZipErrorText(zip_get_error(m_zip)));
        return false;
    }
    // One byte more than announced, so an entry longer than its directory says shows; reading
    // on to the end lets libzip check the CRC.
    content.resize(qsizetype(stat.size) + 1);
    qsizetype done = 0;
    bool failed = false;
    for (;;) {
        // Each read asks for all remaining space, the spare byte included, so a surplus byte is
        // caught by the check below.
        const zip_int64_t n = zip_fread(file, content.data() + done, zip_uint64_t(content.size() - done));
        if (n < 0) {
            m_error = QStringLiteral("%1: %2").arg(name, ZipErrorText(zip_file_get_error(file)));
            failed = true;
            break;
        }
        if (n == 0)
            break;
        done += qsizetype(n);
        if (done > qsizetype(stat.size)) {
            m_error = QStringLiteral("%1 比目录所记的长").arg(name);
            failed = true;
            break;
        }
    }
    zip_fclose(file);
    // A read that ends early is refused as incomplete.
    if (!failed && done != qsizetype(stat.size)) {
        m_error = QStringLiteral("%1 不完整").arg(name);
        failed = true;
    }
    if (failed) {
        content.clear();
        return false;
    }
    // Drops the spare byte. m_unpacked grows only for entries read whole, so failed reads cost
    // nothing from the budget.
    content.resize(done);
    m_unpacked += done;
    return true;
}
