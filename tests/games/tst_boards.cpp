// What the boards of the stepped games share, as one table whose rows are the games, played on
// each game's screen with real presses: a cell held takes a coin at the press and one at each tick
// of the board's hold period until the release, each with the game's coin sound.
#include "context/soundbank.h"
#include "games/stake_board.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "ui/bet_cell.h"

#include <QtTest>

namespace {

struct Board {
    ScreenId screen;
    int holdMs;               // the cell hold's period
    Sound SoundBank::*placed; // the sound of each coin placed
    std::function<games::StakeBoard &(Game &)> board;
    std::function<ui::BetCell &(ClientFixture &, Game &)> cell; // a cell that shows at entry
};

const std::vector<Board> &boards()
{
    static const std::vector<Board> rows = {
        {ScreenId::ZirereZozoze, ZzBoard::kCellHoldMs, &SoundBank::coin_snd,
         [](Game &g) -> games::StakeBoard & { return static_cast<ZirereZozoze &>(g).tripple_board; },
         [](ClientFixture &, Game &g) -> ui::BetCell & {
             return static_cast<ZirereZozoze &>(g).tripple_board.doubleCell(55);
         }},
        {ScreenId::RiruriDeveva, RdBoard::kCellHoldMs, &SoundBank::coin_snd,
         [](Game &g) -> games::StakeBoard & { return static_cast<RiruriDeveva &>(g).board; },
         [](ClientFixture &, Game &g) -> ui::BetCell & { return static_cast<RiruriDeveva &>(g).board.doubleCell(55); }},
        {ScreenId::Card120, c120::Board::kHoldMs, &SoundBank::bet_snd,
         [](Game &g) -> games::StakeBoard & { return static_cast<Card120 &>(g).card120_board; },
         [](ClientFixture &f, Game &) -> ui::BetCell & {
             return *static_cast<ui::BetCell *>(f.element(QStringLiteral("pt7")));
         }},
    };
    return rows;
}

} // namespace

class BoardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellHold_data();
    void cellHold();
};

void BoardsTest::cellHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("coins");
    for (std::size_t i = 0; i < boards().size(); ++i) {
        const Board &b = boards()[i];
        const QString game = gameRow(b.screen).name;
        const int p = b.holdMs;
        auto add = [&](const QString &what, int ms, int coins) {
            QTest::newRow(qPrintable(game + QStringLiteral(", ") + what)) << int(i) << ms << coins;
        };
        add(QStringLiteral("press only"), 0, 1);
        add(QStringLiteral("a tick short"), p - 1, 1);
        add(QStringLiteral("one tick"), p, 2);
        add(QStringLiteral("three ticks short"), 3 * p - 1, 3);
        add(QStringLiteral("three ticks"), 3 * p, 4);
        add(QStringLiteral("1 s"), 1000, 1 + 1000 / p);
    }
}

void BoardsTest::cellHold()
{
    QFETCH(int, row);
    QFETCH(int, ms);
    QFETCH(int, coins);
    const Board &b = boards()[row];
    ClientFixture f;
    GamePlayer player(f, b.screen);
    QVERIFY(player.enter(40));
    games::StakeBoard &board = b.board(player.gameBase());
    ui::BetCell &cell = b.cell(f, player.gameBase());
    const double coin = board.coinValue;
    f.sound.clear();
    QVERIFY(f.hold(cell, ms));
    f.clock.advance(2000);
    QCOMPARE(cell.value, coins * coin);
    QCOMPARE(f.sound.count((f.client->sounds().*b.placed).soundClass()), coins);
    QVERIFY(!board.cellHold().running());
    QCOMPARE(board.cellHold().period(), b.holdMs);
}

QTEST_MAIN(BoardsTest)
#include "tst_boards.moc"
