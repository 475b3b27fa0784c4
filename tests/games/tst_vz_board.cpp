// Vide Zurovi's board: the press tests in their order, the hold-repeat, the right click, Clear, Double, Repeat, the
// submit and the bet request with its reply, the press animation, the balloons, and the board's guards while a take is
// pending or betting is closed.
#include "games/tst_vz_support.h"

#include <QtTest>

using devserver::Action;
using namespace games::videzurovi;

// Lets a scripted Action be a column of a test table, as betReplies_data uses it; the macro has to
// stand at global scope.
Q_DECLARE_METATYPE(devserver::Action)

namespace {

struct Board : VzPlay {
    ClientFixture fixture;
    // A base is built before the members, so VzPlay gets a reference to a fixture that doesn't
    // exist yet. That works as long as it does no more than bind the reference while Board is
    // being made.
    Board() : VzPlay{fixture} { }

    double &balance() const { return fixture.client->session.game_balance; }
    scene::Element *hit(int wheel, int digit) const { return scene().wheels[wheel].hits[digit]; }
    QString amount(int wheel, int digit) const { return scene().wheels[wheel].amounts[digit]->text(); }
    // Counts stake records, not positions: each accepted press or hold tick adds its own, so three
    // on one digit are three.
    int records() const { return int(game().currentBets.size()); }
    // A QVERIFY in one of these void helpers marks the test as failed but returns from the helper
    // alone, so the test body runs on.
    void coin(int value) { QVERIFY(f.press(QStringLiteral("bet_%1").arg(value))); }
    // Real pointer events on the position, so that whatever covers it gets them instead.
    void press(int wheel, int digit) { QVERIFY(f.pressDown(*hit(wheel, digit))); }
    void release(int wheel, int digit) { f.release(*hit(wheel, digit)); }
    void tap(int wheel, int digit)
    {
        press(wheel, digit);
        release(wheel, digit);
    }
    void rightClick(int wheel, int digit) { QVERIFY(f.rightPress(*hit(wheel, digit))); }
    // A control's click and the end of its 0.2 s press animation.
    [[nodiscard]] bool click(const QString &name) { return f.press(name) && run(250, 10); }
    int balloons() const { return game().balloons().rising(); }
    // Turns the newest bet request's form into a lookup by name, empty if no request went out. A
    // name sent twice would show up as one entry with the last value.
    QHash<QString, QString> lastBet() const
    {
        QHash<QString, QString> out;
        const auto bets = f.requests(QStringLiteral("bet"));
        if (!bets.isEmpty())
            for (const auto &[k, v] : bets.last().fields)
                out.insert(k, v);
        return out;
    }
};

} // namespace

class VzBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressTests_data();
    void pressTests();
    void holdRepeat();
    void holdEndsOnLeaving_data();
    void holdEndsOnLeaving();
    void rightClickTakesTheLastRecord();
    void clear();
    void doubleUp();
    void repeat();
    void submit();
    void betForm();
    void betReplies_data();
    void betReplies();
    void betReplyNeverReplacesANewerState();
    void pressAnimation();
    void balloonsOutliveTheScreen();
    void pendingTakeRefusesTheBoard();
    void lateControlsHonourTheLock();
};

void VzBoardTest::pressTests_data()
{
    // fortune is how far the draw's minute has run: the lock comes at 50, with 10 seconds left, so
    // 20 is open and 55 is closed.
    QTest::addColumn<int>("fortune");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<double>("balance");
    QTest::addColumn<int>("already"); // staked on single 3 before the press
    QTest::addColumn<int>("coin");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("balloons");
    QTest::addColumn<bool>("grey");
    QTest::newRow("betting closed") << 55 << false << 500.0 << 0 << 10 << "" << 0 << true;
    QTest::newRow("submitted") << 20 << true << 500.0 << 0 << 10 << "" << 0 << true;
    // A balloon with an empty field means a refusal that the player is told about; the rows above
    // the cap are refused without one.
    QTest::newRow("balance short") << 20 << false << 8.0 << 0 << 10 << "" << 1 << false;
    QTest::newRow("4995 + 5: exactly the cap") << 20 << false << 500.0 << 4995 << 5 << "5000" << 1 << false;
    QTest::newRow("4995 + 10: above the cap") << 20 << false << 500.0 << 4995 << 10 << "" << 0 << false;
    QTest::newRow("5000 + 2") << 20 << false << 500.0 << 5000 << 2 << "" << 0 << false;
    QTest::newRow("placed") << 20 << false << 500.0 << 0 << 50 << "50" << 1 << false;
}

