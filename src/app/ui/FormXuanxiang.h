#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;

namespace stikora {

// The options dialog: what to do at start (open the last label, custom label, empty label),
// the interface language and how overlapping objects are drawn (transparent or XOR).
class TFormxuanxiang : public QDialog {
  Q_OBJECT

 public:
  explicit TFormxuanxiang(QWidget* parent = nullptr);

  void SetValues(int startOption, int languageIndex, int overlapMode);
  int StartOption() const;
  // The language index of the chosen list entry (traditional Chinese becomes the Taiwan file
  // on systems whose default language is "0404").
  int ChosenLanguageIndex() const;
  int OverlapMode() const;

  QComboBox* LanguageBox() const { return language_; }

 private:
  QButtonGroup* start_;
  QComboBox* language_;
  QButtonGroup* overlap_;
};

}  // namespace stikora
