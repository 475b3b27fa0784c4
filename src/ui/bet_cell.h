#pragma once

#include "platform/clock.h"
#include "scene/element.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Random;
}

// The stake pieces shared by the boards of the stepped-wheel games: the stake position, the
// group of positions, the hold timers, the control rule and the tooltip.
namespace ui {

// Money to the cent: every balance and total goes through this after each change.
double cents(double amount);
// A stake or a total as a plain number ("25", "12.5").
QString plainNumber(double amount);
// A balance with two decimals ("999.50").
QString balanceText(double amount);

// A board element that takes coins by press and hold. It remembers where the pointer was last
// seen over it, and a pointer that leaves it while the button is held counts as its leave (the
// scene sends no hover events while the button is held).
class StakeElement : public scene::Element {
    Q_OBJECT
public:
    using scene::Element::Element;

    // The pointer's last scene position over this element; its centre when none was seen.
    QPointF pointerPos() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    std::optional<QPointF> pointer_;
    bool heldInside_ = false;
};

// One stake position. Looks: 1 empty (label only), 2 staked (label and stake), 3 winning.
class BetCell : public StakeElement {
    Q_OBJECT
public:
    BetCell(QGraphicsItem *parent, const QString &name, QSizeF size);

    double value = 0;      // the stake; 0 = empty
    double maxvalue = 0;   // the cap
    double winvalue = 0;   // the multiplier its tooltip shows
    double rebetvalue = 0; // the stake kept for Repeat
    QString string_no;     // the label
    // The cell has shown the tooltip: each of its leaves hides it (until the screen shows anew).
    bool tooltipShown = false;

    scene::TextField *no_txt;
    scene::TextField *value_txt;

    // The placing guard: the coin at or below the balance, and stake plus coin at or below the cap.
    bool accepts(double coin, double balance) const { return coin <= balance && value + coin <= maxvalue; }

    // A fresh position: its label, cap and multiplier, stake 0, empty look.
    void configure(const QString &label, double cap, double multiplier);
    virtual void drawEmpty();   // look 1 with the label
    virtual void drawStaked();  // look 2 with the label and the stake
    virtual void drawWinning(); // look 3 with the label
};

// A control bound to a fixed, ordered list of member cells (a row or column bar, a group).
// Looks: 1 idle, 2 highlighted.
class BetGroup : public StakeElement {
    Q_OBJECT
public:
    BetGroup(QGraphicsItem *parent, const QString &name, QSizeF size, int index);

    int index; // rowNo / clmNo
    std::vector<BetCell *> members;
    double value = 0; // a stake of its own, for boards whose groups show one (display only)
    // A hover highlighted the group and its next leave takes the highlight back.
    bool leavePending = false;

    bool allStaked() const;
    // A hover on the group in look 1: look 2 and every staked member drawn staked; its next leave
    // (unhover) takes that back. A group already in look 2 ignores the hover.
    void hover();
    // The hover's leave, once per hover: empty members back to look 1; the group keeps look 2
    // only while every member holds a stake.
    void unhover();
};

// Puts one coin on a cell under the placing guard, moving it from the balance to the total and
// drawing the cell staked. False (and nothing changed) when the guard refuses.
bool placeCoin(BetCell &cell, double coin, double &balance, double &total);
// Gives a cell's whole stake back to the balance and empties the cell (look 1); returns the
// amount, 0 when the cell held none.
double takeBack(BetCell &cell, double &balance, double &total);
// Doubles a cell's stake when twice the stake stays within its cap and the balance covers the
// stake, moving the added stake from the balance to the total and drawing the cell staked. False
// (and nothing changed) otherwise.
bool doubleStake(BetCell &cell, double &balance, double &total);
// A cell's part of Repeat: the stake kept for Repeat laid again and drawn staked; a cell with
// none kept is left as it is.
void relayRebet(BetCell &cell);
// A random pick: pool refilled with the positions 0 .. cells - 1, then `count` of them (at most
// all) drawn one by one without repeats, each handed to place as drawn.
void pickPositions(platform::Random &random, int cells, int count, std::vector<int> &pool,
                   const std::function<void(int)> &place);

// The hold-repeat timer of one kind of board element (cells, row bars, column bars, groups).
// A press restarts it for the pressed element; release, leave, a right press and the lock stop it.
class HoldTimer {
public:
    HoldTimer() = default;
    ~HoldTimer();
    HoldTimer(const HoldTimer &) = delete;
    HoldTimer &operator=(const HoldTimer &) = delete;

