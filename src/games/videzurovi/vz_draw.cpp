// Vide Zurovi's draw period: the four countdowns, the resync, the draw request, the win, the take, the restart for the
// next draw and the close.
#include "games/videzurovi/vz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "scene/element.h"

#include <algorithm>
#include <limits>

namespace games::videzurovi {

// Makes a new timer instead of rewinding the old one, with one tick for each second of n: a start
// of 60 gives 60 ticks, the last of which brings countdown to 0. Both setup() and the time reply
// restart the wheels through here.
void VideZurovi::resetCountdownTimer(int wheel, int n)
{
    WheelState &s = wheels_[wheel];
    s.countdown = n;
    platform::retire(s.countdownTimer);
    // With n of 0 or less the timer runs on until its first tick ends the countdown.
    s.countdownTimer = client_.clock().makeTimer(1000, std::max(n, 0));
    s.countdownTimer->setOnTick([this, wheel] { onTick(wheel); });
    s.countdownTimer->setOnComplete([this, wheel] { onCountdownComplete(wheel); });
    s.countdownTimer->start();
}

// The count falls before it is compared, so a start at 60 resyncs on the 35th tick (25), closes
// betting on the 50th (10) and asks for the draw on the 55th (5).
void VideZurovi::onTick(int wheel)
{
    WheelState &s = wheels_[wheel];
    if (s.countdown <= 0) {
        s.countdownTimer->stop();
        onCountdownComplete(wheel);
        return;
    }
    --s.countdown;
    updateTimerDisplay();
    // The four countdowns are started from the same count, so the single wheel alone asks the
    // server; otherwise the request would go out four times.
    if (wheel == Single && s.countdown == kResyncAt)
        callTimeApi();
    // Closing applies at every count from 10 down, so a resync that lands lower still shuts the
    // wheel, while the submit needs exactly 10 and stakes not yet placed.
    if (s.countdown <= kSubmitAt) {
        s.bettingAllowed = false;
        if (s.countdown == kSubmitAt && !isBetPlaced)
            displayBets();
    }
    if (wheel == Single && s.countdown == kDrawAt && isBetPlaced)
        access_videzurovi_win_value();
    if (s.countdown <= kSubmitAt)
        disableButtons();
}

// Reached from the timer's completion or from a tick at 0. The spin starts a second later through
// later(), so it is dropped if the visit ends in between.
void VideZurovi::onCountdownComplete(int wheel)
{
    wheels_[wheel].countdownTimer->stop();
    setSpinToTargetPosition(wheel);
    enableButtons();
    later(kSpinDelayMs, [this, wheel] { startRotation(wheel); });
}

void VideZurovi::updateTimerDisplay()
{
    screen_.setCountdown(timerText(wheels_[Single].countdown));
}

// A failed request changes nothing: the countdown runs on with its local count.
void VideZurovi::callTimeApi()
{
    const int v = visit_;
    net::Handlers h;
    h.onReply = [this, v](const QString &text) { videZurovi_completed_timefix_fn3(text, v); };
    h.onIoError = [] {};
    client_.call(QStringLiteral("time"), {{QStringLiteral("game_id"), game_id()}}, std::move(h));
}

void VideZurovi::videZurovi_completed_timefix_fn3(const QString &text, int visit)
{
    // Only while the countdowns of the visit that asked still run.
    const platform::TimerPtr &timer = wheels_[Single].countdownTimer;
    if (visit != visit_ || !client_.showing(screen()) || !timer || !timer->running())
        return;
    auto reply = net::ApiReply::parse(text);
    // Elapsed seconds count by their whole part; more than a period closes the game.
    const int seconds = reply ? net::elapsed(*reply, QStringLiteral("seconds"), kPeriod) : 0;
    // Exactly 60 seconds still passes and gives a count of 0, which ends on the first tick.
    if (!reply || !reply->ok() || seconds > kPeriod) {
        onCloseAceClicked();
        return;
    }
    // All wheels restart from one count: 37 seconds elapsed gives 23. A count set above 25 makes
    // the resync run again when it comes back down to 25.
    for (int w = 0; w < kWheels; ++w)
        resetCountdownTimer(w, kPeriod - seconds);
    updateTimerDisplay();
}

// Also serves as the poll, called again by its own reply handler. drawRequested_ marks that a
// result was asked for, not that one came.
void VideZurovi::access_videzurovi_win_value()
{
    drawRequested_ = true;
    const int v = visit_;
    net::Handlers h;
    h.onReply = [this, v](const QString &text) { completed_access_videzurovi_win_value(text, v); };
    h.onIoError = [] {};
    client_.call(QStringLiteral("win"), draw::gameFields(client_, identity()), std::move(h));
}

// Sorts the reply by status: "wait" polls again, "true" is read as the result, anything else
// closes the game. The result is only stored here; calculateWinnings() puts it on the screen.
void VideZurovi::completed_access_videzurovi_win_value(const QString &text, int visit)
{
    if (visit != visit_ || !client_.showing(screen()))
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply)
        return; // unreadable: ignored, and no further poll
    if (reply->statusIs(QStringLiteral("wait"))) {
        videzurovi_win_response_status = QStringLiteral("wait");
        later(kPollMs, [this] { access_videzurovi_win_value(); });
        return;
    }
    if (!reply->statusIs(QStringLiteral("true"))) {
        const QJsonValue status = reply->value(QStringLiteral("status"));
        videzurovi_win_response_status = status.isString() ? status.toString() : QString();
        onCloseAceClicked();
        return;
    }
    // Both tables are indexed by Wheel, so their order is fixed. The keys must match the reply
    // letter for letter, and the fourth wheel is spelled differently in each.
    static const std::array<QString, kWheels> digitKeys{
        QStringLiteral("winNumbersingle"), QStringLiteral("winNumberdouble"), QStringLiteral("winNumbertriple"),
        QStringLiteral("winNumberquadraple")};
    static const std::array<QString, kWheels> bonusKeys{
        QStringLiteral("double_bonusingle"), QStringLiteral("double_bonusdouble"), QStringLiteral("double_bonustriple"),
        QStringLiteral("double_bonusquatruple")};
    // Every value is checked before any is kept.
    std::array<int, kWheels> digits{}, bonuses{};
    // These reads only collect; ok() is asked after the last of them, so a bad value for the
    // fourth wheel also keeps the first three out.
    for (int w = 0; w < kWheels; ++w) {
        digits[w] = net::wholeIn(*reply, digitKeys[w], 0, kDigits - 1);
        bonuses[w] = net::wholeIn(*reply, bonusKeys[w], 0, net::kAnyWhole);
    }
    // The win's fraction is cut, not rounded to the cent first (0.995 is no win).
    const double won = net::nonNegative(*reply, QStringLiteral("winAmount"));
    const double credit = reply->number(QStringLiteral("credit"));
    if (!reply->ok())
        return;
    videzurovi_win_response_status = QStringLiteral("true");
    for (int w = 0; w < kWheels; ++w) {
        wheels_[w].winNumber = digits[w];
        wheels_[w].bonus = bonuses[w];
    }
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    // The cast then drops the fraction, so 12.75 is kept as 12.
    videzurovi_winAmount = int(std::min(won, double(std::numeric_limits<int>::max())));
    client_.session.game_balance = net::roundCents(credit);
}

