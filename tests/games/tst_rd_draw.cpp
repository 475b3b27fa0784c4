// The draw period of Riruri Deveva against the development server on the manual clock: the
// milestones and the countdown, the bet with its body and replies, the draw request with its
// polling and failures, the take, the resync, the close, and a period that ends without its result.
#include "games/stepped_players.h"
#include "scene/view.h"
#include "ui/info_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QtTest>

using devserver::Action;

namespace {

// Wraps a braced list as a JSON array, because a bare {7, 1} nested in an object initialiser does
// not convert to a QJsonValue.
QJsonArray array(std::initializer_list<QJsonValue> values)
{
    return QJsonArray(values);
}

// A draw reply with status true for the result n.
QJsonObject drawResult(int n, double win = 0, double credit = 975.5, int bonus = 1)
{
    // The newest andar and bahar entries are the units and tens of n: 42 gives 2 and 4. For n =
    // 100 the tens entry becomes 10, so that reply is out of range in its history as well as in
    // winNumber. The game_play value is 2^53 - 1, the top of the range in which a JSON double
    // holds each integer exactly.
    return {{"status", true},
            {"credit", credit},
            {"winNumber", n},
            {"game_play", 9007199254740991.0},
            {"next_draw", "2024-05-01 14:05:00"},
            {"winAmount", win},
            {"double_bonus", bonus},
            {"double_history_andar", array({n % 10, 4})},
            {"double_history_bahar", array({n / 10, 2})},
            {"double_history", array({n, 24})},
            {"double_history_time", array({"14:04:00", "14:03:00"})},
            {"double_history_bonus", array({bonus, 1})}};
}

// A take reply with status true.
QJsonObject takeResult(double credit = 1180, int position = 7)
{
    // Here game_play is text, one above the number in the draw reply, so takeReply can tell that
    // it is read from this reply and in full. The newest entries, 7, 0 and bonus 3, are what the
    // board must show after the take.
    return {{"status", true},
            {"credit", credit},
            {"game_play", "9007199254740992"},
            {"win_position", position},
            {"next_draw", "2024-05-01 14:06:00"},
            {"msg", "Win Added Successfully"},
            {"double_history_andar", array({7, 1})},
            {"double_history_bahar", array({0, 3})},
            {"double_history", array({7, 31})},
            {"double_history_time", array({"14:05:00", "14:04:00"})},
            {"double_history_bonus", array({3, 1})}};
}

// Returns a changed copy; the object is taken by value, so a row can derive its reply from a good
// one. An Undefined value means that the key is left out altogether.
QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        o.remove(key);
    else
        o[key] = value;
    return o;
}

// Returns the first field of that name. The marker for an absent field keeps it distinct from a
// field that was sent empty.
QString field(const devserver::Received &r, const QString &name)
{
    for (const auto &[k, v] : r.fields)
        if (k == name)
            return v;
    return QStringLiteral("<missing>");
}

// Builds the comma-separated stake list that the bet body carries. zeros(10, 3, "5") gives
// 0,0,0,5,0,0,0,0,0,0. A negative index replaces nothing; any other must be below n, since it is
// not checked.
QString zeros(int n, int at = -1, const QString &value = {})
{
    QStringList parts(n, QStringLiteral("0"));
    if (at >= 0)
        parts[at] = value;
    return parts.join(QLatin1Char(','));
}

// One player with a server and client of its own, so request counts start at nothing in each test.
// The base is initialised before the member: RdPlay receives a fixture that is not constructed yet
// and may bind the reference but not use it.
struct Rd : RdPlay {
    ClientFixture fixture;
    Rd() : RdPlay{fixture} { }

