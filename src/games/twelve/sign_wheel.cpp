// The draw period, the spin, the result and the take of the sign wheel games.
#include "games/twelve/sign_wheel.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "scene/element.h"
#include "ui/info_window.h"

#include <QEasingCurve>

#include <cmath>
#include <limits>
#include <numbers>

namespace games::twelve {

// Both offsets are whole turns (3 and 4), so the rest position stays the angle itself: 30 gives
// 1110, and -90 gives 1350, which is 3 turns plus 270. The extra turn for negative angles keeps
// the target from falling below 1080.
double landingTarget(double angle)
{
    return angle >= 0 ? 1080 + angle : 1440 + angle;
}

// The clock handlers and board hooks capture this, so the game has to stay at its address while
// they can fire.
SignWheelGame::SignWheelGame(context::GameContext &client, const SignVariant &variant)
    : TwelveGame(client, variant.table), board(client, variant.board), variant_(variant)
{
    drawClock_.setHandlers([this] { tick(); }, [this] { periodEnd(); });
    board.hooks.secondsLeft = [this] { return drawClock_.time_remaining; };
    board.hooks.purchaseTicket = [this] { purchaseTicket(); };
    board.hooks.takeWin = [this] { takeWin(); };
    // info_ is still empty while the constructor runs, so the hook tests it before passing the
    // opening on.
    board.hooks.boardOpened = [this] {
        if (info_)
            info_->boardOpened();
    };
    configureDraw();
}

// The pulses, the spin step and the delayed restart all call back into this object or its
// elements, so they are taken off the clock here. stopPulse also writes the element's opacity, so
// the elements must still exist at this point.
SignWheelGame::~SignWheelGame()
{
    stopPulse(pulse_, winHalo);
    stopPulse(haloPulse_, bonusAnim);
    unhookStep();
    client_.clock().cancel(restart_);
}

bool SignWheelGame::showing() const
{
    return client_.showing(screen());
}

// Sets the timing and the callbacks of the shared draw logic. The lock and the opening use the
// same second, kLockSecond, which openOrAskDraw and restart test too; changing one alone would let
// the board open after its lock.
void SignWheelGame::configureDraw()
{
    draw::DrawParams params;
    params.period = kPeriod;
    params.lockSecond = kLockSecond;
    params.leastSentAtLock = kLeastAtLock;
    params.openAbove = kLockSecond;
    params.freezeWhileWaiting = true;
    params.displayWhileWaiting = true;
    params.resyncWithinPeriod = true;
    params.colours = {
        {11, QColor(0xff0000)}, {26, QColor(0xffff00)}, {std::numeric_limits<int>::max(), QColor(0x33ff00)}};

    draw::DrawHooks hooks;
    hooks.display = [this](int, std::optional<QColor> colour) {
        showCountdown();
        if (colour && screen_.countdown)
            screen_.countdown->setColor(*colour);
    };
    // The countdown sound and the "No more bets." text come only while the board holds no stake,
    // and not at second 0.
    hooks.lastSecond = [this](int s) {
        if (s > 0 && board.totalBet == 0) {
            client_.sounds().fortune_timer_snd.play();
            board.infoText().setText(QStringLiteral("No more bets."));
        }
    };
    hooks.lock = [this] { lock(); };
    hooks.close = [this] { closeGame(); };

    draw::DrawRequest::Hooks request;
    request.result = [this](net::ApiReply &reply) { return readResult(reply); };
    // Only the status "blocked" sends the player to the login screen; a different or absent status
    // closes the game.
    request.otherStatus = [this](net::ApiReply &reply) {
        if (reply.value(QStringLiteral("status")).toString() == QLatin1String("blocked"))
            logout();
        else
            closeGame();
    };
    wireDraw(params, std::move(hooks), std::move(request), {false, false});
}

void SignWheelGame::resetStartValues()
{
    TwelveGame::resetStartValues();
    board.resetStartValues();
    round.reset();
    rotationWait = false;
    betInFlight = false;
}

// Puts the screen back to its state before a first spin. The first spin of a visit starts at speed
// 2 with a limit of 10; showResult lowers both for the later ones.
void SignWheelGame::setup()
{
    // A restart scheduled in an earlier visit compares its saved number with this one and then
    // does nothing.
    ++visit_;
    TwelveGame::setup();
    screen_.countdown->setColor(QColor(0x33ff00));
    board.setup();
    moves = SpinPhase::SpeedUp;
    speed = 2;
    maxSpeed = 10;
    gotSpin = false;
    betInFlight = false;
    drawRequest_.reset();
    rotationWait = false;
    round.reset();
    stopCoins();
    for (scene::Element *c : winCoins)
        if (c)
            c->setVisible(false);
    board.initialise();
    hideWinAnim();
    bonusAnim->setLook(1);
    bonusAnim->setVisible(false);
    bonusWindow->setLook(1);
    bonusWindow->setVisible(false);
    // The window's set-up first: it disarms an info button that the board's opening arms, and
    // the entry may open the board.
    info_->setup();
    entry();
}

// Chooses how a visit begins. Without a stake already sent the board opens or the draw is asked
// for. With one, the stakes are laid on the closed board, and then either an untaken win is
// offered or, late in the period, the result is requested.
void SignWheelGame::entry()
{
    buildHistory();
    setWheelAt(winPosition);
    games::GameScreen::set(screen_.drawTime, table().drawTimePrefix + nextDrawTime);
    const int left = drawClock_.time_remaining;
    if (totalLastBet == 0) {
        openOrAskDraw();
        return;
    }
    // Set so that purchaseTicket refuses to send the restored stakes a second time.
    board.alreadyPlacedBet = true;
    board.restore(totalLastBet, allBets);
    // An untaken win goes before the draw: no result is requested, and periodEnd starts no spin
    // while takeActive is set.
    if (take != 0) {
        board.takeActive = true;
        board.totalWin = take;
        board.winText().setText(ui::plainNumber(take));
        board.showTake();
    } else if (left <= games::StakeBoard::kDrawAtEntry) {
        requestDraw();
    }
}

void SignWheelGame::openBoard()
{
    board.infoText().setText(QStringLiteral("Place your bets."));
    board.open();
    client_.sounds().place_your_bets.play();
}

void SignWheelGame::tick()
{
    drawClock_.tick();
}

// Stakes of at least 5 that were not yet sent go out as a ticket at the lock. The close afterwards
// covers the paths where no ticket is posted, for instance an empty board or a bet already placed.
void SignWheelGame::lock()
{
    if (!betInFlight && board.totalBet >= kLeastAtLock)
        purchaseTicket();
    board.close();
    client_.sounds().no_more_bets.play();
}

// The spin starts even when no result has arrived; the wheel then keeps turning at full speed
// until readResult sets gotSpin. With a win still to be taken the whole spin is left out.
void SignWheelGame::periodEnd()
{
    // Off the screen the period end only renews the clock.
    if (showing() && !board.takeActive) {
        if (!round.resultIn()) {
            rotationWait = true;
            // A draw milestone that was skipped leaves no chain to bring the result.
            if (!drawRequest_.inFlight && !drawRequest_.waiting())
                requestDraw();
        }
        startSpin();
    }
    drawClock_.nextPeriod();
}

void SignWheelGame::purchaseTicket()
{
    // Refuses a second post while one is running, an empty board, an untaken win and a draw that
    // already has its bet. Both the Bet control and the lock come through here, so the guard has
    // to cover both.
    if (betInFlight || board.totalBet < 1 || board.takeActive || board.alreadyPlacedBet)
        return;
    // Marked before the post goes out, so a lock that falls before the reply cannot send the same
    // stakes again.
    board.alreadyPlacedBet = true;
    board.infoText().setText(QString());
    board.close();
    // The stakes are read after the board was closed, so close() must leave the cells and the
    // total as they are.
    net::Fields fields{{QStringLiteral("bet_values"), board.betValues()},
                       {QStringLiteral("current_balance"), net::formatMoney(client_.session.game_balance)},
                       {QStringLiteral("total_bet"), net::formatMoney(board.totalBet)}};
    draw::BetHooks hooks;
    hooks.accepted = [this](net::ApiReply &reply) {
        const QString id = net::ticketId(reply, QStringLiteral("unique_id"));
        if (!reply.ok())
            return false;
        board.infoText().setText(variant_.acceptedText + id);
        client_.sounds().ticket1.play();
        return true;
    };
    hooks.expired = [this] { client_.show(context::ScreenId::Login); };
    hooks.otherStatus = [this] { logout(); };
    hooks.close = [this] { closeGame(); };
    draw::postBet(client_, identity(), fields, betInFlight, std::move(hooks));
}

void SignWheelGame::requestDraw()
{
    drawRequest_.renew();
}

// Reads every field into a local and asks reply.ok() once before storing anything, so a reply with
// a bad field leaves the previous draw's values whole. The sign must be 0 to 11 and the bonus at
// least 1.
bool SignWheelGame::readResult(net::ApiReply &reply)
{
    const double credit = net::amount(reply, QStringLiteral("credit"));
    const int sign = net::wholeIn(reply, QStringLiteral("winNumber"), 0, 11);
    const qint64 play = table().showsDrawNumber ? net::drawNumber(reply, QStringLiteral("game_play")) : 0;
    const QString next = net::drawTime(reply, QStringLiteral("next_draw"), 5);
    const int bonusOf = net::wholeIn(reply, QStringLiteral("bonus"), 1, net::kAnyWhole);
    const double won = net::amount(reply, QStringLiteral("won"));
    const TwelveHistories last = readHistories(reply);
    if (!reply.ok())
        return false;
    round.resultArrived();
    client_.session.game_balance = ui::cents(credit);
    winPosition = sign;
    gameCount = play;
    nextDrawTime = next;
    bonus = bonusOf;
    totalWinOfDraw = ui::cents(won);
    // Takes effect only at full speed. A result that comes before that is picked up through
    // round.resultIn() when the wheel reaches its limit.
    gotSpin = true;
    rotationWait = false;
    history = last.history;
    historyTime = last.times;
    historyBonus = last.bonuses;
    return true;
}

void SignWheelGame::setWheelAt(int position)
{
    // The clamp keeps the array access in range: a position of -1 shows sign 0, and 12 shows sign
    // 11.
    wheel->setAngle(variant_.angles[std::clamp(position, 0, 11)]);
}

void SignWheelGame::playWinAnim()
{
    // Set before the tween so that the animation does not appear at full size first. OutBack
    // passes slightly beyond 1 before it settles there.
    winAnim->setScale(0.4);
    client_.clock().tween(winAnim, kWinPopMs, 0.4, 1, QEasingCurve::OutBack,
                          [this](double s) { winAnim->setScale(s); });
    startPulse(pulse_, winHalo);
}

void SignWheelGame::startPulse(platform::CallId &hook, scene::Element *element)
{
    // Removes an earlier pulse first, so one hook never has two steps writing the same opacity.
    stopPulse(hook, element);
    platform::Clock &clock = client_.clock();
    const qint64 from = clock.now();
    hook = clock.addStep(
        [element, &clock, from] {
            // The phase counts from the start of the pulse: at 0 ms the cosine is 1 and the
            // opacity 1, at 500 ms it is -1 and the opacity 0.45, at 1000 ms it is full again.
            const double t = 2 * std::numbers::pi * double(clock.now() - from) / 1000;
            element->setAlpha(0.725 + 0.275 * std::cos(t));
        },
        element);
}

// May be called with no pulse running or with a null element. The opacity goes back to 1, since
// the pulse can stop at a dim moment.
void SignWheelGame::stopPulse(platform::CallId &hook, scene::Element *element)
{
    if (hook)
        client_.clock().removeStep(hook);
    hook = 0;
    if (element)
        element->setAlpha(1);
}

void SignWheelGame::playCoins()
{
    for (std::size_t k = 0; k < winCoins.size(); ++k) {
        scene::Element *c = winCoins[k];
        if (!c)
            continue;
        c->setLook(1);
        c->setVisible(true);
        // All coins start together and differ in duration: 700, 850, 1000 and 1150 ms, so they
        // come to rest one after the other.
        const int ms = kCoinDropMs + 150 * int(k);
        client_.clock().tween(c, ms, kWinCoinsTop - 60, kWinCoinsTop, QEasingCurve::OutBounce,
                              [c](double y) { c->setY(y); });
        client_.clock().tween(c, ms, -360, 0, QEasingCurve::OutCubic, [c](double a) { c->setAngle(a); });
    }
}

// Touches only coins that are still moving and neither hides them nor changes their look; setup
// and stopAll do that themselves.
void SignWheelGame::stopCoins()
{
    for (scene::Element *c : winCoins) {
        if (!c || client_.clock().runningTweens(c) == 0)
            continue;
        // A coin stopped in its fall goes to its rest.
        client_.clock().stopTweensOf(c);
        c->setY(kWinCoinsTop);
        c->setAngle(0);
    }
}

void SignWheelGame::hideWinAnim()
{
    // The tween must stop before the scale is set, or its next step would overwrite the 1.
    client_.clock().stopTweensOf(winAnim);
    stopPulse(pulse_, winHalo);
    winAnim->setScale(1);
    winAnim->setLook(1);
    if (winIcon)
        winIcon->setLook(1);
    if (winGlow)
        winGlow->setLook(1);
    winAnim->setVisible(false);
}

// Clears what the last result left on the screen and hooks the turning step. The draw time stays
// empty until restart or takeReplied writes the next one.
void SignWheelGame::startSpin()
{
    if (variant_.hidesInfoAtSpin)
        info_->hide();
    games::GameScreen::set(screen_.drawTime, QString());
    hideWinAnim();
    bonusAnim->setLook(2);
    bonusAnim->setVisible(true);
    startPulse(haloPulse_, bonusAnim);
    bonusWindow->setLook(1);
    bonusWindow->setVisible(false);
    client_.sounds().stopAll();
    client_.sounds().joker_drum6.play();
    round.startSpin();
    // The test keeps a single step hooked; two would turn the wheel at twice the speed.
    if (!step_)
        step_ = client_.clock().addStep([this] { spinStep(); });
}

// Runs on each clock step: turns the wheel, raises the speed up to the limit, and once the result
// is known at full speed hands the wheel to the landing tween.
void SignWheelGame::spinStep()
{
    if (moves == SpinPhase::FullSpeed && gotSpin) {
        // The step is unhooked before the tween begins, since both write the wheel's angle.
        unhookStep();
        moves = SpinPhase::Landing;
        // What the wheel shows is fixed here: a reply during the landing cannot change it.
        landingSign = winPosition;
        landingBonus = bonus;
        landingWin = totalWinOfDraw;
        // The result is used up here, so it cannot count as the result of the next draw.
        round.forget();
        gotSpin = false;
        const double from = wheel->angle();
        client_.clock().tween(
            wheel, kLandingMs, from, landingTarget(variant_.angles[landingSign]), QEasingCurve::OutCubic,
            [this](double a) { wheel->setAngle(a); }, [this] { landed(); });
        return;
    }
    wheel->setAngle(wheel->angle() + speed);
    if (moves == SpinPhase::SpeedUp) {
        // From 2 to 10 this takes 16 steps, and from 1 to 3, as showResult sets it, 4 steps.
        speed += 0.5;
        if (speed >= maxSpeed) {
            moves = SpinPhase::FullSpeed;
            gotSpin = round.resultIn();
        }
    }
}

void SignWheelGame::landed()
{
    // Off the screen the landing ends without a result and the phase stays Landing; setup puts the
    // spin state back.
    if (!showing())
        return;
    unhookStep();
    client_.clock().stopTweensOf(wheel);
    client_.sounds().stopAll();
    client_.sounds().for_wheel_end_snd.play();
    showResult();
}

// Shows the values fixed at the start of the landing, then divides: a win waits for the take,
// while a draw without one schedules the restart. At the end the spin state is made ready for the
// next period.
void SignWheelGame::showResult()
{
    if (!showing())
        return;
    stopPulse(haloPulse_, bonusAnim);
    bonusAnim->setVisible(false);
    bonusAnim->setLook(1);
    bonusWindow->setScale(0.2);
    // Bonuses 1 to 5 have their own look; with a bonus of 7, say, the window shows look 1.
    bonusWindow->setLook(landingBonus >= 1 && landingBonus <= kBonusLooks ? landingBonus : 1);
    bonusWindow->setVisible(true);
    client_.clock().tween(bonusWindow, kBonusGrowMs, 0.2, 1, QEasingCurve::OutCubic,
                          [this](double s) { bonusWindow->setScale(s); });
    // Signs count from 0 and looks from 1, so sign 0 shows look 1.
    if (winIcon)
        winIcon->setLook(landingSign + 1);
    if (winGlow)
        winGlow->setLook(2);
    winAnim->setLook(2);
    winAnim->setVisible(true);
    playWinAnim();
    board.showWinning(landingSign);
    board.totalWin = landingWin;
    board.winText().setText(ui::plainNumber(landingWin));
    board.takeActive = false;
    board.alreadyPlacedBet = false;
    // Called while the stakes are still on the board; restart and takeReplied clear them later.
    board.setRebet();
    if (landingWin > 0) {
        board.showWin(landingWin);
        board.takeActive = true;
        board.showTake();
    } else {
        client_.clock().cancel(restart_);
        // The visit number is captured by value, so leaving and entering the screen again within
        // the 3 seconds makes the callback do nothing.
        const int visit = visit_;
        restart_ = client_.clock().callLater(kRestartMs, [this, visit] {
            restart_ = 0;
            if (visit == visit_)
                restart();
        });
    }
    if (landingBonus > 1)
        playCoins();
    moves = SpinPhase::SpeedUp;
    speed = 1;
    gotSpin = false;
    maxSpeed = 3;
    rotationWait = false;
    round.spinStopped();
}

bool SignWheelGame::restartPending() const
{
    return restart_ != 0 && client_.clock().isPending(restart_);
}

// Begins the next draw after a result without a win. It first cancels a pending call, so a direct
// call is not followed by a second restart that would raise the draw number again.
void SignWheelGame::restart()
{
    client_.clock().cancel(restart_);
    restart_ = 0;
    if (!showing())
        return;
    if (!variant_.signedWin)
        hideWinAnim();
    if (table().showsDrawNumber) {
        // readResult stored the number of the finished draw: after draw 41 this stores and shows
        // 42. The take shows the same number without storing it.
        ++gameCount;
        games::GameScreen::set(screen_.drawNumber, table().drawNumberPrefix + QString::number(gameCount));
    }
    games::GameScreen::set(screen_.drawTime, table().drawTimePrefix + nextDrawTime);
    buildHistory();
    board.resetValues();
    if (drawClock_.time_remaining > kLockSecond)
        openBoard();
}

void SignWheelGame::takeWin()
{
    // Hidden before the post so that a second press cannot send another take.
    board.hideTake();
    postTake();
}

// As in readResult, nothing changes until all fields have passed reply.ok(). Afterwards the win is
// cleared, the wheel and the history follow the reply, and the board opens if enough time is left.
bool SignWheelGame::takeReplied(net::ApiReply &reply)
{
    const double credit = net::amount(reply, QStringLiteral("credit"));
    const int sign = net::wholeIn(reply, QStringLiteral("win_position"), 0, 11);
    const QString next = net::drawTime(reply, QStringLiteral("next_draw"), 5);
    const TwelveHistories last = readHistories(reply);
    if (!reply.ok())
        return false;
    board.infoText().setText(QStringLiteral("Win Added Successfully"));
    client_.session.game_balance = ui::cents(credit);
    board.resetValues();
    if (!variant_.signedWin)
        hideWinAnim();
    board.takeActive = false;
    board.alreadyPlacedBet = false;
    board.hideWin();
    // A result kept through the take is stale: the next period end must not spin it.
    round.forget();
    gotSpin = false;
    winPosition = sign;
    history = last.history;
    historyTime = last.times;
    historyBonus = last.bonuses;
    nextDrawTime = next;
    buildHistory();
    setWheelAt(winPosition);
    games::GameScreen::set(screen_.drawTime, table().drawTimePrefix + nextDrawTime);
    if (table().showsDrawNumber)
        games::GameScreen::set(screen_.drawNumber, table().drawNumberPrefix + QString::number(gameCount + 1));
    // Comes last because the board may open here: takeActive and alreadyPlacedBet must already be
    // false, or purchaseTicket would refuse the new stakes.
    openOrAskDraw();
    return true;
}

void SignWheelGame::openOrAskDraw()
{
    if (drawClock_.time_remaining > kLockSecond) {
        openBoard();
        return;
    }
    board.close();
    if (drawClock_.time_remaining <= games::StakeBoard::kDrawAtEntry)
        requestDraw();
}

// Hides every icon first, so entries of a longer earlier list do not linger. For the history 3,
// -1, 7 the row shows two icons at x 0 and 60 with width 120, while the slots show the first and
// third and leave the second hidden.
void SignWheelGame::buildHistory()
{
    for (scene::Element *icon : historyIcons)
        icon->setVisible(false);
    if (variant_.history == HistoryForm::Slots) {
        // Slot i stands for entry i, shown or not; entries after the tenth are not shown.
        for (int i = 0; i < std::min<int>(history.size(), kHistoryIcons); ++i) {
            if (history[i] >= 0 && history[i] <= 11)
                showHistoryEntry(*historyIcons[i], i);
        }
        return;
    }
    // One icon per entry that names a sign, in list order, each kHistoryPitch to the right.
    std::size_t shown = 0;
    for (int i = 0; i < history.size(); ++i) {
        if (history[i] < 0 || history[i] > 11)
            continue;
        // Icons are made only when the row needs more than it has, and are reused afterwards; the
        // vector does not shrink.
        if (shown == historyIcons.size())
            historyIcons.push_back(
                makeHistoryIcon(*historyList, variant_.board.prefix + QStringLiteral("history_icons_%1").arg(shown),
                                QPointF(shown * kHistoryPitch, 0)));
        // Passes the list index i rather than the icon's index, so that time and bonus still match
        // after skipped entries.
        showHistoryEntry(*historyIcons[shown++], i);
    }
    historyList->setSize(QSizeF(shown * kHistoryPitch, historyList->size().height()));
    historyList->setX(0);
}

// The caller must have checked that the entry names a sign from 0 to 11. The slot must contain
// "his_time" and "bns", since both are used without a null test.
void SignWheelGame::showHistoryEntry(scene::Element &slot, int entry)
{
    scene::Element *picture = variant_.history == HistoryForm::Slots
                                  ? scene::find(&slot, variant_.board.prefix + QStringLiteral("symbol"))
                                  : &slot;
    picture->setLook(history[entry] + 1);
    const QString time = entry < historyTime.size() ? historyTime[entry] : QString();
    // A bonus list shorter than the history counts as bonus 1, shown as "N". A 3 shows as "3X",
    // and values below 1 show nothing.
    const int b = entry < historyBonus.size() ? historyBonus[entry] : 1;
    scene::findAs<scene::TextField>(&slot, QStringLiteral("his_time"))->setText(time);
    scene::findAs<scene::TextField>(&slot, QStringLiteral("bns"))
        ->setText(b == 1  ? QStringLiteral("N")
                  : b < 1 ? QString()
                          : QString::number(b) + QLatin1Char('X'));
    slot.setVisible(true);
}

void SignWheelGame::unhookStep()
{
    if (step_)
        client_.clock().removeStep(step_);
    step_ = 0;
}

// Ends everything that could still act after the screen is left: tweens, pulses, the spin step,
// the restart, the draw polling and the clock. Phase, speed and gotSpin stay as they are until
// setup.
void SignWheelGame::stopAll()
{
    info_->removeCalendars();
    if (variant_.history == HistoryForm::Row) {
        for (scene::Element *icon : historyIcons)
            icon->setVisible(false);
    }
    client_.clock().stopTweensOf(wheel);
    client_.clock().stopTweensOf(bonusWindow);
    client_.clock().cancel(restart_);
    restart_ = 0;
    stopCoins();
    for (scene::Element *c : winCoins)
        if (c)
            c->setLook(1);
    hideWinAnim();
    stopPulse(haloPulse_, bonusAnim);
    unhookStep();
    drawRequest_.stopWait();
    drawClock_.stop();
    board.close();
    board.hideTake();
    round.reset();
    client_.sounds().stopAll();
}

void SignWheelGame::leave()
{
    // Runs before the base class leaves, so the game's own callbacks and sounds are stopped by
    // then.
    stopAll();
    TwelveGame::leave();
}

void SignWheelGame::logout()
{
    client_.show(context::ScreenId::Login);
}

} // namespace games::twelve
