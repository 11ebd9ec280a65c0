#pragma once

#include <QtGlobal>

namespace stikora {

// Time as the transports see it: the parallel port's ready wait and the pause after a network
// send. Tests put a clock here that advances only when asked to sleep.
class TPortClock {
 public:
  virtual ~TPortClock() = default;
  virtual qint64 NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
};

// The real monotonic clock.
TPortClock& SystemPortClock();

}  // namespace stikora
