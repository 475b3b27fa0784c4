// Zirere Zozoze's draw period: the clock's milestones and period end, the bet, the draw request,
// the take, the resync and the close.
#include "games/stepped/zz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/info_window.h"

namespace games::stepped {

namespace {

// A stake's place in the list is its cell number, so zeros are written too and nothing is skipped.
// An empty list gives an empty string.
QString joined(const QList<double> &stakes)
{
    QStringList parts;
    for (double v : stakes)
        parts << net::formatMoney(v);
    return parts.join(QLatin1Char(','));
}

// Shared by the draw and the take replies, which carry the same four history lists but name the
// bonus list differently: double_bonus_history in a draw reply, double_bonus in a take reply. In a
// draw reply double_bonus is the single bonus of that draw.
ZirereZozoze::History readHistory(net::ApiReply &reply, const QString &bonusKey)
{
    ZirereZozoze::History h;
    h.bonus = net::wholes(reply, bonusKey, 1, net::kAnyWhole, true);
    h.singles = net::wholes(reply, QStringLiteral("tripple_history_singles"), 0, 9, true);
    h.doubles = net::wholes(reply, QStringLiteral("tripple_history_doubles"), 0, 99, true);
    h.tripples = net::wholes(reply, QStringLiteral("tripple_history_tripples"), 0, 999, true);
    h.times = net::texts(reply, QStringLiteral("tripple_history_draw_time"), true);
    return h;
}

} // namespace

// Builds a fresh value at each call. Fields not set here, among them openAbove, drawSecond and
// leastSentAtLock, keep the defaults of DrawParams, and the lock, the bet and the take below
// depend on them.
draw::DrawParams ZirereZozoze::drawParams()
{
    draw::DrawParams p;
    p.period = kPeriod;
    // The last entry's bound is INT_MAX so that every larger number of seconds still finds a
    // colour.
    p.colours = {
        {11, QColor::fromRgb(0xFA2A05)}, {16, QColor::fromRgb(0xEABA53)}, {INT_MAX, QColor::fromRgb(0xFFCC00)}};
    p.blinkFrom = 15;
    p.blinkTo = 11;
    return p;
}

// Connects the shared draw clock and draw request to this game's methods. It runs from the
// constructor, before any element exists, so it may only store the hooks; several of them use the
// wheels, the board or the info window and need build() to have run.
void ZirereZozoze::configureDraw()
{
    const draw::DrawParams params = drawParams();
    draw::DrawHooks h;
    h.display = [this](int seconds, std::optional<QColor> colour) { tripple_display(seconds, colour); };
    h.lastSecond = [this](int) { tripple_last_second(); };
    h.blink = [this] { tripple_wheels.blinkClip->play(); };
    h.lock = [this] { triple_bet_lock(); };
    h.milestones = {{kSpecialEnds, [this] { stopSpecialAnimation(); }}};
    h.startSpin = [this] { rotate_tripple_fun_wheel_fn(); };
    h.close = [this] { close_trippleGamefN(); };

    draw::DrawRequest::Hooks r;
    r.result = [this](net::ApiReply &reply) { return drawReplied(reply); };
    wireDraw(params, std::move(h), std::move(r), {true, true});
}

// Asks the clock to resync and leaves the round, the stakes and the board as they are.
void ZirereZozoze::tripple_timefix_fn()
{
    drawClock_.resync();
}

// Gives the notice early when the board holds no stake. With stakes on it the message is left to
// triple_bet_lock, which either sends the bet or shows the same text; during a spin nothing is
// shown.
void ZirereZozoze::tripple_last_second()
{
    if (round.spinning() || tripple_board.totalBet != 0)
        return;
    client_.sounds().tripple_snd.play();
    tripple_board.infoText().setText(QStringLiteral("No more bets."));
}

// The end of betting for the period. The popup is shut and the board locked before the total is
// looked at, so the stakes can no longer be changed by hand when the bet is sent.
void ZirereZozoze::triple_bet_lock()
{
    tripple_info_->shut();
    stopBlink();
    tripple_board.remove_betting_tripple_fn();
    if (tripple_board.totalBet < drawParams().leastSentAtLock) {
        tripple_board.infoText().setText(QStringLiteral("No more bets."));
        client_.sounds().no_more_bets.play();
    } else {
        tripple_PurchaseTicket_fn();
    }
}

// ---- the bet

void ZirereZozoze::tripple_PurchaseTicket_fn()
{
    // Reached from the board's buy hook and from the lock. The guard drops the call when the total
    // is too small, a bet is already placed, a win still awaits its take, or a bet is being sent;
    // that is why the lock can call it without checking whether the player has already bought.
    ZzBoard &b = tripple_board;
    if (b.totalBet < drawParams().leastSentAtLock || b.alreadyPlacedBet || b.takeActive || tripple_buy_send)
        return;
    b.remove_betting_tripple_fn();
    client_.sounds().click_sound.play();

    // The arrays are members and keep the stakes of the previous purchase, so they are emptied
    // first. Otherwise the lists would grow and the positions would no longer match the cell
    // numbers.
    tripple_SingleArray.clear();
    tripple_DoubleArray.clear();
    for (int m = 0; m < 10; ++m)
        tripple_SingleArray << b.single(m).value;
    for (QList<double> &list : tripple_Array)
        list.clear();
    // One pass over the cell numbers fills the doubles and all ten hundreds lists. A stake on 347
    // is cell 47 of window 3, so it lands at index 47 of tripple_Array[3] and goes out in
    // bet_tripple3.
    for (int i = 0; i < ZzBoard::kCells; ++i) {
        tripple_DoubleArray << b.doubleCell(i).value;
        for (int n = 0; n < ZzBoard::kWindows; ++n)
            tripple_Array[n] << b.triple(n, i).value;
    }
    b.infoText().setText(QString());

    net::Fields fields{{QStringLiteral("game_play"), QString::number(tripple_gamePlay)},
                       {QStringLiteral("bet_single"), joined(tripple_SingleArray)},
                       {QStringLiteral("bet_double"), joined(tripple_DoubleArray)}};
    for (int n = 0; n < ZzBoard::kWindows; ++n)
        fields.append({QStringLiteral("bet_tripple%1").arg(n), joined(tripple_Array[n])});
    fields.append({QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)});
    // The total is the board's running total, not a sum of the lists above, so the two agree only
    // as long as the board keeps totalBet in step with its cells.
    fields.append({QStringLiteral("total_bet"), net::formatMoney(b.totalBet)});
    fields.append({QStringLiteral("print_stat"), QStringLiteral("2")});

