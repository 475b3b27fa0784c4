// The login screen end to end against the development server: the press, the replies, the
// remembered login and the device identifier on disk, the update and the exit.
#include "client/login_screen.h"
#include "context/soundbank.h"
#include "scene/controls.h"
#include "platform/store.h"
#include "scene/element.h"
#include "support/client_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using devserver::Action;

namespace {

// Element names shared by the tests below. The lobby has an element named error_txt as well, so
// what a lookup of kStatus finds depends on the screen it starts from.
const QString kSubmit = QStringLiteral("submit_btn");
const QString kStatus = QStringLiteral("error_txt");
const QString kUpdate = QStringLiteral("version_available");
const QString kRememberBtn = QStringLiteral("remember_btn");

// For the submit control, 1 is armed and 2 is disarmed; for the remember button, 1 is off and 2 is
// on.
int look(ClientFixture &f, const QString &name)
{
    return f.element(name)->look();
}

// Searches from the login screen's root, so the lobby's element of the same name can't be picked
// up instead.
QColor statusColour(ClientFixture &f)
{
    return scene::findAs<scene::TextField>(&f.client->screenRoot(context::ScreenId::Login), kStatus)->color();
}

// A credential store that answers through a local event loop, as the platform's does: whatever
// else is due (the client's calls among it) is handled while it works.
class LoopingVault final : public platform::PasswordVault {
public:
    // Keeps references only: the wrapped store and the fixture belong to the caller and must exist
    // for as long as this object is used.
    LoopingVault(platform::PasswordVault &inner, ClientFixture &f) : inner_(inner), f_(f) { }
    // Waits before passing the call on, so any reply that arrives meanwhile is delivered while the
    // caller is still inside protect.
    QString protect(const QString &user, const QString &password) override
    {
        loop();
        return inner_.protect(user, password);
    }
    // Passes straight through, as forget does; only protect runs the event loop.
    std::optional<QString> restore(const QString &user, const QString &stored) override
    {
        return inner_.restore(user, stored);
    }
    void forget(const QString &user) override { inner_.forget(user); }

private:
    // Runs events until no call is in flight, for at most 2000 ms of real time, not of the
    // fixture's clock. With nothing in flight it returns at once. The result is dropped because
    // running out of time is no failure here; the caller's checks decide.
    void loop()
    {
        (void)QTest::qWaitFor([this] { return f_.client->apiClient().inFlight() == 0; }, 2000);
    }
    platform::PasswordVault &inner_;
    ClientFixture &f_;
};

} // namespace

// Each slot starts from its own ClientFixture. Where a test needs a new run of the program over
// the same stored files, it calls restart on that fixture, so the order of steps within a slot
// matters.
class LoginTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressSendsTypedFieldsAndWaits();
    void slowCredentialStore_data();
    void slowCredentialStore();
    void replies_data();
    void replies();
    void rememberedLoginSurvivesRestart();
    void rememberOffClearsTheDiskAtOnce();
    void legacyPlainPasswordIsStoredProtectedAtTheNextSave();
    void deviceIdIsMadeOnceAndKept();
    void updateOpensPackageAndQuits_data();
    void updateOpensPackageAndQuits();
    void exitQuitsAtOnce();
};

