// Zirere Zozoze's spin on screen 4: the trajectory of the three wheel elements for every digit with
// the stop sounds and the markers, the result step by win and seconds left, the winners'
// highlight, the history strip's formats, a close during the spin and a second start.
#include "games/stepped/stepped_spin_tables.h"
#include "games/stepped_players.h"

namespace {

// One animation step in milliseconds. A spin of 237 steps takes 7.9 s, so a step is about 33.3 ms.
constexpr double kStepMs = 1000.0 / platform::Clock::kStepsPerSecond;

// The signed turn from a to b, the short way round.
double turn(double a, double b)
{
    // fmod keeps the sign of its first operand, so d lies strictly between -360 and 360 and a
    // single correction is enough. From 350 to 10 it is -340, which becomes 20; from 10 to 350 it
    // is 340, which becomes -20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Puts a result in as the draw reply would and starts the spin.
void spinTo(ZzFixture &f, int n, double win = 0, int bonus = 1)
{
    games::stepped::ZirereZozoze &g = f.game();
    // n must lie in 0 to 999, since the hundreds are not reduced. 305 gives 3, 0 and 5, and 7
    // gives 0, 0 and 7.
    g.tripple_pos_1 = n / 100;
    g.tripple_pos_2 = n % 100 / 10;
    g.tripple_pos_3 = n % 10;
    g.tripple_board.winAmount = win;
    g.triple_center_position = bonus;
    // The digits, the win and the bonus are set first, then the result is reported, then the
    // wheels start, so whatever these two calls read already belongs to the new draw.
    g.round.resultArrived();
    g.rotate_tripple_fun_wheel_fn();
}

} // namespace

// Each test function builds its own ZzFixture, so no clock, sound log or game state passes from
// one test or data row to the next. QtTest pairs a slot with its _data slot by name.
class ZzSpinTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trajectory_data();
    void trajectory();
    void resultStep_data();
    void resultStep();
    void highlight_data();
    void highlight();
    void historyStrip();
    void bonusLooks_data();
    void bonusLooks();
    void closingDuringTheSpin();
    void aSpinNeverStartsWhileOneRuns();
};

