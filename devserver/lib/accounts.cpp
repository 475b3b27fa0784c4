/*
 * Answers sign-in, balance and password change calls with JSON objects. installAccountCalls hooks
 * the handlers to their routes. Login finds its account by name and starts a session, while the
 * other two work on `r.account`, which must be set before they run. A malformed request gets an
 * empty object, a refused one a false status with a text.
 */
#include "server.h"

namespace devserver {

namespace {

// The key is a parameter because login's refusals use "message" and changePassword's use "msg".
QJsonObject refusal(const QString &key, const QString &text)
{
    return {{QStringLiteral("status"), false}, {key, text}};
}

QJsonObject login(Server &server, Request &r)
{
    const QString name = r.field(QStringLiteral("username"));
    const QString password = r.field(QStringLiteral("password"));
    if (r.field(QStringLiteral("dev")) != QLatin1String("2"))
        r.markMalformed();
    if (r.malformed())
        return {};

    Account *account = server.account(name);
    // An unknown name and a wrong password get the same answer, so the reply does not tell which
    // names exist. The approval state shows only after the password matched.
    if (!account || account->password != password)
        return refusal(QStringLiteral("message"), QStringLiteral("Invalid username or password"));
    if (account->awaitingApproval)
        return refusal(QStringLiteral("message"), QStringLiteral("Admin Approval Needed"));
    return {
        {QStringLiteral("status"), true},
        {QStringLiteral("version"), server.version()},
        {QStringLiteral("uid"), account->uid},
        {QStringLiteral("credit"), account->balance()},
        {QStringLiteral("api_token"), server.startSession(*account)},
        {QStringLiteral("welcome_message"), server.welcome()},
    };
}

QJsonObject credit(Request &r)
{
    return {{QStringLiteral("status"), true}, {QStringLiteral("credit"), r.account->balance()}};
}

QJsonObject changePassword(Request &r)
{
    const QString next = r.field(QStringLiteral("new_password"));
    const QString old = r.field(QStringLiteral("old_password"));
    if (r.malformed())
        return {};
    if (old != r.account->password)
        return refusal(QStringLiteral("msg"), QStringLiteral("Current password is wrong"));
    if (next.isEmpty())
        return refusal(QStringLiteral("msg"), QStringLiteral("New password is empty"));
    r.account->password = next;
    return {{QStringLiteral("status"), true}};
}

} // namespace

void installAccountCalls(Server &server)
{
    // Only login needs the server itself, captured by reference, so the server must outlive its
    // routes.
    server.route(QStringLiteral("login"), [&server](Request &r) { return login(server, r); });
    server.route(QStringLiteral("credit"), credit);
    server.route(QStringLiteral("changepassword"), changePassword);
}

} // namespace devserver