void VzBoardTest::pressTests()
{
    QFETCH(int, fortune);
    QFETCH(bool, placed);
    QFETCH(double, balance);
    QFETCH(int, already);
    QFETCH(int, coin);
    QFETCH(int, balloons);
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(fortune)));
    b.game().isBetPlaced = placed;
    b.balance() = balance;
    // The earlier stake goes straight into the records, so the field doesn't show it until a press
    // is accepted. That is why a refused press leaves the field empty, while 4995 + 5 shows 5000.
    if (already)
        b.game().currentBets.append({already, 3, QStringLiteral("hit_")});
    b.coin(coin);
    const int clicks = b.played(b.sounds().click_sound);
    b.press(Single, 3);
    QTEST(b.amount(Single, 3), "field");
    QCOMPARE(b.balloons(), balloons);
    // Click sound and balloon go together: each balloon brings one click, and a press refused
    // without a balloon is silent.
    QCOMPARE(b.played(b.sounds().click_sound), clicks + balloons);
    const bool staked = !b.amount(Single, 3).isEmpty();
    QCOMPARE(b.balance(), staked ? balance - coin : balance);
    QCOMPARE(b.records(), (already ? 1 : 0) + (staked ? 1 : 0));
    QTEST(b.scene().clear.greyout->isVisible(), "grey");
    if (staked) {
        // The total counts what was pressed, not what the records hold: after 4995 + 5 it reads
        // 5.00, because the 4995 never went through a press.
        QCOMPARE(b.text("play_amount"), QString::number(coin, 'f', 2));
        QVERIFY(!b.scene().bet.greyout->isVisible());
    }
}

void VzBoardTest::holdRepeat()
{
    Board b;
    // Starting at 44 leaves six seconds to the lock: the part before the second hold uses two of
    // them, and that hold's first four seconds use up the rest.
    QVERIFY(b.enterWith(VzPlay::drawState(44)));
    b.coin(2);
    b.press(Double, 4);
    QVERIFY(b.run(1000, 10));
    QCOMPARE(b.records(), 11); // the press and ten ticks
    QCOMPARE(b.amount(Double, 4), QStringLiteral("22"));
    QCOMPARE(b.balance(), 478.0);
    // A tick short of balance shows "Low Bal" and does not end the hold.
    b.balance() = 1;
    // Three ticks pass with 1 left for a stake of 2. None adds a record, yet the timer goes on, so
    // the hold picks up again by itself once there is money.
    QVERIFY(b.run(300, 10));
    QCOMPARE(b.records(), 11);
    QVERIFY(b.game().holdTimer()->running());
    b.balance() = 100;
    QVERIFY(b.run(200, 10));
    QCOMPARE(b.records(), 13);
    b.release(Double, 4);
    QVERIFY(!b.game().holdTimer()->running());
    QVERIFY(b.run(500, 10));
    QCOMPARE(b.records(), 13);
    // Past the 10-second mark a hold adds nothing.
    b.press(Double, 5);
    QVERIFY(b.run(4000, 50));
    // The count is read at the lock and again two seconds later. Money isn't what stops the hold:
    // 96 were left, and a press with forty ticks takes at most 82.
    const int at = b.records();
    QVERIFY(b.run(2000, 50));
    QCOMPARE(b.records(), at);
    QVERIFY(!b.game().wheel(Single).bettingAllowed);
}

