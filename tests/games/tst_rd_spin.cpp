// The two-wheel spin of Riruri Deveva on screen 5, step by step on the manual clock: the wheels'
// trajectory for every result, the stop sounds and markers, the result step with its table of
// wins and seconds left, the winning cells, the history strip and the notification clip.
#include "ui/step_clip.h"
#include "games/stepped/stepped_spin_tables.h"
#include "games/stepped_players.h"
#include "scene/view.h"

#include <QtTest>

#include <cmath>
#include <memory>

using ui::BetCell;

namespace {

// Slow steps are counted from one again after the fast phase. The first wheel is therefore held at
// step 126 + 121 = 247 of the whole spin, and the spin ends at step 126 + 151 = 277.
constexpr int kFastSteps = 126;
constexpr int kHoldSlowStep = 121;
constexpr int kEndSlowStep = 151;
constexpr int kSteps = kFastSteps + kEndSlowStep;

// Screen 5 with its draw clock stopped, so that only the spin moves.
struct Spin : RdPlay {
    ClientFixture fixture;
    Spin() : RdPlay{fixture} { }

    // Enters the game with the given seconds left, then stops its draw clock. From then on
    // time_remaining keeps the value a test gives it, however long the spin runs.
    [[nodiscard]] bool open(int left = 50)
    {
        if (!enter(left))
            return false;
        game().drawClock().stop();
        return true;
    }
    // A result as the draw reply stores it.
    void result(int n, double win = 0, int bonus = 1)
    {
        // The tens digit belongs to the first wheel and the units digit to the second: 42 is
        // stored as 4 and 2, and 7 as 0 and 7. The history lists are left alone; tests that read
        // the strip fill them themselves.
        games::stepped::RiruriDeveva &d = game();
        d.double_pos_1 = n / 10;
        d.double_pos_2 = n % 10;
        d.board.winAmount = win;
        d.double_center_position = bonus;
        d.round.resultArrived();
    }
    const games::stepped::RdScene &e() const { return game().elements(); }
};

// The move from a to b in the wheel's direction, modulo 360, in -180..180 degrees.
double moveBetween(double a, double b, int direction)
{
    // fmod keeps the sign of its first argument, so the value can lie anywhere between -360 and
    // 360 and needs both corrections below. From 355 to 5 degrees in direction 1 it is -350, which
    // becomes a forward move of 10.
    double d = std::fmod((b - a) * direction, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

} // namespace

class RdSpinTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyResultLandsWithoutAJump_data();
    void everyResultLandsWithoutAJump();
    void resultStep_data();
    void resultStep();
    void aSpinNeverStartsWhileOneRuns();
    void historyStrip();
    void notificationClip();

private:
    // One game serves the hundred result rows, the history strip and the notification clip, so
    // each of them starts from what the one before left behind. Tests that depend on bets or on a
    // fresh round make a Spin of their own.
    std::unique_ptr<Spin> shared_;
};

// Qt Test runs this before the first test and skips the tests if it fails, so they can use shared_
// without checking it.
void RdSpinTest::initTestCase()
{
    shared_ = std::make_unique<Spin>();
    QVERIFY(shared_->open());
}

void RdSpinTest::cleanupTestCase()
{
    shared_.reset();
}

void RdSpinTest::everyResultLandsWithoutAJump_data()
{
    QTest::addColumn<int>("result");
    for (int r = 0; r < 100; ++r)
        QTest::addRow("%02d", r) << r;
}

// Records both wheels after every clock step of a spin and checks the recording afterwards.
// seen[i] is read as the state after step i + 1, so index 0 is step 1.
void RdSpinTest::everyResultLandsWithoutAJump()
{
    QFETCH(int, result);
    Spin &s = *shared_;
    games::stepped::RiruriDeveva &d = s.game();
    const int tens = result / 10, units = result % 10;
    s.result(result);
    // The rows share one sound output; without clearing it the counts below would include earlier
    // spins.
    s.fixture.sound.clear();
    d.rotate_double_fun_wheel_fn();
    QVERIFY(d.round.spinning());
    QCOMPARE(s.fixture.client->rotationtime_setter, 130);
    // Both wheels are at 10 degrees right after the start, whatever rest angle the previous row
    // left them at.
    QCOMPARE(s.e().double_wheel1->angle(), 10.0);
    QCOMPARE(s.e().double_wheel2->angle(), 10.0);
    QCOMPARE(s.played(s.sounds().doubel_drum6), 1);
    QVERIFY(s.e().doubleSpinAnim->isVisible());

    struct Seen {
        double a1, a2;
        bool rotating;
        int clings;
        bool midShown;
    };
    std::vector<Seen> seen;
    const qint64 started = s.fixture.clock.now();
    qint64 ended = 0;
    const platform::CallId recorder = s.fixture.clock.addStep([&] {
        // The end time is taken once, at the first step that finds the spin over; zero means not
        // yet.
        if (!d.round.spinning() && ended == 0)
            ended = s.fixture.clock.now();
        // Five steps are kept beyond the end, enough to see that the wheels stay at rest.
        if (seen.size() < size_t(kSteps) + 5)
            seen.push_back({s.e().double_wheel1->angle(), s.e().double_wheel2->angle(), d.round.spinning(),
                            s.played(s.sounds().cling_snd), s.e().doubleMid->isVisible()});
    });
    // 277 steps take about 9233 ms, so 11 seconds also cover the 500 ms wait for the last markers.
    s.fixture.clock.advance(11000);
    // The recorder holds references to local variables, so it has to be gone before the function
    // returns. No check that could return early stands between adding and removing it.
    s.fixture.clock.removeStep(recorder);

    // 277 steps: the spin runs through step 276 and ends on step 277.
    QVERIFY(seen.size() > size_t(kSteps));
    for (int i = 0; i < kSteps - 1; ++i)
        QVERIFY2(seen[i].rotating, qPrintable(QString::number(i + 1)));
    QVERIFY(!seen[kSteps - 1].rotating);
    // At 30 steps a second, also after a spin that ended in a step of its own.
    QVERIFY2(std::abs(ended - started - kSteps * 1000 / 30) <= 34, qPrintable(QString::number(ended - started)));
    QCOMPARE(s.fixture.client->rotationtime_setter, 4);
    // The first wheel is held at slow step 121 with the stop sound; the end at 151 with another.
    for (int i = 0; i < kSteps; ++i) {
        const int step = i + 1;
        // No stop sound through step 246, one from step 247 to 276, two at step 277.
        const int clings = step < kFastSteps + kHoldSlowStep ? 0 : step < kSteps ? 1 : 2;
        QVERIFY2(seen[i].clings == clings, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(seen[i].clings)));
    }
    // The fast phase turns each wheel 10 degrees a step, the slow phase only slows down: from the
    // second slow step on no move is longer than the one before, the holds included.
    for (int i = 1; i < kFastSteps; ++i) {
        // The second wheel turns the other way, so its direction is -1 and its move also comes out
        // as plus 10.
        QVERIFY(std::abs(moveBetween(seen[i - 1].a1, seen[i].a1, 1) - 10) < 1e-6);
        QVERIFY(std::abs(moveBetween(seen[i - 1].a2, seen[i].a2, -1) - 10) < 1e-6);
    }
    for (int w = 0; w < 2; ++w) {
        const int direction = w == 0 ? 1 : -1;
        auto angle = [&](int i) { return w == 0 ? seen[i].a1 : seen[i].a2; };
        // Index 126 is the first slow step, so this first move leads from slow step 1 to 2. The
        // move from the fast phase into the slow one is not compared.
        double before = moveBetween(angle(kFastSteps), angle(kFastSteps + 1), direction);
        for (int i = kFastSteps + 2; i < kSteps; ++i) {
            const double move = moveBetween(angle(i - 1), angle(i), direction);
            // Fails on a backward turn as well as on a longer move. The small tolerance absorbs
            // rounding in the angles.
            if (move < -1e-6 || move > before + 1e-6)
                QFAIL(qPrintable(QStringLiteral("wheel %1 jumps %2 at step %3 after %4")
                                     .arg(w + 1)
                                     .arg(move)
                                     .arg(i + 1)
                                     .arg(before)));
            before = move;
        }
    }
    // Held wheels stand still at their rest angles.
    const double rest1 = scene::Element::normalizeAngle(games::stepped::double_last_posArr1[tens]);
    // The table angles are normalised because they are compared with angle(), which reports a
    // position within one turn.
    const double rest2 = scene::Element::normalizeAngle(games::stepped::double_last_posArr2[units]);
    for (int i = kFastSteps + kHoldSlowStep - 1; i < int(seen.size()); ++i)
        QCOMPARE(seen[i].a1, rest1);
    // The second wheel keeps turning after the first is held, so its rest angle is checked in the
    // last recorded step, after the end.
    QCOMPARE(seen.back().a2, rest2);
    // Every sound stops before the last stop sound.
    using Event = platform::RecordingSoundOutput::Event;
    const auto &events = s.fixture.sound.events();
    const auto stop =
        std::find_if(events.begin(), events.end(), [](const Event &e) { return e.kind == Event::StopAll; });
    // Also guards the read of the event after the stop further down.
    QVERIFY(stop != events.end() && stop + 1 != events.end());
    QCOMPARE(std::count_if(events.begin(), events.end(), [](const Event &e) { return e.kind == Event::StopAll; }), 1);
    QCOMPARE((stop + 1)->soundClass, s.sounds().cling_snd.soundClass());
    // Counted from the stop on, the one cling is that of the end; the one of the hold lies before
    // it.
    QCOMPARE(std::count_if(stop, events.end(),
                           [&](const Event &e) { return e.soundClass == s.sounds().cling_snd.soundClass(); }),
             1);
    // The tens marker 500 ms after the hold (15 steps), the units marker and the pointer highlight
    // 500 ms after the end.
    const int hold = kFastSteps + kHoldSlowStep - 1;
    // The hold is index 246 and the marker is due 15 steps later, at 261. The indexes on either
    // side, 260 and 262, are checked and the step itself is left open.
    QVERIFY(!seen[hold + 14].midShown);
    QVERIFY(seen[hold + 16].midShown);
    QCOMPARE(s.e().midTxt->text(), QString::number(tens));
    QCOMPARE(s.e().bottomTxt->text(), QString::number(units));
    QVERIFY(s.e().doubleBottom->isVisible());
    QVERIFY(s.e().wheel_arrow1->isVisible());
    QCOMPARE(s.e().winTxt->text(), QStringLiteral("%1%2").arg(tens).arg(units));
    QVERIFY(!s.e().doubleSpinAnim->isVisible());
    QCOMPARE(s.e().doubleSpinAnim->look(), 1);
}

