/*
 * Presses on the twelve-card board become calls on the stakes model, and the model's state is then
 * drawn back onto the cells, totals and controls. build creates the items and fills the pointer
 * arrays, setup makes the hold timers and empties the board, dz_addJoker_betting arms the presses
 * and dz_removeJoker_betting takes them off again. While armed, a stake press passes the balance
 * to a Stakes method and showStakes follows, so the cells hold copies, not the truth. The model
 * calls back through three functions set in the constructor. build has to come before setup or
 * showStakes, since both write through pointers it fills.
 */
#include "games/twelve/dz_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/card_painters.h"
#include "ui/theme.h"

namespace games::twelve::dz {

namespace {

using scene::Event;

// The order is data: three ranks for each of four suits, so index / 3 is the suit's row and index
// % 3 the rank's column. Index 7, diamonds_queen, is row 2, column 1. kFaces must keep the same
// order.
const char *const kCardNames[kCards] = {"hearts_jack",   "hearts_queen", "hearts_king",   "spades_jack",
                                        "spades_queen",  "spades_king",  "diamonds_jack", "diamonds_queen",
                                        "diamonds_king", "clubs_jack",   "clubs_queen",   "clubs_king"};
const char *const kFaces[kCards] = {"JH", "QH", "KH", "JS", "QS", "KS", "JD", "QD", "KD", "JC", "QC", "KC"};
// Indexes 0 to 3 are suits and 4 to 6 ranks; build splits them at 4 and uses the same index into
// Stakes::kMembers.
const char *const kGroupNames[kGroups] = {"hearts", "spades", "diamonds", "clubs", "jacks", "queens", "kings"};
// The suit signs lie outside Latin-1, so build reads these labels with fromUtf8 and the plain
// names with fromLatin1.
const char *const kGroupLabels[kGroups] = {"\u2665", "\u2660", "\u2666", "\u2663", "JACKS", "QUEENS", "KINGS"};

// The board's place on the table: rank groups across the top, suit groups down the left, the
// cards in a grid of suits by ranks.
constexpr qreal kGridLeft = 640;
constexpr qreal kGridTop = 196;
constexpr QSizeF kCard{84, 100};
// A pitch runs from one card's edge to the same edge of the next, which leaves gaps of 94 - 84 =
// 10 across and 108 - 100 = 8 down.
constexpr qreal kPitchX = 94;
constexpr qreal kPitchY = 108;
constexpr QSizeF kGroup{90, 36};

// Relies on the suit order in kGroupNames: 0 and 2 (hearts, diamonds) are crimson, 1 and 3
// (spades, clubs) are blue.
QColor suitColour(int suit)
{
    return suit % 2 == 0 ? ui::theme::kCrimson : QColor(0x3c, 0x44, 0x78);
}

} // namespace

// The painted face already names the card, so the inherited number text is hidden and the
// inherited value text is moved onto the chip.
CardCell::CardCell(QGraphicsItem *parent, const QString &name, QSizeF size, const QString &face)
    : ui::BetCell(parent, name, size)
{
    setLookCount(2);
    setPainter(ui::theme::singleCardPainter(face));
    no_txt->setVisible(false);
    const QRectF chipAt = ui::theme::singleChipRect(QRectF({}, size));
    value_txt->setPos(chipAt.topLeft());
    value_txt->setSize(chipAt.size());
}

void CardCell::show(const Cell &cell)
{
    value = cell.value;
    maxvalue = cell.maxValue;
    rebetvalue = cell.rebet;
    chip = chipPicture(cell.value);
    setLook(cell.picture);
    value_txt->setText(ui::plainNumber(cell.value));
    // The text is set in either case but stays hidden unless the cell is staked with a value above
    // 0, so an empty cell shows no "0".
    value_txt->setVisible(cell.staked() && cell.value > 0);
}

GroupCell::GroupCell(QGraphicsItem *parent, const QString &name, QSizeF size, int index, const QString &label,
                     QColor accent)
    : ui::BetGroup(parent, name, size, index),
      value_txt(new scene::TextField(this, QStringLiteral("value_txt"),
                                     ui::theme::groupChipRect(ui::theme::GroupArt::Button, QRectF({}, size)).size()))
{
    setPainter(ui::theme::groupPainter(ui::theme::GroupArt::Button, label, accent));
    value_txt->setPos(ui::theme::groupChipRect(ui::theme::GroupArt::Button, QRectF({}, size)).topLeft());
    value_txt->setAlignment(Qt::AlignCenter);
    value_txt->setColor(ui::theme::kNight);
    value_txt->setFont(ui::theme::font(11, true));
    // The value lies on top of the group; accepting no mouse button lets a press on the chip reach
    // the group below.
    value_txt->setAcceptedMouseButtons(Qt::NoButton);
    value_txt->setVisible(false);
}

void GroupCell::show(const Cell &cell)
{
    value = cell.value;
    chip = chipPicture(cell.value);
    setLook(cell.picture);
    value_txt->setText(ui::plainNumber(cell.value));
    value_txt->setVisible(cell.staked() && cell.value > 0);
}

// The callbacks are in place before any other method can call the model. They capture this, so
// they are valid just as long as the board that owns the model.
Board::Board(context::GameContext &client) : StakeBoard(client, {1, 2, 5, 10, 50, 100, 500})
{
    stakes.secondsLeft = [this] { return secondsLeft(); };
    stakes.effect = [this](Effect e) { effect(e); };
    stakes.randomBelow = [this](int n) { return client_.services().random.below(n); };
}

Board::~Board() = default;

// Carries out what the model asks for by name. InfoCleared writes through info_, which build sets.
void Board::effect(Effect e)
{
    context::SoundBank &s = client_.sounds();
    switch (e) {
    case Effect::BetSound:
        s.bet_snd.play();
        break;
    case Effect::ClearSound:
        s.clear_sound.play();
        break;
    case Effect::ClickSound:
        s.click_sound.play();
        break;
    case Effect::CoinSound:
        s.coin_snd.play();
        break;
    case Effect::InfoCleared:
        info_->setText(QString());
        break;
    }
}

void Board::build(scene::Element &parent)
{
    for (int g = 0; g < kGroups; ++g) {
        // Suits stand in a column left of the grid, centred on their row: spades (1) at x 640 - 94
        // = 546, y 196 + 108 + 32 = 336. Ranks stand above their column: kings (6) at x 640 + 2 *
        // 94 = 828, y 196 - 36 - 10 = 150.
        const bool suit = g < 4;
        const QPointF at =
            suit ? QPointF(kGridLeft - kPitchX, kGridTop + g * kPitchY + (kCard.height() - kGroup.height()) / 2)
                 : QPointF(kGridLeft + (g - 4) * kPitchX, kGridTop - kGroup.height() - 10);
        auto *cell = new GroupCell(&parent, QString::fromLatin1(kGroupNames[g]), kGroup, g,
                                   QString::fromUtf8(kGroupLabels[g]), suit ? suitColour(g) : ui::theme::kGoldDark);
        cell->setPos(at);
        groups_[std::size_t(g)] = cell;
    }
    for (int i = 0; i < kCards; ++i) {
        auto *cell = new CardCell(&parent, QString::fromLatin1(kCardNames[i]), kCard, QString::fromLatin1(kFaces[i]));
        // Card 7 lands at x 640 + 94 = 734, y 196 + 2 * 108 = 412.
        cell->setPos(kGridLeft + (i % 3) * kPitchX, kGridTop + (i / 3) * kPitchY);
        cell->string_no = QString::fromLatin1(kFaces[i]);
        cards_[std::size_t(i)] = cell;
    }
    // Members are linked in a pass of their own because the group loop runs before the cards
    // exist, when cards_ still holds null pointers.
    for (int g = 0; g < kGroups; ++g)
        for (int m : Stakes::kMembers[std::size_t(g)])
            groups_[std::size_t(g)]->members.push_back(cards_[std::size_t(m)]);

    const qreal left = 40;
    const QStringList coinNames{"dz_jokerCoin_1",  "dz_jokerCoin_2",   "dz_jokerCoin_5",  "dz_jokerCoin_10",
                                "dz_jokerCoin_50", "dz_jokerCoin_100", "dz_jokerCoin_500"};
    // coinNames runs parallel to the seven values given to the constructor; a coin added to one
    // list has to be added to the other.
    for (std::size_t i = 0; i < coinValues_.size(); ++i)
        addCoin(parent, coinNames[int(i)], coinValues_[i], {52, 52})->setPos(left + qreal(i) * 62, 672);

    const int counts[4] = {4, 6, 8, 10};
    for (int i = 0; i < 4; ++i) {
        randoms_[std::size_t(i)] = ui::theme::add(
            parent, QStringLiteral("dz_joker_random_%1").arg(counts[i]), QRectF(left + i * 92, 560, 84, 34),
            ui::theme::pickPainter(QString::number(counts[i]), ui::theme::StakeKind::Single));
        // The count travels with the button as a property; armAll reads it back to know how many
        // cards to ask the model for.
        randoms_[std::size_t(i)]->setProperty("random_value", counts[i]);
    }
    doubleBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_jokerDoubleUp"), QStringLiteral("Double Up"),
                                         QRectF(left, 612, 110, 44), ui::theme::kGoldDark);
    // Repeat takes the very rectangle of Double Up, so just one of the two may be visible;
    // showStakes swaps them by repeatShown.
    previousBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_jokerRepeat"), QStringLiteral("Repeat"),
                                           QRectF(left, 612, 110, 44), ui::theme::kGoldDark);
    previousBtn_->setVisible(false);
    clearBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_jokerClear"), QStringLiteral("Clear"),
                                        QRectF(left + 120, 612, 110, 44), ui::theme::kCrimson);
    buyBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_jokerBuy_btn"), QStringLiteral("Buy"),
                                      QRectF(left + 240, 612, 110, 44), QColor(0x2b, 0x6e, 0x4f));
    takeBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_jokerTake_btn"), QStringLiteral("Take"),
                                       QRectF(left + 360, 612, 110, 44), ui::theme::kGoldDark);
    takeBtn_->setLook(2);
    infoBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("dz_joker_info_btn"), QStringLiteral("i"),
                                       QRectF(left + 480, 612, 44, 44), QColor(0x3c, 0x44, 0x78));
    totalText_ = ui::theme::readout(&parent, QStringLiteral("dz_joker_total_bet_txt"), QStringLiteral("TOTAL BET"),
                                    QRectF(kGridLeft - 40, 640, 150, 56), ui::theme::kGold);
    winText_ = ui::theme::readout(&parent, QStringLiteral("dz_win_txt"), QStringLiteral("WIN"),
                                  QRectF(kGridLeft + 120, 640, 150, 56), ui::theme::kGold);
    info_ = ui::theme::label(&parent, QStringLiteral("dz_joker_info_txt"), QRectF(left, 516, 560, 30), QString(), 18,
                             ui::theme::kIvory, true);
    // Looked up rather than created: the balance text has to be under parent before build runs.
    balanceText_ = scene::findAs<scene::TextField>(&parent, QStringLiteral("dz_joker_balance_txt"));
    rule_.repeat = previousBtn_;
    rule_.dbl = doubleBtn_;
    rule_.clear = clearBtn_;
    rule_.buy = buyBtn_;
}