// Holds the reply back for 3000 ms to look at the waiting state, presses again during the wait,
// and then lets the reply through to check the one request that was sent.
void LoginTest::pressSendsTypedFieldsAndWaits()
{
    ClientFixture f;
    // Outer spaces, reserved characters and a letter outside ASCII: the login succeeds only if
    // nothing is trimmed and each character survives the encoding.
    f.server.addUser(QStringLiteral(" a+b&c "), QStringLiteral("p=%1 \u00E9"), 5);
    f.server.script(QStringLiteral("login"), Action::delay(3000));
    // A value to be replaced, so the check below shows that the name is taken at the press and not
    // when the reply comes.
    f.client->session.user_name = QStringLiteral("before");
    QVERIFY(f.type(QStringLiteral("username_txt"), QStringLiteral(" a+b&c ")));
    QVERIFY(f.type(QStringLiteral("password_txt"), QStringLiteral("p=%1 \u00E9")));
    // Pushed just before the press, which draws it for the request's query: 0.25 becomes the raw
    // query "0.25". Any draw in between would use it up.
    f.random.push(0.25);
    QVERIFY(f.press(kSubmit));

    // Waiting: the status line, the name taken, the password emptied, the submit control disarmed.
    QCOMPARE(f.text(kStatus), QStringLiteral("Loading ... "));
    QCOMPARE(statusColour(f), QColor(Qt::white));
    QCOMPARE(f.client->session.user_name, QStringLiteral(" a+b&c "));
    QCOMPARE(f.text(QStringLiteral("password_txt")), QString());
    QCOMPARE(look(f, kSubmit), 2);
    // Counted before the second press, which could add a click of its own.
    QCOMPARE(f.sound.count(f.client->sounds().clickSnd.soundClass()), 1);
    // The press itself still reports success on a disarmed control; that it had no effect shows
    // only in the request count below.
    QVERIFY(f.press(kSubmit));
    QVERIFY(f.arrived(QStringLiteral("login")));
    f.clock.advance(3000);
    QVERIFY(f.settle());

    const auto sent = f.requests(QStringLiteral("login"));
    QCOMPARE(sent.size(), 1); // the disarmed control sent nothing
    QCOMPARE(sent[0].rawQuery, QByteArray("0.25"));
    // Compared as a whole, so a missing or additional field fails too. The username keeps both of
    // its outer spaces.
    const devserver::Fields expected{{QStringLiteral("username"), QStringLiteral(" a+b&c ")},
                                     {QStringLiteral("password"), QStringLiteral("p=%1 \u00E9")},
                                     {QStringLiteral("dev"), QStringLiteral("2")}};
    QCOMPARE(sent[0].fields, expected);
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
}

// The screen is stored as an int, so the test casts current() to int before comparing.
void LoginTest::slowCredentialStore_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("line"); // the lobby's welcome or the login's status line
    QTest::newRow("accepted") << ClientFixture::kPassword << int(context::ScreenId::Lobby) << "Welcome, demo";
    QTest::newRow("refused") << "wrong" << int(context::ScreenId::Login) << "Invalid username or password";
}

// Remembering the login while the credential store works: the reply acts after the press has
// done its part, never in the middle of it.
void LoginTest::slowCredentialStore()
{
    QFETCH(QString, password);
    QFETCH(int, screen);
    QFETCH(QString, line);
    ClientFixture f;
    LoopingVault slow(*f.vault, f);
    // The order matters: the client goes first, then the services are replaced, and restart then
    // builds a client on the new ones.
    f.client.reset(); // it holds the services it was made with
    f.services =
        std::make_unique<platform::Services>(platform::Services{f.clock, f.wall, f.random, f.sound, f.shell, slow});
    f.restart();
    // Remembering has to be on, since saving the password is what calls protect and so runs the
    // event loop during the press.
    QVERIFY(f.press(kRememberBtn));
    QVERIFY(f.submitLogin(ClientFixture::kUser, password));
    QCOMPARE(int(f.client->current()), screen);
    // Once the lobby shows, the login's status line and submit control no longer matter, so the
    // accepted row ends here.
    if (screen == int(context::ScreenId::Lobby)) {
        QCOMPARE(f.text(QStringLiteral("user_name_txt")), line);
        return;
    }
    QCOMPARE(f.text(kStatus), line);
    // The press itself writes the loading line and disarms the control. Had the reply been handled
    // in the middle of it, those steps could have overwritten the refusal and left look 2.
    QCOMPARE(look(f, kSubmit), 1);
}

