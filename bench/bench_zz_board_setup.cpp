// The set-up of screen 4's board: its 1110 cells and 220 bars set up, then opened (more than
// 11 seconds left), locked (8 seconds left) or locked over restored stakes, and the first render
// of the whole stage after it.
#include "bench_support.h"
#include "games/stepped/zz_board.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>

// Times one board being set up again and again in three states, then once more with a full render.
// The client, the board and its root element are made once, outside the timings, and every run
// reuses them. Each run assigns `seconds` and then calls setup, and the board reads that variable
// through its hook. The first argument sets the number of runs, 50 by default and at least 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::ClientRig rig;
    client::GameClient &client = rig.client;
    client.screenRoot(client.current()).setVisible(false);
    client.session.game_balance = 100000;

    auto *root =
        new scene::Element(nullptr, QStringLiteral("bench_root"), QSizeF(scene::kDesignWidth, scene::kDesignHeight));
    client.stage().addItem(root);
    games::stepped::ZzBoard board(client);
    board.build(*root);
    int seconds = 60;
    board.hooks.secondsLeft = [&] { return seconds; };

    games::stepped::ZzSentStakes sent;
    // One unit on each cell: 10 singles, 100 doubles and 1000 triples make 1110.
    sent.tripple_totalLast_bet = 1110;
    sent.tripple_single_bets = QList<double>(10, 1.0);
    sent.tripple_double_bets = QList<double>(100, 1.0);
    for (QList<double> &list : sent.tripple_bets)
        list = QList<double>(100, 1.0);

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    bench::report(QStringLiteral("board set-up, opened"), runs, [&] {
        seconds = 60;
        board.setup({});
    });
    bench::report(QStringLiteral("board set-up, locked"), runs, [&] {
        seconds = 8;
        board.setup({});
    });
    bench::report(QStringLiteral("board set-up, 1110 stakes restored"), runs, [&] {
        seconds = 60;
        board.setup(sent);
    });
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    // A fifth of the runs, but never 0, because report reads the median from a non-empty list: 50
    // gives 10, 3 gives 1.
    bench::report(QStringLiteral("set-up and a full 1366 x 768 render"), std::max(1, runs / 5), [&] {
        seconds = 60;
        board.setup({});
        QPainter painter(&image);
        client.stage().render(&painter);
    });
    return 0;
}
