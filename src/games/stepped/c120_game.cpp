/*
 * Carries the Card 120 screen through its life: binding the scene, clearing old values, preparing
 * each visit, and stopping its timers and animations on leaving. build() must come before setup(),
 * which uses the scene's elements and the info page. What a visit shows comes from members that
 * the server replies fill; card120_init_toStart() paints the history and wheels from them and then
 * decides whether a win waits, the board opens, a draw is asked for or the board stays locked. The
 * remaining methods are display helpers shared by entry, draw and take.
 */
#include "games/stepped/c120_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "ui/info_profiles.h"
#include "ui/info_window.h"

namespace games::stepped {

using scene::Event;

Card120::Card120(context::GameContext &client)
    : SteppedGame(client, {context::ScreenId::Card120, QStringLiteral("93"), QStringLiteral("Card 120")}, kPeriod)
{
    configureClock();
    // The board holds no clock, request or popup of its own; it reaches them through these hooks.
    // They capture this, which is sound because the board is a member and lives no longer than the
    // game.
    card120_board.hooks.secondsLeft = [this] { return drawClock_.time_remaining; };
    card120_board.hooks.purchaseTicket = [this] { card120betPlace_fn(); };
    card120_board.hooks.hideWinPopup = [this] { scene_.card120_win_popup->setVisible(false); };
}

// Defaulted here and not in the header, where ui::InfoWindow is only declared: the unique_ptr
// needs the full type to delete it.
Card120::~Card120() = default;

bool Card120::showingScreen() const
{
    return client_.showing(screen());
}

void Card120::build(scene::Element &root)
{
    // The scene is built first because the lines below copy its element pointers. The board is
    // given the same balance text that screen_ holds.
    scene_.build(root);
    screen_.player = scene_.player_txt;
    screen_.drawNumber = scene_.card120_unique_id_txt;
    screen_.drawTime = scene_.card120_DrawTime_txt;
    screen_.countdown = scene_.card120_time_txt;
    screen_.balance = scene_.card120_balance_txt;
    screen_.close = scene_.close_ace;
    card120_board.build(root, scene_.card120_balance_txt);
    infoPage_ = std::make_unique<ui::InfoWindow>(client_, identity(), ui::card120Info(), root);
    infoPage_->setInfoButton(scene_.card120_info_btn);
}

// Goes further than setup(): it also forgets the last draw, the history and the stakes and win
// from the start reply. setup() keeps those, because card120_init_toStart() shows them.
void Card120::resetStartValues()
{
    drawClock_.idle();
    rotationWait = false;
    round.reset();
    card120_board.alreadyPlacedBet = false;
    card120_buy_send = false;
    card120_board.takeActive = false;
    card120_win_position.clear();
    card120_pos_1.clear();
    card120_pos_2.clear();
    card120_winindex1 = card120_winindex2 = 0;
    card120_board.winAmount = 0;
    card120_center_position = 0;
    card120_game_count = 0;
    next_draw_time.clear();
    card120_history_andar.clear();
    card120_history_bahar.clear();
    card120_history_time.clear();
    card120_totalLast_bet = 0;
    card120_single_bets.clear();
    card120_double_bets.clear();
    card120_take = 0;
    card120_board.resetStartValues();
}

QString Card120::card120_am_pm_fun(const QString &time) const
{
    return time.isEmpty() ? QString() : context::am_pm_fun(time);
}

void Card120::setup()
{
    // The result display of the last visit is put away.
    hideResultDisplay();
    scene_.card120_Center->setLook(1);
    // The take is disarmed and the flags cleared before card120_init_toStart() runs, as that call
    // arms the take and raises the flags again for restored stakes. Moving these lines below it
    // would lose an untaken win.
    disarmTake();

    card120_board.alreadyPlacedBet = false;
    card120_board.takeActive = false;
    round.reset();
    rotationWait = false;
    card120_buy_send = false;
    drawRequest_.reset();

    scene_.card120_win_popup->setVisible(false);
    scene_.card120_win_popup->setLook(1);
    for (scene::Element *b : scene_.bonus_animations) {
        // The tween stops first; a running one would go on setting looks over the 1 set here.
        client_.clock().stopTweensOf(b);
        b->setVisible(false);
        b->setLook(1);
    }
    stopDelays();

    card120_board.setup();
    showFrame(client_.session.user_name, QString::number(card120_game_count), card120_am_pm_fun(next_draw_time),
              [this] { close_card120_fn(); });
    card120_board.winText().setText(QString());
    card120_board.infoText().setText(QString());

    card120_init_toStart();
    card120_board.tempRandom_Array.clear();
    card120_board.winAmount = 0;

    infoPage_->setup();
}

// Puts away what a result left on the screen. The arrow and both markers are shown again by
// card120_Set_initial_wheel_pos().
void Card120::hideResultDisplay()
{
    scene_.wheel_arrow1->setVisible(false);
    scene_.doubleMid->setVisible(false);
    scene_.doubleBottom->setVisible(false);
    scene_.card120_Center->setVisible(false);
    scene_.card120_bonus_anim->setLook(1);
    scene_.card120_bonus_anim->setVisible(false);
    scene_.wheelFrame->setLook(1);
}

void Card120::card120_init_toStart()
{
    card120_history_fn();
    card120_Set_initial_wheel_pos();
    const bool restored = card120_board.card120_Initialize_betPositions(
        {card120_totalLast_bet, card120_double_bets, card120_single_bets});
    // Stakes already sent count as the placed bet, so card120betPlace_fn() will not send them
    // again.
    if (restored)
        card120_board.alreadyPlacedBet = true;
    scene_.card120_DrawTime_txt->setText(card120_am_pm_fun(next_draw_time));
    // Locked is the starting state; only the branch that invites bets unlocks the board.
    card120_board.remove_card120_betting();

    // The untaken win comes first, whatever the clock says. With no restored stakes, 30 seconds
    // left opens the board, 8 leaves it locked and 4 asks for the draw at once. Restored stakes
    // without a win never open the board, but ask for the draw at 5 seconds or fewer.
    if (restored && card120_take > 0) {
        card120_board.winText().setText(ui::plainNumber(card120_take));
        card120_board.takeActive = true;
        armTake();
    } else if (!restored && drawClock_.time_remaining > kOpenAbove) {
        card120_board.infoText().setText(QStringLiteral("Place your bets."));
        card120_board.add_card120_betting();
        client_.sounds().place_your_bets.play();
    } else if (drawClock_.time_remaining <= kDrawAtEntry) {
        drawRequest_.attempts = 5;
        access_card120_win_value();
    }
    // Otherwise the board stays locked: with 11 seconds or fewer left the lock has come or is
    // due, and restored stakes were sent already.
}

void Card120::armTake()
{
    scene_.take_120->setLook(1);
    scene_.take_120->setVisible(true);
    scene_.take_120->on(Event::Press, [this] { card120_take_fn(); });
}

void Card120::disarmTake()
{
    // Look 2 and no press handler: the control stays as visible as it was but does nothing until
    // armTake().
    scene_.take_120->setLook(2);
    scene_.take_120->off(Event::Press);
}

void Card120::stopDelays()
{
    // Both setup() and leave() count on this list, so a new delay timer of this class belongs in
    // it.
    for (platform::TimerPtr *t :
         {&card120_midTimer, &card120_bottomTimer, &card120_wheelArrow_timer, &delaysound_timer})
        platform::retire(*t);
}

void Card120::leave()
{
    // Nothing of the visit acts after it: holds, spin, delays, the poll and the animations.
    card120_board.remove_card120_betting();
    spin_.stop();
    round.reset();
    rotationWait = false;
    drawRequest_.stopWait();
    stopDelays();
    client_.clock().stopTweensOf(scene_.card120_win_popup);
    // The animations stop where they are; the next setup() hides them and returns them to look 1.
    for (scene::Element *b : scene_.bonus_animations)
        client_.clock().stopTweensOf(b);
    disarmTake();
    TimedGame::leave();
}

void Card120::display_card120_info_window()
{
    infoPage_->open();
}

void Card120::close_card120_fn()
{
    closeFrom_card120();
}

void Card120::closeFrom_card120()
{
    // The lobby's move runs the leave step: clock, board, spin, delays and sounds stop.
    closeToLobby();
}

void Card120::showCountdown()
{
    // A clock below zero shows as 0. With 60 seconds left the text is "01 : 00", with 9 it is "00
    // : 09". The first 0 is fixed text, enough for a period of one minute.
    const int left = std::max(drawClock_.time_remaining, 0);
    screen_.countdown->setText(QStringLiteral("0%1 : %2").arg(left / 60).arg(context::twoDigits(left % 60)));
}

void Card120::fireOnScreen(platform::TimerPtr &timer, std::function<void()> action)
{
    // The old timer is retired first, so each slot has one pending action at most. The screen is
    // checked when the delay ends, not when it starts, since the player may have left in between.
    platform::retire(timer);
    timer = client_.clock().makeTimer(kMarkerDelayMs, 1);
    timer->setOnComplete([this, action = std::move(action)] {
        if (showingScreen())
            action();
    });
    timer->start();
}

void Card120::playFrom2(scene::Element &e, int lastLook)
{
    platform::Clock &clock = client_.clock();
    clock.stopTweensOf(&e);
    e.setLook(2);
    e.setVisible(true);
    // One look per clock step, in whole milliseconds. int(v) cuts the fraction off, so lastLook
    // appears only at the end. The tween keeps a reference to e, which must outlive it.
    const int ms = (lastLook - 2) * 1000 / platform::Clock::kStepsPerSecond;
    clock.tween(&e, ms, 2, lastLook, QEasingCurve::Linear, [&e](double v) { e.setLook(int(v)); });
}

void Card120::card120_history_fn()
{
    showHistory(card120_history_andar, card120_history_bahar, card120_history_time);
}

// Row i is put together from entry i of each list. value() gives an empty text past the end, so
// short lists are harmless, and a row without a time stays hidden.
void Card120::showHistory(const QStringList &andar, const QStringList &bahar, const QStringList &times)
{
    for (int i = 0; i < games::stepped::c120::Scene::kHistoryRows; ++i) {
        const games::stepped::c120::Scene::HistoryRow &h = scene_.history[i];
        h.row->setVisible(false);
        const QString time = times.value(i);
        if (time.isEmpty())
            continue;
        h.txt_time->setText(time);
        h.series->setText(bahar.value(i));
        const int look = games::stepped::c120::andarIndex(andar.value(i));
        // Looks count from 1: "B2" has index 6 and takes look 7. An unknown code takes the last
        // look.
        h.row->setLook(look >= 0 ? look + 1 : games::stepped::c120::Scene::kHistoryLooks);
        h.row->setVisible(true);
    }
}

void Card120::setMarkers(const games::stepped::Card120Name &name)
{
    scene_.midTxt->setText(games::stepped::c120::baharCard(name.bahar));
    scene_.bottomTxt->setText(games::stepped::c120::andarCode(name.andar));
}

void Card120::card120_Set_initial_wheel_pos()
{
    // An absent code or card rests at index 0; the markers then name nothing.
    const int andar = games::stepped::c120::andarIndex(card120_pos_1);
    const int bahar = games::stepped::c120::baharIndex(card120_pos_2);
    // The andar code turns wheel2 and the bahar card wheel1. For "B3" and "QH" both indices are 7.
    scene_.wheel2_120->setAngle(games::stepped::card120_wheel2_lastpos[std::max(andar, 0)]);
    scene_.wheel1_120->setAngle(games::stepped::card120_wheel1_lastpos[std::max(bahar, 0)]);
    scene_.midTxt->setText(card120_pos_2);
    scene_.bottomTxt->setText(card120_pos_1);
    scene_.doubleMid->setVisible(true);
    scene_.doubleBottom->setVisible(true);
    scene_.wheel_arrow1->setVisible(true);
}

} // namespace games::stepped
