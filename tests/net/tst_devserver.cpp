/*
 * Runs requests against the development server over HTTP and checks its status codes, reply texts
 * and account state. Raw posts send an address, body and method exactly as given, which is how
 * malformed requests are made; the other requests go through the real client and end as a reply or
 * as an "io" failure. Most tests log in first and pass the token on, and that login counts in the
 * server's record of requests. Delays run on the fixture's clock, which the tests move by hand
 * once the server has received the request.
 */
#include "net_fixture.h"

#include <QRegularExpression>

using devserver::Action;
using net::ApiReply;
using net::ApiRequest;
using net::QueryForm;

class TestDevServer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every row as well as every plain test, so sessions, scripts,
    // passwords and the request record never carry over.
    void init() { f = std::make_unique<NetFixture>(); }
    void cleanup() { f.reset(); }

    void validation_data();
    void validation();
    void login();
    void loginRefusals_data();
    void loginRefusals();
    void newLoginEndsEarlierToken();
    void versionAsGiven();
    void balanceExactToTheCent();
    void changePassword_data();
    void changePassword();
    void scriptsApplyInOrderAndCount();
    void scriptUntilCleared();
    void delayHandlesLater();
    void routeAddsAnEndpoint();

private:
    std::unique_ptr<NetFixture> f;
};