// Resets the model without calling showStakes; the cells catch up at the next redraw, such as the
// one that ends setup.
void Board::resetStartValues()
{
    resetSharedValues();
    groupHold_.retire();
    stakes.initialise();
    stakes.reset();
    stakes.close();
}

// Expects build to have run: the coin loop and the closing reset, which redraws, both touch its
// items.
void Board::setup()
{
    cellHold_.make(client_.clock(), kHoldMs);
    groupHold_.make(client_.clock(), kHoldMs);
    alreadyPlacedBet = false;
    takeActive = false;
    winAmount = 0;
    stakes.initialise();
    for (scene::Element *c : coins_)
        c->setLook(1);
    dz_Joker_reset_values_fn();
}

void Board::forEachCell(const std::function<void(ui::BetCell &)> &f)
{
    for (CardCell *c : cards_)
        f(*c);
}

void Board::forEachGroup(const std::function<void(ui::BetGroup &)> &f)
{
    for (GroupCell *g : groups_)
        f(*g);
}

// The one way from model to screen. It reads everything afresh, so callers need not know what a
// press changed, and a caller that alters the model without it leaves old values showing.
void Board::showStakes()
{
    for (int i = 0; i < kCards; ++i)
        cards_[std::size_t(i)]->show(stakes.cards[std::size_t(i)]);
    for (int g = 0; g < kGroups; ++g)
        groups_[std::size_t(g)]->show(stakes.groups[std::size_t(g)]);
    // The shared base keeps its own copies of the totals and coin, refreshed here before the texts
    // are updated.
    totalBet = stakes.total;
    previousTotal = stakes.previousTotal;
    coinValue = stakes.coinValue;
    updateTexts();
    const Controls &c = stakes.controls;
    // For the controls look 1 is on and look 2 off; for the coins below, look 2 marks the chosen
    // one.
    doubleBtn_->setLook(c.doubleUpOn ? 1 : 2);
    previousBtn_->setLook(c.repeatOn ? 1 : 2);
    clearBtn_->setLook(c.clearOn ? 1 : 2);
    buyBtn_->setLook(c.buyOn ? 1 : 2);
    previousBtn_->setVisible(c.repeatShown);
    doubleBtn_->setVisible(!c.repeatShown);
    for (std::size_t i = 0; i < coins_.size(); ++i)
        coins_[i]->setLook(coinValues_[i] == stakes.coinValue ? 2 : 1);
}

