// Vide Zurovi's board: the stakes on the 40 positions, the coins, the controls and their looks, the submit and the bet
// request.
#include "games/videzurovi/vz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "scene/element.h"

#include <QEasingCurve>
#include <QJsonArray>

namespace games::videzurovi {

using scene::Event;

namespace {

// Highest total on one digit of one wheel, itself still allowed: with 4990 staked, a coin of 10 is
// accepted and a coin of 50 is refused.
constexpr int kPositionCap = 5000;
constexpr int kPressMs = 200;

// The cover counts as well as the button's own state, since Bet and Take are blocked in
// disableButtons by the cover alone.
bool enabledLook(const Control &c)
{
    return c.button->isVisible() && c.button->isEnabled() && !c.greyout->isVisible();
}

} // namespace

void VideZurovi::showControl(Control &c, bool accepts, double opacity, bool covered)
{
    c.accept(accepts);
    c.button->setAlpha(opacity);
    c.greyout->setVisible(covered);
}

// The flag decides only whether Clear, Double and Repeat accept input. The covers are removed for
// either value and opacity is left alone, so a caller that wants a disabled look must call
// disableButtons afterwards.
void VideZurovi::setButtonsEnabled(bool flag)
{
    scene_.bet.greyout->setVisible(false);
    for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat}) {
        c->accept(flag);
        c->greyout->setVisible(false);
    }
    scene_.take.greyout->setVisible(false);
}

void VideZurovi::disableButtons()
{
    scene_.bet.greyout->setVisible(true);
    for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat})
        showControl(*c, false, 0.5, true);
    scene_.take.greyout->setVisible(true);
}

// Restores input and opacity but leaves the covers as they are; setButtonsEnabled is what removes
// those.
void VideZurovi::enableButtons()
{
    for (Control *c : {&scene_.clear, &scene_.doubleUp, &scene_.repeat}) {
        c->accept(true);
        c->button->setAlpha(1);
    }
}

// Bet follows the stake list alone: dimmed and covered when it is empty, clear otherwise. Call it
// after the list has changed.
void VideZurovi::betLookFromList()
{
    const bool any = !currentBets.isEmpty();
    scene_.bet.greyout->setVisible(!any);
    scene_.bet.button->setAlpha(any ? 1 : 0.5);
}

void VideZurovi::displayBalance()
{
    screen_.balance->setText(QString::number(client_.session.game_balance, 'f', 2));
    scene_.play_amount->setText(QString::number(totalPlayAmount, 'f', 2));
}

// Shrinks the button to 0.9, lets it grow back, and runs the action only when the animation ends.
// The control is held by reference, so it must outlive the animation.
void VideZurovi::animateButton(Control &control, std::function<void()> action)
{
    if (!enabledLook(control))
        return;
    scene::Element *button = control.button;
    button->setScale(0.9);
    client_.clock().tween(
        button, kPressMs, 0.9, 1.0, QEasingCurve(QEasingCurve::OutQuint), [button](double v) { button->setScale(v); },
        [&control, action = std::move(action)] {
            // Checked again because the control may have been covered or disabled during the
            // animation; the action is then dropped.
            if (enabledLook(control))
                action();
        });
}

int VideZurovi::getBetAmountFromSelectedBet() const
{
    // The amount is whatever follows the first four characters of the coin's object name, so a
    // name ending in 10 after such a prefix gives 10. A remainder that is not a number gives 0.
    return selectedBet.mid(4).toInt();
}

void VideZurovi::selectBet(int coin)
{
    if (scene_.coins[std::size_t(coin)]->isEnabled())
        chooseCoin(coin);
}

// Selects a coin without asking whether it is enabled; selectBet is the guarded way in for clicks.
void VideZurovi::chooseCoin(int coin)
{
    scene::Element *c = scene_.coins[std::size_t(coin)];
    selectedBet = c->objectName();
    // Half the size difference centres the circle on the coin: a circle of 60 round a coin of 50
    // is placed 5 units further left and up.
    const QSizeF pad = (scene_.bet_circle->size() - c->size()) / 2;
    scene_.bet_circle->setPos(c->pos() - QPointF(pad.width(), pad.height()));
}

// Betting counts as closed only when no wheel allows it; a single open wheel keeps it open for the
// whole board.
bool VideZurovi::bettingClosed() const
{
    return std::none_of(wheels_.begin(), wheels_.end(), [](const WheelState &s) { return s.bettingAllowed; });
}

QPointF VideZurovi::pointerOn(int wheel, int digit) const
{
    return balloons_->pointer(scene_.wheels[wheel].hits[digit]);
}

