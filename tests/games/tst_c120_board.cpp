// The Card 120 board: the 120 names and the 57 groups from data, placing by press and hold,
// group placements with their shown values, removals, the stake actions, the coins, open and
// lock, and the entry decision with its restore, all on the manual clock.
#include "games/stepped_players.h"

#include "games/stepped/c120_groups.h"
#include "scene/view.h"
#include "ui/bet_cell.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <set>

using scene::Event;

namespace {

// Reads each member's index out of its object name, so "pt65" gives 65, in the group's own order.
// It holds for pair cells only: "pts4" would leave "s4", which toInt turns into 0, the index of a
// real pair.
std::vector<int> membersOf(games::stepped::c120::Group &g)
{
    std::vector<int> out;
    for (ui::BetCell *c : g.members)
        out.push_back(c->objectName().mid(2).toInt());
    return out;
}

// Builds an expected member list, order included. The runs follow one another and are not merged:
// {{4, 10}, {8, 10}} with step 12 gives 4, 16 .. 112 and then 8, 20 .. 116.
std::vector<int> seq(std::initializer_list<std::pair<int, int>> runs, int step)
{
    // Each run (from, count) of indices from `from` in steps of `step`.
    std::vector<int> out;
    for (auto [from, count] : runs)
        for (int k = 0; k < count; ++k)
            out.push_back(from + k * step);
    return out;
}

} // namespace

// Each test builds its own C120Fixture, so no stake, balance or clock reading passes from one test
// or data row to the next. Most steps trigger events straight on the elements and move the clock
// by hand, which makes the number of hold ticks exact.
class C120BoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesAndGroupsFromData();
    void groupMembers_data();
    void groupMembers();
    void coinGuard_data();
    void coinGuard();
    void cellHold_data();
    void cellHold();
    void groupPressStakesEachMemberThatPasses();
    void groupHoldAndItsShownValue();
    void rightPresses();
    void doubleUpOrderAndCaps();
    void repeat_data();
    void repeat();
    void clearRefundsAndKeepsTheSnapshot();
    void randomPick();
    void coinsAndEveryVisitStartsWithCoin2();
    void openAndLock();
    void entryDecision_data();
    void entryDecision();
    void restoredStakesAreShownButNotCounted();
    void screenshots();
};

// An index is 12 times the row plus the column. A2JD is 1 * 12 + 1 = 13, A5KH is 4 * 12 + 11 = 59,
// and the B half begins at 5 * 12 = 60. The other tests rely on this order when they address pairs
// by number.
void C120BoardTest::namesAndGroupsFromData()
{
    const QStringList names = games::stepped::c120::cardNames120();
    QCOMPARE(names.size(), 120);
    QCOMPARE(names[0], QStringLiteral("A1JC"));
    QCOMPARE(names[13], QStringLiteral("A2JD"));
    QCOMPARE(names[59], QStringLiteral("A5KH"));
    QCOMPARE(names[60], QStringLiteral("B1JC"));
    QCOMPARE(names[119], QStringLiteral("B5KH"));

    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    QCOMPARE(fx.board.cardNames120, names);
    QCOMPARE(int(fx.board.card120_row_col_arr.size()), games::stepped::c120::kGroups);
    // Every pair in exactly seven groups, no single cell in any.
    std::vector<int> memberships(games::stepped::c120::kPairs, 0);
    for (games::stepped::c120::Group *g : fx.board.card120_row_col_arr) {
        for (ui::BetCell *c : g->members) {
            // The second condition is needed because "pts4" begins with "pt" too. Without it a
            // single cell in a group would be counted below as a membership of pair 0.
            QVERIFY2(c->objectName().startsWith(QLatin1String("pt"))
                         && !c->objectName().startsWith(QLatin1String("pts")),
                     qPrintable(g->objectName()));
            ++memberships[c->objectName().mid(2).toInt()];
        }
        const std::vector<int> m = membersOf(*g);
        // Checks that no group names a pair twice. The count of seven alone could miss that, if
        // another group lacked the same pair.
        QCOMPARE(int(std::set<int>(m.begin(), m.end()).size()), int(m.size()));
    }
    for (int i = 0; i < games::stepped::c120::kPairs; ++i)
        QVERIFY2(memberships[i] == 7, qPrintable(names[i]));
    // The instance names of the elements.
    for (int i = 0; i < games::stepped::c120::kPairs; ++i)
        QVERIFY(fx.el(QStringLiteral("pt%1").arg(i)));
    for (int j = 0; j < games::stepped::c120::kBaharCards; ++j) {
        // A static_cast leaves a null pointer null, so the check on the next line still catches an
        // absent element. It does not check the type.
        auto *c = static_cast<games::stepped::c120::SingleCell *>(fx.el(QStringLiteral("pts%1").arg(j)));
        QVERIFY(c);
        QCOMPARE(c->nameId, games::stepped::c120::baharCard(j));
        QCOMPARE(scene::findAs<scene::TextField>(c, QStringLiteral("no_txt"))->text(),
                 games::stepped::c120::baharCard(j));
    }
    for (const QString &name :
         QStringList{"Btn_Bet_120", "DoubleUp_120", "Btn_Repeat_120", "Btn_Clear_120", "Btn_LP_120", "take_120",
                     "close_ace", "card120_info_btn", "card120_coin_40"})
        QVERIFY2(fx.el(name), qPrintable(name));
    // An empty pair cell shows its name in cardTxt.
    QCOMPARE(scene::findAs<scene::TextField>(&fx.pair("B3QH"), QStringLiteral("cardTxt"))->text(),
             QStringLiteral("B3QH"));
}

