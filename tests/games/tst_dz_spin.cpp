// The 12-card game's showing of a draw on the manual clock: where the double wheel lands from any
// start, the win timeline and the pause without a win, late results, the history strip, the card
// texts, and the leave in the middle of a showing.
#include "dz_game_fixture.h"

#include "net/reply_values.h"
#include "ui/wheel_painters.h"

#include <QJsonArray>

using devserver::Action;

namespace {

// The fixture with the moment a spin started, to look at the screen so many ms into it.
struct SpinPlay : DzFixture {
    // Clock time in milliseconds at which runToSpin stopped, and -1 before that. The moments given
    // to at() count from here, so runToSpin has to come first.
    qint64 spinStart = -1;

    // Runs second by second until the wheels turn, for at most the given number of seconds. The
    // start is stamped after the last step, so it is exact when the spin begins on that tick; if
    // the wheels already turn, no step is run and the present moment is stamped.
    [[nodiscard]] bool runToSpin(int seconds)
    {
        for (int i = 0; i < seconds && !game().wheelsTurning(); ++i) {
            if (!run(1))
                return false;
        }
        spinStart = clock.now();
        return game().wheelsTurning();
    }
    // Goes to a moment counted from the spin's start, not from the last call: at(10000) followed
    // by at(13999) advances by 3999 ms. Calls must therefore go forward in time.
    [[nodiscard]] bool at(qint64 ms)
    {
        clock.advance(spinStart + ms - clock.now());
        return settle();
    }
    bool shown(const QString &name) { return element(name)->isVisible(); }
    int look(const QString &name) { return element(name)->look(); }
    // Both the look and the press handler are needed, since a button that looks armed may still
    // ignore a press.
    bool takeArmed() { return board().takeButton().look() == 1 && board().takeButton().has(scene::Event::Press); }
};

// A draw reply of our own for card `code` paying `win`.
QJsonObject drawReply(int code, double win, int bonus)
{
    // The three history lists have the same length and begin with the drawn card, as the strip
    // shows the newest draw first. A test can drop or replace one of them to get an unusual reply.
    return {{"status", true},
            {"winNumber", code},
            {"credit", 900},
            {"game_play", 4000},
            {"next_draw", "2024-05-01 14:06:00"},
            {"winAmount", win},
            {"double_bonus", bonus},
            {"history", QJsonArray{code, 11}},
            {"history_bonus", QJsonArray{bonus, 1}},
            {"history_time", QJsonArray{"14:05", "14:04"}}};
}

// drawReply, sent after `waits` "wait" replies.
void scriptDraw(DzFixture &f, int waits, int code, double win, int bonus)
{
    // Scripted replies are used in the order they were added, so the waits go in first and the
    // result answers the request after them. With waits = 0 the first request gets the result.
    if (waits > 0)
        f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), waits);
    f.server.script(QStringLiteral("win"), Action::reply(drawReply(code, win, bonus)));
}

} // namespace

// Some tests play the showing through the real game and clock, others call the functions behind it
// directly with tables of input. The direct ones pin down rules, such as turn counts and history
// slots, that the played ones rely on.
class DzSpinTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void targets_data();
    void targets();
    void landing_data();
    void landing();
    void timeline_data();
    void timeline();
    void lateResult_data();
    void lateResult();
    void leaveMidShowing_data();
    void leaveMidShowing();
    void drawReplyHistory_data();
    void drawReplyHistory();
    void historySlots_data();
    void historySlots();
    void historyOnScreen();
    void cardTexts_data();
    void cardTexts();
};

void DzSpinTest::targets_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("inner");
    // The outer wheel turns backwards and the inner forwards. The outer makes four turns for a
    // positive angle and otherwise three: 90 - 1440 = -1350. The inner makes four for a negative
    // angle and otherwise three: 90 + 1080 = 1170.
    QTest::newRow("jack of hearts, 90") << 90.0 << 90.0 - 1440 << 90.0 + 1080;
    // A negative angle swaps the counts: -150 - 1080 = -1230 for the outer wheel and -150 + 1440 =
    // 1290 for the inner.
    QTest::newRow("queen of hearts, -150") << -150.0 << -150.0 - 1080 << -150.0 + 1440;
    // Zero is neither positive nor negative, so both wheels make three turns.
    QTest::newRow("jack of clubs, 0") << 0.0 << -1080.0 << 1080.0;
    QTest::newRow("jack of spades, 180") << 180.0 << 180.0 - 1440 << 180.0 + 1080;
}

