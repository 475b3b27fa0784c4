#pragma once

// The whole client and the development server in one process: both on one manual clock, the
// client without a window of its own, its stores and the sealed password key in a temporary folder.
// A view of the design size over the stage (shown on the offscreen platform) takes the fixture's
// real pointer and key events.

#include "client/game_client.h"
#include "platform/clock.h"
#include "platform/password_vault.h"
#include "platform/recording_sound_output.h"
#include "platform/services.h"
#include "devserver/server.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

class QGraphicsItem;
namespace scene {
class Element;
class StageView;
} // namespace scene

struct ClientFixture {
    static inline const QString kUser = QStringLiteral("demo");
    static inline const QString kPassword = QStringLiteral("demo123");
    static constexpr double kBalance = 1000;

    QTemporaryDir dir;
    platform::Clock clock{platform::Clock::Mode::Manual};
    platform::ManualWallClock wall{clock, QDateTime(QDate(2024, 5, 1), QTime(14, 3, 9))};
    platform::ScriptedRandom random;
    platform::SeededRandom serverRandom{11};
    platform::RecordingSoundOutput sound{clock};
    platform::RecordingShell shell;
    std::unique_ptr<platform::SealedVault> vault;
    std::unique_ptr<platform::Services> services;
    devserver::Server server{clock, wall, serverRandom};
    std::unique_ptr<client::GameClient> client;
    std::unique_ptr<scene::StageView> view;

    // Points the stores at the temporary folder, starts the server with the demo account and
    // launches the client on the login screen.
    ClientFixture();
    ~ClientFixture();

    // A new client over the same stores and server, as when the program is started again.
    void restart();

    // Pumps events until no call of the client is in flight (calls of an ended login included);
    // false after 20 s of real time. A call the server delays on the clock needs arrived() and
    // an advance of the clock first.
    [[nodiscard]] bool settle();
    // Pumps events until the condition holds; false after 20 s of real time.
    [[nodiscard]] bool waitFor(const std::function<bool()> &condition);
    // Pumps events until the server has received n requests of endpoint in all.
    [[nodiscard]] bool arrived(const QString &endpoint, int n = 1);

    // The element of that instance name, the current screen's first.
    scene::Element *element(const QString &name) const;

    // Real pointer events on the view at the centre of a visible element. Each is false when
    // the element is missing or hidden, or when an element above it takes the press (the events
    // are sent all the same, as a player's would be).
    // Press and release: a click.
    [[nodiscard]] bool press(const QString &name);
    [[nodiscard]] bool press(scene::Element &e);
    // Press, the clock moved on by ms, release.
    [[nodiscard]] bool hold(scene::Element &e, qint64 ms);
    // The primary button down, or up again, over the element.
    [[nodiscard]] bool pressDown(scene::Element &e);
    void release(scene::Element &e);
    [[nodiscard]] bool rightPress(scene::Element &e);
    // The pointer moved onto the element (hover), or off every element to the view's corner.
    void hover(scene::Element &e);
    void moveAway();
    // The pointer moved off the element to the view's corner with the primary button still down,
    // as after a pressDown on it.
    void dragAway();

    // The view point over the centre of an element.
    QPoint centreOf(const QGraphicsItem &item) const;
    // The item that a press at a view point reaches, found by a real press and release there
    // whose delivery to the item itself is held back, so no handler runs.
    QGraphicsItem *reachedAt(QPoint at);
    // The press at the element's centre reaches it or one of its children.
    bool reachable(scene::Element &e);

    // Clicks into a visible text input and types the text with real key events in place of what
    // it held; false when there is none or the text did not arrive.
    [[nodiscard]] bool type(const QString &name, const QString &text);
    // The text of a text line or input.
    QString text(const QString &name) const;

    // Types the user name and password, presses submit and settles.
    [[nodiscard]] bool submitLogin(const QString &user = kUser, const QString &password = kPassword);
    // submitLogin, then true when the lobby shows and its balance call has settled.
    [[nodiscard]] bool login(const QString &user = kUser, const QString &password = kPassword);

    // A named store as it stands on disk (read from a copy, so nothing cached is seen).
    QHash<QString, QString> storeOnDisk(const QString &name) const;
    // Requests of one endpoint that reached the server.
    QList<devserver::Received> requests(const QString &endpoint) const;
};
