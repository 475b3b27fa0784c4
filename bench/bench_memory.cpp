// Resident memory of the client after visiting every screen once, each drawn on a real
// StageView: the login screen, the lobby and each game started from the lobby and left again.
// The development server runs in the same process, so its share is in the figures too.
#include "bench_view.h"
#include "support/client_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include <utility>
#include <vector>

namespace {

// A field of /proc/self/status in MB (VmRSS: resident now, VmHWM: the peak).
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

QString mb(double v)
{
    return QString::number(v, 'f', 1) + QStringLiteral(" MB");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const double bare = statusMb("VmRSS:");
    ClientFixture f;
    bench::MeteredView view(&f.client->stage());
    view.show();
    // A few seconds on a screen, drawn as the view draws it.
    auto stay = [&] {
        for (int i = 0; i < 3 * platform::Clock::kStepsPerSecond; ++i) {
            f.clock.advance(1000 / platform::Clock::kStepsPerSecond);
            if (f.client->apiClient().inFlight() > 0 && !f.settle())
                qFatal("a call did not settle");
            bench::pump();
        }
    };
    stay();
    out << "process with the application only: " << mb(bare) << "\n";
    out << "login screen shown: " << mb(statusMb("VmRSS:")) << "\n";
    if (!f.login())
        qFatal("no login");
    stay();
    out << "lobby shown: " << mb(statusMb("VmRSS:")) << "\n";
    const std::vector<std::pair<const char *, const char *>> games = {
        {"triple_chance_btn", "Zirere Zozoze (4)"}, {"double_chance_btn", "Riruri Deveva (5)"},
        {"cards_120_btn", "Card 120 (6)"},          {"card_12_btn", "12 cards (8)"},
        {"four_chance_btn", "Vide Zurovi (10)"},    {"zurerud_btn", "crash game (15)"},
        {"tavro_rashi_btn", "zodiac (17)"},         {"ziruv_sorat_btn", "Ziruv (18)"},
    };
    for (const auto &[button, name] : games) {
        if (!f.press(QString::fromLatin1(button)) || !f.settle())
            qFatal("cannot start %s", name);
        stay();
        out << name << " shown: " << mb(statusMb("VmRSS:")) << "\n";
        f.client->show(context::ScreenId::Lobby);
        if (!f.settle())
            qFatal("no lobby");
        stay();
    }
    out << "after every screen once, back on the lobby: resident " << mb(statusMb("VmRSS:")) << ", peak "
        << mb(statusMb("VmHWM:")) << "\n";
    return 0;
}
