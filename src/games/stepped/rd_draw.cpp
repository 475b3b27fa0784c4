// The draw period of Riruri Deveva: the clock's values and milestones, the bet, the draw request
// with its polling, the take and the close.
#include "games/stepped/rd_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "scene/element.h"
#include "ui/info_window.h"

namespace games::stepped {

namespace {

// Writes the stakes in index order with commas between them. Zero stakes are written too, so a
// value's position tells its digit or number. An empty list gives an empty string.
QString joined(const QList<double> &stakes)
{
    QStringList parts;
    for (double v : stakes)
        parts << net::formatMoney(v);
    return parts.join(QLatin1Char(','));
}

} // namespace

// Reads the five history lists with their allowed ranges and touches no game state. It is shared
// by the draw and take replies, whose handlers test reply.ok() after all the reading is done.
RiruriDeveva::Histories RiruriDeveva::Histories::read(net::ApiReply &reply)
{
    Histories h;
    h.andar = net::wholes(reply, QStringLiteral("double_history_andar"), 0, 9);
    h.bahar = net::wholes(reply, QStringLiteral("double_history_bahar"), 0, 9);
    h.doubles = net::wholes(reply, QStringLiteral("double_history"), 0, 99);
    h.bonus = net::wholes(reply, QStringLiteral("double_history_bonus"), 1, kMaxBonus);
    h.times = net::texts(reply, QStringLiteral("double_history_time"));
    return h;
}

// Replaces all five lists together, so they come from the same reply. It stores without drawing;
// takeReplied calls double_history_fn afterwards for that.
void RiruriDeveva::storeHistories(const Histories &h)
{
    double_history_andar = h.andar;
    double_history_bahar = h.bahar;
    double_history_doubles = h.doubles;
    double_history_bonus = h.bonus;
    double_history_time = h.times;
}

// Runs from the constructor, before the scene exists. The hooks therefore capture this and reach
// for the scene, the board and the clips when they are called, not here.
void RiruriDeveva::configureDraw()
{
    draw::DrawParams params;
    params.period = kPeriod;
    params.drawInFlightMarked = false;

    draw::DrawHooks hooks;
    hooks.display = [this](int seconds, std::optional<QColor>) {
        // The last look stands for 0 seconds, and each remaining second lies two looks earlier: 10
        // seconds give kSliderLooks - 20.
        scene_.timslid->setLook(RdScene::kSliderLooks - 2 * seconds);
        showCountdown();
    };
    hooks.lastSecond = [this](int) {
        // The tick stays silent while the wheels turn or wait for a result.
        if (!round.spinning() && !rotationWait)
            client_.sounds().tripple_snd.play();
    };
    hooks.lock = [this] { lockAtEleven(); };
    hooks.startSpin = [this] { rotate_double_fun_wheel_fn(); };
    hooks.close = [this] { close_doubleGamefN(); };

    draw::DrawRequest::Hooks request;
    request.result = [this](net::ApiReply &reply) { return readResult(reply); };
    wireDraw(params, std::move(hooks), std::move(request), {true, true});
}

// Ends betting for this draw. A stake that reaches the limit is sent before the board locks, and
// the lock below also covers the case where nothing was sent. alreadyPlacedBet turns true in
// betAccepted, so a ticket still waiting for its reply counts as not placed in the last test.
void RiruriDeveva::lockAtEleven()
{
    board.hideWinPopup();
    double_hide_all_windows();
    if (board.totalBet >= drawClock_.params().leastSentAtLock)
        double_purchaseTicket_fn();
    board.remove_betting_double_fn();
    if (!board.alreadyPlacedBet) {
        showNotification(QStringLiteral("No more bets."));
        client_.sounds().no_more_bets.play();
    }
}

// ---- the bet

void RiruriDeveva::double_purchaseTicket_fn()
{
    // Returns without a message when there is less than 1 staked, a ticket is already placed, a
    // win is still to be taken or a bet is on its way. The buy button and the automatic send at
    // the lock can both lead here, so this keeps them from sending twice.
    if (board.totalBet < 1 || board.alreadyPlacedBet || board.takeActive || double_bet_in_flight)
        return;
    client_.sounds().click_sound.play();
    // The board locks before the stakes are read, so the three lists and the total sent with them
    // describe the same board.
    board.remove_betting_double_fn();
    // Ten values for each single row and one hundred for the double cells, in index order, as
    // joined() needs them.
    double_ASingleArray = board.andarStakes();
    double_BSingleArray = board.baharStakes();
    double_DoubleArray = board.doubleStakes();
    const net::Fields fields{
        {QStringLiteral("print_stat"), QStringLiteral("1")},
        {QStringLiteral("game_play"), QString::number(double_gamePlay)},
        {QStringLiteral("bet_andar"), joined(double_ASingleArray)},
        {QStringLiteral("bet_bahar"), joined(double_BSingleArray)},
        {QStringLiteral("bet_double"), joined(double_DoubleArray)},
        {QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)},
        {QStringLiteral("total_bet"), net::formatMoney(board.totalBet)},
    };
    draw::BetHooks hooks;
    hooks.accepted = [this](net::ApiReply &reply) { return betAccepted(reply); };
    hooks.expired = [this] { betExpired(); };
    hooks.refused = [this](const QString &) { showNotification(QStringLiteral("Your Bet not Accepted")); };
    hooks.close = [this] { close_doubleGamefN(); };
    draw::postBet(client_, identity(), fields, double_bet_in_flight, std::move(hooks));
}

