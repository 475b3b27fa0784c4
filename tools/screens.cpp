// tavroplay-screens OUTDIR: renders the stage of a client to one PNG per known state.
//
// Each state starts from a fresh client and development server (the end-to-end fixture of the
// tests), is brought about by pressing and typing as a player would, and is drawn at the design
// size of 1366 x 768. A new state is one more entry in the table in main().
#include "card120.h"
#include "games.h"
#include "games/crash_play.h"
#include "games/stepped/c120_game.h"
#include "games/tst_rd_support.h"
#include "games/zz_game_fixture.h"
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"
#include "ui/info_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

struct Shot {
    QString name;
    // Brings the state about; false when it could not.
    std::function<bool(ClientFixture &)> prepare;
};

bool render(ClientFixture &f, const QString &path)
{
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    f.client->stage().render(&painter, QRectF(image.rect()), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
    painter.end();
    return image.save(path);
}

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
std::function<bool(ClientFixture &)> gameScreen(const char *button)
{
    return [button](ClientFixture &f) {
        if (!f.login() || !f.press(QString::fromLatin1(button)) || !f.settle())
            return false;
        f.clock.advance(3000);
        return f.client->current() != ScreenId::Lobby;
    };
}

// Screen 4 with stakes on singles, doubles, a double row, a triple column and the tooltip shown.
bool zirereStaked(ClientFixture &f)
{
    if (!gameScreen("triple_chance_btn")(f))
        return false;
    auto in = [&](const QString &window, const QString &name) { return scene::find(f.element(window), name); };
    auto hold = [&](scene::Element *e, int ms) {
        e->trigger(scene::Event::Press);
        f.clock.advance(ms);
        e->trigger(scene::Event::Release);
    };
    const QString dbl = QStringLiteral("double_window"), w3 = QStringLiteral("tripple_window_3");
    bool ok = f.press(QStringLiteral("tripple_fun_coin_5")) && f.press(QStringLiteral("single_3"))
           && f.press(QStringLiteral("single_7")) && f.press(QStringLiteral("tripple_fun_coin_20"));
    hold(in(dbl, QStringLiteral("point_42")), 130);
    hold(in(dbl, QStringLiteral("tripple_row_8")), 80);
    ok = ok && f.press(QStringLiteral("tripple_select_3")) && f.press(QStringLiteral("tripple_fun_coin_10"));
    hold(in(w3, QStringLiteral("tripple_column_5")), 80);
    hold(in(w3, QStringLiteral("point_27")), 0);
    in(w3, QStringLiteral("point_5"))->trigger(scene::Event::Enter);
    return ok;
}

// Screen 4 entered with stakes already sent for the draw and a win not yet taken.
bool zirerePendingWin(ClientFixture &f)
{
    devserver::Games &games = f.server.games();
    const qint64 uid = f.server.account(ClientFixture::kUser)->uid;
    const QString id = QStringLiteral("17");
    games.placeStakes(uid, id,
                      {games.draws(id).currentDraw(),
                       {{QStringLiteral("single_bets"), {0, 0, 5}}, {QStringLiteral("tripple_bets3"), {0, 0, 0, 0, 0, 30}}},
                       35});
    games.setUntakenWin(uid, id, 900);
    return gameScreen("triple_chance_btn")(f);
}

// Zirere Zozoze through one draw with stakes on the board, up to `until`: the spin half run, the
// win with its take armed (the drawn number staked), or the board reopened after a losing draw.
enum class ZzMoment { Spin, Win, Lost };
std::function<bool(ClientFixture &)> zirereZozozeDraw(ZzMoment until)
{
    return [until](ClientFixture &f) {
        ZzPlayer zz(f);
        if (!zz.enter(40))
            return false;
        ZzBoard &b = zz.board();
        const int n = zz.schedule().result(zz.schedule().currentDraw());
        const int staked = until == ZzMoment::Lost ? (n + 531) % 1000 : n;
        zz.stake(b.triple(staked / 100, staked % 100), 20);
        zz.stake(b.single(staked % 10), 50);
        zz.stake(b.doubleCell((staked + 11) % 100), 10);
        zz.stake(b.single((staked + 3) % 10), 5);
        b.tripple_select_fn(staked / 100);
        if (!zz.runTo(1) || !zz.run(1) || !zz.game().round.spinning())
            return false;
        if (until == ZzMoment::Spin) {
            f.clock.advance(4200);
            return true;
        }
        if (!zz.runSpin())
            return false;
        f.clock.advance(600);
        return until == ZzMoment::Win ? b.takeActive : b.isOpen();
    };
}

// Zirere Zozoze after three draws of one visit: a win taken, a losing draw and a bet sent for
// the coming draw; then its information window opened on a tab, or with a picker open.
enum class ZzInfo { Summary, Results, Rules, Picker };
std::function<bool(ClientFixture &)> zirereZozozeInfo(ZzInfo shown)
{
    return [shown](ClientFixture &f) {
        ZzPlayer zz(f);
        if (!zz.enter(40))
            return false;
        ZzBoard &b = zz.board();
        const devserver::DrawSchedule &s = zz.schedule();
        const qint64 first = s.currentDraw();
        const int won = s.result(first);
        zz.stake(b.triple(won / 100, won % 100), 10);
        zz.stake(b.single((won + 4) % 10), 5);
        auto throughTheDraw = [&] { return zz.runTo(1) && zz.run(1) && zz.runSpin(); };
        if (!throughTheDraw() || !b.takeActive || !f.press(QStringLiteral("take_btn")) || !f.settle())
            return false;
        const int lost = (s.result(first + 1) + 500) % 1000;
        zz.stake(b.triple(lost / 100, lost % 100), 20);
        zz.stake(b.doubleCell((lost + 37) % 100), 5);
        if (!throughTheDraw() || b.takeActive)
            return false;
        zz.stake(b.single(3), 50);
        if (!zz.runTo(10) || !f.press(QStringLiteral("triple_info_btn")) || !f.settle())
            return false;
        InfoWindow &w = zz.game().info();
        switch (shown) {
        case ZzInfo::Summary:
            return w.summaryRows().size() == 3;
        case ZzInfo::Results:
            return f.press(QStringLiteral("result_btn")) && f.settle() && w.resultRows().size() >= 2;
        case ZzInfo::Rules:
            return f.press(QStringLiteral("rules_btn")) && w.rulesWindow().isVisible();
        case ZzInfo::Picker:
            w.opener(InfoWindow::Picker::SummaryFrom).trigger(scene::Event::Press);
            return w.openPicker(InfoWindow::Picker::SummaryFrom) != nullptr;
        }
        return false;
    };
}

// Screen 6 with groups, a single card and a code row staked, up to `until`: the board staked,
// the spin half run, or the win with its take armed (the drawn card's group staked).
enum class C120Moment { Staked, Spin, Win };
std::function<bool(ClientFixture &)> card120Draw(C120Moment until)
{
    return [until](ClientFixture &f) {
        if (!gameScreen("cards_120_btn")(f))
            return false;
        const devserver::DrawSchedule &d = f.server.games().draws(devserver::Card120Calls::kGameId);
        const QString drawn = devserver::Card120Calls::nameOf(d.result(d.currentDraw()));
        const bool ok = f.press(QStringLiteral("card120_coin_5")) && f.press(QStringLiteral("all") + drawn.mid(2).toLower())
                     && f.press(QStringLiteral("allred")) && f.press(QStringLiteral("card120_coin_10"))
                     && f.press(QStringLiteral("alla2")) && f.press(QStringLiteral("pts4"));
        if (!ok || until == C120Moment::Staked)
            return ok;
        const auto *game = static_cast<const Card120 *>(f.client->game(ScreenId::Card120));
        for (int t = 0; t < 70000 && !game->round.spinning(); t += 100) {
            f.clock.advance(100);
            if (!f.settle())
                return false;
        }
        if (!game->round.spinning())
            return false;
        f.clock.advance(until == C120Moment::Spin ? 3500 : 10000);
        return until == C120Moment::Spin || (f.settle() && game->card120_board.takeActive);
    };
}

} // namespace

