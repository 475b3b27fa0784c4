// The Zirere Zozoze board: built from data, placing and removing by press, hold and right press,
// the bars, the tooltip, the entry decision and the restore, open and lock, the press anywhere and
// the stake actions, all on the manual clock.
#include "context/soundbank.h"
#include "games/stepped/zz_game.h"
#include "games/stepped/zz_board.h"
#include "scene/element.h"
#include "scene/view.h"
#include "devserver/games.h"
#include "support/board_on_root.h"
#include "support/client_fixture.h"
#include "ui/theme.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <set>

using scene::Event;
using ui::BetCell;
using ui::BetGroup;

namespace {

// This index stands for the double window wherever a window number is asked for. The triple
// windows are 0 to 9, and the tests tell the two kinds apart with window < kDouble, so it has to
// stay above 9.
constexpr int kDouble = games::stepped::ZzBoard::kDouble;

// The board on a root of its own, with the hooks of the game and its clock recorded.
struct Board : BoardOnRoot<games::stepped::ZzBoard> {
    Board() : BoardOnRoot(QStringLiteral("zz_test_root"), 60) { }

    // The sounds are dropped after the set-up, so a test that counts sounds starts from zero and
    // does not see the opening voice. A test that wants to hear that voice has to call board.setup
    // itself, as entryDecision does.
    void setup(const games::stepped::ZzSentStakes &sent = {})
    {
        board.setup(sent);
        f.sound.clear();
    }

    // Returns the element found by name below the root. Names such as point_5 or tripple_row_9
    // occur once per window, so those are looked up below their window and not through this
    // method.
    scene::Element *element(const QString &name) const { return scene::find(root, name); }
};

// The money check after every change: balance + total unchanged, total = the sum of the cells.
#define CHECK_MONEY(b, sum)                                                                                            \
    do {                                                                                                               \
        QCOMPARE(ui::cents((b).balance() + (b).board.totalBet), (sum));                                                \
        QCOMPARE((b).board.totalBet, (b).sumOfCells());                                                                \
        QCOMPARE((b).text(QStringLiteral("tripple_total_bet_txt"))->text(), ui::plainNumber((b).board.totalBet));      \
        QCOMPARE((b).text(QStringLiteral("tripple_balance_txt"))->text(), ui::balanceText((b).balance()));             \
    } while (0)

// Gives a list of zeros with one stake in it, in the shape the board takes for sent stakes. The
// index must lie below the size, since the list is written without a check.
QList<double> listWith(int size, int index, double stake)
{
    QList<double> l(size, 0.0);
    l[index] = stake;
    return l;
}

// Logs in and starts Zirere Zozoze from the lobby; the server sends `sent` as the stakes of the
// current draw (on single 2, double 42 and triple 305) and `take` as an untaken win.
bool enterScreen4(ClientFixture &f, double take = 0, bool sent = false)
{
    if (!f.login())
        return false;
    // The account exists for certain only once the login has gone through, so the pointer is
    // followed after that step. Stakes and win are stored before the lobby button is pressed,
    // because the entry reads them at that moment.
    devserver::Account &account = *f.server.account(ClientFixture::kUser);
    devserver::Games &games = f.server.games();
    if (sent) {
        devserver::SentStakes stakes;
        // The stakes are tied to the draw that is running now. The board shows them as already
        // sent only while that draw is the current one.
        stakes.draw = games.draws(QStringLiteral("17")).currentDraw();
        stakes.lists.insert(QStringLiteral("single_bets"), listWith(10, 2, 5));
        stakes.lists.insert(QStringLiteral("double_bets"), listWith(100, 42, 10));
        // The digit in the key is the window and the index is the cell in it: list 3, index 5 is 3
        // * 100 + 5, the triple 305.
        stakes.lists.insert(QStringLiteral("tripple_bets3"), listWith(100, 5, 30));
        // The total is written by hand and must match the lists: 5 + 10 + 30 = 45.
        // screen4RunsTheBoard compares it with the total the board shows after the restore.
        stakes.total = 45;
        games.placeStakes(account.uid, QStringLiteral("17"), stakes);
    }
    if (take > 0)
        games.setUntakenWin(account.uid, QStringLiteral("17"), take);
    return f.press(QStringLiteral("triple_chance_btn")) && f.settle()
           && f.client->current() == context::ScreenId::ZirereZozoze;
}

// The cast is unchecked, so call this only after enterScreen4 has succeeded. The reference points
// into the client's own game object and is good only as long as the fixture lives.
games::stepped::ZzBoard &boardOf(ClientFixture &f)
{
    return static_cast<games::stepped::ZirereZozoze *>(f.client->game(context::ScreenId::ZirereZozoze))->tripple_board;
}

} // namespace

// Qt Test runs the slots in the order of their declaration and calls a slot ending in _data first,
// then its namesake once per row. The tests build their own board or client, so no stake, sound or
// clock time passes from one to the next.
class ZzBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boardIsBuiltFromData();
    void entryDecision_data();
    void entryDecision();
    void restoreDrawsTheSentStakes();
    void everyActionKeepsTheMoney();
    void cellHoldStops_data();
    void cellHoldStops();
    void barMembers_data();
    void barMembers();
    void barSkipsAFullMemberAndRunsOutOfMoneyInOrder();
    void barPressGuard();
    void barHold_data();
    void barHold();
    void barHoldStops_data();
    void barHoldStops();
    void barRightPressRemovesItsMembers();
    void cellRightPress();
    void tooltipOnHoverAndHold();
    void barHoverHighlights();
    void tabsChooseTheWindow();
    void coinChoiceAndEveryVisitStartsAfresh();
    void pressAnywhereResetsAnEmptyBoard();
    void lockStopsEverything();
    void clearGivesEverythingBack();
    void repeat_data();
    void repeat();
    void doubleVisitsInOrderUnderAShortBalance();
    void doubleKeepsCellsAboveHalfTheirCap();
    void randomPicks_data();
    void randomPicks();
    void randomPickWithTheCoinAboveTheBalance();
    void buyAndTake();
    void screen4RunsTheBoard();
    void screenshots();
};

