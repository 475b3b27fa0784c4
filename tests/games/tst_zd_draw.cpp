// The draw period of the sign wheel games (the zodiac game and Ziruv, every case for both) against a
// scripted development server on the manual clock: the entry, the resync, the bet and draw
// replies, the take, the landing and the close in each phase.
#include "zd_game_fixture.h"

#include <QJsonArray>

namespace {

using devserver::Action;

// The server counts elapsed seconds, so 40 seconds left is sent as time 20. The whole stake lies
// on index 4, which keeps total_bet equal to the sum of bet_details.
QJsonObject startReply(int left, double totalBet, double take)
{
    QJsonArray bets;
    for (int i = 0; i < 12; ++i)
        bets.append(i == 4 ? totalBet : 0);
    return {{"status", true},
            {"credit", 1000},
            {"win_position", 6},
            {"history", QJsonArray{6, 2}},
            {"history_time", QJsonArray{"14:02:00", "14:01:00"}},
            {"history_bonus", QJsonArray{1, 3}},
            {"time", 60 - left},
            {"game_play", 41},
            {"total_bet", totalBet},
            {"bet_details", bets},
            {"take", take},
            {"next_draw", "2024-05-01 14:04:00"}};
}

// The drawn sign is both winNumber and the newest history entry, so the two agree. A won above 0
// is what leads to a pending take.
QJsonObject drawReply(int sign, double won, int bonus = 1)
{
    return {{"status", true},
            {"credit", 990},
            {"winNumber", sign},
            {"game_play", 42},
            {"next_draw", "2024-05-01 14:05:00"},
            {"bonus", bonus},
            {"won", won},
            {"history", QJsonArray{sign, 6}},
            {"history_time", QJsonArray{"14:04:00", "14:03:00"}},
            {"history_bonus", QJsonArray{bonus, 1}}};
}

// Carries no game_play, so a draw number shown after a take has to come from the one already
// known. Position 5 differs from the start reply's 6, which makes the wheel's move visible.
QJsonObject takeReply()
{
    return {{"status", true},
            {"credit", 1100},
            {"win_position", 5},
            {"history", QJsonArray{5}},
            {"history_time", QJsonArray{"14:04:00"}},
            {"history_bonus", QJsonArray{1}},
            {"next_draw", "2024-05-01 14:06:00"}};
}

// The game of the current global row.
const SignRow *currentRow = &zodiacRow();

// In the tables, the game's own screen.
constexpr context::ScreenId kOwn = context::ScreenId::Zodiac;

// The game entered from a scripted start reply.
struct Zd : ZdFixture {
    Zd() : ZdFixture(*currentRow) { }
    int calls(const QString &endpoint) { return requests(endpoint).size(); }
    context::ScreenId current() const { return client->current(); }
    // The tables are shared by both games and can only name one screen, so kOwn stands for
    // whichever game is running and is swapped for the row's screen here. Other screens pass
    // through unchanged.
    context::ScreenId own(context::ScreenId screen) const { return screen == kOwn ? row.screen : screen; }
    bool pressNamed(const QString &name) { return press(named(name)); }
    // Nothing of the visit acts any more: no timer, step, tween, delay or call.
    void verifyQuiet()
    {
        // Checks the state first and only then lets time pass, so that something left running is
        // named directly and not just noticed by a stray request.
        games::twelve::SignWheelGame &g = game();
        QVERIFY(!g.drawClock().running());
        QVERIFY(!g.stepHooked());
        QVERIFY(!g.restartPending());
        QVERIFY(!g.drawRequest().waiting());
        QCOMPARE(clock.runningTweens(g.wheel), 0);
        QCOMPARE(clock.runningTweens(g.bonusWindow), 0);
        QCOMPARE(clock.runningTweens(g.winAnim), 0);
        QVERIFY(!g.winPlaying());
        // A coin slot may be null, which counts as quiet.
        for (scene::Element *coin : g.winCoins)
            QVERIFY(!coin || clock.runningTweens(coin) == 0);
        QVERIFY(!board().isOpen());
        QVERIFY(sound.stopAlls() > 0);
        // The sum over the four endpoints is enough, because after the close none of them may be
        // called again.
        const int before = requests(QStringLiteral("win")).size() + requests(QStringLiteral("bet")).size()
                           + requests(QStringLiteral("take")).size() + requests(QStringLiteral("time")).size();
        // 130 seconds is more than two full periods of 60, so a surviving clock would pass its
        // resync, draw second and period end at least twice.
        clock.advance(130000);
        QVERIFY(settle());
        QCOMPARE(requests(QStringLiteral("win")).size() + requests(QStringLiteral("bet")).size()
                     + requests(QStringLiteral("take")).size() + requests(QStringLiteral("time")).size(),
                 before);
    }
};

} // namespace

