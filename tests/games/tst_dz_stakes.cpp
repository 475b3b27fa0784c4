// The 12-card board's stakes without a scene: placing, groups, right presses, Clear, Random,
// Double Up, Repeat, the controls' looks and the bet's values.
#include "games/twelve/dz_stakes.h"

#include <QtTest>

#include <vector>

using games::twelve::dz::Effect;
using games::twelve::dz::Stakes;

namespace {

// The order is a contract: each value indexes stakes.cards, running jack, queen, king within
// hearts, spades, diamonds, clubs. The bet list places a card at 7 plus this number, so KC (11)
// lands at 18.
enum Card { JH, QH, KH, JS, QS, KS, JD, QD, KD, JC, QC, KC };
// Indexes stakes.groups and Stakes::kMembers, the four suits first and then the three ranks. These
// seven numbers are also the leading places of the 19-entry bet list, ahead of the cards.
enum Group { Hearts, Spades, Diamonds, Clubs, Jacks, Queens, Kings };

// Plays the part of the scene: it owns the balance, the clock, the random source and a log of
// effects, and hands them to Stakes through callbacks. Those callbacks capture this, so a Board
// has to stay where it was built; a copy's callbacks would still use the first one's fields.
struct Board {
    Stakes stakes;
    double balance = 1000;
    int seconds = 40;
    std::vector<Effect> effects;
    std::vector<int> draws; // the random picks, taken in turn

