// The development server's calls of Riruri Deveva (game_id "30"): the payout, the bet's checks,
// the draw request before and after the draw, the take and the time, through the client's own
// calls on the manual clock.
#include "games/stepped_players.h"
#include "games/tst_server_call.h"
#include "scene/view.h"

#include <QtTest>

namespace {

using Call = ServerCall;

// Base classes are constructed before members, so RdPlay receives the fixture while it is still
// unconstructed and its constructor may do no more than bind the reference. Each test makes its
// own Server, so balances, bets and clock start afresh.
struct Server : RdPlay {
    ClientFixture fixture;
    Server() : RdPlay{fixture} { }

    Call post(const QString &endpoint, net::Fields fields) { return postCall(fixture, endpoint, std::move(fields)); }
    // The fields shared by the bet, win and take calls. It hides RdPlay::game(), which returns the
    // game object. The uid comes from the client's session, so a test has to log in before it
    // builds any body.
    net::Fields game() const
    {
        return {{QStringLiteral("uid"), QString::number(fixture.client->session.uid)},
                {QStringLiteral("game_id"), QStringLiteral("30")},
                {QStringLiteral("dev"), QStringLiteral("2")}};
    }
    // The total is passed apart from the three lists so that a test can make them disagree. The
    // fixed current_balance of 900 is not the account's 1000; betChecks expects 1000 - 25.5 =
    // 974.5 after a bet, so the charge does not start from the sent figure.
    net::Fields bet(const QString &andar, const QString &bahar, const QString &numbers, const QString &total) const
    {
        net::Fields f = game();
        f += {{QStringLiteral("print_stat"), QStringLiteral("1")},
              {QStringLiteral("game_play"), QStringLiteral("0")},
              {QStringLiteral("bet_andar"), andar},
              {QStringLiteral("bet_bahar"), bahar},
              {QStringLiteral("bet_double"), numbers},
              {QStringLiteral("current_balance"), QStringLiteral("900")},
              {QStringLiteral("total_bet"), total}};
        return f;
    }
};

// Builds n comma-separated zeros with one of them replaced: list(10, 3, "5") gives
// 0,0,0,5,0,0,0,0,0,0. The default of -1 leaves all of them zero; a given position must be below
// n.
QString list(int n, int at = -1, const QString &value = {})
{
    QStringList parts(n, QStringLiteral("0"));
    if (at >= 0)
        parts[at] = value;
    return parts.join(QLatin1Char(','));
}

// Works on its own copy, so the good body can serve as the base of many bad ones.
net::Fields without(net::Fields fields, const QString &name)
{
    fields.removeIf([&](const auto &f) { return f.first == name; });
    return fields;
}

// A name that is not among the fields changes nothing, and the body then goes out as the good one.
net::Fields replaced(net::Fields fields, const QString &name, const QString &value)
{
    for (auto &f : fields)
        if (f.first == name)
            f.second = value;
    return fields;
}

} // namespace

class RdServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payout_data();
    void payout();
    void betChecks();
    void drawAndTake();
};

// Expected values are in cents, like the stakes. A digit pays 9 times and a number 90 times its
// stake, and the bonus multiplies the sum.
void RdServerTest::payout_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<qint64>("cents");
    // Stakes: row A's 7 (units) 5.00, row B's 4 (tens) 2.50, the number 47 10.00, the number 74 1.00.
    QTest::newRow("47: both digits and the number") << 47 << 1 << qint64(500 * 9 + 250 * 9 + 1000 * 90);
    // (4500 + 2250 + 90000) * 3 = 290250 cents.
    QTest::newRow("47 with a bonus of 3") << 47 << 3 << qint64((500 * 9 + 250 * 9 + 1000 * 90) * 3);
    // 74 has the digits of 47 swapped: its units digit is 4 and its tens digit 7, so neither row
    // bet hits and only the number pays.
    QTest::newRow("74: the number only") << 74 << 1 << qint64(100 * 90);
    QTest::newRow("17: the units digit") << 17 << 1 << qint64(500 * 9);
    QTest::newRow("40: the tens digit") << 40 << 2 << qint64(250 * 9 * 2);
    QTest::newRow("00: nothing") << 0 << 5 << qint64(0);
}

void RdServerTest::payout()
{
    QFETCH(int, result);
    QFETCH(int, bonus);
    using Calls = devserver::RiruriDevevaCalls;
    // All stakes lie in one flat vector, where kAndar, kBahar and kNumbers are the offsets of row
    // A, row B and the numbers. Payout is a static function, so no server is needed.
    std::vector<qint64> stakes(Calls::kStakes, 0);
    stakes[Calls::kAndar + 7] = 500;
    stakes[Calls::kBahar + 4] = 250;
    stakes[Calls::kNumbers + 47] = 1000;
    stakes[Calls::kNumbers + 74] = 100;
    QTEST(Calls::payout(stakes, result, bonus), "cents");
}

