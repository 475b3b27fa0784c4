#pragma once

#include "draw/draw_request.h"
#include "games/twelve/dz_board.h"
#include "games/twelve/dz_history.h"
#include "games/twelve/dz_wheel.h"
#include "games/twelve/twelve_game.h"
#include "platform/clock.h"
#include "ui/step_clip.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>

namespace ui {
class InfoWindow;
}

namespace games::twelve {

// The 12-card game: one of the jack, queen and king of four suits drawn every 60 seconds on two
// wheels; its screen shows the wall clock.
class TwelveCard final : public games::twelve::TwelveGame {
public:
    static constexpr int kMessageMs = 2000; // the message box shows this long

    explicit TwelveCard(context::GameContext &client);
    ~TwelveCard() override;

    // The draw period's values of this game.
    static draw::DrawParams drawParams();

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    // The draw and take replies' values, read and checked before any is kept; reply.ok() is
    // false for an unreadable one (a card code outside the twelve included).
    using History = TwelveHistories; // read with all three lists required
    struct DrawRecord {
        int position = 0; // of winNumber
        double credit = 0;
        qint64 game_play = 0;
        QString next_draw; // HH:MM
        int double_bonus = 1;
        double winAmount = 0;
        History history;
    };
    static DrawRecord readDraw(net::ApiReply &reply);
    struct TakeRecord {
        double credit = 0;
        int position = 0; // of win_position
        QString next_draw;
        History history;
    };
    static TakeRecord readTake(net::ApiReply &reply);

    // The entry: dz_initialConditions_toStart, then dz_joker_initialStatusCheck.
    void dz_initialConditions_toStart();
    void dz_joker_initialStatusCheck();
    // The draw clock's milestones.
    void dz_joker_bet_lock();
    void dz_joker_timefix_fn() { drawClock_.resync(); }
    // The period end; it asks for the draw when the period ended without its result and no
    // request chain runs.
    void dz_joker_timercomplete_fn();
    // The bet, the draw request, the take, the close.
    void joker_Purchase_Ticket_fn();
    void dz_access_Joker_win_value() { drawRequest_.send(); }
    void take_dz_jokerWin_fn();
    void dz_closeFrom_Joker();
    // The showing of a draw: the spin, the landing, the win pop-up 4 s after a landing with a
    // win, and the pop-up end after the pop-up or the 2-second pause without a win, which arms
    // Take or opens the board again. From the spin to the pop-up end the round is spinning: the
    // lock leaves the win alone and a result that comes in waits for the pop-up end.
    void dz_joker_wheelStartRotates();
    void dz_joker_rotation_OnComplete();
    void dz_joker_show_winpopup();
    void dz_joker_winpop_timercomplete_fn();
    // The Repeat snapshot of the landed draw.
    void dz_Joker_rebet_fn();
    // The history strip from the three history lists.
    void dz_joker_historyfN();
    // Both wheels at the rest angle of a position.
    void restWheels(int position);
    // The wheels are turning (the inner wheel's tween runs).
    bool wheelsTurning() const;

    // The message box with a text.
    void showMessage(const QString &text);

    games::twelve::dz::Board dz_board{client_};
    games::twelve::dz::WheelScene wheels;
    games::twelve::dz::HistoryView historyView;
    // The win pop-up's timer and the pause's (dz_joker_winpop_timer).
    platform::TimerPtr dz_joker_winpop_timer;
    bool winPopupDue() const { return winPopupCall_ != 0; }
    scene::Element &messageBox() { return *msgbox_; }
    // The countdown ring round the dial: look 1 at the set-up, then (60 - seconds left) x 4 at
    // each tick.
    static constexpr int kRingLooks = 240;
    scene::Element *dz_joker_timer_mc = nullptr;
    scene::TextField &messageText() { return *msg_; }

    bool dz_joker_buy_send = false;
    double dz_joker_totalwin = 0;
    int dz_joker_pos_1 = 0;

    // The wall clock of the screen, read once by start-up; its timer is made here, not started.
    platform::TimerPtr myTimer;
    QDateTime myDate;
    int myHour = 0, myMinute = 0, mySeconds = 0, myMonth = 0, myDay = 0, myYear = 0;
    QString ap_pm;
    // The clock text from the fields above; the tick of myTimer, which reads the wall clock into
    // them while screen 8 shows and otherwise stops and unhooks its timer.
    void dz_joker_updateClock();
    void dz_joker_updateTime();
    scene::TextField &currentTime() { return *currentTime_; }

    // The information window, the hide-all step (pickers closed, lists emptied, window hidden)
    // and the remove-pickers step.
    ui::InfoWindow &infoWindow() { return *info_; }
    void dz_joker_hide_all_windows();
    void dz_joker_removeCalendars();

private:
    void buildWallClock(scene::Element &root);
    void readWallClock();
    void startWallClock();
    void stopWallClock();
    void buildInfo(scene::Element &root);
    // The window's part of the set-up: reset, wired and hidden; the button waits for the board.
    void setupInfo();
    void configureDraw();
    void display(int seconds, std::optional<QColor> colour);
    void lastSecond();
    bool drawReplied(net::ApiReply &reply);
    bool betAccepted(net::ApiReply &reply);
    void betExpired();
    // The close's steps before the screen changes, shared by the close and an "Expired" bet.
    void stopGame();
    const games::StakeBoard &stakeBoard() const override { return dz_board; }
    bool takeReplied(net::ApiReply &reply) override;
    void takeRefused(const QString &msg) override;
    void closeGame() override { dz_closeFrom_Joker(); }
    void storeHistory(const History &h);
    void showCountdown() override;
    // The showing's pieces: made at the build, reset at the set-up, stopped by the leave.
    void makeClips();
    void resetShow();
    void stopShow();
    void replacePopupTimer(int seconds);
    void endShowing();
    // The lock during a showing: true when it only plays its voice.
    bool lockWhileShowing();
    void hideCentreResult();
    // After an accepted take: the strip and the wheels from its reply; a result held through the
    // take is stale.
    void tookWin(int position);

    scene::Element *msgbox_ = nullptr;
    scene::TextField *msg_ = nullptr;
    platform::CallId msgHide_ = 0;
    platform::CallId winPopupCall_ = 0;
    std::unique_ptr<ui::StepClip> pointerClip_, bonusClip_, winBoxClip_, glowClip_, coinFlyClip_, currentClip_,
        popupClip_, winnerClip_;
    scene::TextField *currentTime_ = nullptr;
    std::unique_ptr<ui::InfoWindow> info_;
};

} // namespace games::twelve
