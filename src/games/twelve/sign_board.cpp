// The sign wheel board: its rules and its elements.
#include "games/twelve/sign_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/theme.h"

#include <QPainter>

namespace games::twelve {

namespace {

// Positions on the 1366 x 768 design area: the wheel on the left; to its right the twelve cells in
// two rows of six, the coins, the message line, the read-outs and the controls, so that the right
// column keeps the countdown and the frame's draw panels to itself.
constexpr qreal kCellsLeft = 516;
constexpr qreal kCellsTop = 146;
constexpr QSizeF kCellSize{72, 92};
constexpr qreal kPitchX = 78;
constexpr qreal kPitchY = 104;
constexpr qreal kCoinTop = 352;
constexpr QSizeF kCoinSize{62, 66};
// Five steps of 78 and one cell of 72 make 462, so the row runs from 516 to 978. The coins,
// message line, read-outs and controls take their widths or steps from the same figures and keep
// flush with the cells.
constexpr qreal kRowWidth = 5 * kPitchX + 72;
constexpr qreal kInfoTop = 424;
constexpr qreal kControlsTop = 458; // the read-outs, then two rows of three controls above the history
constexpr qreal kGap = 8;
constexpr qreal kThird = (kRowWidth - 2 * kGap) / 3;
constexpr qreal kHalf = (kRowWidth - kGap) / 2;

// A cell whose label shrinks until it fits its width, however long the name.
class SignCell final : public ui::BetCell {
public:
    using BetCell::BetCell;
    // The base class draws first and the label is fitted afterwards, so the fit has the last word
    // on the font.
    void drawEmpty() override
    {
        BetCell::drawEmpty();
        fitLabel();
    }
    void drawStaked() override
    {
        BetCell::drawStaked();
        fitLabel();
    }
    // The drawn sign's cell keeps its stake in sight.
    void drawWinning() override
    {
        if (value > 0)
            drawStaked();
        else
            drawEmpty();
        // This comes last because the draw above chooses a look of its own. It also makes
        // removeStake refuse the cell, since that accepts only look 2.
        setLook(3);
    }

private:
    // Starts from the label's present size and only shrinks it, one pixel at a time, so a shorter
    // text set later does not grow back. It stops at 8 pixels even if the text is still too wide.
    // A cell of 72 leaves 66 for the text.
    void fitLabel()
    {
        QFont f = no_txt->font();
        const qreal room = size().width() - 6;
        while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(string_no) > room)
            f.setPixelSize(f.pixelSize() - 1);
        no_txt->setFont(f);
    }
};

} // namespace

SignBoard::SignBoard(context::GameContext &client, SignBoardSpec spec)
    : StakeBoard(client, {std::begin(kCoinValues), std::end(kCoinValues)}), spec_(std::move(spec))
{ }

SignBoard::~SignBoard() = default;