// The refused bodies come first because one accepted bet blocks the draw for further ones. The
// balance check after the accepted bet also proves that none of the refusals charged anything.
void RdServerTest::betChecks()
{
    Server s;
    QVERIFY(s.fixture.login());
    // The stakes add up to the total, 5 + 20.5 = 25.5, so each variant below differs from a valid
    // bet in one field only.
    const net::Fields good = s.bet(list(10, 3, "5"), list(10), list(100, 42, "20.5"), "25.5");
    // Malformed bodies: HTTP 400, an input-output failure.
    for (const net::Fields &bad :
         {without(good, "bet_bahar"), replaced(good, "bet_andar", list(9)),
          replaced(good, "bet_double", list(100, 3, "-1")), replaced(good, "print_stat", "2"),
          replaced(good, "dev", "1"), replaced(good, "total_bet", "1e3"), replaced(good, "uid", "1")})
        QVERIFY(s.post(QStringLiteral("bet"), bad).io);
    // Refusals.
    Call c = s.post(QStringLiteral("bet"), replaced(good, "total_bet", "25"));
    // A refusal is an answered call with a false status, unlike a malformed body, which yields no
    // usable reply.
    QVERIFY(c.reply && c.reply->statusExactFalse());
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Bet total does not match the stakes"));
    c = s.post(QStringLiteral("bet"), s.bet(list(10), list(10), list(100, 1, "0.5"), "0.5"));
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Bet below the least stake"));
    // One cent more than the balance of 1000, with a matching total so that the earlier check
    // passes.
    c = s.post(QStringLiteral("bet"), s.bet(list(10, 0, "1000.01"), list(10), list(100), "1000.01"));
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Insufficient balance"));
    // Accepted: charged at once, to the cent, and returned by a start during the draw.
    c = s.post(QStringLiteral("bet"), good);
    QVERIFY(c.reply && c.reply->statusExactTrue());
    QVERIFY(!c.reply->text(QStringLiteral("unique_id")).isEmpty());
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 974.5);
    const devserver::SentStakes *sent = s.fixture.server.games().sentStakes(
        s.fixture.server.account(ClientFixture::kUser)->uid, devserver::RiruriDevevaCalls::kGameId);
    QVERIFY(sent);
    // The kept stakes are in whole units, not in the cents that payout works with.
    QCOMPARE(sent->total, 25.5);
    QCOMPARE(sent->lists.value(QStringLiteral("bet_andar")).value(3), 5.0);
    QCOMPARE(sent->lists.value(QStringLiteral("bet_double")).value(42), 20.5);
    // One bet a draw.
    c = s.post(QStringLiteral("bet"), good);
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Bet already placed for this draw"));
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 974.5);
}

void RdServerTest::drawAndTake()
{
    Server s;
    QVERIFY(s.fixture.login());
    // Half a minute into a period: the running draw is asked for and is not drawn yet.
    s.fixture.clock.advance(qint64((30 - s.elapsed() + 60) % 60) * 1000);
    // Read after the clock has moved, since the move may cross into another period. From second 45
    // it is (30 - 45 + 60) % 60 = 45 seconds, which ends at second 30 of the next period, with
    // another draw.
    const int result = s.comingResult();
    const qint64 draw = s.draws().currentDraw();
    Call c = s.post(QStringLiteral("bet"), s.bet(list(10), list(10), list(100, result, "10"), "10"));
    QVERIFY(c.reply && c.reply->statusExactTrue());
    Call t = s.post(QStringLiteral("time"), {{QStringLiteral("game_id"), QStringLiteral("30")}});
    QCOMPARE(t.reply->whole(QStringLiteral("seconds")), 30);
    c = s.post(QStringLiteral("take"), s.game());
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("No win to take"));
    // The draw request has a status of its own for a draw still running, neither true nor false.
    c = s.post(QStringLiteral("win"), s.game());
    QVERIFY(c.reply && c.reply->statusIs(QStringLiteral("wait")));

    // After the period end the draw is there, with the win not yet credited.
    s.fixture.clock.advance(31000);
    // 30 seconds were left, so 31 seconds end one second into the next period.
    c = s.post(QStringLiteral("win"), s.game());
    QVERIFY(c.reply && c.reply->statusTrueByValue());
    // r refers into c, so it has to be read before the next call is assigned to c.
    net::ApiReply &r = *c.reply;
    QCOMPARE(r.whole(QStringLiteral("winNumber")), result);
    QCOMPARE(r.whole(QStringLiteral("game_play")), draw);
    // The stake of 10 on the number pays 900 times the bonus; a bonus of 2 makes it 1800. The
    // credit stays at 1000 - 10 = 990 until the take.
    const double win = 10 * 90 * s.draws().bonus(draw);
    QCOMPARE(r.number(QStringLiteral("winAmount")), win);
    QCOMPARE(r.number(QStringLiteral("credit")), 990.0);
    // The newest draw comes first. A result of 47 appears as 47 here, as 7 in the andar list and
    // as 4 in the bahar list.
    QCOMPARE(r.array(QStringLiteral("double_history")).first().toInt(), result);
    QCOMPARE(r.array(QStringLiteral("double_history_andar")).first().toInt(), result % 10);
    QCOMPARE(r.array(QStringLiteral("double_history_bahar")).first().toInt(), result / 10);
    QCOMPARE(r.array(QStringLiteral("double_history_bonus")).size(), 10);
    QCOMPARE(r.array(QStringLiteral("double_history_time")).size(), 10);
    QCOMPARE(r.text(QStringLiteral("next_draw")), s.draws().drawTimeText(draw + 1));
    // A start in the next draw brings the win back as `take`.
    QCOMPARE(s.fixture.server.games().untakenWin(s.fixture.server.account(ClientFixture::kUser)->uid,
                                                 devserver::RiruriDevevaCalls::kGameId),
             win);

    c = s.post(QStringLiteral("take"), s.game());
    QVERIFY(c.reply && c.reply->statusTrueByValue());
    QCOMPARE(c.reply->number(QStringLiteral("credit")), 990 + win);
    QCOMPARE(c.reply->whole(QStringLiteral("win_position")), result);
    QVERIFY(c.reply->has(QStringLiteral("double_history")));
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 990 + win);
    // A second take is refused and leaves the balance alone, so a win is credited once.
    c = s.post(QStringLiteral("take"), s.game());
    QVERIFY(c.reply->statusExactFalse());
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 990 + win);
}

QTEST_MAIN(RdServerTest)
#include "tst_rd_server.moc"
