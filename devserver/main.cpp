// tavroplay-devserver: the development game server on 127.0.0.1, for trying the client by hand.
#include "devserver/zr_calls.h"
#include "devserver/server.h"

#include "platform/clock.h"
#include "platform/services.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// Exits with 2 for a bad port or user entry and with 1 when a port cannot be opened; otherwise the
// status is that of the event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavroplay-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Development game server for tavroplay."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("HTTP port (default 8080)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption crashPort(QStringLiteral("crash-port"), QStringLiteral("Port of the crash game's socket."),
                                       QStringLiteral("port"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("An account NAME:PASSWORD (repeatable)."),
                                  QStringLiteral("name:password"));
    parser.addOptions({port, crashPort, user});
    // Ends the process itself for --help and for options it does not know.
    parser.process(app);

    // Exits instead of returning when the value is not a whole number up to 65535. Without the
    // upper limit the cast to 16 bits would wrap, and 65537 would become port 1.
    auto portNumber = [&parser](const QCommandLineOption &option) {
        bool ok = false;
        const uint n = parser.value(option).toUInt(&ok);
        if (!ok || n > 65535) {
            std::fprintf(stderr, "tavroplay-devserver: bad --%s\n", qPrintable(option.names().first()));
            std::exit(2);
        }
        return quint16(n);
    };

    // Declared before the server that is built on them, so they are destroyed after it.
    platform::Clock clock(platform::Clock::Mode::Real);
    platform::SystemWallClock wall;
    platform::SystemRandom random;
    devserver::Server server(clock, wall, random);
    for (const QString &entry : parser.values(user)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Catches both a missing colon (-1) and an empty name (0). The split is at the first
        // colon, so a password may contain more of them: u:a:b is user u with password a:b.
        if (colon <= 0) {
            std::fprintf(stderr, "tavroplay-devserver: --user wants NAME:PASSWORD\n");
            return 2;
        }
        server.addUser(entry.left(colon), entry.mid(colon + 1));
    }

    if (server.listen(portNumber(port)) == 0) {
        std::fprintf(stderr, "tavroplay-devserver: cannot listen on port %s\n", qPrintable(parser.value(port)));
        return 1;
    }
    // This port has no default. isSet has to come first, because portNumber would exit on the
    // empty value.
    if (parser.isSet(crashPort) && server.crash().listen(portNumber(crashPort)) == 0) {
        std::fprintf(stderr, "tavroplay-devserver: cannot listen on crash port %s\n",
                     qPrintable(parser.value(crashPort)));
        return 1;
    }
    std::printf("tavroplay-devserver: serving %s\n", qPrintable(server.baseUrl().toString()));
    if (server.crashPort() != 0)
        std::printf("tavroplay-devserver: crash socket on 127.0.0.1:%u\n", unsigned(server.crashPort()));
    // Output to a pipe is buffered, and exec blocks from here on; without the flush a waiting
    // script would not see the addresses.
    std::fflush(stdout);
    return app.exec();
}
