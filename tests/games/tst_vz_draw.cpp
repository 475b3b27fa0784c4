// Vide Zurovi's draw engine and wheels on the manual clock: the set-up, the four countdowns and their milestones, the
// draw request and its "wait" poll, the spin, the blink and the win, the take, the restart for the next draw and every
// failure of the draw period.
#include "games/tst_vz_support.h"
#include "net/api_reply.h"

#include <QtTest>

using devserver::Action;

// The failure table stores Action values in a column and QFETCH reads them back, which needs the
// type in Qt's meta-type system.
Q_DECLARE_METATYPE(devserver::Action)
using namespace games::videzurovi;

namespace {

// The base is constructed before the fixture member, so VzPlay gets a reference to an object that
// does not exist yet. Its construction may bind that reference but must not use the fixture.
struct Play : VzPlay {
    ClientFixture fixture;
    Play() : VzPlay{fixture} { }
};

// Adds stakes already sent to a draw state: 12 on single number 3 and 10 on quadruple number 0, so
// totalbet must stay 12 + 10 = 22. The state is taken by value, so the caller's object is
// unchanged.
QJsonObject withStakes(QJsonObject r)
{
    r["playdetailsingle"] = QJsonArray{0, 0, 0, 12, 0, 0, 0, 0, 0, 0};
    r["playdetailquadraple"] = QJsonArray{10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    r["totalbet"] = 22;
    return r;
}

} // namespace

// Qt Test runs the private slots one by one and calls a test once per row of its _data slot. The
// tests build their own Play, so scripts, call counts and visits do not carry over from one to the
// next.
class VzDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setup_data();
    void setup();
    void setupCountsTimeSinceTheReply();
    void milestones();
    void resyncSetsCountsWithoutComparing_data();
    void resyncSetsCountsWithoutComparing();
    void waitPolledEvery2000();
    void waitPastTheCountdownEnd();
    void landingAndBlink();
    void noWinRestartsThroughScreen11();
    void winAndTake();
    void failures_data();
    void failures();
    void staleRestartAfterQuickReentry();
    void leavingToLoginStopsSounds();
    void lateResyncDoesNothing();
    void periodWithoutDrawRequest();
    void startReplyAfterLogout();
    void malformedDrawStateIsUnreadable();
};

// The argument of drawState is the number of seconds already gone in a 60-second period, so 35
// must show 00:25. Betting is expected open at 25 seconds left and closed at 10, which puts the
// boundary case in the table.
void VzDrawTest::setup_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<bool>("betting");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("single3");
    const QJsonObject s0 = VzPlay::drawState(0);
    QTest::newRow("0") << s0 << "01:00" << true << false << false << "0"
                       << "";
    QTest::newRow("35") << VzPlay::drawState(35) << "00:25" << true << false << false << "0"
                        << "";
    QTest::newRow("50") << VzPlay::drawState(50) << "00:10" << false << false << false << "0"
                        << "";
    QTest::newRow("55") << VzPlay::drawState(55) << "00:05" << false << false << false << "0"
                        << "";
    QTest::newRow("35 with stakes sent") << withStakes(VzPlay::drawState(35)) << "00:25" << true << true << false
                                         << "22"
                                         << "12";
    // A pending take shows the total of 22 but leaves the single stake's text empty, although the
    // reply carries the same stakes as the row above.
    QJsonObject pending = withStakes(VzPlay::drawState(20));
    pending["take"] = 37.5;
    QTest::newRow("20 with a take") << pending << "00:40" << true << false << true << "22"
                                    << "";
}