void TestDevServer::validation_data()
{
    QTest::addColumn<QString>("address"); // "$T" stands for a valid token
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray form = "application/x-www-form-urlencoded";
    const QByteArray login = "username=alice&password=secret&dev=2";
    const QByteArray change = "new_password=n&old_password=secret";
    // An empty reply column means that only the status is compared. Here the body cannot be
    // foretold, since it holds a random token.
    QTest::newRow("login") << "api/login?0.5" << login << QByteArray("POST") << form << 200 << QByteArray();
    QTest::newRow("login with charset") << "api/login?0" << login << QByteArray("POST")
                                        << QByteArray("application/x-www-form-urlencoded; charset=UTF-8") << 200
                                        << QByteArray();
    QTest::newRow("login by GET") << "api/login?0.5" << QByteArray() << QByteArray("GET") << QByteArray() << 405
                                  << QByteArray();
    QTest::newRow("login without query") << "api/login" << login << QByteArray("POST") << form << 400 << QByteArray();
    // The bare number in the query has to be below 1: the rows with 0 and 0.5 pass and this one is
    // refused.
    QTest::newRow("login query 1") << "api/login?1" << login << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("login query with key")
        << "api/login?r=0.5" << login << QByteArray("POST") << form << 400 << QByteArray();
    // A login takes nothing but the bare number in its query, so even a valid token makes it
    // malformed.
    QTest::newRow("login query with token")
        << "api/login?0.5&api_token=$T" << login << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("login without dev") << "api/login?0.5" << QByteArray("username=alice&password=secret")
                                       << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("login dev 1") << "api/login?0.5" << QByteArray("username=alice&password=secret&dev=1")
                                 << QByteArray("POST") << form << 400 << QByteArray();
    // Broken escapes are refused instead of being passed through: "%zz" is not hexadecimal and, in
    // the next row, "%" ends the body.
    QTest::newRow("login bad escape") << "api/login?0.5" << QByteArray("username=al%zzice&password=secret&dev=2")
                                      << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("login cut escape") << "api/login?0.5" << QByteArray("username=alice&password=secret&dev=2%")
                                      << QByteArray("POST") << form << 400 << QByteArray();
    // The escape is well formed, but the byte FF cannot occur in UTF-8, so the decoded name is
    // refused.
    QTest::newRow("login not UTF-8") << "api/login?0.5" << QByteArray("username=%FF&password=secret&dev=2")
                                     << QByteArray("POST") << form << 400 << QByteArray();
    // A repeated field is an error even when both values agree.
    QTest::newRow("login repeated field")
        << "api/login?0.5" << login + "&dev=2" << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("login as JSON") << "api/login?0.5" << QByteArray(R"({"username":"alice"})") << QByteArray("POST")
                                   << QByteArray("application/json") << 400 << QByteArray();
    QTest::newRow("unknown endpoint") << "api/balance?api_token=$T" << QByteArray() << QByteArray("POST") << form << 404
                                      << QByteArray();
    // A path outside api/ is not an endpoint at all, so validation() leaves out the check of the
    // request record for it.
    QTest::newRow("outside api") << "login?0.5" << login << QByteArray("POST") << form << 404 << QByteArray();
    QTest::newRow("credit") << "api/credit?api_token=$T&cookie=0.25" << QByteArray() << QByteArray("POST") << form
                            << 200 << QByteArray(R"({"credit":250.5,"status":true})");
    QTest::newRow("credit without cookie")
        << "api/credit?api_token=$T" << QByteArray() << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("credit cookie not a number")
        << "api/credit?api_token=$T&cookie=x" << QByteArray() << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("credit without token")
        << "api/credit?cookie=0.5" << QByteArray() << QByteArray("POST") << form << 400 << QByteArray();
    // A token that is present but unknown is a well-formed request: it gets status 200 and a
    // refusal in the body. Leaving out the key altogether, as in the row before, gives 400.
    QTest::newRow("credit unknown token") << "api/credit?api_token=abc&cookie=0.5" << QByteArray() << QByteArray("POST")
                                          << form << 200 << QByteArray(R"({"msg":"Expired","status":false})");
    // An empty token is still a present field, hence Expired and not 400. Accounts without a
    // session have an empty token as well, so the lookup must not match on it.
    QTest::newRow("credit empty token") << "api/credit?api_token=&cookie=0.5" << QByteArray() << QByteArray("POST")
                                        << form << 200 << QByteArray(R"({"msg":"Expired","status":false})");
    QTest::newRow("changepassword") << "api/changepassword?api_token=$T" << change << QByteArray("POST") << form << 200
                                    << QByteArray(R"({"status":true})");
    // Each endpoint has its own query form. credit demands the cookie number, while here the same
    // field is one too many.
    QTest::newRow("changepassword with cookie")
        << "api/changepassword?api_token=$T&cookie=0.5" << change << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("changepassword missing old") << "api/changepassword?api_token=$T" << QByteArray("new_password=n")
                                                << QByteArray("POST") << form << 400 << QByteArray();
    QTest::newRow("changepassword unknown token") << "api/changepassword?api_token=abc" << change << QByteArray("POST")
                                                  << form << 200 << QByteArray(R"({"msg":"Expired","status":false})");
    // This endpoint puts its refusal text under "message", where credit and changepassword use
    // "msg".
    QTest::newRow("start unknown token") << "api/start?api_token=abc" << QByteArray("uid=1001&game_id=17")
                                         << QByteArray("POST") << form << 200
                                         << QByteArray(R"({"message":"Expired","status":false})");
}

void TestDevServer::validation()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, type);
    // Logs in for every row, even those that need no token, so that the record holds two requests
    // for each row under api/.
    const QString token = f->login();
    QVERIFY(!token.isEmpty());
    // The replacement changes address itself. Rows without the placeholder stay as they are.
    const RawReply got = f->rawPost(address.replace(QLatin1String("$T"), token), body, method, type);
    QTEST(got.status, "status");
    QFETCH(QByteArray, reply);
    if (!reply.isEmpty())
        QCOMPARE(got.body, reply);
    // Every request reaching api/ is on record, malformed or not.
    if (address.startsWith(QLatin1String("api/")))
        QCOMPARE(f->server.received().size(), 2);
}