// Walks the whole item tree to count cells and bars, then samples cells of each kind for label,
// cap and win factor. The cap times the factor is 90000 for all three kinds: 10000 * 9, 1000 * 90
// and 100 * 900.
void ZzBoardTest::boardIsBuiltFromData()
{
    Board b;
    b.setup();
    int cells = 0, bars = 0;
    // A std::function, because the walk calls itself for the children and a plain lambda has no
    // name to call. toGraphicsObject gives null for a plain item, and a dynamic_cast of null is
    // null, so such an item adds nothing but its children are still visited.
    std::function<void(QGraphicsItem *)> count = [&](QGraphicsItem *item) {
        cells += dynamic_cast<BetCell *>(item->toGraphicsObject()) != nullptr;
        bars += dynamic_cast<BetGroup *>(item->toGraphicsObject()) != nullptr;
        for (QGraphicsItem *child : item->childItems())
            count(child);
    };
    count(b.root);
    // 10 singles, 100 doubles and 10 windows of 100 triples: 10 + 100 + 1000 = 1110.
    QCOMPARE(cells, 1110);
    // Eleven windows, ten triple and one double, with 10 row bars and 10 column bars each: 11 * 20
    // = 220.
    QCOMPARE(bars, 220);

    for (int j = 0; j < 10; ++j) {
        auto *s = dynamic_cast<BetCell *>(b.element(QStringLiteral("single_%1").arg(j)));
        QVERIFY(s);
        QCOMPARE(s->string_no, QString::number(j));
        QCOMPARE(s->maxvalue, 10000.0);
        QCOMPARE(s->winvalue, 9.0);
    }
    auto *dbl = b.element(QStringLiteral("double_window"));
    auto *d7 = scene::findAs<BetCell>(dbl, QStringLiteral("point_7"));
    QCOMPARE(d7->string_no, QStringLiteral("07"));
    QCOMPARE(d7->maxvalue, 1000.0);
    QCOMPARE(d7->winvalue, 90.0);
    for (int w = 0; w < 10; ++w) {
        auto *win = b.element(QStringLiteral("tripple_window_%1").arg(w));
        QVERIFY(win);
        QCOMPARE(win->isVisible(), w == 0);
        auto *c = scene::findAs<BetCell>(win, QStringLiteral("point_5"));
        // The label is the window times 100 plus the cell, padded to three digits: window 0 gives
        // 005 and window 3 gives 305. Without the padding it would differ from the label of the
        // same number everywhere else.
        QCOMPARE(c->string_no, QStringLiteral("%1").arg(w * 100 + 5, 3, 10, QLatin1Char('0')));
        QCOMPARE(c->maxvalue, 100.0);
        QCOMPARE(c->winvalue, 900.0);
        QCOMPARE(c->no_txt->text(), c->string_no);
        QCOMPARE(c->look(), 1);
        QVERIFY(scene::find(win, QStringLiteral("tripple_row_9")));
        QVERIFY(scene::find(win, QStringLiteral("tripple_column_9")));
        auto *tab = b.element(QStringLiteral("tripple_select_%1").arg(w));
        QCOMPARE(tab->look(), w == 0 ? 2 : 1);
        QCOMPARE(scene::findAs<scene::TextField>(tab, QStringLiteral("no_txt"))->text(),
                 QStringLiteral("%1").arg(w * 100, 3, 10, QLatin1Char('0')));
    }
    QCOMPARE(
        scene::findAs<BetCell>(b.element(QStringLiteral("tripple_window_3")), QStringLiteral("point_5"))->string_no,
        QStringLiteral("305"));
    for (int worth : games::stepped::ZzBoard::kCoinValues) {
        auto *coin = b.element(QStringLiteral("tripple_fun_coin_%1").arg(worth));
        QVERIFY(coin);
        QCOMPARE(coin->property("coin_value").toInt(), worth);
    }
    for (int n : games::stepped::ZzBoard::kTriplePicks)
        QVERIFY(b.element(QStringLiteral("tripRand_%1").arg(n)));
    for (int n : games::stepped::ZzBoard::kDoublePicks)
        QVERIFY(b.element(QStringLiteral("dblRand_%1").arg(n)));
    QCOMPARE(b.board.randNumbersArr.size(), size_t(7));
    QCOMPARE(b.board.randNumbersArr1.size(), size_t(7));
    for (const char *name : {"tooltip", "tool_no", "tool_play", "tool_win", "tripple_total_bet_txt",
                             "tripple_balance_txt", "tripple_total_win_txt", "tripple_info_txt", "triple_buy_btn",
                             "tripple_previous_btn", "triple_clear_btn", "triple_double_btn", "take_btn"})
        QVERIFY2(b.element(QString::fromLatin1(name)), name);
}

// The rows fix the limits of the entry. The board opens with 12 s or more left and no stakes sent;
// 11 s is already locked. The voice depends on the time alone, so it also plays over sent stakes.
// The draw is asked for at 5 s or less unless a win is waiting, and a win counts only together
// with sent stakes.
void ZzBoardTest::entryDecision_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("take");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<QString>("win");

    QTest::newRow("60 s, nothing sent") << 60 << 0.0 << 0.0 << true << 1 << 0 << false << "";
    QTest::newRow("12 s") << 12 << 0.0 << 0.0 << true << 1 << 0 << false << "";
    QTest::newRow("exactly 11 s stays locked") << 11 << 0.0 << 0.0 << false << 0 << 0 << false << "";
    QTest::newRow("10 s") << 10 << 0.0 << 0.0 << false << 0 << 0 << false << "";
    QTest::newRow("6 s") << 6 << 0.0 << 0.0 << false << 0 << 0 << false << "";
    QTest::newRow("5 s asks for the draw") << 5 << 0.0 << 0.0 << false << 0 << 1 << false << "";
    QTest::newRow("3 s asks for the draw") << 3 << 0.0 << 0.0 << false << 0 << 1 << false << "";
    QTest::newRow("sent stakes, 60 s") << 60 << 25.0 << 0.0 << false << 1 << 0 << false << "";
    QTest::newRow("sent stakes and a win, 60 s") << 60 << 25.0 << 900.0 << false << 1 << 0 << true << "WIN: 900";
    QTest::newRow("sent stakes and a win, 4 s") << 4 << 25.0 << 450.5 << false << 0 << 0 << true << "WIN: 450.5";
    QTest::newRow("sent stakes, 4 s") << 4 << 25.0 << 0.0 << false << 0 << 1 << false << "";
    QTest::newRow("a win without sent stakes") << 60 << 0.0 << 900.0 << true << 1 << 0 << false << "";
}

void ZzBoardTest::entryDecision()
{
    QFETCH(int, seconds);
    QFETCH(double, sent);
    QFETCH(double, take);
    QFETCH(bool, takeArmed);
    Board b;
    // Set before the set-up, because the entry decision reads the remaining seconds there and is
    // not taken again afterwards in this test.
    b.seconds = seconds;
    games::stepped::ZzSentStakes s;
    s.tripple_totalLast_bet = sent;
    s.tripple_take = take;
    // The two stakes add up to the 25 that the rows name as sent: 5 on single 3 and 20 on triple
    // 305.
    if (sent > 0) {
        s.tripple_single_bets = listWith(10, 3, 5);
        s.tripple_bets[3] = listWith(100, 5, 20);
    }
    // The board is set up directly and not through the helper, which would wipe the sounds
    // afterwards and with them the voice that is counted below.
    b.f.sound.clear();
    b.board.setup(s);
    QTEST(b.board.isOpen(), "open");
    QTEST(b.played(b.sounds().place_your_bets), "voice");
    QTEST(b.drawRequests, "draws");
    QTEST(b.text(QStringLiteral("tripple_total_win_txt"))->text(), "win");
    QCOMPARE(b.text(QStringLiteral("tripple_info_txt"))->text(), QStringLiteral("Place your bets."));
    QCOMPARE(b.board.alreadyPlacedBet, sent > 0);
    QCOMPARE(b.board.takeActive, takeArmed);

    scene::Element *takeBtn = b.element(QStringLiteral("take_btn"));
    QCOMPARE(takeBtn->look(), takeArmed ? 1 : 2);
    QCOMPARE(takeBtn->has(Event::Press), takeArmed);
    // The press is fired in both cases. Without an armed take the button has no press handler, so
    // the count must stay at 0; checking has() alone would not show that nothing else answers.
    takeBtn->trigger(Event::Press);
    QCOMPARE(b.takes, takeArmed ? 1 : 0);

    // Open or locked as the cells answer.
    BetCell &c = b.board.triple(0, 1);
    // Triple 001 holds none of the restored stakes and the coin starts at 1. An open board
    // therefore adds exactly 1 here, and a locked one leaves the value alone.
    const double before = c.value;
    b.tap(c);
    QCOMPARE(c.value, before + (b.board.isOpen() ? 1 : 0));
}

