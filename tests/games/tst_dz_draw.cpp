// The 12-card game's server calls against the development server on the manual clock: the bet
// replies, the draw request's polling and failures, the take replies, the entry with stakes sent
// and an untaken win, and the resync.
#include "dz_game_fixture.h"
#include "ui/info_window.h"

#include <QJsonArray>

using devserver::Action;
// Scripts single server replies, presses the screen's buttons and then checks the screen, the
// board and the number of requests sent. Time moves only through the fixture, so each test places
// itself around the clock's milestones: the resync at 30 seconds left, the lock at 10, the draw
// request at 5 and the period end. Calls without a script are answered by the development server
// itself. Stakes sent earlier have to be planted before the screen is entered, since the entry
// loads them. The meta type lets the data rows carry scripted replies.
Q_DECLARE_METATYPE(devserver::Action)

namespace {

// The status is a text here and not a boolean: the result is not ready, and the client asks again
// after a second.
Action wait()
{
    return Action::reply({{QStringLiteral("status"), QStringLiteral("wait")}});
}

// Stakes of 25 already sent for the running draw (20 on QH, 5 on QC) and, when win > 0, that
// much not yet taken.
void sentBefore(DzFixture &f, double win)
{
    // The entry later shows index 8 on card(1) and index 17 on card(10), so these entries sit 7
    // places above their card positions. Their sum has to match the 25 passed as the total.
    QList<double> details(19, 0);
    details[8] = 20;
    details[17] = 5;
    f.sentBefore(details, 25, win);
}

// An accepted take as the server sends it; the wheels go to the queen of spades.
Action taken()
{
    // The credit is a fixed figure and not the server's own balance, so a client balance of 1055
    // proves that it was taken from this reply. The three history lists run in parallel, one entry
    // per draw.
    return Action::reply({{"status", true},
                          {"credit", 1055},
                          {"win_position", 22},
                          {"next_draw", "2024-05-01 14:05:00"},
                          {"history", QJsonArray{22, 11}},
                          {"history_bonus", QJsonArray{1, 2}},
                          {"history_time", QJsonArray{"14:03", "14:02"}}});
}

QString summaryLine(DzFixture &f)
{
    return f.game().infoWindow().infoLine().text();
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
    void takeAccepted_data();
    void takeAccepted();
    void holdTimers();
    void resync_data();
    void resync();
    void resyncOfAnEndedPeriodDropped();
    void countdownRing();
    void resyncPastTheMilestones_data();
    void resyncPastTheMilestones();
    void periodEndWithoutAChainAsks();
};

void DzDrawTest::betReply_data()
{
    QTest::addColumn<Action>("reply");
    QTest::addColumn<int>("screen");
    // Staying on the screen takes both a boolean true and a unique_id. "Expired" leads to the
    // login, and the other replies here, like the dropped call, lead to the lobby.
    QTest::newRow("accepted") << Action::reply({{"status", true}, {"unique_id", 77}})
                              << int(context::ScreenId::TwelveCard);
    QTest::newRow("Expired") << Action::reply({{"status", false}, {"msg", "Expired"}}) << int(context::ScreenId::Login);
    QTest::newRow("refused") << Action::reply({{"status", false}, {"msg", "Limit"}}) << int(context::ScreenId::Lobby);
    // The text "true" is not the boolean true, so this counts as a failure although an id is
    // present.
    QTest::newRow("status true as text") << Action::reply({{"status", "true"}, {"unique_id", 77}})
                                         << int(context::ScreenId::Lobby);
    QTest::newRow("no id") << Action::reply({{"status", true}}) << int(context::ScreenId::Lobby);
    QTest::newRow("unreadable") << Action::rawText("<html>") << int(context::ScreenId::Lobby);
    QTest::newRow("dropped") << Action::drop() << int(context::ScreenId::Lobby);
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
    // The sending flag has to be cleared on each outcome, also when the screen is left.
    QVERIFY(!f.game().dz_joker_buy_send);
    if (screen == int(context::ScreenId::TwelveCard)) {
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
    // A failed request is repeated within the same second. After four failures the fifth request
    // has no script left and gets the real result, hence 5 requests.
    QTest::newRow("four failures, then the result") << QList<Action>(4, Action::drop()) << 1 << true << 5;
    // The fifth failure in a row ends the game, and no sixth request follows.
    QTest::newRow("five failures close") << QList<Action>(5, Action::drop()) << 1 << false << 5;
    // Six calls fail in all, but the "wait" between them starts the count anew, so the limit of
    // five is not reached. Seven scripted replies and the real one make 8 requests; the second
    // second is the delay after "wait".
    QTest::newRow("wait renews the count")
        << (QList<Action>(4, Action::drop()) << wait() << Action::drop() << Action::drop()) << 2 << true << 8;
    QTest::newRow("another status closes") << QList<Action>{Action::reply({{"status", "blocked"}})} << 1 << false << 1;
    // The other fields are filled in, so only the card code can be the reason for closing.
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
    // The negative delay makes the result available before the period ends, so the first request
    // without a script already gets it.
    f.dzServer().setResultDelayMs(-10000);
    // Entered one second above the draw milestone: the first second run brings the clock to 5 and
    // sends the request.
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
    // At 40 seconds the draw milestone is still ahead. At 4 it has passed, so the entry itself has
    // to ask, unless an untaken win holds the draw back.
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
    // Read after the stakes are planted: the entry must show this balance and not charge the 25
    // again.
    const double balance = f.server.balance(ClientFixture::kUser);
    QVERIFY(f.enter(left));
    games::twelve::dz::Board &b = f.board();
    QVERIFY(!b.isOpen());
    QVERIFY(b.alreadyPlacedBet);
    QCOMPARE(b.stakes.total, 25.0);
    QCOMPARE(b.card(1).value, 20.0);
    QCOMPARE(b.card(10).value, 5.0);
    QCOMPARE(b.card(1).look(), 2);
    QCOMPARE(f.balance(), balance);
    QCOMPARE(b.takeActive, win > 0);
    // The take button has look 1 while it can be pressed and look 2 while it is shut.
    QCOMPARE(b.takeButton().look(), win > 0 ? 1 : 2);
    QCOMPARE(b.winText().text(), win > 0 ? ui::plainNumber(win) : QString());
    QCOMPARE(f.requests(QStringLiteral("win")).size(), drawRequests);
    // Only the rows at 40 seconds still have the lock ahead of them. Crossing it must not send the
    // stakes a second time.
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
    // Only a bet's "Expired" ends the login; a take's is a refusal like any other.
    QTest::newRow("refused, Expired") << Action::reply({{"status", false}, {"msg", "Expired"}}) << true
                                      << QStringLiteral("Expired");
    // A status that is neither true nor false keeps the screen open and shows no text, unlike a
    // reply that cannot be used.
    QTest::newRow("another status") << Action::reply({{"status", "yes"}}) << true << QString();
    // This is valid JSON but not an object, so it counts as unreadable and closes the game.
    QTest::newRow("unreadable") << Action::rawText("[1,2]") << false << QString();
    // Without a credit there is no new balance to show, so the accepted take closes the game as
    // well.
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
    games::twelve::dz::Board &b = f.board();
    // After a refusal the win stays pending while its button is shut and has lost its press
    // handler, so the same take cannot be pressed again.
    QVERIFY(b.takeActive);
    QCOMPARE(b.takeButton().look(), 2);
    QVERIFY(!b.takeButton().has(scene::Event::Press));
    QCOMPARE(f.info(), info);
    QCOMPARE(summaryLine(f), info);
    if (!info.isEmpty())
        QCOMPARE(f.game().messageText().text(), info);
    QVERIFY(!b.isOpen());
    // No draw is asked while the win waits.
    QVERIFY(f.runTo(3));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 0);
}

void DzDrawTest::takeAccepted_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("drawRequests");
    // The board opens only above the lock: 11 seconds still allow a bet, 10 do not.
    QTest::newRow("11 s: the board opens") << 11 << true << 0;
    QTest::newRow("10 s: shut, nothing asked") << 10 << false << 0;
    // The tick to 5 is still to come and will ask for the draw, so the take must not ask as well.
    QTest::newRow("6 s: shut, nothing asked") << 6 << false << 0;
    // The milestone at 5 has already gone by, and the pending win kept the entry from asking. The
    // request can only come from the take.
    QTest::newRow("5 s: the draw asked at once") << 5 << false << 1;
}

