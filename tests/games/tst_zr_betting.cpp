// The crash game's socket and betting period end to end: the hello, "initial_start" as each
// phase gives it, the countdown with its milestones, stakes, the lock's bet and its replies, the
// network failure and the client's own close.
#include "games/zr_play.h"

#include "net/wire.h"
#include "devserver/server.h"

#include <QtTest>

namespace {

struct Play : CrashPlay {
    ClientFixture fixture;
    Play() : CrashPlay{fixture} { }
};

QString field(const devserver::Received &r, const QString &name)
{
    for (const auto &[n, v] : r.fields)
        if (n == name)
            return v;
    return QStringLiteral("<missing>");
}

QString hello(const QString &token)
{
    return QStringLiteral("{\"hello\":\"initial_start\",\"api\":\"%1\"}").arg(token);
}

} // namespace

class CrashBettingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exactly the hello, once per connection; a closed visit whose connect comes late sends none.
    void helloOncePerConnection()
    {
        Play p;
        QVERIFY(p.enter());
        const QString token = p.f.client->session.api;
        QVERIFY(!token.isEmpty());
        QVERIFY(p.run(3000));
        QCOMPARE(p.server().receivedFrames().size(), 1);
        QCOMPARE(p.server().receivedFrames()[0], QList<QByteArray>{hello(token).toUtf8()});

        QVERIFY(p.f.press(QStringLiteral("av_close_btn")));
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));
        // A visit closed while its socket still connects.
        p.f.client->show(context::ScreenId::Crash);
        QVERIFY(p.f.press(QStringLiteral("av_close_btn")));
        QVERIFY(p.enter());
        QVERIFY(p.run(1000));
        const auto &frames = p.server().receivedFrames();
        QVERIFY(frames.size() >= 2);
        QTest::qWait(50);
        int hellos = 0;
        for (const auto &connection : frames) {
            QVERIFY(connection.size() <= 1);
            hellos += int(connection.size());
        }
        QCOMPARE(hellos, 2);
        QCOMPARE(frames.last(), QList<QByteArray>{hello(token).toUtf8()});
        QCOMPARE(p.server().clients(), 1);
    }

    void initialStart_data()
    {
        QTest::addColumn<double>("timeLeft");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<QString>("first");     // the countdown text before the first step
        QTest::addColumn<QString>("afterStep"); // after one step
        QTest::addColumn<int>("picture");       // av_msg at once
        QTest::addColumn<bool>("hides");        // av_msg hidden 1.2 s later
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("voice");
        QTest::newRow("20") << 20.0 << false << "20"
                            << "19" << 1 << true << true << "place_bet_sound";
        QTest::newRow("8") << 8.0 << false << "08"
                           << "07" << 3 << true << false << "no_more_sound";
        QTest::newRow("3") << 3.0 << false << "03"
                           << "02" << 0 << false << false << "";
        QTest::newRow("11.5") << 11.5 << false << "11"
                              << "10" << 1 << true << true << "place_bet_sound";
        QTest::newRow("30") << 30.0 << false << "30"
                            << "29" << 1 << true << true << "place_bet_sound";
        QTest::newRow("31") << 31.0 << false << ""
                            << "" << 4 << false << false << "";
        QTest::newRow("20 in flight") << 20.0 << true << ""
                                      << "" << 4 << false << false << "";
        QTest::newRow("0") << 0.0 << false << ""
                           << "" << 4 << false << false << "";
    }
    void initialStart()
    {
        QFETCH(double, timeLeft);
        QFETCH(bool, progress);
        QFETCH(QString, first);
        QFETCH(QString, afterStep);
        QFETCH(int, picture);
        QFETCH(bool, hides);
        QFETCH(bool, open);
        QFETCH(QString, voice);
        Play p;
        p.server().setInitialStart(CrashPlay::initialStart(timeLeft, progress));
        QVERIFY(p.enter());
        QCOMPARE(p.countdownText(), first);
        QCOMPARE(p.message(), picture);
        QCOMPARE(p.game().controlsOpen(), open);
        QCOMPARE(p.game().countdownHooked(), !first.isEmpty());
        for (const QString &v : {QStringLiteral("place_bet_sound"), QStringLiteral("no_more_sound")})
            QCOMPARE(p.played(v), v == voice ? 1 : 0);
        QCOMPARE(p.game().zurerud_timeLeft, timeLeft);
        // The stake controls act only while open.
        QVERIFY(p.f.press(QStringLiteral("plus")));
        QCOMPARE(p.game().stakeBox.stakeCents, open ? 2000 : 0);
        QVERIFY(p.run(34, 34));
        QCOMPARE(p.countdownText(), afterStep);
        QVERIFY(p.run(1200));
        QCOMPARE(p.message(), hides ? 0 : picture);
        if (!hides && picture) {
            QVERIFY(p.run(5000));
            QCOMPARE(p.message(), picture);
        }
    }

    // A whole betting period against the server's socket and HTTP: the stake, picture 2 at 15,
    // the lock at 10 with the bet's exact fields, the accepted bet, the clicks 5..1 and zero.
    void bettingPeriod()
    {
        Play p;
        QVERIFY(p.enter());
        QCOMPARE(p.countdownText(), QStringLiteral("30"));
        QCOMPARE(p.message(), 1);
        QVERIFY(p.stake(50, 2));
        QCOMPARE(p.f.text(QStringLiteral("txt_bet")), QStringLiteral("100"));
        QCOMPARE(p.f.text(QStringLiteral("txt_balance")), QStringLiteral("900.00"));
        QCOMPARE(p.scene().av_btn_clear->alpha(), 1.0);
        QCOMPARE(p.played(QStringLiteral("coin_click_snd")), 2);

        QVERIFY(p.run(14000));
        QCOMPARE(p.message(), 0);
        QVERIFY(p.run(100));
        QCOMPARE(p.countdownText(), QStringLiteral("15"));
        QCOMPARE(p.message(), 2);
        QVERIFY(p.run(4800));
        QVERIFY(p.f.requests(QStringLiteral("bet")).isEmpty());
        QVERIFY(p.run(200));
        QCOMPARE(p.countdownText(), QStringLiteral("10"));
        const auto bets = p.f.requests(QStringLiteral("bet"));
        QCOMPARE(bets.size(), 1);
        const QStringList names{"uid", "game_id", "game_play", "dev", "current_balance", "total_bet"};
        QCOMPARE(bets[0].fields.size(), names.size());
        QCOMPARE(field(bets[0], "uid"), QString::number(p.f.client->session.uid));
        QCOMPARE(field(bets[0], "game_id"), QStringLiteral("40"));
        QCOMPARE(field(bets[0], "game_play"), QString::number(p.server().draw()));
        QCOMPARE(field(bets[0], "game_play"), p.game().zurerud_game_count);
        QCOMPARE(field(bets[0], "dev"), QStringLiteral("2"));
        QCOMPARE(field(bets[0], "current_balance"), QStringLiteral("900"));
        QCOMPARE(field(bets[0], "total_bet"), QStringLiteral("100"));
        QVERIFY(!p.game().controlsOpen());
        QVERIFY(p.game().av_buy_send);
        QCOMPARE(p.message(), 5);
        QCOMPARE(p.f.server.balance(ClientFixture::kUser), 900.0);
        QCOMPARE(p.played(QStringLiteral("no_more_sound")), 0);

        const int clicksBefore = p.played(QStringLiteral("clicksnd"));
        QVERIFY(p.run(10000));
        QCOMPARE(p.countdownText(), QStringLiteral("00"));
        QCOMPARE(p.played(QStringLiteral("clicksnd")) - clicksBefore, 5);
        QVERIFY(p.run(900));
        QCOMPARE(p.countdownText(), QString());
        QVERIFY(!p.game().countdownHooked());
        QCOMPARE(p.f.requests(QStringLiteral("bet")).size(), 1);
        QCOMPARE(p.balance(), 900.0);
    }

    // The lock without a stake sends nothing: the no-more-bets voice and picture 3.
    void lockWithoutStake()
    {
        Play p;
        QVERIFY(p.enter());
        QVERIFY(p.run(19100));
        QCOMPARE(p.message(), 3);
        QCOMPARE(p.played(QStringLiteral("no_more_sound")), 1);
        QVERIFY(p.f.requests(QStringLiteral("bet")).isEmpty());
        QVERIFY(!p.game().controlsOpen());
    }

    // The client stalls from 12 to 8 seconds left: the lock still runs on the first step after
    // it and the bet goes out.
    void stallStillLocks()
    {
        Play p;
        bool stalled = false;
        std::optional<qint64> start;
        // Added before the countdown's own step, so it runs first in the same step: the clock
        // jumps 4 s while no step runs.
        const platform::CallId stall = p.f.clock.addStep([&] {
            if (!stalled && start && p.f.clock.now() - *start >= 17500) {
                stalled = true;
                p.f.clock.advance(4000);
            }
        });
        QVERIFY(p.enter());
        start = p.f.clock.now();
        QVERIFY(p.stake(20, 1));
        QVERIFY(p.run(17400));
        QCOMPARE(p.countdownText(), QStringLiteral("12"));
        // One event at a time, so that no later advance moves the clock back to its own target.
        while (!stalled)
            QVERIFY(p.f.clock.advanceToNext());
        QVERIFY(p.f.settle());
        QCOMPARE(p.countdownText(), QStringLiteral("08"));
        const auto bets = p.f.requests(QStringLiteral("bet"));
        QCOMPARE(bets.size(), 1);
        QCOMPARE(field(bets[0], "total_bet"), QStringLiteral("20"));
        QCOMPARE(field(bets[0], "current_balance"), QStringLiteral("980"));
        QVERIFY(p.game().av_buy_send);
        p.f.clock.removeStep(stall);
    }

    void betReplies_data()
    {
        QTest::addColumn<int>("kind"); // 0 JSON, 1 raw text, 2 HTTP status
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("accepted");
        const auto status = [](QJsonValue s, const QString &msg = {}) {
            QJsonObject o{{QStringLiteral("status"), s}};
            if (!msg.isEmpty())
                o[QStringLiteral("msg")] = msg;
            return o;
        };
        QTest::newRow("true") << 0 << status(true) << int(context::ScreenId::Crash) << true;
        QTest::newRow("Expired") << 0 << status(false, QStringLiteral("Expired")) << int(context::ScreenId::Login)
                                 << false;
        QTest::newRow("refused") << 0 << status(false, QStringLiteral("Insufficient balance"))
                                 << int(context::ScreenId::Lobby) << false;
        QTest::newRow("wait") << 0 << status(QStringLiteral("wait")) << int(context::ScreenId::Lobby) << false;
        QTest::newRow("true as text") << 0 << status(QStringLiteral("true")) << int(context::ScreenId::Lobby) << false;
        QTest::newRow("unreadable") << 1 << QJsonObject() << int(context::ScreenId::Lobby) << false;
        QTest::newRow("transport failure") << 2 << QJsonObject() << int(context::ScreenId::Lobby) << false;
    }
    void betReplies()
    {
        QFETCH(int, kind);
        QFETCH(QJsonObject, json);
        QFETCH(int, screen);
        QFETCH(bool, accepted);
        Play p;
        QVERIFY(p.enter());
        const devserver::Action action = kind == 0   ? devserver::Action::reply(json)
                                         : kind == 1 ? devserver::Action::rawText("{not json")
                                                     : devserver::Action::httpStatus(500);
        p.f.server.script(QStringLiteral("bet"), action);
        QVERIFY(p.stake(100, 1));
        QVERIFY(p.run(19100));
        QCOMPARE(p.f.requests(QStringLiteral("bet")).size(), 1);
        QCOMPARE(int(p.f.client->current()), screen);
        if (screen == int(context::ScreenId::Crash)) {
            QCOMPARE(p.game().av_buy_send, accepted);
            QCOMPARE(p.message(), 5);
        } else {
            QVERIFY(!p.game().countdownHooked());
            QVERIFY(!p.game().socket() || !p.game().socket()->connected());
            QVERIFY(p.f.waitFor([&] { return p.server().clients() == 0; }));
        }
    }

    // The server closes during the countdown: everything stops and the network error shows; its
    // press goes to the lobby. The client's own close shows nothing, and a new visit starts clean.
    void networkFailureAndOwnClose()
    {
        Play p;
        QVERIFY(p.enter());
        QVERIFY(p.stake(20, 1));
        QVERIFY(p.run(2000));
        const int stops = p.f.sound.stopAlls();
        p.server().closeClients();
        QVERIFY(p.f.waitFor([&] { return p.scene().msg_network_error->isVisible(); }));
        QVERIFY(!p.game().countdownHooked());
        QVERIFY(!p.game().controlsOpen());
        QCOMPARE(p.message(), 0);
        QVERIFY(p.f.sound.stopAlls() > stops);
        const QString frozen = p.countdownText();
        QVERIFY(p.run(3000));
        QCOMPARE(p.countdownText(), frozen);
        QVERIFY(p.f.press(QStringLiteral("msg_network_error")));
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));

        QVERIFY(p.enter());
        QVERIFY(!p.scene().msg_network_error->isVisible());
        QVERIFY(p.f.press(QStringLiteral("av_close_btn")));
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));
        QVERIFY(p.f.waitFor([&] { return p.server().clients() == 0; }));
        QTest::qWait(50);
        QVERIFY(!p.scene().msg_network_error->isVisible());
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));
    }

    // Text that is not JSON, unknown kinds and members of the wrong type change nothing; frames
    // byte by byte and several in one read are read whole; an overlong frame is a network failure.
    void framesOnTheWire()
    {
        Play p;
        p.server().setDelivery(devserver::CrashCalls::Delivery::ByteByByte);
        QVERIFY(p.enter());
        QCOMPARE(p.countdownText(), QStringLiteral("30"));
        p.server().setDelivery(devserver::CrashCalls::Delivery::Whole);

        p.server().hold();
        p.server().sendRaw(net::frame("not json"));
        p.server().sendRaw(net::frame(R"({"messsage":"bonus"})"));
        p.server().sendRaw(net::frame(R"({"messsage":"win_no","winNumber":"7","history":[7]})"));
        p.server().sendRaw(net::frame(R"({"messsage":"initial_start","time_left":"5","game_progress":false})"));
        p.server().sendRaw(net::frame(R"({"messsage":"win_no","winNumber":3.5,"history":[3.5,2]})"));
        p.server().release();
        QVERIFY(p.f.waitFor([&] { return p.game().av_win_recieved; }));
        QCOMPARE(p.game().av_win_pos, 3.5);
        QCOMPARE(p.game().zurerud_history, (QList<double>{3.5, 2}));
        QCOMPARE(p.countdownText(), QStringLiteral("30"));
        QVERIFY(p.game().controlsOpen());
        // Nothing of it shows before the crash.
        QCOMPARE(p.f.text(QStringLiteral("av_distance_txt")), QString());
        QVERIFY(p.f.text(QStringLiteral("res_0")) != QStringLiteral("3.50"));

        p.server().sendRaw(QByteArray(net::FrameSplitter::kMaxFrame + 1, ' '));
        QVERIFY(p.f.waitFor([&] { return p.scene().msg_network_error->isVisible(); }));
        QVERIFY(!p.game().countdownHooked());
    }

    // "start_timer" during a countdown restarts it at 30 and returns the unsent stake.
    void startTimerRestarts()
    {
        Play p;
        QVERIFY(p.enter());
        QVERIFY(p.stake(100, 2));
        QCOMPARE(p.balance(), 800.0);
        QVERIFY(p.run(5000));
        QVERIFY(p.push({{QStringLiteral("messsage"), QStringLiteral("start_timer")}},
                       [&] { return p.countdownText() == QStringLiteral("30"); }));
        QCOMPARE(p.balance(), 1000.0);
        QCOMPARE(p.f.text(QStringLiteral("txt_bet")), QString());
        QCOMPARE(p.f.text(QStringLiteral("txt_balance")), QStringLiteral("1000.00"));
        QVERIFY(p.game().controlsOpen());
        QCOMPARE(p.message(), 1);
    }

    // A message hide of an earlier visit never hides a message of a later one.
    void delaysKeepToTheirVisit()
    {
        Play p;
        QVERIFY(p.enter());
        QCOMPARE(p.message(), 1);
        QVERIFY(p.run(500));
        QVERIFY(p.f.press(QStringLiteral("av_close_btn")));
        p.server().setInitialStart(CrashPlay::initialStart(0, true));
        QVERIFY(p.enter());
        QCOMPARE(p.message(), 4);
        QVERIFY(p.run(2000));
        QCOMPARE(p.message(), 4);
    }

    // The history panel: two decimals for as many values as there are, the rest blank.
    void historyPanel()
    {
        Play p;
        p.server().setInitialStart(CrashPlay::initialStart(20, false));
        QVERIFY(p.login());
        QVERIFY(p.f.press(QStringLiteral("zurerud_btn")) && p.f.settle());
        QVERIFY(p.arrive());
        const QList<double> h = p.game().zurerud_history;
        QVERIFY(!h.isEmpty());
        for (int i = 0; i < games::crash::CrashScene::kHistorySlots; ++i)
            QCOMPARE(p.f.text(QStringLiteral("res_%1").arg(i)),
                     i < h.size() ? QString::number(h[i], 'f', 2) : QString());
        QCOMPARE(p.f.text(QStringLiteral("txt_user_id")), QStringLiteral("welcome, demo"));
        QCOMPARE(p.f.text(QStringLiteral("txt_hand_id")), p.game().zurerud_game_count);
    }
};

QTEST_MAIN(CrashBettingTest)
#include "tst_zr_betting.moc"
