// The Card 120 draw period against the development server on the manual clock: the bet with its
// JSON lists, the draw replies, the take, the resync, the countdown, the spin onto every name,
// the result, the bonus, the pending take under a late result, and two whole draws.
#include "games/stepped_players.h"

#include "devserver/c120_calls.h"
#include "devserver/draws.h"
#include "devserver/games.h"
#include "games/stepped/c120_groups.h"
#include "games/stepped/stepped_spin_tables.h"
#include "ui/info_window.h"
#include "ui/wheel_painters.h"

#include <QJsonArray>
#include <QJsonObject>

using devserver::Action;
using scene::Event;

namespace {

// The names of three server calls; the tests use them both to script a reply and to count the
// requests that arrived.
const QString kWin = QStringLiteral("win");
const QString kBet = QStringLiteral("bet");
const QString kTake = QStringLiteral("take");

// The default name splits into the andar code B2 (index 6) and the bahar card KH (index 11), which
// drawReplies checks. The count is a JSON number here, 2^53 - 1, still exact in a double. The
// third andar entry is empty on purpose, and a reply carrying it is still taken as a result.
QJsonObject drawResult(const QString &name = QStringLiteral("B2KH"), double win = 0, int bonus = 1)
{
    return {{"status", true},
            {"credit", 990.5},
            {"winNumber", name},
            {"game_play", 9007199254740991.0},
            {"next_draw", "2024-05-01 14:05:00"},
            {"winAmount", win},
            {"fortune_joker", bonus},
            {"double_history_andar", QJsonArray{"B2", "A1", ""}},
            {"double_history_bahar", QJsonArray{"KH", "JC", "QS"}},
            {"double_time", QJsonArray{"14:04:00", "14:03:00", "14:02:00"}}};
}

// Unlike the draw reply, the name comes under win_position and the count as text: 9007199254740992
// is 2^53, so the take test also shows that a text count reaches the 64-bit field unchanged.
QJsonObject takeReply(const QString &name = QStringLiteral("A4QD"))
{
    return {{"status", true},
            {"credit", 1234.56},
            {"win_position", name},
            {"game_play", "9007199254740992"},
            {"next_draw", "2024-05-01 14:06:00"},
            {"double_history_andar", QJsonArray{"A4", "B5"}},
            {"double_history_bahar", QJsonArray{"QD", "JS"}},
            {"double_time", QJsonArray{"14:05:00", "14:04:00"}},
            {"msg", "Win Added Successfully"}};
}

// Takes the object by value, so a test row can vary one key while the shared base reply stays as
// it was for the next row. Calls can be nested to change several keys.
QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &v)
{
    // An undefined value stands for a missing key, which the client treats differently from an
    // empty list: no double_time closes the game, while an empty one is accepted.
    if (v.isUndefined())
        o.remove(key);
    else
        o[key] = v;
    return o;
}

// Returns the first field of that name. The marker for a missing field differs from an empty
// string, so a test can tell a field that was not sent from one sent empty.
QString fieldOf(const devserver::Received &r, const QString &name)
{
    for (const auto &[k, v] : r.fields)
        if (k == name)
            return v;
    return QStringLiteral("<none>");
}

// The angle at rest of a wheel element, in 0..360.
double restOf(double degrees)
{
    // fmod keeps the sign of its input: 390 gives 30, but -30 stays -30 and needs the added turn
    // to become 330. Without this, two equal rest positions reached by different numbers of turns
    // would compare unequal.
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360 : a;
}

// The length of a whole spin, 277 clock steps, plus 40 ms so that the truncating division cannot
// stop short of the last step. At 30 steps a second this is 9233 + 40 = 9273 ms.
constexpr int kSpinMs = 277 * 1000 / platform::Clock::kStepsPerSecond + 40;

} // namespace

Q_DECLARE_METATYPE(QJsonObject)

class C120DrawTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void betBody();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row, so the two names must stay matched.
    void betReplies_data();
    void betReplies();
    void betReplyAfterTheCloseClearsTheMark();
    void drawReplies_data();
    void drawReplies();
    void drawFailures_data();
    void drawFailures();
    void take_data();
    void take();
    void resync_data();
    void resync();
    void countdownAndLock();
    void spinLandsOnEveryName();
    void spinLabelsComeFromTheSpinsName();
    void spinEnd_data();
    void spinEnd();
    void bonusDraw();
    void pendingTakeHoldsALateResult_data();
    void pendingTakeHoldsALateResult();
    void closingDuringASpin();
    void infoWindowOnTheScreen();
    void twoWholeDraws();
};

// Stakes are laid through the board's own controls, and the body that reached the server is then
// compared with lists built by hand. The total is 5 + 2 + 2 + 40 cells of 2 = 89, which leaves 911
// of 1000.
void C120DrawTest::betBody()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.board.coin(5).pressAndClick();
    fx.board.pair(0).pressAndClick();
    fx.board.coin(2).pressAndClick();
    fx.board.pair(119).pressAndClick();
    fx.board.single(3).pressAndClick();
    fx.group(QStringLiteral("allq")).pressAndClick(); // 40 cells of 2; its own value is not sent
    // Drops the requests made while entering, so the counts below start from the purchase.
    fx.f.server.clearReceived();
    fx.board.buyButton().trigger(Event::Press);
    QVERIFY(!fx.board.isOpen());
    // The flag is up while the reply is outstanding and must be read before settle() lets the
    // reply in, which takes it down again.
    QVERIFY(fx.game.card120_buy_send);
    QVERIFY(fx.f.settle());
    const auto bets = fx.f.requests(kBet);
    QCOMPARE(bets.size(), 1);
    // Both lists are sent at full length with zeros for the empty cells, because the position in
    // the list is what identifies the cell.
    QList<double> pairs(120, 0.0), singles(12, 0.0);
    pairs[0] = 5;
    pairs[119] = 2;
    // The Q cards are bahar indices 4 to 7, combined with all ten andar codes. Adding rather than
    // assigning keeps any stake already laid on the same cell.
    for (int a = 0; a < 10; ++a)
        for (int b = 4; b < 8; ++b)
            pairs[games::stepped::c120::pairIndex(a, b)] += 2;
    singles[3] = 2;
    // Formats whole numbers without decimals or spaces, so 5.0 becomes 5 and the list starts [5,0,
    // exactly as the client must write it.
    auto json = [](const QList<double> &l) {
        QStringList parts;
        for (double v : l)
            parts << QString::number(v);
        return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(',')));
    };
    const devserver::Received &r = bets[0];
    QCOMPARE(fieldOf(r, QStringLiteral("double_bets")), json(pairs));
    QCOMPARE(fieldOf(r, QStringLiteral("single_bets")), json(singles));
    QCOMPARE(fieldOf(r, QStringLiteral("print_stat")), QStringLiteral("1"));
    QCOMPARE(fieldOf(r, QStringLiteral("game_id")), QStringLiteral("93"));
    QCOMPARE(fieldOf(r, QStringLiteral("dev")), QStringLiteral("2"));
    QCOMPARE(fieldOf(r, QStringLiteral("uid")), QString::number(fx.f.client->session.uid));
    QCOMPARE(fieldOf(r, QStringLiteral("total_bet")), QStringLiteral("89"));
    QCOMPARE(fieldOf(r, QStringLiteral("current_balance")), QStringLiteral("911"));
    // The bet carries no draw count, although the replies do; the marker from fieldOf shows that
    // the field is absent, not empty.
    QCOMPARE(fieldOf(r, QStringLiteral("game_play")), QStringLiteral("<none>"));
    // The brackets and commas travel intact.
    QVERIFY(r.body.contains("double_bets=%5B5%2C0%2C"));
    // Accepted: the mark, the text, the ticket sound; the server charged exactly the stakes.
    QVERIFY(!fx.game.card120_buy_send);
    QVERIFY(fx.game.card120_board.alreadyPlacedBet);
    QVERIFY(
        fx.text(QStringLiteral("card120_info_txt")).startsWith(QStringLiteral("Your Bet has been Accepted. Id: 5")));
    QCOMPARE(fx.played(fx.sounds().ticket1), 1);
    // Calls the send path directly instead of through the control. The request log has not been
    // cleared since the purchase, so a count still at 1 means nothing more was sent.
    QCOMPARE(fx.f.server.balance(ClientFixture::kUser), 911.0);
    // Neither the buy control nor the lock sends the stakes again.
    fx.game.card120betPlace_fn();
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.f.requests(kBet).size(), 1);
}

