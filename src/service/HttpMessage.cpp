/*
 * Turns a byte stream into HTTP requests and responses into bytes. Feed adds bytes to a buffer and
 * Parse works on it in two stages, first the head through ParseHead, then a body of the announced
 * length. What remains in the buffer belongs to the next request. A finished request is held until
 * TakeRequest fetches it, and a failure is final for the parser.
 */
#include "service/HttpMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace stikora {

QByteArray StatusText(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
  }
  return "Unknown";
}

THttpResponse JsonError(int status, const QString& why) {
  THttpResponse response;
  response.Status = status;
  response.Body = QJsonDocument(QJsonObject{{QStringLiteral("error"), why}}).toJson(QJsonDocument::Compact);
  return response;
}

QByteArray THttpResponse::Serialize(bool closing) const {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(Status) + ' ' + StatusText(Status) + "\r\n";
  // An empty body still announces a length of 0, so the client knows where the response ends; only
  // an empty 204 goes without these headers.
  if (!Body.isEmpty() || Status != 204) {
    out += "Content-Type: " + ContentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(Body.size()) + "\r\n";
  }
  for (const auto& [name, value] : Headers) out += name + ": " + value + "\r\n";
  if (closing) out += "Connection: close\r\n";
  out += "\r\n";
  out += Body;
  return out;
}

// The error status stays set, so later Feed calls return Failed without storing their bytes: after
// a malformed request there is no telling where the next one starts.
THttpRequestParser::State THttpRequestParser::Fail(int status, const QString& why) {
  errorStatus_ = status;
  errorText_ = why;
  buffer_.clear();
  return State::Failed;
}

THttpRequestParser::State THttpRequestParser::Feed(const QByteArray& bytes) {
  if (errorStatus_) return State::Failed;
  buffer_ += bytes;
  return Parse();
}

namespace {

// The end of a request's head: the line end before its first empty line, whether lines end
// with CRLF or with LF alone. -1 while there is none; *consumed counts the head with its
// closing empty line.
qsizetype HeadEnd(const QByteArray& buffer, qsizetype* consumed) {
  // In "GET / HTTP/1.1\r\nHost: a\r\n\r\n" the line end at 15 is followed by a header, the one at
  // 24 by an empty line, so 24 is returned and *consumed is 27.
  for (qsizetype i = buffer.indexOf('\n'); i >= 0; i = buffer.indexOf('\n', i + 1)) {
    const qsizetype next = i + 1;
    if (next < buffer.size() && buffer[next] == '\n') return *consumed = next + 1, i;
    if (next + 1 < buffer.size() && buffer[next] == '\r' && buffer[next + 1] == '\n') return *consumed = next + 2, i;
  }
  return -1;
}

// Bytes above 127 are refused whether char is signed or not: as negative values they fall under
// the first test, otherwise under the second.
bool IsToken(const QByteArray& s) {
  if (s.isEmpty()) return false;
  for (char c : s)
    if (c <= ' ' || c >= 127 || QByteArray("()<>@,;:\\\"/[]?={}").contains(c)) return false;
  return true;
}

}  // namespace

