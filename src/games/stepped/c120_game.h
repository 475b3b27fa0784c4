#pragma once

#include "draw/draw_request.h"
#include "games/stepped/c120_board.h"
#include "games/stepped/c120_scene.h"
#include "games/stepped/stepped_spin.h"
#include "games/stepped/stepped_spin_driver.h"
#include "games/stepped/stepped_game.h"
#include "games/start_reply.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace ui {
class InfoWindow;
}

namespace games::stepped {

// Card 120: one of 120 names, an andar code and a bahar card, drawn every 60 seconds onto two
// wheels. The board is c120::Board; this class runs the screen, the draw period with its server
// calls, the spin, the result and the take.
class Card120 final : public games::stepped::SteppedGame {
public:
    static constexpr int kPeriod = 60;
    static constexpr int kOpenAbove = 11;  // the board opens only with more seconds left than this
    static constexpr int kDrawAtEntry = 5; // the entry asks for the draw with this many seconds or fewer
    static constexpr int kMarkerDelayMs = 500;
    static constexpr int kVoiceDelayMs = 1700;
    static constexpr int kBonusMax = games::stepped::c120::Scene::kBonusLooks;

    explicit Card120(context::GameContext &client);
    ~Card120() override;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    // Start and entry.
    void complete_120cards_login(const QString &text);
    // The start reply's values, read and checked before any is kept; reply.ok() is false for an
    // unreadable one.
    struct StartRecord {
        games::PeriodRecord period;
        QString win_position;
        QStringList andar, bahar, times;
        QList<double> single_bets, double_bets;
    };
    static StartRecord readStart(net::ApiReply &reply);
    // The three history columns of a draw or take reply, their codes and cards checked.
    struct Histories {
        QStringList andar, bahar, time;
    };
    // The draw and take replies' values, read as the start reply's are.
    struct DrawRecord {
        double credit = 0;
        QString winNumber;
        std::optional<games::stepped::Card120Name> name; // of winNumber
        qint64 game_play = 0;
        QString next_draw;
        double winAmount = 0;
        int fortune_joker = 1;
        bool withHistories = false; // the times are not empty: the three lists are taken
        Histories histories;
    };
    static DrawRecord readDraw(net::ApiReply &reply);
    struct TakeRecord {
        double credit = 0;
        QString win_position; // a known name
        Histories histories;
        qint64 game_play = 0;
        QString next_draw;
    };
    static TakeRecord readTake(net::ApiReply &reply);
    void card120_init_toStart();
    // The draw period.
    void card120betPlace_fn();
    void access_card120_win_value();
    void card120_take_fn();
    // Spin and result.
    void rotate_card120_wheel_fn();
    void card120_Set_initial_wheel_pos();
    void card120_history_fn();
    QString card120_am_pm_fun(const QString &time) const;
    void display_card120_info_window();
    void close_card120_fn();
    void closeFrom_card120();

    bool card120_buy_send = false;

    // The last drawn name ("A1JC"), its andar code and bahar card, and their indices.
    QString card120_win_position;
    QString card120_pos_1;
    QString card120_pos_2;
    int card120_winindex1 = 0;
    int card120_winindex2 = 0;
    int card120_center_position = 0;
    qint64 card120_game_count = 0;
    QString next_draw_time;

    QStringList card120_history_andar;
    QStringList card120_history_bahar;
    QStringList card120_history_time;

    // Stakes already sent for the current draw and the untaken win, from the start reply.
    double card120_totalLast_bet = 0;
    QList<double> card120_single_bets;
    QList<double> card120_double_bets;
    double card120_take = 0;

    // The board with its stakes, totals and chosen coin.
    games::stepped::c120::Board card120_board{client_};

    const games::stepped::c120::Scene &elements() const { return scene_; }
    ui::InfoWindow &card120_info_page() { return *infoPage_; }

protected:
    void startReplied(const QString &text) override { complete_120cards_login(text); }

private:
    const games::StakeBoard &stakeBoard() const override { return card120_board; }
    void showCountdown() override;
    void configureClock();
    void lockActions();
    void acceptBet(net::ApiReply &reply);
    bool drawReplied(net::ApiReply &reply);
    bool takeReplied(net::ApiReply &reply) override;
    void takeRefused(const QString &msg) override;
    void closeGame() override { closeFrom_card120(); }
    void armTake();
    void disarmTake();
    void spinStep(const games::stepped::SpinStep &s);
    void card120_rotate_wheel_fn();
    void openIfTimeLeft(bool voiceNow);
    void hideResultDisplay();
    void setMarkers(const games::stepped::Card120Name &name);
    void showHistory(const QStringList &andar, const QStringList &bahar, const QStringList &times);
    // After a result step: a result that landed during the spin spins now if its period has ended.
    void spinNewerResult();
    void playFrom2(scene::Element &e, int lastLook);
    void fireOnScreen(platform::TimerPtr &timer, std::function<void()> action);
    void stopDelays();
    bool showingScreen() const;

    games::stepped::c120::Scene scene_;
    std::unique_ptr<ui::InfoWindow> infoPage_;
    // The name the running spin lands on; its labels come from it, whatever a later reply sets.
    games::stepped::Card120Name spinName_;
    // What the running spin's result step shows, taken at its start like the name.
    struct Spun {
        double win = 0;
        int centre = 0;
        qint64 count = 0;
        QString nextDraw;
        QStringList andar, bahar, times;
        int left = 0; // the period's seconds left at the start
    };
    Spun spun_;
    platform::TimerPtr card120_midTimer;
    platform::TimerPtr card120_bottomTimer;
    platform::TimerPtr card120_wheelArrow_timer;
    platform::TimerPtr delaysound_timer;
};

} // namespace games::stepped
