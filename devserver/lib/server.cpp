/*
 * Takes each HTTP request through one fixed path: serve checks and records it, a script may
 * replace or delay its handling, handle finds the account and the handler, and respond writes the
 * reply. A shared Pending carries the request, its socket and its responder along that path, so a
 * delayed call keeps all it needs. Handlers come from two tables filled while the server is
 * constructed, one by endpoint and one by endpoint and game. Accounts, tokens and scripts are
 * plain members that these steps share. The clock, wall clock and random source are held by
 * reference and must outlive the server.
 */
#include "server.h"

#include "c120_calls.h"
#include "zr_calls.h"
#include "games.h"
#include "rd_calls.h"
#include "sign_wheel_calls.h"
#include "dz_calls.h"
#include "vz_calls.h"
#include "zz_calls.h"

#include "platform/clock.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpSocket>

#include <sodium.h>

#include <cmath>

namespace devserver {

// Qt HttpServer's socket-level entry point: it hands each parsed request with its socket to
// the server, which may answer at once, later on the clock, or close the socket instead.
class HttpFront final : public QAbstractHttpServer {
public:
    // Called without a check for each request, so it must be set before listening starts.
    std::function<void(const QHttpServerRequest &, QTcpSocket *)> onRequest;

    static QHttpServerResponder responderFor(const QHttpServerRequest &request, QTcpSocket *socket)
    {
        return makeResponder(request, socket);
    }

protected:
    // Returning true claims every request, so unknown addresses get their 404 from serve and not
    // from missingHandler.
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        onRequest(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }
};

// Held by shared_ptr so that it survives in a delayed or queued lambda. The socket can be
// destroyed meanwhile; QPointer then turns null and open() is false.
struct Server::Pending {
    QPointer<QTcpSocket> socket;
    std::unique_ptr<QHttpServerResponder> responder;
    Request request;
    platform::CallId delayed = 0;

