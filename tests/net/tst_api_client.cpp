/*
 * Runs the API client against the development server over loopback and compares what the server
 * received with what the call's handlers saw. A test queues random numbers and scripts server
 * actions first, then posts, pumps events until the calls settle, and reads server.received() and
 * the Outcome. A login is a request too: it takes the first entry of received() and draws a random
 * number of its own. Sockets and time-outs run in real time, while a delayed server answer waits
 * for the manual clock to be advanced.
 */
#include "net_fixture.h"
#include "sums.h"

#include "net/wire.h"

#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

using devserver::Action;
using net::ApiRequest;
using net::QueryForm;

namespace {

// Global because a Qt message handler is a plain function and cannot capture a test's state.
QStringList logLines;

void keepLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category is kept with the text, so a search of the lines covers both.
    logLines << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
}

// A plain HTTP server that answers whatever arrives with a 400 text and closes, as an
// HTTP-only server does when a TLS handshake reaches it.
class PlainTextServer : public QTcpServer {
public:
    PlainTextServer()
    {
        // No port is given, so the system picks a free one; the test reads it back with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    // The handshake bytes are thrown away. The plain text sent back is no TLS
                    // record, which makes the client's handshake fail.
                    s->readAll();
                    s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                    // disconnectFromHost() waits for the pending bytes to be written before it
                    // closes, so the answer still goes out.
                    s->disconnectFromHost();
                });
                // The server owns its sockets as children, so without this each would stay until
                // the server itself is destroyed.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort()
{
    // The system gives the probe a free port, and the probe's destruction on return closes it
    // again, so a later connection to that number is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class TestApiClient : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each data row as well as each test, so counts of
    // received requests start at zero and no script or queued number is left over.
    void init() { f = std::make_unique<NetFixture>(); }
    void cleanup() { f.reset(); }

    void queryForms();
    void breakerIsNewEachCall();
    void tokenGoesAsGiven();
    void tokenArrivesByteExact_data();
    void tokenArrivesByteExact();
    void formValuesArriveByteExact_data();
    void formValuesArriveByteExact();
    void numbersGoPlain_data();
    void numbersGoPlain();
    void oneOutcome_data();
    void oneOutcome();
    void timeoutIsIoFailure();
    void tlsFailure();
    void earlierSessionDropped();
    void concurrentCallsEachGetTheirOwn();
    void traceHoldsNoSecret();

private:
    std::unique_ptr<NetFixture> f;
};

void TestApiClient::queryForms()
{
    // The numbers are used in the order pushed: the login takes 0.25 and the credit call 0.5. The
    // password change uses the token form, which has no breaker and draws none.
    f->random.push(0.25);
    f->random.push(0.5);
    const QString token = f->login();
    QVERIFY(!token.isEmpty());
    QVERIFY(f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}).replies == 1);
    QVERIFY(f->call({QStringLiteral("changepassword"),
                     QueryForm::Token,
                     token,
                     {{QStringLiteral("new_password"), QStringLiteral("n")},
                      {QStringLiteral("old_password"), QStringLiteral("secret")}}})
                .replies
            == 1);

    const auto &got = f->server.received();
    QCOMPARE(got.size(), 3);
    QCOMPARE(got[0].endpoint, QStringLiteral("login"));
    QCOMPARE(got[0].rawQuery, QByteArray("0.25"));
    QCOMPARE(got[1].endpoint, QStringLiteral("credit"));
    // The raw query is compared, so the order of the two parameters and their spelling count, not
    // just their decoded values.
    QCOMPARE(got[1].rawQuery, "api_token=" + token.toLatin1() + "&cookie=0.5");
    // A call without fields sends an empty body.
    QCOMPARE(got[1].body, QByteArray());
    QCOMPARE(got[2].rawQuery, "api_token=" + token.toLatin1());
}

void TestApiClient::breakerIsNewEachCall()
{
    const QString token = f->login();
    // Pushed after the login, which would otherwise use up the first number.
    f->random.push(0.125);
    f->random.push(0.0000001); // small numbers still go without an exponent
    for (int i = 0; i < 2; ++i) {
        const Outcome o = f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}});
        auto reply = net::ApiReply::parse(o.text);
        QVERIFY(reply && reply->statusExactTrue());
        // 250.5 is the balance the fixture gave alice, so the reply is the server's real answer to
        // this token.
        QCOMPARE(reply->number(QStringLiteral("credit")), 250.5);
    }
    // Entry 0 is the login, so the two credit calls are entries 1 and 2.
    const auto &got = f->server.received();
    QCOMPARE(got.size(), 3);
    QVERIFY(got[1].rawQuery.endsWith("&cookie=0.125"));
    QVERIFY(got[2].rawQuery.endsWith("&cookie=0.0000001"));
    QCOMPARE(got[2].body, QByteArray());
}

