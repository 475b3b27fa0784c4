// Ten seconds at rest on the login screen, the lobby and each game screen, shown on a real
// StageView: the view's repaints, the area they cover and their cost, the per-step callbacks
// that ran and the elements that changed, each named, and the processor time of the process as
// a share of one core.
#include "bench_games.h"
#include "bench_view.h"

#include <QApplication>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

// Brings one screen after another to rest and records what still goes on there. For each chosen
// screen, rest makes a client of its own, runs the preparation, lets two seconds of the program's
// clock pass and then observes ten more. A hook on the clock tallies the registered step
// callbacks, while a snapshot after each step is compared with the one before to find changed
// elements. The processor time is summed in pieces that leave those snapshots out. Screens share
// no state, so one that cannot be prepared is reported and the next still runs.
constexpr int kRestMs = 10000;

// prepare starts from a fresh client on the login screen and returns false when the screen was not
// reached.
struct Screen {
    QString name;
    std::function<bool(ClientFixture &)> prepare;
};

// A game's screen after its start from the lobby.
std::function<bool(ClientFixture &)> gameScreen(const char *button)
{
    // The lambda keeps the bare pointer, so button must outlive it, as the string literals in main
    // do. The last test catches a press that was accepted but left the lobby showing.
    return [button](ClientFixture &f) {
        return f.login() && f.press(QString::fromLatin1(button)) && f.settle()
               && f.client->current() != context::ScreenId::Lobby;
    };
}

// A game's board after a whole draw: its spin started and ended, the result shown.
std::function<bool(ClientFixture &)> afterADraw(bool (*staked)(ClientFixture &), bool (*spinning)(ClientFixture &))
{
    // The staking function logs in by itself, since the client is new. If it fails, no time is
    // spent waiting for a draw.
    return [=](ClientFixture &f) { return staked(f) && bench::throughADraw(f, spinning); };
}

