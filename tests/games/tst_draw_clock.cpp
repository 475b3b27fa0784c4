// The draw clock on its own: the milestone timeline of first clocks of any length, the period end,
// the resync against the server, the wait flag and the frozen clock, with a game of hooks that
// record what the clock asks for. The game's screen is the lobby, which shows after the login.
#include "draw/draw_clock.h"
#include "context/game_identity.h"
#include "support/client_fixture.h"
#include "devserver/zz_calls.h"

#include <QtTest>

namespace {

// A game that is nothing but its screen and number.
const context::GameIdentity kStubGame{context::ScreenId::Lobby, QStringLiteral("17"), QStringLiteral("stub")};

struct Harness {
    static constexpr int kPeriod = 120;

    ClientFixture f;
    draw::DrawClock clock{f.clock, kPeriod};
    bool wait = false;
    bool resultIn = false;
    bool pendingTake = false;
    bool spinning = false;
    QStringList log;   // the milestones and period ends, as "what@seconds"
    QStringList shown; // the countdown texts with their colours

    explicit Harness(draw::DrawParams params = zirereParams())
    {
        draw::DrawHooks h;
        h.display = [this](int s, std::optional<QColor> c) {
            shown << QStringLiteral("%1:%2").arg(s).arg(c ? c->name() : QStringLiteral("-"));
        };
        h.lastSecond = [this](int s) { log << QStringLiteral("last@%1").arg(s); };
        h.blink = [this] { log << QStringLiteral("blink@%1").arg(clock.time_remaining); };
        h.lock = [this] { log << QStringLiteral("lock@%1").arg(clock.time_remaining); };
        h.drawMilestone = [this] { log << QStringLiteral("draw@%1").arg(clock.time_remaining); };
        h.milestones = {{100, [this] { log << QStringLiteral("special@%1").arg(clock.time_remaining); }}};
        h.resultIn = [this] { return resultIn; };
        h.pendingTake = [this] { return pendingTake; };
        h.spinning = [this] { return spinning; };
        h.forgetResult = [this] { resultIn = false; };
        h.startSpin = [this] { log << QStringLiteral("spin"); };
        h.close = [this] { log << QStringLiteral("close"); };
        clock.configure(*f.client, kStubGame, params, std::move(h), wait);
        clock.setHandlers([this] { clock.tick(); },
                          [this] {
                              log << QStringLiteral("end");
                              clock.periodEnd();
                          });
    }

    static draw::DrawParams zirereParams()
    {
        draw::DrawParams p;
        p.period = kPeriod;
        p.colours = {{11, QColor(0xFA2A05)}, {16, QColor(0xEABA53)}, {INT_MAX, QColor(0xFFCC00)}};
        p.blinkFrom = 15;
        p.blinkTo = 11;
        return p;
    }

    // One second; the resync request shows as a call in flight right after its tick.
    void second()
    {
        const int before = f.client->apiClient().inFlight();
        f.clock.advance(1000);
        if (f.client->apiClient().inFlight() > before)
            log << QStringLiteral("resync@%1").arg(clock.time_remaining);
    }
    QStringList only(const QString &what) const
    {
        return log.filter(QRegularExpression(QStringLiteral("^(%1)").arg(what)));
    }

    // Moves the server's wall clock so its period has `left` seconds left.
    void serverAt(int left)
    {
        const qint64 now = f.wall.now().toSecsSinceEpoch();
        f.wall.set(
            QDateTime::fromSecsSinceEpoch(now - now % kPeriod + kPeriod + kPeriod - left, f.wall.now().timeZone()));
    }
};

} // namespace

class DrawClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void milestoneTimeline_data();
    void milestoneTimeline();
    void countdownDisplayAndBlink();
    void periodEnd_data();
    void periodEnd();
    void noSecondLeftEndsThePeriodAtOnce_data();
    void noSecondLeftEndsThePeriodAtOnce();
    void resync_data();
    void resync();
    void resyncFailuresAndUnreadableReplies();
    void waitFlagCoversOnlyThePeriodThatEnded();
    void heldResultCoversOnlyThePeriodThatEnded_data();
    void heldResultCoversOnlyThePeriodThatEnded();
    void frozenClockStandsStillWhileWaiting();
    void offScreenTicksOnlyCount();
};

