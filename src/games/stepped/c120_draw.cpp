// The draw period of Card 120: the clock's values and milestones, the bet, the draw request and
// the take.
#include "games/stepped/c120_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/info_window.h"

namespace games::stepped {

namespace {

// A JSON array text of stakes, compact: [0,5,12.5].
QString jsonList(const QList<double> &stakes)
{
    // The stakes pass through net::formatMoney() one by one, so the list carries the same money
    // format as the other fields of the bet. An empty list gives "[]".
    QStringList parts;
    for (double s : stakes)
        parts << net::formatMoney(s);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

Card120::Histories readHistories(net::ApiReply &reply)
{
    // The allowed codes and cards are built on the first call and kept, as every draw and take
    // reply is checked against the same two lists. The three lists are not compared in length
    // here; showHistory() joins them by row and copes with a short one.
    static const QStringList andar = games::stepped::c120::andarCodes();
    static const QStringList bahar = games::stepped::c120::baharCards();
    Card120::Histories h;
    h.andar = net::codes(reply, QStringLiteral("double_history_andar"), andar);
    h.bahar = net::codes(reply, QStringLiteral("double_history_bahar"), bahar);
    h.time = net::texts(reply, QStringLiteral("double_time"));
    return h;
}

// A drawn name from the reply; an unknown one makes the reply unreadable.
std::optional<games::stepped::Card120Name> nameOf(net::ApiReply &reply, const QString &key)
{
    const auto name = games::stepped::parseCard120Name(reply.text(key));
    if (!name)
        reply.reject();
    return name;
}

// The bet's id as sent: a text or a whole number.
QString idOf(net::ApiReply &reply)
{
    // The type is looked at first, so that a text id is shown exactly as sent and only other
    // values are read as a whole number.
    const QJsonValue v = reply.value(QStringLiteral("unique_id"));
    if (v.isString())
        return v.toString();
    return QString::number(reply.whole(QStringLiteral("unique_id")));
}

} // namespace

// Ties the period clock and the draw request to this class. The lambdas look up scene_ and the
// board when they run, not here, so the constructor can call this before build() has filled the
// scene.
void Card120::configureClock()
{
    draw::DrawParams p;
    p.period = kPeriod;
    p.drawInFlightMarked = false;
    p.displayWhileWaiting = true;
    p.waitFlagWithPendingTake = true;
    // The text turns red at 11 seconds, the same number as kOpenAbove, from which the board no
    // longer opens, and white again at the full period.
    p.colours = {{11, QColor::fromRgb(0xFF0000)}, {kPeriod, QColor::fromRgb(0xFFFFFF)}};

    draw::DrawHooks h;
    // The seconds passed in are ignored, because showCountdown() reads drawClock_ itself. Without
    // a colour the text keeps the one it has.
    h.display = [this](int, std::optional<QColor> colour) {
        showCountdown();
        if (colour)
            scene_.card120_time_txt->setColor(*colour);
    };
    h.lastSecond = [this](int) {
        if (!round.spinning())
            client_.sounds().tripple_snd.play();
    };
    h.lock = [this] { lockActions(); };
    h.startSpin = [this] { rotate_card120_wheel_fn(); };
    h.close = [this] { closeFrom_card120(); };

    draw::DrawRequest::Hooks r;
    r.result = [this](net::ApiReply &reply) { return drawReplied(reply); };
    r.otherStatus = [this](net::ApiReply &reply) {
        // Only a refusal that says "fail" closes; any other is let pass and the clock runs on.
        const QString msg = reply.has(QStringLiteral("msg")) ? reply.text(QStringLiteral("msg")) : QString();
        // ok() is asked after msg has been read, so its answer covers that read too.
        if (!reply.ok() || msg == QLatin1String("fail"))
            closeFrom_card120();
    };
    wireDraw(p, std::move(h), std::move(r), {false, false});
}

void Card120::lockActions()
{
    // The board is locked before anything is sent, so the stakes cannot change any more. Stakes of
    // 1 or more still lying there are then placed for the player; card120betPlace_fn() itself
    // turns away a bet that is already sent or accepted.
    card120_board.remove_card120_betting();
    if (card120_board.totalBet >= 1)
        card120betPlace_fn();
    // Asked after the bet above, which hands card120_buy_send to postBet(). While that flag or an
    // accepted bet stands, the info text belongs to the bet and is not overwritten.
    if (!card120_board.alreadyPlacedBet && !card120_buy_send) {
        client_.sounds().no_more_bets.play();
        card120_board.infoText().setText(QStringLiteral("No more bets."));
    }
    scene_.card120_Center->setVisible(false);
    scene_.card120_win_popup->setVisible(false);
}

// ---- bet

void Card120::card120betPlace_fn()
{
    client_.sounds().click_sound.play();
    // Pressing again does nothing while a bet is under way or once one is accepted, so a draw gets
    // one bet from here. The click is heard even then. lockActions() relies on this guard as well.
    if (card120_buy_send || card120_board.totalBet < 1 || card120_board.alreadyPlacedBet)
        return;
    card120_board.infoText().setText(QString());
    card120_board.remove_card120_betting();
    const net::Fields fields{
        {QStringLiteral("print_stat"), QStringLiteral("1")},
        {QStringLiteral("double_bets"), jsonList(card120_board.doubleBets())},
        {QStringLiteral("single_bets"), jsonList(card120_board.singleBets())},
        {QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)},
        {QStringLiteral("total_bet"), net::formatMoney(card120_board.totalBet)},
    };
    draw::BetHooks hooks;
    // ok() is returned after acceptBet() because reading the id there can still make the reply
    // unreadable.
    hooks.accepted = [this](net::ApiReply &reply) {
        acceptBet(reply);
        return reply.ok();
    };
    // The clock stops and the board locks before the login screen is shown, so the period's hooks
    // do not go on behind it.
    hooks.expired = [this] {
        drawClock_.stop();
        card120_board.remove_card120_betting();
        client_.show(context::ScreenId::Login);
    };
    hooks.close = [this] { closeFrom_card120(); };
    draw::postBet(client_, identity(), fields, card120_buy_send, std::move(hooks));
}

void Card120::acceptBet(net::ApiReply &reply)
{
    // The id is read before ok() is asked, so a reply without a readable id leaves
    // alreadyPlacedBet unset and plays no ticket sound.
    const QString id = idOf(reply);
    if (!reply.ok())
        return;
    card120_board.infoText().setText(QStringLiteral("Your Bet has been Accepted. Id: ") + id);
    client_.sounds().ticket1.play();
    card120_board.alreadyPlacedBet = true;
}

// ---- draw request

void Card120::access_card120_win_value()
{
    drawRequest_.send();
}

// Only collects values and changes nothing in the game. The fields are read in one go and the
// caller asks reply.ok() once at the end, so a half-good reply never leaves half its values
// behind.
Card120::DrawRecord Card120::readDraw(net::ApiReply &reply)
{
    DrawRecord d;
    d.credit = net::amount(reply, QStringLiteral("credit"));
    d.winNumber = reply.text(QStringLiteral("winNumber"));
    d.name = nameOf(reply, QStringLiteral("winNumber"));
    d.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    d.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 8);
    d.winAmount = net::amount(reply, QStringLiteral("winAmount"));
    // The range starts at 1 and ends at the number of bonus looks, so the value kept in
    // card120_center_position always has a look to match.
    d.fortune_joker = net::wholeIn(reply, QStringLiteral("fortune_joker"), 1, kBonusMax);
    // The three lists are taken only when the times are not empty; the times must be there.
    d.withHistories = !net::texts(reply, QStringLiteral("double_time")).isEmpty();
    if (d.withHistories)
        d.histories = readHistories(reply);
    return d;
}

