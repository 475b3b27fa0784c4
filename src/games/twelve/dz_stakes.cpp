/*
 * Keeps the stakes on the twelve cards and their suit and rank groups, and says which of the
 * board's buttons are on. The balance belongs to the caller and comes in by reference; what goes
 * onto the cards leaves it and enters the total, and the reverse when stakes are given back.
 * Single coins, groups and random picks all go through placeCoin, which holds the limits, while
 * doubling and repeating write the cells themselves. Repeat works from a snapshot, so that has to
 * be taken before the stakes are emptied. Sounds and screen changes are only reported as effects.
 */
#include "games/twelve/dz_stakes.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>
#include <sstream>

namespace games::twelve::dz {

// The numbers are card positions. Each card stands in one suit row and one rank row: card 4, the
// queen of spades, is in groups 1 and 5. giveBackLast depends on this pairing.
const std::array<std::vector<int>, kGroups> Stakes::kMembers{{
    {2, 1, 0},     // hearts: KH QH JH
    {5, 4, 3},     // spades
    {8, 7, 6},     // diamonds
    {11, 10, 9},   // clubs
    {3, 0, 6, 9},  // jacks: JS JH JD JC
    {4, 1, 7, 10}, // queens
    {5, 2, 8, 11}, // kings
}};

// Position 0 is a real card, so an unknown code has to be told apart by the empty result and not
// by a zero.
std::optional<int> dz_joker_pos_findingfN(int cardCode)
{
    const auto it = std::find(dz_historyRef.begin(), dz_historyRef.end(), cardCode);
    if (it == dz_historyRef.end())
        return std::nullopt;
    return int(it - dz_historyRef.begin());
}

int chipPicture(double value)
{
    int picture = 1;
    for (std::size_t i = 1; i < Stakes::kCoins.size(); ++i)
        if (value >= Stakes::kCoins[i])
            picture = int(i) + 1;
    return picture;
}

// Applied after each sum so that binary fractions do not pile up: 0.1 + 0.2 becomes 0.3 again, and
// a stake taken back in full compares equal to 0.
double cents(double amount)
{
    return std::round(amount * 100) / 100;
}

std::string plainNumber(double amount)
{
    std::ostringstream out;
    // The default number format drops trailing zeros, so 12.50 gives 12.5 and 5.00 gives 5.
    out << std::setprecision(15) << cents(amount);
    return out.str();
}

// The cap and the rebet amount are left alone, so an emptied cell can still be repeated.
void Cell::empty()
{
    value = 0;
    coinArr.clear();
    picture = 1;
}

void Stakes::chooseCoin(double worth)
{
    if (!open_)
        return;
    report(Effect::CoinSound);
    coinValue = worth;
}

// Lays one coin of the chosen worth, or returns false with nothing changed. It does not look at
// open_ itself; pressGroup and random do so before they get here.
bool Stakes::placeCoin(int card, double &balance)
{
    Cell &c = cards[card];
    const double k = coinValue;
    // A coin equal to the whole balance still goes through, and so does a stake that lands exactly
    // on the cap. At 11 seconds a coin is taken, at 10 no longer.
    if (k > balance || c.value + k > c.maxValue || seconds() <= 10)
        return false;
    c.picture = 2;
    c.value = cents(c.value + k);
    report(Effect::BetSound);
    c.coinArr.push_back(k);
    total = cents(total + k);
    balance = cents(balance - k);
    report(Effect::InfoCleared);
    controls.repeatOn = false;
    if (total > 0 && total <= balance) {
        controls.doubleUpOn = true;
        controls.repeatShown = false;
    } else {
        controls.doubleUpOn = false;
    }
    controls.clearOn = controls.buyOn = total > 0;
    return true;
}

// The group's own value is only for show; the money is counted on its members. A coin of 5 on a
// suit shows 5 on the group and adds 15 to the total. A member that refuses does not stop the
// others: with a balance of 12 only two of them get their coin.
void Stakes::groupPlacement(int group, double &balance)
{
    Cell &g = groups[group];
    const double k = coinValue;
    if (k <= balance && g.value + k <= g.maxValue) {
        g.picture = 2;
        g.value = cents(g.value + k);
        g.coinArr.push_back(k);
    }
    for (int member : kMembers[group])
        placeCoin(member, balance);
}

void Stakes::pressGroup(int group, double &balance)
{
    if (open_)
        groupPlacement(group, balance);
}

// The card must have at least one coin in its list. groupsFollow is false when the press was on a
// group, which has then lowered its own value already.
void Stakes::giveBackLast(int card, double &balance, bool groupsFollow)
{
    Cell &c = cards[card];
    const double a = c.coinArr.back();
    total = cents(total - a);
    balance = cents(balance + a);
    c.value = cents(c.value - a);
    if (groupsFollow) {
        for (int gi : {suitGroup(card), rankGroup(card)}) {
            Cell &g = groups[gi];
            if (!g.staked())
                continue;
            g.value = cents(g.value - a);
            // The list keeps adding up to the shown value: the amount comes off its last entries.
            double left = a;
            // The amount can be larger than the group's last coin. Taking 7 from a list of 5 and 5
            // removes the last one and leaves 3 of the other.
            while (left > 0 && !g.coinArr.empty()) {
                const double part = std::min(left, g.coinArr.back());
                g.coinArr.back() = cents(g.coinArr.back() - part);
                left = cents(left - part);
                if (g.coinArr.back() <= 0)
                    g.coinArr.pop_back();
            }
        }
        for (int gi : {suitGroup(card), rankGroup(card)})
            if (groups[gi].value <= 0)
                groups[gi].empty();
    }
    c.coinArr.pop_back();
    if (c.value <= 0)
        c.empty();
}

void Stakes::rightPressCard(int card, double &balance)
{
    if (!open_)
        return;
    Cell &c = cards[card];
    if (!c.staked() || c.value <= 0)
        return;
    if (!c.coinArr.empty()) {
        report(Effect::ClearSound);
        giveBackLast(card, balance, true);
    }
    refreshControls(balance);
}

void Stakes::rightPressGroup(int group, double &balance)
{
    if (!open_)
        return;
    report(Effect::ClearSound);
    Cell &g = groups[group];
    if (g.staked() && g.value > 0) {
        if (g.coinArr.empty()) {
            g.value = 0;
        } else {
            g.value = cents(g.value - g.coinArr.back());
            g.coinArr.pop_back();
        }
        if (g.value <= 0)
            g.empty();
    }
    for (int member : kMembers[group]) {
        const Cell &m = cards[member];
        // Members without a coin are passed over, because giveBackLast reads the last entry of the
        // list.
        if (m.staked() && m.value > 0 && !m.coinArr.empty())
            giveBackLast(member, balance, false);
    }
    refreshControls(balance);
}

void Stakes::emptyAll()
{
    for (Cell &c : cards)
        c.empty();
    for (Cell &g : groups)
        g.empty();
}

void Stakes::clear(double &balance)
{
    if (!open_)
        return;
    report(Effect::ClickSound);
    // The total goes back in one sum, so it must always match what lies on the cards.
    balance = cents(balance + total);
    total = 0;
    emptyAll();
    refreshControls(balance);
}

void Stakes::random(int count, double &balance)
{
    if (!open_)
        return;
    // Earlier stakes are given back first: a random pick replaces them and does not add to them.
    balance = cents(balance + total);
    total = 0;
    emptyAll();
    std::vector<int> pool(kCards);
    std::iota(pool.begin(), pool.end(), 0);
    bool placed = false;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        // Each drawn card leaves the pool, so none comes twice and a count above twelve ends with
        // the pool. randomBelow must return 0 up to one less than its argument; without it the
        // cards are taken in order from 0.
        const int at = randomBelow ? randomBelow(int(pool.size())) : 0;
        const int card = pool[at];
        pool.erase(pool.begin() + at);
        // The call stands before the or, so it still runs after an earlier card has been placed.
        placed = placeCoin(card, balance) || placed;
    }
    // placeCoin sets the buttons only when it succeeds; with nothing placed the total is 0 and
    // they are turned off here.
    if (!placed)
        controls.clearOn = controls.buyOn = false;
}

