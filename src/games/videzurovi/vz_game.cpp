/*
 * Carries the game screen through a visit: it builds the scene, sets it up for a draw from the
 * stored draw-state reply, and takes everything down on leaving. setup() reads videZurovi_Response
 * and responseAt_, so a reply has to be kept before it runs. It then branches: an untaken win
 * opens only Take, stakes already sent lock the controls, and otherwise the board opens for
 * betting. setup() and leave() both raise visit_, which turns delays and replies of an earlier
 * visit into no-ops.
 */
#include "games/videzurovi/vz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "ui/info_window.h"
#include "scene/element.h"

#include <QJsonArray>

#include <cmath>

namespace games::videzurovi {

using scene::Event;

namespace {

// These tables are indexed by Wheel, so a change of order would give one wheel another's digits or
// history.
const std::array<QString, kWheels> kWinPositionKeys{
    QStringLiteral("singles_win_position"), QStringLiteral("doubles_win_position"),
    QStringLiteral("triples_win_position"), QStringLiteral("quadruple_win_position")};
const std::array<QString, kWheels> kHistoryKeys{QStringLiteral("singles_history"), QStringLiteral("doubles_history"),
                                                QStringLiteral("triples_history"), QStringLiteral("quadruple_history")};
const std::array<QString, kWheels> kBonusHistoryKeys{
    QStringLiteral("singles_bonus_history"), QStringLiteral("doubles_bonus_history"),
    QStringLiteral("triples_bonus_history"), QStringLiteral("quadruple_bonus_history")};

} // namespace

VideZurovi::VideZurovi(context::GameContext &client)
    : Game(client, {context::ScreenId::VideZurovi, QStringLiteral("85"), QStringLiteral("Vide Zurovi")})
{ }

// The delays capture this object, so they are cancelled before its members go.
VideZurovi::~VideZurovi()
{
    stopTimerBet();
    stopSteps();
    cancelDelays();
}

void VideZurovi::build(scene::Element &root)
{
    scene_.build(root, screen_);
    balloons_ = std::make_unique<Balloons>(client_.clock(), *root.scene());
    info_ = std::make_unique<ui::InfoWindow>(client_, identity(), ui::videZuroviInfo(), root);
    // The info button comes from the scene, so scene_.build() has to run first.
    info_->setInfoButton(scene_.infoButton);
}

// With the backup empty, the next setup() hides Repeat.
void VideZurovi::resetStartValues()
{
    currentBetsBackup.clear();
}

bool VideZurovi::loggedIn() const
{
    return !client_.session.api.isEmpty() && !client_.showing(context::ScreenId::Login);
}

// The visit number is copied now and compared when the delay fires. Ids stay in delays_ after
// firing, so cancelDelays() also passes ids that are already spent.
void VideZurovi::later(int ms, std::function<void()> fn)
{
    const int v = visit_;
    delays_.push_back(client_.clock().callLater(ms, [this, v, fn = std::move(fn)] {
        if (v == visit_)
            fn();
    }));
}

void VideZurovi::cancelDelays()
{
    for (platform::CallId id : delays_)
        client_.clock().cancel(id);
    delays_.clear();
}

void VideZurovi::stopSteps()
{
    for (WheelState &w : wheels_) {
        client_.clock().removeStep(w.rotateContinuously);
        client_.clock().removeStep(w.rotateClips);
        // An id of 0 stands for no step, as in a fresh WheelState, so a second call finds nothing
        // left to remove.
        w.rotateContinuously = w.rotateClips = 0;
    }
}

// Raising visit_ and dropping delays and steps come first, so nothing from the last draw can act
// on the state being rebuilt. The countdowns start before the early return for an untaken win,
// which relies on disableButtonsUntilTake() to stop them.
void VideZurovi::setup()
{
    ++visit_;
    cancelDelays();
    stopSteps();
    const QJsonObject &r = videZurovi_Response;
    // Whole seconds since the reply arrived, rounded down: 2900 ms counts as 2.
    const int elapsed = int((client_.clock().now() - responseAt_) / 1000);

    // The designed state of every arrival: the controls shown, taking the pointer at full opacity, the amount fields
    // empty; nothing of an earlier draw's result is left.
    for (Control *c : {&scene_.bet, &scene_.clear, &scene_.doubleUp, &scene_.repeat, &scene_.take}) {
        c->button->setVisible(true);
        c->button->setScale(1);
        showControl(*c, true, 1, false);
    }
    for (WheelElements &e : scene_.wheels) {
        for (scene::TextField *t : e.amounts)
            t->setText(QString());
        e.bonus->setText(QString());
    }
    videzurovi_win_response_status.clear();
    videzurovi_winAmount = 0;
    drawRequested_ = false;
    // A bonus of 1 is the plain case, shown as "1N", so it is the neutral start rather than 0.
    for (WheelState &w : wheels_) {
        w.winNumber = 0;
        w.bonus = 1;
    }
    scene_.win_amount->setText(QStringLiteral("0"));
    scene_.youwonText->setText(QString());
    screen_.drawNumber->setText(QString());
    screen_.drawTime->setText(QString());

    // The information window's set-up, which arms its info button for the visit; then the frame, the controls and their
    // press animations.
    info_->setup();
    // Only this draw's stakes are emptied. currentBetsBackup survives, which lets Repeat offer the
    // last bet.
    currentBets.clear();
    isBetPlaced = false;
    screen_.close->on(Event::Press, [this] { onCloseAceClicked(); });
    // Take looks normal but refuses presses until there is a win to take.
    showControl(scene_.take, false, 1, false);
    screen_.player->setText(QStringLiteral("Welcome, ") + client_.session.user_name);
    displayBalance();
    // Each of these clicks hands its action to animateButton() instead of running it directly.
    scene_.bet.button->on(Event::Click, [this] { animateButton(scene_.bet, [this] { BetCalled(); }); });
    scene_.clear.button->on(Event::Click,
                            [this] { animateButton(scene_.clear, [this] { clearAllVidezuroviBets(); }); });
    scene_.repeat.button->on(Event::Click, [this] { animateButton(scene_.repeat, [this] { repeatLastBets(); }); });
    scene_.doubleUp.button->on(Event::Click, [this] { animateButton(scene_.doubleUp, [this] { doubleBets(); }); });
    scene_.take.button->on(Event::Click, [this] { animateButton(scene_.take, [this] { four_take_fn(); }); });
    setButtonsEnabled(true);

    // Every wheel at rest and hidden, its bonus texts and timer new; the blink timer new.
    for (int w = 0; w < kWheels; ++w) {
        WheelState &s = wheels_[w];
        WheelElements &e = scene_.wheels[w];
        s.spinSpeed = kSpinSpeed;
        s.bettingAllowed = true;
        e.spin->setVisible(false);
        e.outerring2->setVisible(false);
        e.bonus->setVisible(false);
        s.stringArray = bonusCycle();
        s.currentIndex = 0;
        platform::retire(s.displayTimer);
        s.displayTimer = client_.clock().makeTimer(kBonusTextMs, 0);
    }
    platform::retire(blinkTimer);
    blinkTimer = client_.clock().makeTimer(kBlinkMs, 0);
    blinkDuration = 4000;

    // The first coin chosen, the highlights, caps, win panel and grey covers hidden.
    chooseCoin(0);
    totalPlayAmount = 0;
    four_chance_status = false;
    for (WheelElements &e : scene_.wheels) {
        e.flash->setVisible(false);
        e.center_gold->setVisible(false);
        e.bonus->setVisible(false);
    }
    scene_.youwon->setVisible(false);
    for (Control *c : {&scene_.bet, &scene_.clear, &scene_.doubleUp, &scene_.repeat, &scene_.take})
        c->greyout->setVisible(false);

    // The four countdowns from the seconds left, the time since the reply came counted.
    const int count =
        kPeriod - int(std::floor(net::numberOf(r.value(QLatin1String("fortune_time"))).value_or(0))) - elapsed;
    // With fortune_time 12.7 and 2 seconds elapsed the count is 60 - 12 - 2 = 46; a missing
    // fortune_time counts as 0. An old reply can make it negative, which resetCountdownTimer() and
    // timerText() both accept. At 10 or less, betting is closed from the start.
    for (WheelState &s : wheels_) {
        s.countdown = count;
        if (count <= kSubmitAt)
            s.bettingAllowed = false;
    }
    scene_.play_amount->setText(asSent(r.value(QLatin1String("totalbet"))));
    for (int w = 0; w < kWheels; ++w)
        resetCountdownTimer(w, count);
    updateTimerDisplay();
    // Has to follow setButtonsEnabled(true) above. Waiting for the first tick would leave the
    // controls open for a second.
    if (count <= kSubmitAt)
        disableButtons();

    // An untaken win waits for Take alone.
    if (r.value(QLatin1String("take")).toVariant().toDouble() > 0) {
        disableButtonsUntilTake();
        // The rest of the set-up is skipped: no draw time, histories, board events or hold timer.
        // A successful take goes on to the restart screen.
        return;
    }

    // Stakes of this draw already on the server.
    static const std::array<QString, kWheels> detailKeys{
        QStringLiteral("playdetailsingle"), QStringLiteral("playdetaildouble"), QStringLiteral("playdetailtriple"),
        QStringLiteral("playdetailquadraple")};
    // One wheel with a non-empty list is enough to count the draw as staked.
    bool sent = false;
    for (const QString &key : detailKeys)
        sent = sent || !r.value(key).toArray().isEmpty();
    if (sent) {
        // With this set, the tick at 10 does not submit again and the tick at 5 asks for the draw.
        isBetPlaced = true;
        // All five stop taking presses and fade to half, but Clear alone gets no grey cover.
        for (Control *c : {&scene_.bet, &scene_.clear, &scene_.doubleUp, &scene_.repeat, &scene_.take})
            showControl(*c, false, 0.5, c != &scene_.clear);
        for (WheelElements &e : scene_.wheels) {
            e.flash->setVisible(false);
            e.center_gold->setVisible(false);
        }
        assignValuesToTextFields(r);
    }

    // The next draw's time, the rest digits, the draw number, Bet's look and the histories.
    screen_.drawTime->setText(convertToHHMM(r.value(QLatin1String("next_draw")).toString()));
    // The digits the wheels rest on, taken from the reply's win positions and separate from
    // winNumber, which the draw reply fills.
    for (int w = 0; w < kWheels; ++w)
        wheels_[w].targetNumber = r.value(kWinPositionKeys[w]).toVariant().toInt();
    videzuroviGamePlay = r.value(QLatin1String("game_play")).toVariant().toDouble();
    screen_.drawNumber->setText(asSent(r.value(QLatin1String("game_play"))));
    betLookFromList();
    for (int w = 0; w < kWheels; ++w)
        assignHistoryToTextFields(buildHistoryArray(r.value(kHistoryKeys[w]), r.value(kBonusHistoryKeys[w])), w);

    // The board's positions and coins, a new hold timer, Repeat only with a last bet to repeat.
    enableNumberClickEvents();
    enableBetSelection();
    platform::retire(bettingTimer);
    bettingTimer = client_.clock().makeTimer(kHoldMs, 0);
    // Passing the button's own alpha back keeps its opacity unchanged while it is hidden and
    // closed to presses.
    if (currentBetsBackup.isEmpty()) {
        scene_.repeat.button->setVisible(false);
        showControl(scene_.repeat, false, scene_.repeat.button->alpha(), true);
    }
}

// visit_ is raised first, so a reply that arrives from now on is taken as stale. The blink timer
// is retired only after videzuroviCloseAllfns() has unhooked it.
void VideZurovi::leave()
{
    ++visit_;
    // videZurovi_removeCalendars: no picker of this window outlives the screen.
    info_->removeCalendars();
    stopTimerBet();
    videzuroviCloseAllfns();
    cancelDelays();
    platform::retire(blinkTimer);
    client_.sounds().stopAll();
    // A press animation cut off halfway would leave its button at an odd size, so the tween is
    // stopped and the scale put back to 1.
    for (Control *c : {&scene_.bet, &scene_.clear, &scene_.doubleUp, &scene_.repeat, &scene_.take}) {
        client_.clock().stopTweensOf(c->button);
        c->button->setScale(1);
    }
}

// Fields beyond the end of the list are emptied, so no older history stays visible; entries beyond
// the last field are dropped.
void VideZurovi::assignHistoryToTextFields(const QStringList &texts, int wheel)
{
    auto &fields = scene_.wheels[wheel].win_pos;
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k]->setText(qsizetype(k) < texts.size() ? texts[qsizetype(k)] : QString());
}

// Text passes through unchanged and numbers are formatted. Null, a missing key, a boolean, an
// array or an object gives an empty string.
QString VideZurovi::asSent(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return net::formatNumber(value.toDouble());
    return QString();
}

} // namespace games::videzurovi
