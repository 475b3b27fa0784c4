// The 12-card game's showing of a draw: the spin of the double wheel, the landing, the win with
// its pop-up or the pause without one, the end of the showing, and the history strip.
#include "games/twelve/dz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"
#include "ui/step_clip.h"

namespace games::twelve {

namespace {

constexpr int kWinPopupDelayMs = 4000;
constexpr int kClipStepsPerLook = 2; // the showing's clips play one look every two steps
// They draw each look afresh: a kept picture of these pieces would not match the drawn one to the
// pixel.
constexpr bool kClipPicturesKept = false;
constexpr int kPopupSeconds = 4; // the pop-up stays this many 1-second ticks
constexpr int kPauseSeconds = 2; // the pause after a draw without a win

} // namespace

// Makes the clips whose element stays the same for the life of the screen. The winning card
// differs from draw to draw, so winnerClip_ is made at the landing instead.
void TwelveCard::makeClips()
{
    using Mode = ui::StepClip::Mode;
    platform::Clock &c = client_.clock();
    games::twelve::dz::WheelScene &w = wheels;
    const auto clip = [&c](scene::Element *e, Mode mode) {
        return std::make_unique<ui::StepClip>(c, *e, mode, kClipStepsPerLook, kClipPicturesKept);
    };
    pointerClip_ = clip(w.dz_joker_wheel_pointer, Mode::Hold);
    bonusClip_ = clip(w.dz_joker_bonus_anim, Mode::Loop);
    winBoxClip_ = clip(w.dz_joker_winBox, Mode::Loop);
    glowClip_ = clip(w.dz_joker_glow_rotation_mc, Mode::Loop);
    coinFlyClip_ = clip(w.dz_joker_coin_fly_anim, Mode::Once);
    currentClip_ = clip(w.dz_joker_current_anim, Mode::Loop);
    popupClip_ = clip(w.dz_joker_popup, Mode::Hold);
}

// A position outside the list is clamped, so -1 rests at card 0 and 12 at card 11. Both wheels get
// the same table angle, whatever angle they had before.
void TwelveCard::restWheels(int position)
{
    const double at =
        games::twelve::dz::dz_joker_lastPosArray[std::size_t(std::clamp(position, 0, games::twelve::dz::kCards - 1))];
    wheels.dz_joker_outerWheel->setAngle(at);
    wheels.dz_joker_innerWheel->setAngle(at);
}

// Everything running is stopped first, so no tween or timer of an earlier visit acts on the pieces
// after they are put back.
void TwelveCard::resetShow()
{
    stopShow();
    // Has no handler and is not started; replacePopupTimer puts a wired one in its place when a
    // showing needs it.
    dz_joker_winpop_timer = client_.clock().makeTimer(1000, 1);
    glowClip_->rest(1, false);
    coinFlyClip_->rest(1, false);
    bonusClip_->rest(1, false);
    currentClip_->rest(1, false);
    winBoxClip_->rest(1, true);
    popupClip_->rest(1, false);
    wheels.win_txt->setText(QString());
    pointerClip_->rest(games::twelve::dz::WheelScene::kPointerLooks, false);
    wheels.dz_joker_center_result->setVisible(false);
}

// Serves the set-up, the leave and the destructor, so it has to work at any moment of a showing,
// also when none runs. The clips stay for the next visit, apart from the winning card's.
void TwelveCard::stopShow()
{
    platform::Clock &c = client_.clock();
    c.stopTweensOf(wheels.dz_joker_outerWheel);
    c.stopTweensOf(wheels.dz_joker_innerWheel);
    platform::retire(dz_joker_winpop_timer);
    c.cancel(winPopupCall_);
    // winPopupDue reads this id, so it must go back to 0 once the call is gone.
    winPopupCall_ = 0;
    for (ui::StepClip *clip : {pointerClip_.get(), bonusClip_.get(), winBoxClip_.get(), glowClip_.get(),
                               coinFlyClip_.get(), currentClip_.get(), popupClip_.get(), winnerClip_.get()}) {
        // winnerClip_ is null until a draw has landed.
        if (clip)
            clip->stop();
    }
    winnerClip_.reset();
}

bool TwelveCard::wheelsTurning() const
{
    // The inner wheel answers for both because its tween carries the landing.
    return client_.clock().runningTweens(wheels.dz_joker_innerWheel) > 0;
}

// startSpin is asked last, so the round is not started when the screen is away or a win still
// waits. After that the result at dz_joker_pos_1 is fixed, and the wheels only travel to it.
void TwelveCard::dz_joker_wheelStartRotates()
{
    // A win waiting for its take keeps the screen: the draw after it is not shown.
    if (!client_.showing(screen()) || dz_board.takeActive || !round.startSpin())
        return;
    bonusClip_->play(1);
    // Blank while the wheels turn; the landing writes the next draw's time here.
    games::GameScreen::set(screen_.drawTime, QString());
    dz_board.winText().setText(QString());
    client_.sounds().dz_wheel_snd.play(games::twelve::dz::kWheelSoundLoops);
    pointerClip_->rest(games::twelve::dz::WheelScene::kPointerLooks, false);
    wheels.dz_joker_center_result->setVisible(false);

    // Read without a clamp, unlike restWheels, so dz_joker_pos_1 must already be 0 to 11.
    const double at = games::twelve::dz::dz_joker_lastPosArray[std::size_t(dz_joker_pos_1)];
    platform::Clock &c = client_.clock();
    scene::Element *outer = wheels.dz_joker_outerWheel;
    scene::Element *inner = wheels.dz_joker_innerWheel;
    // A leftover tween would set the same angle as the new one and pull the wheel two ways.
    c.stopTweensOf(outer);
    c.stopTweensOf(inner);
    c.tween(outer, games::twelve::dz::kOuterSpinMs, outer->angle(),
            games::twelve::dz::dz_joker_getRotationChange(at, false), QEasingCurve(games::twelve::dz::kWheelEasing),
            [outer](double a) { outer->setAngle(a); });
    // Only this tween has an end callback, so the landing runs once per spin and not once per
    // wheel.
    c.tween(
        inner, games::twelve::dz::kInnerSpinMs, inner->angle(), games::twelve::dz::dz_joker_getRotationChange(at, true),
        QEasingCurve(games::twelve::dz::kWheelEasing), [inner](double a) { inner->setAngle(a); },
        [this] { dz_joker_rotation_OnComplete(); });
}

void TwelveCard::dz_joker_rotation_OnComplete()
{
    // After a change of screen the landing does nothing, and the draw is not counted here.
    if (!client_.showing(screen()))
        return;
    platform::Clock &c = client_.clock();
    // The outer wheel may still be moving when the inner one ends; stopped here, it cannot leave
    // the angle that restWheels sets below.
    c.stopTweensOf(wheels.dz_joker_outerWheel);
    c.stopTweensOf(wheels.dz_joker_innerWheel);
    ++gameCount;
    games::GameScreen::set(screen_.drawNumber, table().drawNumberPrefix + QString::number(gameCount));
    games::GameScreen::set(screen_.drawTime, table().drawTimePrefix + nextDrawTime);
    // Ends the looping wheel sound. It has to come before the landing sound, which it would cut
    // off as well.
    client_.sounds().stopAll();
    client_.sounds().for_wheel_end_snd.play();
    // The result is shown now; the showing itself lasts until the pop-up end.
    round.forget();
    const int position = dz_joker_pos_1;
    // Kept as a card code, which dz_initialConditions_toStart turns back into a position at the
    // next entry.
    winPosition = games::twelve::dz::dz_historyRef[std::size_t(position)];
    dz_joker_historyfN();
    pointerClip_->play(1);
    bonusClip_->rest(1, false);
    wheels.dz_joker_center_result->setLook(position + 1);
    const int b = int(bonus);
    // A bonus of 3 picks look 3 if there is such a picture; 0 or a value past the last picture
    // picks look 1.
    wheels.bonus->setLook(b >= 1 && b <= games::twelve::dz::WheelScene::kBonusLooks ? b : 1);
    wheels.dz_joker_center_result->setVisible(true);
    restWheels(position);
    winnerClip_ = std::make_unique<ui::StepClip>(c, dz_board.card(position), ui::StepClip::Mode::Hold,
                                                 kClipStepsPerLook, kClipPicturesKept);
    winnerClip_->play(games::twelve::dz::WheelScene::kWinnerFirstLook);
    // Taken while the stakes still lie on the board, since a draw without a win resets the board's
    // values when its showing ends.
    dz_Joker_rebet_fn();
    if (dz_joker_totalwin > 0) {
        dz_board.winText().setText(ui::plainNumber(dz_joker_totalwin));
        winBoxClip_->play(2);
        glowClip_->play(1);
        coinFlyClip_->play(1);
        currentClip_->play(2);
        c.cancel(winPopupCall_);
        // With a win the pop-up comes 4 seconds after the landing and stays 4 ticks, so the
        // showing ends about 8 seconds after the landing; without one it ends after 2.
        winPopupCall_ = c.callLater(kWinPopupDelayMs, [this] {
            winPopupCall_ = 0;
            dz_joker_show_winpopup();
        });
        // Blocks the next spin from now on, but Take itself is armed only when the pop-up ends.
        dz_board.takeActive = true;
        return;
    }
    replacePopupTimer(kPauseSeconds);
}

// The pop-up and the pause share one timer and one ending, so the old timer is retired before its
// place is taken.
void TwelveCard::replacePopupTimer(int seconds)
{
    platform::retire(dz_joker_winpop_timer);
    dz_joker_winpop_timer = client_.clock().makeTimer(1000, seconds);
    dz_joker_winpop_timer->setOnComplete([this] { dz_joker_winpop_timercomplete_fn(); });
    dz_joker_winpop_timer->start();
}

void TwelveCard::dz_joker_show_winpopup()
{
    if (!client_.showing(screen()))
        return;
    currentClip_->rest(1, false);
    wheels.win_txt->setText(ui::plainNumber(dz_joker_totalwin));
    popupClip_->play(2);
    replacePopupTimer(kPopupSeconds);
}

// Both kinds of showing end here: the pieces go back to rest, then either Take is armed and the
// board stays shut, or the board is emptied for the next bet.
void TwelveCard::dz_joker_winpop_timercomplete_fn()
{
    if (!client_.showing(screen()))
        return;
    games::twelve::dz::Board &b = dz_board;
    b.alreadyPlacedBet = false;
    popupClip_->rest(1, false);
    wheels.win_txt->setText(QString());
    winBoxClip_->rest(1, true);
    glowClip_->rest(1, false);
    pointerClip_->rest(games::twelve::dz::WheelScene::kPointerLooks, true);
    if (winnerClip_)
        winnerClip_->stop();
    if (b.takeActive) {
        b.armTake();
    } else {
        b.dz_Joker_reset_values_fn();
        // With fewer seconds left the board stays shut here, as betting would close again almost
        // at once.
        if (drawClock_.time_remaining >= games::twelve::dz::kOpenSeconds) {
            b.infoText().setText(QStringLiteral("Place your bets."));
            showMessage(QStringLiteral("Place Your Bets"));
            b.dz_addJoker_betting();
            client_.sounds().place_your_bets.play();
        }
    }
    // Comes last because it may start the next spin at once, and that spin needs the pieces at
    // rest and takeActive settled.
    endShowing();
}

void TwelveCard::endShowing()
{
    // A result that came in during the showing is taken now, and spun at once when its period
    // has already ended.
    round.spinStopped();
    drawRequest_.spinEnded();
}

void TwelveCard::dz_Joker_rebet_fn()
{
    dz_board.dz_joker_rebet();
}

void TwelveCard::dz_joker_historyfN()
{
    historyView.show(games::twelve::dz::historySlots(history, historyBonus, historyTime,
                                                     games::twelve::dz::HistoryView::kBadgeLooks));
}

// True tells the caller to leave the rest of the lock undone; the voice has been played here.
bool TwelveCard::lockWhileShowing()
{
    // A draw being shown keeps its result and its win, and its board is shut already.
    if (!round.spinning())
        return false;
    client_.sounds().no_more_bets.play();
    return true;
}

void TwelveCard::hideCentreResult()
{
    wheels.dz_joker_center_result->setLook(1);
    wheels.dz_joker_center_result->setVisible(false);
}

// The reply's history must be stored before this call, as the strip is drawn from those lists.
void TwelveCard::tookWin(int position)
{
    dz_joker_historyfN();
    restWheels(position);
    round.forget();
    rotationWait = false;
}

} // namespace games::twelve
