/*
 * Plays crash rounds from socket messages, sending bets, takes and restarts as server calls.
 * setup() clears the state and connects; a start message opens the stake controls and the
 * countdown, whose lock sends the bet and whose end starts the flight once the crash point is in.
 * Clock steps raise the multiplier until the crash, then the scene is reset and the next draw
 * number is requested. visit_ ties delayed calls and replies to one stay on the screen, round_
 * ties a bet reply to its draw, and afterCrash_ lets a new round cut the after-crash pause short.
 */
#include "games/crash/zr_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "games/crash/zr_info.h"
#include "net/api_reply.h"
#include "net/reply_values.h"
#include "net/wire.h"
#include "ui/info_window.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace games::crash {

CrashGame::CrashGame(context::GameContext &client)
    : Game(client, {context::ScreenId::Crash, QStringLiteral("40"), QStringLiteral("Zurerud")})
{ }

// The steps hooked on the clock capture this, so they have to be unhooked before the game goes.
CrashGame::~CrashGame()
{
    stopActivity();
}

// The socket closed, every per-step callback unhooked, a pending after-crash step voided.
void CrashGame::stopActivity()
{
    // The socket is made in setup(), so this can run while there is none.
    if (av_socket)
        av_socket->close();
    unhookCountdown();
    unhookFlight();
    afterCrash_ = 0;
    showConnecting(false);
}

void CrashGame::build(scene::Element &root)
{
    scene_.build(root, title());
    scene_.msg_network_error->setVisible(false);
    info_ = std::make_unique<ui::InfoWindow>(client_, identity(), zurerudInfo(), root);
    info_->setInfoButton(scene_.av_info_btn);
    // The window opens over everything but the network-error message.
    info_->page().setZValue(5);
}

void CrashGame::resetStartValues()
{
    // Activity stops before the values are reset, so no countdown or flight step runs on over
    // them.
    stopActivity();
    zurerud_port = client_.options().crashPort;
    zurerud_history.clear();
    zurerud_timeLeft = 0;
}

bool CrashGame::onScreen() const
{
    return client_.showing(context::ScreenId::Crash);
}

// Runs fn after the delay only if the same stay on the screen goes on. visit_ is copied now and
// compared later, so a change made by setup(), leave() or av_disable_all_events() voids the call
// even when the player has come back to this screen by then.
void CrashGame::later(int ms, std::function<void()> fn)
{
    // The clock may outlive the game (a client made anew on the same services).
    client_.clock().callLater(ms, [this, alive = std::weak_ptr<int>(alive_), v = visit_, fn = std::move(fn)] {
        // The expiry test must come first, as the other two read members of a game that may be
        // gone.
        if (!alive.expired() && v == visit_ && onScreen())
            fn();
    });
}

void CrashGame::setup()
{
    // Calls left over from an earlier stay carry the old number and drop out.
    ++visit_;
    scene_.frame.fill(QStringLiteral("welcome, ") + client_.session.user_name, zurerud_game_count, QString(),
                      client_.session.game_balance);
    scene_.frame.setCountdown(QString());

    stakeBox = games::crash::StakeBox{};
    // The stake box is emptied and the bet flags are lowered before av_initial_setup(), because
    // av_init_airport() gives back an unsent stake found there. The socket also has to exist by
    // then, since that call ends by connecting it.
    av_socket = std::make_unique<net::CrashSocket>();
    countdown_ = games::crash::Countdown{};
    av_win_recieved = false;
    av_win_pos = 1;
    av_buy_send = false;
    betPending_ = false;
    mod = Mod::idle;
    av_repeat_check_result_count = 0;
    av_vert_hor_graph_move = false;
    afterCrash_ = 0;
    takeoff_snd = std::make_unique<context::Sound>(client_.services().sound, QStringLiteral("takeoff"));
    explosion_snd = std::make_unique<context::Sound>(client_.services().sound, QStringLiteral("explosion"));

    scene_.msg_network_error->setVisible(false);
    av_initial_setup();

    scene_.msg_network_error->on(scene::Event::Click, [this] { av_close_btn_clicked(); });
    scene_.frame.close->on(scene::Event::Click, [this] { av_close_btn_clicked(); });
    info_->setup();
}