// At least one group of each size and shape: a column over ten rows, a column over the five rows
// of one half, a whole row, and unions of these. The expected lists come from plain arithmetic,
// not from the board's own group data.
void C120BoardTest::groupMembers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::vector<int>>("members");
    QTest::newRow("alljc") << 0 << "alljc" << seq({{0, 10}}, 12);
    QTest::newRow("allkh") << 11 << "allkh" << seq({{11, 10}}, 12);
    QTest::newRow("allajc") << 12 << "allajc" << seq({{0, 5}}, 12);
    // The B half starts at 60 and the QD column is 5, hence 65, 77, 89, 101 and 113.
    QTest::newRow("allbqd") << 29 << "allbqd" << seq({{65, 5}}, 12);
    QTest::newRow("alla1") << 36 << "alla1" << seq({{0, 12}}, 1);
    QTest::newRow("allb5") << 45 << "allb5" << seq({{108, 12}}, 1);
    // The three club columns are 0, 4 and 8, each listed through all ten rows before the next
    // begins.
    QTest::newRow("allc") << 46 << "allc" << seq({{0, 10}, {4, 10}, {8, 10}}, 12);
    QTest::newRow("allh") << 49 << "allh" << seq({{3, 10}, {7, 10}, {11, 10}}, 12);
    QTest::newRow("allq") << 51 << "allq" << seq({{4, 10}, {5, 10}, {6, 10}, {7, 10}}, 12);
    QTest::newRow("allblack") << 53 << "allblack" << seq({{0, 10}, {2, 10}, {4, 10}, {6, 10}, {8, 10}, {10, 10}}, 12);
    QTest::newRow("allred") << 54 << "allred" << seq({{1, 10}, {3, 10}, {5, 10}, {7, 10}, {9, 10}, {11, 10}}, 12);
    QTest::newRow("alla") << 55 << "alla" << seq({{0, 60}}, 1);
    QTest::newRow("allb") << 56 << "allb" << seq({{60, 60}}, 1);
}

void C120BoardTest::groupMembers()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(std::vector<int>, members);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    games::stepped::c120::Group &g = *fx.board.card120_row_col_arr[index];
    QCOMPARE(g.objectName(), name);
    // Compares the order as well as the contents. The order has an effect on money: when the
    // balance runs short, a group press serves the earlier members first.
    QCOMPARE(membersOf(g), members);
    QCOMPARE(g.point_type, games::stepped::c120::PointType::Group);
    // The cap also applies to the value that the group itself shows, apart from the caps of its
    // members.
    QCOMPARE(g.maxValue, 999.0);
}

// Both limits include their end value: a coin may use up the whole balance, and a stake may reach
// 999 exactly. 997 + 2 = 999 goes on, while 998 + 2 = 1000 is refused.
void C120BoardTest::coinGuard_data()
{
    QTest::addColumn<int>("coin");
    QTest::addColumn<double>("money");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::newRow("coin equal to the balance") << 5 << 5.0 << 0.0 << 5.0;
    QTest::newRow("coin above the balance") << 10 << 9.5 << 0.0 << 0.0;
    QTest::newRow("997 takes 2") << 2 << 1000.0 << 997.0 << 999.0;
    QTest::newRow("998 refuses 2") << 2 << 1000.0 << 998.0 << 998.0;
}

void C120BoardTest::coinGuard()
{
    QFETCH(int, coin);
    QFETCH(double, money);
    QFETCH(double, before);
    QFETCH(double, after);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40, money));
    fx.board.coin(coin).pressAndClick();
    games::stepped::c120::PairCell &cell = fx.pair("A3KS");
    if (before > 0) {
        // The earlier stake is written into the cell without being charged or added to the total.
        // The money checks below therefore use after - before: in the 997 row the total is 2, not
        // 999.
        cell.value = before;
        cell.drawStaked();
    }
    // The popup is shown first so that its absence at the end proves that the press hid it. The
    // rows with a refused coin show that this does not depend on a coin being placed.
    fx.el(QStringLiteral("card120_win_popup"))->setVisible(true);
    fx.f.sound.clear();
    // No clock time passes between press and release, so the hold cannot tick and at most one coin
    // goes on.
    cell.trigger(Event::Press);
    cell.trigger(Event::Release);
    QCOMPARE(cell.value, after);
    QCOMPARE(fx.played(fx.sounds().coin_snd), 1); // the press sounds whether or not the coin goes on
    QCOMPARE(fx.played(fx.sounds().bet_snd), after > before ? 1 : 0);
    QCOMPARE(fx.game.card120_board.totalBet, after - before);
    QCOMPARE(fx.balance(), ui::cents(money - (after - before)));
    QCOMPARE(fx.text(QStringLiteral("card120_balance_txt")), ui::balanceText(money - (after - before)));
    // The look follows the stake, not the outcome of the press: the refused coin on 998 still
    // leaves look 2.
    QCOMPARE(cell.look(), after > 0 ? 2 : 1);
    QCOMPARE(fx.el(QStringLiteral("card120_win_popup"))->isVisible(), false);
    if (after > 0) {
        QCOMPARE(scene::findAs<scene::TextField>(&cell, QStringLiteral("name_txt"))->text(), QStringLiteral("A3KS"));
        QCOMPARE(scene::findAs<scene::TextField>(&cell, QStringLiteral("value_txt"))->text(), ui::plainNumber(after));
    }
}

