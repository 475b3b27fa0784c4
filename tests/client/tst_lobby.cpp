// The lobby end to end against the development server: the session shown, the balance refresh,
// the game buttons, the password change with its checks and outcomes, logout and late replies.
#include "client/lobby.h"
#include "scene/controls.h"
#include "scene/element.h"
#include "support/client_fixture.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <QtTest>

using devserver::Action;

namespace {

// Element names as the fixture looks them up; kChangeCall is instead the name of the server call,
// used both to script its reply and to count its requests.
const QString kMessage = QStringLiteral("passwordmessage");
const QString kChange = QStringLiteral("changepassword_btn");
const QString kChangeCall = QStringLiteral("changepassword");
// The order matters: current, new, confirmation. fillPanel types in this order, panelFields reads
// in it, and the data rows index into it with typed[0] to typed[2].
const QStringList kPasswordFields = {QStringLiteral("crntpassword"), QStringLiteral("newpassword"),
                                     QStringLiteral("confirmpassword")};

// Opens the panel and types the three fields.
// Opens the password panel unless it shows (it lies over the lobby, its opener included) and
// types the three fields.
bool fillPanel(ClientFixture &f, const QString &current, const QString &next, const QString &again)
{
    // The && chain stops at the first step that fails, so after a false result the later fields
    // may not have been typed; callers wrap the call in QVERIFY.
    const bool shown = f.element(QStringLiteral("changePwd_bg"))->isVisible();
    return (shown || f.press(QStringLiteral("changePwd"))) && f.type(kPasswordFields[0], current)
           && f.type(kPasswordFields[1], next) && f.type(kPasswordFields[2], again);
}

// Reads the three fields into one list, so that a test can compare the whole panel at once and a
// failure in one field can't hide behind the others.
QStringList panelFields(ClientFixture &f)
{
    QStringList out;
    for (const QString &name : kPasswordFields)
        out << f.text(name);
    return out;
}

} // namespace

// Each slot builds its own ClientFixture, so no login, script or balance carries over from one
// test to the next. Qt Test runs a slot with a matching _data slot once per row, again with a new
// fixture each time.
class LobbyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsSessionAndRefreshesBalance();
    void balanceReplies_data();
    void balanceReplies();
    void gameButtonsStartTheirGames();
    void passwordChecks_data();
    void passwordChecks();
    void passwordOutcomes_data();
    void passwordOutcomes();
    void changedPasswordLogsInAfterLogout();
    void lateRepliesChangeNothing();
};