void CrashGame::leave()
{
    stopActivity();
    // stopActivity() leaves visit_ alone, so this step is what voids delayed calls and replies
    // still on their way.
    ++visit_;
    info_->removeCalendars();
    client_.sounds().stopAll();
}

void CrashGame::av_initial_setup()
{
    av_show_current_coin();
    av_disable_btns();
    av_init_airport();
    scene_.av_msg->setLook(1);
    scene_.av_msg->setVisible(false);
    showConnecting(false);
    // Connecting comes last, so the first message finds a scene that is already reset.
    zurerud_socket_connect_node();
}

void CrashGame::zurerud_socket_connect_node()
{
    showConnecting(true);
    net::CrashSocket::Handlers h;
    h.onConnect = [this] { av_socketOnConnect_fn(); };
    h.onMessage = [this](const QByteArray &text) { av_socketData_fn(text); };
    h.onClose = [this] { av_socketOnClose_fn(); };
    h.onIoError = [this] { av_socketIoErr_fn(); };
    h.onSecurityError = [this] { av_socketSecErr_fn(); };
    // The handlers are in place before the connection starts, so none of its events is missed.
    av_socket->setHandlers(std::move(h));
    av_socket->connectTo(client_.options().server.host(), quint16(zurerud_port));
}

void CrashGame::showConnecting(bool on)
{
    // Any running animation step is removed first, so repeated calls never leave two steps turning
    // the spinner.
    unhook(connectStep_);
    scene::Element *anim = scene_.av_connect_anim;
    if (!anim)
        return;
    anim->setLook(1);
    anim->setVisible(on);
    if (on) {
        const qint64 from = client_.clock().now();
        connectStep_ = client_.clock().addStep([this, anim, from] {
            // One look lasts 80 ms and looks count from 1: 200 ms after the start, 200 / 80 gives
            // 2, so look 3 shows if there are that many. After the last look it begins again at 1.
            anim->setLook(int((client_.clock().now() - from) / 80 % games::crash::CrashScene::kSpinnerLooks) + 1);
        });
    }
}

// The socket's events.

void CrashGame::av_socketOnConnect_fn()
{
    if (!onScreen())
        return;
    // {"hello":"initial_start","api":"<token>"}, the token written as a JSON string.
    QByteArray token = QJsonDocument(QJsonArray{client_.session.api}).toJson(QJsonDocument::Compact);
    // QJsonDocument writes arrays and objects but no bare string, so the token is wrapped in an
    // array for its escaping and the two brackets are cut off: ["ab"] becomes "ab" with its
    // quotes.
    token = token.mid(1, token.size() - 2);
    av_socket->send(QByteArrayLiteral("{\"hello\":\"initial_start\",\"api\":") + token + '}');
}

void CrashGame::av_socketData_fn(const QByteArray &text)
{
    if (!onScreen())
        return;
    // The spinner stops at the first message, not at the connect, and does so even for a message
    // that none of the branches below handles.
    showConnecting(false);
    const games::crash::Message message = games::crash::readMessage(text);
    if (const auto *m = std::get_if<games::crash::InitialStart>(&message))
        initialStart(*m);
    else if (std::holds_alternative<games::crash::StartTimer>(message))
        startTimer();
    else if (const auto *m = std::get_if<games::crash::WinNo>(&message))
        winNo(*m);
}

void CrashGame::av_socketOnClose_fn()
{
    if (!onScreen())
        return;
    // This raises visit_, so delayed steps and replies are void from here on. The error message
    // can still be clicked, because its handler tests only that the screen shows.
    av_disable_all_events();
    scene_.msg_network_error->setVisible(true);
}

void CrashGame::av_socketIoErr_fn()
{
    av_socketOnClose_fn();
}

void CrashGame::av_socketSecErr_fn()
{
    av_socketOnClose_fn();
}

// Joins a draw that may already be under way. planJoin() decides from the time left and the
// progress which parts apply; the three tests are independent, so one message can both start the
// countdown and open the bets.
void CrashGame::initialStart(const games::crash::InitialStart &m)
{
    endFlight();
    av_win_recieved = false;
    av_win_pos = 1;
    zurerud_timeLeft = m.time_left;
    // The controls are closed first, so they end up open only if the plan opens them below.
    av_disable_btns();
    const games::crash::JoinPlan plan = games::crash::planJoin(m.time_left, m.game_progress);
    if (plan.countdown) {
        av_startCountdown(*plan.countdown);
        av_show_history();
    } else {
        unhookCountdown();
        showMessage(Wait);
    }
    if (plan.late) {
        client_.sounds().no_more_bets.play();
        showMessage(NoMoreBets, kShortMessageMs);
        av_show_history();
    }
    if (plan.open) {
        client_.sounds().place_your_bets.play();
        av_enable_btns();
        showMessage(BetsOpen, kShortMessageMs);
        av_show_history();
    }
}

