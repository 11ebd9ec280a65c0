#include "app/ui/FlashForm.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "Version.h"

namespace stikora {

TFlashForm::TFlashForm(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FlashForm"));
  setFixedSize(401, 299);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void TFlashForm::showEvent(QShowEvent* event) {
  // Counted from the moment it is seen, however long the start took before.
  QTimer::singleShot(kShowMs, this, &QDialog::accept);
  QDialog::showEvent(event);
}

void TFlashForm::paintEvent(QPaintEvent*) {
  // The picture is drawn, not loaded: a label with a barcode on a blue field.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
  sky.setColorAt(1, QColor(0x0b, 0x25, 0x48));
  p.fillRect(rect(), sky);
  const QRectF label(40, 60, 150, 100);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(label, 8, 8);
  p.setBrush(Qt::black);
  // Bars of a made-up pattern; only the look matters here.
  static constexpr int kBars[] = {2, 1, 1, 3, 2, 1, 1, 2, 3, 1, 1, 1, 2, 2, 1, 3, 1, 2, 1, 1, 2, 1, 3, 1};
  qreal x = label.left() + 16;
  for (size_t i = 0; i < std::size(kBars); ++i) {
    if (i % 2 == 0) p.drawRect(QRectF(x, label.top() + 16, kBars[i] * 2, 56));
    x += kBars[i] * 2;
  }
  p.setPen(Qt::white);
  QFont title = font();
  title.setPointSize(30);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(40, 180, 330, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stikora"));
  QFont small = font();
  small.setPointSize(10);
  p.setFont(small);
  p.drawText(QRectF(40, 230, 330, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Label designer  ") + QString::fromLatin1(kVersion));
}

void TFlashForm::mousePressEvent(QMouseEvent*) { accept(); }

}  // namespace stikora
