// The application frame: screens and the moves between them, start-up, the texts of time and
// the settings.
#include "client/game_client.h"
#include "client/settings.h"
#include "context/time_text.h"
#include "games/game.h"
#include "games/videzurovi/vz_game.h"
#include "platform/clock.h"
#include "platform/password_vault.h"
#include "platform/recording_sound_output.h"
#include "platform/services.h"
#include "platform/store.h"
#include "scene/element.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Vault whose stored form is the password itself: protect and restore both hand their argument
// straight back, so a round trip changes nothing and no platform key store is involved.
class PlainVault final : public platform::PasswordVault {
public:
    QString protect(const QString &, const QString &password) override { return password; }
    std::optional<QString> restore(const QString &, const QString &stored) override { return stored; }
    void forget(const QString &) override { }
};

// A client on controllable services, built afresh by each test that needs one. Members are
// initialised in declaration order and destroyed in reverse, so the order matters: the clock
// precedes the wall clock and the sound output built on it, the services follow everything they
// are given, and the client comes last so that it goes first, while its services and the temporary
// directory still exist.
struct Frame {
    QTemporaryDir dir;
    platform::Clock clock{platform::Clock::Mode::Manual};
    // Day and month have one digit each, so the date checks also cover zero padding ("05", "03").
    platform::ManualWallClock wall{clock, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 0))};
    platform::SeededRandom random{11};
    platform::RecordingSoundOutput sound{clock};
    platform::RecordingShell shell;
    PlainVault vault;
    platform::Services services{clock, wall, random, sound, shell, vault};
    std::unique_ptr<client::GameClient> client;

    Frame()
    {
        // Set before the client is built, so that its constructor already runs with the temporary
        // data directory.
        platform::setDataDir(dir.path());
        client::GameClient::Options options;
        options.window = false;
        client = std::make_unique<client::GameClient>(services, options);
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class FrameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launchShowsLoginWithDefaults();
    void showingCurrentScreenRunsNoSetUp();
    void restartScreenPassesOnToVideZurovi();
    void numbersThatNameNoScreenAreNeverShown();
    void leavingAScreenRunsItsLeaveStep();
    void startUpTakesTodayOnce();
    void amPm_data();
    void amPm();
    void settings_data();
    void settings();
};

void FrameTest::launchShowsLoginWithDefaults()
{
    Frame f;
    // All four fields get values other than their expected defaults before launch, which tells the
    // ones start-up resets (api, game_balance) from the ones it must keep (uid, user_name).
    f.client->session.uid = 42;
    f.client->session.user_name = QStringLiteral("kept");
    f.client->session.api = QStringLiteral("token");
    f.client->session.game_balance = 12.5;
    f.client->launch();
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QVERIFY(f.client->screenRoot(context::ScreenId::Login).isVisible());
    QVERIFY(!f.client->screenRoot(context::ScreenId::Lobby).isVisible());
    // A null QString compares equal to an empty one, so either form passes.
    QCOMPARE(f.client->session.api, QString());
    QCOMPARE(f.client->session.game_balance, 0.0);
    QCOMPARE(f.client->session.dev, QStringLiteral("2"));
    QCOMPARE(f.client->session.version_no, QStringLiteral("6.8"));
    QCOMPARE(f.client->session.uid, qint64(42));
    QCOMPARE(f.client->session.user_name, QStringLiteral("kept"));
}

void FrameTest::showingCurrentScreenRunsNoSetUp()
{
    Frame f;
    f.client->launch();
    f.client->session.game_balance = 7;
    f.client->show(context::ScreenId::Login); // a second start-up would reset the balance
    QCOMPARE(f.client->session.game_balance, 7.0);
}

void FrameTest::restartScreenPassesOnToVideZurovi()
{
    Frame f;
    f.client->launch();
    f.client->show(context::ScreenId::VideZuroviRestart);
    QCOMPARE(f.client->current(), context::ScreenId::VideZurovi);
    QVERIFY(f.client->screenRoot(context::ScreenId::VideZurovi).isVisible());
    QVERIFY(!f.client->screenRoot(context::ScreenId::VideZuroviRestart).isVisible());

    // From screen 10 itself: showing 10 runs no set-up, passing through 11 runs it again.
    auto *vide = static_cast<games::videzurovi::VideZurovi *>(f.client->game(context::ScreenId::VideZurovi));
    // The field is looked up once and read after later set-ups too, so a set-up has to rewrite its
    // text and not replace the element.
    const auto *countdown = scene::findAs<scene::TextField>(&f.client->screenRoot(context::ScreenId::VideZurovi),
                                                            QStringLiteral("timerText"));
    QCOMPARE(countdown->text(), QStringLiteral("01:00"));
    // Planted directly instead of arriving from a server. The value shows only when a set-up reads
    // it: 60 - 15 = 45 seconds, hence "00:45" at the end.
    vide->videZurovi_Response = QJsonObject{{QStringLiteral("fortune_time"), 15}};
    f.client->show(context::ScreenId::VideZurovi);
    QCOMPARE(countdown->text(), QStringLiteral("01:00"));
    f.client->show(context::ScreenId::VideZuroviRestart);
    QCOMPARE(f.client->current(), context::ScreenId::VideZurovi);
    QCOMPARE(countdown->text(), QStringLiteral("00:45"));
}