// The board reopens only with more than 11 seconds left, hence the rows for 12 and exactly 11. A
// win keeps it shut whatever the time, and keeps the bet on it too.
void RdSpinTest::resultStep_data()
{
    QTest::addColumn<double>("win");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("voice");

    QTest::newRow("no win, 50 s") << 0.0 << 50 << true << false << true << "Place your bets." << 1;
    QTest::newRow("no win, 12 s") << 0.0 << 12 << true << false << true << "Place your bets." << 1;
    QTest::newRow("no win, exactly 11 s") << 0.0 << 11 << false << false << true << "" << 0;
    QTest::newRow("no win, 10 s") << 0.0 << 10 << false << false << true << "" << 0;
    QTest::newRow("a win, 50 s") << 180.0 << 50 << false << true << false << "" << 0;
    QTest::newRow("a win, 10 s") << 92.5 << 10 << false << true << false << "" << 0;
}

// Sets up a placed bet by hand, runs a whole spin and compares what the result step leaves behind.
// The open and voice columns are read by QTEST at the point of comparison, so they are not fetched
// here.
void RdSpinTest::resultStep()
{
    QFETCH(double, win);
    QFETCH(int, seconds);
    QFETCH(bool, takeArmed);
    QFETCH(bool, cleared);
    QFETCH(QString, note);
    Spin s;
    QVERIFY(s.open());
    games::stepped::RiruriDeveva &d = s.game();
    games::stepped::RdBoard &b = s.board();
    // The four stakes make 5 + 5 + 10 + 10 = 30, the total expected below when a win keeps the
    // bet. The first three win on 42 and the 13 loses.
    s.stake(b.aSingle(2), 5);
    s.stake(b.bSingle(4), 5);
    s.stake(b.doubleCell(42), 10);
    s.stake(b.doubleCell(13), 10);
    b.remove_betting_double_fn();
    d.board.alreadyPlacedBet = true;
    // The draw clock is stopped, so these seconds are still the same when the result step reads
    // them at the end of the spin.
    d.drawClock().time_remaining = seconds;
    const int count = d.double_game_count;
    d.next_draw_time1 = QStringLiteral("14:05:00");
    // The andar list has to be filled as well: without it the strip empties every result text,
    // double_hst_0 included.
    d.double_history_andar = {2};
    d.double_history_doubles = {42};
    s.result(42, win, 3);
    s.fixture.sound.clear();
    d.rotate_double_fun_wheel_fn();
    s.fixture.clock.advance(10000);
    QVERIFY(!d.round.spinning());

    QCOMPARE(d.double_game_count, count + 1);
    QCOMPARE(s.fixture.text(QStringLiteral("double_unique_id_txt")), QString::number(count + 1));
    QCOMPARE(s.e().doubleCenter->look(), 3);
    QCOMPARE(s.e().winTxt->text(), QStringLiteral("42"));
    QCOMPARE(s.fixture.text(QStringLiteral("double_nextDraw_time1")), QStringLiteral("02:05 PM"));
    QCOMPARE(s.fixture.text(QStringLiteral("double_hst_0")), QStringLiteral("42"));
    QCOMPARE(b.winText().text(), ui::plainNumber(win));
    QVERIFY(!d.round.resultIn());
    QTEST(b.isOpen(), "open");
    QCOMPARE(d.board.takeActive, takeArmed);
    // Look 1 goes with a button that accepts a press, look 2 with one that has no press handler.
    QCOMPARE(b.takeButton().look(), takeArmed ? 1 : 2);
    QCOMPARE(b.takeButton().has(scene::Event::Press), takeArmed);
    QCOMPARE(b.winPopup().isVisible(), takeArmed);
    QCOMPARE(d.board.alreadyPlacedBet, !cleared);
    QCOMPARE(b.totalBet, cleared ? 0.0 : 30.0);
    if (!note.isEmpty())
        QCOMPARE(s.notification(), note);
    else
        QVERIFY(!s.notificationShows());
    QTEST(s.played(s.sounds().place_your_bets), "voice");
    if (takeArmed) {
        // The winning cells: row A's units digit, row B's tens digit and the number.
        QCOMPARE(s.fixture.text(QStringLiteral("win_txt")), ui::plainNumber(win));
        // 42 wins on units digit 2 in row A, on tens digit 4 in row B and on the number itself.
        for (BetCell *c : {&b.aSingle(2), &b.bSingle(4), &b.doubleCell(42)}) {
            QCOMPARE(c->look(), 3);
            QCOMPARE(c->no_txt->text(), c->string_no);
        }
        // A losing cell that holds a stake keeps look 2, and a cell without one has look 1.
        QCOMPARE(b.doubleCell(13).look(), 2);
        QCOMPARE(b.doubleCell(24).look(), 1);
    }
}