void CrashGame::startTimer()
{
    // This comes before av_init_airport(): a pending after-crash step still has its history to
    // show and its restart to request.
    endFlight();
    av_win_recieved = false;
    av_win_pos = 1;
    zurerud_timeLeft = kBettingSeconds;
    av_startCountdown(kBettingSeconds);
    av_show_history();
    av_init_airport();
    client_.sounds().place_your_bets.play();
    // The controls open after the scene reset, which empties the stake and blanks its texts. The
    // message follows for the same reason, as the reset hides it.
    av_enable_btns();
    showMessage(BetsOpen, kShortMessageMs);
}

// Only stores the crash point. The flight starts from the end of the countdown or from
// av_check_result(), and the new history stays off the screen until a later av_show_history().
void CrashGame::winNo(const games::crash::WinNo &m)
{
    zurerud_history = m.history;
    av_win_pos = m.winNumber;
    av_win_recieved = true;
}

// The countdown.

void CrashGame::av_startCountdown(int seconds)
{
    countdown_.start(seconds, client_.clock().now());
    scene_.frame.setCountdown(countdown_.startText());
    // A countdown may still be running, so its step is removed before the new id overwrites the
    // only handle to it.
    unhookCountdown();
    countdownStep_ = client_.clock().addStep([this] { av_updateCountdown(); });
}

void CrashGame::unhook(platform::CallId &step)
{
    // An id of 0 means nothing is hooked. Setting it back to 0 makes repeated calls harmless,
    // which the overlapping stop paths rely on.
    if (step) {
        client_.clock().removeStep(step);
        step = 0;
    }
}

void CrashGame::unhookCountdown()
{
    unhook(countdownStep_);
}

void CrashGame::av_updateCountdown()
{
    if (!onScreen())
        return;
    const games::crash::Countdown::Step step = countdown_.step(client_.clock().now());
    scene_.frame.setCountdown(step.text);
    // When one step reports both the end and the lock, the lock is handled first, so the bet is
    // sent before the flight can start. The return keeps the lock from being handled twice.
    if (step.zero) {
        unhookCountdown();
        if (step.lock)
            betLock();
        zurerud_timercompleted_fn();
        return;
    }
    if (step.lastChance)
        showMessage(LastChance, kShortMessageMs);
    if (step.lock)
        betLock();
    if (step.click)
        client_.sounds().click_sound.play();
}

void CrashGame::betLock()
{
    av_disable_btns();
    // A stake goes out at most once in a draw: betPending_ covers the time until the reply and
    // av_buy_send the time after it was accepted. With no stake the player is only told that
    // betting is over.
    if (!av_buy_send && !betPending_ && stakeBox.stakeCents > 0) {
        av_placebet_fn();
    } else {
        client_.sounds().no_more_bets.play();
        showMessage(NoMoreBets, kShortMessageMs);
    }
}

// The stake controls.

void CrashGame::av_enable_btns()
{
    // The coin's value is copied into each handler, so a click does not depend on the loop index.
    for (int i = 0; i < int(games::crash::kCoins.size()); ++i) {
        const int coin = games::crash::kCoins[i];
        scene_.av_coin_array[i]->on(scene::Event::Click, [this, coin] { av_select_coin(coin); });
    }
    scene_.plus->on(scene::Event::Click, [this] { av_increase_bet(); });
    scene_.minus->on(scene::Event::Click, [this] { av_dicrease_bet(); });
    scene_.av_bet_coin->setAlpha(1);
    scene_.av_btn_clear->on(scene::Event::Click, [this] { av_clearAll_bet(); });
    setEnabledLook(scene_.av_btn_clear, false);
    scene_.av_btn_bet_take->setLook(1);
    scene_.av_btn_bet_take->on(scene::Event::Click, [this] { av_bet_take_btn_clicked(); });
    setEnabledLook(scene_.av_btn_bet_take, false);
    scene_.winner_txt->setText(QString());
    controlsOpen_ = true;
    // This has the last word on the clear and bet buttons: they were just dimmed and come back on
    // only if there is a stake.
    av_show_current_bet();
}

