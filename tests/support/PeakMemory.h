#pragma once
// How much the resident memory of the test process grew at its peak since a starting point,
// read from /proc. Sanitizer builds keep shadow memory and freed blocks around, so their figures
// say nothing about the program's own use.
#include <QFile>
#include <QtGlobal>

namespace stikora::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryFiguresMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoryFiguresMeaningful = false;
#else
inline constexpr bool kMemoryFiguresMeaningful = true;
#endif
#else
inline constexpr bool kMemoryFiguresMeaningful = true;
#endif

class TPeakMemory {
 public:
  // Starts measuring: the kernel's high-water mark is set back to the present use.
  TPeakMemory() {
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    start_ = Status("VmRSS:");
  }
  // Megabytes the peak rose above the use at the start.
  qint64 GrowthMb() const { return (Status("VmHWM:") - start_) / 1024; }

 private:
  static qint64 Status(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
      if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
  }
  qint64 start_ = 0;
};

}  // namespace stikora::test
