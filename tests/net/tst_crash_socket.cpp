// The crash game's socket: the frame splitter, and CrashSocket's events against a plain server.
#include "net/crash_socket.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using Frames = QList<QByteArray>;

namespace {

// Gives the wire form of a message, its text followed by a zero byte. The text itself ends at its
// first zero, so a message holding one cannot be built this way.
QByteArray z(const char *text)
{
    return net::frame(QByteArray(text));
}

// What the socket's handlers saw.
struct Seen {
    // Counters instead of flags, so that an event raised twice is noticed.
    int connects = 0, closes = 0, ioErrors = 0, securityErrors = 0;
    Frames messages;

    // The lambdas hold this object's address, so a Seen must stay in place and outlive the socket.
    // The tests declare it before the socket, which destroys it afterwards.
    net::CrashSocket::Handlers handlers()
    {
        return {[this] { ++connects; }, [this](const QByteArray &m) { messages << m; }, [this] { ++closes; },
                [this] { ++ioErrors; }, [this] { ++securityErrors; }};
    }
    int failures() const { return closes + ioErrors + securityErrors; }
};

// A server on a free loopback port that keeps its one accepted connection.
struct Peer {
    QTcpServer server;
    // Null until the event loop has run newConnection. Wait for it before calling send(), which
    // dereferences it. The server owns the socket.
    QTcpSocket *accepted = nullptr;
    QByteArray received;

    Peer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            accepted = server.nextPendingConnection();
            QObject::connect(accepted, &QTcpSocket::readyRead, [this] { received += accepted->readAll(); });
        });
    }
    quint16 port() const { return server.serverPort(); }
    void send(const QByteArray &bytes)
    {
        accepted->write(bytes);
        // Pushes the bytes out at once, so that two sends are not simply joined in this socket's
        // buffer.
        accepted->flush();
    }
};

} // namespace

class CrashSocketTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitter_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<Frames>("frames");
        QTest::addColumn<bool>("overflow");
        const QByteArray one = z(R"({"messsage":"start_timer"})");
        QList<QByteArray> bytes;
        // The closing zero becomes a read of its own too, and only that last read may complete the
        // message.
        for (char c : one)
            bytes << QByteArray(1, c);
        QTest::newRow("one message") << QList<QByteArray>{one} << Frames{R"({"messsage":"start_timer"})"} << false;
        QTest::newRow("two in one read") << QList<QByteArray>{z("{\"a\":1}") + z("{\"b\":2}")}
                                         << Frames{"{\"a\":1}", "{\"b\":2}"} << false;
        QTest::newRow("split at every byte") << bytes << Frames{R"({"messsage":"start_timer"})"} << false;
        QTest::newRow("a zero byte alone ends the message")
            << QList<QByteArray>{"{\"a\"", ":1}", QByteArray(1, '\0')} << Frames{"{\"a\":1}"} << false;
        // A zero with nothing before it is a message of length 0, not something to skip.
        QTest::newRow("an empty frame") << QList<QByteArray>{QByteArray(1, '\0')} << Frames{""} << false;
        // The splitter looks only for zero bytes; judging the JSON is left to the receiver of the
        // message.
        QTest::newRow("invalid JSON between two good ones")
            << QList<QByteArray>{z("{\"a\":1}") + z("not json {") + z("{\"b\":2}")}
            << Frames{"{\"a\":1}", "not json {", "{\"b\":2}"} << false;
        // The limit counts the text without its closing zero, so exactly kMaxFrame bytes still
        // pass.
        QTest::newRow("the longest frame")
            << QList<QByteArray>{net::frame(QByteArray(net::FrameSplitter::kMaxFrame, 'x'))}
            << Frames{QByteArray(net::FrameSplitter::kMaxFrame, 'x')} << false;
        // The first "{}" is delivered, then kMaxFrame bytes wait at the limit and "y" goes one
        // over. The overflow is final: the "{}" fed afterwards yields nothing.
        QTest::newRow("64 KiB + 1 in two reads")
            << QList<QByteArray>{z("{}") + QByteArray(net::FrameSplitter::kMaxFrame, 'x'), "y", z("{}")} << Frames{"{}"}
            << true;
    }
    void splitter()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(Frames, frames);
        QFETCH(bool, overflow);
        net::FrameSplitter s;
        Frames out;
        for (const QByteArray &r : reads)
            out += s.feed(r);
        QCOMPARE(out, frames);
        QCOMPARE(s.overflowed(), overflow);
        // Without an overflow each row ends on a complete frame, so no bytes may be left over.
        if (!overflow)
            QCOMPARE(s.pending(), 0);
    }

    // Connect, one message each way, split and coalesced reads, then the far end closes.
    void messagesBothWays()
    {
        Peer peer;
        Seen seen;
        net::CrashSocket socket;
        socket.setHandlers(seen.handlers());
        socket.connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QTRY_COMPARE(seen.connects, 1);
        // The client can be connected before the server object has picked up the connection, so
        // this needs its own wait.
        QTRY_VERIFY(peer.accepted);
        socket.send("{\"hello\":1}");
        QTRY_COMPARE(peer.received, z("{\"hello\":1}"));

        peer.send("{\"a\"");
        // Runs the event loop long enough for the half message to arrive; without it the check
        // below would prove nothing.
        QTest::qWait(20);
        QVERIFY(seen.messages.isEmpty());
        peer.send(":1}" + QByteArray(1, '\0') + z("{\"b\":2}"));
        QTRY_COMPARE(seen.messages, (Frames{"{\"a\":1}", "{\"b\":2}"}));

        peer.accepted->disconnectFromHost();
        QTRY_COMPARE(seen.closes, 1);
        QCOMPARE(seen.ioErrors + seen.securityErrors, 0);
        QVERIFY(!socket.connected());
        // Leaves time for a second close event, which the count below would reveal.
        QTest::qWait(20);
        QCOMPARE(seen.closes, 1);
    }

    // The client's own close raises nothing, in any state, and a late connect never arrives.
    void ownCloseIsSilent_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("while connecting") << false;
        QTest::newRow("connected") << true;
    }
    void ownCloseIsSilent()
    {
        QFETCH(bool, connected);
        Peer peer;
        Seen seen;
        net::CrashSocket socket;
        socket.setHandlers(seen.handlers());
        socket.connectTo(QStringLiteral("127.0.0.1"), peer.port());
        if (connected)
            QTRY_COMPARE(seen.connects, 1);
        // In the first row the event loop has not run since connectTo(), so the attempt is still
        // pending here and its connect event must be dropped.
        socket.close();
        // Sending on a closed socket is quietly ignored: it raises no event and no byte reaches
        // the peer.
        socket.send("{}");
        QTest::qWait(50);
        QCOMPARE(seen.connects, connected ? 1 : 0);
        QCOMPARE(seen.failures(), 0);
        QVERIFY(peer.received.isEmpty());
    }

    // A refused connection and an overlong message are input-output failures, once.
    void failures()
    {
        quint16 closedPort = 0;
        {
            // The probe obtains a free port and releases it at the end of the block, so nothing
            // listens there when the client tries it.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            closedPort = probe.serverPort();
        }
        Seen refused;
        net::CrashSocket a;
        a.setHandlers(refused.handlers());
        a.connectTo(QStringLiteral("127.0.0.1"), closedPort);
        QTRY_COMPARE(refused.ioErrors, 1);
        QCOMPARE(refused.connects + refused.closes, 0);

        Peer peer;
        Seen seen;
        net::CrashSocket b;
        b.setHandlers(seen.handlers());
        b.connectTo(QStringLiteral("127.0.0.1"), peer.port());
        QTRY_VERIFY(peer.accepted);
        // One byte over the limit, with a good message on either side. The first is delivered, the
        // second is lost because the socket gives up the connection.
        peer.send(z("{}") + QByteArray(net::FrameSplitter::kMaxFrame + 1, 'x') + z("{}"));
        QTRY_COMPARE(seen.ioErrors, 1);
        QCOMPARE(seen.messages, Frames{"{}"});
        QVERIFY(!b.connected());
        // Closing after the overlong message must not add a close event to the failure already
        // reported.
        QTest::qWait(20);
        QCOMPARE(seen.failures(), 1);
    }
};

QTEST_GUILESS_MAIN(CrashSocketTest)
#include "tst_crash_socket.moc"