    // The callbacks are installed before Stakes is first used, and the coin is set last because
    // initialise() puts coinValue back to 5.
    explicit Board(double startBalance = 1000, double coin = 5) : balance(startBalance)
    {
        stakes.secondsLeft = [this] { return seconds; };
        stakes.effect = [this](Effect e) { effects.push_back(e); };
        // Once the list runs out each draw is 0, so a test need not script them all. The remainder
        // keeps a scripted number below n: a 9 asked for with n = 4 gives 1.
        stakes.randomBelow = [this](int n) {
            const int v = draws.empty() ? 0 : draws.front();
            if (!draws.empty())
                draws.erase(draws.begin());
            return v % n;
        };
        stakes.initialise();
        stakes.open(balance);
        stakes.coinValue = coin;
    }
    // Returns the stakes in Card order, so the result compares directly with a cardsWith() list.
    std::vector<double> values() const
    {
        std::vector<double> v;
        for (const auto &c : stakes.cards)
            v.push_back(c.value);
        return v;
    }
    // Counts from the Board's construction, or from the last effects.clear() where a test wants to
    // leave out the setup presses.
    int count(Effect e) const { return int(std::count(effects.begin(), effects.end(), e)); }
};

// Builds the twelve expected values, with 0 for each card not named. The pairs may come in any
// order, so the order in a test's list says nothing about the order of placing.
std::vector<double> cardsWith(std::initializer_list<std::pair<int, double>> staked)
{
    std::vector<double> v(12, 0);
    for (auto [card, value] : staked)
        v[std::size_t(card)] = value;
    return v;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test that places stakes builds its own Board, so no stake carries
// over from one row or test to the next.
class TestDzStakes : public QObject {
    Q_OBJECT

private slots:
    void lookups()
    {
        // The tens digit picks the suit and the units digit the rank, so the index is (tens - 1) *
        // 3 + units - 1: code 32 gives 2 * 3 + 1 = 7, which is QD.
        const int codes[12] = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(games::twelve::dz::dz_joker_pos_findingfN(codes[i]), std::optional<int>(i));
        // These sit just outside the valid digits: units 0 and 4, a fifth suit, zero and a
        // negative code. Each has to give an empty optional, not a neighbouring card.
        for (int bad : {0, 10, 14, 24, 44, 51, -11})
            QVERIFY(!games::twelve::dz::dz_joker_pos_findingfN(bad));
        // The pairs stand on both sides of each step: the picture changes at 2, 5, 10, 50, 100 and
        // 500. Values 0 and 1 share picture 1, so the picture alone can't tell an empty place from
        // a stake of 1.
        const std::pair<double, int> chips[] = {{0, 1},  {1, 1},  {2, 2},  {4, 2},   {5, 3},   {9, 3},   {10, 4},
                                                {49, 4}, {50, 5}, {99, 5}, {100, 6}, {499, 6}, {500, 7}, {9000, 7}};
        for (auto [value, picture] : chips)
            QCOMPARE(games::twelve::dz::chipPicture(value), picture);
        // Each card sits in its suit group and its rank group.
        for (int c = 0; c < 12; ++c) {
            int in = 0;
            for (int g = 0; g < 7; ++g)
                in += int(std::count(Stakes::kMembers[g].begin(), Stakes::kMembers[g].end(), c));
            // Exactly two memberships per card matter because a right press on a card lowers the
            // value of both its groups.
            QCOMPARE(in, 2);
            const auto &suit = Stakes::kMembers[Stakes::suitGroup(c)];
            const auto &rank = Stakes::kMembers[Stakes::rankGroup(c)];
            QVERIFY(std::count(suit.begin(), suit.end(), c) == 1 && std::count(rank.begin(), rank.end(), c) == 1);
        }
    }

    void placingGuard_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("coin");
        QTest::addColumn<double>("before");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("taken");
        // The rows pin down each limit from both sides. The coin may use up the whole balance, a
        // card may reach 10000 exactly (9998 + 2) but not pass it (9998 + 5), and placing needs
        // more than 10 seconds left.
        QTest::newRow("fits") << 100.0 << 5.0 << 0.0 << 40 << true;
        QTest::newRow("coin above balance") << 4.0 << 5.0 << 0.0 << 40 << false;
        QTest::newRow("coin equal to balance") << 5.0 << 5.0 << 0.0 << 40 << true;
        QTest::newRow("2 below cap, coin 2") << 100.0 << 2.0 << 9998.0 << 40 << true;
        QTest::newRow("2 below cap, coin 5") << 100.0 << 5.0 << 9998.0 << 40 << false;
        QTest::newRow("11 seconds") << 100.0 << 5.0 << 0.0 << 11 << true;
        QTest::newRow("10 seconds") << 100.0 << 5.0 << 0.0 << 10 << false;
    }
    void placingGuard()
    {
        QFETCH(double, balance);
        QFETCH(double, coin);
        QFETCH(double, before);
        QFETCH(int, seconds);
        QFETCH(bool, taken);
        Board b(balance, coin);
        b.seconds = seconds;
        // Writing the fields directly skips the total and the balance. That is why the total
        // expected below is the coin alone, 2 in the 9998 row, and not 10000.
        if (before > 0) {
            b.stakes.cards[QS].value = before;
            b.stakes.cards[QS].picture = 2;
        }
        QCOMPARE(b.stakes.pressCard(QS, b.balance), taken);
        QCOMPARE(b.stakes.cards[QS].value, taken ? before + coin : before);
        QCOMPARE(b.stakes.total, taken ? coin : 0.0);
        QCOMPARE(b.balance, taken ? balance - coin : balance);
        QCOMPARE(b.count(Effect::BetSound), taken ? 1 : 0);
        QCOMPARE(b.count(Effect::InfoCleared), taken ? 1 : 0);
        // A refused press may leave the list empty, and back() on an empty vector is undefined, so
        // the last coin is read only after a press that was taken.
        if (taken)
            QCOMPARE(b.stakes.cards[QS].coinArr.back(), coin);
    }

    void closedBoardTakesNothing()
    {
        Board b;
        b.stakes.close();
        QVERIFY(!b.stakes.pressCard(JH, b.balance));
        b.stakes.pressGroup(Hearts, b.balance);
        // The coin choice is locked along with the stakes: coinValue stays at 5.
        b.stakes.chooseCoin(100);
        b.stakes.doubleUp(b.balance);
        QCOMPARE(b.values(), cardsWith({}));
        QCOMPARE(b.stakes.groups[Hearts].value, 0.0);
        QCOMPARE(b.stakes.coinValue, 5.0);
        // The log was not cleared first, so this also shows that building the Board and closing it
        // raise no effect.
        QVERIFY(b.effects.empty());
    }

    void groupFeeding_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("groupBefore");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<double>("groupAfter");
        QTest::addColumn<std::vector<double>>("cards");
        QTest::addColumn<double>("balanceAfter");
        // One coin goes to JS and leaves 2, which can't pay for another jack. The group still
        // shows 5, the coin of the press, not the sum that reached its cards.
        QTest::newRow("balance 7 on jacks: spades first")
            << 7.0 << int(Jacks) << 0.0 << 40 << 5.0 << cardsWith({{JS, 5}}) << 2.0;
        // With less than one coin in the balance the group's own value doesn't move either.
        QTest::newRow("balance 4: nothing") << 4.0 << int(Jacks) << 0.0 << 40 << 0.0 << cardsWith({}) << 4.0;
        // 12 pays for two coins, and the hearts are fed king first, so JH is the one left out.
        QTest::newRow("hearts in member order")
            << 12.0 << int(Hearts) << 0.0 << 40 << 5.0 << cardsWith({{KH, 5}, {QH, 5}}) << 2.0;
        // The group's value stops at 10000 while its cards are checked on their own: four coins of
        // 5 bring the balance from 100 to 80.
        QTest::newRow("group at its cap still feeds") << 100.0 << int(Kings) << 10000.0 << 40 << 10000.0
                                                      << cardsWith({{KS, 5}, {KH, 5}, {KD, 5}, {KC, 5}}) << 80.0;
        // The time limit stops the cards but not the group's own value, so a group can show 5 with
        // no money staked behind it.
        QTest::newRow("10 seconds: the group grows, no card")
            << 100.0 << int(Queens) << 0.0 << 10 << 5.0 << cardsWith({}) << 100.0;
    }
    void groupFeeding()
    {
        QFETCH(double, balance);
        QFETCH(int, group);
        QFETCH(double, groupBefore);
        QFETCH(int, seconds);
        QFETCH(double, groupAfter);
        QFETCH(std::vector<double>, cards);
        QFETCH(double, balanceAfter);
        Board b(balance);
        b.seconds = seconds;
        if (groupBefore > 0) {
            b.stakes.groups[group].value = groupBefore;
            b.stakes.groups[group].coinArr = {groupBefore};
            b.stakes.groups[group].picture = 2;
        }
        b.stakes.pressGroup(group, b.balance);
        QCOMPARE(b.stakes.groups[group].value, groupAfter);
        QCOMPARE(b.stakes.groups[group].staked(), groupAfter > 0);
        QCOMPARE(b.values(), cards);
        QCOMPARE(b.balance, balanceAfter);
        // The total follows money placed on cards only. The group's value, whether set up
        // beforehand or grown by the press, never enters it.
        QCOMPARE(b.stakes.total, balance - balanceAfter);
    }

