// The two-wheel spin of Riruri Deveva, its markers, the result display and the history strip.
#include "games/stepped/rd_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "ui/step_clip.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"

#include <functional>

namespace games::stepped {

// Puts the wheels at the last known result without a spin. Both digits are checked before either
// wheel moves: they are -1 until a result is known, which would index outside the tables.
void RiruriDeveva::restWheels()
{
    if (double_pos_1 < 0 || double_pos_1 > 9 || double_pos_2 < 0 || double_pos_2 > 9)
        return;
    scene_.double_wheel1->setAngle(games::stepped::double_last_posArr1[double_pos_1]);
    scene_.double_wheel2->setAngle(games::stepped::double_last_posArr2[double_pos_2]);
}

// Hides the markers but leaves their timers alone. One that is still running would show its marker
// again, so lasting hiding also needs stopMarkers().
void RiruriDeveva::hideMarkers()
{
    scene_.doubleMid->setVisible(false);
    scene_.doubleBottom->setVisible(false);
    scene_.wheel_arrow1->setVisible(false);
}

void RiruriDeveva::stopMarkers()
{
    platform::retire(doublemidTimer);
    platform::retire(doublebottomTimer);
    platform::retire(wheelArrow_timer);
}

// Starts a timer that fires once and calls the given method on this object. The caller has to keep
// the returned handle in the matching member, as stopMarkers() reaches the timers only through
// those.
platform::TimerPtr RiruriDeveva::startMarker(int ms, void (RiruriDeveva::*onFire)())
{
    platform::TimerPtr timer = client_.clock().makeTimer(ms, 1);
    timer->setOnComplete([this, onFire] { (this->*onFire)(); });
    timer->start();
    return timer;
}

void RiruriDeveva::doublemidTimerComplete()
{
    // The player may have gone to another screen in the half second since the timer started, so
    // the marker is shown only if this screen is still up.
    if (client_.showing(screen()))
        scene_.doubleMid->setVisible(true);
}

void RiruriDeveva::doublebottomTimerComplete()
{
    if (client_.showing(screen()))
        scene_.doubleBottom->setVisible(true);
}

void RiruriDeveva::wheelArrow_timerComplt()
{
    if (client_.showing(screen()))
        scene_.wheel_arrow1->setVisible(true);
}

void RiruriDeveva::rotate_double_fun_wheel_fn()
{
    // A spin never starts while one is running, nor before a result is known.
    if (round.spinning() || spin_.running())
        return;
    // An empty plan returns before anything has been changed, so the previous result stays on
    // display.
    auto spin = games::stepped::twoWheelSpin(double_pos_1, double_pos_2, client_.rotationtime_setter);
    if (!spin)
        return;
    // The digits are copied for the length of the spin. Markers, badge and winners use the copies,
    // so a later change of double_pos_1 or double_pos_2 cannot make them differ from what the
    // wheels land on.
    spunTens_ = double_pos_1;
    spunUnits_ = double_pos_2;
    scene_.double_wheel1->setAngle(spin->angleDegrees(0));
    scene_.double_wheel2->setAngle(spin->angleDegrees(1));
    scene_.doubleMid->setVisible(false);
    scene_.doubleBottom->setVisible(false);
    spinAnim_->play();
    scene_.wheelFrame->setLook(2);
    scene_.doubleCenter->setLook(1);
    scene_.winTxt->setText(QString());
    scene_.wheel_arrow1->setVisible(false);
    board.winText().setText(QString());
    board.hideWinPopup();
    client_.sounds().doubel_drum6.play();
    // The round is marked as spinning before the steps begin, so the check at the top already
    // holds when the first one arrives.
    round.startSpin();
    spin_.start(*spin, [this](const games::stepped::SpinStep &s) { double_rotate_wheel_fn(s); });
}

// Handles one step of the running spin. The last step goes to spinEnd() and returns, so the
// landing branch below is for wheel 1 only.
void RiruriDeveva::double_rotate_wheel_fn(const games::stepped::SpinStep &s)
{
    scene_.double_wheel1->setAngle(games::stepped::degrees(s.angles[0]));
    scene_.double_wheel2->setAngle(games::stepped::degrees(s.angles[1]));
    if (s.ended) {
        spinEnd(s);
        // Told only after spinEnd() has finished, when the round is no longer spinning and the
        // result is on screen.
        drawRequest_.spinEnded();
        return;
    }
    if (s.landed) {
        // Wheel 1 comes to rest: its marker shows the tens half a second later.
        client_.sounds().cling_snd.play();
        // A landing reported again while the timer runs does not start a second one.
        if (!(doublemidTimer && doublemidTimer->running()))
            doublemidTimer = startMarker(kMarkerMs, &RiruriDeveva::doublemidTimerComplete);
        scene_.midTxt->setText(QString::number(spunTens_));
    }
}

// Shows the result and then either offers the win or opens the board for the next draw.
void RiruriDeveva::spinEnd(const games::stepped::SpinStep &s)
{
    // The draw number is moved on here by one per spin, on top of the count stored from the start
    // reply.
    ++double_game_count;
    scene_.double_unique_id_txt->setText(QString::number(double_game_count));
    scene_.doubleCenter->setLook(double_center_position);
    // The digits are joined as text, so a leading zero stays: 0 and 5 give 05.
    scene_.winTxt->setText(QStringLiteral("%1%2").arg(spunTens_).arg(spunUnits_));
    spinAnim_->stop();
    scene_.doubleSpinAnim->setVisible(false);
    scene_.doubleSpinAnim->setLook(1);
    scene_.wheelFrame->setLook(1);
    round.spinStopped();
    // Silences the drum roll. It has to come before the landing sound, which it would otherwise
    // cut off as well.
    client_.sounds().stopAll();
    client_.sounds().cling_snd.play();
    scene_.double_wheel1->setAngle(games::stepped::degrees(s.angles[0]));
    scene_.double_wheel2->setAngle(games::stepped::degrees(s.angles[1]));
    scene_.bottomTxt->setText(QString::number(spunUnits_));
    doublebottomTimer = startMarker(kMarkerMs, &RiruriDeveva::doublebottomTimerComplete);
    wheelArrow_timer = startMarker(kMarkerMs, &RiruriDeveva::wheelArrow_timerComplt);
    double_history_fn();
    scene_.double_nextDraw_time1->setText(next_draw_time1.isEmpty() ? QString() : context::am_pm_fun(next_draw_time1));
    board.winText().setText(ui::plainNumber(board.winAmount));
    round.forget();
    DisplyWin_no1();
    // With a win the method ends here: the stakes stay on the cells and betting is not reopened
    // until the win has been dealt with.
    if (board.winAmount > 0) {
        board.showWinPopup(board.winAmount);
        board.takeActive = true;
        board.armTake();
        return;
    }
    board.emptyCells();
    board.alreadyPlacedBet = false;
    // Exactly 11 seconds keeps the board locked: the lock comes at 11.
    if (drawClock_.time_remaining > RdBoard::kOpenAbove) {
        showNotification(QStringLiteral("Place your bets."));
        client_.sounds().place_your_bets.play();
        board.add_betting_double_fn();
    }
}

void RiruriDeveva::DisplyWin_no1()
{
    board.showWinners(spunTens_, spunUnits_);
}

// Rewrites the whole strip from the five lists. Andar decides how many rows are shown; if it is
// empty the result columns stay blank, whatever the other lists hold.
void RiruriDeveva::double_history_fn()
{
    ui::HistoryStrip &strip = scene_.history;
    for (int i = 0; i < strip.rows(); ++i) {
        for (int c : {RdScene::Andar, RdScene::Bahar, RdScene::Double, RdScene::Bonus})
            strip.text(i, c).setText(QString());
    }
    if (double_history_andar.isEmpty())
        return;
    // A row with an andar entry shows it; the time of a row is overwritten, never emptied.
    auto entry = [&](const QList<int> &list, int i, const std::function<QString(int)> &text) {
        return i < list.size() ? text(list[i]) : QString();
    };
    // With three andar entries rows 0 to 2 are filled and the rest get no values. A shorter list
    // leaves its own cell blank, except that a missing time is read back from the row and written
    // again. A bonus of 5 shows as 5K.
    strip.fill([&](int i) -> std::optional<QStringList> {
        if (i >= double_history_andar.size())
            return std::nullopt;
        const auto number = [](int v) { return QString::number(v); };
        return QStringList{i < double_history_time.size() ? double_history_time[i]
                                                          : strip.text(i, RdScene::Time).text(),
                           entry(double_history_bahar, i, number), number(double_history_andar[i]),
                           entry(double_history_doubles, i, [](int v) { return ui::HistoryStrip::padded(v, 2); }),
                           entry(double_history_bonus, i, [](int v) { return QString::number(v) + QLatin1Char('K'); })};
    });
}

} // namespace games::stepped