// Places one coin and reports whether it was accepted. Every check comes before the first change,
// so a refused stake leaves the list, the totals and the balance as they were. An accepted one is
// charged to the balance at once, not when the bet is sent.
bool VideZurovi::tryStake(int wheel, int digit)
{
    if (bettingClosed())
        return false;
    if (isBetPlaced) {
        disableButtons();
        return false;
    }
    const int coin = getBetAmountFromSelectedBet();
    const QPointF pointer = pointerOn(wheel, digit);
    if (client_.session.game_balance < coin) {
        createBalloonEffect(QStringLiteral("Low Bal"), pointer, Balloons::Kind::LowBalance);
        return false;
    }
    const QString tag = VzScene::hitType(wheel);
    // The total is summed from the stake list rather than read from the label, so the list decides
    // what is allowed and what is shown.
    const int total = getTotalBetForPosition(currentBets, digit, tag) + coin;
    if (total > kPositionCap)
        return false;
    scene_.wheels[wheel].amounts[digit]->setText(QString::number(total));
    currentBets.append({coin, digit, tag});
    totalPlayAmount += coin;
    client_.session.game_balance = net::roundCents(client_.session.game_balance - coin);
    createBalloonEffect(QStringLiteral("+") + QString::number(coin), pointer, Balloons::Kind::Added);
    displayBalance();
    return true;
}

// The first coin is placed on the press itself. The repeat timer starts only if that coin was
// accepted, so a refused press does not become a hold.
void VideZurovi::placeBetOnNumber(int wheel, int digit)
{
    // A hit area refuses the pointer while a take is pending.
    if (!scene_.wheels[wheel].hits[digit]->isEnabled() || !tryStake(wheel, digit))
        return;
    betLookFromList();
    startBettingTimer(wheel, digit);
}

void VideZurovi::startBettingTimer(int wheel, int digit)
{
    // Ends an earlier hold first, so that its hit area loses its release and leave handlers before
    // clickEnabledMC is overwritten.
    stopTimerBet();
    clickEnabledMC = scene_.wheels[wheel].hits[digit];
    clickEnabledMC->on(Event::Release, [this] { continousTimerExit(); });
    clickEnabledMC->on(Event::Leave, [this] { continousTimerExit(); });
    bettingTimer->setOnTick([this, wheel, digit] { bettingTimerFn(wheel, digit); });
    bettingTimer->start();
}

void VideZurovi::bettingTimerFn(int wheel, int digit)
{
    // A refused tick does not end the hold.
    tryStake(wheel, digit);
}

void VideZurovi::continousTimerExit()
{
    stopTimerBet();
}

// May be called when no hold is running: the null checks then skip everything. Dropping the tick
// handler keeps the old wheel and digit from being used again.
void VideZurovi::stopTimerBet()
{
    if (clickEnabledMC) {
        clickEnabledMC->off(Event::Release);
        clickEnabledMC->off(Event::Leave);
        clickEnabledMC = nullptr;
    }
    if (bettingTimer) {
        bettingTimer->stop();
        bettingTimer->setOnTick(nullptr);
    }
}

// Takes back one stake, not the whole position. After stakes of 10 and then 50 on a digit, the
// first call returns 50 and leaves 10 on the label.
void VideZurovi::removeBetOnNumber(int wheel, int digit)
{
    if (!scene_.wheels[wheel].hits[digit]->isEnabled() || bettingClosed() || isBetPlaced)
        return;
    const QString tag = VzScene::hitType(wheel);
    int taken = 0;
    // Searching from the end finds the newest stake of this digit and wheel; stopping after the
    // removal also keeps the index valid.
    for (qsizetype i = currentBets.size() - 1; i >= 0; --i) {
        if (currentBets[i].position != digit || currentBets[i].hitType != tag)
            continue;
        taken = currentBets[i].amount;
        createBalloonEffect(QStringLiteral("-") + QString::number(taken), pointerOn(wheel, digit),
                            Balloons::Kind::TakenBack);
        client_.session.game_balance = net::roundCents(client_.session.game_balance + taken);
        currentBets.removeAt(i);
        displayBalance();
        scene_.wheels[wheel].amounts[digit]->setText(QString::number(getTotalBetForPosition(currentBets, digit, tag)));
        break;
    }
    // With no matching stake `taken` is still 0, so the total does not change.
    totalPlayAmount -= taken;
    displayBalance();
    betLookFromList();
}

