// Screen 15 during a flight: every animation step of a 20-second flight (the multiplier, the
// cash-out amount, the curve, the plane, the turning rays and the scrolling axes) plus a full
// 1366 x 768 render of the stage, against the 33 ms budget of a step at 30 steps a second.
#include "bench_support.h"
#include "client/game_client.h"
#include "games/crash/zr_game.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::ClientRig rig;
    client::GameClient &client = rig.client;
    client.session.user_name = QStringLiteral("bench");
    client.session.game_balance = 5000;

    auto &game = *static_cast<games::crash::CrashGame *>(client.game(context::ScreenId::Crash));
    game.zurerud_game_count = QStringLiteral("175084");
    game.zurerud_history = {9.53, 8.16, 1.8, 6.21, 8.09, 4.67, 6.9, 2.98, 6.22, 4.92, 1.0, 17.25};
    client.show(context::ScreenId::Crash);

    bench::FullRender fullRender;
    auto render = [&] { fullRender(client.stage()); };
    QElapsedTimer first;
    first.start();
    render();
    const double firstMs = first.nsecsElapsed() / 1e6;

    const int flights = argc > 1 ? std::max(1, atoi(argv[1])) : 2;
    std::vector<double> ms;
    for (int f = 0; f < flights; ++f) {
        // The last second of a countdown with the crash point known: zero takes off at once.
        game.av_socketData_fn(R"({"messsage":"initial_start","time_left":1,"game_progress":false})");
        game.av_socketData_fn(R"({"messsage":"win_no","winNumber":20,"history":[20]})");
        game.av_buy_send = true;
        game.stakeBox.stakeCents = 10000;
        while (game.mod != games::crash::CrashGame::Mod::fly)
            rig.clock.advance(1000 / platform::Clock::kStepsPerSecond + 1);
        while (game.mod == games::crash::CrashGame::Mod::fly) {
            QElapsedTimer t;
            t.start();
            rig.clock.advance(1000 / platform::Clock::kStepsPerSecond + 1);
            render();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        rig.clock.advance(5000);
    }
    bench::stepReport(QStringLiteral("screen 15 flight"), std::move(ms), firstMs);
    return 0;
}
