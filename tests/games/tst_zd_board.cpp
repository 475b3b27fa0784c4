// The sign wheel boards' rules on an open board, every case for the zodiac game and Ziruv: coins
// against the balance and the cap, the hold, the right press, Clear against the reset, Double Up,
// Repeat and the cells' looks through them.
#include "zd_game_fixture.h"

// Runs the board tests once for each global row that signRowsData supplies. Before a test function
// runs, init puts the row in currentRow, and an Open built in the test takes its game from there.
// The tests then lay stakes through simulated presses, or write cell values and totals straight
// into the board to reach a limit quickly. They compare the cells, the balance and the shown
// texts, which have to change together.
class ZdBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { signRowsData(); }
    void init();
    void coinGuard_data();
    void coinGuard();
    void holdAndLeave();
    void rightPress();
    void clearAndReset();
    void doubleUp_data();
    void doubleUp();
    void repeatRules_data();
    void repeatRules();
    void cellLooks();
    void layout();
};

namespace {

// Starts on a real row so that it is never null; init replaces it before each test. It only points
// at the row and owns nothing.
const SignRow *currentRow = &zodiacRow();

// Building an Open does not enter the game. A test has to call open() and verify it first, because
// board() is used right after. The default of 40 seconds left keeps clear of the last 10 seconds,
// when the board is locked.
struct Open : ZdFixture {
    Open() : ZdFixture(*currentRow) { }
    [[nodiscard]] bool open(int left = 40) { return enter(left) && board().isOpen(); }
};

} // namespace

void ZdBoardTest::init()
{
    QFETCH_GLOBAL(const SignRow *, row);
    currentRow = row;
}

// Two pairs on either side of a limit, both limits inclusive. A coin of 50 needs a balance of 50,
// and 9995 + 5 = 10000 is accepted while 9995 + 10 = 10005 is refused.
void ZdBoardTest::coinGuard_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("staked"); // already on the cell
    QTest::addColumn<int>("coin");
    QTest::addColumn<bool>("placed");
    QTest::newRow("50 on 49.50") << 49.5 << 0.0 << 50 << false;
    QTest::newRow("50 on 50") << 50.0 << 0.0 << 50 << true;
    QTest::newRow("10 five below the cap") << 20000.0 << 9995.0 << 10 << false;
    QTest::newRow("5 five below the cap") << 20000.0 << 9995.0 << 5 << true;
}

void ZdBoardTest::coinGuard()
{
    QFETCH(double, balance);
    QFETCH(double, staked);
    QFETCH(int, coin);
    QFETCH(bool, placed);
    Open f;
    QVERIFY(f.open());
    // Balance and stake are written directly, so the 9995 already staked is not taken from the
    // 20000. The cell and totalBet get the same amount because a board with one staked cell has to
    // agree with its total.
    f.client->session.game_balance = balance;
    ui::BetCell &c = f.board().cell(3);
    c.value = staked;
    f.board().totalBet = staked;
    f.stake(c, coin);
    // A coin is laid whole or not at all: a refused one is not cut down to what still fits, and
    // cell, balance and sound count stay as they were. In the last row the cell ends at 10000 and
    // the balance at 19995.
    QCOMPARE(c.value, placed ? staked + coin : staked);
    QCOMPARE(f.balance(), placed ? balance - coin : balance);
    QCOMPARE(f.played(f.sounds().bet_snd), placed ? 1 : 0);
    if (placed)
        QCOMPARE(f.text(f.named(QStringLiteral("balance_txt"))), ui::balanceText(balance - coin));
}

void ZdBoardTest::holdAndLeave()
{
    Open f;
    QVERIFY(f.open());
    ui::BetCell &c = f.board().cell(0);
    QVERIFY(f.pressDown(c));
    QCOMPARE(c.value, 5.0);
    f.clock.advance(350);
    QCOMPARE(c.value, 20.0); // at once and at 100, 200 and 300 ms
    // The pointer leaves 50 ms before the repeat due at 400 ms. If the hold went on, the next 500
    // ms would add five more coins of 5 and the cell would read 45.
    f.dragAway();
    f.clock.advance(500);
    QCOMPARE(c.value, 20.0);
}

