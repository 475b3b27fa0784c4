#pragma once

#include "context/game_context.h"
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

namespace ui {
class Calendar;
}
namespace games {
class Game;
}
namespace context {
class SoundBank;
}
namespace scene {
class Element;
class Stage;
class StageView;
} // namespace scene

namespace client {

class LoginScreen;
class Lobby;

// namespace scene

// The one application object: the screens and the moves between them, the session, the sound
// bank, the server calls and every game.
class GameClient : public QObject, public context::GameContext {
    Q_OBJECT
public:
    using Options = context::ClientOptions;

    GameClient(platform::Services &services, Options options, QObject *parent = nullptr);
    ~GameClient() override;

    // Shows screen 1, which runs the start-up.
    void launch();

    // The only way to change screens: the current screen's leave step, then N's set-up.
    // Showing the screen that already shows does nothing.
    void show(context::ScreenId id) override;
    context::ScreenId current() const { return current_; }
    bool showing(context::ScreenId id) const override { return current_ == id; }

    scene::Element &screenRoot(context::ScreenId id) override;
    scene::Stage &stage() { return *stage_; }
    scene::StageView *view() { return view_.get(); }
    // The element of the current screen, or of any screen, with this instance name.
    scene::Element *element(const QString &name) const;

    platform::Services &services() override { return services_; }
    net::ApiClient &apiClient() { return api_; }
    context::SoundBank &sounds() override { return *sounds_; }
    const Options &options() const override { return options_; }

    void call(const QString &endpoint, net::QueryForm form, net::Fields fields, net::Handlers handlers) override;
    using context::GameContext::call;

    LoginScreen &loginScreen() { return *login_; }
    Lobby &lobby() { return *lobby_; }
    games::Game *game(context::ScreenId id) const;
    const std::vector<std::unique_ptr<games::Game>> &games() const { return games_; }

    void fingOut_currentDate();
    void security();
    void fit_screen();

    // A game button of the lobby: posts the game's start.
    void startGame(context::ScreenId id);

    // Runs screen 1's set-up: the whole start-up.
    void startUp();

private:
    struct Screen {
        scene::Element *root = nullptr;
        std::function<void()> setup;
        std::function<void()> leave;
    };
    void registerScreen(context::ScreenId id, std::function<void()> setup, std::function<void()> leave);

    platform::Services &services_;
    Options options_;
    net::ApiClient api_;
    std::unique_ptr<scene::Stage> stage_;
    std::unique_ptr<scene::StageView> view_;
    std::map<context::ScreenId, Screen> screens_;
    context::ScreenId current_ = context::ScreenId::None;
    std::unique_ptr<context::SoundBank> sounds_;
    std::unique_ptr<LoginScreen> login_;
    std::unique_ptr<Lobby> lobby_;
    std::vector<std::unique_ptr<games::Game>> games_;
};

} // namespace client