void VzDrawTest::setup()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, betting);
    QFETCH(bool, placed);
    QFETCH(bool, takeArmed);
    Play p;
    QVERIFY(p.enterWith(reply));
    QTEST(p.text("timerText"), "timer");
    QCOMPARE(p.game().wheel(Single).bettingAllowed, betting);
    QCOMPARE(p.game().wheel(Quadruple).bettingAllowed, betting);
    QCOMPARE(p.game().isBetPlaced, placed);
    QTEST(p.text("play_amount"), "played");
    QTEST(p.text("s_hit_3_text"), "single3");
    QCOMPARE(p.text("balanceText"), QStringLiteral("500.00"));
    QCOMPARE(p.text("four_player_txt"), QStringLiteral("Welcome, demo"));
    const auto &take = p.scene().take;
    // Armed needs both halves: the button must accept presses and its grey cover must be gone.
    QCOMPARE(take.button->isEnabled() && !take.greyout->isVisible(), takeArmed);
    QCOMPARE(p.visible("youwon"), takeArmed);
    for (const char *hidden : {"spin", "d_spin", "outerring2", "q_outerring2", "s_flash", "s_center_gold", "s_bonus"})
        QVERIFY2(!p.visible(QLatin1String(hidden)), hidden);
    if (takeArmed) {
        // Only Take answers; the countdown stands still and the board stays unhooked.
        QCOMPARE(p.text("win_amount"), QStringLiteral("37.5"));
        QCOMPARE(p.text("youwonText"), QStringLiteral("37.5"));
        // Three seconds pass without the timer moving from 00:40, which proves that no countdown
        // was started behind the pending take.
        QVERIFY(p.run(3000));
        QCOMPARE(p.text("timerText"), QStringLiteral("00:40"));
        QVERIFY(!p.scene().wheels[Single].hits[3]->has(scene::Event::Press));
        QCOMPARE(p.text("nextDraw"), QString());
        // The remaining checks describe a running period, which a pending take does not have.
        return;
    }
    QCOMPARE(p.text("nextDraw"), QStringLiteral("14:05"));
    QCOMPARE(p.text("s_win_pos_1"), QStringLiteral("1 N"));
    QCOMPARE(p.text("q_win_pos_2"), QStringLiteral("5 2X"));
    QCOMPARE(p.text("t_win_pos_4"), QString());
    // The target number at set-up is the previous draw's digit; the wheel rests on it until the
    // new draw is spun.
    QCOMPARE(p.game().wheel(Triple).targetNumber, 3);
    QCOMPARE(p.game().videzuroviGamePlay, 4242.0);
    // With 10 seconds or less at the set-up the controls are grey at once.
    QCOMPARE(p.scene().clear.greyout->isVisible(), !betting);
    // Late entries and sent stakes: a press places nothing.
    p.game().placeBetOnNumber(Single, 7);
    // The press is stored only when betting is open and nothing was sent before. In the row "35
    // with stakes sent" betting is open, yet the list must stay empty because the bet is already
    // placed.
    QCOMPARE(p.game().currentBets.isEmpty(), !betting || placed);
}

void VzDrawTest::setupCountsTimeSinceTheReply()
{
    // The between-draw start's reply comes 5 seconds before the set-up that reads it.
    Play p;
    // 54 seconds gone leaves 6, too late for the submit at 10, so no bet counts as placed and no
    // draw is asked for. The next start request then follows one second after the countdown ends,
    // at 7000 ms.
    QVERIFY(p.enterWith(VzPlay::drawState(54)));
    p.fixture.server.script(QStringLiteral("start"), Action::reply(VzPlay::drawState(3)));
    QVERIFY(p.run(6000 + 1000 + 100));
    QCOMPARE(p.calls("start"), 2);
    const int visit = p.game().visit();
    // The new set-up is due 5000 ms after the start request. This stops at about 4900 ms to show
    // that the early reply is held until then, and the next 200 ms cross the mark.
    QVERIFY(p.run(4800));
    QCOMPARE(p.game().visit(), visit);
    QVERIFY(p.run(200));
    QVERIFY(p.showing());
    QCOMPARE(p.game().visit(), visit + 2);
    // 60 - 3 - 5 seconds since the reply came.
    QCOMPARE(p.count(), 52);
}

