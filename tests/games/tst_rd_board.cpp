// The Riruri Deveva board on a root of its own: built from data, the placing guard, press and hold
// on cells and headers, removal, hover, the control rule, open and lock, the entry with its
// restore, and the stake actions, all on the manual clock.
#include "context/soundbank.h"
#include "games/stepped/rd_board.h"
#include "scene/element.h"
#include "scene/view.h"
#include "support/board_on_root.h"
#include "support/client_fixture.h"

#include <QtTest>

#include <set>

using scene::Event;
using ui::BetCell;
using ui::BetGroup;

namespace {

// The board on a root of its own, with the hooks of the game and its clock recorded.
struct Board : BoardOnRoot<games::stepped::RdBoard> {
    // Counts the calls of the restWheels hook. Neither this count nor the arming record is cleared
    // by setup(), so a test can still see what the entry did to them.
    int restedWheels = 0;
    QStringList notes;
    std::vector<bool> armed; // the information control's arming, in order

    // The hooks capture this, so a Board has to stay where it was constructed: a copy or a move
    // would leave the lambdas writing into the old object. The tests therefore keep it as a plain
    // local.
    Board() : BoardOnRoot(QStringLiteral("rd_test_root"), 50)
    {
        board.hooks.notify = [this](const QString &text) { notes << text; };
        board.hooks.restWheels = [this] { ++restedWheels; };
        board.hooks.boardArmed = [this](bool open) { armed.push_back(open); };
    }

    // Builds the board and runs the entry in the order the game needs, then forgets the sounds and
    // notes the entry made, so that a test counts just its own. With the default argument nothing
    // was sent and the board opens. A test about the entry's own sounds or notes has to call the
    // two board methods itself.
    void setup(const games::stepped::RdSentStakes &sent = {})
    {
        board.setup();
        board.double_initial_loading_fn(sent);
        f.sound.clear();
        notes.clear();
    }

    // The result of the search is dereferenced at once, so the name has to exist below the root.
    // To ask whether an element exists, call scene::find directly, as the name list in
    // boardIsBuiltFromData() does.
    scene::Element &element(const QString &name) const { return *scene::find(root, name); }
    void click(const QString &name) { element(name).pressAndClick(); }
    // A stake laid directly, charged as a coin would be.
    void lay(BetCell &c, double stake)
    {
        // This bypasses the placing guard: no cap check, no balance check and no coin sound. The
        // caller must give the balance enough money beforehand, which is why tests start from
        // "balance + stake". The texts are refreshed at the end because CHECK_MONEY compares them
        // with the numbers.
        c.value = stake;
        c.drawStaked();
        board.totalBet += stake;
        balance() -= stake;
        board.updateTexts();
    }
};

// The money check after every change: balance + total unchanged, total = the sum of the cells.
#define CHECK_MONEY(b, sum)                                                                                            \
    do {                                                                                                               \
        QCOMPARE(ui::cents((b).balance() + (b).board.totalBet), (sum));                                                \
        QCOMPARE((b).board.totalBet, (b).sumOfCells());                                                                \
        QCOMPARE((b).text(QStringLiteral("double_total_bet_txt"))->text(), ui::plainNumber((b).board.totalBet));       \
        QCOMPARE((b).text(QStringLiteral("double_balance_txt"))->text(), ui::balanceText((b).balance()));              \
    } while (0)

// Makes a stake list as the entry receives it, zero everywhere but at one place: listWith(10, 9,
// 12.5) stakes 12.5 on the last of ten. The index must be below the size.
QList<double> listWith(int size, int index, double stake)
{
    QList<double> l(size, 0.0);
    l[index] = stake;
    return l;
}

enum class Cell { A, B, Double };

// Lets one data table cover the three kinds of cell. Double leaves the switch and falls to the
// last return, so the function returns a cell on every path. The index runs to 9 for the singles
// and to 99 for the numbers.
BetCell &cellOf(games::stepped::RdBoard &board, Cell kind, int index)
{
    switch (kind) {
    case Cell::A:
        return board.aSingle(index);
    case Cell::B:
        return board.bSingle(index);
    case Cell::Double:
        break;
    }
    return board.doubleCell(index);
}

} // namespace

// Qt Test stores table values in QVariant, so the enum needs a metatype before addColumn<Cell> and
// QFETCH can use it. The macro has to stand at global scope, hence its place after the unnamed
// namespace.
Q_DECLARE_METATYPE(Cell)

class RdBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot
    // of the same name, which then runs once per row. Each test builds its own Board and the class
    // holds no state, so the tests don't depend on their order.
    void boardIsBuiltFromData();
    void placingGuard_data();
    void placingGuard();
    void everyActionKeepsTheMoney();
    void holdStops_data();
    void holdStops();
    void headerMembers_data();
    void headerMembers();
    void headerSkipsAFullMemberAndRunsOutOfMoneyInOrder();
    void headerPressGuardAndHold_data();
    void headerPressGuardAndHold();
    void removal();
    void hoverAndTooltip();
    void headerHover();
    void buttonRule_data();
    void buttonRule();
    void lockStopsEverythingAndTheCoinSurvives();
    void entryDecision_data();
    void entryDecision();
    void entryRestoresTheSentStakesAsTheRepeatSnapshot();
    void clearGivesEverythingBack();
    void repeat_data();
    void repeat();
    void repeatLaysTheLastAcceptedBet();
    void doubleVisitsInOrder();
    void doubleCaps();
    void randomPicks_data();
    void randomPicks();
    void buyAndTake();
};