// With a 100 ms tick, 450 ms give the press and four ticks: 5 coins of 2 make 10. A hold that goes
// on through the next 300 ms ticks at 500, 600 and 700 ms, which makes 8 coins or 16.
void C120BoardTest::cellHold_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("ending"); // how the hold ends
    QTest::addColumn<double>("stake");   // coins of 2 after 450 ms held and 300 ms more
    QTest::newRow("pair, release") << "pt7"
                                   << "release" << 10.0;
    QTest::newRow("pair, leave") << "pt7"
                                 << "leave" << 10.0;
    QTest::newRow("single, release") << "pts4"
                                     << "release" << 10.0;
    // The stake restarts from 0 at 450 ms. The further 800 ms reach 1250 ms and hold the ticks at
    // 500 to 1200 ms, so 8 coins of 2 go on; the press itself is not repeated.
    QTest::newRow("pair, right press goes on") << "pt7"
                                               << "right" << 0.0 + 2 * 8;
    QTest::newRow("pair, lock") << "pt7"
                                << "lock" << 10.0;
    QTest::newRow("another cell's release goes on") << "pt7"
                                                    << "other" << 16.0;
}

void C120BoardTest::cellHold()
{
    QFETCH(QString, cell);
    QFETCH(QString, ending);
    QFETCH(double, stake);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    // Pair and single cells are both handled as BetCell, so one body serves all the rows.
    auto &c = *static_cast<ui::BetCell *>(fx.el(cell));
    c.trigger(Event::Press);
    QVERIFY(fx.board.cellHold().running());
    // The board remembers which cell is held, and that is why a release on pt8 below leaves the
    // hold of pt7 running.
    QCOMPARE(fx.board.card120_bettingObject(), &c);
    fx.f.clock.advance(450); // four ticks
    QCOMPARE(c.value, 10.0);
    if (ending == u"release")
        c.trigger(Event::Release);
    else if (ending == u"leave")
        c.trigger(Event::Leave);
    else if (ending == u"lock")
        fx.board.remove_card120_betting();
    else if (ending == u"other")
        fx.el(QStringLiteral("pt8"))->trigger(Event::Release);
    if (ending == u"right") {
        // A right press takes the stake back; the hold still places.
        c.trigger(Event::RightPress);
        QCOMPARE(c.value, 0.0);
        fx.f.clock.advance(800);
    } else {
        fx.f.clock.advance(300);
    }
    QCOMPARE(c.value, stake);
    C120_CHECK_MONEY(fx, 1000.0);
}

// A group press is twelve separate placings against one shrinking balance. With 3 in hand and coin
// 1, members 0 to 2 take a coin each and the other nine are refused, without undoing the first
// three.
void C120BoardTest::groupPressStakesEachMemberThatPasses()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40, 3));
    fx.board.coin(1).pressAndClick();
    fx.f.sound.clear();
    games::stepped::c120::Group &alla1 = fx.group(QStringLiteral("alla1"));
    alla1.trigger(Event::Press);
    alla1.trigger(Event::Release);
    // The running balance serves the first members in the group's order.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(fx.board.pair(i).value, i < 3 ? 1.0 : 0.0);
    // The group's own test saw the whole balance.
    QCOMPARE(alla1.value, 1.0);
    // The group shows the coin that one press gave to each member, not the sum over its members: 1
    // here, although 3 were staked.
    QCOMPARE(alla1.look(), 2);
    QCOMPARE(alla1.value_txt->text(), QStringLiteral("1"));
    // Unlike the press on a single cell in coinGuard, a group press does not play coin_snd.
    // bet_snd plays once for each member that took the coin.
    QCOMPARE(fx.played(fx.sounds().coin_snd), 0);
    QCOMPARE(fx.played(fx.sounds().bet_snd), 3);
    C120_CHECK_MONEY(fx, 3.0);
    QCOMPARE(fx.text(QStringLiteral("card120_balance_txt")), QStringLiteral("0.00"));
    // The group's value is shown only: nothing of it is counted or sent.
    QCOMPARE(fx.game.card120_board.totalBet, 3.0);
}