// Gives the stakes back before emptying the list, since the refund depends on the list still
// holding bets.
void VideZurovi::clearAllVidezuroviBets()
{
    client_.sounds().coin_snd.play();
    if (!currentBets.isEmpty() && totalPlayAmount > 0) {
        client_.session.game_balance = net::roundCents(client_.session.game_balance + totalPlayAmount);
        totalPlayAmount = 0;
        displayBalance();
    }
    clearBoard();
    // These two lines must follow clearBoard, which uncovers Bet through setButtonsEnabled; now
    // that the list is empty, Bet has to look unavailable.
    scene_.bet.greyout->setVisible(true);
    scene_.bet.button->setAlpha(0.5);
}

// Empties the stake list and the wheels' looks without a refund; balance and totalPlayAmount are
// the caller's concern.
void VideZurovi::clearBoard()
{
    currentBets.clear();
    setButtonsEnabled(true);
    for (WheelElements &e : scene_.wheels) {
        for (scene::Element *el : {e.outerring2, e.spin, e.flash, e.center_gold})
            el->setVisible(false);
        for (scene::TextField *t : e.amounts)
            t->setText(QString());
    }
}

// Adds the same amount again to each stake, so the balance pays the present total once more.
// Stakes of 10 and 20 cost another 30 and bring totalPlayAmount to 60.
void VideZurovi::doubleBets()
{
    if (bettingClosed() || currentBets.isEmpty())
        return;
    const int total = getTotalBetAmount(currentBets);
    if (client_.session.game_balance < total) {
        createBalloonEffectforAddBet(QStringLiteral("Low Balance"), balloons_->pointer());
        return;
    }
    for (StakeRecord &r : currentBets)
        r.amount *= 2;
    client_.session.game_balance = net::roundCents(client_.session.game_balance - total);
    totalPlayAmount = 2 * total;
    doubleTheTextValue();
    displayBalance();
}

void VideZurovi::doubleTheTextValue()
{
    for (WheelElements &e : scene_.wheels) {
        for (scene::TextField *t : e.amounts) {
            bool ok = false;
            const int n = t->text().toInt(&ok);
            // Empty labels fail the conversion and a 0 left by a removed stake is skipped, so only
            // labels with a stake change.
            if (ok && n > 0)
                t->setText(QString::number(2 * n));
        }
    }
}

// Adds the last sent stakes to whatever is on the board now. The whole sum must be affordable,
// otherwise nothing is placed.
void VideZurovi::repeatLastBets()
{
    if (bettingClosed())
        return;
    client_.sounds().coin_snd.play();
    const BetTotals sums = calculateBetTotals(currentBetsBackup);
    if (sums.total > client_.session.game_balance) {
        createBalloonEffectforAddBet(QStringLiteral("Low Balance"), balloons_->pointer());
        return;
    }
    for (int w = 0; w < kWheels; ++w) {
        const QString tag = VzScene::hitType(w);
        for (int d = 0; d < kDigits; ++d) {
            if (sums.sums[w][d] <= 0)
                continue;
            // The backup is merged into one stake per position: 10, 20 and 10 on one digit come
            // back as a single 40, which removeBetOnNumber later takes off in one go.
            currentBets.append({sums.sums[w][d], d, tag});
            scene_.wheels[w].amounts[d]->setText(QString::number(getTotalBetForPosition(currentBets, d, tag)));
        }
    }
    client_.session.game_balance = net::roundCents(client_.session.game_balance - sums.total);
    totalPlayAmount += sums.total;
    displayBalance();
    scene_.bet.button->setVisible(true);
    showControl(scene_.bet, true, 1, false);
    // Repeat is hidden and blocked after use, so the same stakes are not added a second time by
    // another press.
    scene_.repeat.button->setVisible(false);
    showControl(scene_.repeat, false, 0.5, true);
}

void VideZurovi::BetCalled()
{
    if (!bettingClosed())
        displayBets();
}

void VideZurovi::createBalloonEffect(const QString &text, QPointF pointer, Balloons::Kind kind)
{
    client_.sounds().click_sound.play();
    balloons_->stake(text, pointer, kind);
}

void VideZurovi::createBalloonEffectforAddBet(const QString &text, QPointF pointer)
{
    balloons_->message(text, pointer);
}

void VideZurovi::animateYouWon()
{
    scene_.youwon->setVisible(true);
}

// Also re-enables the hit areas, which the stake methods check themselves. Wheel and digit are
// captured by value, since the loop variables are gone when a handler runs.
void VideZurovi::enableNumberClickEvents()
{
    for (int w = 0; w < kWheels; ++w) {
        for (int d = 0; d < kDigits; ++d) {
            scene::Element *hit = scene_.wheels[w].hits[d];
            hit->setEnabled(true);
            hit->on(Event::Press, [this, w, d] { placeBetOnNumber(w, d); });
            hit->on(Event::RightPress, [this, w, d] { removeBetOnNumber(w, d); });
        }
    }
}