void FrameTest::numbersThatNameNoScreenAreNeverShown()
{
    Frame f;
    f.client->launch();
    for (int n : {0, 3, 7, 9, 12, 13, 14, 16, 19}) {
        QVERIFY(!context::isScreen(n));
        // Every pass starts from Login, because the pass before must have left it current. The
        // number is cast unchecked, so show itself has to refuse it.
        f.client->show(static_cast<context::ScreenId>(n));
        QCOMPARE(f.client->current(), context::ScreenId::Login);
    }
}

void FrameTest::leavingAScreenRunsItsLeaveStep()
{
    Frame f;
    f.client->launch();
    f.client->show(context::ScreenId::Lobby);
    f.client->show(context::ScreenId::Login);
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QVERIFY(!f.client->screenRoot(context::ScreenId::Lobby).isVisible());
}

void FrameTest::startUpTakesTodayOnce()
{
    Frame f;
    f.client->launch();
    QCOMPARE(f.client->currentDD, QStringLiteral("05"));
    QCOMPARE(f.client->currentMM, QStringLiteral("03"));
    QCOMPARE(f.client->currentYY, QStringLiteral("2024"));
    // Past midnight the start-up day stays today until screen 1 shows again.
    f.clock.advance(qint64(20) * 3600 * 1000);
    // 09:07 on the 5th plus 20 hours is 05:07 on the 6th. This move is also what lets the next
    // show count as a change of screen; showing Login while it is current would run no set-up and
    // keep "05".
    f.client->show(context::ScreenId::Lobby);
    QCOMPARE(f.client->currentDD, QStringLiteral("05"));
    f.client->show(context::ScreenId::Login);
    QCOMPARE(f.client->currentDD, QStringLiteral("06"));
}

void FrameTest::amPm_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("morning") << "09:05:00"
                             << "09:05 AM";
    // Hour 12 is already PM and stays 12; only later hours lose 12, as 13:45 becomes 01:45 with
    // its leading zero.
    QTest::newRow("noon hour") << "12:30:00"
                               << "12:30 PM";
    QTest::newRow("afternoon") << "13:45:00"
                               << "01:45 PM";
    QTest::newRow("night") << "22:10:00"
                           << "10:10 PM";
    // The hour after midnight stays "00" and is not turned into 12.
    QTest::newRow("midnight hour") << "00:15:00"
                                   << "00:15 AM";
    QTest::newRow("no seconds") << "23:59"
                                << "11:59 PM";
}

void FrameTest::amPm()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(context::am_pm_fun(in), out);
}

void FrameTest::settings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("env");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("crashPort");
    QTest::addColumn<bool>("fails");
    QTest::newRow("default") << QStringList{} << ""
                             << ""
                             << "http://127.0.0.1:8080/" << 105 << false;
    QTest::newRow("argument wins") << QStringList{"--server", "https://game.example/x"} << "http://env/"
                                   << "http://st/"
                                   << "https://game.example/x/" << 105 << false;
    QTest::newRow("environment next") << QStringList{} << "http://env:9000"
                                      << "http://st/"
                                      << "http://env:9000/" << 105 << false;
    QTest::newRow("stored last") << QStringList{} << ""
                                 << "http://st/"
                                 << "http://st/" << 105 << false;
    // The flag and its value may be joined by "=" as well as given as two arguments.
    QTest::newRow("crash port") << QStringList{"--crash-port=10105"} << ""
                                << ""
                                << "http://127.0.0.1:8080/" << 10105 << false;
    // In failing rows the server and port columns only fill the table; the test returns before
    // comparing them.
    QTest::newRow("not http") << QStringList{"--server", "file:///etc/passwd"} << ""
                              << ""
                              << "" << 105 << true;
    QTest::newRow("no host") << QStringList{"--server", "http://"} << ""
                             << ""
                             << "" << 105 << true;
    // Ports end at 65535, so 70000 is refused and not cut down to 16 bits.
    QTest::newRow("bad port") << QStringList{"--crash-port", "70000"} << ""
                              << ""
                              << "" << 105 << true;
    QTest::newRow("unknown flag") << QStringList{"--fast"} << ""
                                  << ""
                                  << "" << 105 << true;
}

void FrameTest::settings()
{
    QFETCH(QStringList, args);
    QFETCH(QString, env);
    QFETCH(QString, stored);
    QFETCH(QString, server);
    QFETCH(int, crashPort);
    QFETCH(bool, fails);
    const client::ClientSettings s = client::resolveSettings({args, env, QString(), stored});
    // A non-empty error text is the only sign of failure, so this checks both directions: good
    // rows must leave it empty, bad rows must set it.
    QCOMPARE(!s.error.isEmpty(), fails);
    if (fails)
        return;
    QCOMPARE(s.server.toString(), server);
    QCOMPARE(s.crashPort, crashPort);
}

// Supplies main and runs the slots. The moc output is included below because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(FrameTest)
#include "tst_frame.moc"
