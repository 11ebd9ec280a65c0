#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it.
#include <string>

namespace stikora::test {

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  bool Valid() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `text` to `path`, creating its folder. False on failure.
bool WriteFile(const std::string& path, const std::string& text);
// The whole file, or an empty text when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace stikora::test