// Walks one full period and checks the counters just before and at each threshold: the resync at
// 25 seconds left, the submit at 10 and the draw request at 5.
void VzDrawTest::milestones()
{
    Play p;
    QVERIFY(p.enter(60));
    QCOMPARE(p.count(), 60);
    struct Mark {
        int at; // seconds since the set-up
        int time, win;
        bool placed;
    };
    // The times count up while the countdown runs down: 35 means 25 left, 50 means 10 left and 55
    // means 5 left. The entries must stay in ascending order, since the loop runs the clock by the
    // difference to the previous one.
    const Mark marks[] = {{34, 0, 0, false}, {35, 1, 0, false}, {49, 1, 0, false}, {50, 1, 0, true},
                          {54, 1, 0, true},  {55, 1, 1, true},  {56, 1, 1, true}};
    int now = 0;
    for (const Mark &m : marks) {
        QVERIFY(p.run(qint64(m.at - now) * 1000));
        now = m.at;
        QCOMPARE(p.count(), 60 - m.at);
        QCOMPARE(p.calls("time"), m.time);
        QCOMPARE(p.calls("win"), m.win);
        QCOMPARE(p.game().isBetPlaced, m.placed);
    }
    // Nothing staked: the submit sends no bet, and the draw is still asked for.
    QCOMPARE(p.calls("bet"), 0);
    QVERIFY(!p.game().wheel(Double).bettingAllowed);
    // The last mark was at 56 seconds, so four more bring the countdown to exactly 0. The wheels
    // are now shown but still rest on the previous digits, because the spin starts a second later.
    QVERIFY(p.run(4000));
    QCOMPARE(p.count(), 0);
    for (int w = 0; w < kWheels; ++w) {
        const auto &e = p.scene().wheels[w];
        QVERIFY(e.spin->isVisible() && e.outerring2->isVisible() && e.center_gold->isVisible());
        QVERIFY(sameAngle(e.spin->angle(), restAngle(p.game().wheel(w).targetNumber)));
    }
    QCOMPARE(p.text("timerText"), QStringLiteral("00:00"));
}

void VzDrawTest::resyncSetsCountsWithoutComparing_data()
{
    QTest::addColumn<double>("seconds");
    QTest::newRow("30") << 30.0;
    QTest::newRow("30.7: the whole part") << 30.7;
}

// Entering with 40 seconds left puts the resync request at 15 seconds, when the count reaches 25.
// The reply must replace the count in all four wheels, even though it differs from the local one.
void VzDrawTest::resyncSetsCountsWithoutComparing()
{
    QFETCH(double, seconds);
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(20)));
    // For 30.7 the expected count is the same as for 30; rounding to 31 would give a different
    // one.
    p.fixture.server.script(QStringLiteral("time"), Action::reply({{"status", true}, {"seconds", seconds}}));
    QVERIFY(p.run(15000));
    QCOMPARE(p.calls("time"), 1);
    // All four restart at 30, so the single wheel passes 25 again 5 seconds later.
    for (int w = 0; w < kWheels; ++w)
        QCOMPARE(p.game().wheel(w).countdown, 30);
    QVERIFY(p.run(5000));
    QCOMPARE(p.calls("time"), 2);
}

// With 20 seconds left the first draw request goes out after 15 seconds. Three "wait" replies then
// put the following requests at 17, 19 and 21 seconds, and the fourth request gets the digits.
void VzDrawTest::waitPolledEvery2000()
{
    Play p;
    QVERIFY(p.enter(20));
    p.fixture.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 3);
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({3, 0, 7, 9}, 2)));
    QVERIFY(p.run(15000));
    QCOMPARE(p.calls("win"), 1);
    for (int n = 2; n <= 4; ++n) {
        // Checking at 1900 ms and again at 2000 ms pins the poll interval from both sides.
        QVERIFY(p.run(1900));
        QCOMPARE(p.calls("win"), n - 1);
        QVERIFY(p.run(100));
        QCOMPARE(p.calls("win"), n);
    }
    QCOMPARE(p.game().videzurovi_win_response_status, QStringLiteral("true"));
    // Twelve seconds hold several poll intervals, so an unchanged count of 4 shows that the drawn
    // reply ended the polling. The time also covers the whole spin, so the wheels have landed when
    // the angles are read.
    QVERIFY(p.run(12000));
    QCOMPARE(p.calls("win"), 4);
    const std::array<int, 4> digits{3, 0, 7, 9};
    for (int w = 0; w < kWheels; ++w) {
        // A wheel lands 4 degrees past the digit's rest angle. For digit 3 that is 252 + 4 = 256,
        // the value the landing test spells out.
        QVERIFY(sameAngle(p.scene().wheels[w].spin->angle(), restAngle(digits[w]) + 4));
        QCOMPARE(p.scene().wheels[w].bonus->text(), QStringLiteral("2X"));
    }
}

