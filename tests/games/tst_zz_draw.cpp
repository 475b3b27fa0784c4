// Zirere Zozoze's server calls of a draw against the development server: the bet body and the
// bet replies, the draw request's polling and failures, the take replies, the resync that jumps
// past the lock and the close.
#include "ui/info_window.h"
#include "games/stepped_players.h"

#include <QJsonArray>

using devserver::Action;
// QTest stores each data column in a QVariant, so Action has to be a registered metatype before
// addColumn and QFETCH use it. QList<Action> columns work on the strength of this one declaration.
Q_DECLARE_METATYPE(devserver::Action)

namespace {

// The parameter type is QJsonValue, so one helper builds the number lists and the list of time
// strings alike.
QJsonArray list(std::initializer_list<QJsonValue> values)
{
    QJsonArray a;
    for (const QJsonValue &v : values)
        a.append(v);
    return a;
}

// The histories of a draw or take reply, newest first.
void addHistories(QJsonObject &o, const QString &bonusKey)
{
    // The singles and doubles are the last digit and the last two digits of the triples below: 443
    // gives 3 and 43, 900 gives 0 and 0. Keep the three lists in step when changing one.
    o[QStringLiteral("tripple_history_singles")] = list({5, 7, 0, 3});
    o[QStringLiteral("tripple_history_doubles")] = list({5, 7, 0, 43});
    o[QStringLiteral("tripple_history_tripples")] = list({305, 7, 900, 443});
    o[QStringLiteral("tripple_history_draw_time")] = list({"14:04:00", "14:02:00", "14:00:00", "13:58:00"});
    // The caller names the key because the two replies differ: in a draw reply double_bonus is the
    // single bonus number and the list is double_bonus_history, while a take reply carries the
    // list under double_bonus itself.
    o[bonusKey] = list({1, 3, 1, 2});
}

// The status is a QJsonValue so that a row can send true or the number 1. The defaults give a
// reply the game accepts; the out-of-range rows spoil one value each.
QJsonObject drawReply(const QJsonValue &status, int n, double win = 0, int bonus = 1)
{
    QJsonObject o{{QStringLiteral("status"), status},
                  {QStringLiteral("winNumber"), n},
                  {QStringLiteral("credit"), 990},
                  {QStringLiteral("game_play"), 9007199254740991.0},
                  {QStringLiteral("next_draw"), QStringLiteral("2024-05-01 14:06:00")},
                  {QStringLiteral("winAmount"), win},
                  {QStringLiteral("double_bonus"), bonus}};
    addHistories(o, QStringLiteral("double_bonus_history"));
    return o;
}

QJsonObject takeReplyJson(const QJsonValue &status)
{
    // Here game_play is text and stands at 2^53, one above the number a draw reply carries, so
    // takeReply can check that the id arrives whole from a string.
    QJsonObject o{{QStringLiteral("status"), status},
                  {QStringLiteral("balance"), 1040.5},
                  {QStringLiteral("game_play"), "9007199254740992"},
                  {QStringLiteral("tripple_win_position"), 305}};
    addHistories(o, QStringLiteral("double_bonus"));
    return o;
}

Action wait()
{
    return Action::reply({{QStringLiteral("status"), QStringLiteral("wait")}});
}

} // namespace

// Each test builds its own ZzFixture, enters the game with a chosen number of seconds left, and
// scripts replies by request name before the second that sends the request. The milestones the
// numbers aim at are the resync at 30, the lock at 11 and the draw request at 5.
class ZzDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void betBodyCarriesEveryStake();
    void betReply_data();
    void betReply();
    void betReplyAfterLeavingOnlyClearsTheMark();
    void buyShortlyBeforeTheLockSendsOnce();
    void drawPolling_data();
    void drawPolling();
    void endlessWaitNeverCloses();
    void drawReplyValuesOutOfRange_data();
    void drawReplyValuesOutOfRange();
    void takeReply_data();
    void takeReply();
    void takeRefusalsAndFailures_data();
    void takeRefusalsAndFailures();
    void resyncPastTheLockSendsTheBetAndAsksTheDraw();
};

