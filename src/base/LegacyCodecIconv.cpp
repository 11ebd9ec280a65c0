// Encoding conversion through the C library's iconv.
#include <iconv.h>

#include <cerrno>

#include "base/LegacyCodec.h"

namespace stikora {
namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte), so that a
// character the target cannot hold is skipped whole.
int Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool ConvertEncoding(const char* from, const char* to, const QByteArray& in, QByteArray& out, bool* lossy) {
  out.clear();
  if (lossy) *lossy = false;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  const bool fromUtf8 = qstricmp(from, "UTF-8") == 0;
  QByteArray buffer(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  while (true) {
    char* dst = buffer.data();
    size_t dstLeft = static_cast<size_t>(buffer.size());
    const size_t rc = iconv(cd, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
    const int err = errno;
    out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(dstLeft));
    if (rc != static_cast<size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    if (err == E2BIG) continue;  // the buffer was emptied into out; go on
    // EILSEQ (cannot be represented or invalid) or EINVAL (cut short at the end): skip one
    // character of the input and put "?" in its place.
    size_t skip = fromUtf8 ? static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(*src))) : 1;
    if (err == EINVAL || skip > srcLeft) skip = srcLeft;
    src += skip;
    srcLeft -= skip;
    out.append('?');
    if (lossy) *lossy = true;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state after the gap
    if (srcLeft == 0) break;
  }
  // Return a stateful encoding to its initial state.
  char* dst = buffer.data();
  size_t dstLeft = static_cast<size_t>(buffer.size());
  if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1))
    out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(dstLeft));
  iconv_close(cd);
  return true;
}

}  // namespace stikora
