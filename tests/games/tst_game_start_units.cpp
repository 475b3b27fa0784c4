// The pieces under the game start: the draw clock and the readers of reply values.
#include "draw/draw_clock.h"
#include "net/reply_values.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// The text must be well-formed JSON with an object at the top. QJsonDocument gives an empty object
// for anything else, so a malformed row would reach the readers as a reply with its field missing.
net::ApiReply reply(const QByteArray &text)
{
    return net::ApiReply(QJsonDocument::fromJson(text).object());
}

} // namespace

// Qt Test pairs a slot with the one of the same name plus _data: that one fills the table, then
// the test runs once per row. Rename both together, and keep each QFETCH name and type equal to
// its addColumn.
class GameStartUnitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clockIdlesUntilStarted();
    void clockPeriods_data();
    void clockPeriods();
    void clockStopUnhooks();
    void drawTime_data();
    void drawTime();
    void lists_data();
    void lists();
    void moneyToTheCent_data();
    void moneyToTheCent();
    void drawNumbers_data();
    void drawNumbers();
    void elapsedSeconds_data();
    void elapsedSeconds();
};

void GameStartUnitsTest::clockIdlesUntilStarted()
{
    // The clock is declared before the DrawClock built on it, so it is destroyed after it.
    platform::Clock clock(platform::Clock::Mode::Manual);
    draw::DrawClock c(clock, 60);
    QVERIFY(!c.running());
    // Before a start the timer has one repeat of 1 ms but is not queued, so advancing the clock by
    // 5 s runs nothing.
    QCOMPARE(c.timer().delay(), 1);
    QCOMPARE(c.timer().repeatCount(), 1);
    QCOMPARE(clock.pendingEvents(), std::size_t(0));
    clock.advance(5000);
    QCOMPARE(c.counted(), 0);
}

void GameStartUnitsTest::clockPeriods_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("endsAtOnce");
    QTest::addColumn<int>("firstLeft"); // time_left of the timer running after the start
    QTest::newRow("51 left") << 51 << 0 << 51;
    QTest::newRow("1 left") << 1 << 0 << 1;
    QTest::newRow("none left") << 0 << 1 << 60;
    // Lateness is not carried over: -7 leads to a full period of 60, not 53.
    QTest::newRow("overdue") << -7 << 1 << 60;
}

// A start of n seconds: n ticks, then the period end, which starts full periods; with no second
// left the end runs at once.
void GameStartUnitsTest::clockPeriods()
{
    QFETCH(int, seconds);
    QFETCH(int, endsAtOnce);
    QFETCH(int, firstLeft);
    platform::Clock clock(platform::Clock::Mode::Manual);
    draw::DrawClock c(clock, 60);
    int ticks = 0;
    int ends = 0;
    // The handlers go in before startPeriod, because with no second left the end handler already
    // runs inside that call. The tick handler has to count and the end handler has to start the
    // next period.
    c.setHandlers(
        [&] {
            ++ticks;
            c.count();
        },
        [&] {
            ++ends;
            c.nextPeriod();
        });
    c.startPeriod(seconds);
    // Checked before the clock moves, so an end seen here came from startPeriod itself.
    QCOMPARE(ends, endsAtOnce);
    QCOMPARE(c.time_left, firstLeft);
    QCOMPARE(c.time_remaining, seconds > 0 ? seconds : 60);
    QVERIFY(c.running());
    QCOMPARE(c.timer().repeatCount(), firstLeft);

    // The end falls together with the last tick, not a second later: with 51 left, 51000 ms give
    // 51 ticks and the first end.
    clock.advance(1000LL * firstLeft);
    QCOMPARE(ticks, firstLeft);
    QCOMPARE(ends, endsAtOnce + 1);
    QCOMPARE(c.time_remaining, 60); // a period end reads the full period until the first tick
    QCOMPARE(c.time_left, 60);
    // One timer at a time, one tick a second.
    QCOMPARE(clock.pendingEvents(), std::size_t(1));
    // One more full period. The row with 1 left comes to 61 ticks and 2 ends, the overdue row to
    // 120 ticks and 3 ends.
    clock.advance(60000);
    QCOMPARE(ticks, firstLeft + 60);
    QCOMPARE(ends, endsAtOnce + 2);
}

// A restart replaces the running timer, whose handlers never run again; stop leaves none.
void GameStartUnitsTest::clockStopUnhooks()
{
    platform::Clock clock(platform::Clock::Mode::Manual);
    draw::DrawClock c(clock, 120);
    int ticks = 0;
    c.setHandlers([&] { ++ticks; }, [] {});
    c.startPeriod(30);
    // Ticks fall at 1000 and 2000 ms, and the restart comes halfway to the third. The new timer
    // ticks at 3500 ms, making 3; a surviving old timer would add its own at 3000 ms and make 4.
    clock.advance(2500);
    c.startPeriod(30);
    QCOMPARE(c.counted(), 0);
    QCOMPARE(clock.pendingEvents(), std::size_t(1));
    clock.advance(1000);
    QCOMPARE(ticks, 3);
    c.stop();
    QVERIFY(!c.running());
    QVERIFY(!c.timer().hooked());
    // Longer than the 30-second period, so a timer left in the queue would show up as more ticks.
    clock.advance(60000);
    QCOMPARE(ticks, 3);
    c.idle();
    QCOMPARE(c.time_left, 0);
    QCOMPARE(c.time_remaining, 0);
}