void TestApiClient::tokenGoesAsGiven()
{
    // A token of unreserved characters goes as it is; the server sees the query it was given.
    f->call({QStringLiteral("time"), QueryForm::Token, QStringLiteral("a-b_c.d~9"), {}});
    // Nobody logged in with this token, so the reply is not looked at; what counts is that the
    // dash, underscore, dot and tilde were not escaped.
    QCOMPARE(f->server.received().last().rawQuery, QByteArray("api_token=a-b_c.d~9"));
}

void TestApiClient::tokenArrivesByteExact_data()
{
    QTest::addColumn<QString>("token");
    // Left unescaped, the percent sign would make the server read %41 as A and find abAcd.
    QTest::newRow("percent") << QStringLiteral("ab%41cd");
    // Left unescaped, the hash would start a URL fragment and the rest of the token would not be
    // sent.
    QTest::newRow("hash") << QStringLiteral("ab#cd");
    QTest::newRow("plus") << QStringLiteral("ab+cd");
    QTest::newRow("slash") << QStringLiteral("ab/cd");
    QTest::newRow("equals") << QStringLiteral("ab=cd==");
    QTest::newRow("space") << QStringLiteral("ab cd");
    // Left unescaped, this would split into the token ab and a separate cookie field of 0.
    QTest::newRow("ampersand") << QStringLiteral("ab&cookie=0");
    QTest::newRow("all of them") << QStringLiteral("%41#+/= &?%");
}

void TestApiClient::tokenArrivesByteExact()
{
    // The server decodes the query as servers do ("+" a space, %XX a byte) and must find the
    // token exactly as its login reply gave it, for the token form and the breaker form alike.
    QFETCH(QString, token);
    // The next login hands out this token, so the server itself knows it and can accept it in the
    // calls below.
    f->server.setNextToken(token);
    QCOMPARE(f->login(), token);
    f->random.push(0.5);
    const Outcome credit = f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}});
    const Outcome time =
        f->call({QStringLiteral("time"), QueryForm::Token, token, {{QStringLiteral("game_id"), QStringLiteral("17")}}});
    const auto &got = f->server.received();
    QCOMPARE(got.size(), 3);
    // The whole decoded list is compared, so a token that broke into an extra field fails even if
    // its first part is right.
    const devserver::Fields breakerQuery{{QStringLiteral("api_token"), token},
                                         {QStringLiteral("cookie"), QStringLiteral("0.5")}};
    QCOMPARE(got[1].query, breakerQuery);
    // The game_id travels in the body, so the query holds the token alone.
    QCOMPARE(got[2].query, (devserver::Fields{{QStringLiteral("api_token"), token}}));
    // A credited status shows that the server matched the token to its session, beyond having
    // received the right text.
    auto balance = net::ApiReply::parse(credit.text);
    QVERIFY(balance && balance->statusExactTrue());
    auto seconds = net::ApiReply::parse(time.text);
    QVERIFY(seconds && seconds->has(QStringLiteral("seconds")));
}

void TestApiClient::formValuesArriveByteExact_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("reserved and non-ASCII") << QStringLiteral("a+b&c=d%e é");
    QTest::newRow("list characters") << QStringLiteral("[1,2],[3]");
    QTest::newRow("percent text") << QStringLiteral("%41%2B%");
    QTest::newRow("spaces only") << QStringLiteral("  ");
    QTest::newRow("emoji and symbols") << QStringLiteral("♣♦ 😀 #?/;:@$!'()*");
    // An empty value is still sent as a field, so the body keeps its three fields.
    QTest::newRow("empty") << QString();
}

void TestApiClient::formValuesArriveByteExact()
{
    QFETCH(QString, password);
    // The same text serves as name and password, so both fields carry the difficult characters.
    f->server.addUser(password, password);
    const Outcome o = f->call(f->loginRequest(password, password));
    QCOMPARE(o.kind(), QStringLiteral("reply"));
    const auto &got = f->server.received().last();
    QCOMPARE(got.fields.size(), 3);
    QCOMPARE(got.fields[0], std::pair(QStringLiteral("username"), password));
    QCOMPARE(got.fields[1], std::pair(QStringLiteral("password"), password));
    QCOMPARE(got.fields[2], std::pair(QStringLiteral("dev"), QStringLiteral("2")));
    // Nothing but unreserved characters and escapes travels in the body.
    for (char c : got.body)
        QVERIFY2(std::isalnum(static_cast<unsigned char>(c)) || QByteArray("-._~%=&").contains(c),
                 got.body.constData());
    // Matching the stored password proves the bytes arrived as typed.
    auto reply = net::ApiReply::parse(o.text);
    QVERIFY(reply);
    // With an empty name and password only a readable reply is required; whether the server lets
    // such a user in is left open.
    if (!password.isEmpty())
        QVERIFY(reply->statusExactTrue());
}

