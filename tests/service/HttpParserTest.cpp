// The print service's request reader: framing, limits and the answers it writes.
#include <gtest/gtest.h>

#include "service/HttpMessage.h"
#include "service/PrintService.h"

namespace stikora {
namespace {

using State = THttpRequestParser::State;

TEST(HttpParser, RequestsAreFramedWhateverPiecesTheyArriveIn) {
  const QByteArray two =
      "POST /labels/a.zkf/print?zoom=200&x=%41 HTTP/1.1\r\nHost: h\r\nContent-Length: 5\r\n\r\nhello"
      "GET /jobs/1 HTTP/1.1\r\nConnection: close\r\n\r\n";
  for (int piece : {1, 3, 7, 1000}) {
    THttpRequestParser parser;
    QList<THttpRequest> requests;
    for (qsizetype at = 0; at < two.size(); at += piece) {
      State s = parser.Feed(two.mid(at, piece));
      while (s == State::Ready) {
        requests << parser.TakeRequest();
        s = parser.Parse();
      }
      ASSERT_EQ(s, State::NeedMore) << "piece " << piece;
    }
    ASSERT_EQ(requests.size(), 2) << "piece " << piece;
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, QStringLiteral("/labels/a.zkf/print"));
    EXPECT_EQ(requests[0].Query.value(QStringLiteral("zoom")), QStringLiteral("200"));
    EXPECT_EQ(requests[0].Query.value(QStringLiteral("x")), QStringLiteral("A"));
    EXPECT_EQ(requests[0].Header("host"), "h");
    EXPECT_EQ(requests[0].Body, "hello");
    EXPECT_TRUE(requests[0].KeepAlive);
    EXPECT_EQ(requests[1].Path, QStringLiteral("/jobs/1"));
    EXPECT_FALSE(requests[1].KeepAlive);
  }
}

TEST(HttpParser, LinesEndingInLineFeedAloneAreReadAsWell) {
  // Some clients end lines with LF alone; mixed endings end the head at the first empty line.
  for (const QByteArray& bytes : {QByteArray("\nPOST /a HTTP/1.1\nHost: h\nContent-Length: 2\n\nhiGET /b HTTP/1.1\n\n"),
                                  QByteArray("POST /a HTTP/1.1\r\nHost: h\nContent-Length: 2\n\r\nhi\r\nGET /b HTTP/1.1\n\n")}) {
    SCOPED_TRACE(bytes.toStdString());
    THttpRequestParser parser;
    ASSERT_EQ(parser.Feed(bytes), State::Ready);
    const THttpRequest first = parser.TakeRequest();
    EXPECT_EQ(first.Path, QStringLiteral("/a"));
    EXPECT_EQ(first.Header("host"), "h");
    EXPECT_EQ(first.Body, "hi");
    ASSERT_EQ(parser.Parse(), State::Ready);
    EXPECT_EQ(parser.TakeRequest().Path, QStringLiteral("/b"));
    EXPECT_EQ(parser.Parse(), State::NeedMore);
  }
}

TEST(HttpParser, LimitsAndMalformedHeadsAreAnsweredBeforeTheBodyIsRead) {
  struct Case {
    QByteArray bytes;
    int status;
  } cases[] = {
      {"POST /x HTTP/1.1\r\nContent-Length: 2000\r\n\r\n", 413},
      {"POST /x HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400},
      {"POST /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"POST /x HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
      {"GET x HTTP/1.1\r\n\r\n", 400},
      {"GET /x HTTP/2\r\n\r\n", 505},
      {"GET /x HTTP/1.1\r\nno colon\r\n\r\n", 400},
      {"GET /x HTTP/1.1\r\nX: " + QByteArray(20000, 'a'), 431},
  };
  for (const Case& c : cases) {
    THttpRequestParser parser(1024);
    EXPECT_EQ(parser.Feed(c.bytes), State::Failed) << c.bytes.left(60).toStdString();
    EXPECT_EQ(parser.ErrorStatus(), c.status) << c.bytes.left(60).toStdString();
    // Nothing after an error is taken as a request.
    EXPECT_EQ(parser.Feed("GET / HTTP/1.1\r\n\r\n"), State::Failed);
  }
}

TEST(HttpParser, AClientThatExpectsContinueIsToldOnceThenSendsItsBody) {
  THttpRequestParser parser;
  EXPECT_EQ(parser.Feed("POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n"), State::Continue);
  EXPECT_EQ(parser.Feed("a"), State::NeedMore);
  EXPECT_EQ(parser.Feed("bc"), State::Ready);
  EXPECT_EQ(parser.TakeRequest().Body, "abc");
}

TEST(HttpParser, ResponsesCarryTheirLengthAndClosing) {
  THttpResponse response = JsonError(404, QStringLiteral("no label x"));
  const QByteArray bytes = response.Serialize(true);
  EXPECT_TRUE(bytes.startsWith("HTTP/1.1 404 Not Found\r\n"));
  EXPECT_TRUE(bytes.contains("Content-Length: 22\r\n"));
  EXPECT_TRUE(bytes.contains("Connection: close\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n\r\n{\"error\":\"no label x\"}"));
}

TEST(ServiceToken, OnlyTheWholeTokenMatches) {
  const QByteArray token = "0123456789abcdef";
  EXPECT_TRUE(TokenMatches(token, token));
  for (const QByteArray& wrong : {QByteArray(), QByteArray("0123456789abcdeX"), QByteArray("0123456789abcde"),
                                  QByteArray("0123456789abcdef0")})
    EXPECT_FALSE(TokenMatches(wrong, token)) << wrong.toStdString();
  EXPECT_FALSE(TokenMatches(QByteArray(), QByteArray()));
}

}  // namespace
}  // namespace stikora