bool Card120::drawReplied(net::ApiReply &reply)
{
    const DrawRecord d = readDraw(reply);
    // Up to here no member has been touched, so returning false keeps the previous draw whole. The
    // test of d.name also guards the reads through it further down.
    if (!reply.ok() || !d.name)
        return false;

    round.resultArrived();
    client_.session.game_balance = d.credit;
    card120_win_position = d.winNumber;
    // Codes and cards are two characters each: "B3QH" splits into "B3" and "QH".
    card120_pos_1 = card120_win_position.left(2);
    card120_pos_2 = card120_win_position.mid(2, 2);
    card120_winindex1 = d.name->andar;
    card120_winindex2 = d.name->bahar;
    card120_game_count = d.game_play;
    next_draw_time = d.next_draw;
    card120_board.winAmount = d.winAmount;
    card120_center_position = d.fortune_joker;
    // A reply with empty times keeps the history already held instead of clearing it.
    if (d.withHistories) {
        card120_history_andar = d.histories.andar;
        card120_history_bahar = d.histories.bahar;
        card120_history_time = d.histories.time;
    }
    // An untaken win holds the result as the period end does: no spin, no reopened board.
    if (endRotationWait())
        rotate_card120_wheel_fn();
    // The reply counts as taken whether or not a spin started; otherwise its values wait in the
    // members.
    return true;
}