// Holds the credit reply back for 2000 ms of the fixture's clock, so that the lobby can first be
// checked with the login's values and then again with the refreshed balance.
void LobbyTest::showsSessionAndRefreshesBalance()
{
    ClientFixture f;
    f.server.setWelcome(QStringLiteral("<b>Jackpot</b> & more"));
    // Must be scripted before the press: the lobby sends its credit call as soon as it is set up,
    // and an unscripted call would be answered without the delay.
    f.server.script(QStringLiteral("credit"), Action::delay(2000));
    QVERIFY(f.type(QStringLiteral("username_txt"), ClientFixture::kUser));
    QVERIFY(f.type(QStringLiteral("password_txt"), ClientFixture::kPassword));
    QVERIFY(f.press(QStringLiteral("submit_btn")));
    // Waits for the request, not for its reply, which stays held until the clock is advanced
    // below.
    QVERIFY(f.arrived(QStringLiteral("credit")));
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    QCOMPARE(f.text(QStringLiteral("user_name_txt")), QStringLiteral("Welcome, demo"));
    QCOMPARE(f.text(QStringLiteral("balance_txt")), QStringLiteral("1000.00"));
    // The tags and the ampersand must come out as written; text handled as markup would lose them.
    QCOMPARE(f.text(QStringLiteral("admin_message_txt")), QStringLiteral("<b>Jackpot</b> & more"));
    // These two checks fix the nesting: the message lies within markup, which itself lies within
    // mainmarkup.
    QVERIFY(scene::find(f.element(QStringLiteral("markup")), QStringLiteral("admin_message_txt")));
    QVERIFY(scene::find(f.element(QStringLiteral("mainmarkup")), QStringLiteral("markup")));
    QVERIFY(!f.element(QStringLiteral("changePwd_bg"))->isVisible());
    QCOMPARE(f.sound.stopAlls(), 1);

    // The balance call went out at the set-up: a token, a fresh breaker, an empty body.
    auto credit = f.requests(QStringLiteral("credit"));
    QCOMPARE(credit.size(), 1);
    const QUrlQuery query(QString::fromLatin1(credit[0].rawQuery));
    // The token is compared with the one the session took from the login reply; for the cookie
    // item only its presence is checked, as its value changes from call to call.
    QCOMPARE(query.queryItemValue(QStringLiteral("api_token")), f.client->session.api);
    QVERIFY(query.hasQueryItem(QStringLiteral("cookie")));
    QVERIFY(credit[0].body.isEmpty());

    // The server's balance replaces the login's when its reply comes.
    f.server.account(ClientFixture::kUser)->cents = 123456;
    // The account was changed while the call was already waiting, so 1234.56 (123456 cents) also
    // shows that the server fills in a delayed reply when the delay ends, not when the request
    // comes in.
    f.clock.advance(2000);
    QVERIFY(f.settle());
    QCOMPARE(f.text(QStringLiteral("balance_txt")), QStringLiteral("1234.56"));
    QCOMPARE(f.client->session.game_balance, 1234.56);
}

void LobbyTest::balanceReplies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    // The number 1 counts as a true status and a credit given as text is converted. The third
    // decimal fixes the rounding as well: 75.505 is shown as 75.51.
    QTest::newRow("status 1, credit text") << "reply" << QByteArray(R"({"status":1,"credit":"75.505"})") << "75.51";
    // The credit is a usable number here, so only the status can hold it back; the next row does
    // the same with the status absent.
    QTest::newRow("refused") << "reply" << QByteArray(R"({"status":false,"credit":75})") << "1000.00";
    QTest::newRow("no status") << "reply" << QByteArray(R"({"credit":75})") << "1000.00";
    // The status is good, yet text that doesn't convert must leave the old balance rather than
    // turn it into 0.00.
    QTest::newRow("credit not a number") << "reply" << QByteArray(R"({"status":true,"credit":"lots"})") << "1000.00";
    QTest::newRow("unreadable") << "raw" << QByteArray("not json") << "1000.00";
    // The body column is unused here: balanceReplies picks the drop branch and sends no reply at
    // all.
    QTest::newRow("transport failure") << "drop" << QByteArray() << "1000.00";
}

// Scripts the credit reply before the login, because showing the lobby is what sends the call. By
// the time login returns, the reply has been handled and the text can be compared directly.
void LobbyTest::balanceReplies()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    ClientFixture f;
    const QString credit = QStringLiteral("credit");
    if (kind == QLatin1String("reply"))
        f.server.script(credit, Action::reply(QJsonDocument::fromJson(body).object()));
    else if (kind == QLatin1String("raw"))
        f.server.script(credit, Action::rawText(body));
    else
        f.server.script(credit, Action::drop());
    QVERIFY(f.login());
    QCOMPARE(f.text(QStringLiteral("balance_txt")), shown);
    // The session's number goes through the lobby's own formatting, so the label and the session
    // are checked against the same text and no exact double is needed.
    QCOMPARE(client::Lobby::balanceText(f.client->session.game_balance), shown);
}