void RdBoardTest::boardIsBuiltFromData()
{
    Board b;
    b.setup();
    int cells = 0, groups = 0;
    // A std::function rather than auto, because the lambda has to call itself through its captured
    // name. Items that aren't graphics objects give a null pointer, the cast of null stays null,
    // and the comparison then adds 0.
    std::function<void(QGraphicsItem *)> count = [&](QGraphicsItem *item) {
        cells += dynamic_cast<BetCell *>(item->toGraphicsObject()) != nullptr;
        groups += dynamic_cast<BetGroup *>(item->toGraphicsObject()) != nullptr;
        for (QGraphicsItem *child : item->childItems())
            count(child);
    };
    count(b.root);
    // 10 singles in row A, 10 in row B and 100 two-digit cells. The 20 groups are the ten row
    // headers and the ten column headers.
    QCOMPARE(cells, 120);
    QCOMPARE(groups, 20);

    for (int d = 0; d < 10; ++d) {
        for (const QString &prefix : {QStringLiteral("Asingle_"), QStringLiteral("Bsingle_")}) {
            auto *c = dynamic_cast<BetCell *>(&b.element(prefix + QString::number(d)));
            QVERIFY(c);
            QCOMPARE(c->string_no, QString::number(d));
            QCOMPARE(c->maxvalue, 10000.0);
            QCOMPARE(c->winvalue, 9.0);
            QCOMPARE(c->look(), 1);
        }
        // A cast to a reference throws when the element is of another type, so a wrong type ends
        // the test here instead of going on with a null pointer.
        auto &row = dynamic_cast<BetGroup &>(b.element(QStringLiteral("double_row_%1").arg(d)));
        auto &column = dynamic_cast<BetGroup &>(b.element(QStringLiteral("double_column_%1").arg(d)));
        QCOMPARE(row.index, d);
        QCOMPARE(column.index, d);
        QCOMPARE(int(row.members.size()), 10);
        for (int k = 0; k < 10; ++k) {
            // Rows count in ones and columns in tens. For d = 4 and k = 1 the row holds cell 41
            // and the column holds cell 14. The order inside members matters too, since a header
            // pays its members in that order when money is short.
            QCOMPARE(row.members[k], &b.board.doubleCell(10 * d + k));
            QCOMPARE(column.members[k], &b.board.doubleCell(10 * k + d));
        }
    }
    auto *window = &b.element(QStringLiteral("double_window"));
    for (int n : {0, 7, 42, 99}) {
        auto *c = scene::findAs<BetCell>(window, QStringLiteral("point_%1").arg(n));
        QCOMPARE(c, &b.board.doubleCell(n));
        // The element name has no leading zero but the number shown on the cell does: point_7
        // carries "07". The singles keep one digit.
        QCOMPARE(c->string_no, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        QCOMPARE(c->no_txt->text(), c->string_no);
        QCOMPARE(c->maxvalue, 1000.0);
        QCOMPARE(c->winvalue, 90.0);
        // A press on the label reaches the cell.
        QCOMPARE(c->no_txt->acceptedMouseButtons(), Qt::NoButton);
    }
    QCOMPARE(b.board.coins().size(), size_t(8));
    for (std::size_t i = 0; i < 8; ++i) {
        // The coin list has to follow the order of kCoinValues, and each element is named after
        // its worth, so a new or changed coin needs its scene element renamed along with the
        // table. The pick buttons and kPicks are tied in the same way.
        const int worth = games::stepped::RdBoard::kCoinValues[i];
        QCOMPARE(b.board.coins()[i], &b.element(QStringLiteral("double_fun_coin_%1").arg(worth)));
        QCOMPARE(b.board.coins()[i]->property("coin_value").toInt(), worth);
    }
    QCOMPARE(b.board.doublRandPick_arr.size(), size_t(7));
    for (std::size_t k = 0; k < 7; ++k) {
        const int n = games::stepped::RdBoard::kPicks[k];
        QCOMPARE(b.board.doublRandPick_arr[k], &b.element(QStringLiteral("doublRand_%1").arg(n)));
        QCOMPARE(scene::findAs<scene::TextField>(b.board.doublRandPick_arr[k], QStringLiteral("valueTxt"))->text(),
                 QString::number(n));
    }
    // QVERIFY2 prints the name, so a failure tells which element is absent.
    for (const char *name :
         {"double_tooltip", "tool_no", "tool_play", "tool_win", "double_total_bet_txt", "double_balance_txt",
          "double_total_win_txt", "double_buy_btn", "double_clear_btn", "double_double_btn", "double_previous_btn",
          "double_info_btn", "double_takeBtn", "dblewin_popup", "win_txt"})
        QVERIFY2(scene::find(b.root, QString::fromLatin1(name)), name);
    // Repeat and Double both show, always.
    QVERIFY(b.element(QStringLiteral("double_previous_btn")).isVisible());
    QVERIFY(b.element(QStringLiteral("double_double_btn")).isVisible());
    // Cells and headers keep the ordinary pointer on the open board; the coins take the hand.
    QVERIFY(b.board.isOpen());
    QVERIFY(!b.board.doubleCell(5).hasCursor());
    QVERIFY(!b.board.aSingle(5).hasCursor());
    QVERIFY(!b.board.rowHeader(5).hasCursor());
    QVERIFY(b.board.coin(5).hasCursor());
}

// Balance means the money left once the starting stake is on the board. The sound column is
// separate from placed because the two refusals differ: a coin the balance can't pay for is
// silent, while a coin refused by the cell's cap still plays the coin sound.
void RdBoardTest::placingGuard_data()
{
    QTest::addColumn<Cell>("kind");
    QTest::addColumn<int>("coin");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("stake");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<bool>("sound");

    QTest::newRow("single, room and money") << Cell::A << 5 << 1000.0 << 0.0 << true << true;
    QTest::newRow("the coin equal to the balance") << Cell::B << 40 << 40.0 << 0.0 << true << true;
    QTest::newRow("the coin above the balance") << Cell::A << 100 << 99.5 << 0.0 << false << false;
    QTest::newRow("a single reaches its cap exactly") << Cell::A << 5 << 1000.0 << 9995.0 << true << true;
    QTest::newRow("a single at its cap") << Cell::B << 1 << 1000.0 << 10000.0 << false << true;
    // The cap is inclusive and a coin is taken whole or not at all: 950 + 50 = 1000 is placed,
    // while 960 + 50 = 1010 is refused and leaves 960, not topped up to 1000.
    QTest::newRow("a two-digit cell reaches its cap exactly") << Cell::Double << 50 << 1000.0 << 950.0 << true << true;
    QTest::newRow("a two-digit cell over its cap") << Cell::Double << 50 << 1000.0 << 960.0 << false << true;
    QTest::newRow("cents of balance left") << Cell::Double << 1 << 0.99 << 0.0 << false << false;
}

void RdBoardTest::placingGuard()
{
    QFETCH(Cell, kind);
    QFETCH(int, coin);
    QFETCH(double, balance);
    QFETCH(double, stake);
    QFETCH(bool, placed);
    Board b;
    // The stake is added because lay() takes it off again: for the row with 9995 the balance
    // starts at 10995 and is back at 1000 before the tap.
    b.balance() = balance + stake;
    b.setup();
    BetCell &c = cellOf(b.board, kind, 3);
    if (stake > 0)
        b.lay(c, stake);
    b.choose(coin);
    // Puts a win on show first, so that the tap has something to remove. A refused coin must leave
    // both the text and the pop-up as they are.
    b.board.showWinPopup(12);
    b.board.winText().setText(QStringLiteral("12"));
    b.f.sound.clear();
    // Taken just before the tap and rounded to cents as in CHECK_MONEY, because a placed coin only
    // moves money from the balance to the total.
    const double sum = ui::cents(b.balance() + b.board.totalBet);
    b.tap(c);
    QCOMPARE(c.value, placed ? stake + coin : stake);
    QCOMPARE(b.balance(), placed ? ui::cents(balance - coin) : balance);
    QTEST(b.played(b.sounds().coin_snd) == 1, "sound");
    CHECK_MONEY(b, sum);
    if (placed) {
        QCOMPARE(c.look(), 2);
        QCOMPARE(c.value_txt->text(), ui::plainNumber(c.value));
        QCOMPARE(c.no_txt->text(), c.string_no);
        // A placed coin empties the win and hides the win pop-up.
        QCOMPARE(b.board.winText().text(), QString());
        QVERIFY(!b.board.winPopup().isVisible());
    } else {
        QCOMPARE(b.board.winText().text(), QStringLiteral("12"));
        QVERIFY(b.board.winPopup().isVisible());
    }
}

void RdBoardTest::everyActionKeepsTheMoney()
{
    Board b;
    // The half unit makes a fractional balance run through each action, so rounding errors would
    // show in the last comparison, which expects exactly 999.5 back.
    b.balance() = 999.5;
    b.setup();
    const double sum = 999.5;
    b.choose(5);
    b.tap(b.board.aSingle(4));
    b.tap(b.board.bSingle(4));
    CHECK_MONEY(b, sum);
    b.tap(b.board.doubleCell(17));
    CHECK_MONEY(b, sum);
    b.press(b.board.rowHeader(2));
    // A header ticks each 80 ms, so 160 ms gives two ticks: ten members get 2 x 5 each, 100 in
    // all.
    b.f.clock.advance(160);
    b.release(b.board.rowHeader(2));
    CHECK_MONEY(b, sum);
    // Cell 17 lies outside row 2, so this takes back just the single coin of 5 tapped before and
    // leaves the header's stakes alone.
    b.board.doubleCell(17).trigger(Event::RightPress);
    CHECK_MONEY(b, sum);
    b.press(b.element(QStringLiteral("double_double_btn")));
    CHECK_MONEY(b, sum);
    b.click(QStringLiteral("doublRand_20"));
    CHECK_MONEY(b, sum);
    b.board.columnHeader(3).trigger(Event::RightPress);
    CHECK_MONEY(b, sum);
    b.press(b.element(QStringLiteral("double_clear_btn")));
    CHECK_MONEY(b, sum);
    QCOMPARE(b.balance(), 999.5);
    QCOMPARE(b.stakedCells(), 0);
}

void RdBoardTest::holdStops_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"release", "leave", "right press", "press elsewhere", "lock"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void RdBoardTest::holdStops()
{
    QFETCH(QString, how);
    Board b;
    b.setup();
    BetCell &held = b.board.bSingle(6);
    BetCell &other = b.board.doubleCell(20);
    b.press(held);
    // With coin 1 the press lays the first coin at once, and the ticks at 150 and 300 ms add two
    // more.
    b.f.clock.advance(320); // 3 coins
    QCOMPARE(held.value, 3.0);
    if (how == QLatin1String("release"))
        b.release(held);
    else if (how == QLatin1String("leave"))
        held.trigger(Event::Leave);
    else if (how == QLatin1String("right press"))
        held.trigger(Event::RightPress);
    else if (how == QLatin1String("press elsewhere"))
        b.press(other);
    else
        b.board.remove_betting_double_fn();
    // Long enough for six further ticks, so a hold that had survived the stop would show in the
    // value.
    b.f.clock.advance(1000);
    if (how == QLatin1String("right press"))
        QCOMPARE(held.value, 0.0);
    else
        QCOMPARE(held.value, 3.0);
    // The hold passes to the newly pressed cell: one coin from the press and, by integer division,
    // 1000 / 150 = 6 ticks, so 7. In the other cases no hold may be left running.
    if (how == QLatin1String("press elsewhere"))
        QCOMPARE(other.value, 1.0 + 1000 / 150);
    else
        QVERIFY(!b.board.cellHold().running());
}

void RdBoardTest::headerMembers_data()
{
    // The members are written out by hand instead of computed, so the test doesn't repeat the
    // board's own formula. Row 7 is 70 to 79, and column 3 is 3, 13 and so on up to 93.
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("members");
    QTest::newRow("row 0") << true << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("row 7") << true << 7 << QList<int>{70, 71, 72, 73, 74, 75, 76, 77, 78, 79};
    QTest::newRow("column 0") << false << 0 << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    QTest::newRow("column 3") << false << 3 << QList<int>{3, 13, 23, 33, 43, 53, 63, 73, 83, 93};
}

void RdBoardTest::headerMembers()
{
    QFETCH(bool, row);
    QFETCH(int, index);
    QFETCH(QList<int>, members);
    Board b;
    b.setup();
    b.choose(2);
    BetGroup &h = row ? b.board.rowHeader(index) : b.board.columnHeader(index);
    b.press(h);
    QCOMPARE(h.look(), 2);
    QCOMPARE(b.stakedCells(), 0); // the press itself places nothing
    // Exactly one tick. The 500 ms after the release would bring more coins if the release hadn't
    // ended the hold, so the value of 2 on each member also proves the stop.
    b.f.clock.advance(80);
    b.release(h);
    b.f.clock.advance(500);
    QCOMPARE(b.stakedCells(), 10);
    for (int n : members)
        QCOMPARE(b.board.doubleCell(n).value, 2.0);
    QCOMPARE(b.board.totalBet, 20.0);
    QCOMPARE(b.played(b.sounds().coin_snd), 1); // one sound a tick
    // A header works on the two-digit cells alone; the single with the same digit stays empty.
    QCOMPARE(b.board.aSingle(index).value, 0.0);
}

void RdBoardTest::headerSkipsAFullMemberAndRunsOutOfMoneyInOrder()
{
    Board b;
    b.balance() = 1000 + 1000;
    b.setup();
    b.lay(b.board.doubleCell(41), 1000); // full
    // Overwrites the 1000 left after laying the full cell. Three coins of 2 bring 7 down to 1,
    // which can't pay for a fourth. The full member costs nothing and doesn't end the walk through
    // the row, while the empty cell 44 goes without.
    b.balance() = 7;
    b.choose(2);
    b.press(b.board.rowHeader(4));
    b.f.clock.advance(80);
    b.release(b.board.rowHeader(4));
    // Money for three coins of 2: members 40, 42 and 43; 41 is full and skipped.
    QCOMPARE(b.board.doubleCell(40).value, 2.0);
    QCOMPARE(b.board.doubleCell(41).value, 1000.0);
    QCOMPARE(b.board.doubleCell(42).value, 2.0);
    QCOMPARE(b.board.doubleCell(43).value, 2.0);
    QCOMPARE(b.board.doubleCell(44).value, 0.0);
    QCOMPARE(b.balance(), 1.0);
}

// The header's guard is strict: a balance equal to the coin doesn't start the hold or highlight
// the header, although a cell accepts such a coin. The press lays nothing itself, so ticks are
// whole periods of 80 ms: 79 ms gives 0, 319 ms gives 3 (80, 160, 240) and 400 ms gives 5.
void RdBoardTest::headerPressGuardAndHold_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("look");
    QTest::newRow("the balance equal to the coin") << 5.0 << 400 << 0 << 1;
    QTest::newRow("released within 80 ms") << 1000.0 << 79 << 0 << 2;
    QTest::newRow("80 ms") << 1000.0 << 80 << 1 << 2;
    QTest::newRow("319 ms") << 1000.0 << 319 << 3 << 2;
    QTest::newRow("400 ms") << 1000.0 << 400 << 5 << 2;
}

