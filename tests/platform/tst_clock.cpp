/*
 * Checks at which moments timers, delayed calls, steps and tweens run, and that stopping or
 * replacing one of them holds even from inside a handler. A test builds its own clock in Manual
 * mode, hangs lambdas on it that write into local variables, and calls advance. That call runs the
 * due events in order, with now() at each event's own time, before it returns, so the checks can
 * follow directly. The exceptions are one test that waits on a Real clock and the last one, which
 * checks the random sources without a clock.
 */
#include "platform/clock.h"
#include "platform/services.h"

#include <QtTest>

using platform::Clock;

class ClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timerTicksThenCompletes_data();
    void timerTicksThenCompletes();
    void endlessTimerNeverCompletes();
    void replacedTimerNeverTicksAgain();
    void timerReplacedFromItsOwnCompleteHandler();
    void stopDuringLastTickSuppressesComplete();
    void resetStartsCountingAgain();
    void eventsFireInTimeOrder();
    void cancelledCallNeverRuns();
    void advanceFromAnEventNeverMovesTimeBack();
    void thirtyStepsPerSecond();
    void stepRemovedDuringStepIsSkipped();
    void stepAddedDuringStepKeepsTheRate();
    void tweenEasesAndEndsExactly();
    void stopTweensOfElementKeepsValueAndSkipsEnd();
    void realClockFiresDelayedCall();
    void manualWallClockFollowsClock();
    void randomBelowStaysInRange();
};

void ClockTest::timerTicksThenCompletes_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("repeat");
    QTest::newRow("one tick") << 1000 << 1;
    QTest::newRow("draw period") << 1000 << 120;
    QTest::newRow("short delay") << 33 << 7;
}

void ClockTest::timerTicksThenCompletes()
{
    QFETCH(int, delay);
    QFETCH(int, repeat);
    Clock clock(Clock::Mode::Manual);
    auto timer = clock.makeTimer(delay, repeat);
    QStringList log;
    // At the n-th tick currentCount() is already n, and now() is the time the tick was due, not
    // the time advance is heading for.
    timer->setOnTick([&] { log << QStringLiteral("tick%1@%2").arg(timer->currentCount()).arg(clock.now()); });
    timer->setOnComplete([&] { log << QStringLiteral("complete@%1").arg(clock.now()); });
    timer->start();
    // Goes five delays past the last tick, so a tick too many would show up in the log.
    clock.advance(qint64(delay) * (repeat + 5));
    QCOMPARE(log.size(), repeat + 1);
    for (int i = 1; i <= repeat; ++i)
        QCOMPARE(log[i - 1], QStringLiteral("tick%1@%2").arg(i).arg(qint64(delay) * i));
    // Completion comes at the same instant as the last tick and after it: for 33 and 7, both are
    // at 231.
    QCOMPARE(log.last(), QStringLiteral("complete@%1").arg(qint64(delay) * repeat));
    QVERIFY(!timer->running());
    QCOMPARE(timer->currentCount(), repeat);
}