// What changed in an element between two moments, as short words.
QStringList changes(const bench::ElementState &a, const bench::ElementState &b)
{
    // One word can stand for two fields: an element that both moved and grew is listed once, as
    // geometry.
    QStringList out;
    if (a.visible != b.visible)
        out << (b.visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (a.look != b.look)
        out << QStringLiteral("look");
    if (a.pos != b.pos || a.size != b.size)
        out << QStringLiteral("geometry");
    if (a.rotation != b.rotation || a.scale != b.scale)
        out << QStringLiteral("rotation/scale");
    if (a.opacity != b.opacity)
        out << QStringLiteral("alpha");
    if (a.z != b.z)
        out << QStringLiteral("z");
    if (a.text != b.text)
        out << QStringLiteral("text");
    if (a.color != b.color)
        out << QStringLiteral("colour");
    return out;
}

void rest(QTextStream &out, const Screen &screen)
{
    ClientFixture f;
    if (!screen.prepare(f)) {
        out << "== " << screen.name << ": could not be brought about\n";
        return;
    }
    // Declared after the fixture, so the view goes away before the stage it shows.
    bench::MeteredView view(&f.client->stage());
    view.show();
    platform::Clock &clock = f.client->clock();
    // Each target time is worked out from the start, so rounding does not add up. At 30 steps a
    // second the targets are 33, 66 and 100 ms; fixed steps of 33 ms would reach just 9900 ms
    // after 300 steps.
    auto runFor = [&](qint64 ms, const std::function<void()> &afterStep) {
        const qint64 start = clock.now();
        for (int k = 1; k <= ms * platform::Clock::kStepsPerSecond / 1000; ++k) {
            clock.advance(start + k * 1000 / platform::Clock::kStepsPerSecond - clock.now());
            if (f.client->apiClient().inFlight() > 0 && !f.settle())
                qFatal("a call did not settle");
            bench::pump();
            if (afterStep)
                afterStep();
        }
    };
    // The screen's first draw and whatever its entry sets going settle first.
    runFor(2000, {});
    // Drops the painting of the entry, so the meter holds the rest period alone.
    view.resetMeter();

    const std::map<const void *, QString> names = bench::elementNames(f.client->stage());
    // Keyed by owner and type, which keeps different callbacks of one owner apart. Two callbacks
    // of the same type under one owner add to one count, which can then exceed the number of
    // steps.
    std::map<std::pair<const void *, const std::type_info *>, int> ran;
    int steps = 0;
    // Its value is unused; its address is the hook's owner, by which the hook leaves itself out of
    // the tally.
    const int marker = 0;
    const platform::CallId hook = clock.addStep(
        [&] {
            ++steps;
            for (const platform::Clock::StepSource &s : clock.stepSources()) {
                if (s.owner != &marker)
                    ++ran[{s.owner, s.type}];
            }
        },
        &marker);

    // Taken right before the measured run, so changes made while the screen settled are not
    // reported.
    std::map<const scene::Element *, bench::ElementState> before = bench::snapshot(f.client->stage());
    std::map<QString, std::pair<int, QStringList>> changed;
    double cpuMs = 0;
    double mark = bench::processCpuMs();
    runFor(kRestMs, [&] {
        // Adds the time from the mark to here: the clock step, any settling of calls and the
        // repaint. The mark is set anew at the end, so the snapshot and comparison in between are
        // not charged to the screen.
        cpuMs += bench::processCpuMs() - mark;
        auto now = bench::snapshot(f.client->stage());
        for (const auto &[e, s] : now) {
            auto it = before.find(e);
            // Elements that appeared since the last step have nothing to be compared with and are
            // passed over for this step.
            if (it == before.end() || it->second == s)
                continue;
            // Grouped by name, so elements sharing a name are counted together: two that change in
            // 300 steps give 600.
            auto &entry = changed[bench::elementName(e)];
            ++entry.first;
            for (const QString &what : changes(it->second, s)) {
                if (!entry.second.contains(what))
                    entry.second << what;
            }
        }
        // The next step is compared with this one, not with the start, so a steady movement counts
        // at each step.
        before = std::move(now);
        mark = bench::processCpuMs();
    });
    // The hook refers to ran and steps, which are locals here, so it must be gone before they are.
    clock.removeStep(hook);

    const bench::MeteredView::Meter &m = view.meter;
    // The area is an average per repaint: 4 repaints of 200,000 pixels in all on a view of
    // 1,000,000 are 5% each, and no repaints give 0 instead of a division by zero. The processor
    // share is taken against ten seconds of the program's clock, not elapsed time: 150 ms are
    // 1.5%.
    out << "== " << screen.name << ": " << kRestMs / 1000 << " s at rest: " << m.repaints << " repaints of "
        << QString::number(m.pixels / 1e6, 'f', 2) << " Mpx in all ("
        << QString::number(m.repaints ? 100 * m.pixels / m.repaints / view.viewportPixels() : 0, 'f', 1)
        << "% of the view each), " << QString::number(m.paintMs, 'f', 1) << " ms painting; the process used "
        << QString::number(cpuMs, 'f', 1)
        << " ms of processor time = " << QString::number(100 * cpuMs / kRestMs, 'f', 2) << "% of one core\n";
    out << "   per-step callbacks (" << steps << " steps ticked):";
    if (ran.empty())
        out << " none";
    out << "\n";
    for (const auto &[key, count] : ran)
        out << "     " << bench::stepSourceName({key.first, key.second}, names) << ": " << count << " steps\n";
    out << "   elements changed:" << (changed.empty() ? " none" : "") << "\n";
    for (const auto &[name, entry] : changed)
        out << "     " << name << ": " << entry.first << " times (" << entry.second.join(QStringLiteral(", ")) << ")\n";
    // A qFatal on a later screen ends the process without flushing, so finished results are
    // written out now.
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const std::vector<Screen> screens = {
        {QStringLiteral("login (screen 1)"), [](ClientFixture &) { return true; }},
        {QStringLiteral("lobby (screen 2)"), [](ClientFixture &f) { return f.login(); }},
        {QStringLiteral("Zirere Zozoze (screen 4), board open"),
         [](ClientFixture &f) { return ZzPlayer(f).enter(60); }},
        {QStringLiteral("Zirere Zozoze (screen 4) after a draw"), afterADraw(bench::zzStaked, bench::zzSpinning)},
        {QStringLiteral("Riruri Deveva (screen 5)"), gameScreen("double_chance_btn")},
        {QStringLiteral("Riruri Deveva (screen 5) after a draw"), afterADraw(bench::rdStaked, bench::rdSpinning)},
        {QStringLiteral("Card 120 (screen 6)"), gameScreen("cards_120_btn")},
        {QStringLiteral("Card 120 (screen 6) after a draw"), afterADraw(bench::c120Staked, bench::c120Spinning)},
        {QStringLiteral("12 cards (screen 8)"), gameScreen("card_12_btn")},
        {QStringLiteral("Vide Zurovi (screen 10)"), gameScreen("four_chance_btn")},
        {QStringLiteral("crash game (screen 15)"), gameScreen("zurerud_btn")},
        {QStringLiteral("zodiac (screen 17)"), gameScreen("tavro_rashi_btn")},
        {QStringLiteral("Ziruv (screen 18)"), gameScreen("ziruv_sorat_btn")},
    };
    // Any part of a name selects, in any case. "screen 5" runs both Riruri Deveva entries, and
    // "screen 1" also picks screens 10, 15, 17 and 18.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Screen &s : screens) {
        if (only.isEmpty() || s.name.contains(only, Qt::CaseInsensitive))
            rest(out, s);
    }
    return 0;
}
