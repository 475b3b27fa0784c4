/*
 * Builds the sign-in form, restores a remembered login and the device id, and carries a login from
 * the click to the lobby. login_fn stores or clears the remembered login, posts the request and
 * disarms the submit control. completed_login_fn then fills the client's session and shows the
 * lobby, shows the update control, or reports the failure and arms submit again. build must run
 * first, since the other steps work on the elements it creates. The remember toggle keeps its
 * state in its look, which login_fn reads.
 */
#include "client/login_screen.h"

#include "client/game_client.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "platform/password_vault.h"
#include "platform/store.h"
#include "scene/controls.h"
#include "scene/element.h"
#include "ui/theme.h"

namespace client {

namespace {

const QString kRemember = QStringLiteral("remember");
const QString kUsername = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kStoreId = QStringLiteral("store_id");
// Flags are stored as text and compared exactly, so any other stored value counts as off.
const QString kTrue = QStringLiteral("true");
// Overwrites the name and the password when a login is forgotten; with the flag at "false" it is
// not read back into the form.
const QString kBlank = QStringLiteral(" ");

// The card that holds the form, in design units; the form's elements are placed inside it.
constexpr qreal kShadow = 18;
// The visible card is 500 by 446 at (433, 196), centred on 683, half the width of 1366. With 18 of
// shadow on each side the rectangle starts at (415, 178) and measures 536 by 482.
const QRectF kCard(683 - 250 - kShadow, 196 - kShadow, 500 + 2 * kShadow, 446 + 2 * kShadow);

} // namespace

LoginScreen::LoginScreen(GameClient &client) : client_(client)
{ }

// The delayed quit captures this, so it must not be left to fire after the screen is gone. The
// clock therefore has to be alive here.
LoginScreen::~LoginScreen()
{
    client_.clock().cancel(quitCall_);
}

// The version label is composed here, so the session's version_no must be set before this runs.
void LoginScreen::build(scene::Element &root)
{
    root_ = &root;
    root.setPainter(ui::theme::ornateBackdropPainter());

    auto *logo = new scene::Element(&root, QStringLiteral("login_logo"), QSizeF(640, 84));
    logo->setPos(683 - 320, 58);
    logo->setPainter(ui::theme::logoPainter());
    ui::theme::label(&root, QStringLiteral("login_tagline"), QRectF(383, 142, 600, 26),
                     QStringLiteral("Eight games \u00B7 timed draws \u00B7 one account"), 16, ui::theme::kMuted, false,
                     Qt::AlignCenter);

    auto *card = new scene::Element(&root, QStringLiteral("login_card"), kCard.size());
    card->setPos(kCard.topLeft());
    card->setPainter(ui::theme::cardPainter(kShadow));
    // Positions are relative to the card: x = 18 + 40 = 58, and the width left between both insets
    // is 536 - 116 = 420.
    const qreal x = kShadow + 40;
    const qreal w = kCard.width() - 2 * x;
    ui::theme::label(card, QStringLiteral("login_title"), QRectF(x, kShadow + 26, w, 34), QStringLiteral("Sign in"), 28,
                     ui::theme::kGold, true);
    ui::theme::label(card, QStringLiteral("login_subtitle"), QRectF(x, kShadow + 60, w, 22),
                     QStringLiteral("Welcome back. Enter your account details."), 15, ui::theme::kMuted);

    ui::theme::label(card, QStringLiteral("username_label"), QRectF(x, kShadow + 100, w, 22),
                     QStringLiteral("User name"), 15, ui::theme::kIvory, true);
    username_txt = ui::theme::input(card, QStringLiteral("username_txt"), QRectF(x, kShadow + 124, w, 50),
                                    QStringLiteral("Your user name"));
    ui::theme::label(card, QStringLiteral("password_label"), QRectF(x, kShadow + 186, w, 22),
                     QStringLiteral("Password"), 15, ui::theme::kIvory, true);
    password_txt = ui::theme::input(card, QStringLiteral("password_txt"), QRectF(x, kShadow + 210, w, 50),
                                    QStringLiteral("Your password"), true);

    remember_btn = new scene::Element(card, QStringLiteral("remember_btn"), QSizeF(240, 30));
    remember_btn->setPos(x, kShadow + 276);
    // Look 1 is off and look 2 is on.
    remember_btn->setLookCount(2);
    remember_btn->setPainter(ui::theme::togglePainter(QStringLiteral("Remember me")));

    submit_btn = new scene::Element(card, QStringLiteral("submit_btn"), QSizeF(w, 58));
    submit_btn->setPos(x, kShadow + 324);
    submit_btn->setLookCount(2);
    submit_btn->setPainter(ui::theme::primaryButtonPainter(QStringLiteral("LOG IN")));

    error_txt = ui::theme::label(card, QStringLiteral("error_txt"), QRectF(x, kShadow + 390, w, 46), QString(), 17,
                                 QColor::fromRgb(kWhite), true, Qt::AlignCenter);
    error_txt->setWordWrap(true); // the server's refusal texts can be long

    version_available = new scene::Element(&root, QStringLiteral("version_available"), QSizeF(500, 70));
    // Starts 22 units below the visible edge of the card, so the shadow is taken off first: 660 -
    // 18 + 22 = 664.
    version_available->setPos(683 - 250, kCard.bottom() - kShadow + 22);
    version_available->setPainter(
        ui::theme::updatePainter(QStringLiteral("A new version is available"),
                                 QStringLiteral("Opens it in your browser, then tavroplay closes")));

    closeLogin = new scene::Element(&root, QStringLiteral("closeLogin"), QSizeF(150, 48));
    closeLogin->setPos(1366 - 150 - 28, 24);
    closeLogin->setPainter(ui::theme::closePainter(QStringLiteral("Exit")));

    ui::theme::label(&root, QStringLiteral("login_version"), QRectF(28, 730, 400, 22),
                     QStringLiteral("Version ") + client_.session.version_no, 13, ui::theme::kMuted);
}

// Without a remembered login it sets the toggle to off and leaves both fields as they are.
// Otherwise it fills in the name even when the password cannot be restored.
void LoginScreen::read_logindetails_fn()
{
    platform::Store store(kRememberStore);
    if (store.value(kRemember) != kTrue) {
        remember_btn->setLook(1);
        return;
    }
    const QString user = store.value(kUsername);
    username_txt->setText(user);
    // A password that cannot be restored (key gone, entry gone, tampered) leaves the field empty.
    password_txt->setText(client_.services().vault.restore(user, store.value(kPassword)).value_or(QString()));
    remember_btn->setLook(2);
}

// build leaves the update control visible; it is hidden here until a login reply names another
// version.
void LoginScreen::hideUpdate()
{
    version_available->setVisible(false);
}

void LoginScreen::armControls()
{
    remember_btn->on(scene::Event::Click, [this] { remember_password_fn(); });
    testing_fn();
}

// Gives the device one lasting id: made when the flag is not set, then reused from the store. The
// flag is written after the id, and sync saves both now so that the next start finds them.
void LoginScreen::read_lastlogin_remember_fn()
{
    platform::Store store(kDeviceStore);
    if (store.value(kDeviceFlag) == kTrue) {
        client_.session.store_id = store.value(kStoreId);
        return;
    }
    client_.session.store_id = makeDeviceId();
    store.setValue(kStoreId, client_.session.store_id);
    store.setValue(kDeviceFlag, kTrue);
    store.sync();
}

void LoginScreen::armUpdate()
{
    version_available->on(scene::Event::Click, [this] { downloadnewversion(); });
}

void LoginScreen::armClose()
{
    closeLogin->on(scene::Event::Press, [this] { closeLoginfN(); });
}

// The last number is not padded, so the length varies: the letters q and f, the time 1234567890123
// and the number 7 give "q1234567890123f7".
QString LoginScreen::makeDeviceId() const
{
    platform::Random &random = client_.services().random;
    const auto letter = [&random] { return QChar(char16_t(u'a' + random.below(26))); };
    QString id = letter();
    id += QString::number(client_.services().wall.epochMs());
    id += letter();
    id += QString::number(random.below(1000));
    return id;
}

// Reverses disarmSubmit. Start-up, a refusal and a network error all come through here.
void LoginScreen::testing_fn()
{
    submit_btn->on(scene::Event::Click, [this] { login_fn(); });
    submit_btn->setLook(1);
}

void LoginScreen::disarmSubmit()
{
    submit_btn->off(scene::Event::Click);
    submit_btn->setLook(2);
}

// Changes the look alone; the store is not touched until the next login is submitted.
void LoginScreen::remember_password_fn()
{
    remember_btn->setLook(remember_btn->look() == 1 ? 2 : 1);
}

void LoginScreen::login_fn()
{
    error_txt->setText(QString());
    const QString user = username_txt->text();
    // Taken as a copy, because the field is emptied further down.
    const QString password = password_txt->text();

    // The remembered login is written before the call goes out: the credential store answers
    // through a local event loop, and a reply handled in there would act before the rest of
    // this press (the name taken, the status line, the disarmed control) and be overwritten.
    if (remember_btn->look() == 2)
        save_logindetails_fn(user, password);
    else
        clear_logindetails_fn();

    net::Handlers handlers;
    handlers.onReply = [this](const QString &text) { completed_login_fn(text); };
    handlers.onIoError = [this] { IOErrorEventlogin_fn(); };
    handlers.onSecurityError = [this] { securityErrorEvent_login_fn(); };
    client_.call(QStringLiteral("login"), net::QueryForm::Random,
                 {{QStringLiteral("username"), user},
                  {QStringLiteral("password"), password},
                  {QStringLiteral("dev"), client_.session.dev}},
                 std::move(handlers));
    client_.sounds().clickSnd.play();
    error_txt->setColor(kWhite);
    error_txt->setText(kLoading);
    // The reply handler does not set the name, so the lobby's welcome line depends on this
    // assignment.
    client_.session.user_name = user;
    // The password leaves the form once it is posted, so a new try after a refusal needs it typed
    // again.
    password_txt->setText(QString());
    disarmSubmit();
}

// Reads all values into locals and checks them before it writes the session, so a reply with a bad
// field leaves the session's account data unchanged.
void LoginScreen::completed_login_fn(const QString &text)
{
    auto reply = net::ApiReply::parse(text);
    if (!reply)
        return networkError();

    if (reply->statusTrueByValue()) {
        // The version matches as text, character for character, or as a number when sent as one.
        const QJsonValue version = reply->value(QStringLiteral("version"));
        const QString own = client_.session.version_no;
        // With an own version of "1.10" the text "1.1" does not match, but the number 1.1 does, as
        // both sides are then compared as numbers. A missing version is neither kind and counts as
        // different.
        const bool current = (version.isString() && version.toString() == own)
                             || (version.isDouble() && version.toDouble() == own.toDouble());
        // The login stops here without filling the session, and submit stays disarmed.
        if (!current) {
            version_available->setVisible(true);
            return;
        }
        const qint64 uid = reply->whole(QStringLiteral("uid"));
        const double credit = reply->number(QStringLiteral("credit"));
        const QString token = reply->text(QStringLiteral("api_token"));
        const QString welcome = reply->text(QStringLiteral("welcome_message"));
        // Asked after the four reads, because it covers them together.
        if (!reply->ok())
            return networkError();
        context::SessionState &session = client_.session;
        session.uid = uid;
        session.game_balance = net::roundCents(credit);
        session.api = token;
        session.admin_message = welcome;
        // Comes last, since the lobby's set-up reads the name, the balance and the message from
        // the session.
        client_.show(context::ScreenId::Lobby);
        return;
    }

    // A refusal shows the server's text as sent; a message that is not a text shows nothing.
    const QString message = reply->value(QStringLiteral("message")).toString();
    // The approval text must match exactly to be shown in yellow.
    error_txt->setColor(message == kApproval ? kYellow : kWhite);
    error_txt->setText(message);
    testing_fn();
}

// Leaves the colour alone, as login_fn has already set it to white for this attempt.
void LoginScreen::networkError()
{
    error_txt->setText(kNetworkError);
    testing_fn();
}

void LoginScreen::IOErrorEventlogin_fn()
{
    networkError();
}

void LoginScreen::securityErrorEvent_login_fn()
{
    networkError();
}

void LoginScreen::save_logindetails_fn(const QString &userName, const QString &password)
{
    platform::PasswordVault &vault = client_.services().vault;
    platform::Store store(kRememberStore);
    // A credential-store entry of another remembered user would stay behind otherwise.
    const QString before = store.value(kUsername);
    // Has to read the old password entry before it is overwritten below. If "a1" was remembered
    // with a keychain entry and "b2" logs in now, the entry of "a1" is removed; the same name
    // again removes nothing.
    if (before != userName && platform::storedForm(store.value(kPassword)) == platform::StoredForm::Keychain)
        vault.forget(before);
    store.setValue(kUsername, userName);
    // When the password cannot be protected it is not remembered: the field stays empty.
    store.setValue(kPassword, vault.protect(userName, password));
    store.setValue(kRemember, kTrue);
    store.sync();
}

void LoginScreen::clear_logindetails_fn()
{
    platform::Store store(kRememberStore);
    // The stored form and the name are needed to find the keychain entry, so this comes before
    // both are blanked.
    if (platform::storedForm(store.value(kPassword)) == platform::StoredForm::Keychain)
        client_.services().vault.forget(store.value(kUsername));
    store.setValue(kRemember, QStringLiteral("false"));
    store.setValue(kUsername, kBlank);
    store.setValue(kPassword, kBlank);
    // The user asked to forget the password: it leaves the disk now, not at some later write.
    store.sync();
}

void LoginScreen::downloadnewversion()
{
    // A second click while the quit is pending opens the package again but does not move the quit,
    // which stays 2000 ms after the first click.
    if (!client_.clock().isPending(quitCall_))
        quitCall_ = client_.clock().callLater(kQuitDelayMs, [this] { Exit_Function(); });
    const double pick = client_.services().random.next() * 1000;
    // The path is joined without a slash, so the base URL must end in one. The random number in
    // the query makes a cached copy unlikely to be used.
    const QUrl package(client_.apiClient().baseUrl().toString() + QStringLiteral("downloads/tavroplay.apk?")
                       + net::formatNumber(pick));
    client_.services().shell.openUrl(package); // the quit comes whatever the browser does
}

void LoginScreen::Exit_Function()
{
    client_.services().shell.quit();
}

// Quits at once, without the delay the update path uses.
void LoginScreen::closeLoginfN()
{
    Exit_Function();
}

} // namespace client