void DzDrawTest::takeAccepted()
{
    QFETCH(int, left);
    QFETCH(bool, open);
    QFETCH(int, drawRequests);
    DzFixture f;
    QVERIFY(f.login());
    sentBefore(f, 55);
    QVERIFY(f.enter(left));
    f.server.script(QStringLiteral("take"), taken());
    QVERIFY(f.press(QStringLiteral("dz_jokerTake_btn")));
    QVERIFY(f.settle());
    QVERIFY(f.showing());
    games::twelve::dz::Board &b = f.board();
    QVERIFY(!b.takeActive);
    QVERIFY(!b.alreadyPlacedBet);
    QCOMPARE(b.stakes.total, 0.0);
    QCOMPARE(b.isOpen(), open);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), drawRequests);
    QCOMPARE(f.balance(), 1055.0);
    QCOMPARE(f.text(QStringLiteral("dz_joker_balance_txt")), ui::balanceText(1055));
    QCOMPARE(f.info(), QStringLiteral("Win Added Successfully"));
    QCOMPARE(summaryLine(f), f.info());
    QCOMPARE(f.game().messageText().text(), f.info());
    QVERIFY(b.winText().text().isEmpty());
    QCOMPARE(f.game().winPosition, 22);
    QCOMPARE(f.game().history, (QList<int>{22, 11}));
    QCOMPARE(f.text(QStringLiteral("dz_jokerDrawTime")), QStringLiteral("14:05"));
    // Opened by the take: no "Place your bets." and no voice.
    QCOMPARE(f.played(f.client->sounds().place_your_bets), 0);
}