void RdBoardTest::headerPressGuardAndHold()
{
    QFETCH(double, balance);
    QFETCH(int, ms);
    QFETCH(int, ticks);
    Board b;
    b.balance() = balance;
    b.setup();
    b.choose(5);
    BetGroup &h = b.board.columnHeader(8);
    b.press(h);
    QCOMPARE(b.board.columnHold().running(), balance > 5);
    b.f.clock.advance(ms);
    b.release(h);
    b.f.clock.advance(1000);
    // The first and the last member of column 8 stand for all ten. In the longest row five ticks
    // cost 5 x 10 x 5 = 250 out of 1000, so money doesn't cut the hold short.
    QCOMPARE(b.board.doubleCell(8).value, 5.0 * ticks);
    QCOMPARE(b.board.doubleCell(98).value, 5.0 * ticks);
    // Pressed without hovering: the highlight stays until the pointer's next hover and leave.
    QTEST(h.look(), "look");
    QCOMPARE(b.board.columnHold().period(), 80);
}

void RdBoardTest::removal()
{
    Board b;
    b.setup();
    b.choose(10);
    // A right press on a cell takes its whole stake back, without a click.
    b.tap(b.board.doubleCell(33));
    // Two coins make a stake of 20, so the single right press has to return both, not just the
    // last coin.
    b.tap(b.board.doubleCell(33));
    b.f.sound.clear();
    b.board.doubleCell(33).trigger(Event::RightPress);
    QCOMPARE(b.board.doubleCell(33).value, 0.0);
    QCOMPARE(b.board.doubleCell(33).look(), 1);
    QCOMPARE(b.balance(), 1000.0);
    QCOMPARE(b.played(b.sounds().clear_sound), 1);
    QCOMPARE(b.played(b.sounds().click_sound), 0);
    // On an empty cell it does nothing and plays nothing.
    b.f.sound.clear();
    b.board.doubleCell(34).trigger(Event::RightPress);
    QCOMPARE(b.f.sound.plays().size(), size_t(0));

    // A header refunds its members however they were placed, each with its own clear sound.
    b.press(b.board.rowHeader(5));
    b.f.clock.advance(80);
    b.release(b.board.rowHeader(5));
    b.tap(b.board.doubleCell(57));
    // The pick button first refunds the number stakes, those of row 5 included, which puts the
    // balance back at 1000. With coins of 20 that pays for 50 picks. Which of them fall in row 5
    // is random, so the next lines count them instead of expecting a fixed figure.
    b.choose(20);
    b.click(QStringLiteral("doublRand_75")); // 75 of the 100 numbers
    const int inRow = [&] {
        int n = 0;
        for (int k = 0; k < 10; ++k)
            n += b.board.doubleCell(50 + k).value > 0;
        return n;
    }();
    // What lies outside row 5, measured before the right press. The total must equal it
    // afterwards, which shows that no other cell was refunded.
    const double otherStakes = b.board.totalBet - [&] {
        double s = 0;
        for (int k = 0; k < 10; ++k)
            s += b.board.doubleCell(50 + k).value;
        return s;
    }();
    b.f.sound.clear();
    b.board.rowHeader(5).trigger(Event::RightPress);
    // One clear sound for the header itself and one for each staked member. With no staked member
    // just the header's own remains, as the end of this test checks.
    QCOMPARE(b.played(b.sounds().clear_sound), 1 + inRow);
    QCOMPARE(b.board.rowHeader(5).look(), 1);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(b.board.doubleCell(50 + k).value, 0.0);
    QCOMPARE(b.board.totalBet, otherStakes);
    CHECK_MONEY(b, 1000.0);
    // A header without a staked member plays the clear sound once.
    b.f.sound.clear();
    b.board.rowHeader(5).trigger(Event::RightPress);
    QCOMPARE(b.played(b.sounds().clear_sound), 1);
}

