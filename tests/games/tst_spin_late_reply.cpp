// A draw reply that lands while a late result's spin runs, in the three stepped-wheel games: the
// spin shows its own result to the end, and the newer result is spun once after it: at once when
// a period ended during the spin, else at the next period end.
//
// Each case: a period ends without its result (the wait flag); the result comes with `late`
// seconds left of the next period and spins; the draw milestone's request at 5 s is answered
// with another result while that spin runs.
#include "games/stepped_players.h"

#include "games/stepped/c120_scene.h"
#include "games/stepped/rd_scene.h"

#include <QJsonArray>
#include <QJsonObject>

using devserver::Action;

namespace {

const QString kWin = QStringLiteral("win");

Action wait()
{
    return Action::reply({{QStringLiteral("status"), QStringLiteral("wait")}});
}

// Steps the clock 50 ms at a time, the calls settled, until cond holds; false past limitMs.
template <class Cond> bool until(ClientFixture &f, Cond cond, int limitMs)
{
    for (int t = 0; t < limitMs; t += 50) {
        if (cond())
            return true;
        f.clock.advance(50);
        if (!f.settle())
            return false;
    }
    return cond();
}

// Logs in and enters a game from the lobby with `left` seconds left in its server period.
bool enterAt(ClientFixture &f, const QString &button, int period, int left)
{
    if (!f.login())
        return false;
    const int elapsed = int(f.wall.now().toSecsSinceEpoch() % period);
    f.clock.advance(qint64((period - left - elapsed + 2 * period) % period) * 1000);
    return f.settle() && f.press(button) && f.settle();
}

// The rows: the spin runs past the period end, or ends before it.
void addRows(int crossing, int before)
{
    QTest::addColumn<int>("late");
    QTest::addColumn<bool>("crosses");
    QTest::newRow("the spin crosses the period end: the newer result spins at once") << crossing << true;
    QTest::newRow("the spin ends first: the period end spins the newer result") << before << false;
}

QJsonObject zzReply(int n, double win, int play)
{
    return {{"status", true},
            {"winNumber", n},
            {"credit", 990},
            {"game_play", play},
            {"next_draw", "2024-05-01 14:06:00"},
            {"winAmount", win},
            {"double_bonus", 1},
            {"tripple_history_singles", QJsonArray{n % 10}},
            {"tripple_history_doubles", QJsonArray{n % 100}},
            {"tripple_history_tripples", QJsonArray{n}},
            {"tripple_history_draw_time", QJsonArray{"14:04:00"}},
            {"double_bonus_history", QJsonArray{1}}};
}

QJsonObject rdReply(int n, double win, int play)
{
    return {{"status", true},
            {"credit", 975.5},
            {"winNumber", n},
            {"game_play", play},
            {"next_draw", "2024-05-01 14:05:00"},
            {"winAmount", win},
            {"double_bonus", 1},
            {"double_history_andar", QJsonArray{n % 10}},
            {"double_history_bahar", QJsonArray{n / 10}},
            {"double_history", QJsonArray{n}},
            {"double_history_time", QJsonArray{"14:04:00"}},
            {"double_history_bonus", QJsonArray{1}}};
}

QJsonObject c120Reply(const QString &name, double win, int play)
{
    return {{"status", true},
            {"credit", 990.5},
            {"winNumber", name},
            {"game_play", play},
            {"next_draw", "2024-05-01 14:05:00"},
            {"winAmount", win},
            {"fortune_joker", 1},
            {"double_history_andar", QJsonArray{name.left(2)}},
            {"double_history_bahar", QJsonArray{name.mid(2)}},
            {"double_time", QJsonArray{"14:04:00"}}};
}

} // namespace

class SpinLateReplyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zirereZozoze_data() { addRows(6, 10); }
    void zirereZozoze();
    void riruriDeveva_data() { addRows(6, 10); }
    void riruriDeveva();
    void card120_data() { addRows(6, 12); }
    void card120();
};

