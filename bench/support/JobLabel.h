#pragma once

#include "support/BenchLabel.h"
#include "support/SampleLogo.h"

#include "barcode/OABarCode.h"
#include "data/VariableKind.h"
#include "objects/OAImage.h"
#include "objects/OAText.h"

namespace stikora::bench {

// The label of the print benchmarks, 100 × 60 mm at 203 dpi: a counter text, a Code 128 bound to
// the database field "code" and a fixed logo.
inline std::unique_ptr<TLabelDocument> JobLabel() {
  auto doc = EmptyBenchLabel();

  TVariableTables& vars = doc->Variables();
  vars.AddVariable(vkCounter);
  vars.Counters[0].CurrentValue = QStringLiteral("000001");
  vars.Counters[0].Limit = QStringLiteral("999999");
  vars.DatabaseFields.push_back(TDatabaseFieldVar{.FieldName = QStringLiteral("code")});

  auto text = std::make_unique<TOAText>(&doc->Objects());
  text->SetText(QStringLiteral("000001"));
  text->SetFontSizePt(14);
  text->SetAbsLeft(5);
  text->SetAbsTop(5);
  text->SetVarType(vkCounter);
  text->SetVarName(vars.Counters[0].Name);
  doc->AddObject(std::move(text));

  auto barcode = std::make_unique<TOABarCode>(&doc->Objects());
  barcode->SetBarCodeType(bcCode128);
  barcode->SetText(QStringLiteral("STK-000000"));
  barcode->SetBarHeight(80);
  barcode->SetAbsLeft(5);
  barcode->SetAbsTop(20);
  barcode->SetVarType(vkDatabaseField);
  barcode->SetVarName(QStringLiteral("code"));
  doc->AddObject(std::move(barcode));

  auto image = std::make_unique<TOAImage>(&doc->Objects());
  image->SetOrgPicture(test::SampleLogo(2));
  image->SetAbsLeft(60);
  image->SetAbsTop(25);
  image->SetAbsWidth(30);
  image->SetAbsHeight(15);
  doc->AddObject(std::move(image));
  return doc;
}

// The value of "code" in row i of the benchmarks' data.
inline QString JobCode(int i) { return QStringLiteral("STK-%1").arg(i, 6, 10, QLatin1Char('0')); }

}  // namespace stikora::bench
