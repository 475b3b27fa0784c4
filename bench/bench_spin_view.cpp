// One spin step as the view does it, on screen 4 (Zirere Zozoze), screen 5 (Riruri Deveva) and
// screen 6 (Card 120) during a whole real spin with stakes on the board: the clock's step (the
// game's step with its wheels, lights and clips) and the repaint of what it changed on a real
// StageView, with the area repainted; beside it a forced full 1366 x 768 render of the stage at
// the same step. Both against the 33 ms budget of a step at 30 steps a second.
#include "bench_view.h"
#include "games/stepped/card120.h"
#include "games/tst_rd_support.h"
#include "games/zz_game_fixture.h"
#include "support/client_fixture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr double kBudgetMs = 1000.0 / platform::Clock::kStepsPerSecond;

struct SpinCase {
    QString name;
    // Brings the game to its board with stakes, before the spin.
    std::function<bool(ClientFixture &)> prepare;
    std::function<bool(ClientFixture &)> spinning;
};

struct Figures {
    std::vector<double> stepMs, renderMs, share;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 95 / 100];
}

QString ms(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral(" ms");
}

QString pct(double v)
{
    return QString::number(v, 'f', 1) + u'%';
}

void measure(QTextStream &out, const SpinCase &game)
{
    ClientFixture f;
    if (!game.prepare(f)) {
        out << game.name << ": could not be brought about\n";
        return;
    }
    bench::MeteredView view(&f.client->stage());
    view.show();
    bench::pump();
    platform::Clock &clock = f.client->clock();
    const qint64 origin = clock.now();
    qint64 k = 0;
    auto step = [&] {
        ++k;
        clock.advance(origin + k * 1000 / platform::Clock::kStepsPerSecond - clock.now());
    };
    for (int i = 0; i < 90 * platform::Clock::kStepsPerSecond && !game.spinning(f); ++i) {
        step();
        if (f.client->apiClient().inFlight() > 0 && !f.settle())
            break;
        bench::pump();
    }
    if (!game.spinning(f)) {
        out << game.name << ": no spin started\n";
        return;
    }
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    Figures fig;
    while (game.spinning(f)) {
        view.resetMeter();
        const double cpu = bench::threadCpuMs();
        step();
        bench::pump();
        fig.stepMs.push_back(bench::threadCpuMs() - cpu);
        fig.share.push_back(view.meter.pixels / view.viewportPixels());
        const double r = bench::threadCpuMs();
        {
            QPainter painter(&image);
            f.client->stage().render(&painter, QRectF(image.rect()),
                                     QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
        }
        fig.renderMs.push_back(bench::threadCpuMs() - r);
        if (f.client->apiClient().inFlight() > 0 && !f.settle())
            break;
    }
    const double stepMedian = median(fig.stepMs), renderMedian = median(fig.renderMs);
    out << game.name << ": " << fig.stepMs.size() << " steps\n"
        << "   step on the view (clock step + repaint): median " << ms(stepMedian) << " = "
        << pct(100 * stepMedian / kBudgetMs) << " of the " << ms(kBudgetMs) << " budget, p95 "
        << ms(p95(fig.stepMs)) << ", max " << ms(*std::max_element(fig.stepMs.begin(), fig.stepMs.end())) << "\n"
        << "   area repainted per step: median " << pct(100 * median(fig.share)) << " of the view, max "
        << pct(100 * *std::max_element(fig.share.begin(), fig.share.end())) << "\n"
        << "   forced full 1366 x 768 render: median " << ms(renderMedian) << " = "
        << pct(100 * renderMedian / kBudgetMs) << " of the budget, p95 " << ms(p95(fig.renderMs)) << "\n";
    out.flush();
}

bool zzPrepare(ClientFixture &f)
{
    ZzPlayer zz(f);
    if (!zz.enter(20))
        return false;
    ZzBoard &b = zz.board();
    for (int i = 0; i < 40; ++i)
        zz.stake(i % 4 == 0 ? b.single(i % 10) : i % 4 == 1 ? b.doubleCell(i * 7 % 100) : b.triple(3, i * 13 % 100), 5);
    return true;
}

bool rdPrepare(ClientFixture &f)
{
    RdPlay rd{f};
    if (!rd.enter(14))
        return false;
    rd.stake(rd.board().doubleCell(27), 10);
    rd.stake(rd.board().bSingle(5), 5);
    rd.stake(rd.board().aSingle(3), 5);
    return true;
}

bool c120Prepare(ClientFixture &f)
{
    return f.login() && f.press(QStringLiteral("cards_120_btn")) && f.settle()
        && f.press(QStringLiteral("card120_coin_5")) && f.press(QStringLiteral("allred"))
        && f.press(QStringLiteral("card120_coin_10")) && f.press(QStringLiteral("alla2"))
        && f.press(QStringLiteral("pts4"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const std::vector<SpinCase> games = {
        {QStringLiteral("screen 4 (Zirere Zozoze) spin"), zzPrepare,
         [](ClientFixture &f) { return ZzPlayer(f).game().tripple_rotation; }},
        {QStringLiteral("screen 5 (Riruri Deveva) spin"), rdPrepare,
         [](ClientFixture &f) { return RdPlay{f}.game().spin().running(); }},
        {QStringLiteral("screen 6 (Card 120) spin"), c120Prepare,
         [](ClientFixture &f) { return static_cast<const Card120 *>(f.client->game(ScreenId::Card120))->card120_rotation; }},
    };
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const SpinCase &g : games) {
        if (only.isEmpty() || g.name.contains(only, Qt::CaseInsensitive))
            measure(out, g);
    }
    return 0;
}