void RdBoardTest::hoverAndTooltip()
{
    Board b;
    b.setup();
    b.choose(10);
    ui::StakeTooltip &tip = b.board.tooltip();
    BetCell &single = b.board.aSingle(2);
    BetCell &dbl = b.board.doubleCell(64);
    b.tap(single);
    b.tap(dbl);
    // The press itself shows no tooltip.
    QVERIFY(!tip.isVisible());
    single.trigger(Event::Enter);
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.tool_no->text(), QStringLiteral("2"));
    QCOMPARE(tip.tool_play->text(), QStringLiteral("10"));
    // The tooltip's win is the stake times winvalue: 10 x 9 = 90 on a single, 10 x 90 = 900 on a
    // two-digit cell.
    QCOMPARE(tip.tool_win->text(), QStringLiteral("90"));
    single.trigger(Event::Leave);
    QVERIFY(!tip.isVisible());
    QCOMPARE(single.look(), 2);
    dbl.trigger(Event::Enter);
    QCOMPARE(tip.tool_no->text(), QStringLiteral("64"));
    QCOMPARE(tip.tool_win->text(), QStringLiteral("900"));
    dbl.trigger(Event::Leave);

    // An empty cell: no tooltip, and its leave puts a winning look back to look 1, once.
    BetCell &empty = b.board.doubleCell(7);
    empty.drawWinning();
    empty.trigger(Event::Enter);
    QVERIFY(!tip.isVisible());
    QCOMPARE(empty.look(), 3);
    empty.trigger(Event::Leave);
    QCOMPARE(empty.look(), 1);
    // This time the leave comes without an Enter before it. The earlier leave used up the entry,
    // so the winning look 3 has to stay.
    empty.drawWinning();
    empty.trigger(Event::Leave);
    QCOMPARE(empty.look(), 3);

    // A hold tick shows the tooltip; the leave hides it.
    BetCell &held = b.board.bSingle(9);
    b.press(held);
    QVERIFY(!tip.isVisible());
    // The first tick comes at 150 ms and brings the stake from 10 to 20, and the tooltip opens
    // with the new figure. The leave also ends the hold, so the 600 ms that follow add nothing.
    b.f.clock.advance(150);
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.tool_play->text(), QStringLiteral("20"));
    held.trigger(Event::Leave);
    QVERIFY(!tip.isVisible());
    b.f.clock.advance(600);
    QCOMPARE(held.value, 20.0);
}

