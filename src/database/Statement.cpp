/*
 * Builds parameterized queries from fields, filters and sort entries, and reads stored statements
 * back for the driver. Values never enter the generated text: SelectStatement writes one "?" per
 * condition and BoundValues yields one value per condition in the same order, so both must be
 * given the same list. WithDriverQuoting and ParameterCount share one scanner, Walk, which tells
 * bracketed names and quoted pieces from plain text and hands each kind to its own callback.
 */
#include "database/Statement.h"

#include <QRegularExpression>

namespace stikora {
namespace {

bool IsNumber(const QString& s) {
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+|\d+\.\d*|\.\d+)$)"));
  return number.match(s).hasMatch();
}

// Walks a statement piece by piece: plain text, quoted pieces (string literals in single
// quotes, names in double or back quotes, comments; handed over whole) and bracketed names.
struct TStatementVisitor {
  // The callbacks do nothing by default, so a caller sets just the kinds it needs.
  std::function<void(const QString&)> plain = [](const QString&) {};
  std::function<void(const QString&)> quoted = [](const QString&) {};
  std::function<void(const QString&)> name = [](const QString&) {};
};

// Calls the callbacks in statement order, collecting plain characters until another kind of piece
// begins. An unclosed quote or block comment runs to the end of the statement.
void Walk(const QString& s, const TStatementVisitor& v) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  QString plain;
  const auto flush = [&] {
    if (!plain.isEmpty()) v.plain(plain);
    plain.clear();
  };
  // Pending plain text goes out first, or the pieces would arrive out of order.
  const auto emitQuoted = [&](qsizetype stop) {
    flush();
    v.quoted(s.mid(i, stop - i));
    i = stop;
  };
  while (i < n) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
      qsizetype j = i + 1;
      while (j < n) {
        if (s[j] == c) {
          // A doubled quote belongs to the piece: 'it''s' is handed over as one.
          if (j + 1 < n && s[j + 1] == c) {
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      emitQuoted(std::min(j, n));
    } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
      // The newline is left out of the comment and goes on as plain text.
      const qsizetype end = s.indexOf(u'\n', i);
      emitQuoted(end < 0 ? n : end);
    } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
      emitQuoted(end < 0 ? n : end + 2);
    } else if (c == u'[') {
      QString name;
      qsizetype j = i + 1;
      bool closed = false;
      while (j < n) {
        if (s[j] == u']') {
          if (j + 1 < n && s[j + 1] == u']') {
            name += u']';
            j += 2;
            continue;
          }
          ++j;
          closed = true;
          break;
        }
        name += s[j++];
      }
      if (!closed) {  // not a name: the rest is text
        plain += s.mid(i);
        i = n;
        continue;
      }
      // The name is passed on without brackets and with "]]" reduced to "]", undoing Bracketed.
      flush();
      v.name(name);
      i = j;
    } else {
      plain += c;
      ++i;
    }
  }
  flush();
}

}  // namespace

QString Bracketed(const QString& name) {
  QString inner = name;
  inner.replace(u']', QStringLiteral("]]"));
  return u'[' + inner + u']';
}

QString SelectStatement(const QStringList& fields, const QString& table, const std::vector<TFilterCondition>& conditions,
                        const std::vector<TSortEntry>& sortEntries) {
  QStringList names;
  for (const QString& f : fields) names << Bracketed(f);
  QString s = "Select " + names.join(u',') + "From " + Bracketed(table);
  QStringList where;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const TFilterCondition& c = conditions[i];
    // An operator index without text falls back to "=", which keeps the condition complete.
    const QString op = FilterOperator(c.OperatorIndex).isEmpty() ? QStringLiteral("=") : FilterOperator(c.OperatorIndex);
    // The first condition is written without a joining word, so its OrJoin has no effect.
    const QString one = "(" + Bracketed(c.FieldName) + " " + op + " ?)";
    where << (i == 0 ? one : (c.OrJoin ? " or " : " and ") + one);
  }
  if (!where.isEmpty()) s += " Where " + where.join(QString());
  QStringList order;
  for (const TSortEntry& e : sortEntries) order << Bracketed(e.FieldName) + (e.Descending ? " Desc" : " Asc");
  if (!order.isEmpty()) s += " Order By " + order.join(u',');
  return s;
}

// Quotes inside the text are not doubled: a"b is kept as "a"b", and BoundValues takes off just the
// outer pair.
QString StoredFilterValue(const QString& typed) { return IsNumber(typed) ? typed : u'"' + typed + u'"'; }

QVariantList BoundValues(const std::vector<TFilterCondition>& conditions,
                         const std::function<bool(const QString& field)>& isNumeric) {
  QVariantList values;
  for (const TFilterCondition& c : conditions) {
    const QString v = c.Value;
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) {
      values << v.mid(1, v.size() - 2);
    } else if (IsNumber(v) && (!isNumeric || isNumeric(c.FieldName))) {
      bool isInteger = false;
      // 12 is bound as an integer; 1.5, or a whole number too large for 64 bits, fails this
      // conversion and is bound as a double.
      const qlonglong i = v.toLongLong(&isInteger);
      values << (isInteger ? QVariant(i) : QVariant(v.toDouble()));
    } else {
      values << v;
    }
  }
  return values;
}

QString ConditionText(const std::vector<TFilterCondition>& conditions) {
  QString text;
  for (size_t i = 0; i < conditions.size(); ++i) {
    const TFilterCondition& c = conditions[i];
    if (i > 0) text += c.OrJoin ? " or " : " and ";
    text += "(" + c.FieldName + " " + FilterOperator(c.OperatorIndex) + " " + c.Value + ")";
  }
  return text;
}

QString SortText(const std::vector<TSortEntry>& sortEntries) {
  QString text;
  for (const TSortEntry& e : sortEntries) text += e.FieldName + (e.Descending ? " Desc," : " Asc,");
  // Drops the comma after the last entry; without entries there is none to drop.
  text.chop(text.isEmpty() ? 0 : 1);
  return text;
}

QString WithDriverQuoting(const QString& statement, const std::function<QString(const QString&)>& quote) {
  QString out;
  TStatementVisitor v;
  // Both kinds are copied unchanged, so the output differs from the input in its bracketed names
  // alone.
  v.plain = v.quoted = [&](const QString& text) { out += text; };
  v.name = [&](const QString& name) { out += quote(name); };
  Walk(statement, v);
  return out;
}

int ParameterCount(const QString& statement) {
  int count = 0;
  TStatementVisitor v;
  // For [A?] = ? And [B] = '?' this counts 1, since the name and the literal never reach this
  // callback.
  v.plain = [&](const QString& text) { count += static_cast<int>(text.count(u'?')); };
  Walk(statement, v);
  return count;
}

}  // namespace stikora
