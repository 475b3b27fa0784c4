// The development server's calls of Vide Zurovi (game_id "85"): the bet's checks, the draw request with its text
// statuses, the take with the whole draw state, the start's stake lists, through the client's own calls on the manual
// clock.
#include "games/tst_server_call.h"
#include "games/tst_vz_support.h"

#include <QtTest>

namespace {

using Call = ServerCall;

// Posts calls to the development server as the logged-in user and checks both the replies and the
// balance it keeps. The helpers build one well-formed bet, which the tests then spoil field by
// field or send as it is. Order matters throughout: a draw takes one bet, a win is answered only
// once its draw has ended, and a take needs that win. The clock moves only where a test advances
// it, so the draw and second read from the schedule match what the server sees.
struct Server : VzPlay {
    ClientFixture fixture;
    Server() : VzPlay{fixture} { }

    Call post(const QString &endpoint, net::Fields fields) { return postCall(fixture, endpoint, std::move(fields)); }
    net::Fields game() const
    {
        return {{QStringLiteral("uid"), QString::number(fixture.client->session.uid)},
                {QStringLiteral("game_id"), QStringLiteral("85")},
                {QStringLiteral("dev"), QStringLiteral("2")}};
    }
    // A bet of the four wheels' lists; the totals are their sums unless given.
    net::Fields bet(const std::array<QString, 4> &lists) const
    {
        static const char *names[] = {"single", "double", "triple", "quadruple"};
        net::Fields f = game();
        int total = 0;
        for (int w = 0; w < 4; ++w) {
            int sum = 0;
            // The sums come from the lists passed in, so a test that wants a mismatch changes the
            // finished fields with replaced().
            for (const QString &v : lists[w].split(QLatin1Char(',')))
                sum += v.toInt();
            total += sum;
            f += {{QStringLiteral("betvalues_") + QLatin1String(names[w]), lists[w]},
                  {QStringLiteral("total_bet_") + QLatin1String(names[w]), QString::number(sum)}};
        }
        // 973 is what 1000 leaves after stakes of 27. It is sent with other stakes too:
        // drawAndTake() bets 10 and ends at 990, so the server's balance does not come from this
        // field.
        f += {{QStringLiteral("total_bet"), QString::number(total)},
              {QStringLiteral("current_balance"), QStringLiteral("973")},
              {QStringLiteral("print_status"), QStringLiteral("1")},
              {QStringLiteral("gameplay"), QString::number(draws().currentDraw())}};
        return f;
    }
};

// Ten stakes by digit, all 0 when no position is given. The value is text, so that a malformed
// stake such as 5.5 can be put in.
QString list(int at = -1, const QString &value = {})
{
    QStringList parts(10, QStringLiteral("0"));
    if (at >= 0)
        parts[at] = value;
    return parts.join(QLatin1Char(','));
}

// Works on its own copy, so one good bet can serve for many variants. A name that is not among the
// fields changes nothing.
net::Fields replaced(net::Fields fields, const QString &name, const QString &value)
{
    for (auto &f : fields)
        if (f.first == name)
            f.second = value;
    return fields;
}

net::Fields without(net::Fields fields, const QString &name)
{
    fields.removeIf([&](const auto &f) { return f.first == name; });
    return fields;
}

} // namespace

class VzServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payout();
    void betChecks();
    void drawAndTake();
};

void VzServerTest::payout()
{
    using Calls = devserver::VideZuroviCalls;
    // One flat list: the index is wheel times 10 plus digit, so quadruple 1 is at 31.
    std::vector<qint64> stakes(Calls::kStakes, 0);
    stakes[0 * 10 + 7] = 200;  // single 7
    stakes[1 * 10 + 4] = 500;  // double 4
    stakes[3 * 10 + 1] = 1000; // quadruple 1
    // The single wheel reads the last digit of the result and the quadruple the first of four:
    // 1047 gives 7, 4, 0, 1 and all three stakes win, 1700 x 9 = 15300.
    QCOMPARE(Calls::payout(stakes, 1047, 1), qint64((200 + 500 + 1000) * 9));
    QCOMPARE(Calls::payout(stakes, 1047, 3), qint64((200 + 500 + 1000) * 9 * 3));
    // With 2 as the first digit the quadruple stake is lost, which leaves 700 x 9 = 6300.
    QCOMPARE(Calls::payout(stakes, 2047, 1), qint64((200 + 500) * 9));
    // 7 counts as 0007, so the double wheel shows 0 and only the single stake wins: 200 x 9 x 2 =
    // 3600.
    QCOMPARE(Calls::payout(stakes, 7, 2), qint64(200 * 9 * 2));
    QCOMPARE(Calls::payout(stakes, 9999, 5), qint64(0));
}