// Acceptance needs a boolean true and an id: true as text, the number 1 and a missing id all end
// in the lobby. The draw and take replies are more lenient and accept 1. "Expired" is the one
// refusal here that leads to the login screen.
void C120DrawTest::betReplies_data()
{
    QTest::addColumn<int>("kind"); // 0 JSON, 1 raw text, 2 dropped connection, 3 HTTP status
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("info");
    const int game = int(context::ScreenId::Card120), lobby = int(context::ScreenId::Lobby),
              login = int(context::ScreenId::Login);
    QTest::newRow("accepted, numeric id") << 0 << QJsonObject{{"status", true}, {"unique_id", 77}} << QByteArray()
                                          << game << "Your Bet has been Accepted. Id: 77";
    QTest::newRow("accepted, text id") << 0 << QJsonObject{{"status", true}, {"unique_id", "A-9"}} << QByteArray()
                                       << game << "Your Bet has been Accepted. Id: A-9";
    QTest::newRow("accepted without an id") << 0 << QJsonObject{{"status", true}} << QByteArray() << lobby << "";
    QTest::newRow("Expired") << 0 << QJsonObject{{"status", false}, {"msg", "Expired"}} << QByteArray() << login << "";
    QTest::newRow("refused") << 0 << QJsonObject{{"status", false}, {"msg", "Low balance"}} << QByteArray() << lobby
                             << "";
    QTest::newRow("status as text") << 0 << QJsonObject{{"status", "true"}, {"unique_id", 1}} << QByteArray() << lobby
                                    << "";
    QTest::newRow("status 1") << 0 << QJsonObject{{"status", 1}, {"unique_id", 1}} << QByteArray() << lobby << "";
    QTest::newRow("unreadable") << 1 << QJsonObject() << QByteArray("<html>") << lobby << "";
    QTest::newRow("dropped") << 2 << QJsonObject() << QByteArray() << lobby << "";
    QTest::newRow("HTTP 500") << 3 << QJsonObject() << QByteArray() << lobby << "";
}

// Sends one bet for each row and checks which screen it leaves the player on. The in-flight flag
// must be down in every case, while the placed mark goes with staying in the game.
void C120DrawTest::betReplies()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, reply);
    QFETCH(QByteArray, raw);
    QFETCH(int, screen);
    QFETCH(QString, info);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.board.pair(50).pressAndClick();
    // All four actions are built for each row and kind picks one by position, so this order must
    // match the numbering in the data slot. Columns a row does not use hold empty defaults.
    const Action actions[] = {Action::reply(reply), Action::rawText(raw), Action::drop(), Action::httpStatus(500)};
    fx.f.server.script(kBet, actions[kind]);
    fx.board.buyButton().trigger(Event::Press);
    QVERIFY(fx.f.settle());
    QCOMPARE(int(fx.f.client->current()), screen);
    QVERIFY(!fx.game.card120_buy_send);
    QCOMPARE(fx.game.card120_board.alreadyPlacedBet, screen == int(context::ScreenId::Card120));
    if (screen == int(context::ScreenId::Card120))
        QCOMPARE(fx.text(QStringLiteral("card120_info_txt")), info);
    // Whatever the outcome, the clock of a left game is stopped.
    if (screen != int(context::ScreenId::Card120))
        QVERIFY(!fx.game.drawClock().running());
}

// Leaving the game does not cancel a bet that is under way. The reply that comes later must take
// the in-flight flag down without setting the placed mark or moving the player off the lobby.
void C120DrawTest::betReplyAfterTheCloseClearsTheMark()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.board.pair(50).pressAndClick();
    fx.f.server.script(kBet, Action::delay(2000));
    fx.board.buyButton().trigger(Event::Press);
    // The bet has to be on the server before the game is closed; otherwise this would test a
    // request that was never sent.
    QVERIFY(fx.f.arrived(kBet));
    QVERIFY(fx.f.press(QStringLiteral("close_ace")));
    QVERIFY(fx.f.client->showing(context::ScreenId::Lobby));
    QVERIFY(fx.game.card120_buy_send);
    // Goes 100 ms past the scripted delay of 2000 ms, so the held reply is released.
    fx.f.clock.advance(2100);
    QVERIFY(fx.f.settle());
    QVERIFY(!fx.game.card120_buy_send);
    QVERIFY(!fx.game.card120_board.alreadyPlacedBet);
    QVERIFY(fx.f.client->showing(context::ScreenId::Lobby));
}