    int requests(const QString &endpoint) const { return int(fixture.requests(endpoint).size()); }
    // The game's own calls that reached the server.
    int gameCalls() const
    {
        // Tests take this sum right after a screen has closed and compare it again after more than
        // a whole period, to show that no leftover timer still calls the server.
        return requests(QStringLiteral("bet")) + requests(QStringLiteral("win")) + requests(QStringLiteral("take"))
               + requests(QStringLiteral("time"));
    }
    bool inLobby() const { return fixture.client->showing(context::ScreenId::Lobby); }
    // A pending take: the entry with a win not taken.
    [[nodiscard]] bool enterWithPendingTake(int left, double win = 180)
    {
        // The win has to be on the server before the player enters, because the entry is what
        // brings it to the board. The && keeps the board from being looked at when the entry has
        // failed.
        const qint64 uid = fixture.server.account(ClientFixture::kUser)->uid;
        fixture.server.games().setUntakenWin(uid, devserver::RiruriDevevaCalls::kGameId, win);
        return enter(left) && game().board.takeActive;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot with the _data suffix fills the
// table for its namesake, which then runs once for each row, with init() before each run.
class RdDrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void aPeriodOnTheScreen();
    void lockWithoutStakes();
    void betBody();
    void buySendsOnceForTheDraw();
    void betReply_data();
    void betReply();
    void drawReply_data();
    void drawReply();
    void drawFailures_data();
    void drawFailures();
    void aResultInBeforeThePeriodEndSpinsAtTheEnd();
    void takeReply_data();
    void takeReply();
    void resync_data();
    void resync();
    void closeStopsEverything();
    void aPeriodWithoutItsResult();
};

void RdDrawTest::init()
{
    // Delivers events still posted from the preceding run before the next fixture is built.
    QCoreApplication::processEvents();
}

// One period from 40 s left: the countdown and slider, the resync at 30, the lock and the bet at
// 11, the tick sound below 10, the draw request at 5 with "wait" until the draw, the result at
// the period end and the spin.
void RdDrawTest::aPeriodOnTheScreen()
{
    Rd g;
    QVERIFY(g.enter(40));
    const games::stepped::RdScene &e = g.game().elements();
    QCOMPARE(e.timslid->look(), games::stepped::RdScene::kSliderLooks);
    QVERIFY(g.board().isOpen());
    // With a stake on the board the lock at 11 sends a bet; without one it only announces the end
    // of betting, as lockWithoutStakes shows.
    g.stake(g.board().doubleCell(31), 5);
    QVERIFY(g.runTo(39));
    // The slider moves two looks a second: with 39 s left it stands at 120 - 78 = 42.
    QCOMPARE(e.timslid->look(), 120 - 2 * 39);
    QCOMPARE(g.fixture.text(QStringLiteral("min_txt")), QStringLiteral("39"));
    QVERIFY(g.runTo(30));
    QCOMPARE(g.requests(QStringLiteral("time")), 1);
    QCOMPARE(g.fixture.requests(QStringLiteral("time")).front().fields,
             (devserver::Fields{{QStringLiteral("game_id"), QStringLiteral("30")}}));
    QCOMPARE(g.requests(QStringLiteral("bet")), 0);
    QVERIFY(g.runTo(11));
    QCOMPARE(g.requests(QStringLiteral("bet")), 1);
    QVERIFY(!g.board().isOpen());
    QVERIFY(g.game().board.alreadyPlacedBet);
    QVERIFY(g.notification().startsWith(QStringLiteral("Your Bet Accepted. Id : ")));
    QCOMPARE(g.played(g.sounds().ticket1), 1);
    QCOMPARE(g.played(g.sounds().tripple_snd), 0);
    QVERIFY(g.runTo(6));
    QCOMPARE(g.played(g.sounds().tripple_snd), 4); // 9, 8, 7, 6
    QCOMPARE(g.requests(QStringLiteral("win")), 0);
    QVERIFY(g.runTo(5));
    QCOMPARE(g.requests(QStringLiteral("win")), 1);
    QCOMPARE(g.fixture.text(QStringLiteral("min_txt")), QStringLiteral("05"));
    QVERIFY(!g.game().round.resultIn());
    QVERIFY(g.runTo(1));
    // The requests go out at 5, 4, 3, 2 and 1 s left.
    QCOMPARE(g.requests(QStringLiteral("win")), 5); // one a second while "wait" comes
    QCOMPARE(g.game().drawRequest().attempts, 5);
    QVERIFY(g.run(1000));
    // The period ended before the result: the wait flag, then the result spins on arrival.
    QVERIFY(g.game().round.spinning());
    QVERIFY(!g.game().rotationWait);
    QCOMPARE(g.played(g.sounds().tripple_snd), 10); // 9 down to 0
    // The clock starts the next 60 s period at once and does not wait for the spin, so 10 s later
    // it reads 50 with the spin already over.
    QCOMPARE(g.game().drawClock().time_remaining, 60);
    QVERIFY(g.run(10000));
    QVERIFY(!g.game().round.spinning());
    QCOMPARE(g.game().drawClock().time_remaining, 50);
    QCOMPARE(g.game().double_game_count, int(g.draws().currentDraw()));
}

void RdDrawTest::lockWithoutStakes()
{
    Rd g;
    QVERIFY(g.enter(20));
    // Opened before the lock so that the next step can show the lock closing it.
    g.game().display_double_info_popup_fn();
    QVERIFY(g.game().infoWindow().isOpen());
    QVERIFY(g.runTo(11));
    QVERIFY(!g.game().infoWindow().isOpen());
    QCOMPARE(g.requests(QStringLiteral("bet")), 0);
    QVERIFY(!g.board().isOpen());
    QCOMPARE(g.notification(), QStringLiteral("No more bets."));
    QVERIFY(g.notificationShows());
    QCOMPARE(g.played(g.sounds().no_more_bets), 1);
    // The information control works only while the board is open.
    QCOMPARE(g.board().infoButton().look(), 2);
    // The press has to arrive for the next check to mean anything: a window that stays shut after
    // a press that never landed would prove nothing.
    QVERIFY(g.fixture.press(g.board().infoButton()));
    QVERIFY(!g.game().infoWindow().isOpen());
    // The clip hides itself after 54 animation steps.
    QVERIFY(g.run(1000));
    // With the second before it this makes 1.9 s, enough for 54 steps of up to about 35 ms each.
    QVERIFY(g.run(900));
    QVERIFY(!g.notificationShows());
}

void RdDrawTest::betBody()
{
    Rd g;
    QVERIFY(g.enter(30));
    // Each stake has its own amount, so two swapped cells or lists would show. Cells 0 and 99 are
    // the two ends of the double list, where an index off by one would appear. The total is 5 + 10
    // + 20 + 1 + 2 = 38.
    g.stake(g.board().aSingle(3), 5);
    g.stake(g.board().bSingle(7), 10);
    g.stake(g.board().doubleCell(42), 20);
    g.stake(g.board().doubleCell(99), 1);
    g.stake(g.board().doubleCell(0), 2);
    QVERIFY(g.runTo(11));
    // Held in a named copy, because r below refers into it.
    const auto bets = g.fixture.requests(QStringLiteral("bet"));
    QCOMPARE(bets.size(), 1);
    const devserver::Received &r = bets.front();
    QCOMPARE(field(r, "uid"), QString::number(g.fixture.server.account(ClientFixture::kUser)->uid));
    QCOMPARE(field(r, "game_id"), QStringLiteral("30"));
    QCOMPARE(field(r, "dev"), QStringLiteral("2"));
    QCOMPARE(field(r, "print_stat"), QStringLiteral("1"));
    QCOMPARE(field(r, "game_play"), QStringLiteral("0"));
    QCOMPARE(field(r, "bet_andar"), zeros(10, 3, "5"));
    QCOMPARE(field(r, "bet_bahar"), zeros(10, 7, "10"));
    // zeros() can replace only one place, so the list is split and the three staked cells are set
    // by hand.
    QStringList doubles = zeros(100).split(QLatin1Char(','));
    doubles[0] = "2";
    doubles[42] = "20";
    doubles[99] = "1";
    QCOMPARE(field(r, "bet_double"), doubles.join(QLatin1Char(',')));
    // The balance sent is the one left after the stakes, 1000 - 38, not the one before them.
    QCOMPARE(field(r, "current_balance"), QStringLiteral("962"));
    QCOMPARE(field(r, "total_bet"), QStringLiteral("38"));
    // Together with the ten fields compared above, this count shows that nothing else is sent.
    QCOMPARE(r.fields.size(), 10);
    // The commas arrive as they were sent.
    QVERIFY(r.body.contains("bet_andar=0%2C0%2C0%2C5%2C"));
    // The stake arrays keep what was sent after the reply has come; the double list has one entry
    // for each cell, staked or not.
    QCOMPARE(g.game().double_ASingleArray, QList<double>({0, 0, 0, 5, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(g.game().double_DoubleArray.size(), 100);
    // The server charged it and keeps it for the draw.
    QCOMPARE(g.fixture.server.balance(ClientFixture::kUser), 962.0);
    QCOMPARE(g.balance(), 962.0);
    // The accepted bet is the Repeat snapshot.
    QCOMPARE(g.board().previousTotal, 38.0);
    QCOMPARE(g.board().doubleCell(42).rebetvalue, 20.0);
}

void RdDrawTest::buySendsOnceForTheDraw()
{
    Rd g;
    QVERIFY(g.enter(30));
    g.stake(g.board().doubleCell(8), 10);
    // Empties the sound log, so that the click counted below is the one from the buy button and
    // not from placing the stake.
    g.fixture.sound.clear();
    QVERIFY(g.fixture.press(QStringLiteral("double_buy_btn")));
    QCOMPARE(g.played(g.sounds().click_sound), 1);
    // Buying closes the board before the reply is in, so the stakes cannot change while the bet is
    // out.
    QVERIFY(!g.board().isOpen());
    QVERIFY(g.game().double_bet_in_flight);
    // A second press while the first is out sends nothing.
    g.game().double_purchaseTicket_fn();
    QVERIFY(g.fixture.settle());
    QVERIFY(!g.game().double_bet_in_flight);
    QVERIFY(g.game().board.alreadyPlacedBet);
    // The lock would send the stakes itself, but it finds the bet already placed, so the count
    // stays at one.
    QVERIFY(g.runTo(11));
    QCOMPARE(g.requests(QStringLiteral("bet")), 1);
    // The lock with a bet accepted says nothing of "No more bets.".
    QCOMPARE(g.played(g.sounds().no_more_bets), 0);
}

void RdDrawTest::betReply_data()
{
    // The kind is the index into the actions array in betReply(); the order there and here must
    // stay the same.
    QTest::addColumn<int>("kind"); // 0 json, 1 raw text, 2 HTTP status, 3 dropped
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("accepted");

    // The screens are kept as int to fit the table column; betReply() casts the current screen in
    // the same way.
    const int game = int(context::ScreenId::RiruriDeveva), lobby = int(context::ScreenId::Lobby),
              login = int(context::ScreenId::Login);
    QTest::newRow("accepted, id as text")
        << 0 << QJsonObject{{"status", true}, {"unique_id", "777"}} << game << "Your Bet Accepted. Id : 777" << true;
    QTest::newRow("accepted, id as number")
        << 0 << QJsonObject{{"status", true}, {"unique_id", 778}} << game << "Your Bet Accepted. Id : 778" << true;
    QTest::newRow("accepted, id the empty text")
        << 0 << QJsonObject{{"status", true}, {"unique_id", ""}} << game << "Your Bet Accepted. Id : " << true;
    QTest::newRow("accepted without an id") << 0 << QJsonObject{{"status", true}} << lobby << "" << false;
    // This message alone leads to the login screen; the other failures in this table lead to the
    // lobby.
    QTest::newRow("Expired") << 0 << QJsonObject{{"status", false}, {"msg", "Expired"}} << login << "" << false;
    QTest::newRow("refused") << 0 << QJsonObject{{"status", false}, {"msg", "Closed for the draw"}} << lobby
                             << "Your Bet not Accepted" << false;
    // A bet is accepted on the JSON value true and nothing else. The draw and the take are looser:
    // there status 1 passes too.
    QTest::newRow("status 1 is not true")
        << 0 << QJsonObject{{"status", 1}, {"unique_id", "1"}} << lobby << "" << false;
    QTest::newRow("status \"true\" is not true") << 0 << QJsonObject{{"status", "true"}} << lobby << "" << false;
    QTest::newRow("unreadable") << 1 << QJsonObject{} << lobby << "" << false;
    QTest::newRow("HTTP 500") << 2 << QJsonObject{} << lobby << "" << false;
    QTest::newRow("dropped") << 3 << QJsonObject{} << lobby << "" << false;
}

void RdDrawTest::betReply()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, json);
    QFETCH(int, screen);
    QFETCH(QString, note);
    QFETCH(bool, accepted);
    Rd g;
    QVERIFY(g.enter(30));
    g.stake(g.board().doubleCell(8), 10);
    // Indexed by kind. The raw text is cut off and has an unquoted key, so it cannot be parsed as
    // JSON.
    const Action actions[] = {Action::reply(json), Action::rawText("{status: true"), Action::httpStatus(500),
                              Action::drop()};
    // Scripted before the press, so that it answers the bet which the press sends.
    g.fixture.server.script(QStringLiteral("bet"), actions[kind]);
    QVERIFY(g.fixture.press(QStringLiteral("double_buy_btn")));
    QVERIFY(g.fixture.settle());
    QCOMPARE(int(g.fixture.client->current()), screen);
    QVERIFY(!g.game().double_bet_in_flight);
    // An empty note in the row means that the notification is not checked, not that none is shown.
    if (!note.isEmpty())
        QCOMPARE(g.notification(), note);
    if (screen == int(context::ScreenId::RiruriDeveva)) {
        QCOMPARE(g.game().board.alreadyPlacedBet, accepted);
        QCOMPARE(g.board().previousTotal, 10.0);
        QVERIFY(g.game().drawClock().running());
    } else {
        // The clock stops with the screen; no tick or milestone acts any more.
        QVERIFY(!g.game().drawClock().running());
        QVERIFY(!g.board().isOpen());
        const int before = g.gameCalls();
        // 70 s is longer than a period, so the resync, the lock, the draw request and the period
        // end would each have come round at least once if the clock still ran.
        QVERIFY(g.run(70000, 1000));
        QCOMPARE(g.gameCalls(), before);
    }
}

void RdDrawTest::drawReply_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("resultIn");

    QTest::newRow("wait") << QJsonObject{{"status", "wait"}} << true << false;
    QTest::newRow("the result") << drawResult(7, 0, 975.5, 3) << true << true;
    QTest::newRow("the result, status 1") << with(drawResult(7), "status", 1) << true << true;
    QTest::newRow("the result as numeric texts")
        << with(with(drawResult(7), "winNumber", "7"), "credit", "975.5") << true << true;
    // Results run from 0 to 99; this row and the next step just outside each end. A value out of
    // range closes the screen and is not clamped.
    QTest::newRow("result 100") << drawResult(100) << false << false;
    QTest::newRow("result -1") << with(drawResult(7), "winNumber", -1) << false << false;
    QTest::newRow("bonus 0") << with(drawResult(7), "double_bonus", 0) << false << false;
    QTest::newRow("bonus past the badge's looks") << with(drawResult(7), "double_bonus", 100) << false << false;
    QTest::newRow("a history digit of 10")
        << with(drawResult(7), "double_history_andar", array({10})) << false << false;
    QTest::newRow("no credit") << with(drawResult(7), "credit", QJsonValue::Undefined) << false << false;
    QTest::newRow("no next draw") << with(drawResult(7), "next_draw", QJsonValue::Undefined) << false << false;
    // Only "wait" keeps the poll going without a result. Another status closes the screen at once
    // and is not counted as a failure to be retried.
    QTest::newRow("status false") << QJsonObject{{"status", false}, {"msg", "no"}} << false << false;
    QTest::newRow("another status") << QJsonObject{{"status", "later"}} << false << false;
}

void RdDrawTest::drawReply()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, stays);
    QFETCH(bool, resultIn);
    Rd g;
    // Entering at 8 s is past the resync and the lock, so the draw request at 5 is the only
    // milestone left in the period.
    QVERIFY(g.enter(8));
    g.fixture.server.script(QStringLiteral("win"), Action::reply(json));
    QVERIFY(g.runTo(5));
    QCOMPARE(g.requests(QStringLiteral("win")), 1);
    QCOMPARE(g.showing(), stays);
    QCOMPARE(g.game().round.resultIn(), resultIn);
    if (!stays)
        return;
    if (!resultIn) {
        // "wait": asked again a second later, the attempts renewed.
        QVERIFY(g.run(900));
        QCOMPARE(g.requests(QStringLiteral("win")), 1);
        QVERIFY(g.run(100));
        QCOMPARE(g.requests(QStringLiteral("win")), 2);
        return;
    }
    games::stepped::RiruriDeveva &d = g.game();
    // The result is split into its digits, tens first: 7 becomes 0 and 7.
    QCOMPARE(d.double_pos_1, 0);
    QCOMPARE(d.double_pos_2, 7);
    QCOMPARE(g.balance(), 975.5);
    QCOMPARE(d.double_game_count, Q_INT64_C(9007199254740991));
    // Only the time of day is kept from "2024-05-01 14:05:00".
    QCOMPARE(d.next_draw_time1, QStringLiteral("14:05:00"));
    QCOMPARE(d.double_history_doubles, QList<int>({7, 24}));
    // The centre takes the bonus of the reply: 3 in the first result row, 1 in the others.
    QCOMPARE(d.double_center_position, json.value("double_bonus").toInt());
    // The result is held for the period end: no spin before it, and no more requests.
    QVERIFY(!d.round.spinning());
    QVERIFY(g.runTo(1));
    QVERIFY(!d.round.spinning());
    QCOMPARE(g.requests(QStringLiteral("win")), 1);
    QVERIFY(g.run(1000));
    QVERIFY(d.round.spinning());
}

