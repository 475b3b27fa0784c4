// The 12-card game's draw period against the development server on the manual clock: a whole
// draw from the lobby to the take, the entry cases, and resyncs that jump past the lock and the
// draw request.
#include "dz_game_fixture.h"
#include "devserver/ledger.h"

// Drives the real client screen and checks three sides of it together: what the elements show,
// what the game and board objects hold, and which requests the server received. A test builds its
// own DzFixture, enters with a chosen number of seconds left and then moves time only by running
// the clock, so the order of steps is the order of play. The board shuts when 10 seconds are left
// and the draw is asked for at 5. The drawn card and bonus are read from the server's schedule
// beforehand, so expected values follow the draw instead of being fixed.
class DzEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWholeDraw();
    void entry_data();
    void entry();
    void resyncPastMilestones_data();
    void resyncPastMilestones();
    void closeStopsTheClock();
};

void DzEndToEndTest::aWholeDraw()
{
    DzFixture f;
    QVERIFY(f.enter(60));
    games::twelve::TwelveCard &g = f.game();
    games::twelve::dz::Board &b = f.board();
    QVERIFY(b.isOpen());
    QCOMPARE(f.info(), QStringLiteral("Place your bets."));
    const qint64 draw = f.schedule().currentDraw();
    const int n = f.schedule().result(draw);
    const int bonus = f.schedule().bonus(draw);

    QVERIFY(f.stake(n, 10));
    // The second stake goes on the neighbouring card and is meant to lose, so the win below comes
    // from the 10 alone. The modulo keeps the position within 0 to 11: for n = 11 the neighbour is
    // card 0.
    QVERIFY(f.stake((n + 1) % 12, 5));
    QCOMPARE(b.stakes.total, 15.0);
    // The 15 staked leaves the shown balance at once, although the bet request goes out only at
    // the lock.
    QCOMPARE(f.balance(), 985.0);
    QCOMPARE(f.text(QStringLiteral("dz_joker_total_bet_txt")), QStringLiteral("15"));
    QCOMPARE(b.card(n).look(), 2);

    QVERIFY(f.runTo(30));
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.left(), 30);

    QVERIFY(f.runTo(11));
    // 11 is the last second with the board open. The next tick leaves 10, shuts the board and
    // sends the collected stakes as one request.
    QVERIFY(b.isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 0);
    QVERIFY(f.run(1));
    QVERIFY(!b.isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    const auto fields = f.lastFields(QStringLiteral("bet"));
    // The list has 19 entries and the cards start at index 7. With n = 3 the 10 sits at index 10
    // and the 5 at index 11; with n = 11 they sit at 18 and 7.
    QStringList values(19, QStringLiteral("0"));
    values[7 + n] = QStringLiteral("10");
    values[7 + (n + 1) % 12] = QStringLiteral("5");
    QCOMPARE(fields.value(QStringLiteral("bet_values")),
             QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']'));
    QCOMPARE(fields.value(QStringLiteral("total_bet")), QStringLiteral("15"));
    // The balance sent with the bet is the one already reduced by the stakes.
    QCOMPARE(fields.value(QStringLiteral("current_balance")), QStringLiteral("985"));
    QCOMPARE(fields.value(QStringLiteral("game_id")), QStringLiteral("31"));
    const auto tickets = f.server.ledger().tickets(f.server.account(ClientFixture::kUser)->uid, QStringLiteral("31"));
    QCOMPARE(int(tickets.size()), 1);
    QCOMPARE(f.info(), QStringLiteral("Bet Accepted with id : ") + QString::number(tickets[0]->id));
    QCOMPARE(f.played(f.client->sounds().ticket1), 1);

    QVERIFY(f.runTo(5));
    QCOMPARE(f.requests(QStringLiteral("win")).size(), 1);
    QVERIFY(!g.round.resultIn()); // "wait"
    // The period ends before the result is ready; its arrival starts the spin.
    QVERIFY(f.run(5));
    int waited = 0;
    // The result may arrive some seconds into the new period, so the loop grants up to five more.
    // The check after it tells a started spin from a loop that ran out.
    while (!g.wheelsTurning() && waited++ < 5)
        QVERIFY(f.run(1));
    QVERIFY(g.wheelsTurning());
    QVERIFY(!g.rotationWait);
    QVERIFY(g.round.spinning());
    QCOMPARE(g.dz_joker_pos_1, n);
    QCOMPARE(f.played(f.client->sounds().dz_wheel_snd), 1);
    QVERIFY(f.element(QStringLiteral("dz_joker_bonus_anim"))->isVisible());
    // The draw number moves on at the landing, so it is saved while the wheels still turn.
    const qint64 drawShown = g.gameCount;

    // The landing, at most ten seconds later: both wheels on the drawn card, its cell lit.
    QVERIFY(f.run(10));
    QVERIFY(!g.wheelsTurning());
    // Elements report their angle normalized, so the angle from the table is normalized the same
    // way before comparing.
    const double rest = scene::Element::normalizeAngle(games::twelve::dz::dz_joker_lastPosArray[std::size_t(n)]);
    QCOMPARE(f.element(QStringLiteral("dz_joker_outerWheel"))->angle(), rest);
    QCOMPARE(f.element(QStringLiteral("dz_joker_innerWheel"))->angle(), rest);
    // winPosition holds a card code, not a position from 0 to 11, hence the conversion; position
    // 7, for example, has code 32.
    QCOMPARE(g.winPosition, devserver::TwelveCardCalls::cardCode(n));
    QCOMPARE(g.gameCount, drawShown + 1);
    QCOMPARE(f.text(QStringLiteral("dz_joker_unique_id_txt")), QString::number(drawShown + 1));
    QCOMPARE(f.played(f.client->sounds().for_wheel_end_snd), 1);
    QVERIFY(f.element(QStringLiteral("dz_joker_center_result"))->isVisible());
    // Looks count from 1, so the card at position n has look n + 1.
    QCOMPARE(f.element(QStringLiteral("dz_joker_center_result"))->look(), n + 1);
    QVERIFY(b.card(n).look() >= games::twelve::dz::WheelScene::kWinnerFirstLook);
    QCOMPARE(f.element(QStringLiteral("dz_hst0"))->look(), n + 1);

    // The drawn card pays eleven times its stake, times the bonus: a bonus of 2 gives 10 * 11 * 2
    // = 220.
    const double win = 10.0 * 11 * bonus;
    QVERIFY(b.takeActive);
    QCOMPARE(b.winText().text(), ui::plainNumber(win));
    QVERIFY(!b.isOpen());
    QCOMPARE(b.stakes.previousTotal, 15.0);
    // The pop-up comes within four seconds and Take is armed when it goes, four seconds on.
    QVERIFY(f.run(4));
    QVERIFY(f.element(QStringLiteral("dz_joker_popup"))->isVisible());
    QCOMPARE(f.text(QStringLiteral("win_txt")), ui::plainNumber(win));
    // Look 2 is the disarmed Take button and look 1 the armed one. It stays disarmed while the
    // pop-up is up, although takeActive is already set.
    QCOMPARE(f.element(QStringLiteral("dz_jokerTake_btn"))->look(), 2);
    QVERIFY(f.run(5));
    QVERIFY(!f.element(QStringLiteral("dz_joker_popup"))->isVisible());
    QVERIFY(!g.round.spinning());
    QCOMPARE(f.element(QStringLiteral("dz_jokerTake_btn"))->look(), 1);

    QVERIFY(f.press(QStringLiteral("dz_jokerTake_btn")));
    QVERIFY(f.settle());
    // The server's account and the client's figure are checked separately, since a right number on
    // screen does not prove that the credit was made.
    QCOMPARE(f.server.balance(ClientFixture::kUser), 985.0 + win);
    QCOMPARE(f.balance(), 985.0 + win);
    QCOMPARE(f.text(QStringLiteral("dz_joker_balance_txt")), ui::balanceText(985.0 + win));
    QCOMPARE(f.info(), QStringLiteral("Win Added Successfully"));
    QVERIFY(!b.takeActive);
    QCOMPARE(b.stakes.total, 0.0);
    QVERIFY(b.isOpen());
    // The strip and the wheels follow the take reply: the card just drawn leads.
    QCOMPARE(f.element(QStringLiteral("dz_hst0"))->look(), n + 1);
    QCOMPARE(f.element(QStringLiteral("dz_joker_innerWheel"))->angle(), rest);
    // Repeat is offered at this opening.
    QVERIFY(f.element(QStringLiteral("dz_jokerRepeat"))->isVisible());
    QVERIFY(f.press(QStringLiteral("dz_jokerRepeat")));
    // Repeat puts back the snapshot made at the landing, which outlives the clearing of the stakes
    // by the take.
    QCOMPARE(b.stakes.total, 15.0);
    QCOMPARE(b.card(n).value, 10.0);
}

