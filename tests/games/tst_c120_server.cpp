// The development server's Card 120 calls: the payout table and the checks of a bet.
#include "devserver/c120_calls.h"
#include "devserver/games.h"
#include "support/client_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Checks the payout arithmetic by direct calls with stakes in cents, then the bet call end to end
// through a logged-in client. The bet lists are built as JSON array text, so a row can slip a
// malformed entry into an otherwise valid list. The rejected rows keep their other values
// consistent, so the outcome points to the one rule that was broken. The accepted row goes on to
// read back the stored stakes and to bet a second time in the same draw.
QString zeros(int n, int at = -1, const QString &stake = {})
{
    QStringList parts;
    // The stake goes in as raw text, and the default index -1 matches no entry: zeros(3) gives
    // [0,0,0] and zeros(3, 1, "2.5") gives [0,2.5,0]. A stake that carries its own quotes becomes
    // a JSON string.
    for (int i = 0; i < n; ++i)
        parts << (i == at ? stake : QStringLiteral("0"));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

class C120ServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payout_data();
    void payout();
    void bet_data();
    void bet();
};

void C120ServerTest::payout_data()
{
    QTest::addColumn<int>("name"); // stake index of 5.00 on a name, -1: none
    QTest::addColumn<int>("card"); // stake index of 2.50 on a card, -1: none
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<qint64>("cents");
    // A name pays 100 times its stake: 500 cents x 100 x bonus 1 = 50000.
    QTest::newRow("the name") << 13 << -1 << 13 << 1 << qint64(50000);
    // Result 13 lies on card 13 % 12 = 1, and a card pays 10 times its stake: 250 x 10 = 2500.
    QTest::newRow("its card") << -1 << 1 << 13 << 1 << qint64(2500);
    // The bonus multiplies the sum of both wins: (50000 + 2500) x 3 = 157500.
    QTest::newRow("both, bonus 3") << 13 << 1 << 13 << 3 << qint64(157500);
    // Name 1 and result 13 share card 1, so the name stake is lost and the card stake still pays.
    QTest::newRow("another name, same card") << 1 << 1 << 13 << 1 << qint64(2500);
    QTest::newRow("nothing drawn") << 14 << 2 << 13 << 5 << qint64(0);
    QTest::newRow("B5KH") << 119 << 11 << 119 << 2 << qint64(105000);
}

void C120ServerTest::payout()
{
    QFETCH(int, name);
    QFETCH(int, card);
    QFETCH(int, result);
    QFETCH(int, bonus);
    QFETCH(qint64, cents);
    // Names and cards share one vector: names start at index 0, cards at kCardStakes. The amounts
    // are cents, so 5.00 is 500.
    std::vector<qint64> stakes(devserver::Card120Calls::kStakes, 0);
    if (name >= 0)
        stakes[name] = 500;
    if (card >= 0)
        stakes[devserver::Card120Calls::kCardStakes + card] = 250;
    QCOMPARE(devserver::Card120Calls::payout(stakes, result, bonus), cents);
    QCOMPARE(devserver::Card120Calls::nameOf(13), QStringLiteral("A2JD"));
}