void RdDrawTest::drawFailures_data()
{
    QTest::addColumn<QList<int>>("replies"); // 500: HTTP 500, 0: dropped, 1: wait
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("stays");

    // The fifth failure in a row closes the screen, and no sixth request goes out.
    QTest::newRow("five failures close") << QList<int>{500, 500, 0, 500, 500} << 5 << false;
    // Four scripted failures and then the request that meets the closing "wait" make five.
    QTest::newRow("four failures stay") << QList<int>{500, 500, 500, 500} << 5 << true;
    // Eight failures in all, but the wait between them starts the count afresh, so neither run
    // reaches five. The nine replies and the one after them make ten requests.
    QTest::newRow("four, a wait, four") << QList<int>{500, 0, 500, 500, 1, 500, 500, 0, 500} << 10 << true;
    QTest::newRow("a run of waits") << QList<int>(25, 1) << 26 << true;
}

void RdDrawTest::drawFailures()
{
    QFETCH(QList<int>, replies);
    QFETCH(int, requests);
    QFETCH(bool, stays);
    Rd g;
    QVERIFY(g.enter(60));
    // Well before the draw, so that the server's own "wait" does not come in between.
    for (int reply : replies) {
        g.fixture.server.script(QStringLiteral("win"), reply == 1   ? Action::reply({{"status", "wait"}})
                                                       : reply == 0 ? Action::drop()
                                                                    : Action::httpStatus(reply));
    }
    // Queued behind the replies of the row, this answers the request that follows them, which is
    // the extra one in the expected counts.
    g.fixture.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    // Starts the draw request by hand. The 30 s run below ends with about 30 s left, well short of
    // the milestone at 5, so the requests counted all stem from this call.
    g.game().access_double_win_value();
    QVERIFY(g.run(30000, 50));
    QCOMPARE(g.showing(), stays);
    if (!stays) {
        QCOMPARE(g.requests(QStringLiteral("win")), requests);
        return;
    }
    // A surviving request goes on polling until the run ends, so only a lower bound can be given
    // here; a closed one is counted exactly above.
    QVERIFY(g.requests(QStringLiteral("win")) >= requests);
    QVERIFY(g.game().drawRequest().attempts >= 1);
}