void DzEndToEndTest::entry_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("drawRequests");
    // The rows sit on both sides of the two milestones: 11 and 10 for the lock, 6 and 5 for the
    // draw request.
    QTest::newRow("11 seconds: open") << 11 << true << 0;
    QTest::newRow("10 seconds: shut") << 10 << false << 0;
    QTest::newRow("6 seconds: shut") << 6 << false << 0;
    QTest::newRow("5 seconds: the draw at once") << 5 << false << 1;
}

void DzEndToEndTest::entry()
{
    QFETCH(int, left);
    QFETCH(bool, open);
    QFETCH(int, drawRequests);
    DzFixture f;
    QVERIFY(f.enter(left));
    QCOMPARE(f.board().isOpen(), open);
    QCOMPARE(f.info(), open ? QStringLiteral("Place your bets.") : QString());
    // No tick is run after entering, so the request expected with 5 seconds left has to come from
    // the entry itself.
    QCOMPARE(f.requests(QStringLiteral("win")).size(), drawRequests);
    QCOMPARE(f.element(QStringLiteral("dz_jokerTake_btn"))->look(), 2);
    // The wheels rest on the start reply's last card, and the strip shows its history.
    const int last = *games::twelve::dz::dz_joker_pos_findingfN(f.game().winPosition);
    QCOMPARE(f.element(QStringLiteral("dz_joker_outerWheel"))->angle(),
             scene::Element::normalizeAngle(games::twelve::dz::dz_joker_lastPosArray[std::size_t(last)]));
    QVERIFY(f.element(QStringLiteral("dz_hst0"))->isVisible());
    QCOMPARE(f.element(QStringLiteral("dz_hst0"))->look(),
             *games::twelve::dz::dz_joker_pos_findingfN(f.game().history.value(0)) + 1);
    QVERIFY(!f.element(QStringLiteral("dz_joker_center_result"))->isVisible());
    QVERIFY(!f.element(QStringLiteral("dz_joker_wheel_pointer"))->isVisible());
}

