#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "database/DataSourceSettings.h"

namespace stikora {

// A field or table name in square brackets, as statements are stored ("]" doubled).
QString Bracketed(const QString& name);

// The generated statement: "Select " + every field in brackets joined by "," + "From " + the
// bracketed table, e.g. Select [A],[B]From [Sheet1$]. Conditions add " Where " with one "?"
// per value, sort entries add " Order By "; the values themselves are bound when the
// statement runs (BoundValues), so that no value can change the statement.
QString SelectStatement(const QStringList& fields, const QString& table,
                        const std::vector<TFilterCondition>& conditions = {},
                        const std::vector<TSortEntry>& sortEntries = {});

// The values to bind for the conditions, in order: text without the double quotes the dialog
// keeps it in; a number as a number when the field holds numbers (isNumeric, when given, says
// which do), else as its text, so that 007 still finds "007" in a text field.
QVariantList BoundValues(const std::vector<TFilterCondition>& conditions,
                         const std::function<bool(const QString& field)>& isNumeric = {});

// How the dialog keeps a value: integers and decimal numbers as typed, any other text in
// double quotes.
QString StoredFilterValue(const QString& typed);

// The display texts of the filter and sort pages: "(A = 12) and (B LIKE "x%")" and
// "A Asc,B Desc".
QString ConditionText(const std::vector<TFilterCondition>& conditions);
QString SortText(const std::vector<TSortEntry>& sortEntries);

// The statement with every bracketed name replaced by the quoting of the driver in use;
// string literals, names already quoted and comments stay as they are.
QString WithDriverQuoting(const QString& statement, const std::function<QString(const QString&)>& quote);

// Number of "?" parameters outside literals, quoted names and brackets.
int ParameterCount(const QString& statement);

}  // namespace stikora
