// What the game boards share, as tables whose rows are the games, played on each game's screen
// with real presses: a held cell takes a coin at the press and one at each tick of the board's hold
// period until the hold stops, and none after; a cell takes coins up to its cap exactly; a right
// press takes its stake back; Clear gives the total back; Repeat lays the stakes of the last won
// draw again under its guards. Where the games differ in a rule, the row carries the difference.
#include "context/soundbank.h"
#include "games/stake_board.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "games/timed_game.h"
#include "games/twelve/dz_game.h"
#include "games/twelve/zd_game.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "ui/bet_cell.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The plays of the two control sounds that a step makes.
struct Heard {
    int click = 0; // click_sound
    int clear = 0; // clear_sound
    bool operator==(const Heard &) const = default;
};

// Money exact to the cent: the very double of the amount in cents, not merely a near one.
#define CHECK_CENTS(actual, expected)                                                                                  \
    QVERIFY2((actual) == ui::cents(expected),                                                                          \
             qPrintable(QStringLiteral("%1, not %2").arg(actual, 0, 'g', 17).arg(ui::cents(expected), 0, 'g', 17)))

char *toString(const Heard &h)
{
    return QTest::toString(QStringLiteral("click %1, clear %2").arg(h.click).arg(h.clear));
}

struct Board {
    context::ScreenId screen;
    int holdMs;                                 // the cell hold's period
    int lockAt;                                 // the seconds left at which the board locks
    context::Sound context::SoundBank::*placed; // the sound of each coin placed
    std::function<games::StakeBoard &(games::Game &)> board;
    // Cells that show at entry (0 and 1, two different ones), and the cell that the result n wins.
    std::function<ui::BetCell &(ClientFixture &, games::Game &, int)> cell;
    std::function<ui::BetCell &(games::Game &, int)> winning;
    QString clear, repeat, take, totalText, balanceText; // instance names
    int emptyLook;                                       // a cell without a stake on the open board
    double cap;                                          // the cap of cell 0
    std::vector<int> capCoins; // coins that fill cell 0 to its cap exactly, each held until refused
    std::array<int, 2> coins;  // the coins of the cases' stakes
    Heard clearStaked, clearIdle;
    Heard takeBack, takeBackEmpty; // a right press on a staked cell, on an empty one
    bool lastCoinBack;             // a right press gives back the last coin only, not the whole stake
    bool rightPressStopsHold;
    bool repeatShowsOffer; // Repeat's look and visibility say whether the snapshot is offered
    Heard repeatLays, repeatRefused;
};

games::stepped::ZzBoard &zzBoard(games::Game &g)
{
    return static_cast<games::stepped::ZirereZozoze &>(g).tripple_board;
}
games::stepped::RdBoard &rdBoard(games::Game &g)
{
    return static_cast<games::stepped::RiruriDeveva &>(g).board;
}
games::stepped::c120::Board &c120Board(games::Game &g)
{
    return static_cast<games::stepped::Card120 &>(g).card120_board;
}
games::twelve::SignBoard &zdBoard(games::Game &g)
{
    return static_cast<games::twelve::Zodiac &>(g).board;
}
games::twelve::dz::Board &dzBoard(games::Game &g)
{
    return static_cast<games::twelve::TwelveCard &>(g).dz_board;
}

