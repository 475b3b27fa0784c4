// Vide Zurovi's rules without a scene: wheel angles and the slow-down, bonus, history, countdown and next-draw texts,
// and the sums of stake records.
#include "games/videzurovi/vz_rules.h"
#include "games/videzurovi/vz_stakes.h"

#include <QJsonArray>
#include <QtTest>

using namespace games::videzurovi;

// Checks the pure calculations against values written out by hand, with no client, server or
// clock. Angles are tested digit by digit, and the slow-down test joins them: it sets out from
// startAngle(), adds up the steps and compares the end with restAngle(). The other tests pass
// lists, numbers, date texts and stake records straight in.
class VzRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void angles_data();
    void angles();
    void slowDownLandsFourPastRest();
    void history_data();
    void history();
    void texts();
    void betTotals();
};

void VzRulesTest::angles_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<double>("rest");
    QTest::addColumn<double>("start");
    // Rests go down by 36 degrees a digit, from 360 for 0 to 36 for 9. A start lies 108 past its
    // rest, within one turn: digit 4 rests at 216 and starts at 324, digit 3 reaches 360 and so
    // starts at 0.
    const double rests[] = {360, 324, 288, 252, 216, 180, 144, 108, 72, 36};
    const double starts[] = {108, 72, 36, 0, 324, 288, 252, 216, 180, 144};
    for (int d = 0; d < 10; ++d)
        QTest::addRow("%d", d) << d << rests[d] << starts[d];
}

void VzRulesTest::angles()
{
    QFETCH(int, digit);
    QTEST(restAngle(digit), "rest");
    QTEST(startAngle(digit), "start");
}

void VzRulesTest::slowDownLandsFourPastRest()
{
    for (int d = 0; d < kDigits; ++d) {
        SlowDown s;
        QCOMPARE(s.step(), 25.0);
        double angle = startAngle(d);
        int steps = 0;
        while (!s.landed()) {
            angle += s.next();
            ++steps;
        }
        QCOMPARE(steps, 245);
        // The travel of 3136 degrees is eight turns and 256. Digit 3 starts at 0 and rests at 252,
        // so it ends at 256, which is 4 past rest.
        QVERIFY2(sameAngle(angle, restAngle(d) + 4), qPrintable(QString::number(angle)));
        QCOMPARE(angle - startAngle(d), 3136.0);
    }
}

void VzRulesTest::history_data()
{
    QTest::addColumn<QJsonValue>("results");
    QTest::addColumn<QJsonValue>("bonuses");
    QTest::addColumn<QStringList>("texts");
    // A result beyond the end of the bonus list counts as bonus 0, whereas a missing list gives no
    // texts at all.
    QTest::newRow("bonus 1, 3 and one missing")
        << QJsonValue(QJsonArray{7, 7, 7}) << QJsonValue(QJsonArray{1, 3}) << QStringList{"7 N", "7 3X", "7 0X"};
    QTest::newRow("three results") << QJsonValue(QJsonArray{5, 8, 2}) << QJsonValue(QJsonArray{1, 2, 1})
                                   << QStringList{"5 N", "8 2X", "2 N"};
    QTest::newRow("no bonus list") << QJsonValue(QJsonArray{5, 8}) << QJsonValue() << QStringList{};
    QTest::newRow("no results") << QJsonValue() << QJsonValue(QJsonArray{1}) << QStringList{};
}

void VzRulesTest::history()
{
    QFETCH(QJsonValue, results);
    QFETCH(QJsonValue, bonuses);
    QTEST(buildHistoryArray(results, bonuses), "texts");
}

void VzRulesTest::texts()
{
    QCOMPARE(bonusText(1), QStringLiteral("1N"));
    QCOMPARE(bonusText(4), QStringLiteral("4X"));
    QCOMPARE(bonusCycle(), (QStringList{"1N", "2X", "3X", "4X", "5X"}));
    QCOMPARE(timerText(60), QStringLiteral("01:00"));
    QCOMPARE(timerText(59), QStringLiteral("00:59"));
    QCOMPARE(timerText(0), QStringLiteral("00:00"));
    QCOMPARE(timerText(-1), QStringLiteral("00:00"));
    QCOMPARE(convertToHHMM(QStringLiteral("2024-05-01 13:45:00")), QStringLiteral("13:45"));
    // Without a space before the time, or without a colon in it, the text is empty.
    QCOMPARE(convertToHHMM(QStringLiteral("2024-05-01T13:45:00")), QString());
    QCOMPARE(convertToHHMM(QStringLiteral("2024-05-01 1345")), QString());
}

void VzRulesTest::betTotals()
{
    // Single 3: 2 and 10, double 3: 5, quadruple 0: 10; a record of an unknown tag counts nowhere.
    const QList<StakeRecord> bets{{2, 3, "hit_"}, {5, 3, "d_hit_"}, {10, 3, "hit_"}, {10, 0, "q_hit_"}, {7, 1, "x_"}};
    const BetTotals t = calculateBetTotals(bets);
    QCOMPARE(t.sums[Single][3], 12);
    QCOMPARE(t.sums[Double][3], 5);
    QCOMPARE(t.sums[Quadruple][0], 10);
    QCOMPARE(t.totals, (std::array<int, kWheels>{12, 5, 0, 10}));
    QCOMPARE(t.total, 27);
    QCOMPARE(getTotalBetForPosition(bets, 3, QStringLiteral("hit_")), 12);
    // This sum ignores the tags: 27 from the known ones plus the 7 of the unknown one.
    QCOMPARE(getTotalBetAmount(bets), 34);
}

QTEST_GUILESS_MAIN(VzRulesTest)
#include "tst_vz_rules.moc"