// Presses every game button in a lobby that has been left and entered again. A handler connected
// anew at each showing would send two start calls for one press and fail the count.
void LobbyTest::gameButtonsStartTheirGames()
{
    ClientFixture f;
    QVERIFY(f.login());
    // A lobby shown again still runs one start per press.
    QVERIFY(f.press(QStringLiteral("closeLobby")));
    QVERIFY(f.login());
    // Button name to the game_id its start call must carry. QHash has no fixed order, so the loop
    // can't rely on which button comes first; the lobby has to be in the same state after each
    // one.
    const QHash<QString, QString> ids = {
        {QStringLiteral("tavro_rashi_btn"), QStringLiteral("102")},
        {QStringLiteral("cards_120_btn"), QStringLiteral("93")},
        {QStringLiteral("triple_chance_btn"), QStringLiteral("17")},
        {QStringLiteral("ziruv_sorat_btn"), QStringLiteral("207")},
        {QStringLiteral("double_chance_btn"), QStringLiteral("30")},
        {QStringLiteral("card_12_btn"), QStringLiteral("31")},
        {QStringLiteral("four_chance_btn"), QStringLiteral("85")},
        {QStringLiteral("zurerud_btn"), QStringLiteral("40")},
    };
    // Refused starts keep the lobby showing, so every button can be pressed in turn.
    f.server.script(
        QStringLiteral("start"),
        Action::reply({{QStringLiteral("status"), false}, {QStringLiteral("message"), QStringLiteral("No")}}), 0);
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        // Looked up from the lobby's own root, because the login screen has an element named
        // error_txt too.
        auto *status = scene::findAs<scene::TextField>(&f.client->screenRoot(context::ScreenId::Lobby),
                                                       QStringLiteral("error_txt"));
        // Planted so that the emptying can be seen; a line that was empty beforehand would pass
        // without it.
        status->setText(QStringLiteral("old"));
        // Clears the earlier requests, so that the count of one below belongs to this button
        // alone.
        f.server.clearReceived();
        QVERIFY2(f.press(it.key()), qPrintable(it.key()));
        QCOMPARE(status->text(), QString()); // emptied before the start goes out
        QVERIFY(f.settle());
        const auto starts = f.requests(QStringLiteral("start"));
        QCOMPARE(starts.size(), 1);
        // The full set of fields is compared, so an additional field fails the test just as a
        // wrong one does. The uid travels as decimal text.
        const devserver::Fields expected{{QStringLiteral("uid"), QString::number(f.client->session.uid)},
                                         {QStringLiteral("game_id"), it.value()}};
        QCOMPARE(starts[0].fields, expected);
        // The refusal must leave the lobby showing, or the next button in the loop couldn't be
        // pressed.
        QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    }
    // Two quick presses send two start calls.
    f.server.clearReceived();
    // Nothing is settled between the presses, so the second comes before the first reply is
    // handled. Start buttons are not disarmed while a call is out, unlike the password change
    // button.
    QVERIFY(f.press(QStringLiteral("triple_chance_btn")));
    QVERIFY(f.press(QStringLiteral("triple_chance_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.requests(QStringLiteral("start")).size(), 2);
}

// Columns: the three typed fields, the message at the end, what is left in the fields, and whether
// a call went out.
void LobbyTest::passwordChecks_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("sent");
    // Three empty strings, not an empty list, since panelFields returns one entry per field.
    const QStringList empty{QString(), QString(), QString()};
    QTest::newRow("all empty") << empty << client::Lobby::kAllRequired << empty << false;
    // The confirmation differs from the new password here as well, so the expected message shows
    // that the check for empty fields comes before the comparison. What was typed stays for
    // correction.
    QTest::newRow("confirmation empty") << QStringList{"demo123", "n1", ""} << client::Lobby::kAllRequired
                                        << QStringList{"demo123", "n1", ""} << false;
    QTest::newRow("current empty") << QStringList{"", "n1", "n1"} << client::Lobby::kAllRequired
                                   << QStringList{"", "n1", "n1"} << false;
    // Unlike a missing field, a mismatch empties all three fields, the current password among
    // them.
    QTest::newRow("not matching") << QStringList{"demo123", "n1", "n2"} << client::Lobby::kNotMatching << empty
                                  << false;
    QTest::newRow("case counts") << QStringList{"demo123", "abc", "ABC"} << client::Lobby::kNotMatching << empty
                                 << false;
    // The characters +, & and = have a meaning of their own in form data, so this row fails if the
    // client doesn't encode them: "a+b" would arrive as "a b".
    QTest::newRow("matching") << QStringList{"demo123", "a+b&c=", "a+b&c="} << client::Lobby::kChanged << empty << true;
}

void LobbyTest::passwordChecks()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    QFETCH(bool, sent);
    ClientFixture f;
    QVERIFY(f.login());
    QVERIFY(fillPanel(f, typed[0], typed[1], typed[2]));
    QVERIFY(f.press(kChange));
    // Read before the replies are handled. Look 2 is the disarmed button with its call out; look 1
    // is the button still armed after a check that failed in the client.
    QCOMPARE(f.element(kChange)->look(), sent ? 2 : 1);
    QVERIFY(f.settle());
    QCOMPARE(f.text(kMessage), message);
    QCOMPARE(panelFields(f), left);
    const auto calls = f.requests(kChangeCall);
    // A failed check must stay in the client: zero requests, not a request that the server
    // refuses.
    QCOMPARE(calls.size(), sent ? 1 : 0);
    if (sent) {
        // The confirmation is compared in the client only; the call carries just the old and the
        // new password.
        const devserver::Fields expected{{QStringLiteral("new_password"), typed[1]},
                                         {QStringLiteral("old_password"), typed[0]}};
        QCOMPARE(calls[0].fields, expected);
    }
}

