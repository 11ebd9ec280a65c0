#include "data/VariableTables.h"

#include <QDate>

#include "base/Messages.h"
#include "data/DateTimePattern.h"

namespace stikora {
namespace {

const QString kConstPrefix = QStringLiteral("<CONST>");

// A chain of formulas naming each other must end; deeper operands count as empty.
constexpr int kMaxFormulaDepth = 8;

QString Prefix(int kind) {
  switch (kind) {
    case vkDate: return QStringLiteral("Date");
    case vkTime: return QStringLiteral("Time");
    case vkCounter: return QStringLiteral("Counter");
    case vkFormula: return QStringLiteral("Formula");
    default: return {};
  }
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int DaysIn(int y, int m) { return QDate(y, m, 1).daysInMonth(); }

// Moves a date by whole months, keeping the day where the target month allows it.
QDate AddMonths(QDate d, int c) {
  int y = d.year(), m = d.month(), day = d.day();
  if (c < 0) {
    const int a = -c;
    if (a < m) {
      m -= a;
    } else {
      y -= (a + 12) / 12;
      m = m + 12 - (a % 12);
    }
  } else {
    y += c / 12;
    m += c % 12;
    if (m > 12) {
      ++y;
      m -= 12;
    }
  }
  if (day >= DaysIn(y, m)) day = DaysIn(y, m);
  return QDate(y, m, day);
}

QDate AddYears(QDate d, int years) {
  const int y = d.year() + years;
  int day = d.day();
  if (day >= DaysIn(y, d.month())) day = DaysIn(y, d.month());
  return QDate(y, d.month(), day);
}

}  // namespace

QDate ApplyDateOffsets(QDate d, int dayOffset, int monthOffset, int yearOffset) {
  if (dayOffset != 0) d = d.addDays(dayOffset);
  if (monthOffset != 0) d = AddMonths(d, monthOffset);
  if (yearOffset != 0) d = AddYears(d, yearOffset);
  return d;
}

QString TVariableTables::DefaultPattern(int kind, int formatIndex) {
  const QString section = kind == vkDate ? QStringLiteral("Common1") : QStringLiteral("Common2");
  return Msg(section, QStringLiteral("message%1").arg(formatIndex + 1), QString());
}

int TVariableTables::Count(int kind) const {
  switch (kind) {
    case vkDatabaseField: return static_cast<int>(DatabaseFields.size());
    case vkDate: return static_cast<int>(Dates.size());
    case vkTime: return static_cast<int>(Times.size());
    case vkCounter: return static_cast<int>(Counters.size());
    case vkFormula: return static_cast<int>(Formulas.size());
    default: return 0;
  }
}

QString TVariableTables::NameOf(int kind, int index) const {
  if (index < 1 || index > Count(kind)) return {};
  const size_t i = static_cast<size_t>(index - 1);
  switch (kind) {
    case vkDatabaseField: return DatabaseFields[i].FieldName;
    case vkDate: return Dates[i].Name;
    case vkTime: return Times[i].Name;
    case vkCounter: return Counters[i].Name;
    case vkFormula: return Formulas[i].Name;
    default: return {};
  }
}

QString TVariableTables::NewVariableName(int kind) const {
  const QString prefix = Prefix(kind);
  if (prefix.isEmpty()) return {};
  for (int n = 1;; ++n) {
    const QString candidate = prefix + QString::number(n);
    bool taken = false;
    for (int i = 1; i <= Count(kind) && !taken; ++i) taken = NameOf(kind, i) == candidate;
    if (!taken) return candidate;
  }
}

int TVariableTables::AddVariable(int kind) {
  if (Prefix(kind).isEmpty() || Count(kind) >= kMaxRecords) return 0;
  const QString name = NewVariableName(kind);
  switch (kind) {
    case vkDate: Dates.push_back(TDateVar{.Name = name}); break;
    case vkTime: Times.push_back(TTimeVar{.Name = name}); break;
    case vkCounter: Counters.push_back(TCounterVar{.Name = name}); break;
    case vkFormula: Formulas.push_back(TFormulaVar{.Name = name}); break;
  }
  return Count(kind);
}

bool TVariableTables::RemoveVariable(int kind, int index) {
  if (index < 1 || index > Count(kind)) return false;
  const auto at = [index](auto& v) { v.erase(v.begin() + (index - 1)); };
  switch (kind) {
    case vkDatabaseField: at(DatabaseFields); break;
    case vkDate: at(Dates); break;
    case vkTime: at(Times); break;
    case vkCounter: at(Counters); break;
    case vkFormula: at(Formulas); break;
    default: return false;
  }
  return true;
}

int TVariableTables::FindVariable(int kind, const QString& name) const {
  if (kind == vkFormula && name.startsWith(kConstPrefix, Qt::CaseInsensitive)) {
    for (size_t i = 0; i < Formulas.size(); ++i)
      if (SameName(Formulas[i].Expression, name)) return static_cast<int>(i + 1);
    return 0;
  }
  for (int i = 1; i <= Count(kind); ++i)
    if (SameName(NameOf(kind, i), name)) return i;
  return 0;
}

bool TVariableTables::VariableExists(const QString& name, int kind) const {
  if (kind == vkFixed || kind > vkFormula) return true;
  if (kind < vkFixed) return false;
  const QString wanted = name.trimmed().toUpper();
  for (int i = 1; i <= Count(kind); ++i)
    if (NameOf(kind, i).trimmed().toUpper() == wanted) return true;
  return false;
}

bool TVariableTables::IsVariableUsed(int kind, int index, const std::vector<TBinding>& bindings) const {
  const QString name = NameOf(kind, index);
  if (name.isEmpty()) return false;
  for (const TBinding& b : bindings)
    if (b.VarType == kind && b.VarName == name) return true;
  for (const TFormulaVar& f : Formulas) {
    QString expression = f.Expression;
    expression.remove(QLatin1Char(' '));
    if (expression.contains(name)) return true;
  }
  return false;
}

QString TVariableTables::GetVariableValue(const QString& name, int kind) const { return Value(name, kind, 0); }

QString TVariableTables::Value(const QString& name, int kind, int depth) const {
  if (kind == vkFixed) {
    const qsizetype gt = name.indexOf(QLatin1Char('>'));
    return gt < 0 ? name : name.mid(gt + 1);
  }
  const int i = FindVariable(kind, name);
  const size_t at = static_cast<size_t>(i - 1);
  switch (kind) {
    case vkDatabaseField: {
      QString value;
      if (i > 0 && Fields && Fields->IsOpen()) value = FormatValue(Fields->FieldText(DatabaseFields[at].FieldName), DatabaseFields[at].Format);
      if (i > 0 && DatabaseFields[at].TrimValue == 1) value = value.trimmed();
      return value.isEmpty() ? QStringLiteral(" ") : value;
    }
    case vkDate: return i > 0 ? DateValue(Dates[at]) : QString();
    case vkTime: return i > 0 ? TimeValue(Times[at]) : QString();
    case vkCounter: return i > 0 ? FormatValue(Counters[at].CurrentValue, Counters[at].Format) : QString();
    case vkFormula: return i > 0 ? FormulaValue(Formulas[at], depth) : QString();
    default: return {};
  }
}

QString TVariableTables::DateValue(const TDateVar& v) const {
  QDateTime now = Clock();
  now.setDate(ApplyDateOffsets(now.date(), v.DayOffset, v.MonthOffset, v.YearOffset));
  return FormatDateTimePattern(Pattern(vkDate, v.FormatIndex), now);
}

QString TVariableTables::TimeValue(const TTimeVar& v) const {
  const QDateTime when = Clock().addSecs(static_cast<qint64>(v.MinuteOffset) * 60 + static_cast<qint64>(v.HourOffset) * 3600);
  return FormatDateTimePattern(Pattern(vkTime, v.FormatIndex), when);
}

int TVariableTables::OperandKind(const QString& operand) const {
  if (operand.startsWith(kConstPrefix, Qt::CaseInsensitive)) return vkFixed;
  const QString wanted = operand.trimmed().toUpper();
  for (int kind : {vkDatabaseField, vkDate, vkTime, vkFormula, vkCounter})
    for (int i = 1; i <= Count(kind); ++i)
      if (NameOf(kind, i).trimmed().toUpper() == wanted) return kind;
  return vkFixed;
}

QString TVariableTables::FormulaValue(const TFormulaVar& v, int depth) const {
  const QString e = v.Expression.trimmed();
  if (e.isEmpty() || depth >= kMaxFormulaDepth) return {};
  QString joined;
  for (const QString& operand : e.split(QLatin1Char('+'))) {
    const int kind = OperandKind(operand);
    joined += Value(kind == vkFixed ? operand : operand.trimmed(), kind, depth + 1);
  }
  return FormatValue(joined, v.Format);
}

QString VariableKindWord(int kind) {
  switch (kind) {
    case vkDatabaseField: return Msg(QStringLiteral("All"), QStringLiteral("shujukubianliang"), QStringLiteral("database variable"));
    case vkDate: return Msg(QStringLiteral("All"), QStringLiteral("riqi"), QStringLiteral("Date"));
    case vkTime: return Msg(QStringLiteral("All"), QStringLiteral("shijian"), QStringLiteral("Time"));
    case vkCounter: return Msg(QStringLiteral("All"), QStringLiteral("jishuqi"), QStringLiteral("Counter"));
    case vkFormula: return Msg(QStringLiteral("All"), QStringLiteral("gongshi"), QStringLiteral("Formula"));
    default: return {};
  }
}

QString DisplayName(int kind, const QString& name) {
  if (kind == vkDatabaseField) return name;
  return VariableKindWord(kind) + name.right(1);
}

QString NormalizeFormulaText(const QString& expression) {
  QString out = expression;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u == 0xFF0B) c = QLatin1Char('+');
    else if (u >= 0xFF10 && u <= 0xFF19) c = QChar(u'0' + (u - 0xFF10));
    else if (u == 0x3000) c = QLatin1Char(' ');
  }
  return out;
}

bool ValidateFormula(const TVariableTables& tables, const QString& expression, const QString& ownName) {
  const QString e = NormalizeFormulaText(expression);
  if (e.trimmed().isEmpty()) return false;
  for (const QString& raw : e.split(QLatin1Char('+'))) {
    const QString operand = raw.trimmed();
    if (operand.startsWith(kConstPrefix, Qt::CaseInsensitive)) continue;
    if (operand.isEmpty() || SameName(operand, ownName.trimmed())) return false;
    bool known = false;
    for (int kind : {vkDatabaseField, vkDate, vkTime, vkCounter, vkFormula})
      known = known || tables.VariableExists(operand, kind);
    if (!known) return false;
  }
  return true;
}

}  // namespace stikora