void RdBoardTest::headerHover()
{
    Board b;
    b.setup();
    // Cell 12 is a member of column 2. One staked member out of ten isn't enough to keep the
    // header highlighted, and the header's return to look 1 must not touch the look of that
    // member.
    b.tap(b.board.doubleCell(12));
    BetGroup &h = b.board.columnHeader(2);
    h.trigger(Event::Enter);
    QCOMPARE(h.look(), 2);
    h.trigger(Event::Leave);
    QCOMPARE(h.look(), 1);
    QCOMPARE(b.board.doubleCell(12).look(), 2);

    // With all ten members staked the header stays highlighted after the leave.
    BetGroup &row = b.board.rowHeader(3);
    row.trigger(Event::Enter);
    b.press(row);
    b.f.clock.advance(80);
    b.release(row);
    row.trigger(Event::Leave);
    QCOMPARE(row.look(), 2);
    // A header already in look 2 ignores the pointer's entry.
    row.trigger(Event::Enter);
    // The header is still in look 2 because all its members are staked, so this entry leaves no
    // pending leave that could take the highlight away.
    QVERIFY(!row.leavePending);
}

// Look 1 means usable and look 2 not. Repeat needs an empty board and a snapshot above zero that
// the balance can pay. Double needs a stake no larger than the balance. Clear and Buy need just a
// stake. Both money limits include equality: 300 against 300 passes, 50 against 49.5 doesn't.
void RdBoardTest::buttonRule_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("previous");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("dbl");
    QTest::addColumn<int>("clearBuy");

    QTest::newRow("empty, no snapshot") << 0.0 << 1000.0 << 0.0 << 2 << 2 << 2;
    QTest::newRow("empty, snapshot within the balance") << 0.0 << 1000.0 << 300.0 << 1 << 2 << 2;
    QTest::newRow("empty, snapshot equal to the balance") << 0.0 << 300.0 << 300.0 << 1 << 2 << 2;
    QTest::newRow("empty, snapshot above the balance") << 0.0 << 299.0 << 300.0 << 2 << 2 << 2;
    QTest::newRow("staked within the balance") << 50.0 << 950.0 << 300.0 << 2 << 1 << 1;
    QTest::newRow("staked equal to the balance") << 50.0 << 50.0 << 0.0 << 2 << 1 << 1;
    QTest::newRow("staked above the balance") << 50.0 << 49.5 << 0.0 << 2 << 2 << 1;
}

void RdBoardTest::buttonRule()
{
    QFETCH(double, total);
    QFETCH(double, balance);
    QFETCH(double, previous);
    Board b;
    b.balance() = balance + total;
    b.setup();
    if (total > 0)
        b.lay(b.board.doubleCell(5), total);
    // Assigning the snapshot total doesn't refresh any button, so the rule is run by hand
    // afterwards.
    b.board.previousTotal = previous;
    b.board.runButtonRule();
    scene::Element &repeat = b.element(QStringLiteral("double_previous_btn"));
    scene::Element &dbl = b.element(QStringLiteral("double_double_btn"));
    QTEST(repeat.look(), "repeat");
    QTEST(dbl.look(), "dbl");
    QTEST(b.element(QStringLiteral("double_clear_btn")).look(), "clearBuy");
    QTEST(b.element(QStringLiteral("double_buy_btn")).look(), "clearBuy");
    // Riruri Deveva shows both; only their looks follow the rule.
    QVERIFY(repeat.isVisible());
    QVERIFY(dbl.isVisible());
}

void RdBoardTest::lockStopsEverythingAndTheCoinSurvives()
{
    Board b;
    b.setup();
    QCOMPARE(b.armed, std::vector<bool>({true}));
    b.choose(40);
    QCOMPARE(b.board.coin(40).look(), 2);
    // Lays 40 at once and starts a hold. The header pressed next would lay its first coins after
    // 80 ms, so the lock has to stop both before the clock moves on.
    b.press(b.board.doubleCell(1));
    b.press(b.board.rowHeader(1));
    b.board.aSingle(0).trigger(Event::Enter);
    b.board.remove_betting_double_fn();
    QCOMPARE(b.armed, std::vector<bool>({true, false}));
    b.f.clock.advance(1000);
    QCOMPARE(b.board.totalBet, 40.0); // the press only: no tick after the lock
    QVERIFY(!b.board.cellHold().running());
    QVERIFY(!b.board.rowHold().running());
    QVERIFY(!b.board.tooltip().isVisible());
    // No coin is shown as chosen while locked, but coinValue keeps 40. That is how the next
    // opening can show the same coin again.
    for (scene::Element *c : b.board.coins())
        QCOMPARE(c->look(), 1);
    for (const char *name : {"double_buy_btn", "double_clear_btn", "double_double_btn", "double_previous_btn"})
        QCOMPARE(b.element(QString::fromLatin1(name)).look(), 2);

    // Nothing answers while locked.
    b.f.sound.clear();
    b.tap(b.board.doubleCell(2));
    b.press(b.board.columnHeader(2));
    // Cell 1 still holds 40, so a right press that got through would lower the total. The refusal
    // has to cover removal as well as placing.
    b.board.doubleCell(1).trigger(Event::RightPress);
    b.click(QStringLiteral("doublRand_10"));
    b.click(QStringLiteral("double_double_btn"));
    b.click(QStringLiteral("double_buy_btn"));
    b.choose(5);
    b.f.clock.advance(500);
    QCOMPARE(b.board.totalBet, 40.0);
    QCOMPARE(b.board.coinValue, 40.0);
    QCOMPARE(b.purchases, 0);
    QCOMPARE(b.f.sound.plays().size(), size_t(0));

    // The opening shows the chosen coin again; a new set-up returns to coin 1.
    b.board.add_betting_double_fn();
    QCOMPARE(b.board.coin(40).look(), 2);
    b.setup();
    QCOMPARE(b.board.coinValue, 1.0);
    QCOMPARE(b.board.coin(1).look(), 2);
    QCOMPARE(b.board.coin(40).look(), 1);
}

