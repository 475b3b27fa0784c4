// The 12-card game's draw period: the clock's milestones and period end, the bet, the draw
// request, the take and the close.
#include "games/twelve/dz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/info_window.h"

namespace games::twelve {

namespace {

// The position of a card code under key; a code outside the twelve makes the reply unreadable.
int positionIn(net::ApiReply &reply, const QString &key)
{
    // The 0 returned after a reject is also a valid position, so callers must test reply.ok()
    // before using it.
    const auto position = games::twelve::dz::dz_joker_pos_findingfN(net::wholeIn(reply, key, 0, 99));
    if (!position) {
        reply.reject();
        return 0;
    }
    return *position;
}

} // namespace

draw::DrawParams TwelveCard::drawParams()
{
    draw::DrawParams p;
    p.period = kPeriod;
    p.lockSecond = 10;
    // One below kOpenSeconds because the limit is "above": kOpenSeconds itself still counts as
    // open, matching the >= test in takeReplied.
    p.openAbove = games::twelve::dz::kOpenSeconds - 1;
    p.lastSecondsBelow = 10;
    p.freezeWhileWaiting = true;
    p.colours = {{10, QColor::fromRgb(0xFF0000)}, {INT_MAX, QColor::fromRgb(0x00FF00)}};
    return p;
}

// Both request rules are on: a result landing during a spin waits for the spin's end, and no draw
// is asked for while a take is pending.
void TwelveCard::configureDraw()
{
    const draw::DrawParams params = drawParams();
    draw::DrawHooks h;
    h.display = [this](int seconds, std::optional<QColor> colour) {
        display(seconds, colour);
        // Four ring looks pass per second: 59 seconds left asks for look 4, 50 for look 40. At 60
        // or more the product is 0 or negative and is raised to 1; kRingLooks caps the other end.
        dz_joker_timer_mc->setLook(std::clamp((60 - seconds) * 4, 1, kRingLooks));
    };
    h.lastSecond = [this](int) { lastSecond(); };
    h.lock = [this] { dz_joker_bet_lock(); };
    h.startSpin = [this] { dz_joker_wheelStartRotates(); };
    h.close = [this] { dz_closeFrom_Joker(); };

    draw::DrawRequest::Hooks r;
    r.result = [this](net::ApiReply &reply) { return drawReplied(reply); };
    wireDraw(params, std::move(h), std::move(r), {true, true});
}

void TwelveCard::dz_joker_timercomplete_fn()
{
    drawClock_.periodEnd();
    // A period that ended without its result and with no request under way would wait for ever
    // (no milestone runs while it waits): the draw is asked for now.
    if (rotationWait && client_.showing(screen()) && !drawRequest_.chainRunning())
        drawRequest_.renew();
}

// Sound and notice are for a player with nothing staked; any stake on the board keeps this silent.
void TwelveCard::lastSecond()
{
    if (dz_board.stakes.total != 0)
        return;
    client_.sounds().fortune_timer_snd.play();
    dz_board.infoText().setText(QStringLiteral("No more bets."));
}

// A pending take ends the lock before it touches anything, so the win stays on the board.
// Otherwise the windows are hidden, the board closes and stakes not yet bought are sent.
void TwelveCard::dz_joker_bet_lock()
{
    games::twelve::dz::Board &b = dz_board;
    if (b.takeActive)
        return;
    dz_joker_hide_all_windows();
    if (lockWhileShowing())
        return;
    hideCentreResult();
    if (b.stakes.total == 0)
        showMessage(QStringLiteral("No More Bets"));
    b.dz_removeJoker_betting();
    client_.sounds().no_more_bets.play();
    // Stakes left at the lock are bought for the player: a total of 25 is sent unless a purchase
    // is under way or a bet was already accepted. The total is still there because closing the
    // board keeps it.
    if (!dz_joker_buy_send && b.stakes.total >= 1 && !b.alreadyPlacedBet)
        joker_Purchase_Ticket_fn();
}

// ---- the bet

void TwelveCard::joker_Purchase_Ticket_fn()
{
    games::twelve::dz::Board &b = dz_board;
    if (dz_joker_buy_send || b.stakes.total < 1)
        return;
    // The board is closed before the fields are built, so no press can change the stakes between
    // what is shown and what is sent.
    b.infoText().setText(QString());
    b.dz_removeJoker_betting();
    const net::Fields fields{{QStringLiteral("bet_values"), QString::fromStdString(b.stakes.betValuesText())},
                             {QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)},
                             {QStringLiteral("total_bet"), net::formatMoney(b.stakes.total)}};
    draw::BetHooks h;
    h.accepted = [this](net::ApiReply &reply) { return betAccepted(reply); };
    h.expired = [this] { betExpired(); };
    h.close = [this] { dz_closeFrom_Joker(); };
    draw::postBet(client_, identity(), fields, dz_joker_buy_send, std::move(h));
}