// Closes the controls but leaves the bet button's look as it is. av_explode_plane() depends on
// that, since it reads the look after calling this.
void CrashGame::av_disable_btns()
{
    for (scene::Element *coin : scene_.av_coin_array)
        coin->off(scene::Event::Click);
    scene_.plus->off(scene::Event::Click);
    scene_.minus->off(scene::Event::Click);
    scene_.av_btn_clear->off(scene::Event::Click);
    scene_.av_btn_bet_take->off(scene::Event::Click);
    scene_.av_bet_coin->setAlpha(0.5);
    setEnabledLook(scene_.av_btn_clear, false);
    setEnabledLook(scene_.av_btn_bet_take, false);
    controlsOpen_ = false;
}

// Besides the dimming, this keeps the flag that the clear and bet handlers test, so a dimmed
// button ignores a click even while its handler is attached.
void CrashGame::setEnabledLook(scene::Element *control, bool enabled)
{
    control->setAlpha(enabled ? 1 : 0.5);
    if (control == scene_.av_btn_clear)
        clearEnabled_ = enabled;
    else if (control == scene_.av_btn_bet_take)
        betEnabled_ = enabled;
}

void CrashGame::av_select_coin(int coin)
{
    if (!onScreen())
        return;
    client_.sounds().zurerudCoinSelectSound.play();
    stakeBox.coin = coin;
    av_show_current_coin();
}

void CrashGame::av_show_current_coin()
{
    for (int i = 0; i < int(games::crash::kCoins.size()); ++i)
        scene_.av_coin_array[i]->setLook(games::crash::kCoins[i] == stakeBox.coin ? 2 : 1);
}

void CrashGame::av_increase_bet()
{
    moveCoin(&games::crash::StakeBox::plus);
}

void CrashGame::av_dicrease_bet()
{
    moveCoin(&games::crash::StakeBox::minus);
}

// Plus and minus: nothing, without a message, when the box's guard fails.
void CrashGame::moveCoin(bool (games::crash::StakeBox::*move)(qint64 &))
{
    if (!onScreen())
        return;
    // The move is done on a copy in whole cents, which avoids rounding drift from repeated coin
    // steps. The session's balance is written only after the move has succeeded.
    qint64 balance = games::crash::toCents(client_.session.game_balance);
    if (!(stakeBox.*move)(balance))
        return;
    client_.sounds().coin_clickSnd.play();
    client_.session.game_balance = games::crash::fromCents(balance);
    av_show_current_bet();
}

void CrashGame::av_clearAll_bet()
{
    if (!onScreen() || !clearEnabled_)
        return;
    client_.sounds().click_sound.play();
    qint64 balance = games::crash::toCents(client_.session.game_balance);
    stakeBox.clear(balance);
    client_.session.game_balance = games::crash::fromCents(balance);
    // av_show_current_bet() below sets this button again from the stake that is left.
    setEnabledLook(scene_.av_btn_clear, false);
    av_show_current_bet();
}

void CrashGame::av_show_current_bet()
{
    // The stake alone decides the text and both buttons: at zero the text is blank and the buttons
    // are dimmed.
    const bool staked = stakeBox.stakeCents > 0;
    scene_.txt_bet->setText(staked ? net::formatMoney(games::crash::fromCents(stakeBox.stakeCents)) : QString());
    setEnabledLook(scene_.av_btn_clear, staked);
    setEnabledLook(scene_.av_btn_bet_take, staked);
    showBalance();
}

void CrashGame::showBalance()
{
    games::GameScreen::set(scene_.frame.balance, QString::number(client_.session.game_balance, 'f', 2));
}