// A reply that claims a result but has a bad field closes the game, as does a refusal with "fail".
// Other refusals and unknown statuses change nothing, and "wait" leads to polling.
void C120DrawTest::drawReplies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("histories"); // replaced
    QTest::addColumn<int>("requests");   // after 3 s
    const QJsonObject ok = drawResult();
    // One request is the reply under test. The "wait" row expects 4: the first request and one
    // repeat in each of the next three seconds.
    QTest::newRow("result") << ok << true << true << true << 1;
    QTest::newRow("status 1") << with(ok, "status", 1) << true << true << true << 1;
    // The other two lists still hold entries here, yet they are ignored: the time list alone
    // decides whether the histories are replaced.
    QTest::newRow("empty times keep the histories")
        << with(ok, "double_time", QJsonArray()) << true << true << false << 1;
    QTest::newRow("empty times, no other lists")
        << with(with(with(ok, "double_time", QJsonArray()), "double_history_andar", QJsonValue::Undefined),
                "double_history_bahar", QJsonValue::Undefined)
        << true << true << false << 1;
    QTest::newRow("no times") << with(ok, "double_time", QJsonValue::Undefined) << false << false << false << 1;
    QTest::newRow("unknown code") << with(ok, "winNumber", "A6JC") << false << false << false << 1;
    // The andar code must come first. KHB2 holds two known halves in the wrong order and is
    // refused, though the screen itself shows the name in that order.
    QTest::newRow("halves swapped") << with(ok, "winNumber", "KHB2") << false << false << false << 1;
    QTest::newRow("name as a number") << with(ok, "winNumber", 17) << false << false << false << 1;
    QTest::newRow("unknown history card")
        << with(ok, "double_history_bahar", QJsonArray{"KH", "ZZ"}) << false << false << false << 1;
    // This row and the next bracket the accepted bonus: 0 and 11 are refused, while the base reply
    // with 1 passes.
    QTest::newRow("bonus 0") << with(ok, "fortune_joker", 0) << false << false << false << 1;
    QTest::newRow("bonus above the looks") << with(ok, "fortune_joker", 11) << false << false << false << 1;
    QTest::newRow("negative win") << with(ok, "winAmount", -1) << false << false << false << 1;
    QTest::newRow("fail") << QJsonObject{{"status", false}, {"msg", "fail"}} << false << false << false << 1;
    QTest::newRow("refused otherwise") << QJsonObject{{"status", false}, {"msg", "busy"}} << true << false << false
                                       << 1;
    QTest::newRow("refused without msg") << QJsonObject{{"status", false}} << true << false << false << 1;
    QTest::newRow("another status") << QJsonObject{{"status", "later"}} << true << false << false << 1;
    QTest::newRow("wait") << QJsonObject{{"status", "wait"}} << true << false << false << 4;
}

// Asks for a draw directly, outside the countdown, and compares the game's state with the row. A
// result is only stored at this point; the wheels do not move until something starts the spin.
void C120DrawTest::drawReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, stays);
    QFETCH(bool, result);
    QFETCH(bool, histories);
    QFETCH(int, requests);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    // The history and balance on entry are kept for comparison, because the rows without a result
    // must leave both as they were.
    const QStringList before = fx.game.card120_history_time;
    const double money = fx.balance();
    // The script must answer repeatedly, as the "wait" row makes four requests and needs the same
    // reply each time. It is removed at the end of the test.
    fx.f.server.script(kWin, Action::reply(reply), 0);
    fx.f.server.clearReceived();
    fx.game.access_card120_win_value();
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.f.client->showing(context::ScreenId::Card120), stays);
    QCOMPARE(fx.game.round.resultIn(), result);
    if (result) {
        QCOMPARE(fx.balance(), 990.5);
        QCOMPARE(fx.game.card120_win_position, QStringLiteral("B2KH"));
        QCOMPARE(fx.game.card120_pos_1, QStringLiteral("B2"));
        QCOMPARE(fx.game.card120_pos_2, QStringLiteral("KH"));
        QCOMPARE(fx.game.card120_winindex1, 6);
        QCOMPARE(fx.game.card120_winindex2, 11);
        QCOMPARE(fx.game.card120_game_count, Q_INT64_C(9007199254740991));
        // Only the time of day is kept: "2024-05-01 14:05:00" becomes "14:05:00".
        QCOMPARE(fx.game.next_draw_time, QStringLiteral("14:05:00"));
        QCOMPARE(fx.game.card120_center_position, 1);
        // No spin without the wait flag: the period end starts it.
        QVERIFY(!fx.game.round.spinning());
    } else if (stays) {
        QCOMPARE(fx.balance(), money);
    }
    const QStringList replaced{"14:04:00", "14:03:00", "14:02:00"};
    QCOMPARE(fx.game.card120_history_time, histories ? replaced : before);
    // Only "wait" asks again, once a second; a refusal without "fail" lets the clock run on.
    QVERIFY(fx.run(3050, 25));
    QCOMPARE(fx.f.requests(kWin).size(), requests);
    fx.f.server.clearScripts();
}

void C120DrawTest::drawFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("stays");
    QTest::newRow("four failures, then the result") << 4 << true;
    QTest::newRow("five failures close") << 5 << false;
}

// Scripts a run of dropped connections followed by a good reply and checks on which failure the
// game gives up.
void C120DrawTest::drawFailures()
{
    QFETCH(int, failures);
    QFETCH(bool, stays);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.f.server.script(kWin, Action::drop(), failures);
    // Queued behind the drops, so it is used once they have run out. With five failures the game
    // has closed before reaching it.
    fx.f.server.script(kWin, Action::reply(drawResult()));
    fx.f.server.clearReceived();
    // Fixes the retry budget so the rows do not depend on what entering the game left in it. With
    // 5, the fourth failure still leaves one attempt and the fifth closes the game.
    fx.game.drawRequest().attempts = 5;
    fx.game.access_card120_win_value();
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.f.client->showing(context::ScreenId::Card120), stays);
    // Both rows come to five requests: four drops and a result, or five drops.
    QCOMPARE(fx.f.requests(kWin).size(), stays ? failures + 1 : failures);
    QCOMPARE(fx.game.round.resultIn(), stays);
    fx.f.server.clearScripts();
}

// The rows at 12 and 11 seconds sit on either side of the limit for reopening the board: with 11
// or less the win is credited but betting stays closed.
void C120DrawTest::take_data()
{
    QTest::addColumn<int>("kind"); // 0 JSON, 1 raw, 2 dropped
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("outcome"); // 0 taken, 1 refused, 2 closed, 3 nothing
    const QJsonObject ok = takeReply();
    QTest::newRow("taken, 40 s") << 0 << ok << 40 << 0;
    QTest::newRow("taken, 12 s") << 0 << ok << 12 << 0;
    QTest::newRow("taken, 11 s") << 0 << ok << 11 << 0;
    QTest::newRow("taken, 3 s") << 0 << ok << 3 << 0;
    QTest::newRow("taken, status 1") << 0 << with(ok, "status", 1) << 40 << 0;
    QTest::newRow("refused") << 0 << QJsonObject{{"status", false}, {"msg", "No win to take"}} << 40 << 1;
    QTest::newRow("unknown name") << 0 << with(ok, "win_position", "A1J") << 40 << 2;
    QTest::newRow("unknown history code") << 0 << with(ok, "double_history_andar", QJsonArray{"A4", "X"}) << 40 << 2;
    QTest::newRow("no times") << 0 << with(ok, "double_time", QJsonValue::Undefined) << 40 << 2;
    QTest::newRow("unreadable") << 1 << QJsonObject() << 40 << 2;
    QTest::newRow("dropped") << 2 << QJsonObject() << 40 << 2;
    // An unknown status neither pays nor closes: the take stays pending with the stakes on the
    // board, and the control stays off as after the press.
    QTest::newRow("another status") << 0 << QJsonObject{{"status", "later"}} << 40 << 3;
}