const std::vector<Board> &boards()
{
    static const std::vector<Board> rows = {
        {
            .screen = context::ScreenId::ZirereZozoze,
            .holdMs = games::stepped::ZzBoard::kCellHoldMs,
            .lockAt = 11,
            .placed = &context::SoundBank::coin_snd,
            .board = zzBoard,
            .cell = [](ClientFixture &, games::Game &g, int i) -> ui::BetCell & {
                return zzBoard(g).doubleCell(55 + i);
            },
            .winning = [](games::Game &g, int n) -> ui::BetCell & { return zzBoard(g).triple(n / 100, n % 100); },
            .clear = QStringLiteral("triple_clear_btn"),
            .repeat = QStringLiteral("tripple_previous_btn"),
            .take = QStringLiteral("take_btn"),
            .totalText = QStringLiteral("tripple_total_bet_txt"),
            .balanceText = QStringLiteral("tripple_balance_txt"),
            .emptyLook = 1,
            .cap = 1000,
            .capCoins = {500},
            .coins = {5, 20},
            .clearStaked = {.click = 1},
            .clearIdle = {},
            .takeBack = {.click = 1, .clear = 1},
            .takeBackEmpty = {.click = 1},
            .lastCoinBack = false,
            .rightPressStopsHold = true,
            .repeatShowsOffer = true,
            .repeatLays = {.click = 1},
            .repeatRefused = {},
        },
        {
            .screen = context::ScreenId::RiruriDeveva,
            .holdMs = games::stepped::RdBoard::kCellHoldMs,
            .lockAt = 11,
            .placed = &context::SoundBank::coin_snd,
            .board = rdBoard,
            .cell = [](ClientFixture &, games::Game &g, int i) -> ui::BetCell & {
                return rdBoard(g).doubleCell(55 + i);
            },
            .winning = [](games::Game &g, int n) -> ui::BetCell & { return rdBoard(g).doubleCell(n); },
            .clear = QStringLiteral("double_clear_btn"),
            .repeat = QStringLiteral("double_previous_btn"),
            .take = QStringLiteral("double_takeBtn"),
            .totalText = QStringLiteral("double_total_bet_txt"),
            .balanceText = QStringLiteral("double_balance_txt"),
            .emptyLook = 1,
            .cap = 1000,
            .capCoins = {100},
            .coins = {5, 20},
            .clearStaked = {.click = 1},
            .clearIdle = {},
            .takeBack = {.clear = 1},
            .takeBackEmpty = {},
            .lastCoinBack = false,
            .rightPressStopsHold = true,
            .repeatShowsOffer = true,
            .repeatLays = {.click = 1},
            .repeatRefused = {},
        },
        {
            .screen = context::ScreenId::Card120,
            .holdMs = games::stepped::c120::Board::kHoldMs,
            .lockAt = 11,
            .placed = &context::SoundBank::bet_snd,
            .board = c120Board,
            .cell = [](ClientFixture &f, games::Game &, int i) -> ui::BetCell & {
                return *static_cast<ui::BetCell *>(f.element(QStringLiteral("pt%1").arg(7 + i)));
            },
            .winning = [](games::Game &g, int n) -> ui::BetCell & { return c120Board(g).pair(n); },
            .clear = QStringLiteral("Btn_Clear_120"),
            .repeat = QStringLiteral("Btn_Repeat_120"),
            .take = QStringLiteral("take_120"),
            .totalText = QStringLiteral("card120_total_bet_txt"),
            .balanceText = QStringLiteral("card120_balance_txt"),
            .emptyLook = 1,
            .cap = games::stepped::c120::kCap,
            .capCoins = {100, 50, 40, 5, 2},
            .coins = {5, 20},
            .clearStaked = {.click = 1},
            .clearIdle = {.click = 1},
            .takeBack = {.clear = 1},
            .takeBackEmpty = {},
            .lastCoinBack = false,
            .rightPressStopsHold = false,
            .repeatShowsOffer = false, // Repeat shows look 1 at every opening
            .repeatLays = {.click = 1},
            .repeatRefused = {},
        },
        {
            .screen = context::ScreenId::Zodiac,
            .holdMs = games::twelve::SignBoard::kHoldMs,
            .lockAt = 10,
            .placed = &context::SoundBank::bet_snd,
            .board = zdBoard,
            .cell = [](ClientFixture &, games::Game &g, int i) -> ui::BetCell & { return zdBoard(g).cell(3 + i); },
            .winning = [](games::Game &g, int n) -> ui::BetCell & { return zdBoard(g).cell(n); },
            .clear = QStringLiteral("zd_clear_btn"),
            .repeat = QStringLiteral("zd_repeat_btn"),
            .take = QStringLiteral("zd_take_btn"),
            .totalText = QStringLiteral("zd_total_bet_txt"),
            .balanceText = QStringLiteral("zd_balance_txt"),
            .emptyLook = 2, // the open look, with or without a stake
            .cap = games::twelve::SignBoard::kCap,
            .capCoins = {1000},
            .coins = {5, 10},
            .clearStaked = {},
            .clearIdle = {},
            .takeBack = {},
            .takeBackEmpty = {},
            .lastCoinBack = false,
            .rightPressStopsHold = false,
            .repeatShowsOffer = true,
            .repeatLays = {},
            .repeatRefused = {},
        },
        {
            .screen = context::ScreenId::TwelveCard,
            .holdMs = games::twelve::dz::Board::kHoldMs,
            .lockAt = 10,
            .placed = &context::SoundBank::bet_snd,
            .board = dzBoard,
            .cell = [](ClientFixture &, games::Game &g, int i) -> ui::BetCell & { return dzBoard(g).card(2 + 3 * i); },
            .winning = [](games::Game &g, int n) -> ui::BetCell & { return dzBoard(g).card(n); },
            .clear = QStringLiteral("dz_jokerClear"),
            .repeat = QStringLiteral("dz_jokerRepeat"),
            .take = QStringLiteral("dz_jokerTake_btn"),
            .totalText = QStringLiteral("dz_joker_total_bet_txt"),
            .balanceText = QStringLiteral("dz_joker_balance_txt"),
            .emptyLook = 1,
            .cap = games::twelve::dz::kCellCap,
            .capCoins = {500},
            .coins = {5, 10},
            .clearStaked = {.click = 1},
            .clearIdle = {.click = 1},
            .takeBack = {.clear = 1},
            .takeBackEmpty = {},
            .lastCoinBack = true,
            .rightPressStopsHold = false,
            .repeatShowsOffer = true,
            .repeatLays = {.click = 1},
            .repeatRefused = {.click = 1},
        },
    };
    return rows;
}