// The spin starts on time even while the server still answers "wait", and it is started afresh
// once the digits arrive.
void VzDrawTest::waitPastTheCountdownEnd()
{
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(50)));
    // The stakes count as submitted, so the draw is asked for at 5.
    p.game().isBetPlaced = true;
    // The count of 0 keeps the "wait" reply in force for every poll until the scripts are cleared
    // below.
    p.fixture.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    QVERIFY(p.run(11000, 1000));
    QCOMPARE(p.played(p.sounds().doubel_drum6), 1);
    scene::Element *spin = p.scene().wheels[Single].spin;
    const double before = spin->angle();
    // Advances the clock by one animation step, in which the wheel must turn by 15 degrees towards
    // smaller angles.
    p.fixture.clock.advance(1000 / platform::Clock::kStepsPerSecond);
    QVERIFY(sameAngle(spin->angle(), before - 15));
    QVERIFY(p.run(1500));
    QVERIFY(p.scene().wheels[Single].bonus->text() != QString());
    // "true" arrives: each wheel jumps to the start of its drawn digit, the bonus texts start again from "1N" and the
    // sound plays again.
    p.fixture.server.clearScripts();
    // About 12.5 seconds have passed since entry. Polls run every 2 seconds from the fifth second,
    // so the one at 13 seconds falls within the next 600 ms and gets this reply.
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({6, 6, 6, 6}, 3)));
    QVERIFY(p.run(600, 10));
    QCOMPARE(p.game().videzurovi_win_response_status, QStringLiteral("true"));
    QCOMPARE(p.played(p.sounds().doubel_drum6), 2);
    // The start angle is recomputed from the drawn digit so that the restarted spin ends on 6;
    // going on from the current angle would miss it.
    QCOMPARE(p.game().wheel(Single).startAngle, startAngle(6));
    QVERIFY(p.run(210, 10));
    QCOMPARE(p.scene().wheels[Double].bonus->text(), QStringLiteral("1N"));
    QVERIFY(p.run(9000));
    QVERIFY(sameAngle(spin->angle(), restAngle(6) + 4));
    QCOMPARE(p.scene().wheels[Quadruple].bonus->text(), QStringLiteral("3X"));
}

// Follows one draw from the resting wheel through the spin and the blink to the evaluation,
// counting the animation steps.
void VzDrawTest::landingAndBlink()
{
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(50)));
    // Entry at 10 seconds left is past the submit, so the flag is set by hand; without it no draw
    // would be requested at 5.
    p.game().isBetPlaced = true;
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({3, 1, 4, 1})));
    QVERIFY(p.run(10000, 1000));
    // Previous digit 1: the wheel rests at 324 at its countdown's end.
    QVERIFY(sameAngle(p.scene().wheels[Single].spin->angle(), 324));
    QVERIFY(p.run(1000, 1000));
    // The spin starts: drawn digit 3 starts from 0 and lands at 256 after 245 steps.
    QVERIFY(sameAngle(p.scene().wheels[Single].spin->angle(), 0));
    QCOMPARE(p.played(p.sounds().doubel_drum6), 1);
    int steps = 0;
    double previous = p.scene().wheels[Single].spin->angle();
    // The clock goes from one event to the next, and other timers may fire without moving the
    // wheel, so only changes of angle count as steps. The limit of 400 ends the loop if the wheel
    // never stops.
    while (p.game().wheel(Single).rotateClips != 0 && steps < 400) {
        QVERIFY(p.fixture.clock.advanceToNext());
        const double angle = p.scene().wheels[Single].spin->angle();
        if (angle != previous)
            ++steps;
        previous = angle;
    }
    QCOMPARE(steps, 245);
    QVERIFY(sameAngle(p.scene().wheels[Single].spin->angle(), 256));
    QCOMPARE(p.scene().wheels[Single].bonus->text(), QStringLiteral("1N"));
    // Landing must also silence the spin sound.
    QVERIFY(p.fixture.sound.stopAlls() > 0);
    // The highlights blink together for 4000 ms, then the evaluation runs once.
    QVERIFY(p.run(200, 10));
    QVERIFY(p.visible("s_flash") && p.visible("q_flash"));
    QVERIFY(p.run(200, 10));
    QVERIFY(!p.visible("s_flash") && !p.visible("d_flash"));
    // This brings the blink to 3900 ms, when no new start request may have gone out. The next 150
    // ms cross the 4000 ms mark and the evaluation sends it.
    QVERIFY(p.run(3500));
    QCOMPARE(p.calls("start"), 1);
    QVERIFY(p.run(150, 10));
    QCOMPARE(p.calls("start"), 2);
    QVERIFY(!p.visible("s_flash"));
    QCOMPARE(p.text("win_amount"), QStringLiteral("0"));
    // Three more seconds stay inside the 5000 ms wait before the restart, so a third start request
    // here would mean that the evaluation ran twice.
    QVERIFY(p.run(3000));
    QCOMPARE(p.calls("start"), 2);
}

