#pragma once

#include "draw/draw_request.h"
#include "games/stepped/rd_board.h"
#include "games/stepped/rd_scene.h"
#include "games/stepped/stepped_spin_driver.h"
#include "games/stepped/stepped_game.h"
#include "games/start_reply.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace ui {
class InfoWindow;
}
namespace ui {
class StepClip;
}

namespace games::stepped {

// Riruri Deveva: a two-digit number from 00 to 99 drawn every 60 seconds onto two digit wheels,
// tens on the first and units on the second.
class RiruriDeveva final : public games::stepped::SteppedGame {
public:
    static constexpr int kPeriod = 60;
    static constexpr int kMarkerMs = 500;
    static constexpr int kMaxBonus = RdScene::kCentreLooks;

    explicit RiruriDeveva(context::GameContext &client);
    ~RiruriDeveva() override;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    // The start reply.
    void complete_doublefun_login(const QString &text);

    // The draw period.
    void double_purchaseTicket_fn();
    void access_double_win_value();
    void doubleChance_takeFn();
    void close_double_fn();
    void close_doubleGamefN();
    // The information window's shut and its info control.
    void double_hide_all_windows();
    void display_double_info_popup_fn();

    // The spin and the result.
    void rotate_double_fun_wheel_fn();
    void double_rotate_wheel_fn(const games::stepped::SpinStep &step);
    void DisplyWin_no1();
    void double_history_fn();
    void doublemidTimerComplete();
    void doublebottomTimerComplete();
    void wheelArrow_timerComplt();
    // A message in the notification clip, which restarts from its first look.
    void showNotification(const QString &text);

    // The five history lists of a start, draw or take reply, read and checked before any is kept.
    struct Histories {
        QList<int> andar, bahar, doubles, bonus;
        QStringList times;
        static Histories read(net::ApiReply &reply);
    };
    void storeHistories(const Histories &h);
    // The start reply's values, read and checked before any is kept; reply.ok() is false for an
    // unreadable one.
    struct StartRecord {
        games::PeriodRecord period;
        int win_position = 0;
        Histories histories;
        QList<double> bet_andar, bet_bahar, bet_double;
    };
    static StartRecord readStart(net::ApiReply &reply);
    // The draw and take replies' values, read as the start reply's are.
    struct DrawRecord {
        double credit = 0;
        int winNumber = 0;
        qint64 game_play = 0;
        QString next_draw;
        double winAmount = 0;
        int double_bonus = 1;
        Histories histories;
    };
    static DrawRecord readDraw(net::ApiReply &reply);
    struct TakeRecord {
        double credit = 0;
        qint64 game_play = 0;
        Histories histories;
        int win_position = 0;
        QString next_draw;
    };
    static TakeRecord readTake(net::ApiReply &reply);

    // A bet request of the game is unanswered.
    bool double_bet_in_flight = false;

    // The board with its stakes, totals, chosen coin and marks.
    RdBoard board;

    // The last result's tens and units digit; -1 while none is known.
    int double_pos_1 = -1;
    int double_pos_2 = -1;
    int double_center_position = 0;
    qint64 double_game_count = 0;
    qint64 double_gamePlay = 0;
    QString next_draw_time1;

    QList<int> double_history_andar;
    QList<int> double_history_bahar;
    QList<int> double_history_doubles;
    QList<int> double_history_bonus;
    QStringList double_history_time;

    // The stakes of the last bet call.
    QList<double> double_ASingleArray;
    QList<double> double_BSingleArray;
    QList<double> double_DoubleArray;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double dbleChance_totalLast_bet = 0;
    QList<double> dbleChance_bet_andar;
    QList<double> dbleChance_bet_bahar;
    QList<double> dbleChance_bet_double;
    double dbleChance_take = 0;

    const RdScene &elements() const { return scene_; }
    ui::InfoWindow &infoWindow() { return *info_; }

protected:
    void startReplied(const QString &text) override { complete_doublefun_login(text); }

private:
    const games::StakeBoard &stakeBoard() const override { return board; }
    void showCountdown() override;
    void configureDraw();
    void lockAtEleven();
    bool readResult(net::ApiReply &reply);
    bool betAccepted(net::ApiReply &reply);
    void betExpired();
    bool takeReplied(net::ApiReply &reply) override;
    void takeRefused(const QString &msg) override;
    void closeGame() override { close_doubleGamefN(); }
    void spinEnd(const games::stepped::SpinStep &step);
    void restWheels();
    void hideMarkers();
    void stopMarkers();
    platform::TimerPtr startMarker(int ms, void (RiruriDeveva::*onFire)());

    RdScene scene_;
    std::unique_ptr<ui::InfoWindow> info_;
    std::unique_ptr<ui::StepClip> notification_;
    std::unique_ptr<ui::StepClip> spinAnim_;
    // The digits of the running or last spin.
    int spunTens_ = 0;
    int spunUnits_ = 0;
    platform::TimerPtr doublemidTimer, doublebottomTimer, wheelArrow_timer;
};

} // namespace games::stepped