void VzServerTest::betChecks()
{
    Server s;
    QVERIFY(s.fixture.login());
    const net::Fields good = s.bet({list(3, "12"), list(3, "5"), list(), list(0, "10")});
    // Each variant differs from the good bet in one field and must fail as a call, without a
    // readable refusal. They go first, as a bet once accepted would block the draw.
    for (const net::Fields &bad :
         {without(good, "betvalues_triple"), without(good, "total_bet_quadruple"), replaced(good, "print_status", "2"),
          replaced(good, "betvalues_single", list(3, "12") + ",0"), replaced(good, "betvalues_double", list(3, "5.5")),
          replaced(good, "total_bet_single", "13"), replaced(good, "gameplay", "12.5"), replaced(good, "dev", "1"),
          replaced(good, "current_balance", "x")})
        QVERIFY(s.post(QStringLiteral("bet"), bad).io);
    // A wrong grand total, 28 against 27, is refused in a proper reply with a message, unlike the
    // wrong wheel total above.
    Call c = s.post(QStringLiteral("bet"), replaced(good, "total_bet", "28"));
    QVERIFY(c.reply && c.reply->statusExactFalse());
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Bet total does not match the stakes"));
    c = s.post(QStringLiteral("bet"), good);
    QVERIFY(c.reply && c.reply->statusExactTrue());
    // 1000 less 27: the refused bets before this one have taken nothing.
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 973.0);
    // A start during the draw returns the stakes by wheel and digit; other lists stay as sent.
    c = s.post(QStringLiteral("start"), {{QStringLiteral("uid"), QString::number(s.fixture.client->session.uid)},
                                         {QStringLiteral("game_id"), QStringLiteral("85")}});
    QVERIFY(c.reply && c.reply->statusExactTrue());
    QCOMPARE(c.reply->array(QStringLiteral("playdetailsingle")).at(3).toDouble(), 12.0);
    QCOMPARE(c.reply->array(QStringLiteral("playdetailquadraple")).at(0).toDouble(), 10.0);
    QCOMPARE(c.reply->array(QStringLiteral("playdetailtriple")).size(), 10);
    QCOMPARE(c.reply->number(QStringLiteral("totalbet")), 27.0);
    c = s.post(QStringLiteral("bet"), good);
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("Bet already placed for this draw"));
}

void VzServerTest::drawAndTake()
{
    Server s;
    QVERIFY(s.fixture.login());
    const auto start = [&] {
        return s.post(QStringLiteral("start"), {{QStringLiteral("uid"), QString::number(s.fixture.client->session.uid)},
                                                {QStringLiteral("game_id"), QStringLiteral("85")}});
    };
    // Nothing sent: the stake lists are empty.
    Call c = start();
    QVERIFY(c.reply->array(QStringLiteral("playdetaildouble")).isEmpty());
    QCOMPARE(c.reply->number(QStringLiteral("take")), 0.0);

    // Forward to second 40 of the period, before the draw is read. Adding 60 keeps the difference
    // from going negative: from second 50 it is 50 s, into the next period.
    s.fixture.clock.advance(qint64((40 - s.elapsed() + 60) % 60) * 1000);
    const qint64 draw = s.draws().currentDraw();
    // The schedule gives the result ahead of the draw, so the stake can be put on a digit that is
    // sure to win.
    const int n = s.draws().result(draw);
    const int bonus = s.draws().bonus(draw);
    using Calls = devserver::VideZuroviCalls;
    c = s.post(QStringLiteral("bet"), s.bet({list(Calls::digitOf(n, 0), "10"), list(), list(), list()}));
    QVERIFY(c.reply && c.reply->statusExactTrue());
    c = s.post(QStringLiteral("take"), s.game());
    QCOMPARE(c.reply->text(QStringLiteral("msg")), QStringLiteral("No win to take"));
    c = s.post(QStringLiteral("win"), s.game());
    QVERIFY(c.reply && c.reply->statusIs(QStringLiteral("wait")));

    // From second 40 this reaches second 1 of the next period. The schedule's current draw is then
    // a new one, which is why the number and bonus were read earlier.
    s.fixture.clock.advance(21000);
    c = s.post(QStringLiteral("win"), s.game());
    QVERIFY(c.reply && c.reply->statusIs(QStringLiteral("true")));
    net::ApiReply &r = *c.reply;
    // The keys must match the server's spelling letter for letter, uneven as it is from wheel to
    // wheel.
    const char *digits[] = {"winNumbersingle", "winNumberdouble", "winNumbertriple", "winNumberquadraple"};
    const char *bonuses[] = {"double_bonusingle", "double_bonusdouble", "double_bonustriple", "double_bonusquatruple"};
    for (int w = 0; w < 4; ++w) {
        QCOMPARE(r.whole(QLatin1String(digits[w])), Calls::digitOf(n, w));
        QCOMPARE(r.whole(QLatin1String(bonuses[w])), bonus);
    }
    const double win = 10 * 9 * bonus;
    QCOMPARE(r.number(QStringLiteral("winAmount")), win);
    // Only the stake of 10 is gone from the 1000; the win is announced here but not yet credited.
    QCOMPARE(r.number(QStringLiteral("credit")), 990.0);

    // The take credits the win and answers with the draw state of a start.
    c = s.post(QStringLiteral("take"), s.game());
    QVERIFY(c.reply && c.reply->statusExactTrue());
    QCOMPARE(c.reply->number(QStringLiteral("credit")), 990 + win);
    // The drawn digits have become the rest positions of the new draw.
    QCOMPARE(c.reply->whole(QStringLiteral("singles_win_position")), Calls::digitOf(n, 0));
    QCOMPARE(c.reply->whole(QStringLiteral("quadruple_win_position")), Calls::digitOf(n, 3));
    QCOMPARE(c.reply->whole(QStringLiteral("fortune_time")), s.elapsed());
    // Nothing is left to take once the win is credited.
    QCOMPARE(c.reply->number(QStringLiteral("take")), 0.0);
    QCOMPARE(c.reply->array(QStringLiteral("doubles_history")).size(), 10);
    QCOMPARE(s.fixture.server.balance(ClientFixture::kUser), 990 + win);
    Call t = s.post(QStringLiteral("time"), {{QStringLiteral("game_id"), QStringLiteral("85")}});
    QCOMPARE(t.reply->whole(QStringLiteral("seconds")), s.elapsed());
}

QTEST_MAIN(VzServerTest)
#include "tst_vz_server.moc"