void C120BoardTest::groupHoldAndItsShownValue()
{
    C120Fixture fx;
    // Twelve members at 900 each cost 10800, so the large balance makes the cap, and not the
    // money, the limit in this test.
    QVERIFY(fx.enterAt(40, 100000));
    fx.board.coin(100).pressAndClick();
    games::stepped::c120::Group &alla1 = fx.group(QStringLiteral("alla1"));
    // The press places once, each 100 ms tick once more.
    alla1.trigger(Event::Press);
    QCOMPARE(fx.board.card120_RowColbettingObject(), &alla1);
    // The press and the ticks at 100 to 800 ms place 9 coins of 100. One more would make 1000,
    // above the cap of 999.
    fx.f.clock.advance(850);
    alla1.trigger(Event::Leave);
    fx.f.clock.advance(500);
    QCOMPARE(alla1.value, 900.0);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(fx.board.pair(i).value, 900.0);
    // pt0 emptied: the group's value stops at 900 while pt0 takes coins again.
    fx.board.pair(0).trigger(Event::RightPress);
    // One press now has different results per member: pair 0 goes from 0 to 100, while the others
    // and the group's own value would pass 999 and stay at 900.
    alla1.trigger(Event::Press);
    alla1.trigger(Event::Release);
    QCOMPARE(alla1.value, 900.0);
    QCOMPARE(fx.board.pair(0).value, 100.0);
    QCOMPARE(fx.board.pair(1).value, 900.0);
    // Another group's hold takes the group timer over; a release of the first does not stop it.
    games::stepped::c120::Group &alljd = fx.group(QStringLiteral("alljd"));
    alljd.trigger(Event::Press);
    alla1.trigger(Event::Release);
    // Two ticks fall in these 250 ms, which with the press makes 3 coins. Had the release of alla1
    // stopped the shared timer, alljd would stay at 100.
    fx.f.clock.advance(250);
    QCOMPARE(alljd.value, 300.0);
    // The row 9 member is read because alla1 never touched it. Pair 1 belongs to both groups,
    // already holds 900 and refuses the coin.
    QCOMPARE(fx.board.pair(games::stepped::c120::pairIndex(9, 1)).value, 300.0);
    alljd.trigger(Event::Release);
    C120_CHECK_MONEY(fx, 100000.0);
}

// Pair 0 belongs to both alla1 and alljc, so it can be staked through one group and refunded
// through the other.
void C120BoardTest::rightPresses()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    games::stepped::c120::Group &alla1 = fx.group(QStringLiteral("alla1"));
    games::stepped::c120::Group &alljc = fx.group(QStringLiteral("alljc"));
    alla1.pressAndClick();
    alla1.pressAndClick();
    QCOMPARE(fx.board.pair(0).value, 4.0);
    fx.f.sound.clear();
    // A group's right press refunds its members' whole stakes; other groups keep their values.
    alljc.trigger(Event::RightPress);
    QCOMPARE(fx.board.pair(0).value, 0.0);
    QCOMPARE(fx.board.pair(0).look(), 1);
    QCOMPARE(scene::findAs<scene::TextField>(&fx.board.pair(0), QStringLiteral("cardTxt"))->text(),
             QStringLiteral("A1JC"));
    // A group's value is not worked out again from its members: alla1 keeps showing 4 although its
    // first member is now empty.
    QCOMPARE(alla1.value, 4.0);
    QCOMPARE(alljc.value, 0.0);
    QCOMPARE(alljc.look(), 1);
    QCOMPARE(fx.played(fx.sounds().clear_sound), 1);
    C120_CHECK_MONEY(fx, 1000.0);
    // With no staked member the right press still sounds and empties the group's value.
    alla1.value = 6;
    // The 6 is set by hand to differ from the 4 that the members hold. A later change or recount
    // of the value would show in the last checks.
    alla1.drawStaked();
    fx.group(QStringLiteral("allb5")).trigger(Event::RightPress);
    QCOMPARE(fx.played(fx.sounds().clear_sound), 2);
    // A cell's right press: the whole stake, once; no group value changes.
    fx.board.pair(1).trigger(Event::RightPress);
    QCOMPARE(fx.board.pair(1).value, 0.0);
    QCOMPARE(fx.played(fx.sounds().clear_sound), 3);
    // An empty cell's right press is silent, while a group's right press sounds even when no
    // member is staked.
    fx.board.pair(1).trigger(Event::RightPress);
    QCOMPARE(fx.played(fx.sounds().clear_sound), 3);
    QCOMPARE(alla1.value, 6.0);
    C120_CHECK_MONEY(fx, 1000.0);
}

