/*
 * Keeps every screen of the program built and shows one at a time. The constructor makes a hidden
 * root for each screen id, lets the login, the lobby and the games build into theirs, and
 * registers a setup and a leave function for each. From then on show is the one way to switch: it
 * hides and leaves the old screen, then reveals and sets up the new one. Login's setup is startUp,
 * so every return to the login resets the session and the games.
 */
#include "client/game_client.h"

#include "client/lobby.h"
#include "client/login_screen.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "games/game.h"
#include "games/registry.h"
#include "scene/element.h"
#include "scene/view.h"
#include "ui/calendar.h"

#include <QApplication>

namespace client {

GameClient::GameClient(platform::Services &services, Options options, QObject *parent)
    : QObject(parent), services_(services), options_(std::move(options)), api_(services.random),
      stage_(std::make_unique<scene::Stage>())
{
    api_.setBaseUrl(options_.server);
    // The roots come first, because the build calls below fetch them through screenRoot, which
    // throws for an id that has none.
    for (context::ScreenId id : context::kAllScreens) {
        auto *root = new scene::Element(nullptr, QStringLiteral("screen_%1").arg(static_cast<int>(id)),
                                        QSizeF(scene::kDesignWidth, scene::kDesignHeight));
        root->setVisible(false);
        stage_->addItem(root);
        screens_[id].root = root;
    }
    sounds_ = std::make_unique<context::SoundBank>(services_.sound);

    login_ = std::make_unique<LoginScreen>(*this);
    login_->build(screenRoot(context::ScreenId::Login));
    lobby_ = std::make_unique<Lobby>(*this);
    lobby_->build(screenRoot(context::ScreenId::Lobby));
    games_ = games::makeGames(*this);
    for (auto &g : games_)
        g->build(screenRoot(g->screen()));

    registerScreen(context::ScreenId::Login, [this] { startUp(); }, {});
    registerScreen(
        context::ScreenId::Lobby, [this] { lobby_->setup(); }, [this] { lobby_->leave(); });
    // A way to restart a game that is already showing, as show ignores the current screen. Going
    // through this one runs the game's leave, and the show in its setup then runs the game's setup
    // again.
    registerScreen(context::ScreenId::VideZuroviRestart, [this] { show(context::ScreenId::VideZurovi); }, {});
    for (auto &g : games_) {
        // The lambdas keep the game's own pointer, which stays valid until games_ is cleared.
        games::Game *game = g.get();
        registerScreen(
            game->screen(), [game] { game->setup(); }, [game] { game->leave(); });
    }

    // Without a window view_ stays null, so each use of it needs a test.
    if (options_.window)
        view_ = std::make_unique<scene::StageView>(stage_.get());
}

GameClient::~GameClient()
{
    // The games go first, while the stage, the sounds and the other members they were built on
    // still exist.
    games_.clear();
}

void GameClient::registerScreen(context::ScreenId id, std::function<void()> setup, std::function<void()> leave)
{
    Screen &s = screens_[id];
    s.setup = std::move(setup);
    s.leave = std::move(leave);
}

scene::Element &GameClient::screenRoot(context::ScreenId id)
{
    return *screens_.at(id).root;
}

// The current screen is searched first, so a name used on several screens finds the one in view.
// After that the first match on any screen counts, and null means there is none.
scene::Element *GameClient::element(const QString &name) const
{
    if (auto it = screens_.find(current_); it != screens_.end()) {
        if (scene::Element *e = scene::find(it->second.root, name))
            return e;
    }
    for (const auto &[id, screen] : screens_) {
        if (scene::Element *e = scene::find(screen.root, name))
            return e;
    }
    return nullptr;
}

// Null for a screen that belongs to no game, such as the login or the lobby.
games::Game *GameClient::game(context::ScreenId id) const
{
    for (const auto &g : games_) {
        if (g->screen() == id)
            return g.get();
    }
    return nullptr;
}

void GameClient::launch()
{
    show(context::ScreenId::Login);
}

void GameClient::show(context::ScreenId id)
{
    if (id == current_)
        return;
    auto next = screens_.find(id);
    if (next == screens_.end())
        return; // numbers that name no screen are never shown
    if (auto cur = screens_.find(current_); cur != screens_.end()) {
        cur->second.root->setVisible(false);
        // Cleared before leave runs, so code called from there no longer finds the old screen as
        // the current one.
        current_ = context::ScreenId::None;
        if (cur->second.leave)
            cur->second.leave();
    }
    // No date picker outlives the screen it was opened on.
    ui::closePicker(resultFromCalander);
    ui::closePicker(historyFromCalendar);
    ui::closePicker(historyToCalendar);
    // Set before setup, which may itself call show, as the restart screen does. Setup is the last
    // step for the same reason: nothing here can undo a switch made inside it.
    current_ = id;
    next->second.root->setVisible(true);
    if (next->second.setup)
        next->second.setup();
}

void GameClient::call(const QString &endpoint, net::QueryForm form, net::Fields fields, net::Handlers handlers)
{
    // The request carries session.api as it stands at the moment of the call.
    api_.post(net::ApiRequest{endpoint, form, session.api, std::move(fields)}, std::move(handlers));
}

// Works from todayDate, which has to be set before.
void GameClient::fingOut_currentDate()
{
    const QDate d = todayDate.date();
    currentMM = context::twoDigits(d.month());
    currentDD = context::twoDigits(d.day());
}

void GameClient::security()
{
    scene::KeyTrap::install();
    if (view_)
        view_->setContextMenuPolicy(Qt::NoContextMenu);
}

void GameClient::fit_screen()
{
    if (view_)
        view_->goFullScreen();
}

// Runs each time the login is shown, not just at launch, so whatever must not survive a change of
// user is reset here.
void GameClient::startUp()
{
    // Replies of calls made under the login that ends here are dropped from now on.
    api_.endSession();

    todayDate = services_.wall.now();
    currentYY = QString::number(todayDate.date().year()).rightJustified(4, QLatin1Char('0'));
    currentDD.clear();
    currentMM.clear();
    fingOut_currentDate();
    rotationtime_setter = 0;
    summary_all_enabled = false;

    login_->read_logindetails_fn();
    session.resetDefaults();
    login_->hideUpdate();
    // The old bank is destroyed here, so no pointer to it may be kept across a login.
    sounds_ = std::make_unique<context::SoundBank>(services_.sound);
    login_->armControls();
    login_->read_lastlogin_remember_fn();
    login_->armUpdate();
    security();
    fit_screen();
    // Every game is reset, including those not opened since the last login.
    for (auto &g : games_)
        g->resetStartValues();
    login_->armClose();
}

} // namespace client
