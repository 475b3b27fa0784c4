#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace client {

// Where the client finds its server: --server URL, else TAVROPLAY_SERVER, else the settings
// store's "server", else the development server on loopback. Only http and https are taken;
// a missing final "/" is added.
struct ClientSettings {
    QUrl server;
    int crashPort = 105;
    QString error; // not empty: the settings could not be used
};

struct SettingsSources {
    QStringList arguments; // without the program name
    QString envServer;
    QString envCrashPort;
    QString storedServer;
};

ClientSettings resolveSettings(const SettingsSources &sources);
std::optional<QUrl> normalizeServer(const QString &text);

} // namespace client