// A press held on a group cell feeds its members one coin at once and one every 120 ms until the
// release, or until the lock shuts the board; the lock's bet carries what the hold placed.
void DzDrawTest::holdTimers()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    games::twelve::dz::Board &b = f.board();
    QVERIFY(f.press(QStringLiteral("dz_jokerCoin_5")));
    // Coins fall at 0, 120 and 240 ms, so 250 ms give three coins of 5 on each of the three clubs:
    // 15 each, 45 in all.
    QVERIFY(f.hold(*f.element(QStringLiteral("clubs")), 250));
    for (int position : {9, 10, 11})
        QCOMPARE(b.card(position).value, 15.0);
    QCOMPARE(b.stakes.total, 45.0);
    // A hold still running would add eight more coins in this second.
    f.clock.advance(1000); // released: no more coins
    QCOMPARE(b.stakes.total, 45.0);
    QVERIFY(!b.groupHold().running());

    // Twelve seconds left puts the lock at 10 exactly 2000 ms after the press begins.
    QVERIFY(f.runTo(12));
    QVERIFY(f.pressDown(*f.element(QStringLiteral("kings"))));
    QVERIFY(f.run(3));
    QVERIFY(!b.isOpen());
    // The button is still down here, so it is the lock and not the release that ends the hold.
    QVERIFY(!b.groupHold().running());
    f.release(*f.element(QStringLiteral("kings")));
    // The division is meant to drop the remainder: 2000 / 120 = 16 further coins, the last at 1920
    // ms, and one at once make 17 x 5 = 85 on each king.
    const double perKing = 5.0 * (1 + 2000 / games::twelve::dz::Board::kHoldMs);
    QCOMPARE(b.card(2).value, perKing);
    // Position 11 belongs to both groups, so it carries 15 from the clubs and 85 from the kings.
    QCOMPARE(b.card(11).value, 15.0 + perKing);
    // Four kings of 85 on top of 45 make 385. The bet has to include the coins placed up to the
    // lock.
    QCOMPARE(f.lastFields(QStringLiteral("bet")).value(QStringLiteral("total_bet")),
             net::formatMoney(45.0 + 4 * perKing));
    QVERIFY(f.run(2));
    QCOMPARE(b.stakes.total, 45.0 + 4 * perKing);
}

void DzDrawTest::resync_data()
{
    QTest::addColumn<int>("serverLeft");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("left");
    // The local clock stands at 30 when it asks. A server count at or below that restarts the
    // clock, 5 seconds more is ignored, and 10 seconds more closes the game.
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
    // The shift is how far the server runs ahead. With 28 wanted it is 2, so the server reads 28
    // when the local clock reads 30; with 40 wanted it is -10.
    f.dzServer().setTimeShift(30 - serverLeft);
    QVERIFY(f.run(10));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.showing(), stays);
    if (stays) {
        QCOMPARE(f.left(), left);
        // time_left keeps the length the clock was started with: the server's count after a
        // restart, otherwise the 40 of the entry.
        QCOMPARE(f.game().drawClock().time_left, serverLeft <= 30 ? serverLeft : 40);
    }
}

// The ring round the dial: picture 1 at the set-up, then (60 - seconds left) x 4 at each tick.
void DzDrawTest::countdownRing()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    scene::Element *ring = f.element(QStringLiteral("dz_joker_timer_mc"));
    QVERIFY(ring && ring->isVisible());
    // The set-up does not use the formula, which would give (60 - 40) x 4 = 80 here.
    QCOMPARE(ring->look(), 1);
    QVERIFY(f.run(1));
    QCOMPARE(f.left(), 39);
    QCOMPARE(ring->look(), 84);
    QVERIFY(f.runTo(1));
    QCOMPARE(ring->look(), 236);
}

