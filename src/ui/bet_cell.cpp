/*
 * Keeps the stakes on a betting board and moves amounts between cells, balance and total,
 * redrawing a cell when its stake changes. placeCoin(), doubleStake() and takeBack() change all
 * three amounts together and round each one through cents(). A press on a cell or group restarts
 * the HoldTimer passed in, whose ticks place further coins on the held target until it is stopped.
 * Hovering over a group changes looks, not stakes. The tooltip and the button looks are derived
 * from the current amounts.
 */
#include "ui/bet_cell.h"

#include "net/wire.h"
#include "platform/services.h"
#include "ui/board_painters.h"
#include "ui/theme.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <numeric>

namespace ui {

double cents(double amount)
{
    return net::roundCents(amount);
}

QString plainNumber(double amount)
{
    return net::formatMoney(amount);
}

QString balanceText(double amount)
{
    // Two decimals are kept even for round amounts: 7.5 gives "7.50".
    return QString::number(cents(amount), 'f', 2);
}

QPointF StakeElement::pointerPos() const
{
    // Before any pointer event has been seen, for example when a handler is run through trigger(),
    // the centre of the element stands in.
    return pointer_ ? *pointer_ : mapToScene(boundingRect().center());
}

void StakeElement::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Stored before the base class runs the Press handler, so that the handler can already read
    // pointerPos().
    pointer_ = event->scenePos();
    heldInside_ = event->button() == Qt::LeftButton;
    scene::Element::mousePressEvent(event);
}

void StakeElement::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!heldInside_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (boundingRect().contains(event->pos())) {
        pointer_ = event->scenePos();
        return;
    }
    // Dragging out with the button held counts as leaving, once per press: coming back in does not
    // set the flag again.
    heldInside_ = false;
    trigger(scene::Event::Leave);
}

void StakeElement::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        heldInside_ = false;
    scene::Element::mouseReleaseEvent(event);
}

void StakeElement::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    pointer_ = event->scenePos();
    scene::Element::hoverEnterEvent(event);
}

void StakeElement::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    pointer_ = event->scenePos();
}

BetCell::BetCell(QGraphicsItem *parent, const QString &name, QSizeF size)
    : StakeElement(parent, name, size), no_txt(new scene::TextField(this, QStringLiteral("no_txt"), size)),
      value_txt(new scene::TextField(this, QStringLiteral("value_txt"), size))
{
    setLookCount(3);
    no_txt->setAlignment(Qt::AlignCenter);
    no_txt->setColor(ui::theme::kIvory);
    value_txt->setAlignment(Qt::AlignCenter);
    value_txt->setColor(ui::theme::kNight);
    value_txt->setFont(ui::theme::font(std::clamp(int(size.height() * 0.36), 9, 14), true));
    value_txt->setVisible(false);
    // The texts take no pointer input: a press on them is a press on the cell.
    no_txt->setAcceptedMouseButtons(Qt::NoButton);
    value_txt->setAcceptedMouseButtons(Qt::NoButton);
}

void BetCell::configure(const QString &label, double cap, double multiplier)
{
    string_no = label;
    maxvalue = cap;
    winvalue = multiplier;
    // Clears the stake without giving it back to a balance or total; takeBack() is the way to
    // return it.
    value = 0;
    drawEmpty();
}

void BetCell::drawEmpty()
{
    setLook(1);
    no_txt->setText(string_no);
    no_txt->setSize(size());
    no_txt->setPos(0, 0);
    // Long labels get a smaller font so that neighbouring labels keep apart.
    const int fits = int(size().width() / (std::max<qsizetype>(1, string_no.size()) * 0.74));
    no_txt->setFont(ui::theme::font(std::min(std::clamp(int(size().height() * 0.46), 10, 18), fits), true));
    value_txt->setVisible(false);
}

void BetCell::drawStaked()
{
    setLook(2);
    const QRectF label = ui::theme::cellLabelRect(boundingRect());
    no_txt->setText(string_no);
    no_txt->setPos(label.topLeft());
    no_txt->setSize(label.size());
    no_txt->setFont(ui::theme::font(std::clamp(int(label.height() * 0.8), 9, 15), true));
    const QRectF chip = ui::theme::cellChipRect(boundingRect());
    value_txt->setPos(chip.topLeft());
    value_txt->setSize(chip.size());
    value_txt->setText(plainNumber(value));
    value_txt->setVisible(true);
}

void BetCell::drawWinning()
{
    // drawEmpty() sets look 1, so the winning look has to follow it. The stake's text is hidden,
    // but value stays as it was.
    drawEmpty();
    setLook(3);
}