void VzBoardTest::holdEndsOnLeaving_data()
{
    QTest::addColumn<bool>("dragged"); // false: the screen is closed
    QTest::newRow("the screen closes") << false;
    QTest::newRow("the pointer is dragged off") << true;
}

void VzBoardTest::holdEndsOnLeaving()
{
    QFETCH(bool, dragged);
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(10);
    QVERIFY(b.f.pressDown(*b.hit(Triple, 1)));
    QVERIFY(b.run(200, 10));
    QVERIFY(b.game().holdTimer()->running());
    if (dragged) {
        b.f.dragAway();
    } else {
        QVERIFY(b.f.press(QStringLiteral("close_4chance")));
        QVERIFY(b.f.settle());
    }
    // Read after the exit, so the comparison shows whether the timer goes on staking, not what
    // leaving itself does to the balance.
    const double left = b.balance();
    QVERIFY(!b.game().holdTimer()->running());
    QVERIFY(b.run(1000, 10));
    QCOMPARE(b.balance(), left);
}

void VzBoardTest::rightClickTakesTheLastRecord()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(2);
    b.press(Single, 6);
    QVERIFY(b.run(200, 10));
    b.release(Single, 6);
    b.coin(10);
    b.tap(Single, 6);
    b.tap(Single, 7);
    QCOMPARE(b.amount(Single, 6), QStringLiteral("16"));
    QCOMPARE(b.balance(), 474.0);
    // The newest record of this digit goes first: 10, then the three of 2 from the press and its
    // two ticks. The record on digit 7 is newer than all of them but belongs to another position
    // and stays.
    const QStringList after{"6", "4", "2", "0"};
    for (const QString &field : after) {
        b.rightClick(Single, 6);
        QCOMPARE(b.amount(Single, 6), field);
    }
    QCOMPARE(b.balance(), 490.0);
    QCOMPARE(b.text("play_amount"), QStringLiteral("10.00"));
    // No record left: nothing.
    const int balloons = b.balloons();
    b.rightClick(Single, 6);
    QCOMPARE(b.balloons(), balloons);
    QCOMPARE(b.amount(Single, 6), QStringLiteral("0"));
    QCOMPARE(b.balance(), 490.0);
    b.rightClick(Single, 7);
    QVERIFY(b.scene().bet.greyout->isVisible());
}

void VzBoardTest::clear()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    int coins = b.played(b.sounds().coin_snd);
    QVERIFY(b.click(QStringLiteral("clear_btn")));
    QCOMPARE(b.played(b.sounds().coin_snd), coins + 1);
    QCOMPARE(b.balance(), 500.0);
    b.coin(50);
    b.tap(Quadruple, 0);
    b.tap(Triple, 9);
    QCOMPARE(b.balance(), 400.0);
    QVERIFY(b.click(QStringLiteral("clear_btn")));
    QCOMPARE(b.balance(), 500.0);
    QCOMPARE(b.records(), 0);
    // Clear blanks the field, unlike a right click, which leaves "0" on an emptied digit.
    QCOMPARE(b.amount(Quadruple, 0), QString());
    QCOMPARE(b.text("play_amount"), QStringLiteral("0.00"));
    QVERIFY(b.scene().bet.greyout->isVisible());
    // Repeat, grey for want of a last bet, shows neither button nor cover after a Clear.
    QVERIFY(!b.scene().repeat.button->isVisible() && !b.scene().repeat.greyout->isVisible());
}

