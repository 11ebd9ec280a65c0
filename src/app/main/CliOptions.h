#pragma once

#include <QString>
#include <QStringList>

namespace stikora {

// What the command line asked for.
struct TCliOptions {
  enum class Action { Help, Version, Error };
  Action action = Action::Help;
  QString error;  // set for Action::Error
};

TCliOptions ParseCliOptions(const QStringList& args);
QString CliUsage();

}  // namespace stikora