void DzSpinTest::targets()
{
    QFETCH(double, angle);
    QFETCH(double, outer);
    QFETCH(double, inner);
    // Leaving out the second argument must mean the outer wheel, the same as passing false.
    QCOMPARE(games::twelve::dz::dz_joker_getRotationChange(angle), outer);
    QCOMPARE(games::twelve::dz::dz_joker_getRotationChange(angle, false), outer);
    QCOMPARE(games::twelve::dz::dz_joker_getRotationChange(angle, true), inner);
}

void DzSpinTest::landing_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("start");
    // Each card is tried from three starts. 180 and -180 point the same way, so the pair shows
    // that the sign of a half turn does not change where the wheels land.
    for (int p = 0; p < games::twelve::dz::kCards; ++p) {
        for (double start : {180.0, 0.0, -180.0})
            QTest::addRow("position %d from %g", p, start) << p << start;
    }
}

// The real spin from a start angle: each wheel's path, unwrapped step by step, runs from the start
// to its target in whole turns past the rest angle; both rest exactly there, the outer after 6 s and
// the inner after 10 s, and the card under the pointer is the drawn one.
void DzSpinTest::landing()
{
    QFETCH(int, position);
    QFETCH(double, start);
    SpinPlay f;
    // With 50 seconds left the ten-second spin ends at 40, before the time request at 30 and the
    // lock at 10 could interfere.
    QVERIFY(f.enter(50));
    games::twelve::TwelveCard &g = f.game();
    // The spin is started directly here, without the lock that comes before it in play, so this
    // step is called by hand.
    g.dz_board.dz_removeJoker_betting();
    scene::Element *outer = f.element(QStringLiteral("dz_joker_outerWheel"));
    scene::Element *inner = f.element(QStringLiteral("dz_joker_innerWheel"));
    outer->setAngle(start);
    inner->setAngle(start);
    // The angle is read back because the element may store an equal angle in another form, and the
    // path is measured from the stored one.
    const double from = outer->angle();
    // The spin takes its card and win from these fields, so they are set before it starts. A win
    // of 0 keeps the win animations out of the test.
    g.dz_joker_pos_1 = position;
    g.dz_joker_totalwin = 0;
    g.dz_joker_wheelStartRotates();
    QVERIFY(g.wheelsTurning());
    const qint64 t0 = f.clock.now();
    double outerPath = 0, innerPath = 0;
    double outerAt = outer->angle(), innerAt = inner->angle();
    qint64 outerStop = -1;
    // The time limit ends the loop if a wheel never stops; the comparison of the elapsed time
    // below then fails instead of the test hanging.
    while (g.wheelsTurning() && f.clock.now() - t0 <= games::twelve::dz::kInnerSpinMs) {
        QVERIFY(f.clock.advanceToNext());
        // The angle alone hides whole turns, so the signed change of each step is summed. A step
        // from 170 to -170 differs by -340 and normalizes to 20. This holds only while a wheel
        // moves less than half a turn per step.
        outerPath += scene::Element::normalizeAngle(outer->angle() - outerAt);
        innerPath += scene::Element::normalizeAngle(inner->angle() - innerAt);
        outerAt = outer->angle();
        innerAt = inner->angle();
        // Keeps the first moment at which the outer wheel has no tween left; the inner wheel goes
        // on, so the loop does too.
        if (outerStop < 0 && f.clock.runningTweens(outer) == 0)
            outerStop = f.clock.now() - t0;
    }
    QCOMPARE(f.clock.now() - t0, qint64(games::twelve::dz::kInnerSpinMs));
    QCOMPARE(outerStop, qint64(games::twelve::dz::kOuterSpinMs));

    const double rest = games::twelve::dz::dz_joker_lastPosArray[std::size_t(position)];
    QCOMPARE(outer->angle(), scene::Element::normalizeAngle(rest));
    QCOMPARE(inner->angle(), scene::Element::normalizeAngle(rest));
    const double outerTarget = games::twelve::dz::dz_joker_getRotationChange(rest, false);
    const double innerTarget = games::twelve::dz::dz_joker_getRotationChange(rest, true);
    // For a start of 0 and a rest angle of 90 the outer path is -1350 and the inner 1170. The
    // tolerance takes up the rounding of many small sums.
    QVERIFY(qAbs(outerPath - (outerTarget - from)) < 1e-6);
    QVERIFY(qAbs(innerPath - (innerTarget - from)) < 1e-6);
    // Rest 90 gives (90 + 1350) / 360 = 4 turns outside and (1170 - 90) / 360 = 3 inside. Rest
    // -150 gives 3 and 4.
    QCOMPARE((rest - outerTarget) / 360, rest > 0 ? 4.0 : 3.0);
    QCOMPARE((innerTarget - rest) / 360, rest < 0 ? 4.0 : 3.0);
    // Asks the wheel's own face which sector lies under the pointer, so an angle table that
    // disagrees with the painted wheel is caught even when the angles match the table.
    QCOMPARE(ui::theme::sectorUnderPointer(games::twelve::dz::wheelFace(), outer->angle()), position);
    QCOMPARE(f.element(QStringLiteral("dz_joker_center_result"))->look(), position + 1);
}

