// Riruri Deveva from the lobby through two whole draws against the development server on the
// manual clock: a lost draw, then Repeat, a won draw and its take, with the tickets in the ledger
// and in the information window.
#include "games/stepped_players.h"
#include "scene/view.h"
#include "ui/info_window.h"

#include <QtTest>

namespace {

struct Rd : RdPlay {
    ClientFixture fixture;
    Rd() : RdPlay{fixture} { }

    qint64 uid() { return fixture.server.account(ClientFixture::kUser)->uid; }
    std::vector<const devserver::Ticket *> tickets()
    {
        return fixture.server.ledger().tickets(uid(), devserver::RiruriDevevaCalls::kGameId);
    }
    // The board's stakes laid out as the server keeps a bet's.
    std::vector<qint64> stakes()
    {
        std::vector<qint64> out(devserver::RiruriDevevaCalls::kStakes, 0);
        for (int d = 0; d < 10; ++d) {
            out[devserver::RiruriDevevaCalls::kAndar + d] = qRound64(board().aSingle(d).value * 100);
            out[devserver::RiruriDevevaCalls::kBahar + d] = qRound64(board().bSingle(d).value * 100);
        }
        for (int n = 0; n < 100; ++n)
            out[devserver::RiruriDevevaCalls::kNumbers + n] = qRound64(board().doubleCell(n).value * 100);
        return out;
    }
    // Runs through the period end and the spin that follows it.
    [[nodiscard]] bool throughTheDraw()
    {
        return runTo(1) && run(1000) && game().round.spinning() && run(9500) && !game().round.spinning();
    }
};

} // namespace

class RdEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLostDrawThenAWonDrawTaken();
};

void RdEndToEndTest::aLostDrawThenAWonDrawTaken()
{
    Rd rd;
    QVERIFY(rd.enter(50));
    QVERIFY(rd.board().isOpen());
    QCOMPARE(rd.fixture.text(QStringLiteral("double_balance_txt")), QStringLiteral("1000.00"));

    // The first draw: stakes that miss the coming result.
    const int first = rd.comingResult();
    rd.stake(rd.board().doubleCell((first + 1) % 100), 10);
    rd.stake(rd.board().aSingle((first % 10 + 1) % 10), 5);
    QCOMPARE(rd.balance(), 985.0);
    QVERIFY(rd.runTo(11));
    QCOMPARE(rd.fixture.requests(QStringLiteral("bet")).size(), 1);
    QVERIFY(rd.game().board.alreadyPlacedBet);
    QCOMPARE(rd.fixture.server.balance(ClientFixture::kUser), 985.0);
    QVERIFY(rd.throughTheDraw());
    QCOMPARE(rd.game().double_pos_1 * 10 + rd.game().double_pos_2, first);
    QCOMPARE(rd.game().elements().winTxt->text(), QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0')));
    QCOMPARE(rd.fixture.text(QStringLiteral("double_total_win_txt")), QStringLiteral("0"));
    // Lost: the board is emptied and opens for the next draw.
    QVERIFY(!rd.game().board.takeActive);
    QVERIFY(!rd.game().board.alreadyPlacedBet);
    QVERIFY(rd.board().isOpen());
    QCOMPARE(rd.board().totalBet, 0.0);
    QCOMPARE(rd.notification(), QStringLiteral("Place your bets."));
    QCOMPARE(rd.balance(), 985.0);
    QCOMPARE(rd.fixture.text(QStringLiteral("double_balance_txt")), QStringLiteral("985.00"));
    QCOMPARE(rd.fixture.text(QStringLiteral("double_hst_0")), QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0')));
    QCOMPARE(int(rd.tickets().size()), 1);
    QCOMPARE(rd.tickets().front()->state, devserver::Ticket::State::Lost);

    // The second draw: Repeat lays the first bet again, and a coin goes on the coming result.
    const int second = rd.comingResult();
    QCOMPARE(rd.board().infoButton().look(), 1);
    QVERIFY(rd.fixture.press(QStringLiteral("double_previous_btn")));
    QCOMPARE(rd.board().totalBet, 15.0);
    QCOMPARE(rd.board().doubleCell((first + 1) % 100).value, 10.0);
    rd.stake(rd.board().doubleCell(second), 10);
    const std::vector<qint64> laid = rd.stakes();
    QVERIFY(rd.runTo(11));
    QCOMPARE(rd.fixture.requests(QStringLiteral("bet")).size(), 2);
    QCOMPARE(rd.balance(), 960.0);
    QVERIFY(rd.throughTheDraw());
    const qint64 draw = rd.draws().currentDraw() - 1;
    const double win = devserver::RiruriDevevaCalls::payout(laid, second, rd.draws().bonus(draw)) / 100.0;
    QVERIFY(win >= 900);
    QCOMPARE(rd.game().board.winAmount, win);
    QVERIFY(rd.game().board.takeActive);
    QVERIFY(!rd.board().isOpen());
    QVERIFY(rd.board().winPopup().isVisible());
    QCOMPARE(rd.fixture.text(QStringLiteral("win_txt")), ui::plainNumber(win));
    QCOMPARE(rd.board().doubleCell(second).look(), 3);
    QCOMPARE(rd.game().elements().doubleCenter->look(), rd.draws().bonus(draw));
    QCOMPARE(rd.tickets().front()->state, devserver::Ticket::State::Won);

    // The win waits while the clock runs on: no bet, no draw request, no spin.
    const int draws = int(rd.fixture.requests(QStringLiteral("win")).size());
    QVERIFY(rd.runTo(3));
    QCOMPARE(int(rd.fixture.requests(QStringLiteral("win")).size()), draws);
    QVERIFY(rd.run(3000));
    QVERIFY(!rd.game().round.spinning());
    QVERIFY(rd.game().board.takeActive);

    // The take credits the win.
    QVERIFY(rd.runTo(40));
    QVERIFY(rd.fixture.press(QStringLiteral("double_takeBtn")));
    QVERIFY(rd.fixture.settle());
    QVERIFY(!rd.game().board.takeActive);
    QCOMPARE(rd.balance(), ui::cents(960 + win));
    QCOMPARE(rd.fixture.server.balance(ClientFixture::kUser), ui::cents(960 + win));
    QCOMPARE(rd.fixture.text(QStringLiteral("double_balance_txt")), ui::balanceText(960 + win));
    QCOMPARE(rd.notification(), QStringLiteral("Win Added Successfully"));
    QVERIFY(!rd.board().winPopup().isVisible());
    QVERIFY(rd.board().isOpen());
    QCOMPARE(rd.board().totalBet, 0.0);
    QCOMPARE(rd.tickets().front()->state, devserver::Ticket::State::Taken);
    QCOMPARE(rd.tickets().back()->state, devserver::Ticket::State::Lost);

    // The information window lists both tickets.
    QVERIFY(rd.fixture.press(QStringLiteral("double_info_btn")));
    QVERIFY(rd.fixture.settle());
    QVERIFY(rd.game().infoWindow().isOpen());
    QCOMPARE(int(rd.game().infoWindow().summaryRows().size()), 2);
}

QTEST_MAIN(RdEndToEndTest)
#include "tst_rd_e2e.moc"