void RdDrawTest::aResultInBeforeThePeriodEndSpinsAtTheEnd()
{
    Rd g;
    // The result is ready 6 s before the period end, so the first request at 5 s gets it without a
    // "wait".
    g.calls().setResultDelayMs(-6000);
    QVERIFY(g.enter(9));
    QVERIFY(g.runTo(5));
    QVERIFY(g.game().round.resultIn());
    QVERIFY(g.runTo(1));
    QVERIFY(!g.game().round.spinning());
    QVERIFY(g.run(1000));
    QVERIFY(g.game().round.spinning());
    // The flag is set only when a period ends with no result in; here the result was already held.
    QVERIFY(!g.game().rotationWait);
}

void RdDrawTest::takeReply_data()
{
    QTest::addColumn<int>("kind"); // 0 json, 1 raw text, 2 HTTP status
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("taken");
    // The centre look after the take comes from the newest entry of the bonus history, 3 in
    // takeResult(), and falls back to 1 when that history is empty.
    QTest::addColumn<int>("centre");

    QTest::newRow("taken") << 0 << takeResult() << true << true << 3;
    QTest::newRow("taken, status 1") << 0 << with(takeResult(), "status", 1) << true << true << 3;
    QTest::newRow("taken, no bonus history")
        << 0 << with(takeResult(), "double_history_bonus", QJsonArray()) << true << true << 1;
    QTest::newRow("a position of 100") << 0 << takeResult(1180, 100) << false << false << 0;
    QTest::newRow("no credit") << 0 << with(takeResult(), "credit", QJsonValue::Undefined) << false << false << 0;
    // A refusal is an answer and leaves the player on the screen. An unreadable reply or an HTTP
    // error closes it on the first occurrence, with none of the retries that the draw request has.
    QTest::newRow("refused") << 0 << QJsonObject{{"status", false}, {"msg", "Take closed"}} << true << false << 0;
    QTest::newRow("unreadable") << 1 << QJsonObject{} << false << false << 0;
    QTest::newRow("HTTP 500") << 2 << QJsonObject{} << false << false << 0;
}