// The board opens, with one voice call, only with more than 11 seconds left, no stakes sent and no
// win waiting. The draw is asked for at 5 seconds or less, with or without sent stakes, but not
// while a win waits to be taken. At 8 seconds the board is therefore locked with no draw request
// yet.
void RdBoardTest::entryDecision_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("take");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<QString>("win");

    QTest::newRow("50 s, nothing sent") << 50 << 0.0 << 0.0 << true << 1 << 0 << false << "0";
    QTest::newRow("12 s") << 12 << 0.0 << 0.0 << true << 1 << 0 << false << "0";
    QTest::newRow("exactly 11 s stays locked") << 11 << 0.0 << 0.0 << false << 0 << 0 << false << "0";
    QTest::newRow("8 s: locked, the draw waits for 5 s") << 8 << 0.0 << 0.0 << false << 0 << 0 << false << "0";
    QTest::newRow("5 s asks for the draw") << 5 << 0.0 << 0.0 << false << 0 << 1 << false << "0";
    QTest::newRow("4 s asks for the draw") << 4 << 0.0 << 0.0 << false << 0 << 1 << false << "0";
    QTest::newRow("sent stakes, 20 s") << 20 << 25.0 << 0.0 << false << 0 << 0 << false << "0";
    QTest::newRow("sent stakes, 3 s") << 3 << 25.0 << 0.0 << false << 0 << 1 << false << "0";
    QTest::newRow("sent stakes and a win") << 50 << 25.0 << 180.0 << false << 0 << 0 << true << "180";
    QTest::newRow("a win without stakes") << 50 << 0.0 << 90.5 << false << 0 << 0 << true << "90.5";
    QTest::newRow("a win, 3 s: no draw request") << 3 << 0.0 << 90.0 << false << 0 << 0 << true << "90";
}

void RdBoardTest::entryDecision()
{
    QFETCH(int, seconds);
    QFETCH(double, sent);
    QFETCH(double, take);
    QFETCH(bool, takeArmed);
    Board b;
    b.seconds = seconds;
    games::stepped::RdSentStakes s;
    s.dbleChance_totalLast_bet = sent;
    s.dbleChance_take = take;
    // The two lists add up to the sent total: 5 + 20 = 25.
    if (sent > 0) {
        s.dbleChance_bet_andar = listWith(10, 3, 5);
        s.dbleChance_bet_double = listWith(100, 42, 20);
    }
    // The board is driven directly instead of through the fixture's setup(), which would wipe the
    // voice and the note before they could be checked. Sounds are cleared between the two calls,
    // so those counted come from the entry.
    b.board.setup();
    b.f.sound.clear();
    b.board.double_initial_loading_fn(s);
    QTEST(b.board.isOpen(), "open");
    QTEST(b.played(b.sounds().place_your_bets), "voice");
    QTEST(b.drawRequests, "draws");
    QTEST(b.board.winText().text(), "win");
    // The note appears in every row, also when the board stays locked, whereas the voice goes with
    // the opening.
    QCOMPARE(b.notes, QStringList{QStringLiteral("Place your bets.")});
    QCOMPARE(b.restedWheels, 1);
    QCOMPARE(b.board.alreadyPlacedBet, sent > 0);
    QCOMPARE(b.board.takeActive, takeArmed);
    QCOMPARE(b.armed.back(), b.board.isOpen());

    scene::Element &takeBtn = b.board.takeButton();
    QCOMPARE(takeBtn.look(), takeArmed ? 1 : 2);
    // Unless armed, the control has no press handler at all, so the press triggered below reaches
    // nothing and takes stays 0.
    QCOMPARE(takeBtn.has(Event::Press), takeArmed);
    takeBtn.trigger(Event::Press);
    QCOMPARE(b.takes, takeArmed ? 1 : 0);

    // Cell 1 isn't among the sent stakes, which use cell 42, so its value shows just whether this
    // tap was accepted.
    BetCell &c = b.board.doubleCell(1);
    b.tap(c);
    QCOMPARE(c.value, b.board.isOpen() ? 1.0 : 0.0);
}

void RdBoardTest::entryRestoresTheSentStakesAsTheRepeatSnapshot()
{
    Board b;
    b.balance() = 512.25;
    b.seconds = 20;
    games::stepped::RdSentStakes s;
    // The server's total disagrees with its lists: the board keeps the sum of what it lays.
    s.dbleChance_totalLast_bet = 60;
    s.dbleChance_bet_andar = {0, 0, 0, 5}; // short: the rest count as 0
    s.dbleChance_bet_bahar = listWith(10, 9, 12.5);
    s.dbleChance_bet_double = listWith(100, 42, 20);
    b.setup(s);
    QVERIFY(!b.board.isOpen());
    // 5 + 12.5 + 20 = 37.5, not the 60 that was sent. The snapshot total has to match the laid sum
    // as well, or Repeat would charge a different amount from what it lays.
    QCOMPARE(b.board.totalBet, 37.5);
    QCOMPARE(b.board.previousTotal, 37.5);
    QCOMPARE(b.text(QStringLiteral("double_total_bet_txt"))->text(), QStringLiteral("37.5"));
    QCOMPARE(b.balance(), 512.25); // already charged
    QCOMPARE(b.stakedCells(), 3);
    for (BetCell *c : {&b.board.aSingle(3), &b.board.bSingle(9), &b.board.doubleCell(42)}) {
        QCOMPARE(c->look(), 2);
        QCOMPARE(c->rebetvalue, c->value);
        QCOMPARE(c->value_txt->text(), ui::plainNumber(c->value));
    }
    QCOMPARE(b.board.aSingle(4).rebetvalue, 0.0);

    // A losing draw empties the board; the reopened board's Repeat lays exactly those stakes
    // and charges exactly their sum.
    b.board.emptyCells();
    b.board.alreadyPlacedBet = false;
    b.board.add_betting_double_fn();
    QCOMPARE(b.element(QStringLiteral("double_previous_btn")).look(), 1);
    b.click(QStringLiteral("double_previous_btn"));
    QCOMPARE(b.board.totalBet, 37.5);
    QCOMPARE(b.sumOfCells(), 37.5);
    QCOMPARE(b.balance(), 474.75);
    QCOMPARE(b.board.bSingle(9).value, 12.5);
}

