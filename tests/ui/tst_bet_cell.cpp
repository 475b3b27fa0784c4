// The shared stake pieces: the placing guard and the money it moves, the control rule, the hold
// timer and the pointer handling of a held element.
#include "platform/clock.h"
#include "scene/view.h"
#include "ui/bet_cell.h"

#include <QGraphicsSceneMouseEvent>
#include <QtTest>

using ui::BetCell;

namespace {

// The four elements are declared before the rule that points at them, so they exist when it is
// built and outlive it.
struct Controls {
    scene::Element repeat, dbl, clear, buy;
    ui::ButtonRule rule;
    explicit Controls(bool oneOf) : rule{&repeat, &dbl, &clear, &buy, oneOf}
    {
        // Look 1 is the available state and look 2 the disabled one, so each button needs both.
        for (scene::Element *e : {&repeat, &dbl, &clear, &buy})
            e->setLookCount(2);
    }
};

// A left-button mouse event sent to the stage as the view would send it.
void sendMouse(scene::Stage &stage, QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::MouseButton button)
{
    // The event goes through the scene's own dispatch and is handled before sendEvent returns, so
    // callers can check counters at once. For a move, button is NoButton while buttons still names
    // what is held; for a release, buttons is already empty.
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setButton(button);
    event.setButtons(buttons);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    QCoreApplication::sendEvent(&stage, &event);
}

} // namespace

// Qt Test runs each private slot as a test and uses a slot ending in _data as the row source of
// its namesake. Each test builds its own cells, so no stake or balance carries over.
class BetCellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placingGuard_data();
    void placingGuard();
    void takeBackGivesTheWholeStake();
    void looksShowLabelAndStake();
    void buttonRule_data();
    void buttonRule();
    void lockDisablesWithoutChangingVisibility();
    void holdTimerRestartsStopsAndIsReplaced();
    void groupIsFullOnlyWhenEveryMemberHoldsAStake();
    void pointerLeavingWhileHeldCountsAsLeave();
    void tooltipShowsFiguresInsideTheScreen();
};

// A coin is placed when it is no larger than the balance and the stake plus the coin stays within
// the cap. Both limits are inclusive, and a refused coin leaves stake and balance as they were.
void BetCellTest::placingGuard_data()
{
    QTest::addColumn<double>("coin");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("stake");
    QTest::addColumn<double>("cap");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<double>("stakeAfter");
    QTest::addColumn<double>("balanceAfter");

    QTest::newRow("coin below balance and cap") << 5.0 << 100.0 << 0.0 << 100.0 << true << 5.0 << 95.0;
    QTest::newRow("coin equal to the balance") << 20.0 << 20.0 << 0.0 << 100.0 << true << 20.0 << 0.0;
    QTest::newRow("coin above the balance") << 1000.0 << 999.5 << 0.0 << 10000.0 << false << 0.0 << 999.5;
    QTest::newRow("cents kept") << 1.0 << 999.5 << 0.0 << 10000.0 << true << 1.0 << 998.5;
    QTest::newRow("single reaches its cap exactly") << 5.0 << 100.0 << 9995.0 << 10000.0 << true << 10000.0 << 95.0;
    QTest::newRow("single at its cap refuses") << 1.0 << 100.0 << 10000.0 << 10000.0 << false << 10000.0 << 100.0;
    QTest::newRow("triple never takes 500") << 500.0 << 5000.0 << 0.0 << 100.0 << false << 0.0 << 5000.0;
    QTest::newRow("triple filled by 100") << 100.0 << 5000.0 << 0.0 << 100.0 << true << 100.0 << 4900.0;
    QTest::newRow("double takes 1000 while empty") << 1000.0 << 5000.0 << 0.0 << 1000.0 << true << 1000.0 << 4000.0;
    // The cap applies to the resulting stake, not to the coin: 1 + 1000 = 1001 is over 1000,
    // though the same coin fits an empty cell.
    QTest::newRow("double refuses 1000 once staked") << 1000.0 << 5000.0 << 1.0 << 1000.0 << false << 1.0 << 5000.0;
    QTest::newRow("small balance with cents") << 0.5 << 0.75 << 2.0 << 100.0 << true << 2.5 << 0.25;
}

