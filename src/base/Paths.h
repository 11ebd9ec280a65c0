#pragma once

#include <QString>

namespace stikora {

// Where the program keeps its files. The user's configuration folder stands in for the
// program folder of writable files (settings, port names, password); the data folder holds
// what ships with the program (language files, samples, printer fonts, help).
class Paths {
 public:
  // $STIKORA_CONFIG_DIR, else $XDG_CONFIG_HOME/stikora, else ~/.config/stikora. Created on demand.
  static QString ConfigDir();
  // $STIKORA_DATA_DIR, else share/stikora beside the installed program, else the source tree's copy.
  static QString DataDir();
  // File inside the configuration folder.
  static QString ConfigFile(const QString& name);
  // File inside the data folder.
  static QString DataFile(const QString& name);
  // The INI file that stands in for the registry keys of the program.
  static QString RegistryFile();
};

}  // namespace stikora