void C120BoardTest::doubleUpOrderAndCaps()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40, 2000));
    // Moves the amount from the balance to the total by hand, so that stakes such as 499 can be
    // set up without coins. The sum of both stays at 2000.
    auto stake = [&](ui::BetCell &c, double v) {
        c.value = v;
        c.drawStaked();
        fx.game.card120_board.totalBet += v;
        fx.balance() -= v;
    };
    stake(fx.board.pair(3), 499);
    stake(fx.board.pair(4), 500);
    stake(fx.board.single(5), 300);
    stake(fx.board.pair(10), 400);
    stake(fx.board.pair(20), 50);
    games::stepped::c120::Group &allred = fx.group(QStringLiteral("allred"));
    allred.value = 20;
    allred.drawStaked();
    // Balance 251: the single first (300 skipped: above the balance), then pair 3 (499 skipped),
    // pair 4 (500: 1000 above the cap), pair 10 (400 skipped), pair 20 (50 doubled).
    QCOMPARE(fx.balance(), 251.0);
    fx.f.sound.clear();
    // Singles are served first, then the pairs by index, each against the balance still left. A
    // cell that fails is skipped and does not end the pass, so pair 20 is reached after four
    // refusals and takes the balance from 251 to 201.
    fx.el(QStringLiteral("DoubleUp_120"))->trigger(Event::Press);
    QCOMPARE(fx.played(fx.sounds().click_sound), 1);
    QCOMPARE(fx.board.single(5).value, 300.0);
    QCOMPARE(fx.board.pair(3).value, 499.0);
    QCOMPARE(fx.board.pair(4).value, 500.0);
    QCOMPARE(fx.board.pair(10).value, 400.0);
    QCOMPARE(fx.board.pair(20).value, 100.0);
    QCOMPARE(fx.balance(), 201.0);
    // The group's shown value doubles without touching the money.
    QCOMPARE(allred.value, 40.0);
    C120_CHECK_MONEY(fx, 2000.0);
    // With the balance to cover them, 499 becomes 998 and the single is served before the pairs.
    fx.balance() += 1000;
    fx.el(QStringLiteral("DoubleUp_120"))->trigger(Event::Press);
    QCOMPARE(fx.board.single(5).value, 600.0);
    QCOMPARE(fx.board.pair(3).value, 998.0);
    QCOMPARE(fx.board.pair(4).value, 500.0);
    // 1201 - 300 - 499 leaves 402: pair 10 is doubled, pair 20 (100) no longer.
    QCOMPARE(fx.board.pair(10).value, 800.0);
    QCOMPARE(fx.board.pair(20).value, 100.0);
    QCOMPARE(fx.balance(), 2.0);
    // The group's doubling needs cover too, measured after the cells: 20 fitted in the 201 left by
    // the first press, but 40 does not fit in the 2 left now.
    QCOMPARE(allred.value, 40.0);
    QCOMPARE(fx.el(QStringLiteral("DoubleUp_120"))->look(), 2);
    // 3000 and not 2000, because the test itself added 1000 to the balance between the two
    // presses.
    C120_CHECK_MONEY(fx, 3000.0);
}

// Repeat needs a snapshot total above 0 that the balance covers, equality included, at least 11
// seconds left and no stake on the board. Each refusing row breaks just one of these.
void C120BoardTest::repeat_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("money");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("stakeFirst");
    QTest::addColumn<bool>("acts");
    QTest::newRow("acts") << 14.0 << 100.0 << 40 << false << true;
    QTest::newRow("acts at 11 seconds") << 14.0 << 100.0 << 11 << false << true;
    QTest::newRow("nothing settled") << 0.0 << 100.0 << 40 << false << false;
    QTest::newRow("above the balance") << 14.0 << 13.0 << 40 << false << false;
    QTest::newRow("equal to the balance") << 14.0 << 14.0 << 40 << false << true;
    QTest::newRow("10 seconds") << 14.0 << 100.0 << 10 << false << false;
    QTest::newRow("stakes on the board") << 14.0 << 100.0 << 40 << true << false;
}

void C120BoardTest::repeat()
{
    QFETCH(double, previous);
    QFETCH(double, money);
    QFETCH(int, seconds);
    QFETCH(bool, stakeFirst);
    QFETCH(bool, acts);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40, 1000));
    // A settled draw's snapshot: pt5 4, pts2 10.
    fx.board.pair(5).value = 4;
    fx.board.single(2).value = 10;
    // The total is set apart from the cells, which hold 14 in every row. In the row "nothing
    // settled" it is 0, which shows that Repeat goes by the snapshot's total and not by its cells.
    fx.game.card120_board.totalBet = previous;
    // The snapshot must be taken before emptyCells, which wipes the stakes it is made from.
    fx.board.setRebet();
    fx.board.emptyCells();
    QCOMPARE(fx.game.card120_board.previousTotal, previous);
    fx.balance() = money;
    // Writing the seconds does not run the lock, so the board stays open and only Repeat's own
    // limit is tested. A player who enters at 11 seconds finds the board locked, as entryDecision
    // shows.
    fx.game.drawClock().time_remaining = seconds;
    fx.board.updateTexts();
    // Pair 100 is not in the snapshot, so a refused Repeat still leaves pair 5 and single 2 at 0.
    if (stakeFirst)
        fx.board.pair(100).pressAndClick();
    // Read after the optional stake, so one equation serves both outcomes: Repeat may move money
    // between balance and total but not change their sum.
    const double before = fx.game.card120_board.totalBet + fx.balance();
    fx.f.sound.clear();
    fx.board.repeatButton().trigger(Event::Press);
    QCOMPARE(fx.played(fx.sounds().click_sound), acts ? 1 : 0);
    QCOMPARE(fx.board.pair(5).value, acts ? 4.0 : 0.0);
    QCOMPARE(fx.board.single(2).value, acts ? 10.0 : 0.0);
    QCOMPARE(fx.board.pair(5).look(), acts ? 2 : 1);
    if (acts) {
        QCOMPARE(fx.game.card120_board.totalBet, previous);
        QCOMPARE(scene::findAs<scene::TextField>(&fx.board.pair(5), QStringLiteral("name_txt"))->text(),
                 QStringLiteral("A1QD"));
        QCOMPARE(fx.text(QStringLiteral("card120_total_win_txt")), QString());
    }
    QCOMPARE(ui::cents(fx.game.card120_board.totalBet + fx.balance()), before);
}