void VzBoardTest::doubleUp()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.game().doubleBets(); // no records: nothing
    QCOMPARE(b.balloons(), 0);
    b.coin(100);
    b.tap(Single, 1);
    b.tap(Single, 1);
    b.tap(Double, 2);
    b.rightClick(Double, 2);
    b.tap(Double, 3);
    QCOMPARE(b.amount(Double, 2), QStringLiteral("0"));
    // Double needs the whole of the current stake, here 200 + 100. One short, and nothing is
    // doubled, not even a position the money would cover.
    b.balance() = 299;
    const int rising = b.balloons();
    QVERIFY(b.f.press(QStringLiteral("double_btn")));
    QVERIFY(b.run(210, 210));
    QCOMPARE(b.balloons(), rising + 1); // "Low Balance"
    QCOMPARE(b.amount(Single, 1), QStringLiteral("200"));
    b.balance() = 300;
    QVERIFY(b.click(QStringLiteral("double_btn")));
    QCOMPARE(b.text("balanceText"), QStringLiteral("0.00"));
    QCOMPARE(b.text("play_amount"), QStringLiteral("600.00"));
    QCOMPARE(b.amount(Single, 1), QStringLiteral("400"));
    QCOMPARE(b.amount(Double, 2), QStringLiteral("0"));
    // Doubling changes the amounts inside the records and adds none, so a later right click takes
    // back a doubled press as one.
    QCOMPARE(b.records(), 3);
    b.balance() = 5000;
    QVERIFY(b.click(QStringLiteral("double_btn")));
    QCOMPARE(b.amount(Double, 3), QStringLiteral("400"));
    QCOMPARE(b.game().currentBets.first().amount, 400);
    QCOMPARE(b.game().totalPlayAmount, 1200);
}

void VzBoardTest::repeat()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    // The last value of a record names its wheel by a prefix, such as hit_ for Single and q_hit_
    // for Quadruple. The four records cost 37 and cover three positions.
    b.game().currentBetsBackup = {{10, 3, "hit_"}, {5, 3, "hit_"}, {20, 0, "q_hit_"}, {2, 9, "d_hit_"}};
    b.coin(2);
    b.tap(Single, 3);
    // One short of 37, the repeat is refused as a whole; exactly 37 passes below and leaves 0.
    b.balance() = 36;
    int coins = b.played(b.sounds().coin_snd);
    b.game().repeatLastBets();
    QCOMPARE(b.played(b.sounds().coin_snd), coins + 1);
    QCOMPARE(b.records(), 1);
    QCOMPARE(b.balloons(), 2); // the stake's and "Low Balance"
    b.balance() = 37;
    b.game().repeatLastBets();
    QCOMPARE(b.balance(), 0.0);
    // The two records on Single 3 merge into one of 15, so three new records join the 2 already
    // staked: 17 on that digit and 39 in all.
    QCOMPARE(b.records(), 4); // one per position
    QCOMPARE(b.amount(Single, 3), QStringLiteral("17"));
    QCOMPARE(b.amount(Quadruple, 0), QStringLiteral("20"));
    QCOMPARE(b.text("play_amount"), QStringLiteral("39.00"));
    QVERIFY(!b.scene().repeat.button->isVisible() && b.scene().repeat.greyout->isVisible());
    // One right click takes back a position's whole repeated sum; Clear refunds all.
    b.rightClick(Single, 3);
    QCOMPARE(b.amount(Single, 3), QStringLiteral("2"));
    QVERIFY(b.click(QStringLiteral("clear_btn")));
    // The right click gave back 15 and Clear the other 24, so the 2 staked before the repeat comes
    // back too.
    QCOMPARE(b.balance(), 39.0);
}

