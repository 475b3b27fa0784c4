/*
 * Gathers the settings from the command line, the environment and the store, builds the platform
 * services and runs the client on them until the event loop ends. Everything the client uses is a
 * local declared before it, so it is destroyed first and the services after it.
 */
#include "client/game_client.h"
#include "client/settings.h"
#include "platform/clock.h"
#include "platform/password_vault.h"
#include "platform/qt_sound_output.h"
#include "platform/services.h"
#include "platform/store.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavroplay"));
    QApplication::setOrganizationName(QStringLiteral("tavroplay"));

    client::SettingsSources sources;
    // The first argument is the program's own name and is dropped.
    sources.arguments = QApplication::arguments().mid(1);
    sources.envServer = qEnvironmentVariable("TAVROPLAY_SERVER");
    sources.envCrashPort = qEnvironmentVariable("TAVROPLAY_CRASH_PORT");
    sources.storedServer = platform::Store(QStringLiteral("tavroplay_settings")).value(QStringLiteral("server"));
    const client::ClientSettings settings = client::resolveSettings(sources);
    // Checked before any service or window exists, so a bad setting ends the program with just the
    // message and status 2.
    if (!settings.error.isEmpty()) {
        QTextStream(stderr) << "tavroplay: " << settings.error << "\n"
                            << "usage: tavroplay [--server URL] [--crash-port N]\n";
        return 2;
    }

    platform::Clock clock;
    platform::SystemWallClock wall;
    platform::SystemRandom random;
    platform::QtSoundOutput sound;
    platform::SystemShell shell;
    const auto vault = platform::makeSystemVault();
    // Services gets the vault itself, not its owner, so vault has to stay alive as long as the
    // client.
    platform::Services services{clock, wall, random, sound, shell, *vault};

    client::GameClient::Options options;
    options.server = settings.server;
    options.crashPort = settings.crashPort;
    client::GameClient client(services, options);
    client.launch();
    return app.exec();
}
