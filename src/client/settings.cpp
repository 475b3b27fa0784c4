/*
 * Picks one server address and one crash port from arguments, environment and stored value, and
 * checks both. The argument loop runs first, and later sources fill in only a server that is still
 * empty. The first problem found fills error and returns at once, sometimes with server already
 * set, so error has to be tested before the other members are used.
 */
#include "client/settings.h"

namespace client {

std::optional<QUrl> normalizeServer(const QString &text)
{
    QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    // These parts are refused, not stripped, so the address given is either used whole or
    // reported.
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    QString path = url.path();
    // An empty path becomes "/" and "/play" becomes "/play/".
    if (!path.endsWith(QLatin1Char('/')))
        url.setPath(path + QLatin1Char('/'));
    return url;
}

ClientSettings resolveSettings(const SettingsSources &sources)
{
    ClientSettings out;
    // crash starts from the environment, so an argument overwrites it; "--crash-port=" empties it
    // again and leaves the default port.
    QString server, crash = sources.envCrashPort;
    for (int i = 0; i < sources.arguments.size(); ++i) {
        const QString &a = sources.arguments[i];
        // i is captured by reference because the two-word form also consumes the value. A flag
        // that comes last without a value matches neither form and ends as an unknown argument. A
        // repeated flag overwrites the earlier value.
        auto takeValue = [&](const QString &flag, QString &into) {
            if (a == flag && i + 1 < sources.arguments.size()) {
                into = sources.arguments[++i];
                return true;
            }
            if (a.startsWith(flag + QLatin1Char('='))) {
                // For "--crash-port=200" the flag has 12 characters, so the text from position 13,
                // "200", is taken.
                into = a.mid(flag.size() + 1);
                return true;
            }
            return false;
        };
        if (takeValue(QStringLiteral("--server"), server) || takeValue(QStringLiteral("--crash-port"), crash))
            continue;
        out.error = QStringLiteral("unknown argument: ") + a;
        return out;
    }
    if (server.isEmpty())
        server = sources.envServer;
    if (server.isEmpty())
        server = sources.storedServer;
    if (server.isEmpty())
        server = QStringLiteral("http://127.0.0.1:8080/");
    const auto url = normalizeServer(server);
    if (!url) {
        out.error = QStringLiteral("the server address must be an http or https address: ") + server;
        return out;
    }
    out.server = *url;
    if (!crash.isEmpty()) {
        bool ok = false;
        const int port = crash.toInt(&ok);
        // ok is false for text that is no number or overflows int; 0 parses but is out of range.
        if (!ok || port < 1 || port > 65535) {
            out.error = QStringLiteral("the crash port must be a number from 1 to 65535: ") + crash;
            return out;
        }
        out.crashPort = port;
    }
    return out;
}

} // namespace client