void RdDrawTest::takeReply()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, json);
    QFETCH(bool, stays);
    QFETCH(bool, taken);
    QFETCH(int, centre);
    Rd g;
    QVERIFY(g.enterWithPendingTake(30));
    QVERIFY(!g.board().isOpen());
    const Action actions[] = {Action::reply(json), Action::rawText("<html>"), Action::httpStatus(500)};
    g.fixture.server.script(QStringLiteral("take"), actions[kind]);
    QVERIFY(g.fixture.press(QStringLiteral("double_takeBtn")));
    // Pressed: off at once.
    QCOMPARE(g.board().takeButton().look(), 2);
    // With the handler gone, a second press cannot send a second take while the first is out.
    QVERIFY(!g.board().takeButton().has(scene::Event::Press));
    QVERIFY(g.fixture.settle());
    QCOMPARE(g.requests(QStringLiteral("take")), 1);
    QCOMPARE(g.showing(), stays);
    if (!stays)
        return;
    games::stepped::RiruriDeveva &d = g.game();
    QCOMPARE(d.board.takeActive, !taken);
    // The button stays off after a refusal as well, although the win is still pending.
    QCOMPARE(g.board().takeButton().look(), 2);
    QVERIFY(!g.board().takeButton().has(scene::Event::Press));
    const QString txtInfo = d.infoWindow().infoLine().text();
    if (!taken) {
        // A refused take shows the server's words; the win stays pending and the board locked.
        QCOMPARE(g.notification(), QStringLiteral("Take closed"));
        QCOMPARE(txtInfo, QStringLiteral("Take closed"));
        QVERIFY(!g.board().isOpen());
        return;
    }
    QCOMPARE(g.notification(), QStringLiteral("Win Added Successfully"));
    QCOMPARE(txtInfo, QStringLiteral("Win Added Successfully"));
    QCOMPARE(g.balance(), 1180.0);
    QCOMPARE(g.fixture.text(QStringLiteral("double_balance_txt")), QStringLiteral("1180.00"));
    // The text must come out as the exact 64-bit number.
    QCOMPARE(d.double_gamePlay, Q_INT64_C(9007199254740992));
    QCOMPARE(g.board().totalBet, 0.0);
    QCOMPARE(g.board().winText().text(), QStringLiteral("0"));
    QVERIFY(!g.board().winPopup().isVisible());
    QCOMPARE(d.double_pos_1, 0);
    QCOMPARE(d.double_pos_2, 7);
    QCOMPARE(d.elements().doubleCenter->look(), centre);
    // Results are shown with two digits, so 7 reads 07 here and in the double history, while the
    // single history shows the bare digit.
    QCOMPARE(d.elements().winTxt->text(), QStringLiteral("07"));
    QCOMPARE(g.fixture.text(QStringLiteral("Asingle_hst_0")), QStringLiteral("7"));
    QCOMPARE(g.fixture.text(QStringLiteral("double_hst_0")), QStringLiteral("07"));
    // The 14:06:00 of the reply is shown in the twelve-hour form.
    QCOMPARE(g.fixture.text(QStringLiteral("double_nextDraw_time1")), QStringLiteral("02:06 PM"));
    // With nearly 30 s left the take unlocks the board; a take accepted after the lock leaves it
    // closed, as aPeriodWithoutItsResult() shows.
    QVERIFY(g.board().isOpen());
    QCOMPARE(g.played(g.sounds().ticket1), 1);
    // No draw request follows a take.
    QCOMPARE(g.requests(QStringLiteral("win")), 0);
}

