/*
 * Assembles the game's screen, ties the board to the draw clock and the requests, and prepares and
 * ends each visit. The constructor stores the draw hooks, build() creates the elements they act
 * on, and setup() puts those elements into their starting state each time the screen is entered.
 * The sent stakes, the untaken win, the history and the draw number are kept in members:
 * resetStartValues() empties them and setup() shows them or hands them to the board, so they must
 * be filled between the two. The small stop methods at the end are shared by set-up, leaving,
 * closing and the draw period.
 */
#include "games/stepped/zz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "scene/element.h"
#include "ui/info_profiles.h"
#include "ui/info_window.h"
#include "ui/theme.h"

namespace games::stepped {

ZirereZozoze::ZirereZozoze(context::GameContext &client)
    : SteppedGame(client, {context::ScreenId::ZirereZozoze, QStringLiteral("17"), QStringLiteral("Zirere Zozoze")},
                  kPeriod)
{
    configureDraw();
}

// Defined here, where ui/info_window.h is included, because a unique_ptr needs the complete type
// to delete its window.
ZirereZozoze::~ZirereZozoze() = default;

void ZirereZozoze::build(scene::Element &root)
{
    // The draw number and the next draw time stand under the wheels, not in the frame's column,
    // which holds the board's controls.
    screen_.build(root, title(), ui::theme::kCrimson,
                  {QStringLiteral("player_txt"), QString(), QString(), QStringLiteral("tripple_time_txt"),
                   QStringLiteral("tripple_balance_txt"), QStringLiteral("close_triple")});
    // The wheels and the board follow the frame; the board looks for the frame's balance field
    // while it is built.
    tripple_wheels.build(root, client_.clock());
    tripple_board.build(root);
    // A reference to the board's own hooks, so each assignment takes effect on the board directly.
    // The lambdas read the game's members when called, not now, so secondsLeft gives the current
    // time at each call.
    ZzBoardHooks &h = tripple_board.hooks;
    h.secondsLeft = [this] { return drawClock_.time_remaining; };
    h.purchaseTicket = [this] { tripple_PurchaseTicket_fn(); };
    h.requestDraw = [this] { access_tripple_win_value(); };
    h.takeWin = [this] { take_trippleWin_fn(); };
    h.infoPopup = [this] {
        if (client_.showing(screen()))
            tripple_info_->open();
    };
    h.restWheels = [this] { tripple_wheels_at_rest(); };
    h.stopSpecialAnimation = [this] { stopSpecialAnimation(); };
    // Created last, but before the caching below, which needs its page. The lock, the close and
    // the take replies use this pointer unchecked, so none of them may run before build() is done.
    tripple_info_ = std::make_unique<ui::InfoWindow>(client_, identity(), ui::zirereZozozeInfo(), root);
    cacheStillPictures(root);
}

void ZirereZozoze::cacheStillPictures(scene::Element &root)
{
    // The frame, the table, the dial, the history and the read-outs change seldom: each keeps its
    // picture between changes, so a step of a spin redraws little more than the wheels. The board
    // has many small pieces and gains nothing from it; the turning parts change at every step.
    const ZzWheels &w = tripple_wheels;
    // These items are left out of the still-picture caching. A new part that moves or changes
    // often belongs in this list.
    const std::vector<const QGraphicsItem *> moving{w.wheels[0],
                                                    w.wheels[1],
                                                    w.wheels[2],
                                                    w.inner_rotating_wheel,
                                                    w.special_win_animation,
                                                    w.time_blink,
                                                    scene::find(&root, QStringLiteral("tripple_board")),
                                                    &tripple_info_->page()};
    games::cacheStillPictures(&root, moving);
    // The wheels keep their pictures while they turn.
    for (scene::Element *wheel : w.wheels)
        wheel->setCacheMode(QGraphicsItem::ItemCoordinateCache);
}

// Stops the running activity before clearing the values, so that no timer or spin step works on
// half-cleared state.
void ZirereZozoze::resetStartValues()
{
    stopDrawActivity();
    drawClock_.idle();
    drawRequest_.reset();
    round.forget();
    tripple_buy_send = false;
    round.spinStopped();
    // 1 is the smallest bonus readDraw accepts, whereas the positions below start at -1 because 0
    // is a valid digit.
    triple_center_position = 1;
    tripple_gamePlay = 0;
    tripple_pos_1 = tripple_pos_2 = tripple_pos_3 = -1;
    game_count = 0;
    next_draw_time1.clear();
    tripple_history_bonus.clear();
    tripple_history_singles.clear();
    tripple_history_doubles.clear();
    tripple_history_tripples.clear();
    tripple_history_time.clear();
    tripple_totalLast_bet = 0;
    tripple_single_bets.clear();
    tripple_double_bets.clear();
    for (QList<double> &list : tripple_bets)
        list.clear();
    tripple_take = 0;
    tripple_SingleArray.clear();
    tripple_DoubleArray.clear();
    for (QList<double> &list : tripple_Array)
        list.clear();
    tripple_board.resetStartValues();
}

void ZirereZozoze::setup()
{
    // The draw period's marks; the board's own are cleared by its set-up.
    round.forget();
    // Cleared for each visit, because a send mark left over from an earlier one would make
    // tripple_PurchaseTicket_fn return at once.
    tripple_buy_send = false;
    drawRequest_.reset();

    showFrame(QStringLiteral("Welcome, ") + client_.session.user_name, QString(), QString(),
              [this] { close_triple_fn(); });
    ZzWheels &w = tripple_wheels;
    w.unique_id_txt->setText(QStringLiteral("Game ID: ") + QString::number(game_count));
    w.nextDraw_time1->setText(next_draw_time1);

    // The spin's state for this visit.
    client_.rotationtime_setter = games::stepped::kThreeWheelForm.counter;
    stopDrawActivity();
    for (scene::Element *m : w.markers)
        m->setVisible(false);
    w.winGlow->setVisible(false);
    w.tripleCenter->setVisible(false);
    w.main_txt->setText(QString());
    w.inner_rotating_wheel->setLook(1);
    w.inner_rotating_wheel->setVisible(false);
    w.frame->setLook(1);
    // A new sound object for each visit; the assignment destroys the one from the visit before.
    drum6_ = std::make_unique<context::Sound>(client_.services().sound, QStringLiteral("all_wheel_sound"));
    round.spinStopped();
    stopSpecialAnimation();
    stopBlink();

    tripple_history_fn();
    tripple_info_->setup();
    // The braces fill ZzSentStakes by position. The total and the take are both doubles, as the
    // two lists after them share a type, so swapping either pair would still compile and restore
    // wrong stakes.
    tripple_board.setup({tripple_totalLast_bet, tripple_take, tripple_single_bets, tripple_double_bets, tripple_bets});
}

// Stops this game's own spin, waits and board timers first, then lets the base class finish the
// leaving.
void ZirereZozoze::leave()
{
    stopDrawActivity();
    tripple_info_->removeCalendars();
    tripple_board.leave();
    TimedGame::leave();
}

// Leaves the display alone while the rotation waits for its result, and also when the clock stands
// at a full period or more.
void ZirereZozoze::showCountdown()
{
    if (!rotationWait && drawClock_.time_remaining < kPeriod)
        tripple_display(drawClock_.time_remaining, drawParams().colourAt(drawClock_.time_remaining));
}

// Without a colour the text changes and the current colour stays. The countdown field is checked
// before it is coloured.
void ZirereZozoze::tripple_display(int seconds, std::optional<QColor> colour)
{
    screen_.setCountdown(context::twoDigits(seconds));
    if (colour && screen_.countdown)
        screen_.countdown->setColor(*colour);
}

// Called by the clock's milestone, by the board and by set-up, so it must also work when nothing
// is playing. A clip can stop at any of its looks, hence the return to look 1 after stopping.
void ZirereZozoze::stopSpecialAnimation()
{
    ZzWheels &w = tripple_wheels;
    w.special_win_animation->setVisible(false);
    w.sp1Clip->stop();
    w.sp2Clip->stop();
    w.sp1->setLook(1);
    w.sp2->setLook(1);
}

void ZirereZozoze::stopBlink()
{
    tripple_wheels.blinkClip->stop();
    tripple_wheels.time_blink->setLook(1);
}

// Ends the spin, the inner clip, the timers and the wait for a draw. It leaves rotationWait and
// the round's marks alone; closing clears those itself.
void ZirereZozoze::stopDrawActivity()
{
    spin_.stop();
    tripple_wheels.innerClip->stop();
    // Taken by reference, so that retire acts on the stored timer pointers and not on copies.
    for (platform::TimerPtr &t : blueTimers_)
        platform::retire(t);
    drawRequest_.stopWait();
}

} // namespace games::stepped