// One button with two roles. With look 1 a click only closes the controls, and the stake goes out
// when the countdown locks; with look 2 it cashes out the running flight.
void CrashGame::av_bet_take_btn_clicked()
{
    if (!onScreen() || !betEnabled_)
        return;
    client_.sounds().click_sound.play();
    const bool cashOut = scene_.av_btn_bet_take->look() == 2;
    // The click handler is removed before anything is sent, so a second click cannot send a second
    // take.
    av_disable_btns();
    if (!cashOut || !av_buy_send || stakeBox.stakeCents <= 0 || mod == Mod::explode)
        return;
    // The amount and the multiplier of the flight's state, not the texts on the screen.
    const qint64 winCents = std::llround(double(flightHundredths) * double(stakeBox.stakeCents) / 100.0);
    // A stake of 1500 cents at 240 hundredths wins 240 * 1500 / 100 = 3600 cents.
    av_take_fn(winCents, flightHundredths);
    // Look 3 marks the bet as cashed out: the flight step stops updating the win text, and the
    // crash sends no losing take.
    scene_.av_btn_bet_take->setLook(3);
    scene_.winner_txt->setText(QString::number(games::crash::fromCents(winCents), 'f', 2));
}

// The bet.

void CrashGame::av_placebet_fn()
{
    betPending_ = true;
    const context::SessionState &s = client_.session;
    // The draw is remembered by value, as av_init_airport() may raise round_ before the reply
    // comes.
    const int round = round_;
    post(QStringLiteral("bet"),
         {{QStringLiteral("uid"), QString::number(s.uid)},
          {QStringLiteral("game_id"), game_id()},
          {QStringLiteral("game_play"), zurerud_game_count},
          {QStringLiteral("dev"), s.dev},
          {QStringLiteral("current_balance"), net::formatMoney(s.game_balance)},
          {QStringLiteral("total_bet"), net::formatMoney(games::crash::fromCents(stakeBox.stakeCents))}},
         [this, round](const QString &text) {
             // A reply of an earlier draw's bet is not this draw's.
             if (round == round_)
                 betReplied(text);
         });
}

// Common path of the bet, take and start calls. A reply or failure counts only during the stay in
// which the call was made; a failure that counts closes the game.
void CrashGame::post(const QString &endpoint, net::Fields fields, std::function<void(const QString &)> replied)
{
    auto current = [this, v = visit_] { return v == visit_ && onScreen(); };
    net::Handlers h;
    h.onReply = [current, replied = std::move(replied)](const QString &text) {
        if (current())
            replied(text);
    };
    h.onIoError = [this, current] {
        if (current())
            av_close_game_fn();
    };
    h.onSecurityError = h.onIoError;
    client_.call(endpoint, std::move(fields), std::move(h));
}

void CrashGame::betReplied(const QString &text)
{
    // The flag drops for every outcome, accepted or not, since the reply has settled the bet.
    betPending_ = false;
    std::optional<net::ApiReply> reply = net::ApiReply::parse(text);
    if (!reply)
        return av_close_game_fn();
    if (reply->statusExactTrue()) {
        av_buy_send = true;
        showMessage(BetAccepted, kShortMessageMs);
        return;
    }
    // An expired session leads to the login screen; any other refusal closes the game to the
    // lobby.
    if (reply->statusExactFalse() && reply->value(QStringLiteral("msg")).toString() == QLatin1String("Expired"))
        return expired();
    av_close_game_fn();
}

// The flight.

void CrashGame::zurerud_timercompleted_fn()
{
    av_repeat_check_result_count = 0;
    scene_.frame.setCountdown(QString());
    // The crash point normally arrives during the countdown. If it has not, the flight waits and
    // asks again every second.
    if (av_win_recieved)
        av_start_plane();
    else
        later(1000, [this] { av_check_result(); });
}

void CrashGame::av_check_result()
{
    // The first four checks without a crash point wait another second and the fifth closes the
    // game, about five seconds after the countdown ended.
    ++av_repeat_check_result_count;
    if (av_win_recieved)
        av_start_plane();
    else if (av_repeat_check_result_count <= 4)
        later(1000, [this] { av_check_result(); });
    else
        av_close_game_fn();
}

void CrashGame::av_start_plane()
{
    // The take-off picture and the cash-out button are set up only from the idle state, while the
    // multiplier's clock below starts in either case.
    if (mod == Mod::idle) {
        scene_.av_glow->setVisible(true);
        av_vert_hor_graph_move = false;
        scene_.vert->setLook(1);
        scene_.hori->setLook(1);
        scene_.vert_hor_graph->setVisible(true);
        client_.sounds().stopAll();
        takeoff_snd->play();
        scene_.inside->setLook(1);
        mod = Mod::fly;
        scene_.graph->setLook(1);
        scene_.plane->setLook(1);
        scene_.graph->setVisible(true);
        av_show_cash_take_btn();
    }
    // av_start_speed_Clock
    av_startTime = client_.clock().now();
    flightHundredths = 0;
    scene_.av_distance_txt->setText(games::crash::multiplierText(0));
    // Only one flight step may be hooked, or the background and the plane would move twice per
    // tick.
    unhookFlight();
    flightStep_ = client_.clock().addStep([this] { av_update_distance_counter(); });
}

