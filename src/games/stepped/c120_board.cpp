/*
 * Handles the stakes of the board from the press of a cell or group to the lock. A press places
 * one coin and starts a hold timer that places more until the button is released, the pointer
 * leaves or the board locks; groups do this through the same placing step as their member cells.
 * The elements come from build, after which setup links groups to cells,
 * card120_Initialize_betPositions empties or restores the cells, and add_card120_betting and
 * remove_card120_betting switch the handlers on and off.
 */
#include "games/stepped/c120_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"

namespace games::stepped {

using scene::Event;
using ui::BetCell;

namespace c120 {

// Until build has run, the cell arrays hold null pointers and the list of groups is empty, so the
// loops over cells must not run before it.
Board::Board(context::GameContext &client) : StakeBoard(client, {std::begin(kCoinValues), std::end(kCoinValues)})
{ }

Board::~Board() = default;

void Board::forEachCell(const std::function<void(BetCell &)> &f)
{
    for (SingleCell *c : singles_)
        f(*c);
    for (PairCell *c : pairs_)
        f(*c);
}

void Board::forEachGroup(const std::function<void(ui::BetGroup &)> &f)
{
    for (Group *g : groups_)
        f(*g);
}

Group *Board::group(const QString &name)
{
    for (Group *g : groups_)
        if (g->objectName() == name)
            return g;
    // Null when no group has the name; the caller has to test for it.
    return nullptr;
}

QList<double> Board::doubleBets() const
{
    QList<double> out;
    for (const PairCell *c : pairs_)
        out << c->value;
    return out;
}

QList<double> Board::singleBets() const
{
    QList<double> out;
    for (const SingleCell *c : singles_)
        out << c->value;
    return out;
}

void Board::resetStartValues()
{
    resetSharedValues();
    tempRandom_Array.clear();
    groupHold_.retire();
}

void Board::setup()
{
    platform::Clock &clock = client_.clock();
    cellHold_.make(clock, kHoldMs);
    groupHold_.make(clock, kHoldMs);
    totalBet = 0;
    previousTotal = 0;
    updateTexts();

    cardNames120 = games::stepped::c120::cardNames120();
    card120_row_col_arr = groups_;
    const auto &specs = groups();
    for (int g = 0; g < kGroups; ++g) {
        // Emptied first because setup can run again: a member listed twice would take two coins at
        // each press of its group.
        groups_[g]->members.clear();
        for (int member : specs[g].members)
            groups_[g]->members.push_back(pairs_[member]);
    }

    coinValue = 2;
    armCoins();
    coin(2).setLook(2);
}

// ---- placing, holding, removing

bool Board::card120_bettingStarts(BetCell &cell)
{
    // The popup goes away at any attempt to stake, even one that is then refused.
    if (hooks.hideWinPopup)
        hooks.hideWinPopup();
    // A refused coin ends here, leaving the texts as they are; the result tells the caller whether
    // the coin was placed.
    if (!ui::placeCoin(cell, coinValue, balance(), totalBet))
        return false;
    client_.sounds().bet_snd.play();
    updateTexts();
    info_->setText(QString());
    winText_->setText(QString());
    return true;
}

void Board::card120_Betting(BetCell &cell)
{
    client_.sounds().coin_snd.play();
    card120_bettingStarts(cell);
    // The first coin falls at once and the timer only adds to it. The callback asks the timer
    // which cell is held and does nothing when there is none.
    cellHold_.restart(&cell, [this] {
        if (BetCell *held = card120_bettingObject())
            card120_bettingStarts(*held);
    });
}

void Board::card120_row_column_bet_fn(Group &g)
{
    card120RowcolumnBetting(g);
    groupHold_.restart(&g, [this] {
        if (Group *held = card120_RowColbettingObject())
            card120RowcolumnBetting(*held);
    });
}

void Board::card120RowcolumnBetting(Group &g)
{
    const double k = coinValue;
    // The shown value sees the balance before any member is staked.
    if (k <= balance() && g.value + k <= g.maxValue) {
        // The group shows coins per press, not the sum over its members: two presses with a coin
        // of 5 show 10, however many cells took a coin.
        g.value = ui::cents(g.value + k);
        g.drawStaked();
    }
    // Each member is tried on its own, so a refusal at one cell does not keep the others from
    // being staked.
    for (BetCell *member : g.members)
        card120_bettingStarts(*member);
}

void Board::card120_row_cln_betRemove_fn(Group &g)
{
    // Takes back whatever the members hold, including stakes placed on them singly or through
    // another group that shares them. Cells not drawn as staked are passed over.
    for (BetCell *member : g.members) {
        if (member->look() == 2 && member->value > 0) {
            ui::takeBack(*member, balance(), totalBet);
            updateTexts();
        }
    }
    g.value = 0;
    g.drawEmpty();
    client_.sounds().clear_sound.play();
}

// ---- stake actions

void Board::resetCells(bool forgetRebet)
{
    for (int i = 0; i < kPairs; ++i) {
        PairCell &c = *pairs_[i];
        // The name must be set before drawEmpty, which copies it into the visible text. value()
        // gives an empty name if the list is too short.
        c.string_no = cardNames120.value(i);
        c.maxvalue = kCap;
        c.value = 0;
        if (forgetRebet)
            c.rebetvalue = 0;
        c.point_type = PointType::Pair;
        c.drawEmpty();
    }
    for (int j = 0; j < kBaharCards; ++j) {
        SingleCell &c = *singles_[j];
        c.maxvalue = kCap;
        c.value = 0;
        // The rebet value outlives an ordinary clearing and is dropped only when the caller asks
        // for it.
        if (forgetRebet)
            c.rebetvalue = 0;
        c.point_type = PointType::Single;
        c.nameId = baharCard(j);
        c.drawEmpty();
    }
    for (Group *g : groups_) {
        g->maxValue = kCap;
        g->value = 0;
        g->point_type = PointType::Group;
        g->drawEmpty();
    }
}

void Board::emptyCells()
{
    // The balance is not touched: stakes dropped here are not given back.
    resetCells(false);
    totalBet = 0;
    updateTexts();
}

void Board::card120_Double_Up()
{
    client_.sounds().click_sound.play();
    // Cells are doubled one by one, singles before pairs, so the singles have first claim on a
    // balance that does not cover everything. A cell that cannot double is skipped and the walk
    // goes on.
    forEachCell([this](BetCell &c) {
        if (!ui::doubleStake(c, balance(), totalBet))
            return;
        updateTexts();
        info_->setText(QString());
        winText_->setText(QString());
    });
    // The groups follow the cells and are tested against what the doubling has left: a group
    // showing 20 stays at 20 if the balance is down to 15.
    for (Group *g : groups_) {
        const double v = g->value;
        if (v > 0 && 2 * v <= g->maxValue && v <= balance()) {
            g->value = ui::cents(2 * v);
            g->drawStaked();
        }
    }
}

void Board::card120_random_bet_fn()
{
    tempRandom_Array.clear();
    // Only pair cells without a stake enter the pool; singles are never picked.
    for (int i = 0; i < kPairs; ++i)
        if (pairs_[i]->value == 0)
            tempRandom_Array.push_back(i);
    if (tempRandom_Array.empty())
        return;
    client_.sounds().coin_snd.play();
    // The random number is a place in the pool, not a cell number: with pt0 and pt1 staked, the
    // pool starts 2, 3 and place 1 means pt3.
    const int at = client_.services().random.below(static_cast<int>(tempRandom_Array.size()));
    card120_bettingStarts(*pairs_[tempRandom_Array[at]]);
}

void Board::card120_Bet_Send_fn()
{
    if (hooks.purchaseTicket)
        hooks.purchaseTicket();
}

// ---- open and lock

void Board::armCell(BetCell &cell)
{
    cell.on(Event::Press, [this, &cell] { card120_Betting(cell); });
    cell.on(Event::RightPress, [this, &cell] { takeBackStake(cell); });
    cell.on(Event::Release, [this, &cell] { cellHold_.stopFor(&cell); });
    // Leave ends the hold as Release does, or coins would keep falling on a cell the pointer has
    // already left.
    cell.on(Event::Leave, [this, &cell] { cellHold_.stopFor(&cell); });
}

void Board::armGroup(Group &g)
{
    g.on(Event::Press, [this, &g] { card120_row_column_bet_fn(g); });
    g.on(Event::RightPress, [this, &g] { card120_row_cln_betRemove_fn(g); });
    g.on(Event::Release, [this, &g] { groupHold_.stopFor(&g); });
    g.on(Event::Leave, [this, &g] { groupHold_.stopFor(&g); });
}

void Board::add_card120_betting()
{
    forEachCell([this](BetCell &c) { armCell(c); });
    for (Group *g : groups_)
        armGroup(*g);
    buyBtn_->on(Event::Press, [this] { card120_Bet_Send_fn(); });
    doubleBtn_->on(Event::Press, [this] { card120_Double_Up(); });
    previousBtn_->on(Event::Press, [this] { repeat(); });
    clearBtn_->on(Event::Press, [this] { clearAll(); });
    random_->on(Event::Press, [this] { card120_random_bet_fn(); });
    buyBtn_->setLook(1);
    doubleBtn_->setLook(2);
    previousBtn_->setLook(1);
    clearBtn_->setLook(1);
    random_->setLook(1);
    open_ = true;
}

void Board::disarmAll()
{
    auto off = [](scene::Element &e) {
        // These are the four events that armCell and armGroup set; an event added there has to be
        // added here too, or it stays live on a locked board.
        for (Event ev : {Event::Press, Event::RightPress, Event::Release, Event::Leave})
            e.off(ev);
    };
    forEachCell(off);
    for (Group *g : groups_)
        off(*g);
    for (scene::Element *e : {buyBtn_, doubleBtn_, previousBtn_, clearBtn_, random_})
        e->off(Event::Press);
}

void Board::remove_card120_betting()
{
    open_ = false;
    disarmAll();
    for (scene::Element *e : {buyBtn_, doubleBtn_, previousBtn_, clearBtn_, random_})
        e->setLook(2);
    // The Release and Leave handlers are gone by now, so a button still held down could no longer
    // end its hold. Without these stops the timer would go on placing coins after the lock.
    cellHold_.stop();
    groupHold_.stop();
}

// ---- the entry's reset and restore

bool Board::card120_Initialize_betPositions(const SentStakes &sent)
{
    resetCells(true);
    if (!(sent.card120_totalLast_bet > 0))
        return false;
    // Stakes already sent: shown as they were, while the running total stays 0 so that the lock
    // sends nothing again.
    totalText_->setText(ui::plainNumber(sent.card120_totalLast_bet));
    for (int i = 0; i < kPairs; ++i) {
        const double stake = ui::cents(sent.card120_double_bets.value(i));
        if (stake > 0) {
            // Written straight into the cell and not through card120_bettingStarts, so neither the
            // balance nor totalBet moves for a stake that was already sent.
            pairs_[i]->value = stake;
            pairs_[i]->drawStaked();
        }
    }
    for (int j = 0; j < kBaharCards; ++j) {
        const double stake = ui::cents(sent.card120_single_bets.value(j));
        if (stake > 0) {
            singles_[j]->value = stake;
            singles_[j]->drawStaked();
        }
    }
    return true;
}

} // namespace c120

} // namespace games::stepped