void SignBoard::build(scene::Element &root)
{
    const QString &p = spec_.prefix;
    for (int i = 0; i < kPositions; ++i) {
        auto *c = new SignCell(&root, p + QStringLiteral("betpos%1").arg(i), kCellSize);
        // Position 7 lands in column 1 of the second row, at 594, 250.
        c->setPos(kCellsLeft + (i % 6) * kPitchX, kCellsTop + (i / 6) * kPitchY);
        c->setPainter(ui::theme::cellPainter(ui::theme::StakeKind::Single));
        c->configure(spec_.labels[i], kCap, 11);
        cells_[i] = c;
    }
    for (int i = 0; i < 6; ++i) {
        scene::Element *c = addCoin(root, p + QStringLiteral("coin_%1").arg(kCoinValues[i]), kCoinValues[i], kCoinSize);
        c->setPos(kCellsLeft + i * kPitchX + (kCellSize.width() - kCoinSize.width()) / 2, kCoinTop);
    }
    infoText_ = ui::theme::label(&root, p + QStringLiteral("info_txt"), QRectF(kCellsLeft, kInfoTop, kRowWidth, 30),
                                 QString(), 16, ui::theme::kIvory, true, Qt::AlignCenter);
    totalText_ = ui::theme::readout(&root, p + QStringLiteral("total_bet_txt"), QStringLiteral("TOTAL BET"),
                                    QRectF(kCellsLeft, kControlsTop, kHalf, 56),
                                    ui::theme::accentOf(ui::theme::StakeKind::Single));
    winText_ = ui::theme::readout(&root, p + QStringLiteral("total_win_txt"), QStringLiteral("WIN"),
                                  QRectF(kCellsLeft + kHalf + kGap, kControlsTop, kHalf, 56), ui::theme::kEmerald);
    winText_->setColor(ui::theme::kGold);
    const QColor blue(0x1f, 0x7d, 0xa8);
    const auto third = [](int k, qreal top) { return QRectF(kCellsLeft + k * (kThird + kGap), top, kThird, 44); };
    const qreal row1 = kControlsTop + 64;
    const qreal row2 = row1 + 52;
    doubleBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("doubleup_btn"), QStringLiteral("DOUBLE UP"),
                                         third(0, row1), blue);
    clearBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("clear_btn"), QStringLiteral("CLEAR"), third(1, row1),
                                        QColor(0x5a, 0x3f, 0x9e));
    previousBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("repeat_btn"), QStringLiteral("REPEAT"),
                                           third(2, row1), blue);
    buyBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("bet_btn"), QStringLiteral("BET"), third(0, row2),
                                      ui::theme::kEmerald);
    takeBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("take_btn"), QStringLiteral("TAKE"), third(1, row2),
                                       ui::theme::kGoldDark);
    infoBtn_ = ui::theme::stakeControl(&root, p + QStringLiteral("info_btn"), QStringLiteral("INFO"), third(2, row2),
                                       QColor(0x2c, 0x4f, 0x8c));
    // The balance text is looked up by name, not made here, and may be null, so each use of it is
    // guarded.
    balanceText_ = scene::findAs<scene::TextField>(&root, p + QStringLiteral("balance_txt"));

    winPopup_ = new scene::Element(&root, spec_.popupName, QSizeF(340, 150));
    winPopup_->setPos(kCellsLeft + (kRowWidth - 340) / 2, 230);
    winPopup_->setPainter(ui::theme::cardPainter(18, ui::theme::kDeep));
    winPopup_->setZValue(900);
    ui::theme::label(winPopup_, {}, QRectF(16, 14, 308, 32), QStringLiteral("YOU WIN"), 22, ui::theme::kIvory, true,
                     Qt::AlignCenter);
    winPopupText_ = ui::theme::label(winPopup_, QStringLiteral("win_txt"), QRectF(16, 52, 308, 70), QString(), 54,
                                     ui::theme::kGold, true, Qt::AlignCenter);
    winPopup_->setVisible(false);
}

void SignBoard::resetStartValues()
{
    resetSharedValues();
    coinValue = kCoinValues[0];
    totalWin = 0;
}

// Needs the elements from build. It sets the board's own state and hides the controls, but leaves
// the cells' stakes and the coins' looks to initialise.
void SignBoard::setup()
{
    cellHold_.make(client_.clock(), kHoldMs);
    held_ = nullptr;
    coinValue = kCoinValues[0];
    totalBet = 0;
    totalWin = 0;
    alreadyPlacedBet = false;
    takeActive = false;
    open_ = false;
    winPopup_->setVisible(false);
    showControls(false);
    hideTake();
    infoText_->setText(QString());
    totalText_->setText(QString());
    winText_->setText(QString());
}

void SignBoard::initialise()
{
    if (balanceText_)
        balanceText_->setText(ui::balanceText(balance()));
    for (ui::BetCell *c : cells_) {
        c->maxvalue = kCap;
        c->value = 0;
        c->rebetvalue = 0;
        c->drawEmpty();
        c->value_txt->setText(QString());
    }
    previousTotal = 0;
    for (scene::Element *c : coins_)
        c->setLook(1);
    // Marks the first coin without setting coinValue, which setup and resetStartValues set to the
    // same coin.
    coin(kCoinValues[0]).setLook(2);
}

void SignBoard::showControls(bool shown)
{
    for (scene::Element *b : {doubleBtn_, clearBtn_, previousBtn_, buyBtn_}) {
        b->setVisible(shown);
        // Both events are dropped because Repeat listens for Click and the others for Press.
        // Showing the controls adds no handlers, so open has to register them each time.
        if (!shown)
            b->off(scene::Event::Press), b->off(scene::Event::Click);
    }
}