// Each test builds its own Zd, scripts the server's replies before the moment that asks for them,
// enters with startReply and then moves the manual clock. Scripting later would miss the request,
// as a game entered at 5 seconds asks for the draw at once.
class ZdDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { signRowsData(); }
    // Has to run before a Zd is built, since its constructor reads currentRow.
    void init()
    {
        QFETCH_GLOBAL(const SignRow *, row);
        currentRow = row;
    }
    void entry_data();
    void entry();
    void resync_data();
    void resync();
    void betReply_data();
    void betReply();
    void drawReplies_data();
    void drawReplies();
    void takeAt_data();
    void takeAt();
    void landing_data();
    void landing();
    void firstAndLaterSpins();
    void skippedDrawSecondStartsAChain();
    void periodEndOffScreenOnlyRenews();
    void badSignClosesTheGame_data();
    void badSignClosesTheGame();
    void lateReplyDuringLanding();
    void takeShowsNextGameId();
    void staleResultNotSpun();
    void expiredRunsTheWholeClose();
    void closeInEveryPhase_data();
    void closeInEveryPhase();
};

// The board is open at 11 seconds and locked at 10, and at 5 the draw is asked for on entry.
// Stakes already sent keep the board closed even at 40. A win counts only together with stakes: 90
// without them arms no take and leaves the board open.
void ZdDrawTest::entry_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<double>("totalBet");
    QTest::addColumn<double>("take");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<int>("drawAsked"); // draw requests made at entry
    QTest::newRow("11 s, nothing sent") << 11 << 0.0 << 0.0 << true << false << 0;
    QTest::newRow("10 s, nothing sent") << 10 << 0.0 << 0.0 << false << false << 0;
    QTest::newRow("5 s, nothing sent") << 5 << 0.0 << 0.0 << false << false << 1;
    QTest::newRow("40 s, stakes sent") << 40 << 30.0 << 0.0 << false << false << 0;
    QTest::newRow("40 s, stakes sent and a win") << 40 << 30.0 << 90.0 << false << true << 0;
    QTest::newRow("40 s, a win without stakes") << 40 << 0.0 << 90.0 << true << false << 0;
}

void ZdDrawTest::entry()
{
    QFETCH(int, left);
    QFETCH(double, totalBet);
    QFETCH(double, take);
    QFETCH(bool, open);
    QFETCH(bool, takeArmed);
    QFETCH(int, drawAsked);
    Zd f;
    // Scripted before entering because of the 5 second row. The "wait" answer brings no result, so
    // the entry state can be examined.
    f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    QVERIFY(f.enterWith(startReply(left, totalBet, take)));
    QCOMPARE(f.board().isOpen(), open);
    QCOMPARE(f.board().takeActive, takeArmed);
    QCOMPARE(f.element(f.named(QStringLiteral("take_btn")))->isVisible(), takeArmed);
    QCOMPARE(f.calls(QStringLiteral("win")), drawAsked);
    QCOMPARE(f.info(), open ? QStringLiteral("Place your bets.") : QString());
    QCOMPARE(f.board().alreadyPlacedBet, totalBet > 0);
    if (totalBet > 0) {
        QCOMPARE(f.board().cell(4).value, totalBet);
        QCOMPARE(f.board().cell(4).look(), 2);
        QCOMPARE(f.text(f.named(QStringLiteral("total_bet_txt"))), ui::plainNumber(totalBet));
        // The lock sends nothing again; the period end spins (no take) or not (take pending).
        QVERIFY(f.runTo(9));
        QCOMPARE(f.calls(QStringLiteral("bet")), 0);
    }
    // The wheel stands on the start reply's win_position 6 without a spin. The expected angle is
    // normalised because the wheel reports a reduced one: -181 reads as 179.
    QCOMPARE(f.game().wheel->angle(), scene::Element::normalizeAngle(f.game().variant().angles[6]));
    QCOMPARE(f.text(f.named(QStringLiteral("DrawTime"))), QStringLiteral("Draw Time: 14:04"));
}