void VzBoardTest::submit()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    // Either outcome will do on an empty board: the click is refused, or it goes through without a
    // request. The count of one further down covers this click as well.
    QVERIFY(b.click(QStringLiteral("bet_btn")) == false || b.calls("bet") == 0);
    b.coin(5);
    b.tap(Triple, 8);
    // Two quick clicks: one request, one "Bet Accepted".
    QVERIFY(b.f.press(QStringLiteral("bet_btn")));
    QVERIFY(b.f.press(QStringLiteral("bet_btn")));
    QVERIFY(b.run(300, 10));
    QCOMPARE(b.calls("bet"), 1);
    QVERIFY(b.game().isBetPlaced);
    // Submitting puts the stakes aside in the backup, which is where Repeat takes them from.
    QCOMPARE(b.game().currentBetsBackup.size(), 1);
    QVERIFY(b.scene().clear.greyout->isVisible() && b.scene().take.greyout->isVisible());
    // The next draw without stakes: "No Bet Placed" at 10, no request, the backup emptied.
    Board e;
    QVERIFY(e.enterWith(VzPlay::drawState(45)));
    e.game().currentBetsBackup = {{10, 3, "hit_"}};
    QVERIFY(e.run(5000));
    QVERIFY(e.game().isBetPlaced);
    QCOMPARE(e.calls("bet"), 0);
    QVERIFY(e.game().currentBetsBackup.isEmpty());
    QVERIFY(e.balloons() >= 1);
}

void VzBoardTest::betForm()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(2);
    b.tap(Single, 3);
    b.coin(10);
    b.tap(Single, 3);
    b.coin(5);
    b.tap(Double, 3);
    b.coin(10);
    b.tap(Quadruple, 0);
    QVERIFY(b.click(QStringLiteral("bet_btn")));
    const auto f = b.lastBet();
    // Each of the fifteen fields is compared below, so the count is what catches an extra one.
    QCOMPARE(f.size(), 15);
    QCOMPARE(f.value("uid"), QString::number(b.f.client->session.uid));
    QCOMPARE(f.value("dev"), QStringLiteral("2"));
    QCOMPARE(f.value("game_id"), QStringLiteral("85"));
    QCOMPARE(f.value("print_status"), QStringLiteral("1"));
    QCOMPARE(f.value("gameplay"), QStringLiteral("4242"));
    QCOMPARE(f.value("current_balance"), QStringLiteral("473"));
    QCOMPARE(f.value("total_bet"), QStringLiteral("27"));
    QCOMPARE(f.value("total_bet_single"), QStringLiteral("12"));
    QCOMPARE(f.value("total_bet_double"), QStringLiteral("5"));
    QCOMPARE(f.value("total_bet_triple"), QStringLiteral("0"));
    QCOMPARE(f.value("total_bet_quadruple"), QStringLiteral("10"));
    // Ten amounts ordered by digit, with the presses of 2 and 10 on digit 3 summed to 12. A wheel
    // without stakes still sends its ten zeros.
    QCOMPARE(f.value("betvalues_single"), QStringLiteral("0,0,0,12,0,0,0,0,0,0"));
    QCOMPARE(f.value("betvalues_double"), QStringLiteral("0,0,0,5,0,0,0,0,0,0"));
    QCOMPARE(f.value("betvalues_triple"), QStringLiteral("0,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.value("betvalues_quadruple"), QStringLiteral("10,0,0,0,0,0,0,0,0,0"));
}

void VzBoardTest::betReplies_data()
{
    QTest::addColumn<Action>("reply");
    QTest::addColumn<bool>("elsewhere"); // the player is back in the lobby when it comes
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("kept"); // the reply became the draw state
    const int game = int(context::ScreenId::VideZurovi), lobby = int(context::ScreenId::Lobby),
              login = int(context::ScreenId::Login);
    const QJsonObject ok{{"status", true}, {"msg", "fine"}};
    QTest::newRow("true") << Action::reply(ok) << false << game << true;
    // A false status sends the player to the lobby, while the text "true" or no status at all
    // isn't taken as a refusal and the game stays open.
    QTest::newRow("false") << Action::reply({{"status", false}, {"msg", "no"}}) << false << lobby << true;
    QTest::newRow("text true") << Action::reply({{"status", "true"}}) << false << game << true;
    QTest::newRow("no status") << Action::reply({{"msg", "?"}}) << false << game << true;
    // A reply that isn't JSON leads to the login from the game and from the lobby alike; a dropped
    // one changes neither the screen nor the draw state.
    QTest::newRow("not JSON") << Action::rawText("oops") << false << login << false;
    QTest::newRow("failure") << Action::drop() << false << game << false;
    QTest::newRow("false, in the lobby") << Action::reply({{"status", false}}) << true << lobby << true;
    QTest::newRow("not JSON, in the lobby") << Action::rawText("oops") << true << login << false;
    QTest::newRow("true, in the lobby") << Action::reply(ok) << true << lobby << true;
}

void VzBoardTest::betReplies()
{
    QFETCH(Action, reply);
    QFETCH(bool, elsewhere);
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(10);
    b.tap(Single, 0);
    b.f.server.script(QStringLiteral("bet"), reply);
    QVERIFY(b.f.press(QStringLiteral("bet_btn")));
    // The request goes out at the end of the press animation; the reply comes once events run.
    b.f.clock.advance(250);
    // The clock was moved without letting events run, so the request is out but its reply isn't
    // handled yet, and the screen can close ahead of it.
    if (elsewhere)
        QVERIFY(b.f.press(QStringLiteral("close_4chance")));
    QVERIFY(b.f.settle());
    QTEST(int(b.f.client->current()), "screen");
    QFETCH(bool, kept);
    // The draw state has a fortune_time and none of the scripted replies do, so its absence shows
    // that the reply took the state's place.
    QCOMPARE(b.game().videZurovi_Response.value("fortune_time").isUndefined(), kept);
    // The stake of 10 stays taken whatever the reply, a dropped one included, as long as the game
    // is still showing.
    if (!elsewhere && b.showing())
        QCOMPARE(b.balance(), 490.0);
}

void VzBoardTest::betReplyNeverReplacesANewerState()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(10);
    b.tap(Single, 0);
    b.f.server.script(QStringLiteral("bet"), Action::delay(3000));
    QVERIFY(b.f.press(QStringLiteral("bet_btn")));
    QVERIFY(b.run(300, 10, 1));
    QVERIFY(b.f.press(QStringLiteral("close_4chance")));
    // A fresh start arrives before the late bet reply.
    b.f.server.script(QStringLiteral("start"), Action::reply(VzPlay::drawState(33)));
    QVERIFY(b.f.press(QStringLiteral("four_chance_btn")));
    QVERIFY(b.f.waitFor([&] { return b.showing(); }));
    QVERIFY(b.run(3000, 100, 1));
    QVERIFY(b.f.settle());
    QCOMPARE(b.calls("bet"), 1);
    // 33 comes from the fresh start; a state without the field would read as 0.
    QCOMPARE(b.game().videZurovi_Response.value("fortune_time").toInt(), 33);
}

