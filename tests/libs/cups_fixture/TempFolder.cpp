/*
 * Creates a uniquely named temporary folder that lives as long as its object, and reads and writes
 * whole files in binary mode, so bytes pass unchanged.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace stikora::test {

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stikora-libs-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty, so Valid is false and the
  // destructor removes nothing.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  if (Valid()) std::filesystem::remove_all(path_, ec);
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace stikora::test