// Restores an unclaimed win, presses the take control and follows each of the four outcomes. The
// early returns matter because the later checks hold for a successful take alone.
void C120DrawTest::take()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, reply);
    QFETCH(int, seconds);
    QFETCH(int, outcome);
    C120Fixture fx;
    QVERIFY(fx.enter());
    // An entry with stakes sent and a win not taken.
    fx.game.card120_totalLast_bet = 10;
    // setup() rebuilds the board from these fields. A single entry of 10 fills cell 0, which the
    // outcomes without a payment check again to show that the stake survived.
    fx.game.card120_double_bets = {10};
    fx.game.card120_take = 500;
    // The clock has to stand still before the seconds are set, or the countdown would move the
    // value away from the one the row is testing.
    fx.game.drawClock().stop();
    fx.game.drawClock().time_remaining = seconds;
    fx.game.setup();
    QVERIFY(fx.game.card120_board.takeActive);
    QCOMPARE(fx.text(QStringLiteral("card120_total_win_txt")), QStringLiteral("500"));
    const Action actions[] = {Action::reply(reply), Action::rawText("{"), Action::drop()};
    fx.f.server.script(kTake, actions[kind]);
    fx.f.server.clearReceived();
    fx.f.sound.clear();
    QVERIFY(fx.f.press(QStringLiteral("take_120")));
    // The press puts the control off at once.
    QCOMPARE(fx.el(QStringLiteral("take_120"))->look(), 2);
    QVERIFY(!fx.el(QStringLiteral("take_120"))->has(Event::Press));
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.f.requests(kTake).size(), 1);
    QCOMPARE(fx.f.client->showing(context::ScreenId::Card120), outcome != 2);
    // The game has been left, so there is no board state to check.
    if (outcome == 2)
        return;
    QCOMPARE(fx.game.card120_board.takeActive, outcome != 0);
    // The control stays off even after a refusal, when the take itself is still pending.
    QCOMPARE(fx.el(QStringLiteral("take_120"))->has(Event::Press), false);
    if (outcome == 1) {
        QCOMPARE(fx.text(QStringLiteral("card120_info_txt")), QStringLiteral("No win to take"));
        QCOMPARE(fx.board.pair(0).value, 10.0);
        return;
    }
    if (outcome == 3) {
        QCOMPARE(fx.board.pair(0).value, 10.0);
        return;
    }
    // The same limit as the lock in the countdown: at 11 seconds bets are closed, so a take at
    // that moment must not open them again.
    const bool opens = seconds > 11;
    QCOMPARE(fx.balance(), 1234.56);
    QCOMPARE(fx.text(QStringLiteral("card120_balance_txt")), QStringLiteral("1234.56"));
    QCOMPARE(fx.game.card120_win_position, QStringLiteral("A4QD"));
    QCOMPARE(fx.game.card120_game_count, Q_INT64_C(9007199254740992));
    QCOMPARE(fx.game.next_draw_time, QStringLiteral("14:06:00"));
    QCOMPARE(fx.game.card120_history_bahar, (QStringList{"QD", "JS"}));
    // The wheels rest on the taken name, the markers name it, the history shows two rows.
    QCOMPARE(restOf(fx.game.elements().wheel1_120->angle()), restOf(games::stepped::card120_wheel1_lastpos[5]));
    QCOMPARE(restOf(fx.game.elements().wheel2_120->angle()), restOf(games::stepped::card120_wheel2_lastpos[3]));
    QCOMPARE(fx.game.elements().midTxt->text(), QStringLiteral("QD"));
    QCOMPARE(fx.game.elements().bottomTxt->text(), QStringLiteral("A4"));
    QVERIFY(fx.el(QStringLiteral("card120_his1"))->isVisible());
    QVERIFY(!fx.el(QStringLiteral("card120_his2"))->isVisible());
    // A history look is the code's index plus one: B5 has index 9 and shows look 10.
    QCOMPARE(fx.el(QStringLiteral("card120_his1"))->look(), 10); // B5
    // Board cleared, marks off, texts reset.
    QCOMPARE(fx.sumOfCells(), 0.0);
    QVERIFY(!fx.game.card120_board.alreadyPlacedBet);
    QVERIFY(!fx.game.card120_buy_send);
    QCOMPARE(fx.text(QStringLiteral("card120_total_bet_txt")), QStringLiteral("0"));
    QCOMPARE(fx.text(QStringLiteral("card120_total_win_txt")), QString());
    QVERIFY(!fx.el(QStringLiteral("card120_win_popup"))->isVisible());
    QCOMPARE(fx.played(fx.sounds().ticket1), 1);
    QCOMPARE(fx.board.isOpen(), opens);
    QCOMPARE(fx.played(fx.sounds().place_your_bets), opens ? 1 : 0);
    // When the board opens, its invitation replaces the server's message; when it stays closed,
    // the message remains.
    QCOMPARE(fx.text(QStringLiteral("card120_info_txt")),
             opens ? QStringLiteral("Place your bets.") : QStringLiteral("Win Added Successfully"));
    // No draw request follows the take.
    QCOMPARE(fx.f.requests(kWin).size(), 0);
}

// The client is at 30 seconds when it asks. A server value of 30 or less is adopted, 35 and 39 are
// left alone, and 40 closes the game. A dropped request is tolerated, but a reply without the
// seconds is not.
void C120DrawTest::resync_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("left"); // seconds the clock runs with afterwards (-1: unchanged)
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("drawRequests");
    const int game = int(context::ScreenId::Card120), lobby = int(context::ScreenId::Lobby);
    // The server reports the seconds gone in a 60-second period, not those left: 25 means 35 left,
    // and 55 means 5.
    auto seconds = [](int s) { return QJsonObject{{"status", true}, {"seconds", s}}; };
    QTest::newRow("server 35") << seconds(25) << false << game << -1 << false << 0;
    QTest::newRow("server 39") << seconds(21) << false << game << -1 << false << 0;
    QTest::newRow("server 40 closes") << seconds(20) << false << lobby << -1 << false << 0;
    QTest::newRow("server 30 restarts") << seconds(30) << false << game << 30 << false << 0;
    QTest::newRow("server 20") << seconds(40) << false << game << 20 << false << 0;
    // A jump can skip the moments when the lock and the draw request normally happen, so both must
    // be caught up at once: 11 left locks the board, and 5 left also asks for the draw.
    QTest::newRow("server 11: the lock at once") << seconds(49) << false << game << 11 << true << 0;
    QTest::newRow("server 5: lock and draw") << seconds(55) << false << game << 5 << true << 1;
    QTest::newRow("unreadable") << QJsonObject{{"status", true}} << false << lobby << -1 << false << 0;
    QTest::newRow("dropped") << QJsonObject() << true << game << -1 << false << 0;
}