int main(int argc, char **argv)
{
    // The fixture's view takes the pointer; it never shows on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: tavroplay-screens OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "tavroplay-screens: cannot make " << out.path() << "\n";
        return 1;
    }

    const std::vector<Shot> shots = {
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
        {QStringLiteral("game_zirere_zozoze"), gameScreen("triple_chance_btn")},
        {QStringLiteral("game_riruri_deveva"), gameScreen("double_chance_btn")},
        {QStringLiteral("game_card120"), gameScreen("cards_120_btn")},
        {QStringLiteral("game_twelve_card"), gameScreen("card_12_btn")},
        {QStringLiteral("game_zodiac"), gameScreen("tavro_rashi_btn")},
        {QStringLiteral("game_ziruv"), gameScreen("ziruv_sorat_btn")},
        {QStringLiteral("game_vide_zurovi"), gameScreen("four_chance_btn")},
        {QStringLiteral("game_crash"), gameScreen("zurerud_btn")},
        {QStringLiteral("game_crash_connecting"),
         [](ClientFixture &f) {
             // The server holds its answer back, so the connect animation plays on.
             f.server.crash().hold();
             return gameScreen("zurerud_btn")(f) && f.element(QStringLiteral("av_connect_anim"))->isVisible();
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
             return p.enter() && p.stake(100, 2) && p.run(30000 + 5300) && p.game().mod == CrashGame::Mod::fly;
         }},
        {QStringLiteral("game_crash_crashed"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             p.server().scriptCrashPoint(2.35);
             return p.enter() && p.stake(100, 1) && p.run(30000 + 2600) && p.game().mod == CrashGame::Mod::explode;
         }},
        {QStringLiteral("game_crash_info"),
         [](ClientFixture &f) {
             CrashPlay p{f};
             return p.enter() && f.press(QStringLiteral("av_info_btn")) && f.settle();
         }},
        {QStringLiteral("game_zirere_zozoze_staked"), zirereStaked},
        {QStringLiteral("game_zirere_zozoze_pending_win"), zirerePendingWin},
        {QStringLiteral("game_riruri_deveva_empty"), rdshots::empty},
        {QStringLiteral("game_riruri_deveva_staked"), rdshots::staked},
        {QStringLiteral("game_riruri_deveva_spinning"), rdshots::spinning},
        {QStringLiteral("game_riruri_deveva_win"), rdshots::win},
        {QStringLiteral("game_zirere_zozoze_spin"), zirereZozozeDraw(ZzMoment::Spin)},
        {QStringLiteral("game_zirere_zozoze_win"), zirereZozozeDraw(ZzMoment::Win)},
        {QStringLiteral("game_zirere_zozoze_lost"), zirereZozozeDraw(ZzMoment::Lost)},
        {QStringLiteral("game_zirere_zozoze_info_summary"), zirereZozozeInfo(ZzInfo::Summary)},
        {QStringLiteral("game_zirere_zozoze_info_results"), zirereZozozeInfo(ZzInfo::Results)},
        {QStringLiteral("game_zirere_zozoze_info_rules"), zirereZozozeInfo(ZzInfo::Rules)},
        {QStringLiteral("game_zirere_zozoze_info_picker"), zirereZozozeInfo(ZzInfo::Picker)},
        {QStringLiteral("game_card120_staked"), card120Draw(C120Moment::Staked)},
        {QStringLiteral("game_card120_spinning"), card120Draw(C120Moment::Spin)},
        {QStringLiteral("game_card120_win"), card120Draw(C120Moment::Win)},
    };

    int failures = 0;
    QTextStream log(stdout);
    for (const Shot &shot : shots) {
        ClientFixture f;
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.prepare(f) || !render(f, path)) {
            err << "tavroplay-screens: " << shot.name << " failed\n";
            ++failures;
            continue;
        }
        log << path << "\n";
        log.flush();
    }
    return failures == 0 ? 0 : 1;
}