void C120BoardTest::clearRefundsAndKeepsTheSnapshot()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.board.pair(7).pressAndClick();
    fx.group(QStringLiteral("allk")).pressAndClick();
    fx.board.single(0).pressAndClick();
    fx.board.setRebet();
    const double snapshot = fx.game.card120_board.previousTotal;
    // Coin 2 on pair 7, on the 40 pairs of allk and on one single. The 2 that the group itself
    // shows is not part of the sum.
    QCOMPARE(snapshot, 2.0 + 80 + 2);
    fx.f.sound.clear();
    fx.board.clearButton().trigger(Event::Press);
    QCOMPARE(fx.played(fx.sounds().click_sound), 1);
    QCOMPARE(fx.balance(), 1000.0);
    QCOMPARE(fx.sumOfCells(), 0.0);
    QCOMPARE(fx.group(QStringLiteral("allk")).value, 0.0);
    QCOMPARE(fx.group(QStringLiteral("allk")).look(), 1);
    QCOMPARE(fx.board.single(0).look(), 1);
    QCOMPARE(fx.text(QStringLiteral("card120_total_bet_txt")), QStringLiteral("0"));
    // Repeat after a Clear brings the snapshot back.
    fx.board.repeatButton().trigger(Event::Press);
    // The refund is what lets Repeat through here: it refuses while stakes lie on the board, and
    // it needs 84 in the balance.
    QCOMPARE(fx.game.card120_board.totalBet, snapshot);
    QCOMPARE(fx.board.pair(7).value, 2.0);
    QCOMPARE(fx.board.single(0).value, 2.0);
    C120_CHECK_MONEY(fx, 1000.0);
}

void C120BoardTest::randomPick()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    // Cells 0 .. 9 staked: the pool is 10 .. 119 and r = 0.5 draws its 55th entry.
    for (int i = 0; i < 10; ++i)
        fx.board.pair(i).pressAndClick();
    fx.f.sound.clear();
    // The pool's index 0 is pair 10 and it has 110 entries, so 0.5 * 110 = 55 picks pair 10 + 55 =
    // 65.
    fx.f.random.push(0.5);
    fx.board.randomButton().trigger(Event::Press);
    QCOMPARE(int(fx.board.tempRandom_Array.size()), 110);
    QCOMPARE(fx.board.pair(65).value, 2.0);
    QCOMPARE(fx.played(fx.sounds().coin_snd), 1);
    QCOMPARE(fx.played(fx.sounds().bet_snd), 1);
    // The pick must not start a hold, since no release on the picked cell would follow to stop it.
    QVERIFY(!fx.board.cellHold().running());
    for (int j = 0; j < 12; ++j)
        QCOMPARE(fx.board.single(j).value, 0.0);
    // With every pair cell staked nothing happens, not even the sound.
    for (int i = 0; i < games::stepped::c120::kPairs; ++i)
        if (fx.board.pair(i).value == 0)
            fx.board.pair(i).pressAndClick();
    const double total = fx.game.card120_board.totalBet;
    fx.f.sound.clear();
    fx.board.randomButton().trigger(Event::Press);
    QCOMPARE(fx.game.card120_board.totalBet, total);
    QCOMPARE(int(fx.f.sound.plays().size()), 0);
    C120_CHECK_MONEY(fx, 1000.0);
}

void C120BoardTest::coinsAndEveryVisitStartsWithCoin2()
{
    C120Fixture fx;
    QVERIFY(fx.enter());
    QCOMPARE(fx.game.card120_board.coinValue, 2);
    QCOMPARE(fx.board.coin(2).look(), 2);
    fx.board.coin(40).pressAndClick();
    QCOMPARE(fx.game.card120_board.coinValue, 40);
    QCOMPARE(fx.board.coin(40).look(), 2);
    QCOMPARE(fx.board.coin(2).look(), 1);
    QCOMPARE(fx.played(fx.sounds().coin_clickSnd), 1);
    // Coins are chosen on a locked board too.
    fx.board.remove_card120_betting();
    fx.board.coin(100).pressAndClick();
    QCOMPARE(fx.game.card120_board.coinValue, 100);
    // The next visit starts with coin 2 again.
    QVERIFY(fx.f.press(QStringLiteral("close_ace")));
    QVERIFY(fx.f.client->showing(context::ScreenId::Lobby));
    // Goes back through the lobby with real presses, so that the reset is tested on the path a
    // player takes. The coin's value and its look must both return, or the board would mark one
    // coin and stake another.
    QVERIFY(fx.f.press(QStringLiteral("cards_120_btn")) && fx.f.settle());
    QVERIFY(fx.f.client->showing(context::ScreenId::Card120));
    QCOMPARE(fx.game.card120_board.coinValue, 2);
    QCOMPARE(fx.board.coin(2).look(), 2);
    QCOMPARE(fx.board.coin(100).look(), 1);
}

