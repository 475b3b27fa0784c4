#pragma once

#include "games/stake_board.h"
#include "games/twelve/dz_stakes.h"

#include <QList>

#include <array>

namespace games::twelve::dz {

// A card cell: the court card's face, a chip with its stake when staked.
class CardCell : public ui::BetCell {
    Q_OBJECT
public:
    CardCell(QGraphicsItem *parent, const QString &name, QSizeF size, const QString &card);
    // Shows a cell of the stakes: its picture, chip and value.
    void show(const Cell &cell);
    int chip = 1; // the chip picture shown
};

// A group cell: its label, a chip with its shown value when staked.
class GroupCell : public ui::BetGroup {
    Q_OBJECT
public:
    GroupCell(QGraphicsItem *parent, const QString &name, QSizeF size, int index, const QString &label, QColor accent);
    void show(const Cell &cell);
    scene::TextField *value_txt;
    int chip = 1;
};

// What the game gives the board: besides the shared hooks, the opening that arms the
// information window's button.
struct BoardHooks : games::StakeHooks {
    std::function<void()> boardOpened;
};

// The 12-card board of screen 8. The stakes model holds every rule; the board wires the
// presses to it and shows what it holds.
class Board final : public games::StakeBoard {
public:
    static constexpr int kHoldMs = 120;

    explicit Board(context::GameContext &client);
    ~Board() override;

    BoardHooks hooks;
    Stakes stakes;

    void build(scene::Element &parent);
    // Start-up: the model's start values, both hold timers retired.
    void resetStartValues();
    // The board's part of the screen set-up: hold timers of 120 ms, coin 5, every cell empty, the
    // Repeat snapshot 0 (dz_initialiseJoker), then the reset.
    void setup();

    // dz_addJoker_betting, dz_removeJoker_betting, dz_Joker_reset_values_fn.
    void dz_addJoker_betting();
    void dz_removeJoker_betting();
    void dz_Joker_reset_values_fn();
    // The stakes already sent for the draw shown on a closed board (dz_joker_initialStatusCheck's
    // stakes); the balance is not touched.
    void restore(double totalSent, const QList<double> &allBets);
    // The Repeat snapshot of a landed draw.
    void dz_joker_rebet() { stakes.takeSnapshot(); }

    // Everything shown again from the model: cells, groups, totals, controls, coins.
    void showStakes();

    CardCell &card(int position) { return *cards_[position]; }
    GroupCell &group(int index) { return *groups_[index]; }
    scene::Element &randomButton(int index) { return *randoms_[index]; }
    scene::Element &doubleUpButton() { return *doubleBtn_; }
    scene::Element &repeatButton() { return *previousBtn_; }
    scene::Element &clearButton() { return *clearBtn_; }
    scene::Element &buyButton() { return *buyBtn_; }
    scene::Element &infoButton() { return *infoBtn_; }
    scene::TextField &infoText() { return *info_; }
    scene::TextField &totalText() { return *totalText_; }
    const ui::HoldTimer &groupHold() const { return groupHold_; }

    void forEachCell(const std::function<void(ui::BetCell &)> &f) override;
    void forEachGroup(const std::function<void(ui::BetGroup &)> &f) override;

private:
    const games::StakeHooks &stakeHooks() const override { return hooks; }
    void pressCard(int position);
    void pressGroup(int index);
    void armAll();
    void disarmAll();
    void effect(Effect e);

    std::array<CardCell *, kCards> cards_{};
    std::array<GroupCell *, kGroups> groups_{};
    std::array<scene::Element *, 4> randoms_{};
    scene::Element *infoBtn_ = nullptr;
    scene::TextField *info_ = nullptr;
    ui::HoldTimer groupHold_;
};

} // namespace games::twelve::dz
