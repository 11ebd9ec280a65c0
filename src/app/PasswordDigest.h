#pragma once

#include <QByteArray>
#include <QString>

namespace stikora {

// A password kept as a salted, deliberately slow digest (Argon2id), in a record of our own:
//   0  4 bytes  "SKPW"
//   4  u8       layout version (1)
//   5  u8       algorithm (1 = Argon2id 1.3)
//   6  u32 LE   passes (opslimit)
//   10 u32 LE   memory in KiB
//   14 16 bytes salt
//   30 32 bytes digest
// The password itself is never stored. The cost travels with the record, so records written
// with other costs stay readable.
namespace PasswordDigest {

inline constexpr int kRecordSize = 62;

// A new record for `password` (UTF-8) with a fresh random salt; empty when the digest could
// not be computed (out of memory).
QByteArray Make(const QString& password);
// Whether `bytes` is a record of this layout.
bool IsRecord(const QByteArray& bytes);
// Whether `password` is the one the record was made from (compared in constant time). False
// for anything that is not a record or asks for an unreasonable cost.
bool Matches(const QByteArray& record, const QString& password);

}  // namespace PasswordDigest
}  // namespace stikora