// The restore fills the cells from the sent lists but takes no money, since the stakes were paid
// when they were sent: the balance stays at 512.25 while the total is 5 + 10 + 20 + 12 = 47. Lists
// shorter than their window are accepted.
void ZzBoardTest::restoreDrawsTheSentStakes()
{
    Board b;
    b.balance() = 512.25;
    games::stepped::ZzSentStakes s;
    s.tripple_totalLast_bet = 47;
    s.tripple_single_bets = {0, 0, 0, 5}; // short: the rest count as 0
    s.tripple_double_bets = listWith(100, 42, 10);
    s.tripple_bets[3] = listWith(100, 5, 20);
    s.tripple_bets[9] = {12}; // 900
    b.setup(s);
    QVERIFY(!b.board.isOpen());
    QCOMPARE(b.board.totalBet, 47.0);
    QCOMPARE(b.text(QStringLiteral("tripple_total_bet_txt"))->text(), QStringLiteral("47"));
    QCOMPARE(b.balance(), 512.25);
    QCOMPARE(b.text(QStringLiteral("tripple_balance_txt"))->text(), QStringLiteral("512.25"));
    QCOMPARE(b.stakedCells(), 4);
    for (BetCell *c : {&b.board.single(3), &b.board.doubleCell(42), &b.board.triple(3, 5), &b.board.triple(9, 0)}) {
        QCOMPARE(c->look(), 2);
        QCOMPARE(c->value_txt->text(), ui::plainNumber(c->value));
        QCOMPARE(c->no_txt->text(), c->string_no);
    }
    QCOMPARE(b.board.triple(3, 5).value, 20.0);
    QCOMPARE(b.board.single(9).value, 0.0);
    // The tab of a window that holds stakes shows them.
    QCOMPARE(scene::findAs<scene::TextField>(&b.board.tab(3), QStringLiteral("stake_txt"))->text(),
             QStringLiteral("20"));
    // A tab whose window holds no stakes shows an empty text and not a 0.
    QCOMPARE(scene::findAs<scene::TextField>(&b.board.tab(4), QStringLiteral("stake_txt"))->text(), QString());
}

// Runs through the actions that move money, one after the other on the same board, and checks the
// books after them. The odd half in the balance shows up any step that rounds to whole units; at
// the end the clear has to bring back exactly 999.5.
void ZzBoardTest::everyActionKeepsTheMoney()
{
    Board b;
    b.balance() = 999.5;
    b.setup();
    const double sum = 999.5;
    b.choose(5);
    b.tap(b.board.single(4));
    CHECK_MONEY(b, sum);
    b.tap(b.board.doubleCell(17));
    b.tap(b.board.triple(0, 33));
    CHECK_MONEY(b, sum);
    b.press(b.board.rowBar(0, 2));
    // Two ticks of 80 ms, each putting a coin of 5 on the ten members of the bar: 2 * 10 * 5 = 100
    // leaves the balance.
    b.f.clock.advance(160);
    b.release(b.board.rowBar(0, 2));
    CHECK_MONEY(b, sum);
    b.board.doubleCell(17).trigger(Event::RightPress);
    CHECK_MONEY(b, sum);
    b.press(*b.element(QStringLiteral("triple_double_btn")));
    CHECK_MONEY(b, sum);
    // From here the cells are drawn at random, so no single value can be expected. The check
    // compares sums, which must hold whichever cells come up, also when the column removed below
    // holds some of them or none.
    b.press(*b.element(QStringLiteral("tripRand_20")));
    CHECK_MONEY(b, sum);
    b.press(*b.element(QStringLiteral("dblRand_10")));
    CHECK_MONEY(b, sum);
    b.board.columnBar(kDouble, 3).trigger(Event::RightPress);
    CHECK_MONEY(b, sum);
    b.press(*b.element(QStringLiteral("triple_clear_btn")));
    CHECK_MONEY(b, sum);
    QCOMPARE(b.balance(), 999.5);
    QCOMPARE(b.stakedCells(), 0);
}

void ZzBoardTest::cellHoldStops_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"release", "leave", "right press", "press elsewhere", "lock"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Starts a hold on one cell, ends it in the way the row names, and lets a full second pass. A tick
// that outlived its end would show up as a fourth coin on the held cell.
void ZzBoardTest::cellHoldStops()
{
    QFETCH(QString, how);
    Board b;
    b.setup();
    BetCell &held = b.board.triple(0, 10);
    BetCell &other = b.board.triple(0, 20);
    b.press(held);
    // The press places a coin at once and the hold adds one every 120 ms, here at 120 and 240 ms:
    // 1 + 2 = 3.
    b.f.clock.advance(250); // 3 coins
    QCOMPARE(held.value, 3.0);
    if (how == QLatin1String("release"))
        b.release(held);
    else if (how == QLatin1String("leave"))
        held.trigger(Event::Leave);
    else if (how == QLatin1String("right press"))
        other.trigger(Event::RightPress);
    else if (how == QLatin1String("press elsewhere"))
        b.press(other);
    else
        b.board.remove_betting_tripple_fn();
    b.f.clock.advance(1000);
    QCOMPARE(held.value, 3.0);
    // One hold serves all cells, so a press on another cell moves it there and it keeps running.
    // That cell gets its press coin and 1000 / 120 = 8 ticks in whole numbers, 9 coins together.
    // This is also why running() can be asked only in the other cases.
    if (how == QLatin1String("press elsewhere"))
        QCOMPARE(other.value, 1.0 + 1000 / 120);
    else
        QVERIFY(!b.board.cellHold().running());
}

void ZzBoardTest::barMembers_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("labels");

    // Builds the ten labels a bar should cover. A row starts at index * 10 and goes in steps of 1,
    // a column starts at the index and goes in steps of 10; window w adds w * 100. Window 3 row 2
    // is 320 to 329, window 3 column 7 is 307, 317 up to 397.
    auto labels = [](int first, int step, int digits) {
        QStringList l;
        for (int k = 0; k < 10; ++k)
            l << QStringLiteral("%1").arg(first + k * step, digits, 10, QLatin1Char('0'));
        return l;
    };
    QTest::newRow("window 3 row 2") << 3 << true << 2 << labels(320, 1, 3);
    QTest::newRow("window 3 column 7") << 3 << false << 7 << labels(307, 10, 3);
    QTest::newRow("window 0 column 0") << 0 << false << 0 << labels(0, 10, 3);
    QTest::newRow("window 9 row 9") << 9 << true << 9 << labels(990, 1, 3);
    QTest::newRow("double row 4") << kDouble << true << 4 << labels(40, 1, 2);
    QTest::newRow("double column 0") << kDouble << false << 0 << labels(0, 10, 2);
}

// Checks first which cells a bar covers, by label and in order, and then that one tick of its hold
// reaches all of them and no other cell. The order matters because a short balance is spent along
// it.
void ZzBoardTest::barMembers()
{
    QFETCH(int, window);
    QFETCH(bool, row);
    QFETCH(int, index);
    QFETCH(QStringList, labels);
    Board b;
    b.setup();
    // The double window has no tab and stays visible beside whichever triple window is chosen, so
    // only a triple window has to be brought up first.
    if (window < kDouble)
        b.press(b.board.tab(window));
    BetGroup &bar = row ? b.board.rowBar(window, index) : b.board.columnBar(window, index);
    QCOMPARE(bar.index, index);
    QStringList members;
    for (BetCell *c : bar.members)
        members << c->string_no;
    QCOMPARE(members, labels);
    b.choose(2);
    b.press(bar);
    // Exactly one tick. With a coin of 2 the ten members hold 2 each, which makes the total of 20
    // checked below.
    b.f.clock.advance(80);
    b.release(bar);
    for (BetCell *c : bar.members)
        QCOMPARE(c->value, 2.0);
    QCOMPARE(b.board.totalBet, 20.0);
    QCOMPARE(b.stakedCells(), 10);
    QCOMPARE(b.played(b.sounds().coin_snd), 1); // once per tick
}

// Two reasons for a bar to pass over a member. A member at its cap is skipped and the rest still
// get their coin; a balance that runs out ends the placing part way through the row, with the
// first members served.
void ZzBoardTest::barSkipsAFullMemberAndRunsOutOfMoneyInOrder()
{
    Board b;
    b.setup();
    b.choose(50);
    BetCell &full = b.board.triple(0, 21);
    b.tap(full);
    b.tap(full);
    QCOMPARE(full.value, 100.0); // the cap
    BetGroup &bar = b.board.rowBar(0, 2);
    b.press(bar);
    // The tick costs nine coins of 50, since the full member takes none. The 900 left after the
    // two taps cover the 450, so the cap alone explains what is skipped.
    b.f.clock.advance(80);
    b.release(bar);
    QCOMPARE(full.value, 100.0);
    for (BetCell *c : bar.members) {
        if (c != &full)
            QCOMPARE(c->value, 50.0);
    }

    // Money for three coins: the first three members in order, then nothing.
    Board m;
    m.balance() = 30;
    m.setup();
    m.choose(10);
    BetGroup &row = m.board.rowBar(kDouble, 6);
    m.press(row);
    // Time for five ticks. The first spends the 30 on members 0, 1 and 2, and the later ones find
    // no money, so no member gets a second coin while others have none.
    m.f.clock.advance(400);
    m.release(row);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(row.members[k]->value, k < 3 ? 10.0 : 0.0);
    QCOMPARE(m.balance(), 0.0);
}