void TestApiClient::numbersGoPlain_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("sent");
    QTest::newRow("250") << 250.0 << "250";
    QTest::newRow("12.5") << 12.5 << "12.5";
    // Adding 0.1 three times gives 0.30000000000000004 in a double, which must still go out as
    // 0.3.
    QTest::newRow("0.1 x 3") << repeatedSum(0.1, 3) << "0.3";
    QTest::newRow("19.99 x 7") << repeatedSum(19.99, 7) << "139.93";
    // A general number format may turn this into 1e+07, which must not reach the server.
    QTest::newRow("1e7") << 1e7 << "10000000";
}

void TestApiClient::numbersGoPlain()
{
    QFETCH(double, amount);
    const QString token = f->login();
    // The scripted answer stands in for the real bet handling, so the test depends just on the
    // field that was sent.
    f->server.script(QStringLiteral("bet"), Action::reply({{QStringLiteral("status"), true}}));
    f->call({QStringLiteral("bet"), QueryForm::Token, token, {{QStringLiteral("amount"), net::formatMoney(amount)}}});
    const auto &got = f->server.received().last();
    // value(0) yields an empty pair when no field came, so a missing amount fails the comparison
    // instead of reading past the end.
    QTEST(got.fields.value(0).second, "sent");
}

// The setup column picks the branch in oneOutcome(). Whatever text arrives with a successful HTTP
// status counts as a reply, readable or not; an HTTP error status or a lost connection counts as
// an input-output failure.
void TestApiClient::oneOutcome_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("kind");
    QTest::newRow("reply") << "reply"
                           << "reply";
    QTest::newRow("unreadable reply") << "raw"
                                      << "reply";
    QTest::newRow("http 500") << "500"
                              << "io";
    QTest::newRow("http 404") << "404"
                              << "io";
    QTest::newRow("http 400 from validation") << "malformed"
                                              << "io";
    QTest::newRow("dropped connection") << "drop"
                                        << "io";
    QTest::newRow("refused connection") << "refused"
                                        << "io";
}

void TestApiClient::oneOutcome()
{
    QFETCH(QString, setup);
    const QString credit = QStringLiteral("credit");
    // No login gave out this token, so the untouched server answers Expired. That refusal comes as
    // an ordinary reply, not as an error.
    ApiRequest request{credit, QueryForm::TokenAndBreaker, QStringLiteral("none"), {}};
    if (setup == QLatin1String("raw"))
        f->server.script(credit, Action::rawText("<html>oops"));
    else if (setup == QLatin1String("500"))
        f->server.script(credit, Action::httpStatus(500));
    else if (setup == QLatin1String("404"))
        f->server.script(credit, Action::httpStatus(404));
    else if (setup == QLatin1String("malformed"))
        request.form = QueryForm::Token; // credit without its breaker
    else if (setup == QLatin1String("drop"))
        f->server.script(credit, Action::drop(), 1);
    else if (setup == QLatin1String("refused"))
        f->client.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())));

    Outcome o;
    f->client.post(request, NetFixture::record(o));
    // The handlers run later from the event loop, so a caller can finish its own work after post()
    // before an outcome arrives.
    QCOMPARE(o.total(), 0); // never from inside post()
    QVERIFY(f->settle());
    QTEST(o.kind(), "kind");
    if (setup == QLatin1String("raw"))
        QCOMPARE(o.text, QStringLiteral("<html>oops"));
    if (setup == QLatin1String("reply"))
        QCOMPARE(o.text, QStringLiteral(R"({"msg":"Expired","status":false})"));
    // Nothing more arrives later, and the server saw the call once: a dropped connection is
    // not answered by sending the call again.
    QTest::qWait(50);
    // A total of one over all three handlers rules out a second outcome of another kind, such as
    // an error after a reply.
    QCOMPARE(o.total(), 1);
    // A refused connection never reaches the server, so there the count is zero.
    QCOMPARE(f->server.received().size(), setup == QLatin1String("refused") ? 0 : 1);
}

void TestApiClient::timeoutIsIoFailure()
{
    // The time-out runs in real time, so 100 ms keeps the test short while settle() pumps events.
    f->client.setTimeoutMs(100);
    // The reply waits on the manual clock, which does not move until after the time-out.
    f->server.script(QStringLiteral("credit"), Action::delay(60000));
    Outcome o;
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, {}, {}}, NetFixture::record(o));
    QVERIFY(f->settle());
    QCOMPARE(o.kind(), QStringLiteral("io"));
    // The late answer goes to a closed connection and changes nothing.
    f->clock.advance(60000);
    QTest::qWait(50);
    // The Outcome is still alive here, so a handler run by the late answer would be counted.
    QCOMPARE(o.total(), 1);
}