void GameStartUnitsTest::drawTime_data()
{
    // The value is raw JSON put into the reply as it stands, so texts bring their own quotes and
    // the number row has none.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected"); // empty: unreadable
    QTest::newRow("HH:MM:SS") << QByteArray("\"2024-05-01 14:03:09\"") << 8 << "14:03:09";
    QTest::newRow("HH:MM") << QByteArray("\"2024-05-01 14:03:09\"") << 5 << "14:03";
    QTest::newRow("midnight") << QByteArray("\"2024-12-31 00:00:00\"") << 5 << "00:00";
    QTest::newRow("T between") << QByteArray("\"2024-05-01T14:03:09\"") << 8 << "";
    QTest::newRow("time only") << QByteArray("\"14:03:09\"") << 5 << "";
    // Right in shape but out of range, so matching the digits and separators alone is not enough.
    QTest::newRow("hour 24") << QByteArray("\"2024-05-01 24:00:00\"") << 8 << "";
    QTest::newRow("number") << QByteArray("20240501140309") << 8 << "";
    QTest::newRow("null") << QByteArray("null") << 8 << "";
}

void GameStartUnitsTest::drawTime()
{
    QFETCH(QByteArray, value);
    QFETCH(int, length);
    QFETCH(QString, expected);
    net::ApiReply r = reply("{\"next_draw\":" + value + "}");
    const QString time = net::drawTime(r, QStringLiteral("next_draw"), length);
    // ok() is read after the reader has run, since a failed read is recorded on the reply; the
    // reader then returns an empty text.
    QCOMPARE(r.ok(), !expected.isEmpty());
    QCOMPARE(time, expected);
}

void GameStartUnitsTest::lists_data()
{
    QTest::addColumn<bool>("stakes"); // else results
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("stakes, numeric text") << true << QByteArray(R"({"v":[0,"12.5",3]})") << true;
    QTest::newRow("stakes, missing") << true << QByteArray(R"({})") << true;
    // Each entry is valid by itself, so only the count of four against the limit of three can
    // fail.
    QTest::newRow("stakes, too many") << true << QByteArray(R"({"v":[0,0,0,0]})") << false;
    QTest::newRow("stakes, negative") << true << QByteArray(R"({"v":[-1]})") << false;
    QTest::newRow("stakes, null entry") << true << QByteArray(R"({"v":[null]})") << false;
    QTest::newRow("stakes, not a list") << true << QByteArray(R"({"v":"0,1,2"})") << false;
    QTest::newRow("results, in range") << false << QByteArray(R"({"v":[0,"11"]})") << true;
    QTest::newRow("results, above") << false << QByteArray(R"({"v":[12]})") << false;
    // 1.5 lies within 0 to 11, so only the test for whole numbers can refuse it.
    QTest::newRow("results, fraction") << false << QByteArray(R"({"v":[1.5]})") << false;
    QTest::newRow("results, null") << false << QByteArray(R"({"v":[null]})") << false;
    QTest::newRow("results, missing") << false << QByteArray(R"({})") << false;
}

// Stakes: at most three, not below 0, a missing list is none. Results: whole, 0 to 11, required.
void GameStartUnitsTest::lists()
{
    QFETCH(bool, stakes);
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    net::ApiReply r = reply(text);
    if (stakes)
        net::stakes(r, QStringLiteral("v"), 3);
    else
        net::wholes(r, QStringLiteral("v"), 0, 11);
    QCOMPARE(r.ok(), ok);
}

void GameStartUnitsTest::moneyToTheCent_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("kept");
    QTest::newRow("a sum with a binary tail") << QByteArray("0.30000000000000004") << 0.3;
    // Rounding goes to the nearest cent rather than down: 19.999 becomes 20, while 7.123 becomes
    // 7.12.
    QTest::newRow("below a cent") << QByteArray("19.999") << 20.0;
    QTest::newRow("numeric text") << QByteArray("\"7.123\"") << 7.12;
    QTest::newRow("whole") << QByteArray("250") << 250.0;
}

// Totals, untaken wins and stakes already sent are kept exact to the cent, as the balance is.
void GameStartUnitsTest::moneyToTheCent()
{
    QFETCH(QByteArray, value);
    QFETCH(double, kept);
    net::ApiReply r = reply("{\"take\":" + value + ",\"bets\":[0," + value + "]}");
    const double take = net::amount(r, QStringLiteral("take"));
    // QCOMPARE on doubles is fuzzy and would take 0.30000000000000004 for 0.3. The 17 digits in
    // the message make such a difference visible.
    QVERIFY2(take == kept, qPrintable(QString::number(take, 'g', 17))); // exact, not fuzzy
    QCOMPARE(net::stakes(r, QStringLiteral("bets"), 2), QList<double>({0, kept}));
    QVERIFY(r.ok());
}