    bool open() const { return socket && socket->state() == QAbstractSocket::ConnectedState; }
};

namespace {

// Checked before any route is looked up: a handler registered under a name not listed here is
// never reached.
const QStringList kEndpoints = {
    QStringLiteral("login"),    QStringLiteral("credit"), QStringLiteral("changepassword"),
    QStringLiteral("start"),    QStringLiteral("bet"),    QStringLiteral("win"),
    QStringLiteral("take"),     QStringLiteral("time"),   QStringLiteral("gamesummary"),
    QStringLiteral("drawtime"),
};

// A number in [0, 1) as decimal text.
bool isBreaker(const QString &text)
{
    // "0" and "0.53" fit; "1", "0." and ".5" do not.
    static const QRegularExpression re(QStringLiteral("^0(\\.[0-9]+)?$"));
    return re.match(text).hasMatch();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One percent-encoded component: "+" is a space, "%" must start two hex digits, the result
// must be UTF-8.
std::optional<QString> decodeComponent(const QByteArray &in)
{
    QByteArray bytes;
    bytes.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%') {
            // The bound check makes an escape cut off by the end of the text fail like a bad
            // digit. "%41" gives 4 * 16 + 1 = 65, the letter A.
            const int hi = i + 2 < in.size() ? hexDigit(in[i + 1]) : -1;
            const int lo = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return std::nullopt;
            bytes += char(hi * 16 + lo);
            i += 2;
        } else {
            bytes += c;
        }
    }
    // Stateless makes a sequence cut off at the end an error instead of waiting for more bytes.
    // Decoding happens on conversion to QString, so hasError() must be asked after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// name=value pairs joined by "&"; none for an empty text. A pair without "=", a bad
// encoding or a repeated name makes the whole text malformed.
std::optional<Fields> decodeForm(const QByteArray &text)
{
    Fields out;
    if (text.isEmpty())
        return out;
    for (const QByteArray &pair : text.split('&')) {
        // Zero is refused too, as the name would be empty. "a=" is a valid empty value, "a=b=c"
        // gives the value "b=c", and a trailing "&" leaves an empty pair that fails.
        const qsizetype eq = pair.indexOf('=');
        if (eq <= 0)
            return std::nullopt;
        const auto name = decodeComponent(pair.left(eq));
        const auto value = decodeComponent(pair.mid(eq + 1));
        if (!name || !value)
            return std::nullopt;
        // Names are compared after decoding, so "a=1&%61=2" counts as a repeat.
        for (const auto &f : out)
            if (f.first == *name)
                return std::nullopt;
        out.append({*name, *value});
    }
    return out;
}

// A missing name and an empty value give the same result; hasField tells them apart.
QString valueOf(const Fields &fields, const QString &name)
{
    for (const auto &[n, v] : fields)
        if (n == name)
            return v;
    return {};
}

QStringList namesOf(const Fields &fields)
{
    QStringList names;
    for (const auto &f : fields)
        names << f.first;
    return names;
}

// The query each endpoint takes: a bare random number for login, the token and a random
// "cookie" for credit, the token alone for every other call.
bool queryFits(const QString &endpoint, const QByteArray &raw, const Fields &items)
{
    // The raw text is tested because a bare number has no "=" and so never decodes into pairs.
    if (endpoint == QLatin1String("login"))
        return isBreaker(QString::fromLatin1(raw));
    // Sorting lets the items come in either order. A query that failed to decode arrives here
    // without items and so does not fit.
    QStringList names = namesOf(items);
    names.sort();
    if (endpoint == QLatin1String("credit"))
        return names == QStringList{QStringLiteral("api_token"), QStringLiteral("cookie")}
               && isBreaker(valueOf(items, QStringLiteral("cookie")));
    return names == QStringList{QStringLiteral("api_token")};
}

QString refusalKey(const QString &endpoint)
{
    return endpoint == QLatin1String("login") || endpoint == QLatin1String("start") ? QStringLiteral("message")
                                                                                    : QStringLiteral("msg");
}

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

bool Request::hasField(const QString &name) const
{
    for (const auto &f : fields)
        if (f.first == name)
            return true;
    return false;
}

QString Request::field(const QString &name)
{
    // The empty text is still returned, so a handler can read on and test malformed() once at the
    // end.
    if (!hasField(name))
        malformed_ = true;
    return valueOf(fields, name);
}

Server::Server(platform::Clock &clock, platform::WallClock &wall, platform::Random &random)
    : clock_(clock), wall_(wall), random_(random), http_(std::make_unique<HttpFront>())
{
    // Only a negative result is a failure; libsodium returns 1 when it is already initialised, as
    // with a second server in one process.
    if (sodium_init() < 0)
        qFatal("libsodium could not start");
    http_->onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) { serve(request, socket); };
    installAccountCalls(*this);
    installInfoCalls(*this);
    // games() dereferences this pointer, so it is set before the game call objects that may use
    // it.
    games_ = std::make_unique<Games>(*this);
    zirereZozoze_ = std::make_unique<ZirereZozozeCalls>(*this);
    riruriDeveva_ = std::make_unique<RiruriDevevaCalls>(*this);
    card120_ = std::make_unique<Card120Calls>(*this);
    crash_ = std::make_unique<CrashCalls>(*this);
    zodiac_ = std::make_unique<SignWheelCalls>(*this, SignWheelCalls::kZodiacId);
    ziruv_ = std::make_unique<SignWheelCalls>(*this, SignWheelCalls::kZiruvId);
    twelveCard_ = std::make_unique<TwelveCardCalls>(*this);
    videZurovi_ = std::make_unique<VideZuroviCalls>(*this);
}

Server::~Server()
{
    // The crash game goes first, while the rest of the server is still whole. The delayed calls
    // hold this and must not fire afterwards.
    crash_.reset();
    for (const auto &call : delayed_)
        clock_.cancel(call);
}

quint16 Server::listen(quint16 port)
{
    port_ = http_->listen(QHostAddress::LocalHost, port);
    return port_;
}

QUrl Server::baseUrl() const
{
    // Uses the port actually bound, so it is meaningful only after listen has succeeded.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_));
}

void Server::route(const QString &endpoint, Handler handler)
{
    // A second registration of the same endpoint replaces the first.
    routes_.insert(endpoint, std::move(handler));
}

void Server::route(const QString &endpoint, const QString &gameId, Handler handler)
{
    gameRoutes_[endpoint].insert(gameId, std::move(handler));
}

Account &Server::addUser(const QString &name, const QString &password, double balance)
{
    // A deque keeps references to its elements valid when it grows at the end, so the Account
    // references and pointers handed out stay good as users are added.
    Account &a = accounts_.emplace_back();
    a.name = name;
    a.password = password;
    a.uid = nextUid_++;
    // Rounding matters: 19.99 * 100.0 falls just below 1999 in binary, and truncation would lose a
    // cent.
    a.cents = std::llround(balance * 100.0);
    return a;
}

Account *Server::account(const QString &name)
{
    for (Account &a : accounts_)
        if (a.name == name)
            return &a;
    return nullptr;
}

Account *Server::accountByUid(qint64 uid)
{
    for (Account &a : accounts_)
        if (a.uid == uid)
            return &a;
    return nullptr;
}

Account *Server::accountByToken(const QString &token)
{
    // The table gives a uid, not an Account, so the lookup takes two steps.
    const auto it = tokens_.constFind(token);
    return it == tokens_.constEnd() ? nullptr : accountByUid(*it);
}

double Server::balance(const QString &name) const
{
    for (const Account &a : accounts_)
        if (a.name == name)
            return a.balance();
    // An unknown name reads the same as an account with nothing in it.
    return 0;
}

void Server::setAwaitingApproval(const QString &name, bool awaiting)
{
    if (Account *a = account(name))
        a->awaitingApproval = awaiting;
}

QString Server::startSession(Account &account)
{
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    // 24 bytes make 48 hex digits, plus one place for the terminating null.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    // Removing the old token before inserting the new one keeps a preset token valid even when it
    // equals the old one. The exchange also empties nextToken_, so a preset serves one session.
    tokens_.remove(account.token);
    account.token = nextToken_.isEmpty() ? QString::fromLatin1(hex) : std::exchange(nextToken_, QString());
    tokens_.insert(account.token, account.uid);
    return account.token;
}

void Server::script(const QString &endpoint, const Action &action, int times)
{
    scripts_[endpoint].push_back({action, times});
}

void Server::clearScripts()
{
    scripts_.clear();
}

std::optional<Action> Server::nextScript(const QString &endpoint)
{
    auto it = scripts_.find(endpoint);
    if (it == scripts_.end() || it->empty())
        return std::nullopt;
    Script &s = it->front();
    // Copied before pop_front, which destroys the script that s refers to. A count of 2 goes to 1,
    // then to 0 and is removed; a script given with 0 stays in front and holds back later ones
    // until clearScripts.
    const Action action = s.action;
    if (s.left > 0 && --s.left == 0)
        it->pop_front();
    return action;
}

void Server::serve(const QHttpServerRequest &http, QTcpSocket *socket)
{
    auto call = std::make_shared<Pending>();
    call->socket = socket;
    call->responder = std::make_unique<QHttpServerResponder>(HttpFront::responderFor(http, socket));

    const QUrl url = http.url();
    const QString path = url.path();
    if (!path.startsWith(QLatin1String("/api/")))
        return respond(call, {}, 404);

    Request &r = call->request;
    r.endpoint = path.mid(5);
    // Kept percent-encoded because decodeForm does the decoding; decoded text here would be
    // decoded twice.
    r.rawQuery = url.query(QUrl::FullyEncoded).toUtf8();
    r.body = http.body();
    const auto query = decodeForm(r.rawQuery);
    const auto fields = decodeForm(r.body);
    // A bad query is not refused yet, since login's bare number also fails to decode; queryFits
    // decides. A bad body is refused below through fields itself.
    r.query = query.value_or(Fields{});
    r.fields = fields.value_or(Fields{});
    // Recorded before the remaining checks, so received() also lists calls that end in 404, 405 or
    // 400, with empty lists where decoding failed.
    received_.append({r.endpoint, r.rawQuery, r.query, r.body, r.fields});

    if (!kEndpoints.contains(r.endpoint))
        return respond(call, {}, 404);
    if (http.method() != QHttpServerRequest::Method::Post)
        return respond(call, {}, 405);
    // Parameters are cut off, so "application/x-www-form-urlencoded; charset=UTF-8" is accepted.
    // An empty body needs no type.
    const QByteArray type = http.value("Content-Type").split(';').first().trimmed().toLower();
    const bool formBody = r.body.isEmpty() || type == "application/x-www-form-urlencoded";
    if (!formBody || !fields || !queryFits(r.endpoint, r.rawQuery, r.query))
        return respond(call, {}, 400);

    // Only a well-formed request uses up a script. The token is not yet checked, so a scripted
    // reply also goes to a call whose token has expired.
    const auto action = nextScript(r.endpoint);
    if (!action)
        return handle(call);
    switch (action->kind) {
    case Action::Kind::Json:
        return respond(call, jsonText(action->json), 200);
    case Action::Kind::Raw:
        return respond(call, action->raw, 200);
    case Action::Kind::Status:
        return respond(call, {}, action->status);
    case Action::Kind::Drop:
        return drop(call);
    case Action::Kind::Delay:
        call->delayed = clock_.callLater(action->delayMs, [this, call] {
            // The id is forgotten once the call fires, leaving only waiting calls for the
            // destructor to cancel. The token is looked up in handle, so one replaced during the
            // delay is refused.
            delayed_.erase(call->delayed);
            handle(call);
        });
        delayed_.insert(call->delayed);
        return;
    }
}

void Server::handle(const std::shared_ptr<Pending> &call)
{
    Request &r = call->request;
    if (r.endpoint != QLatin1String("login")) {
        r.account = accountByToken(valueOf(r.query, QStringLiteral("api_token")));
        if (!r.account) {
            return respond(
                call,
                jsonText({{QStringLiteral("status"), false}, {refusalKey(r.endpoint), QStringLiteral("Expired")}}),
                200);
        }
    }
    const Handler *handler = nullptr;
    const auto games = gameRoutes_.constFind(r.endpoint);
    if (games != gameRoutes_.constEnd()) {
        // valueOf rather than field(): a call without game_id must fall through to the plain
        // route, not become malformed.
        const auto game = games->constFind(valueOf(r.fields, QStringLiteral("game_id")));
        if (game != games->constEnd())
            handler = &*game;
    }
    if (!handler) {
        const auto route = routes_.constFind(r.endpoint);
        if (route == routes_.constEnd())
            return respond(call, {}, 404);
        handler = &*route;
    }
    const QJsonObject reply = (*handler)(r);
    // Tested after the handler has run, since it is the handler that reads the fields and finds
    // them unfit.
    if (r.malformed())
        return respond(call, {}, 400);
    respond(call, jsonText(reply), 200);
}

void Server::respond(const std::shared_ptr<Pending> &call, const QByteArray &body, int status)
{
    // The client may have left during a delay; the reply is then dropped silently.
    if (!call->open())
        return;
    call->responder->write(body, QByteArrayLiteral("application/json"),
                           static_cast<QHttpServerResponder::StatusCode>(status));
}

void Server::drop(const std::shared_ptr<Pending> &call)
{
    // Closed from the event loop, once the HTTP layer has finished with this request.
    QMetaObject::invokeMethod(
        call->socket,
        [call] {
            // Checked again because the socket may close between queuing and running.
            if (call->open())
                call->socket->abort();
        },
        Qt::QueuedConnection);
}

} // namespace devserver
