#pragma once
// Every reader of outside input, fed one input the way the program reads it. The fuzz targets
// and the corpus replay test share these, so a corpus file means the same to both.
#include <QByteArray>
#include <QString>
#include <vector>

namespace stikora::fuzz {

struct TReader {
  const char* name;  // the target's name and its corpus folder under fuzz/corpus/
  // Reads the input; an empty result, or a sentence saying which promise of the reader broke.
  QString (*feed)(const QByteArray& input);
};

const std::vector<TReader>& Readers();
const TReader* FindReader(const QString& name);

}  // namespace stikora::fuzz