void TestDevServer::login()
{
    // Has to be set before the login, whose reply carries it. The markup must come back unescaped.
    f->server.setWelcome(QStringLiteral("Hello <b>all</b>"));
    const Outcome o = f->call(f->loginRequest(QStringLiteral("alice"), QStringLiteral("secret")));
    auto reply = ApiReply::parse(o.text);
    QVERIFY(reply);
    QVERIFY(reply->statusExactTrue());
    // Comparing JSON values checks the type too: by default the version is the text "6.8", which
    // is not equal to the number 6.8.
    QCOMPARE(reply->value(QStringLiteral("version")), QJsonValue(QStringLiteral("6.8")));
    QCOMPARE(reply->value(QStringLiteral("uid")), QJsonValue(1001));
    QCOMPARE(reply->value(QStringLiteral("credit")), QJsonValue(250.5));
    QCOMPARE(reply->text(QStringLiteral("welcome_message")), QStringLiteral("Hello <b>all</b>"));
    const QString token = reply->text(QStringLiteral("api_token"));
    // Covers both text() calls above: had either key been missing or not text, the flag would be
    // down.
    QVERIFY(reply->ok());
    // Long, random and safe to put in a query as it is.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{48}$")).match(token).hasMatch());
    // The lookups by name, token and uid must all lead to the account that has just logged in.
    QCOMPARE(f->server.account(QStringLiteral("alice"))->token, token);
    QCOMPARE(f->server.accountByToken(token)->uid, 1001);
    QCOMPARE(f->server.accountByUid(1001)->name, QStringLiteral("alice"));
}

void TestDevServer::loginRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("awaiting");
    QTest::addColumn<QString>("message");
    // Differs from the right password only in its capital S, so the comparison must respect case.
    QTest::newRow("wrong password") << "alice"
                                    << "Secret" << false << "Invalid username or password";
    // An unknown name gets the same message as a wrong password, so the reply does not reveal
    // which names exist.
    QTest::newRow("unknown user") << "bob"
                                  << "secret" << false << "Invalid username or password";
    // The name is compared as sent; a trailing blank is not trimmed away.
    QTest::newRow("name with a blank") << "alice "
                                       << "secret" << false << "Invalid username or password";
    // The name and password are right here, so the separate message shows that approval is checked
    // on its own.
    QTest::newRow("awaiting approval") << "alice"
                                       << "secret" << true << "Admin Approval Needed";
}

void TestDevServer::loginRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, awaiting);
    f->server.setAwaitingApproval(QStringLiteral("alice"), awaiting);
    const Outcome o = f->call(f->loginRequest(name, password));
    auto reply = ApiReply::parse(o.text);
    QVERIFY(reply);
    QVERIFY(reply->statusExactFalse());
    QTEST(reply->text(QStringLiteral("message")), "message");
    QVERIFY(!reply->has(QStringLiteral("api_token")));
    // A refused login must not leave a session behind on the account.
    QVERIFY(f->server.account(QStringLiteral("alice"))->token.isEmpty());
}

void TestDevServer::newLoginEndsEarlierToken()
{
    const QString first = f->login();
    const QString second = f->login();
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);
    // Asks for the credit because that endpoint needs a live token; its status then tells whether
    // the session still stands.
    auto credit = [this](const QString &token) {
        return ApiReply::parse(f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}).text);
    };
    auto old = credit(first);
    // The pointer-like result is tested first, so a reply that fails to parse fails the test
    // instead of being dereferenced.
    QVERIFY(old && old->statusExactFalse());
    QCOMPARE(old->text(QStringLiteral("msg")), QStringLiteral("Expired"));
    auto current = credit(second);
    QVERIFY(current && current->statusExactTrue());
}

void TestDevServer::versionAsGiven()
{
    // A number given here must reach the reply as a number, not as the text that login() sees by
    // default.
    f->server.setVersion(6.8);
    auto reply = ApiReply::parse(f->call(f->loginRequest(QStringLiteral("alice"), QStringLiteral("secret"))).text);
    QVERIFY(reply);
    QCOMPARE(reply->value(QStringLiteral("version")), QJsonValue(6.8));
}