void ZzDrawTest::betBodyCarriesEveryStake()
{
    ZzFixture f;
    QVERIFY(f.enter(60));
    games::stepped::ZzBoard &b = f.board();
    // Five stakes of 1 on one cell must add up to a single 5 in the body. With 2 on a single and 1
    // on a double the total is 8, which leaves 992 of the starting 1000.
    for (int i = 0; i < 5; ++i)
        f.stake(b.triple(3, 5), 1);
    f.stake(b.single(7), 2);
    f.stake(b.doubleCell(42), 1);
    QVERIFY(f.press(QStringLiteral("triple_buy_btn")));
    QVERIFY(f.settle());

    const auto bets = f.requests(QStringLiteral("bet"));
    QCOMPARE(bets.size(), 1);
    const QHash<QString, QString> fields = f.lastFields(QStringLiteral("bet"));
    // Seven plain fields, bet_single, bet_double and the ten bet_tripple lists make 19. The exact
    // count also catches a field added by mistake, which the checks by name would miss.
    QCOMPARE(fields.size(), 19);
    QCOMPARE(fields.value("uid"), QString::number(f.server.account(ClientFixture::kUser)->uid));
    QCOMPARE(fields.value("game_id"), QStringLiteral("17"));
    QCOMPARE(fields.value("dev"), QStringLiteral("2"));
    // No draw or take reply has brought an id yet, so the first bet goes out with 0.
    QCOMPARE(fields.value("game_play"), QStringLiteral("0"));
    QCOMPARE(fields.value("print_stat"), QStringLiteral("2"));
    QCOMPARE(fields.value("total_bet"), QStringLiteral("8"));
    // The stakes were charged as they were laid, so the body carries the balance after them, the
    // same 992 the server holds once it has booked the bet.
    QCOMPARE(fields.value("current_balance"), QStringLiteral("992"));
    const QStringList singles = fields.value("bet_single").split(',');
    QCOMPARE(singles.size(), 10);
    QCOMPARE(singles[7], QStringLiteral("2"));
    const QStringList doubles = fields.value("bet_double").split(',');
    QCOMPARE(doubles.size(), 100);
    QCOMPARE(doubles[42], QStringLiteral("1"));
    // The hundreds digit picks the list and the last two digits the place in it, so 305 is place 5
    // of bet_tripple3. Every other one of the 1000 cells must be sent as 0, not left out.
    for (int n = 0; n < 10; ++n) {
        const QStringList triples = fields.value(QStringLiteral("bet_tripple%1").arg(n)).split(',');
        QCOMPARE(triples.size(), 100);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(triples[i], n == 3 && i == 5 ? QStringLiteral("5") : QStringLiteral("0"));
    }
    // Sending does not empty the game's own stake array; the amounts are still there after the bet
    // is accepted.
    QCOMPARE(f.game().tripple_Array[3][5], 5.0);
    // Buying early closes the board at once, though about 60 seconds are left.
    QVERIFY(!b.isOpen());
    QCOMPARE(f.server.balance(ClientFixture::kUser), 992.0);
    QVERIFY(b.alreadyPlacedBet);
}