// A bar starts its hold only when the balance is above the coin, while a cell also takes a coin
// equal to it. With a coin of 20 a balance of 20 leaves the bar idle and 20.01 starts it.
void ZzBoardTest::barPressGuard()
{
    Board b;
    b.balance() = 20;
    b.setup();
    b.choose(20);
    BetGroup &bar = b.board.columnBar(0, 4);
    b.press(bar);
    QCOMPARE(bar.look(), 1);
    QVERIFY(!b.board.columnHold().running());
    b.f.clock.advance(1000);
    QCOMPARE(b.board.totalBet, 0.0);
    // A cell pressed with the same balance takes the coin.
    b.tap(b.board.triple(0, 4));
    QCOMPARE(b.board.triple(0, 4).value, 20.0);
    QCOMPARE(b.balance(), 0.0);

    Board ok;
    ok.balance() = 20.01;
    ok.setup();
    ok.choose(20);
    ok.press(ok.board.columnBar(0, 4));
    QVERIFY(ok.board.columnHold().running());
    ok.f.clock.advance(80);
    // The first member in order gets the only affordable coin. The remaining 0.01 covers no other
    // member, so the hold can run without placing more.
    QCOMPARE(ok.board.triple(0, 4).value, 20.0);
    QCOMPARE(ok.balance(), 0.01);
}

// Unlike a cell, a bar places nothing on the press itself. The number of coins per member is the
// held time divided by 80, rounded down: 79 ms gives 0, 80 gives 1, and 999 gives 12, the last at
// 960 ms.
void ZzBoardTest::barHold_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<double>("ticks");
    QTest::newRow("released at once") << 0 << 0.0;
    QTest::newRow("79 ms") << 79 << 0.0;
    QTest::newRow("80 ms") << 80 << 1.0;
    QTest::newRow("400 ms") << 400 << 5.0;
    QTest::newRow("999 ms") << 999 << 12.0;
}

void ZzBoardTest::barHold()
{
    QFETCH(int, ms);
    QFETCH(double, ticks);
    Board b;
    b.setup();
    BetGroup &bar = b.board.rowBar(0, 1);
    b.press(bar);
    b.f.clock.advance(ms);
    b.release(bar);
    // Time runs on after the release. A tick still waiting on the clock would add a coin here and
    // break the counts below.
    b.f.clock.advance(1000);
    for (BetCell *c : bar.members)
        QCOMPARE(c->value, ticks);
    QCOMPARE(b.played(b.sounds().coin_snd), int(ticks));
}

void ZzBoardTest::barHoldStops_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"release", "leave", "right press", "press of another bar", "lock"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// The same idea as for the cells, with two differences. A right press on the bar ends the hold and
// also takes the stakes off its members, and the hold that moves on belongs to the column bars.
void ZzBoardTest::barHoldStops()
{
    QFETCH(QString, how);
    Board b;
    b.setup();
    BetGroup &held = b.board.columnBar(kDouble, 1);
    BetGroup &other = b.board.columnBar(kDouble, 2);
    b.press(held);
    b.f.clock.advance(160);
    QCOMPARE(held.members[0]->value, 2.0);
    if (how == QLatin1String("release"))
        b.release(held);
    else if (how == QLatin1String("leave"))
        held.trigger(Event::Leave);
    else if (how == QLatin1String("right press"))
        held.trigger(Event::RightPress);
    else if (how == QLatin1String("press of another bar"))
        b.press(other);
    else
        b.board.remove_betting_tripple_fn();
    b.f.clock.advance(800);
    // The two ticks before the stop leave 2 on each member. The right press is the exception,
    // since it gives those coins back and the members end at 0.
    const double expected = how == QLatin1String("right press") ? 0.0 : 2.0;
    for (BetCell *c : held.members)
        QCOMPARE(c->value, expected);
    if (how == QLatin1String("press of another bar"))
        QCOMPARE(other.members[0]->value, 10.0);
    else
        QVERIFY(!b.board.columnHold().running());
}

// A right press on a bar empties its members wholly, including coins that came from presses on the
// cell, and leaves neighbours and other windows alone. Of the 13 staked, 11 go back: ten from the
// tick and one more on triple 345.
void ZzBoardTest::barRightPressRemovesItsMembers()
{
    Board b;
    b.setup();
    b.press(b.board.tab(3));
    BetGroup &row = b.board.rowBar(3, 4);
    b.press(row);
    b.f.clock.advance(80);
    b.release(row);
    b.tap(b.board.triple(3, 45)); // a member staked by a press as well
    b.tap(b.board.triple(3, 55)); // not a member
    b.tap(b.board.single(4));
    QCOMPARE(b.board.totalBet, 13.0);
    b.f.sound.clear();
    row.trigger(Event::RightPress);
    for (BetCell *c : row.members) {
        QCOMPARE(c->value, 0.0);
        QCOMPARE(c->look(), 1);
    }
    QCOMPARE(row.look(), 1);
    QCOMPARE(b.board.triple(3, 55).value, 1.0);
    QCOMPARE(b.board.single(4).value, 1.0);
    QCOMPARE(b.board.totalBet, 2.0);
    QCOMPARE(b.balance(), 998.0);
    // One sound for each of the ten members and one more. Triple 345 holds two coins but is
    // cleared in one step, so it counts once.
    QCOMPARE(b.played(b.sounds().clear_sound), 1 + 10);
}

void ZzBoardTest::cellRightPress()
{
    Board b;
    b.setup();
    BetCell &c = b.board.single(7);
    // On an empty cell the right press still clicks, but nothing is removed and so the clear sound
    // stays out.
    c.trigger(Event::RightPress);
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    QCOMPARE(b.played(b.sounds().clear_sound), 0);
    b.choose(10);
    b.press(c);
    // One coin of 10 on the press and one at the 120 ms tick make the 20 expected below, which the
    // right press then removes in one go.
    b.f.clock.advance(130);
    b.release(c);
    QCOMPARE(c.value, 20.0);
    b.f.sound.clear();
    c.trigger(Event::RightPress);
    QCOMPARE(c.value, 0.0);
    QCOMPARE(c.look(), 1);
    QCOMPARE(b.balance(), 1000.0);
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    QCOMPARE(b.played(b.sounds().clear_sound), 1);
    // With the last stake gone the clear button falls back to look 2, the look in which it ignores
    // presses.
    QCOMPARE(b.element(QStringLiteral("triple_clear_btn"))->look(), 2);
}

void ZzBoardTest::tooltipOnHoverAndHold()
{
    Board b;
    b.setup();
    auto &tip = b.board.tooltip();
    BetCell &c = b.board.triple(0, 5);
    c.trigger(Event::Enter); // empty: nothing
    QVERIFY(!tip.isVisible());
    b.choose(20);
    b.press(c);
    QVERIFY(!tip.isVisible()); // the press itself shows none
    // The tick brings the second coin of 20, so the tooltip reads 2 * 20 = 40 as the stake and 40
    // * 900 = 36000 as the win.
    b.f.clock.advance(120);
    QVERIFY(tip.isVisible()); // the hold tick does
    QCOMPARE(tip.tool_no->text(), QStringLiteral("005"));
    QCOMPARE(tip.tool_play->text(), QStringLiteral("40"));
    QCOMPARE(tip.tool_win->text(), QStringLiteral("36000"));
    b.release(c);
    c.trigger(Event::Leave);
    QVERIFY(!tip.isVisible());

    BetCell &s = b.board.single(2);
    b.tap(s);
    s.trigger(Event::Enter);
    QVERIFY(tip.isVisible());
    // A single pays 9 times its stake: 20 * 9 = 180.
    QCOMPARE(tip.tool_win->text(), QStringLiteral("180"));
    // The leave keeps hiding the tooltip on a locked board.
    b.board.remove_betting_tripple_fn();
    // The lock has just hidden the tooltip, so it is shown again by hand. Otherwise the leave
    // would have nothing to hide and the check would pass without it.
    tip.setVisible(true);
    s.trigger(Event::Leave);
    QVERIFY(!tip.isVisible());
    QCOMPARE(s.look(), 2);
}