void VzDrawTest::noWinRestartsThroughScreen11()
{
    Play p;
    QVERIFY(p.enter(20));
    // Twenty seconds of countdown, one before the spin, up to nine for the spin and four for the
    // blink. The start request is out by then, but its 5000 ms wait is not over.
    QVERIFY(p.run(20000 + 1000 + 9000 + 4000));
    QCOMPARE(p.calls("start"), 2);
    const int visit = p.game().visit();
    QVERIFY(p.run(5000));
    QVERIFY(p.showing());
    QCOMPARE(p.game().visit(), visit + 2); // left once, set up once
    // One handler per countdown: the count drops by exactly one a second.
    const int c = p.count();
    QVERIFY(c > 40);
    QVERIFY(p.run(3000));
    // A handler left over from the previous visit would make the count fall faster than the clock.
    QCOMPARE(p.count(), c - 3);
    QVERIFY(!p.visible("spin") && !p.visible("youwon"));
    // The close still closes once.
    const int coins = p.played(p.sounds().coin_snd);
    QVERIFY(p.fixture.press(QStringLiteral("close_4chance")));
    QVERIFY(p.fixture.client->showing(context::ScreenId::Lobby));
    QCOMPARE(p.played(p.sounds().coin_snd), coins + 1);
}

void VzDrawTest::winAndTake()
{
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(50)));
    p.game().isBetPlaced = true;
    // The win's fraction is cut, not rounded first.
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({3, 1, 4, 1}, 1, 18.996, 640)));
    QVERIFY(p.run(10000 + 1000 + 8200 + 4000 + 100));
    QCOMPARE(p.game().videzurovi_winAmount, 18);
    QVERIFY(p.visible("youwon"));
    QCOMPARE(p.text("youwonText"), QStringLiteral("18"));
    QCOMPARE(p.text("balanceText"), QStringLiteral("640.00"));
    // An open win holds back the next start request, which a draw without a win sends at this
    // point.
    QCOMPARE(p.calls("start"), 1);
    // No further draw on this screen before the take.
    QVERIFY(p.run(5000));
    QVERIFY(p.showing());
    QCOMPARE(p.calls("start"), 1);
    QJsonObject taken = VzPlay::drawState(30);
    // The take reply is a full draw state with a new balance. It sets up the next period directly:
    // 30 seconds gone leaves a count of 30, and the balance becomes 658.75.
    taken["credit"] = 658.75;
    p.fixture.server.script(QStringLiteral("take"), Action::reply(taken));
    // Two quick presses: one take request.
    QVERIFY(p.fixture.press(QStringLiteral("take_btn_4chance")));
    QVERIFY(p.fixture.press(QStringLiteral("take_btn_4chance")));
    QVERIFY(p.run(300, 10));
    QCOMPARE(p.calls("take"), 1);
    QVERIFY(p.showing());
    QCOMPARE(p.count(), 30);
    QCOMPARE(p.text("balanceText"), QStringLiteral("658.75"));
    QVERIFY(!p.visible("youwon") && !p.visible("spin"));
    QCOMPARE(p.text("win_amount"), QStringLiteral("0"));
}