void C120BoardTest::openAndLock()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    const QStringList controls{"Btn_Bet_120", "DoubleUp_120", "Btn_Repeat_120", "Btn_Clear_120", "Btn_LP_120"};
    // DoubleUp_120 has look 2 on the open board as well as on the locked one, so its look cannot
    // tell the two states apart.
    const QList<int> open{1, 2, 1, 1, 1};
    QVERIFY(fx.board.isOpen());
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(fx.el(controls[i])->look(), open[i]);
    // The looks do not follow the stakes.
    fx.board.pair(0).pressAndClick();
    for (int i = 0; i < controls.size(); ++i)
        QCOMPARE(fx.el(controls[i])->look(), open[i]);
    // This press and the next are not released, so both the group hold and the cell hold are
    // running when the lock comes and it has to stop each of them.
    fx.group(QStringLiteral("alla")).trigger(Event::Press);
    fx.board.pair(1).trigger(Event::Press);
    fx.board.remove_card120_betting();
    QVERIFY(!fx.board.isOpen());
    QVERIFY(!fx.board.cellHold().running());
    QVERIFY(!fx.board.groupHold().running());
    for (const QString &c : controls)
        QCOMPARE(fx.el(c)->look(), 2);
    // Nothing on a locked board takes a press.
    const double total = fx.game.card120_board.totalBet;
    // Five periods of both holds: a timer left running would have raised the total.
    fx.f.clock.advance(500);
    for (const QString &name : QStringList{"pt5", "pts5", "allred", "Btn_Repeat_120", "Btn_LP_120", "DoubleUp_120"}) {
        fx.el(name)->trigger(Event::Press);
        fx.el(name)->trigger(Event::RightPress);
    }
    fx.el(QStringLiteral("Btn_Clear_120"))->trigger(Event::Press);
    QCOMPARE(fx.game.card120_board.totalBet, total);
    QVERIFY(!fx.el(QStringLiteral("pt5"))->has(Event::Press));
    C120_CHECK_MONEY(fx, 1000.0);
}

// The amount sent decides first. With nothing sent, the board opens at 12 seconds or more and a
// win is ignored. With something sent it stays locked, and a win arms the take. The draw is
// requested at entry from 5 seconds down, unless a take is armed.
void C120BoardTest::entryDecision_data()
{
    QTest::addColumn<double>("sent");
    QTest::addColumn<double>("take");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("takeArmed");
    QTest::addColumn<int>("drawRequests");
    QTest::addColumn<QString>("info");
    QTest::newRow("nothing sent, 40 s") << 0.0 << 0.0 << 40 << true << false << 0 << "Place your bets.";
    QTest::newRow("nothing sent, 12 s") << 0.0 << 0.0 << 12 << true << false << 0 << "Place your bets.";
    QTest::newRow("nothing sent, 11 s") << 0.0 << 0.0 << 11 << false << false << 0 << "";
    QTest::newRow("nothing sent, 6 s") << 0.0 << 0.0 << 6 << false << false << 0 << "";
    QTest::newRow("nothing sent, 5 s") << 0.0 << 0.0 << 5 << false << false << 1 << "";
    QTest::newRow("a win but nothing sent") << 0.0 << 50.0 << 40 << true << false << 0 << "Place your bets.";
    QTest::newRow("sent, 40 s") << 24.0 << 0.0 << 40 << false << false << 0 << "";
    QTest::newRow("sent, 3 s") << 24.0 << 0.0 << 3 << false << false << 1 << "";
    QTest::newRow("sent and won, 40 s") << 24.0 << 50.0 << 40 << false << true << 0 << "";
    QTest::newRow("sent and won, 3 s") << 24.0 << 50.0 << 3 << false << true << 0 << "";
}