// Kind "server" leaves the development server to judge the change itself. The flag rearmed says
// whether the button can be pressed again after the reply, and emptied whether the fields were
// cleared.
void LobbyTest::passwordOutcomes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rearmed");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("changed") << "server" << QByteArray() << "demo123" << client::Lobby::kChanged << false << true;
    // The text "1" is taken as success here, while the text "true" in a later row is not.
    QTest::newRow("changed, status text 1")
        << "reply" << QByteArray(R"({"status":"1"})") << "demo123" << client::Lobby::kChanged << false << true;
    QTest::newRow("refused") << "server" << QByteArray() << "not-it"
                             << "Current password is wrong" << true << false;
    // With a status that doesn't count as success, the reply's msg is shown, the button is armed
    // again and the typed fields stay.
    QTest::newRow("refused, status text true")
        << "reply" << QByteArray(R"({"status":"true","msg":"Too short"})") << "demo123"
        << "Too short" << true << false;
    QTest::newRow("transport failure") << "drop" << QByteArray() << "demo123" << client::Lobby::kChangeError << true
                                       << false;
    // A body that can't be parsed is neither success nor failure: no message, the fields kept, and
    // the button still disarmed until the lobby is shown again.
    QTest::newRow("unreadable") << "raw" << QByteArray("{oops") << "demo123"
                                << "" << false << false;
}