// Each row names the endpoint that fails, the moment of entry and how long to run before the
// screen and the number of draw requests are compared.
void VzDrawTest::failures_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<int>("entry"); // fortune_time of the entry; 20 with a take
                                    // pending when negative
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("held"); // calls the server holds back
    const int lobby = int(context::ScreenId::Lobby), game = int(context::ScreenId::VideZurovi),
              login = int(context::ScreenId::Login);
    // The accepted status is the string "true"; the JSON boolean counts as a failure and closes
    // the game.
    QTest::newRow("draw status JSON true")
        << "win" << 50 << Action::reply({{"status", true}}) << 6000 << lobby << 1 << 0;
    QTest::newRow("draw status blocked") << "win" << 50 << Action::reply({{"status", "blocked"}}) << 6000 << lobby << 1
                                         << 0;
    // The draw is requested 5 seconds after entry, so a poll would follow at 7 seconds. Stopping
    // at 9 shows that none was sent while the game is still open, and the next row runs past the
    // spin start at 11 seconds.
    QTest::newRow("draw unreadable: no further poll") << "win" << 50 << Action::rawText("{") << 9000 << game << 1 << 0;
    QTest::newRow("draw unreadable: the spin start closes")
        << "win" << 50 << Action::rawText("{") << 12000 << lobby << 1 << 0;
    QTest::newRow("draw digit out of range")
        << "win" << 50 << Action::reply(VzPlay::drawn({3, 10, 4, 1})) << 9000 << game << 1 << 0;
    QTest::newRow("draw transport failure") << "win" << 50 << Action::httpStatus(500) << 9000 << game << 1 << 0;
    QTest::newRow("resync unreadable") << "time" << 20 << Action::rawText("nope") << 16000 << lobby << 0 << 0;
    QTest::newRow("resync without seconds")
        << "time" << 20 << Action::reply({{"status", true}}) << 16000 << lobby << 0 << 0;
    // A period has 60 seconds, so 61 lies just outside the accepted range.
    QTest::newRow("resync past the period")
        << "time" << 20 << Action::reply({{"status", true}, {"seconds", 61}}) << 16000 << lobby << 0 << 0;
    // A resync that fails in transport leaves the game running on its own count, unlike a reply
    // that arrives but is bad.
    QTest::newRow("resync transport failure") << "time" << 20 << Action::drop() << 16000 << game << 0 << 0;
    QTest::newRow("take refused") << "take" << -1 << Action::reply({{"status", false}}) << 500 << lobby << 0 << 0;
    QTest::newRow("take unreadable") << "take" << -1 << Action::rawText("<html>") << 500 << lobby << 0 << 0;
    QTest::newRow("take transport failure") << "take" << -1 << Action::httpStatus(502) << 500 << lobby << 0 << 0;
    // Six seconds of countdown, one before the spin, 8.2 of spin and 4 of blink put the start
    // request at about 19.2 seconds. Its result is used 5 seconds later, so 25 seconds cover both.
    QTest::newRow("between-draw start refused")
        << "start" << 54 << Action::reply({{"status", false}}) << 25000 << lobby << 1 << 0;
    QTest::newRow("between-draw start unreadable") << "start" << 54 << Action::rawText("x") << 25000 << login << 1 << 0;
    QTest::newRow("between-draw start failure") << "start" << 54 << Action::drop() << 25000 << lobby << 1 << 0;
    // The reply takes 6000 ms but the restart waits only 5000 ms, so the game closes with the
    // request still open. That request is the one held call.
    QTest::newRow("between-draw start late") << "start" << 54 << Action::delay(6000) << 25000 << lobby << 1 << 1;
}