// The hover redraws the members as well as the bar. Staked cells go to look 2 on entering; on
// leaving, unstaked ones return to look 1 and staked ones stay at 2. Whether the bar itself drops
// back depends on an unstaked member being left.
void ZzBoardTest::barHoverHighlights()
{
    Board b;
    b.setup();
    BetGroup &bar = b.board.rowBar(kDouble, 1);
    b.tap(*bar.members[3]);
    bar.members[3]->drawWinning(); // a staked member shown otherwise
    bar.trigger(Event::Enter);
    QCOMPARE(bar.look(), 2);
    QCOMPARE(bar.members[3]->look(), 2);
    // Marked during the hover, so that the leave, and not the enter, is what puts this unstaked
    // member back to look 1.
    bar.members[4]->drawWinning();
    bar.trigger(Event::Leave);
    QCOMPARE(bar.look(), 1);
    QCOMPARE(bar.members[4]->look(), 1);
    QCOMPARE(bar.members[3]->look(), 2);

    // With every member staked the bar stays highlighted.
    b.press(bar);
    b.f.clock.advance(80);
    b.release(bar);
    bar.trigger(Event::Leave); // the hover's leave was taken already
    QCOMPARE(bar.look(), 2);
    // Put back by hand, because an enter is taken only by a bar at look 1. The next pair is then a
    // full hover, and the bar stays at 2 because no member is without a stake.
    bar.setLook(1);
    bar.trigger(Event::Enter);
    bar.trigger(Event::Leave);
    QCOMPARE(bar.look(), 2);
    // A hover on a bar already highlighted does nothing.
    bar.members[0]->trigger(Event::RightPress);
    bar.trigger(Event::Enter);
    bar.trigger(Event::Leave);
    QCOMPARE(bar.look(), 2);
}

// Choosing a tab shows its window and hides the other nine triple windows, and marks that tab
// alone with look 2. It changes no stake, which is why it may answer on a locked board.
void ZzBoardTest::tabsChooseTheWindow()
{
    Board b;
    b.seconds = 8; // locked: the tabs still answer
    b.setup();
    QVERIFY(!b.board.isOpen());
    b.press(b.board.tab(7));
    for (int w = 0; w < 10; ++w) {
        QCOMPARE(b.board.window(w).isVisible(), w == 7);
        QCOMPARE(b.board.tab(w).look(), w == 7 ? 2 : 1);
    }
    QCOMPARE(b.board.shownWindow(), 7);
    QVERIFY(b.board.window(kDouble).isVisible());
}

// The coin, the shown window and the snapshot for the repeat live for one visit. All three are
// changed here first, then leave and a second set-up on the same board must bring back coin 1,
// window 0 and a snapshot of 0.
void ZzBoardTest::coinChoiceAndEveryVisitStartsAfresh()
{
    Board b;
    b.setup();
    QCOMPARE(b.board.coin(1).look(), 2);
    b.choose(50);
    QCOMPARE(b.board.coinValue, 50.0);
    QCOMPARE(b.played(b.sounds().coin_clickSnd), 1);
    for (int worth : games::stepped::ZzBoard::kCoinValues)
        QCOMPARE(b.board.coin(worth).look(), worth == 50 ? 2 : 1);
    b.tap(b.board.single(0));
    QCOMPARE(b.board.single(0).value, 50.0);
    b.press(b.board.tab(4));
    b.board.setRebet();
    QCOMPARE(b.board.previousTotal, 50.0);

    b.board.leave();
    b.setup();
    QCOMPARE(b.board.coinValue, 1.0);
    QCOMPARE(b.board.coin(1).look(), 2);
    QCOMPARE(b.board.coin(50).look(), 1);
    QCOMPARE(b.board.shownWindow(), 0);
    QCOMPARE(b.board.previousTotal, 0.0);
    // Without a snapshot there is nothing to repeat, so the double button stands in its place. The
    // two are shown in turn and not together.
    QVERIFY(!b.element(QStringLiteral("tripple_previous_btn"))->isVisible());
    QVERIFY(b.element(QStringLiteral("triple_double_btn"))->isVisible());
}

void ZzBoardTest::pressAnywhereResetsAnEmptyBoard()
{
    Board b;
    b.setup();
    b.press(b.board.tab(4));
    // drawWinning puts look 3 on a cell without giving it a stake. The board total stays 0, which
    // is the condition for the press anywhere to reset the looks.
    b.board.triple(4, 12).drawWinning();
    b.board.doubleCell(12).drawWinning();
    b.board.single(2).drawWinning();
    b.board.rowBar(4, 1).setLook(2);
    b.press(*b.element(QStringLiteral("tripple_stage")));
    QCOMPARE(b.board.triple(4, 12).look(), 1);
    QCOMPARE(b.board.doubleCell(12).look(), 1);
    QCOMPARE(b.board.single(2).look(), 1);
    QCOMPARE(b.board.rowBar(4, 1).look(), 1);
    // The reset touches the looks of cells and bars but keeps the chosen window. Falling back to
    // window 0 would move the player away from the window in use.
    QCOMPARE(b.board.shownWindow(), 4);

    // With stakes nothing happens; a refused coin on a cell is followed by the reset.
    b.tap(b.board.single(5));
    b.board.doubleCell(12).drawWinning();
    b.press(*b.element(QStringLiteral("tripple_stage")));
    QCOMPARE(b.board.doubleCell(12).look(), 3);
    b.board.single(5).trigger(Event::RightPress);
    b.balance() = 0;
    // Marked once more so that the refused coin below has a look 3 to undo. The mark sits on cell
    // 12 and the press goes to cell 30, so the change must come from the reset of the whole board.
    b.board.doubleCell(12).drawWinning();
    b.tap(b.board.doubleCell(30));
    QCOMPARE(b.board.doubleCell(12).look(), 1);
}

void ZzBoardTest::lockStopsEverything()
{
    Board b;
    b.setup();
    b.choose(5);
    BetCell &c = b.board.doubleCell(3);
    BetGroup &row = b.board.rowBar(0, 0);
    BetGroup &column = b.board.columnBar(0, 0);
    b.press(c);
    b.press(row);
    b.press(column);
    b.f.clock.advance(100);
    b.board.tooltip().setVisible(true);
    b.board.remove_betting_tripple_fn();
    // Read after the lock. Coins that came in during the first 100 ms are paid for and stay, so
    // the test asks only that the total stops growing and does not name its value.
    const double total = b.board.totalBet;
    b.f.clock.advance(2000);
    QCOMPARE(b.board.totalBet, total);
    QVERIFY(!b.board.cellHold().running());
    QVERIFY(!b.board.rowHold().running());
    QVERIFY(!b.board.columnHold().running());
    QVERIFY(!b.board.tooltip().isVisible());
    for (int worth : games::stepped::ZzBoard::kCoinValues)
        QCOMPARE(b.board.coin(worth).look(), 1);
    // The coins lose their mark on the lock but the chosen value is kept. The opening at the end
    // of the test relies on it to mark coin 5 again.
    QCOMPARE(b.board.coinValue, 5.0);
    for (const char *name : {"triple_buy_btn", "tripple_previous_btn", "triple_clear_btn", "triple_double_btn"})
        QCOMPARE(b.element(QString::fromLatin1(name))->look(), 2);

    // Nothing answers a press any more.
    b.tap(b.board.single(0));
    // The bar, a coin, a random pick and the clear button are tried one by one, and the second
    // that follows catches a hold that a press might have started. Both the total and the coin
    // must be untouched.
    b.tap(row);
    b.board.coin(100).pressAndClick();
    b.press(*b.element(QStringLiteral("tripRand_50")));
    b.press(*b.element(QStringLiteral("triple_clear_btn")));
    b.f.clock.advance(1000);
    QCOMPARE(b.board.totalBet, total);
    QCOMPARE(b.board.coinValue, 5.0);

    // Opening again shows the chosen coin.
    b.board.add_betting_tripple_fn();
    QCOMPARE(b.board.coin(5).look(), 2);
    QCOMPARE(b.element(QStringLiteral("triple_clear_btn"))->look(), 1);
}

