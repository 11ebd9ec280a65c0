#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "base/UserPrompt.h"
#include "printing/ports/PortClock.h"

namespace stikora::test {

// Answers questions from a script (No once it runs out) and records what was asked.
class TScriptedPrompt final : public TUserPrompt {
 public:
  struct TAsked {
    QString Caption;
    QString Text;
    Buttons ButtonSet;
    Icon IconKind;
    qint64 AtMs;  // the clock's time when asked, when a clock is attached
  };
  std::deque<Answer> Answers;
  std::vector<TAsked> Asked;
  TPortClock* Clock = nullptr;

  Answer Ask(const QString& caption, const QString& text, Buttons buttons, Icon icon) override;
};

// A clock that stands still until the code under test sleeps.
class TFakeClock final : public TPortClock {
 public:
  qint64 Now = 0;
  std::vector<int> Sleeps;
  qint64 NowMs() override { return Now; }
  void SleepMs(int ms) override {
    Now += ms;
    Sleeps.push_back(ms);
  }
};

// A TCP listener on 127.0.0.1 that accepts connections one after another and keeps every byte
// it receives. With closeAfter > 0 it drops each connection after that many bytes.
class TTcpCapture {
 public:
  explicit TTcpCapture(qsizetype closeAfter = 0);
  ~TTcpCapture();
  quint16 Port() const { return port_; }
  // Waits until `connections` connections have ended; false on time-out.
  bool WaitForClosed(int connections, int timeoutMs);
  QByteArray Bytes();
  // Reads at most `bytes` at a time with a pause after each read: a slow printer.
  void SetPace(int bytes, int pauseMs) {
    paceBytes_ = bytes;
    paceMs_ = pauseMs;
  }

 private:
  void Run();

  int listenFd_ = -1;
  quint16 port_ = 0;
  qsizetype closeAfter_;
  std::atomic<int> paceBytes_{0};
  std::atomic<int> paceMs_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  QByteArray bytes_;
  int closed_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on right now.
quint16 FreeTcpPort();

// Two connected pseudo-terminals made by socat: the program writes to A, the test reads B.
class TSocatPair {
 public:
  // False when socat is missing or did not come up.
  bool Start(const QString& dir);
  ~TSocatPair();
  QString A() const { return a_; }
  QString B() const { return b_; }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
  QString a_, b_;
};

// Reads from fd until `count` bytes arrived or timeoutMs passed.
QByteArray ReadFd(int fd, qsizetype count, int timeoutMs);

// True when the program is on the PATH (or at an absolute path).
bool HaveProgram(const QString& name);

// Bytes that every transport must pass unchanged: text, CR LF, NUL and high bytes.
QByteArray SampleBytes(int size, int seed = 0);

}  // namespace stikora::test
