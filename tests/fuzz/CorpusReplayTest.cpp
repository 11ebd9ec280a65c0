// Replays every input the fuzzers kept (fuzz/corpus/<reader>/) through its reader: none may
// crash or break a promise of the reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzInputs.h"

namespace stikora::fuzz {
namespace {

class CorpusReplay : public ::testing::TestWithParam<TReader> {};

TEST_P(CorpusReplay, EveryKeptInputReadsWithoutFault) {
  const QDir corpus(QStringLiteral(STIKORA_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(GetParam().name));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty()) << "no corpus for " << GetParam().name;
  for (const QString& name : files) {
    QFile f(corpus.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(GetParam().feed(f.readAll()).toStdString(), "") << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(Readers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stikora::fuzz
