// The 12-card game's information window on screen 8 against the development server: the info
// button armed by the board's first opening in a visit, the hide-all step at the bet lock (not
// while a win waits to be taken) and at the close, and its rules page.
#include "dz_game_fixture.h"
#include "ui/info_window.h"
#include "ui/info_window_parts.h"

#include <QJsonArray>

using devserver::Action;
using Picker = ui::InfoWindow::Picker;

namespace {

int openPickers(const DzFixture &f)
{
    return int(f.client->resultFromCalander != nullptr) + int(f.client->historyFromCalendar != nullptr)
           + int(f.client->historyToCalendar != nullptr);
}

// A ticket of 5 on the card at position bought now, so that the summary has a row.
bool buy(DzFixture &f, int position)
{
    return f.stake(position, 5) && f.press(QStringLiteral("dz_jokerBuy_btn")) && f.settle()
           && f.board().alreadyPlacedBet;
}

// The window opened by the info button on its summary, with its row and the to-date picker open.
bool openWithPicker(DzFixture &f)
{
    ui::InfoWindow &w = f.game().infoWindow();
    return f.press(QStringLiteral("dz_joker_info_btn")) && f.settle() && w.isOpen() && w.tickets().size() == 1
           && f.press(w.opener(Picker::SummaryTo)) && openPickers(f) == 1;
}

bool shut(const DzFixture &f)
{
    ui::InfoWindow &w = const_cast<DzFixture &>(f).game().infoWindow();
    return !w.isOpen() && openPickers(f) == 0 && w.tickets().empty();
}

} // namespace

class DzInfoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonArmedByTheFirstOpening();
    void hideAllAtTheLock();
    void notHiddenWhileAWinWaits();
    void hideAllAtTheClose_data();
    void hideAllAtTheClose();
    void rulesPage();
};

void DzInfoTest::buttonArmedByTheFirstOpening()
{
    DzFixture f;
    QVERIFY(f.login());
    // A visit that begins with stakes sent and a win to take opens no board: the button does
    // nothing.
    QList<double> details(19, 0);
    details[9] = 5;
    f.sentBefore(details, 5, 55);
    QVERIFY(f.enter(40));
    ui::InfoWindow &w = f.game().infoWindow();
    QVERIFY(!f.board().isOpen());
    QVERIFY(f.press(QStringLiteral("dz_joker_info_btn")) && f.settle());
    QVERIFY(!w.isOpen());
    QCOMPARE(f.requests(QStringLiteral("gamesummary")).size(), 0);

    // The take opens the board: from then on the button opens the summary, also after the lock
    // has shut the board again.
    f.server.script(QStringLiteral("take"), Action::reply({{"status", true},
                                                           {"credit", 1055},
                                                           {"win_position", 13},
                                                           {"next_draw", "2024-05-01 14:05:00"},
                                                           {"history", QJsonArray{13}},
                                                           {"history_bonus", QJsonArray{1}},
                                                           {"history_time", QJsonArray{"14:03"}}}));
    QVERIFY(f.press(QStringLiteral("dz_jokerTake_btn")) && f.settle());
    QVERIFY(f.board().isOpen());
    QVERIFY(f.runTo(9));
    QVERIFY(!f.board().isOpen());
    QVERIFY(f.press(QStringLiteral("dz_joker_info_btn")) && f.settle());
    QVERIFY(w.isOpen());
    QVERIFY(w.summaryWindow().isVisible());
    QCOMPARE(f.requests(QStringLiteral("gamesummary")).size(), 1);

    // A new visit starts disarmed again.
    QVERIFY(f.press(QStringLiteral("close_btn")));
    QVERIFY(f.press(QStringLiteral("dz_joker_closeGame")) && f.settle());
    QVERIFY(f.enter(8));
    QVERIFY(f.press(QStringLiteral("dz_joker_info_btn")) && f.settle());
    QVERIFY(!w.isOpen());
}

void DzInfoTest::hideAllAtTheLock()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    QVERIFY(buy(f, 2));
    QVERIFY(openWithPicker(f));
    QVERIFY(f.runTo(11));
    QVERIFY(f.game().infoWindow().isOpen());
    f.sound.clear();
    QVERIFY(f.run(1));
    QVERIFY(shut(f));
    // The step is silent: the lock's voice is the one sound.
    QCOMPARE(f.sound.plays().size(), std::size_t(1));
    QCOMPARE(f.played(f.client->sounds().no_more_bets), 1);
}

void DzInfoTest::notHiddenWhileAWinWaits()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    const int n = f.schedule().result(f.schedule().currentDraw());
    QVERIFY(buy(f, n));
    for (int i = 0; i < 2 * DzFixture::kPeriod && !f.board().takeActive; ++i)
        QVERIFY(f.run(1));
    QVERIFY(f.board().takeActive);
    QVERIFY(f.runTo(20));
    QVERIFY(openWithPicker(f));
    QVERIFY(f.runTo(9));
    ui::InfoWindow &w = f.game().infoWindow();
    QVERIFY(w.isOpen());
    QCOMPARE(openPickers(f), 1);
    QCOMPARE(w.tickets().size(), std::size_t(1));
}

void DzInfoTest::hideAllAtTheClose_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("screen");
    QTest::newRow("five draw failures close") << "draw failures" << int(context::ScreenId::Lobby);
    QTest::newRow("a bet reply Expired") << "Expired" << int(context::ScreenId::Login);
}

void DzInfoTest::hideAllAtTheClose()
{
    QFETCH(QString, way);
    QFETCH(int, screen);
    DzFixture f;
    QVERIFY(f.enter(40));
    if (way == QLatin1String("Expired")) {
        // The login ends while the bet is on its way and the window is open with a picker: the
        // bet's reply is "Expired".
        QVERIFY(f.stake(5, 5));
        f.server.script(QStringLiteral("bet"), Action::delay(3000));
        QVERIFY(f.press(QStringLiteral("dz_jokerBuy_btn")));
        QVERIFY(f.arrived(QStringLiteral("bet")));
        // The bet is held on the server's clock: no settling until the clock moves.
        QVERIFY(f.press(QStringLiteral("dz_joker_info_btn")));
        QVERIFY(f.arrived(QStringLiteral("gamesummary")));
        QVERIFY(f.waitFor([&f] { return !f.game().infoWindow().infoLine().text().isEmpty(); }));
        QVERIFY(f.press(f.game().infoWindow().opener(Picker::SummaryTo)) && openPickers(f) == 1);
        f.server.startSession(*f.server.account(ClientFixture::kUser));
        f.clock.advance(3000);
    } else {
        QVERIFY(buy(f, 4));
        QVERIFY(f.runTo(9));
        for (int i = 0; i < 5; ++i)
            f.server.script(QStringLiteral("win"), Action::drop());
        QVERIFY(openWithPicker(f));
        QVERIFY(f.runTo(5));
    }
    QVERIFY(f.settle());
    QCOMPARE(int(f.client->current()), screen);
    QVERIFY(shut(f));
}

void DzInfoTest::rulesPage()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    ui::InfoWindow &w = f.game().infoWindow();
    QVERIFY(f.press(QStringLiteral("dz_joker_info_btn")) && f.settle());
    QVERIFY(f.press(QStringLiteral("rules_btn")));
    QVERIFY(w.rulesWindow().isVisible());
    QVERIFY(!w.summaryWindow().isVisible());
    QCOMPARE(w.rulesView().page(), 6);
    QCOMPARE(f.element(QStringLiteral("rules_btn"))->look(), 2);
}

QTEST_MAIN(DzInfoTest)
#include "tst_dz_info.moc"
