#pragma once

#include <QByteArray>
#include <functional>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace stikora {

// One HTTP/1.1 request as the print service reads it.
struct THttpRequest {
  QByteArray Method;
  QString Path;                      // decoded, without the query
  QStringList Segments;              // the path's non-empty segments, each decoded on its own
  QHash<QString, QString> Query;     // decoded query parameters
  QHash<QByteArray, QByteArray> Headers;  // names in lower case
  QByteArray Body;
  bool KeepAlive = true;

  QByteArray Header(const QByteArray& lowerName) const { return Headers.value(lowerName); }
};

struct THttpResponse {
  int Status = 200;
  QByteArray ContentType = "application/json";
  QByteArray Body;
  QList<QPair<QByteArray, QByteArray>> Headers;

  // The status line, headers and body; closing adds "Connection: close".
  QByteArray Serialize(bool closing) const;
};

// Answers a request; called once, at once or later (a job is answered once it is on disk).
using THttpReply = std::function<void(THttpResponse)>;

// A JSON answer {"error": why} with the status.
THttpResponse JsonError(int status, const QString& why);

// The reason phrase of a status code.
QByteArray StatusText(int status);

// Reads requests from a connection's bytes as they arrive. Limits are checked before the body
// is read, so an oversized request is answered without taking it in.
class THttpRequestParser {
 public:
  enum class State {
    NeedMore,  // a request is not complete yet
    Ready,     // TakeRequest() holds one
    Continue,  // the client waits for "100 Continue" before it sends the body; then NeedMore
    Failed,    // ErrorStatus() tells why; the connection is answered and closed
  };

  // Where the connection stands: between requests, inside a request's head, or its body.
  enum class Phase { Idle, Head, Body };

  explicit THttpRequestParser(qsizetype maxBody = 1 << 20) : maxBody_(maxBody) {}

  // Adds bytes and parses as far as they go.
  State Feed(const QByteArray& bytes);
  // Parses what is already buffered (after a request was taken).
  State Parse();
  THttpRequest TakeRequest();
  Phase CurrentPhase() const { return haveHead_ ? Phase::Body : buffer_.isEmpty() ? Phase::Idle : Phase::Head; }
  int ErrorStatus() const { return errorStatus_; }
  QString ErrorText() const { return errorText_; }

  static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;

 private:
  State Fail(int status, const QString& why);
  State ParseHead(qsizetype headEnd, qsizetype consumed);

  qsizetype maxBody_;
  QByteArray buffer_;
  THttpRequest current_;
  bool haveHead_ = false;
  bool continueSent_ = false;
  qsizetype bodyLength_ = 0;
  int errorStatus_ = 0;
  QString errorText_;
  bool ready_ = false;
};

}  // namespace stikora
