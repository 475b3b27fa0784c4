/*
 * Takes the twelve-card screen through its one-time build, the reset of its start values, each
 * visit and the leave. The build joins the parts through callbacks: the board's hooks and the draw
 * clock's handlers call back into this object, so play runs on events and not in a loop. A visit
 * first clears what an earlier one left, then lets the seconds left and any earlier bet decide
 * whether the board opens, a win waits to be taken, or the draw is asked for again. Leaving stops
 * the waits, clips and timers that could still act on the screen.
 */
#include "games/twelve/dz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/info_window.h"
#include "ui/theme.h"

#include <algorithm>
#include <cmath>

namespace games::twelve {

namespace {

const games::twelve::TwelveTable kTwelveCard{
    {context::ScreenId::TwelveCard, QStringLiteral("31"), QStringLiteral("12 Card")},
    QColor(0x2b, 0x6e, 0x4f),
    {QStringLiteral("dz_joker_player_txt"), QStringLiteral("dz_joker_unique_id_txt"),
     QStringLiteral("dz_jokerDrawTime"), QStringLiteral("timer_txt"), QStringLiteral("dz_joker_balance_txt"),
     QStringLiteral("dz_joker_closeGame")},
    QStringLiteral("Welcome, "),
    true,
    QString(),
    QString(),
    true,
    games::twelve::kTwelveCardStart,
};

} // namespace

TwelveCard::TwelveCard(context::GameContext &client) : TwelveGame(client, kTwelveCard)
{
    drawClock_.setHandlers([this] { drawClock_.tick(); }, [this] { dz_joker_timercomplete_fn(); });
    configureDraw();
}

TwelveCard::~TwelveCard()
{
    // makeClips fills this pointer during the build, so null means the screen was never built and
    // stopShow would have no wheel elements to work on.
    if (pointerClip_)
        stopShow();
}

void TwelveCard::build(scene::Element &root)
{
    TwelveGame::build(root);
    wheels.build(root);
    historyView.build(root);
    dz_board.build(root);
    for (int i = 0; i < games::twelve::dz::kCards; ++i)
        games::twelve::dz::WheelScene::addWinnerLooks(dz_board.card(i), dz_board.card(i).string_no);
    // The clips animate elements that wheels.build has made, so this must come after it.
    makeClips();
    games::twelve::dz::BoardHooks &h = dz_board.hooks;
    h.secondsLeft = [this] { return drawClock_.time_remaining; };
    h.purchaseTicket = [this] { joker_Purchase_Ticket_fn(); };
    h.takeWin = [this] { take_dz_jokerWin_fn(); };
    msgbox_ = ui::theme::add(root, QStringLiteral("dz_joker_msgbox"), QRectF(120, 380, 400, 70),
                             ui::theme::bannerPainter(QString()));
    msg_ = ui::theme::label(msgbox_, QStringLiteral("msg"), QRectF(20, 0, 360, 70), QString(), 22, ui::theme::kGold,
                            true, Qt::AlignCenter);
    msgbox_->setVisible(false);
    const draw::DrawParams params = drawParams();
    dz_joker_timer_mc =
        ui::theme::add(root, QStringLiteral("dz_joker_timer_mc"), QRectF(1058, 126, 250, 250),
                       ui::theme::countdownRingPainter(
                           [](int look) { return std::clamp(kRingLooks - look, 0, kRingLooks) / 4.0; },
                           [params](double left) {
                               // At look 61 the ring has (240 - 61) / 4 = 44.75 seconds left,
                               // rounded up to 45 for the colour, so the looks within one second
                               // share its colour. Where the draw values give none, a light
                               // emerald fills in.
                               return params.colourAt(int(std::ceil(left))).value_or(ui::theme::kEmerald.lighter(125));
                           }),
                       kRingLooks);
    buildWallClock(root);
    buildInfo(root);
}

void TwelveCard::resetStartValues()
{
    readWallClock();
    ap_pm.clear();
    platform::retire(myTimer);
    myTimer = client_.clock().makeTimer(1000, 0);

    TwelveGame::resetStartValues();
    drawRequest_.reset();
    round.reset();
    dz_joker_pos_1 = 0;
    dz_joker_buy_send = false;
    rotationWait = false;
    dz_joker_totalwin = 0;
    dz_board.resetStartValues();
}

void TwelveCard::setup()
{
    dz_board.disarmTake();
    drawRequest_.reset();
    TwelveGame::setup();
    screen_.close->on(scene::Event::Press, [this] { dz_closeFrom_Joker(); });
    dz_joker_totalwin = 0;
    // A wait from a period that ended before the screen showed is over: the seconds are read anew.
    rotationWait = false;
    drawClock_.count();
    round.reset();
    dz_joker_buy_send = false;
    // A hide still pending from an earlier message would otherwise close the one this visit may
    // show further down.
    if (msgHide_)
        client_.clock().cancel(msgHide_);
    msgbox_->setVisible(false);
    dz_joker_timer_mc->setLook(1);
    dz_board.setup();
    dz_board.winText().setText(QString());
    resetShow();
    // Before the entry, whose opening of the board arms the info button.
    setupInfo();
    // The order matters: the first call opens or shuts the board by the clock, the second puts an
    // earlier bet and its win on top.
    dz_initialConditions_toStart();
    dz_joker_initialStatusCheck();
    startWallClock();
}

void TwelveCard::leave()
{
    drawRequest_.stopWait();
    dz_board.dz_removeJoker_betting();
    stopShow();
    TwelveGame::leave();
    stopWallClock();
    dz_joker_removeCalendars();
}

void TwelveCard::showCountdown()
{
    display(drawClock_.time_remaining, drawParams().colourAt(drawClock_.time_remaining));
}

// Seconds below zero show as 00, and without a colour the read-out keeps the one it has.
void TwelveCard::display(int seconds, std::optional<QColor> colour)
{
    screen_.setCountdown(context::twoDigits(std::max(seconds, 0)));
    if (colour && screen_.countdown)
        screen_.countdown->setColor(*colour);
}

// Each new message starts the full time again: one shown at 0 ms and another at 1500 ms leave the
// box up until 3500 ms.
void TwelveCard::showMessage(const QString &text)
{
    msg_->setText(text);
    msgbox_->setVisible(true);
    if (msgHide_)
        client_.clock().cancel(msgHide_);
    msgHide_ = client_.clock().callLater(kMessageMs, [this] {
        msgHide_ = 0;
        msgbox_->setVisible(false);
    });
}

void TwelveCard::dz_initialConditions_toStart()
{
    dz_joker_historyfN();
    // winPosition holds a card code, not a place on the wheel; a code that names no card leaves
    // the wheels where they stand.
    if (const auto position = games::twelve::dz::dz_joker_pos_findingfN(winPosition))
        restWheels(*position);
    const int left = drawClock_.time_remaining;
    // The board opens only with enough seconds left and no bet already standing for this player.
    if (left >= games::twelve::dz::kOpenSeconds && totalLastBet == 0) {
        dz_board.infoText().setText(QStringLiteral("Place your bets."));
        showMessage(QStringLiteral("Place your bets."));
        dz_board.dz_addJoker_betting();
        client_.sounds().place_your_bets.play();
        return;
    }
    dz_board.dz_removeJoker_betting();
    // On an entry at or past the draw second the result is asked for again, except when a bet with
    // an untaken win stands.
    if (left <= drawParams().drawSecond && !(totalLastBet > 0 && take > 0))
        drawRequest_.renew();
}

void TwelveCard::dz_joker_initialStatusCheck()
{
    if (!(totalLastBet > 0))
        return;
    games::twelve::dz::Board &b = dz_board;
    b.alreadyPlacedBet = true;
    b.dz_removeJoker_betting();
    b.restore(totalLastBet, allBets);
    b.winText().setText(QString());
    if (take > 0) {
        // Setting this also keeps dz_joker_wheelStartRotates from showing a later draw over the
        // untaken win.
        b.takeActive = true;
        dz_joker_totalwin = take;
        b.winText().setText(ui::plainNumber(take));
        b.armTake();
    }
}

} // namespace games::twelve