void TestDevServer::balanceExactToTheCent()
{
    // The sum is 0.30000000000000004 as a double. Kept as whole cents it becomes 30, and 30 cents
    // read back as 0.3.
    f->server.addUser(QStringLiteral("bob"), QStringLiteral("pw"), 0.1 + 0.2);
    QCOMPARE(f->server.account(QStringLiteral("bob"))->cents, 30);
    QCOMPARE(f->server.balance(QStringLiteral("bob")), 0.3);
    const QString token = f->login(QStringLiteral("bob"), QStringLiteral("pw"));
    const Outcome o = f->call({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}});
    // Comparing the text is the strict check: QCOMPARE on doubles allows a small difference, while
    // a stray digit in the JSON would show here.
    QCOMPARE(o.text, QStringLiteral(R"({"credit":0.3,"status":true})"));
}

void TestDevServer::changePassword_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("validPassword");
    // In a form body "+" stands for a blank and "&" and "=" are separators, so this password
    // survives only if the client escapes it and the server decodes it.
    QTest::newRow("changed") << "secret"
                             << "n3w+&="
                             << R"({"status":true})"
                             << "n3w+&=";
    QTest::newRow("wrong old") << "Secret"
                               << "n3w"
                               << R"({"msg":"Current password is wrong","status":false})"
                               << "secret";
    // The field is sent, only empty, so it is refused with a message in the body and not as a
    // malformed request.
    QTest::newRow("empty new") << "secret"
                               << ""
                               << R"({"msg":"New password is empty","status":false})"
                               << "secret";
}

void TestDevServer::changePassword()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, validPassword);
    // The token has to be used before the logins at the end of the test, since each successful
    // login ends the earlier session.
    const QString token = f->login();
    const Outcome o =
        f->call({QStringLiteral("changepassword"),
                 QueryForm::Token,
                 token,
                 {{QStringLiteral("new_password"), newPassword}, {QStringLiteral("old_password"), oldPassword}}});
    QTEST(o.text, "reply");
    // login() gives an empty token when refused, so this proves which password is in force after
    // the change or the refusal.
    QVERIFY(!f->login(QStringLiteral("alice"), validPassword).isEmpty());
    // Only the row that really changed the password can expect the old one to fail.
    if (validPassword != QLatin1String("secret"))
        QVERIFY(f->login(QStringLiteral("alice"), QStringLiteral("secret")).isEmpty());
}

void TestDevServer::scriptsApplyInOrderAndCount()
{
    const QString token = f->login();
    const ApiRequest credit{QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}};
    // The last argument is the number of requests the script serves. Scripts for one endpoint
    // queue up: this one takes two calls, the following two take one each, and then normal
    // handling returns.
    f->server.script(QStringLiteral("credit"), Action::reply({{QStringLiteral("status"), QStringLiteral("wait")}}), 2);
    f->server.script(QStringLiteral("credit"), Action::rawText("not json"));
    f->server.script(QStringLiteral("credit"), Action::httpStatus(503));
    // Another endpoint's scripts do not touch credit.
    f->server.script(QStringLiteral("changepassword"), Action::drop());

    QStringList seen;
    // Five calls cover the whole queue and one beyond it: 2 waits, 1 raw text, 1 status 503 and 1
    // real answer. The client reports the 503 as "io", not as a reply.
    for (int i = 0; i < 5; ++i) {
        const Outcome o = f->call(credit);
        seen << (o.replies ? o.text : o.kind());
    }
    QCOMPARE(seen, (QStringList{R"({"status":"wait"})", R"({"status":"wait"})", "not json", "io",
                                R"({"credit":250.5,"status":true})"}));
}

void TestDevServer::scriptUntilCleared()
{
    const QString token = f->login();
    const ApiRequest credit{QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}};
    // A count of 0 means no limit; the script stays in force until clearScripts().
    f->server.script(QStringLiteral("credit"), Action::drop(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f->call(credit).kind(), QStringLiteral("io"));
    f->server.clearScripts();
    QCOMPARE(f->call(credit).kind(), QStringLiteral("reply"));
    // One login, three dropped calls and one answered call. Dropped requests are recorded too.
    QCOMPARE(f->server.received().size(), 5);
}

