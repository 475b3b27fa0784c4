// The crash game's rules without a scene: the join plan of "initial_start", the messages, the
// stake box and the betting countdown.
#include "games/crash/zr_rules.h"

#include <QtTest>

using games::crash::Countdown;

namespace {

// Every step of a countdown from `start` seconds at 30 steps a second, with optional jumps: at the
// first step at or after `from` ms the clock jumps to `to` ms.
struct Run {
    // Consecutive distinct texts only: the start text comes first, then each change, so the length
    // counts the displayed values and not the steps.
    QStringList texts;
    // Clock times in ms of the steps that reported each event. They are lists, so an event that
    // fired twice would show up as a second entry.
    QList<qint64> lastChanceAt, lockAt, zeroAt;
    QList<int> clicks;
};

// Drives a Countdown on a made-up clock beginning at 0 until it stops running, and records what
// each step reports. With the default `from` of -1 there is no jump. The loop has no limit of its
// own, so it ends only because the countdown stops itself.
Run run(int start, qint64 from = -1, qint64 to = -1)
{
    Countdown c;
    c.start(start, 0);
    Run out;
    out.texts << c.startText();
    for (qint64 step = 1; c.running(); ++step) {
        // Computed from the step number and not by adding 33 each time, so truncation does not
        // build up: steps 1, 2 and 3 fall at 33, 66 and 100 ms, and step 30 at exactly 1000.
        qint64 now = step * 1000 / 30;
        // After the jump the clock stands at `to` until the step times catch up. With 17500 to
        // 21500, every step from 525 to 645 reads 21500, so the countdown is also stepped
        // repeatedly at one time and must not report an event again.
        if (from >= 0 && now >= from && now < to)
            now = to;
        const Countdown::Step s = c.step(now);
        if (out.texts.last() != s.text)
            out.texts << s.text;
        if (s.lastChance)
            out.lastChanceAt << now;
        if (s.lock)
            out.lockAt << now;
        // A click is the number of the second it belongs to; 0 means no click on this step.
        if (s.click)
            out.clicks << s.click;
        if (s.zero)
            out.zeroAt << now;
    }
    return out;
}

} // namespace