void VideZurovi::enableBetSelection()
{
    for (std::size_t i = 0; i < scene_.coins.size(); ++i) {
        scene_.coins[i]->setEnabled(true);
        scene_.coins[i]->on(Event::Click, [this, i] { selectBet(int(i)); });
    }
}

// Writes the stakes reported by a reply onto the labels only; currentBets and the totals stay
// unchanged. A missing or short list leaves the remaining labels as they are, and so does a zero.
void VideZurovi::assignValuesToTextFields(const QJsonObject &reply)
{
    // In wheel order. The last key is spelled differently from the request name in betApiCalling,
    // so the two tables cannot be merged.
    static const std::array<QString, kWheels> keys{
        QStringLiteral("playdetailsingle"), QStringLiteral("playdetaildouble"), QStringLiteral("playdetailtriple"),
        QStringLiteral("playdetailquadraple")};
    for (int w = 0; w < kWheels; ++w) {
        const QJsonArray list = reply.value(keys[w]).toArray();
        for (int d = 0; d < kDigits && d < list.size(); ++d) {
            if (list.at(d).toVariant().toDouble() > 0)
                scene_.wheels[w].amounts[d]->setText(asSent(list.at(d)));
        }
    }
}

// Submits the board. The stakes are copied for Repeat and isBetPlaced blocks further staking
// before the request goes out. An empty board is also marked as placed, but sends nothing.
void VideZurovi::displayBets()
{
    client_.sounds().click_sound.play();
    currentBetsBackup = currentBets;
    isBetPlaced = true;
    const bool any = !currentBets.isEmpty();
    createBalloonEffectforAddBet(any ? QStringLiteral("Bet Accepted") : QStringLiteral("No Bet Placed"),
                                 balloons_->pointer());
    setButtonsEnabled(false);
    // Must come after setButtonsEnabled, which would remove the covers that this call puts on.
    disableButtons();
    if (any)
        betApiCalling();
}

// Sends the stakes summed per wheel and per digit. The balance sent is already reduced, because
// each stake was charged when it was placed.
void VideZurovi::betApiCalling()
{
    const BetTotals t = calculateBetTotals(currentBets);
    static const std::array<QString, kWheels> names{QStringLiteral("single"), QStringLiteral("double"),
                                                    QStringLiteral("triple"), QStringLiteral("quadruple")};
    net::Fields f{{QStringLiteral("uid"), QString::number(client_.session.uid)},
                  {QStringLiteral("dev"), client_.session.dev},
                  {QStringLiteral("total_bet"), QString::number(t.total)}};
    for (int w = 0; w < kWheels; ++w)
        f.append({QStringLiteral("total_bet_") + names[w], QString::number(t.totals[w])});
    f += {{QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)},
          {QStringLiteral("game_id"), game_id()},
          {QStringLiteral("print_status"), QStringLiteral("1")},
          {QStringLiteral("gameplay"), net::formatNumber(videzuroviGamePlay)}};
    for (int w = 0; w < kWheels; ++w) {
        QStringList sums;
        for (int s : t.sums[w])
            sums << QString::number(s);
        // One comma-separated list per wheel in digit order, with zeros kept so that the position
        // gives the digit: 10 on digit 3 alone makes a list starting 0,0,0,10.
        f.append({QStringLiteral("betvalues_") + names[w], sums.join(QLatin1Char(','))});
    }
    net::Handlers h;
    // Remembers which draw state was current at sending. If it was 4 and is 5 when the reply
    // comes, the reply does not replace the newer state.
    const int serial = responseSerial_;
    h.onReply = [this, serial](const QString &text) { complete_videzurovi_bet(text, serial); };
    // A failed connection changes nothing here: the board stays as it is, with the bet still
    // marked as placed.
    h.onIoError = [] {};
    client_.call(QStringLiteral("bet"), std::move(f), std::move(h));
}

void VideZurovi::complete_videzurovi_bet(const QString &text, int serial)
{
    // The reply may arrive after the player has logged out; it is then dropped without touching
    // the screen.
    if (!loggedIn())
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        // The game's running work is closed before another screen is shown, both here and on a
        // refusal.
        videzuroviCloseAllfns();
        client_.show(context::ScreenId::Login);
        return;
    }
    // A start or take reply that came after this bet was sent stays the draw state.
    if (serial == responseSerial_)
        videZurovi_Response = reply->json();
    // Tested whether or not the reply was stored, so a refusal leads to the lobby even when a
    // newer draw state was kept.
    if (reply->statusExactFalse()) {
        videzuroviCloseAllfns();
        client_.show(context::ScreenId::Lobby);
    }
}

} // namespace games::videzurovi