void RdBoardTest::clearGivesEverythingBack()
{
    Board b;
    b.setup();
    b.board.previousTotal = 500;
    b.choose(5);
    for (int n : {3, 14, 15})
        b.tap(b.board.doubleCell(n));
    b.tap(b.board.aSingle(0));
    b.press(b.board.rowHeader(9));
    b.f.clock.advance(80);
    b.release(b.board.rowHeader(9));
    // Four taps of 5 make 20, and one header tick over ten members adds 50.
    QCOMPARE(b.board.totalBet, 70.0);
    b.f.sound.clear();
    b.press(b.element(QStringLiteral("double_clear_btn")));
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    QCOMPARE(b.balance(), 1000.0);
    QCOMPARE(b.board.totalBet, 0.0);
    QCOMPARE(b.stakedCells(), 0);
    // The header was pressed without hovering and would otherwise stay highlighted. Clear resets
    // it together with the cells.
    QCOMPARE(b.board.rowHeader(9).look(), 1);
    QCOMPARE(b.board.previousTotal, 500.0); // the snapshot stays
    QCOMPARE(b.element(QStringLiteral("double_previous_btn")).look(), 1);
    // Clear in look 2 does nothing.
    b.f.sound.clear();
    b.press(b.element(QStringLiteral("double_clear_btn")));
    // Clear obeys its look and stays silent in look 2. Double and Buy differ: they answer a press
    // in look 2 as long as the board is open.
    QCOMPARE(b.played(b.sounds().click_sound), 0);
}

// Repeat lays the snapshot whole or not at all. It needs more than 10 seconds, an empty board and
// a balance of at least the snapshot: 30 against 30 passes, 30 against 29.99 doesn't.
void RdBoardTest::repeat_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("staked");
    QTest::addColumn<bool>("lays");

    QTest::newRow("within the balance") << 30.0 << 1000.0 << 40 << false << true;
    QTest::newRow("exactly the balance") << 30.0 << 30.0 << 40 << false << true;
    QTest::newRow("11 s left") << 30.0 << 1000.0 << 11 << false << true;
    QTest::newRow("10 s left") << 30.0 << 1000.0 << 10 << false << false;
    QTest::newRow("above the balance") << 30.0 << 29.99 << 40 << false << false;
    QTest::newRow("a stake on the board") << 30.0 << 1000.0 << 40 << true << false;
    QTest::newRow("no snapshot") << 0.0 << 1000.0 << 40 << false << false;
}

void RdBoardTest::repeat()
{
    QFETCH(double, previous);
    QFETCH(double, balance);
    QFETCH(int, seconds);
    QFETCH(bool, staked);
    QFETCH(bool, lays);
    Board b;
    // The extra 1 pays for the coin tapped in the staked row, so both branches reach the click
    // with the balance given in the table.
    b.balance() = balance + 1;
    b.setup();
    if (staked)
        b.tap(b.board.doubleCell(0));
    else
        b.balance() = balance;
    // The snapshot has two parts that must agree: the rebet value on the cells and their sum in
    // previousTotal. For 30 the cells get 10 and 20.
    b.board.aSingle(1).rebetvalue = 10;
    b.board.doubleCell(77).rebetvalue = previous - 10;
    b.board.previousTotal = previous;
    b.board.runButtonRule();
    // Set after the button rule has run, so in the row with 10 seconds the click itself meets the
    // time limit. A refused Repeat makes no click sound.
    b.seconds = seconds;
    const double before = b.board.totalBet;
    b.f.sound.clear();
    b.click(QStringLiteral("double_previous_btn"));
    QCOMPARE(b.played(b.sounds().click_sound), lays ? 1 : 0);
    QCOMPARE(b.board.totalBet, lays ? previous : before);
    if (lays) {
        QCOMPARE(b.board.aSingle(1).value, 10.0);
        QCOMPARE(b.board.aSingle(1).look(), 2);
        QCOMPARE(b.board.doubleCell(77).value, previous - 10);
        QCOMPARE(b.balance(), ui::cents(balance - previous));
        QCOMPARE(b.element(QStringLiteral("double_previous_btn")).look(), 2);
        // A second click lays nothing more.
        b.click(QStringLiteral("double_previous_btn"));
        QCOMPARE(b.board.totalBet, previous);
    }
}

void RdBoardTest::repeatLaysTheLastAcceptedBet()
{
    Board b;
    b.setup();
    b.choose(10);
    b.tap(b.board.bSingle(4));
    b.tap(b.board.doubleCell(48));
    b.tap(b.board.doubleCell(48));
    // The bet is accepted: the snapshot.
    b.board.setRebet();
    b.board.remove_betting_double_fn();
    // A losing draw: the board empties and reopens.
    b.board.emptyCells();
    b.board.add_betting_double_fn();
    b.click(QStringLiteral("double_previous_btn"));
    QCOMPARE(b.board.totalBet, 30.0);
    QCOMPARE(b.board.bSingle(4).value, 10.0);
    QCOMPARE(b.board.doubleCell(48).value, 20.0);
    QCOMPARE(b.stakedCells(), 2);
    // The next accepted bet replaces the snapshot; Clear does not.
    b.tap(b.board.aSingle(7));
    b.board.setRebet();
    b.press(b.element(QStringLiteral("double_clear_btn")));
    QCOMPARE(b.board.previousTotal, 40.0);
    b.click(QStringLiteral("double_previous_btn"));
    QCOMPARE(b.board.aSingle(7).value, 10.0);
    // The lost 30 leaves 970 of the first 1000. Clear returned the 40 then on the board, and
    // Repeat charged 40 again: 970 - 40 = 930.
    QCOMPARE(b.balance(), 930.0);
}

