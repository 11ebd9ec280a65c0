// Mutations of workbooks that stay workbooks: one part of the archive is changed and the
// archive written anew with its checksums, so that the reader gets past the archive and into
// the XML. Now and then the archive bytes themselves are changed instead.
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace {

struct TPart {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

bool ReadParts(const std::uint8_t* data, size_t size, std::vector<TPart>* parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (!source) return false;
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!zip) {
    zip_source_free(source);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > (1u << 20))
      continue;
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!f) continue;
    TPart part{st.name, std::vector<std::uint8_t>(st.size)};
    const zip_int64_t got = zip_fread(f, part.bytes.data(), st.size);
    zip_fclose(f);
    if (got < 0) continue;
    part.bytes.resize(static_cast<size_t>(got));
    parts->push_back(std::move(part));
  }
  zip_discard(zip);
  return !parts->empty();
}

// The parts as a stored (uncompressed) archive; empty when it would not fit.
std::vector<std::uint8_t> WriteParts(const std::vector<TPart>& parts, size_t maxSize) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) return {};
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_source_free(target);
    return {};
  }
  zip_source_keep(target);
  for (const TPart& part : parts) {
    zip_source_t* source = zip_source_buffer(zip, part.bytes.data(), part.bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, part.name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      continue;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  std::vector<std::uint8_t> out;
  if (zip_close(zip) != 0) {
    zip_discard(zip);
  } else if (zip_source_open(target) == 0) {
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size <= maxSize) {
      out.resize(st.size);
      if (zip_source_read(target, out.data(), st.size) != static_cast<zip_int64_t>(st.size)) out.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  return out;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  std::vector<TPart> parts;
  if (random() % 8 == 0 || !ReadParts(data, size, &parts)) return LLVMFuzzerMutate(data, size, maxSize);
  TPart& part = parts[random() % parts.size()];
  // Room to grow, within what the whole input may take.
  const size_t room = part.bytes.size() + std::max<size_t>(64, maxSize / 8);
  part.bytes.resize(room);
  part.bytes.resize(LLVMFuzzerMutate(part.bytes.data(), part.bytes.size() - std::max<size_t>(64, maxSize / 8), room));
  const std::vector<std::uint8_t> out = WriteParts(parts, maxSize);
  if (out.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}