void SignBoard::open()
{
    open_ = true;
    for (ui::BetCell *c : cells_) {
        // With blankEmptyCells each cell opens in its empty look whatever its value. Otherwise the
        // staked look is used throughout, with a blank text for a stake of zero.
        if (spec_.blankEmptyCells) {
            c->drawEmpty();
        } else {
            c->drawStaked();
            c->value_txt->setText(c->value > 0 ? ui::plainNumber(c->value) : QString());
        }
        c->on(scene::Event::Press, [this, c] { pressCell(*c); });
        c->on(scene::Event::RightPress, [this, c] { removeStake(*c); });
    }
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        const int worth = coinValues_[i];
        coins_[i]->on(scene::Event::Press, [this, worth] { selectCoin(worth); });
    }
    showControls(true);
    // This must follow showControls(true), which shows all four controls. Repeat stays only if
    // there is an earlier total and the balance covers it.
    previousBtn_->setVisible(previousTotal > 0 && previousTotal <= balance());
    doubleBtn_->on(scene::Event::Press, [this] { doubleUp(); });
    clearBtn_->on(scene::Event::Press, [this] { clearAll(); });
    previousBtn_->on(scene::Event::Click, [this] { repeat(); });
    buyBtn_->on(scene::Event::Press, [this] {
        if (hooks.purchaseTicket)
            hooks.purchaseTicket();
    });
    if (hooks.boardOpened)
        hooks.boardOpened();
}

// Takes the handlers away but keeps the stakes and totalBet, so betValues can still be read after
// closing.
void SignBoard::close()
{
    open_ = false;
    previousBtn_->setVisible(false);
    winPopup_->setVisible(false);
    totalWin = 0;
    for (ui::BetCell *c : cells_) {
        c->off(scene::Event::Press);
        c->off(scene::Event::RightPress);
    }
    for (scene::Element *c : coins_)
        c->off(scene::Event::Press);
    showControls(false);
    // A cell may still be held down at this moment. Without this its timer would go on calling
    // placeCoin, which does not look at open_ itself.
    stopHold();
}

void SignBoard::writeTexts()
{
    totalText_->setText(ui::plainNumber(totalBet));
    if (balanceText_)
        balanceText_->setText(ui::balanceText(balance()));
}

// Changes only the cell. The caller has to settle totalBet and the balance, and must read the
// stake beforehand if it still needs it.
void SignBoard::showUnstaked(ui::BetCell &cell)
{
    cell.value = 0;
    if (spec_.blankEmptyCells) {
        // Look 1 shows no amount; the next stake writes the text anew.
        cell.drawEmpty();
        return;
    }
    cell.drawStaked();
    cell.value_txt->setText(QString());
}

// Drops the stakes without paying them back, unlike clearAll. The rebet values and previousTotal
// stay, so Repeat can still lay them.
void SignBoard::resetValues()
{
    for (ui::BetCell *c : cells_)
        showUnstaked(*c);
    totalBet = 0;
    totalText_->setText(QString());
    totalWin = 0;
    winText_->setText(QString());
    if (balanceText_)
        balanceText_->setText(ui::balanceText(balance()));
}

void SignBoard::displayValue(ui::BetCell &cell)
{
    // A cell without a stake keeps the look and text it had. Nothing here wipes an older stake
    // from view.
    if (cell.value <= 0)
        return;
    cell.drawStaked();
}

void SignBoard::restore(double total, const QList<double> &stakes)
{
    // The total is taken as given, not added up from the stakes, and the balance is left alone. A
    // list of three stakes fills positions 0 to 2 and sets the rest to 0.
    totalBet = total;
    for (int i = 0; i < kPositions; ++i) {
        const double stake = i < stakes.size() ? stakes[i] : 0;
        cells_[i]->value = spec_.blankEmptyCells && stake <= 0 ? 0 : stake;
        displayValue(*cells_[i]);
    }
    writeTexts();
}

void SignBoard::selectCoin(int worth)
{
    for (scene::Element *c : coins_)
        c->setLook(1);
    coinValue = worth;
    coin(worth).setLook(2);
}

bool SignBoard::placeCoin(ui::BetCell &cell)
{
    if (!cell.accepts(coinValue, balance()))
        return false;
    cell.value += coinValue;
    cell.drawStaked();
    client_.sounds().bet_snd.play();
    // Total and balance move by the same amount in opposite directions: with a coin of 10, a total
    // of 20 and a balance of 100 become 30 and 90. A refused coin returns earlier and changes
    // neither.
    totalBet = ui::cents(totalBet + coinValue);
    balance() = ui::cents(balance() - coinValue);
    writeTexts();
    infoText_->setText(QString());
    return true;
}

