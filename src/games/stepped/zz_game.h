#pragma once

#include "draw/draw_request.h"
#include "games/stepped/stepped_spin_driver.h"
#include "games/stepped/zz_board.h"
#include "games/stepped/zz_scene.h"
#include "games/stepped/stepped_game.h"
#include "games/start_reply.h"

#include <QList>
#include <QStringList>

#include <array>
#include <memory>

namespace ui {
class InfoWindow;
}
namespace context {
class Sound;
}

namespace games::stepped {

// Zirere Zozoze: a number from 000 to 999 drawn every 120 seconds onto three digit wheels.
class ZirereZozoze final : public games::stepped::SteppedGame {
public:
    static constexpr int kPeriod = 120;
    // The milestone at which the animation of three equal digits ends.
    static constexpr int kSpecialEnds = 100;
    static constexpr int kBlueMs = 500;       // blueTimer, bluemidTimer
    static constexpr int kBlueBottomMs = 100; // bluebottomTimer

    explicit ZirereZozoze(context::GameContext &client);
    ~ZirereZozoze() override;

    // The draw period's values of this game.
    static draw::DrawParams drawParams();

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    void complete_tripplefun_login(const QString &text);
    // The start reply's values, read and checked before any is kept; reply.ok() is false for an
    // unreadable one.
    struct StartRecord {
        games::PeriodRecord period;
        int win_position = 0;
        QList<int> bonus, singles, doubles, tripples;
        QStringList times;
        QList<double> single_bets, double_bets;
        std::array<QList<double>, 10> tripple_bets;
    };
    static StartRecord readStart(net::ApiReply &reply);
    // A history of a draw or take reply; a null entry is kNoEntry (or "").
    struct History {
        QList<int> bonus, singles, doubles, tripples;
        QStringList times;
    };
    // The draw and take replies' values, read as the start reply's are.
    struct DrawRecord {
        int winNumber = 0;
        double credit = 0;
        qint64 game_play = 0;
        QString next_draw;
        double winAmount = 0;
        int double_bonus = 1;
        History history;
    };
    static DrawRecord readDraw(net::ApiReply &reply);
    struct TakeRecord {
        double balance = 0;
        qint64 game_play = 0;
        int tripple_win_position = 0;
        History history;
    };
    static TakeRecord readTake(net::ApiReply &reply);

    // The draw clock: the resync and the lock.
    void tripple_timefix_fn();
    void triple_bet_lock();
    // The bet.
    void tripple_PurchaseTicket_fn();
    // The draw request.
    void access_tripple_win_value();
    // The take control's press.
    void take_trippleWin_fn();
    void close_triple_fn();
    void close_trippleGamefN();

    // The spin, its steps and the result step.
    void rotate_tripple_fun_wheel_fn();
    void tripple_rotate_wheel_fn(const games::stepped::SpinStep &step);
    void DisplyWin_no();
    void tripple_history_fn();
    // The wheels at rest on the last result.
    void tripple_wheels_at_rest();

    bool tripple_buy_send = false;     // a bet request is out
    double triple_center_position = 1; // the last draw's bonus multiplier (1 = none)
    qint64 tripple_gamePlay = 0;       // game_play of the last successful take, sent with every bet

    // The last result's hundreds, tens and units digit; -1 while none is known.
    int tripple_pos_1 = -1;
    int tripple_pos_2 = -1;
    int tripple_pos_3 = -1;
    qint64 game_count = 0;
    QString next_draw_time1;

    QList<int> tripple_history_bonus;
    QList<int> tripple_history_singles;
    QList<int> tripple_history_doubles;
    QList<int> tripple_history_tripples;
    QStringList tripple_history_time;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double tripple_totalLast_bet = 0;
    QList<double> tripple_single_bets;
    QList<double> tripple_double_bets;
    std::array<QList<double>, 10> tripple_bets; // tripple_bets0 .. tripple_bets9, by hundreds digit
    double tripple_take = 0;

    // The stakes as the last bet sent them.
    QList<double> tripple_SingleArray;
    QList<double> tripple_DoubleArray;
    std::array<QList<double>, 10> tripple_Array; // tripple_Array0 .. tripple_Array9

    // The board of screen 4 with its stakes, totals and chosen coin.
    ZzBoard tripple_board{client_};
    // The wheels and everything around them.
    ZzWheels tripple_wheels;
    ui::InfoWindow &info() { return *tripple_info_; }
    const platform::Timer *markerTimer(int wheel) const { return blueTimers_[wheel].get(); }

protected:
    void startReplied(const QString &text) override { complete_tripplefun_login(text); }

private:
    const games::StakeBoard &stakeBoard() const override { return tripple_board; }
    void showCountdown() override;
    void configureDraw();
    void cacheStillPictures(scene::Element &root);
    void tripple_display(int seconds, std::optional<QColor> colour);
    void tripple_last_second();
    void stopSpecialAnimation();
    void stopBlink();
    // The reply handlers.
    bool drawReplied(net::ApiReply &reply);
    bool betAccepted(net::ApiReply &reply);
    void betExpired();
    bool takeReplied(net::ApiReply &reply) override;
    void takeRefused(const QString &msg) override;
    void closeGame() override { close_trippleGamefN(); }
    void storeHistory(const History &h);
    void resultStep();
    void startMarker(int wheel, int delayMs);
    // Everything of the draw that runs on the clock stopped: spin, markers, clips, the "wait" delay.
    void stopDrawActivity();

    std::unique_ptr<ui::InfoWindow> tripple_info_;
    std::unique_ptr<context::Sound> drum6_;
    // blueTimer, bluemidTimer, bluebottomTimer: hundreds, tens, units.
    std::array<platform::TimerPtr, 3> blueTimers_;
};

} // namespace games::stepped