void Stakes::doubleUp(double &balance)
{
    if (!open_)
        return;
    report(Effect::ClickSound);
    if (balance > 2 * total && total > 0) {
        for (Cell &c : cards) {
            if (c.value <= 0 || c.value > kDoubleUpAbove)
                continue;
            const double v = c.value;
            balance = cents(balance - v);
            total = cents(total + v);
            c.picture = 2;
            // The doubling goes in as a coin of its own: a cell of 15 becomes 30, and a right
            // press brings it back to 15.
            c.coinArr.push_back(v);
            c.value = cents(v * 2);
        }
    }
    refreshControls(balance);
}

void Stakes::repeat(double &balance)
{
    if (!open_)
        return;
    report(Effect::ClickSound);
    // Repeats only onto an empty board, and only when the balance covers the whole former total,
    // so a snapshot is never laid in part.
    if (previousTotal > 0 && previousTotal <= balance && seconds() >= kOpenSeconds && total == 0) {
        total = previousTotal;
        balance = cents(balance - previousTotal);
        for (Cell &c : cards) {
            c.value = c.rebet;
            if (c.value > 0) {
                // The whole stake counts as one coin, so a single right press takes it off again.
                c.coinArr.push_back(c.value);
                c.picture = 2;
            }
        }
    }
    refreshControls(balance);
}