void SignBoard::pressCell(ui::BetCell &cell)
{
    // The old cell must lose its Release and Leave handlers, or leaving it would stop the hold
    // that now belongs to the new cell.
    if (held_ && held_ != &cell) {
        held_->off(scene::Event::Release);
        held_->off(scene::Event::Leave);
    }
    held_ = &cell;
    placeCoin(cell);
    // The first coin is laid at once and the timer adds more while the press lasts. The callback
    // reads held_ at each tick, and a refused coin does not end the hold.
    cellHold_.restart(&cell, [this] {
        if (held_)
            placeCoin(*held_);
    });
    cell.on(scene::Event::Release, [this] { stopHold(); });
    cell.on(scene::Event::Leave, [this] { stopHold(); });
}

// Works with nothing held too, so close can call it without checking.
void SignBoard::stopHold()
{
    cellHold_.stop();
    if (held_) {
        held_->off(scene::Event::Release);
        held_->off(scene::Event::Leave);
    }
    held_ = nullptr;
}

void SignBoard::removeStake(ui::BetCell &cell)
{
    if (cell.look() != 2 || cell.value <= 0)
        return;
    // The whole stake goes back, not just the last coin: a stake of 60 turns a balance of 940 into
    // 1000 and a total of 100 into 40. Both sums come before showUnstaked, which zeroes the value.
    balance() = ui::cents(balance() + cell.value);
    totalBet = ui::cents(totalBet - cell.value);
    showUnstaked(cell);
    cell.value_txt->setText(QString());
    writeTexts();
}

void SignBoard::clearAll()
{
    // Pays back totalBet in one sum instead of adding up the cells, so totalBet must match their
    // stakes at all times.
    balance() = ui::cents(balance() + totalBet);
    totalBet = 0;
    writeTexts();
    for (ui::BetCell *c : cells_)
        showUnstaked(*c);
}

void SignBoard::repeat()
{
    // The balance is checked again because it may have changed since open showed the button. An
    // empty board is required because the cells' values are overwritten below, and stakes already
    // paid for would be lost.
    if (!(previousTotal > 0 && previousTotal <= balance()) || secondsLeft() < kOpenAbove || totalBet != 0)
        return;
    // The whole previous total is charged once while the cells take their rebet values, so the two
    // must belong to the same bet.
    totalBet = previousTotal;
    balance() = ui::cents(balance() - totalBet);
    for (ui::BetCell *c : cells_) {
        c->value = c->rebetvalue;
        displayValue(*c);
    }
    writeTexts();
    previousBtn_->setVisible(false);
}

void SignBoard::doubleUp()
{
    // The balance must exceed twice the total, although doubling costs at most the total once:
    // with 100 staked, a balance of 200 is refused. The test is made once, and the loop cannot
    // overdraw the balance.
    if (!(balance() > 2 * totalBet && totalBet > 0))
        return;
    for (ui::BetCell *c : cells_) {
        if (c->value <= 0 || c->value > kDoubleUpTo)
            continue;
        // The present stake is the price of doubling, so it is charged and added to the total
        // before the value changes. Cells above kDoubleUpTo are skipped and cost nothing.
        balance() = ui::cents(balance() - c->value);
        totalBet = ui::cents(totalBet + c->value);
        c->value *= 2;
        c->drawStaked();
    }
    writeTexts();
}

void SignBoard::showWin(double amount)
{
    winPopupText_->setText(ui::plainNumber(amount));
    winPopup_->setVisible(true);
}

void SignBoard::hideWin()
{
    winPopup_->setVisible(false);
    winPopupText_->setText(QString());
}

// The take button is not among those showControls handles, so opening or closing the board leaves
// it as it is. Only this method and hideTake switch it.
void SignBoard::showTake()
{
    takeBtn_->setVisible(true);
    takeBtn_->setLook(1);
    takeBtn_->on(scene::Event::Press, [this] { takePressed(); });
}

void SignBoard::hideTake()
{
    takeBtn_->setVisible(false);
    takeBtn_->off(scene::Event::Press);
}

void SignBoard::showWinning(int position)
{
    // The position is not checked, so the caller must pass a valid index into cells_.
    cells_[position]->drawWinning();
}

QString SignBoard::betValues() const
{
    QStringList parts;
    // Unstaked cells keep their entry, so the place in the list is the position, the same order
    // restore reads.
    for (const ui::BetCell *c : cells_)
        parts << net::formatMoney(c->value);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace games::twelve
