#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "data/VariableKind.h"
#include "data/VariableRecords.h"

namespace stikora {

// Where database-field values come from: the document's open query.
class TFieldSource {
 public:
  virtual ~TFieldSource() = default;
  virtual bool IsOpen() const = 0;
  // The named field of the current record as text.
  virtual QString FieldText(const QString& name) const = 0;
};

// One object's binding, as seen by the in-use check.
struct TBinding {
  int VarType = 0;
  QString VarName;
};

// The five variable tables of a label document, their naming, lookup and evaluation.
// Tables are 1-based in the interface (index 0 = not found), packed, and capped at 20 records
// for dates, times, counters and formulas.
class TVariableTables {
 public:
  static constexpr int kMaxRecords = 20;

  std::vector<TDatabaseFieldVar> DatabaseFields;
  std::vector<TDateVar> Dates;
  std::vector<TTimeVar> Times;
  std::vector<TCounterVar> Counters;
  std::vector<TFormulaVar> Formulas;

  // The clock for dates and times (tests set a fixed one).
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
  // Date (kind 2) and time (kind 3) patterns by format index, from the interface language.
  std::function<QString(int kind, int formatIndex)> Pattern = DefaultPattern;
  // The open query, or nullptr.
  const TFieldSource* Fields = nullptr;

  // Number of records of a kind (1..5).
  int Count(int kind) const;
  // Name of record index (1-based) of a kind; empty when out of range.
  QString NameOf(int kind, int index) const;

  // "Date"/"Time"/"Counter"/"Formula" + the smallest unused n (exact comparison).
  QString NewVariableName(int kind) const;
  // Appends a record with the defaults; returns its 1-based index, 0 when the kind has no
  // room (20 records) or is not one of date, time, counter, formula.
  int AddVariable(int kind);
  // Removes a record (1-based), moving the following ones down. False when out of range.
  bool RemoveVariable(int kind, int index);

  int FindVariable(int kind, const QString& name) const;
  bool VariableExists(const QString& name, int kind) const;
  // True when a bound object uses the record, or a formula mentions its name.
  bool IsVariableUsed(int kind, int index, const std::vector<TBinding>& bindings) const;

  QString GetVariableValue(const QString& name, int kind) const;

  // Section "Common1" (dates) or "Common2" (times), key "message" + (index + 1).
  static QString DefaultPattern(int kind, int formatIndex);

 private:
  QString DateValue(const TDateVar& v) const;
  QString TimeValue(const TTimeVar& v) const;
  QString FormulaValue(const TFormulaVar& v, int depth) const;
  QString Value(const QString& name, int kind, int depth) const;
  int OperandKind(const QString& operand) const;
};

// The day, month and year offsets of a date variable, applied in that order.
QDate ApplyDateOffsets(QDate date, int dayOffset, int monthOffset, int yearOffset);

// Kind word of the data-source tree and list boxes, from the interface language.
QString VariableKindWord(int kind);
// Kind word + the variable name's last character ("Date1" → "日期1").
QString DisplayName(int kind, const QString& name);

// Full-width plus, full-width digits and the ideographic space become their plain forms.
QString NormalizeFormulaText(const QString& expression);
// True when every "+" operand is a constant ("<const>…") or an existing variable name other
// than the formula's own.
bool ValidateFormula(const TVariableTables& tables, const QString& expression, const QString& ownName);

}  // namespace stikora
