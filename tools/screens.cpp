// tavroplay-screens OUTDIR: renders the stage of a client to one PNG per known state.
//
// Each state starts from a fresh client and development server (the end-to-end fixture of the
// tests), is brought about by pressing and typing as a player would, and is drawn at the design
// size of 1366 x 768. A new state is one more entry in the table in main().
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

struct Shot {
    QString name;
    // Brings the state about; false when it could not.
    std::function<bool(ClientFixture &)> prepare;
};

bool render(ClientFixture &f, const QString &path)
{
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    f.client->stage().render(&painter, QRectF(image.rect()), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
    painter.end();
    return image.save(path);
}

bool rememberedLogin(ClientFixture &f)
{
    if (!f.press(QStringLiteral("remember_btn")) || !f.login())
        return false;
    f.restart();
    return true;
}

bool lobby(ClientFixture &f)
{
    f.server.setWelcome(QStringLiteral("Welcome to tavroplay! Draws run around the clock: Zirere Zozoze every two "
                                       "minutes, every other game every minute. Good luck at the tables."));
    return f.login();
}

// A game's screen after its start from the lobby, three seconds into its clock.
std::function<bool(ClientFixture &)> gameScreen(const char *button)
{
    return [button](ClientFixture &f) {
        if (!f.login() || !f.press(QString::fromLatin1(button)) || !f.settle())
            return false;
        f.clock.advance(3000);
        return f.client->current() != ScreenId::Lobby;
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: tavroplay-screens OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "tavroplay-screens: cannot make " << out.path() << "\n";
        return 1;
    }

    const std::vector<Shot> shots = {
        {QStringLiteral("login_empty"), [](ClientFixture &) { return true; }},
        {QStringLiteral("login_remembered"), rememberedLogin},
        {QStringLiteral("login_refused"),
         [](ClientFixture &f) { return f.submitLogin(ClientFixture::kUser, QStringLiteral("wrong")); }},
        {QStringLiteral("login_approval"),
         [](ClientFixture &f) {
             f.server.setAwaitingApproval(ClientFixture::kUser, true);
             return f.submitLogin();
         }},
        {QStringLiteral("login_update_offered"),
         [](ClientFixture &f) {
             f.server.setVersion(QStringLiteral("6.9"));
             return f.submitLogin() && f.element(QStringLiteral("version_available"))->isVisible();
         }},
        {QStringLiteral("lobby"), lobby},
        {QStringLiteral("lobby_password_panel"),
         [](ClientFixture &f) {
             return lobby(f) && f.press(QStringLiteral("changePwd"))
                 && f.type(QStringLiteral("crntpassword"), ClientFixture::kPassword)
                 && f.type(QStringLiteral("newpassword"), QStringLiteral("lucky7"))
                 && f.press(QStringLiteral("changepassword_btn"));
         }},
        {QStringLiteral("game_zirere_zozoze"), gameScreen("triple_chance_btn")},
        {QStringLiteral("game_riruri_deveva"), gameScreen("double_chance_btn")},
        {QStringLiteral("game_card120"), gameScreen("cards_120_btn")},
        {QStringLiteral("game_twelve_card"), gameScreen("card_12_btn")},
        {QStringLiteral("game_zodiac"), gameScreen("tavro_rashi_btn")},
        {QStringLiteral("game_ziruv"), gameScreen("ziruv_sorat_btn")},
        {QStringLiteral("game_vide_zurovi"), gameScreen("four_chance_btn")},
        {QStringLiteral("game_crash"), gameScreen("zurerud_btn")},
    };

    int failures = 0;
    QTextStream log(stdout);
    for (const Shot &shot : shots) {
        ClientFixture f;
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.prepare(f) || !render(f, path)) {
            err << "tavroplay-screens: " << shot.name << " failed\n";
            ++failures;
            continue;
        }
        log << path << "\n";
        log.flush();
    }
    return failures == 0 ? 0 : 1;
}
