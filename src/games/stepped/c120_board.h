#pragma once

#include "games/stake_board.h"
#include "games/stepped/c120_groups.h"
#include "ui/card_painters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace games::stepped::c120 {

enum class PointType { Pair, Single, Group };

// A pair cell pt0 .. pt119: a stake on one name. Look 1 shows the name in cardTxt, look 2 the
// name in name_txt and the stake in value_txt.
class PairCell : public ui::BetCell {
    Q_OBJECT
public:
    PairCell(QGraphicsItem *parent, const QString &name, QSizeF size, QColor ink);

    // cardName is the cell's string_no, maxValue its maxvalue, rebet its rebetvalue.
    PointType point_type = PointType::Pair;
    scene::TextField *cardTxt;
    scene::TextField *name_txt;

    void drawEmpty() override;
    void drawStaked() override;
};

// A single cell pts0 .. pts11: a stake on one bahar card whatever the code. Its card code shows
// in no_txt in both looks, the stake in value_txt in look 2.
class SingleCell : public ui::BetCell {
    Q_OBJECT
public:
    SingleCell(QGraphicsItem *parent, const QString &name, QSizeF size);

    QString nameId;
    // maxValue is the cell's maxvalue, rebet its rebetvalue.
    PointType point_type = PointType::Single;

    void drawEmpty() override;
    void drawStaked() override;
};

// One of the 57 groups: its member pair cells (rows) and a value of its own that is only shown.
class Group : public ui::BetGroup {
    Q_OBJECT
public:
    Group(QGraphicsItem *parent, const QString &name, QSizeF size, int index, ui::theme::GroupArt art);

    // rows: the members.
    double maxValue = kCap;
    PointType point_type = PointType::Group;
    scene::TextField *value_txt;

    void drawEmpty();
    void drawStaked();
};

// The stakes already sent for the current draw, as the start reply gives them. Missing entries
// count as 0.
struct SentStakes {
    double card120_totalLast_bet = 0;
    QList<double> card120_double_bets; // 120, pair index order
    QList<double> card120_single_bets; // 12, bahar order
};

// What the game gives the board. secondsLeft: card120_time_remaining; purchaseTicket:
// card120betPlace_fn.
struct BoardHooks : games::StakeHooks {
    std::function<void()> hideWinPopup; // card120_win_popup hidden
};

// The Card 120 board of screen 6: 120 pair cells, 12 single cells, 57 groups, eight coins, the
// five controls and the board's texts. Staking is local: a coin moves from the balance to the
// total at once and a removal gives it back. The controls' looks change only when the board
// opens or locks; each handler makes its own test.
class Board final : public games::StakeBoard {
public:
    static constexpr int kCoinValues[8] = {1, 2, 5, 10, 20, 40, 50, 100};
    static constexpr int kHoldMs = 100;
    static constexpr int kRepeatFrom = 11; // Repeat needs at least this many seconds left

    explicit Board(context::GameContext &client);
    ~Board() override;

    BoardHooks hooks;

    // Builds every element into parent, once; `balance` is the frame's balance text.
    void build(scene::Element &parent, scene::TextField *balance);
    void resetStartValues();
    // The board's steps of the screen set-up: new hold timers, totals 0, the coin of 2, the pool.
    void setup();

    std::vector<int> tempRandom_Array;
    QStringList cardNames120;
    std::vector<Group *> card120_row_col_arr;

    PairCell &pair(int index) { return *pairs_[index]; }
    SingleCell &single(int bahar) { return *singles_[bahar]; }
    Group &group(int index) { return *groups_[index]; }
    Group *group(const QString &name);
    scene::Element &buyButton() { return *buyBtn_; }
    scene::Element &doubleButton() { return *doubleBtn_; }
    scene::Element &repeatButton() { return *previousBtn_; }
    scene::Element &clearButton() { return *clearBtn_; }
    scene::Element &randomButton() { return *random_; }
    scene::TextField &infoText() { return *info_; }
    scene::TextField &totalText() { return *totalText_; }
    const ui::HoldTimer &groupHold() const { return groupHold_; }
    ui::BetCell *card120_bettingObject() const { return static_cast<ui::BetCell *>(cellHold_.held()); }
    Group *card120_RowColbettingObject() const { return static_cast<Group *>(groupHold_.held()); }
    // The stakes in send order: pt0 .. pt119, pts0 .. pts11.
    QList<double> doubleBets() const;
    QList<double> singleBets() const;

    // Placing, holding and removing.
    bool card120_bettingStarts(ui::BetCell &cell);
    void card120_Betting(ui::BetCell &cell);
    void card120_row_column_bet_fn(Group &g);
    void card120RowcolumnBetting(Group &g);
    void card120_row_cln_betRemove_fn(Group &g);
    // The stake actions and the coins.
    void card120_Double_Up();
    void card120_random_bet_fn();
    void card120_Bet_Send_fn();
    // Open and lock.
    void add_card120_betting();
    void remove_card120_betting();
    // The entry's reset and restore; true when stakes already sent were restored.
    bool card120_Initialize_betPositions(const SentStakes &sent);

    // Every single cell, then every pair cell; every group.
    void forEachCell(const std::function<void(ui::BetCell &)> &f) override;
    void forEachGroup(const std::function<void(ui::BetGroup &)> &f) override;
    // Every cell and group empty, the total 0; the Repeat snapshot kept.
    void emptyCells() override;

private:
    const games::StakeHooks &stakeHooks() const override { return hooks; }
    void buildGrid(scene::Element &parent);
    void buildGroups(scene::Element &parent);
    void buildControls(scene::Element &parent);
    void armCell(ui::BetCell &cell);
    void armGroup(Group &g);
    void disarmAll();
    void resetCells(bool forgetRebet);

    std::array<PairCell *, kPairs> pairs_{};
    std::array<SingleCell *, kBaharCards> singles_{};
    std::vector<Group *> groups_;
    scene::Element *random_ = nullptr;
    scene::TextField *info_ = nullptr;
    ui::HoldTimer groupHold_;
};

} // namespace games::stepped::c120