// Returns whether the reply was usable. The ticket id is read before reply.ok() is tested, and no
// state changes until that test passes.
bool RiruriDeveva::betAccepted(net::ApiReply &reply)
{
    const QString id = net::ticketId(reply, QStringLiteral("unique_id"));
    if (!reply.ok())
        return false;
    // Blocks a further ticket until takeReplied clears the flag again or the board is reset.
    board.alreadyPlacedBet = true;
    client_.sounds().ticket1.play();
    showNotification(QStringLiteral("Your Bet Accepted. Id : ") + id);
    board.setRebet();
    return true;
}

// The clock stops first, so that no lock or spin milestone fires while the login screen is coming
// up.
void RiruriDeveva::betExpired()
{
    drawClock_.stop();
    board.remove_betting_double_fn();
    client_.show(context::ScreenId::Login);
}

// ---- the draw request

void RiruriDeveva::access_double_win_value()
{
    drawRequest_.send();
}

// Collects the reply into a record and leaves the game untouched, so readResult can drop a bad
// reply as a whole.
RiruriDeveva::DrawRecord RiruriDeveva::readDraw(net::ApiReply &reply)
{
    DrawRecord d;
    d.credit = net::amount(reply, QStringLiteral("credit"));
    d.winNumber = net::wholeIn(reply, QStringLiteral("winNumber"), 0, 99);
    d.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    d.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 8);
    d.winAmount = net::amount(reply, QStringLiteral("winAmount"));
    d.double_bonus = net::wholeIn(reply, QStringLiteral("double_bonus"), 1, kMaxBonus);
    d.histories = Histories::read(reply);
    return d;
}

bool RiruriDeveva::readResult(net::ApiReply &reply)
{
    const DrawRecord d = readDraw(reply);
    if (!reply.ok())
        return false;

    round.resultArrived();
    client_.session.game_balance = ui::cents(d.credit);
    // Splits the two-digit number into tens and units: 47 gives 4 and 7, while 7 gives 0 and 7.
    double_pos_1 = d.winNumber / 10;
    double_pos_2 = d.winNumber % 10;
    double_game_count = d.game_play;
    next_draw_time1 = d.next_draw;
    board.winAmount = ui::cents(d.winAmount);
    // When the wheels were due before the result came, the spin starts from here. The two digits
    // and the win are stored above this line so that the spin finds them.
    if (endRotationWait())
        rotate_double_fun_wheel_fn();
    storeHistories(d.histories);
    double_center_position = d.double_bonus;
    return true;
}

// ---- the take

void RiruriDeveva::doubleChance_takeFn()
{
    // Ignores a press when no win is waiting.
    if (!board.takeActive)
        return;
    postTake();
    board.disarmTake();
}

// Like readDraw, fills a record only. The winning number comes as win_position here and has the
// same range of 0 to 99.
RiruriDeveva::TakeRecord RiruriDeveva::readTake(net::ApiReply &reply)
{
    TakeRecord t;
    t.credit = net::amount(reply, QStringLiteral("credit"));
    t.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    t.histories = Histories::read(reply);
    t.win_position = net::wholeIn(reply, QStringLiteral("win_position"), 0, 99);
    t.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 8);
    return t;
}

// Credits the win and prepares the board for the next bet. Everything is read and checked first,
// so a bad reply changes neither the balance nor the flags.
bool RiruriDeveva::takeReplied(net::ApiReply &reply)
{
    const TakeRecord t = readTake(reply);
    if (!reply.ok())
        return false;

    // Both flags must be down before double_purchaseTicket_fn will send again.
    board.takeActive = false;
    board.alreadyPlacedBet = false;
    const QString added = QStringLiteral("Win Added Successfully");
    info_->takeReplied(true, QString());
    showNotification(added);
    client_.session.game_balance = ui::cents(t.credit);
    // The next bet sends this number as its game_play.
    double_gamePlay = t.game_play;
    board.totalBet = 0;
    board.updateTexts();
    client_.sounds().ticket1.play();
    board.winAmount = 0;
    board.winText().setText(QStringLiteral("0"));
    board.hideWinPopup();
    storeHistories(t.histories);
    double_history_fn();
    // The digits are set before restWheels so that the wheels can be put to rest on the number of
    // this reply.
    double_pos_1 = t.win_position / 10;
    double_pos_2 = t.win_position % 10;
    restWheels();
    next_draw_time1 = t.next_draw;
    scene_.double_nextDraw_time1->setText(context::am_pm_fun(t.next_draw));
    // An empty bonus history shows the plain badge: the win is credited already.
    scene_.doubleCenter->setLook(double_history_bonus.isEmpty() ? 1 : double_history_bonus.front());
    // Both digits are written, so number 7 shows as 07.
    scene_.winTxt->setText(QStringLiteral("%1%2").arg(double_pos_1).arg(double_pos_2));
    hideMarkers();
    // Exactly 11 seconds keeps the board locked: the lock comes at 11. No draw request follows.
    if (drawClock_.time_remaining > RdBoard::kOpenAbove)
        board.add_betting_double_fn();
    // Runs whether or not the board has reopened, so the cells agree with the total of 0 set
    // above.
    board.emptyCells();
    return true;
}

// Shows the message in both the information window and the notification. takeActive is left as it
// is here, unlike after a successful take.
void RiruriDeveva::takeRefused(const QString &msg)
{
    info_->takeReplied(false, msg);
    showNotification(msg);
}

// ---- the close

void RiruriDeveva::close_double_fn()
{
    close_doubleGamefN();
}

// The common way out for the close button, the draw clock and the bet. The information window is
// shut before the screen changes.
void RiruriDeveva::close_doubleGamefN()
{
    double_hide_all_windows();
    // The lobby's move runs the leave step: the clock, the marker delays, the hold timers, the
    // spin, the poll delay and every sound stop, and the board locks.
    client_.show(context::ScreenId::Lobby);
}

} // namespace games::stepped