    draw::BetHooks h;
    h.accepted = [this](net::ApiReply &reply) { return betAccepted(reply); };
    h.expired = [this] { betExpired(); };
    h.refused = [this](const QString &) { tripple_board.infoText().setText(QStringLiteral("Your Bet not Accepted")); };
    h.close = [this] { close_trippleGamefN(); };
    draw::postBet(client_, identity(), fields, tripple_buy_send, std::move(h));
}

// Accepts the ticket id as a string or as a number. Without either it returns false before
// touching anything, so alreadyPlacedBet is set only for a bet that has an id to show.
bool ZirereZozoze::betAccepted(net::ApiReply &reply)
{
    const QJsonValue id = reply.value(QStringLiteral("unique_id"));
    QString text;
    if (id.isString())
        text = id.toString();
    else if (id.isDouble())
        text = net::formatNumber(id.toDouble());
    else
        return false;
    tripple_board.infoText().setText(QStringLiteral("Your Bet has been Accepted with id : ") + text);
    client_.sounds().ticket1.play();
    tripple_board.alreadyPlacedBet = true;
    return true;
}

// Leads to the login screen instead of the lobby. The clock is stopped first so that no further
// milestone of this period fires behind the login.
void ZirereZozoze::betExpired()
{
    drawClock_.stop();
    tripple_board.remove_betting_tripple_fn();
    tripple_info_->removeCalendars();
    client_.show(context::ScreenId::Login);
}

// ---- the draw request

void ZirereZozoze::access_tripple_win_value()
{
    drawRequest_.send();
}

// Reads every field into a separate record and changes nothing in the game. The caller checks
// reply.ok() after the last read and copies the values only then, so a reply that fails cannot
// leave the game half updated.
ZirereZozoze::DrawRecord ZirereZozoze::readDraw(net::ApiReply &reply)
{
    DrawRecord d;
    d.winNumber = net::wholeIn(reply, QStringLiteral("winNumber"), 0, 999);
    d.credit = net::amount(reply, QStringLiteral("credit"));
    d.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    d.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 8);
    d.winAmount = net::amount(reply, QStringLiteral("winAmount"));
    d.double_bonus = net::wholeIn(reply, QStringLiteral("double_bonus"), 1, net::kAnyWhole);
    d.history = readHistory(reply, QStringLiteral("double_bonus_history"));
    return d;
}