// The question is asked with 30 seconds left here. 32 elapsed means 28 left and is adopted. 27 and
// 21 elapsed mean 33 and 39 left, and the clock keeps its own 30. 20 elapsed (40 left) and 61
// elapsed (past the end) close the game. An unreadable reply closes it too, but a failed request
// changes nothing.
void ZdDrawTest::resync_data()
{
    QTest::addColumn<int>("kind"); // 0 reply, 1 unreadable, 2 failure
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("leftAfter"); // -1: the game closed
    QTest::newRow("32 elapsed") << 0 << 32 << 28;
    QTest::newRow("27 elapsed") << 0 << 27 << 30;
    QTest::newRow("21 elapsed") << 0 << 21 << 30;
    QTest::newRow("20 elapsed") << 0 << 20 << -1;
    QTest::newRow("61 elapsed") << 0 << 61 << -1;
    QTest::newRow("unreadable") << 1 << 0 << -1;
    QTest::newRow("failure") << 2 << 0 << 30;
}

void ZdDrawTest::resync()
{
    QFETCH(int, kind);
    QFETCH(int, seconds);
    QFETCH(int, leftAfter);
    Zd f;
    QVERIFY(f.enterWith(startReply(35, 0, 0)));
    const Action actions[] = {Action::reply({{"status", true}, {"seconds", seconds}}), Action::rawText("{seconds"),
                              Action::httpStatus(500)};
    f.server.script(QStringLiteral("time"), actions[kind]);
    // Stops one second short, so the single second that follows is the one that sends the
    // question, and exactly one call is expected.
    QVERIFY(f.runTo(31));
    QVERIFY(f.run(1));
    QCOMPARE(f.calls(QStringLiteral("time")), 1);
    if (leftAfter < 0) {
        QCOMPARE(f.current(), context::ScreenId::Lobby);
        return;
    }
    QVERIFY(f.showing());
    QCOMPARE(f.left(), leftAfter);
    // The repeat count tells a kept clock from a restarted one: 35 is still the period begun at
    // entry, while 28 shows that a new one was started from the reply.
    QCOMPARE(f.game().drawClock().timer().repeatCount(), leftAfter == 30 ? 35 : leftAfter);
}

// Only a real boolean true accepts the bet: the text "true" and the number 1 both end at the
// login, even with a unique_id. A false goes to the login for "Expired" and to the lobby for
// another message. In the last row the same "Expired" arrives after the player has left and must
// not move them from the lobby.
void ZdDrawTest::betReply_data()
{
    QTest::addColumn<int>("kind"); // 0 reply, 1 unreadable, 2 failure, 3 left before the reply
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<context::ScreenId>("screen");
    QTest::addColumn<QString>("info");
    const context::ScreenId zd = kOwn, lobby = context::ScreenId::Lobby, login = context::ScreenId::Login;
    QTest::newRow("true") << 0 << QJsonObject{{"status", true}, {"unique_id", 77}} << zd << "77";
    QTest::newRow("false Expired") << 0 << QJsonObject{{"status", false}, {"msg", "Expired"}} << login << "";
    QTest::newRow("false other") << 0 << QJsonObject{{"status", false}, {"msg", "No"}} << lobby << "";
    QTest::newRow("\"true\"") << 0 << QJsonObject{{"status", "true"}, {"unique_id", 1}} << login << "";
    QTest::newRow("1") << 0 << QJsonObject{{"status", 1}, {"unique_id", 1}} << login << "";
    QTest::newRow("unreadable") << 1 << QJsonObject{} << lobby << "";
    QTest::newRow("failure") << 2 << QJsonObject{} << lobby << "";
    QTest::newRow("after leaving") << 3 << QJsonObject{{"status", false}, {"msg", "Expired"}} << lobby << "";
}