// Runs the real countdown to the point where the time is requested and then compares both clock
// values with the row.
void C120DrawTest::resync()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, dropped);
    QFETCH(int, screen);
    QFETCH(int, left);
    QFETCH(bool, locked);
    QFETCH(int, drawRequests);
    C120Fixture fx;
    QVERIFY(fx.enter());
    QCOMPARE(fx.game.drawClock().time_left, 51); // 14:03:09: nine seconds into the period
    fx.f.server.script(QStringLiteral("time"), dropped ? Action::drop() : Action::reply(reply));
    fx.f.server.clearReceived();
    // 21 ticks bring the clock to 30 seconds left, where the resync is asked.
    fx.f.clock.advance(21000);
    // Checked before settle(), while the reply has not yet been handled, so this is the client's
    // own count: 51 - 21 = 30.
    QCOMPARE(fx.game.drawClock().time_remaining, 30);
    QVERIFY(fx.f.arrived(QStringLiteral("time")));
    const auto asked = fx.f.requests(QStringLiteral("time"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].fields.size(), 1);
    QCOMPARE(fieldOf(asked[0], QStringLiteral("game_id")), QStringLiteral("93"));
    QVERIFY(fx.f.settle());
    QCOMPARE(int(fx.f.client->current()), screen);
    if (screen != int(context::ScreenId::Card120))
        return;
    // time_left is the value the clock was started with and time_remaining is what is left of it.
    // An ignored reply keeps 51 and 30, while a restart makes both the server's value.
    QCOMPARE(fx.game.drawClock().time_left, left < 0 ? 51 : left);
    QCOMPARE(fx.game.drawClock().time_remaining, left < 0 ? 30 : left);
    QCOMPARE(!fx.board.isOpen(), locked);
    QCOMPARE(fx.f.requests(kWin).size(), drawRequests);
}

// Follows one period from 51 seconds to past its end, with the server answering "wait" throughout,
// so that the lock, the warning colour, the ticking and the late spin are seen in order.
void C120DrawTest::countdownAndLock()
{
    C120Fixture fx;
    QVERIFY(fx.enter());
    auto *clock =
        scene::findAs<scene::TextField>(fx.el(QStringLiteral("card120_dial")), QStringLiteral("card120_time_txt"));
    QCOMPARE(clock->text(), QStringLiteral("00 : 51"));
    // Without this script the server could deliver a result in time, and the period would end in a
    // spin instead of the waiting state.
    fx.f.server.script(kWin, Action::reply({{"status", "wait"}}), 0);
    fx.f.sound.clear();
    QVERIFY(fx.run(40000, 250)); // to 11 seconds left
    QCOMPARE(clock->text(), QStringLiteral("00 : 11"));
    QCOMPARE(clock->color(), QColor(0xFF, 0xFF, 0xFF));
    // The lock with nothing staked: the voice and the line.
    QVERIFY(!fx.board.isOpen());
    QCOMPARE(fx.played(fx.sounds().no_more_bets), 1);
    QCOMPARE(fx.text(QStringLiteral("card120_info_txt")), QStringLiteral("No more bets."));
    QCOMPARE(fx.f.requests(kBet).size(), 0);
    QVERIFY(fx.run(1000, 250));
    // The red colour starts at 10 but the tick sound at 9, so the two limits are checked one
    // second apart.
    QCOMPARE(clock->text(), QStringLiteral("00 : 10"));
    QCOMPARE(clock->color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(fx.played(fx.sounds().tripple_snd), 0);
    QVERIFY(fx.run(1000, 250));
    QCOMPARE(clock->text(), QStringLiteral("00 : 09"));
    QCOMPARE(fx.played(fx.sounds().tripple_snd), 1);
    // The draw is asked at 5 and polled on "wait"; the period ends without its result, and the
    // countdown goes on counting while the period waits.
    QVERIFY(fx.run(9000, 250));
    QVERIFY(fx.game.rotationWait);
    QCOMPARE(clock->text(), QStringLiteral("00 : 00"));
    // One tick for each second shown from 09 down to 00, which makes ten.
    QCOMPARE(fx.played(fx.sounds().tripple_snd), 10);
    // One request at 5 seconds left and one a second from then on gives about six; the looser
    // limit allows for replies still under way.
    QVERIFY(fx.f.requests(kWin).size() >= 5);
    QVERIFY(fx.run(1000, 250));
    QCOMPARE(clock->text(), QStringLiteral("00 : 59"));
    QCOMPARE(clock->color(), QColor(0xFF, 0xFF, 0xFF));
    // The late result spins at once.
    fx.f.server.clearScripts();
    fx.f.server.script(kWin, Action::reply(drawResult()), 0);
    // Slightly more than one polling interval, so the next repeat picks up the new reply.
    QVERIFY(fx.run(1100, 100));
    QVERIFY(fx.game.round.spinning());
    QVERIFY(!fx.game.rotationWait);
    fx.f.server.clearScripts();
}

// Spins onto each of the 120 names with the indices set directly, without the server. The same
// game is reused, so every spin also starts from where the last one left the wheels.
void C120DrawTest::spinLandsOnEveryName()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    const games::stepped::c120::Scene &s = fx.game.elements();
    // The painted faces are needed because matching the angle table is not enough: the name drawn
    // under the pointer must also be the right one.
    const ui::theme::WheelFace cards =
        ui::theme::cardWheelFace(games::stepped::card120_wheel1_lastpos, games::stepped::Array_120Card_bahar_names);
    const ui::theme::WheelFace codes =
        ui::theme::codeWheelFace(games::stepped::card120_wheel2_lastpos, games::stepped::Array_120Card_andar_names);
    for (const QString &name : games::stepped::c120::cardNames120()) {
        const auto parsed = games::stepped::parseCard120Name(name);
        QVERIFY(parsed);
        fx.game.card120_winindex1 = parsed->andar;
        fx.game.card120_winindex2 = parsed->bahar;
        // Without a win the spin ends with no pending take, which would otherwise carry over into
        // the next name.
        fx.game.card120_board.winAmount = 0;
        fx.game.card120_center_position = 1;
        const qint64 count = fx.game.card120_game_count;
        fx.f.sound.clear();
        fx.game.rotate_card120_wheel_fn();
        QVERIFY(fx.game.round.spinning());
        // The labels of the previous name must be gone as soon as the wheels move, or the old
        // result would be shown during the new spin.
        QVERIFY(!s.doubleMid->isVisible() && !s.doubleBottom->isVisible() && !s.wheel_arrow1->isVisible());
        QVERIFY(s.card120_bonus_anim->isVisible());
        QCOMPARE(fx.played(fx.sounds().doubel_drum6), 1);
        QCOMPARE(fx.f.client->rotationtime_setter, 130);
        // Wheel 1 rests at slow step 121 (step 247), its marker half a second later.
        fx.f.clock.advance(247 * 1000 / 30 + 10);
        QCOMPARE(fx.played(fx.sounds().cling_snd), 1);
        QCOMPARE(s.midTxt->text(), games::stepped::Array_120Card_bahar_names[parsed->bahar].toString());
        // The rest of the spin, so that both advances together make exactly kSpinMs: 8243 + 1030 =
        // 9273 ms.
        fx.f.clock.advance(kSpinMs - 247 * 1000 / 30 - 10);
        QVERIFY2(!fx.game.round.spinning(), qPrintable(name));
        QVERIFY(s.doubleMid->isVisible());
        QCOMPARE(fx.played(fx.sounds().cling_snd), 2);
        QCOMPARE(fx.f.sound.stopAlls(), 1);
        const double w1 = restOf(s.wheel1_120->angle()), w2 = restOf(s.wheel2_120->angle());
        QCOMPARE(w1, restOf(games::stepped::card120_wheel1_lastpos[parsed->bahar]));
        QCOMPARE(w2, restOf(games::stepped::card120_wheel2_lastpos[parsed->andar]));
        // Looks up the sector that the painter puts under the pointer at this angle. This catches
        // a table and a painted face that no longer agree, which the two comparisons above cannot
        // see.
        QVERIFY2(ui::theme::sectorUnderPointer(cards, w1) == parsed->bahar, qPrintable(name));
        QVERIFY2(ui::theme::sectorUnderPointer(codes, w2) == parsed->andar, qPrintable(name));
        // The shown name has its halves swapped: B2KH is displayed as KHB2.
        QCOMPARE(s.winText->text(), name.mid(2) + name.left(2));
        QCOMPARE(s.bottomTxt->text(), name.left(2));
        QCOMPARE(s.midTxt->text(), name.mid(2));
        QVERIFY(s.card120_Center->isVisible());
        QCOMPARE(s.card120_Center->look(), 2);
        QVERIFY(!s.card120_bonus_anim->isVisible());
        // The game counts the draw itself at the spin end, as no reply has brought a new number in
        // this test.
        QCOMPARE(fx.game.card120_game_count, count + 1);
        QCOMPARE(fx.text(QStringLiteral("card120_unique_id_txt")), QString::number(count + 1));
        QVERIFY(!s.doubleBottom->isVisible());
        // The lower marker and the arrow follow about half a second after the spin end, so they
        // are still hidden just before this advance.
        fx.f.clock.advance(520);
        QVERIFY(s.doubleBottom->isVisible() && s.wheel_arrow1->isVisible());
    }
}