    // A new endless timer of periodMs; the old one is stopped and unhooked.
    void make(platform::Clock &clock, int periodMs);
    // Stops the timer and starts it again from zero for target: its first tick comes one period
    // from now.
    void restart(StakeElement *target, platform::Callback onTick);
    void stop();
    // Stops the hold only when target is the element held.
    void stopFor(const StakeElement *target);
    // Stops and unhooks the timer and forgets it.
    void retire();

    bool running() const;
    StakeElement *held() const { return held_; }
    int period() const;

private:
    platform::TimerPtr timer_;
    StakeElement *held_ = nullptr;
};

class StakeTooltip;

// The hold of a board's groups that place nothing at the press: a press starts the hold only while
// the balance minus the coin stays above 0; each tick plays the coin sound (while the coin fits
// the balance) and puts one coin on each member in order; a right press stops the hold and takes
// every member's stake back. The board gives its coin, balance, placing, removal and sounds.
struct GroupStakes {
    std::function<double()> coin;
    std::function<double()> balance;
    std::function<bool(BetCell &)> place;  // one coin under the placing guard
    std::function<void(BetCell &)> remove; // one cell's whole stake
    std::function<void()> coinSound;
    std::function<void()> clearSound;

    void press(BetGroup &group, HoldTimer &hold) const;
    void tick(const HoldTimer &hold) const;
    void removeAll(BetGroup &group, HoldTimer &hold) const;
    // Release or leave of the group: its hold stops.
    static void release(const BetGroup &group, HoldTimer &hold) { hold.stopFor(&group); }

    // A cell's press with the same coin, balance, placing and sound: the coin sound while the coin
    // fits the balance, one coin on the cell, and the hold restarted for it with cellTick.
    void pressCell(BetCell &cell, HoldTimer &hold, StakeTooltip &tooltip) const;
    // A tick of a cell's hold: the coin sound while the coin fits the balance, one coin on the held
    // cell and, while it holds a stake, the tooltip at the pointer (marked for its leave).
    void cellTick(const HoldTimer &hold, StakeTooltip &tooltip) const;
};

// Keeps the buy, clear, double and repeat controls in step with the stakes. Look 1 enabled,
// look 2 disabled. Run after every change of the stakes and at each opening of the board.
struct ButtonRule {
    scene::Element *repeat = nullptr;
    scene::Element *dbl = nullptr;
    scene::Element *clear = nullptr;
    scene::Element *buy = nullptr;
    // Only one of Repeat and Double shows: Repeat while it is offered, Double otherwise.
    bool oneOfRepeatAndDouble = false;

    static bool repeatOffered(double total, double balance, double previous)
    {
        return total <= 0 && previous > 0 && previous <= balance;
    }
    void run(double total, double balance, double previous) const;
    // The lock: all four disabled, their visibility left as it is.
    void disable() const;
};

// The pop-up over a staked cell: its label, its stake and the stake times its multiplier.
class StakeTooltip : public scene::Element {
    Q_OBJECT
public:
    StakeTooltip(QGraphicsItem *parent, const QString &name);

    scene::TextField *tool_no;
    scene::TextField *tool_play;
    scene::TextField *tool_win;

    // Shows the cell's figures next to the scene position, kept inside the screen.
    void showFor(const BetCell &cell, QPointF scenePos);
};

} // namespace ui