void ZdDrawTest::betReply()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, json);
    QFETCH(context::ScreenId, screen);
    QFETCH(QString, info);
    Zd f;
    QVERIFY(f.enterWith(startReply(40, 0, 0)));
    f.stake(f.board().cell(2), 5);
    const Action actions[] = {Action::reply(json), Action::rawText("{status"), Action::httpStatus(500),
                              Action::delay(2000)};
    f.server.script(QStringLiteral("bet"), actions[std::min(kind, 3)]);
    // Queued behind the delay, so the reply is held back for 2000 ms and the game can be left in
    // between.
    if (kind == 3)
        f.server.script(QStringLiteral("bet"), Action::reply(json));
    QVERIFY(f.pressNamed(QStringLiteral("bet_btn")));
    if (kind == 3) {
        // The request must have reached the server before the close; otherwise the row would test
        // a bet that was never sent.
        QVERIFY(f.arrived(QStringLiteral("bet")));
        QVERIFY(f.pressNamed(QStringLiteral("close")));
        f.clock.advance(2000);
    }
    QVERIFY(f.settle());
    QCOMPARE(f.current(), f.own(screen));
    // The flag has to drop on every outcome, including a reply that comes after leaving.
    QVERIFY(!f.game().betInFlight);
    if (screen == kOwn) {
        QCOMPARE(f.info(), f.sign.accepted + info);
        QCOMPARE(f.played(f.sounds().ticket1), 1);
        QVERIFY(!f.board().isOpen());
    }
}

// Waits do not count as failures: three of them still lead to the result on the fourth call.
// Failures are tolerated four times and the fifth closes the game. "blocked" and false end it on
// the first call, at different screens.
void ZdDrawTest::drawReplies_data()
{
    QTest::addColumn<QList<int>>("script"); // 0 "wait", 1 result, 2 failure, 3 "blocked", 4 false
    QTest::addColumn<context::ScreenId>("screen");
    QTest::addColumn<int>("calls");
    QTest::newRow("3 waits then the result") << QList<int>{0, 0, 0, 1} << kOwn << 4;
    QTest::newRow("blocked") << QList<int>{3} << context::ScreenId::Login << 1;
    QTest::newRow("false") << QList<int>{4} << context::ScreenId::Lobby << 1;
    QTest::newRow("4 failures then a reply") << QList<int>{2, 2, 2, 2, 1} << kOwn << 5;
    QTest::newRow("5 failures") << QList<int>{2, 2, 2, 2, 2} << context::ScreenId::Lobby << 5;
}

void ZdDrawTest::drawReplies()
{
    QFETCH(QList<int>, script);
    QFETCH(context::ScreenId, screen);
    QFETCH(int, calls);
    Zd f;
    QVERIFY(f.enterWith(startReply(8, 0, 0)));
    for (int k : script) {
        const Action a[] = {Action::reply({{"status", "wait"}}), Action::reply(drawReply(3, 0)),
                            Action::httpStatus(500), Action::reply({{"status", "blocked"}}),
                            Action::reply({{"status", false}})};
        // One action for each entry, served in order, so the length of the list is also the
        // expected number of calls.
        f.server.script(QStringLiteral("win"), a[k]);
    }
    QVERIFY(f.runTo(6));
    // Ends with 1 second left. The chain from the 5 second mark has had time to finish, but the
    // period has not ended, so the result is still held and not yet spun.
    QVERIFY(f.run(5));
    QCOMPARE(f.current(), f.own(screen));
    QCOMPARE(f.calls(QStringLiteral("win")), calls);
    if (screen == kOwn) {
        QVERIFY(f.game().round.resultIn());
        QCOMPARE(f.game().winPosition, 3);
    }
}

