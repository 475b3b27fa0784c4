// Whole Zirere Zozoze draws from the lobby to the take against the development server, on the
// manual clock: one 120-second period with every milestone, and two draws in a row (a win taken,
// Repeat in the next period, a losing draw that reopens the board).
#include "devserver/ledger.h"
#include "games/stepped_players.h"

class ZzEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWholePeriod();
    void twoDraws();
    void closeReachedWhileTheBoardIsOpen();
};

void ZzEndToEndTest::aWholePeriod()
{
    ZzFixture f;
    // The result is ready two seconds before the period ends: it is in before the period end.
    f.zzServer().setResultDelayMs(-2000);
    QVERIFY(f.enter(120));
    games::stepped::ZirereZozoze &g = f.game();
    games::stepped::ZzBoard &b = f.board();
    QVERIFY(b.isOpen());
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    const qint64 draw = f.schedule().currentDraw();
    const int n = f.schedule().result(draw);
    const int bonus = f.schedule().bonus(draw);

    // Stakes: 1 on the drawn number, 2 on its units digit, 5 on another single.
    f.stake(b.triple(n / 100, n % 100), 1);
    f.stake(b.single(n % 10), 2);
    f.stake(b.single((n + 1) % 10), 5);
    QCOMPARE(b.totalBet, 8.0);
    QCOMPARE(f.balance(), 992.0);

    QVERIFY(f.runTo(30));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.left(), 30);

    QVERIFY(f.runTo(12));
    QVERIFY(b.isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 0);
    QVERIFY(f.runSeconds(1));
    QVERIFY(!b.isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    const std::vector<const devserver::Ticket *> tickets =
        f.server.ledger().tickets(f.server.account(ClientFixture::kUser)->uid, QStringLiteral("17"));
    QCOMPARE(int(tickets.size()), 1);
    QCOMPARE(f.info(), QStringLiteral("Your Bet has been Accepted with id : ") + QString::number(tickets[0]->id));
    QCOMPARE(f.server.balance(ClientFixture::kUser), 992.0);

    QVERIFY(f.runTo(5));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 1);
    QVERIFY(!g.round.resultIn()); // "wait"
    QVERIFY(f.runTo(1));
    QVERIFY(g.round.resultIn());
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 4); // at 5, 4 and 3 "wait", at 2 the result
    QVERIFY(!g.round.spinning());

    // The period end: the spin, and the next period at once.
    QVERIFY(f.runSeconds(1));
    QVERIFY(g.round.spinning());
    QVERIFY(!f.game().rotationWait);
    QCOMPARE(f.left(), 120);
    QCOMPARE(g.drawClock().timer().repeatCount(), 120);
    QVERIFY(f.runSpin());
    QVERIFY(!g.round.spinning());

    // The win is pending.
    const double win = ui::cents((1 * 900 + 2 * 9) * bonus);
    QVERIFY(b.takeActive);
    QCOMPARE(b.winAmount, win);
    QCOMPARE(b.winText().text(), QStringLiteral("WIN: ") + ui::plainNumber(win));
    QCOMPARE(g.tripple_wheels.main_txt->text(), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    QCOMPARE(g.tripple_wheels.unique_id_txt->text(), QStringLiteral("Game ID: ") + QString::number(draw + 1));
    QVERIFY(!b.isOpen());
    QCOMPARE(f.server.balance(ClientFixture::kUser), 992.0); // credited only by the take

    const int summaries = f.requests(QStringLiteral("gamesummary")).size();
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.server.balance(ClientFixture::kUser), 992.0 + win);
    QCOMPARE(f.balance(), 992.0 + win);
    QCOMPARE(f.text(QStringLiteral("tripple_balance_txt")), ui::balanceText(992.0 + win));
    QCOMPARE(f.requests(QStringLiteral("gamesummary")).size(), summaries + 1);
    QCOMPARE(f.info(), QStringLiteral("Win Added Successfully"));
    QVERIFY(!b.takeActive);
    QCOMPARE(b.totalBet, 0.0);
    QVERIFY(b.isOpen());
    QCOMPARE(g.tripple_gamePlay, double(draw + 1));

    // The next period runs on: its lock with nothing staked says "No more bets.".
    QVERIFY(f.runTo(11));
    QCOMPARE(f.info(), QStringLiteral("No more bets."));
    QCOMPARE(f.played(f.sounds().no_more_bets), 1);
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QVERIFY(f.showing());
}