void DzSpinTest::timeline_data()
{
    QTest::addColumn<int>("enterAt");
    QTest::addColumn<bool>("stakeDrawn");
    QTest::addColumn<bool>("reopens");
    QTest::newRow("a win") << 20 << true << false;
    QTest::newRow("no win") << 20 << false << true;
}

// From a period end with the result in: the spin, the landing at 10 s, then with a win the pop-up
// at 14 s and Take at 18 s; without one the 2-second pause, the reset and the board reopened.
void DzSpinTest::timeline()
{
    QFETCH(int, enterAt);
    QFETCH(bool, stakeDrawn);
    QFETCH(bool, reopens);
    SpinPlay f;
    // A negative delay has the result ready before the period ends, so the spin starts exactly on
    // the period's last tick and the times below can be checked to the millisecond.
    f.dzServer().setResultDelayMs(-10000);
    QVERIFY(f.enter(enterAt));
    games::twelve::TwelveCard &g = f.game();
    games::twelve::dz::Board &b = f.board();
    // Read before the period ends, because the schedule's current draw moves on with the new
    // period.
    const qint64 draw = f.schedule().currentDraw();
    const int n = f.schedule().result(draw);
    const int bonus = f.schedule().bonus(draw);
    // Both rows stake 10, on the drawn card or on its neighbour, so they differ only in whether
    // the stake wins.
    QVERIFY(f.stake(stakeDrawn ? n : (n + 1) % 12, 10));
    QVERIFY(f.runTo(1));
    QVERIFY(g.round.resultIn());
    f.sound.clear();
    QVERIFY(f.runToSpin(1));
    // The count starts afresh as the spin begins, so the showing runs inside the next betting
    // period: the landing comes with 50 seconds left, and Take is armed with 42 left.
    QCOMPARE(f.left(), SpinPlay::kPeriod);

    const auto plays = f.sound.plays();
    QCOMPARE(int(plays.size()), 1);
    QCOMPARE(plays[0].soundClass, f.client->sounds().dz_wheel_snd.soundClass());
    QCOMPARE(plays[0].loops, games::twelve::dz::kWheelSoundLoops);
    QVERIFY(f.shown(QStringLiteral("dz_joker_bonus_anim")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_wheel_pointer")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_center_result")));
    QCOMPARE(f.text(QStringLiteral("dz_jokerDrawTime")), QString());

    // The checks come in pairs, one millisecond before a step and on it, so that a step which
    // comes early fails as well as one which comes late.
    QVERIFY(f.at(games::twelve::dz::kInnerSpinMs - 1));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_center_result")));
    f.sound.clear();
    QVERIFY(f.at(games::twelve::dz::kInnerSpinMs));
    // The landing: the stop-all, then the landing sound; the result and the Repeat snapshot.
    const auto &events = f.sound.events();
    QVERIFY(events.size() >= 2);
    QCOMPARE(events[0].kind, platform::RecordingSoundOutput::Event::StopAll);
    QCOMPARE(events[1].soundClass, f.client->sounds().for_wheel_end_snd.soundClass());
    QVERIFY(f.shown(QStringLiteral("dz_joker_center_result")));
    QCOMPARE(f.look(QStringLiteral("dz_joker_center_result")), n + 1);
    // The bonus picture's look is the bonus itself, without the + 1 that card looks need.
    QCOMPARE(f.element(QStringLiteral("bonus"))->look(), bonus);
    QVERIFY(!f.shown(QStringLiteral("dz_joker_bonus_anim")));
    QVERIFY(f.shown(QStringLiteral("dz_joker_wheel_pointer")));
    QVERIFY(b.card(n).look() >= games::twelve::dz::WheelScene::kWinnerFirstLook);
    // The snapshot for Repeat is made while the stakes are still on the board; they are cleared
    // only later, after the pause or by the take.
    QCOMPARE(b.stakes.previousTotal, 10.0);
    QCOMPARE(b.stakes.total, 10.0);
    // The landing uses up the result but does not end the round. spinning() stays true until the
    // pop-up or the pause is over, which is longer than the wheels turn.
    QVERIFY(!g.round.resultIn());
    QVERIFY(g.round.spinning());
    QVERIFY(!b.isOpen());
    // takeActive says that a win is waiting and is set at the landing. The button itself is armed
    // only when the pop-up goes, eight seconds later.
    QVERIFY(!f.takeArmed());
    QCOMPARE(b.takeActive, stakeDrawn);
    QCOMPARE(f.shown(QStringLiteral("dz_joker_glow_rotation_mc")), stakeDrawn);
    QCOMPARE(f.shown(QStringLiteral("dz_joker_coin_fly_anim")), stakeDrawn);
    QCOMPARE(f.shown(QStringLiteral("dz_joker_current_anim")), stakeDrawn);
    QCOMPARE(f.look(QStringLiteral("dz_joker_winBox")) > 1, stakeDrawn);

    if (stakeDrawn) {
        const QString win = ui::plainNumber(10.0 * 11 * bonus);
        QCOMPARE(b.winText().text(), win);
        // The pop-up is up from 14 s to 18 s after the spin's start, that is 4000 to 8000 ms after
        // the landing.
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 3999));
        QVERIFY(!f.shown(QStringLiteral("dz_joker_popup")));
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 4000));
        QVERIFY(f.shown(QStringLiteral("dz_joker_popup")));
        QCOMPARE(f.text(QStringLiteral("win_txt")), win);
        QVERIFY(!f.shown(QStringLiteral("dz_joker_current_anim")));
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 7999));
        QVERIFY(f.shown(QStringLiteral("dz_joker_popup")));
        QVERIFY(!f.takeArmed());
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 8000));
        QVERIFY(!f.shown(QStringLiteral("dz_joker_popup")));
        QCOMPARE(f.text(QStringLiteral("win_txt")), QString());
        QVERIFY(f.takeArmed());
        // The win waits for the take: the stakes stay, the board stays shut.
        QCOMPARE(b.stakes.total, 10.0);
        QVERIFY(!b.isOpen());
    } else {
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 1999));
        QCOMPARE(b.stakes.total, 10.0);
        QVERIFY(!b.isOpen());
        f.sound.clear();
        QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + 2000));
        // The reset at 12 s leaves 48 seconds of the new period, well before the lock, so the
        // board can open again.
        QCOMPARE(b.stakes.total, 0.0);
        QCOMPARE(b.isOpen(), reopens);
        QCOMPARE(f.info(), QStringLiteral("Place your bets."));
        QCOMPARE(g.messageText().text(), QStringLiteral("Place Your Bets"));
        QCOMPARE(f.played(f.client->sounds().place_your_bets), 1);
        // Repeat offers the stakes of the draw just shown.
        QVERIFY(f.element(QStringLiteral("dz_jokerRepeat"))->isVisible());
        QVERIFY(!f.shown(QStringLiteral("dz_joker_popup")));
    }
    // Both rows end in the same state here, the win at 18 s and the other at 12 s: the win
    // animations are put away and the round is over, whether or not a take is still waiting.
    QCOMPARE(f.look(QStringLiteral("dz_joker_winBox")), 1);
    QVERIFY(!f.shown(QStringLiteral("dz_joker_glow_rotation_mc")));
    QVERIFY(f.shown(QStringLiteral("dz_joker_wheel_pointer")));
    QCOMPARE(f.look(QStringLiteral("dz_joker_wheel_pointer")), games::twelve::dz::WheelScene::kPointerLooks);
    QVERIFY(!g.round.spinning());
    QVERIFY(!b.alreadyPlacedBet);
    QVERIFY(f.shown(QStringLiteral("dz_joker_center_result")));
    // The result stays until the next lock, which a win waiting for its take holds off.
    QVERIFY(f.runTo(11));
    QVERIFY(f.shown(QStringLiteral("dz_joker_center_result")));
    // This tick leaves 10, the lock. Without a win it clears the result; with a win still to be
    // taken the result stays.
    QVERIFY(f.run(1));
    QCOMPARE(f.shown(QStringLiteral("dz_joker_center_result")), stakeDrawn);
}