// One visit of a row's game: the fixture, the player and the board's parts by the row.
struct Visit {
    explicit Visit(const Board &r) : row(r) { }

    const Board &row;
    ClientFixture f;
    GamePlayer player{f, row.screen};

    games::Game &game() const { return player.gameBase(); }
    games::StakeBoard &board() const { return row.board(game()); }
    ui::BetCell &cell(int i) { return row.cell(f, game(), i); }
    scene::Element &element(const QString &name) const { return *f.element(name); }
    QString text(const QString &name) const { return f.text(name); }
    int played(context::Sound context::SoundBank::*s) const
    {
        return f.sound.count((f.client->sounds().*s).soundClass());
    }
    Heard heard() const { return {played(&context::SoundBank::click_sound), played(&context::SoundBank::clear_sound)}; }

    // Enters the game with this balance on the server and `left` seconds left in the period.
    [[nodiscard]] bool enter(int left, double money = ClientFixture::kBalance)
    {
        f.server.account(ClientFixture::kUser)->cents = std::llround(money * 100);
        return player.enter(left);
    }

    // A coin of that worth on the cell by presses on the coin and the cell; the tab of a Zirere
    // Zozoze hundreds window first when the cell lies in a hidden one.
    [[nodiscard]] bool stake(ui::BetCell &c, int worth)
    {
        if (row.screen == context::ScreenId::ZirereZozoze) {
            games::stepped::ZzBoard &zz = zzBoard(game());
            for (int w = 0; w < games::stepped::ZzBoard::kWindows && !c.isVisible(); ++w)
                if (zz.window(w).isAncestorOf(&c) && !f.press(zz.tab(w)))
                    return false;
        }
        return f.press(board().coin(worth)) && f.press(c);
    }

    // Runs the draw on until its win awaits the take in the next period, then presses the take
    // control.
    [[nodiscard]] bool takeWin()
    {
        scene::Element &take = element(row.take);
        for (int step = 0; step < player.row.period * 20; ++step) {
            if (board().takeActive && take.isVisible() && take.look() == 1 && player.left() > 20)
                return f.press(take) && f.settle();
            if (!player.run(100))
                return false;
        }
        return false;
    }

    // The seconds left stand still at this value, as though the draw clock stood there.
    void standAt(int seconds)
    {
        auto &timed = dynamic_cast<games::TimedGame &>(game());
        timed.drawClock().stop();
        timed.drawClock().time_remaining = seconds;
    }
};

QString rowName(const Board &b, const QString &what)
{
    return gameRow(b.screen).name + QStringLiteral(", ") + what;
}

enum class Stop { Release, Leave, RightPress, Lock, LeaveScreen };
enum class Guard { None, Staked, Balance, TenSeconds, ElevenSeconds };

} // namespace

