#include "IniFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace stikora::kel {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool TIniFile::Load(const std::string& path) {
  sections_.clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Parse(text.rfind("\xEF\xBB\xBF", 0) == 0 ? std::string_view(text).substr(3) : std::string_view(text));
  return true;
}

void TIniFile::Parse(std::string_view text) {
  Section* current = nullptr;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const auto close = line.find(']');
      if (close == std::string_view::npos) continue;
      sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
      current = &sections_.back();
      continue;
    }
    const auto equals = line.find('=');
    if (!current || equals == std::string_view::npos) continue;
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\'')))
      value = value.substr(1, value.size() - 2);
    current->entries.push_back({std::string(Trim(line.substr(0, equals))), std::string(value)});
  }
}

template <class Sections>
auto TIniFile::Find(Sections& sections, std::string_view name) -> decltype(&sections.front()) {
  for (auto& s : sections)
    if (SameName(s.name, name)) return &s;
  return nullptr;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
  if (const Section* s = Find(sections_, section))
    for (const Entry& e : s->entries)
      if (SameName(e.key, key)) return e.value;
  return std::nullopt;
}

bool TIniFile::HasSection(std::string_view section) const { return Find(sections_, section) != nullptr; }

void TIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = Find(sections_, section);
  if (!s) {
    sections_.push_back({std::string(section), {}});
    s = &sections_.back();
  }
  for (Entry& e : s->entries)
    if (SameName(e.key, key)) {
      e.value = value;
      return;
    }
  s->entries.push_back({std::string(key), std::string(value)});
}

bool TIniFile::Save(const std::string& path) const {
  std::ostringstream text;
  for (const Section& s : sections_) {
    text << '[' << s.name << "]\n";
    for (const Entry& e : s.entries) text << e.key << '=' << e.value << '\n';
    text << '\n';
  }
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out.flush()) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace stikora::kel