void ZzDrawTest::betReply_data()
{
    QTest::addColumn<QList<Action>>("script");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("info");
    const int game = int(context::ScreenId::ZirereZozoze), lobby = int(context::ScreenId::Lobby);
    // An empty script leaves the answer to the development server itself. The id 500001 is the
    // first one a fresh server hands out, so this row relies on the fixture starting a new server.
    QTest::newRow("accepted") << QList<Action>{} << game
                              << QStringLiteral("Your Bet has been Accepted with id : 500001");
    QTest::newRow("accepted, id as a number") << QList<Action>{Action::reply({{"status", true}, {"unique_id", 77}})}
                                              << game << QStringLiteral("Your Bet has been Accepted with id : 77");
    // Only this message logs the player out. A refusal with another message goes to the lobby with
    // a fixed text, and the server's own msg is not shown.
    QTest::newRow("Expired") << QList<Action>{Action::reply({{"status", false}, {"msg", "Expired"}})}
                             << int(context::ScreenId::Login) << QString();
    QTest::newRow("refused") << QList<Action>{Action::reply({{"status", false}, {"msg", "Draw closed"}})} << lobby
                             << QStringLiteral("Your Bet not Accepted");
    // A bet reply needs a boolean true: 1 closes the game even with an id present. The draw reply
    // is read more loosely, as its own "status 1" row shows.
    QTest::newRow("status 1") << QList<Action>{Action::reply({{"status", 1}, {"unique_id", "9"}})} << lobby
                              << QString();
    QTest::newRow("no id") << QList<Action>{Action::reply({{"status", true}})} << lobby << QString();
    QTest::newRow("unreadable") << QList<Action>{Action::rawText("<html>")} << lobby << QString();
    QTest::newRow("dropped") << QList<Action>{Action::drop()} << lobby << QString();
    QTest::newRow("http 500") << QList<Action>{Action::httpStatus(500)} << lobby << QString();
}

void ZzDrawTest::betReply()
{
    QFETCH(QList<Action>, script);
    QFETCH(int, screen);
    QFETCH(QString, info);
    ZzFixture f;
    // Entering at 14 and running 3 seconds reaches the lock at 11, so the scripts have to be in
    // place before the run.
    QVERIFY(f.enter(14));
    for (const Action &a : script)
        f.server.script(QStringLiteral("bet"), a);
    f.stake(f.board().single(4), 10);
    QVERIFY(f.runSeconds(3)); // the lock at 11 sends the bet
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QCOMPARE(int(f.client->current()), screen);
    // The mark for a bet under way has to be cleared on every outcome, failures and logout
    // included.
    QVERIFY(!f.game().tripple_buy_send);
    if (!info.isEmpty())
        QCOMPARE(f.info(), info);
    if (screen == int(context::ScreenId::ZirereZozoze)) {
        QCOMPARE(f.played(f.sounds().ticket1), 1);
        QVERIFY(f.board().alreadyPlacedBet);
        QVERIFY(f.game().drawClock().running());
    } else {
        // Closed or logged out: the clock stopped and unhooked, the board locked.
        QVERIFY(!f.game().drawClock().running());
        // Stopping is not enough: the timer must be unhooked as well, so that a closed game gets
        // no more ticks.
        QVERIFY(!f.game().drawClock().timer().hooked());
        QVERIFY(!f.board().isOpen());
    }
    if (screen == int(context::ScreenId::Login)) {
        // The start values are back.
        QCOMPARE(f.game().tripple_pos_1, -1);
        QCOMPARE(f.game().game_count, 0);
        QCOMPARE(f.game().drawClock().time_remaining, 0);
        QCOMPARE(f.client->session.api, QString());
    }
}

void ZzDrawTest::betReplyAfterLeavingOnlyClearsTheMark()
{
    ZzFixture f;
    QVERIFY(f.enter(40));
    // The half-second delay keeps the reply out until the game has been left.
    f.server.script(QStringLiteral("bet"), Action::delay(500));
    f.stake(f.board().single(4), 10);
    QVERIFY(f.press(QStringLiteral("triple_buy_btn")));
    // Waits until the request has reached the server, so that the close below falls between the
    // request and its reply.
    QVERIFY(f.arrived(QStringLiteral("bet")));
    QVERIFY(f.game().tripple_buy_send);
    QVERIFY(f.press(QStringLiteral("close_triple")));
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    f.clock.advance(500);
    QVERIFY(f.settle());
    QVERIFY(!f.game().tripple_buy_send);
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    // The late reply is an acceptance, yet the board is not marked as placed, because the player
    // is no longer in the game.
    QVERIFY(!f.board().alreadyPlacedBet);
}

