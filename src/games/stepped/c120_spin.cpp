// The spin of Card 120's two wheels onto the drawn name, and the result at its end.
#include "games/stepped/c120_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "ui/card_painters.h"
#include "ui/info_window.h"

namespace games::stepped {

void Card120::rotate_card120_wheel_fn()
{
    // One spin at a time; the result of a running spin is not replaced.
    if (round.spinning())
        return;
    const games::stepped::Card120Name name{card120_winindex1, card120_winindex2};
    auto spin = games::stepped::card120Spin(name, client_.rotationtime_setter);
    if (!spin)
        return;
    spinName_ = name;
    spun_ = {card120_board.winAmount, card120_center_position, card120_game_count,   next_draw_time,
             card120_history_andar,   card120_history_bahar,   card120_history_time, drawClock_.time_remaining};
    infoPage_->hide();
    for (int w = 0; w < 2; ++w)
        (w == 0 ? scene_.wheel1_120 : scene_.wheel2_120)->setAngle(spin->angleDegrees(w));
    scene_.doubleMid->setVisible(false);
    scene_.doubleBottom->setVisible(false);
    scene_.wheel_arrow1->setVisible(false);
    spin_.start(*spin, [this](const games::stepped::SpinStep &s) { spinStep(s); });
    scene_.card120_Center->setVisible(false);
    scene_.card120_win_popup->setVisible(false);
    scene_.card120_Center->setLook(1);
    scene_.card120_bonus_anim->setLook(1);
    scene_.card120_bonus_anim->setVisible(true);
    scene_.wheelFrame->setLook(2);
    card120_board.winText().setText(QString());
    client_.sounds().doubel_drum6.play();
    round.startSpin();
    card120_board.infoText().setText(QString());
}

void Card120::spinStep(const games::stepped::SpinStep &s)
{
    scene_.wheel1_120->setAngle(games::stepped::degrees(s.angles[0]));
    scene_.wheel2_120->setAngle(games::stepped::degrees(s.angles[1]));
    // The spark ring turns one look every other step; the bulbs of the frame blink with it.
    const int phase = s.step / 2;
    scene_.card120_bonus_anim->setLook(phase % ui::theme::kSpinGlowLooks + 1);
    scene_.wheelFrame->setLook(phase % 2 + 1);
    if (s.slowStep > 0)
        setMarkers(spinName_);
    if (s.ended) {
        card120_rotate_wheel_fn();
        spinNewerResult();
        return;
    }
    if (s.landed) {
        // Wheel 1 came to rest: its stop sound, and its marker half a second later.
        client_.sounds().cling_snd.play();
        if (!card120_midTimer || !card120_midTimer->running())
            fireOnScreen(card120_midTimer, [this] { scene_.doubleMid->setVisible(true); });
    }
}

void Card120::card120_rotate_wheel_fn()
{
    const QString andar = games::stepped::c120::andarCode(spinName_.andar);
    const QString bahar = games::stepped::c120::baharCard(spinName_.bahar);
    const qint64 count = spun_.count + 1;
    if (!round.nextIn())
        card120_game_count = count;
    scene_.card120_unique_id_txt->setText(QString::number(count));
    scene_.card120_bonus_anim->setLook(1);
    scene_.card120_bonus_anim->setVisible(false);
    scene_.wheelFrame->setLook(1);
    scene_.card120_Center->setLook(2);
    scene_.winText->setText(bahar + andar);
    scene_.bonus->setLook(spun_.centre);
    scene_.card120_Center->setVisible(true);
    round.spinStopped();
    client_.sounds().stopAll();
    client_.sounds().cling_snd.play();
    scene_.wheel1_120->setAngle(games::stepped::card120_wheel1_lastpos[spinName_.bahar]);
    scene_.wheel2_120->setAngle(games::stepped::card120_wheel2_lastpos[spinName_.andar]);
    scene_.bottomTxt->setText(andar);
    fireOnScreen(card120_bottomTimer, [this] { scene_.doubleBottom->setVisible(true); });
    fireOnScreen(card120_wheelArrow_timer, [this] { scene_.wheel_arrow1->setVisible(true); });
    scene_.card120_DrawTime_txt->setText(card120_am_pm_fun(spun_.nextDraw));
    card120_board.winText().setText(ui::plainNumber(spun_.win));
    if (!round.nextIn())
        round.forget();

    if (spun_.win > 0) {
        scene_.win_txt->setText(ui::plainNumber(spun_.win));
        playFrom2(*scene_.card120_win_popup, ui::theme::kWinPopupLooks);
        client_.sounds().winsnd.play();
        card120_board.takeActive = true;
        armTake();
    } else {
        showHistory(spun_.andar, spun_.bahar, spun_.times);
        card120_board.setRebet();
        card120_board.emptyCells();
        card120_board.alreadyPlacedBet = false;
        openIfTimeLeft(false);
    }

    if (spun_.centre != 1) {
        for (scene::Element *b : scene_.bonus_animations)
            playFrom2(*b, ui::theme::kBonusBurstLooks);
    }
}

void Card120::spinNewerResult()
{
    if (!round.nextIn())
        return;
    round.nextTaken();
    // A period ended during the spin (more seconds left than at its start): that period's result
    // spins at once, as a late one does; else its own period end spins it.
    if (drawClock_.time_remaining > spun_.left) {
        rotationWait = false;
        if (!card120_board.takeActive)
            rotate_card120_wheel_fn();
    }
}

void Card120::openIfTimeLeft(bool voiceNow)
{
    // Exactly 11 seconds left keeps the board locked: the lock of this period has passed.
    if (drawClock_.time_remaining <= kOpenAbove)
        return;
    card120_board.infoText().setText(QStringLiteral("Place your bets."));
    if (voiceNow) {
        client_.sounds().place_your_bets.play();
    } else {
        platform::retire(delaysound_timer);
        delaysound_timer = client_.clock().makeTimer(kVoiceDelayMs, 1);
        delaysound_timer->setOnComplete([this] {
            if (showingScreen())
                client_.sounds().place_your_bets.play();
        });
        delaysound_timer->start();
    }
    card120_board.add_card120_betting();
}

} // namespace games::stepped
