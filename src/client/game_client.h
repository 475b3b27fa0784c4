#pragma once

#include "client/screen_id.h"
#include "client/session_state.h"
#include "net/api_client.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Calendar;
class Game;
class LoginScreen;
class Lobby;
class SoundBank;
namespace scene {
class Element;
class Stage;
class StageView;
} // namespace scene

// The one application object: the screens and the moves between them, the session, the sound
// bank, the server calls and every game.
class GameClient : public QObject {
    Q_OBJECT
public:
    struct Options {
        QUrl server = QUrl(QStringLiteral("http://127.0.0.1:8080/"));
        int crashPort = 105;
        bool window = true; // false: no view (tests and tools render the stage themselves)
    };

    GameClient(platform::Services &services, Options options, QObject *parent = nullptr);
    ~GameClient() override;

    // Shows screen 1, which runs the start-up.
    void launch();

    // The only way to change screens: the current screen's leave step, then N's set-up.
    // Showing the screen that already shows does nothing.
    void show(ScreenId id);
    ScreenId current() const { return current_; }
    bool showing(ScreenId id) const { return current_ == id; }

    scene::Element &screenRoot(ScreenId id);
    scene::Stage &stage() { return *stage_; }
    scene::StageView *view() { return view_.get(); }
    // The element of the current screen, or of any screen, with this instance name.
    scene::Element *element(const QString &name) const;

    platform::Services &services() { return services_; }
    platform::Clock &clock() { return services_.clock; }
    net::ApiClient &apiClient() { return api_; }
    SoundBank &sounds() { return *sounds_; }
    const Options &options() const { return options_; }

    // A call under the current token.
    void call(const QString &endpoint, net::QueryForm form, net::Fields fields, net::Handlers handlers);
    void call(const QString &endpoint, net::Fields fields, net::Handlers handlers)
    {
        call(endpoint, net::QueryForm::Token, std::move(fields), std::move(handlers));
    }

    LoginScreen &loginScreen() { return *login_; }
    Lobby &lobby() { return *lobby_; }
    Game *game(ScreenId id) const;
    const std::vector<std::unique_ptr<Game>> &games() const { return games_; }

    // Fields shared by the screens.
    SessionState session;
    QDateTime todayDate;
    QString currentDD, currentMM, currentYY;
    bool summary_all_enabled = false;
    // The open date picker of each role, shared by every game's information window.
    Calendar *resultFromCalander = nullptr;
    Calendar *historyFromCalendar = nullptr;
    Calendar *historyToCalendar = nullptr;
    int rotationtime_setter = 0;
    // Zirere Zozoze's and Riruri Deveva's wait flags: a draw period ended before its result
    // came. The lobby's set-up clears them.
    bool tripple_game_rotation_wait = false;
    bool double_game_rotation_wait = false;

    void fingOut_currentDate();
    void security();
    void fit_screen();

    // A game button of the lobby: posts the game's start.
    void startGame(ScreenId id);

    // Runs screen 1's set-up: the whole start-up.
    void startUp();

private:
    struct Screen {
        scene::Element *root = nullptr;
        std::function<void()> setup;
        std::function<void()> leave;
    };
    void registerScreen(ScreenId id, std::function<void()> setup, std::function<void()> leave);

    platform::Services &services_;
    Options options_;
    net::ApiClient api_;
    std::unique_ptr<scene::Stage> stage_;
    std::unique_ptr<scene::StageView> view_;
    std::map<ScreenId, Screen> screens_;
    ScreenId current_ = ScreenId::None;
    std::unique_ptr<SoundBank> sounds_;
    std::unique_ptr<LoginScreen> login_;
    std::unique_ptr<Lobby> lobby_;
    std::vector<std::unique_ptr<Game>> games_;
};