bool ZirereZozoze::drawReplied(net::ApiReply &reply)
{
    const DrawRecord d = readDraw(reply);
    if (!reply.ok())
        return false;

    round.resultArrived();
    client_.session.game_balance = d.credit;
    // Splits the number into hundreds, tens and units: 347 gives 3, 4 and 7, and 45 gives 0, 4 and
    // 5.
    tripple_pos_1 = d.winNumber / 100;
    tripple_pos_2 = d.winNumber % 100 / 10;
    tripple_pos_3 = d.winNumber % 10;
    game_count = d.game_play;
    next_draw_time1 = d.next_draw;
    tripple_board.winAmount = d.winAmount;
    triple_center_position = d.double_bonus;
    // If the rotation was waiting for this reply, the spin starts now. It has to come after the
    // positions, the win and the bonus are stored, so that it runs on the new result. The history
    // is only stored here and not redrawn.
    if (endRotationWait())
        rotate_tripple_fun_wheel_fn();
    storeHistory(d.history);
    return true;
}

// Replaces all five lists together, so that entries at the same index keep coming from one reply.
void ZirereZozoze::storeHistory(const History &h)
{
    tripple_history_bonus = h.bonus;
    tripple_history_singles = h.singles;
    tripple_history_doubles = h.doubles;
    tripple_history_tripples = h.tripples;
    tripple_history_time = h.times;
}

// ---- the take

void ZirereZozoze::take_trippleWin_fn()
{
    // Disarmed before the request goes out, so a second press cannot send another take. A refusal
    // arms it again through showPendingTake.
    tripple_board.disarmTake();
    postTake();
}

// Same pattern as readDraw: the whole reply is read before anything is applied.
ZirereZozoze::TakeRecord ZirereZozoze::readTake(net::ApiReply &reply)
{
    TakeRecord t;
    t.balance = net::amount(reply, QStringLiteral("balance"));
    t.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    t.tripple_win_position = net::wholeIn(reply, QStringLiteral("tripple_win_position"), 0, 999);
    t.history = readHistory(reply, QStringLiteral("double_bonus"));
    return t;
}

bool ZirereZozoze::takeReplied(net::ApiReply &reply)
{
    const TakeRecord t = readTake(reply);
    if (!reply.ok())
        return false;

    ZzBoard &b = tripple_board;
    tripple_info_->takeReplied(true, QString());
    b.infoText().setText(QStringLiteral("Win Added Successfully"));
    client_.session.game_balance = t.balance;
    tripple_gamePlay = t.game_play;
    // Runs after the new balance is stored, so that the texts are refreshed from it.
    b.updateTexts();
    b.winAmount = 0;
    b.winText().setText(QString());
    client_.sounds().ticket1.play();
    b.takeActive = false;
    b.alreadyPlacedBet = false;
    // setRebet is called while the cells still hold their stakes; emptyCells follows and clears
    // them.
    b.setRebet();
    b.emptyCells();
    tripple_pos_1 = t.tripple_win_position / 100;
    tripple_pos_2 = t.tripple_win_position % 100 / 10;
    tripple_pos_3 = t.tripple_win_position % 10;
    tripple_wheels_at_rest();
    storeHistory(t.history);
    tripple_history_fn();
    // Exactly 11 seconds keeps the board locked: that period's lock has passed.
    if (drawClock_.time_remaining > drawParams().openAbove)
        b.add_betting_tripple_fn();
    else if (drawClock_.time_remaining <= drawParams().drawSecond)
        drawRequest_.renew();
    return true;
}

// The win is still owed: winAmount is zeroed only by an accepted take, so it can be shown again
// and the control rearmed. The refusal message is written last so that it is what remains in the
// info line.
void ZirereZozoze::takeRefused(const QString &msg)
{
    tripple_board.showPendingTake(tripple_board.winAmount);
    tripple_info_->takeReplied(false, msg);
    tripple_board.infoText().setText(msg);
}

// ---- the close

void ZirereZozoze::close_triple_fn()
{
    close_trippleGamefN();
}

// Common end for the close control, the clock's close hook and the bet's close hook. Clock, spin
// and waits are stopped and the round forgotten before the lobby is opened, so nothing of this
// draw goes on behind it.
void ZirereZozoze::close_trippleGamefN()
{
    tripple_info_->shut();
    drawClock_.stop();
    stopDrawActivity();
    round.forget();
    rotationWait = false;
    round.spinStopped();
    tripple_board.remove_betting_tripple_fn();
    client_.sounds().stopAll();
    closeToLobby();
}

} // namespace games::stepped