Q_DECLARE_METATYPE(Stop)
Q_DECLARE_METATYPE(Guard)

namespace {

// A test row per board and case, "<game>, <case>", with the board's index and the case's value.
template <typename T> void addRows(const char *column, std::initializer_list<std::pair<const char *, T>> cases)
{
    QTest::addColumn<int>("row");
    QTest::addColumn<T>(column);
    for (std::size_t i = 0; i < boards().size(); ++i)
        for (const auto &[what, value] : cases)
            QTest::newRow(qPrintable(rowName(boards()[i], QString::fromLatin1(what)))) << int(i) << value;
}

} // namespace

class BoardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellHold_data();
    void cellHold();
    void holdStops_data();
    void holdStops();
    void cellCap_data();
    void cellCap();
    void takeBack_data();
    void takeBack();
    void clear_data();
    void clear();
    void repeat_data();
    void repeat();
};

void BoardsTest::cellHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("coins");
    for (std::size_t i = 0; i < boards().size(); ++i) {
        const Board &b = boards()[i];
        const int p = b.holdMs;
        auto add = [&](const QString &what, int ms, int coins) {
            QTest::newRow(qPrintable(rowName(b, what))) << int(i) << ms << coins;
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
    Visit v(b);
    QVERIFY(v.player.enter(40));
    games::StakeBoard &board = v.board();
    ui::BetCell &cell = v.cell(0);
    const double coin = board.coinValue;
    v.f.sound.clear();
    QVERIFY(v.f.hold(cell, ms));
    v.f.clock.advance(2000);
    QCOMPARE(cell.value, coins * coin);
    QCOMPARE(v.played(b.placed), coins);
    QVERIFY(!board.cellHold().running());
    QCOMPARE(board.cellHold().period(), b.holdMs);
}

void BoardsTest::holdStops_data()
{
    addRows<Stop>("how", {{"release", Stop::Release},
                          {"the pointer leaves", Stop::Leave},
                          {"right press", Stop::RightPress},
                          {"the lock", Stop::Lock},
                          {"leaving the screen", Stop::LeaveScreen}});
}

void BoardsTest::holdStops()
{
    QFETCH(int, row);
    QFETCH(Stop, how);
    const Board &b = boards()[row];
    Visit v(b);
    QVERIFY(v.player.enter(b.lockAt + 3));
    games::StakeBoard &board = v.board();
    ui::BetCell &cell = v.cell(0);
    const double coin = board.coinValue;
    QVERIFY(board.isOpen());
    QVERIFY(v.f.pressDown(cell));
    v.f.clock.advance(2 * b.holdMs + b.holdMs / 2);
    QCOMPARE(cell.value, 3 * coin);

    bool stops = true;
    switch (how) {
    case Stop::Release:
        v.f.release(cell);
        break;
    case Stop::Leave:
        v.f.dragAway();
        break;
    case Stop::RightPress:
        QVERIFY(v.f.rightPress(cell));
        QCOMPARE(cell.value, b.lastCoinBack ? 2 * coin : 0.0);
        stops = b.rightPressStopsHold;
        break;
    case Stop::Lock:
        QVERIFY(v.player.runTo(b.lockAt));
        QVERIFY(!board.isOpen());
        QVERIFY(cell.value > 3 * coin); // the hold went on up to the lock
        break;
    case Stop::LeaveScreen:
        v.f.client->show(context::ScreenId::Lobby);
        QVERIFY(!v.player.showing());
        break;
    }
    const double stopped = cell.value;
    const double total = board.totalBet;
    v.f.sound.clear();
    v.f.clock.advance(1000);
    if (stops) {
        QCOMPARE(cell.value, stopped);
        QCOMPARE(board.totalBet, total);
        QCOMPARE(v.played(b.placed), 0);
        QVERIFY(!board.cellHold().running());
    } else {
        QCOMPARE(cell.value, stopped + (1000 / b.holdMs) * coin);
        QVERIFY(board.cellHold().running());
    }
    v.f.release(cell);
    const double released = cell.value;
    v.f.clock.advance(1000);
    QCOMPARE(cell.value, released);
    QVERIFY(!board.cellHold().running());
    if (how == Stop::Lock) {
        // The locked cell takes no new press either.
        QVERIFY(v.f.hold(cell, 3 * b.holdMs));
        QCOMPARE(cell.value, released);
        QVERIFY(!board.cellHold().running());
    }
}

void BoardsTest::cellCap_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < boards().size(); ++i)
        QTest::newRow(qPrintable(gameRow(boards()[i].screen).name)) << int(i);
}