// The press acts at once through tick(), and the hold timer repeats the same step while the button
// stays down. Each step passes the current balance again; one the model turns down leaves the win
// text and the screen as they were.
void Board::pressCard(int position)
{
    CardCell *cell = cards_[std::size_t(position)];
    const auto tick = [this, position] {
        if (stakes.pressCard(position, balance())) {
            winText_->setText(QString());
            showStakes();
        }
    };
    cellHold_.restart(cell, tick);
    tick();
}

// Unlike a card press, a group press redraws whatever the model answered and leaves the win text
// alone. It uses its own timer, groupHold_.
void Board::pressGroup(int index)
{
    const auto tick = [this, index] {
        stakes.pressGroup(index, balance());
        showStakes();
    };
    tick();
    groupHold_.restart(groups_[std::size_t(index)], tick);
}

void Board::armAll()
{
    for (int i = 0; i < kCards; ++i) {
        CardCell *c = cards_[std::size_t(i)];
        c->on(Event::Press, [this, i] { pressCard(i); });
        c->on(Event::RightPress, [this, i] {
            stakes.rightPressCard(i, balance());
            showStakes();
        });
        c->on(Event::Release, [this, c] { cellHold_.stopFor(c); });
        // Leaving the cell ends the hold as a release does; otherwise stakes would go on growing
        // after the pointer slid off with the button down.
        c->on(Event::Leave, [this, c] { cellHold_.stopFor(c); });
    }
    for (int g = 0; g < kGroups; ++g) {
        GroupCell *cell = groups_[std::size_t(g)];
        cell->on(Event::Press, [this, g] { pressGroup(g); });
        cell->on(Event::RightPress, [this, g] {
            stakes.rightPressGroup(g, balance());
            showStakes();
        });
        cell->on(Event::Release, [this, cell] { groupHold_.stopFor(cell); });
        cell->on(Event::Leave, [this, cell] { groupHold_.stopFor(cell); });
    }
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        const int worth = coinValues_[i];
        coins_[i]->on(Event::Press, [this, worth] {
            stakes.chooseCoin(worth);
            showStakes();
        });
    }
    for (scene::Element *r : randoms_) {
        const int count = r->property("random_value").toInt();
        r->on(Event::Press, [this, count] {
            stakes.random(count, balance());
            showStakes();
        });
    }
    // Wraps the model operations that share one signature. They take the balance by reference, so
    // an operation can change it directly, and the redraw comes after.
    auto act = [this](scene::Element *e, Event ev, void (Stakes::*op)(double &)) {
        e->on(ev, [this, op] {
            (stakes.*op)(balance());
            showStakes();
        });
    };
    act(doubleBtn_, Event::Press, &Stakes::doubleUp);
    act(clearBtn_, Event::Press, &Stakes::clear);
    // Repeat answers to Click, the others here to Press, which is why disarmAll has Click in its
    // list.
    act(previousBtn_, Event::Click, &Stakes::repeat);
    // Buying is left to the game's hook; with no hook set the press does nothing.
    buyBtn_->on(Event::Press, [this] {
        if (hooks.purchaseTicket)
            hooks.purchaseTicket();
    });
}