// A win opens Take and plans no restart, so the screen waits for the player; a win of 0 goes to
// afterNoWin(), which moves on by itself.
void VideZurovi::calculateWinnings()
{
    blinkTimer->setOnTick(nullptr);
    if (videzurovi_winAmount > 0) {
        animateYouWon();
        const QString amount = QString::number(videzurovi_winAmount);
        scene_.youwonText->setText(amount);
        scene_.win_amount->setText(amount);
        displayBalance();
        showControl(scene_.take, true, 1, false);
        return;
    }
    afterNoWin();
}

void VideZurovi::afterNoWin()
{
    scene_.win_amount->setText(QStringLiteral("0"));
    showControl(scene_.take, false, 0.5, true);
    removeListeners();
    videzuroviGameSelectionStartApi();
    later(kRestartMs, [this] { onExitDelayComplete(); });
}

void VideZurovi::skipDraw()
{
    // No draw was asked for in this period, so there is no result of it to land on or pay.
    afterNoWin();
}

// setup() clears four_chance_status, so the restart screen follows only if the flag was raised
// since then; otherwise the game returns to the lobby.
void VideZurovi::onExitDelayComplete()
{
    if (!client_.showing(screen()))
        return;
    removeListeners();
    client_.show(four_chance_status ? context::ScreenId::VideZuroviRestart : context::ScreenId::Lobby);
}

