#pragma once

#include "games/game.h"
#include "games/game_screen.h"
#include "games/videzurovi/vz_balloons.h"
#include "games/videzurovi/vz_rules.h"
#include "games/videzurovi/vz_scene.h"
#include "games/videzurovi/vz_stakes.h"
#include "platform/clock.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <memory>

namespace ui {
class InfoWindow;
}
namespace net {
class ApiReply;
}

namespace games::videzurovi {

// Vide Zurovi: four digit wheels with a countdown each; its screen is set up afresh for every draw from the draw-state
// reply that it keeps whole, and passes through screen 11 to start the next draw.
class VideZurovi final : public Game {
public:
    static constexpr int kPeriod = 60;
    static constexpr int kSpinDelayMs = 1000;
    static constexpr int kPollMs = 2000;
    static constexpr int kRestartMs = 5000;
    static constexpr int kBonusTextMs = 200;
    static constexpr int kBlinkMs = 200;
    static constexpr int kResyncAt = 25;
    static constexpr int kSubmitAt = 10;
    static constexpr int kDrawAt = 5;
    static constexpr double kSpinSpeed = -15;
    static constexpr int kHoldMs = 100;

    explicit VideZurovi(context::GameContext &client);
    ~VideZurovi() override;

    void build(scene::Element &root) override;
    void resetStartValues() override;
    void setup() override;
    void leave() override;

    // The start replies: the lobby's and the between-draw start.
    void complete_videzurovi_login(const QString &text);
    void videzuroviGameSelectionStartApi();
    void complete_videzuroviApi_login(const QString &text, int visit);

    // The countdowns of the four wheels; `wheel` is one of videzurovi::Wheel.
    void resetCountdownTimer(int wheel, int n);
    void onTick(int wheel);
    void onCountdownComplete(int wheel);
    void updateTimerDisplay();
    void callTimeApi();
    void access_videzurovi_win_value();
    void calculateWinnings();
    void disableButtonsUntilTake();
    void four_take_fn();
    void onExitDelayComplete();
    void onCloseAceClicked();
    void videzuroviCloseAllfns();
    void removeListeners();

    // The wheels.
    void setSpinToTargetPosition(int wheel);
    void startRotation(int wheel);
    void rotateContinuously_fn(int wheel);
    void rotateClips_fn(int wheel);
    void startDisplaying(int wheel);
    void displayNextCharacter(int wheel);
    void stopDisplayingAndShowTarget(int wheel);
    void startBlinking();
    void toggleBlink();
    void stopBlinking();
    void assignHistoryToTextFields(const QStringList &texts, int wheel);

    // The board.
    void placeBetOnNumber(int wheel, int digit);
    void startBettingTimer(int wheel, int digit);
    void bettingTimerFn(int wheel, int digit);
    void continousTimerExit();
    void stopTimerBet();
    void removeBetOnNumber(int wheel, int digit);
    void clearAllVidezuroviBets();
    void doubleBets();
    void doubleTheTextValue();
    void repeatLastBets();
    void BetCalled();
    void createBalloonEffect(const QString &text, QPointF pointer, games::videzurovi::Balloons::Kind kind);
    void createBalloonEffectforAddBet(const QString &text, QPointF pointer);
    void animateYouWon();
    void selectBet(int coin);
    void animateButton(games::videzurovi::Control &control, std::function<void()> action);
    void displayBets();
    void betApiCalling();
    void complete_videzurovi_bet(const QString &text, int serial);
    void displayBalance();
    void setButtonsEnabled(bool flag);
    void disableButtons();
    void enableButtons();
    void assignValuesToTextFields(const QJsonObject &reply);
    void enableNumberClickEvents();
    void enableBetSelection();
    int getBetAmountFromSelectedBet() const;