// What a take leads to depends on the time left: at 20 seconds the board opens again, at 8 it
// stays locked, and at 4 the draw second has passed, so the take itself has to ask for the draw.
void ZdDrawTest::takeAt_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("drawAsked");
    QTest::newRow("20 s") << 20 << true << 0;
    QTest::newRow("8 s") << 8 << false << 0;
    QTest::newRow("4 s") << 4 << false << 1;
}

void ZdDrawTest::takeAt()
{
    QFETCH(int, left);
    QFETCH(bool, open);
    QFETCH(int, drawAsked);
    Zd f;
    f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    // Enters one second early and lets the clock tick down to the wanted time, so the draw second
    // is met in play as well.
    QVERIFY(f.enterWith(startReply(left + 1, 30, 90)));
    QVERIFY(f.run(1));
    QCOMPARE(f.left(), left);
    // In the 4 second row the entry at 5 has already asked for the draw, so only the calls made
    // after the take are compared.
    const int before = f.calls(QStringLiteral("win"));
    f.server.script(QStringLiteral("take"), Action::reply(takeReply()));
    QVERIFY(f.pressNamed(QStringLiteral("take_btn")));
    QVERIFY(!f.element(f.named(QStringLiteral("take_btn")))->isVisible());
    QVERIFY(f.settle());
    QCOMPARE(f.board().isOpen(), open);
    QCOMPARE(f.calls(QStringLiteral("win")) - before, drawAsked);
    QCOMPARE(f.balance(), 1100.0);
    QCOMPARE(f.text(f.named(QStringLiteral("balance_txt"))), QStringLiteral("1100.00"));
    // Opening the board writes its own prompt, so the take's message is left standing only when
    // the board stays closed.
    QCOMPARE(f.info(), open ? QStringLiteral("Place your bets.") : QStringLiteral("Win Added Successfully"));
    QVERIFY(!f.board().takeActive);
    // The angle of position 5 from the take reply; the wheel is put there without a spin.
    QCOMPARE(f.game().wheel->angle(), -150.0);
    QCOMPARE(f.text(f.named(QStringLiteral("total_bet_txt"))), QString());
}

void ZdDrawTest::landing_data()
{
    QTest::addColumn<double>("start");
    for (double a : {180.0, 0.0, -181.0, 179.0})
        QTest::newRow(qPrintable(QString::number(a))) << a;
}

void ZdDrawTest::landing()
{
    QFETCH(double, start);
    // The start is reduced first, as the wheel's own angle is: -181 becomes 179.
    const double reduced = scene::Element::normalizeAngle(start);
    for (int sign = 0; sign < 12; ++sign) {
        const double a = std::array<double, 12>{0, -31, -61, -90, -120, -150, -181, 150, 120, 90, 60, 30}[sign];
        // The target depends on the sign's angle alone, not on where the wheel stands. For angle 0
        // it is 1080, three full turns, so a wheel at 0 turns 1080 and one at 179 turns 901.
        const double target = games::twelve::landingTarget(a);
        const double turn = target - reduced;
        QVERIFY2(turn >= 900 && turn <= 1620, qPrintable(QString::number(sign)));
        // Whole turns may be added but nothing else, or the wheel would stop beside the sign.
        QCOMPARE(scene::Element::normalizeAngle(target), scene::Element::normalizeAngle(a));
    }
    // The shortest turn there is: from 180 to the target 1080 of angle 0.
    QCOMPARE(games::twelve::landingTarget(0) - 180, 900.0);
    QCOMPARE(scene::Element::normalizeAngle(-181), 179.0);
}