void DzSpinTest::lateResult_data()
{
    QTest::addColumn<int>("waits");
    QTest::addColumn<double>("win");
    QTest::addColumn<int>("leftAtSpin");
    // Requests start with 5 seconds left and repeat each second, so 40 waits put the result 40 - 5
    // = 35 s into the next period, with 25 left. The landing is then at 15 and the pop-up lasts
    // from 11 to 7, across the lock at 10.
    QTest::newRow("35 s late with a win: the lock comes during the pop-up and keeps it") << 40 << 55.0 << 25;
    // 46 waits leave 19 at the spin: the landing comes at 9, the pop-up at 5 and Take at 1, just
    // before the period ends.
    QTest::newRow("late win: shown, Take armed, the next draw waits for the take") << 46 << 55.0 << 19;
    // 44 waits leave 21: the landing comes at 11 and the pause runs to 9, so the lock at 10 falls
    // inside it.
    QTest::newRow("39 s late, no win: the lock comes during the pause and keeps the result") << 44 << 0.0 << 21;
    // 54 waits leave 11: the landing comes at 1, and the two-second pause ends one second into the
    // following period.
    QTest::newRow("late, no win: the next draw spins once the pause is over") << 54 << 0.0 << 11;
}

// A result that comes 40 s or more after its period end is shown whole: the lock and the next
// draw request do not touch it, and the next result waits for the end of the showing.
void DzSpinTest::lateResult()
{
    QFETCH(int, waits);
    QFETCH(double, win);
    QFETCH(int, leftAtSpin);
    SpinPlay f;
    f.dzServer().setResultDelayMs(-10000);
    QVERIFY(f.enter(20));
    games::twelve::TwelveCard &g = f.game();
    games::twelve::dz::Board &b = f.board();
    // The stake only gives the round a bet. Card and win come from the scripted reply, which draws
    // position 7 whatever was staked.
    QVERIFY(f.stake(2, 5));
    scriptDraw(f, waits, 32, win, 3); // the queen of diamonds, position 7
    QVERIFY(f.runTo(1));
    QVERIFY(f.run(1));
    // The period ended without a result, so the spin is put off and this flag lets the late reply
    // start it.
    QVERIFY(g.rotationWait);
    QVERIFY(f.runToSpin(70));
    const draw::DrawClock &clock = g.drawClock();
    QCOMPARE(clock.time_left - clock.counted(), leftAtSpin);
    QCOMPARE(g.dz_joker_pos_1, 7);

    QVERIFY(f.at(games::twelve::dz::kInnerSpinMs));
    QVERIFY(g.round.spinning());
    QCOMPARE(f.look(QStringLiteral("dz_joker_center_result")), 8);
    QCOMPARE(f.element(QStringLiteral("dz_joker_innerWheel"))->angle(), games::twelve::dz::dz_joker_lastPosArray[7]);
    QCOMPARE(b.winText().text(), win > 0 ? ui::plainNumber(win) : QString());
    QCOMPARE(f.left(), leftAtSpin - 10);

    // Seconds from the landing to the end of the showing: four until the pop-up and four with it
    // for a win, otherwise the two-second pause.
    const int ticks = win > 0 ? 8 : 2;
    QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + ticks * 1000 - 1));
    // The showing is whole: the next draw's result, if in, is held, and the shown one stays.
    QCOMPARE(g.dz_joker_pos_1, 7);
    QCOMPARE(f.look(QStringLiteral("dz_joker_center_result")), 8);
    QVERIFY(f.shown(QStringLiteral("dz_joker_center_result")));
    QCOMPARE(b.winText().text(), win > 0 ? ui::plainNumber(win) : QString());
    if (win > 0) {
        QVERIFY(f.shown(QStringLiteral("dz_joker_popup")));
        QCOMPARE(f.text(QStringLiteral("win_txt")), ui::plainNumber(win));
    }
    QVERIFY(f.at(games::twelve::dz::kInnerSpinMs + ticks * 1000));
    // The board stays shut in all four rows: a win holds it, and without one either the lock has
    // passed or the next spin begins.
    QVERIFY(!b.isOpen());
    QVERIFY(f.info() != QStringLiteral("Place your bets."));
    if (win > 0) {
        QVERIFY(f.takeArmed());
        QVERIFY(!g.wheelsTurning());
        // Fifteen seconds go past the next period end, since at most 7 were left. The new draw
        // must not spin over a win that has not been taken.
        QVERIFY(f.run(15));
        QVERIFY(!g.wheelsTurning());
        QVERIFY(f.takeArmed());
        QCOMPARE(f.look(QStringLiteral("dz_joker_center_result")), 8);
    } else if (leftAtSpin - 10 - 2 > 0) {
        // The pause ends within the period: the next draw comes at its period end.
        QCOMPARE(b.stakes.total, 0.0);
        QVERIFY(!g.wheelsTurning());
        // Here 21 - 10 - 2 = 9 seconds are left, so the period end and its spin come within the
        // fifteen allowed.
        QVERIFY(f.runToSpin(15));
        QCOMPARE(g.drawClock().time_remaining, SpinPlay::kPeriod);
    } else {
        // The next period's result was in before the pause ended; its period is over: it spins now.
        QCOMPARE(b.stakes.total, 0.0);
        QVERIFY(g.wheelsTurning());
        // The period has already turned over, so the draw now spinning is the one before the
        // current draw.
        const int next = f.schedule().result(f.schedule().currentDraw() - 1);
        QCOMPARE(g.dz_joker_pos_1, next);
        QVERIFY(f.run(11));
        QCOMPARE(f.look(QStringLiteral("dz_joker_center_result")), next + 1);
    }
}