void BoardsTest::cellCap()
{
    QFETCH(int, row);
    const Board &b = boards()[row];
    Visit v(b);
    const double money = 20000.05;
    QVERIFY(v.enter(40, money));
    games::StakeBoard &board = v.board();
    ui::BetCell &cell = v.cell(0);
    // Each coin held until the cap refuses it, and a little longer.
    for (int coin : b.capCoins) {
        QVERIFY(v.f.press(board.coin(coin)));
        const int ticks = int(std::ceil((b.cap - cell.value) / coin)) + 2;
        QVERIFY(v.f.hold(cell, qint64(ticks) * b.holdMs));
    }
    // A hold at the cap goes on ticking, placing nothing, until the release.
    QVERIFY(v.f.pressDown(cell));
    v.f.clock.advance(3 * b.holdMs);
    QVERIFY(board.cellHold().running());
    v.f.release(cell);
    QCOMPARE(cell.value, b.cap);
    QCOMPARE(board.totalBet, b.cap);
    CHECK_CENTS(v.player.balance(), ui::cents(money - b.cap));
    QCOMPARE(v.text(b.balanceText), ui::balanceText(money - b.cap));
    QCOMPARE(v.text(b.totalText), ui::plainNumber(b.cap));

    // The least coin of the board is refused too.
    int least = board.coins().front()->property("coin_value").toInt();
    for (const scene::Element *c : board.coins())
        least = std::min(least, c->property("coin_value").toInt());
    QVERIFY(v.f.press(board.coin(least)));
    QVERIFY(v.f.press(cell));
    QCOMPARE(cell.value, b.cap);
    QCOMPARE(board.totalBet, b.cap);
    CHECK_CENTS(v.player.balance(), ui::cents(money - b.cap));
}

void BoardsTest::takeBack_data()
{
    addRows<bool>("staked", {{"staked", true}, {"empty", false}});
}

void BoardsTest::takeBack()
{
    QFETCH(int, row);
    QFETCH(bool, staked);
    const Board &b = boards()[row];
    Visit v(b);
    QVERIFY(v.enter(40, 999.95));
    games::StakeBoard &board = v.board();
    ui::BetCell &cell = v.cell(0);
    ui::BetCell &other = v.cell(1);
    QVERIFY(v.stake(other, b.coins[0]));
    if (staked) {
        QVERIFY(v.stake(cell, b.coins[0]));
        QVERIFY(v.stake(cell, b.coins[1]));
    }
    const double balance = v.player.balance();
    const double stake = cell.value;
    const QString totalText = v.text(b.totalText);
    v.f.sound.clear();
    QVERIFY(v.f.rightPress(cell));

    const double back = !staked ? 0 : b.lastCoinBack ? b.coins[1] : stake;
    QCOMPARE(cell.value, stake - back);
    QCOMPARE(cell.look(), cell.value > 0 ? 2 : b.emptyLook);
    QCOMPARE(other.value, double(b.coins[0]));
    QCOMPARE(board.totalBet, other.value + cell.value);
    CHECK_CENTS(v.player.balance(), ui::cents(balance + back));
    QCOMPARE(v.text(b.balanceText), ui::balanceText(balance + back));
    QCOMPARE(v.text(b.totalText), staked ? ui::plainNumber(board.totalBet) : totalText);
    QCOMPARE(v.heard(), staked ? b.takeBack : b.takeBackEmpty);
}

void BoardsTest::clear_data()
{
    addRows<bool>("staked", {{"staked", true}, {"nothing staked", false}});
}

