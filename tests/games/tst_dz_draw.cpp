// The 12-card game's server calls against the development server on the manual clock: the bet
// replies, the draw request's polling and failures, the take replies, the entry with stakes sent
// and an untaken win, and the resync.
#include "dz_game_fixture.h"

using devserver::Action;
Q_DECLARE_METATYPE(devserver::Action)

namespace {

Action wait()
{
    return Action::reply({{QStringLiteral("status"), QStringLiteral("wait")}});
}

// Stakes of 25 already sent for the running draw (20 on QH, 5 on QC) and, when win > 0, that
// much not yet taken.
void sentBefore(DzFixture &f, double win)
{
    devserver::Games &games = f.server.games();
    const qint64 uid = f.server.account(ClientFixture::kUser)->uid;
    const QString id = QStringLiteral("31");
    QList<double> details(19, 0);
    details[8] = 20;
    details[17] = 5;
    games.placeStakes(uid, id, {games.draws(id).currentDraw(), {{QStringLiteral("bet_details"), details}}, 25});
    games.setUntakenWin(uid, id, win);
}

} // namespace

class DzDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void betReply_data();
    void betReply();
    void drawPolling_data();
    void drawPolling();
    void entryWithStakesSent_data();
    void entryWithStakesSent();
    void takeReply_data();
    void takeReply();
    void resync_data();
    void resync();
};

void DzDrawTest::betReply_data()
{
    QTest::addColumn<Action>("reply");
    QTest::addColumn<int>("screen");
    QTest::newRow("accepted") << Action::reply({{"status", true}, {"unique_id", 77}}) << int(ScreenId::TwelveCard);
    QTest::newRow("Expired") << Action::reply({{"status", false}, {"msg", "Expired"}}) << int(ScreenId::Login);
    QTest::newRow("refused") << Action::reply({{"status", false}, {"msg", "Limit"}}) << int(ScreenId::Lobby);
    QTest::newRow("status true as text") << Action::reply({{"status", "true"}, {"unique_id", 77}})
                                         << int(ScreenId::Lobby);
    QTest::newRow("no id") << Action::reply({{"status", true}}) << int(ScreenId::Lobby);
    QTest::newRow("unreadable") << Action::rawText("<html>") << int(ScreenId::Lobby);
    QTest::newRow("dropped") << Action::drop() << int(ScreenId::Lobby);
}

void DzDrawTest::betReply()
{
    QFETCH(Action, reply);
    QFETCH(int, screen);
    DzFixture f;
    QVERIFY(f.enter(40));
    QVERIFY(f.stake(4, 5));
    f.server.script(QStringLiteral("bet"), reply);
    QVERIFY(f.press(QStringLiteral("dz_jokerBuy_btn")));
    QVERIFY(f.settle());
    QCOMPARE(int(f.client->current()), screen);
    QVERIFY(!f.game().dz_joker_buy_send);
    if (screen == int(ScreenId::TwelveCard)) {
        QVERIFY(f.board().alreadyPlacedBet);
        QCOMPARE(f.info(), QStringLiteral("Bet Accepted with id : 77"));
        QCOMPARE(f.game().messageText().text(), f.info());
        QVERIFY(f.game().messageBox().isVisible());
        QCOMPARE(f.played(f.client->sounds().ticket1), 1);
        // The lock sends nothing more.
        QVERIFY(f.runTo(9));
        QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    } else {
        QVERIFY(!f.game().drawClock().running());
    }
}

void DzDrawTest::drawPolling_data()
{
    QTest::addColumn<QList<Action>>("script");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("requests");
    QTest::newRow("four failures, then the result") << QList<Action>(4, Action::drop()) << 1 << true << 5;
    QTest::newRow("five failures close") << QList<Action>(5, Action::drop()) << 1 << false << 5;
    QTest::newRow("wait renews the count")
        << (QList<Action>(4, Action::drop()) << wait() << Action::drop() << Action::drop()) << 2 << true << 8;
    QTest::newRow("another status closes") << QList<Action>{Action::reply({{"status", "blocked"}})} << 1 << false << 1;
    QTest::newRow("a card code outside the twelve closes")
        << QList<Action>{Action::reply({{"status", true},
                                        {"winNumber", 14},
                                        {"credit", 990},
                                        {"game_play", 5},
                                        {"next_draw", "2024-05-01 14:06:00"},
                                        {"winAmount", 0},
                                        {"double_bonus", 1}})}
        << 1 << false << 1;
}