void CrashGame::av_show_cash_take_btn()
{
    // Only an accepted bet can be cashed out; without one the button stays closed for the whole
    // flight.
    if (!av_buy_send)
        return;
    scene_.av_btn_bet_take->on(scene::Event::Click, [this] { av_bet_take_btn_clicked(); });
    setEnabledLook(scene_.av_btn_bet_take, true);
    scene_.av_btn_bet_take->setLook(2);
    scene_.winner_txt->setText(QString());
}

void CrashGame::unhookFlight()
{
    unhook(flightStep_);
}

void CrashGame::av_update_distance_counter()
{
    if (!onScreen())
        return;
    scene_.av_rotating_bg->setAngle(scene_.av_rotating_bg->angle() + 0.5);
    // The multiplier comes from the time since take-off, not from a count of steps, so slow or
    // uneven steps do not change it.
    const qint64 elapsed = client_.clock().now() - av_startTime;
    flightHundredths = games::crash::multiplierHundredths(elapsed);
    scene_.av_distance_txt->setText(games::crash::multiplierText(flightHundredths));
    // Look 2 means the bet is still in the air. The sum is the one the cash-out click uses, so the
    // text shows what a take at this moment would send.
    if (av_buy_send && scene_.av_btn_bet_take->look() == 2) {
        const qint64 cents = std::llround(double(flightHundredths) * double(stakeBox.stakeCents) / 100.0);
        scene_.winner_txt->setText(QString::number(games::crash::fromCents(cents), 'f', 2));
    }
    // The curve reaches the top right in four seconds; from 4.00 on the axes scroll instead.
    const int look = int(std::min<qint64>(games::crash::CrashScene::kGraphLooks,
                                          1 + elapsed * games::crash::CrashScene::kGraphLooks / 4000));
    // The look grows evenly with time and stops at the last one: after 2000 ms half of kGraphLooks
    // has been added to the first look.
    scene_.graph->setLook(look);
    scene_.plane->setPos(scene_.planeAt(look) - QPointF(65, 40));
    // The remainder brings the last look back to 1, so the plane's looks repeat for as long as it
    // flies.
    scene_.plane->setLook(scene_.plane->look() % games::crash::CrashScene::kPlaneLooks + 1);
    scene_.body->setLook(scene_.plane->look());
    if (flightHundredths >= 400 && !av_vert_hor_graph_move)
        av_vert_hor_graph_move = true; // av_start_graph_moves
    if (av_vert_hor_graph_move) {
        scene_.vert->setLook(scene_.vert->look() % games::crash::CrashScene::kAxisLooks + 1);
        scene_.hori->setLook(scene_.hori->look() % games::crash::CrashScene::kAxisLooks + 1);
    }
    const qint64 crashAt = games::crash::crashHundredths(av_win_pos);
    // A step can land past the crash point. With the crash at 250 and the step at 253, the text is
    // set back to the one for 250 before the explosion.
    if (flightHundredths >= crashAt) {
        scene_.av_distance_txt->setText(games::crash::multiplierText(crashAt));
        av_explode_plane();
    }
}

void CrashGame::av_explode_plane()
{
    av_disable_btns();
    unhookFlight();
    client_.sounds().stopAll();
    explosion_snd->play();
    scene_.vert->setLook(1);
    scene_.hori->setLook(1);
    scene_.vert_hor_graph->setVisible(false);
    scene_.av_flew_away->setVisible(true);
    mod = Mod::explode;
    scene_.graph->setLook(1);
    scene_.graph->setVisible(false);
    scene_.inside->setLook(2);
    // A bet still showing look 2 was not cashed out, so it is reported as a take of zero. This has
    // to happen before av_init_airport() clears the stake and the look.
    if (av_buy_send && stakeBox.stakeCents > 0 && scene_.av_btn_bet_take->look() == 2)
        av_take_fn(0, 0);
    // Each crash gets its own number. If crash 3 is waiting and a new round begins, endFlight()
    // sets afterCrash_ to 0, and the delayed call finds 0 instead of 3 and does nothing.
    const int n = ++crashes_;
    afterCrash_ = n;
    later(4000, [this, n] {
        if (afterCrash_ == n)
            av_after_explosion();
    });
}