void DrawClockTest::milestoneTimeline_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{"special@100", "resync@30", "lock@11", "draw@5", "end"};
    QTest::newRow("120") << 120 << all;
    QTest::newRow("101") << 101 << all;
    QTest::newRow("31") << 31 << QStringList{"resync@30", "lock@11", "draw@5", "end"};
    QTest::newRow("12") << 12 << QStringList{"lock@11", "draw@5", "end"};
    QTest::newRow("11") << 11 << QStringList{"draw@5", "end"};
    QTest::newRow("6") << 6 << QStringList{"draw@5", "end"};
    QTest::newRow("5") << 5 << QStringList{"end"};
    QTest::newRow("3") << 3 << QStringList{"end"};
}

// The first clock of a visit fires the milestones its ticks reach; every later period is a full one.
void DrawClockTest::milestoneTimeline()
{
    QFETCH(int, first);
    QFETCH(QStringList, expected);
    Harness h;
    QVERIFY(h.f.login());
    h.clock.startPeriod(first);
    QCOMPARE(h.clock.time_remaining, first);
    for (int i = 0; i < first; ++i)
        h.second();
    QCOMPARE(h.only(QStringLiteral("special|resync|lock|draw|end")), expected);
    QCOMPARE(h.clock.time_remaining, 120); // the seconds left read the full period until the first tick
    QCOMPARE(h.clock.time_left, 120);
    QCOMPARE(h.clock.timer().repeatCount(), 120);

    h.log.clear();
    for (int i = 0; i < 120; ++i)
        h.second();
    QCOMPARE(h.only(QStringLiteral("special|resync|lock|draw|end")),
             (QStringList{"special@100", "resync@30", "lock@11", "draw@5", "end"}));
}

void DrawClockTest::countdownDisplayAndBlink()
{
    Harness h;
    QVERIFY(h.f.login());
    h.clock.startPeriod(17);
    for (int i = 0; i < 17; ++i)
        h.second();
    QCOMPARE(h.shown.mid(0, 7), (QStringList{"16:#ffcc00", "15:#eaba53", "14:#eaba53", "13:#eaba53", "12:#eaba53",
                                             "11:#eaba53", "10:#fa2a05"}));
    QCOMPARE(h.shown.last(), QStringLiteral("0:#fa2a05"));
    QCOMPARE(h.only(QStringLiteral("blink")),
             (QStringList{"blink@15", "blink@14", "blink@13", "blink@12", "blink@11"}));
    QCOMPARE(h.only(QStringLiteral("last")).size(), 10); // 9 down to 0

    // While the wait flag is set the countdown stands still; the other steps run on.
    h.shown.clear();
    h.wait = true;
    for (int i = 0; i < 6; ++i)
        h.second();
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.clock.time_remaining, 114);
}

void DrawClockTest::periodEnd_data()
{
    QTest::addColumn<bool>("resultIn");
    QTest::addColumn<bool>("pendingTake");
    QTest::addColumn<bool>("withTakeParam");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<bool>("spin");
    QTest::addColumn<bool>("wait");
    QTest::newRow("result in: the spin") << true << false << false << true << true << false;
    QTest::newRow("result not in: the wait flag") << false << false << false << true << false << true;
    QTest::newRow("pending take, result in: neither") << true << true << false << true << false << false;
    QTest::newRow("pending take, result not in: neither") << false << true << false << true << false << false;
    QTest::newRow("flag also with a pending take") << false << true << true << true << false << true;
    QTest::newRow("another screen: no spin") << true << false << false << false << false << false;
    QTest::newRow("another screen: the flag all the same") << false << false << false << false << false << true;
}

