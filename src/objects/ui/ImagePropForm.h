#pragma once

#include <QDialog>
#include <array>

#include "objects/ShapeProperties.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace stikora {

class TOAConfEdit;
class TOAImage;
class TObjectPreview;

// The image property dialog: where the picture comes from (a file or the clipboard), its
// processing (brightness, contrast, colour offsets, black and white, mirroring, inversion)
// shown live on a preview, and its size in millimetres or in percent of the picture's own size.
class TImagePropForm : public QDialog {
  Q_OBJECT

 public:
  // One processing row: a value box, its track bar, and the image property it sets.
  enum TAdjustment { adBright, adContrast, adBlue, adGreen, adRed, kAdjustmentCount };

  explicit TImagePropForm(QWidget* parent = nullptr);

  void SetValues(const TImageValues& values);
  TImageValues Values() const;

  // Takes a picture as the new one (what choosing a file or pasting does).
  void TakePicture(const QImage& picture);
  bool PictureChanged() const { return pictureChanged_; }

  TOAImage* Demo() const { return demo_; }
  QLineEdit* ValueBox(TAdjustment a) const { return boxes_[a]; }
  QSlider* TrackBar(TAdjustment a) const { return bars_[a]; }
  TOAConfEdit* eWidth() const { return eWidth_; }
  TOAConfEdit* eHeight() const { return eHeight_; }
  TOAConfEdit* eWidthR() const { return eWidthR_; }
  TOAConfEdit* eHeightR() const { return eHeightR_; }
  QCheckBox* CheckBoxWHRatio() const { return keepRatio_; }
  QCheckBox* CheckBoxOrgSize() const { return orgSize_; }
  QCheckBox* CheckBoxHor() const { return mirrorH_; }
  QCheckBox* CheckBoxVer() const { return mirrorV_; }
  QCheckBox* CheckBoxReverse() const { return invert_; }
  QComboBox* ComboBoxBW() const { return bw_; }
  QRadioButton* RadioWH() const { return radioWH_; }
  QRadioButton* RadioPercent() const { return radioPercent_; }
  QRadioButton* RadioButtonFile() const { return radioFile_; }
  QRadioButton* RadioButtonCutClip() const { return radioClip_; }
  QPushButton* ButtonSelectFile() const { return selectFile_; }
  QPushButton* ButtonCutClip() const { return paste_; }

 private:
  QWidget* BuildSource();
  QWidget* BuildAdjustments();
  QWidget* BuildSize();
  void ValueBoxChanged(TAdjustment a);
  void ApplyToDemo(TAdjustment a, int value);
  void UpdateSizeFields();
  void UpdateSourceButtons();
  void ChooseFile();
  void FitDemo();
  // The size coupling, for a change of the millimetre or percent field of the width or height.
  struct TSizeAxis {
    TOAConfEdit* mm;
    TOAConfEdit* percent;
    double own;
  };
  TSizeAxis Axis(bool width) const;
  void MillimetresChanged(bool width);
  void PercentChanged(bool width);
  void OriginalSizeClicked();
  double OwnWidth() const;
  double OwnHeight() const;

  TObjectPreview* preview_;
  TOAImage* demo_;
  std::array<QLineEdit*, kAdjustmentCount> boxes_{};
  std::array<QSlider*, kAdjustmentCount> bars_{};
  QComboBox* bw_;
  QCheckBox* mirrorH_;
  QCheckBox* mirrorV_;
  QCheckBox* invert_;
  QCheckBox* orgSize_;
  QCheckBox* keepRatio_;
  QRadioButton* radioWH_;
  QRadioButton* radioPercent_;
  TOAConfEdit* eWidth_;
  TOAConfEdit* eHeight_;
  TOAConfEdit* eWidthR_;
  TOAConfEdit* eHeightR_;
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QRadioButton* radioFile_;
  QRadioButton* radioClip_;
  QPushButton* selectFile_;
  QPushButton* paste_;
  bool pictureChanged_ = false;
  bool coupling_ = false;
};

}  // namespace stikora