// Each row describes a reply and the state it must leave: screen, status line with its colour,
// submit control, update notice, and the session's uid and balance.
void LoginTest::replies_data()
{
    QTest::addColumn<QString>("transport"); // "reply", "raw", "drop", "refused"
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("yellow");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("update");
    QTest::addColumn<qint64>("uid");
    QTest::addColumn<double>("balance");

    const int login = int(context::ScreenId::Login);
    const int lobby = int(context::ScreenId::Lobby);
    const QString loading = QStringLiteral("Loading ... ");
    const QString network = QStringLiteral("Network Error!!!");
    const qint64 kept = 5; // the uid of an earlier login, kept when no field is taken

    // On rows that end in the lobby only the screen, uid, balance and token are compared; replies
    // returns before it reaches status, yellow, armed and update.
    QTest::newRow("6.8 as text") << "reply" << QByteArray(R"({"status":true,"version":"6.8","uid":77,"credit":"250.5",
                                               "api_token":"tok","welcome_message":"Hi"})")
                                 << lobby << loading << false << false << false << qint64(77) << 250.5;
    // Looser types are accepted: 1 as a true status, the version as a number, the uid as text, and
    // an empty welcome message.
    QTest::newRow("6.8 as number, status 1")
        << "reply" << QByteArray(R"({"status":1,"version":6.8,"uid":"78","credit":12.5,
                                                           "api_token":"tok","welcome_message":""})")
        << lobby << loading << false << false << false << qint64(78) << 12.5;
    // Equal to 6.8 as a number but not as text, and refused: the update notice appears, the
    // control stays disarmed under the loading line, and neither uid nor balance is taken.
    QTest::newRow("6.80") << "reply" << QByteArray(R"({"status":true,"version":"6.80","uid":77,"credit":9,
                                        "api_token":"tok","welcome_message":"Hi"})")
                          << login << loading << false << false << true << kept << 0.0;
    // A reply without a version is treated like one with a different version.
    QTest::newRow("no version") << "reply" << QByteArray(R"({"status":true,"uid":77,"credit":9,"api_token":"tok",
                                              "welcome_message":"Hi"})")
                                << login << loading << false << false << true << kept << 0.0;
    // The text "true" is no success, although all the other fields are valid, so the message is
    // shown and the control is armed again.
    QTest::newRow("status as the text true")
        << "reply" << QByteArray(R"({"status":"true","version":"6.8","uid":77,"credit":9,
                                                           "api_token":"tok","welcome_message":"Hi",
                                                           "message":"Try later"})")
        << login << "Try later" << false << true << false << kept << 0.0;
    // Only this exact wording turns the line yellow; the next row has it in lower case and stays
    // white.
    QTest::newRow("awaiting approval") << "reply" << QByteArray(R"({"status":false,"message":"Admin Approval Needed"})")
                                       << login << "Admin Approval Needed" << true << true << false << kept << 0.0;
    QTest::newRow("approval in another case")
        << "reply" << QByteArray(R"({"status":false,"message":"admin approval needed"})") << login
        << "admin approval needed" << false << true << false << kept << 0.0;
    // With no message the line becomes empty, so the loading text doesn't stay behind.
    QTest::newRow("refusal without message")
        << "reply" << QByteArray(R"({"status":false})") << login << "" << false << true << false << kept << 0.0;
    QTest::newRow("refused connection") << "refused" << QByteArray() << login << network << false << true << false
                                        << kept << 0.0;
    QTest::newRow("dropped connection") << "drop" << QByteArray() << login << network << false << true << false << kept
                                        << 0.0;
    // Shown as a network error, the same as a failed connection, and the control is armed again.
    QTest::newRow("unreadable body") << "raw" << QByteArray("<html>busy</html>") << login << network << false << true
                                     << false << kept << 0.0;
    // Status and version pass here, so it is the fractional uid alone that makes the whole reply
    // unusable.
    QTest::newRow("uid not whole") << "reply" << QByteArray(R"({"status":true,"version":"6.8","uid":77.5,"credit":9,
                                                 "api_token":"tok","welcome_message":"Hi"})")
                                   << login << network << false << true << false << kept << 0.0;
    QTest::newRow("uid not a number") << "reply" << QByteArray(R"({"status":true,"version":"6.8","uid":"7a","credit":9,
                                                    "api_token":"tok","welcome_message":"Hi"})")
                                      << login << network << false << true << false << kept << 0.0;
    // The uid 77 and credit 9 are valid, yet the session keeps 5 and 0.0. A reply is therefore
    // taken whole or not at all; storing fields one at a time before checking the token would fail
    // this row.
    QTest::newRow("token not text") << "reply" << QByteArray(R"({"status":true,"version":"6.8","uid":77,"credit":9,
                                                  "api_token":5,"welcome_message":"Hi"})")
                                    << login << network << false << true << false << kept << 0.0;
}

