// Zirere Zozoze's spin of the three wheels, the result step, the winners' highlight and the
// history strip.
#include "games/stepped/zz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/reply_values.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"

namespace games::stepped {

namespace {

// Indexed by wheel (hundreds, tens, units), then by digit, giving the angle at which that digit
// rests.
const std::array<const games::stepped::AngleTable10 *, 3> kRest{
    &games::stepped::last_posArr1, &games::stepped::last_posArr2, &games::stepped::last_posArr3};

// Steps per change of the frame's lights during a spin.
constexpr int kLightSteps = 8;

} // namespace

// A digit outside 0 to 9, such as the -1 of an unknown result, would index past its table, so that
// wheel keeps the angle it has.
void ZirereZozoze::tripple_wheels_at_rest()
{
    const std::array<int, 3> digits{tripple_pos_1, tripple_pos_2, tripple_pos_3};
    for (int w = 0; w < 3; ++w) {
        if (digits[w] >= 0 && digits[w] <= 9)
            tripple_wheels.wheels[w]->setAngle((*kRest[w])[digits[w]]);
    }
}

// Starts the spin towards the digits already stored in tripple_pos_1 to tripple_pos_3, so the
// result must be in place before the call. It does nothing while no result is known or while a
// spin is running, which keeps a second call from restarting the wheels.
void ZirereZozoze::rotate_tripple_fun_wheel_fn()
{
    if (tripple_pos_1 == -1 || round.spinning())
        return;
    auto spin =
        games::stepped::threeWheelSpin(tripple_pos_1, tripple_pos_2, tripple_pos_3, client_.rotationtime_setter);
    // Nothing on the screen has been touched yet, so without a spin plan the last result stays as
    // it was.
    if (!spin)
        return;
    ZzWheels &w = tripple_wheels;
    // The wheels take the plan's starting angles before the first step arrives.
    for (int k = 0; k < 3; ++k)
        w.wheels[k]->setAngle(spin->angleDegrees(k));
    w.innerClip->play();
    for (scene::Element *m : w.markers)
        m->setVisible(false);
    w.winGlow->setVisible(false);
    w.tripleCenter->setVisible(false);
    w.main_txt->setText(QString());
    tripple_board.winText().setText(QString());
    // Played once; the result step's stop-all ends it if it still sounds.
    drum6_->play();
    // Marked before the steps start, so that round.spinning() already holds during the first of
    // them.
    round.startSpin();
    tripple_board.infoText().setText(QStringLiteral("For Amusement Only No Cash Value"));
    spin_.start(*spin, [this](const games::stepped::SpinStep &s) { tripple_rotate_wheel_fn(s); });
}

// Shows a marker once, after the delay. Each wheel has its own timer, so the tens marker can be
// started without disturbing the hundreds marker.
void ZirereZozoze::startMarker(int wheel, int delayMs)
{
    platform::TimerPtr &t = blueTimers_[wheel];
    // The wheel's earlier timer is retired before its place is taken by the new one.
    platform::retire(t);
    t = client_.clock().makeTimer(delayMs, 1);
    scene::Element *marker = tripple_wheels.markers[wheel];
    t->setOnComplete([marker] { marker->setVisible(true); });
    t->start();
}

void ZirereZozoze::tripple_rotate_wheel_fn(const games::stepped::SpinStep &s)
{
    ZzWheels &w = tripple_wheels;
    for (int k = 0; k < 3; ++k)
        w.wheels[k]->setAngle(games::stepped::degrees(s.angles[k]));
    // The lights change every 8 steps: steps 0 to 7 give look 1, 8 to 15 look 2, and 16 starts
    // again with look 1.
    w.frame->setLook(1 + (s.step / kLightSteps) % 2);
    // The result is settled first and the draw request told afterwards, so the request finds the
    // round and the board in their final state. The return keeps the last step out of the landing
    // code below, as resultStep handles the units wheel itself.
    if (s.ended) {
        resultStep();
        drawRequest_.spinEnded();
        return;
    }
    const std::array<int, 3> digits{tripple_pos_1, tripple_pos_2, tripple_pos_3};
    if (s.landed) {
        // Wheel 1 held at slow step 51, wheels 1 and 2 at slow step 101.
        const int wheel = s.held - 1;
        client_.sounds().cling_snd.play();
        startMarker(wheel, kBlueMs);
        // The digit is written at once, while its marker is still hidden, so the marker never
        // appears with the digit of an earlier draw.
        w.markerTexts[wheel]->setText(QString::number(digits[wheel]));
    }
}

// Brings the table from the spin to the finished result: movement and sound end, the digits,
// multiplier and history are shown, and then the board is settled by the win and the time left.
void ZirereZozoze::resultStep()
{
    ZzWheels &w = tripple_wheels;
    ZzBoard &b = tripple_board;
    ++game_count;
    w.unique_id_txt->setText(QStringLiteral("Game ID: ") + QString::number(game_count));
    spin_.stop();
    w.innerClip->stop();
    w.inner_rotating_wheel->setVisible(false);
    w.inner_rotating_wheel->setLook(1);
    w.frame->setLook(1);
    round.spinStopped();
    // This must come before the sounds of the result, which it would otherwise cut off; it also
    // ends the drum.
    client_.sounds().stopAll();
    client_.sounds().cling_snd.play();
    // Sets the exact resting angles from the tables, whatever angles the last step left.
    tripple_wheels_at_rest();
    w.winGlow->setVisible(true);
    startMarker(2, kBlueBottomMs);
    w.markerTexts[2]->setText(QString::number(tripple_pos_3));
    // The centre piece has looks for 1 to 99 only. A multiplier of 5 shows look 5, while 0 or 120
    // falls back to look 1, which stands for no bonus.
    const int centre = int(triple_center_position);
    w.tripleCenter->setLook(centre >= 1 && centre <= ZzWheels::kCentreLooks ? centre : 1);
    w.tripleCenter->setVisible(true);
    w.main_txt->setText(QStringLiteral("%1%2%3").arg(tripple_pos_1).arg(tripple_pos_2).arg(tripple_pos_3));
    tripple_history_fn();
    w.nextDraw_time1->setText(next_draw_time1);
    b.winText().setText(QStringLiteral("WIN: ") + ui::plainNumber(b.winAmount));
    round.forget();
    client_.sounds().triple_final_bell.play();

    // A win goes first, whatever the time left: the board then waits for the take. Without one,
    // the board is emptied and opened only if enough of the period remains for betting.
    const int left = drawClock_.time_remaining;
    if (b.winAmount > 0) {
        b.alreadyPlacedBet = false;
        b.showPendingTake(b.winAmount);
    } else if (left > drawParams().openAbove) {
        b.alreadyPlacedBet = false;
        b.emptyCells();
        b.infoText().setText(QStringLiteral("Place your bets."));
        client_.sounds().place_your_bets.play();
        b.add_betting_tripple_fn();
    }
    // Otherwise (11 seconds or fewer) the board stays locked with its stakes, which still count
    // as sent: the next lock must not send them again for a draw they were not placed on.
    DisplyWin_no();
    // Holds for numbers such as 000 or 777.
    if (tripple_pos_1 == tripple_pos_2 && tripple_pos_2 == tripple_pos_3) {
        w.special_win_animation->setVisible(true);
        w.sp1Clip->play();
        w.sp2Clip->play();
    }
}

// Marks the winning cells of the three kinds of bet. For 407 these are single 7, double 07 (index
// 4 * 0 + 7 = 7) and triple 07 under hundreds digit 4, which is then selected. The result step
// calls it after any emptying of the board.
void ZirereZozoze::DisplyWin_no()
{
    ZzBoard &b = tripple_board;
    const int lastTwo = tripple_pos_2 * 10 + tripple_pos_3;
    b.single(tripple_pos_3).drawWinning();
    b.doubleCell(lastTwo).drawWinning();
    b.triple(tripple_pos_1, lastTwo).drawWinning();
    b.tripple_select_fn(tripple_pos_1);
}

void ZirereZozoze::tripple_history_fn()
{
    using ui::HistoryStrip;
    // The singles decide whether a row exists: past their end, or at a null entry, there is no
    // row.
    tripple_wheels.history.fill([this](int i) -> std::optional<QStringList> {
        if (i >= tripple_history_singles.size() || tripple_history_singles[i] == net::kNoEntry)
            return std::nullopt;
        // The other lists may be shorter or hold null entries; such a cell stays empty while the
        // rest of its row is still shown.
        auto number = [](const QList<int> &list, int i, int digits) {
            return i < list.size() && list[i] != net::kNoEntry ? HistoryStrip::padded(list[i], digits) : QString();
        };
        const QString bonus =
            i < tripple_history_bonus.size() && tripple_history_bonus[i] != net::kNoEntry
                ? HistoryStrip::bonusText(tripple_history_bonus[i], QStringLiteral("N"), QStringLiteral("X"))
                : QString();
        return QStringList{i < tripple_history_time.size() ? tripple_history_time[i] : QString(),
                           number(tripple_history_singles, i, 1), number(tripple_history_doubles, i, 2),
                           number(tripple_history_tripples, i, 3), bonus};
    });
}

} // namespace games::stepped
