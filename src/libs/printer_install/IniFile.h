#pragma once
// A small INI file: read as the Windows profile functions read (section and key names without
// letter case, values trimmed and freed of one pair of enclosing quotes), written back whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stikora::kel {

class TIniFile {
 public:
  // False when the file cannot be read (it then reads as empty). Files over 1 MiB are refused.
  bool Load(const std::string& path);
  // Writes through a temporary file beside `path`, creating the folders on the way.
  bool Save(const std::string& path) const;

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  template <class Sections>
  static auto Find(Sections& sections, std::string_view name) -> decltype(&sections.front());
  void Parse(std::string_view text);

  std::vector<Section> sections_;
};

}  // namespace stikora::kel