void ZzEndToEndTest::twoDraws()
{
    ZzFixture f;
    QVERIFY(f.enter(60));
    games::stepped::ZirereZozoze &g = f.game();
    games::stepped::ZzBoard &b = f.board();
    const qint64 first = f.schedule().currentDraw();
    const int n1 = f.schedule().result(first);
    const int n2 = f.schedule().result(first + 1);
    if (n1 == n2)
        QSKIP("the two draws have the same result");
    const double win = ui::cents(10 * 900 * f.schedule().bonus(first));

    // Draw 1: 10 on the number it draws. The result comes after the period end ("wait" until
    // then): the wait flag starts the spin on its arrival.
    f.stake(b.triple(n1 / 100, n1 % 100), 10);
    QVERIFY(f.runTo(1));
    QVERIFY(!g.round.resultIn());
    QVERIFY(f.runSeconds(1));
    QVERIFY(g.round.spinning());
    QVERIFY(!f.game().rotationWait);
    QVERIFY(f.runSpin());
    QVERIFY(b.takeActive);
    QCOMPARE(b.winAmount, win);
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.balance(), 990.0 + win);
    QCOMPARE(b.previousTotal, 10.0);

    // Draw 2: Repeat lays the same stake again and charges it; the lock sends it.
    QVERIFY(b.isOpen());
    QVERIFY(f.element(QStringLiteral("tripple_previous_btn"))->isVisible());
    QVERIFY(f.press(QStringLiteral("tripple_previous_btn")));
    QCOMPARE(b.triple(n1 / 100, n1 % 100).value, 10.0);
    QCOMPARE(b.totalBet, 10.0);
    QCOMPARE(f.balance(), 980.0 + win);
    QVERIFY(f.runTo(11));
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 2);
    QCOMPARE(
        f.lastFields(QStringLiteral("bet")).value(QStringLiteral("bet_tripple%1").arg(n1 / 100)).split(',')[n1 % 100],
        QStringLiteral("10"));
    QCOMPARE(f.lastFields(QStringLiteral("bet")).value(QStringLiteral("game_play")), QString::number(first + 1));

    // Its result loses: the board is cleared and reopens for draw 3.
    QVERIFY(f.runTo(1));
    QVERIFY(f.runSeconds(1));
    QVERIFY(g.round.spinning());
    QVERIFY(f.runSpin());
    QCOMPARE(g.tripple_wheels.main_txt->text(), QStringLiteral("%1").arg(n2, 3, 10, QLatin1Char('0')));
    QVERIFY(!b.takeActive);
    QCOMPARE(b.winText().text(), QStringLiteral("WIN: 0"));
    QVERIFY(b.isOpen());
    QCOMPARE(b.totalBet, 0.0);
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    QCOMPARE(b.triple(n2 / 100, n2 % 100).look(), 3);
    QCOMPARE(f.balance(), 980.0 + win);
    QCOMPARE(f.server.balance(ClientFixture::kUser), 980.0 + win);
    QCOMPARE(f.text(QStringLiteral("tripple_tim_0")),
             f.schedule().drawTime(first + 1).toString(QStringLiteral("HH:mm:ss")));
    QCOMPARE(f.text(QStringLiteral("tripple_hst_0")), QStringLiteral("%1").arg(n2, 3, 10, QLatin1Char('0')));
}

// The press anywhere lies under the frame: a real click on the close control leaves the open board.
void ZzEndToEndTest::closeReachedWhileTheBoardIsOpen()
{
    ZzFixture f;
    QVERIFY(f.enter(112));
    QVERIFY(f.board().isOpen());
    QVERIFY(f.press(QStringLiteral("close_triple")));
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    QVERIFY(!f.game().drawClock().running());
}

QTEST_MAIN(ZzEndToEndTest)
#include "tst_zz_e2e.moc"
