#pragma once

#include "context/screen_id.h"
#include "context/session_state.h"
#include "net/api_client.h"
#include "platform/services.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace ui {
class Calendar;
}
namespace scene {
class Element;
}

namespace context {

class SoundBank;

// How the client was started: the server's base address, the crash game's port, a window or none.
struct ClientOptions {
    QUrl server = QUrl(QStringLiteral("http://127.0.0.1:8080/"));
    int crashPort = 105;
    bool window = true; // false: no view (tests and tools render the stage themselves)
};

// The date pickers that may be open, one per role, shared by every game's information window.
// The client closes any that is open whenever the screen changes.
struct DatePickers {
    ui::Calendar *resultFromCalander = nullptr;
    ui::Calendar *historyFromCalendar = nullptr;
    ui::Calendar *historyToCalendar = nullptr;
};

// What the games, the draw period and the shared screen pieces see of the client: the services,
// the sounds, the session, server calls and the moves between screens, and the few values that
// every screen shares.
class GameContext : public DatePickers {
public:
    virtual ~GameContext() = default;

    virtual platform::Services &services() = 0;
    platform::Clock &clock() { return services().clock; }
    virtual SoundBank &sounds() = 0;
    virtual const ClientOptions &options() const = 0;

    // A call under the current token.
    virtual void call(const QString &endpoint, net::QueryForm form, net::Fields fields, net::Handlers handlers) = 0;
    void call(const QString &endpoint, net::Fields fields, net::Handlers handlers)
    {
        call(endpoint, net::QueryForm::Token, std::move(fields), std::move(handlers));
    }

    // The only way to change screens: the current screen's leave step, then the new one's set-up.
    virtual void show(ScreenId id) = 0;
    virtual bool showing(ScreenId id) const = 0;
    virtual scene::Element &screenRoot(ScreenId id) = 0;

    SessionState session;
    // The start-up's date and its day, month and year texts.
    QDateTime todayDate;
    QString currentDD, currentMM, currentYY;
    bool summary_all_enabled = false;
    // The stepped spins' shared step counter.
    int rotationtime_setter = 0;

protected:
    GameContext() = default;
    GameContext(const GameContext &) = delete;
    GameContext &operator=(const GameContext &) = delete;
};

} // namespace context