    void rightPressCardFollowsItsGroups()
    {
        Board b;
        // One press puts 5 on each of the three hearts, while the Hearts group itself shows a
        // single 5.
        b.stakes.pressGroup(Hearts, b.balance);
        QCOMPARE(b.stakes.total, 15.0);
        b.stakes.rightPressCard(KH, b.balance);
        QCOMPARE(b.values(), cardsWith({{QH, 5}, {JH, 5}}));
        QCOMPARE(b.stakes.cards[KH].picture, 1);
        QCOMPARE(b.stakes.total, 10.0);
        QCOMPARE(b.balance, 990.0);
        QCOMPARE(b.stakes.groups[Hearts].value, 0.0);
        QCOMPARE(b.stakes.groups[Hearts].picture, 1);
        // KH also belongs to Kings, which was never pressed. Taking 5 off its 0 has to stop at 0
        // and not give -5.
        QCOMPARE(b.stakes.groups[Kings].value, 0.0);
        QCOMPARE(b.stakes.groups[Kings].picture, 1);
        QCOMPARE(b.count(Effect::ClearSound), 1);
        // An empty card ignores the right press.
        b.effects.clear();
        b.stakes.rightPressCard(KH, b.balance);
        QVERIFY(b.effects.empty());
    }

    void groupValueNeverBelowZero()
    {
        Board b;
        b.stakes.coinValue = 10;
        b.stakes.pressGroup(Hearts, b.balance); // hearts shows 10, each heart 10
        b.stakes.coinValue = 50;
        b.stakes.pressCard(KH, b.balance);      // KH 60
        b.stakes.rightPressCard(KH, b.balance); // 50 off: hearts would fall to -40
        QCOMPARE(b.stakes.groups[Hearts].value, 0.0);
        QCOMPARE(b.stakes.groups[Hearts].picture, 1);
        // The coin list has to empty together with the value, or a later right press would find
        // coins the group no longer shows.
        QVERIFY(b.stakes.groups[Hearts].coinArr.empty());
        // A group's list follows its value: two placements, then a card's amount comes off.
        b.stakes.coinValue = 5;
        b.stakes.pressGroup(Spades, b.balance);
        b.stakes.pressGroup(Spades, b.balance); // spades 10, list 5 5
        b.stakes.rightPressCard(JS, b.balance); // 5 off
        QCOMPARE(b.stakes.groups[Spades].value, 5.0);
        QCOMPARE(b.stakes.groups[Spades].coinArr, std::vector<double>{5});
        // A group showing a value with an empty list goes to 0 on its right press.
        b.stakes.groups[Clubs].value = 20;
        b.stakes.groups[Clubs].picture = 2;
        b.stakes.groups[Clubs].coinArr.clear();
        b.stakes.rightPressGroup(Clubs, b.balance);
        QCOMPARE(b.stakes.groups[Clubs].value, 0.0);
        QCOMPARE(b.stakes.groups[Clubs].picture, 1);
    }