bool TwelveCard::betAccepted(net::ApiReply &reply)
{
    // The id may come as text or as a number; any other type returns false before any state
    // changes.
    const QJsonValue id = reply.value(QStringLiteral("unique_id"));
    QString text;
    if (id.isString())
        text = id.toString();
    else if (id.isDouble())
        text = net::formatNumber(id.toDouble());
    else
        return false;
    // Keeps the lock from buying the same stakes again; a successful take or the next setup clears
    // it.
    dz_board.alreadyPlacedBet = true;
    const QString line = QStringLiteral("Bet Accepted with id : ") + text;
    dz_board.infoText().setText(line);
    showMessage(line);
    client_.sounds().ticket1.play();
    return true;
}

// Ends on the login screen, where the other closes go to the lobby.
void TwelveCard::betExpired()
{
    stopGame();
    client_.show(context::ScreenId::Login);
}

// ---- the draw request

TwelveCard::DrawRecord TwelveCard::readDraw(net::ApiReply &reply)
{
    DrawRecord d;
    d.position = positionIn(reply, QStringLiteral("winNumber"));
    d.credit = net::amount(reply, QStringLiteral("credit"));
    d.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    d.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 5);
    d.double_bonus = net::wholeIn(reply, QStringLiteral("double_bonus"), 1, net::kAnyWhole);
    d.winAmount = net::amount(reply, QStringLiteral("winAmount"));
    d.history = readHistories(reply, true);
    return d;
}

// All fields are read into a record and the reply is checked once, so an unreadable reply changes
// nothing in the game.
bool TwelveCard::drawReplied(net::ApiReply &reply)
{
    const DrawRecord d = readDraw(reply);
    if (!reply.ok())
        return false;
    round.resultArrived();
    client_.session.game_balance = d.credit;
    dz_joker_pos_1 = d.position;
    gameCount = d.game_play;
    nextDrawTime = d.next_draw;
    bonus = d.double_bonus;
    dz_joker_totalwin = d.winAmount;
    dz_board.winAmount = d.winAmount;
    storeHistory(d.history);
    // The period end has already passed and will not start this spin, so it starts here, after the
    // result has been stored.
    if (rotationWait) {
        rotationWait = false;
        dz_joker_wheelStartRotates();
    }
    return true;
}

void TwelveCard::storeHistory(const History &h)
{
    history = h.history;
    historyBonus = h.bonuses;
    historyTime = h.times;
}

// ---- the take

void TwelveCard::take_dz_jokerWin_fn()
{
    // Disarmed before posting, so a second press does not post the take twice.
    dz_board.disarmTake();
    postTake();
}

TwelveCard::TakeRecord TwelveCard::readTake(net::ApiReply &reply)
{
    TakeRecord t;
    t.credit = net::amount(reply, QStringLiteral("credit"));
    t.position = positionIn(reply, QStringLiteral("win_position"));
    t.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 5);
    t.history = readHistories(reply, true);
    return t;
}

bool TwelveCard::takeReplied(net::ApiReply &reply)
{
    const TakeRecord t = readTake(reply);
    if (!reply.ok())
        return false;
    games::twelve::dz::Board &b = dz_board;
    const QString line = QStringLiteral("Win Added Successfully");
    b.infoText().setText(line);
    info_->takeReplied(true, QString());
    showMessage(line);
    // The new credit is stored before the board may reopen, as opening hands the balance to the
    // model.
    client_.session.game_balance = t.credit;
    b.winText().setText(QString());
    // Must be cleared before renew() below, since a pending take holds the draw request back.
    b.takeActive = false;
    b.alreadyPlacedBet = false;
    dz_joker_totalwin = 0;
    b.dz_Joker_reset_values_fn();
    // With enough time left, betting reopens. At or below the draw second the request's moment
    // went by during the take, so it is made now. In between, the board stays closed and the
    // clock's milestone asks for the draw.
    const int left = drawClock_.time_remaining;
    if (left >= games::twelve::dz::kOpenSeconds)
        b.dz_addJoker_betting();
    else if (left <= drawParams().drawSecond)
        drawRequest_.renew();
    storeHistory(t.history);
    // winPosition holds the position translated through dz_historyRef, while tookWin gets the
    // position itself.
    winPosition = games::twelve::dz::dz_historyRef[std::size_t(t.position)];
    tookWin(t.position);
    if (screen_.drawTime)
        screen_.drawTime->setText(t.next_draw);
    return true;
}

// Just reports the message: takeActive, the balance and the stakes stay as they were, so the win
// is still pending.
void TwelveCard::takeRefused(const QString &msg)
{
    dz_board.infoText().setText(msg);
    info_->takeReplied(false, msg);
    showMessage(msg);
}

// ---- the close

void TwelveCard::dz_closeFrom_Joker()
{
    stopGame();
    closeToLobby();
}

// Shared by both ways out; the caller picks the next screen afterwards. Closing the board redraws
// it, so its items must still exist here.
void TwelveCard::stopGame()
{
    dz_joker_hide_all_windows();
    drawClock_.stop();
    drawRequest_.stopWait();
    round.reset();
    rotationWait = false;
    dz_board.dz_removeJoker_betting();
    stopWallClock();
    client_.sounds().stopAll();
}

} // namespace games::twelve