void RdDrawTest::resync_data()
{
    QTest::addColumn<int>("kind"); // 0 json, 1 raw text, 2 HTTP status
    // The reply gives the seconds already gone in the 60 s period, not those left: 25 means 35
    // left. The local clock stands at 30 when it asks.
    QTest::addColumn<QJsonValue>("seconds");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<int>("after"); // the seconds left on the tick after the reply
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("draws");

    QTest::newRow("server 35 left: 5 s behind, nothing") << 0 << QJsonValue(25) << true << 29 << 0 << 0;
    // This row and the next fix the limit: a local clock 9 s behind the server is left alone, 10 s
    // closes the screen.
    QTest::newRow("server 39 left: 9 s behind, nothing") << 0 << QJsonValue(21) << true << 29 << 0 << 0;
    QTest::newRow("server 40 left: 10 s behind closes") << 0 << QJsonValue(20) << false << 0 << 0 << 0;
    QTest::newRow("server 30 left: the clock restarts") << 0 << QJsonValue(30) << true << 29 << 0 << 0;
    // 60 - 40 = 20 left, and one tick later 19.
    QTest::newRow("server 20 left") << 0 << QJsonValue(40) << true << 19 << 0 << 0;
    QTest::newRow("server 11 left: the lock at once") << 0 << QJsonValue(49) << true << 10 << 1 << 0;
    // The jump from 30 to 5 passes over both milestones, so the lock and the draw request are both
    // made up for on the reply.
    QTest::newRow("server 5 left: the lock and the draw") << 0 << QJsonValue(55) << true << 4 << 1 << 1;
    QTest::newRow("as a numeric text") << 0 << QJsonValue("40") << true << 19 << 0 << 0;
    // A readable reply with a bad value closes the screen, while the HTTP error in the last row is
    // ignored and the clock runs on.
    QTest::newRow("unreadable seconds") << 0 << QJsonValue("soon") << false << 0 << 0 << 0;
    QTest::newRow("unreadable reply") << 1 << QJsonValue() << false << 0 << 0 << 0;
    QTest::newRow("a transport failure changes nothing") << 2 << QJsonValue() << true << 29 << 0 << 0;
}