void CrashGame::av_after_explosion()
{
    // Cleared first, so a later endFlight() does not request the restart a second time.
    afterCrash_ = 0;
    av_show_history();
    // The reset hides the message picture, so the waiting message has to come after it.
    av_init_airport();
    if (zurerud_timeLeft > 10)
        showMessage(Wait);
    av_restart_server_fn();
}

// Clears the way for a new round. If the pause after a crash is still running, its history and
// restart are done now and the delayed step is voided; the scene reset is left to the caller.
void CrashGame::endFlight()
{
    unhookFlight();
    if (afterCrash_) {
        afterCrash_ = 0;
        av_show_history();
        av_restart_server_fn();
    }
}

void CrashGame::av_restart_server_fn()
{
    post(QStringLiteral("start"),
         {{QStringLiteral("uid"), QString::number(client_.session.uid)}, {QStringLiteral("game_id"), game_id()}},
         [this](const QString &text) { restartReplied(text); });
}

void CrashGame::restartReplied(const QString &text)
{
    std::optional<net::ApiReply> reply = net::ApiReply::parse(text);
    if (!reply || reply->statusExactFalse())
        return av_close_game_fn();
    // A status that is neither true nor false is ignored, and the game stays open with its old
    // values.
    if (!reply->statusExactTrue())
        return;
    const double credit = net::amount(*reply, QStringLiteral("credit"));
    const QString game_play = net::drawNumberText(*reply, QStringLiteral("game_play"));
    const QList<double> history = net::amounts(*reply, QStringLiteral("history"));
    // All three values are read before this test and stored after it, so a reply that fails it
    // leaves the balance, the draw number and the history as they were.
    if (!reply->ok())
        return av_close_game_fn();
    client_.session.game_balance = credit;
    // Later bets and takes carry this number; the screen shows it at the next av_init_airport().
    zurerud_game_count = game_play;
    zurerud_history = history;
    showBalance();
    av_show_history();
}

// Reports the end of an accepted bet, either a cash-out or, with both arguments zero, a loss. The
// multiplier is sent as a plain number: 240 hundredths go out as 2.4.
void CrashGame::av_take_fn(qint64 winCents, qint64 takeHundredths)
{
    const context::SessionState &s = client_.session;
    post(QStringLiteral("take"),
         {{QStringLiteral("uid"), QString::number(s.uid)},
          {QStringLiteral("game_id"), game_id()},
          {QStringLiteral("winPos"), net::formatNumber(av_win_pos)},
          {QStringLiteral("dev"), s.dev},
          {QStringLiteral("game_play"), zurerud_game_count},
          {QStringLiteral("current_balance"), net::formatMoney(s.game_balance)},
          {QStringLiteral("winAmount"), net::formatMoney(games::crash::fromCents(winCents))},
          {QStringLiteral("takePos"), net::formatNumber(double(takeHundredths) / 100.0)}},
         [this](const QString &text) { takeReplied(text); });
}

void CrashGame::takeReplied(const QString &text)
{
    std::optional<net::ApiReply> reply = net::ApiReply::parse(text);
    if (!reply)
        return av_close_game_fn();
    if (reply->statusTrueByValue()) {
        const double credit = net::amount(*reply, QStringLiteral("credit"));
        // The amount is shown as it was sent: a number in its plain form, a numeric text as it is.
        const QJsonValue won = reply->value(QStringLiteral("winAmount"));
        const QString shown = won.isString() ? won.toString() : net::formatNumber(won.toDouble());
        const double amount = reply->number(QStringLiteral("winAmount"));
        // The balance changes only after every value has been read, so a reply that fails here
        // closes the game without touching it.
        if (!reply->ok())
            return av_close_game_fn();
        // The server's credit replaces the local balance; the win is not added here as well.
        client_.session.game_balance = credit;
        if (amount > 0) {
            scene_.msg_txt->setText(QStringLiteral("Yow Won ") + shown);
            showMessage(YouWon, kLongMessageMs);
        } else {
            scene_.msg_txt->setText(QStringLiteral("Better Luck Next Time!"));
            showMessage(NextTime, kLongMessageMs);
        }
        showBalance();
        return;
    }
    if (reply->statusFalseByValue() && reply->value(QStringLiteral("msg")).toString() == QLatin1String("Expired"))
        return expired();
    av_close_game_fn();
}