void LoginTest::replies()
{
    QFETCH(QString, transport);
    QFETCH(QByteArray, body);
    QFETCH(int, screen);
    QFETCH(QString, status);
    QFETCH(bool, yellow);
    QFETCH(bool, armed);
    QFETCH(bool, update);
    QFETCH(qint64, uid);
    QFETCH(double, balance);

    ClientFixture f;
    // Stands for an earlier login, so a row can tell a uid that was kept from one that was never
    // set.
    f.client->session.uid = 5;
    const QString login = QStringLiteral("login");
    // The last branch serves "refused": the client is pointed at a loopback port where no server
    // is expected to listen, so no request reaches the development server.
    if (transport == QLatin1String("reply"))
        f.server.script(login, Action::reply(QJsonDocument::fromJson(body).object()));
    else if (transport == QLatin1String("raw"))
        f.server.script(login, Action::rawText(body));
    else if (transport == QLatin1String("drop"))
        f.server.script(login, Action::drop());
    else
        f.client->apiClient().setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    QVERIFY(f.client->element(kUpdate)->isVisible() == false);

    QVERIFY(f.submitLogin());
    QCOMPARE(int(f.client->current()), screen);
    QCOMPARE(f.client->session.uid, uid);
    QCOMPARE(f.client->session.game_balance, balance);
    if (screen == int(context::ScreenId::Lobby)) {
        QCOMPARE(f.client->session.api, QStringLiteral("tok"));
        // The remaining checks concern the login screen, which is no longer showing.
        return;
    }
    QCOMPARE(f.client->session.api, QString());
    QCOMPARE(f.text(kStatus), status);
    QCOMPARE(statusColour(f), yellow ? QColor(0xFF, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(f.element(kUpdate)->isVisible(), update);
    QCOMPARE(look(f, kSubmit), armed ? 1 : 2);

    // Armed, a press sends again; disarmed, it sends nothing.
    f.client->apiClient().setBaseUrl(f.server.baseUrl());
    f.server.clearScripts();
    // Counted relative to what has arrived so far, because the row with the refused connection
    // starts from 0 and the others from 1.
    const qsizetype before = f.requests(login).size();
    QVERIFY(f.submitLogin());
    // The second attempt goes to the unscripted server, so only the arming decides whether the
    // count rises.
    QCOMPARE(f.requests(login).size(), before + (armed ? 1 : 0));
}

// Saves a login with remembering on, reads the stored file, and restarts to see the same values
// back in the fields. The password is deliberately not the account's, so nothing here depends on a
// successful login.
void LoginTest::rememberedLoginSurvivesRestart()
{
    ClientFixture f;
    QCOMPARE(look(f, kRememberBtn), 1);
    QVERIFY(f.press(kRememberBtn));
    QCOMPARE(look(f, kRememberBtn), 2);
    // A refused login is remembered as well: the store is written at the press.
    QVERIFY(f.submitLogin(ClientFixture::kUser, QStringLiteral("demo1234")));
    QCOMPARE(f.client->current(), context::ScreenId::Login);

    const auto disk = f.storeOnDisk(client::LoginScreen::kRememberStore);
    // Stored as the text "true", not as a boolean.
    QCOMPARE(disk.value(QStringLiteral("remember")), QStringLiteral("true"));
    QCOMPARE(disk.value(QStringLiteral("username")), ClientFixture::kUser);
    const QString stored = disk.value(QStringLiteral("password"));
    QVERIFY(!stored.isEmpty());
    QVERIFY(stored != QStringLiteral("demo1234"));
    // Also rules out a stored form that merely wraps the readable password in a prefix or suffix.
    QVERIFY(!stored.contains(QStringLiteral("demo1234")));

    f.restart();
    QCOMPARE(f.text(QStringLiteral("username_txt")), ClientFixture::kUser);
    // The field holds the readable password again, so the stored form was turned back on loading.
    QCOMPARE(f.text(QStringLiteral("password_txt")), QStringLiteral("demo1234"));
    QCOMPARE(look(f, kRememberBtn), 2);

    // The masked inputs: login and the three of the password panel.
    for (const char *name : {"password_txt", "crntpassword", "newpassword", "confirmpassword"}) {
        // The cast gives null for an element of another kind, and the check then fails with the
        // element's name instead of reading through a null pointer.
        auto *input = dynamic_cast<scene::InputField *>(f.element(QString::fromLatin1(name)));
        QVERIFY2(input && input->edit()->echoMode() == QLineEdit::Password, name);
    }
}

// First puts a remembered login on disk, then switches remembering off and submits. The reply is
// delayed so that the file can be read before any reply could have had a part in the change.
void LoginTest::rememberOffClearsTheDiskAtOnce()
{
    ClientFixture f;
    QVERIFY(f.press(kRememberBtn));
    QVERIFY(f.submitLogin(ClientFixture::kUser, QStringLiteral("wrong")));
    f.restart();
    QCOMPARE(look(f, kRememberBtn), 2);
    QVERIFY(f.press(kRememberBtn));
    QCOMPARE(look(f, kRememberBtn), 1);
    f.server.script(QStringLiteral("login"), Action::delay(1000));
    // No typing is needed, as the restart has filled both fields from the store.
    QVERIFY(f.press(kSubmit));

    // Before any reply, on disk.
    const auto disk = f.storeOnDisk(client::LoginScreen::kRememberStore);
    QCOMPARE(disk.value(QStringLiteral("remember")), QStringLiteral("false"));
    // The cleared values are single spaces, not empty strings or removed keys. After the restart
    // below they must still appear as empty fields.
    QCOMPARE(disk.value(QStringLiteral("username")), QStringLiteral(" "));
    QCOMPARE(disk.value(QStringLiteral("password")), QStringLiteral(" "));
    // The count includes the refused login from before the restart, so this is the second.
    QVERIFY(f.arrived(QStringLiteral("login"), 2));
    f.clock.advance(1000);
    QVERIFY(f.settle());

    f.restart();
    QCOMPARE(f.text(QStringLiteral("username_txt")), QString());
    QCOMPARE(f.text(QStringLiteral("password_txt")), QString());
    QCOMPARE(look(f, kRememberBtn), 1);
}

// Writes a readable password straight into the store, lets the client load it, and checks that the
// save made by the next press replaces it with the protected form.
void LoginTest::legacyPlainPasswordIsStoredProtectedAtTheNextSave()
{
    ClientFixture f;
    {
        // The inner block ends the life of this Store before the restart, and sync writes the
        // values out first, so the new client finds them on disk.
        platform::Store store(client::LoginScreen::kRememberStore);
        store.setValue(QStringLiteral("remember"), QStringLiteral("true"));
        store.setValue(QStringLiteral("username"), ClientFixture::kUser);
        store.setValue(QStringLiteral("password"), ClientFixture::kPassword);
        store.sync();
    }
    f.restart();
    QCOMPARE(f.text(QStringLiteral("username_txt")), ClientFixture::kUser);
    QCOMPARE(f.text(QStringLiteral("password_txt")), ClientFixture::kPassword);
    // Nothing is typed: the login succeeds only if the readable password was loaded unchanged. The
    // stored "true" keeps remembering on, so the same press also saves.
    QVERIFY(f.press(kSubmit));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);

    const QString stored = f.storeOnDisk(client::LoginScreen::kRememberStore).value(QStringLiteral("password"));
    QVERIFY(stored.startsWith(QLatin1String("sb1:")));
    QVERIFY(!stored.contains(ClientFixture::kPassword));
    // Restored with the same user name that it was protected for.
    QCOMPARE(f.vault->restore(ClientFixture::kUser, stored), std::optional<QString>(ClientFixture::kPassword));
}

void LoginTest::deviceIdIsMadeOnceAndKept()
{
    ClientFixture f;
    // The fixture's client has already been through a start, so the file is removed to make the
    // next one create a new identifier.
    QFile::remove(platform::Store(client::LoginScreen::kDeviceStore).filePath());
    f.clock.advance(1234);
    // The first letter, the second letter and the number at both ends of their ranges.
    f.random.push(0.0);
    // The values are used in the order pushed. With 26 letters, 0.0 gives a, and 0.9999 gives
    // 25.99, cut to 25, which is z. For the number, 0.9999 of 1000 is 999.9, cut to 999.
    f.random.push(0.9999);
    f.random.push(0.9999);
    f.restart();
    const QString made = f.client->session.store_id;
    // The parts in order: letter, wall time in milliseconds, letter, number.
    QCOMPARE(made, QStringLiteral("a%1z999").arg(f.wall.epochMs()));
    auto disk = f.storeOnDisk(client::LoginScreen::kDeviceStore);
    QCOMPARE(disk.value(QStringLiteral("tavroplay_lastlogin_remember")), QStringLiteral("true"));
    QCOMPARE(disk.value(QStringLiteral("store_id")), made);

    QFile::remove(platform::Store(client::LoginScreen::kDeviceStore).filePath());
    // Values from inside the ranges: 0.5 of 26 is 13, the letter n; 0.04 of 26 is 1.04, cut to 1,
    // the letter b; and 0.0 gives the number 0.
    f.random.push(0.5);
    f.random.push(0.04);
    f.random.push(0.0);
    f.restart();
    const QString other = f.client->session.store_id;
    // The closing number has no leading zeros: either a single 0 or one to three digits starting
    // with 1 to 9.
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z][1-9][0-9]*[a-z](0|[1-9][0-9]{0,2})$")).match(other).hasMatch(),
             qPrintable(other));
    QCOMPARE(other, QStringLiteral("n%1b0").arg(f.wall.epochMs()));

    // The same after a restart and after a login and logout.
    f.restart();
    // This time the file was left in place, so the identifier must be read back and not made anew.
    QCOMPARE(f.client->session.store_id, other);
    QVERIFY(f.login());
    QVERIFY(f.press(QStringLiteral("closeLobby")));
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QCOMPARE(f.client->session.store_id, other);
    QCOMPARE(f.storeOnDisk(client::LoginScreen::kDeviceStore).value(QStringLiteral("store_id")), other);
}