// Clear refunds the whole board whatever put the stakes there: 20 + 5 + 2 + 10 from the bar is 37,
// and 963 goes back to 1000. The snapshot of 20 survives it, which is what brings up the repeat
// button afterwards.
void ZzBoardTest::clearGivesEverythingBack()
{
    Board b;
    b.setup();
    b.choose(20);
    b.tap(b.board.single(1));
    b.board.setRebet(); // a snapshot of 20
    b.choose(5);
    b.tap(b.board.doubleCell(2));
    b.choose(2);
    b.tap(b.board.triple(0, 77));
    b.choose(1);
    b.press(b.board.rowBar(0, 3));
    b.f.clock.advance(80);
    b.release(b.board.rowBar(0, 3));
    QCOMPARE(b.board.totalBet, 37.0);
    QCOMPARE(b.balance(), 963.0);
    b.f.sound.clear();
    b.press(*b.element(QStringLiteral("triple_clear_btn")));
    QCOMPARE(b.balance(), 1000.0);
    QCOMPARE(b.text(QStringLiteral("tripple_balance_txt"))->text(), QStringLiteral("1000.00"));
    QCOMPARE(b.text(QStringLiteral("tripple_total_bet_txt"))->text(), QStringLiteral("0"));
    QCOMPARE(b.board.totalBet, 0.0);
    QCOMPARE(b.stakedCells(), 0);
    // A failing QCOMPARE returns from the lambda and not from the test. The failure is recorded,
    // the walk goes on over the other cells, and the lines below still run.
    b.board.forEachCell([](BetCell &c) { QCOMPARE(c.look(), 1); });
    QCOMPARE(b.board.rowBar(0, 3).look(), 1);
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    // The repeat button takes the place of the double button because the board is empty and the
    // snapshot of 20 fits into the balance of 1000.
    QVERIFY(b.element(QStringLiteral("tripple_previous_btn"))->isVisible());
    QCOMPARE(b.element(QStringLiteral("tripple_previous_btn"))->look(), 1);
    QVERIFY(!b.element(QStringLiteral("triple_double_btn"))->isVisible());
    // Clear in look 2 does nothing.
    b.f.sound.clear();
    b.press(*b.element(QStringLiteral("triple_clear_btn")));
    QCOMPARE(b.played(b.sounds().click_sound), 0);
}

// The repeat acts when the board is empty, the snapshot of 35 is not above the balance and more
// than 10 s are left. The edges are 35.00 against 34.99 and 11 s against 10 s. Note that 11 s is
// enough here, while the entry keeps the board locked at 11 s.
void ZzBoardTest::repeat_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("staked");
    QTest::addColumn<bool>("acts");
    QTest::newRow("snapshot fits") << 500.0 << 60 << false << true;
    QTest::newRow("snapshot equals the balance") << 35.0 << 60 << false << true;
    QTest::newRow("snapshot above the balance") << 34.99 << 60 << false << false;
    QTest::newRow("11 s left") << 500.0 << 11 << false << true;
    QTest::newRow("10 s left") << 500.0 << 10 << false << false;
    QTest::newRow("a stake on the board") << 500.0 << 60 << true << false;
}

void ZzBoardTest::repeat()
{
    QFETCH(double, balance);
    QFETCH(int, seconds);
    QFETCH(bool, staked);
    QFETCH(bool, acts);
    Board b;
    b.setup();
    // The stakes of a won draw, the snapshot of the take, the board cleared without a refund.
    b.choose(5);
    b.tap(b.board.single(9));
    b.tap(b.board.doubleCell(64));
    b.tap(b.board.doubleCell(64));
    b.press(b.board.tab(8));
    b.choose(10);
    b.tap(b.board.triple(8, 99));
    b.tap(b.board.triple(8, 99));
    // The snapshot covers all three kinds of cell: 5 on single 9, 2 * 5 on double 64 and 2 * 10 on
    // triple 899, together 35.
    b.board.setRebet();
    QCOMPARE(b.board.previousTotal, 35.0);
    b.board.emptyCells();
    b.balance() = balance;
    // The opening decides which of the two buttons is shown, so the new balance has to be in place
    // before it. The seconds are set after it and matter only to the click.
    b.board.add_betting_tripple_fn();
    b.seconds = seconds;
    if (staked) {
        b.choose(1);
        b.tap(b.board.single(0));
    }
    scene::Element *repeatBtn = b.element(QStringLiteral("tripple_previous_btn"));
    // The time plays no part in what is shown. With 10 s left the button is visible and the click
    // below still does nothing, so the time is checked at the click.
    QCOMPARE(repeatBtn->isVisible(), !staked && balance >= 35);
    QVERIFY(repeatBtn->isVisible() != b.element(QStringLiteral("triple_double_btn"))->isVisible());
    const double sum = ui::cents(b.balance() + b.board.totalBet);
    b.f.sound.clear();
    repeatBtn->pressAndClick();
    QCOMPARE(b.played(b.sounds().click_sound), acts ? 1 : 0);
    CHECK_MONEY(b, sum);
    // In the refused cases single 9 must be empty, which shows that no part of the snapshot was
    // placed. The rest of the test describes a repeat that went through.
    if (!acts) {
        QCOMPARE(b.board.single(9).value, 0.0);
        return;
    }
    QCOMPARE(b.board.totalBet, 35.0);
    QCOMPARE(b.balance(), ui::cents(balance - 35));
    QCOMPARE(b.board.single(9).value, 5.0);
    QCOMPARE(b.board.doubleCell(64).value, 10.0);
    QCOMPARE(b.board.triple(8, 99).value, 20.0);
    QCOMPARE(b.board.triple(8, 99).look(), 2);
    QCOMPARE(b.board.triple(8, 99).value_txt->text(), QStringLiteral("20"));
    QCOMPARE(b.stakedCells(), 3);
    QVERIFY(!repeatBtn->isVisible());
    QVERIFY(b.element(QStringLiteral("triple_double_btn"))->isVisible());
    // A second click does nothing: the total is no longer 0.
    b.board.repeat();
    QCOMPARE(b.board.totalBet, 35.0);
}