void C120ServerTest::bet_data()
{
    QTest::addColumn<QString>("double_bets");
    QTest::addColumn<QString>("single_bets");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("extra");   // one more field "name=value", or ""
    QTest::addColumn<QString>("outcome"); // "accepted", "400" or the refusal's msg
    // The valid lists add up to 2.5 + 10 = 12.5, the total that most rows send.
    const QString pairs = zeros(120, 7, QStringLiteral("2.5")), singles = zeros(12, 3, QStringLiteral("10"));
    QTest::newRow("accepted") << pairs << singles << "12.5"
                              << ""
                              << "accepted";
    // The stakes still add up to 12.5, so the list length alone is wrong.
    QTest::newRow("119 pairs") << zeros(119, 7, "2.5") << singles << "12.5"
                               << ""
                               << "400";
    // All 120 entries are there, but without brackets the text is not a JSON array.
    QTest::newRow("a comma list") << QStringLiteral("2.5") + QString(",0").repeated(119) << singles << "12.5"
                                  << ""
                                  << "400";
    // The total follows the odd stake, 2.505 + 10, so a mismatch of the total cannot be the cause.
    // The negative row does the same with -2.5 + 10 = 7.5.
    QTest::newRow("three decimals") << zeros(120, 7, "2.505") << singles << "12.505"
                                    << ""
                                    << "400";
    QTest::newRow("negative") << zeros(120, 7, "-2.5") << singles << "7.5"
                              << ""
                              << "400";
    QTest::newRow("a text entry") << zeros(120, 7, "\"2.5\"") << singles << "12.5"
                                  << ""
                                  << "400";
    QTest::newRow("game_play sent") << pairs << singles << "12.5"
                                    << "game_play=0"
                                    << "400";
    QTest::newRow("print_stat 2") << pairs << singles << "12.5"
                                  << "print_stat=2"
                                  << "400";
    // From here on the requests are well formed, and the refusal comes as a reply with a msg
    // instead of a 400.
    QTest::newRow("total off") << pairs << singles << "12"
                               << ""
                               << "Bet total does not match the stakes";
    QTest::newRow("below one") << zeros(120, 7, "0.5") << zeros(12) << "0.5"
                               << ""
                               << "Bet below the least stake";
    QTest::newRow("above the balance") << zeros(120, 7, "2000") << zeros(12) << "2000"
                                       << ""
                                       << "Insufficient balance";
}

void C120ServerTest::bet()
{
    QFETCH(QString, double_bets);
    QFETCH(QString, single_bets);
    QFETCH(QString, total);
    QFETCH(QString, extra);
    QFETCH(QString, outcome);
    ClientFixture f;
    QVERIFY(f.login());
    net::Fields fields{{"uid", QString::number(f.client->session.uid)},
                       {"game_id", "93"},
                       {"dev", "2"},
                       {"double_bets", double_bets},
                       {"single_bets", single_bets},
                       {"current_balance", "987.5"},
                       {"total_bet", total}};
    // The row's print_stat replaces the usual 1, so the field goes out once. 11 is the length of
    // the prefix "print_stat=".
    const QString printStat = extra.startsWith(QLatin1String("print_stat=")) ? extra.mid(11) : QStringLiteral("1");
    fields.append({QStringLiteral("print_stat"), printStat});
    if (!extra.isEmpty() && !extra.startsWith(QLatin1String("print_stat=")))
        fields.append({extra.section(QLatin1Char('='), 0, 0), extra.section(QLatin1Char('='), 1)});
    QString got;
    net::Handlers h;
    h.onReply = [&](const QString &text) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        // toBool() gives false for anything but a JSON boolean, so a status sent as text would not
        // count as accepted.
        got = o.value(QStringLiteral("status")).toBool() ? QStringLiteral("accepted")
                                                         : o.value(QStringLiteral("msg")).toString();
    };
    // A 400 reaches the client as a failed call and not as a reply, so either error handler
    // records it.
    h.onIoError = [&] { got = QStringLiteral("400"); };
    h.onSecurityError = h.onIoError;
    f.client->call(QStringLiteral("bet"), fields, h);
    QVERIFY(f.settle());
    QCOMPARE(got, outcome);
    // A refused bet must leave the server's balance untouched; the accepted one takes its exact
    // total.
    const double charged = outcome == u"accepted" ? 12.5 : 0;
    QCOMPARE(f.server.balance(ClientFixture::kUser), ClientFixture::kBalance - charged);
    if (outcome != u"accepted")
        return;
    // The stakes come back with a start during the draw; a second bet of the draw is refused.
    const devserver::SentStakes *sent = f.server.games().sentStakes(f.client->session.uid, QStringLiteral("93"));
    QVERIFY(sent);
    QCOMPARE(sent->total, 12.5);
    // value() falls back to a default for a missing key or index, so a short list fails the
    // comparison and does not crash the test.
    QCOMPARE(sent->lists.value(QStringLiteral("double_bets")).value(7), 2.5);
    QCOMPARE(sent->lists.value(QStringLiteral("single_bets")).value(3), 10.0);
    // The same fields and handlers are used again. got still reads "accepted" from the first
    // reply, so the refusal text can only come from the second one.
    f.client->call(QStringLiteral("bet"), fields, h);
    QVERIFY(f.settle());
    QCOMPARE(got, QStringLiteral("Bet already placed for this draw"));
}

QTEST_MAIN(C120ServerTest)
#include "tst_c120_server.moc"