void ZzSpinTest::trajectory_data()
{
    QTest::addColumn<int>("result");
    // Every digit on every wheel.
    for (int d = 0; d < 10; ++d) {
        // The offsets 3 and 7 give the wheels different digits within a row, while over the ten
        // rows each wheel still meets each digit once. For d = 8 the digits are 8, 1 and 5, so n
        // is 815; for d = 0 n is 37 and the row is named 037.
        const int n = d * 100 + (d + 3) % 10 * 10 + (d + 7) % 10;
        QTest::newRow(qPrintable(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')))) << n;
    }
}

void ZzSpinTest::trajectory()
{
    QFETCH(int, result);
    ZzFixture f;
    QVERIFY(f.enter(118));
    games::stepped::ZirereZozoze &g = f.game();
    const std::array<int, 3> digits{result / 100, result % 100 / 10, result % 10};
    // Each wheel has its own table of rest angles, indexed by the digit it lands on.
    const std::array<double, 3> rest{games::stepped::last_posArr1[digits[0]], games::stepped::last_posArr2[digits[1]],
                                     games::stepped::last_posArr3[digits[2]]};
    spinTo(f, result);
    QVERIFY(g.round.spinning());
    QCOMPARE(f.info(), QStringLiteral("For Amusement Only No Cash Value"));
    QVERIFY(g.tripple_wheels.inner_rotating_wheel->isVisible());

    // The wheels as drawn after each animation step, and the stop sounds played so far.
    std::vector<std::array<double, 3>> frames;
    std::vector<int> clings;
    const QString cling = f.sounds().cling_snd.soundClass();
    // The size check lets in at most one frame for each step the spin has made, so frames[s - 1]
    // and clings[s - 1] belong to step s, and clock steps after the end add nothing.
    const platform::CallId recorder = f.clock.addStep([&] {
        if (frames.size() >= std::size_t(g.spinDriver().spin()->steps()))
            return;
        std::array<double, 3> a{};
        for (int w = 0; w < 3; ++w)
            a[w] = g.tripple_wheels.wheels[w]->angle();
        frames.push_back(a);
        clings.push_back(f.sound.count(cling));
    });
    // The cast drops the fraction, so a product a hair under 7900 would miss the last step; the
    // extra millisecond covers that.
    f.clock.advance(qint64(237 * kStepMs) + 1);
    // The recorder refers to locals of this function and has to go before they do.
    f.clock.removeStep(recorder);
    QVERIFY(!g.round.spinning());
    QCOMPARE(int(frames.size()), 237);
    QCOMPARE(f.sound.count(cling), 3);
    // The running wheels sound once, in one play.
    std::vector<platform::RecordingSoundOutput::Event> wheelPlays;
    for (const auto &e : f.sound.plays())
        if (e.soundClass == QStringLiteral("all_wheel_sound") || e.soundClass == QStringLiteral("tripple_wheel"))
            wheelPlays.push_back(e);
    QCOMPARE(int(wheelPlays.size()), 1);
    QCOMPARE(wheelPlays[0].soundClass, QStringLiteral("all_wheel_sound"));
    QCOMPARE(wheelPlays[0].loops, 1);
    // The stop sounds at slow steps 51 and 101 and at the end.
    const int fast = 96;
    // The spin is 96 fast steps and 141 slow ones. The slow steps are numbered from 1, so slow
    // step 51 is step 147 of the whole spin.
    QCOMPARE(g.spinDriver().spin()->steps(), fast + 141);
    // clings holds running totals, so the sounds of one step are its total less that of the step
    // before; step 1 has no step before it.
    auto soundAt = [&](int step) { return clings[step - 1] - (step > 1 ? clings[step - 2] : 0); };
    QCOMPARE(soundAt(fast + 51), 1);
    QCOMPARE(soundAt(fast + 101), 1);
    QCOMPARE(soundAt(fast + 141), 1);
    // Held wheels stand still at their rest angles; nothing jumps at a hold.
    for (int w = 0; w < 3; ++w) {
        // The wheels are held from steps 147, 197 and 237, in the order hundreds, tens, units.
        const int hold = fast + (w == 0 ? 51 : w == 1 ? 101 : 141);
        for (int s = hold; s <= int(frames.size()); ++s)
            QCOMPARE(frames[s - 1][w], scene::Element::normalizeAngle(rest[w]));
        // Starting at the second slow step keeps both compared frames in the slow part. The hold
        // step is included, so a wheel snapped to its rest angle by more than 15 degrees fails,
        // and turn() keeps a pass through 360 from looking like a jump.
        for (int s = fast + 2; s <= hold; ++s)
            QVERIFY2(std::abs(turn(frames[s - 2][w], frames[s - 1][w])) <= 15.0,
                     qPrintable(QStringLiteral("wheel %1 jumps at step %2").arg(w + 1).arg(s)));
    }
    // The last landing: every sound stopped, then the stop sound.
    const auto &events = f.sound.events();
    auto stop = std::find_if(events.rbegin(), events.rend(),
                             [](const auto &e) { return e.kind == platform::RecordingSoundOutput::Event::StopAll; });
    // Both ends are ruled out before std::prev. On a reverse iterator it moves towards the newer
    // events, so it gives the event right after the last StopAll, and at rbegin there is no such
    // event.
    QVERIFY(stop != events.rend() && stop != events.rbegin());
    QCOMPARE(std::prev(stop)->soundClass, cling);
    // The markers: hundreds and tens 500 ms after their holds, units 100 ms after the end.
    QVERIFY(g.tripple_wheels.markers[0]->isVisible());
    QVERIFY(g.tripple_wheels.markers[1]->isVisible());
    // The clock stands at about 7901 ms. The tens marker was due near 7067 ms, the units marker is
    // due near 8000 ms, and the next 100 ms reach it.
    QVERIFY(!g.tripple_wheels.markers[2]->isVisible());
    f.clock.advance(100);
    QVERIFY(g.tripple_wheels.markers[2]->isVisible());
    for (int w = 0; w < 3; ++w)
        QCOMPARE(g.tripple_wheels.markerTexts[w]->text(), QString::number(digits[w]));
    QVERIFY(!g.tripple_wheels.inner_rotating_wheel->isVisible());
    QCOMPARE(g.tripple_wheels.inner_rotating_wheel->look(), 1);
}

// Without a win and with 110 s left the board reopens, empties and calls for bets. A win leaves it
// closed with the take button armed and the stakes in place. With 10 or 11 s left it stays closed
// with the stakes on it, and nothing is there to take.
void ZzSpinTest::resultStep_data()
{
    QTest::addColumn<double>("win");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<bool>("stakesKept");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("voice");
    const QString spinning = QStringLiteral("For Amusement Only No Cash Value");
    QTest::newRow("no win, 110 s") << 0.0 << 110 << true << false << false << QStringLiteral("Place your bets.")
                                   << true;
    QTest::newRow("win 180, 110 s") << 180.0 << 110 << false << true << true << spinning << false;
    QTest::newRow("no win, 10 s") << 0.0 << 10 << false << false << true << spinning << false;
    QTest::newRow("no win, 11 s") << 0.0 << 11 << false << false << true << spinning << false;
}

void ZzSpinTest::resultStep()
{
    QFETCH(double, win);
    QFETCH(int, left);
    QFETCH(bool, open);
    QFETCH(bool, takeArmed);
    QFETCH(bool, stakesKept);
    QFETCH(QString, info);
    QFETCH(bool, voice);
    ZzFixture f;
    // The spin takes 7.9 s: it starts with left + 7 seconds left and ends with `left` left.
    QVERIFY(f.enter(left + 7));
    games::stepped::ZzBoard &b = f.board();
    // The stake is made by real presses, so betting is added around it and removed again before
    // the spin starts.
    b.add_betting_tripple_fn();
    f.stake(b.triple(3, 5), 10);
    b.remove_betting_tripple_fn();
    // No bet call is made here, so the flag is set by hand for the last check of this function.
    b.alreadyPlacedBet = true;
    // The win comes from the table and is not worked out from the stake: the staked cell is 305
    // itself, yet the rows without a win pass 0.
    spinTo(f, 305, win);
    QVERIFY(f.runSpin());
    QVERIFY(!f.game().round.spinning());
    QCOMPARE(f.left(), left);

    QCOMPARE(b.isOpen(), open);
    QCOMPARE(b.takeActive, takeArmed);
    QCOMPARE(b.takeButton().look(), takeArmed ? 1 : 2);
    QCOMPARE(b.takeButton().has(scene::Event::Press), takeArmed);
    QCOMPARE(b.triple(3, 5).value, stakesKept ? 10.0 : 0.0);
    QCOMPARE(b.totalBet, stakesKept ? 10.0 : 0.0);
    QCOMPARE(f.info(), info);
    QCOMPARE(f.played(f.sounds().place_your_bets), voice ? 1 : 0);
    QCOMPARE(f.played(f.sounds().triple_final_bell), 1);
    QCOMPARE(b.winText().text(), QStringLiteral("WIN: ") + ui::plainNumber(win));
    // The result step uses the result up, so the round no longer reports one.
    QVERIFY(!f.game().round.resultIn());
    // A settled draw's stakes still count as sent while they stay on the locked board.
    QCOMPARE(b.alreadyPlacedBet, stakesKept && !takeArmed);
}

// The special animation is expected for 000 and 777, where the three digits are equal, and not for
// 305.
void ZzSpinTest::highlight_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("special");
    QTest::newRow("305") << 305 << QStringLiteral("300") << false;
    QTest::newRow("000") << 0 << QStringLiteral("000") << true;
    QTest::newRow("777") << 777 << QStringLiteral("700") << true;
}

void ZzSpinTest::highlight()
{
    QFETCH(int, result);
    QFETCH(QString, tab);
    QFETCH(bool, special);
    ZzFixture f;
    QVERIFY(f.enter(117));
    games::stepped::ZirereZozoze &g = f.game();
    // The result step adds one to this count, which is why the game ID below reads 4322.
    g.game_count = 4321;
    spinTo(f, result);
    QVERIFY(f.runSpin());
    games::stepped::ZzBoard &b = f.board();
    // For 305 h is 3 and last is 5, so the lit cells are single 5, double 05 and triple 305.
    const int h = result / 100, last = result % 100;
    QCOMPARE(b.single(result % 10).look(), 3);
    QCOMPARE(b.doubleCell(last).look(), 3);
    QCOMPARE(b.triple(h, last).look(), 3);
    QCOMPARE(b.triple(h, last).no_txt->text(), QStringLiteral("%1").arg(result, 3, 10, QLatin1Char('0')));
    // The cell with the same last two digits in the next window stays plain. The remainder would
    // wrap window 9 round to 0.
    QCOMPARE(b.triple((h + 1) % 10, last).look(), 1);
    for (int w = 0; w < 10; ++w) {
        QCOMPARE(b.window(w).isVisible(), w == h);
        QCOMPARE(b.tab(w).look(), w == h ? 2 : 1);
    }
    QCOMPARE(scene::findAs<scene::TextField>(&b.tab(h), QStringLiteral("no_txt"))->text(), tab);
    QCOMPARE(g.tripple_wheels.main_txt->text(), QStringLiteral("%1").arg(result, 3, 10, QLatin1Char('0')));
    QCOMPARE(g.tripple_wheels.unique_id_txt->text(), QStringLiteral("Game ID: 4322"));
    QCOMPARE(g.game_count, 4322);
    QVERIFY(g.tripple_wheels.winGlow->isVisible());
    QCOMPARE(g.tripple_wheels.special_win_animation->isVisible(), special);
    QCOMPARE(g.tripple_wheels.sp1Clip->playing(), special);
    QCOMPARE(g.tripple_wheels.sp2Clip->playing(), special);
    // The highlight stays on the reopened board; the special animation ends at 100 seconds left.
    QVERIFY(b.isOpen());
    // The spin began at 117 and ended with 110 seconds left, so this runs ten seconds further.
    QVERIFY(f.runTo(100));
    QCOMPARE(b.triple(h, last).look(), 3);
    QVERIFY(!g.tripple_wheels.special_win_animation->isVisible());
    QVERIFY(!g.tripple_wheels.sp1Clip->playing());
}

void ZzSpinTest::historyStrip()
{
    ZzFixture f;
    QVERIFY(f.enter(60));
    games::stepped::ZirereZozoze &g = f.game();
    // All six rows are filled first, so that the shorter lists below have older rows to leave
    // behind.
    g.tripple_history_singles = {1, 2, 3, 4, 5, 6};
    g.tripple_history_doubles = {11, 12, 13, 14, 15, 16};
    g.tripple_history_tripples = {111, 112, 113, 114, 115, 116};
    g.tripple_history_bonus = {1, 1, 1, 1, 1, 1};
    g.tripple_history_time = {"t0", "t1", "t2", "t3", "t4", "t5"};
    g.tripple_history_fn();
    // Four entries replace rows 0 to 3; rows 4 and 5 keep what the first call wrote.
    g.tripple_history_singles = {5, 7, 0, 9};
    g.tripple_history_doubles = {5, 7, 0, 99};
    g.tripple_history_tripples = {45, 7, 0, 999};
    g.tripple_history_bonus = {1, 3, 2, 1};
    g.tripple_history_time = {"14:04:00", "14:02:00", "14:00:00", "13:58:00"};
    g.tripple_history_fn();
    // Singles go plain, doubles are padded to two digits and triples to three, so 45 reads 045 and
    // 0 reads 0, 00 and 000. A bonus of 1 reads N, while 2 and 3 read 2X and 3X.
    const QStringList rows[] = {{"14:04:00", "5", "05", "045", "N"},  {"14:02:00", "7", "07", "007", "3X"},
                                {"14:00:00", "0", "00", "000", "2X"}, {"13:58:00", "9", "99", "999", "N"},
                                {"t4", "5", "15", "115", "N"},        {"t5", "6", "16", "116", "N"}};
    const QStringList prefixes{"tripple_tim_", "single_hst_", "double_hst_", "tripple_hst_", "bonus_hst_"};
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(f.text(prefixes[c] + QString::number(i)), rows[i][c]);
    }
}

