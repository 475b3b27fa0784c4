// The information window's two lists with 100,000 rows each: a summary and a results reply from
// the development server (in this process) until their rows show, the reading of each reply on
// its own, one scroll step through the long list, and the resident memory they cost.
#include "bench_support.h"
#include "scene/controls.h"
#include "scene/element.h"
#include "scene/view.h"
#include "devserver/server.h"
#include "ui/info_profiles.h"
#include "ui/info_rows.h"
#include "ui/info_window.h"
#include "ui/info_window_parts.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include <malloc.h>

namespace {

// Writes two made-up JSON replies and measures them twice: first through the parsers alone, then
// from an information window's request until its list is filled. The client, the server that
// answers it and the window run together, so the settle lambda in main has to pump events before a
// request can finish. The shown lambda handles both lists: it empties the window, scripts the
// reply, notes memory, sends the request and checks the row count. The summary list it leaves open
// is what the scroll timings then move through. Parsing, loading and scrolling are timed apart, so
// a slow result can be traced to its part.
constexpr int kRows = 100000;

// A field of /proc/self/status in MB (VmRSS: resident now, VmHWM: resident at its peak).
double statusMb(const char *field)
{
    // The field must include its colon, as the whole prefix is cut off before the number is read.
    // "VmRSS:   204800 kB" leaves "204800 kB", whose first word divided by 1024 gives 200 MB. A
    // missing file or field gives 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The heap in use, in MB: what the program holds, whatever the allocator keeps resident.
double heapMb()
{
    // uordblks covers blocks handed out from the heap and hblkhd the large ones mapped on their
    // own. Replies of many megabytes can land in the second group, so the sum is needed.
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Starts the peak of resident memory afresh from what is resident now.
void resetPeak()
{
    // If the file cannot be opened the peak is left alone, and VmHWM then still includes earlier
    // highs such as the building of the replies.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Values come from the row number, so the reply is the same in each run. Four tickets in a row
// share a game_play: rows 0 to 3 get 20240501000 and row 4 gets 20240501001. The number is too
// large for 32 bits, hence the qint64.
QByteArray summaryReply()
{
    QJsonArray data;
    for (int k = 0; k < kRows; ++k) {
        // The same k % 3 test picks the status here and the win amount below, so they agree: row 3
        // is DONE with 900, row 4 is NO WIN with 0.
        const QString status = k % 3 == 0 ? QStringLiteral("DONE") : QStringLiteral("NO WIN");
        data.append(QJsonObject{{"game_id", 4000000 + k},
                                {"game_play", qint64(20240501000) + k / 4},
                                {"startpoint", 1000 + k % 500},
                                {"play", 10 + k % 90},
                                {"win", k % 3 == 0 ? 900 : 0},
                                {"endpoint", 1900 + k % 500},
                                {"ticket_status", status},
                                {"result", QString::number(k % 100)},
                                {"double_bonus", 1 + k % 5},
                                {"draw_time", "2024-05-01 14:04:00"},
                                {"ticket_time", "2024-05-01 13:02:05"}});
    }
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// All draws carry one drawtime, while shown later insists on kRows draws. A window that merged
// draws of equal time would therefore stop the benchmark.
QByteArray resultsReply()
{
    QJsonArray data;
    for (int k = 0; k < kRows; ++k)
        data.append(QJsonObject{{"drawtime", "2024-05-01 13:00:00"}, {"result", k % 100}, {"double_bonus", 1 + k % 5}});
    return QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::Rig rig;
    devserver::Server server(rig.clock, rig.wall, rig.random);
    // A return of 0 means there is no port to reach, and the base URL taken below would lead
    // nowhere.
    if (server.listen() == 0)
        qFatal("the development server cannot listen");
    server.addUser(QStringLiteral("demo"), QStringLiteral("demo123"));
    client::GameClient::Options options = bench::ClientRig::windowless();
    options.server = server.baseUrl();
    client::GameClient client(rig.services, options);
    client.launch();
    // Events are pumped once before the count is looked at, then until no call is in flight.
    // Waiting without pumping would hang, since the replies travel through this process too.
    auto settle = [&] {
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        while (client.apiClient().inFlight() > 0);
    };
    dynamic_cast<scene::InputField *>(client.element(QStringLiteral("username_txt")))->setText(QStringLiteral("demo"));
    dynamic_cast<scene::InputField *>(client.element(QStringLiteral("password_txt")))
        ->setText(QStringLiteral("demo123"));
    client.element(QStringLiteral("submit_btn"))->pressAndClick();
    settle();
    if (!client.showing(context::ScreenId::Lobby))
        qFatal("no login");
    settle();
    client.screenRoot(client.current()).setVisible(false);

    // Riruri Deveva's window on a root of its own, as the game's screen holds it.
    const ui::InfoProfile &profile = ui::riruriDevevaInfo();
    auto *root =
        new scene::Element(nullptr, QStringLiteral("bench_root"), QSizeF(scene::kDesignWidth, scene::kDesignHeight));
    client.stage().addItem(root);
    // Declared after the client, so it is destroyed first, while the client and the stage holding
    // its root still exist.
    ui::InfoWindow window(client,
                          {context::ScreenId::RiruriDeveva, QStringLiteral("30"), QStringLiteral("Riruri Deveva")},
                          profile, *root);
    window.setup();
    window.boardOpened();

    // The replies and their text forms are made once, ahead of the timers, so neither JSON writing
    // nor UTF-8 decoding counts as reading time.
    const QByteArray summary = summaryReply();
    const QByteArray results = resultsReply();
    const QString summaryText = QString::fromUtf8(summary);
    const QString resultsText = QString::fromUtf8(results);
    QTextStream out(stdout);
    out << "replies: summary " << summary.size() / 1e6 << " MB, results " << results.size() / 1e6 << " MB of JSON, "
        << kRows << " rows each\n";

    // At least one run is forced, because the median below indexes into the list of times. An
    // argument of "0" or "abc" gives 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    bench::report(QStringLiteral("summary reply read (100,000 tickets)"), runs,
                  [&] { (void)ui::readSummary(profile, summaryText); });
    bench::report(QStringLiteral("results reply read (100,000 draws)"), runs,
                  [&] { (void)ui::readResults(profile, resultsText); });

    // From the request to the rows shown, each run on emptied lists; the memory is that of the
    // last run.
    auto shown = [&](const QString &what, const QByteArray &reply, const QString &endpoint,
                     const std::function<void()> &request, const std::function<std::size_t()> &count) {
        std::vector<double> ms;
        double before = 0;
        double heapBefore = 0;
        for (int run = 0; run < runs; ++run) {
            // Shutting the window and settling comes before the memory readings, so the rows of
            // the previous run do not count as part of the starting level.
            window.shut();
            settle();
            server.script(endpoint, devserver::Action::rawText(reply));
            // These are overwritten in each run, which leaves the last run's starting level for
            // the report. The peak is reset just before the request, so it covers this load and
            // not earlier ones.
            before = statusMb("VmRSS:");
            heapBefore = heapMb();
            resetPeak();
            QElapsedTimer t;
            t.start();
            request();
            // The request returns before its reply is in, so the timer has to run through settle
            // to include the transfer, the reading and the filling of the list.
            settle();
            ms.push_back(t.nsecsElapsed() / 1e6);
            // A short or rejected reply would load quickly and look like a good time, so the
            // program stops instead.
            if (count() != std::size_t(kRows))
                qFatal("not every row came in");
        }
        // With the default 5 runs the median is the sorted entry 2, the middle one. An even count
        // takes the upper of the two middle times, entry 2 of 4.
        std::sort(ms.begin(), ms.end());
        out << what << ": median " << ms[ms.size() / 2] << " ms, min " << ms.front() << " ms, max " << ms.back()
            << " ms over " << runs << " runs\n";
        out << "  heap in use: " << heapMb() - heapBefore << " MB more with the list shown\n";
        out << "  resident: " << before << " MB before, " << statusMb("VmRSS:") << " MB with the list shown, peak "
            << statusMb("VmHWM:") << " MB (client and server in one process)\n";
    };
    // The window stays open afterwards. The row element count and the scroll timings below need
    // this filled list; the next call of shown shuts it.
    shown(
        QStringLiteral("summary of 100,000 tickets, request to rows shown"), summary, QStringLiteral("gamesummary"),
        [&] { window.open(); }, [&] { return window.tickets().size(); });
    out << "  row elements made for the pane: " << window.summaryRows().size() << "\n";

    ui::ScrollPane &pane = window.summaryPane();
    qreal offset = 0;
    bench::report(QStringLiteral("summary scroll step of one row (of 1,000 steps)"), 1000, [&] {
        // Goes back to the top when another row would pass the end. With a maxOffset of 120 the
        // offsets run 52, 104, 0, since 104 + 52 is 156.
        offset = offset + 52 > pane.maxOffset() ? 0 : offset + 52;
        pane.scrollTo(offset);
    });
    // One timed run holds both scrolls, so the figure is for the pair.
    bench::report(QStringLiteral("summary jump to the end and back"), 100, [&] {
        pane.scrollTo(pane.maxOffset());
        pane.scrollTo(0);
    });

    shown(
        QStringLiteral("results of 100,000 draws, request to rows shown"), results, QStringLiteral("drawtime"),
        [&] { window.showResults(); }, [&] { return window.draws().size(); });
    out << "  row elements made for the pane: " << window.resultRows().size() << "\n";

    window.shut();
    settle();
    out << "resident after both lists were emptied: " << statusMb("VmRSS:") << " MB\n";
    return 0;
}
