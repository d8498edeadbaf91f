#pragma once

#include <QString>

// Salted argon2id hashes of operator passwords (libsodium's encoded form, "$argon2id$...").
namespace TPasswordHash {

QString Hash(const QString& password);
bool IsHash(const QString& stored);
// Whether the typed password matches what is stored: a hash is verified; a stored text
// that is not a hash (a row from before hashing) is compared exactly.
bool Matches(const QString& stored, const QString& typed);
// Spends the time of one verification without a stored row, so that a login with an
// unknown name takes as long as one with a wrong password.
void BurnVerification(const QString& typed);

} // namespace TPasswordHash