void RdBoardTest::doubleVisitsInOrder()
{
    Board b;
    b.balance() = 40 + 60;
    b.setup();
    b.lay(b.board.aSingle(0), 30);
    b.lay(b.board.bSingle(0), 30);
    QCOMPARE(b.balance(), 40.0);
    b.f.sound.clear();
    // Doubling is decided cell by cell, not on the total: the stakes of 60 exceed the balance of
    // 40, yet the first cell can still double. A cell the rest can't pay for is skipped, not
    // raised in part.
    b.press(b.element(QStringLiteral("double_double_btn")));
    // Row A's 0 comes before row B's 0: A doubles, B finds 10 left and keeps its stake.
    QCOMPARE(b.board.aSingle(0).value, 60.0);
    QCOMPARE(b.board.bSingle(0).value, 30.0);
    QCOMPARE(b.balance(), 10.0);
    QCOMPARE(b.played(b.sounds().click_sound), 1);
    CHECK_MONEY(b, 100.0);

    // The order goes A0, B0, A1, B1 .. A9, B9, then the numbers: with money for one doubling
    // of 5, B1 takes it before A2 and the cell 00.
    Board c;
    // The three stakes take 15 and leave 5, the price of one doubling. They are laid in the
    // reverse of the visiting order, so the result can't come from the order of laying.
    c.balance() = 5 + 15;
    c.setup();
    c.lay(c.board.doubleCell(0), 5);
    c.lay(c.board.aSingle(2), 5);
    c.lay(c.board.bSingle(1), 5);
    c.press(c.element(QStringLiteral("double_double_btn")));
    QCOMPARE(c.board.bSingle(1).value, 10.0);
    QCOMPARE(c.board.aSingle(2).value, 5.0);
    QCOMPARE(c.board.doubleCell(0).value, 5.0);

    // Double acts on every press while the board is open, whatever its look: with nothing staked
    // it plays the click and changes nothing.
    Board d;
    d.setup();
    QCOMPARE(d.element(QStringLiteral("double_double_btn")).look(), 2);
    d.press(d.element(QStringLiteral("double_double_btn")));
    QCOMPARE(d.played(d.sounds().click_sound), 1);
    QCOMPARE(d.board.totalBet, 0.0);
}

void RdBoardTest::doubleCaps()
{
    Board b;
    // The stakes take 6100 and leave 11000, far more than the doublings need, so only the caps
    // decide. 500 becomes 1000 and 5000 becomes 10000, each exactly the cap. 600 would become 1200
    // and keeps its stake instead of being raised to 1000.
    b.balance() = 10000 + 1100 + 6000;
    b.setup();
    b.lay(b.board.doubleCell(11), 500);
    b.lay(b.board.doubleCell(12), 600);
    b.lay(b.board.aSingle(5), 5000);
    b.press(b.element(QStringLiteral("double_double_btn")));
    QCOMPARE(b.board.doubleCell(11).value, 1000.0);
    QCOMPARE(b.board.doubleCell(12).value, 600.0);
    QCOMPARE(b.board.aSingle(5).value, 10000.0);
    CHECK_MONEY(b, 17100.0);
}

// The picks end early when the money does: 30 pays for 30 coins of 1 out of 75. With a coin above
// the balance nothing is placed, but the number stakes are still refunded and the coin sound still
// plays once, unlike a tap on a cell.
void RdBoardTest::randomPicks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("coin");
    QTest::addColumn<double>("balance"); // after the refund
    QTest::addColumn<int>("placed");
    QTest::newRow("5 picks") << "doublRand_5" << 1 << 1000.0 << 5;
    QTest::newRow("50 picks of 20") << "doublRand_50" << 20 << 1000.0 << 50;
    QTest::newRow("75 picks, money for 30") << "doublRand_75" << 1 << 30.0 << 30;
    QTest::newRow("the coin above the balance") << "doublRand_10" << 100 << 60.0 << 0;
}

void RdBoardTest::randomPicks()
{
    QFETCH(QString, control);
    QFETCH(int, coin);
    QFETCH(double, balance);
    QFETCH(int, placed);
    Board b;
    b.balance() = balance;
    b.setup();
    b.choose(5);
    b.tap(b.board.bSingle(2));            // a single keeps its stake
    b.tap(b.board.doubleCell(90));        // a number is refunded
    b.board.rowHeader(6).setLook(2);      // a header keeps its look
    // Cell 90 holds 5, so its refund brings the balance up to the table's figure before the first
    // pick is paid. The single's 5 stays on the board, hence the expected sum of balance + 5.
    b.balance() = ui::cents(balance - 5); // after the refund of cell 90: `balance`
    b.choose(coin);
    b.f.sound.clear();
    b.click(control);
    QCOMPARE(b.board.bSingle(2).value, 5.0);
    QCOMPARE(b.board.rowHeader(6).look(), 2);
    int cells = 0;
    for (int n = 0; n < 100; ++n) {
        const double v = b.board.doubleCell(n).value;
        // The coins in the table are 1, 20 and 100, so a leftover 5 on cell 90 would fail here as
        // surely as a cell picked twice.
        QVERIFY(v == 0 || v == coin); // distinct cells: one coin each
        cells += v > 0;
    }
    QCOMPARE(cells, placed);
    QCOMPARE(b.played(b.sounds().coin_snd), 1);
    CHECK_MONEY(b, ui::cents(balance + 5));

    // The draw takes the position floor(random x pool size): a source of zeros picks 00, 01, ...
    Board s;
    s.setup();
    for (int i = 0; i < 5; ++i)
        s.f.random.push(0.0);
    // A picked number leaves the pool, so position 0 holds the next number each time: five zeros
    // give 00 to 04, with the default coin of 1.
    s.click(QStringLiteral("doublRand_5"));
    for (int n = 0; n < 5; ++n)
        QCOMPARE(s.board.doubleCell(n).value, 1.0);
    QCOMPARE(s.stakedCells(), 5);
}

void RdBoardTest::buyAndTake()
{
    Board b;
    b.setup();
    // Buy hands the board to the send on every press while open, also in look 2.
    QCOMPARE(b.element(QStringLiteral("double_buy_btn")).look(), 2);
    b.press(b.element(QStringLiteral("double_buy_btn")));
    QCOMPARE(b.purchases, 1);
    b.board.remove_betting_double_fn();
    b.press(b.element(QStringLiteral("double_buy_btn")));
    QCOMPARE(b.purchases, 1);

    // The take control acts only while armed and a take is pending.
    b.board.takeButton().trigger(Event::Press);
    QCOMPARE(b.takes, 0);
    // Arming gives the control its press handler but doesn't set takeActive, so the next press
    // still takes nothing. At an entry with a win both are set together.
    b.board.armTake();
    b.board.takeButton().trigger(Event::Press);
    QCOMPARE(b.takes, 0);
    b.board.takeActive = true;
    b.board.takeButton().trigger(Event::Press);
    QCOMPARE(b.takes, 1);
    // A new set-up disarms it.
    b.setup();
    QCOMPARE(b.board.takeButton().look(), 2);
    QVERIFY(!b.board.takeButton().has(Event::Press));
    QVERIFY(!b.board.takeActive);
}

// Supplies main() with the Qt application object and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp; without it the meta-object code would
// be absent at link time.
QTEST_MAIN(RdBoardTest)
#include "tst_rd_board.moc"
