#include "support/screen_states.h"

#include "devserver/c120_calls.h"
#include "devserver/games.h"
#include "devserver/rd_calls.h"
#include "devserver/zz_calls.h"
#include "games/zr_play.h"
#include "games/tst_vz_support.h"
#include "games/zd_game_fixture.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "games/twelve/dz_game.h"
#include "scene/element.h"
#include "support/game_player.h"
#include "ui/info_window.h"

namespace {

using StateFn = std::function<bool(ClientFixture &)>;

bool rememberedLogin(ClientFixture &f)
{
    if (!f.press(QStringLiteral("remember_btn")) || !f.login())
        return false;
    f.restart();
    return true;
}

bool lobby(ClientFixture &f)
{
    f.server.setWelcome(QStringLiteral("Welcome to tavroplay! Draws run around the clock: Zirere Zozoze every two "
                                       "minutes, every other game every minute. Good luck at the tables."));
    return f.login();
}

// A game's screen after its start from the lobby, three seconds into its clock.
StateFn gameScreen(context::ScreenId id)
{
    return [id](ClientFixture &f) {
        GamePlayer p(f, id);
        if (!p.enterNow())
            return false;
        f.clock.advance(3000);
        return true;
    };
}

devserver::PeriodCalls &serverCalls(ClientFixture &f, context::ScreenId id)
{
    if (id == context::ScreenId::ZirereZozoze)
        return f.server.zirereZozoze();
    if (id == context::ScreenId::RiruriDeveva)
        return f.server.riruriDeveva();
    return f.server.card120();
}

// ---- Zirere Zozoze

games::stepped::ZirereZozoze &zirere(ClientFixture &f)
{
    return *static_cast<games::stepped::ZirereZozoze *>(f.client->game(context::ScreenId::ZirereZozoze));
}

// A coin chosen, then one press on a cell of the board (its hundreds window shown first).
bool zzStake(ClientFixture &f, ui::BetCell &cell, int coin, int window = -1)
{
    games::stepped::ZzBoard &b = zirere(f).tripple_board;
    return f.press(b.coin(coin)) && (window < 0 || f.press(b.tab(window))) && f.press(cell);
}

// Screen 4 with stakes on singles, doubles, a double row, a triple column and the tooltip shown.
bool zirereStaked(ClientFixture &f)
{
    if (!gameScreen(context::ScreenId::ZirereZozoze)(f))
        return false;
    games::stepped::ZzBoard &b = zirere(f).tripple_board;
    const bool ok = zzStake(f, b.single(3), 5) && f.press(b.single(7)) && f.press(b.coin(20))
                    && f.hold(b.doubleCell(42), 130) && f.hold(b.rowBar(games::stepped::ZzBoard::kDouble, 8), 80)
                    && f.press(b.tab(3)) && f.press(b.coin(10)) && f.hold(b.columnBar(3, 5), 80)
                    && f.press(b.triple(3, 27));
    f.hover(b.triple(3, 5));
    return ok;
}

// Screen 4 entered with stakes already sent for the draw and a win not yet taken.
bool zirerePendingWin(ClientFixture &f)
{
    devserver::Games &games = f.server.games();
    const qint64 uid = f.server.account(ClientFixture::kUser)->uid;
    const QString id = QStringLiteral("17");
    games.placeStakes(
        uid, id,
        {games.draws(id).currentDraw(),
         {{QStringLiteral("single_bets"), {0, 0, 5}}, {QStringLiteral("tripple_bets3"), {0, 0, 0, 0, 0, 30}}},
         35});
    games.setUntakenWin(uid, id, 900);
    return gameScreen(context::ScreenId::ZirereZozoze)(f);
}

// The pointer off the board and Zirere Zozoze's clock run to its period end, where its spin
// starts.
bool zzToThePeriodEnd(ClientFixture &f, GamePlayer &zz)
{
    f.moveAway();
    return zz.runTo(1, 1000) && zz.run(1000, 1000) && zirere(f).round.spinning();
}

// The 237 animation steps of a spin started now.
bool zzRunSpin(GamePlayer &zz)
{
    return zz.run(237 * 1000 / platform::Clock::kStepsPerSecond + 10, 100000);
}

// Zirere Zozoze through one draw with stakes on the board, up to `until`: the spin half run, the
// win with its take armed (the drawn number staked), or the board reopened after a losing draw.
enum class ZzMoment { Spin, Win, Lost };
StateFn zirereZozozeDraw(ZzMoment until)
{
    return [until](ClientFixture &f) {
        GamePlayer zz(f, context::ScreenId::ZirereZozoze);
        if (!zz.enter(40))
            return false;
        games::stepped::ZzBoard &b = zirere(f).tripple_board;
        const int n = zz.comingResult();
        const int staked = until == ZzMoment::Lost ? (n + 531) % 1000 : n;
        if (!zzStake(f, b.triple(staked / 100, staked % 100), 20, staked / 100)
            || !zzStake(f, b.single(staked % 10), 50) || !zzStake(f, b.doubleCell((staked + 11) % 100), 10)
            || !zzStake(f, b.single((staked + 3) % 10), 5) || !f.press(b.tab(staked / 100)))
            return false;
        if (!zzToThePeriodEnd(f, zz))
            return false;
        if (until == ZzMoment::Spin) {
            f.clock.advance(4200);
            return true;
        }
        if (!zzRunSpin(zz))
            return false;
        f.clock.advance(600);
        return until == ZzMoment::Win ? b.takeActive : b.isOpen();
    };
}

// Zirere Zozoze after three draws of one visit: a win taken, a losing draw and a bet sent for
// the coming draw; then its information window opened on a tab, or with a picker open.
enum class ZzInfo { Summary, Results, Rules, Picker };
StateFn zirereZozozeInfoTab(ZzInfo shown)
{
    return [shown](ClientFixture &f) {
        GamePlayer zz(f, context::ScreenId::ZirereZozoze);
        if (!zz.enter(40))
            return false;
        games::stepped::ZirereZozoze &g = zirere(f);
        games::stepped::ZzBoard &b = g.tripple_board;
        const devserver::DrawSchedule &s = zz.schedule();
        const qint64 first = s.currentDraw();
        const int won = s.result(first);
        auto throughTheDraw = [&] { return zzToThePeriodEnd(f, zz) && zzRunSpin(zz); };
        if (!zzStake(f, b.triple(won / 100, won % 100), 10, won / 100) || !zzStake(f, b.single((won + 4) % 10), 5)
            || !throughTheDraw() || !b.takeActive || !f.press(QStringLiteral("take_btn")) || !f.settle())
            return false;
        const int lost = (s.result(first + 1) + 500) % 1000;
        if (!zzStake(f, b.triple(lost / 100, lost % 100), 20, lost / 100)
            || !zzStake(f, b.doubleCell((lost + 37) % 100), 5) || !throughTheDraw() || b.takeActive)
            return false;
        if (!zzStake(f, b.single(3), 50) || !zz.runTo(10, 1000) || !f.press(QStringLiteral("triple_info_btn"))
            || !f.settle())
            return false;
        ui::InfoWindow &w = g.info();
        switch (shown) {
        case ZzInfo::Summary:
            return w.summaryRows().size() == 3;
        case ZzInfo::Results:
            return f.press(QStringLiteral("result_btn")) && f.settle() && w.resultRows().size() >= 2;
        case ZzInfo::Rules:
            return f.press(QStringLiteral("rules_btn")) && w.rulesWindow().isVisible();
        case ZzInfo::Picker:
            return f.press(w.opener(ui::InfoWindow::Picker::SummaryFrom))
                   && w.openPicker(ui::InfoWindow::Picker::SummaryFrom) != nullptr;
        }
        return false;
    };
}

// ---- Riruri Deveva

games::stepped::RiruriDeveva &riruri(ClientFixture &f)
{
    return *static_cast<games::stepped::RiruriDeveva *>(f.client->game(context::ScreenId::RiruriDeveva));
}

bool rdStake(ClientFixture &f, ui::BetCell &cell, int coin)
{
    return f.press(riruri(f).board.coin(coin)) && f.press(cell);
}

// The board open with more than 11 seconds left.
bool riruriEmpty(ClientFixture &f)
{
    GamePlayer rd(f, context::ScreenId::RiruriDeveva);
    return rd.enter(48) && rd.run(2500);
}

// Stakes on both rows, on single numbers and by a header, with the tooltip of a number.
bool riruriStaked(ClientFixture &f)
{
    GamePlayer rd(f, context::ScreenId::RiruriDeveva);
    if (!rd.enter(45) || !rd.run(2500))
        return false;
    games::stepped::RdBoard &b = riruri(f).board;
    const bool ok = rdStake(f, b.bSingle(3), 5) && rdStake(f, b.aSingle(7), 5) && rdStake(f, b.aSingle(0), 40)
                    && rdStake(f, b.doubleCell(42), 20) && f.press(b.doubleCell(42)) && rdStake(f, b.doubleCell(5), 100)
                    && f.press(b.coin(10)) && f.hold(b.rowHeader(8), 80);
    f.hover(b.doubleCell(42));
    return ok && b.totalBet > 0;
}

// The wheels half way through their slow phase, the first one about to stop.
bool riruriSpinning(ClientFixture &f)
{
    GamePlayer rd(f, context::ScreenId::RiruriDeveva);
    if (!rd.enter(14))
        return false;
    games::stepped::RdBoard &b = riruri(f).board;
    if (!rdStake(f, b.doubleCell(27), 10) || !rdStake(f, b.bSingle(5), 5))
        return false;
    f.moveAway();
    for (int i = 0; i < 400; ++i) {
        if (!rd.run(100))
            return false;
        const games::stepped::SteppedSpin *spin = riruri(f).spinDriver().spin();
        if (riruri(f).spinDriver().running() && spin && spin->steps() >= 230)
            return true;
    }
    return false;
}

// A won draw: the wheels at rest, the markers and the winning cells shown, the take armed.
bool riruriWin(ClientFixture &f)
{
    GamePlayer rd(f, context::ScreenId::RiruriDeveva);
    if (!rd.enter(20))
        return false;
    const int n = rd.comingResult();
    games::stepped::RdBoard &b = riruri(f).board;
    if (!rdStake(f, b.doubleCell(n), 10) || !rdStake(f, b.aSingle(n % 10), 5)
        || !rdStake(f, b.bSingle((n / 10 + 3) % 10), 5))
        return false;
    f.moveAway();
    for (int i = 0; i < 400; ++i) {
        if (!rd.run(100))
            return false;
        if (riruri(f).board.takeActive)
            return rd.run(700);
    }
    return false;
}

// ---- Card 120

games::stepped::Card120 &card120(ClientFixture &f)
{
    return *static_cast<games::stepped::Card120 *>(f.client->game(context::ScreenId::Card120));
}

QString drawnCard(const GamePlayer &p)
{
    return devserver::Card120Calls::nameOf(p.comingResult()).mid(2).toLower();
}

// Screen 6 with groups, a single card and a code row staked, up to `until`: the board staked,
// the spin half run, or the win with its take armed (the drawn card's group staked).
enum class C120Moment { Staked, Spin, Win };
StateFn card120Draw(C120Moment until)
{
    return [until](ClientFixture &f) {
        GamePlayer p(f, context::ScreenId::Card120);
        if (!gameScreen(context::ScreenId::Card120)(f))
            return false;
        const bool ok = f.press(QStringLiteral("card120_coin_5")) && f.press(QStringLiteral("all") + drawnCard(p))
                        && f.press(QStringLiteral("allred")) && f.press(QStringLiteral("card120_coin_10"))
                        && f.press(QStringLiteral("alla2")) && f.press(QStringLiteral("pts4"));
        if (!ok || until == C120Moment::Staked)
            return ok;
        f.moveAway();
        const games::stepped::Card120 &game = card120(f);
        for (int t = 0; t < 70000 && !game.round.spinning(); t += 100) {
            if (!p.run(100))
                return false;
        }
        if (!game.round.spinning())
            return false;
        f.clock.advance(until == C120Moment::Spin ? 3500 : 10000);
        return until == C120Moment::Spin || (f.settle() && game.card120_board.takeActive);
    };
}

// ---- every phase of a stepped game's draw period

// Stakes beside the coming result, by real presses.
bool stakeToLose(ClientFixture &f, context::ScreenId id, const GamePlayer &p)
{
    const int n = p.comingResult();
    switch (id) {
    case context::ScreenId::ZirereZozoze: {
        const int k = (n + 531) % 1000;
        return zzStake(f, zirere(f).tripple_board.triple(k / 100, k % 100), 20, k / 100);
    }
    case context::ScreenId::RiruriDeveva:
        return rdStake(f, riruri(f).board.doubleCell((n + 37) % 100), 10);
    default:
        return f.press(QStringLiteral("card120_coin_10"))
               && f.press(drawnCard(p) == QStringLiteral("jc") ? QStringLiteral("allqd") : QStringLiteral("alljc"));
    }
}

enum class Phase { Locked, Requested, ResultLate, Lost, EnteredLate };

// A stepped game entered with 40 seconds left and staked beside the result, up to `phase`: the
// board locked with the bet sent, the draw asked for and answered "wait", the period ended with
// the result still out (the wait flag), the losing draw spun; or the game entered 8 s before
// its draw.
StateFn steppedPhase(context::ScreenId id, Phase phase)
{
    return [id, phase](ClientFixture &f) {
        GamePlayer p(f, id);
        if (phase == Phase::EnteredLate)
            return p.enter(8);
        if (phase == Phase::ResultLate)
            serverCalls(f, id).setResultDelayMs(5000);
        if (!p.enter(40) || !stakeToLose(f, id, p))
            return false;
        f.moveAway();
        switch (phase) {
        case Phase::Locked:
            return p.runTo(8);
        case Phase::Requested:
            return p.runTo(3) && !f.requests(QStringLiteral("win")).isEmpty();
        case Phase::ResultLate:
            return p.runTo(1) && p.run(2000);
        case Phase::Lost:
            return p.runTo(1) && p.run(12000);
        case Phase::EnteredLate:
            break;
        }
        return false;
    };
}

// Screen 8 with a suit group, a rank group and single cards staked.
bool twelveCardStaked(ClientFixture &f)
{
    return gameScreen(context::ScreenId::TwelveCard)(f) && f.press(QStringLiteral("dz_jokerCoin_10"))
           && f.press(QStringLiteral("hearts")) && f.press(QStringLiteral("dz_jokerCoin_5"))
           && f.press(QStringLiteral("kings")) && f.press(QStringLiteral("dz_jokerCoin_100"))
           && f.press(QStringLiteral("clubs_jack"));
}

// Screen 8 entered with stakes already sent for the draw and a win not yet taken.
bool twelveCardPendingWin(ClientFixture &f)
{
    devserver::Games &games = f.server.games();
    const qint64 uid = f.server.account(ClientFixture::kUser)->uid;
    const QString id = QStringLiteral("31");
    QList<double> details(19, 0);
    details[8] = 20;
    details[16] = 5;
    games.placeStakes(uid, id, {games.draws(id).currentDraw(), {{QStringLiteral("bet_details"), details}}, 25});
    games.setUntakenWin(uid, id, 220);
    return gameScreen(context::ScreenId::TwelveCard)(f);
}

// The 12-card cells in position order.
const QStringList kDzCards{"hearts_jack",   "hearts_queen", "hearts_king",   "spades_jack",
                           "spades_queen",  "spades_king",  "diamonds_jack", "diamonds_queen",
                           "diamonds_king", "clubs_jack",   "clubs_queen",   "clubs_king"};

// The 12-card game through one draw with the drawn card and a group staked, up to `until`: the
// wheels half way through their spin, or the win pop-up over the landed draw.
enum class DzMoment { Spin, WinPopup };
StateFn twelveCardDraw(DzMoment until)
{
    return [until](ClientFixture &f) {
        GamePlayer p(f, context::ScreenId::TwelveCard);
        if (!p.enter(20))
            return false;
        const auto *game =
            static_cast<const games::twelve::TwelveCard *>(f.client->game(context::ScreenId::TwelveCard));
        const QString card = kDzCards.at(p.comingResult());
        const bool staked = f.press(QStringLiteral("dz_jokerCoin_10")) && f.press(card)
                            && f.press(QStringLiteral("dz_jokerCoin_5")) && f.press(QStringLiteral("queens"));
        f.moveAway();
        if (!staked || !p.runTo(1, 1000))
            return false;
        for (int i = 0; i < 15 && !game->wheelsTurning(); ++i) {
            if (!p.run(1000, 1000))
                return false;
        }
        if (!game->wheelsTurning())
            return false;
        if (until == DzMoment::Spin)
            return p.run(3000, 1000 / platform::Clock::kStepsPerSecond);
        return p.run(games::twelve::dz::kInnerSpinMs + 5000, 1000)
               && f.element(QStringLiteral("dz_joker_popup"))->isVisible();
    };
}

// The 12-card game after a won draw taken and a ticket bought for the next, its information
// window opened on one of its tabs: 0 summary, 1 results, 2 rules.
StateFn twelveCardInfoTab(int tab)
{
    return [tab](ClientFixture &f) {
        GamePlayer p(f, context::ScreenId::TwelveCard);
        if (!p.enter(40))
            return false;
        auto *game = static_cast<games::twelve::TwelveCard *>(f.client->game(context::ScreenId::TwelveCard));
        const int n = p.comingResult();
        if (!f.press(QStringLiteral("dz_jokerCoin_10")) || !f.press(kDzCards[n]) || !f.press(kDzCards[(n + 4) % 12])
            || !f.press(QStringLiteral("dz_jokerBuy_btn")) || !f.settle())
            return false;
        // Taken once the showing arms Take, with time enough left for the board to open.
        for (int i = 0; i < 120 && !(game->dz_board.takeActive && game->dz_board.takeButton().look() == 1); ++i) {
            if (!p.runSeconds(1))
                return false;
        }
        if (!f.press(QStringLiteral("dz_jokerTake_btn")) || !f.settle() || !game->dz_board.isOpen())
            return false;
        if (!f.press(QStringLiteral("dz_jokerCoin_50")) || !f.press(QStringLiteral("kings"))
            || !f.press(QStringLiteral("dz_jokerBuy_btn")) || !f.settle()
            || !f.press(QStringLiteral("dz_joker_info_btn")) || !f.settle())
            return false;
        ui::InfoWindow &w = game->infoWindow();
        switch (tab) {
        case 0:
            return w.summaryRows().size() == 2;
        case 1:
            return f.press(QStringLiteral("result_btn")) && f.settle() && !w.resultRows().empty();
        default:
            return f.press(QStringLiteral("rules_btn")) && w.rulesWindow().isVisible();
        }
    };
}

// A sign wheel game through one draw with the drawn position and another staked, up to `until`:
// the board staked, the wheel turning, or the result with its win shown.
enum class ZdMoment { Staked, Spin, Result };
std::function<bool(ClientFixture &)> signWheelDraw(const SignRow &row, ZdMoment until)
{
    return [&row, until](ClientFixture &f) {
        ZdPlayer zd(f, row);
        if (!zd.enter(40))
            return false;
        const int sign = zd.schedule().result(zd.schedule().currentDraw());
        const bool staked = f.press(zd.named(QStringLiteral("coin_5")))
                            && f.press(zd.named(QStringLiteral("betpos%1").arg(sign)))
                            && f.press(zd.named(QStringLiteral("coin_10")))
                            && f.press(zd.named(QStringLiteral("betpos%1").arg((sign + 5) % 12)));
        if (!staked || until == ZdMoment::Staked)
            return staked;
        if (!zd.runTo(1) || !zd.run(1) || !zd.game().round.spinning())
            return false;
        if (until == ZdMoment::Spin) {
            f.clock.advance(1500);
            return true;
        }
        return zd.runSpin();
    };
}

// A sign wheel game's information window after one won draw has been taken: the summary with the
// ticket, the day's results or the rules page.
enum class SignInfo { Summary, Results, Rules };
StateFn signWheelInfo(const SignRow &row, SignInfo shown)
{
    return [&row, shown](ClientFixture &f) {
        ZdPlayer zd(f, row);
        if (!signWheelDraw(row, ZdMoment::Result)(f) || !zd.board().takeActive
            || !f.press(zd.named(QStringLiteral("take_btn"))) || !f.settle()
            || !f.press(zd.named(QStringLiteral("info_btn"))) || !f.settle())
            return false;
        ui::InfoWindow &w = zd.game().infoWindow();
        switch (shown) {
        case SignInfo::Summary:
            return !w.summaryRows().empty();
        case SignInfo::Results:
            return f.press(QStringLiteral("result_btn")) && f.settle() && !w.resultRows().empty();
        case SignInfo::Rules:
            return f.press(QStringLiteral("rules_btn")) && w.rulesWindow().isVisible();
        }
        return false;
    };
}

void addPhases(std::vector<ScreenState> &states, context::ScreenId id, bool lost)
{
    const QString prefix = QStringLiteral("game_") + gameRow(id).name;
    states.push_back({prefix + QStringLiteral("_entered_late"), steppedPhase(id, Phase::EnteredLate)});
    states.push_back({prefix + QStringLiteral("_locked"), steppedPhase(id, Phase::Locked)});
    states.push_back({prefix + QStringLiteral("_draw_requested"), steppedPhase(id, Phase::Requested)});
    states.push_back({prefix + QStringLiteral("_result_late"), steppedPhase(id, Phase::ResultLate)});
    if (lost)
        states.push_back({prefix + QStringLiteral("_lost"), steppedPhase(id, Phase::Lost)});
}

std::vector<ScreenState> makeStates()
{
    std::vector<ScreenState> states = {
        {QStringLiteral("login_empty"), [](ClientFixture &) { return true; }},
        {QStringLiteral("login_remembered"), rememberedLogin},
        {QStringLiteral("login_refused"),
         [](ClientFixture &f) { return f.submitLogin(ClientFixture::kUser, QStringLiteral("wrong")); }},
        {QStringLiteral("login_approval"),
         [](ClientFixture &f) {
             f.server.setAwaitingApproval(ClientFixture::kUser, true);
             return f.submitLogin();
         }},
        {QStringLiteral("login_update_offered"),
         [](ClientFixture &f) {
             f.server.setVersion(QStringLiteral("6.9"));
             return f.submitLogin() && f.element(QStringLiteral("version_available"))->isVisible();
         }},
        {QStringLiteral("lobby"), lobby},
        {QStringLiteral("lobby_password_panel"),
         [](ClientFixture &f) {
             return lobby(f) && f.press(QStringLiteral("changePwd"))
                    && f.type(QStringLiteral("crntpassword"), ClientFixture::kPassword)
                    && f.type(QStringLiteral("newpassword"), QStringLiteral("lucky7"))
                    && f.press(QStringLiteral("changepassword_btn"));
         }},
    };
    for (const GameRow &row : gameRows())
        states.push_back({QStringLiteral("game_") + row.name, gameScreen(row.screen)});
    const std::vector<ScreenState> crash = {
        {QStringLiteral("game_crash_connecting"),
         [](ClientFixture &f) {
             // The server holds its answer back, so the connect animation plays on.
             f.server.crash().hold();
             return gameScreen(context::ScreenId::Crash)(f)
                    && f.element(QStringLiteral("av_connect_anim"))->isVisible();
         }},
        {QStringLiteral("game_crash_betting"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             return p.enter() && p.stake(50, 3) && p.run(600);
         }},
        {QStringLiteral("game_crash_flight"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             p.server().scriptCrashPoint(12.5);
             return p.enter() && p.stake(100, 2) && p.run(30000 + 5300)
                    && p.game().mod == games::crash::CrashGame::Mod::fly;
         }},
        {QStringLiteral("game_crash_crashed"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             p.server().scriptCrashPoint(2.35);
             return p.enter() && p.stake(100, 1) && p.run(30000 + 2600)
                    && p.game().mod == games::crash::CrashGame::Mod::explode;
         }},
        {QStringLiteral("game_crash_info"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             return p.enter() && f.press(QStringLiteral("av_info_btn")) && f.settle();
         }},
    };
    states.insert(states.end(), crash.begin(), crash.end());
    const std::vector<ScreenState> drawn = {
        {QStringLiteral("game_zirere_zozoze_staked"), zirereStaked},
        {QStringLiteral("game_zirere_zozoze_pending_win"), zirerePendingWin},
        {QStringLiteral("game_riruri_deveva_empty"), riruriEmpty},
        {QStringLiteral("game_riruri_deveva_staked"), riruriStaked},
        {QStringLiteral("game_riruri_deveva_spinning"), riruriSpinning},
        {QStringLiteral("game_riruri_deveva_win"), riruriWin},
        {QStringLiteral("game_zirere_zozoze_spin"), zirereZozozeDraw(ZzMoment::Spin)},
        {QStringLiteral("game_zirere_zozoze_win"), zirereZozozeDraw(ZzMoment::Win)},
        {QStringLiteral("game_zirere_zozoze_lost"), zirereZozozeDraw(ZzMoment::Lost)},
        {QStringLiteral("game_zirere_zozoze_info_summary"), zirereZozozeInfoTab(ZzInfo::Summary)},
        {QStringLiteral("game_zirere_zozoze_info_results"), zirereZozozeInfoTab(ZzInfo::Results)},
        {QStringLiteral("game_zirere_zozoze_info_rules"), zirereZozozeInfoTab(ZzInfo::Rules)},
        {QStringLiteral("game_zirere_zozoze_info_picker"), zirereZozozeInfoTab(ZzInfo::Picker)},
        {QStringLiteral("game_card120_staked"), card120Draw(C120Moment::Staked)},
        {QStringLiteral("game_card120_spinning"), card120Draw(C120Moment::Spin)},
        {QStringLiteral("game_card120_win"), card120Draw(C120Moment::Win)},
        {QStringLiteral("game_zodiac_staked"), signWheelDraw(zodiacRow(), ZdMoment::Staked)},
        {QStringLiteral("game_zodiac_spinning"), signWheelDraw(zodiacRow(), ZdMoment::Spin)},
        {QStringLiteral("game_zodiac_result"), signWheelDraw(zodiacRow(), ZdMoment::Result)},
        {QStringLiteral("game_ziruv_staked"), signWheelDraw(ziruvRow(), ZdMoment::Staked)},
        {QStringLiteral("game_ziruv_spinning"), signWheelDraw(ziruvRow(), ZdMoment::Spin)},
        {QStringLiteral("game_ziruv_result"), signWheelDraw(ziruvRow(), ZdMoment::Result)},
        {QStringLiteral("game_zodiac_info_summary"), signWheelInfo(zodiacRow(), SignInfo::Summary)},
        {QStringLiteral("game_zodiac_info_results"), signWheelInfo(zodiacRow(), SignInfo::Results)},
        {QStringLiteral("game_zodiac_info_rules"), signWheelInfo(zodiacRow(), SignInfo::Rules)},
        {QStringLiteral("game_ziruv_info_summary"), signWheelInfo(ziruvRow(), SignInfo::Summary)},
        {QStringLiteral("game_ziruv_info_results"), signWheelInfo(ziruvRow(), SignInfo::Results)},
        {QStringLiteral("game_ziruv_info_rules"), signWheelInfo(ziruvRow(), SignInfo::Rules)},
        {QStringLiteral("game_twelve_card_staked"), twelveCardStaked},
        {QStringLiteral("game_twelve_card_pending_win"), twelveCardPendingWin},
        {QStringLiteral("game_twelve_card_spinning"), twelveCardDraw(DzMoment::Spin)},
        {QStringLiteral("game_twelve_card_win_popup"), twelveCardDraw(DzMoment::WinPopup)},
        {QStringLiteral("game_twelve_card_info_summary"), twelveCardInfoTab(0)},
        {QStringLiteral("game_twelve_card_info_results"), twelveCardInfoTab(1)},
        {QStringLiteral("game_twelve_card_info_rules"), twelveCardInfoTab(2)},
        {QStringLiteral("game_vide_zurovi_betting"), vzshots::betting},
        {QStringLiteral("game_vide_zurovi_spinning"), vzshots::spinning},
        {QStringLiteral("game_vide_zurovi_result"), vzshots::result},
        {QStringLiteral("game_vide_zurovi_balloons"), vzshots::balloons},
        {QStringLiteral("game_vide_zurovi_info_summary"), vzshots::info(0)},
        {QStringLiteral("game_vide_zurovi_info_results"), vzshots::info(1)},
        {QStringLiteral("game_vide_zurovi_info_rules"), vzshots::info(2)},
    };
    states.insert(states.end(), drawn.begin(), drawn.end());
    addPhases(states, context::ScreenId::ZirereZozoze, false);
    addPhases(states, context::ScreenId::RiruriDeveva, true);
    addPhases(states, context::ScreenId::Card120, true);
    return states;
}

} // namespace

const std::vector<ScreenState> &screenStates()
{
    static const std::vector<ScreenState> states = makeStates();
    return states;
}
