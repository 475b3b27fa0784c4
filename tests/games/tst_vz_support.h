#pragma once

// Vide Zurovi on the end-to-end fixture: the client and the development server on one manual clock, the game entered at
// a chosen second of its draw period or from a draw-state reply of the test's own.

#include "client/game_client.h"
#include "context/soundbank.h"
#include "devserver/games.h"
#include "games/videzurovi/vz_game.h"
#include "scene/element.h"
#include "support/client_fixture.h"
#include "ui/info_window.h"
#include "devserver/vz_calls.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

struct VzPlay {
    static constexpr int kPeriod = games::videzurovi::VideZurovi::kPeriod;

    ClientFixture &f;

    games::videzurovi::VideZurovi &game() const
    {
        return *static_cast<games::videzurovi::VideZurovi *>(f.client->game(context::ScreenId::VideZurovi));
    }
    const games::videzurovi::VzScene &scene() const { return game().elements(); }
    const devserver::DrawSchedule &draws() const { return f.server.games().draws(devserver::VideZuroviCalls::kGameId); }
    bool showing() const { return f.client->showing(context::ScreenId::VideZurovi); }
    int count() const { return game().wheel(games::videzurovi::Single).countdown; }
    int played(const context::Sound &s) const { return f.sound.count(s.soundClass()); }
    context::SoundBank &sounds() const { return f.client->sounds(); }
    int calls(const QString &endpoint) const { return int(f.requests(endpoint).size()); }
    // Seconds elapsed in the server's running period of the game.
    int elapsed() const { return int(f.wall.now().toSecsSinceEpoch() % kPeriod); }

    // Moves the clock on in steps, settling the calls that each step sets off. `held` calls that the server delays on
    // the clock are not waited for; each step gives them a moment to come in once their delay is over.
    [[nodiscard]] bool run(qint64 ms, qint64 stepMs = 100, int held = 0)
    {
        while (ms > 0) {
            const qint64 step = std::min(ms, stepMs);
            f.clock.advance(step);
            ms -= step;
            if (!f.waitFor([&] { return f.client->apiClient().inFlight() <= held; }))
                return false;
            if (held > 0)
                (void)QTest::qWaitFor([&] { return f.client->apiClient().inFlight() == 0; }, 5);
        }
        return true;
    }

    [[nodiscard]] bool toLobby()
    {
        if (f.client->showing(context::ScreenId::Login) && !f.login())
            return false;
        return f.client->showing(context::ScreenId::Lobby);
    }

    // Logs in (once), moves the wall clock to `left` seconds before the period's end and starts the game from the
    // lobby.
    [[nodiscard]] bool enter(int left)
    {
        if (!toLobby())
            return false;
        const int target = (kPeriod - left) % kPeriod;
        f.clock.advance(qint64((target - elapsed() + kPeriod) % kPeriod) * 1000);
        return f.settle() && f.press(QStringLiteral("four_chance_btn")) && f.settle() && showing();
    }

    // Starts the game from the lobby with this start reply.
    [[nodiscard]] bool enterWith(const QJsonObject &reply)
    {
        if (!toLobby())
            return false;
        f.server.script(QStringLiteral("start"), devserver::Action::reply(reply));
        return f.press(QStringLiteral("four_chance_btn")) && f.settle() && showing();
    }

    // A draw-state reply of `fortuneTime` seconds elapsed, rest digits 1, 2, 3, 4 and no stakes.
    static QJsonObject drawState(int fortuneTime)
    {
        QJsonObject r{{"status", true}, {"credit", 500},     {"fortune_time", fortuneTime},       {"totalbet", 0},
                      {"take", 0},      {"game_play", 4242}, {"next_draw", "2024-05-01 14:05:00"}};
        const char *wheels[] = {"singles", "doubles", "triples", "quadruple"};
        for (int w = 0; w < 4; ++w) {
            r[QLatin1String(wheels[w]) + QStringLiteral("_win_position")] = w + 1;
            r[QLatin1String(wheels[w]) + QStringLiteral("_history")] = QJsonArray{w + 1, 5, 8};
            r[QLatin1String(wheels[w]) + QStringLiteral("_bonus_history")] = QJsonArray{1, 2, 1};
        }
        for (const char *key : {"playdetailsingle", "playdetaildouble", "playdetailtriple", "playdetailquadraple"})
            r[QLatin1String(key)] = QJsonArray();
        return r;
    }

    // A draw reply "true" with these digits, every bonus `bonus` and the win.
    static QJsonObject drawn(std::array<int, 4> digits, int bonus = 1, double win = 0, double credit = 500)
    {
        return {{"status", "true"},
                {"winNumbersingle", digits[0]},
                {"winNumberdouble", digits[1]},
                {"winNumbertriple", digits[2]},
                {"winNumberquadraple", digits[3]},
                {"double_bonusingle", bonus},
                {"double_bonusdouble", bonus},
                {"double_bonustriple", bonus},
                {"double_bonusquatruple", bonus},
                {"winAmount", win},
                {"credit", credit}};
    }