    void rightPressGroup()
    {
        Board b;
        // Four jacks cost 20 and three hearts 15, so the total is 35 and the balance 965 before
        // the right press. Taking 5 off each jack gives back 20, which makes the 15 and 985
        // checked below.
        b.stakes.pressGroup(Jacks, b.balance);  // jacks 5, every jack 5
        b.stakes.pressGroup(Hearts, b.balance); // hearts 5, JH 10
        b.effects.clear();
        // The jacks group shows empty now, yet still takes the last coin off each staked member.
        b.stakes.groups[Jacks].empty();
        b.stakes.rightPressGroup(Jacks, b.balance);
        QCOMPARE(b.values(), cardsWith({{KH, 5}, {QH, 5}, {JH, 5}}));
        QCOMPARE(b.stakes.groups[Hearts].value, 5.0); // the members' other groups keep theirs
        QCOMPARE(b.stakes.total, 15.0);
        QCOMPARE(b.balance, 985.0);
        // One sound for the whole group, although four cards changed.
        QCOMPARE(b.count(Effect::ClearSound), 1);
        // A right press on an empty group plays the sound and changes no stake.
        b.stakes.rightPressGroup(Kings, b.balance);
        // KH's 5 has come off, as it was the only king with a stake. The group's own value of 0
        // doesn't hold back its members.
        QCOMPARE(b.values(), cardsWith({{QH, 5}, {JH, 5}}));
        QCOMPARE(b.count(Effect::ClearSound), 2);
    }

