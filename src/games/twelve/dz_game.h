#pragma once

#include "draw/draw_request.h"
#include "games/twelve/dz_board.h"
#include "games/twelve/twelve_game.h"
#include "platform/clock.h"

#include <QDateTime>

#include <array>
#include <functional>

// The 12-card game: one of the jack, queen and king of four suits drawn every 60 seconds on two
// wheels; its screen shows the wall clock.
class TwelveCard final : public twelve::TwelveGame {
public:
    static constexpr int kMessageMs = 2000; // the message box shows this long

    explicit TwelveCard(GameContext &client);

    // The draw period's values of this game.
    static draw::DrawParams drawParams();

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;
    void lobbyShown() override { dz_dz_joker_rotation_wait = false; }

    // The resting angle of both wheels for each position 0 to 11.
    static constexpr std::array<int, 12> dz_joker_lastPosArray{90, -150, -32, 180, -60, 60, -90, 31, 150, 0, 120, -120};

    // The draw and take replies' values, read and checked before any is kept; reply.ok() is
    // false for an unreadable one (a card code outside the twelve included).
    struct History {
        QList<int> history, history_bonus;
        QStringList history_time;
    };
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
    // The bet, the draw request, the take, the close.
    void joker_Purchase_Ticket_fn();
    void dz_access_Joker_win_value() { drawRequest_.send(); }
    void take_dz_jokerWin_fn();
    void dz_closeFrom_Joker();
    // The spin of the landed draw. Until the wheels exist it lands at once through spinHook.
    void dz_joker_wheelStartRotates();
    // The landing: the Repeat snapshot, then the win to take or the board back for the next draw.
    void landed();
    // The spin's own start; unset: the landing at once.
    std::function<void()> spinHook;

    // The message box with a text.
    void showMessage(const QString &text);

    dz::Board dz_board{client_};
    draw::DrawRequest &drawRequest() { return drawRequest_; }
    scene::Element &messageBox() { return *msgbox_; }
    scene::TextField &messageText() { return *msg_; }

    bool dz_joker_buy_send = false;
    bool dz_dz_joker_rotation_wait = false;
    double dz_joker_totalwin = 0;
    int dz_joker_pos_1 = 0;

    // The wall clock of the screen, read once by start-up; its timer is made here, not started.
    platform::TimerPtr myTimer;
    QDateTime myDate;
    int myHour = 0, myMinute = 0, mySeconds = 0, myMonth = 0, myDay = 0, myYear = 0;
    QString ap_pm;

private:
    void configureDraw();
    void display(int seconds, std::optional<QColor> colour);
    void lastSecond();
    bool drawReplied(net::ApiReply &reply);
    bool betAccepted(net::ApiReply &reply);
    void betExpired();
    bool takeReplied(net::ApiReply &reply);
    void takeRefused(const QString &msg);
    void storeHistory(const History &h);
    void showCountdown() override;

    draw::DrawRequest drawRequest_;
    scene::Element *msgbox_ = nullptr;
    scene::TextField *msg_ = nullptr;
    platform::CallId msgHide_ = 0;
};