// Buy pressed a second before the lock, its reply late: the lock sends nothing more.
void ZzDrawTest::buyShortlyBeforeTheLockSendsOnce()
{
    ZzFixture f;
    QVERIFY(f.enter(13));
    // The bet goes out at 12 seconds left and its reply is due 2500 ms later. The lock comes after
    // 1000 ms, and the further 1500 ms below bring the reply in.
    f.server.script(QStringLiteral("bet"), Action::delay(2500));
    f.stake(f.board().single(4), 10);
    QVERIFY(f.runSeconds(1));
    QVERIFY(f.press(QStringLiteral("triple_buy_btn")));
    QVERIFY(f.arrived(QStringLiteral("bet")));
    f.clock.advance(1000); // the lock at 11
    QCOMPARE(f.left(), 11);
    // The first bet is still unanswered when the lock passes, which is the very case where a
    // second one could go out.
    QVERIFY(f.game().tripple_buy_send);
    f.clock.advance(1500);
    QVERIFY(f.settle());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QVERIFY(f.info().startsWith(QStringLiteral("Your Bet has been Accepted with id : ")));
}

void ZzDrawTest::drawPolling_data()
{
    QTest::addColumn<QList<Action>>("script");
    QTest::addColumn<int>("seconds"); // run from 6 seconds left
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("requests");
    // Four failures in a row are one short of the five that close the game.
    const QList<Action> four{Action::drop(), Action::drop(), Action::drop(), Action::drop()};
    // A wait starts the failure count afresh. The first second makes four failures and a wait, the
    // next four failures and the result: 10 requests, 8 of them failed, and the game stays open.
    // The third second shows that the result ends the polling.
    QTest::newRow("4 failures, a wait, 4 failures stay open")
        << (four + QList<Action>{wait()} + four + QList<Action>{Action::reply(drawReply(true, 305))}) << 3 << true
        << 10;
    // All five requests fall within one second of the run: a failure is tried again without
    // waiting for the next tick, whereas a wait is asked again a second later.
    QTest::newRow("5 failures close") << (four + QList<Action>{Action::drop()}) << 1 << false << 5;
    QTest::newRow("security-like http failures count alike")
        << QList<Action>{Action::httpStatus(503), Action::httpStatus(503), Action::httpStatus(503),
                         Action::httpStatus(503), Action::httpStatus(503)}
        << 1 << false << 5;
    QTest::newRow("another status closes") << QList<Action>{Action::reply({{"status", false}})} << 1 << false << 1;
    // The bare word is not JSON. An unreadable answer closes the game on the first request and is
    // not retried like a dropped one.
    QTest::newRow("unreadable closes") << QList<Action>{Action::rawText("wait")} << 1 << false << 1;
    QTest::newRow("status 1 is the result") << QList<Action>{Action::reply(drawReply(1, 42))} << 1 << true << 1;
}

void ZzDrawTest::drawPolling()
{
    QFETCH(QList<Action>, script);
    QFETCH(int, seconds);
    QFETCH(bool, open);
    QFETCH(int, requests);
    ZzFixture f;
    QVERIFY(f.enter(6));
    for (const Action &a : script)
        f.server.script(QStringLiteral("win"), a);
    QVERIFY(f.runSeconds(seconds));
    QCOMPARE(f.showing(), open);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), requests);
    QVERIFY(!f.game().drawRequest().inFlight);
    if (open)
        QVERIFY(f.game().round.resultIn());
}

