// Screen 4 during a spin: every animation step of a whole Zirere Zozoze spin (the game's step with
// its wheels, lights, clips and markers) plus a full 1366 x 768 render of the stage, with stakes
// on the board and the clock running, against the 33 ms budget of a step at 30 steps a second.
#include "bench_support.h"
#include "client/game_client.h"
#include "games/stepped/zz_game.h"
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

    auto &game = *static_cast<games::stepped::ZirereZozoze *>(client.game(context::ScreenId::ZirereZozoze));
    game.tripple_pos_1 = 3;
    game.tripple_pos_2 = 0;
    game.tripple_pos_3 = 5;
    game.game_count = 87542;
    game.next_draw_time1 = QStringLiteral("14:04:00");
    game.tripple_history_singles = {5, 7, 0, 3, 9, 1};
    game.tripple_history_doubles = {5, 7, 0, 43, 99, 81};
    game.tripple_history_tripples = {305, 7, 900, 443, 999, 181};
    game.tripple_history_bonus = {1, 3, 1, 2, 1, 1};
    game.tripple_history_time = {"14:02:00", "14:00:00", "13:58:00", "13:56:00", "13:54:00", "13:52:00"};
    game.drawClock().startPeriod(118);
    client.show(context::ScreenId::ZirereZozoze);
    games::stepped::ZzBoard &board = game.tripple_board;
    for (int i = 0; i < 40; ++i) {
        ui::BetCell &cell = i % 4 == 0   ? board.single(i % 10)
                            : i % 4 == 1 ? board.doubleCell(i * 7 % 100)
                                         : board.triple(3, i * 13 % 100);
        cell.trigger(scene::Event::Press);
        cell.trigger(scene::Event::Release);
    }
    board.remove_betting_tripple_fn();

    bench::FullRender fullRender;
    auto render = [&] { fullRender(client.stage()); };
    // The screen shows before its spin starts: its first draw makes the pictures once.
    QElapsedTimer first;
    first.start();
    render();
    const double firstMs = first.nsecsElapsed() / 1e6;

    const int spins = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<double> ms;
    for (int s = 0; s < spins; ++s) {
        game.round.resultArrived();
        game.rotate_tripple_fun_wheel_fn();
        while (game.round.spinning()) {
            QElapsedTimer t;
            t.start();
            rig.clock.advance(1000 / platform::Clock::kStepsPerSecond + 1);
            render();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        rig.clock.advance(1000);
    }
    bench::stepReport(QStringLiteral("screen 4 spin"), std::move(ms), firstMs);
    return 0;
}