void VzBoardTest::pressAnimation()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(10);
    b.tap(Single, 2);
    scene::Element *dbl = b.scene().doubleUp.button;
    QVERIFY(b.f.press(QStringLiteral("double_btn")));
    QCOMPARE(dbl->scale(), 0.9);
    // At 190 ms the button is nearly back to full size but nothing has been doubled: the action
    // belongs to the end of the animation, not to the press.
    QVERIFY(b.run(190, 10));
    QCOMPARE(b.amount(Single, 2), QStringLiteral("10"));
    QVERIFY(dbl->scale() > 0.99 && dbl->scale() < 1.0);
    QVERIFY(b.run(20, 10));
    QCOMPARE(b.amount(Single, 2), QStringLiteral("20"));
    QCOMPARE(dbl->scale(), 1.0);
    // Two quick clicks double twice.
    QVERIFY(b.f.press(QStringLiteral("double_btn")));
    // The second click comes 50 ms into the first one's animation, and each still acts: 20 to 40
    // to 80.
    QVERIFY(b.run(50, 10));
    QVERIFY(b.f.press(QStringLiteral("double_btn")));
    QVERIFY(b.run(300, 10));
    QCOMPARE(b.amount(Single, 2), QStringLiteral("80"));
    // A control that greys during its animation does nothing at its end.
    QVERIFY(b.f.press(QStringLiteral("clear_btn")));
    // Greyed after the press was accepted, so the button's state has to count again when the
    // animation ends.
    b.game().disableButtons();
    QVERIFY(b.run(300, 10));
    QCOMPARE(b.amount(Single, 2), QStringLiteral("80"));
    QCOMPARE(b.records(), 1);
}