void SpinLateReplyTest::zirereZozoze()
{
    QFETCH(int, late);
    QFETCH(bool, crosses);
    ZzFixture f;
    games::stepped::ZirereZozoze &g = f.game();
    const games::stepped::ZzWheels &w = g.tripple_wheels;
    f.server.script(kWin, wait(), 0);
    QVERIFY(f.enter(3));
    QVERIFY(f.runSeconds(3));
    QVERIFY(f.game().rotationWait);
    QVERIFY(until(
        f, [&] { return f.left() == late + 1; }, 120000));

    f.server.clearScripts();
    f.server.script(kWin, Action::reply(zzReply(305, 0, 4321)));
    f.server.script(kWin, Action::reply(zzReply(712, 40, 5000)));
    const int asked = f.requests(kWin).size();
    // The next poll of the "wait" chain brings it.
    QVERIFY(until(
        f, [&] { return g.round.spinning(); }, 1100));
    QCOMPARE(f.left(), late);
    QVERIFY(until(
        f, [&] { return f.left() == 4; }, 10000));
    QCOMPARE(f.requests(kWin).size(), asked + 2); // the milestone's request was answered during the spin
    QVERIFY(g.round.spinning());
    QCOMPARE(g.tripple_pos_1 * 100 + g.tripple_pos_2 * 10 + g.tripple_pos_3, 305);
    QCOMPARE(g.tripple_board.winAmount, 0.0);

    // The first spin's result step shows its own draw.
    const context::Sound &bell = f.sounds().triple_final_bell;
    QVERIFY(until(
        f, [&] { return f.played(bell) == 1; }, 10000));
    QCOMPARE(w.unique_id_txt->text(), QStringLiteral("Game ID: 4322"));
    QCOMPARE(g.round.spinning(), crosses);
    if (!crosses) {
        QCOMPARE(w.main_txt->text(), QStringLiteral("305"));
        QCOMPARE(g.tripple_board.winText().text(), QStringLiteral("WIN: 0"));
        QCOMPARE(g.tripple_board.single(5).look(), 3);
        QVERIFY(g.round.resultIn()); // the newer one, for the period end
        QVERIFY(until(
            f, [&] { return g.round.spinning(); }, 6000));
        QCOMPARE(f.left(), ZzFixture::kPeriod);
    }

    // The newer result, spun once to its own values.
    QVERIFY(until(
        f, [&] { return f.played(bell) == 2; }, 10000));
    QCOMPARE(w.main_txt->text(), QStringLiteral("712"));
    QCOMPARE(w.unique_id_txt->text(), QStringLiteral("Game ID: 5001"));
    QCOMPARE(g.tripple_board.winText().text(), QStringLiteral("WIN: 40"));
    QVERIFY(g.tripple_board.takeActive);
    QCOMPARE(g.tripple_board.single(2).look(), 3);
    QCOMPARE(g.tripple_board.doubleCell(12).look(), 3);
    QVERIFY(!g.round.resultIn());
    QVERIFY(!f.game().rotationWait);
    QVERIFY(f.runSeconds(3));
    QVERIFY(!g.round.spinning());
    QCOMPARE(f.played(bell), 2);
}

void SpinLateReplyTest::riruriDeveva()
{
    QFETCH(int, late);
    QFETCH(bool, crosses);
    ClientFixture f;
    RdPlay rd{f};
    games::stepped::RiruriDeveva &g = rd.game();
    const games::stepped::RdScene &s = g.elements();
    f.server.script(kWin, wait(), 0);
    QVERIFY(rd.enter(3));
    QVERIFY(rd.run(3000));
    QVERIFY(g.rotationWait);
    QVERIFY(until(
        f, [&] { return g.drawClock().time_remaining == late + 1; }, 60000));

    f.server.clearScripts();
    f.server.script(kWin, Action::reply(rdReply(38, 0, 4321)));
    f.server.script(kWin, Action::reply(rdReply(71, 40, 5000)));
    const int asked = f.requests(kWin).size();
    // The next poll of the "wait" chain brings it.
    QVERIFY(until(
        f, [&] { return g.round.spinning(); }, 1100));
    QCOMPARE(g.drawClock().time_remaining, late);
    QVERIFY(until(
        f, [&] { return g.drawClock().time_remaining == 4; }, 10000));
    QCOMPARE(f.requests(kWin).size(), asked + 2); // the milestone's request was answered during the spin
    QVERIFY(g.round.spinning());
    QCOMPARE(g.double_pos_1 * 10 + g.double_pos_2, 38);
    QCOMPARE(g.board.winAmount, 0.0);

    // The first spin's result step shows its own draw.
    QVERIFY(until(
        f, [&] { return s.double_unique_id_txt->text() == QStringLiteral("4322"); }, 10000));
    QCOMPARE(s.winTxt->text(), crosses ? QString() : QStringLiteral("38"));
    QCOMPARE(g.round.spinning(), crosses);
    if (!crosses) {
        QCOMPARE(rd.board().winText().text(), ui::plainNumber(0));
        QVERIFY(!g.board.takeActive);
        QVERIFY(g.round.resultIn()); // the newer one, for the period end
        QVERIFY(until(
            f, [&] { return g.round.spinning(); }, 6000));
        QCOMPARE(g.drawClock().time_remaining, RdPlay::kPeriod);
    }

    // The newer result, spun once to its own values.
    QVERIFY(until(
        f, [&] { return !g.round.spinning(); }, 12000));
    QCOMPARE(s.winTxt->text(), QStringLiteral("71"));
    QCOMPARE(s.double_unique_id_txt->text(), QStringLiteral("5001"));
    QCOMPARE(rd.board().winText().text(), ui::plainNumber(40));
    QVERIFY(g.board.takeActive);
    QVERIFY(!g.round.resultIn());
    QVERIFY(!g.rotationWait);
    QVERIFY(rd.run(3000));
    QVERIFY(!g.round.spinning());
    QCOMPARE(s.double_unique_id_txt->text(), QStringLiteral("5001"));
}

