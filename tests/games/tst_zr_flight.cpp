// The crash game from zero on, end to end: the zero step and its re-checks, the rise and the
// crash on the manual clock, cash-out and the automatic take with their replies, the pause and
// the restart, two whole draws against the development server, and the information window.
#include "games/zr_play.h"

#include "net/wire.h"
#include "devserver/server.h"
#include "ui/calendar.h"
#include "ui/info_window.h"

#include <QJsonArray>
#include <QtTest>

namespace {

constexpr qint64 kNever = std::numeric_limits<qint64>::min();

struct Play : CrashPlay {
    ClientFixture fixture;
    Play() : CrashPlay{fixture} { }

    // Enters with the server's own "win_no" off, so each test gives its own crash point.
    [[nodiscard]] bool enterQuiet(double serverPoint = 9)
    {
        server().setWinNoAtMs(std::nullopt);
        server().scriptCrashPoint(serverPoint);
        return enter();
    }
    [[nodiscard]] bool winNo(double point)
    {
        return push({{QStringLiteral("messsage"), QStringLiteral("win_no")},
                     {QStringLiteral("winNumber"), point},
                     {QStringLiteral("history"), QJsonArray{point, 1.5}}},
                    [this] { return game().av_win_recieved; });
    }
    // Runs the countdown out: the clock at its zero.
    [[nodiscard]] bool toZero(qint64 entered) { return run(30000 - (f.clock.now() - entered)); }
    // Enters, gives the crash point and runs to zero, where the plane takes off.
    [[nodiscard]] bool takeOff(double point)
    {
        if (!enterQuiet())
            return false;
        const qint64 entered = f.clock.now();
        return winNo(point) && toZero(entered);
    }
    QString distance() const { return f.text(QStringLiteral("av_distance_txt")); }
};

QString field(const devserver::Received &r, const QString &name)
{
    for (const auto &[n, v] : r.fields)
        if (n == name)
            return v;
    return QStringLiteral("<missing>");
}

QJsonObject status(QJsonValue s)
{
    return {{QStringLiteral("status"), s}};
}

} // namespace

class CrashFlightTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The crash comes on the first step whose multiplier has reached the crash point rounded half
    // up on its decimal text; the text then shows the crash point.
    void crashes_data()
    {
        QTest::addColumn<double>("point");
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.00") << 1.0 << qint64(100) << "1.00";
        QTest::newRow("1.005") << 1.005 << qint64(101) << "1.01";
        QTest::newRow("2.345") << 2.345 << qint64(235) << "2.35";
        QTest::newRow("17.25") << 17.25 << qint64(1725) << "17.25";
        QTest::newRow("100") << 100.0 << qint64(10000) << "100.00";
    }
    void crashes()
    {
        QFETCH(double, point);
        QFETCH(qint64, hundredths);
        QFETCH(QString, shown);
        Play p;
        QVERIFY(p.takeOff(point));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::fly);
        const qint64 takeOff = p.game().takeOffTime();
        QVERIFY(takeOff > 0);

        // Every step's multiplier and mode, read after the flight's own update of that step.
        struct Seen {
            qint64 elapsed;
            QString text;
            bool crashed;
        };
        QList<Seen> seen;
        const platform::CallId rec = p.f.clock.addStep([&] {
            seen.append(
                {p.f.clock.now() - takeOff, p.distance(), p.game().mod == games::crash::CrashGame::Mod::explode});
        });
        bool axes = false;
        for (int i = 0; i < 2000 && p.game().mod != games::crash::CrashGame::Mod::explode; ++i) {
            p.f.clock.advance(100);
            axes = axes || p.game().av_vert_hor_graph_move;
        }
        p.f.clock.removeStep(rec);
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::explode);
        qsizetype at = 0;
        while (at < seen.size() && !seen[at].crashed)
            ++at;
        QVERIFY(at > 0 && at < seen.size());
        QVERIFY(seen[at].elapsed / 10 >= hundredths);
        QVERIFY(seen[at - 1].elapsed / 10 < hundredths);
        QCOMPARE(seen[at].text, shown);
        QCOMPARE(seen[at - 1].text, games::crash::multiplierText(seen[at - 1].elapsed / 10));
        QCOMPARE(p.distance(), shown);
        QCOMPARE(axes, hundredths >= 400);
        QVERIFY(p.scene().av_flew_away->isVisible());
        QVERIFY(!p.scene().vert_hor_graph->isVisible());
        QCOMPARE(p.scene().inside->look(), 2);
        QVERIFY(!p.game().flightHooked());
        QCOMPARE(p.played(QStringLiteral("explosion")), 1);
        QCOMPARE(p.played(QStringLiteral("takeoff")), 1);
    }

    // Zero with the crash point known takes off at once; 2.5 s late, at the re-check 3 s after
    // zero; never: the lobby at the fifth re-check, 5 s after zero.
    void zeroStep_data()
    {
        QTest::addColumn<qint64>("winNoAt"); // from zero; kNever: never
        QTest::addColumn<qint64>("takeOff"); // from zero; -1: none
        QTest::newRow("known before zero") << qint64(-5000) << qint64(0);
        QTest::newRow("2.5 s late") << qint64(2500) << qint64(3000);
        QTest::newRow("never") << kNever << qint64(-1);
    }
    void zeroStep()
    {
        QFETCH(qint64, winNoAt);
        QFETCH(qint64, takeOff);
        Play p;
        p.server().setWinNoAtMs(winNoAt == kNever ? std::nullopt : std::optional<qint64>(winNoAt));
        p.server().scriptCrashPoint(9.0);
        QVERIFY(p.enter());
        // The zero step falls on the first animation step at or after zero.
        QVERIFY(p.run(30000));
        QVERIFY(p.run(34, 34));
        QVERIFY(!p.game().countdownHooked());
        const qint64 zero = p.f.clock.now() - 34;
        QCOMPARE(p.countdownText(), QString());
        if (takeOff == 0) {
            QVERIFY2(p.game().takeOffTime() >= zero && p.game().takeOffTime() < zero + 34,
                     qPrintable(QStringLiteral("%1 %2").arg(p.game().takeOffTime()).arg(zero)));
            QVERIFY(p.game().flightHooked());
            return;
        }
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::idle);
        QVERIFY(p.run(4900));
        if (takeOff > 0) {
            QVERIFY(p.game().takeOffTime() >= zero + takeOff && p.game().takeOffTime() < zero + takeOff + 34);
            QVERIFY(p.game().mod == games::crash::CrashGame::Mod::fly);
            return;
        }
        QVERIFY(p.showing());
        QVERIFY(p.run(200));
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));
    }

    // Cash-out at the state's multiplier: the take's exact fields, picture 3, no automatic take at
    // the crash; the reply's win as sent.
    void cashOut()
    {
        Play p;
        QVERIFY(p.enterQuiet(6.5));
        const qint64 entered = p.f.clock.now();
        QVERIFY(p.stake(20, 1));
        QVERIFY(p.winNo(6.5));
        QVERIFY(p.toZero(entered));
        QVERIFY(p.game().av_buy_send);
        QCOMPARE(p.scene().av_btn_bet_take->look(), 2);
        while (p.game().flightHundredths < 250)
            p.f.clock.advance(10);
        const qint64 at = p.game().flightHundredths;
        QCOMPARE(p.distance(), games::crash::multiplierText(at));
        QCOMPARE(p.f.text(QStringLiteral("winner_txt")), QString::number(at * 20 / 100.0, 'f', 2));
        QVERIFY(p.f.press(QStringLiteral("av_btn_bet_take")));
        QVERIFY(p.f.settle());
        const auto takes = p.f.requests(QStringLiteral("take"));
        QCOMPARE(takes.size(), 1);
        QCOMPARE(takes[0].fields.size(), 8);
        QCOMPARE(field(takes[0], "uid"), QString::number(p.f.client->session.uid));
        QCOMPARE(field(takes[0], "game_id"), QStringLiteral("40"));
        QCOMPARE(field(takes[0], "winPos"), QStringLiteral("6.5"));
        QCOMPARE(field(takes[0], "dev"), QStringLiteral("2"));
        QCOMPARE(field(takes[0], "game_play"), p.game().zurerud_game_count);
        QCOMPARE(field(takes[0], "current_balance"), QStringLiteral("980"));
        QCOMPARE(field(takes[0], "winAmount"), net::formatMoney(at * 20 / 100.0));
        QCOMPARE(field(takes[0], "takePos"), net::formatNumber(at / 100.0));
        QCOMPARE(p.scene().av_btn_bet_take->look(), 3);
        const double credit = 980 + at * 20 / 100.0;
        QCOMPARE(p.balance(), credit);
        QCOMPARE(p.message(), 6);
        QCOMPARE(p.f.text(QStringLiteral("msg_txt")), QStringLiteral("Yow Won ") + net::formatNumber(at * 20 / 100.0));
        const QString amount = p.f.text(QStringLiteral("winner_txt"));
        QVERIFY(p.run(1000));
        QCOMPARE(p.f.text(QStringLiteral("winner_txt")), amount);
        QVERIFY(p.run(6000));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::explode);
        QCOMPARE(p.f.requests(QStringLiteral("take")).size(), 1);
        QCOMPARE(p.f.server.balance(ClientFixture::kUser), credit);
    }

    // A press between take-off and the first flight step cashes out the state's 0.00, not the
    // empty texts.
    void cashOutBeforeFirstStep()
    {
        Play p;
        QVERIFY(p.enterQuiet());
        const qint64 entered = p.f.clock.now();
        QVERIFY(p.stake(100, 1));
        QVERIFY(p.winNo(3));
        p.f.server.script(QStringLiteral("take"), devserver::Action::reply({{QStringLiteral("status"), true},
                                                                            {QStringLiteral("credit"), 900},
                                                                            {QStringLiteral("winAmount"), 0}}));
        QVERIFY(p.run(29900));
        while (!p.game().flightHooked())
            QVERIFY(p.f.clock.advanceToNext());
        QVERIFY(p.f.press(QStringLiteral("av_btn_bet_take")));
        QVERIFY(p.f.settle());
        const auto takes = p.f.requests(QStringLiteral("take"));
        QCOMPARE(takes.size(), 1);
        QCOMPARE(field(takes[0], "winAmount"), QStringLiteral("0"));
        QCOMPARE(field(takes[0], "takePos"), QStringLiteral("0"));
        QCOMPARE(p.message(), 7);
        QCOMPARE(p.f.text(QStringLiteral("msg_txt")), QStringLiteral("Better Luck Next Time!"));
        Q_UNUSED(entered);
    }

    // The take's replies: true with a win or with 0, "Expired", another refusal, another status,
    // a transport failure; each from the automatic take at the crash.
    void takeReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply"); // empty: HTTP 500
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("text");
        QJsonObject won{{"status", true}, {"credit", 1030.5}, {"winAmount", "30.50"}};
        QJsonObject none{{"status", 1}, {"credit", 900}, {"winAmount", 0}};
        QTest::newRow("true with a win") << won << int(context::ScreenId::Crash) << 6 << "Yow Won 30.50";
        QTest::newRow("true with 0") << none << int(context::ScreenId::Crash) << 7 << "Better Luck Next Time!";
        QTest::newRow("Expired") << QJsonObject{{"status", false}, {"msg", "Expired"}} << int(context::ScreenId::Login)
                                 << 0 << "";
        QTest::newRow("refused") << QJsonObject{{"status", "0"}, {"msg", "No"}} << int(context::ScreenId::Lobby) << 0
                                 << "";
        QTest::newRow("other status") << status("wait") << int(context::ScreenId::Lobby) << 0 << "";
        QTest::newRow("true without credit") << status(true) << int(context::ScreenId::Lobby) << 0 << "";
        QTest::newRow("failure") << QJsonObject() << int(context::ScreenId::Lobby) << 0 << "";
    }
    void takeReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, screen);
        QFETCH(int, picture);
        QFETCH(QString, text);
        Play p;
        QVERIFY(p.enterQuiet());
        const qint64 entered = p.f.clock.now();
        QVERIFY(p.stake(100, 1));
        QVERIFY(p.winNo(1.2));
        p.f.server.script(QStringLiteral("take"),
                          reply.isEmpty() ? devserver::Action::httpStatus(500) : devserver::Action::reply(reply));
        QVERIFY(p.toZero(entered));
        QVERIFY(p.run(1300));
        const auto takes = p.f.requests(QStringLiteral("take"));
        QCOMPARE(takes.size(), 1);
        QCOMPARE(field(takes[0], "winAmount"), QStringLiteral("0"));
        QCOMPARE(field(takes[0], "takePos"), QStringLiteral("0"));
        QCOMPARE(int(p.f.client->current()), screen);
        if (screen != int(context::ScreenId::Crash))
            return;
        QCOMPARE(p.message(), picture);
        QCOMPARE(p.f.text(QStringLiteral("msg_txt")), text);
        QCOMPARE(p.balance(), reply.value("credit").toDouble());
        QCOMPARE(p.f.text(QStringLiteral("txt_balance")), QString::number(reply.value("credit").toDouble(), 'f', 2));
    }

    // No stake, or one accepted after take-off: no cash-out button and no take at the crash.
    void noStakeNoTake()
    {
        Play p;
        QVERIFY(p.takeOff(1.5));
        QCOMPARE(p.scene().av_btn_bet_take->look(), 1);
        QVERIFY(p.run(2000));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::explode);
        QVERIFY(p.f.requests(QStringLiteral("take")).isEmpty());
    }

    // After the crash: 4 s later the history panel, the reset, the wait message and one restart
    // request whose reply replaces balance, draw number and history.
    void afterCrashAndRestart()
    {
        Play p;
        QVERIFY(p.takeOff(1.0));
        QVERIFY(p.run(1100));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::explode);
        const int starts = int(p.f.requests(QStringLiteral("start")).size());
        p.f.server.script(
            QStringLiteral("start"),
            devserver::Action::reply(
                {{"status", true},
                 {"credit", 777.77},
                 {"game_play", qint64(20261227004242)}, // past 32 bits, as a server building it from the date sends
                 {"history", QJsonArray{1.005, 8.5}}}));
        QVERIFY(p.run(2800));
        QCOMPARE(p.f.requests(QStringLiteral("start")).size(), starts);
        QVERIFY(p.run(1200));
        QCOMPARE(p.f.requests(QStringLiteral("start")).size(), starts + 1);
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::idle);
        QCOMPARE(p.message(), 4);
        QVERIFY(!p.scene().av_flew_away->isVisible());
        QCOMPARE(p.balance(), 777.77);
        QCOMPARE(p.f.text(QStringLiteral("txt_balance")), QStringLiteral("777.77"));
        QCOMPARE(p.game().zurerud_game_count, QStringLiteral("20261227004242"));
        // Rounded as the flight's end shows a crash point.
        QCOMPARE(p.f.text(QStringLiteral("res_0")), QStringLiteral("1.01"));
        QCOMPARE(p.f.text(QStringLiteral("res_1")), QStringLiteral("8.50"));
        QVERIFY(p.f.text(QStringLiteral("txt_hand_id")) != QStringLiteral("20261227004242"));
    }

    void restartReplies_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("stays");
        QTest::newRow("false") << status(false) << false;
        QTest::newRow("wait") << status("wait") << true;
        QTest::newRow("unreadable history")
            << QJsonObject{{"status", true}, {"credit", 1}, {"game_play", 1}, {"history", "x"}} << false;
    }
    void restartReplies()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, stays);
        Play p;
        QVERIFY(p.takeOff(1.0));
        p.f.server.script(QStringLiteral("start"), devserver::Action::reply(reply));
        QVERIFY(p.run(5500));
        QCOMPARE(p.showing(), stays);
    }

    // "start_timer" during the pause: the restart goes out at once, the delayed step does
    // nothing, and the new draw's stake is kept.
    void startTimerDuringPause()
    {
        Play p;
        QVERIFY(p.takeOff(1.0));
        QVERIFY(p.run(2000));
        QVERIFY(p.game().afterCrashPending());
        const int starts = int(p.f.requests(QStringLiteral("start")).size());
        QVERIFY(p.push({{QStringLiteral("messsage"), QStringLiteral("start_timer")}},
                       [&] { return p.countdownText() == QStringLiteral("30"); }));
        QVERIFY(p.f.settle());
        QCOMPARE(p.f.requests(QStringLiteral("start")).size(), starts + 1);
        QVERIFY(!p.game().afterCrashPending());
        QVERIFY(p.stake(20, 1));
        QVERIFY(p.run(5000));
        QCOMPARE(p.f.requests(QStringLiteral("start")).size(), starts + 1);
        QCOMPARE(p.f.text(QStringLiteral("txt_bet")), QStringLiteral("20"));
        QCOMPARE(p.game().stakeBox.stakeCents, 2000);
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::idle);
    }

    // Two whole draws against the server: a cash-out in the first, no cash-out in the second; the
    // requests in order and the balance to the cent.
    void twoDraws()
    {
        Play p;
        p.server().scriptCrashPoint(3.0);
        p.server().scriptCrashPoint(2.0);
        QVERIFY(p.enter());
        QVERIFY(p.stake(50, 1));
        QVERIFY(p.run(30000 + 1500));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::fly);
        const qint64 at = p.game().flightHundredths;
        QVERIFY(p.f.press(QStringLiteral("av_btn_bet_take")));
        QVERIFY(p.f.settle());
        const double afterFirst = 1000 - 50 + 50 * at / 100.0;
        QCOMPARE(p.balance(), afterFirst);
        QVERIFY(p.run(1500 + 4000 + 100));
        QCOMPARE(p.message(), 4);
        // The next draw opens 8 s after the crash.
        QVERIFY(p.run(4000));
        QVERIFY(p.f.waitFor([&] { return p.game().controlsOpen(); }));
        QVERIFY(p.stake(100, 1));
        QVERIFY(p.run(30000 + 2000 + 4100));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::idle);
        QVERIFY(p.f.settle());

        QStringList order;
        for (const devserver::Received &r : p.f.server.received())
            if (r.endpoint != QLatin1String("login") && r.endpoint != QLatin1String("credit"))
                order << r.endpoint;
        QCOMPARE(order.join(' '), QStringLiteral("start bet take start bet take start"));
        const auto takes = p.f.requests(QStringLiteral("take"));
        QCOMPARE(field(takes[1], "winAmount"), QStringLiteral("0"));
        QCOMPARE(field(takes[1], "takePos"), QStringLiteral("0"));
        const double end = afterFirst - 100;
        QCOMPARE(p.balance(), end);
        QCOMPARE(p.f.server.balance(ClientFixture::kUser), end);
        QCOMPARE(p.f.text(QStringLiteral("txt_balance")), QString::number(end, 'f', 2));
        QCOMPARE(p.game().zurerud_history.first(), 2.0);
        QCOMPARE(p.game().zurerud_history[1], 3.0);
    }

    // The information window: rules page 14, open through the crash, its pickers removed on
    // leaving.
    void informationWindow()
    {
        Play p;
        QVERIFY(p.enterQuiet());
        const qint64 entered = p.f.clock.now();
        QVERIFY(p.f.press(QStringLiteral("av_info_btn")));
        ui::InfoWindow &w = p.game().info();
        QVERIFY(w.isOpen());
        QVERIFY(p.f.settle());
        QVERIFY(p.f.press(QStringLiteral("rules_btn")));
        QVERIFY(w.rulesWindow().isVisible());
        QCOMPARE(w.profile().rulesPage, 14);
        QVERIFY(p.winNo(1.0));
        QVERIFY(p.toZero(entered));
        QVERIFY(p.run(1500));
        QVERIFY(p.game().mod == games::crash::CrashGame::Mod::explode);
        QVERIFY(w.isOpen());

        QVERIFY(p.f.press(QStringLiteral("history_btn")));
        w.togglePicker(ui::InfoWindow::Picker::SummaryFrom);
        QVERIFY(w.openPicker(ui::InfoWindow::Picker::SummaryFrom));
        QVERIFY(p.f.press(QStringLiteral("av_close_btn")));
        QVERIFY(p.f.client->showing(context::ScreenId::Lobby));
        QVERIFY(!p.f.client->historyFromCalendar);
        QVERIFY(!p.f.client->historyToCalendar);
        QVERIFY(!p.f.client->resultFromCalander);
    }
};

QTEST_MAIN(CrashFlightTest)
#include "tst_zr_flight.moc"