// An unbroken run of "wait" never closes the game: asked again every second, through the period
// end and the next period's draw milestone, one chain of requests at a time.
void ZzDrawTest::endlessWaitNeverCloses()
{
    ZzFixture f;
    QVERIFY(f.enter(6));
    // The count of 0 keeps this reply in force for the whole run instead of using it up once.
    f.server.script(QStringLiteral("win"), wait(), 0);
    QVERIFY(f.runSeconds(6));
    // The period ended without a result, so the flag is set that would start the spin when the
    // result arrives.
    QVERIFY(f.game().rotationWait);
    QVERIFY(f.runSeconds(115));
    QCOMPARE(f.left(), 5);
    QVERIFY(!f.game().rotationWait); // the next period's draw milestone cleared it
    QVERIFY(f.runSeconds(9));
    QVERIFY(f.showing());
    const int asked = f.requests(QStringLiteral("win")).size();
    // The run lasts 6 + 115 + 9 = 130 seconds and the first request goes out after one of them, so
    // about 130 are expected. A second chain started at the next period's milestone would add
    // about ten and break the upper bound.
    QVERIFY2(asked >= 128 && asked <= 131, qPrintable(QString::number(asked)));
    // Waits use up no attempts: after some 130 of them the number is still the full 5.
    QCOMPARE(f.game().drawRequest().attempts, 5);
}

void ZzDrawTest::drawReplyValuesOutOfRange_data()
{
    QTest::addColumn<QJsonObject>("reply");
    // Each row starts from a fresh valid reply and spoils one value, so a failure points to that
    // value alone. Results have three digits, which makes 1000 the first number too high.
    QJsonObject r = drawReply(true, 1000);
    QTest::newRow("result 1000") << r;
    r = drawReply(true, 305, 0, 0);
    QTest::newRow("bonus 0") << r;
    r = drawReply(true, 305);
    r[QStringLiteral("tripple_history_singles")] = list({12});
    QTest::newRow("history single 12") << r;
    r = drawReply(true, 305);
    r[QStringLiteral("tripple_history_tripples")] = list({-1});
    QTest::newRow("history triple -1") << r;
    r = drawReply(true, 305);
    r.remove(QStringLiteral("next_draw"));
    QTest::newRow("no next draw") << r;
}

void ZzDrawTest::drawReplyValuesOutOfRange()
{
    QFETCH(QJsonObject, reply);
    ZzFixture f;
    QVERIFY(f.enter(6));
    // The position before the reply is kept for comparison, since the reply has to be checked as a
    // whole before any of it is stored.
    const int before = f.game().tripple_pos_1;
    f.server.script(QStringLiteral("win"), Action::reply(reply));
    QVERIFY(f.runSeconds(1));
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    QCOMPARE(f.game().tripple_pos_1, before); // nothing of the reply was taken
    QVERIFY(!f.game().round.resultIn());
}

void ZzDrawTest::takeReply_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("drawAsked");
    QTest::newRow("60 s: the board opens") << 60 << true << false;
    // 12 and 11 sit on either side of the lock. 8 lies between the lock and the draw request, so
    // neither the board nor the request may follow there.
    QTest::newRow("12 s: the board opens") << 12 << true << false;
    QTest::newRow("11 s: locked") << 11 << false << false;
    QTest::newRow("8 s: locked, no draw request") << 8 << false << false;
    QTest::newRow("5 s: the draw request") << 5 << false << true;
    QTest::newRow("2 s: the draw request") << 2 << false << true;
}