void BetCellTest::placingGuard()
{
    QFETCH(double, coin);
    QFETCH(double, balance);
    QFETCH(double, stake);
    QFETCH(double, cap);
    BetCell cell(nullptr, QStringLiteral("point_5"), QSizeF(27, 28));
    cell.configure(QStringLiteral("305"), cap, 900);
    cell.value = stake;
    // The stake is assigned directly here, so the staked look is drawn by hand to give the cell a
    // matching start for the look check at the end.
    if (stake > 0)
        cell.drawStaked();
    double total = stake + 7; // other cells hold 7
    // Money only moves between balance and total, so their sum must hold whether or not the coin
    // is placed. In the first row 100 + 7 becomes 95 + 12, still 107.
    const double sum = balance + total;

    QTEST(ui::placeCoin(cell, coin, balance, total), "placed");
    QTEST(cell.value, "stakeAfter");
    QTEST(balance, "balanceAfter");
    QCOMPARE(ui::cents(balance + total), sum);
    // The 7 on other cells must survive, which shows that total is adjusted by the coin and not
    // overwritten with this cell's stake.
    QCOMPARE(total, cell.value + 7);
    QCOMPARE(cell.look(), cell.value > 0 ? 2 : 1);
}

void BetCellTest::takeBackGivesTheWholeStake()
{
    BetCell cell(nullptr, QStringLiteral("single_3"), QSizeF(27, 32));
    cell.configure(QStringLiteral("3"), 10000, 9);
    double balance = 90.25, total = 0;
    for (int i = 0; i < 3; ++i)
        QVERIFY(ui::placeCoin(cell, 10, balance, total));
    // Three coins of 10 have taken the balance from 90.25 to 60.25 and the total to 30. Taking
    // back returns those 30 in one step and restores both figures.
    QCOMPARE(cell.look(), 2);
    QCOMPARE(ui::takeBack(cell, balance, total), 30.0);
    QCOMPARE(balance, 90.25);
    QCOMPARE(total, 0.0);
    QCOMPARE(cell.value, 0.0);
    QCOMPARE(cell.look(), 1);
    // Taking back from an empty cell returns 0 and must not credit the balance a second time.
    QCOMPARE(ui::takeBack(cell, balance, total), 0.0);
    QCOMPARE(balance, 90.25);
}

void BetCellTest::looksShowLabelAndStake()
{
    BetCell cell(nullptr, QStringLiteral("point_5"), QSizeF(27, 28));
    cell.configure(QStringLiteral("305"), 100, 900);
    QCOMPARE(cell.look(), 1);
    QCOMPARE(cell.no_txt->text(), QStringLiteral("305"));
    QVERIFY(!cell.value_txt->isVisible());
    cell.value = 25;
    cell.drawStaked();
    QCOMPARE(cell.look(), 2);
    QCOMPARE(cell.no_txt->text(), QStringLiteral("305"));
    QCOMPARE(cell.value_txt->text(), QStringLiteral("25"));
    QVERIFY(cell.value_txt->isVisible());
    // The winning look hides the stake figure again, although no stake was taken back.
    cell.drawWinning();
    QCOMPARE(cell.look(), 3);
    QVERIFY(!cell.value_txt->isVisible());
}

// Repeat is available on an empty table when the previous stake is above zero and within the
// balance. Double needs a stake that the balance can cover once more, while Clear and Buy need
// only a stake. With oneOf set, Repeat is shown only when available and Double takes its place
// otherwise; without it both stay visible.
void BetCellTest::buttonRule_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("previous");
    QTest::addColumn<bool>("oneOf");
    QTest::addColumn<int>("repeatLook");
    QTest::addColumn<int>("doubleLook");
    QTest::addColumn<int>("clearBuyLook");
    QTest::addColumn<bool>("repeatShown");
    QTest::addColumn<bool>("doubleShown");

    QTest::newRow("empty, no snapshot") << 0.0 << 100.0 << 0.0 << true << 2 << 2 << 2 << false << true;
    QTest::newRow("empty, snapshot fits") << 0.0 << 100.0 << 40.0 << true << 1 << 2 << 2 << true << false;
    QTest::newRow("empty, snapshot equals balance") << 0.0 << 40.0 << 40.0 << true << 1 << 2 << 2 << true << false;
    QTest::newRow("empty, snapshot above balance") << 0.0 << 39.99 << 40.0 << true << 2 << 2 << 2 << false << true;
    // Doubling 30 costs another 30, which the balance just covers.
    QTest::newRow("staked, fits twice") << 30.0 << 30.0 << 40.0 << true << 2 << 1 << 1 << false << true;
    // The balance of 29 cannot pay for another 30, so Double is disabled, but Clear and Buy do not
    // depend on the balance.
    QTest::newRow("staked above balance") << 30.0 << 29.0 << 0.0 << true << 2 << 2 << 1 << false << true;
    QTest::newRow("both shown form, empty with snapshot")
        << 0.0 << 100.0 << 40.0 << false << 1 << 2 << 2 << true << true;
    QTest::newRow("both shown form, staked") << 10.0 << 100.0 << 40.0 << false << 2 << 1 << 1 << true << true;
}