void VzDrawTest::failures()
{
    QFETCH(QString, endpoint);
    QFETCH(int, entry);
    QFETCH(Action, action);
    QFETCH(int, after);
    QFETCH(int, held);
    Play p;
    // A negative entry means a take is pending, with 20 seconds of the period gone.
    QJsonObject state = VzPlay::drawState(entry < 0 ? 20 : entry);
    if (entry < 0)
        state["take"] = 12;
    QVERIFY(p.enterWith(state));
    p.game().isBetPlaced = true;
    // Rows about other endpoints still need a draw that succeeds; for "win" itself the row's own
    // action has to be the answer.
    if (endpoint != QLatin1String("win"))
        p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({1, 1, 1, 1})), 0);
    p.fixture.server.script(endpoint, action);
    if (endpoint == QLatin1String("take"))
        QVERIFY(p.fixture.press(QStringLiteral("take_btn_4chance")));
    QVERIFY(p.run(after, 100, held));
    QTEST(int(p.fixture.client->current()), "screen");
    QTEST(p.calls("win"), "draws");
}

// The failures that show the login screen stop every sound too, as the close does.
void VzDrawTest::leavingToLoginStopsSounds()
{
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(20)));
    // Starts the sound by hand so that something is playing when the screen changes; without it
    // the last check would pass trivially.
    p.fixture.client->sounds().doubel_drum6.play(20);
    QVERIFY(!p.fixture.sound.playing().isEmpty());
    p.fixture.client->show(context::ScreenId::Login);
    QVERIFY(p.fixture.sound.playing().isEmpty());
}

void VzDrawTest::staleRestartAfterQuickReentry()
{
    Play p;
    QVERIFY(p.enterWith(VzPlay::drawState(54)));
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({2, 2, 2, 2})), 0);
    QVERIFY(p.run(6000 + 1000 + 8200 + 4000));
    QCOMPARE(p.calls("start"), 2);
    // Closed during the 5000 ms, then entered again at once.
    QVERIFY(p.fixture.press(QStringLiteral("close_4chance")));
    QVERIFY(p.enterWith(VzPlay::drawState(10)));
    const int visit = p.game().visit();
    QVERIFY(p.run(6000));
    // The old delay ended in the new visit and did nothing.
    QVERIFY(p.showing());
    QCOMPARE(p.game().visit(), visit);
    // The second entry had 50 seconds left and 6 have passed, so the count is 44 if nothing
    // disturbed the new visit.
    QCOMPARE(p.count(), 44);
}

void VzDrawTest::lateResyncDoesNothing()
{
    // A reply that comes after the countdowns ended.
    {
        Play p;
        QVERIFY(p.enterWith(VzPlay::drawState(30)));
        p.game().isBetPlaced = true;
        p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({2, 2, 2, 2})), 0);
        // The request goes out after 5 seconds, at 25 left, and the reply comes 28 seconds later,
        // at 33. The countdown ended at 30 and the spin is still running, so the reply must not
        // start it again.
        p.fixture.server.script(QStringLiteral("time"), Action::delay(28000));
        QVERIFY(p.run(5000, 100, 1));
        QVERIFY(p.fixture.arrived(QStringLiteral("time")));
        QVERIFY(p.run(29000, 100, 1));
        QCOMPARE(p.count(), 0);
        QVERIFY(!p.game().wheel(Single).countdownTimer->running());
        QVERIFY(p.showing());
    }
    // A reply of a visit that was closed, arriving in the next visit.
    {
        Play p;
        QVERIFY(p.enterWith(VzPlay::drawState(30)));
        // The reply is due 15 seconds after the first entry, about 9 seconds into the second
        // visit, where it must not touch the count.
        p.fixture.server.script(QStringLiteral("time"), Action::delay(10000));
        QVERIFY(p.run(6000, 100, 1));
        QVERIFY(p.fixture.arrived(QStringLiteral("time")));
        QVERIFY(p.fixture.press(QStringLiteral("close_4chance")));
        p.fixture.server.script(QStringLiteral("start"), Action::reply(VzPlay::drawState(0)));
        QVERIFY(p.fixture.press(QStringLiteral("four_chance_btn")));
        QVERIFY(p.fixture.waitFor([&] { return p.showing(); }));
        QVERIFY(p.run(12000, 100, 1));
        // The new visit began at 60 and ran for 12 seconds, which gives 48.
        QCOMPARE(p.count(), 48);
    }
}

