// The property dialogs of lines, rectangles and ellipses, driven with real key and mouse
// events: what they show for an object and what OK gives back to it.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "base/ui/OASpinConfEdit.h"
#include "objects/OAEllipse.h"
#include "objects/OAHVLine.h"
#include "objects/OALine.h"
#include "objects/OARectangle.h"
#include "objects/ObjectList.h"
#include "objects/ShapeProperties.h"
#include "objects/ui/ShapePropForm.h"
#include "support/WidgetDriving.h"

namespace stikora {
namespace {

using test::Retype;
using test::ShowActive;

QString Shown(const TShapePropForm& form, const char* field) { return form.Field(field)->text(); }

// Shows the dialog, lets `act` work on it, then presses OK with the mouse.
template <typename Form, typename Act>
bool ConfirmWith(Form& form, Act&& act) {
  if (!ShowActive(form)) return false;
  act();
  QTest::mouseClick(form.template findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
  return form.result() == QDialog::Accepted && !form.isVisible();
}
template <typename Form>
bool Confirm(Form& form) {
  return ConfirmWith(form, [] {});
}

TEST(HVLinePropForm, VerticalLineOpensAtItsUpperEndAndRunsDownAfterOk) {
  TObjectList list;
  TOAHVLine line(&list);
  line.SetStyle(lsLeft);
  line.SetAbsStartX(20);
  line.SetAbsStartY(30);
  line.SetAbsEndX(20);
  line.SetAbsEndY(10);
  ASSERT_TRUE(line.Vertical());

  THVLinePropForm form;
  EXPECT_EQ(form.objectName(), "HVLinePropForm");
  EXPECT_EQ(form.windowTitle(), "直线设置");
  form.SetValues(HVLineValuesOf(line));
  EXPECT_EQ(Shown(form, "edStartX"), "20.0");
  EXPECT_EQ(Shown(form, "edStartY"), "10.0");
  EXPECT_EQ(Shown(form, "lnLen"), "20.0");
  EXPECT_EQ(Shown(form, "edLineWidth"), "0.2");  // shortest form
  ASSERT_TRUE(Confirm(form));
  ApplyHVLineValues(line, form.Values(), 1.0);
  EXPECT_DOUBLE_EQ(line.AbsStartY(), 10);
  EXPECT_DOUBLE_EQ(line.AbsEndY(), 30);
  EXPECT_DOUBLE_EQ(line.AbsStartX(), 20);
  EXPECT_DOUBLE_EQ(line.AbsEndX(), 20);
  EXPECT_TRUE(line.Vertical());
}

TEST(HVLinePropForm, TypedValuesAndTheThinnestWidth) {
  TObjectList list;
  TOAHVLine line(&list);
  line.SetStyle(lsTop);
  line.SetAbsStartX(40);
  line.SetAbsStartY(5);
  line.SetAbsEndX(10);
  line.SetAbsEndY(5);
  THVLinePropForm form;
  form.SetValues(HVLineValuesOf(line));
  EXPECT_EQ(Shown(form, "edStartX"), "10.0");
  EXPECT_EQ(Shown(form, "lnLen"), "30.0");
  ASSERT_TRUE(ConfirmWith(form, [&] {
    Retype(form.Field("lnLen"), QStringLiteral("12.5"));
    Retype(form.Field("edLineWidth"), QStringLiteral("0.1"));
    QTest::keyClick(form.Field("edLineWidth"), Qt::Key_Return);  // beeps, the dialog stays
    EXPECT_TRUE(form.isVisible());
  }));
  ApplyHVLineValues(line, form.Values(), 1.0);
  EXPECT_DOUBLE_EQ(line.AbsEndX(), 22.5);
  EXPECT_DOUBLE_EQ(line.MMLineWidth(), 0.1);
  EXPECT_EQ(line.LineWidth(), 1);  // 0.1 mm at 100 % and 96 PPI is 0 pixels, raised to 1
}

TEST(HVLinePropForm, OutOfRangeValueComesBackAndEscapeCancels) {
  THVLinePropForm form;
  form.SetValues({20, 10, 20, 0.2});
  ASSERT_TRUE(ShowActive(form));
  TOASpinConfEdit* x = form.Field("edStartX");
  Retype(x, QStringLiteral("10755"));  // four characters at most
  EXPECT_EQ(x->text(), "1075");
  QTest::keyClick(x, Qt::Key_Tab);
  EXPECT_EQ(x->text(), "20.0");
  EXPECT_TRUE(x->hasFocus());
  QTest::keyClick(x, Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

TEST(LinePropForm, ShowsAndTakesBothEnds) {
  TObjectList list;
  TOALine line(&list);
  line.SetPoints({10, 10}, {60, 40});
  TLinePropForm form;
  form.SetValues(LineValuesOf(line));
  EXPECT_EQ(Shown(form, "edStartX"), "2.6");  // 10 pixels
  EXPECT_EQ(Shown(form, "edEndX"), "15.9");    // 60 pixels
  ASSERT_TRUE(ConfirmWith(form, [&] {
    Retype(form.Field("edStartX"), QStringLiteral("1"));
    Retype(form.Field("edEndY"), QStringLiteral("25.5"));
    Retype(form.Field("edLineWidth"), QStringLiteral("0.5"));
  }));
  ApplyLineValues(line, form.Values(), 2.0);
  EXPECT_DOUBLE_EQ(line.AbsStartX(), 1.0);
  EXPECT_DOUBLE_EQ(line.AbsEndY(), 25.5);
  EXPECT_DOUBLE_EQ(line.MMLineWidth(), 0.5);
  EXPECT_EQ(line.LineWidth(), 4);  // 0.5 mm at 200 %: 3.78 pixels
}

TEST(RectanglePropForm, BoxFillAndColour) {
  TObjectList list;
  TOARectangle rect(&list);
  rect.SetAbsLeft(2);
  rect.SetAbsTop(3);
  rect.SetAbsWidth(20);
  rect.SetAbsHeight(10);
  TRectanglePropForm form;
  form.SetValues(RectangleValuesOf(rect));
  EXPECT_EQ(Shown(form, "edWidth"), "20.0");
  EXPECT_FALSE(form.CBFill()->isChecked());
  ASSERT_TRUE(ConfirmWith(form, [&] {
    Retype(form.Field("edHeight"), QStringLiteral("12"));
    QTest::mouseClick(form.CBFill(), Qt::LeftButton, {}, QPoint(6, form.CBFill()->height() / 2));
    form.SetColor(Qt::red);  // what the colour dialog hands back
  }));
  ApplyRectangleValues(rect, form.Values(), 1.0);
  EXPECT_DOUBLE_EQ(rect.AbsHeight(), 12.0);
  EXPECT_EQ(rect.Fill(), 1);
  EXPECT_EQ(rect.Color(), QColor(Qt::red));
  EXPECT_EQ(form.Swatch()->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST(EllipsePropForm, CentreAndRadiiRoundedAsShown) {
  TObjectList list;
  TOAEllipse ellipse(&list);
  ellipse.SetAbsLeft(5);
  ellipse.SetAbsTop(5);
  ellipse.SetAbsWidth(10.25);
  ellipse.SetAbsHeight(6);
  TEllipsePropForm form;
  form.SetValues(EllipseValuesOf(ellipse));
  EXPECT_EQ(Shown(form, "edCenterX"), "10.1");
  EXPECT_EQ(Shown(form, "edCenterY"), "8.0");
  EXPECT_EQ(Shown(form, "edWidth"), "5.1");
  EXPECT_EQ(Shown(form, "edHeight"), "3");
  ASSERT_TRUE(Confirm(form));
  ApplyEllipseValues(ellipse, form.Values(), 1.0);
  EXPECT_DOUBLE_EQ(ellipse.AbsLeft(), 5);
  EXPECT_DOUBLE_EQ(ellipse.AbsTop(), 5);
  EXPECT_DOUBLE_EQ(ellipse.AbsWidth(), 10.2);
  EXPECT_DOUBLE_EQ(ellipse.AbsHeight(), 6);
}

}  // namespace
}  // namespace stikora
