#pragma once

// The crash game on the end-to-end fixture: the client and the development server, its socket
// included, in one process on one manual clock.

#include "client/game_client.h"
#include "context/soundbank.h"
#include "devserver/zr_calls.h"
#include "games/crash/zr_game.h"
#include "net/crash_socket.h"
#include "scene/element.h"
#include "support/client_fixture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

// Drives the game on a fixture; the tests and the screenshot tool share it.
struct CrashPlay {
    ClientFixture &f;

    games::crash::CrashGame &game() const
    {
        return *static_cast<games::crash::CrashGame *>(f.client->game(context::ScreenId::Crash));
    }
    const games::crash::CrashScene &scene() const { return game().scene(); }
    devserver::CrashCalls &server() const { return f.server.crash(); }
    double balance() const { return f.client->session.game_balance; }
    int played(const QString &soundClass) const { return f.sound.count(soundClass); }
    bool showing() const { return f.client->showing(context::ScreenId::Crash); }
    QString countdownText() const { return f.text(QStringLiteral("av_time_txt")); }
    // The picture av_msg shows, 0 when it is hidden.
    int message() const { return scene().av_msg->isVisible() ? scene().av_msg->look() : 0; }

    [[nodiscard]] bool login() { return f.login(); }
    // Logs in (once) and opens screen 15 from the lobby; true once the socket's first message
    // has come.
    [[nodiscard]] bool enter()
    {
        if (f.client->showing(context::ScreenId::Login) && !f.login())
            return false;
        if (!f.press(QStringLiteral("zurerud_btn")) || !f.settle() || !showing())
            return false;
        return arrive();
    }
    // Pumps events until the connect animation has gone, the first message being in.
    [[nodiscard]] bool arrive()
    {
        return f.waitFor([this] { return !scene().av_connect_anim->isVisible(); });
    }
    // Moves the clock on in steps, pumping the socket and settling the calls after each.
    [[nodiscard]] bool run(qint64 ms, qint64 stepMs = 100)
    {
        while (ms > 0) {
            const qint64 step = std::min(ms, stepMs);
            f.clock.advance(step);
            ms -= step;
            QCoreApplication::processEvents();
            if (!f.settle())
                return false;
        }
        return true;
    }
    // One message from the server, as the server frames it, and the client's handling of it.
    [[nodiscard]] bool push(const QJsonObject &m, const std::function<bool()> &handled)
    {
        server().sendRaw(net::frame(QJsonDocument(m).toJson(QJsonDocument::Compact)));
        return f.waitFor(handled);
    }
    static QJsonObject initialStart(double timeLeft, bool progress)
    {
        return {{QStringLiteral("messsage"), QStringLiteral("initial_start")},
                {QStringLiteral("time_left"), timeLeft},
                {QStringLiteral("game_progress"), progress}};
    }
    // Chooses the coin and presses plus `times` times.
    [[nodiscard]] bool stake(int coin, int times)
    {
        if (!f.press(QStringLiteral("av_coin%1").arg(coin)))
            return false;
        for (int i = 0; i < times; ++i)
            if (!f.press(QStringLiteral("plus")))
                return false;
        return true;
    }
};