void Stakes::refreshControls(double balance)
{
    controls.doubleUpOn = total > 0 && total <= balance;
    controls.repeatShown = false;
    controls.clearOn = controls.buyOn = total > 0;
}

// Stakes are left as they are. Repeat is offered only when the last snapshot can be paid; the
// other buttons wait for the first coin.
void Stakes::open(double balance)
{
    open_ = true;
    controls.doubleUpOn = controls.clearOn = controls.repeatOn = controls.buyOn = false;
    if (previousTotal > 0 && previousTotal <= balance) {
        controls.repeatOn = true;
        controls.repeatShown = true;
    }
}

void Stakes::close()
{
    open_ = false;
    controls.doubleUpOn = controls.clearOn = controls.repeatOn = controls.buyOn = false;
}

// Unlike reset, this also forgets the snapshot, so there is nothing to repeat afterwards.
void Stakes::initialise()
{
    coinValue = 5;
    for (Cell &c : cards) {
        c.empty();
        c.maxValue = kCellCap;
        c.rebet = 0;
    }
    for (Cell &g : groups) {
        g.empty();
        g.maxValue = kCellCap;
    }
    previousTotal = 0;
    controls = Controls{};
}

// The snapshot stays, which lets Repeat work after the board has been emptied.
void Stakes::reset()
{
    emptyAll();
    total = 0;
}

void Stakes::restore(double totalSent, const std::vector<double> &allBets)
{
    total = cents(totalSent);
    for (int i = 0; i < kCards; ++i) {
        Cell &c = cards[i];
        // Cards start at entry 7 of the list, so card 3 is read from entry 10. A list that is too
        // short gives 0 for the cards it lacks.
        const std::size_t at = std::size_t(7 + i);
        c.value = at < allBets.size() ? cents(allBets[at]) : 0;
        c.coinArr.clear();
        if (c.value > 0) {
            c.coinArr.push_back(c.value);
            c.picture = 2;
        }
    }
}

// An empty board is recorded too: the former total becomes 0 and Repeat is not offered.
void Stakes::takeSnapshot()
{
    previousTotal = total;
    for (Cell &c : cards)
        c.rebet = c.value;
}

// Uses the same layout that restore reads: seven entries that stay 0, then the twelve cards.
std::array<double, 19> Stakes::betValues() const
{
    std::array<double, 19> values{};
    for (int i = 0; i < kCards; ++i)
        values[std::size_t(7 + i)] = cards[i].value;
    return values;
}

// With 5 on card 0 alone the text is seven zeros, a 5 and eleven zeros, parted by commas within
// square brackets.
std::string Stakes::betValuesText() const
{
    std::string text = "[";
    const auto values = betValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += ',';
        text += plainNumber(values[i]);
    }
    return text + "]";
}

} // namespace games::twelve::dz
