// Start-up to the first drawn login screen: GameClient made, screen 1 shown (the whole start-up)
// and the 1366 x 768 stage rendered once.
#include "client/game_client.h"
#include "platform/clock.h"
#include "platform/password_vault.h"
#include "platform/recording_sound_output.h"
#include "platform/services.h"
#include "platform/store.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
class PlainVault final : public platform::PasswordVault {
public:
    QString protect(const QString &, const QString &p) override { return p; }
    std::optional<QString> restore(const QString &, const QString &s) override { return s; }
    void forget(const QString &) override {}
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::setDataDir(dir.path());
    platform::Clock clock(platform::Clock::Mode::Manual);
    platform::ManualWallClock wall(clock, QDateTime(QDate(2024, 5, 1), QTime(14, 3, 9)));
    platform::SeededRandom random(3);
    platform::RecordingSoundOutput sound(clock);
    platform::RecordingShell shell;
    PlainVault vault;
    platform::Services services{clock, wall, random, sound, shell, vault};

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    std::vector<double> ms;
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        GameClient::Options options;
        options.window = false;
        GameClient client(services, options);
        client.launch();
        QPainter painter(&image);
        client.stage().render(&painter);
        painter.end();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    QTextStream(stdout) << "start-up to first drawn login screen: median " << ms[ms.size() / 2] << " ms, min "
                        << ms.front() << " ms, max " << ms.back() << " ms over " << runs << " runs\n";
    return 0;
}