void DzSpinTest::leaveMidShowing_data()
{
    // The three moments fall in different parts of the showing: 5000 while both wheels turn, 12000
    // between the landing and the pop-up, and 15000 with the pop-up up.
    QTest::addColumn<int>("ms");
    QTest::newRow("mid-spin") << 5000;
    QTest::newRow("pop-up due") << games::twelve::dz::kInnerSpinMs + 2000;
    QTest::newRow("pop-up shown") << games::twelve::dz::kInnerSpinMs + 5000;
}

// Leaving stops every part of the showing; the next visit starts from its set-up.
void DzSpinTest::leaveMidShowing()
{
    QFETCH(int, ms);
    SpinPlay f;
    f.dzServer().setResultDelayMs(-10000);
    QVERIFY(f.enter(20));
    games::twelve::TwelveCard &g = f.game();
    // The stake is on the drawn card, so that the win animations and the pop-up are in play when
    // the game is left.
    QVERIFY(f.stake(f.schedule().result(f.schedule().currentDraw()), 10));
    QVERIFY(f.runTo(1));
    QVERIFY(f.runToSpin(1));
    QVERIFY(f.at(ms));
    QVERIFY(f.press(QStringLiteral("dz_joker_closeGame")));
    QVERIFY(f.settle());
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    QVERIFY(!g.wheelsTurning());
    QVERIFY(!g.winPopupDue());
    // The timer may not have been created yet when leaving in the middle of the spin, so null
    // counts as stopped.
    QVERIFY(!g.dz_joker_winpop_timer || !g.dz_joker_winpop_timer->running());
    const games::twelve::dz::WheelScene &w = g.wheels;
    // These are the animated parts of the showing. The clock names the owner of each step source,
    // so comparing addresses finds a part that still runs although its screen is gone.
    const std::vector<const void *> pieces{
        w.dz_joker_outerWheel,    w.dz_joker_innerWheel,       w.dz_joker_wheel_pointer,
        w.dz_joker_bonus_anim,    w.dz_joker_glow_rotation_mc, w.dz_joker_winBox,
        w.dz_joker_coin_fly_anim, w.dz_joker_current_anim,     w.dz_joker_popup};
    for (const platform::Clock::StepSource &s : f.clock.stepSources())
        QVERIFY(std::find(pieces.begin(), pieces.end(), s.owner) == pieces.end());
    // The longest showing ends 18 s after its start, so twenty more seconds outlast whatever was
    // left of it and would bring out a forgotten timer.
    f.clock.advance(20000);
    QVERIFY(f.settle());
    QVERIFY(f.client->showing(context::ScreenId::Lobby));

    QVERIFY(f.enter(40));
    QVERIFY(!g.round.spinning());
    QVERIFY(!f.shown(QStringLiteral("dz_joker_popup")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_center_result")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_wheel_pointer")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_glow_rotation_mc")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_coin_fly_anim")));
    QVERIFY(!f.shown(QStringLiteral("dz_joker_current_anim")));
    QCOMPARE(f.look(QStringLiteral("dz_joker_winBox")), 1);
    QVERIFY(f.board().isOpen());
    // The win left behind in the earlier visit must not arm the button in this one.
    QVERIFY(!f.takeArmed());
}

