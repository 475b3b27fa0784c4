/*
 * Lays out the lobby and connects its controls to the server calls and to the games. build creates
 * the elements and must run before setup, which writes session values into them, arms the controls
 * and asks the server for a fresh balance. Replies come back through handlers that hold a pointer
 * to the lobby; those that change the screen first check that the lobby still shows. The balance
 * lives in the client's session, which the login fills and this code updates. The password panel
 * is a hidden overlay whose change control is disarmed while a request runs.
 */
#include "client/lobby.h"

#include "client/game_client.h"
#include "games/game.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "scene/controls.h"
#include "scene/element.h"
#include "ui/theme.h"

namespace client {

// The index in this table decides the place on the grid, four to a row: cards_120_btn at index 2
// is third in the first row, zurerud_btn at index 7 is last in the second. An entry moved here
// must move in kTiles too, or a tile shows one game and starts another.
const std::array<Lobby::GameButton, 8> Lobby::kGameButtons = {{
    {"triple_chance_btn", context::ScreenId::ZirereZozoze},
    {"double_chance_btn", context::ScreenId::RiruriDeveva},
    {"cards_120_btn", context::ScreenId::Card120},
    {"four_chance_btn", context::ScreenId::VideZurovi},
    {"card_12_btn", context::ScreenId::TwelveCard},
    {"tavro_rashi_btn", context::ScreenId::Zodiac},
    {"ziruv_sorat_btn", context::ScreenId::Ziruv},
    {"zurerud_btn", context::ScreenId::Crash},
}};

namespace {

// The tiles' pictures and texts, in the order of kGameButtons.
struct Tile {
    ui::theme::GameArt art;
    const char *title;
    // build decodes title and line as UTF-8, which the middle dots in some lines depend on.
    const char *line;
};
const std::array<Tile, 8> kTiles = {{
    {ui::theme::GameArt::ThreeWheels, "Zirere Zozoze", "Three wheels \u00B7 000 to 999"},
    {ui::theme::GameArt::TwoWheels, "Riruri Deveva", "Two wheels \u00B7 00 to 99"},
    {ui::theme::GameArt::CardWheel, "Card 120", "Court cards and andar codes"},
    {ui::theme::GameArt::FourWheels, "Vide Zurovi", "Four wheels, four countdowns"},
    {ui::theme::GameArt::TwelveCards, "12 Card", "Jack, queen and king"},
    {ui::theme::GameArt::Zodiac, "Tavro Rashi", "Twelve signs of the zodiac"},
    {ui::theme::GameArt::Pictures, "Ziruv", "Twelve lucky pictures"},
    {ui::theme::GameArt::Crash, "Zurerud", "Cash out before the crash"},
}};

constexpr qreal kMargin = 40;
constexpr qreal kGap = 24;
constexpr qreal kTileTop = 222;
// Four tiles and three gaps fill the width between the margins: (1366 - 80 - 72) / 4 = 303.5. The
// margin is a qreal, so the division keeps the half.
constexpr qreal kTileWidth = (1366 - 2 * kMargin - 3 * kGap) / 4;
// Two rows end at 222 + 250 + 24 + 250 = 746, inside the 768 units of the screen's height.
constexpr qreal kTileHeight = 250;
// Room left around the password card for its shadow; the painter gets a rectangle that includes
// it.
constexpr qreal kPanelShadow = 18;

} // namespace

// Stores the reference and nothing else, so the client has to outlive the lobby and the element
// pointers stay null until build.
Lobby::Lobby(GameClient &client) : client_(client)
{ }

// Creates the layout without attaching a handler; setup does that. Elements whose text, look or
// visibility changes later are kept in members, the rest stay local.
void Lobby::build(scene::Element &root)
{
    root_ = &root;
    root.setPainter(ui::theme::ornateBackdropPainter());

    auto *bar = new scene::Element(&root, QStringLiteral("lobby_bar"), QSizeF(1366, 96));
    bar->setPainter(ui::theme::topBarPainter());
    auto *logo = new scene::Element(bar, QStringLiteral("lobby_logo"), QSizeF(330, 56));
    logo->setPos(22, 20);
    logo->setPainter(ui::theme::logoPainter());
    user_name_txt = ui::theme::label(bar, QStringLiteral("user_name_txt"), QRectF(376, 20, 290, 32), QString(), 22,
                                     ui::theme::kIvory, true);
    ui::theme::label(bar, QStringLiteral("lobby_hint"), QRectF(376, 52, 290, 22), QStringLiteral("Pick a game to play"),
                     15, ui::theme::kMuted);

    auto *chip = new scene::Element(bar, QStringLiteral("balance_chip"), QSizeF(250, 64));
    chip->setPos(680, 16);
    chip->setPainter(ui::theme::balanceChipPainter());
    ui::theme::label(chip, QStringLiteral("balance_caption"), QRectF(18, 6, 170, 18), QStringLiteral("BALANCE"), 12,
                     ui::theme::kMuted, true);
    balance_txt = ui::theme::label(chip, QStringLiteral("balance_txt"), QRectF(18, 24, 176, 34), QString(), 26,
                                   ui::theme::kGold, true);

    changePwd = new scene::Element(bar, QStringLiteral("changePwd"), QSizeF(224, 46));
    changePwd->setPos(952, 25);
    changePwd->setPainter(ui::theme::buttonPainter(QStringLiteral("Change Password"), ui::theme::kDeep.lighter(150)));
    closeLobby = new scene::Element(bar, QStringLiteral("closeLobby"), QSizeF(148, 46));
    closeLobby->setPos(1366 - 148 - 22, 25);
    closeLobby->setPainter(ui::theme::closePainter(QStringLiteral("Logout")));

    auto *mainmarkup = new scene::Element(&root, QStringLiteral("mainmarkup"), QSizeF(1366 - 2 * kMargin, 66));
    mainmarkup->setPos(kMargin, 112);
    mainmarkup->setPainter(ui::theme::bannerPainter(QStringLiteral("NEWS")));
    auto *markup =
        new scene::Element(mainmarkup, QStringLiteral("markup"), QSizeF(mainmarkup->size().width() - 116, 58));
    markup->setPos(100, 4);
    admin_message_txt = ui::theme::label(markup, QStringLiteral("admin_message_txt"),
                                         QRectF(QPointF(0, 0), markup->size()), QString(), 17, ui::theme::kIvory);
    admin_message_txt->setWordWrap(true);

    error_txt = ui::theme::label(&root, QStringLiteral("error_txt"), QRectF(kMargin, 186, 1366 - 2 * kMargin, 28),
                                 QString(), 18, ui::theme::kGold, true, Qt::AlignCenter);

    for (std::size_t i = 0; i < kGameButtons.size(); ++i) {
        // For i = 5 this gives column 1 and row 1, so the tile stands at x = 40 + 327.5 = 367.5
        // and y = 222 + 274 = 496.
        const int column = int(i % 4);
        const int row = int(i / 4);
        auto *tile =
            new scene::Element(&root, QString::fromLatin1(kGameButtons[i].name), QSizeF(kTileWidth, kTileHeight));
        tile->setPos(kMargin + column * (kTileWidth + kGap), kTileTop + row * (kTileHeight + kGap));
        tile->setPainter(ui::theme::gameTilePainter(kTiles[i].art, QString::fromUtf8(kTiles[i].title),
                                                    QString::fromUtf8(kTiles[i].line)));
        gameButtons_[i] = tile;
    }

    // The password panel: a card over the dimmed lobby, which takes no presses while it shows.
    const QRectF card((1366 - 500) / 2.0 - kPanelShadow, 170 - kPanelShadow, 500 + 2 * kPanelShadow,
                      430 + 2 * kPanelShadow);
    changePwd_bg = new scene::Element(&root, QStringLiteral("changePwd_bg"), QSizeF(1366, 768));
    // Lifts the overlay above the bar and the tiles, which are its siblings under the root.
    changePwd_bg->setZValue(10);
    changePwd_bg->setPainter(ui::theme::dimmedCardPainter(card, kPanelShadow));
    // The overlay spans the whole screen and accepts both buttons, so a press beside the card ends
    // here and does not reach a tile below.
    changePwd_bg->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    // The card's rectangle includes the shadow, so the content is inset by shadow plus padding on
    // both sides: x = 415 + 58 = 473 and w = 536 - 116 = 420.
    const qreal x = card.left() + kPanelShadow + 40;
    const qreal w = card.width() - 2 * (kPanelShadow + 40);
    const qreal top = card.top() + kPanelShadow;
    ui::theme::label(changePwd_bg, QStringLiteral("changepassword_title"), QRectF(x, top + 24, w, 34),
                     QStringLiteral("Change Password"), 26, ui::theme::kGold, true);
    // The third column points at the member to fill, which lets one loop create the three inputs
    // and still store them under their own names.
    const struct {
        const char *name;
        const char *caption;
        scene::InputField **field;
    } inputs[] = {
        {"crntpassword", "Current password", &crntpassword},
        {"newpassword", "New password", &newpassword},
        {"confirmpassword", "New password again", &confirmpassword},
    };
    // Starts at 170 + 72 = 242 and grows by 82 per input: a caption, a field of 46 that begins 24
    // lower, and a gap of 12. After three inputs y is 488, where the message line and the buttons
    // take over.
    qreal y = top + 72;
    for (const auto &in : inputs) {
        const QString name = QString::fromLatin1(in.name);
        ui::theme::label(changePwd_bg, name + QStringLiteral("_label"), QRectF(x, y, w, 22),
                         QString::fromUtf8(in.caption), 15, ui::theme::kIvory, true);
        *in.field = ui::theme::input(changePwd_bg, name, QRectF(x, y + 24, w, 46), QString(), true);
        y += 82;
    }
    passwordmessage = ui::theme::label(changePwd_bg, QStringLiteral("passwordmessage"), QRectF(x, y + 2, w, 28),
                                       QString(), 16, ui::theme::kGold, true, Qt::AlignCenter);
    // Two buttons and a gap of 16 share the content width: (420 - 16) / 2 = 202.
    const qreal buttonWidth = (w - 16) / 2;
    changepassword_btn =
        new scene::Element(changePwd_bg, QStringLiteral("changepassword_btn"), QSizeF(buttonWidth, 54));
    changepassword_btn->setPos(x, y + 40);
    // Look 1 means armed and look 2 means a request is under way; armChange and change_password
    // switch between them.
    changepassword_btn->setLookCount(2);
    changepassword_btn->setPainter(ui::theme::primaryButtonPainter(QStringLiteral("CHANGE")));
    cancelpassword_btn =
        new scene::Element(changePwd_bg, QStringLiteral("cancelpassword_btn"), QSizeF(buttonWidth, 50));
    cancelpassword_btn->setPos(x + buttonWidth + 16, y + 40);
    cancelpassword_btn->setPainter(ui::theme::buttonPainter(QStringLiteral("Cancel"), ui::theme::kDeep.lighter(150)));
    changePwd_bg->setVisible(false);
}

// Rounds to cents before formatting, as the stored balance is rounded, so text and session agree.
// No thousands separator is added: 1234.5 becomes "1234.50".
QString Lobby::balanceText(double balance)
{
    return QString::number(net::roundCents(balance), 'f', 2);
}

// Reads the session as the login left it, so the login has to fill it before it shows this screen.
// The balance from the session is shown at once and replaced when the credit reply arrives.
void Lobby::setup()
{
    const context::SessionState &session = client_.session;
    user_name_txt->setText(QStringLiteral("Welcome, ") + session.user_name);
    balance_txt->setText(balanceText(session.game_balance));
    admin_message_txt->setText(session.admin_message);
    for (const auto &game : client_.games())
        game->lobbyShown();
    // leave does not close the panel, so one left open would otherwise still cover the lobby on
    // the next visit.
    changePwd_bg->setVisible(false);
    client_.sounds().stopAll();
    for (std::size_t i = 0; i < kGameButtons.size(); ++i) {
        // Copied into a local so that the handler holds the id by value and does not refer to the
        // loop's index, which is gone when the press comes.
        const context::ScreenId game = kGameButtons[i].game;
        gameButtons_[i]->on(scene::Event::Press, [this, game] { game_selection_fn(game); });
    }
    balance_check();
    changePwd->on(scene::Event::Click, [this] { changePwd_function(); });
    // Needed on each set-up: a change whose outcome was ignored because the lobby had been left
    // would otherwise keep the control disarmed.
    armChange();
    cancelpassword_btn->on(scene::Event::Click, [this] { cancelpassword_function(); });
    closeLobby->on(scene::Event::Press, [this] { closeLobbyfN(); });
}

// Nothing to undo, because late replies are turned away by the showing checks in their handlers.
void Lobby::leave()
{ }

// Clears the lobby's error line, then lets the client look the game up; an id without a game
// starts nothing.
void Lobby::game_selection_fn(context::ScreenId game)
{
    error_txt->setText(QString());
    client_.startGame(game);
}

// The handlers capture this, so the lobby must still exist when the outcome arrives.
void Lobby::balance_check()
{
    net::Handlers handlers;
    handlers.onReply = [this](const QString &text) { complete_roulette_balance_check(text); };
    handlers.onIoError = [this] { onIOErrorEvent_balance_check(); };
    handlers.onSecurityError = [this] { onSecurityError_balance_check(); };
    client_.call(QStringLiteral("credit"), net::QueryForm::TokenAndBreaker, {}, std::move(handlers));
}

void Lobby::complete_roulette_balance_check(const QString &text)
{
    // A reply that comes after the lobby was left changes neither the session's balance nor the
    // label.
    if (!client_.showing(context::ScreenId::Lobby))
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply || !reply->statusTrueByValue())
        return;
    // The field is read first and ok() is asked afterwards, since ok() reports whether that read
    // succeeded. A missing or unusable credit thus keeps the old balance.
    const double credit = reply->number(QStringLiteral("credit"));
    if (!reply->ok())
        return;
    client_.session.game_balance = net::roundCents(credit);
    balance_txt->setText(balanceText(client_.session.game_balance));
}

