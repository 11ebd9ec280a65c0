#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/Language.h"

namespace stikora::test {

// Points the data and configuration folders at a private temporary folder for one test and
// puts the language index and the environment back afterwards.
class LanguageFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedData_ = qgetenv("STIKORA_DATA_DIR");
    savedConfig_ = qgetenv("STIKORA_CONFIG_DIR");
    savedIndex_ = LanguageIndex();
    qputenv("STIKORA_DATA_DIR", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("STIKORA_CONFIG_DIR", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(dir_.filePath(QStringLiteral("data/Language")));
  }
  void TearDown() override {
    qputenv("STIKORA_DATA_DIR", savedData_);
    qputenv("STIKORA_CONFIG_DIR", savedConfig_);
    SetLanguageIndex(savedIndex_);
  }

  // Writes Language/<baseName>.lan in the private data folder and returns its path.
  QString WriteLanguage(const QString& baseName, const QByteArray& contents) {
    return WriteFile(QStringLiteral("data/Language/") + baseName + QStringLiteral(".lan"), contents);
  }
  QString WriteFile(const QString& relative, const QByteArray& contents) {
    const QString path = dir_.filePath(relative);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contents);
    return path;
  }
  QString Path(const QString& relative) const { return dir_.filePath(relative); }

 private:
  QTemporaryDir dir_;
  QByteArray savedData_;
  QByteArray savedConfig_;
  int savedIndex_ = 0;
};

}  // namespace stikora::test