// An existing bonus look is shown under its own number; 150 has none and falls back to look 1.
void ZzSpinTest::bonusLooks_data()
{
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("look");
    QTest::newRow("none") << 1 << 1;
    QTest::newRow("3X") << 3 << 3;
    QTest::newRow("a look that does not exist") << 150 << 1;
}

void ZzSpinTest::bonusLooks()
{
    QFETCH(int, bonus);
    QFETCH(int, look);
    ZzFixture f;
    QVERIFY(f.enter(118));
    spinTo(f, 123, 0, bonus);
    // The centre stays hidden while the wheels turn, so the bonus is not given away before the
    // landing.
    QVERIFY(!f.game().tripple_wheels.tripleCenter->isVisible());
    QVERIFY(f.runSpin());
    QVERIFY(f.game().tripple_wheels.tripleCenter->isVisible());
    QCOMPARE(f.game().tripple_wheels.tripleCenter->look(), look);
}

void ZzSpinTest::closingDuringTheSpin()
{
    ZzFixture f;
    QVERIFY(f.enter(118));
    games::stepped::ZirereZozoze &g = f.game();
    g.game_count = 10;
    spinTo(f, 456);
    // 5000 ms is about step 150, just after the first hold at step 147 (4900 ms) and before its
    // marker near 5400 ms. The close therefore has both a running spin and a waiting timer to
    // stop.
    f.clock.advance(5000); // past the first hold: its marker is due 500 ms later
    QVERIFY(g.markerTimer(0) && g.markerTimer(0)->running());
    QVERIFY(f.press(QStringLiteral("close_triple")));
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    // Counted after the close, so a sound made by closing itself is allowed. The 10 s that follow
    // outlast the 2.9 s left of the spin and the marker delays.
    const int sounds = int(f.sound.events().size());
    f.clock.advance(10000);
    QCOMPARE(g.game_count, 10); // no result step
    QVERIFY(!g.tripple_wheels.markers[0]->isVisible());
    QVERIFY(!g.round.spinning());
    QVERIFY(!g.spinDriver().running());
    QVERIFY(!g.round.resultIn());
    QCOMPARE(int(f.sound.events().size()), sounds);

    // Entering again must show nothing of the abandoned spin: no motion, markers, glow, centre or
    // number.
    QVERIFY(f.enter(60));
    QVERIFY(!g.spinDriver().running());
    QCOMPARE(f.client->rotationtime_setter, 100);
    for (scene::Element *m : g.tripple_wheels.markers)
        QVERIFY(!m->isVisible());
    QVERIFY(!g.tripple_wheels.inner_rotating_wheel->isVisible());
    QVERIFY(!g.tripple_wheels.winGlow->isVisible());
    QVERIFY(!g.tripple_wheels.tripleCenter->isVisible());
    QCOMPARE(g.tripple_wheels.main_txt->text(), QString());
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    QVERIFY(f.board().isOpen());
}

void ZzSpinTest::aSpinNeverStartsWhileOneRuns()
{
    ZzFixture f;
    QVERIFY(f.enter(118));
    games::stepped::ZirereZozoze &g = f.game();
    spinTo(f, 111);
    f.clock.advance(2000);
    const int steps = g.spinDriver().spin()->steps();
    spinTo(f, 111); // a second start while the first runs
    // A restarted spin would count its steps from the beginning, so an unchanged count shows that
    // the first one was kept.
    QCOMPARE(g.spinDriver().spin()->steps(), steps);
    // This stops 50 ms after the first spin's end at 7900 ms. A spin restarted at 2000 ms would
    // run until 9900 ms and still be turning here.
    f.clock.advance(qint64(237 * kStepMs) - 2000 + 50);
    QVERIFY(!g.round.spinning());
    QCOMPARE(g.spinDriver().spin()->steps(), 237);
    // Three stop sounds and one bell are what a single spin makes; a second one alongside it would
    // add to them.
    QCOMPARE(f.played(f.sounds().cling_snd), 3);
    QCOMPARE(f.played(f.sounds().triple_final_bell), 1);
}

QTEST_MAIN(ZzSpinTest)
#include "tst_zz_spin.moc"