void ZdBoardTest::rightPress()
{
    Open f;
    QVERIFY(f.open());
    ui::BetCell &c = f.board().cell(1);
    // A right press on an empty cell has nothing to give back, so the balance must not move.
    QVERIFY(f.rightPress(c));
    QCOMPARE(f.balance(), 1000.0);
    for (int i = 0; i < 3; ++i)
        f.stake(c, 50);
    QCOMPARE(f.balance(), 850.0);
    // One right press returns the whole stake, 3 x 50 = 150, and not just the last coin. The
    // cell's text becomes empty, not "0".
    QVERIFY(f.rightPress(c));
    QCOMPARE(c.value, 0.0);
    QCOMPARE(f.balance(), 1000.0);
    QCOMPARE(c.value_txt->text(), QString());
}

void ZdBoardTest::clearAndReset()
{
    Open f;
    QVERIFY(f.open());
    f.stake(f.board().cell(2), 100);
    QVERIFY(f.press(f.named(QStringLiteral("clear_btn"))));
    QCOMPARE(f.balance(), 1000.0);
    QCOMPARE(f.text(f.named(QStringLiteral("total_bet_txt"))), QStringLiteral("0"));
    f.stake(f.board().cell(2), 100);
    // Unlike Clear, the reset forgets the stake without paying it back: the 100 stays spent and
    // the total's text is emptied where Clear writes "0".
    f.board().resetValues();
    QCOMPARE(f.balance(), 900.0); // no refund
    QCOMPARE(f.text(f.named(QStringLiteral("total_bet_txt"))), QString());
}

// In the first row twice the total of 100 equals the balance of 200, and that is already refused,
// so the balance has to be larger. In the second row each cell is judged by itself: 2500 becomes
// 5000, while 3000, which would make 6000 on the cell and 11000 on the board, stays.
void ZdBoardTest::doubleUp_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<double>("firstAfter");
    QTest::addColumn<double>("secondAfter");
    QTest::newRow("balance exactly twice the total") << 200.0 << 50.0 << 50.0 << 50.0 << 50.0;
    QTest::newRow("2500 doubles, 3000 stays") << 20000.0 << 2500.0 << 3000.0 << 5000.0 << 3000.0;
}

void ZdBoardTest::doubleUp()
{
    QFETCH(double, balance);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(double, firstAfter);
    QFETCH(double, secondAfter);
    Open f;
    QVERIFY(f.open());
    f.board().cell(0).value = first;
    f.board().cell(1).value = second;
    // The total has to match the cells written by hand, since the rows are built around the
    // balance compared with this total.
    f.board().totalBet = first + second;
    f.client->session.game_balance = balance;
    QVERIFY(f.press(f.named(QStringLiteral("doubleup_btn"))));
    QCOMPARE(f.board().cell(0).value, firstAfter);
    QCOMPARE(f.board().cell(1).value, secondAfter);
    QCOMPARE(f.board().totalBet, firstAfter + secondAfter);
    // Only the added part is paid: in the second row 20000 - 2500 - 0 = 17500.
    QCOMPARE(f.balance(), balance - (firstAfter - first) - (secondAfter - second));
}

// Being shown and being laid are separate outcomes. With 5 already on the board the button is
// visible but repeating changes nothing; a snapshot of 2000 against a balance of 1000 hides the
// button as well.
void ZdBoardTest::repeatRules_data()
{
    QTest::addColumn<double>("snapshot");
    QTest::addColumn<double>("onBoard");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("laid");
    QTest::newRow("fits") << 30.0 << 0.0 << 40 << true << true;
    QTest::newRow("a stake on the board") << 30.0 << 5.0 << 40 << true << false;
    QTest::newRow("beyond the balance") << 2000.0 << 0.0 << 40 << false << false;
    QTest::newRow("no snapshot") << 0.0 << 0.0 << 40 << false << false;
}

void ZdBoardTest::repeatRules()
{
    QFETCH(double, snapshot);
    QFETCH(double, onBoard);
    QFETCH(int, left);
    QFETCH(bool, shown);
    QFETCH(bool, laid);
    Open f;
    QVERIFY(f.open(left));
    games::twelve::SignBoard &b = f.board();
    QVERIFY(!b.repeatButton().isVisible()); // the first opening of a visit offers no Repeat
    b.close();
    // The snapshot of the last bet is a value per cell plus its total. Both are set while the
    // board is closed, because the visibility is checked right after it opens again.
    b.cell(5).rebetvalue = snapshot;
    b.previousTotal = snapshot;
    b.open();
    QCOMPARE(b.repeatButton().isVisible(), shown);
    if (onBoard > 0)
        f.stake(b.cell(0), int(onBoard));
    // Read after the extra coin is laid, so the comparison below sees only what repeat() takes.
    const double before = f.balance();
    // Called directly and not through the button, so the rules are also tested where the button is
    // hidden.
    b.repeat();
    QCOMPARE(b.cell(5).value, laid ? snapshot : 0.0);
    QCOMPARE(f.balance(), laid ? before - snapshot : before);
    if (laid)
        QVERIFY(!b.repeatButton().isVisible());
}