// Plays one outcome and then carries on from the state it left: a second press, cancel and
// reopening, and a new showing of the lobby. The steps build on one another, so their order can't
// be changed freely.
void LobbyTest::passwordOutcomes()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, current);
    QFETCH(QString, message);
    QFETCH(bool, rearmed);
    QFETCH(bool, emptied);
    ClientFixture f;
    QVERIFY(f.login());
    // Kind "server" matches none of the branches, so nothing is scripted for it.
    if (kind == QLatin1String("reply"))
        f.server.script(kChangeCall, Action::reply(QJsonDocument::fromJson(body).object()));
    else if (kind == QLatin1String("raw"))
        f.server.script(kChangeCall, Action::rawText(body));
    else if (kind == QLatin1String("drop"))
        f.server.script(kChangeCall, Action::drop());
    QVERIFY(fillPanel(f, current, QStringLiteral("fresh1"), QStringLiteral("fresh1")));
    QVERIFY(f.press(kChange));
    QVERIFY(f.settle());
    QCOMPARE(f.text(kMessage), message);
    QCOMPARE(f.element(kChange)->look(), rearmed ? 1 : 2);
    // Without emptying, the fields must still hold exactly what fillPanel typed.
    const QStringList left = emptied ? QStringList{"", "", ""} : QStringList{current, "fresh1", "fresh1"};
    QCOMPARE(panelFields(f), left);

    // A second press sends again only when the control was armed again.
    f.server.clearScripts();
    // The count starts from zero, so the second press gives 1 or 0 whatever the first one sent.
    f.server.clearReceived();
    // The panel still shows at this point, so fillPanel skips the opener. All fields are filled
    // and the two new ones match, which leaves the arming as the only thing that decides whether a
    // call goes out.
    QVERIFY(fillPanel(f, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y")));
    QVERIFY(f.press(kChange));
    QVERIFY(f.settle());
    QCOMPARE(f.requests(kChangeCall).size(), rearmed ? 1 : 0);

    // Cancel hides the panel and empties the fields; the message stays until the panel opens.
    const QString shown = f.text(kMessage);
    QVERIFY(f.press(QStringLiteral("cancelpassword_btn")));
    QVERIFY(!f.element(QStringLiteral("changePwd_bg"))->isVisible());
    // QStringList(3) is a list of three empty strings.
    QCOMPARE(panelFields(f), QStringList(3));
    // Compared with the text read just before cancel, not with the row's message, because the
    // second press may have replaced that one.
    QCOMPARE(f.text(kMessage), shown);
    QVERIFY(f.press(QStringLiteral("changePwd")));
    QCOMPARE(f.text(kMessage), QString());

    // The next showing of the lobby arms the control again.
    f.client->show(context::ScreenId::ZirereZozoze);
    // The session stays logged in; going to another screen and back is enough to run the lobby's
    // set-up. For rows that ended disarmed this is the step that turns look 2 back into 1.
    f.client->show(context::ScreenId::Lobby);
    QVERIFY(f.settle());
    QCOMPARE(f.element(kChange)->look(), 1);
}

// Follows a changed password through logout: the old one must be refused and the new one accepted,
// with the session reset only in part between them.
void LobbyTest::changedPasswordLogsInAfterLogout()
{
    ClientFixture f;
    QVERIFY(f.login());
    const qint64 uid = f.client->session.uid;
    QVERIFY(fillPanel(f, ClientFixture::kPassword, QStringLiteral("n3w pass"), QStringLiteral("n3w pass")));
    QVERIFY(f.press(kChange));
    QVERIFY(f.settle());
    QCOMPARE(f.text(kMessage), client::Lobby::kChanged);

    // Logout (the panel, which lies over the lobby, closed first): screen 1 at once, nothing
    // sent; balance and token reset, uid and name kept.
    QVERIFY(f.press(QStringLiteral("cancelpassword_btn")));
    // Drops the login and password calls, so that an empty list after settling proves the logout
    // itself sent nothing.
    f.server.clearReceived();
    QVERIFY(f.press(QStringLiteral("closeLobby")));
    // Checked before settling, since the change of screen must not wait for anything.
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QVERIFY(f.settle());
    QVERIFY(f.server.received().isEmpty());
    QCOMPARE(f.client->session.game_balance, 0.0);
    QCOMPARE(f.client->session.api, QString());
    QCOMPARE(f.client->session.uid, uid);
    QCOMPARE(f.client->session.user_name, ClientFixture::kUser);

    // The refusal keeps the login screen up, so the next attempt can be made from the same place.
    QVERIFY(f.submitLogin(ClientFixture::kUser, ClientFixture::kPassword));
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QCOMPARE(f.text(QStringLiteral("error_txt")), QStringLiteral("Invalid username or password"));
    QVERIFY(f.login(ClientFixture::kUser, QStringLiteral("n3w pass")));
    // Logout set the balance to 0, so this value has come from the server again.
    QCOMPARE(f.text(QStringLiteral("balance_txt")), QStringLiteral("1000.00"));
    // The lobby's status line is its own.
    QCOMPARE(f.text(QStringLiteral("error_txt")), QString());
}

// Two ways for a reply to be too late: the lobby is no longer showing, or the login that asked has
// ended. In both, the account is changed while the reply is held, so a reply wrongly taken would
// show a different number.
void LobbyTest::lateRepliesChangeNothing()
{
    ClientFixture f;
    QVERIFY(f.login());
    // Taken from the lobby's root so that both texts can still be read while another screen is
    // showing.
    const auto *balance =
        scene::findAs<scene::TextField>(&f.client->screenRoot(context::ScreenId::Lobby), QStringLiteral("balance_txt"));
    const auto *message = scene::findAs<scene::TextField>(&f.client->screenRoot(context::ScreenId::Lobby), kMessage);
    const QString credit = QStringLiteral("credit");

    // The lobby is left for a game screen while a balance and a password call are out.
    f.server.script(credit, Action::delay(1000));
    f.server.script(kChangeCall, Action::delay(1000));
    // The balance call made at login has already been answered. Leaving and returning makes the
    // lobby send a new one, which meets the delay just scripted.
    f.client->show(context::ScreenId::ZirereZozoze);
    f.client->show(context::ScreenId::Lobby);
    QVERIFY(fillPanel(f, ClientFixture::kPassword, QStringLiteral("later"), QStringLiteral("later")));
    QVERIFY(f.press(kChange));
    f.client->show(context::ScreenId::ZirereZozoze);
    // The count runs from the start of the test: the login's credit call is the first, this
    // showing's the second.
    QVERIFY(f.arrived(credit, 2));
    QVERIFY(f.arrived(kChangeCall));
    f.server.account(ClientFixture::kUser)->cents = 5;
    const double before = f.client->session.game_balance;
    // Ends both delays. A balance taken from the reply would now read 0.05.
    f.clock.advance(1000);
    QVERIFY(f.settle());
    QCOMPARE(f.client->session.game_balance, before);
    QCOMPARE(balance->text(), QStringLiteral("1000.00"));
    // The server did change the password, as the login with "later" below shows; only the message
    // is withheld from a lobby that isn't showing.
    QCOMPARE(message->text(), QString());

    // A balance reply of an ended login is dropped, also when the next login's lobby shows.
    f.server.account(ClientFixture::kUser)->cents = 777700;
    f.server.script(credit, Action::delay(5000));
    f.client->show(context::ScreenId::Lobby);
    QVERIFY(f.arrived(credit, 3));
    // Logs out with the third credit call still held by its 5000 ms delay.
    QVERIFY(f.press(QStringLiteral("closeLobby")));
    QVERIFY(f.type(QStringLiteral("password_txt"), QStringLiteral("later")));
    QVERIFY(f.press(QStringLiteral("submit_btn")));
    QVERIFY(f.arrived(credit, 4));
    // One call left in flight means that the new login's credit call has been answered and only
    // the old, held one remains.
    QVERIFY(f.waitFor([&] { return f.client->apiClient().inFlight() == 1; }));
    QCOMPARE(balance->text(), QStringLiteral("7777.00"));
    // One cent, so the old reply would show 0.01 if it were taken once its delay ends.
    f.server.account(ClientFixture::kUser)->cents = 1;
    f.clock.advance(5000);
    QVERIFY(f.settle());
    QCOMPARE(balance->text(), QStringLiteral("7777.00"));
    // The session is checked as well as the label: the old reply must not reach either.
    QCOMPARE(f.client->session.game_balance, 7777.0);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included after it;
// without that the test doesn't link.
QTEST_MAIN(LobbyTest)
#include "tst_lobby.moc"