void DrawClockTest::periodEnd()
{
    QFETCH(bool, resultIn);
    QFETCH(bool, pendingTake);
    QFETCH(bool, withTakeParam);
    QFETCH(bool, showing);
    QFETCH(bool, spin);
    QFETCH(bool, wait);
    draw::DrawParams params = Harness::zirereParams();
    params.waitFlagWithPendingTake = withTakeParam;
    Harness h(params);
    if (showing)
        QVERIFY(h.f.login());
    h.resultIn = resultIn;
    h.pendingTake = pendingTake;
    h.clock.startPeriod(2);
    h.second();
    h.second();
    QCOMPARE(h.log.contains(QStringLiteral("spin")), spin);
    QCOMPARE(h.wait, wait);
    // The next period runs at once, on a new timer.
    QCOMPARE(h.clock.time_remaining, 120);
    QVERIFY(h.clock.running());
    h.second();
    QCOMPARE(h.clock.time_remaining, 119);
}

void DrawClockTest::noSecondLeftEndsThePeriodAtOnce_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
}

void DrawClockTest::noSecondLeftEndsThePeriodAtOnce()
{
    QFETCH(int, seconds);
    Harness h;
    QVERIFY(h.f.login());
    h.clock.startPeriod(seconds);
    QCOMPARE(h.log, QStringList{QStringLiteral("end")});
    QCOMPARE(h.clock.timer().repeatCount(), 120);
    QVERIFY(h.clock.running());
}

void DrawClockTest::resync_data()
{
    QTest::addColumn<int>("server"); // the server's seconds left
    QTest::addColumn<int>("after");  // the local seconds left after the reply
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("server 35: nothing") << 35 << 30 << QStringList{};
    QTest::newRow("server 39: nothing") << 39 << 30 << QStringList{};
    QTest::newRow("server 40: closes") << 40 << 30 << QStringList{"close"};
    QTest::newRow("server 30: restart at 30") << 30 << 30 << QStringList{};
    QTest::newRow("server 20: restart at 20") << 20 << 20 << QStringList{};
    QTest::newRow("server 11: the lock at once") << 11 << 11 << QStringList{"lock@11"};
    QTest::newRow("server 5: the lock and the draw at once") << 5 << 5 << QStringList{"lock@5", "draw@5"};
}

// Local 30 seconds left against the server's count; a restart is a new timer of S ticks, and
// the milestones it jumps over run at once.
void DrawClockTest::resync()
{
    QFETCH(int, server);
    QFETCH(int, after);
    QFETCH(QStringList, runs);
    Harness h;
    QVERIFY(h.f.login());
    h.clock.startPeriod(31);
    h.serverAt(server + 1);
    h.second();
    QCOMPARE(h.only(QStringLiteral("resync")), QStringList{QStringLiteral("resync@30")});
    h.wait = true;
    h.log.clear();
    QVERIFY(h.f.settle());
    QCOMPARE(h.log, runs);
    QCOMPARE(h.clock.time_remaining, after);
    const bool restarted = server <= 30;
    QCOMPARE(h.clock.counted(), restarted ? 0 : 1);
    if (restarted) {
        QCOMPARE(h.clock.time_left, server);
        QCOMPARE(h.clock.timer().repeatCount(), server);
        QCOMPARE(h.wait, server > 5); // the jumped draw milestone clears the wait flag
    }
    // The clock runs on to the server's period end.
    h.log.clear();
    for (int i = 0; i < after; ++i)
        h.second();
    if (!runs.contains(QStringLiteral("close")))
        QCOMPARE(h.log.filter(QStringLiteral("end")).size(), 1);
}