void VzBoardTest::balloonsOutliveTheScreen()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(100);
    b.tap(Double, 8);
    b.balance() = 5;
    b.tap(Double, 8);
    b.game().createBalloonEffectforAddBet(QStringLiteral("Bet Accepted"), QPointF(600, 400));
    QCOMPARE(b.balloons(), 3);
    const auto &layer = b.game().balloons().layer();
    QCOMPARE(layer.childItems().size(), 5); // two discs with their texts, one message
    QVERIFY(b.f.press(QStringLiteral("close_4chance")));
    QVERIFY(b.f.client->showing(context::ScreenId::Lobby));
    QVERIFY(layer.isVisible());
    // The discs fade over 34 steps, the message over 50.
    QVERIFY(b.run(1200, 10));
    // 1.2 s outlasts the two discs but not the message; the next 0.6 s finish that too.
    QCOMPARE(b.balloons(), 1);
    QVERIFY(b.run(600, 10));
    QCOMPARE(b.balloons(), 0);
    QVERIFY(layer.childItems().isEmpty());
}

void VzBoardTest::pendingTakeRefusesTheBoard()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(30)));
    // The earlier visit chooses a coin other than the first, so that finding bet_2 further down
    // proves a reset and not a leftover.
    b.coin(50);
    QVERIFY(b.f.press(QStringLiteral("close_4chance")));
    QJsonObject pending = VzPlay::drawState(30);
    pending["take"] = 40;
    QVERIFY(b.enterWith(pending));
    // The hit areas and coins of the earlier visit stay hooked but refuse the pointer.
    b.tap(Single, 5);
    b.rightClick(Single, 5);
    QVERIFY(b.f.press(QStringLiteral("bet_10")));
    QCOMPARE(b.records(), 0);
    QCOMPARE(b.amount(Single, 5), QString());
    QCOMPARE(b.game().selectedBet, QStringLiteral("bet_2"));
    QCOMPARE(b.balance(), 500.0);
    // After the take the next draw's board answers again, from the first coin.
    b.f.server.script(QStringLiteral("take"), Action::reply(VzPlay::drawState(32)));
    QVERIFY(b.click(QStringLiteral("take_btn_4chance")));
    QVERIFY(b.f.settle());
    QVERIFY(b.showing());
    QCOMPARE(b.game().selectedBet, QStringLiteral("bet_2"));
    QCOMPARE(b.scene().bet_circle->pos().x(), b.scene().coins[0]->pos().x() - 8);
    b.coin(10);
    b.tap(Single, 5);
    QCOMPARE(b.amount(Single, 5), QStringLiteral("10"));
}

void VzBoardTest::lateControlsHonourTheLock()
{
    Board b;
    QVERIFY(b.enterWith(VzPlay::drawState(20)));
    b.coin(10);
    b.tap(Single, 4);
    b.game().currentBetsBackup = {{10, 1, "hit_"}};
    b.f.server.script(QStringLiteral("time"), Action::reply({{"status", true}, {"seconds", 35}}));
    // The lock at 10 submits; Repeat, Double and Bet after it debit nothing.
    QVERIFY(b.run(30000));
    // 500 less the stake of 10 would pay for a repeat or a double, so it is the lock that refuses
    // them. The direct calls get past the greyed buttons to the methods' own tests.
    const double left = b.balance();
    b.game().repeatLastBets();
    b.game().doubleBets();
    b.game().BetCalled();
    QCOMPARE(b.balance(), left);
    QCOMPARE(b.calls("bet"), 1);
}

QTEST_MAIN(VzBoardTest)
#include "tst_vz_board.moc"