// A failed balance call leaves the balance shown.
void Lobby::onIOErrorEvent_balance_check()
{ }
void Lobby::onSecurityError_balance_check()
{ }

// Opens the panel with empty fields and no old message. It leaves the change control as it is, so
// a request still under way keeps it disarmed.
void Lobby::changePwd_function()
{
    changePwd_bg->setVisible(true);
    emptyPasswordFields();
    passwordmessage->setText(QString());
}

// Called on opening, cancelling, a mismatch and a success. A refusal or a network error does not
// call it, so the user can try again without retyping.
void Lobby::emptyPasswordFields()
{
    crntpassword->setText(QString());
    newpassword->setText(QString());
    confirmpassword->setText(QString());
}

// Handler and look are set together here and undone together in change_password, which keeps the
// look a true sign of whether a press works.
void Lobby::armChange()
{
    changepassword_btn->on(scene::Event::Press, [this] { change_password(); });
    changepassword_btn->setLook(1);
}

// Checks locally before anything is posted. An empty field is reported first and keeps what was
// typed; two different new passwords, such as "abc" and "abd", empty all three fields.
void Lobby::change_password()
{
    const QString current = crntpassword->text();
    const QString next = newpassword->text();
    const QString again = confirmpassword->text();
    if (next.isEmpty() || again.isEmpty() || current.isEmpty()) {
        passwordmessage->setText(kAllRequired);
        return;
    }
    if (next != again) {
        passwordmessage->setText(kNotMatching);
        emptyPasswordFields();
        return;
    }
    // Disarmed before the call, so a second press cannot post the change twice, and a failure
    // reported during the call could still arm the control again.
    changepassword_btn->off(scene::Event::Press);
    changepassword_btn->setLook(2);
    net::Handlers handlers;
    handlers.onReply = [this](const QString &text) { completed_change(text); };
    handlers.onIoError = [this] { onIOErrorEvent_change(); };
    handlers.onSecurityError = [this] { onSecurityErrorEvent_change(); };
    client_.call(QStringLiteral("changepassword"),
                 {{QStringLiteral("new_password"), next}, {QStringLiteral("old_password"), current}},
                 std::move(handlers));
}