// setup() calls this after starting the countdowns, and removeListeners() stops them again, so no
// tick submits or asks for a draw while the win waits. The amounts come from the kept reply, since
// setup() has already set videzurovi_winAmount to 0.
void VideZurovi::disableButtonsUntilTake()
{
    const QJsonObject &r = videZurovi_Response;
    scene_.youwon->setVisible(true);
    removeListeners();
    // The board stays closed until the take: its positions and coins refuse the pointer.
    for (WheelElements &e : scene_.wheels) {
        for (scene::Element *hit : e.hits)
            hit->setEnabled(false);
    }
    for (scene::Element *coin : scene_.coins)
        coin->setEnabled(false);
    for (Control *c : {&scene_.doubleUp, &scene_.clear, &scene_.repeat})
        showControl(*c, false, 0.5, true);
    scene_.bet.accept(false);
    scene_.bet.greyout->setVisible(true);
    showControl(scene_.take, true, 1, false);
    scene_.play_amount->setText(asSent(r.value(QLatin1String("totalbet"))));
    const QString take = asSent(r.value(QLatin1String("take")));
    scene_.win_amount->setText(take);
    scene_.youwonText->setText(take);
}

// Unlike the time and draw requests, a connection failure here closes the game, provided the visit
// that asked still shows.
void VideZurovi::four_take_fn()
{
    client_.sounds().coin_snd.play();
    const int v = visit_;
    net::Handlers h;
    h.onReply = [this, v](const QString &text) { completed_four_take_fn(text, v); };
    h.onIoError = [this, v] {
        if (v == visit_ && client_.showing(screen()))
            onCloseAceClicked();
    };
    client_.call(QStringLiteral("take"), draw::gameFields(client_, identity()), std::move(h));
    // No second request from a further press or a press animation already running.
    scene_.take.accept(false);
}

void VideZurovi::completed_four_take_fn(const QString &text, int visit)
{
    if (visit != visit_ || !client_.showing(screen()))
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply || (reply->statusExactTrue() && !readable(*reply))) {
        onCloseAceClicked();
        return;
    }
    // Kept before the status is tested, so a refused take also replaces the stored reply, and then
    // the game closes.
    keepResponse(reply->json());
    if (!reply->statusExactTrue()) {
        onCloseAceClicked();
        return;
    }
    client_.session.game_balance = net::roundCents(reply->number(QStringLiteral("credit")));
    totalPlayAmount = 0;
    scene_.win_amount->setText(QStringLiteral("0"));
    displayBalance();
    scene_.take.accept(false);
    scene_.take.greyout->setVisible(true);
    scene_.youwon->setVisible(false);
    scene_.youwonText->setText(QString());
    clearBoard();
    removeListeners();
    client_.show(context::ScreenId::VideZuroviRestart);
}

// Serves the Close button and the failed replies alike. It leaves pending delays alone; leave()
// cancels those.
void VideZurovi::onCloseAceClicked()
{
    videzuroviCloseAllfns();
    client_.sounds().coin_snd.play();
    scene_.play_amount->setText(QStringLiteral("0"));
    client_.show(context::ScreenId::Lobby);
}

void VideZurovi::videzuroviCloseAllfns()
{
    stopSteps();
    // setup() makes this timer, so it can be null when the call comes before the first visit.
    if (blinkTimer)
        blinkTimer->setOnTick(nullptr);
    removeListeners();
}

// The timers are stopped and unhooked but not replaced, so a wheel counts again only after
// resetCountdownTimer(). The blink timer, the hold timer and the delays are not touched.
void VideZurovi::removeListeners()
{
    for (WheelState &s : wheels_) {
        for (platform::TimerPtr *t : {&s.countdownTimer, &s.displayTimer}) {
            if (*t) {
                (*t)->stop();
                (*t)->unhook();
            }
        }
    }
}

} // namespace games::videzurovi
