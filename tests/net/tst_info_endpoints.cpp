// gamesummary and drawtime of the development server, fed by writing into its ledger.
#include "net_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

using devserver::DrawRecord;
using devserver::Ticket;

namespace {

// Fixed in UTC so that the expected texts come out the same on a machine in any time zone. The
// other times in these tests are offsets from it, so 12:04:00 in an expected value is kNoon plus
// 240 seconds.
const QDateTime kNoon(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

} // namespace

// Each test writes tickets or draws straight into the server's ledger, then asks for them through
// a real client call and checks the JSON that comes back. Times are passed in by hand, so no test
// has to wait for a draw.
class TestInfoEndpoints : public QObject {
    Q_OBJECT

    std::unique_ptr<NetFixture> f;
    // Taken anew in init() and sent with every request. It has to belong to the same account as
    // uid, or a summary would not show the tickets the tests place.
    QString token;
    qint64 uid = 0;

    // A reference into the running server, so a change is seen by the next request. It goes stale
    // when the fixture is replaced between tests; fetch it again instead of keeping it.
    devserver::Ledger &ledger() { return f->server.ledger(); }

    // Falls back to a reply around an empty JSON object when the text cannot be parsed, so a
    // failed call shows up as a failed check in the test, with the warning giving the kind and
    // text. A test that needs the outcome's kind must use f->call itself, as summaryMalformed
    // does.
    net::ApiReply post(const QString &endpoint, net::Fields fields)
    {
        const Outcome o = f->call({endpoint, net::QueryForm::Token, token, std::move(fields)});
        auto reply = net::ApiReply::parse(o.text);
        if (o.kind() != QLatin1String("reply") || !reply)
            qWarning() << "no readable reply:" << o.kind() << o.text;
        return reply.value_or(net::ApiReply(QJsonObject{}));
    }

    // Sends the five fields of a complete summary request. With `all` at "1" the dates limit the
    // result; with "2" they are ignored, as the rows of summarySelection show. Dates are written
    // with dashes here, but with slashes in results().
    net::ApiReply summary(const QString &game, const QString &dt1, const QString &dt2,
                          const QString &all = QStringLiteral("1"))
    {
        return post(QStringLiteral("gamesummary"), {{QStringLiteral("game_id"), game},
                                                    {QStringLiteral("dt1"), dt1},
                                                    {QStringLiteral("dt2"), dt2},
                                                    {QStringLiteral("all"), all},
                                                    {QStringLiteral("ticket_type"), QStringLiteral("2")}});
    }

    net::ApiReply results(const QString &game, const QString &dt)
    {
        return post(QStringLiteral("drawtime"), {{QStringLiteral("game_id"), game}, {QStringLiteral("dt"), dt}});
    }

    // One ticket of each state in a game, the first placed at 11:58 for the draw at 12:00.
    void fiveStates(const QString &game)
    {
        // The last two arguments of place are the stake and the balance before it, in hundredths:
        // 25050 reads back as 250.5. Each balance is the previous one less the previous stake,
        // 25050 - 1000 = 24050, and the wins taken below are not added.
        const QDateTime draw = kNoon;
        const qint64 won = ledger().place(uid, game, 7, draw, kNoon.addSecs(-120), 1000, 25050);
        const qint64 lost = ledger().place(uid, game, 7, draw, kNoon.addSecs(-110), 500, 24050);
        const qint64 taken = ledger().place(uid, game, 7, draw, kNoon.addSecs(-100), 250, 23550);
        // Settles the three tickets of draw 7 together. Those in the list win the amount given;
        // `lost` is left out of it and so becomes lost.
        ledger().settle({game, 7, draw, QStringLiteral("123"), 5, {}, {}}, {{won, 9000}, {taken, 2250}});
        // Has to run before draw 8 is settled. A take collects every won ticket of the account in
        // this game, so done later it would turn won2 into a taken ticket and leave none in the
        // won state.
        ledger().take(uid, game); // takes both wins
        const qint64 won2 = ledger().place(uid, game, 8, draw.addSecs(120), kNoon.addSecs(10), 100, 23300);
        ledger().settle({game, 8, draw.addSecs(120), QStringLiteral("456"), 1, {}, {}}, {{won2, 900}});
        // Draw 9 is never settled, which keeps its second ticket pending. The cancelled one is
        // placed ten seconds earlier, and that fixes the order of the two in the summary.
        const qint64 cancelled = ledger().place(uid, game, 9, draw.addSecs(240), kNoon.addSecs(20), 300, 23200);
        ledger().cancel(cancelled);
        ledger().place(uid, game, 9, draw.addSecs(240), kNoon.addSecs(30), 200, 22900);
        Q_UNUSED(lost);
    }

private slots:
    // Runs before every data row, not just once per test function, so each row starts from a new
    // fixture. The exact row counts below depend on that.
    void init()
    {
        f = std::make_unique<NetFixture>();
        token = f->login();
        QVERIFY(!token.isEmpty());
        uid = f->server.account(QStringLiteral("alice"))->uid;
    }
    // Qt Test calls this after a failed test too, so the server of one row is gone before the next
    // init().
    void cleanup() { f.reset(); }

