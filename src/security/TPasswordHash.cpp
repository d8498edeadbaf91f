/*
 * Hashes operator passwords with libsodium's argon2id string form and checks typed passwords
 * against the stored text. Both the hash and the verification paths first make sure libsodium is
 * initialised.
 */
#include "security/TPasswordHash.h"

#include "data/TQmError.h"

#include <sodium.h>

namespace {

void EnsureSodium()
{
    // sodium_init runs once per process; after a failure, every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw TQmError(QStringLiteral("密码库初始化失败"));
}

} // namespace

namespace TPasswordHash {

QString Hash(const QString& password)
{
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TQmError(QStringLiteral("内存不足, 无法保存密码"));
    // The encoded hash is plain ASCII ending in a null byte, so Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

bool IsHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool Matches(const QString& stored, const QString& typed)
{
    if (!IsHash(stored))
        return stored == typed;
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void BurnVerification(const QString& typed)
{
    // The first call also pays for hashing the dummy once.
    static const QString dummy = Hash(QStringLiteral("no such operator"));
    Matches(dummy, typed);
}

} // namespace TPasswordHash
