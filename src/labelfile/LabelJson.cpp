/*
 * Converts a document to its JSON description and back, with a pair of functions for most
 * sections. Reading checks the shape of the object sections first, then applies the parts to the
 * document one after another, so a failure further on leaves the earlier parts applied. The order
 * matters: the zoom must stand before objects are built with it, and variables must be read before
 * bound objects are set up. Raw bytes are written beside the named fields of header and printer
 * setting; on reading, the named fields win.
 */
#include "labelfile/LabelJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QtNumeric>

#include "data/BoundObjects.h"
#include "data/FieldsJson.h"
#include "document/LabelDocument.h"
#include "document/Zoom.h"
#include "labelfile/DataSourceJson.h"
#include "labelfile/LegacyBytesJson.h"
#include "labelfile/ObjectRecords.h"
#include "objects/OAControl.h"
#include "objects/ObjectClasses.h"

namespace stikora {

using namespace labelfile;

namespace {

// A number of the description outside the field tables, checked as a table's field is.
bool NumberMember(TFieldType type, const char* key, const QJsonValue& j, QString* error, double lo = -qInf(),
                  double hi = qInf()) {
  // Only the verdict is used; callers take the number from the JSON value again once it has
  // passed.
  return TakeFieldJson(type, 0, lo, hi, key, j, error).has_value();
}

QJsonObject SettingToJson(const TPrinterSetting& s) {
  // The raw bytes also carry whatever no entry of the field table names.
  QJsonObject out{{QStringLiteral("bytes"), HexToJson(s.ToBytes())}};
  FieldsToJson(s, TPrinterSetting::Fields(), out);
  return out;
}

// Starts from the setting passed in, replaces it by the raw bytes if given, then lays the named
// fields over it. To change one field of an exported label, editing that field is enough; the
// bytes may stay.
bool SettingFromJson(TPrinterSetting& s, const QJsonObject& in, QString* error) {
  if (in.contains(QStringLiteral("bytes"))) {
    const auto bytes = HexFromJson(in.value(QStringLiteral("bytes")), TPrinterSetting::kSize);
    // The comma operator stores the message and then yields false as the return value, a form used
    // throughout these functions.
    if (!bytes) return *error = QStringLiteral("printerSetting.bytes must be 40 bytes in hexadecimal"), false;
    s = TPrinterSetting::FromBytes(*bytes);
  }
  QString why;
  if (!FieldsFromJson(s, TPrinterSetting::Fields(), in, &why))
    return *error = QStringLiteral("printerSetting: ") + why, false;
  return true;
}

QJsonObject HeaderToJson(const TLabelDocument& d) {
  const THeaderBlock& h = d.HeaderBlock();
  // Written for information: HeaderFromJson does not read this member.
  return {{QStringLiteral("formatVersion"), h.Version()},
          {QStringLiteral("offlinePrint"), d.OfflinePrint()},
          {QStringLiteral("printPositionAdjust"), d.PrintPositionAdjust()},
          {QStringLiteral("fitMode"), d.FitMode()},
          {QStringLiteral("fitZoom"), d.FitZoom()},
          {QStringLiteral("bytes"), HexToJson(h.ToBytes())}};
}

bool HeaderFromJson(TLabelDocument& d, const QJsonObject& in, QString* error) {
  THeaderBlock h = d.HeaderBlock();
  if (in.contains(QStringLiteral("bytes"))) {
    const auto bytes = HexFromJson(in.value(QStringLiteral("bytes")), THeaderBlock::kSize);
    if (!bytes) return *error = QStringLiteral("header.bytes must be 48 bytes in hexadecimal"), false;
    h = THeaderBlock::FromBytes(*bytes);
  }
  // The document's block takes the bytes as given; named fields go only into the local copy below
  // and reach the document through the four setters. A bad field returns with the block already
  // replaced.
  d.SetHeaderBlock(h);
  for (const TByteField& f : {THeaderBlock::kOfflinePrint, THeaderBlock::kPrintPositionAdjust, THeaderBlock::kFitMode,
                              THeaderBlock::kFitZoom}) {
    const QJsonValue j = in.value(QLatin1String(f.key));
    // A field left out keeps the value from the bytes or, without those, from the document's
    // current block.
    if (j.isUndefined()) continue;
    QString why;
    if (!NumberMember(f.type, f.key, j, &why)) return *error = QStringLiteral("header: ") + why, false;
    SetByteFieldValue(h.Bytes, f, j.toInt());
  }
  d.SetOfflinePrint(h.OfflinePrint());
  d.SetPrintPositionAdjust(h.PrintPositionAdjust());
  d.SetFitMode(h.FitMode());
  d.SetFitZoom(h.FitZoom());
  return true;
}

QJsonObject PageToJson(const TPageSetup& p) { return FieldsToJson(p, TPageSetup::Fields()); }

bool PageFromJson(TPageSetup& p, const QJsonObject& in, QString* error) {
  QString why;
  if (!FieldsFromJson(p, TPageSetup::Fields(), in, &why)) return *error = QStringLiteral("page: ") + why, false;
  return true;
}

QJsonObject ObjectToJson(const TObjectKindRecord& kind, const TOAControl& object) {
  QJsonObject out{{QStringLiteral("kind"), QLatin1String(kind.jsonKind)}};
  kind.toJson(object, out);
  out.insert(QStringLiteral("notPrint"), NotPrintOf(object));
  return out;
}

bool ObjectFromJson(TLabelDocument& d, const QJsonObject& in, int index, QString* error) {
  const QString kindName = in.value(QStringLiteral("kind")).toString();
  const TObjectKindRecord* kind = KindRecordForJson(kindName);
  // A missing kind gives an empty name, which ends in the same error as an unknown one.
  const TObjectClass* cls = kind ? TObjectClasses::ForKind(kind->typeCode) : nullptr;
  if (!cls || !cls->construct)
    return *error = QStringLiteral("objects[%1]: unknown kind \"%2\"").arg(index).arg(kindName), false;
  // The object stays outside the document's list until everything about it was accepted; on an
  // error the unique_ptr deletes it.
  std::unique_ptr<TOAControl> object = cls->construct(&d.Objects());
  object->SetZoom(d.ZoomFactor());
  const QJsonValue notPrint = in.value(QStringLiteral("notPrint"));
  // toBool() would turn 1 or "true" into false without a word, and the object would be printed.
  // Only a missing member may default to false.
  if (!notPrint.isUndefined() && !notPrint.isBool())
    return *error = QStringLiteral("objects[%1]: \"notPrint\" must be true or false").arg(index), false;
  SetNotPrint(*object, notPrint.toBool());
  QString why;
  // Objects are read as those of the newest version, whatever version the header bytes carry.
  if (!kind->fromJson(*object, in, TReadContext{kVersion3400, d.ZoomFactor()}, &why))
    return *error = QStringLiteral("objects[%1]: %2").arg(index).arg(why), false;
  d.AddObject(std::move(object));
  return true;
}

}  // namespace

QJsonObject DocumentToJson(const TLabelDocument& d) {
  QJsonArray objects;
  // Objects without a kind record are skipped, so an index in this list can be lower than the
  // object's place in the document.
  for (const auto& object : d.Objects().Objects())
    if (const TObjectKindRecord* kind = KindRecordFor(*object)) objects.append(ObjectToJson(*kind, *object));
  return {{QStringLiteral("header"), HeaderToJson(d)},
          {QStringLiteral("printerModel"), d.PrinterModel()},
          {QStringLiteral("printerSetting"), SettingToJson(d.PrinterSetting())},
          {QStringLiteral("page"), PageToJson(d.PageSetup())},
          {QStringLiteral("zoomPercent"), d.ZoomPercent()},
          {QStringLiteral("objects"), objects},
          {QStringLiteral("variables"), VariablesToJson(d.Variables())},
          {QStringLiteral("dataSource"), DataSourceToJson(d)}};
}

bool DocumentFromJson(TLabelDocument& d, const QJsonObject& in, QString* error, const QString& baseDir) {
  QString scratch;
  // Lets the code below write its reason without testing for a null error.
  QString& why = error ? *error : scratch;
  auto section = [&](const char* key, QJsonObject& out) {
    const QJsonValue j = in.value(QLatin1String(key));
    // A missing section passes and leaves an empty object, which changes no field; an explicit
    // null is not undefined and is refused.
    if (j.isUndefined()) return true;
    if (!j.isObject()) return why = QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)), false;
    out = j.toObject();
    return true;
  };
  QJsonObject header, setting, pageJson, variables, source;
  // All five shapes are checked before the document is touched. For the data source that is all
  // this does, since DataSourceFromJson takes the whole description.
  if (!section("header", header) || !section("printerSetting", setting) || !section("page", pageJson) ||
      !section("variables", variables) || !section("dataSource", source))
    return false;
  if (!HeaderFromJson(d, header, &why)) return false;
  const QJsonValue model = in.value(QStringLiteral("printerModel"));
  if (!model.isUndefined()) {
    if (!NumberMember(TFieldType::U8, "printerModel", model, &why)) return false;
    d.SetPrinterModel(model.toInt());
  }
  // Edited as a copy, so a refused setting leaves the document's own unchanged; the page below is
  // handled likewise.
  TPrinterSetting printer = d.PrinterSetting();
  if (!SettingFromJson(printer, setting, &why)) return false;
  d.SetPrinterSetting(printer);
  TPageSetup page = d.PageSetup();
  if (!PageFromJson(page, pageJson, &why)) return false;
  d.SetPageSetup(page);
  const QJsonValue zoom = in.value(QStringLiteral("zoomPercent"));
  // A zoom out of range is an error here, while loading a label file moves it to the nearest
  // allowed one.
  if (!zoom.isUndefined() && !NumberMember(TFieldType::I32, "zoomPercent", zoom, &why, kMinZoom, kMaxZoom)) return false;
  d.SetZoom(zoom.toInt(d.ZoomPercent()));

  const QJsonValue objects = in.value(QStringLiteral("objects"));
  if (!objects.isUndefined() && !objects.isArray()) return why = QStringLiteral("\"objects\" must be a list"), false;
  const QJsonArray list = objects.toArray();
  // Checked before the first object is built, so a list that is too long adds none.
  if (list.size() > TLabelDocument::kMaxObjects)
    return why = QStringLiteral("a label holds at most %1 objects").arg(TLabelDocument::kMaxObjects), false;
  for (int i = 0; i < list.size(); ++i) {
    // Positions in these messages count from 0, as in the JSON list; the label file reader counts
    // objects from 1.
    if (!list[i].isObject()) return why = QStringLiteral("objects[%1] must be an object").arg(i), false;
    if (!ObjectFromJson(d, list[i].toObject(), i, &why)) return false;
  }
  if (!VariablesFromJson(d.Variables(), variables, &why)) return false;
  if (!DataSourceFromJson(d, in, baseDir, &why)) return false;
  // As after loading a file: bound objects show their variable's value, or lose a binding to a
  // variable that does not exist.
  for (TOAControl* object : d.ObjectPointers()) SetUpBoundObject(*object, d.Variables());
  return true;
}

bool DocumentFromDescription(TLabelDocument& document, const QByteArray& description, const QString& path,
                             QString* error, const QString& baseDir) {
  // Comes before parsing, so an oversized description costs no parse. The shift turns bytes into
  // MB: 134217728 >> 20 is 128. Here error must not be null.
  if (description.size() > kMaxDescriptionBytes) {
    *error = QStringLiteral("a description holds at most %1 MB").arg(kMaxDescriptionBytes >> 20);
    return false;
  }
  QJsonParseError parse;
  const QJsonDocument json = QJsonDocument::fromJson(description, &parse);
  if (parse.error != QJsonParseError::NoError) {
    *error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
    return false;
  }
  if (!json.isObject()) {
    *error = QStringLiteral("a label description is a JSON object, not an array");
    return false;
  }
  // The document is reset only once the bytes have parsed as an object; the errors above leave it
  // as it was.
  document.NewFromDefaults(path);
  document.SetZoom(kInitialZoom);  // without a window there is nothing to fit to
  return DocumentFromJson(document, json.object(), error, baseDir);
}

}  // namespace stikora