    void clearKeepsTheSnapshot()
    {
        Board b;
        b.stakes.pressGroup(Diamonds, b.balance);
        // Copies each card's value into rebet and the total into previousTotal. It has to run
        // before clear(), which zeroes the values it reads.
        b.stakes.takeSnapshot();
        b.stakes.clear(b.balance);
        QCOMPARE(b.values(), cardsWith({}));
        QCOMPARE(b.stakes.groups[Diamonds].picture, 1);
        // clear() pays the stakes back: the 15 placed on the diamonds returns to the balance.
        QCOMPARE(b.balance, 1000.0);
        QCOMPARE(b.stakes.total, 0.0);
        QCOMPARE(b.stakes.previousTotal, 15.0);
        QCOMPARE(b.stakes.cards[KD].rebet, 5.0);
        QCOMPARE(b.count(Effect::ClickSound), 1);
        QVERIFY(!b.stakes.controls.clearOn && !b.stakes.controls.buyOn);
        // Clear with nothing staked still clicks.
        b.stakes.clear(b.balance);
        QCOMPARE(b.count(Effect::ClickSound), 2);
    }

    void random_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("coin");
        QTest::addColumn<int>("staked");
        QTest::newRow("4 of plenty") << 4 << 1000.0 << 5.0 << 4;
        QTest::newRow("10 of plenty") << 10 << 1000.0 << 5.0 << 10;
        // 15 / 5 pays for three coins, so the picks stop at three cards although ten were asked
        // for.
        QTest::newRow("10 with three coins") << 10 << 15.0 << 5.0 << 3;
        QTest::newRow("coin above the balance") << 6 << 4.0 << 5.0 << 0;
    }
    void random()
    {
        QFETCH(int, count);
        QFETCH(double, balance);
        QFETCH(double, coin);
        QFETCH(int, staked);
        Board b(balance, coin);
        b.stakes.cards[KC].value = 0; // nothing before
        // The repeated 3s and 0s are there to provoke a double pick. A card chosen twice would
        // hold two coins and fail the check in the loop below.
        b.draws = {7, 3, 3, 0, 9, 1, 2, 4, 0, 0};
        b.stakes.random(count, b.balance);
        int cards = 0;
        for (const auto &c : b.stakes.cards) {
            QVERIFY(c.value == 0 || c.value == coin); // distinct cards, one coin each
            cards += c.value > 0;
        }
        QCOMPARE(cards, staked);
        QCOMPARE(b.stakes.total, staked * coin);
        QCOMPARE(b.balance, balance - staked * coin);
        QCOMPARE(b.stakes.controls.buyOn, staked > 0);
        QCOMPARE(b.stakes.controls.clearOn, staked > 0);
        // Unlike clear(), doubleUp() and repeat(), random() raises no click of its own.
        QCOMPARE(b.count(Effect::ClickSound), 0);
    }

    void randomRefundsFirst()
    {
        // Two coins on JH and two on spades use up all 20, the third spade going without. Random
        // can place four new coins only if those 20 come back first.
        Board b(20);
        b.stakes.pressCard(JH, b.balance);
        b.stakes.pressCard(JH, b.balance);
        b.stakes.pressGroup(Spades, b.balance);
        QCOMPARE(b.balance, 0.0);
        b.stakes.random(4, b.balance);
        QCOMPARE(b.stakes.total, 20.0);
        QCOMPARE(b.balance, 0.0);
        QCOMPARE(b.stakes.groups[Spades].value, 0.0);
    }

    void doubleUp_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<std::vector<double>>("before");
        QTest::addColumn<std::vector<double>>("after");
        const auto hundred = cardsWith({{JH, 100}});
        // The balance must be strictly more than twice the total, though doubling costs just the
        // total once: 200 against 100 is refused, while 201 passes and leaves 101.
        QTest::newRow("balance twice the total: refused") << 200.0 << hundred << hundred;
        QTest::newRow("balance above twice: done") << 201.0 << hundred << cardsWith({{JH, 200}});
        // A card doubles only up to 2500. The total of 5500 needs more than 11000, which 20000
        // covers, and just KD's 2500 is added.
        QTest::newRow("above 2500 kept, 2500 doubled")
            << 20000.0 << cardsWith({{QS, 3000}, {KD, 2500}}) << cardsWith({{QS, 3000}, {KD, 5000}});
    }
    void doubleUp()
    {
        QFETCH(double, balance);
        QFETCH(std::vector<double>, before);
        QFETCH(std::vector<double>, after);
        Board b(balance);
        double total = 0;
        for (int i = 0; i < 12; ++i) {
            b.stakes.cards[i].value = before[i];
            if (before[i] > 0) {
                // The list is filled to match the value, since a right press takes off the list's
                // last entry.
                b.stakes.cards[i].coinArr = {before[i]};
                b.stakes.cards[i].picture = 2;
            }
            total += before[i];
        }
        b.stakes.total = total;
        b.stakes.doubleUp(b.balance);
        QCOMPARE(b.values(), after);
        double added = 0;
        for (int i = 0; i < 12; ++i)
            added += after[i] - before[i];
        QCOMPARE(b.stakes.total, total + added);
        QCOMPARE(b.balance, balance - added);
        // The click is heard in the refused row too.
        QCOMPARE(b.count(Effect::ClickSound), 1);
        // A right press takes the doubled amount off as one.
        for (int i = 0; i < 12; ++i)
            if (after[i] != before[i]) {
                // Doubling adds the old value to the coin list as a single entry, so 200 drops
                // straight back to 100 whatever coins built it up.
                b.stakes.rightPressCard(i, b.balance);
                QCOMPARE(b.stakes.cards[i].value, before[i]);
            }
    }

    void repeat_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("staked");
        QTest::addColumn<bool>("laid");
        QTest::newRow("laid") << 100.0 << 40 << false << true;
        // Repeat accepts a balance equal to the total, where Double Up asks for more than twice
        // it.
        QTest::newRow("balance equal to the total") << 15.0 << 40 << false << true;
        QTest::newRow("balance short") << 14.0 << 40 << false << false;
        QTest::newRow("10 seconds") << 100.0 << 10 << false << false;
        QTest::newRow("stakes on the board") << 100.0 << 40 << true << false;
    }
    void repeat()
    {
        QFETCH(double, balance);
        QFETCH(int, seconds);
        QFETCH(bool, staked);
        QFETCH(bool, laid);
        Board b(balance);
        // Stands in for takeSnapshot(): the rebet amounts have to add up to previousTotal, 10 + 5
        // = 15.
        b.stakes.cards[QH].rebet = 10;
        b.stakes.cards[KC].rebet = 5;
        b.stakes.previousTotal = 15;
        // The Board already opened once with no snapshot. Opening again makes Stakes weigh the new
        // previousTotal against the balance, which decides whether Repeat is shown.
        b.stakes.open(b.balance);
        QCOMPARE(b.stakes.controls.repeatShown, balance >= 15);
        if (staked) {
            // A coin of 1 leaves 99, still plenty for the 15, so the refusal can only come from
            // the stake on the board.
            b.stakes.coinValue = 1;
            b.stakes.pressCard(JD, b.balance);
        }
        b.seconds = seconds;
        // Read after the JD press, so that coin isn't mistaken for something repeat() took.
        const double before = b.balance;
        b.stakes.repeat(b.balance);
        QCOMPARE(b.count(Effect::ClickSound), 1);
        QVERIFY(!b.stakes.controls.repeatShown);
        if (laid) {
            QCOMPARE(b.values(), cardsWith({{QH, 10}, {KC, 5}}));
            // The amount returns as one entry, not as the coins it was first built from, so one
            // right press would take off all 10.
            QCOMPARE(b.stakes.cards[QH].coinArr, std::vector<double>{10});
            QCOMPARE(b.stakes.total, 15.0);
            QCOMPARE(b.balance, before - 15);
            for (const auto &g : b.stakes.groups)
                QCOMPARE(g.value, 0.0);
        } else {
            QCOMPARE(b.balance, before);
            QCOMPARE(b.stakes.cards[QH].value, 0.0);
        }
    }

    void controls()
    {
        Board b(10);
        b.stakes.previousTotal = 10;
        b.stakes.open(b.balance);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(b.stakes.controls, (games::twelve::dz::Controls{false, false, true, false, true}));
        b.stakes.pressCard(JH, b.balance); // total 5, balance 5: Double Up offered
        QCOMPARE(b.stakes.controls, (games::twelve::dz::Controls{true, true, false, true, false}));
        b.stakes.pressCard(QH, b.balance); // total 10, balance 0
        // The second coin brings the balance to 0, below the total of 10, and the first flag goes
        // off.
        QCOMPARE(b.stakes.controls, (games::twelve::dz::Controls{false, true, false, true, false}));
        b.stakes.close();
        QCOMPARE(b.stakes.controls, (games::twelve::dz::Controls{false, false, false, false, false}));
        // Opening without a snapshot the balance covers leaves the shared place as it was.
        Board c(10);
        c.stakes.previousTotal = 50;
        c.stakes.open(c.balance);
        QCOMPARE(c.stakes.controls, (games::twelve::dz::Controls{}));
    }

    void coinChoice()
    {
        Board b;
        b.stakes.chooseCoin(100);
        QCOMPARE(b.stakes.coinValue, 100.0);
        QCOMPARE(b.count(Effect::CoinSound), 1);
        // initialise() drops the player's coin choice and goes back to 5.
        b.stakes.initialise();
        QCOMPARE(b.stakes.coinValue, 5.0);
    }

    void restoreAndBetValues()
    {
        Board b;
        b.stakes.close();
        // Seven group places come before the twelve cards, so index 8 is QH (7 + 1) and index 18
        // is KC (7 + 11).
        std::vector<double> sent(19, 0);
        sent[8] = 5;
        sent[18] = 10;
        sent[0] = 99; // a group entry is never restored
        // Restoring works on a closed board and takes the total as given. The balance isn't
        // charged, as the check for 1000 below shows.
        b.stakes.restore(15, sent);
        QCOMPARE(b.values(), cardsWith({{QH, 5}, {KC, 10}}));
        QCOMPARE(b.stakes.cards[KC].coinArr, std::vector<double>{10});
        QCOMPARE(b.stakes.total, 15.0);
        QCOMPARE(b.balance, 1000.0);
        QCOMPARE(QString::fromStdString(b.stakes.betValuesText()),
                 QStringLiteral("[0,0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,0,10]"));
        // Missing entries count as 0.
        b.stakes.restore(5, {0, 0, 0, 0, 0, 0, 0, 5});
        // The short list ends at index 7, JH. QH and KC from the first call are gone, so restore()
        // replaces the stakes and doesn't add to them.
        QCOMPARE(b.values(), cardsWith({{JH, 5}}));
        // Group values never reach the bet.
        Board c;
        c.stakes.pressGroup(Hearts, c.balance);
        const auto v = c.stakes.betValues();
        QCOMPARE(v.size(), std::size_t(19));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(v[std::size_t(i)], 0.0);
        QCOMPARE(v[7] + v[8] + v[9], 15.0);
    }

    void resetKeepsTheSnapshot()
    {
        Board b;
        b.stakes.pressCard(KS, b.balance);
        b.stakes.takeSnapshot();
        // reset() is given no balance, so unlike clear() it is not a refund. It drops the stakes
        // and leaves what Repeat needs, while initialise() wipes that as well.
        b.stakes.reset();
        QCOMPARE(b.stakes.total, 0.0);
        QCOMPARE(b.stakes.cards[KS].value, 0.0);
        QCOMPARE(b.stakes.cards[KS].rebet, 5.0);
        QCOMPARE(b.stakes.previousTotal, 5.0);
        b.stakes.initialise();
        QCOMPARE(b.stakes.previousTotal, 0.0);
        QCOMPARE(b.stakes.cards[KS].rebet, 0.0);
    }
};

// Runs the tests with a core application only, so no display is needed. The moc include has to
// follow because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestDzStakes)
#include "tst_dz_stakes.moc"