void BetCellTest::buttonRule()
{
    QFETCH(double, total);
    QFETCH(double, balance);
    QFETCH(double, previous);
    QFETCH(bool, oneOf);
    Controls c(oneOf);
    c.rule.run(total, balance, previous);
    QTEST(c.repeat.look(), "repeatLook");
    QTEST(c.dbl.look(), "doubleLook");
    QTEST(c.clear.look(), "clearBuyLook");
    QTEST(c.buy.look(), "clearBuyLook");
    QTEST(c.repeat.isVisible(), "repeatShown");
    QTEST(c.dbl.isVisible(), "doubleShown");
    if (oneOf)
        QVERIFY(c.repeat.isVisible() != c.dbl.isVisible());
}

void BetCellTest::lockDisablesWithoutChangingVisibility()
{
    Controls c(true);
    // This leaves Repeat visible and Double hidden, so a disable that also recomputed visibility
    // for an unavailable Repeat would swap them and fail below.
    c.rule.run(0, 100, 40); // Repeat offered
    c.rule.disable();
    for (scene::Element *e : {&c.repeat, &c.dbl, &c.clear, &c.buy})
        QCOMPARE(e->look(), 2);
    QVERIFY(c.repeat.isVisible());
    QVERIFY(!c.dbl.isVisible());
}

void BetCellTest::holdTimerRestartsStopsAndIsReplaced()
{
    // In manual mode time moves only through advance, which lets the checks sit one millisecond
    // either side of a tick.
    platform::Clock clock(platform::Clock::Mode::Manual);
    ui::StakeElement a, b;
    ui::HoldTimer hold;
    int ticksA = 0, ticksB = 0;
    hold.make(clock, 120);
    QCOMPARE(hold.period(), 120);

    // The action does not run at the press itself; the first tick comes after a full period of
    // 120.
    hold.restart(&a, [&] { ++ticksA; });
    clock.advance(119);
    QCOMPARE(ticksA, 0);
    clock.advance(1);
    QCOMPARE(ticksA, 1);
    // The first element is now 100 into its second period. If the restart kept that progress, a
    // tick would fall 20 later, inside the 119 that must stay silent.
    clock.advance(100);
    // A press elsewhere restarts the timer from zero for the new element.
    hold.restart(&b, [&] { ++ticksB; });
    clock.advance(119);
    QCOMPARE(ticksA, 1);
    QCOMPARE(ticksB, 0);
    clock.advance(1);
    QCOMPARE(ticksB, 1);
    QCOMPARE(hold.held(), &b);

    // A stop naming an element that is no longer held is ignored, so a late leave or release from
    // the old one cannot end the new hold.
    hold.stopFor(&a); // not the element held
    QVERIFY(hold.running());
    hold.stopFor(&b);
    QVERIFY(!hold.running());
    clock.advance(1000);
    QCOMPARE(ticksB, 1);

    hold.restart(&a, [&] { ++ticksA; });
    hold.make(clock, 80); // made afresh: the old one stops and is unhooked
    QVERIFY(!hold.running());
    clock.advance(1000);
    QCOMPARE(ticksA, 1);
    hold.restart(&a, [&] { ++ticksA; });
    // 400 at the new period of 80 gives five ticks, on top of the one counted earlier: 1 + 5 = 6.
    clock.advance(400);
    QCOMPARE(ticksA, 6);
    hold.retire();
    QVERIFY(!hold.running());
    clock.advance(400);
    QCOMPARE(ticksA, 6);
}