// A spin must finish with the name it started on, even if the stored indices change under it.
// Otherwise the labels would name a different result from the one the wheels stop at.
void C120DrawTest::spinLabelsComeFromTheSpinsName()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.game.card120_winindex1 = 0; // A1
    fx.game.card120_winindex2 = 0; // JC
    fx.game.rotate_card120_wheel_fn();
    fx.f.clock.advance(3000);
    // The value starts at 130 and has changed by now, so it serves as a sign of progress: a
    // restarted spin would put it back.
    const int fast = fx.f.client->rotationtime_setter;
    QVERIFY(fast > 4 && fast < 130);
    // A draw reply in the middle of the spin brings another name; a second spin does not start.
    fx.f.server.script(kWin, Action::reply(drawResult(QStringLiteral("B5KH"))));
    // With this flag up a result would normally start a spin at once, so the running spin is the
    // one thing that can prevent it here.
    fx.game.rotationWait = true;
    fx.game.access_card120_win_value();
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.game.card120_winindex1, 9);
    QCOMPARE(fx.f.client->rotationtime_setter, fast); // not restarted
    fx.f.clock.advance(kSpinMs);
    const games::stepped::c120::Scene &s = fx.game.elements();
    QVERIFY(!fx.game.round.spinning());
    QCOMPARE(s.winText->text(), QStringLiteral("JCA1"));
    QCOMPARE(s.midTxt->text(), QStringLiteral("JC"));
    QCOMPARE(s.bottomTxt->text(), QStringLiteral("A1"));
    // Index 0 rests at angle 0 on both wheels, so the wheels as well as the labels belong to A1
    // and JC.
    QCOMPARE(restOf(s.wheel1_120->angle()), 0.0);
    QCOMPARE(restOf(s.wheel2_120->angle()), 0.0);
}

void C120DrawTest::spinEnd_data()
{
    QTest::addColumn<double>("win");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("open");
    QTest::newRow("no win, 40 s") << 0.0 << 40 << true;
    QTest::newRow("no win, 12 s") << 0.0 << 12 << true;
    QTest::newRow("no win, 11 s") << 0.0 << 11 << false;
    QTest::newRow("no win, 8 s") << 0.0 << 8 << false;
    QTest::newRow("a win, 40 s") << 250.0 << 40 << false;
}

// Sets up a board with stakes placed and runs one spin to its end. A win keeps the stakes and
// waits for the take, while a loss clears them and opens the board if enough time is left.
void C120DrawTest::spinEnd()
{
    QFETCH(double, win);
    QFETCH(int, seconds);
    QFETCH(bool, open);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    // All twelve cards with code A2, so cells 12 to 23 with 2 on each, 24 in total.
    fx.group(QStringLiteral("alla2")).pressAndClick();
    fx.game.card120_board.alreadyPlacedBet = true;
    fx.board.remove_card120_betting();
    fx.game.card120_history_time = {"14:04:00"};
    fx.game.card120_history_andar = {"B1"};
    fx.game.card120_history_bahar = {"QS"};
    fx.game.card120_winindex1 = 1;
    fx.game.card120_winindex2 = 6;
    fx.game.card120_board.winAmount = win;
    fx.game.card120_center_position = 1;
    // The rows expect this value to decide the opening when the spin is over: 12 opens the board
    // and 11 does not.
    fx.game.drawClock().time_remaining = seconds;
    fx.game.rotate_card120_wheel_fn();
    // Cleared after the start, so the sounds counted below belong to the spin's course and end.
    fx.f.sound.clear();
    fx.f.clock.advance(kSpinMs);
    QVERIFY(!fx.game.round.spinning());
    QCOMPARE(fx.board.isOpen(), open);
    QCOMPARE(fx.text(QStringLiteral("card120_total_win_txt")), ui::plainNumber(win));
    auto *popup = fx.el(QStringLiteral("card120_win_popup"));
    if (win > 0) {
        // The pending take: pop-up played from look 2, the win sound, stakes kept, take armed.
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->look(), 2);
        QCOMPARE(fx.text(QStringLiteral("win_txt")), QStringLiteral("250"));
        QCOMPARE(fx.played(fx.sounds().winsnd), 1);
        QVERIFY(fx.game.card120_board.takeActive);
        QCOMPARE(fx.el(QStringLiteral("take_120"))->look(), 1);
        QVERIFY(fx.el(QStringLiteral("take_120"))->has(Event::Press));
        QCOMPARE(fx.game.card120_board.totalBet, 24.0);
        QVERIFY(fx.game.card120_board.alreadyPlacedBet);
        fx.f.clock.advance(1000);
        QCOMPARE(popup->look(), ui::theme::kWinPopupLooks);
        QVERIFY(popup->isVisible());
        return;
    }
    QVERIFY(!popup->isVisible());
    QVERIFY(!fx.game.card120_board.takeActive);
    QVERIFY(!fx.game.card120_board.alreadyPlacedBet);
    QCOMPARE(fx.sumOfCells(), 0.0);
    // The cleared stakes are remembered as the last total and on each cell, so that they can be
    // repeated; cell 12 is A2JC, the first of the group.
    QCOMPARE(fx.game.card120_board.previousTotal, 24.0);
    QCOMPARE(fx.board.pair(12).rebetvalue, 2.0);
    QVERIFY(fx.el(QStringLiteral("card120_his0"))->isVisible());
    QCOMPARE(fx.el(QStringLiteral("card120_his0"))->look(), 6);
    QCOMPARE(fx.text(QStringLiteral("card120_info_txt")), open ? QStringLiteral("Place your bets.") : QString());
    // The voice comes 1700 ms after a losing spin end.
    fx.f.clock.advance(1650);
    QCOMPARE(fx.played(fx.sounds().place_your_bets), 0);
    fx.f.clock.advance(100);
    QCOMPARE(fx.played(fx.sounds().place_your_bets), open ? 1 : 0);
}