    // The digits of the draw that the running period ends with.
    std::array<int, games::videzurovi::kWheels> comingDigits() const
    {
        const int n = draws().result(draws().currentDraw());
        std::array<int, games::videzurovi::kWheels> d{};
        for (int w = 0; w < games::videzurovi::kWheels; ++w)
            d[w] = devserver::VideZuroviCalls::digitOf(n, w);
        return d;
    }
    // Chooses a coin and presses a position with it.
    [[nodiscard]] bool stake(int coin, int wheel, int digit)
    {
        if (!f.press(QStringLiteral("bet_%1").arg(coin)))
            return false;
        return f.press(*game().elements().wheels[wheel].hits[digit]);
    }

    QString text(const QString &name) const { return f.text(name); }
    bool visible(const QString &name) const
    {
        scene::Element *e = f.element(name);
        return e && e->isVisible();
    }
};

// The states of screen 10 that the screenshot tool draws.
namespace vzshots {

// Betting open with stakes on every wheel.
inline bool betting(ClientFixture &f)
{
    VzPlay p{f};
    if (!p.enter(42) || !p.stake(10, 0, 3) || !p.stake(10, 0, 3) || !p.stake(50, 1, 7) || !p.stake(5, 2, 0)
        || !p.stake(100, 3, 9) || !p.stake(2, 3, 4))
        return false;
    return p.run(1500);
}

// The four wheels half way through their slow-down.
inline bool spinning(ClientFixture &f)
{
    VzPlay p{f};
    if (!p.enter(14) || !p.stake(10, 1, 2))
        return false;
    for (int i = 0; i < 300; ++i) {
        if (!p.run(100))
            return false;
        if (p.game().wheel(games::videzurovi::Single).rotateClips != 0
            && p.game().wheel(games::videzurovi::Single).decValue.step() < 14)
            return true;
    }
    return false;
}

// Stakes just placed, their balloons rising, a stake taken back and a refused one.
inline bool balloons(ClientFixture &f)
{
    VzPlay p{f};
    if (!p.enter(42) || !p.stake(10, 0, 3) || !p.stake(100, 1, 7) || !p.stake(5, 2, 0) || !p.stake(50, 3, 9))
        return false;
    if (!f.rightPress(*p.game().elements().wheels[1].hits[7]))
        return false;
    f.client->session.game_balance = 1;
    if (!p.stake(10, 0, 5))
        return false;
    f.clock.advance(150);
    return p.game().balloons().rising() >= 5;
}

// The information window on one of its tabs: 0 summary, 1 results, 2 rules.
inline std::function<bool(ClientFixture &)> info(int tab)
{
    return [tab](ClientFixture &f) {
        VzPlay p{f};
        // The stakes sent and their balloons gone.
        if (!p.enter(42) || !p.stake(10, 0, 3) || !f.press(QStringLiteral("bet_btn")) || !p.run(2000))
            return false;
        QJsonArray times, results[4], bonuses[4];
        for (int k = 0; k < 9; ++k) {
            times.append(QStringLiteral("2024-05-01 13:%1:00").arg(50 + k));
            for (int w = 0; w < 4; ++w) {
                results[w].append((k * 7 + w * 3) % 10);
                bonuses[w].append((k + w) % 4 == 0 ? 3 : 1);
            }
        }
        QJsonArray r, b;
        for (int w = 0; w < 4; ++w) {
            r.append(results[w]);
            b.append(bonuses[w]);
        }
        f.server.script(
            QStringLiteral("drawtime"),
            devserver::Action::reply(
                {{"status", true},
                 {"data", QJsonArray{QJsonObject{{"drawtime", times}, {"result", r}, {"double_bonus", b}}}}}));
        if (!f.press(QStringLiteral("videZurovi_info_btn")) || !f.settle())
            return false;
        if (tab == 1 && !f.press(*scene::find(&p.game().infoWindow().page(), QStringLiteral("result_btn"))))
            return false;
        if (tab == 2 && !f.press(*scene::find(&p.game().infoWindow().page(), QStringLiteral("rules_btn"))))
            return false;
        return f.settle() && p.game().infoWindow().isOpen();
    };
}

// A won draw: the wheels landed with their bonus texts, the win panel and Take armed.
inline bool result(ClientFixture &f)
{
    VzPlay p{f};
    if (!p.enter(14))
        return false;
    const auto digits = p.comingDigits();
    if (!p.stake(50, 0, digits[0]) || !p.stake(10, 2, digits[2]))
        return false;
    for (int i = 0; i < 400; ++i) {
        if (!p.run(100))
            return false;
        if (p.visible(QStringLiteral("youwon")))
            return true;
    }
    return false;
}

} // namespace vzshots