void BetCellTest::groupIsFullOnlyWhenEveryMemberHoldsAStake()
{
    // The group keeps raw pointers, so the cells are owned here and declared first to outlive it.
    // Holding them through unique_ptr keeps the addresses valid while the vector grows.
    std::vector<std::unique_ptr<BetCell>> cells;
    ui::BetGroup group(nullptr, QStringLiteral("tripple_row_2"), QSizeF(18, 28), 2);
    // A group without members does not count as full, unlike a plain "all of" test, which is true
    // for an empty range.
    QVERIFY(!group.allStaked());
    for (int k = 0; k < 10; ++k) {
        cells.push_back(std::make_unique<BetCell>(nullptr, QStringLiteral("point_%1").arg(20 + k), QSizeF(27, 28)));
        cells.back()->configure(QString::number(20 + k), 1000, 90);
        cells.back()->value = 1;
        group.members.push_back(cells.back().get());
    }
    QVERIFY(group.allStaked());
    cells[9]->value = 0;
    QVERIFY(!group.allStaked());
}

void BetCellTest::pointerLeavingWhileHeldCountsAsLeave()
{
    scene::Stage stage;
    auto *cell = new BetCell(nullptr, QStringLiteral("point_0"), QSizeF(40, 30));
    // The scene takes ownership of the cell, so it is not deleted here.
    stage.addItem(cell);
    cell->setPos(100, 100);
    int presses = 0, leaves = 0, releases = 0;
    cell->on(scene::Event::Press, [&] { ++presses; });
    cell->on(scene::Event::Release, [&] { ++releases; });
    cell->on(scene::Event::Leave, [&] { ++leaves; });

    sendMouse(stage, QEvent::GraphicsSceneMousePress, QPointF(110, 110), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(presses, 1);
    // The pointer position is kept in scene coordinates: (110, 110), not (10, 10) within the cell.
    QCOMPARE(cell->pointerPos(), QPointF(110, 110));
    sendMouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(130, 120), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(leaves, 0);
    QCOMPARE(cell->pointerPos(), QPointF(130, 120));
    // The cell spans x from 100 to 140, so 160 is outside it. The press made the cell the mouse
    // grabber, which is why it still receives this move and can report the leave itself.
    sendMouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(160, 120), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(leaves, 1);
    sendMouse(stage, QEvent::GraphicsSceneMouseMove, QPointF(170, 120), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(leaves, 1); // once per hold
    // The release also reaches the cell from outside, so a handler can see a leave and then a
    // release for one hold.
    sendMouse(stage, QEvent::GraphicsSceneMouseRelease, QPointF(170, 120), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(releases, 1);
}

void BetCellTest::tooltipShowsFiguresInsideTheScreen()
{
    // The root is declared first so that its children on the stack are destroyed before it; a
    // parent item deletes the children it still has.
    scene::Element root(nullptr, QStringLiteral("root"), QSizeF(scene::kDesignWidth, scene::kDesignHeight));
    ui::StakeTooltip tip(&root, QStringLiteral("tooltip"));
    BetCell cell(&root, QStringLiteral("point_5"), QSizeF(27, 28));
    cell.configure(QStringLiteral("305"), 100, 900);
    cell.value = 20;
    tip.showFor(cell, QPointF(600, 400));
    QVERIFY(tip.isVisible());
    QCOMPARE(tip.tool_no->text(), QStringLiteral("305"));
    QCOMPARE(tip.tool_play->text(), QStringLiteral("20"));
    // The win is the stake times the cell's factor: 20 * 900 = 18000.
    QCOMPARE(tip.tool_win->text(), QStringLiteral("18000"));
    // Points far to the right, near the top and both at once are where a tooltip placed by the
    // pointer could run over an edge. The whole rectangle must fit, not just its origin.
    for (QPointF at : {QPointF(1360, 400), QPointF(600, 5), QPointF(1360, 5)}) {
        tip.showFor(cell, at);
        const QRectF shown = tip.mapRectToScene(tip.boundingRect());
        QVERIFY2(QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight).contains(shown),
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
    }
}

// The macro supplies main with an application object. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(BetCellTest)
#include "tst_bet_cell.moc"