void DzSpinTest::drawReplyHistory_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined: the key is left out
    QTest::addColumn<bool>("read");
    // Each row changes one list of an otherwise good reply. Odd entries keep it readable, while a
    // missing list does not.
    QTest::newRow("bonus 0") << "history_bonus" << QJsonValue(QJsonArray{0, 1}) << true;
    QTest::newRow("negative code") << "history" << QJsonValue(QJsonArray{-3, 11}) << true;
    QTest::newRow("null entries") << "history_bonus" << QJsonValue(QJsonArray{QJsonValue::Null, 1}) << true;
    QTest::newRow("no history") << "history" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("no bonuses") << "history_bonus" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("no times") << "history_time" << QJsonValue(QJsonValue::Undefined) << false;
}

// Any whole number in the draw reply's history lists is readable: a code that names no card
// hides its slot and a bonus below 2 shows no badge. The strip needs all three lists: without
// one the reply is unreadable and the game closes.
void DzSpinTest::drawReplyHistory()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, read);
    DzFixture f;
    QVERIFY(f.enter(20));
    QJsonObject reply = drawReply(32, 0, 2);
    if (value.isUndefined())
        reply.remove(key);
    else
        reply[key] = value;
    f.server.script(QStringLiteral("win"), Action::reply(reply));
    // The run ends early once the game closes.
    QCOMPARE(f.runTo(2), read);
    QCOMPARE(f.client->current() == context::ScreenId::TwelveCard, read);
    if (!read)
        return;
    games::twelve::TwelveCard &g = f.game();
    QVERIFY(g.round.resultIn());
    const QJsonArray sent = reply[key].toArray();
    // Picks the list that the row changed. The times need no case, because their only row is
    // unreadable and has returned above.
    const QList<int> &kept = key == QLatin1String("history") ? g.history : g.historyBonus;
    QCOMPARE(kept.size(), sent.size());
    // A null entry is kept as kNoEntry rather than dropped, so the lists stay aligned by index;
    // numbers such as 0 or -3 are kept as sent.
    for (qsizetype i = 0; i < sent.size(); ++i)
        QCOMPARE(kept[i], sent[i].isNull() ? net::kNoEntry : sent[i].toInt());
}