THttpRequestParser::State THttpRequestParser::ParseHead(qsizetype headEnd, qsizetype consumed) {
  // Splitting at LF leaves the CR of a CRLF line in place, so each line has it chopped before use.
  const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
  buffer_.remove(0, consumed);
  current_ = THttpRequest();
  QByteArray requestLine = lines.value(0);
  if (requestLine.endsWith('\r')) requestLine.chop(1);
  const QList<QByteArray> parts = requestLine.split(' ');
  // split keeps empty parts, so a doubled space gives four parts and is refused.
  if (parts.size() != 3 || !IsToken(parts[0]) || !parts[1].startsWith('/'))
    return Fail(400, QStringLiteral("malformed request line"));
  if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0") return Fail(505, QStringLiteral("only HTTP/1.x is spoken"));
  current_.Method = parts[0];
  const QByteArray target = parts[1];
  const qsizetype q = target.indexOf('?');
  const QByteArray rawPath = q < 0 ? target : target.left(q);
  // For "/a%2Fb/c" Path becomes "/a/b/c", while Segments holds "a/b" and "c"; only Segments tells
  // the two kinds of slash apart.
  current_.Path = QUrl::fromPercentEncoding(rawPath);
  // Split before decoding: an encoded slash stays inside its segment (and names no label).
  for (const QByteArray& segment : rawPath.split('/'))
    if (!segment.isEmpty()) current_.Segments << QUrl::fromPercentEncoding(segment);
  if (q >= 0) {
    const QUrlQuery query(QString::fromUtf8(target.mid(q + 1)));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) current_.Query.insert(key, value);
  }
  for (qsizetype i = 1; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    const qsizetype colon = line.indexOf(':');
    // A colon at position 0 means an empty name; a space before the colon fails the token test.
    if (colon <= 0 || !IsToken(line.left(colon))) return Fail(400, QStringLiteral("malformed header line"));
    const QByteArray name = line.left(colon).toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    // Two different lengths would let a proxy and this server read different bodies.
    if (name == "content-length" && current_.Headers.contains(name) && current_.Headers.value(name) != value)
      return Fail(400, QStringLiteral("conflicting Content-Length headers"));
    current_.Headers.insert(name, value);
  }
  if (current_.Headers.contains("transfer-encoding"))
    return Fail(501, QStringLiteral("chunked request bodies are not taken; send Content-Length"));
  bodyLength_ = 0;
  if (current_.Headers.contains("content-length")) {
    bool ok = false;
    const QByteArray text = current_.Headers.value("content-length");
    const qlonglong length = text.toLongLong(&ok);
    // The sign tests catch what the number alone does not: "+5" parses as 5, and "-0" as 0, which
    // is not negative.
    if (!ok || length < 0 || text.startsWith('+') || text.startsWith('-'))
      return Fail(400, QStringLiteral("malformed Content-Length"));
    if (length > maxBody_) return Fail(413, QStringLiteral("the request body is larger than %1 bytes").arg(maxBody_));
    bodyLength_ = static_cast<qsizetype>(length);
  }
  const QByteArray connection = current_.Headers.value("connection").toLower();
  // HTTP/1.1 connections stay open unless the client says close; HTTP/1.0 ones close unless it
  // asks for keep-alive.
  current_.KeepAlive = parts[2] == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
  haveHead_ = true;
  continueSent_ = false;
  return State::NeedMore;
}

THttpRequestParser::State THttpRequestParser::Parse() {
  if (errorStatus_) return State::Failed;
  // Bytes fed meanwhile only collect in the buffer. After TakeRequest another Feed, even an empty
  // one, is needed to parse a request already waiting there.
  if (ready_) return State::Ready;
  if (!haveHead_) {
    // Blank lines between requests are allowed before a request line.
    while (buffer_.startsWith('\n') || buffer_.startsWith("\r\n")) buffer_.remove(0, buffer_.indexOf('\n') + 1);
    qsizetype consumed = 0;
    const qsizetype headEnd = HeadEnd(buffer_, &consumed);
    if (headEnd < 0) {
      if (buffer_.size() > kMaxHeaderBytes) return Fail(431, QStringLiteral("the request head is too large"));
      return State::NeedMore;
    }
    // A complete head can arrive in a single Feed, so the limit is tested here as well as on an
    // unfinished one.
    if (headEnd > kMaxHeaderBytes) return Fail(431, QStringLiteral("the request head is too large"));
    if (const State s = ParseHead(headEnd, consumed); s == State::Failed) return s;
  }
  if (buffer_.size() < bodyLength_) {
    // Continue is reported once per request, and only while the body is incomplete; ParseHead
    // resets the flag for the next head.
    if (!continueSent_ && current_.Header("expect").toLower() == "100-continue") {
      continueSent_ = true;
      return State::Continue;
    }
    return State::NeedMore;
  }
  current_.Body = buffer_.left(bodyLength_);
  buffer_.remove(0, bodyLength_);
  // bodyLength_ keeps its old value, which does no harm because the next ParseHead sets it before
  // it is read again.
  haveHead_ = false;
  ready_ = true;
  return State::Ready;
}

THttpRequest THttpRequestParser::TakeRequest() {
  ready_ = false;
  return std::move(current_);
}

}  // namespace stikora