// A pending take restored at entry, taken: the balance, the snapshot, the wheels, the history,
// the summary asked again, and the board by the seconds left.
void ZzDrawTest::takeReply()
{
    QFETCH(int, left);
    QFETCH(bool, open);
    QFETCH(bool, drawAsked);
    ZzFixture f;
    QVERIFY(f.login());
    // The clock is aligned before the schedule is read, so that the stakes below belong to the
    // same draw the game then enters.
    f.alignWall(left);
    const qint64 uid = f.server.account(ClientFixture::kUser)->uid;
    devserver::SentStakes sent;
    sent.draw = f.schedule().currentDraw();
    sent.total = 15;
    // Place 7 holds 10 and place 5 of tripple_bets3 holds 5, which make the total of 15. They must
    // come back as single(7) and triple(3, 5) in the snapshot.
    sent.lists.insert(QStringLiteral("single_bets"), QList<double>{0, 0, 0, 0, 0, 0, 0, 10});
    sent.lists.insert(QStringLiteral("tripple_bets3"), QList<double>{0, 0, 0, 0, 0, 5});
    f.server.games().placeStakes(uid, QStringLiteral("17"), sent);
    f.server.games().setUntakenWin(uid, QStringLiteral("17"), 45);
    QVERIFY(f.enter(left));

    games::stepped::ZzBoard &b = f.board();
    QVERIFY(b.takeActive);
    QCOMPARE(b.winText().text(), QStringLiteral("WIN: 45"));
    QCOMPARE(b.takeButton().look(), 1);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 0); // a pending take holds the draw request back
    f.server.script(QStringLiteral("take"), Action::reply(takeReplyJson(true)));
    // The summary asked again by the take is held back, so the line the take wrote stays.
    f.server.script(QStringLiteral("gamesummary"), Action::delay(1));
    // Counted just before the press, so that summaries asked on entry do not pass for the one the
    // take asks.
    const int summaries = f.requests(QStringLiteral("gamesummary")).size();
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QCOMPARE(b.takeButton().look(), 2);
    // The summary request follows the take's reply, so its arrival shows that the reply has been
    // handled. Its own answer is still held back until the clock moves.
    QVERIFY(f.arrived(QStringLiteral("gamesummary"), summaries + 1));

    QVERIFY(f.showing());
    QCOMPARE(f.info(), QStringLiteral("Win Added Successfully"));
    QCOMPARE(f.game().info().infoLine().text(), QStringLiteral("Win Added Successfully"));
    // The balance is the reply's figure as it stands. Adding the win of 45 locally could not give
    // the half.
    QCOMPARE(f.balance(), 1040.5);
    QCOMPARE(f.text(QStringLiteral("tripple_balance_txt")), QStringLiteral("1040.50"));
    QCOMPARE(f.game().tripple_gamePlay, Q_INT64_C(9007199254740992));
    QCOMPARE(b.winAmount, 0.0);
    QCOMPARE(b.winText().text(), QString());
    QCOMPARE(f.played(f.sounds().ticket1), 1);
    QVERIFY(!b.takeActive);
    QVERIFY(!b.alreadyPlacedBet);
    // The snapshot of the won stakes, then the board cleared without a refund.
    QCOMPARE(b.previousTotal, 15.0);
    // The amounts move to rebetvalue before the values are cleared, which is what Repeat needs.
    // Clearing first would leave nothing to repeat.
    QCOMPARE(b.single(7).rebetvalue, 10.0);
    QCOMPARE(b.triple(3, 5).rebetvalue, 5.0);
    QCOMPARE(b.totalBet, 0.0);
    QCOMPARE(b.single(7).value, 0.0);
    // The last result on the wheels and in the history.
    QCOMPARE(f.game().tripple_pos_1, 3);
    // 1368 is three whole turns and 288 degrees, so the expected angle is normalised before it is
    // compared.
    QCOMPARE(f.game().tripple_wheels.wheels[0]->angle(), scene::Element::normalizeAngle(1368));
    QCOMPARE(f.text(QStringLiteral("tripple_hst_0")), QStringLiteral("305"));
    // The second entry of the bonus list 1, 3, 1, 2, read from double_bonus.
    QCOMPARE(f.text(QStringLiteral("bonus_hst_1")), QStringLiteral("3X"));
    QCOMPARE(b.isOpen(), open);
    QVERIFY(f.arrived(QStringLiteral("win"), drawAsked ? 1 : 0));
    // The draw request held back by the pending take goes out once the take is done, even at 2
    // seconds left, where its usual moment at 5 has passed.
    QCOMPARE(f.requests(QStringLiteral("win")).size() > 0, drawAsked);
    if (open)
        QCOMPARE(f.played(f.sounds().place_your_bets), 0); // no text, no voice
    // One millisecond releases the summary held back above, so that nothing is under way when the
    // fixture is destroyed.
    f.clock.advance(1);
    QVERIFY(f.settle());
}