void VzDrawTest::periodWithoutDrawRequest()
{
    Play p;
    // A drawn win of an earlier visit must not be paid again.
    QVERIFY(p.enterWith(VzPlay::drawState(50)));
    p.game().isBetPlaced = true;
    p.fixture.server.script(QStringLiteral("win"), Action::reply(VzPlay::drawn({3, 3, 3, 3}, 1, 50, 700)));
    // The draw reply arrives at 5 seconds, and the game is closed before the spin, so its win of
    // 50 is never evaluated in that visit.
    QVERIFY(p.run(6000));
    QCOMPARE(p.game().videzurovi_win_response_status, QStringLiteral("true"));
    QVERIFY(p.fixture.press(QStringLiteral("close_4chance")));
    // Entered with 4 seconds left and nothing sent: no draw request in this period.
    QVERIFY(p.enterWith(VzPlay::drawState(56)));
    // Scripted after the entry so that it answers the between-draw start and not the entry's own
    // request.
    p.fixture.server.script(QStringLiteral("start"), Action::reply(VzPlay::drawState(2)));
    QVERIFY(p.run(4000 + 1000 + 100));
    QCOMPARE(p.calls("win"), 1);
    // Two entries and one between-draw start.
    QCOMPARE(p.calls("start"), 3);
    // The earlier visit left the status at "true" with a win of 50. The evaluation of this period
    // must not use it.
    QCOMPARE(p.game().videzurovi_winAmount, 0);
    QVERIFY(!p.visible("youwon"));
    QCOMPARE(p.text("win_amount"), QStringLiteral("0"));
    QCOMPARE(p.played(p.sounds().doubel_drum6), 0);
    QVERIFY(p.run(5000));
    QVERIFY(p.showing());
    // 60 less the 2 seconds in the reply and the 5 seconds waited since it came.
    QCOMPARE(p.count(), 53);
}

// A start reply that arrives after the player has gone back to the login screen must not open the
// game.
void VzDrawTest::startReplyAfterLogout()
{
    Play p;
    QVERIFY(p.toLobby());
    p.fixture.server.script(QStringLiteral("start"), Action::delay(3000));
    QVERIFY(p.fixture.press(QStringLiteral("four_chance_btn")));
    QVERIFY(p.fixture.arrived(QStringLiteral("start")));
    QVERIFY(p.fixture.press(QStringLiteral("closeLobby")));
    QVERIFY(p.fixture.client->showing(context::ScreenId::Login));
    QVERIFY(p.run(4000, 100, 1));
    QVERIFY(p.fixture.client->apiClient().inFlight() == 0);
    QVERIFY(p.fixture.client->showing(context::ScreenId::Login));
    // Still 0, so no set-up took place at any moment, not even one that was closed again.
    QCOMPARE(p.game().visit(), 0);
}

// Spoils one field at a time in an otherwise good draw state; each spoiled reply must lead to the
// login screen as a whole instead of being used in part.
void VzDrawTest::malformedDrawStateIsUnreadable()
{
    struct Case {
        const char *name;
        const char *key;
        QJsonValue value;
    };
    // The digit and stake cases lie just past their limits: digits run from 0 to 9 and a wheel has
    // ten stakes.
    const Case cases[] = {
        {"digit 10", "doubles_win_position", 10},
        {"history digit 12", "triples_history", QJsonArray{1, 12}},
        {"eleven stakes", "playdetailsingle", QJsonArray{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"next_draw without a blank", "next_draw", "2024-05-01T14:05:00"},
        {"next_draw without a colon", "next_draw", "2024-05-01 1405"},
        {"fortune_time as a word", "fortune_time", "soon"},
    };
    for (const Case &c : cases) {
        Play p;
        QJsonObject r = VzPlay::drawState(20);
        r[QLatin1String(c.key)] = c.value;
        QVERIFY(p.toLobby());
        p.fixture.server.script(QStringLiteral("start"), Action::reply(r));
        QVERIFY(p.fixture.press(QStringLiteral("four_chance_btn")) && p.fixture.settle());
        QVERIFY2(p.fixture.client->showing(context::ScreenId::Login), c.name);
    }
}

// Supplies main() for this test program. The .moc file is included below because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(VzDrawTest)
#include "tst_vz_draw.moc"
