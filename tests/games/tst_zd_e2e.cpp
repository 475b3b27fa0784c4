// A whole draw of each sign wheel game (the zodiac game, Ziruv) from the lobby to the take against
// the development server on the manual clock, by presses on the view: stakes, the lock and its
// bet, the draw, the landing, the win, the take and the next period.
#include "devserver/ledger.h"
#include "zd_game_fixture.h"

class ZdEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { signRowsData(); }
    void aWholeDraw();
};

void ZdEndToEndTest::aWholeDraw()
{
    QFETCH_GLOBAL(const SignRow *, row);
    ZdFixture f(*row);
    const auto named = [&f](const QString &name) { return f.named(name); };
    f.zdServer().setResultDelayMs(-2000);
    QVERIFY(f.enter(40));
    games::twelve::SignWheelGame &g = f.game();
    games::twelve::SignBoard &b = f.board();
    QVERIFY(b.isOpen());
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    const qint64 draw = f.schedule().currentDraw();
    const int sign = f.schedule().result(draw);
    const int bonus = f.schedule().bonus(draw);

    // 5 on the sign that is drawn, 10 on another, by presses on the view.
    QVERIFY(f.press(named(QStringLiteral("coin_5"))));
    QVERIFY(f.press(named(QStringLiteral("betpos%1").arg(sign))));
    QVERIFY(f.press(named(QStringLiteral("coin_10"))));
    QVERIFY(f.press(named(QStringLiteral("betpos%1").arg((sign + 1) % 12))));
    QCOMPARE(b.totalBet, 15.0);
    QCOMPARE(f.balance(), 985.0);
    QCOMPARE(f.text(named(QStringLiteral("balance_txt"))), QStringLiteral("985.00"));

    QVERIFY(f.runTo(30));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QVERIFY(f.runTo(10));
    QVERIFY(!b.isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QCOMPARE(f.fieldNames(QStringLiteral("bet")),
             (QStringList{"uid", "game_id", "dev", "bet_values", "current_balance", "total_bet"}));
    QStringList stakes(12, QStringLiteral("0"));
    stakes[sign] = QStringLiteral("5");
    stakes[(sign + 1) % 12] = QStringLiteral("10");
    const auto fields = f.lastFields(QStringLiteral("bet"));
    QCOMPARE(fields.value(QStringLiteral("bet_values")), QLatin1Char('[') + stakes.join(',') + QLatin1Char(']'));
    QCOMPARE(fields.value(QStringLiteral("current_balance")), QStringLiteral("985"));
    QCOMPARE(fields.value(QStringLiteral("total_bet")), QStringLiteral("15"));
    QCOMPARE(fields.value(QStringLiteral("game_id")), row->gameId);
    const auto tickets = f.server.ledger().tickets(f.server.account(ClientFixture::kUser)->uid, row->gameId);
    QCOMPARE(int(tickets.size()), 1);
    QCOMPARE(f.info(), row->accepted + QString::number(tickets[0]->id));
    QCOMPARE(f.played(f.sounds().ticket1), 1);

    QVERIFY(f.runTo(5));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 1);
    QVERIFY(f.runTo(1));
    QVERIFY(g.round.resultIn());
    QCOMPARE(g.winPosition, sign);

    // The period end spins; the next period runs at once.
    QVERIFY(f.run(1));
    QVERIFY(g.round.spinning());
    QVERIFY(g.stepHooked());
    QCOMPARE(f.left(), 60);
    QVERIFY(f.runSpin());
    QCOMPARE(g.wheel->angle(), scene::Element::normalizeAngle(g.variant().angles[sign]));
    QCOMPARE(b.cell(sign).look(), 3);
    QVERIFY(b.cell(sign).value_txt->isVisible());
    QCOMPARE(b.cell(sign).value_txt->text(), QStringLiteral("5"));
    const double win = 5 * 11 * bonus;
    QVERIFY(b.takeActive);
    QCOMPARE(b.totalWin, win);
    QVERIFY(b.winPopup().isVisible());
    QVERIFY(g.winAnim->isVisible());
    QCOMPARE(f.server.balance(ClientFixture::kUser), 985.0); // credited only by the take

    QVERIFY(f.press(named(QStringLiteral("take_btn"))));
    QVERIFY(f.settle());
    QCOMPARE(f.server.balance(ClientFixture::kUser), 985.0 + win);
    QCOMPARE(f.balance(), 985.0 + win);
    QVERIFY(!b.takeActive);
    QCOMPARE(b.previousTotal, 15.0);
    if (row->gameIdShown)
        QCOMPARE(f.text(named(QStringLiteral("unique_id_txt"))),
                 QStringLiteral("Game ID: ") + QString::number(draw + 1));
    // Ziruv's take hides its win animation; the zodiac game's stays until the next spin.
    QCOMPARE(g.winAnim->isVisible(), row->screen == context::ScreenId::Zodiac);
    QVERIFY(b.isOpen());
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    QVERIFY(b.repeatButton().isVisible());

    // The next period: nothing staked, the lock sends nothing.
    QVERIFY(f.runTo(9));
    QCOMPARE(f.info(), QStringLiteral("No more bets."));
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QVERIFY(f.showing());
}

QTEST_MAIN(ZdEndToEndTest)
#include "tst_zd_e2e.moc"
