// Test entry: every suite runs inside a QApplication on the offscreen platform at 96 pixels
// per inch, so that widgets, fonts and painting behave the same on every machine.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "labelfile/LabelFile.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  if (qgetenv("STIKORA_SCREEN_PPI").isEmpty()) qputenv("STIKORA_SCREEN_PPI", "96");
  // Tests never touch the user's own settings, nor each other's: each run gets a private
  // configuration folder, even when the shell that started it names one.
  QTemporaryDir configDir;
  qputenv("STIKORA_CONFIG_DIR", configDir.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // As in the program entries: documents save through the label file writer.
  stikora::InstallLabelFileWriter();
  stikora::InstallObjectSnapshots();
  return RUN_ALL_TESTS();
}
