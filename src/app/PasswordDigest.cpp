#include "app/PasswordDigest.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <sodium.h>

namespace stikora::PasswordDigest {
namespace {

constexpr char kMagic[4] = {'S', 'K', 'P', 'W'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kArgon2id13 = 1;
constexpr int kSaltAt = 14;
constexpr int kDigestAt = kSaltAt + crypto_pwhash_SALTBYTES;
constexpr int kDigestSize = 32;
static_assert(crypto_pwhash_SALTBYTES == 16 && kDigestAt + kDigestSize == kRecordSize);
// A record from a hostile file must not make us spend minutes or gigabytes.
constexpr std::uint32_t kMaxPasses = 16;
constexpr std::uint32_t kMaxMemoryKiB = 1024 * 1024;

bool Ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool Derive(const QString& password, const unsigned char* salt, std::uint32_t passes, std::uint32_t memoryKiB,
            unsigned char* out) {
  const QByteArray utf8 = password.toUtf8();
  return Ready() && crypto_pwhash(out, kDigestSize, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                  salt, passes, static_cast<size_t>(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

QByteArray Make(const QString& password) {
  if (!Ready()) return {};
  const auto passes = static_cast<std::uint32_t>(crypto_pwhash_OPSLIMIT_INTERACTIVE);
  const auto memoryKiB = static_cast<std::uint32_t>(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
  QByteArray record(kRecordSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(record.data());
  std::copy(std::begin(kMagic), std::end(kMagic), record.begin());
  bytes[4] = kVersion;
  bytes[5] = kArgon2id13;
  qToLittleEndian(passes, bytes + 6);
  qToLittleEndian(memoryKiB, bytes + 10);
  randombytes_buf(bytes + kSaltAt, crypto_pwhash_SALTBYTES);
  if (!Derive(password, bytes + kSaltAt, passes, memoryKiB, bytes + kDigestAt)) return {};
  return record;
}

bool IsRecord(const QByteArray& bytes) {
  return bytes.size() == kRecordSize && bytes.startsWith(QByteArray(kMagic, 4)) &&
         static_cast<std::uint8_t>(bytes[4]) == kVersion && static_cast<std::uint8_t>(bytes[5]) == kArgon2id13;
}

bool Matches(const QByteArray& record, const QString& password) {
  if (!IsRecord(record)) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.constData());
  const auto passes = qFromLittleEndian<std::uint32_t>(bytes + 6);
  const auto memoryKiB = qFromLittleEndian<std::uint32_t>(bytes + 10);
  if (passes < crypto_pwhash_OPSLIMIT_MIN || passes > kMaxPasses || memoryKiB * 1024ull < crypto_pwhash_MEMLIMIT_MIN ||
      memoryKiB > kMaxMemoryKiB)
    return false;
  unsigned char digest[kDigestSize];
  if (!Derive(password, bytes + kSaltAt, passes, memoryKiB, digest)) return false;
  const bool same = sodium_memcmp(digest, bytes + kDigestAt, kDigestSize) == 0;
  sodium_memzero(digest, sizeof digest);
  return same;
}

}  // namespace stikora::PasswordDigest