void RdDrawTest::resync()
{
    QFETCH(int, kind);
    QFETCH(QJsonValue, seconds);
    QFETCH(bool, stays);
    QFETCH(int, after);
    QFETCH(int, bets);
    QFETCH(int, draws);
    Rd g;
    QVERIFY(g.enter(35));
    // Without a stake the lock would send no bet, and the bets column could not show whether the
    // lock took place.
    g.stake(g.board().doubleCell(12), 5);
    const Action actions[] = {Action::reply({{"status", true}, {"seconds", seconds}}), Action::rawText("?"),
                              Action::httpStatus(502)};
    g.fixture.server.script(QStringLiteral("time"), actions[kind]);
    QVERIFY(g.run(5000)); // to the tick that leaves 30
    QCOMPARE(g.requests(QStringLiteral("time")), 1);
    QCOMPARE(g.showing(), stays);
    if (!stays)
        return;
    // Checked before the next tick, so the bet and the draw request must come from the reply
    // itself and not from the clock reaching 11 or 5 later.
    QCOMPARE(g.requests(QStringLiteral("bet")), bets);
    QCOMPARE(g.requests(QStringLiteral("win")), draws);
    QVERIFY(g.run(1000));
    QCOMPARE(g.game().drawClock().time_remaining, after);
}