BetGroup::BetGroup(QGraphicsItem *parent, const QString &name, QSizeF size, int index_)
    : StakeElement(parent, name, size), index(index_)
{
    setLookCount(2);
}

bool BetGroup::allStaked() const
{
    // all_of() is true for an empty range, so a group without members is ruled out first.
    return !members.empty()
           && std::all_of(members.begin(), members.end(), [](const BetCell *c) { return c->value > 0; });
}

void BetGroup::hover()
{
    if (look() != 1)
        return;
    setLook(2);
    for (BetCell *member : members) {
        if (member->value > 0)
            member->drawStaked();
    }
    leavePending = true;
}

void BetGroup::unhover()
{
    // Only a hover() that took effect is undone, so a second Leave for the same hover does
    // nothing.
    if (!leavePending)
        return;
    leavePending = false;
    for (BetCell *member : members) {
        if (member->value == 0)
            member->drawEmpty();
    }
    // A group whose members all carry a stake stays highlighted after the pointer leaves.
    setLook(allStaked() ? 2 : 1);
}

void GroupStakes::press(BetGroup &group, HoldTimer &hold) const
{
    if (!(balance() - coin() > 0))
        return;
    group.setLook(2);
    // The group's coins are placed by the ticks, not here. The callback holds references to this
    // object and the timer, so both must outlive the hold.
    hold.restart(&group, [this, &hold] { tick(hold); });
}

void GroupStakes::tick(const HoldTimer &hold) const
{
    // The cast holds because restart() sets target and callback together: this tick runs only for
    // a timer that press() started with a group.
    auto *group = static_cast<BetGroup *>(hold.held());
    if (!group)
        return;
    // Checked once, before the members take their coins, so a tick sounds once however many
    // members there are.
    if (coin() <= balance())
        coinSound();
    for (BetCell *member : group->members)
        place(*member);
}

void GroupStakes::pressCell(BetCell &cell, HoldTimer &hold, StakeTooltip &tooltip) const
{
    if (coin() <= balance())
        coinSound();
    // The first coin is placed at once, so a short press stakes one coin even if no tick follows.
    place(cell);
    hold.restart(&cell, [this, &hold, &tooltip] { cellTick(hold, tooltip); });
}

void GroupStakes::cellTick(const HoldTimer &hold, StakeTooltip &tooltip) const
{
    auto *cell = static_cast<BetCell *>(hold.held());
    if (!cell)
        return;
    if (coin() <= balance())
        coinSound();
    place(*cell);
    if (cell->value > 0) {
        // Shown after placing, so the tooltip has the new stake, at the pointer's latest position.
        tooltip.showFor(*cell, cell->pointerPos());
        cell->tooltipShown = true;
    }
}

void GroupStakes::removeAll(BetGroup &group, HoldTimer &hold) const
{
    // Stopped first, so that no later tick puts coins back on the members being cleared.
    hold.stop();
    clearSound();
    group.setLook(1);
    for (BetCell *member : group.members)
        remove(*member);
}

bool placeCoin(BetCell &cell, double coin, double &balance, double &total)
{
    if (!cell.accepts(coin, balance))
        return false;
    cell.value = cents(cell.value + coin);
    total = cents(total + coin);
    balance = cents(balance - coin);
    cell.drawStaked();
    return true;
}

bool doubleStake(BetCell &cell, double &balance, double &total)
{
    const double stake = cell.value;
    // Doubling costs the present stake once more: a stake of 5 needs a maxvalue of at least 10 and
    // a balance of at least 5. On refusal nothing changes.
    if (!(stake > 0 && stake * 2 <= cell.maxvalue && stake <= balance))
        return false;
    total = cents(total + stake);
    balance = cents(balance - stake);
    cell.value = cents(stake * 2);
    cell.drawStaked();
    return true;
}

void relayRebet(BetCell &cell)
{
    if (cell.rebetvalue > 0) {
        // Only the cell changes here; charging the balance and raising the total are left to the
        // caller.
        cell.value = cell.rebetvalue;
        cell.drawStaked();
    }
}

void pickPositions(platform::Random &random, int cells, int count, std::vector<int> &pool,
                   const std::function<void(int)> &place)
{
    pool.resize(cells);
    std::iota(pool.begin(), pool.end(), 0);
    // Draws without repeats by removing each position taken: with 4 cells, index 1 takes position
    // 1 and leaves 0, 2, 3, so index 1 next takes 2. A count above the number of cells ends when
    // the pool is empty.
    for (int n = 0; n < count && !pool.empty(); ++n) {
        const int at = random.below(static_cast<int>(pool.size()));
        place(pool[at]);
        pool.erase(pool.begin() + at);
    }
}