// Qt Test runs the private slots and feeds each one the rows of the slot with the same name plus
// "_data". The column names and types there must match the QFETCH lines, or the test aborts at run
// time.
class CrashRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void joinPlan_data()
    {
        QTest::addColumn<double>("timeLeft");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<int>("countdown"); // -1: none
        QTest::addColumn<bool>("wait");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("open");
        QTest::newRow("20, betting") << 20.0 << false << 20 << false << false << true;
        // Below the lock the stake box is closed, but the countdown still shows. The late message
        // is a separate decision: 8 s gets it and 3 s does not, so `late` is not simply the
        // opposite of `open`.
        QTest::newRow("8, late") << 8.0 << false << 8 << false << true << false;
        QTest::newRow("3, late without a message") << 3.0 << false << 3 << false << false << false;
        // The fraction is dropped and not rounded: 11.5 gives 11, which is still above the lock at
        // 10, so the box is open.
        QTest::newRow("11.5, whole part") << 11.5 << false << 11 << false << false << true;
        QTest::newRow("30, the whole period") << 30.0 << false << 30 << false << false << true;
        QTest::newRow("31, outside") << 31.0 << false << -1 << true << false << false;
        // A round in progress wins over the time: 20 s would be a normal betting join, but with
        // the flag set there is no countdown and the player waits.
        QTest::newRow("20 during a flight") << 20.0 << true << -1 << true << false << false;
        // Zero lies outside the range although 30 lies inside it. The development server sends
        // time_left 0 with game_progress false during the pause after a crash, and such a player
        // has to wait for the next round.
        QTest::newRow("0, outside") << 0.0 << false << -1 << true << false << false;
    }
    void joinPlan()
    {
        QFETCH(double, timeLeft);
        QFETCH(bool, progress);
        QFETCH(int, countdown);
        QFETCH(bool, wait);
        QFETCH(bool, late);
        QFETCH(bool, open);
        const games::crash::JoinPlan plan = games::crash::planJoin(timeLeft, progress);
        QCOMPARE(plan.countdown.value_or(-1), countdown);
        QCOMPARE(plan.wait, wait);
        QCOMPARE(plan.late, late);
        QCOMPARE(plan.open, open);
    }

    // A message whose members are missing or of the wrong type is ignored whole.
    void messages_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind"); // the variant's index: 0 ignored, 1 initial_start, 2 start_timer, 3 win_no
        QTest::newRow("initial_start") << QByteArray(
            R"({"messsage":"initial_start","time_left":12.5,"game_progress":false})")
                                       << 1;
        // A number sent as text is not converted; the wrong type alone drops the message.
        QTest::newRow("time_left as text")
            << QByteArray(R"({"messsage":"initial_start","time_left":"12","game_progress":false})") << 0;
        QTest::newRow("game_progress missing") << QByteArray(R"({"messsage":"initial_start","time_left":12})") << 0;
        QTest::newRow("start_timer") << QByteArray(R"({"messsage":"start_timer"})") << 2;
        QTest::newRow("win_no") << QByteArray(R"({"messsage":"win_no","winNumber":2.35,"history":[2.35,1]})") << 3;
        QTest::newRow("win_no history not a list")
            << QByteArray(R"({"messsage":"win_no","winNumber":2.35,"history":2})") << 0;
        // One bad element rejects the whole message; the list is not shortened to its valid
        // numbers.
        QTest::newRow("win_no history with a text")
            << QByteArray(R"({"messsage":"win_no","winNumber":2,"history":[1,"x"]})") << 0;
        QTest::newRow("win_no without winNumber") << QByteArray(R"({"messsage":"win_no","history":[]})") << 0;
        // The key of the protocol is spelled with three s, so the ordinary spelling is an unknown
        // message. Correcting the spelling on one side only would silence the game.
        QTest::newRow("two s") << QByteArray(R"({"message":"start_timer"})") << 0;
        QTest::newRow("unknown kind") << QByteArray(R"({"messsage":"bonus"})") << 0;
        QTest::newRow("not JSON") << QByteArray("start_timer") << 0;
        QTest::newRow("an array") << QByteArray(R"(["start_timer"])") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void messages()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        const games::crash::Message m = games::crash::readMessage(text);
        // The index follows the order of the variant's alternatives, so reordering them changes
        // the numbers in the "kind" column.
        QCOMPARE(int(m.index()), kind);
        // These values are fixed here and not taken from the row, so a row expected to give a
        // win_no must carry 2.35 and the history 2.35, 1.
        if (const auto *w = std::get_if<games::crash::WinNo>(&m)) {
            QCOMPARE(w->winNumber, 2.35);
            QCOMPARE(w->history, (QList<double>{2.35, 1}));
        }
        if (const auto *s = std::get_if<games::crash::InitialStart>(&m))
            QCOMPARE(s->time_left, 12.5);
    }

    // Coins are whole units while stake and balance are cents, so a coin of 50 moves 5000. Each
    // operation moves money between the box and the balance, or refuses and leaves both untouched;
    // the sum of the two is the same before and after in every row.
    void stakeGuards_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("coin");
        QTest::addColumn<qint64>("stake");   // cents
        QTest::addColumn<qint64>("balance"); // cents
        QTest::addColumn<bool>("done");
        QTest::addColumn<qint64>("stakeAfter");
        QTest::addColumn<qint64>("balanceAfter");
        // The cap of 1000000 cents is inclusive: 995000 + 5000 just reaches it. The coin of 100 in
        // the next row would make 1005000 and is refused whole, not cut down to fit.
        QTest::newRow("plus up to the cap")
            << "plus" << 50 << qint64(995000) << qint64(100000) << true << qint64(1000000) << qint64(95000);
        QTest::newRow("plus over the cap")
            << "plus" << 100 << qint64(995000) << qint64(100000) << false << qint64(995000) << qint64(100000);
        QTest::newRow("plus with a short balance")
            << "plus" << 100 << qint64(0) << qint64(9950) << false << qint64(0) << qint64(9950);
        QTest::newRow("plus with the balance exactly")
            << "plus" << 20 << qint64(0) << qint64(2000) << true << qint64(2000) << qint64(0);
        // 5000 cents cannot be taken from a stake of 2000. The box is not emptied instead; only a
        // coin no larger than the stake comes off.
        QTest::newRow("minus below the coin")
            << "minus" << 50 << qint64(2000) << qint64(100) << false << qint64(2000) << qint64(100);
        QTest::newRow("minus to nothing")
            << "minus" << 20 << qint64(2000) << qint64(33) << true << qint64(0) << qint64(2033);
        // The coin plays no part in clearing: the whole 12000 goes back, 99 + 12000 = 12099.
        QTest::newRow("clear returns the stake")
            << "clear" << 500 << qint64(12000) << qint64(99) << true << qint64(0) << qint64(12099);
    }
    void stakeGuards()
    {
        QFETCH(QString, op);
        QFETCH(int, coin);
        QFETCH(qint64, stake);
        QFETCH(qint64, balance);
        QFETCH(bool, done);
        QFETCH(qint64, stakeAfter);
        QFETCH(qint64, balanceAfter);
        games::crash::StakeBox box{stake, coin};
        // clear() gives no result to compare, so its row expects true, the value set here.
        bool result = true;
        if (op == QLatin1String("plus"))
            result = box.plus(balance);
        else if (op == QLatin1String("minus"))
            result = box.minus(balance);
        else
            box.clear(balance);
        QCOMPARE(result, done);
        QCOMPARE(box.stakeCents, stakeAfter);
        QCOMPARE(balance, balanceAfter);
    }

    // A whole period from 30: the texts 30, 29 .. 01, 00, ""; last chance at 15, the lock at 10,
    // the clicks 5..1, zero at 30 s.
    void wholePeriod()
    {
        const Run r = run(30);
        QCOMPARE(r.texts.first(), QStringLiteral("30"));
        QCOMPARE(r.texts[1], QStringLiteral("29"));
        // 31 texts from "30" down to "00", and the empty one at zero.
        QCOMPARE(r.texts.size(), 32);
        QCOMPARE(r.texts[r.texts.size() - 2], QStringLiteral("00"));
        QCOMPARE(r.texts.last(), QString());
        QCOMPARE(r.lastChanceAt.size(), 1);
        // Whole seconds left are truncated, so 15 first shows just after 14 s: at 14033 ms 15.967
        // s remain. The upper bound is 15 s plus one step.
        QVERIFY(r.lastChanceAt[0] > 14000 && r.lastChanceAt[0] <= 15034);
        QCOMPARE(r.lockAt.size(), 1);
        QVERIFY(r.lockAt[0] > 19000 && r.lockAt[0] <= 20034);
        QCOMPARE(r.clicks, (QList<int>{5, 4, 3, 2, 1}));
        QCOMPARE(r.zeroAt, QList<qint64>{30000});
    }

    // Milestones skipped by a stall fire once on the first step below them, when the countdown
    // started above them; the zero step runs a lock not yet run; clicks are not caught up.
    void stalls_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<int>("lastChances");
        QTest::addColumn<qint64>("lockAt"); // -1: no lock
        QTest::addColumn<QList<int>>("clicks");
        // The lock normally falls on the first step with 10 whole seconds left, 19.03 s in.
        QTest::newRow("12 to 8 still locks")
            << 30 << qint64(17500) << qint64(21500) << 1 << qint64(21500) << QList<int>{5, 4, 3, 2, 1};
        // The clock goes from 16.5 s left to 13.5, past the mark at 15. The lock is not affected
        // and still comes at its usual time.
        QTest::newRow("16 to 13: last chance late")
            << 30 << qint64(13500) << qint64(16500) << 1 << qint64(19033) << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("11 to zero locks at zero")
            << 30 << qint64(18500) << qint64(30000) << 1 << qint64(30000) << QList<int>{};
        QTest::newRow("6 to 2: clicks 5..3 lost")
            << 30 << qint64(23500) << qint64(27500) << 1 << qint64(19033) << QList<int>{2, 1};
        // A start at 10 is not above the lock mark, so not even the zero step reports a lock. The
        // jump leaves 0.5 s, which passes over all five clicks.
        QTest::newRow("a late start never locks")
            << 10 << qint64(1000) << qint64(9500) << 0 << qint64(-1) << QList<int>{};
        // The first step, at 33 ms, leaves 10.967 s, which is 10 whole seconds. The start was
        // above 10, so the lock fires there, while the mark at 15 was never ahead.
        QTest::newRow("a start of 11 locks at once")
            << 11 << qint64(-1) << qint64(-1) << 0 << qint64(33) << QList<int>{5, 4, 3, 2, 1};
    }
    void stalls()
    {
        QFETCH(int, start);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(int, lastChances);
        QFETCH(qint64, lockAt);
        QFETCH(QList<int>, clicks);
        const Run r = run(start, from, to);
        QCOMPARE(r.lastChanceAt.size(), lastChances);
        if (lockAt < 0) {
            QVERIFY(r.lockAt.isEmpty());
        } else {
            QCOMPARE(r.lockAt.size(), 1);
            // One millisecond of slack absorbs the truncated step times; on failure the actual
            // time is printed.
            QVERIFY2(std::abs(r.lockAt[0] - lockAt) <= 1, qPrintable(QString::number(r.lockAt[0])));
        }
        QCOMPARE(r.clicks, clicks);
        QCOMPARE(r.zeroAt.size(), 1);
    }

    // The multiplier: elapsed ms / 10, truncated, as hundredths.
    void rise_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("text");
        QTest::newRow("take-off") << qint64(0) << "0.00";
        // 999 / 10 = 99 hundredths. Truncation keeps the display from showing a multiplier before
        // it has been reached.
        QTest::newRow("999 ms") << qint64(999) << "0.99";
        QTest::newRow("one second") << qint64(1000) << "1.00";
        QTest::newRow("2504 ms") << qint64(2504) << "2.50";
        QTest::newRow("a minute") << qint64(60000) << "60.00";
        QTest::newRow("75.5 s") << qint64(75500) << "75.50";
    }
    void rise()
    {
        QFETCH(qint64, elapsed);
        QFETCH(QString, text);
        QCOMPARE(games::crash::multiplierText(games::crash::multiplierHundredths(elapsed)), text);
    }

    // Rounded half up on the shortest decimal text, not on the binary value.
    void crashPoint_data()
    {
        QTest::addColumn<double>("point");
        QTest::addColumn<qint64>("hundredths");
        QTest::newRow("1.00") << 1.0 << qint64(100);
        // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and rounding
        // would give 100. Working on the text "1.005" gives 101.
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("2.345") << 2.345 << qint64(235);
        // Rounded once from the full text. Rounding digit by digit would first make 2.345 and then
        // 235.
        QTest::newRow("2.344999") << 2.344999 << qint64(234);
        QTest::newRow("3.999") << 3.999 << qint64(400);
        QTest::newRow("17.25") << 17.25 << qint64(1725);
        QTest::newRow("100") << 100.0 << qint64(10000);
        // The cap keeps the result within qint64: 1e15 times 100 is 1e17, while 1e300 could not be
        // converted at all.
        QTest::newRow("1e17: counted as 1e15") << 1e17 << qint64(100000000000000000);
        QTest::newRow("1e300: counted as 1e15") << 1e300 << qint64(100000000000000000);
    }
    void crashPoint()
    {
        QFETCH(double, point);
        QFETCH(qint64, hundredths);
        QCOMPARE(games::crash::crashHundredths(point), hundredths);
    }
};

QTEST_GUILESS_MAIN(CrashRulesTest)
#include "tst_zr_rules.moc"