// Covers both ways a start is refused: no known result, and a spin already running.
void RdSpinTest::aSpinNeverStartsWhileOneRuns()
{
    Spin s;
    QVERIFY(s.open());
    games::stepped::RiruriDeveva &d = s.game();
    // No result known: no spin.
    d.double_pos_1 = -1;
    d.rotate_double_fun_wheel_fn();
    QVERIFY(!d.round.spinning());
    s.result(7);
    d.rotate_double_fun_wheel_fn();
    s.fixture.clock.advance(3000);
    // The step count shows whether the second start did anything: a restarted spin would not still
    // stand at the same number.
    const int steps = d.spinDriver().spin()->steps();
    // The stored digits now say 55 while the wheels are still on their way to 07, so the spin must
    // not read them again when it lands.
    s.result(55);
    d.rotate_double_fun_wheel_fn();
    QCOMPARE(d.spinDriver().spin()->steps(), steps);
    // With the 3 seconds before, this makes 11 seconds, more than the 9233 ms of one spin.
    s.fixture.clock.advance(8000);
    QVERIFY(!d.round.spinning());
    // The spin lands on the result it started with.
    QCOMPARE(s.e().winTxt->text(), QStringLiteral("07"));
    QCOMPARE(s.e().double_wheel2->angle(), scene::Element::normalizeAngle(games::stepped::double_last_posArr2[7]));
    // The refused starts made no drum sound either.
    QCOMPARE(s.played(s.sounds().doubel_drum6), 1);
}

