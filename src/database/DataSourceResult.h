#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace stikora {

// What the data source dialog hands back when it is confirmed.
struct TDataSourceResult {
  bool Accepted = false;   // the statement opened in the dialog
  QString Connection;      // the connection string to open
  QString Statement;       // in the stored form
  QVariantList Values;     // bound to the statement's "?" in order
  QByteArray Settings;     // the dialog's settings block; empty when no table was selected
};

}  // namespace stikora
