#include "support/client_fixture.h"

#include "crash.h"

#include "platform/store.h"
#include "scene/controls.h"
#include "scene/element.h"

#include <QFile>
#include <QSettings>
#include <QtCore/qtestsupport_core.h>

ClientFixture::ClientFixture()
{
    platform::setDataDir(dir.path());
    vault = std::make_unique<platform::SealedVault>(dir.filePath(QStringLiteral("tavroplay_vault.key")));
    services = std::make_unique<platform::Services>(platform::Services{clock, wall, random, sound, shell, *vault});
    if (server.listen() == 0)
        qFatal("the development server cannot listen");
    if (server.crash().listen() == 0)
        qFatal("the development server's crash socket cannot listen");
    server.addUser(kUser, kPassword, kBalance);
    restart();
}

ClientFixture::~ClientFixture()
{
    client.reset();
}

void ClientFixture::restart()
{
    client.reset();
    GameClient::Options options;
    options.server = server.baseUrl();
    options.crashPort = server.crashPort();
    options.window = false;
    client = std::make_unique<GameClient>(*services, options);
    client->launch();
}

bool ClientFixture::settle()
{
    return waitFor([this] { return client->apiClient().inFlight() == 0; });
}

bool ClientFixture::waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

bool ClientFixture::arrived(const QString &endpoint, int n)
{
    return waitFor([this, &endpoint, n] { return requests(endpoint).size() >= n; });
}

scene::Element *ClientFixture::element(const QString &name) const
{
    return client->element(name);
}

bool ClientFixture::press(const QString &name)
{
    scene::Element *e = element(name);
    if (!e || !e->isVisible())
        return false;
    e->pressAndClick();
    return true;
}

bool ClientFixture::type(const QString &name, const QString &text)
{
    auto *input = dynamic_cast<scene::InputField *>(element(name));
    if (!input || !input->isVisible())
        return false;
    input->setText(text);
    return true;
}

QString ClientFixture::text(const QString &name) const
{
    scene::Element *e = element(name);
    if (auto *line = dynamic_cast<scene::TextField *>(e))
        return line->text();
    if (auto *input = dynamic_cast<scene::InputField *>(e))
        return input->text();
    return {};
}

bool ClientFixture::submitLogin(const QString &user, const QString &password)
{
    return type(QStringLiteral("username_txt"), user) && type(QStringLiteral("password_txt"), password)
        && press(QStringLiteral("submit_btn")) && settle();
}

bool ClientFixture::login(const QString &user, const QString &password)
{
    return submitLogin(user, password) && client->showing(ScreenId::Lobby) && settle();
}

QHash<QString, QString> ClientFixture::storeOnDisk(const QString &name) const
{
    // A copy under a new name each time: QSettings caches files by name.
    static int copies = 0;
    const QString path = platform::Store(name).filePath();
    const QString copy = dir.filePath(QStringLiteral("%1.on-disk-%2.ini").arg(name).arg(++copies));
    QHash<QString, QString> values;
    if (!QFile::copy(path, copy))
        return values;
    {
        const QSettings settings(copy, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key).toString());
    }
    QFile::remove(copy);
    return values;
}

QList<devserver::Received> ClientFixture::requests(const QString &endpoint) const
{
    QList<devserver::Received> out;
    for (const devserver::Received &r : server.received())
        if (r.endpoint == endpoint)
            out.append(r);
    return out;
}
