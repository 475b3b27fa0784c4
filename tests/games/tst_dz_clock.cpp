// The 12-card screen's wall clock: its text, shown at once by the set-up and renewed every
// second on myTimer while screen 8 shows, and stopped by every way off the screen.
#include "dz_game_fixture.h"

using devserver::Action;

// Drives the real screen on the fixture's manual clocks and compares the date and time text with
// exact strings. One test covers the format, one the renewal across a period end, and one three
// ways off the screen followed by a new visit. The tests that enter with a number of seconds left
// rely on enter() moving the wall clock, which makes the expected times fixed values.
class DzClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text_data();
    void text();
    void ticksWhileTheScreenShows();
    void leavingStopsTheTick_data();
    void leavingStopsTheTick();
};

void DzClockTest::text_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("shown");
    const QDate march7(2026, 3, 7);
    // The midnight hour stays 00, noon stays 12 and 13 becomes 01. Day and month have no leading
    // zero, while the hour, minute and second have two digits.
    QTest::newRow("00:05:09") << QDateTime(march7, QTime(0, 5, 9)) << "7-3-2026 00:05:09 AM";
    QTest::newRow("11:59:59") << QDateTime(march7, QTime(11, 59, 59)) << "7-3-2026 11:59:59 AM";
    QTest::newRow("12:00:00") << QDateTime(march7, QTime(12, 0, 0)) << "7-3-2026 12:00:00 PM";
    QTest::newRow("13:07:09") << QDateTime(march7, QTime(13, 7, 9)) << "7-3-2026 01:07:09 PM";
    QTest::newRow("23:59:59, 31 December")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << "31-12-2026 11:59:59 PM";
    QTest::newRow("09:04:05, 1 January") << QDateTime(QDate(2027, 1, 1), QTime(9, 4, 5)) << "1-1-2027 09:04:05 AM";
}

// Through the screen: the set-up writes the wall clock's time at once.
void DzClockTest::text()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, shown);
    DzFixture f;
    QVERIFY(f.login());
    // The time is set after the login and before the press, because the set-up reads it. enter()
    // is not used here, as it moves the wall clock itself.
    f.wall.set(when);
    QVERIFY(f.press(QStringLiteral("card_12_btn")) && f.settle() && f.showing());
    QCOMPARE(f.text(QStringLiteral("dz_joker_current_time")), shown);
    QCOMPARE(f.game().ap_pm, shown.right(2));
}

void DzClockTest::ticksWhileTheScreenShows()
{
    DzFixture f;
    QVERIFY(f.enter(40)); // the wall clock moves on to 14:03:20
    QCOMPARE(f.text(QStringLiteral("dz_joker_current_time")), QStringLiteral("1-5-2024 02:03:20 PM"));
    QVERIFY(f.run(1));
    QCOMPARE(f.text(QStringLiteral("dz_joker_current_time")), QStringLiteral("1-5-2024 02:03:21 PM"));
    // Only 39 seconds of the period are left, so this runs one second into the next: 14:03:21 + 40
    // s = 14:04:01.
    QVERIFY(f.run(40)); // across the period end
    QCOMPARE(f.text(QStringLiteral("dz_joker_current_time")), QStringLiteral("1-5-2024 02:04:01 PM"));
    QCOMPARE(f.game().mySeconds, 1);
}

void DzClockTest::leavingStopsTheTick_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("screen");
    QTest::newRow("the close") << "close" << int(context::ScreenId::Lobby);
    QTest::newRow("a bet reply Expired") << "Expired" << int(context::ScreenId::Login);
    QTest::newRow("a bet transport failure") << "failure" << int(context::ScreenId::Lobby);
}

void DzClockTest::leavingStopsTheTick()
{
    QFETCH(QString, way);
    QFETCH(int, screen);
    DzFixture f;
    QVERIFY(f.enter(40));
    // The reference is used after the screen is left and again on the next visit, so both visits
    // must work on the same game object.
    games::twelve::TwelveCard &g = f.game();
    if (way == QLatin1String("close")) {
        QVERIFY(f.press(QStringLiteral("dz_joker_closeGame")));
    } else {
        QVERIFY(f.stake(3, 5));
        // The reply is scripted before the press, so that it is in place when the bet arrives.
        f.server.script(QStringLiteral("bet"), way == QLatin1String("Expired")
                                                   ? Action::reply({{"status", false}, {"msg", "Expired"}})
                                                   : Action::drop());
        QVERIFY(f.press(QStringLiteral("dz_jokerBuy_btn")));
    }
    QVERIFY(f.settle());
    QCOMPARE(int(f.client->current()), screen);
    // The timer must be stopped and also unhooked, so that no handler stays behind for the next
    // visit.
    QVERIFY(!g.myTimer->running());
    QVERIFY(!g.myTimer->hooked());
    const QString shown = g.currentTime().text();
    QVERIFY(f.run(3));
    // A tick that was still alive would have moved the text on during these three seconds.
    QCOMPARE(g.currentTime().text(), shown);

    // The next visit starts the clock again, once.
    if (screen == int(context::ScreenId::Login))
        QVERIFY(f.login());
    // A period ends on the full minute, so 50 seconds left means 14:04:10.
    QVERIFY(f.enter(50)); // 14:04:10
    QCOMPARE(g.currentTime().text(), QStringLiteral("1-5-2024 02:04:10 PM"));
    QVERIFY(g.myTimer->running());
    QVERIFY(f.run(2));
    QCOMPARE(g.currentTime().text(), QStringLiteral("1-5-2024 02:04:12 PM"));
}

QTEST_MAIN(DzClockTest)
#include "tst_dz_clock.moc"