void DzEndToEndTest::resyncPastMilestones_data()
{
    QTest::addColumn<int>("serverLeft");
    QTest::addColumn<int>("drawRequests");
    QTest::newRow("resynced to 8: locks and bets") << 8 << 0;
    QTest::newRow("resynced to 3: locks, bets and asks the draw") << 3 << 1;
}

void DzEndToEndTest::resyncPastMilestones()
{
    QFETCH(int, serverLeft);
    QFETCH(int, drawRequests);
    DzFixture f;
    QVERIFY(f.enter(40));
    QVERIFY(f.stake(0, 5));
    // The client will count 30 left when it asks, so the shift puts the server ahead by the
    // difference: 30 - 8 = 22 seconds, or 30 - 3 = 27.
    f.dzServer().setTimeShift(30 - serverLeft);
    QVERIFY(f.run(10)); // the tick that leaves 30 asks the time
    QCOMPARE(f.requests(QStringLiteral("time")).size(), 1);
    QCOMPARE(f.left(), serverLeft);
    // The count jumps from 30 to 8 or 3 without ticking through 10 or 5. The skipped steps must
    // still happen, and once each, so the checks count requests.
    QVERIFY(!f.board().isOpen());
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QCOMPARE(f.requests(QStringLiteral("win")).size(), drawRequests);
}

void DzEndToEndTest::closeStopsTheClock()
{
    DzFixture f;
    QVERIFY(f.enter(40));
    QVERIFY(f.press(QStringLiteral("dz_joker_closeGame")));
    QVERIFY(f.settle());
    QVERIFY(f.client->showing(context::ScreenId::Lobby));
    // A clock left running would go on counting towards the lock and the draw request with the
    // lobby on screen.
    QVERIFY(!f.game().drawClock().running());
    QVERIFY(!f.board().isOpen());
}

QTEST_MAIN(DzEndToEndTest)
#include "tst_dz_e2e.moc"