// Doubling goes through the singles, the doubles and then the triples window by window, and a cell
// whose stake is above what is left is skipped without ending the walk. The 55 go 30, 10, 10 and
// 5: single 0 leaves 25, too little for the 30 on double 00, and triple 105 is skipped with 5
// left.
void ZzBoardTest::doubleVisitsInOrderUnderAShortBalance()
{
    Board b;
    b.setup();
    // Places a stake without charging the balance or asking for the cap. The total is raised by
    // hand because the money check and the button rule depend on it matching the cells.
    auto stake = [&](BetCell &c, double v) {
        c.value = v;
        c.drawStaked();
        b.board.totalBet += v;
    };
    stake(b.board.single(0), 30);
    stake(b.board.doubleCell(0), 30); // single 0 comes first and takes the money
    stake(b.board.doubleCell(5), 10);
    stake(b.board.triple(0, 5), 10);
    stake(b.board.triple(1, 5), 10); // skipped: 10 above the 5 left
    stake(b.board.triple(2, 5), 5);  // later and smaller: doubled
    b.balance() = 1000;
    b.board.runButtonRule();
    QCOMPARE(b.element(QStringLiteral("triple_double_btn"))->look(), 1);
    // The balance replaced after the rule ran, as a reply does.
    b.balance() = 55;
    // Taken after the balance was replaced: 55 + 95 = 150. The doubling moves 55 from one side to
    // the other, so the total ends at 150 with a balance of 0.
    const double sum = ui::cents(b.balance() + b.board.totalBet);
    b.press(*b.element(QStringLiteral("triple_double_btn")));
    QCOMPARE(b.board.single(0).value, 60.0);
    QCOMPARE(b.board.doubleCell(0).value, 30.0);
    QCOMPARE(b.board.doubleCell(5).value, 20.0);
    QCOMPARE(b.board.triple(0, 5).value, 20.0);
    QCOMPARE(b.board.triple(1, 5).value, 10.0);
    QCOMPARE(b.board.triple(2, 5).value, 10.0);
    QCOMPARE(b.balance(), 0.0);
    CHECK_MONEY(b, sum);
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    QCOMPARE(b.board.triple(2, 5).value_txt->text(), QStringLiteral("10"));
    QCOMPARE(b.element(QStringLiteral("triple_double_btn"))->look(), 2);
}

// A cell is doubled only if twice its stake stays within its cap; otherwise it keeps its stake and
// is not filled up to the cap. The stakes come in pairs round the half: 5000 and 6000 of 10000,
// 500 and 600 of 1000, 50 and 60 of 100.
void ZzBoardTest::doubleKeepsCellsAboveHalfTheirCap()
{
    Board b;
    // Far more than the 5550 that the doubling costs, so the caps alone decide which cells change.
    b.balance() = 100000;
    b.setup();
    auto stake = [&](BetCell &c, double v) {
        c.value = v;
        c.drawStaked();
        b.board.totalBet += v;
    };
    stake(b.board.single(1), 5000);
    stake(b.board.single(2), 6000);
    stake(b.board.doubleCell(9), 500);
    stake(b.board.doubleCell(10), 600);
    stake(b.board.triple(4, 4), 60);
    stake(b.board.triple(4, 5), 50);
    b.board.runButtonRule();
    b.press(*b.element(QStringLiteral("triple_double_btn")));
    QCOMPARE(b.board.single(1).value, 10000.0);
    QCOMPARE(b.board.single(2).value, 6000.0);
    QCOMPARE(b.board.doubleCell(9).value, 1000.0);
    QCOMPARE(b.board.doubleCell(10).value, 600.0);
    QCOMPARE(b.board.triple(4, 4).value, 60.0);
    QCOMPARE(b.board.triple(4, 5).value, 100.0);
    QCOMPARE(b.board.totalBet, b.sumOfCells());

    // Nothing that can be doubled: the click and the rule still run.
    Board e;
    e.setup();
    e.board.runButtonRule();
    // Look 1 is forced, because an empty board leaves the button in look 2, where the press would
    // be ignored. The rule that runs after the click puts it back to 2.
    e.element(QStringLiteral("triple_double_btn"))->setLook(1);
    e.press(*e.element(QStringLiteral("triple_double_btn")));
    QCOMPARE(e.played(e.sounds().click_sound), 1);
    QCOMPARE(e.element(QStringLiteral("triple_double_btn"))->look(), 2);
}

// The number placed is the smaller of the count and what the money allows: 40 / 1 gives 40 of 100,
// and 30.5 / 1 gives 30 of 75 with 0.5 left over. The other rows have money for the full count,
// such as 75 * 10 = 750 of 1000.
void ZzBoardTest::randomPicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("coin");
    QTest::addColumn<double>("balance"); // what the pick has once its window is given back
    QTest::addColumn<int>("placed");
    QTest::newRow("25 on window 3") << "tripRand_25" << 25 << 3 << 5 << 1000.0 << 25;
    QTest::newRow("100 on window 3, money for 40") << "tripRand_100" << 100 << 3 << 1 << 40.0 << 40;
    QTest::newRow("100 on window 0") << "tripRand_100" << 100 << 0 << 1 << 1000.0 << 100;
    QTest::newRow("5 on the double window") << "dblRand_5" << 5 << kDouble << 20 << 1000.0 << 5;
    QTest::newRow("75 on the double window") << "dblRand_75" << 75 << kDouble << 10 << 1000.0 << 75;
    QTest::newRow("75, money for 30 and cents") << "dblRand_75" << 75 << kDouble << 1 << 30.5 << 30;
}

// A random pick first gives back what lies in its own window, then puts one coin on each cell it
// draws. Stakes in other windows stay. The test surrounds the window with such stakes and fills it
// in two ways before the pick.
void ZzBoardTest::randomPicks()
{
    QFETCH(QString, button);
    QFETCH(int, count);
    QFETCH(int, window);
    QFETCH(int, coin);
    QFETCH(double, balance);
    QFETCH(int, placed);
    Board b;
    b.setup();
    b.choose(1);
    // Stakes outside the window, which the pick keeps.
    b.tap(b.board.single(1));
    b.press(b.board.tab(5));
    b.tap(b.board.triple(5, 1));
    if (window < kDouble) {
        b.tap(b.board.doubleCell(2));
        b.press(b.board.tab(window));
    }
    // Single 1 and triple 501 lie outside in both cases. Double 02 is added only when a triple
    // window is picked, as it would otherwise be inside.
    const int outside = window < kDouble ? 3 : 2;
    const int shown = b.board.shownWindow();
    // Stakes inside it, by a press and by a bar, which it gives back first.
    auto cellOf = [&](int i) -> BetCell & {
        return window == kDouble ? b.board.doubleCell(i) : b.board.triple(window, i);
    };
    b.tap(cellOf(50));
    BetGroup &bar = b.board.columnBar(window, 6);
    b.press(bar);
    b.f.clock.advance(80);
    b.release(bar);
    QCOMPARE(bar.look(), 2);
    // The window holds 11: one on cell 50 and ten from the bar, which does not cover cell 50. With
    // 11 taken off here, the refund at the start of the pick brings the balance to the value the
    // row names.
    b.balance() = balance - 11;
    const double sum = ui::cents(b.balance() + b.board.totalBet);

    b.choose(coin);
    b.f.sound.clear();
    b.press(*b.element(button));
    QCOMPARE(b.played(b.sounds().coin_snd), 1);
    CHECK_MONEY(b, sum);
    QCOMPARE(bar.look(), 1);
    QCOMPARE(b.board.shownWindow(), shown);
    int picked = 0;
    for (int i = 0; i < 100; ++i) {
        if (cellOf(i).value > 0) {
            // Exactly one coin per cell: a larger value would mean that a cell was drawn twice or
            // that an old stake was kept under the new one.
            QCOMPARE(cellOf(i).value, double(coin));
            ++picked;
        }
    }
    QCOMPARE(picked, placed);
    QCOMPARE(b.stakedCells(), placed + outside);
    QCOMPARE(b.board.single(1).value, 1.0);
    QCOMPARE(b.board.triple(5, 1).value, 1.0);
    const std::vector<int> &pool = window == kDouble ? b.board.randNumA1 : b.board.randNumA;
    // The pool loses the full count even when the money ends earlier. With 100 drawn and 40 placed
    // it is empty, with 75 drawn and 30 placed it holds 25.
    QCOMPARE(int(pool.size()), 100 - count);
    // A set drops duplicates, so equal sizes mean that no number is left in the pool twice.
    QCOMPARE(std::set<int>(pool.begin(), pool.end()).size(), pool.size());
}