// The first spin lands on the step after full speed (16 steps up), a later one after 4.
void ZdDrawTest::firstAndLaterSpins()
{
    Zd f;
    // Two results queued in order, one for each spin: sign 7, then sign 2.
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(7, 0)));
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(2, 0)));
    QVERIFY(f.enterWith(startReply(8, 0, 0)));
    games::twelve::SignWheelGame &g = f.game();
    for (int spin = 0; spin < 2; ++spin) {
        QVERIFY(f.runTo(1));
        QVERIFY(g.round.resultIn());
        const double from = g.wheel->angle();
        QVERIFY(f.run(1)); // the period end starts the spin
        QVERIFY(g.round.spinning());
        const int upSteps = spin == 0 ? 16 : 4;
        int steps = 0;
        // The bound of 100 lets a wheel that never starts landing fail the comparison below and
        // not hang the test.
        while (g.moves != games::twelve::SpinPhase::Landing && steps < 100) {
            // The division rounds down, so one millisecond is added to make each advance long
            // enough for a step.
            f.clock.advance(1000 / platform::Clock::kStepsPerSecond + 1);
            ++steps;
        }
        Q_UNUSED(from);
        // Landing starts on the step after full speed, so 17 steps are counted for the first spin
        // and 5 for the second.
        QCOMPARE(steps, upSteps + 1);
        QVERIFY(f.runSpin());
        QCOMPARE(g.wheel->angle(), scene::Element::normalizeAngle(g.variant().angles[spin == 0 ? 7 : 2]));
        QVERIFY(f.run(4)); // the restart after 3000 ms
        // The board opens again after the restart unless the new period is already within its last
        // 10 seconds.
        QVERIFY(f.board().isOpen() || f.left() <= 10);
    }
}

void ZdDrawTest::skippedDrawSecondStartsAChain()
{
    Zd f;
    QVERIFY(f.enterWith(startReply(7, 0, 0)));
    // The resync at 30 is not reached; the draw second is skipped by a resync answer instead.
    f.server.script(QStringLiteral("win"), Action::reply({{"status", false}}));
    f.game().drawRequest().attempts = 5;
    // Without a chain running at the period end a new one starts.
    f.server.clearScripts();
    f.server.script(QStringLiteral("win"), Action::httpStatus(500), 5);
    QVERIFY(f.run(1));
    // Jump past the 5-second tick without it firing: the clock restarted at 3 by hand.
    f.game().drawClock().startPeriod(3);
    f.server.clearScripts();
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(9, 0)));
    const int before = f.calls(QStringLiteral("win"));
    QVERIFY(f.run(3));
    QVERIFY(f.calls(QStringLiteral("win")) > before);
    // The moment the reply comes in is not fixed, so any state from turning to landing is
    // accepted; the final angle is what decides.
    QVERIFY(f.game().round.spinning() || f.game().round.resultIn()
            || f.game().moves == games::twelve::SpinPhase::Landing);
    QVERIFY(f.runSpin());
    QCOMPARE(f.game().wheel->angle(), f.game().variant().angles[9]);
}

void ZdDrawTest::periodEndOffScreenOnlyRenews()
{
    Zd f;
    QVERIFY(f.enterWith(startReply(40, 0, 0)));
    // Taken before the close, because the test goes on to drive this game's clock after the player
    // has left.
    games::twelve::SignWheelGame &g = f.game();
    QVERIFY(f.pressNamed(QStringLiteral("close")));
    QVERIFY(f.settle());
    // Forgets the sounds of the visit, so a drum counted below can only come from the period end.
    f.sound.clear();
    g.drawClock().startPeriod(1);
    f.clock.advance(1000);
    QVERIFY(!g.stepHooked());
    QVERIFY(!g.round.spinning());
    QVERIFY(!g.rotationWait);
    QCOMPARE(f.sound.count(f.sounds().joker_drum6.soundClass()), 0);
    // The clock starts a full period of 60 again although nobody is watching, without spin, wait
    // or sound.
    QCOMPARE(g.drawClock().time_left, 60);
}

