#include "service/PublicErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace stikora {

TPublicErrors::TPublicErrors(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (clean == QLatin1String("/")) continue;
    folders_ << clean + u'/';
    // A folder reached through a link may be named either way in a message.
    const QString canonical = QFileInfo(clean).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != clean) folders_ << canonical + u'/';
  }
  // The deepest folder first: a spool inside the labels folder keeps no part of it.
  std::sort(folders_.begin(), folders_.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString TPublicErrors::Text(const QString& text) const {
  QString out = text;
  for (const QString& folder : folders_) out.replace(folder, QString());
  // Any other absolute path of this machine keeps only its file name. Device files stay: they
  // name the printer port the client chose. Request paths ("/labels/x") name no folder here.
  static const QRegularExpression path(QStringLiteral("(?<![\\w.~-])(/[^\\s\"',;:()/]+)((?:/[^\\s\"',;:()/]+)+)"));
  QString result;
  qsizetype at = 0;
  for (auto it = path.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    result += out.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const QString first = m.captured(1);
    if (first != QLatin1String("/dev") && QFileInfo(first).isDir()) {
      result += m.captured(0).section(u'/', -1);
    } else {
      result += m.captured(0);
    }
  }
  return result + out.mid(at);
}

QJsonValue TPublicErrors::Json(const QJsonValue& value) const {
  if (value.isArray()) {
    QJsonArray array;
    for (const QJsonValue& item : value.toArray()) array.append(Json(item));
    return array;
  }
  if (!value.isObject()) return value;
  QJsonObject object = value.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.value().isString() && (it.key() == QLatin1String("error") || it.key() == QLatin1String("lastError")))
      it.value() = Text(it.value().toString());
    else if (it.value().isArray() || it.value().isObject())
      it.value() = Json(it.value());
  }
  return object;
}

}  // namespace stikora