// ---- take

void Card120::card120_take_fn()
{
    // The press handler goes before the request is posted, so a second press cannot ask for the
    // same win twice. Nothing in takeRefused() puts it back.
    disarmTake();
    postTake();
}

Card120::TakeRecord Card120::readTake(net::ApiReply &reply)
{
    TakeRecord t;
    t.credit = net::amount(reply, QStringLiteral("credit"));
    t.win_position = reply.text(QStringLiteral("win_position"));
    // The parsed name is dropped; the call is there to reject a reply with an unknown name. The
    // take only rests the wheels, and card120_Set_initial_wheel_pos() finds its indices from the
    // texts.
    nameOf(reply, QStringLiteral("win_position"));
    t.histories = readHistories(reply);
    t.game_play = net::drawNumber(reply, QStringLiteral("game_play"));
    t.next_draw = net::drawTime(reply, QStringLiteral("next_draw"), 8);
    return t;
}

// Ends a won round: keeps the new balance and draw values, rests the wheels, clears the board and
// lets the next round open. As in drawReplied(), an unreadable reply changes nothing.
bool Card120::takeReplied(net::ApiReply &reply)
{
    const TakeRecord t = readTake(reply);
    if (!reply.ok())
        return false;

    card120_board.infoText().setText(QStringLiteral("Win Added Successfully"));
    client_.session.game_balance = t.credit;
    card120_board.updateTexts();
    card120_win_position = t.win_position;
    card120_history_andar = t.histories.andar;
    card120_history_bahar = t.histories.bahar;
    card120_history_time = t.histories.time;
    // Both parts must be set before card120_Set_initial_wheel_pos() below, which reads them for
    // the angles and the marker texts.
    card120_pos_1 = card120_win_position.left(2);
    card120_pos_2 = card120_win_position.mid(2, 2);
    card120_game_count = t.game_play;
    next_draw_time = t.next_draw;
    card120_Set_initial_wheel_pos();
    card120_history_fn();
    // Called while the finished round's stakes are still on the board; emptyCells() and the zeroed
    // total follow.
    card120_board.setRebet();
    card120_board.emptyCells();
    // These flags must be down before openIfTimeLeft(), since card120betPlace_fn() refuses a bet
    // while card120_buy_send or alreadyPlacedBet is set.
    card120_buy_send = false;
    card120_board.alreadyPlacedBet = false;
    card120_board.takeActive = false;
    card120_board.totalBet = 0;
    card120_board.totalText().setText(QStringLiteral("0"));
    card120_board.winText().setText(QString());
    scene_.card120_win_popup->setVisible(false);
    client_.sounds().ticket1.play();
    openIfTimeLeft(true);
    return true;
}

void Card120::takeRefused(const QString &msg)
{
    // The win stays pending and the take control off.
    card120_board.infoText().setText(msg);
}

} // namespace games::stepped
