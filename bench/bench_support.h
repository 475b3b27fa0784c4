#pragma once

// What every benchmark needs: the platform services on a manual clock over a temporary data
// folder, the client launched on them, and a timing report.
#include "client/game_client.h"
#include "platform/clock.h"
#include "platform/password_vault.h"
#include "platform/recording_sound_output.h"
#include "platform/services.h"
#include "platform/store.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

struct Rig {
    QTemporaryDir dir;
    platform::Clock clock{platform::Clock::Mode::Manual};
    platform::ManualWallClock wall{clock, QDateTime(QDate(2024, 5, 1), QTime(14, 3, 9))};
    platform::SeededRandom random{3};
    platform::RecordingSoundOutput sound{clock};
    platform::RecordingShell shell;
    platform::SealedVault vault{dir.filePath(QStringLiteral("bench.key"))};
    platform::Services services{clock, wall, random, sound, shell, vault};

    Rig() { platform::setDataDir(dir.path()); }
};

// The rig with the client launched on it, without a window.
struct ClientRig : Rig {
    static client::GameClient::Options windowless()
    {
        client::GameClient::Options options;
        options.window = false;
        return options;
    }

    client::GameClient client{services, windowless()};

    ClientRig() { client.launch(); }
};

// A full render of the whole 1366 x 768 design area of a stage into a picture of that size.
struct FullRender {
    QImage image{int(scene::kDesignWidth), int(scene::kDesignHeight), QImage::Format_ARGB32_Premultiplied};

    void operator()(scene::Stage &stage)
    {
        QPainter painter(&image);
        stage.render(&painter, QRectF(image.rect()), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
    }
};

// Median, min and max in ms of `runs` runs of f.
inline void report(const QString &what, int runs, const std::function<void()> &f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    QTextStream(stdout) << what << ": median " << ms[ms.size() / 2] << " ms, min " << ms.front() << " ms, max "
                        << ms.back() << " ms over " << runs << " runs\n";
}

// The timing report of a run of animation steps, each with a full render, against the budget of
// one step: median, p95 and max, and the screen's first draw.
inline void stepReport(const QString &what, std::vector<double> ms, double firstMs)
{
    std::sort(ms.begin(), ms.end());
    const double budget = 1000.0 / platform::Clock::kStepsPerSecond;
    const double median = ms[ms.size() / 2];
    QTextStream(stdout) << what << ": " << ms.size() << " steps, step + 1366 x 768 render: median " << median
                        << " ms, p95 " << ms[ms.size() * 95 / 100] << " ms, max " << ms.back()
                        << " ms against a budget of " << budget << " ms: median uses " << qRound(100 * median / budget)
                        << "%; the screen's first draw " << firstMs << " ms\n";
}

} // namespace bench
