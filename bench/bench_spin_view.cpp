// One spin step as the view does it, on screen 4 (Zirere Zozoze), screen 5 (Riruri Deveva),
// screen 6 (Card 120) and screen 8 (the 12-card game's double wheel) during a whole real spin
// with stakes on the board: the clock's step (the game's step with its wheels, lights and clips)
// and the repaint of what it changed on a real StageView, with the area repainted; beside it a
// forced full 1366 x 768 render of the stage at the same step. Both against the 33 ms budget of a
// step at 30 steps a second.
#include "bench_games.h"
#include "bench_support.h"
#include "bench_view.h"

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
    std::vector<double> stepMs, stepWallMs, renderMs, renderWallMs, share;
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
    bench::FullRender fullRender;
    Figures fig;
    while (game.spinning(f)) {
        view.resetMeter();
        QElapsedTimer wall;
        wall.start();
        const double cpu = bench::processCpuMs();
        step();
        bench::pump();
        fig.stepMs.push_back(bench::processCpuMs() - cpu);
        fig.stepWallMs.push_back(wall.nsecsElapsed() / 1e6);
        fig.share.push_back(view.meter.pixels / view.viewportPixels());
        wall.restart();
        const double r = bench::processCpuMs();
        fullRender(f.client->stage());
        fig.renderMs.push_back(bench::processCpuMs() - r);
        fig.renderWallMs.push_back(wall.nsecsElapsed() / 1e6);
        if (f.client->apiClient().inFlight() > 0 && !f.settle())
            break;
    }
    auto line = [&](const std::vector<double> &cpu, const std::vector<double> &wall) {
        const double m = median(cpu);
        out << "processor time median " << ms(m) << " = " << pct(100 * m / kBudgetMs) << " of the " << ms(kBudgetMs)
            << " budget, p95 " << ms(p95(cpu)) << "; elapsed median " << ms(median(wall)) << " = "
            << pct(100 * median(wall) / kBudgetMs) << ", p95 " << ms(p95(wall)) << "\n";
    };
    out << game.name << ": " << fig.stepMs.size() << " steps\n   step on the view (clock step + repaint): ";
    line(fig.stepMs, fig.stepWallMs);
    out << "   area repainted per step: median " << pct(100 * median(fig.share)) << " of the view, max "
        << pct(100 * *std::max_element(fig.share.begin(), fig.share.end())) << "\n"
        << "   forced full 1366 x 768 render: ";
    line(fig.renderMs, fig.renderWallMs);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const std::vector<SpinCase> games = {
        {QStringLiteral("screen 4 (Zirere Zozoze) spin"), bench::zzStaked, bench::zzSpinning},
        {QStringLiteral("screen 5 (Riruri Deveva) spin"), bench::rdStaked, bench::rdSpinning},
        {QStringLiteral("screen 6 (Card 120) spin"), bench::c120Staked, bench::c120Spinning},
        {QStringLiteral("screen 8 (12-card game) double wheel spin"), bench::dzStaked, bench::dzSpinning},
        {QStringLiteral("screen 17 (zodiac game) sign wheel spin"), bench::zdStaked, bench::zdSpinning},
    };
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const SpinCase &g : games) {
        if (only.isEmpty() || g.name.contains(only, Qt::CaseInsensitive))
            measure(out, g);
    }
    return 0;
}