// The lists are given newest first and fill the rows from 0. Doubles are padded to two digits, 7
// as 07, single digits are not, and a bonus of 3 reads 3K.
void RdSpinTest::historyStrip()
{
    Spin &s = *shared_;
    games::stepped::RiruriDeveva &d = s.game();
    d.double_history_andar = {7, 3, 0};
    d.double_history_bahar = {0, 4, 9};
    d.double_history_doubles = {7, 43, 90};
    d.double_history_bonus = {1, 3, 2};
    d.double_history_time = {"14:05:00", "14:04:00", "14:03:00"};
    // Old text in every row makes it visible that rows without a result are emptied and not just
    // skipped.
    for (int i = 0; i < games::stepped::RdScene::kHistoryRows; ++i)
        s.e().history.text(i, games::stepped::RdScene::Double).setText(QStringLiteral("old"));
    s.e().history.text(6, games::stepped::RdScene::Time).setText(QStringLiteral("13:59:00"));
    d.double_history_fn();
    auto cell = [&](const QString &prefix, int row) { return s.fixture.text(prefix + QString::number(row)); };
    QCOMPARE(cell("Asingle_hst_", 0), QStringLiteral("7"));
    QCOMPARE(cell("Bsingle_hst_", 0), QStringLiteral("0"));
    QCOMPARE(cell("double_hst_", 0), QStringLiteral("07"));
    QCOMPARE(cell("double_bns_hst_", 0), QStringLiteral("1K"));
    QCOMPARE(cell("his_time_", 0), QStringLiteral("14:05:00"));
    QCOMPARE(cell("double_hst_", 1), QStringLiteral("43"));
    QCOMPARE(cell("double_bns_hst_", 1), QStringLiteral("3K"));
    QCOMPARE(cell("double_hst_", 2), QStringLiteral("90"));
    // Rows beyond the lists: empty results, the time kept.
    QCOMPARE(cell("double_hst_", 3), QString());
    QCOMPARE(cell("Asingle_hst_", 9), QString());
    QCOMPARE(cell("his_time_", 6), QStringLiteral("13:59:00"));
    // Without an andar history every result text is empty.
    d.double_history_andar.clear();
    d.double_history_fn();
    QCOMPARE(cell("double_hst_", 0), QString());
    QCOMPARE(cell("his_time_", 0), QStringLiteral("14:05:00"));
}

