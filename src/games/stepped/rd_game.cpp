/*
 * Joins the board, the wheel scene, the information window and the draw period into one game
 * screen and carries it through its visits. The constructor wires the draw, build makes the
 * elements and links the board's hooks back to the game, setup prepares each entry, and leave
 * stops what setup and play have started. Stakes and a win known at the start pass from the
 * dbleChance fields through setup to the board. During play the board calls the game through its
 * hooks, and the game answers through the scene, the notification and the board's own methods.
 */
#include "games/stepped/rd_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "ui/step_clip.h"
#include "ui/info_window.h"
#include "ui/theme.h"

#include <algorithm>

namespace games::stepped {

using scene::Event;

RiruriDeveva::RiruriDeveva(context::GameContext &client)
    : SteppedGame(client, {context::ScreenId::RiruriDeveva, QStringLiteral("30"), QStringLiteral("Riruri Deveva")},
                  kPeriod),
      board(client)
{
    configureDraw();
}

RiruriDeveva::~RiruriDeveva() = default;

// The order matters. The frame comes first because the board looks for its balance text, the scene
// comes before the clips that hold references to its elements, and the information window follows
// the board whose button it uses.
void RiruriDeveva::build(scene::Element &root)
{
    // The frame without its draw panels: the draw number and time have read-outs of their own.
    screen_.build(root, title(), ui::theme::kEmerald,
                  {QStringLiteral("player_txt"), QString(), QString(), QStringLiteral("min_txt"),
                   QStringLiteral("double_balance_txt"), QStringLiteral("close_double")});
    scene_.build(root);
    board.build(root);
    notification_ =
        std::make_unique<ui::StepClip>(client_.clock(), *scene_.doubleChanceNotification, ui::StepClip::Mode::Once);
    // The message fades in over its first looks and out over its last.
    notification_->onLook = [this](int look) {
        // The smaller of the two ramps wins and is capped at 1. Look 3 gives 3 / 6 = 0.5, and four
        // looks before the end gives 4 / 8 = 0.5.
        const double in = look / 6.0;
        const double out = (RdScene::kNotificationLooks - look) / 8.0;
        scene_.doubleChanceNotification->setAlpha(std::clamp(std::min(in, out), 0.0, 1.0));
    };
    spinAnim_ = std::make_unique<ui::StepClip>(client_.clock(), *scene_.doubleSpinAnim, ui::StepClip::Mode::Loop);
    info_ = std::make_unique<ui::InfoWindow>(client_, identity(), ui::riruriDevevaInfo(), root);
    info_->setInfoButton(&board.infoButton());

    // Reads the clock at each call, so the board sees the current seconds rather than a stored
    // copy.
    board.hooks.secondsLeft = [this] { return drawClock_.time_remaining; };
    board.hooks.purchaseTicket = [this] { double_purchaseTicket_fn(); };
    board.hooks.requestDraw = [this] { access_double_win_value(); };
    board.hooks.takeWin = [this] { doubleChance_takeFn(); };
    board.hooks.notify = [this](const QString &text) { showNotification(text); };
    board.hooks.restWheels = [this] { restWheels(); };
    board.hooks.boardArmed = [this](bool open) {
        if (open)
            info_->boardOpened();
        else
            info_->boardClosed();
    };
}

// Stops the clock, the spin, the markers and the request before the values they work on are
// cleared. It uses scene and board members, but not the clips or the information window.
void RiruriDeveva::resetStartValues()
{
    drawClock_.idle();
    spin_.stop();
    stopMarkers();
    drawRequest_.reset();
    rotationWait = false;
    round.reset();
    double_bet_in_flight = false;
    // Since 0 is a valid digit, -1 marks that there is no result yet.
    double_pos_1 = double_pos_2 = -1;
    double_center_position = 0;
    double_game_count = 0;
    double_gamePlay = 0;
    next_draw_time1.clear();
    double_history_andar.clear();
    double_history_bahar.clear();
    double_history_doubles.clear();
    double_history_bonus.clear();
    double_history_time.clear();
    double_ASingleArray.clear();
    double_BSingleArray.clear();
    double_DoubleArray.clear();
    // These five values are what setup hands to the board, so clearing them makes the next entry
    // start without restored stakes or a win.
    dbleChance_totalLast_bet = 0;
    dbleChance_bet_andar.clear();
    dbleChance_bet_bahar.clear();
    dbleChance_bet_double.clear();
    dbleChance_take = 0;
    board.resetStartValues();
}

void RiruriDeveva::setup()
{
    showFrame(QStringLiteral("Welcome, ") + client_.session.user_name, QString(), QString(),
              [this] { close_double_fn(); });
    scene_.double_unique_id_txt->setText(QString::number(double_game_count));

    // The spin, the result and the messages at rest; the marks of the draw period cleared.
    spin_.stop();
    spinAnim_->stop();
    notification_->stop();
    scene_.doubleCenter->setLook(1);
    scene_.winTxt->setText(QString());
    hideMarkers();
    scene_.doubleChanceNotification->setVisible(false);
    scene_.doubleSpinAnim->setLook(1);
    scene_.doubleSpinAnim->setVisible(false);
    scene_.wheelFrame->setLook(1);
    // The same look that the display hook gives for 0 seconds.
    scene_.timslid->setLook(RdScene::kSliderLooks);
    round.reset();
    double_bet_in_flight = false;

    board.setup();
    double_history_fn();
    scene_.double_nextDraw_time1->setText(next_draw_time1.isEmpty() ? QString() : context::am_pm_fun(next_draw_time1));
    // A full count of attempts, which a draw request of the entry uses too.
    drawRequest_.reset();
    // The values fill RdSentStakes by position: total, take, row A, row B, doubles. Changing the
    // order of its fields would mix them up here without an error for the lists. The call comes
    // after board.setup, which has put the marks and coins in their starting state.
    board.double_initial_loading_fn(
        {dbleChance_totalLast_bet, dbleChance_take, dbleChance_bet_andar, dbleChance_bet_bahar, dbleChance_bet_double});

    stopMarkers();
    info_->setup();
    // The board may have opened during its entry above, before info_->setup ran, so the open state
    // is passed on once more.
    if (board.isOpen())
        info_->boardOpened();
    scene_.close_double_small->on(Event::Press, [this] { close_double_fn(); });
}

// Stops the running parts before the base class leaves. The press handler set in setup is removed
// here, which keeps the two paired over repeated visits.
void RiruriDeveva::leave()
{
    info_->shut();
    stopMarkers();
    board.leave();
    spin_.stop();
    spinAnim_->stop();
    notification_->stop();
    drawRequest_.stopWait();
    // Nothing of this visit's draw carries into the next one.
    round.reset();
    // setup does not clear this flag, and if it stayed set the last-second sound would be silent
    // on the next visit.
    rotationWait = false;
    scene_.close_double_small->off(Event::Press);
    TimedGame::leave();
}

void RiruriDeveva::showCountdown()
{
    // Negative seconds show as 0.
    screen_.setCountdown(context::twoDigits(std::max(drawClock_.time_remaining, 0)));
}

void RiruriDeveva::showNotification(const QString &text)
{
    scene_.double_info_txt->setText(text);
    notification_->play();
}

void RiruriDeveva::double_hide_all_windows()
{
    // Shuts the information window alone; the win pop-up is hidden separately in lockAtEleven and
    // takeReplied.
    info_->shut();
}

void RiruriDeveva::display_double_info_popup_fn()
{
    info_->open();
}

} // namespace games::stepped