void SpinLateReplyTest::card120()
{
    QFETCH(int, late);
    QFETCH(bool, crosses);
    C120Fixture fx;
    ClientFixture &f = fx.f;
    games::stepped::Card120 &g = fx.game;
    const games::stepped::c120::Scene &s = g.elements();
    f.server.script(kWin, wait(), 0);
    QVERIFY(enterAt(f, QStringLiteral("cards_120_btn"), games::stepped::Card120::kPeriod, 3));
    QVERIFY(f.client->showing(context::ScreenId::Card120));
    QVERIFY(fx.run(3000));
    QVERIFY(g.rotationWait);
    QVERIFY(until(
        f, [&] { return g.drawClock().time_remaining == late + 1; }, 60000));

    f.server.clearScripts();
    f.server.script(kWin, Action::reply(c120Reply(QStringLiteral("A3QC"), 0, 4321)));
    f.server.script(kWin, Action::reply(c120Reply(QStringLiteral("B5KH"), 40, 5000)));
    const int asked = f.requests(kWin).size();
    // The next poll of the "wait" chain brings it.
    QVERIFY(until(
        f, [&] { return g.round.spinning(); }, 1100));
    QCOMPARE(g.drawClock().time_remaining, late);
    QVERIFY(until(
        f, [&] { return g.drawClock().time_remaining == 4; }, 10000));
    QCOMPARE(f.requests(kWin).size(), asked + 2); // the milestone's request was answered during the spin
    QVERIFY(g.round.spinning());

    // The first spin's result step shows its own draw.
    QVERIFY(until(
        f, [&] { return s.card120_unique_id_txt->text() == QStringLiteral("4322"); }, 12000));
    QCOMPARE(g.round.spinning(), crosses);
    if (!crosses) {
        QCOMPARE(s.winText->text(), QStringLiteral("QCA3"));
        QCOMPARE(g.card120_board.winText().text(), ui::plainNumber(0));
        QCOMPARE(s.history[0].series->text(), QStringLiteral("QC"));
        QVERIFY(!g.card120_board.takeActive);
        QVERIFY(g.round.resultIn()); // the newer one, for the period end
        QVERIFY(until(
            f, [&] { return g.round.spinning(); }, 6000));
        QCOMPARE(g.drawClock().time_remaining, games::stepped::Card120::kPeriod);
    }

    // The newer result, spun once to its own values.
    QVERIFY(until(
        f, [&] { return !g.round.spinning(); }, 12000));
    QCOMPARE(s.winText->text(), QStringLiteral("KHB5"));
    QCOMPARE(s.card120_unique_id_txt->text(), QStringLiteral("5001"));
    QCOMPARE(g.card120_board.winText().text(), ui::plainNumber(40));
    QVERIFY(g.card120_board.takeActive);
    QVERIFY(!g.round.resultIn());
    QVERIFY(!g.rotationWait);
    QVERIFY(fx.run(3000));
    QVERIFY(!g.round.spinning());
    QCOMPARE(s.card120_unique_id_txt->text(), QStringLiteral("5001"));
}

QTEST_MAIN(SpinLateReplyTest)
#include "tst_spin_late_reply.moc"