void RdDrawTest::closeStopsEverything()
{
    Rd g;
    QVERIFY(g.enter(8));
    QVERIFY(g.runTo(5)); // "wait": the poll delay runs
    QVERIFY(g.game().drawRequest().waiting());
    QVERIFY(g.fixture.press(QStringLiteral("close_double_small")));
    QVERIFY(g.inLobby());
    QVERIFY(!g.game().drawRequest().waiting());
    QVERIFY(!g.game().drawClock().running());
    const int before = g.gameCalls();
    // Longer than a period, so each milestone would have come round if the clock or the poll were
    // still alive.
    QVERIFY(g.run(65000, 500));
    QCOMPARE(g.gameCalls(), before);

    // Again, during the spin: no result step afterwards, and the next visit starts clean.
    Rd h;
    h.calls().setResultDelayMs(-6000);
    QVERIFY(h.enter(6));
    QVERIFY(h.runTo(1));
    // One second to the period end and then three into the spin, which is still turning.
    QVERIFY(h.run(4000));
    QVERIFY(h.game().round.spinning());
    const qint64 count = h.game().double_game_count;
    QVERIFY(h.fixture.press(QStringLiteral("close_double")));
    QVERIFY(h.inLobby());
    QVERIFY(!h.game().spinDriver().running());
    // Long enough for the spin to have reached its end had it gone on; the draw count must not
    // move.
    QVERIFY(h.run(10000, 500));
    QCOMPARE(h.game().double_game_count, count);
    QVERIFY(h.fixture.press(QStringLiteral("double_chance_btn")) && h.fixture.settle());
    QVERIFY(h.showing());
    const games::stepped::RdScene &e = h.game().elements();
    QVERIFY(!h.game().round.spinning());
    QVERIFY(!e.doubleSpinAnim->isVisible());
    QVERIFY(!e.doubleMid->isVisible());
    QCOMPARE(e.doubleCenter->look(), 1);
    // The new period is about 13 s old by now, which leaves some 47 s, well before the lock.
    QVERIFY(h.board().isOpen());
}

// A take accepted with 5 s or less left asks for no draw; its period ends without the result and
// sets the wait flag. The next period's draw milestone clears the flag before it asks, so its
// result is held for its own period end: the spins stay at the period ends and the board opens
// again with more than 11 s left, period after period.
void RdDrawTest::aPeriodWithoutItsResult()
{
    Rd g;
    // The server has each result 6 s before its period ends: a request at 5 s gets it at once.
    g.calls().setResultDelayMs(-6000);
    QVERIFY(g.enterWithPendingTake(20));
    // Runs past both the lock and the draw milestone with the take still pending.
    QVERIFY(g.runTo(4));
    QCOMPARE(g.requests(QStringLiteral("win")), 0); // no draw while the take is pending
    g.fixture.server.script(QStringLiteral("take"), Action::reply(takeResult(1180, 7)));
    QVERIFY(g.fixture.press(QStringLiteral("double_takeBtn")) && g.fixture.settle());
    QVERIFY(!g.game().board.takeActive);
    // Only 4 s are left, past the lock, so the accepted take does not open the board.
    QVERIFY(!g.board().isOpen());
    QVERIFY(g.runTo(1));
    QVERIFY(g.run(1000));
    QCOMPARE(g.requests(QStringLiteral("win")), 0);
    QVERIFY(g.game().rotationWait);
    QVERIFY(!g.game().round.spinning());
    // While the flag is set the countdown keeps its last value.
    QVERIFY(g.run(3000));
    QCOMPARE(g.fixture.text(QStringLiteral("min_txt")), QStringLiteral("00"));

    // Three periods in a row, because a flag left set would shift the spin from one period into
    // the next and might not show in the first.
    for (int period = 0; period < 3; ++period) {
        QVERIFY(g.runTo(5));
        QVERIFY2(!g.game().rotationWait, qPrintable(QString::number(period)));
        QVERIFY(g.game().round.resultIn());
        QVERIFY(!g.game().round.spinning()); // held for the period end
        QVERIFY(g.runTo(1));
        QVERIFY(!g.game().round.spinning());
        QVERIFY(g.run(1000));
        QVERIFY(g.game().round.spinning());
        // The spin is over within 9.5 s of the period end, so about 50 s remain for betting.
        QVERIFY(g.run(9500));
        QVERIFY(!g.game().round.spinning());
        // A losing draw: the board opens again with the period well ahead.
        QVERIFY(g.board().isOpen());
        QVERIFY(g.game().drawClock().time_remaining > 11);
        QCOMPARE(g.notification(), QStringLiteral("Place your bets."));
    }
}

// Supplies main(). The class is declared in a source file and has Q_OBJECT, so its moc output has
// to be included below.
QTEST_MAIN(RdDrawTest)
#include "tst_rd_draw.moc"