    // Every ticket state, its status text and money, in each game's layout: Zirere Zozoze's
    // parallel lists, the others' rows under data, Card 120's `bonus`.
    void summaryLayouts_data()
    {
        // `parallel` picks how the reply is taken apart, and `bonusKey` names the field that
        // should carry the draw's bonus in that game.
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("parallel");
        QTest::addColumn<QString>("bonusKey");
        QTest::newRow("zirere zozoze") << "17" << true << "double_bonus";
        QTest::newRow("riruri deveva") << "30" << false << "double_bonus";
        QTest::newRow("card 120") << "93" << false << "bonus";
        QTest::newRow("12-card game") << "31" << false << "double_bonus";
        QTest::newRow("crash game") << "40" << false << "double_bonus";
    }
    void summaryLayouts()
    {
        QFETCH(QString, game);
        QFETCH(bool, parallel);
        QFETCH(QString, bonusKey);
        fiveStates(game);
        // One date serves as both ends, because all six tickets were placed on that day, from
        // 11:58:00 to 12:00:30.
        net::ApiReply r = summary(game, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01"));
        QVERIFY(r.statusExactTrue());

        // Both layouts are turned into the same list of row objects, so the checks further down
        // are written once.
        QList<QJsonObject> rows;
        if (parallel) {
            QVERIFY(!r.has(QStringLiteral("data")));
            const QJsonArray ids = r.array(QStringLiteral("game_id"));
            // Row k is made of the k-th element of every list. Should one list be shorter than
            // game_id, at(k) gives an undefined value, insert then leaves that key out, and the
            // checks on it see a missing field.
            for (qsizetype k = 0; k < ids.size(); ++k) {
                QJsonObject row;
                // `status` is skipped because it is a single value for the whole reply and not a
                // list.
                for (const QString &key : r.json().keys())
                    if (key != QLatin1String("status"))
                        row.insert(key, r.json().value(key).toArray().at(k));
                rows << row;
            }
        } else {
            for (const QJsonValue &v : r.array(QStringLiteral("data")))
                rows << v.toObject();
        }
        QVERIFY(r.ok());
        // Five states but six rows, as two tickets were taken: three in draw 7, one in draw 8 and
        // two in draw 9.
        QCOMPARE(rows.size(), 6);
        // Newest first: pending, cancelled, won (draw 8), then draw 7's taken, lost and taken.
        QStringList statuses;
        for (const QJsonObject &row : rows)
            statuses << row.value(QStringLiteral("ticket_status")).toString();
        QCOMPARE(statuses, (QStringList{"PENDING", "CANCELLED", "WON", "DONE", "NO WIN", "DONE"}));

        // Placed last, at 12:00:30, so it comes first. Its result must read as empty, which an
        // absent key satisfies as well.
        const QJsonObject pending = rows[0];
        QCOMPARE(pending.value(QStringLiteral("result")).toString(), QString());
        QCOMPARE(pending.value(QStringLiteral("game_play")).toDouble(), 9.0);
        // Draw 9 is at 12:00 plus 240 seconds, while the ticket time is the moment of placing,
        // 12:00 plus 30 seconds.
        QCOMPARE(pending.value(QStringLiteral("draw_time")).toString(), QStringLiteral("2024-03-01 12:04:00"));
        QCOMPARE(pending.value(QStringLiteral("ticket_time")).toString(), QStringLiteral("2024-03-01 12:00:30"));

        // The oldest ticket, stake 1000 and win 9000. Its end balance is worked out from its own
        // figures: 250.5 - 10 + 90 = 330.5.
        const QJsonObject firstTaken = rows[5];
        QCOMPARE(firstTaken.value(QStringLiteral("startpoint")).toDouble(), 250.5);
        QCOMPARE(firstTaken.value(QStringLiteral("play")).toDouble(), 10.0);
        QCOMPARE(firstTaken.value(QStringLiteral("win")).toDouble(), 90.0);
        QCOMPARE(firstTaken.value(QStringLiteral("endpoint")).toDouble(), 330.5);
        QCOMPARE(firstTaken.value(QStringLiteral("result")).toString(), QStringLiteral("123"));
        QCOMPARE(firstTaken.value(bonusKey).toDouble(), 5.0);
        // The lost ticket has no win to add, so 240.5 - 5 = 235.5.
        QCOMPARE(rows[4].value(QStringLiteral("win")).toDouble(), 0.0);
        QCOMPARE(rows[4].value(QStringLiteral("endpoint")).toDouble(), 235.5);
        QVERIFY(firstTaken.value(QStringLiteral("game_id")).toDouble() > 0);
    }

    // Which tickets a summary holds: the dates (by the day the ticket was placed), the all flag,
    // the account and the game; a date that is no date, or nothing found, is refused.
    void summarySelection_data()
    {
        // The test places tickets on 29 February, 1 March and 2 March 2024, all in game 30. The
        // counts below follow from those three days.
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("dt1");
        QTest::addColumn<QString>("dt2");
        QTest::addColumn<QString>("all");
        QTest::addColumn<int>("tickets"); // -1: refused
        QTest::newRow("one day") << "30"
                                 << "2024-03-01"
                                 << "2024-03-01"
                                 << "1" << 1;
        // Both ends count: the ticket of 2 March, the closing date, is among the three.
        QTest::newRow("three days") << "30"
                                    << "2024-02-28"
                                    << "2024-03-02"
                                    << "1" << 3;
        QTest::newRow("from after to") << "30"
                                       << "2024-03-02"
                                       << "2024-02-28"
                                       << "1" << -1;
        // No ticket lies in January, so getting all three shows that the dates play no part when
        // `all` is "2".
        QTest::newRow("all tickets") << "30"
                                     << "2024-01-01"
                                     << "2024-01-01"
                                     << "2" << 3;
        // "--" is a date with its year, month and day left blank. It passes with `all` at "2",
        // where no date is needed, and is refused in the next row, where one is.
        QTest::newRow("empty fields, all tickets") << "30"
                                                   << "--"
                                                   << "--"
                                                   << "2" << 3;
        QTest::newRow("empty fields") << "30"
                                      << "--"
                                      << "--"
                                      << "1" << -1;
        // Must be refused and not moved to a nearby day: read as 1 March, it would find one
        // ticket.
        QTest::newRow("no such date") << "30"
                                      << "2024-02-30"
                                      << "2024-03-01"
                                      << "1" << -1;
        // The game exists and the dates are good, but alice has no ticket in it. An empty
        // selection is answered as a refusal, not as an empty list.
        QTest::newRow("another game") << "93"
                                      << "2024-02-28"
                                      << "2024-03-02"
                                      << "1" << -1;
        QTest::newRow("unknown game") << "99"
                                      << "2024-02-28"
                                      << "2024-03-02"
                                      << "2" << -1;
    }
    void summarySelection()
    {
        QFETCH(QString, game);
        QFETCH(QString, dt1);
        QFETCH(QString, dt2);
        QFETCH(QString, all);
        QFETCH(int, tickets);
        // The tickets always go into game 30, whatever game the row asks for. That is what makes
        // the rows for 93 and 99 find nothing.
        const QString rd = QStringLiteral("30");
        ledger().place(uid, rd, 1, kNoon.addDays(-1), kNoon.addDays(-1), 100, 10000);
        ledger().place(uid, rd, 2, kNoon, kNoon, 100, 9900);
        ledger().place(uid, rd, 3, kNoon.addDays(1), kNoon.addDays(1), 100, 9800);
        // Bob's ticket shares game, draw and day with alice's second one. If the account were not
        // checked, the "one day" row would count 2 instead of 1.
        const qint64 other = f->server.addUser(QStringLiteral("bob"), QStringLiteral("pw")).uid;
        ledger().place(other, rd, 2, kNoon, kNoon, 100, 1000);

        net::ApiReply r = summary(game, dt1, dt2, all);
        // A refusal must also carry a message that is not empty.
        if (tickets < 0) {
            QVERIFY(r.statusExactFalse());
            QVERIFY(!r.textOr(QStringLiteral("msg"), {}).isEmpty());
            return;
        }
        QVERIFY(r.statusExactTrue());
        QCOMPARE(r.array(QStringLiteral("data")).size(), tickets);
    }

    // A request the window never sends is malformed: the call fails as input-output.
    void summaryMalformed_data()
    {
        // Names the field to take out of an otherwise complete request. An empty name matches no
        // field, so the last row sends all five and is wrong only in the value of `all`.
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("all");
        QTest::newRow("no dt2") << "dt2"
                                << "1";
        QTest::newRow("no ticket_type") << "ticket_type"
                                        << "1";
        QTest::newRow("all neither 1 nor 2") << ""
                                             << "3";
    }
    void summaryMalformed()
    {
        QFETCH(QString, drop);
        QFETCH(QString, all);
        // Built here because summary() always sends every field.
        net::Fields fields{{QStringLiteral("game_id"), QStringLiteral("17")},
                           {QStringLiteral("dt1"), QStringLiteral("2024-03-01")},
                           {QStringLiteral("dt2"), QStringLiteral("2024-03-01")},
                           {QStringLiteral("all"), all},
                           {QStringLiteral("ticket_type"), QStringLiteral("2")}};
        fields.removeIf([&](const auto &field) { return field.first == drop; });
        // Calls the fixture directly: post() would reduce the outcome to a reply and lose the
        // kind, which is what is checked.
        const Outcome o = f->call({QStringLiteral("gamesummary"), net::QueryForm::Token, token, fields});
        QCOMPARE(o.kind(), QStringLiteral("io"));
    }

    // The draws of one day, newest first, with each game's bonus key; the crash game has none.
    void resultsOfADay_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("bonusKey");
        QTest::newRow("zirere zozoze") << "17"
                                       << "double_bonus";
        QTest::newRow("riruri deveva") << "30"
                                       << "double_bonus";
        QTest::newRow("card 120") << "93"
                                  << "bonus";
        QTest::newRow("zodiac game") << "102"
                                     << "bonus";
        QTest::newRow("crash game") << "40"
                                    << "";
    }
    void resultsOfADay()
    {
        QFETCH(QString, game);
        QFETCH(QString, bonusKey);
        // Draws can be settled with no tickets placed and no list of wins. Of these four, the
        // first falls on the day before and the last belongs to game 31, which leaves two to be
        // found.
        ledger().settle({game, 1, kNoon.addDays(-1), QStringLiteral("9"), 2, {}, {}});
        ledger().settle({game, 2, kNoon, QStringLiteral("A1JC"), 3, {}, {}});
        // A draw whose result is an empty text is still listed, and here it is the newest.
        ledger().settle({game, 3, kNoon.addSecs(60), QStringLiteral(""), 1, {}, {}});
        ledger().settle({QStringLiteral("31"), 2, kNoon, QStringLiteral("23"), 1, {}, {}});

        net::ApiReply r = results(game, QStringLiteral("2024/03/01"));
        QVERIFY(r.statusExactTrue());
        const QJsonArray data = r.array(QStringLiteral("data"));
        QCOMPARE(data.size(), 2);
        const QJsonObject newest = data[0].toObject();
        const QJsonObject older = data[1].toObject();
        QCOMPARE(newest.value(QStringLiteral("drawtime")).toString(), QStringLiteral("2024-03-01 12:01:00"));
        QCOMPARE(newest.value(QStringLiteral("result")).toString(), QString());
        QCOMPARE(older.value(QStringLiteral("result")).toString(), QStringLiteral("A1JC"));
        // keys() returns the names sorted, so comparing the whole list proves that no bonus field
        // under any name is present.
        if (bonusKey.isEmpty())
            QCOMPARE(older.keys(), (QStringList{"drawtime", "result"}));
        else
            QCOMPARE(older.value(bonusKey).toDouble(), 3.0);

        // A day without draws and a date with blank parts are both refused, as in the summary.
        QVERIFY(results(game, QStringLiteral("2024/03/02")).statusExactFalse());
        QVERIFY(results(game, QStringLiteral("//")).statusExactFalse());
    }

