#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QListWidget;

namespace stikora {

// The start dialog: open a recent label, open another label or create an empty one, and
// "do not show again".
class TMainfirst : public QDialog {
  Q_OBJECT

 public:
  enum TChoice { chRecent = 0, chOpen = 1, chNew = 2 };

  // `recent` lists the recent labels, most recent first; `preferred` is the choice shown first
  // (the recent list only when it has entries).
  TMainfirst(const QStringList& recent, TChoice preferred, QWidget* parent = nullptr);

  TChoice Choice() const;
  // The chosen recent label, empty unless Choice() is chRecent.
  QString RecentPath() const;
  bool DoNotShowAgain() const;

  QListWidget* RecentList() const { return list_; }
  QButtonGroup* Choices() const { return choices_; }
  QCheckBox* DoNotShowBox() const { return doNotShow_; }

 private:
  QStringList recent_;
  QButtonGroup* choices_;
  QListWidget* list_;
  QCheckBox* doNotShow_;
};

}  // namespace stikora