void TestApiClient::tlsFailure()
{
    // https to a plain HTTP server: the handshake fails.
    PlainTextServer plain;
    // The https scheme makes the client open with a TLS handshake, which the plain server cannot
    // answer.
    f->client.setBaseUrl(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(plain.serverPort())));

    Outcome own;
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, {}, {}}, NetFixture::record(own));
    QVERIFY(f->settle());
    QCOMPARE(own.kind(), QStringLiteral("security"));

    // Without a security handler of its own the call's input-output handler runs.
    Outcome fallback;
    // Passing false leaves onSecurityError unset. The kind is io only if exactly one handler ran,
    // so the failure is neither lost nor reported twice.
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, {}, {}}, NetFixture::record(fallback, false));
    QVERIFY(f->settle());
    QCOMPARE(fallback.kind(), QStringLiteral("io"));
}

void TestApiClient::earlierSessionDropped()
{
    const QString token = f->login();
    // One old call is held back on the manual clock and the other fails with a 500, so both a late
    // reply and a late error are tried against the ended session.
    f->server.script(QStringLiteral("credit"), Action::delay(1000));
    f->server.script(QStringLiteral("changepassword"), Action::httpStatus(500));
    Outcome late, lateFailure;
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}, NetFixture::record(late));
    f->client.post({QStringLiteral("changepassword"), QueryForm::Token, token, {}}, NetFixture::record(lateFailure));
    // The login and both calls make three. Waiting for them puts the old calls on the server
    // before the session ends.
    QVERIFY(f->receivedCount(3));
    f->client.endSession();
    Outcome current;
    // The same token is used again, so old calls must be told from new ones by the session they
    // were posted in, not by the token.
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}, NetFixture::record(current));
    QVERIFY(f->receivedCount(4));
    // The held answer is released while the new session has a call of its own under way, the
    // moment at which a mix-up would show.
    f->clock.advance(1000);
    QVERIFY(f->settle());
    // Zero means that no handler ran at all: dropped calls are not reported as failures either.
    QCOMPARE(late.total(), 0);
    QCOMPARE(lateFailure.total(), 0);
    QCOMPARE(current.kind(), QStringLiteral("reply"));
}

void TestApiClient::concurrentCallsEachGetTheirOwn()
{
    const QString token = f->login();
    f->server.script(QStringLiteral("credit"), Action::delay(500));
    f->server.script(QStringLiteral("changepassword"), Action::reply({{QStringLiteral("status"), 1}}));
    Outcome first, second;
    int settledSignals = 0;
    // Connected after the login, whose own settling would otherwise be counted.
    connect(&f->client, &net::ApiClient::settled, this, [&settledSignals] { ++settledSignals; });
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}, NetFixture::record(first));
    f->client.post({QStringLiteral("changepassword"), QueryForm::Token, token, {}}, NetFixture::record(second));
    // Both calls are counted as soon as they are posted, before any event is processed.
    QCOMPARE(f->client.inFlight(), 2);
    // The later call finishes first because the credit answer is held until the clock moves.
    QVERIFY(QTest::qWaitFor([&] { return second.total() == 1; }, 20000));
    QCOMPARE(first.total(), 0);
    QCOMPARE(f->client.inFlight(), 1);
    f->clock.advance(500);
    QVERIFY(f->settle());
    QCOMPARE(first.kind(), QStringLiteral("reply"));
    QVERIFY(first.text.contains(QLatin1String("credit")));
    QCOMPARE(second.text, QStringLiteral(R"({"status":1})"));
    // The signal comes when the last open call ends. A signal for each finished call would make
    // this 2.
    QCOMPARE(settledSignals, 1);
}

void TestApiClient::traceHoldsNoSecret()
{
    logLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("tavroplay.net.debug=true"));
    // The previous handler is kept so that it can be put back after the calls.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    f->random.push(0.75);
    const QString token = f->login(QStringLiteral("alice"), QStringLiteral("secret"));
    f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}});
    // Handler and filter rules are restored before the checks, since a failing check leaves the
    // function at once and would leave both changed for the rest of the run.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // An empty token would be found in any text and make the search below fail for the wrong
    // reason.
    QVERIFY(!token.isEmpty());
    QVERIFY(!logLines.isEmpty()); // the trace is on
    const QString all = logLines.join(QLatin1Char('\n'));
    // Field names are searched for as well as values, so the trace may show neither the query nor
    // the form body.
    for (const QString &secret : {QStringLiteral("secret"), token, QStringLiteral("0.75"), QStringLiteral("api_token"),
                                  QStringLiteral("password"), QStringLiteral("welcome")})
        QVERIFY2(!all.contains(secret), qPrintable(all));
}

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