    // Vide Zurovi: one entry with the draw times and, per wheel, the results and bonuses.
    void resultsOfVideZurovi()
    {
        // The two lists hold one entry per wheel, and the same index means the same wheel in both.
        // The single result stays empty for this game.
        DrawRecord a{QStringLiteral("85"), 1, kNoon, {}, 1, {"1", "23", "456", "7890"}, {1, 2, 1, 3}};
        DrawRecord b{QStringLiteral("85"), 2, kNoon.addSecs(60), {}, 1, {"2", "34", "567", "8901"}, {1, 1, 1, 1}};
        ledger().settle(a);
        ledger().settle(b);
        net::ApiReply r = results(QStringLiteral("85"), QStringLiteral("2024/03/01"));
        QVERIFY(r.statusExactTrue());
        const QJsonObject entry = r.array(QStringLiteral("data")).at(0).toObject();
        // Times and wheel lists run in the same order, newest first, so position k in a wheel's
        // list belongs to the k-th draw time.
        QCOMPARE(entry.value(QStringLiteral("drawtime")).toArray(),
                 (QJsonArray{"2024-03-01 12:01:00", "2024-03-01 12:00:00"}));
        const QJsonArray wheels = entry.value(QStringLiteral("result")).toArray();
        QCOMPARE(wheels.size(), 4);
        // The last wheel gave 8901 in draw 2 and 7890 in draw 1, so the later one leads.
        QCOMPARE(wheels[3].toArray(), (QJsonArray{"8901", "7890"}));
        // The second wheel's bonuses are 1 in draw 2 and 2 in draw 1. The unequal pair would
        // expose a reversed order.
        QCOMPARE(entry.value(QStringLiteral("double_bonus")).toArray()[1].toArray(), (QJsonArray{1, 2}));
    }