// An empty cell shows look 1 in every phase in Ziruv; the zodiac game shows look 2 on every cell
// of an open board. A staked cell shows look 2 and its amount in both.
void ZdBoardTest::cellLooks()
{
    Open f;
    QVERIFY(f.open());
    const int empty = f.row.screen == context::ScreenId::Ziruv ? 1 : 2;
    games::twelve::SignBoard &b = f.board();
    ui::BetCell &c = b.cell(7);
    auto looks = [&] {
        QList<int> out;
        for (int i = 0; i < 12; ++i)
            out << b.cell(i).look();
        return out;
    };
    const QList<int> allEmpty(12, empty);
    QCOMPARE(looks(), allEmpty);
    QVERIFY(f.press(c));
    QCOMPARE(c.look(), 2);
    QCOMPARE(c.value_txt->text(), QStringLiteral("5"));
    QVERIFY(c.value_txt->isVisible());
    // The second right press hits a cell that is already empty and must not pay the 5 back again.
    for (int twice = 0; twice < 2; ++twice) {
        QVERIFY(f.rightPress(c));
        QCOMPARE(looks(), allEmpty);
        QCOMPARE(c.value_txt->text(), QString());
        QCOMPARE(f.balance(), 1000.0);
    }
    // Includes the first and last cell, so Clear is seen to cover the whole range. Three coins of
    // 5 leave 985.
    for (int i : {0, 4, 11})
        QVERIFY(f.press(b.cell(i)));
    QCOMPARE(f.balance(), 985.0);
    QVERIFY(f.press(f.named(QStringLiteral("clear_btn"))));
    QCOMPARE(f.balance(), 1000.0);
    QCOMPARE(looks(), allEmpty);
    for (int i = 0; i < 12; ++i)
        QVERIFY(b.cell(i).look() == 2 || !b.cell(i).value_txt->isVisible()); // look 1 shows no amount
}

// Every cell's name fits its cell in each look, and the board's controls and read-outs keep off
// the frame's draw panels.
void ZdBoardTest::layout()
{
    Open f;
    QVERIFY(f.open());
    games::twelve::SignBoard &b = f.board();
    for (int i = 0; i < 12; ++i) {
        ui::BetCell &c = b.cell(i);
        for (int look = 1; look <= 3; ++look) {
            look == 1 ? c.drawEmpty() : look == 2 ? c.drawStaked() : c.drawWinning();
            // Measured after the look is drawn, so that a font set by that look is the one
            // measured.
            const qreal width = QFontMetricsF(c.no_txt->font()).horizontalAdvance(c.string_no);
            QVERIFY2(width <= c.size().width(), qPrintable(c.string_no));
        }
    }
    QList<QRectF> panels;
    for (const QString &name : {QStringLiteral("unique_id_txt"), QStringLiteral("DrawTime")}) {
        if (scene::Element *text = f.element(f.named(name)))
            panels << text->parentItem()->sceneBoundingRect();
    }
    // A panel text that has no element is skipped above, so at least one must be found; otherwise
    // the overlap loop would pass without comparing anything.
    QVERIFY(!panels.isEmpty());
    for (const QString name : {"doubleup_btn", "clear_btn", "repeat_btn", "info_btn", "bet_btn", "take_btn",
                               "total_bet_txt", "total_win_txt", "info_txt"}) {
        scene::Element *e = f.element(f.named(name));
        QVERIFY2(e, qPrintable(name));
        // A read-out's text stands in its box.
        QGraphicsItem *box = name.endsWith(QLatin1String("total_bet_txt")) || name.endsWith(QLatin1String("win_txt"))
                                 ? e->parentItem()
                                 : e;
        for (const QRectF &panel : panels)
            QVERIFY2(!box->sceneBoundingRect().intersects(panel), qPrintable(name));
    }
}

QTEST_MAIN(ZdBoardTest)
#include "tst_zd_board.moc"