// Shows that the bonus number picks the look of the bonus element and that the bursts play up to
// their last look and stay there.
void C120DrawTest::bonusDraw()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    const games::stepped::c120::Scene &s = fx.game.elements();
    fx.game.card120_winindex1 = 2;
    fx.game.card120_winindex2 = 3;
    fx.game.card120_center_position = 3;
    fx.game.rotate_card120_wheel_fn();
    fx.f.clock.advance(kSpinMs);
    QCOMPARE(s.bonus->look(), 3);
    for (scene::Element *b : s.bonus_animations) {
        QVERIFY(b->isVisible());
        QCOMPARE(b->look(), 2);
    }
    fx.f.clock.advance(1000);
    for (scene::Element *b : s.bonus_animations)
        QCOMPARE(b->look(), ui::theme::kBonusBurstLooks);
    // A later draw without a bonus leaves them shown; the next set-up hides them.
    fx.game.card120_center_position = 1;
    fx.game.rotate_card120_wheel_fn();
    fx.f.clock.advance(kSpinMs);
    QCOMPARE(s.bonus->look(), 1);
    for (scene::Element *b : s.bonus_animations)
        QVERIFY(b->isVisible());
    fx.game.setup();
    for (scene::Element *b : s.bonus_animations)
        QVERIFY(!b->isVisible());
}

void C120DrawTest::pendingTakeHoldsALateResult_data()
{
    QTest::addColumn<bool>("takePending");
    QTest::newRow("no take pending: the late result spins") << false;
    QTest::newRow("a take pending: the result is kept") << true;
}

// A result that arrives after its period has ended normally spins at once. With a win still to be
// taken it must be kept instead, because a new spin would run over the unclaimed one.
void C120DrawTest::pendingTakeHoldsALateResult()
{
    QFETCH(bool, takePending);
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    if (takePending) {
        // Puts the game straight into the state a winning spin leaves: take armed and board
        // closed.
        fx.game.card120_board.takeActive = true;
        fx.board.remove_card120_betting();
    }
    // The period ends without its result: the wait flag, take or not.
    fx.game.timerComplete();
    QVERIFY(fx.game.rotationWait);
    QVERIFY(!fx.game.round.spinning());
    // Stopped after each call to timerComplete(), so that no further period end or draw request
    // mixes with the steps made by hand.
    fx.game.drawClock().stop();
    fx.f.server.script(kWin, Action::reply(drawResult(QStringLiteral("A3QC"))));
    fx.game.access_card120_win_value();
    QVERIFY(fx.f.settle());
    // The flag goes down in both cases. With a take pending it is the stored result, not the flag,
    // that leads to the later spin.
    QVERIFY(!fx.game.rotationWait);
    QCOMPARE(fx.game.round.spinning(), !takePending);
    QVERIFY(fx.game.round.resultIn());
    if (!takePending)
        return;
    QVERIFY(!fx.board.isOpen());
    // The take reopens the board; the next period end spins to the kept result.
    fx.f.server.script(kTake, Action::reply(takeReply()));
    // Above the limit of 11, so that a successful take opens the board.
    fx.game.drawClock().time_remaining = 30;
    fx.game.card120_take_fn();
    QVERIFY(fx.f.settle());
    QVERIFY(!fx.game.card120_board.takeActive);
    QVERIFY(fx.board.isOpen());
    fx.game.timerComplete();
    fx.game.drawClock().stop();
    QVERIFY(fx.game.round.spinning());
    fx.f.clock.advance(kSpinMs);
    // A3QC is the result held back earlier. The take reply names A4QD, so this also shows that the
    // take does not overwrite the stored draw.
    QCOMPARE(fx.game.elements().winText->text(), QStringLiteral("QCA3"));
}

// Leaves the game in mid-spin and lets the time of its end go by, to show that no leftover step
// counts the draw, makes a sound or arms a take.
void C120DrawTest::closingDuringASpin()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    fx.game.card120_winindex1 = 4;
    fx.game.card120_winindex2 = 4;
    // A win is set so that a spin end running by mistake would be noticed: it would arm the take
    // checked below.
    fx.game.card120_board.winAmount = 40;
    fx.game.rotate_card120_wheel_fn();
    fx.f.clock.advance(4000);
    const qint64 count = fx.game.card120_game_count;
    fx.f.sound.clear();
    QVERIFY(fx.f.press(QStringLiteral("close_ace")));
    QVERIFY(fx.f.client->showing(context::ScreenId::Lobby));
    QVERIFY(!fx.game.drawClock().running());
    QVERIFY(fx.f.sound.stopAlls() >= 1);
    // Longer than a whole spin, so any step still scheduled would have run by now.
    fx.f.clock.advance(10000);
    QCOMPARE(fx.game.card120_game_count, count);
    QCOMPARE(fx.played(fx.sounds().cling_snd), 0);
    QVERIFY(!fx.game.card120_board.takeActive);
    // The next visit starts clean.
    QVERIFY(fx.f.press(QStringLiteral("cards_120_btn")) && fx.f.settle());
    QVERIFY(fx.f.client->showing(context::ScreenId::Card120));
    QVERIFY(!fx.game.round.spinning());
    QVERIFY(!fx.el(QStringLiteral("card120_Center"))->isVisible());
    QVERIFY(!fx.el(QStringLiteral("card120_bonus_anim"))->isVisible());
    QVERIFY(fx.el(QStringLiteral("doubleMid"))->isVisible());
    QVERIFY(fx.board.isOpen());
}

