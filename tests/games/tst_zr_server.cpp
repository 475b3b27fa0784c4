// The development server's crash game: the socket's hello, its messages by phase, the draws on
// the clock and the bet call.
#include "devserver/zr_calls.h"
#include "devserver/ledger.h"
#include "net/api_reply.h"
#include "net/crash_socket.h"
#include "devserver/server.h"
#include "support/client_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

using devserver::CrashCalls;

// A bare socket client of the crash port.
struct Listener {
    QTcpSocket socket;
    // TCP does not keep message boundaries: one read may hold part of a frame or several of them,
    // so the splitter must live as long as the connection.
    net::FrameSplitter splitter;
    // In order of arrival. A payload that is not a JSON object is stored as an empty object, so it
    // still counts.
    QList<QJsonObject> messages;
    bool closed = false;

    // The handlers are attached before connecting, so no early message or close is missed. They
    // capture `this`, so a Listener must stay at one address.
    explicit Listener(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            for (const QByteArray &m : splitter.feed(socket.readAll()))
                messages << QJsonDocument::fromJson(m).object();
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        socket.waitForConnected(5000);
    }
    // Only queues the framed text; it is sent as the event loop runs, so callers wait for the
    // answer afterwards.
    void say(const QByteArray &text) { socket.write(net::frame(text)); }
    QStringList kinds() const
    {
        QStringList out;
        for (const QJsonObject &m : messages)
            out << m.value(QStringLiteral("messsage")).toString();
        return out;
    }
};

// A client and a server in one process on a clock the test moves by hand. Every test makes its own
// Rig, so draws, balances and tickets do not carry over from one to the next.
struct Rig {
    ClientFixture f;
    CrashCalls &crash() { return f.server.crash(); }

    // Takes the token from the client's session, so login() has to come first.
    QByteArray hello() const
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("hello"), QStringLiteral("initial_start")},
                                         {QStringLiteral("api"), f.client->session.api}})
            .toJson(QJsonDocument::Compact);
    }
    // Connects, greets and waits for the first message. A non-null result has at least one
    // message, so messages[0] can be read at once; null means that no answer came in time.
    std::unique_ptr<Listener> join()
    {
        auto l = std::make_unique<Listener>(f.server.crashPort());
        l->say(hello());
        if (!f.waitFor([&] { return !l->messages.isEmpty(); }))
            return nullptr;
        return l;
    }
    // Moves the clock in slices of at most 100 ms and lets events run after each, so that the
    // server passes its phases in turn instead of seeing one large jump. 250 ms becomes 100, 100
    // and 50. Socket delivery can still lag behind, which is why the tests use waitFor before
    // reading messages.
    void run(qint64 ms)
    {
        for (; ms > 0; ms -= 100) {
            f.clock.advance(std::min<qint64>(ms, 100));
            QCoreApplication::processEvents();
        }
    }
    // Makes a call and waits until it has settled, which must happen before returning because the
    // handler writes into the local `out`. An I/O error gives nullopt and sets *io; it is never
    // reset here, so the caller starts with false.
    std::optional<net::ApiReply> post(const QString &endpoint, net::Fields fields, bool *io = nullptr)
    {
        std::optional<net::ApiReply> out;
        net::Handlers h;
        h.onReply = [&out](const QString &text) { out = net::ApiReply::parse(text); };
        h.onIoError = [io] {
            if (io)
                *io = true;
        };
        f.client->call(endpoint, std::move(fields), std::move(h));
        if (!f.settle())
            return std::nullopt;
        return out;
    }
    // The total is text, so a test can send amounts that are malformed. current_balance is a fixed
    // claim of 900 that need not agree with the real balance.
    net::Fields bet(const QString &total, qint64 draw) const
    {
        return {{QStringLiteral("uid"), QString::number(f.client->session.uid)},
                {QStringLiteral("game_id"), QStringLiteral("40")},
                {QStringLiteral("game_play"), QString::number(draw)},
                {QStringLiteral("dev"), QStringLiteral("2")},
                {QStringLiteral("current_balance"), QStringLiteral("900")},
                {QStringLiteral("total_bet"), total}};
    }
};

} // namespace

class CrashServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a hello with a live token is answered; anything else closes the connection.
    void hello_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("answered");
        // Empty text stands for the real hello, which can only be built after login; the rows are
        // made before that.
        QTest::newRow("the hello") << QByteArray() << true;
        QTest::newRow("a wrong token") << QByteArray(R"({"hello":"initial_start","api":"nope"})") << false;
        // %1 becomes the live token in the test, so this row and the next are refused for the
        // greeting or the extra member and not for the token.
        QTest::newRow("another greeting") << QByteArray(R"({"hello":"start","api":"%1"})") << false;
        QTest::newRow("an extra member") << QByteArray(R"({"hello":"initial_start","api":"%1","x":1})") << false;
        QTest::newRow("not JSON") << QByteArray("hello") << false;
    }
    void hello()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, answered);
        Rig r;
        QVERIFY(r.f.login());
        Listener l(r.f.server.crashPort());
        l.say(text.isEmpty() ? r.hello() : text.replace("%1", r.f.client->session.api.toUtf8()));
        if (answered) {
            QVERIFY(r.f.waitFor([&] { return !l.messages.isEmpty(); }));
            QCOMPARE(l.kinds(), QStringList{"initial_start"});
            QCOMPARE(r.crash().clients(), 1);
        } else {
            QVERIFY(r.f.waitFor([&] { return l.closed; }));
            QVERIFY(l.messages.isEmpty());
            // A refused hello does not set the game going; it is still idle, with no draw running.
            QCOMPARE(r.crash().phase(), CrashCalls::Phase::Idle);
        }
    }

    // Two whole draws on the clock: "initial_start" by phase, "win_no" 5 s before zero with the
    // crash point first in the history, the flight of crash point x 1000 ms, the next
    // "start_timer" 8 s after the crash.
    void draws()
    {
        Rig r;
        QVERIFY(r.f.login());
        // Scripted points are used up one per draw, in order: 2.35 for the first and 1.0 for the
        // second. They are set before the first join, which starts the draws.
        r.crash().scriptCrashPoint(2.35);
        r.crash().scriptCrashPoint(1.0);
        auto a = r.join();
        QVERIFY(a);
        QCOMPARE(a->messages[0].value("time_left").toDouble(), 30.0);
        QCOMPARE(a->messages[0].value("game_progress").toBool(), false);
        // Kept for later: the draw number must rise by one after the crash, and the old newest
        // result must move to second place in the history.
        const qint64 first = r.crash().draw();
        const QList<double> before = r.crash().history();

        r.run(12500);
        auto b = r.join();
        QCOMPARE(b->messages[0].value("time_left").toDouble(), 17.5);
        // 25 s have now passed, which leaves exactly the 5 s at which "win_no" goes out.
        r.run(12500);
        QVERIFY(r.f.waitFor([&] { return a->messages.size() == 2; }));
        QCOMPARE(a->kinds(), (QStringList{"initial_start", "win_no"}));
        const QJsonObject win = a->messages[1];
        QCOMPARE(win.value("winNumber").toDouble(), 2.35);
        const QJsonArray history = win.value("history").toArray();
        QCOMPARE(history[0].toDouble(), 2.35);
        // The new point is put in front and the older ones move back by one.
        QCOMPARE(history[1].toDouble(), before[0]);
        QVERIFY(history.size() <= CrashCalls::kHistoryLength);
        // A player who joins after it went out gets it with the initial_start.
        auto c = r.join();
        QVERIFY(r.f.waitFor([&] { return c->messages.size() == 2; }));
        QCOMPARE(c->kinds(), (QStringList{"initial_start", "win_no"}));

        r.run(5000);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Flight);
        auto d = r.join();
        QCOMPARE(d->messages[0].value("game_progress").toBool(), true);
        // 2300 ms of flight are 230 hundredths, the same ms / 10 as in the client's rules. The
        // crash is due at 2350 ms, so the next 100 ms end the flight.
        r.run(2300);
        QCOMPARE(r.crash().flightHundredths(), 230);
        r.run(100);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Pause);
        QCOMPARE(r.crash().history()[0], 2.35);
        QCOMPARE(r.f.server.ledger().draw(QStringLiteral("40"), first)->result, QStringLiteral("2.35"));
        auto e = r.join();
        // A join in the pause is told 0 seconds and no game in progress, which planJoin turns into
        // waiting.
        QCOMPARE(e->messages[0].value("time_left").toDouble(), 0.0);
        QCOMPARE(e->messages[0].value("game_progress").toBool(), false);

        // The clock stands 50 ms past the crash at 2350, so 7900 more make 7950 ms, just short of
        // the 8 s pause; the 200 after that pass it.
        r.run(7900);
        QCOMPARE(a->kinds().count("start_timer"), 0);
        r.run(200);
        QVERIFY(r.f.waitFor([&] { return a->kinds().count("start_timer") == 1; }));
        QCOMPARE(r.crash().draw(), first + 1);

        // The start reply reports the crash game's own draw and history from now on.
        const auto reply =
            r.post(QStringLiteral("start"), {{QStringLiteral("uid"), QString::number(r.f.client->session.uid)},
                                             {QStringLiteral("game_id"), QStringLiteral("40")}});
        QVERIFY(reply);
        QCOMPARE(reply->value("game_play").toInteger(), first + 1);
        // The newest entry is the finished draw's point; the one now in betting is not given away.
        QCOMPARE(reply->value("history").toArray()[0].toDouble(), 2.35);
    }

    // "win_no" late, or never; a scaled clock.
    void knobs()
    {
        Rig r;
        QVERIFY(r.f.login());
        // A positive time lies after zero, so the message comes during the flight instead of
        // before it. The scale shortens this too: 2500 ms become 250.
        r.crash().setWinNoAtMs(2500);
        r.crash().setTimeScale(0.1);
        auto a = r.join();
        // At a scale of 0.1 the 30 s of betting last 3000 ms, so this ends right at take-off.
        r.run(3000);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Flight);
        QVERIFY(!a->kinds().contains("win_no"));
        r.run(300);
        QVERIFY(r.f.waitFor([&] { return a->kinds().contains("win_no"); }));
        r.crash().setWinNoAtMs(std::nullopt);
        r.run(3000);
        QVERIFY(r.f.waitFor([&] { return a->kinds().contains("start_timer"); }));
        // Longer than the next scaled betting period, so a second "win_no" would have had time to
        // appear.
        r.run(4000);
        QCOMPARE(a->kinds().count("win_no"), 1);
    }

    // One bet per draw, in its betting period, within the cap and the balance; a malformed one is
    // HTTP 400.
    void bets()
    {
        Rig r;
        QVERIFY(r.f.login());
        auto a = r.join();
        const qint64 draw = r.crash().draw();
        // True only when a reply arrived and its status is false; a failed call does not pass for
        // a refusal.
        auto refused = [&](const QString &total, qint64 d) {
            auto reply = r.post(QStringLiteral("bet"), r.bet(total, d));
            return reply && reply->statusExactFalse();
        };
        QVERIFY(refused(QStringLiteral("100"), draw + 1));
        QVERIFY(refused(QStringLiteral("0"), draw));
        // One cent over the cap of 10000. The next line is one cent over the balance of 1000 but
        // well within the cap, so it tests the balance alone.
        QVERIFY(refused(QStringLiteral("10000.01"), draw));
        QVERIFY(refused(QStringLiteral("1000.01"), draw));
        bool io = false;
        // "1e2" is a number to many parsers, but here it is a malformed amount: the call fails as
        // an I/O error and no reply is parsed.
        QVERIFY(!r.post(QStringLiteral("bet"), r.bet(QStringLiteral("1e2"), draw), &io));
        QVERIFY(io);
        // The refusals above did not use up the draw's single bet, so this one is still accepted:
        // 1000 - 100.5 = 899.5.
        auto ok = r.post(QStringLiteral("bet"), r.bet(QStringLiteral("100.5"), draw));
        QVERIFY(ok && ok->statusExactTrue());
        QCOMPARE(r.f.server.balance(ClientFixture::kUser), 899.5);
        QVERIFY(refused(QStringLiteral("100"), draw));
        r.run(30000);
        QVERIFY(refused(QStringLiteral("100"), draw));
        QCOMPARE(r.f.server.balance(ClientFixture::kUser), 899.5);
    }

    // The take pays the stake times takePos from the server's own data: below the crash point and
    // not ahead of its flight, once; winAmount, winPos and current_balance are never trusted.
    void takes()
    {
        Rig r;
        QVERIFY(r.f.login());
        r.crash().scriptCrashPoint(3.0);
        r.crash().scriptCrashPoint(2.0);
        auto a = r.join();
        const qint64 draw = r.crash().draw();
        auto bet = r.post(QStringLiteral("bet"), r.bet(QStringLiteral("100"), draw));
        QVERIFY(bet && bet->statusExactTrue());
        // winPos, current_balance and the default winAmount are far from the true values, so a
        // server that used them would miss the sums checked below.
        auto take = [&](const QString &at, qint64 d, const QString &claimed = QStringLiteral("99999")) {
            return r.post(QStringLiteral("take"), {{QStringLiteral("uid"), QString::number(r.f.client->session.uid)},
                                                   {QStringLiteral("game_id"), QStringLiteral("40")},
                                                   {QStringLiteral("winPos"), QStringLiteral("50")},
                                                   {QStringLiteral("dev"), QStringLiteral("2")},
                                                   {QStringLiteral("game_play"), QString::number(d)},
                                                   {QStringLiteral("current_balance"), QStringLiteral("5000")},
                                                   {QStringLiteral("winAmount"), claimed},
                                                   {QStringLiteral("takePos"), at}});
        };
        auto refused = [](const std::optional<net::ApiReply> &reply) { return reply && reply->statusExactFalse(); };
        QVERIFY(refused(take(QStringLiteral("1.5"), draw))); // before the flight
        // 1400 ms into the flight the multiplier is 1.40, so 1.5 has not been reached yet while
        // 1.25 has.
        r.run(30000 + 1400);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Flight);
        QVERIFY(refused(take(QStringLiteral("1.5"), draw))); // ahead of the flight
        QVERIFY(refused(take(QStringLiteral("3"), draw)));   // at the crash point
        QVERIFY(refused(take(QStringLiteral("1.2"), draw + 1)));
        bool io = false;
        QVERIFY(!r.post(QStringLiteral("take"),
                        {{QStringLiteral("uid"), QString::number(r.f.client->session.uid)},
                         {QStringLiteral("game_id"), QStringLiteral("40")},
                         {QStringLiteral("dev"), QStringLiteral("2")}},
                        &io));
        QVERIFY(io);
        auto won = take(QStringLiteral("1.25"), draw);
        QVERIFY(won && won->statusExactTrue());
        // 100 x 1.25 = 125, and the credit is 1000 - 100 + 125 = 1025.
        QCOMPARE(won->value("winAmount").toDouble(), 125.0);
        QCOMPARE(won->value("credit").toDouble(), 1025.0);
        // 1.3 is below the current 1.40 and would be a valid take if the ticket were not already
        // paid.
        QVERIFY(refused(take(QStringLiteral("1.3"), draw))); // once
        r.run(2000);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Pause);
        QCOMPARE(r.f.server.balance(ClientFixture::kUser), 1025.0);
        const auto tickets = r.f.server.ledger().tickets(r.f.client->session.uid, QStringLiteral("40"));
        // One accepted bet makes one ticket; the refused takes leave none behind. Its result is
        // the draw's crash point, 3.00, and not the position of the take.
        QCOMPARE(tickets.size(), size_t(1));
        QCOMPARE(tickets[0]->state, devserver::Ticket::State::Taken);
        QCOMPARE(tickets[0]->winCents, 12500);
        QCOMPARE(tickets[0]->result, QStringLiteral("3.00"));

        // The next draw: not cashed out; the take of nothing after the crash.
        r.run(8100);
        QCOMPARE(r.crash().phase(), CrashCalls::Phase::Betting);
        bet = r.post(QStringLiteral("bet"), r.bet(QStringLiteral("50"), draw + 1));
        QVERIFY(bet && bet->statusExactTrue());
        // Well past the scripted crash at 2.0, so the bet of 50 has lost by now.
        r.run(30000 + 2100);
        // A take of 0 is accepted even after the crash and pays nothing, so the balance stays at
        // 1025 - 50 = 975.
        auto nothing = take(QStringLiteral("0"), draw + 1, QStringLiteral("0"));
        QVERIFY(nothing && nothing->statusExactTrue());
        QCOMPARE(nothing->value("winAmount").toDouble(), 0.0);
        QCOMPARE(r.f.server.balance(ClientFixture::kUser), 975.0);
        // Tickets come newest first: index 0 is now the second draw's bet, which is lost, while
        // the first one was taken.
        QCOMPARE(r.f.server.ledger().tickets(r.f.client->session.uid, QStringLiteral("40"))[0]->state,
                 devserver::Ticket::State::Lost);
    }
};

QTEST_MAIN(CrashServerTest)
#include "tst_zr_server.moc"