// Both rows expect the same result: the program quits whether or not the browser could be opened.
void LoginTest::updateOpensPackageAndQuits_data()
{
    QTest::addColumn<bool>("browserOpens");
    QTest::newRow("browser opens") << true;
    QTest::newRow("browser fails") << false;
}

void LoginTest::updateOpensPackageAndQuits()
{
    QFETCH(bool, browserOpens);
    ClientFixture f;
    f.shell.opens = browserOpens;
    // Differs from the 6.8 the client accepts, so an otherwise good login ends with the update
    // notice.
    f.server.setVersion(QStringLiteral("6.9"));
    QVERIFY(f.submitLogin());
    QVERIFY(f.element(kUpdate)->isVisible());
    // Drawn by the press on the notice and multiplied by 1000 for the address: 0.4567 becomes the
    // query 456.7.
    f.random.push(0.4567);
    QVERIFY(f.press(kUpdate));
    QCOMPARE(f.shell.opened.size(), std::size_t(1));
    QCOMPARE(f.shell.opened[0].toString(),
             f.server.baseUrl().toString() + QStringLiteral("downloads/tavroplay.apk?456.7"));
    // One millisecond short of the 2000 ms wait; the next step of 1 completes it, and the long
    // advance after that shows that quitting happens once and doesn't repeat.
    f.clock.advance(1999);
    QCOMPARE(f.shell.quits, 0);
    f.clock.advance(1);
    QCOMPARE(f.shell.quits, 1);
    f.clock.advance(10000);
    QCOMPARE(f.shell.quits, 1);
}

// The fixture's shell only counts the quits, so the client lives on and the same test can press
// exit a second time.
void LoginTest::exitQuitsAtOnce()
{
    ClientFixture f;
    QVERIFY(f.press(QStringLiteral("closeLogin")));
    QCOMPARE(f.shell.quits, 1);
    // Also while a login is waiting for its reply.
    f.server.script(QStringLiteral("login"), Action::delay(1000));
    QVERIFY(f.type(QStringLiteral("password_txt"), ClientFixture::kPassword));
    QVERIFY(f.press(kSubmit));
    QVERIFY(f.press(QStringLiteral("closeLogin")));
    // The count rises with the press itself, before the delayed login reply is let through.
    QCOMPARE(f.shell.quits, 2);
    QVERIFY(f.arrived(QStringLiteral("login")));
    // Lets the reply come in after the exit was asked for; it has to be handled to the end without
    // upsetting the client.
    f.clock.advance(1000);
    QVERIFY(f.settle());
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