// A refusal arms the control again and keeps the fields. A success empties them and leaves the
// control disarmed, as setup arms it.
void Lobby::completed_change(const QString &text)
{
    // An outcome that comes after the lobby was left changes nothing on screen.
    if (!client_.showing(context::ScreenId::Lobby))
        return;
    const auto reply = net::ApiReply::parse(text);
    if (!reply)
        return; // unreadable: the change control stays disarmed until the lobby shows again
    if (reply->statusTrueByValue()) {
        passwordmessage->setText(kChanged);
        emptyPasswordFields();
        return;
    }
    // A refusal shows the server's text as sent; a message that is not a text shows nothing.
    passwordmessage->setText(reply->value(QStringLiteral("msg")).toString());
    armChange();
}

// The fields keep their contents, so the same change can be sent again at once.
void Lobby::onIOErrorEvent_change()
{
    if (!client_.showing(context::ScreenId::Lobby))
        return;
    passwordmessage->setText(kChangeError);
    armChange();
}

void Lobby::onSecurityErrorEvent_change()
{
    onIOErrorEvent_change();
}

// Does not stop a request under way. Its outcome still writes to the hidden message line, which
// changePwd_function clears at the next opening.
void Lobby::cancelpassword_function()
{
    changePwd_bg->setVisible(false);
    emptyPasswordFields();
}

// Logging out here is a plain change of screen; show runs leave first and then the login screen's
// set-up.
void Lobby::closeLobbyfN()
{
    client_.show(context::ScreenId::Login);
}

} // namespace client
