// Vide Zurovi end to end against the development server: whole draws from the lobby through the stakes, the submit, the
// draw with its "wait" replies, the landing, the win or the restart and the next draw's set-up.
#include "games/tst_vz_support.h"

#include <QtTest>

using namespace games::videzurovi;

class VzEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawWithoutWin();
    void drawWithWinAndTake();
};

void VzEndToEndTest::drawWithoutWin()
{
    ClientFixture f;
    VzPlay p{f};
    QVERIFY(p.enter(30));
    QCOMPARE(p.count(), 30);
    const auto digits = p.comingDigits();
    // Stakes on digits that are not drawn.
    QVERIFY(p.stake(10, Single, (digits[Single] + 1) % 10));
    QVERIFY(p.stake(5, Triple, (digits[Triple] + 3) % 10));
    QCOMPARE(f.client->session.game_balance, 985.0);
    QCOMPARE(p.text("play_amount"), QStringLiteral("15.00"));
    QCOMPARE(p.text("balanceText"), QStringLiteral("985.00"));

    // The resync at 25, the submit at 10, the draw at 5 and its "wait" replies every 2 s.
    QVERIFY(p.run(20000));
    QCOMPARE(p.calls("time"), 1);
    QCOMPARE(p.calls("bet"), 1);
    QCOMPARE(f.server.balance(ClientFixture::kUser), 985.0);
    QVERIFY(p.game().isBetPlaced);
    QVERIFY(p.run(5000));
    QCOMPARE(p.calls("win"), 1);
    QCOMPARE(p.game().videzurovi_win_response_status, QStringLiteral("wait"));
    QVERIFY(p.run(5000));
    QCOMPARE(p.count(), 0);
    QVERIFY(p.visible("spin") && p.visible("q_outerring2"));
    QVERIFY(p.run(2000));
    QCOMPARE(p.calls("win"), 4);
    QCOMPARE(p.game().videzurovi_win_response_status, QStringLiteral("true"));

    // Landing on the drawn digits, the blink, no win: the between-draw start and, 5 s later, the next draw's set-up.
    QVERIFY(p.run(10000));
    for (int w = 0; w < kWheels; ++w)
        QVERIFY(sameAngle(p.scene().wheels[w].spin->angle(), restAngle(digits[w]) + 4));
    QVERIFY(p.run(3000));
    QCOMPARE(p.calls("start"), 2);
    QCOMPARE(p.text("win_amount"), QStringLiteral("0"));
    QVERIFY(p.run(5000));
    QVERIFY(p.showing());
    QVERIFY(!p.visible("spin"));
    QVERIFY(p.count() > 30 && p.count() < 60);
    QCOMPARE(p.game().wheel(Single).targetNumber, digits[Single]);
    QCOMPARE(p.game().wheel(Quadruple).targetNumber, digits[Quadruple]);
    QVERIFY(!p.game().isBetPlaced);
    QVERIFY(p.game().currentBets.isEmpty());
    QCOMPARE(p.game().currentBetsBackup.size(), 2);
    QCOMPARE(p.text("s_win_pos_1").left(1), QString::number(digits[Single]));
    QCOMPARE(p.text("balanceText"), QStringLiteral("985.00"));
}

void VzEndToEndTest::drawWithWinAndTake()
{
    ClientFixture f;
    VzPlay p{f};
    QVERIFY(p.enter(40));
    const auto digits = p.comingDigits();
    const int bonus = p.draws().bonus(p.draws().currentDraw());
    // Held for 200 ms on the drawn double digit: three records of 10; one taken back.
    QVERIFY(f.press(QStringLiteral("bet_10")));
    scene::Element *held = p.scene().wheels[Double].hits[digits[Double]];
    QVERIFY(f.pressDown(*held));
    QVERIFY(p.run(200, 10));
    f.release(*held);
    QVERIFY(f.rightPress(*held));
    QCOMPARE(p.scene().wheels[Double].amounts[digits[Double]]->text(), QStringLiteral("20"));
    // A stake placed and taken back again.
    const int other = (digits[Single] + 5) % 10;
    QVERIFY(p.stake(50, Single, other));
    QVERIFY(f.rightPress(*p.scene().wheels[Single].hits[other]));
    QCOMPARE(f.client->session.game_balance, 980.0);

    // The submit at 10 sends what is left on the board.
    QVERIFY(p.run(30000));
    QCOMPARE(p.calls("bet"), 1);
    QCOMPARE(f.server.balance(ClientFixture::kUser), 980.0);
    QHash<QString, QString> sent;
    const QList<devserver::Received> bets = f.requests(QStringLiteral("bet"));
    for (const auto &[k, v] : bets.last().fields)
        sent.insert(k, v);
    QCOMPARE(sent.value("total_bet_double"), QStringLiteral("20"));
    QCOMPARE(sent.value("total_bet"), QStringLiteral("20"));

    // The draw, the landing and the win: 20 x 9 times the bonus, credited at the take.
    QVERIFY(p.run(10000 + 1000 + 9000 + 4200));
    QVERIFY(p.visible("youwon"));
    const int won = 180 * bonus;
    QCOMPARE(p.text("youwonText"), QString::number(won));
    QCOMPARE(p.calls("start"), 1);
    QVERIFY(f.press(QStringLiteral("take_btn_4chance")));
    QVERIFY(p.run(400));
    QCOMPARE(p.calls("take"), 1);
    QVERIFY(p.showing());
    QCOMPARE(f.client->session.game_balance, 980.0 + won);
    QCOMPARE(p.text("balanceText"), QString::number(980.0 + won, 'f', 2));
    QVERIFY(!p.visible("youwon"));
    QVERIFY(p.count() > 30);
    QCOMPARE(p.game().wheel(Double).targetNumber, digits[Double]);
    // Repeat now stakes the last bet again.
    QVERIFY(p.visible("repeat_btn"));
    QVERIFY(f.press(QStringLiteral("repeat_btn")));
    QVERIFY(p.run(300, 10));
    QCOMPARE(p.scene().wheels[Double].amounts[digits[Double]]->text(), QStringLiteral("20"));
}

QTEST_MAIN(VzEndToEndTest)
#include "tst_vz_e2e.moc"