// Has to cover each event armAll hooks, or a closed board would still take stakes. The take and
// information buttons are not in the list and keep their handlers.
void Board::disarmAll()
{
    auto off = [](scene::Element &e) {
        for (Event ev : {Event::Press, Event::RightPress, Event::Release, Event::Leave, Event::Click})
            e.off(ev);
    };
    forEachCell(off);
    forEachGroup(off);
    for (scene::Element *c : coins_)
        off(*c);
    for (scene::Element *r : randoms_)
        off(*r);
    for (scene::Element *b : {doubleBtn_, clearBtn_, previousBtn_, buyBtn_})
        off(*b);
}

// The model is opened with the current balance and the screen redrawn before boardOpened runs, so
// the hook meets a board that is already open.
void Board::dz_addJoker_betting()
{
    armAll();
    stakes.open(balance());
    open_ = true;
    showStakes();
    if (hooks.boardOpened)
        hooks.boardOpened();
}

// Closing ends betting but keeps the stakes: the game still reads stakes.total and the bet text
// afterwards. Clearing them is the job of dz_Joker_reset_values_fn. The last redraw shows the
// controls as the closed model has them.
void Board::dz_removeJoker_betting()
{
    winAmount = 0;
    winText_->setText(QString());
    disarmAll();
    stakes.close();
    lockStakes();
    groupHold_.stop();
    showStakes();
}

void Board::dz_Joker_reset_values_fn()
{
    stakes.reset();
    showStakes();
}

// The iterator pair copies the Qt list into the std::vector the model takes.
void Board::restore(double totalSent, const QList<double> &allBets)
{
    stakes.restore(totalSent, std::vector<double>(allBets.begin(), allBets.end()));
    showStakes();
}

} // namespace games::twelve::dz
