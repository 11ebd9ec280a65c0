#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

#include "base/LegacyCodePage.h"
#include "document/LabelDocument.h"
#include "document/PrinterSettingRecord.h"
#include "document/ProgramDefaults.h"
#include "printing/CommandPort.h"
#include "printing/PrintContext.h"
#include "support/PlainLabel.h"

namespace stikora::test {

// A headless document at 100 % on an 80 × 60 mm label at 203 dpi, and a print context that
// keeps everything sent in memory.
struct CommandFixture : ::testing::Test {
  TMemoryCommandPort port;
  TPrinterSetting current;  // the program-wide current setting
  TPrintContext ctx;
  std::unique_ptr<TLabelDocument> doc;

  void SetUp() override {
    ProgramDefaults() = TProgramDefaults();
    SetLegacyCodePage(QStringLiteral("CP1252"));
    ctx.SetPort(port);
    ctx.SetCurrentSetting(current);
    doc = PlainLabel(800, 600);
  }
  void TearDown() override { SetLegacyCodePage(QString()); }

  template <typename T>
  T& Add() {
    return static_cast<T&>(*doc->AddObject(std::make_unique<T>(&doc->Objects())));
  }
  void SetSetting(const std::function<void(TPrinterSetting&)>& change) {
    TPrinterSetting s = doc->PrinterSetting();
    change(s);
    doc->SetPrinterSetting(s);
  }
};

// The command lines of a stream, split after each LF (line ends kept).
inline QList<QByteArray> Lines(const QByteArray& bytes) {
  QList<QByteArray> out;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    end = end < 0 ? bytes.size() : end + 1;
    out.push_back(bytes.mid(start, end - start));
    start = end;
  }
  return out;
}

// A stored graphic as the printer receives it.
struct StoredGraphic {
  QByteArray name;
  QByteArray pcx;
};

// Where a "GM" download starts in a stream, and where its PCX bytes start and end.
struct DownloadSpan {
  qsizetype command, pcx, end;
  QByteArray name;
};
inline QList<DownloadSpan> DownloadSpans(const QByteArray& bytes) {
  QList<DownloadSpan> out;
  qsizetype at = 0;
  while ((at = bytes.indexOf("GM\"", at)) >= 0) {
    const qsizetype nameEnd = bytes.indexOf('"', at + 3);
    const qsizetype lf = bytes.indexOf('\n', nameEnd);
    const int size = bytes.mid(nameEnd + 1, lf - nameEnd - 1).toInt();
    out.push_back({at, lf + 1, lf + 1 + size, bytes.mid(at + 3, nameEnd - at - 3)});
    at = lf + 1 + size;
  }
  return out;
}

// Every "GM" download in a stream, with its PCX bytes taken by the size it announces.
inline QList<StoredGraphic> Downloads(const QByteArray& bytes) {
  QList<StoredGraphic> out;
  for (const DownloadSpan& d : DownloadSpans(bytes)) out.push_back({d.name, bytes.mid(d.pcx, d.end - d.pcx)});
  return out;
}

// The stream with the PCX payloads taken out (for searching its text).
inline QByteArray WithoutPictures(const QByteArray& bytes) {
  QByteArray out;
  qsizetype at = 0;
  for (const DownloadSpan& d : DownloadSpans(bytes)) {
    out += bytes.mid(at, d.pcx - at);
    at = d.end;
  }
  return out + bytes.mid(at);
}

// An independent reader of 1-bit run-length PCX files: a count byte (top two bits set) repeats
// the byte after it, any other byte stands for itself. Set bits are white. A null image when the
// file is not a well-formed 1-bit PCX file.
inline QImage DecodePcx(const QByteArray& pcx) {
  if (pcx.size() < 128) return {};
  auto u8 = [&](int i) { return static_cast<uchar>(pcx[i]); };
  auto u16 = [&](int i) { return u8(i) | u8(i + 1) << 8; };
  if (u8(0) != 10 || u8(2) != 1 || u8(3) != 1 || u8(65) != 1) return {};
  const int width = u16(8) - u16(4) + 1;
  const int height = u16(10) - u16(6) + 1;
  const int rowBytes = u16(66);
  QByteArray plain;
  plain.reserve(qsizetype(rowBytes) * height);
  for (int i = 128; i < pcx.size() && plain.size() < qsizetype(rowBytes) * height;) {
    const uchar b = u8(i++);
    if ((b & 0xC0) == 0xC0) {
      if (i >= pcx.size()) return {};
      plain.append(b & 0x3F, static_cast<char>(u8(i++)));
    } else {
      plain.append(static_cast<char>(b));
    }
  }
  if (plain.size() < qsizetype(rowBytes) * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool white = static_cast<uchar>(plain[y * rowBytes + x / 8]) & (0x80 >> (x % 8));
      image.setPixel(x, y, white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  return image;
}

}  // namespace stikora::test