void DzSpinTest::historySlots_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("bonuses");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("card");
    QTest::addColumn<int>("cardLook");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<int>("badgeLook");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("time");
    // The codes are in position order, so the entry at index i has look i + 1: code 41 at index 9
    // has look 10.
    const QList<int> twelve{11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
    const QStringList times{"14:05", "14:04", "14:03", "14:02", "14:01", "14:00"};
    QList<int> plain(12, 1);
    QList<int> three(12, 3);
    // The scale depends on slot and badge: 1.2 for the first slot and 0.76 for the others, reduced
    // to 0.76 and 0.5 when a badge takes up room.
    QTest::newRow("slot 0, bonus 1: no badge, large")
        << twelve << plain << times << 0 << true << 1 << false << 1 << 1.2 << "14:05";
    QTest::newRow("slot 0, bonus 3: badge 3, smaller")
        << twelve << three << times << 0 << true << 1 << true << 3 << 0.76 << "14:05";
    QTest::newRow("slot 5, bonus 1") << twelve << plain << times << 5 << true << 6 << false << 1 << 0.76 << "14:00";
    QTest::newRow("slot 5, bonus 3") << twelve << three << times << 5 << true << 6 << true << 3 << 0.5 << "14:00";
    // Only six times are given, so the tenth slot shows its card with an empty time.
    QTest::newRow("slot 9 of twelve: the tenth entry")
        << twelve << plain << times << 9 << true << 10 << false << 1 << 0.76 << "";
    QTest::newRow("no bonus entry: no badge")
        << twelve << QList<int>{} << times << 1 << true << 2 << false << 1 << 0.76 << "14:04";
    // The badge is still shown for a bonus of 14, but with look 1, as there is no picture for that
    // number.
    QTest::newRow("bonus past the badge's pictures: look 1")
        << twelve << QList<int>{14} << times << 0 << true << 1 << true << 1 << 0.76 << "14:05";
    // Code 14 has rank 4, which no card has. The bonus of 3 is ignored along with it, and the slot
    // keeps look 1 and the size without a badge.
    QTest::newRow("an unknown code hides its card and badge; its time shows")
        << QList<int>{11, 14, 12} << QList<int>{1, 3, 1} << times << 1 << false << 1 << false << 1 << 0.76 << "14:04";
    // The list of codes decides how far the strip goes: bonuses and times have a third entry here,
    // but without a third code the slot shows none of it.
    QTest::newRow("past the list: cleared")
        << QList<int>{11, 12} << plain << times << 2 << false << 1 << false << 1 << 0.76 << "";
}