// The refund happens even if not one coin can be placed after it. The 500 on double 09 comes back
// and lifts the balance from 400 to 900, which is still below the coin of 1000, so the window ends
// empty.
void ZzBoardTest::randomPickWithTheCoinAboveTheBalance()
{
    Board b;
    b.balance() = 1500;
    b.setup();
    b.choose(500);
    b.tap(b.board.triple(0, 9));
    b.tap(b.board.doubleCell(9));
    b.balance() = 400;
    b.choose(1000);
    // Read before the press, because this pick is expected to leave the three buttons as they are
    // although the board total falls from 500 to 0.
    const int looks[] = {b.element(QStringLiteral("triple_clear_btn"))->look(),
                         b.element(QStringLiteral("triple_double_btn"))->look(),
                         b.element(QStringLiteral("triple_buy_btn"))->look()};
    b.f.sound.clear();
    b.press(*b.element(QStringLiteral("dblRand_50")));
    QCOMPARE(b.board.doubleCell(9).value, 0.0);
    QCOMPARE(b.balance(), 900.0);
    QCOMPARE(b.board.totalBet, 0.0);
    QCOMPARE(b.stakedCells(), 0); // the triple of 500 never went on: its cap is 100
    QCOMPARE(b.played(b.sounds().coin_snd), 1);
    QCOMPARE(b.element(QStringLiteral("triple_clear_btn"))->look(), looks[0]);
    QCOMPARE(b.element(QStringLiteral("triple_double_btn"))->look(), looks[1]);
    QCOMPARE(b.element(QStringLiteral("triple_buy_btn"))->look(), looks[2]);
}

// Both buttons hand over to a hook and the test counts the calls. Buying depends on the look of
// its button, which a first stake turns to 1; taking depends on takeActive.
void ZzBoardTest::buyAndTake()
{
    Board b;
    b.board.hooks.purchaseTicket = [&b] { ++b.purchases; };
    b.setup();
    scene::Element *buy = b.element(QStringLiteral("triple_buy_btn"));
    b.press(*buy); // look 2: nothing
    QCOMPARE(b.purchases, 0);
    b.tap(b.board.single(3));
    QCOMPARE(buy->look(), 1);
    b.press(*buy);
    QCOMPARE(b.purchases, 1);

    // The take answers only while a take is pending.
    b.board.takePressed();
    QCOMPARE(b.takes, 0);
    QVERIFY(!b.element(QStringLiteral("take_btn"))->has(Event::Press));
    b.board.showPendingTake(12.5);
    QCOMPARE(b.text(QStringLiteral("tripple_total_win_txt"))->text(), QStringLiteral("WIN: 12.5"));
    b.element(QStringLiteral("take_btn"))->trigger(Event::Press);
    QCOMPARE(b.takes, 1);
    // The button keeps its press handler, so the flag alone has to stop the second take. Without
    // that check one win could be asked for twice.
    b.board.takeActive = false; // the take went through
    b.element(QStringLiteral("take_btn"))->trigger(Event::Press);
    QCOMPARE(b.takes, 1);
}

// The same board inside the real client, once entered fresh and once with sent stakes and a
// waiting win. The blocks give each client its own scope, so the first is gone before the second
// logs in.
void ZzBoardTest::screen4RunsTheBoard()
{
    {
        ClientFixture f;
        QVERIFY(enterScreen4(f));
        games::stepped::ZzBoard &board = boardOf(f);
        QVERIFY(board.isOpen()); // the server's draw has 51 seconds left
        QCOMPARE(f.sound.count(f.client->sounds().place_your_bets.soundClass()), 1);
        QCOMPARE(f.text(QStringLiteral("tripple_info_txt")), QStringLiteral("Place your bets."));
        QCOMPARE(f.text(QStringLiteral("tripple_balance_txt")), QStringLiteral("1000.00"));
        f.element(QStringLiteral("single_4"))->trigger(Event::Press);
        f.clock.advance(250);
        f.element(QStringLiteral("single_4"))->trigger(Event::Release);
        QCOMPARE(board.single(4).value, 3.0);
        QCOMPARE(f.text(QStringLiteral("tripple_balance_txt")), QStringLiteral("997.00"));
        // Leaving for the lobby locks the board with a hold running.
        board.rowBar(0, 0).trigger(Event::Press);
        QVERIFY(f.press(QStringLiteral("close_triple")));
        QCOMPARE(f.client->current(), context::ScreenId::Lobby);
        QVERIFY(!board.isOpen());
        QVERIFY(!board.rowHold().running());
        const double total = board.totalBet;
        f.clock.advance(1000);
        QCOMPARE(board.totalBet, total);
    }
    {
        ClientFixture f;
        QVERIFY(enterScreen4(f, 900, true));
        games::stepped::ZzBoard &board = boardOf(f);
        QVERIFY(!board.isOpen());
        QCOMPARE(board.totalBet, 45.0);
        QCOMPARE(board.single(2).value, 5.0);
        QCOMPARE(board.doubleCell(42).value, 10.0);
        QCOMPARE(board.triple(3, 5).value, 30.0);
        QCOMPARE(f.text(QStringLiteral("tripple_total_win_txt")), QStringLiteral("WIN: 900"));
        QVERIFY(board.takeActive);
        QCOMPARE(f.element(QStringLiteral("take_btn"))->look(), 1);
    }
}

// Renders the board's key states on screen 4 to PNG files under /tmp/tavroplay-zz-board for a
// person to look at.
void ZzBoardTest::screenshots()
{
    // The folder is the system's temporary one. mkpath succeeds if it is already there, and a
    // later run writes over the pictures of an earlier one. The test itself checks only that the
    // pictures could be saved.
    const QString dir = QDir::temp().filePath(QStringLiteral("tavroplay-zz-board"));
    QVERIFY(QDir().mkpath(dir));
    auto render = [&](ClientFixture &f, const QString &name) {
        QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is filled before the stage is drawn over it.
        image.fill(Qt::black);
        QPainter painter(&image);
        f.client->stage().render(&painter);
        // Ended by hand, so the painter is done with the image before it is saved and does not
        // outlive its use.
        painter.end();
        QVERIFY(image.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    };

    ClientFixture empty;
    QVERIFY(enterScreen4(empty));
    render(empty, QStringLiteral("empty"));

    ClientFixture staked;
    QVERIFY(enterScreen4(staked));
    games::stepped::ZzBoard &board = boardOf(staked);
    auto tap = [&](scene::Element &e) {
        e.trigger(Event::Press);
        e.trigger(Event::Release);
    };
    auto hold = [&](scene::Element &e, int ms) {
        e.trigger(Event::Press);
        staked.clock.advance(ms);
        e.trigger(Event::Release);
    };
    board.coin(5).pressAndClick();
    tap(board.single(3));
    tap(board.single(7));
    board.coin(20).pressAndClick();
    // The coin on the press and the tick at 120 ms give 2 * 20 = 40 on double 42; the row below
    // gets one tick, 20 on each of 80 to 89.
    hold(board.doubleCell(42), 130);
    hold(board.rowBar(kDouble, 8), 80);
    board.tab(3).trigger(Event::Press);
    board.coin(10).pressAndClick();
    hold(board.columnBar(3, 5), 80);
    // Triple 305 is a member of column 5 and already holds 10, so this tap brings it to 20. It is
    // the cell hovered at the end, where a staked cell is needed for the tooltip to appear.
    tap(board.triple(3, 5));
    tap(board.triple(3, 27));
    board.tab(0).trigger(Event::Press);
    tap(board.triple(0, 0));
    // Back to window 3, so that the hovered cell is in the picture. The stake on triple 000 then
    // lies in a window that is not shown.
    board.tab(3).trigger(Event::Press);
    board.triple(3, 5).trigger(Event::Enter);
    render(staked, QStringLiteral("staked_with_tooltip"));

    ClientFixture pending;
    QVERIFY(enterScreen4(pending, 900, true));
    render(pending, QStringLiteral("locked_pending_win"));
}

QTEST_MAIN(ZzBoardTest)
#include "tst_zz_board.moc"