void ZdDrawTest::badSignClosesTheGame_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QJsonValue>("sign");
    // Valid signs are 0 to 11, so these are one past the end, one below the start, a fraction and
    // a text. The text converts to 0 in the row's name, which still keeps the names apart.
    for (const QString e : {"win", "take"})
        for (const QJsonValue &v : {QJsonValue(12), QJsonValue(-1), QJsonValue(2.5), QJsonValue("x")})
            QTest::newRow(qPrintable(e + " " + QString::number(v.toDouble()))) << e << v;
}

void ZdDrawTest::badSignClosesTheGame()
{
    QFETCH(QString, endpoint);
    QFETCH(QJsonValue, sign);
    Zd f;
    if (endpoint == QLatin1String("win")) {
        QJsonObject r = drawReply(0, 0);
        r["winNumber"] = sign;
        f.server.script(QStringLiteral("win"), Action::reply(r));
        // At 5 seconds the draw is asked for during the entry, so the bad sign closes the game
        // before the entry is complete and enterWith reports false.
        QVERIFY(!f.enterWith(startReply(5, 0, 0)));
    } else {
        QJsonObject r = takeReply();
        r["win_position"] = sign;
        f.server.script(QStringLiteral("take"), Action::reply(r));
        // A pending win with stakes is needed here, as otherwise there is no take button to press.
        QVERIFY(f.enterWith(startReply(40, 30, 90)));
        QVERIFY(f.pressNamed(QStringLiteral("take_btn")));
        QVERIFY(f.settle());
    }
    QCOMPARE(f.current(), context::ScreenId::Lobby);
}

// What the wheel lands on is taken when the landing starts.
void ZdDrawTest::lateReplyDuringLanding()
{
    Zd f;
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(4, 0, 2)));
    QVERIFY(f.enterWith(startReply(5, 0, 0)));
    games::twelve::SignWheelGame &g = f.game();
    QVERIFY(f.run(5));
    // Small steps of 10 ms stop soon after the landing begins, leaving most of it for the second
    // reply to arrive in.
    while (g.moves != games::twelve::SpinPhase::Landing)
        f.clock.advance(10);
    // A second draw request answered during the landing.
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(9, 50, 3)));
    g.drawRequest().renew();
    QVERIFY(f.settle());
    QVERIFY(f.runSpin());
    // The angle of sign 4; sign 9 would have ended at 90.
    QCOMPARE(g.wheel->angle(), -120.0);
    QCOMPARE(f.board().cell(4).look(), 3);
    QCOMPARE(g.bonusWindow->look(), 2);
    // The second reply's win of 50 must not arm a take for the draw that has just landed.
    QVERIFY(!f.board().takeActive);
}

namespace {

// The draw number of the screen's texts, "" when none shows one.
QString shownGameId(Zd &f)
{
    for (QGraphicsItem *item : f.client->screenRoot(f.row.screen).childItems()) {
        // Walks the item tree with a list as its stack, since the text may sit at any depth.
        // Hidden texts are passed over, so a number that is set but not shown does not count.
        QList<QGraphicsItem *> todo{item};
        while (!todo.isEmpty()) {
            QGraphicsItem *i = todo.takeLast();
            todo << i->childItems();
            if (auto *t = dynamic_cast<scene::TextField *>(i); t && t->isVisible() && t->text().contains("Game ID"))
                return t->text();
        }
    }
    return QString();
}

} // namespace