// The window's date pickers are flags on the client, shared beyond this game. Hiding the window or
// leaving the screen therefore has to reset them as well.
void C120DrawTest::infoWindowOnTheScreen()
{
    C120Fixture fx;
    QVERIFY(fx.enterAt(40));
    ui::InfoWindow &info = fx.game.card120_info_page();
    QCOMPARE(info.page().objectName(), QStringLiteral("card120_info_page"));
    QVERIFY(!info.isOpen());
    QVERIFY(fx.f.press(QStringLiteral("card120_info_btn")));
    QVERIFY(info.isOpen());
    QVERIFY(fx.f.settle());
    const auto asked = fx.f.requests(QStringLiteral("gamesummary"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(fieldOf(asked[0], QStringLiteral("game_id")), QStringLiteral("93"));
    // The spin start hides it, with its open picker closed; the info button opens it again.
    info.togglePicker(ui::InfoWindow::Picker::SummaryFrom);
    QVERIFY(fx.f.client->historyFromCalendar);
    fx.game.rotate_card120_wheel_fn();
    QVERIFY(!info.isOpen());
    QVERIFY(!fx.f.client->historyFromCalendar);
    QVERIFY(fx.f.press(QStringLiteral("card120_info_btn")));
    QVERIFY(info.isOpen());
    QVERIFY(fx.f.settle());
    // Leaving the screen takes the window's picker with it; the next set-up hides the window.
    info.togglePicker(ui::InfoWindow::Picker::ResultFrom);
    QVERIFY(fx.f.client->resultFromCalander);
    QVERIFY(fx.f.press(QStringLiteral("close_ace")));
    QVERIFY(!fx.f.client->resultFromCalander);
    QVERIFY(fx.f.press(QStringLiteral("cards_120_btn")) && fx.f.settle());
    QVERIFY(!info.isOpen());
}

// Plays a lost and a won draw through the real countdown, with nothing scripted. The server's
// schedule is read in advance, so the stakes can be chosen to miss the first and hit the second.
void C120DrawTest::twoWholeDraws()
{
    C120Fixture fx;
    QVERIFY(fx.enter());
    const devserver::DrawSchedule &draws = fx.f.server.games().draws(QStringLiteral("93"));
    const qint64 first = draws.currentDraw();
    // A result is an index into the 120 names: divided by 12 it gives the andar code, and the
    // remainder gives the bahar card.
    const int lost = draws.result(first), won = draws.result(first + 1);
    const double bonus = draws.bonus(first + 1);
    QCOMPARE(fx.game.drawClock().time_remaining, 51);

    // Draw 1: a code group that misses the drawn name (its andar code differs).
    const int missCode = (lost / 12 + 1) % 10;
    fx.group(QStringLiteral("all") + games::stepped::c120::andarCode(missCode).toLower()).pressAndClick();
    QCOMPARE(fx.game.card120_board.totalBet, 24.0);
    // From 51 to 11 seconds without pressing the buy control, so the one bet request must come
    // from the lock.
    QVERIFY(fx.run(40000, 250)); // 11 seconds left: the lock sends the stakes
    QCOMPARE(fx.f.requests(kBet).size(), 1);
    QVERIFY(fx.game.card120_board.alreadyPlacedBet);
    QCOMPARE(fx.f.server.balance(ClientFixture::kUser), 976.0);
    QVERIFY(fx.run(11000, 100)); // the period end, with or without the wait flag
    QVERIFY(fx.run(kSpinMs + 200, 100));
    QVERIFY(!fx.game.round.spinning());
    QCOMPARE(fx.game.card120_win_position, games::stepped::c120::cardNames120()[lost]);
    QCOMPARE(fx.game.elements().winText->text(),
             games::stepped::c120::baharCard(lost % 12) + games::stepped::c120::andarCode(lost / 12));
    QVERIFY(!fx.game.card120_board.takeActive);
    QVERIFY(fx.board.isOpen());
    QCOMPARE(fx.sumOfCells(), 0.0);
    QCOMPARE(fx.game.card120_board.previousTotal, 24.0);
    // The loss costs the stakes and no more: 1000 - 24 = 976 on both sides.
    QCOMPARE(fx.balance(), 976.0);

    // Draw 2: the card group of the drawn bahar card (all ten codes) wins.
    games::stepped::c120::Group &g =
        fx.group(QStringLiteral("all") + games::stepped::c120::baharCard(won % 12).toLower());
    // Ten cells with a coin of 2, pressed twice: 4 on each cell and 40 in total.
    g.pressAndClick();
    g.pressAndClick();
    QCOMPARE(fx.game.card120_board.totalBet, 40.0);
    // Stops half a second after the lock at 11. The time is worked out from the clock because the
    // first spin has used up part of this period.
    QVERIFY(fx.run(fx.game.drawClock().time_remaining * 1000 - 10500, 250));
    QCOMPARE(fx.f.requests(kBet).size(), 2);
    QVERIFY(fx.run(11000 + kSpinMs + 200, 100));
    QVERIFY(!fx.game.round.spinning());
    // One of the ten staked cells is the drawn name, so a single stake of 4 is paid, multiplied by
    // the draw's bonus.
    const double win = 4 * devserver::Card120Calls::kNamePays * bonus;
    QCOMPARE(fx.game.card120_board.winAmount, win);
    QVERIFY(fx.game.card120_board.takeActive);
    QVERIFY(fx.el(QStringLiteral("card120_win_popup"))->isVisible());
    QCOMPARE(fx.text(QStringLiteral("win_txt")), ui::plainNumber(win));
    QVERIFY(!fx.board.isOpen());
    // The stakes are gone, 976 - 40, but the win is in neither balance yet: it is credited by the
    // take and not by the draw.
    QCOMPARE(fx.balance(), 936.0);
    QCOMPARE(fx.f.server.balance(ClientFixture::kUser), 936.0);

    // The take credits the win and reopens the board.
    fx.f.sound.clear();
    QVERIFY(fx.f.press(QStringLiteral("take_120")));
    QVERIFY(fx.f.settle());
    QCOMPARE(fx.balance(), 936.0 + win);
    QCOMPARE(fx.f.server.balance(ClientFixture::kUser), 936.0 + win);
    QCOMPARE(fx.text(QStringLiteral("card120_balance_txt")), ui::balanceText(936.0 + win));
    QVERIFY(!fx.game.card120_board.takeActive);
    QVERIFY(fx.board.isOpen());
    QCOMPARE(fx.played(fx.sounds().place_your_bets), 1);
    QCOMPARE(fx.game.card120_board.previousTotal, 40.0);
    // Repeat lays the won draw's stakes again.
    fx.board.repeatButton().trigger(Event::Press);
    QCOMPARE(fx.game.card120_board.totalBet, 40.0);
    QCOMPARE(g.members[0]->value, 4.0);
    // The ledger closes the account of both draws: the second as taken and the first as lost.
    QCOMPARE(fx.f.server.ledger().counts(fx.f.client->session.uid, QStringLiteral("93")).taken, 1);
    QCOMPARE(fx.f.server.ledger().counts(fx.f.client->session.uid, QStringLiteral("93")).lost, 1);
}

// Supplies the main function that runs the test slots. As the class is declared in a .cpp file,
// its .moc has to be included after it for the slots to be found.
QTEST_MAIN(C120DrawTest)
#include "tst_c120_draw.moc"
