#pragma once

#include "draw/draw_request.h"
#include "games/twelve/sign_board.h"
#include "games/twelve/twelve_game.h"

#include <QList>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace ui {
class InfoWindow;
}
namespace ui {
struct InfoProfile;
}

namespace games::twelve {

// How the last draws show: a row of the known entries in list order, the null and unknown ones
// skipped (zd_history_icons), or ten fixed slots where slot j stands for entry j and an unknown
// entry leaves its slot hidden (ziruv_hist0 .. ziruv_hist9).
enum class HistoryForm { Row, Slots };

// What sets one sign wheel game apart: its frame table, its board, the angles of its twelve
// positions, the glyphs its wheel and icons show, its information window and the few steps that
// differ.
struct SignVariant {
    const TwelveTable &table;
    SignBoardSpec board;
    std::array<double, 12> angles; // zd_spinObj: the wheel's angle with position i under the pointer
    std::array<QString, 12> glyphs;
    const ui::InfoProfile &(*info)();
    QString acceptedText; // before the ticket id of an accepted bet
    HistoryForm history;
    // The win animation shows the drawn sign with a glow and stays until the next spin, and a
    // bonus above 1 brings the four coins; without, it is a plain animation that the restart and
    // the take hide as well, and no coins.
    bool signedWin;
    bool hidesInfoAtSpin; // the spin start hides the information window
};

// The spin's phase: speeding up, turning at full speed, landing (zd_moves 0, 1, 2).
enum class SpinPhase { SpeedUp, FullSpeed, Landing };

// The landing target of zd_getRotationChange: 1080 + a for a >= 0, 1440 + a below, so that a tween
// from any reduced angle turns forward by 2.5 to 4.5 turns and rests at a.
double landingTarget(double angle);

// The draw period, the spin and the take of the sign wheel games (the zodiac game): the board of
// twelve positions on the shared draw clock, the draw request with its "wait" polling, a wheel
// that speeds up at the period end and turns until the draw is in, then eases onto the drawn
// position, the result with its win pop-up and bonus, the restart and the take.
class SignWheelGame : public TwelveGame {
public:
    static constexpr int kLockSecond = 10;
    static constexpr double kLeastAtLock = 5;
    static constexpr int kLandingMs = 4000;
    static constexpr int kBonusGrowMs = 500;
    static constexpr int kRestartMs = 3000;
    static constexpr int kBonusLooks = 5;
    static constexpr int kHistoryIcons = 10;
    static constexpr qreal kHistoryPitch = 60; // from one history icon to the next
    static constexpr int kWinPopMs = 600;      // the win animation grows in
    static constexpr int kCoinDropMs = 700;    // the first bonus coin falls and turns; each next 150 ms longer
    static constexpr double kWinCoinsTop = 562;

    ~SignWheelGame() override;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    // The board's steps the draw period calls.
    void purchaseTicket(); // zd_PurchaseTicket_fn
    void requestDraw();    // access_zd_win_value with a fresh chain
    void takeWin();        // zd_take_fn
    void logout();         // logout_zd

    // The draw clock's tick and period end (zd_timer_fn, zd_timercomplete_fn).
    void tick();
    void periodEnd();

    // The spin (zd_wheel_StartSpin, zd_fnOnSpin, zd_rotation_OnComplete, zd_Show_Final_Result).
    void startSpin();
    void spinStep();
    void landed();
    void showResult();
    void restart(); // zd_restart_game

    SignBoard board;
    ui::InfoWindow &infoWindow() { return *info_; }
    const SignVariant &variant() const { return variant_; }

    // The spin's state.
    SpinPhase moves = SpinPhase::SpeedUp; // zd_moves
    double speed = 2;                     // zd_speed
    double maxSpeed = 10;                 // zd_max
    bool gotSpin = false;                 // zd_gotSpin
    bool betInFlight = false;             // zd_buy_send
    double totalWinOfDraw = 0;            // zd_totalwin as the draw reply gives it

    // The result the landing shows, taken when it starts.
    int landingSign = 0;
    int landingBonus = 1;
    double landingWin = 0;

    scene::Element *wheel = nullptr;            // zd_Wheel
    scene::Element *bonusAnim = nullptr;        // zd_Bonus_Anim
    scene::Element *bonusWindow = nullptr;      // zd_bonus_window
    scene::Element *winAnim = nullptr;          // zd_win_anim
    scene::Element *winIcon = nullptr;          // its icon
    scene::Element *winGlow = nullptr;          // its glow
    std::array<scene::Element *, 4> winCoins{}; // zd_wincoin1 .. zd_wincoin4, if any
    // zd_history_icons, one per shown entry, or Ziruv's ten ziruv_hist0 .. ziruv_hist9.
    std::vector<scene::Element *> historyIcons;
    scene::Element *historyList = nullptr; // history_list: the row that scrlpane shows
    scene::Element *winHalo = nullptr;     // the light that pulses round the win animation
    bool stepHooked() const { return step_ != 0; }
    bool winPlaying() const { return pulse_ != 0; }
    bool haloPlaying() const { return haloPulse_ != 0; }
    bool restartPending() const;

protected:
    SignWheelGame(context::GameContext &client, const SignVariant &variant);

private:
    void configureDraw();
    void entry();
    void lock();
    bool readResult(net::ApiReply &reply);
    const games::StakeBoard &stakeBoard() const override { return board; }
    bool takeReplied(net::ApiReply &reply) override;
    void takeRefused(const QString &) override { closeGame(); }
    void takeOtherStatus() override { closeGame(); }
    void openBoard();
    // The board opens with more than 10 seconds left; else it stays closed and with 5 or fewer
    // the draw is asked for.
    void openOrAskDraw();
    void buildHistory();
    void buildHistoryElements(scene::Element &root);
    scene::Element *makeHistoryIcon(scene::Element &parent, const QString &name, QPointF at);
    void showHistoryEntry(scene::Element &slot, int entry);
    void hideWinAnim();
    // The win animation grows in and its light pulses until it is hidden; the bonus coins fall in
    // turning, one after the other.
    void playWinAnim();
    void playCoins();
    void stopCoins();
    void setWheelAt(int position);
    // One pulse a second of the element's opacity, between 0.45 and 1, until stopPulse.
    void startPulse(platform::CallId &hook, scene::Element *element);
    void stopPulse(platform::CallId &hook, scene::Element *element);
    void unhookStep();
    void stopAll();
    bool showing() const;

    const SignVariant &variant_;
    std::unique_ptr<ui::InfoWindow> info_;
    platform::CallId step_ = 0;
    platform::CallId pulse_ = 0;     // the win light's
    platform::CallId haloPulse_ = 0; // zd_Bonus_Anim's, while the wheel spins
    platform::CallId restart_ = 0;
    int visit_ = 0;
};

} // namespace games::twelve