double takeBack(BetCell &cell, double &balance, double &total)
{
    const double stake = cell.value;
    if (stake <= 0)
        return 0;
    total = cents(total - stake);
    balance = cents(balance + stake);
    cell.value = 0;
    cell.drawEmpty();
    // The returned amount has already been added to the balance; a caller must not add it again.
    return stake;
}

HoldTimer::~HoldTimer()
{
    retire();
}

void HoldTimer::make(platform::Clock &clock, int periodMs)
{
    retire();
    timer_ = clock.makeTimer(periodMs, 0);
}

void HoldTimer::restart(StakeElement *target, platform::Callback onTick)
{
    // Before make() there is no timer, and a hold does not repeat.
    if (!timer_)
        return;
    // One timer serves one target at a time, so a new hold ends the previous one. Target and
    // callback are in place before the start.
    timer_->reset();
    held_ = target;
    timer_->setOnTick(std::move(onTick));
    timer_->start();
}

void HoldTimer::stop()
{
    if (timer_)
        timer_->stop();
}

void HoldTimer::stopFor(const StakeElement *target)
{
    // A hold that has since moved to another target is left running.
    if (target == held_)
        stop();
}

void HoldTimer::retire()
{
    platform::retire(timer_);
    held_ = nullptr;
}

bool HoldTimer::running() const
{
    return timer_ && timer_->running();
}

int HoldTimer::period() const
{
    return timer_ ? timer_->delay() : 0;
}

void ButtonRule::run(double total, double balance, double previous) const
{
    const bool offered = repeatOffered(total, balance, previous);
    repeat->setLook(offered ? 1 : 2);
    if (oneOfRepeatAndDouble) {
        repeat->setVisible(offered);
        dbl->setVisible(!offered);
    }
    // Doubling adds the whole total again, so the balance must cover it: total 10 with balance 5
    // gives look 2, while clear and buy keep look 1.
    dbl->setLook(total > 0 && total <= balance ? 1 : 2);
    clear->setLook(total > 0 ? 1 : 2);
    buy->setLook(total > 0 ? 1 : 2);
}

void ButtonRule::disable() const
{
    // Visibility stays as run() left it.
    for (scene::Element *e : {repeat, dbl, clear, buy})
        e->setLook(2);
}

StakeTooltip::StakeTooltip(QGraphicsItem *parent, const QString &name)
    : scene::Element(parent, name, ui::theme::kTooltipSize),
      tool_no(new scene::TextField(this, QStringLiteral("tool_no"))),
      tool_play(new scene::TextField(this, QStringLiteral("tool_play"))),
      tool_win(new scene::TextField(this, QStringLiteral("tool_win")))
{
    setPainter(ui::theme::tooltipPainter());
    setZValue(1000);
    const QRectF rows[] = {ui::theme::tooltipRow(0), ui::theme::tooltipRow(1), ui::theme::tooltipRow(2)};
    scene::TextField *fields[] = {tool_no, tool_play, tool_win};
    for (int i = 0; i < 3; ++i) {
        fields[i]->setPos(rows[i].topLeft());
        fields[i]->setSize(rows[i].size());
        fields[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields[i]->setFont(ui::theme::font(15, true));
        fields[i]->setColor(i == 2 ? ui::theme::kGold : ui::theme::kIvory);
    }
    setVisible(false);
}

void StakeTooltip::showFor(const BetCell &cell, QPointF scenePos)
{
    tool_no->setText(cell.string_no);
    tool_play->setText(plainNumber(cell.value));
    // The win is stake times multiplier: 5 at 36 shows 180.
    tool_win->setText(plainNumber(cell.value * cell.winvalue));
    // Above and to the right of the pointer, turned back where the screen ends.
    QPointF at = scenePos + QPointF(14, -size().height() - 10);
    // With a tooltip 150 wide and the pointer at x 1300, the right edge would be 1464, beyond
    // 1366, so it moves to the left at x 1136.
    if (at.x() + size().width() > scene::kDesignWidth)
        at.setX(scenePos.x() - size().width() - 14);
    if (at.y() < 0)
        at.setY(scenePos.y() + 18);
    // setPos() takes parent coordinates, while the limits above were checked in scene coordinates.
    setPos(parentItem() ? parentItem()->mapFromScene(at) : at);
    setVisible(true);
}

} // namespace ui