void RdSpinTest::notificationClip()
{
    Spin &s = *shared_;
    games::stepped::RiruriDeveva &d = s.game();
    scene::Element &clip = *s.e().doubleChanceNotification;
    d.showNotification(QStringLiteral("first"));
    QVERIFY(clip.isVisible());
    QCOMPARE(clip.look(), 1);
    s.fixture.clock.advance(1000); // 30 steps
    // The first look plus 30 steps.
    QCOMPARE(clip.look(), 31);
    d.showNotification(QStringLiteral("second"));
    // A second message while the clip is showing starts it over, so it gets its full time instead
    // of the rest of the first one's.
    QCOMPARE(clip.look(), 1);
    QCOMPARE(s.notification(), QStringLiteral("second"));
    // Left alone it stays 54 steps and hides itself on the 55th look.
    int steps = 0;
    const platform::CallId counter = s.fixture.clock.addStep([&] { ++steps; });
    // Moving one millisecond at a time stops the loop on the very step that hides the clip, so the
    // count is exact. The limit of 3000 ms, about 90 steps, ends the loop if the clip never hides.
    for (int ms = 0; ms < 3000 && clip.isVisible(); ++ms)
        s.fixture.clock.advance(1);
    s.fixture.clock.removeStep(counter);
    QVERIFY(!clip.isVisible());
    // Look 1 is there before any step, so reaching look 55 takes 54 steps.
    QCOMPARE(steps, games::stepped::RdScene::kNotificationLooks - 1);
    QCOMPARE(clip.look(), games::stepped::RdScene::kNotificationLooks);
}

QTEST_MAIN(RdSpinTest)
#include "tst_rd_spin.moc"