void DzDrawTest::resyncPastTheMilestones_data()
{
    QTest::addColumn<int>("serverLeft");
    QTest::addColumn<bool>("drawAtOnce");
    QTest::newRow("to 8 s: lock and bet at once, the draw at 5") << 8 << false;
    QTest::newRow("to 3 s: lock, bet and draw at once") << 3 << true;
}

// A resync that leaves fewer seconds than a milestone runs the milestones it passed: the clock
// does not stall with the stakes unsent or the draw never asked.
void DzDrawTest::resyncPastTheMilestones()
{
    QFETCH(int, serverLeft);
    QFETCH(bool, drawAtOnce);
    DzFixture f;
    QVERIFY(f.enter(40));
    QVERIFY(f.stake(4, 10));
    // A shift of 22 leaves the server 8 seconds, one of 27 leaves it 3, so the restart jumps over
    // the lock at 10 or over the draw at 5 as well.
    f.dzServer().setTimeShift(30 - serverLeft);
    QVERIFY(f.run(10));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.left(), serverLeft);
    QVERIFY(!f.board().isOpen());
    // Nobody pressed the buy button: this one bet comes from the lock that was jumped over, and it
    // must not be sent twice.
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QCOMPARE(f.lastFields(QStringLiteral("bet")).value(QStringLiteral("total_bet")), QStringLiteral("10"));
    QCOMPARE(f.requests(QStringLiteral("win")).isEmpty(), !drawAtOnce);
    // From 8 seconds this runs 4 and stops at 4 seconds left, just past the draw milestone.
    QVERIFY(f.run(serverLeft - 5 + 1));
    QVERIFY(!f.requests(QStringLiteral("win")).isEmpty());
    QVERIFY(f.showing());
}

// A resync asked in one period whose reply comes after a new start of the clock does not
// touch the new period.
void DzDrawTest::resyncOfAnEndedPeriodDropped()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    f.dzServer().setTimeShift(10); // the server would read 10 s less than the clock
    f.server.script(QStringLiteral("time"), Action::delay(5000));
    for (int i = 0; i < 10; ++i) // no call but the held one: nothing to settle
        f.clock.advance(1000);
    QCOMPARE(f.left(), 30);
    QVERIFY(f.arrived(QStringLiteral("time")));
    // The game is left and entered again while the reply is on its way.
    QVERIFY(f.press(QStringLiteral("dz_joker_closeGame")));
    // The time call is still being held, so the test waits for the lobby and its credit request
    // instead of for all calls to settle.
    QVERIFY(
        f.waitFor([&f] { return f.client->showing(context::ScreenId::Lobby) && f.requests("credit").size() >= 2; }));
    f.alignWall(40);
    QVERIFY(f.press(QStringLiteral("card_12_btn")));
    QVERIFY(f.waitFor([&f] { return f.showing(); }));
    // Taken after the second entry. A restart by the late reply would give the clock another
    // period number.
    const unsigned period = f.game().drawClock().periodNumber();
    // This releases the held reply and also runs 5 seconds of the new period. The local clock must
    // read 35 and keep its length of 40, although the shifted server is 10 seconds further on.
    f.clock.advance(5000);
    QVERIFY(f.settle());
    QVERIFY(f.showing());
    QCOMPARE(f.game().drawClock().periodNumber(), period);
    QCOMPARE(f.left(), 35);
    QCOMPARE(f.game().drawClock().time_left, 40);
}

// A period that ends without its result and with no request under way asks for it.
void DzDrawTest::periodEndWithoutAChainAsks()
{
    DzFixture f;
    // The result is held back until 20 seconds after the period end, so the server keeps answering
    // "wait" throughout this test.
    f.dzServer().setResultDelayMs(20000);
    QVERIFY(f.enter(40));
    QVERIFY(f.runTo(2));
    games::twelve::TwelveCard &g = f.game();
    // The draw was asked at 5 seconds left, and the request is now between two tries.
    QVERIFY(g.drawRequest().waiting());
    const int asked = f.requests(QStringLiteral("win")).size();
    g.drawRequest().stopWait(); // the chain is lost
    QVERIFY(f.run(2));
    // The period ended without a result, so the wheels are left waiting for the one that is asked
    // for now.
    QVERIFY(g.rotationWait);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), asked + 1);
    QVERIFY(g.drawRequest().chainRunning());
    // A running chain is not doubled: the "wait" delay asks once a second.
    QVERIFY(f.run(3));
    // One request came from the period end and three from the seconds since. A second chain beside
    // the first would push the count above asked + 4.
    QCOMPARE(f.requests(QStringLiteral("win")).size(), asked + 4);
}

QTEST_MAIN(DzDrawTest)
#include "tst_dz_draw.moc"