void BoardsTest::clear()
{
    QFETCH(int, row);
    QFETCH(bool, staked);
    const Board &b = boards()[row];
    Visit v(b);
    QVERIFY(v.enter(40, 999.95));
    games::StakeBoard &board = v.board();
    if (staked) {
        QVERIFY(v.stake(v.cell(0), b.coins[0]));
        QVERIFY(v.stake(v.cell(1), b.coins[1]));
        QVERIFY(v.stake(v.cell(1), b.coins[1]));
        QCOMPARE(v.text(b.balanceText), ui::balanceText(999.95 - b.coins[0] - 2 * b.coins[1]));
    }
    v.f.sound.clear();
    QVERIFY(v.f.press(b.clear));

    CHECK_CENTS(v.player.balance(), 999.95);
    QCOMPARE(v.text(b.balanceText), QStringLiteral("999.95"));
    QCOMPARE(board.totalBet, 0.0);
    QCOMPARE(v.text(b.totalText), QStringLiteral("0"));
    for (int i : {0, 1}) {
        QCOMPARE(v.cell(i).value, 0.0);
        QCOMPARE(v.cell(i).look(), b.emptyLook);
    }
    QCOMPARE(v.heard(), staked ? b.clearStaked : b.clearIdle);
    QVERIFY(board.isOpen());
}

void BoardsTest::repeat_data()
{
    addRows<Guard>("guard", {{"lays the snapshot", Guard::None},
                             {"a stake on the board", Guard::Staked},
                             {"above the balance", Guard::Balance},
                             {"10 s left", Guard::TenSeconds},
                             {"11 s left", Guard::ElevenSeconds}});
}

void BoardsTest::repeat()
{
    QFETCH(int, row);
    QFETCH(Guard, guard);
    const Board &b = boards()[row];
    Visit v(b);
    QVERIFY(v.player.enter(40));
    games::StakeBoard &board = v.board();

    // A won draw, taken: its stakes are the snapshot.
    ui::BetCell &win = b.winning(v.game(), v.player.comingResult());
    ui::BetCell &other = &v.cell(0) == &win ? v.cell(1) : v.cell(0);
    QVERIFY(v.stake(win, b.coins[0]));
    QVERIFY(v.stake(other, b.coins[1]));
    const double snapshot = b.coins[0] + b.coins[1];
    QVERIFY(v.takeWin());
    QVERIFY(board.isOpen());
    QCOMPARE(board.totalBet, 0.0);
    QCOMPARE(win.value, 0.0);
    scene::Element &repeat = v.element(b.repeat);
    if (b.repeatShowsOffer) {
        QVERIFY(repeat.isVisible());
        QCOMPARE(repeat.look(), 1);
    }

    double total = 0;
    switch (guard) {
    case Guard::None:
        break;
    case Guard::Staked:
        QVERIFY(v.stake(other, b.coins[0]));
        total = b.coins[0];
        break;
    case Guard::Balance:
        v.f.client->session.game_balance = ui::cents(snapshot - 0.01);
        break;
    case Guard::TenSeconds:
        v.standAt(10);
        break;
    case Guard::ElevenSeconds:
        v.standAt(11);
        break;
    }
    const double balance = v.player.balance();
    v.f.sound.clear();
    // A Repeat that is not shown takes no press.
    const bool pressed = v.f.press(repeat);
    if (guard == Guard::None || guard == Guard::ElevenSeconds) {
        QVERIFY(pressed);
        QCOMPARE(win.value, double(b.coins[0]));
        QCOMPARE(win.look(), 2);
        QCOMPARE(other.value, double(b.coins[1]));
        QCOMPARE(other.look(), 2);
        QCOMPARE(board.totalBet, snapshot);
        CHECK_CENTS(v.player.balance(), ui::cents(balance - snapshot));
        QCOMPARE(v.text(b.totalText), ui::plainNumber(snapshot));
        QCOMPARE(v.text(b.balanceText), ui::balanceText(balance - snapshot));
        QCOMPARE(v.heard(), b.repeatLays);
        // A second press lays nothing more.
        (void)v.f.press(repeat);
        QCOMPARE(board.totalBet, snapshot);
        CHECK_CENTS(v.player.balance(), ui::cents(balance - snapshot));
    } else {
        QCOMPARE(win.value, 0.0);
        QCOMPARE(board.totalBet, total);
        CHECK_CENTS(v.player.balance(), balance);
        QCOMPARE(v.heard(), pressed ? b.repeatRefused : Heard{});
    }
}

QTEST_MAIN(BoardsTest)
#include "tst_boards.moc"