void TestDevServer::delayHandlesLater()
{
    const QString token = f->login();
    f->server.script(QStringLiteral("credit"), Action::delay(2000));
    // Filled in later, when the posted request ends, so it has to live until settle() has
    // returned.
    Outcome o;
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}, NetFixture::record(o));
    // Waits for the login and this request to be on record before the clock moves. Advancing
    // earlier would pass time before the delay had begun.
    QVERIFY(f->receivedCount(2));
    // Handled when the delay ends, against the state of that moment.
    f->server.account(QStringLiteral("alice"))->cents = 1234;
    // Stops one millisecond short of the 2000, then lets pending events run, so that an early
    // reply would show up in the total.
    f->clock.advance(1999);
    QCoreApplication::processEvents();
    QCOMPARE(o.total(), 0);
    f->clock.advance(1);
    QVERIFY(f->settle());
    // The 1234 cents were set while the request was waiting; seeing 12.34 and not 250.5 proves
    // that the balance is read after the delay.
    QCOMPARE(o.text, QStringLiteral(R"({"credit":12.34,"status":true})"));

    // A delayed call whose token ended meanwhile is refused.
    f->server.script(QStringLiteral("credit"), Action::delay(100));
    Outcome expired;
    f->client.post({QStringLiteral("credit"), QueryForm::TokenAndBreaker, token, {}}, NetFixture::record(expired));
    // The third request on record, after the login and the first delayed call.
    QVERIFY(f->receivedCount(3));
    // Starts a new session directly on the server, without another request. The waiting call was
    // sent with the old token, which is checked only once the delay is over.
    f->server.startSession(*f->server.account(QStringLiteral("alice")));
    f->clock.advance(100);
    QVERIFY(f->settle());
    QCOMPARE(expired.text, QStringLiteral(R"({"msg":"Expired","status":false})"));
}

void TestDevServer::routeAddsAnEndpoint()
{
    // A game id that no game serves reaches the plain route.
    devserver::Request seen;
    // The handler copies the request out through a reference, so that its parts can be compared
    // after the call has returned.
    f->server.route(QStringLiteral("time"), [&seen](devserver::Request &r) {
        seen = r;
        const QString game = r.field(QStringLiteral("game_id"));
        return QJsonObject{{QStringLiteral("seconds"), 42}, {QStringLiteral("game"), game}};
    });
    const QString token = f->login();
    Outcome o =
        f->call({QStringLiteral("time"), QueryForm::Token, token, {{QStringLiteral("game_id"), QStringLiteral("77")}}});
    // A JSON object in Qt writes its keys in sorted order, so "game" comes before "seconds"
    // although the handler lists it last.
    QCOMPARE(o.text, QStringLiteral(R"({"game":"77","seconds":42})"));
    QCOMPARE(seen.endpoint, QStringLiteral("time"));
    // The same account object, not merely an equal one: the token has been resolved by the time
    // the handler runs.
    QCOMPARE(seen.account, f->server.account(QStringLiteral("alice")));
    // The Token form sends the token alone; the extra number belongs to TokenAndBreaker.
    QCOMPARE(seen.rawQuery, "api_token=" + token.toLatin1());
    QCOMPARE(seen.body, QByteArray("game_id=77"));
    QCOMPARE(seen.query.value(0), std::pair(QStringLiteral("api_token"), token));

    // A field the handler needs and does not get makes the request malformed.
    o = f->call({QStringLiteral("time"), QueryForm::Token, token, {}});
    // The client reports the refused request as an input-output failure, so the object built by
    // the handler never arrives as a reply.
    QCOMPARE(o.kind(), QStringLiteral("io"));
}

QTEST_GUILESS_MAIN(TestDevServer)
#include "tst_devserver.moc"