void ZzDrawTest::takeRefusalsAndFailures_data()
{
    QTest::addColumn<Action>("reply");
    QTest::addColumn<bool>("open");  // the game stays
    QTest::addColumn<bool>("armed"); // the take control armed again
    QTest::addColumn<QString>("info");
    QTest::newRow("refused") << Action::reply({{"status", false}, {"msg", "Nothing to take"}}) << true << true
                             << QStringLiteral("Nothing to take");
    // The text "0" counts as a refusal just like false. Expired does not log the player out here,
    // unlike in a bet reply; it is shown as any other message.
    QTest::newRow("refused with Expired")
        << Action::reply({{"status", "0"}, {"msg", "Expired"}}) << true << true << QStringLiteral("Expired");
    // A status that is neither success nor refusal leaves the game open but the take control
    // unarmed.
    QTest::newRow("another status") << Action::reply({{"status", "yes"}}) << true << false << QString();
    // This is valid JSON but not an object, so it counts as unreadable.
    QTest::newRow("unreadable") << Action::rawText("[1,2]") << false << false << QString();
    QTest::newRow("true but no balance") << Action::reply({{"status", true}}) << false << false << QString();
    // A single dropped take closes the game, with no retries like those of the draw request.
    QTest::newRow("dropped") << Action::drop() << false << false << QString();
}

void ZzDrawTest::takeRefusalsAndFailures()
{
    QFETCH(Action, reply);
    QFETCH(bool, open);
    QFETCH(bool, armed);
    QFETCH(QString, info);
    ZzFixture f;
    QVERIFY(f.enter(60));
    games::stepped::ZzBoard &b = f.board();
    // This stake is there for the last check: a refused take must not clear the board.
    f.stake(b.single(1), 5);
    b.remove_betting_tripple_fn();
    // The pending win is put on the board directly, without one on the server; the scripted reply
    // decides the outcome.
    b.showPendingTake(45);
    f.server.script(QStringLiteral("take"), reply);
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.showing(), open);
    if (!open)
        return;
    QVERIFY(b.takeActive);
    QCOMPARE(b.takeButton().look(), armed ? 1 : 2);
    // The look alone would not prove that the control works again, so the press handler is checked
    // too.
    QCOMPARE(b.takeButton().has(scene::Event::Press), armed);
    if (!info.isEmpty()) {
        QCOMPARE(f.info(), info);
        QCOMPARE(f.game().info().infoLine().text(), info);
    }
    QCOMPARE(b.single(1).value, 5.0);
}

// The resync at 30 finds the server at 5 seconds left: the lock and the bet go at once, and the
// draw is asked for.
void ZzDrawTest::resyncPastTheLockSendsTheBetAndAsksTheDraw()
{
    ZzFixture f;
    QVERIFY(f.enter(40));
    f.stake(f.board().single(2), 20);
    // The shift is set after entry, so the game counts from 40 and learns of it only at the
    // resync: 30 left by its own count, less 25, is 5.
    f.zzServer().setTimeShift(25);
    QVERIFY(f.runSeconds(10));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.left(), 5);
    QVERIFY(!f.board().isOpen());
    // The jump from 30 to 5 skips the tick at 11, so the lock and its bet have to be caught up
    // rather than tied to that exact second.
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QCOMPARE(f.lastFields(QStringLiteral("bet")).value("bet_single").split(',')[2], QStringLiteral("20"));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 1);
    QVERIFY(f.showing());
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here as well;
// without it the program would not link.
QTEST_MAIN(ZzDrawTest)
#include "tst_zz_draw.moc"