    // One wheel's countdown and spin. Given names of the single wheel's members (the others carry d_, t_, q_):
    // countdown, countdownTimer, bettingAllowed, targetNumber, videzurovi_winNumber_single,
    // videzurovi_double_bonusingle, startAngle, spinSpeed, decValue, stringArray, displayTimer, currentIndex.
    struct WheelState {
        int countdown = 0;
        platform::TimerPtr countdownTimer;
        bool bettingAllowed = true;
        int targetNumber = 0;
        int winNumber = 0;
        int bonus = 1;
        double startAngle = 0;
        double spinSpeed = kSpinSpeed;
        games::videzurovi::SlowDown decValue;
        QStringList stringArray;
        platform::TimerPtr displayTimer;
        int currentIndex = 0;
        platform::CallId rotateContinuously = 0;
        platform::CallId rotateClips = 0;
    };
    const WheelState &wheel(int w) const { return wheels_[w]; }

    // The last draw-state reply; what the set-up reads of it was checked when it was kept.
    QJsonObject videZurovi_Response;
    bool isBetPlaced = false;
    // The status of the last draw reply as text: "wait", "true", or empty when none came this draw.
    QString videzurovi_win_response_status;
    int videzurovi_winAmount = 0;
    bool four_chance_status = false;
    double videzuroviGamePlay = 0;
    int blinkDuration = 4000;

    // The board: the stakes of this draw in placement order, the copy made at the last submit, their total, the chosen
    // coin.
    QList<games::videzurovi::StakeRecord> currentBets;
    QList<games::videzurovi::StakeRecord> currentBetsBackup;
    int totalPlayAmount = 0;
    QString selectedBet = QStringLiteral("bet_2");

    // The visit of screen 10 that delays and replies belong to; bumped by every set-up and leave.
    int visit() const { return visit_; }
    const games::videzurovi::Balloons &balloons() const { return *balloons_; }
    ui::InfoWindow &infoWindow() const { return *info_; }
    const platform::TimerPtr &holdTimer() const { return bettingTimer; }
    const games::videzurovi::VzScene &elements() const { return scene_; }
    games::videzurovi::VzScene &elements() { return scene_; }

protected:
    void startReplied(const QString &text) override { complete_videzurovi_login(text); }

private:
    // A number or text of a reply as it was sent: numbers in their shortest exact form.
    static QString asSent(const QJsonValue &value);
    // A draw-state reply is checked whole before any of it is kept; false: unreadable.
    static bool readable(net::ApiReply &reply);
    void keepResponse(const QJsonObject &reply);
    // A login is current and the login screen does not show.
    bool loggedIn() const;
    // A one-shot delay of this visit: it does nothing once the visit has ended.
    void later(int ms, std::function<void()> fn);
    void cancelDelays();
    void stopSteps();
    void skipDraw();
    void afterNoWin();
    // The chosen coin and its marker, whether the coins take the pointer or not.
    void chooseCoin(int coin);
    // The stake list emptied, the controls enabled, the wheels with their rings, highlights and
    // caps hidden and the 40 amount fields emptied (Clear and the take).
    void clearBoard();
    // Betting is closed on all four wheels.
    bool bettingClosed() const;
    // The press tests in their order, then one coin staked on the position: its amount field, the record, the totals,
    // the balloon. False when a test refused it.
    bool tryStake(int wheel, int digit);
    // The pointer on a hit area, or where it last was.
    QPointF pointerOn(int wheel, int digit) const;
    void showControl(games::videzurovi::Control &c, bool accepts, double opacity, bool covered);
    void betLookFromList();
    void completed_access_videzurovi_win_value(const QString &text, int visit);
    void videZurovi_completed_timefix_fn3(const QString &text, int visit);
    void completed_four_take_fn(const QString &text, int visit);

    games::GameScreen screen_;
    games::videzurovi::VzScene scene_;
    std::array<WheelState, games::videzurovi::kWheels> wheels_;
    platform::TimerPtr blinkTimer;
    platform::TimerPtr bettingTimer;
    scene::Element *clickEnabledMC = nullptr; // the hit area a hold stakes on
    std::unique_ptr<games::videzurovi::Balloons> balloons_;
    std::unique_ptr<ui::InfoWindow> info_;
    // Counts the draw-state replies kept, so that a bet reply never replaces a newer one.
    int responseSerial_ = 0;
    qint64 responseAt_ = 0;
    int visit_ = 0;
    bool drawRequested_ = false;
    std::vector<platform::CallId> delays_;
};

} // namespace games::videzurovi
