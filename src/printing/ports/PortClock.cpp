#include "printing/ports/PortClock.h"

#include <QElapsedTimer>
#include <QThread>

namespace stikora {
namespace {

class TSystemPortClock final : public TPortClock {
 public:
  TSystemPortClock() { timer_.start(); }
  qint64 NowMs() override { return timer_.elapsed(); }
  void SleepMs(int ms) override {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
  }

 private:
  QElapsedTimer timer_;
};

}  // namespace

TPortClock& SystemPortClock() {
  static TSystemPortClock clock;
  return clock;
}

}  // namespace stikora