void DzSpinTest::historySlots()
{
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, bonuses);
    QFETCH(QStringList, times);
    QFETCH(int, slot);
    QFETCH(bool, card);
    QFETCH(int, cardLook);
    QFETCH(bool, badge);
    QFETCH(int, badgeLook);
    QFETCH(double, scale);
    QFETCH(QString, time);
    const auto shown =
        games::twelve::dz::historySlots(codes, bonuses, times, games::twelve::dz::HistoryView::kBadgeLooks);
    const games::twelve::dz::HistorySlot want{card, cardLook, badge, badgeLook, scale, time};
    QCOMPARE(shown[std::size_t(slot)], want);
}

// The strip on screen 8 shows what the model gives, slot by slot, and a later fill clears what the
// shorter lists no longer hold.
void DzSpinTest::historyOnScreen()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    games::twelve::TwelveCard &g = f.game();
    g.history = QList<int>(12, 33);
    // Only the sixth entry is above 1, so just slot 5 gets a badge, and slots past the list have
    // none.
    g.historyBonus = {1, 1, 1, 1, 1, 2};
    g.historyTime = QStringList(12, QStringLiteral("13:59"));
    g.dz_joker_historyfN();
    for (int i = 0; i < games::twelve::dz::kHistorySlots; ++i) {
        QVERIFY(f.element(QStringLiteral("dz_hst%1").arg(i))->isVisible());
        // Code 33 stands at position 8, hence look 9.
        QCOMPARE(f.element(QStringLiteral("dz_hst%1").arg(i))->look(), 9);
        QCOMPARE(f.text(QStringLiteral("hst_time_%1").arg(i)), QStringLiteral("13:59"));
    }
    QCOMPARE(f.element(QStringLiteral("dz_hst0"))->scale(), 1.2);
    QVERIFY(f.element(QStringLiteral("dz_hstb5"))->isVisible());
    QCOMPARE(f.element(QStringLiteral("dz_hstb5"))->look(), 2);
    QCOMPARE(f.element(QStringLiteral("dz_hst5"))->scale(), 0.5);

    // One code and no bonuses or times: slot 0 must change to the new card and lose its time, and
    // the other slots must drop what the first fill left in them.
    g.history = {41};
    g.historyBonus = {};
    g.historyTime = {};
    g.dz_joker_historyfN();
    QCOMPARE(f.element(QStringLiteral("dz_hst0"))->look(), 10);
    QCOMPARE(f.text(QStringLiteral("hst_time_0")), QString());
    for (int i = 1; i < games::twelve::dz::kHistorySlots; ++i) {
        QVERIFY(!f.element(QStringLiteral("dz_hst%1").arg(i))->isVisible());
        QVERIFY(!f.element(QStringLiteral("dz_hstb%1").arg(i))->isVisible());
        QCOMPARE(f.text(QStringLiteral("hst_time_%1").arg(i)), QString());
    }
}

void DzSpinTest::cardTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The tens digit picks the suit, 1 to 4 for H, S, D and C, and the units digit the rank, 1 to
    // 3 for J, Q and K. So 32 reads as Q and D.
    QTest::newRow("11") << 11 << "J H";
    QTest::newRow("32") << 32 << "Q D";
    QTest::newRow("43") << 43 << "K C";
    QTest::newRow("23") << 23 << "K S";
    // An unknown digit leaves out its letter but keeps the space between the two, so 14 gives a
    // space and H, and 0 just the space.
    QTest::newRow("rank 4: no rank letter") << 14 << " H";
    QTest::newRow("suit 5: no suit letter") << 51 << "J ";
    QTest::newRow("0") << 0 << " ";
    QTest::newRow("negative") << -11 << " ";
}

void DzSpinTest::cardTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(ui::dz_findWinCard(code), text);
}

QTEST_MAIN(DzSpinTest)
#include "tst_dz_spin.moc"