void DzDrawTest::drawPolling()
{
    QFETCH(QList<Action>, script);
    QFETCH(int, seconds);
    QFETCH(bool, open);
    QFETCH(int, requests);
    DzFixture f;
    f.dzServer().setResultDelayMs(-10000);
    QVERIFY(f.enter(6));
    for (const Action &a : script)
        f.server.script(QStringLiteral("win"), a);
    QVERIFY(f.run(seconds));
    QCOMPARE(f.showing(), open);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), requests);
    QVERIFY(!f.game().drawRequest().inFlight);
    if (open)
        QVERIFY(f.game().round.resultIn());
}

void DzDrawTest::entryWithStakesSent_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<double>("win");
    QTest::addColumn<int>("drawRequests");
    QTest::newRow("stakes sent, 40 s") << 40 << 0.0 << 0;
    QTest::newRow("stakes sent and a win, 40 s") << 40 << 55.0 << 0;
    QTest::newRow("stakes sent and a win, 4 s: no draw asked") << 4 << 55.0 << 0;
    QTest::newRow("stakes sent, 4 s: the draw asked") << 4 << 0.0 << 1;
}

void DzDrawTest::entryWithStakesSent()
{
    QFETCH(int, left);
    QFETCH(double, win);
    QFETCH(int, drawRequests);
    DzFixture f;
    QVERIFY(f.login());
    sentBefore(f, win);
    const double balance = f.server.balance(ClientFixture::kUser);
    QVERIFY(f.enter(left));
    dz::Board &b = f.board();
    QVERIFY(!b.isOpen());
    QVERIFY(b.alreadyPlacedBet);
    QCOMPARE(b.stakes.total, 25.0);
    QCOMPARE(b.card(1).value, 20.0);
    QCOMPARE(b.card(10).value, 5.0);
    QCOMPARE(b.card(1).look(), 2);
    QCOMPARE(f.balance(), balance);
    QCOMPARE(b.takeActive, win > 0);
    QCOMPARE(b.takeButton().look(), win > 0 ? 1 : 2);
    QCOMPARE(b.winText().text(), win > 0 ? ui::plainNumber(win) : QString());
    QCOMPARE(f.requests(QStringLiteral("win")).size(), drawRequests);
    if (left > 10) {
        QVERIFY(f.runTo(9));
        QCOMPARE(f.requests(QStringLiteral("bet")).size(), 0);
    }
}

void DzDrawTest::takeReply_data()
{
    QTest::addColumn<Action>("reply");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("info");
    QTest::newRow("refused") << Action::reply({{"status", false}, {"msg", "Nothing to take"}}) << true
                             << QStringLiteral("Nothing to take");
    QTest::newRow("another status") << Action::reply({{"status", "yes"}}) << true << QString();
    QTest::newRow("unreadable") << Action::rawText("[1,2]") << false << QString();
    QTest::newRow("true without a credit") << Action::reply({{"status", true}}) << false << QString();
    QTest::newRow("dropped") << Action::drop() << false << QString();
}

void DzDrawTest::takeReply()
{
    QFETCH(Action, reply);
    QFETCH(bool, stays);
    QFETCH(QString, info);
    DzFixture f;
    QVERIFY(f.login());
    sentBefore(f, 55);
    QVERIFY(f.enter(40));
    f.server.script(QStringLiteral("take"), reply);
    QVERIFY(f.press(QStringLiteral("dz_jokerTake_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.showing(), stays);
    if (!stays)
        return;
    dz::Board &b = f.board();
    QVERIFY(b.takeActive);
    QCOMPARE(b.takeButton().look(), 2);
    QVERIFY(!b.takeButton().has(scene::Event::Press));
    QCOMPARE(f.info(), info);
    if (!info.isEmpty())
        QCOMPARE(f.game().messageText().text(), info);
    QVERIFY(!b.isOpen());
    // No draw is asked while the win waits.
    QVERIFY(f.runTo(3));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 0);
}

void DzDrawTest::resync_data()
{
    QTest::addColumn<int>("serverLeft");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("left");
    QTest::newRow("server at 28: restart at 28") << 28 << true << 28;
    QTest::newRow("server at 30: restart at 30") << 30 << true << 30;
    QTest::newRow("server at 35: nothing") << 35 << true << 30;
    QTest::newRow("server at 40: closes") << 40 << false << 0;
}

void DzDrawTest::resync()
{
    QFETCH(int, serverLeft);
    QFETCH(bool, stays);
    QFETCH(int, left);
    DzFixture f;
    QVERIFY(f.enter(40));
    f.dzServer().setTimeShift(30 - serverLeft);
    QVERIFY(f.run(10));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.showing(), stays);
    if (stays) {
        QCOMPARE(f.left(), left);
        QCOMPARE(f.game().drawClock().time_left, serverLeft <= 30 ? serverLeft : 40);
    }
}

QTEST_MAIN(DzDrawTest)
#include "tst_dz_draw.moc"