// The take reply shows the next draw number as the restart does; Ziruv shows none at any point.
void ZdDrawTest::takeShowsNextGameId()
{
    Zd f;
    f.server.script(QStringLiteral("take"), Action::reply(takeReply()));
    QVERIFY(f.enterWith(startReply(40, 30, 90)));
    // 41 is the game_play of the start reply. The take reply sends no number, so the 42 expected
    // after it has to be counted on from this one.
    QCOMPARE(shownGameId(f), f.sign.gameIdShown ? QStringLiteral("Game ID: 41") : QString());
    QVERIFY(f.pressNamed(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QCOMPARE(shownGameId(f), f.sign.gameIdShown ? QStringLiteral("Game ID: 42") : QString());
}

// A result held through a pending take is dropped by the take: the next period end does not spin
// it, but waits for its own draw.
void ZdDrawTest::staleResultNotSpun()
{
    Zd f;
    // The first request gets a result and the later ones a "wait", so if a landing followed it
    // could only come from the old result.
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(1, 0)));
    f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    QVERIFY(f.enterWith(startReply(6, 30, 90)));
    QVERIFY(f.run(1)); // the 5-second request comes in during the pending take
    QVERIFY(f.game().round.resultIn());
    f.server.script(QStringLiteral("take"), Action::reply(takeReply()));
    QVERIFY(f.pressNamed(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    // The take has to clear the held result; if it stayed, the period end would land on sign 1
    // from a draw that is already over.
    QVERIFY(!f.game().round.resultIn());
    QVERIFY(f.run(5));
    // The wheel is turning but has no result to land on, so it waits.
    QVERIFY(f.game().rotationWait);
    QVERIFY(f.game().moves != games::twelve::SpinPhase::Landing);
}

void ZdDrawTest::expiredRunsTheWholeClose()
{
    Zd f;
    QVERIFY(f.enterWith(startReply(40, 0, 0)));
    // Something has to be staked before the bet is sent.
    f.stake(f.board().cell(0), 5);
    f.server.script(QStringLiteral("bet"), Action::reply({{"status", false}, {"msg", "Expired"}}));
    QVERIFY(f.pressNamed(QStringLiteral("bet_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.current(), context::ScreenId::Login);
    f.verifyQuiet();
}

void ZdDrawTest::closeInEveryPhase_data()
{
    QTest::addColumn<int>("phase"); // 0 betting, 1 spin, 2 wait, 3 landing, 4 pause, 5 pending take
    QTest::newRow("betting") << 0;
    QTest::newRow("spin") << 1;
    QTest::newRow("wait") << 2;
    QTest::newRow("landing") << 3;
    QTest::newRow("pause") << 4;
    QTest::newRow("pending take") << 5;
}

// Brings the game into the wanted phase, closes it there and checks that nothing goes on. The
// scripted reply picks the path: "wait" keeps the wheel turning without a result, won 0 leads to
// the pause before the restart, and won 55 to a pending take.
void ZdDrawTest::closeInEveryPhase()
{
    QFETCH(int, phase);
    Zd f;
    if (phase == 2)
        f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    else
        f.server.script(QStringLiteral("win"), Action::reply(drawReply(3, phase == 5 ? 55 : 0)), 0);
    // Betting needs an open board, hence 40 seconds. The other phases start at 5, so that the five
    // seconds run next end the period and start the spin.
    QVERIFY(f.enterWith(startReply(phase == 0 ? 40 : 5, 0, 0)));
    games::twelve::SignWheelGame &g = f.game();
    if (phase > 0)
        QVERIFY(f.run(5));
    if (phase == 1)
        f.clock.advance(100);
    if (phase == 3) {
        while (g.moves != games::twelve::SpinPhase::Landing)
            f.clock.advance(10);
        // Half a second into the landing, so the close meets a wheel tween that is still running.
        f.clock.advance(500);
    }
    // Both late phases come after the full spin; whether a restart or a take is then pending
    // depends on the winnings scripted above.
    if (phase >= 4)
        QVERIFY(f.runSpin());
    if (phase == 4)
        QVERIFY(g.restartPending());
    if (phase == 5)
        QVERIFY(f.board().takeActive);
    QVERIFY(f.pressNamed(QStringLiteral("close")));
    QVERIFY(f.settle());
    QCOMPARE(f.current(), context::ScreenId::Lobby);
    f.verifyQuiet();
}

QTEST_MAIN(ZdDrawTest)
#include "tst_zd_draw.moc"