void C120BoardTest::entryDecision()
{
    QFETCH(double, sent);
    QFETCH(double, take);
    QFETCH(int, seconds);
    QFETCH(bool, open);
    QFETCH(bool, takeArmed);
    QFETCH(int, drawRequests);
    QFETCH(QString, info);
    C120Fixture fx;
    QVERIFY(fx.enter());
    fx.game.card120_totalLast_bet = sent;
    fx.game.card120_double_bets = QList<double>(120, 0.0);
    // The stake list is made to agree with the amount sent, all of it on pair 7.
    fx.game.card120_double_bets[7] = sent;
    fx.game.card120_take = take;
    // The clock is stopped so that the seconds of the row still hold while settle runs after the
    // entry.
    fx.game.drawClock().stop();
    fx.game.drawClock().time_remaining = seconds;
    // Drops what the fixture's own entry caused, so that the requests and sounds counted below
    // come from this setup alone.
    fx.f.server.clearReceived();
    fx.f.sound.clear();
    fx.game.setup();
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.board.isOpen(), open);
    QCOMPARE(fx.game.card120_board.takeActive, takeArmed);
    QCOMPARE(fx.el(QStringLiteral("take_120"))->look(), takeArmed ? 1 : 2);
    QCOMPARE(fx.el(QStringLiteral("take_120"))->has(Event::Press), takeArmed);
    QCOMPARE(fx.text(QStringLiteral("card120_total_win_txt")), takeArmed ? ui::plainNumber(take) : QString());
    QCOMPARE(fx.f.requests(QStringLiteral("win")).size(), drawRequests);
    QCOMPARE(fx.text(QStringLiteral("card120_info_txt")), info);
    QCOMPARE(fx.played(fx.sounds().place_your_bets), open ? 1 : 0);
    QCOMPARE(fx.game.card120_board.alreadyPlacedBet, sent > 0);
}

void C120BoardTest::restoredStakesAreShownButNotCounted()
{
    C120Fixture fx;
    QVERIFY(fx.enter());
    // Lists shorter than the board read as zeros for the missing entries.
    fx.game.card120_totalLast_bet = 30;
    // 5 + 15 on the pairs and 10 on a single make the 30 set above.
    fx.game.card120_double_bets = {0, 5, 0, 15};
    fx.game.card120_single_bets = {0, 0, 10};
    fx.game.card120_take = 0;
    fx.game.drawClock().stop();
    fx.game.drawClock().time_remaining = 40;
    const double money = fx.balance();
    fx.game.setup();
    QCOMPARE(fx.board.pair(1).value, 5.0);
    QCOMPARE(fx.board.pair(3).value, 15.0);
    QCOMPARE(fx.board.pair(3).look(), 2);
    QCOMPARE(scene::findAs<scene::TextField>(&fx.board.pair(3), QStringLiteral("name_txt"))->text(),
             QStringLiteral("A1JH"));
    QCOMPARE(fx.board.single(2).value, 10.0);
    QCOMPARE(fx.board.pair(100).value, 0.0);
    QCOMPARE(fx.text(QStringLiteral("card120_total_bet_txt")), QStringLiteral("30"));
    // The restored stakes were paid for when they were sent. Setup therefore shows 30 but keeps
    // the counted total at 0 and leaves the balance alone.
    QCOMPARE(fx.game.card120_board.totalBet, 0.0);
    QCOMPARE(fx.balance(), money);
    QVERIFY(!fx.board.isOpen());
    // The lock sends nothing again, and their snapshot is held with a total of 0.
    fx.game.card120betPlace_fn();
    QVERIFY(!fx.game.card120_buy_send);
    fx.board.setRebet();
    fx.board.emptyCells();
    // Opens the board again, so that what stops Repeat is the snapshot's total of 0 and not the
    // lock.
    fx.board.add_card120_betting();
    fx.board.repeatButton().trigger(Event::Press);
    QCOMPARE(fx.sumOfCells(), 0.0);
}

// Compares no picture with another: it fails only if a step or a save fails, and the images are
// left in the temporary folder to be looked at.
void C120BoardTest::screenshots()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("tavroplay-c120-board"));
    QVERIFY(QDir().mkpath(dir));
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    auto shoot = [&](const QString &name) {
        QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is filled before the stage is drawn over it.
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        fx.f.client->stage().render(&p, QRectF(image.rect()), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
        p.end();
        // A failing QVERIFY returns from this lambda only. The failure is recorded, but the test
        // goes on to the next picture.
        QVERIFY(image.save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    };
    shoot(QStringLiteral("empty"));
    fx.board.coin(5).pressAndClick();
    fx.group(QStringLiteral("allred")).pressAndClick();
    // alla3 overlaps allred in six pairs, so the picture shows stakes of both 5 and 10.
    fx.group(QStringLiteral("alla3")).pressAndClick();
    fx.board.single(8).pressAndClick();
    fx.board.pair(99).pressAndClick();
    shoot(QStringLiteral("staked"));
    fx.board.remove_card120_betting();
    // The result is written by hand before the wheel starts, so the pictures do not depend on a
    // draw.
    fx.game.card120_winindex1 = 2;
    fx.game.card120_winindex2 = 9;
    fx.game.card120_board.winAmount = 500;
    fx.game.card120_center_position = 2;
    fx.game.rotate_card120_wheel_fn();
    fx.f.clock.advance(3000);
    shoot(QStringLiteral("spinning"));
    // The pictures are taken 3.0, 8.6 and 11.6 seconds after the wheel starts. A change to the
    // wheel's timing means choosing these steps anew.
    fx.f.clock.advance(5600);
    shoot(QStringLiteral("landing"));
    fx.f.clock.advance(3000);
    shoot(QStringLiteral("win"));
    fx.game.display_card120_info_window();
    shoot(QStringLiteral("info"));
}

// Supplies main with the application object that fonts and painting need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(C120BoardTest)
#include "tst_c120_board.moc"
