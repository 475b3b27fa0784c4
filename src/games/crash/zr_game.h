#pragma once

#include "games/crash/zr_rules.h"
#include "games/crash/zr_scene.h"
#include "games/game.h"
#include "net/crash_socket.h"
#include "net/wire.h"
#include "platform/clock.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class InfoWindow;
}
namespace context {
class Sound;
}
namespace net {
class ApiReply;
}

namespace games::crash {

// The crash game: after a betting countdown a multiplier rises until the crash point that the
// server sent; its draws are timed by the server's socket messages.
class CrashGame final : public Game {
public:
    static constexpr int kBettingSeconds = 30;
    static constexpr int kShortMessageMs = 1200; // av_ms_show_time
    static constexpr int kLongMessageMs = 2000;

    // Pictures of av_msg.
    enum Picture { BetsOpen = 1, LastChance, NoMoreBets, Wait, BetAccepted, YouWon, NextTime };
    // The plane's state `mod`.
    enum class Mod { idle, fly, explode };

    explicit CrashGame(context::GameContext &client);
    ~CrashGame() override;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    void complete_zurerud_login(const QString &text);

    // The socket's events.
    void av_socketOnConnect_fn();
    void av_socketData_fn(const QByteArray &text);
    void av_socketOnClose_fn();
    void av_socketIoErr_fn();
    void av_socketSecErr_fn();

    // The stake controls.
    void av_select_coin(int coin);
    void av_increase_bet();
    void av_dicrease_bet();
    void av_clearAll_bet();
    void av_bet_take_btn_clicked();
    void av_enable_btns();
    void av_disable_btns();

    void av_disable_all_events();
    void av_close_btn_clicked();
    void av_close_game_fn();

    // The step at zero of the countdown and the flight from there.
    void zurerud_timercompleted_fn();
    void av_check_result();
    void av_start_plane();
    void av_update_distance_counter();
    void av_explode_plane();
    void av_after_explosion();
    void av_restart_server_fn();
    void av_take_fn(qint64 winCents, qint64 takeHundredths);

    // The port of the game's socket on the server host.
    int zurerud_port = 105;
    // The last crash points, newest first.
    QList<double> zurerud_history;
    // The seconds left that the last "initial_start" gave, or 30 after "start_timer".
    double zurerud_timeLeft = 0;
    // The draw number as text; start-up keeps it.
    QString zurerud_game_count;

    // The stake and the chosen coin of this betting period.
    games::crash::StakeBox stakeBox;
    bool av_buy_send = false;     // the server has accepted this period's stake
    bool av_win_recieved = false; // the crash point of the coming flight is known
    double av_win_pos = 1;        // the crash point (1 while none has come)
    Mod mod = Mod::idle;
    int av_repeat_check_result_count = 0;
    bool av_vert_hor_graph_move = false; // the axes move in this flight
    // The multiplier of the running flight in hundredths, as its last step found it.
    qint64 flightHundredths = 0;

    const games::crash::Countdown &countdown() const { return countdown_; }
    const games::crash::CrashScene &scene() const { return scene_; }
    // The number of the visit of screen 15; the set-up and av_disable_all_events bump it.
    int visit() const { return visit_; }
    bool controlsOpen() const { return controlsOpen_; }
    bool countdownHooked() const { return countdownStep_ != 0; }
    bool flightHooked() const { return flightStep_ != 0; }
    bool afterCrashPending() const { return afterCrash_ != 0; }
    const net::CrashSocket *socket() const { return av_socket.get(); }
    ui::InfoWindow &info() { return *info_; }
    qint64 takeOffTime() const { return av_startTime; }

protected:
    void startReplied(const QString &text) override { complete_zurerud_login(text); }

private:
    bool onScreen() const;
    void stopActivity();
    // A one-shot delay of this visit: it does nothing once the visit has ended or screen 15 hides.
    void later(int ms, std::function<void()> fn);

    void av_initial_setup();
    void zurerud_socket_connect_node();
    void showConnecting(bool on);
    void initialStart(const games::crash::InitialStart &m);
    void startTimer();
    void winNo(const games::crash::WinNo &m);

    void av_startCountdown(int seconds);
    void av_updateCountdown();
    // Removes a per-step callback, if any, and forgets it.
    void unhook(platform::CallId &step);
    void unhookCountdown();
    void betLock();

    void moveCoin(bool (games::crash::StakeBox::*move)(qint64 &));
    void av_show_current_coin();
    void av_show_current_bet();
    void showBalance();
    void setEnabledLook(scene::Element *control, bool enabled);
    void av_placebet_fn();
    void betReplied(const QString &text);
    void takeReplied(const QString &text);
    void restartReplied(const QString &text);
    // A call of this visit: its outcomes run only while the visit lasts and screen 15 shows; a
    // transport failure closes the game.
    void post(const QString &endpoint, net::Fields fields, std::function<void(const QString &)> replied);
    void av_show_cash_take_btn();
    void unhookFlight();
    // "start_timer" and "initial_start" end a flight and run a pending after-crash step at once.
    void endFlight();
    void fillHistoryAndRestart();
    void expired();

    // Shows a picture of av_msg; with a time, av_hide_msg follows after it.
    void showMessage(int picture, int ms = 0);
    void av_hide_msg();
    void av_show_history();
    void av_init_airport();

    games::crash::CrashScene scene_;
    std::unique_ptr<ui::InfoWindow> info_;
    std::unique_ptr<net::CrashSocket> av_socket;
    games::crash::Countdown countdown_;
    platform::CallId countdownStep_ = 0;
    platform::CallId connectStep_ = 0;
    platform::CallId flightStep_ = 0;
    qint64 av_startTime = 0; // the monotonic clock at take-off
    // The after-crash step's number while it is pending, 0 when none is; a step whose number
    // no longer matches does nothing.
    int afterCrash_ = 0;
    int crashes_ = 0;
    std::unique_ptr<context::Sound> takeoff_snd;
    std::unique_ptr<context::Sound> explosion_snd;
    int visit_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // Bumped by each scene reset, so a bet reply of an earlier draw is not taken for this one.
    int round_ = 0;
    bool betPending_ = false; // a bet request is out
    bool controlsOpen_ = false;
    bool clearEnabled_ = false;
    bool betEnabled_ = false;
};

} // namespace games::crash