void CrashGame::expired()
{
    av_disable_all_events();
    info_->removeCalendars();
    client_.show(context::ScreenId::Login);
}

// Messages, history and the scene reset.

void CrashGame::showMessage(int picture, int ms)
{
    scene_.av_msg->setLook(picture);
    // Pictures below YouWon have no text of their own, so an old result text is removed. From
    // YouWon up, the text that the caller has set is kept.
    if (picture < YouWon)
        scene_.msg_txt->setText(QString());
    scene_.av_msg->setVisible(true);
    // With no positive time the picture stays until something else hides or replaces it.
    if (ms > 0)
        later(ms, [this] { av_hide_msg(); });
}

void CrashGame::av_hide_msg()
{
    scene_.av_msg->setLook(1);
    scene_.av_msg->setVisible(false);
}

void CrashGame::av_show_history()
{
    // Slots beyond the end of the list are blanked, so a shorter history leaves no old values
    // behind.
    for (int i = 0; i < games::crash::CrashScene::kHistorySlots; ++i) {
        scene_.res[i]->setText(i < zurerud_history.size()
                                   ? games::crash::multiplierText(games::crash::crashHundredths(zurerud_history[i]))
                                   : QString());
    }
}

// Brings the scene and the bet back to an idle draw. It runs at set-up, at the start of betting
// and after a crash, and callers that want a message show it afterwards.
void CrashGame::av_init_airport()
{
    scene_.av_flew_away->setVisible(false);
    scene_.vert_hor_graph->setVisible(false);
    scene_.vert->setLook(1);
    scene_.hori->setLook(1);
    scene_.av_rotating_bg->setAngle(0);
    scene_.av_glow->setVisible(false);
    scene_.av_msg->setVisible(false);

    av_win_recieved = false;
    av_win_pos = 1;
    // A stake not yet sent goes back to the balance; a sent one is the server's.
    if (!av_buy_send && !betPending_) {
        // This test needs the bet flags as the last draw left them, so they are lowered only
        // further down.
        qint64 balance = games::crash::toCents(client_.session.game_balance);
        stakeBox.clear(balance);
        client_.session.game_balance = games::crash::fromCents(balance);
    }
    // A sent stake is dropped here without going back to the balance.
    stakeBox.stakeCents = 0;
    av_buy_send = false;
    betPending_ = false;
    // From here on a reply to the last draw's bet is out of date and cannot mark the new draw as
    // staked.
    ++round_;

    scene_.av_distance_txt->setText(QString());
    games::GameScreen::set(scene_.frame.drawNumber, zurerud_game_count);
    showBalance();
    scene_.txt_bet->setText(QString());

    scene_.av_btn_bet_take->setLook(1);
    scene_.winner_txt->setText(QString());

    scene_.graph->setLook(1);
    scene_.graph->setVisible(false);
    scene_.plane->setLook(1);
    // The offset is the same as in the flight step, so the plane does not jump when it takes off.
    scene_.plane->setPos(scene_.planeAt(0) - QPointF(65, 40));
    scene_.inside->setLook(1);
    mod = Mod::idle;
}

// Shut-down and close.

void CrashGame::av_disable_all_events()
{
    // Raised before anything is closed, so delayed steps and replies from this stay, including
    // those of a bet or a take, can no longer act.
    ++visit_;
    av_disable_btns();
    if (av_socket)
        av_socket->close();
    scene_.av_msg->setLook(1);
    scene_.av_msg->setVisible(false);
    showConnecting(false);
    client_.sounds().stopAll();
    unhookCountdown();
    unhookFlight();
}

void CrashGame::av_close_btn_clicked()
{
    if (!onScreen())
        return;
    av_close_game_fn();
}

// The way out for the close button, failed calls, unusable replies and a crash point that never
// came. Everything is stopped before the screen changes, so nothing of this game runs on behind
// the lobby.
void CrashGame::av_close_game_fn()
{
    av_disable_all_events();
    info_->removeCalendars(); // zurerud_removeCalendars
    client_.show(context::ScreenId::Lobby);
}

} // namespace games::crash