void DrawClockTest::resyncFailuresAndUnreadableReplies()
{
    Harness h;
    QVERIFY(h.f.login());
    h.f.server.script(QStringLiteral("time"), devserver::Action::drop());
    h.clock.startPeriod(31);
    h.second();
    QVERIFY(h.f.settle());
    QVERIFY(h.log.filter(QStringLiteral("close")).isEmpty());
    QCOMPARE(h.clock.time_remaining, 30);

    for (const devserver::Action &a : {devserver::Action::rawText("{no"),
                                       devserver::Action::reply({{QStringLiteral("seconds"), QStringLiteral("ten")}}),
                                       devserver::Action::reply({{QStringLiteral("status"), true}})}) {
        h.log.clear();
        h.f.server.script(QStringLiteral("time"), a);
        h.clock.resync();
        QVERIFY(h.f.settle());
        QCOMPARE(h.log, QStringList{QStringLiteral("close")});
    }
}

// A period that ended without its result leaves the wait flag set; the next period's draw
// milestone clears it before the request, so its result waits for its own period end.
void DrawClockTest::waitFlagCoversOnlyThePeriodThatEnded()
{
    Harness h;
    QVERIFY(h.f.login());
    h.clock.startPeriod(1);
    h.second();
    QVERIFY(h.wait);
    for (int i = 0; i < 114; ++i)
        h.second();
    QVERIFY(h.wait);
    h.second();
    QCOMPARE(h.clock.time_remaining, 5);
    QVERIFY(!h.wait);
    QCOMPARE(h.log.last(), QStringLiteral("draw@5"));
}

void DrawClockTest::heldResultCoversOnlyThePeriodThatEnded_data()
{
    QTest::addColumn<bool>("spinning");
    QTest::addColumn<bool>("keptAfterMilestone");
    QTest::newRow("held through a pending take") << false << false;
    QTest::newRow("shown by a running spin") << true << true;
}

// A result kept at a period end because a take was pending is not spun at a later period end:
// the next draw milestone forgets it, unless a spin is showing it.
void DrawClockTest::heldResultCoversOnlyThePeriodThatEnded()
{
    QFETCH(bool, spinning);
    QFETCH(bool, keptAfterMilestone);
    Harness h;
    QVERIFY(h.f.login());
    h.resultIn = true;
    h.pendingTake = true;
    h.clock.startPeriod(1);
    h.second();
    QVERIFY(h.only(QStringLiteral("spin")).isEmpty());
    QVERIFY(h.resultIn);
    h.pendingTake = false; // taken early in the next period
    h.spinning = spinning;
    while (h.clock.time_remaining != 5)
        h.second();
    QCOMPARE(h.resultIn, keptAfterMilestone);
    h.spinning = false;
    while (h.clock.time_remaining != 1)
        h.second();
    h.second();
    QCOMPARE(h.only(QStringLiteral("spin")).size(), keptAfterMilestone ? 1 : 0);
}

// A clock that freezes while waiting keeps its seconds and fires no milestone until the flag clears.
void DrawClockTest::frozenClockStandsStillWhileWaiting()
{
    draw::DrawParams params = Harness::zirereParams();
    params.freezeWhileWaiting = true;
    params.displayWhileWaiting = true;
    Harness h(params);
    QVERIFY(h.f.login());
    h.clock.startPeriod(1);
    h.second();
    QVERIFY(h.wait);
    QCOMPARE(h.clock.time_remaining, 0);
    h.log.clear();
    for (int i = 0; i < 30; ++i)
        h.second();
    QCOMPARE(h.clock.time_remaining, 0);
    QCOMPARE(h.only(QStringLiteral("special|resync|lock|draw|end")), QStringList{});
    QCOMPARE(h.shown.last(), QStringLiteral("0:#fa2a05"));
    h.wait = false;
    h.second();
    QCOMPARE(h.clock.time_remaining, 120 - 31);
}

// On another screen a tick only counts the seconds.
void DrawClockTest::offScreenTicksOnlyCount()
{
    Harness h;
    h.clock.startPeriod(101);
    for (int i = 0; i < 101; ++i)
        h.second();
    QCOMPARE(h.only(QStringLiteral("special|resync|lock|draw|last|blink")), QStringList{});
    QVERIFY(h.shown.isEmpty());
    QCOMPARE(h.log, QStringList{QStringLiteral("end")});
}

QTEST_MAIN(DrawClockTest)
#include "tst_draw_clock.moc"
