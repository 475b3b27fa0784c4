/*
 * Runs the stake handling that boards have in common. Money moves between the session's balance,
 * which balance() returns by reference, and totalBet; after a move the texts are refreshed, the
 * button rule is run and the derived board hears of it through stakesChanged. The derived board
 * must set up its controls and text fields before these methods run, as most are used without a
 * null check.
 */
#include "games/stake_board.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"
#include "ui/board_painters.h"

namespace games {

StakeBoard::StakeBoard(context::GameContext &client, std::vector<int> coinValues)
    : client_(client), coinValues_(std::move(coinValues))
{
    // These closures read the board at call time, so a later change of coin or balance is seen
    // without setting them again.
    groupStakes_.coin = [this] { return coinValue; };
    groupStakes_.balance = [this] { return balance(); };
    groupStakes_.remove = [this](ui::BetCell &c) { takeBackStake(c); };
    groupStakes_.coinSound = [this] { client_.sounds().coin_snd.play(); };
    groupStakes_.clearSound = [this] { client_.sounds().clear_sound.play(); };
}

StakeBoard::~StakeBoard() = default;

double &StakeBoard::balance()
{
    return client_.session.game_balance;
}

int StakeBoard::secondsLeft() const
{
    const StakeHooks &h = stakeHooks();
    return h.secondsLeft ? h.secondsLeft() : 0;
}

void StakeBoard::resetSharedValues()
{
    totalBet = 0;
    coinValue = 1;
    previousTotal = 0;
    alreadyPlacedBet = false;
    takeActive = false;
    winAmount = 0;
    cellHold_.retire();
}

scene::Element *StakeBoard::addCoin(scene::Element &parent, const QString &name, int worth, QSizeF size)
{
    auto *c = new scene::Element(&parent, name, size);
    c->setLookCount(2);
    c->setPainter(ui::theme::coinPainter(worth));
    c->setProperty("coin_value", worth);
    coins_.push_back(c);
    return c;
}

scene::Element &StakeBoard::coin(int worth)
{
    // Coins and values are paired by index, so addCoin must be called in the order of coinValues_,
    // and at least one coin must exist for the fallback.
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        if (coinValues_[i] == worth)
            return *coins_[i];
    }
    return *coins_.front();
}

void StakeBoard::updateTexts()
{
    totalText_->setText(ui::plainNumber(totalBet));
    if (balanceText_)
        balanceText_->setText(ui::balanceText(balance()));
}

void StakeBoard::runButtonRule()
{
    // A board without the rule leaves buy null.
    if (rule_.buy)
        rule_.run(totalBet, balance(), previousTotal);
}

void StakeBoard::armCoins()
{
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        const int worth = coinValues_[i];
        coins_[i]->on(scene::Event::Click, [this, worth] { selectCoin(worth); });
        coins_[i]->setLook(1);
    }
}

void StakeBoard::selectCoin(int worth)
{
    for (scene::Element *c : coins_)
        c->setLook(1);
    coinValue = worth;
    client_.sounds().coin_clickSnd.play();
    coin(worth).setLook(2);
}

void StakeBoard::showChosenCoin()
{
    coin(static_cast<int>(coinValue)).setLook(2);
}

void StakeBoard::takeBackStake(ui::BetCell &cell)
{
    if (cell.look() != 2 || cell.value <= 0)
        return;
    client_.sounds().clear_sound.play();
    ui::takeBack(cell, balance(), totalBet);
    updateTexts();
    runButtonRule();
    stakesChanged(&cell);
}

void StakeBoard::emptyCells()
{
    forEachCell([](ui::BetCell &c) {
        c.value = 0;
        c.drawEmpty();
    });
    forEachGroup([this](ui::BetGroup &g) { resetGroup(g); });
    totalBet = 0;
    updateTexts();
    stakesChanged(nullptr);
}

void StakeBoard::clearAll()
{
    if (clearBtn_->look() != 1)
        return;
    client_.sounds().click_sound.play();
    // emptyCells gives nothing back, so the refund is made here while the total still stands: a
    // balance of 90 and a total of 10 give 100.
    balance() = ui::cents(balance() + totalBet);
    totalBet = 0;
    updateTexts();
    emptyCells();
    runButtonRule();
}

void StakeBoard::repeat()
{
    if (previousBtn_->look() != 1)
        return;
    if (!(previousTotal > 0 && previousTotal <= balance()))
        return;
    // An unset secondsLeft hook counts as 0 and refuses too. Requiring an empty total keeps the
    // old stakes from being laid over new ones.
    if (secondsLeft() < kOpenAbove || totalBet != 0)
        return;
    client_.sounds().click_sound.play();
    // With a previous total of 30 and a balance of 100, the total becomes 30 and the balance 70.
    totalBet = previousTotal;
    balance() = ui::cents(balance() - totalBet);
    updateTexts();
    winText_->setText(QString());
    forEachCell(ui::relayRebet);
    runButtonRule();
    stakesChanged(nullptr);
}

void StakeBoard::setRebet()
{
    // repeat charges this total without adding up the cells, so both must be taken at the same
    // moment.
    previousTotal = totalBet;
    forEachCell([](ui::BetCell &c) { c.rebetvalue = c.value; });
}

void StakeBoard::lockStakes()
{
    open_ = false;
    cellHold_.stop();
    for (scene::Element *c : coins_)
        c->setLook(1);
    if (tooltip_)
        tooltip_->setVisible(false);
}

void StakeBoard::armTake()
{
    takeBtn_->setLook(1);
    takeBtn_->on(scene::Event::Press, [this] { takePressed(); });
}

void StakeBoard::disarmTake()
{
    takeBtn_->setLook(2);
    takeBtn_->off(scene::Event::Press);
}

void StakeBoard::takePressed()
{
    const StakeHooks &h = stakeHooks();
    if (takeActive && h.takeWin)
        h.takeWin();
}

} // namespace games