void ClockTest::endlessTimerNeverCompletes()
{
    Clock clock(Clock::Mode::Manual);
    // A repeat of 0 means no limit.
    auto timer = clock.makeTimer(100, 0);
    int ticks = 0, completes = 0;
    timer->setOnTick([&] { ++ticks; });
    timer->setOnComplete([&] { ++completes; });
    timer->start();
    clock.advance(10'000);
    // The tick due exactly at 10000 is included, which makes 100 and not 99.
    QCOMPARE(ticks, 100);
    QCOMPARE(completes, 0);
    QVERIFY(timer->running());
}

void ClockTest::replacedTimerNeverTicksAgain()
{
    Clock clock(Clock::Mode::Manual);
    int oldTicks = 0, newTicks = 0;
    auto timer = clock.makeTimer(1000, 10);
    timer->setOnTick([&] { ++oldTicks; });
    timer->start();
    // Lets the old timer tick at 1000 and 2000, then stops half way to the third.
    clock.advance(2500);
    auto kept = timer; // someone still holding the old timer must not revive it
    // Has to stop the timer itself and not just drop this pointer, because `kept` still holds it.
    // Its eight remaining ticks would otherwise run during the next advance.
    platform::retire(timer);
    timer = clock.makeTimer(1000, 10);
    timer->setOnTick([&] { ++newTicks; });
    timer->start();
    clock.advance(20'000);
    QCOMPARE(oldTicks, 2);
    QCOMPARE(newTicks, 10);
    QVERIFY(!kept->running());
}

void ClockTest::timerReplacedFromItsOwnCompleteHandler()
{
    // A period end puts a fresh clock in place of the one that just completed.
    Clock clock(Clock::Mode::Manual);
    platform::TimerPtr timer;
    int ticks = 0, periods = 0;
    // A std::function, because the lambda has to call itself by name from the complete handler.
    std::function<void()> startPeriod = [&] {
        // On the first call the pointer is still empty, and retire has to accept that. On later
        // calls it is the timer whose complete handler is running right now, and the assignment
        // below gives up this test's hold on it.
        platform::retire(timer);
        timer = clock.makeTimer(1000, 3);
        timer->setOnTick([&] { ++ticks; });
        timer->setOnComplete([&] {
            ++periods;
            startPeriod();
        });
        timer->start();
    };
    startPeriod();
    // Periods end at 3000, 6000 and 9000. The last end also starts a fourth timer, which has no
    // time left to tick, so the count is 9.
    clock.advance(9000);
    QCOMPARE(periods, 3);
    QCOMPARE(ticks, 9);
}

void ClockTest::stopDuringLastTickSuppressesComplete()
{
    Clock clock(Clock::Mode::Manual);
    auto timer = clock.makeTimer(10, 2);
    int completes = 0;
    // The second tick is the last one, so the stop falls between that tick and the completion that
    // would follow it at the same instant.
    timer->setOnTick([&] {
        if (timer->currentCount() == 2)
            timer->stop();
    });
    timer->setOnComplete([&] { ++completes; });
    timer->start();
    clock.advance(100);
    QCOMPARE(completes, 0);
}

void ClockTest::resetStartsCountingAgain()
{
    Clock clock(Clock::Mode::Manual);
    auto timer = clock.makeTimer(10, 3);
    int ticks = 0;
    timer->setOnTick([&] { ++ticks; });
    timer->start();
    // Two ticks, at 10 and 20. After the reset the timer can give its full three again, not just
    // the one that was left, which makes 5.
    clock.advance(25);
    timer->reset();
    QCOMPARE(timer->currentCount(), 0);
    QVERIFY(!timer->running());
    timer->start();
    clock.advance(100);
    QCOMPARE(ticks, 5);
}

void ClockTest::eventsFireInTimeOrder()
{
    Clock clock(Clock::Mode::Manual);
    QStringList log;
    auto timer = clock.makeTimer(300, 3);
    timer->setOnTick([&] { log << QStringLiteral("t%1").arg(clock.now()); });
    timer->start();
    // The inner delay counts from the event's own time: 450 + 100 = 550, not 1000 + 100.
    clock.callLater(450, [&] {
        log << QStringLiteral("d%1").arg(clock.now());
        clock.callLater(100, [&] { log << QStringLiteral("n%1").arg(clock.now()); });
    });
    // Due at 300 like the first tick, but scheduled after the timer was started, so it runs
    // second.
    clock.callLater(300, [&] { log << QStringLiteral("s%1").arg(clock.now()); });
    clock.advance(1000);
    // Equal times keep the order in which the events were scheduled.
    QCOMPARE(log, (QStringList{"t300", "s300", "d450", "n550", "t600", "t900"}));
    QCOMPARE(clock.now(), 1000);
}

// A driver that advances from inside an event (a handler that waits out a delay, say) moves time
// past the outer advance's target; the outer advance then leaves it there.
void ClockTest::advanceFromAnEventNeverMovesTimeBack()
{
    Clock clock(Clock::Mode::Manual);
    QList<qint64> seen;
    clock.callLater(100, [&] {
        // Moves from 100 to 600 and runs the call due at 300 on the way, so 300 is noted before
        // 600. The outer target was only 200.
        clock.advance(500);
        seen << clock.now();
    });
    clock.callLater(300, [&] { seen << clock.now(); });
    clock.advance(200);
    QCOMPARE(seen, (QList<qint64>{300, 600}));
    QCOMPARE(clock.now(), 600);
    // New delays count from the time reached: 600 + 50 = 650.
    clock.callLater(50, [&] { seen << clock.now(); });
    clock.advance(100);
    QCOMPARE(seen.last(), 650);
    QCOMPARE(clock.now(), 700);
}

void ClockTest::cancelledCallNeverRuns()
{
    Clock clock(Clock::Mode::Manual);
    bool ran = false;
    const auto id = clock.callLater(100, [&] { ran = true; });
    QVERIFY(clock.isPending(id));
    clock.cancel(id);
    // Cancelling a second time must do no harm.
    clock.cancel(id);
    clock.advance(200);
    QVERIFY(!ran);
}

void ClockTest::thirtyStepsPerSecond()
{
    Clock clock(Clock::Mode::Manual);
    int steps = 0;
    const auto id = clock.addStep([&] { ++steps; });
    clock.advance(1000);
    QCOMPARE(steps, Clock::kStepsPerSecond);
    // 7.9 seconds at 30 steps are exactly 237. A step rounded to 33 ms would also give 30 in the
    // first second, but 239 here, so this is the check that catches a drifting rate.
    clock.advance(7900 - 1000);
    QCOMPARE(steps, 237);
    clock.removeStep(id);
    clock.advance(1000);
    QCOMPARE(steps, 237);
    QCOMPARE(clock.pendingEvents(), std::size_t(0));
}

void ClockTest::stepRemovedDuringStepIsSkipped()
{
    Clock clock(Clock::Mode::Manual);
    int a = 0, b = 0;
    // Captured by reference, since the second step gets its id only after the first is added. The
    // first runs earlier in the same round and removes the second before its turn; its later
    // removals find nothing.
    platform::CallId idB = 0;
    clock.addStep([&] {
        ++a;
        clock.removeStep(idB);
    });
    idB = clock.addStep([&] { ++b; });
    clock.advance(100);
    QCOMPARE(b, 0);
    QCOMPARE(a, 3);
}

void ClockTest::stepAddedDuringStepKeepsTheRate()
{
    // An animation that ends and starts the next one from its own step.
    Clock clock(Clock::Mode::Manual);
    int first = 0, second = 0;
    // Declared ahead of the lambda so that the step can remove itself by its own id.
    platform::CallId a = 0;
    a = clock.addStep([&] {
        if (++first == 3) {
            clock.removeStep(a);
            clock.addStep([&] { ++second; });
        }
    });
    clock.advance(1000);
    // The new step takes over from the next round on. Had it run in the round that added it, the
    // sum would be 31; had it missed one, 29.
    QCOMPARE(first + second, Clock::kStepsPerSecond);
    QCOMPARE(second, Clock::kStepsPerSecond - 3);
}

void ClockTest::tweenEasesAndEndsExactly()
{
    Clock clock(Clock::Mode::Manual);
    std::vector<double> values;
    bool ended = false;
    // Only the address matters: it is the key under which the tween is later counted or stopped.
    int target = 0;
    clock.tween(
        &target, 1000, 0, 90, QEasingCurve::OutCubic, [&](double v) { values.push_back(v); }, [&] { ended = true; });
    clock.advance(500);
    QVERIFY(!values.empty());
    // OutCubic at half time gives 90 * (1 - 0.5³) = 78.75.
    QVERIFY(values.back() > 45); // ease-out is past half way at half time
    // Ends at 1100, beyond the tween's 1000, so the last value must be the end value itself and
    // not one from the step before it.
    clock.advance(600);
    QVERIFY(ended);
    QCOMPARE(values.back(), 90.0);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QCOMPARE(clock.runningTweens(&target), 0);
}

void ClockTest::stopTweensOfElementKeepsValueAndSkipsEnd()
{
    Clock clock(Clock::Mode::Manual);
    int a = 0, b = 0;
    double va = 0, vb = 0;
    bool endA = false, endB = false;
    clock.tween(
        &a, 1000, 0, 100, QEasingCurve::Linear, [&](double v) { va = v; }, [&] { endA = true; });
    clock.tween(
        &b, 1000, 0, 100, QEasingCurve::Linear, [&](double v) { vb = v; }, [&] { endB = true; });
    clock.advance(400);
    // Stops only the tweens of this key. The other one runs on to 100 and calls its end handler.
    clock.stopTweensOf(&a);
    const double held = va;
    clock.advance(1000);
    QCOMPARE(va, held);
    QVERIFY(!endA);
    QVERIFY(endB);
    QCOMPARE(vb, 100.0);
}

void ClockTest::realClockFiresDelayedCall()
{
    Clock clock(Clock::Mode::Real);
    bool ran = false;
    clock.callLater(20, [&] { ran = true; });
    // The call needs a running event loop, which this macro keeps turning while it waits. It
    // returns as soon as `ran` is set; the 5 seconds are only the upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(ran, 5000);
}

void ClockTest::manualWallClockFollowsClock()
{
    Clock clock(Clock::Mode::Manual);
    const QDateTime base(QDate(2024, 5, 1), QTime(14, 3, 9));
    platform::ManualWallClock wall(clock, base);
    // 61 seconds carry the time over a minute, from 14:03:09 to 14:04:10.
    clock.advance(61'000);
    QCOMPARE(wall.now(), base.addSecs(61));
}

void ClockTest::randomBelowStaysInRange()
{
    // below(n) scales the next value to n and rounds down, so 0.999999999 gives 9 for 10, never
    // 10. That relies on next() staying under 1, which the loop checks for the seeded source.
    platform::ScriptedRandom r({0.0, 0.999999999, 0.5});
    QCOMPARE(r.below(10), 0);
    QCOMPARE(r.below(10), 9);
    QCOMPARE(r.below(1000), 500);
    platform::SeededRandom s(1);
    for (int i = 0; i < 1000; ++i) {
        const double v = s.next();
        QVERIFY(v >= 0 && v < 1);
    }
}

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