// The columns ok and number belong to drawNumber, text to drawNumberText, where an empty text
// means that this reader fails too. The two may disagree: "ZR-77" is no number but is kept as
// text.
void GameStartUnitsTest::drawNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text"); // as the crash game keeps it
    QTest::newRow("small") << QByteArray("4242") << true << qint64(4242) << "4242";
    QTest::newRow("zero") << QByteArray("0") << true << qint64(0) << "0";
    QTest::newRow("past 2^31, from the date")
        << QByteArray("20240501077") << true << qint64(20240501077) << "20240501077";
    QTest::newRow("2^53") << QByteArray("9007199254740992") << true << net::kMaxDrawNumber << "9007199254740992";
    QTest::newRow("2^53 as text") << QByteArray("\"9007199254740992\"") << true << net::kMaxDrawNumber
                                  << "9007199254740992";
    QTest::newRow("with an exponent") << QByteArray("2.5e3") << true << qint64(2500) << "2500";
    // The next whole number after 2^53 that a double can hold. One ending in 993 would round to
    // 2^53 when read as a double and look valid; the text row below can use it.
    QTest::newRow("past 2^53") << QByteArray("9007199254740994") << false << qint64(0) << "";
    QTest::newRow("past 2^53 as text") << QByteArray("\"9007199254740993\"") << false << qint64(0)
                                       << "9007199254740993";
    QTest::newRow("negative") << QByteArray("-1") << false << qint64(0) << "";
    QTest::newRow("fraction") << QByteArray("42.5") << false << qint64(0) << "";
    QTest::newRow("word") << QByteArray("\"ZR-77\"") << false << qint64(0) << "ZR-77";
    QTest::newRow("null") << QByteArray("null") << false << qint64(0) << "";
    QTest::newRow("true") << QByteArray("true") << false << qint64(0) << "";
}

// Draw numbers are whole numbers up to 2^53 as numbers or numeric texts; the crash game keeps
// any text as sent and a number as its decimal text.
void GameStartUnitsTest::drawNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, ok);
    QFETCH(qint64, number);
    QFETCH(QString, text);
    net::ApiReply r = reply("{\"game_play\":" + value + "}");
    QCOMPARE(net::drawNumber(r, QStringLiteral("game_play")), number);
    QCOMPARE(r.ok(), ok);
    // A fresh reply, so that a failure recorded by the first reader does not show in the second
    // one's ok().
    net::ApiReply t = reply("{\"game_play\":" + value + "}");
    const QString kept = net::drawNumberText(t, QStringLiteral("game_play"));
    QCOMPARE(t.ok(), !text.isEmpty());
    if (t.ok())
        QCOMPARE(kept, text);
    net::ApiReply none = reply("{}");
    net::drawNumberText(none, QStringLiteral("game_play"));
    QVERIFY(!none.ok());
}

void GameStartUnitsTest::elapsedSeconds_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds"); // -1: unreadable
    QTest::newRow("whole") << QByteArray("10") << 10;
    QTest::newRow("fraction: the whole part") << QByteArray("10.75") << 10;
    QTest::newRow("fraction as text") << QByteArray("\" 59.999\"") << 59;
    QTest::newRow("below one") << QByteArray("0.4") << 0;
    // The limit is two periods, 2 * 60 = 120, and applies to the whole part: 120.9 counts as 120
    // and passes, 121 does not.
    QTest::newRow("one period late, fractional") << QByteArray("120.9") << 120;
    QTest::newRow("past one period late") << QByteArray("121") << -1;
    // Dropping the fraction first would turn -0.5 into 0, so the sign has to be judged before
    // that.
    QTest::newRow("negative fraction") << QByteArray("-0.5") << -1;
    // Converting a double beyond the range of int is undefined in C++, so the limit has to be
    // tested before the conversion.
    QTest::newRow("huge") << QByteArray("1e300") << -1;
    QTest::newRow("word") << QByteArray("\"ten\"") << -1;
    QTest::newRow("null") << QByteArray("null") << -1;
}

// Elapsed seconds of a 60-second period: a number whose whole part is used.
void GameStartUnitsTest::elapsedSeconds()
{
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);
    net::ApiReply r = reply("{\"time\":" + value + "}");
    const int elapsed = net::elapsed(r, QStringLiteral("time"), 60);
    QCOMPARE(r.ok(), seconds >= 0);
    // A failed read returns 0, the same as a valid 0.4, so only ok() tells them apart.
    QCOMPARE(elapsed, std::max(seconds, 0));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included after it; without
// that the meta-object code would be missing at link time.
QTEST_MAIN(GameStartUnitsTest)
#include "tst_game_start_units.moc"