    // The ledger's own rules: a draw is settled once, a settled ticket is not cancelled, a take
    // takes only won tickets of its account and game.
    void ledgerStates()
    {
        const QString zz = QStringLiteral("17");
        const qint64 a = ledger().place(uid, zz, 5, kNoon, kNoon, 100, 1000);
        const qint64 b = ledger().place(uid, zz, 5, kNoon, kNoon, 200, 900);
        // Same draw number but another game, so neither the settling nor the take of game 17 may
        // touch it.
        const qint64 other = ledger().place(uid, QStringLiteral("30"), 5, kNoon, kNoon, 300, 700);
        ledger().settle({zz, 5, kNoon, QStringLiteral("555"), 1, {}, {}}, {{a, 900}});
        // A second settling of draw 5, with another result and b as winner. It must change
        // nothing: b stays lost and keeps the result 555.
        ledger().settle({zz, 5, kNoon, QStringLiteral("000"), 1, {}, {}}, {{b, 1800}});
        QCOMPARE(ledger().ticket(a)->state, Ticket::State::Won);
        QCOMPARE(ledger().ticket(b)->state, Ticket::State::Lost);
        QCOMPARE(ledger().ticket(b)->result, QStringLiteral("555"));
        QVERIFY(!ledger().cancel(a));
        // take returns the sum it collected. The second call gives 0, since the ticket is no
        // longer in the won state.
        QCOMPARE(ledger().take(uid, zz), qint64(900));
        QCOMPARE(ledger().take(uid, zz), qint64(0));
        QCOMPARE(ledger().ticket(other)->state, Ticket::State::Pending);
        // Counted per game: the ticket in game 30 is left out, so `placed` is 2 and `pending` is
        // 0.
        const devserver::Ledger::Counts c = ledger().counts(uid, zz);
        QCOMPARE(c.placed, 2);
        QCOMPARE(c.taken, 1);
        QCOMPARE(c.lost, 1);
        QCOMPARE(c.pending, 0);
    }
};

// Runs with a QCoreApplication and needs no display. The .moc include after it is required because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInfoEndpoints)
#include "tst_info_endpoints.moc"
