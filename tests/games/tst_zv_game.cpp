// Where Ziruv differs from the zodiac game on the same engine: the rest angles, the history slots,
// the restored stakes, the information window's arming and hiding, the draw reply without a draw
// number, the win animation and the bonus coins; each case beside the zodiac game's where both
// have one.
#include "scene/view.h"
#include "ui/info_profiles.h"
#include "ui/info_window.h"
#include "zd_game_fixture.h"

#include <QGraphicsSceneWheelEvent>
#include <QJsonArray>
#include <QSet>

namespace {

using devserver::Action;

QJsonObject startReply(int left, const QJsonArray &bets = {}, double take = 0)
{
    double total = 0;
    for (const QJsonValue &b : bets)
        total += b.toDouble();
    return {{"status", true},
            {"credit", 1000},
            {"win_position", 2},
            {"history", QJsonArray{2}},
            {"history_time", QJsonArray{"14:02:00"}},
            {"history_bonus", QJsonArray{1}},
            {"time", 60 - left},
            {"game_play", 41},
            {"total_bet", total},
            {"bet_details", bets},
            {"take", take},
            {"next_draw", "2024-05-01 14:04:00"}};
}

QJsonObject drawReply(int position, double won, int bonus = 1)
{
    return {{"status", true},
            {"credit", 990},
            {"winNumber", position},
            {"game_play", 42},
            {"next_draw", "2024-05-01 14:05:00"},
            {"bonus", bonus},
            {"won", won},
            {"history", QJsonArray{position}},
            {"history_time", QJsonArray{"14:04:00"}},
            {"history_bonus", QJsonArray{bonus}}};
}

struct Played : ZdFixture {
    explicit Played(const SignRow &row) : ZdFixture(row) { }
    ui::InfoWindow &info() { return game().infoWindow(); }
    // The picture a history slot shows, 0 for a hidden slot.
    int slotLook(int j)
    {
        if (j >= int(game().historyIcons.size()))
            return 0;
        scene::Element *slot = game().historyIcons[j];
        if (!slot->isVisible())
            return 0;
        scene::Element *picture = scene::find(slot, named(QStringLiteral("symbol")));
        return (picture ? picture : slot)->look();
    }
    QString slotText(int j, const QString &name)
    {
        return scene::findAs<scene::TextField>(game().historyIcons[j], name)->text();
    }
    // Enters 5 s before the period end with the draw scripted and runs the spin to its landing.
    [[nodiscard]] bool drawn(const QJsonObject &draw)
    {
        server.script(QStringLiteral("win"), Action::reply(draw));
        return enterWith(startReply(5)) && run(5) && runSpin();
    }
};

const SignRow *rowNamed(const QString &name)
{
    return name == QLatin1String("ziruv") ? &ziruvRow() : &zodiacRow();
}

} // namespace

class ZvGameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restAngles_data();
    void restAngles();
    void historySlots_data();
    void historySlots();
    void restoredStakes();
    void startWithoutHistory();
    void infoArming_data();
    void infoArming();
    void spinStartHidesTheWindow();
    void spinHaloPulses();
    void drawWithoutNumber_data();
    void drawWithoutNumber();
    void winAnimation_data();
    void winAnimation();
    void infoTexts_data();
    void infoTexts();
    void positionsAsText();
};

void ZvGameTest::restAngles_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("angle");
    const QList<double> zodiac{179, 150, 120, 90, 60};
    const QList<double> ziruv{179, 120, 90, 60, 150};
    for (int r = 6; r <= 10; ++r) {
        QTest::addRow("zodiac %d", r) << "zodiac" << r << zodiac[r - 6];
        QTest::addRow("ziruv %d", r) << "ziruv" << r << ziruv[r - 6];
    }
}

// The wheel lands on the result and rests at its table angle, reduced to -180..180.
void ZvGameTest::restAngles()
{
    QFETCH(QString, game);
    QFETCH(int, result);
    QFETCH(double, angle);
    Played f(*rowNamed(game));
    QVERIFY(f.drawn(drawReply(result, 0)));
    QCOMPARE(f.game().wheel->angle(), angle);
    QCOMPARE(f.board().cell(result).look(), 3);
}

void ZvGameTest::historySlots_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QJsonValue>("history"); // undefined: the key is missing
    QTest::addColumn<QJsonValue>("bonuses");
    QTest::addColumn<QList<int>>("looks"); // of the slots, 0 hidden
    QTest::addColumn<QStringList>("bns");  // of the shown slots, in order
    const QJsonValue none(QJsonValue::Undefined);
    QTest::newRow("ziruv 4 entries") << "ziruv" << QJsonValue(QJsonArray{1, 2, 3, 4})
                                     << QJsonValue(QJsonArray{1, 2, 1, 1}) << QList<int>{2, 3, 4, 5, 0, 0, 0, 0, 0, 0}
                                     << QStringList{"N", "2X", "N", "N"};
    QJsonArray twelve, ones;
    for (int i = 0; i < 12; ++i)
        twelve.append(11 - i), ones.append(1);
    QTest::newRow("ziruv 12 entries") << "ziruv" << QJsonValue(twelve) << QJsonValue(ones)
                                      << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3} << QStringList(10, "N");
    QTest::newRow("ziruv null entry 1") << "ziruv" << QJsonValue(QJsonArray{5, QJsonValue::Null, 7})
                                        << QJsonValue(QJsonArray{1, 1, 3}) << QList<int>{6, 0, 8, 0, 0, 0, 0, 0, 0, 0}
                                        << QStringList{"N", "3X"};
    QTest::newRow("ziruv result 10, bonus 1 and 4")
        << "ziruv" << QJsonValue(QJsonArray{10, 10}) << QJsonValue(QJsonArray{1, 4})
        << QList<int>{11, 11, 0, 0, 0, 0, 0, 0, 0, 0} << QStringList{"N", "4X"};
    QTest::newRow("ziruv missing list") << "ziruv" << none << none << QList<int>(10, 0) << QStringList{};
    QTest::newRow("zodiac null entry 1") << "zodiac" << QJsonValue(QJsonArray{5, QJsonValue::Null, 7})
                                         << QJsonValue(QJsonArray{1, 1, 3}) << QList<int>{6, 8, 0, 0, 0, 0, 0, 0, 0, 0}
                                         << QStringList{"N", "3X"};
    QTest::newRow("zodiac missing list") << "zodiac" << none << none << QList<int>(10, 0) << QStringList{};
    QTest::newRow("zodiac 12 entries, all shown")
        << "zodiac" << QJsonValue(twelve) << QJsonValue(ones) << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}
        << QStringList(12, "N");
}

// The take reply's lists: Ziruv's slot j stands for entry j, the zodiac row skips what it cannot
// show; a missing list is read as empty.
void ZvGameTest::historySlots()
{
    QFETCH(QString, game);
    QFETCH(QJsonValue, history);
    QFETCH(QJsonValue, bonuses);
    QFETCH(QList<int>, looks);
    QFETCH(QStringList, bns);
    Played f(*rowNamed(game));
    QJsonObject take{{"status", true}, {"credit", 1100}, {"win_position", 5}, {"next_draw", "2024-05-01 14:06:00"}};
    if (!history.isUndefined()) {
        take["history"] = history;
        take["history_bonus"] = bonuses;
        QJsonArray times;
        for (int i = 0; i < history.toArray().size(); ++i)
            times.append(QStringLiteral("14:0%1:00").arg(i % 10));
        take["history_time"] = times;
    }
    f.server.script(QStringLiteral("take"), Action::reply(take));
    QVERIFY(f.enterWith(startReply(40, {0, 0, 30}, 90)));
    QVERIFY(f.press(f.named(QStringLiteral("take_btn"))));
    QVERIFY(f.settle());
    QVERIFY(f.showing());
    QList<int> shown;
    QStringList texts;
    for (int j = 0; j < looks.size(); ++j) {
        shown << f.slotLook(j);
        if (shown.last() > 0)
            texts << f.slotText(j, QStringLiteral("bns"));
    }
    QCOMPARE(shown, looks);
    QCOMPARE(texts, bns);
    if (game == QLatin1String("ziruv") && looks[2] > 0)
        QCOMPARE(f.slotText(2, QStringLiteral("his_time")), QStringLiteral("14:02:00"));
    // The zodiac row is as long as its icons; the pointer wheel scrolls it within its ends.
    if (scene::Element *list = f.game().historyList) {
        QCOMPARE(list->size().width(), bns.size() * games::twelve::SignWheelGame::kHistoryPitch);
        auto *pane = static_cast<scene::Element *>(list->parentItem());
        const qreal least = std::min<qreal>(0, pane->size().width() - list->size().width());
        for (int delta : {-120, -1200, 1200}) {
            QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
            wheel.setDelta(delta);
            wheel.setOrientation(Qt::Vertical);
            f.client->stage().sendEvent(pane, &wheel);
            QVERIFY(list->x() <= 0 && list->x() >= least);
        }
        QCOMPARE(list->x(), 0.0);
        if (least < 0) {
            QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
            wheel.setDelta(-1200);
            f.client->stage().sendEvent(pane, &wheel);
            QCOMPARE(list->x(), least);
        }
    }
}

// Stakes sent for the draw lie on the closed board at look 2, every other cell at look 1; the
// lock sends nothing again.
void ZvGameTest::restoredStakes()
{
    Played f(ziruvRow());
    QVERIFY(f.enterWith(startReply(40, {0, 20, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0})));
    games::twelve::SignBoard &b = f.board();
    QVERIFY(!b.isOpen());
    QCOMPARE(b.totalBet, 30.0);
    for (int i = 0; i < 12; ++i) {
        const double stake = i == 1 ? 20 : i == 3 ? 10 : 0;
        QCOMPARE(b.cell(i).value, stake);
        QCOMPARE(b.cell(i).look(), stake > 0 ? 2 : 1);
        QCOMPARE(b.cell(i).value_txt->isVisible(), stake > 0);
    }
    QCOMPARE(b.cell(1).value_txt->text(), QStringLiteral("20"));
    QCOMPARE(b.cell(3).value_txt->text(), QStringLiteral("10"));
    QCOMPARE(f.text(f.named(QStringLiteral("total_bet_txt"))), QStringLiteral("30"));
    QVERIFY(f.runTo(9));
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 0);
}

// A start reply without its history lists, or with entries no icon shows, enters the game; the
// icons of those entries stay hidden.
void ZvGameTest::startWithoutHistory()
{
    for (const SignRow *row : {&ziruvRow(), &zodiacRow()}) {
        Played f(*row);
        QJsonObject start = startReply(40);
        for (const char *key : {"history", "history_time", "history_bonus"})
            start.remove(QLatin1String(key));
        QVERIFY(f.enterWith(start));
        QCOMPARE(f.client->current(), row->screen);
        for (int j = 0; j < games::twelve::SignWheelGame::kHistoryIcons; ++j)
            QCOMPARE(f.slotLook(j), 0);

        Played odd(*row);
        start = startReply(40);
        start[QStringLiteral("history")] = QJsonArray{12, 3};
        start[QStringLiteral("history_time")] = QJsonArray{"14:02:00", "14:01:00"};
        start[QStringLiteral("history_bonus")] = QJsonArray{0, 1};
        QVERIFY(odd.enterWith(start));
        QCOMPARE(odd.client->current(), row->screen);
        // Ziruv keeps slot j for entry j; the zodiac row skips what it cannot show.
        const bool fixedSlots = row == &ziruvRow();
        QCOMPARE(odd.slotLook(0), fixedSlots ? 0 : 4);
        QCOMPARE(odd.slotLook(1), fixedSlots ? 4 : 0);
    }
}

void ZvGameTest::infoArming_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("staked"); // stakes already sent for the draw
    QTest::addColumn<bool>("opens");
    // Ziruv's button works from the set-up on; the zodiac game's from the board's first opening.
    QTest::newRow("ziruv, 8 s left") << "ziruv" << 8 << false << true;
    QTest::newRow("ziruv, 40 s left, staked") << "ziruv" << 40 << true << true;
    QTest::newRow("zodiac, 8 s left") << "zodiac" << 8 << false << false;
    QTest::newRow("zodiac, 40 s left") << "zodiac" << 40 << false << true;
    QTest::newRow("zodiac, 40 s left, staked") << "zodiac" << 40 << true << false;
}

void ZvGameTest::infoArming()
{
    QFETCH(QString, game);
    QFETCH(int, left);
    QFETCH(bool, staked);
    QFETCH(bool, opens);
    Played f(*rowNamed(game));
    f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
    QVERIFY(f.enterWith(staked ? startReply(left, {0, 0, 0, 0, 25}) : startReply(left)));
    QCOMPARE(f.board().isOpen(), left > 10 && !staked);
    QVERIFY(f.press(f.named(QStringLiteral("info_btn"))));
    QVERIFY(f.settle());
    QCOMPARE(f.info().isOpen(), opens);
}

// Ziruv's spin start hides the window with its picker; the zodiac game never shuts it.
void ZvGameTest::spinStartHidesTheWindow()
{
    for (const SignRow *row : {&ziruvRow(), &zodiacRow()}) {
        Played f(*row);
        f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
        QVERIFY(f.enterWith(startReply(12)));
        QVERIFY(f.press(f.named(QStringLiteral("info_btn"))));
        QVERIFY(f.settle());
        QVERIFY(f.press(f.info().opener(ui::InfoWindow::Picker::SummaryFrom)));
        QVERIFY(f.client->historyFromCalendar);
        QVERIFY(f.runTo(1));
        QVERIFY(f.info().isOpen()); // through the lock
        QVERIFY(f.run(1));
        QVERIFY(f.game().round.spinning());
        const bool hides = row == &ziruvRow();
        QCOMPARE(f.info().isOpen(), !hides);
        if (hides) {
            QVERIFY(!f.client->historyFromCalendar);
            QVERIFY(f.press(f.named(QStringLiteral("info_btn"))));
            QVERIFY(f.settle());
            QVERIFY(f.info().isOpen());
            QVERIFY(!f.client->historyFromCalendar);
        }
    }
}

// The halo round the wheel pulses while the wheel turns; the landing and leaving mid-spin stop it.
void ZvGameTest::spinHaloPulses()
{
    for (const SignRow *row : {&ziruvRow(), &zodiacRow()}) {
        Played f(*row);
        games::twelve::SignWheelGame &g = f.game();
        f.server.script(QStringLiteral("win"), Action::reply({{"status", "wait"}}), 0);
        QVERIFY(f.enterWith(startReply(6)));
        QVERIFY(f.run(6));
        QVERIFY(g.round.spinning());
        QVERIFY(g.bonusAnim->isVisible());
        QVERIFY(g.haloPlaying());
        QSet<double> alphas;
        for (int i = 0; i < 10; ++i) {
            f.clock.advance(100);
            alphas.insert(g.bonusAnim->alpha());
        }
        QVERIFY(alphas.size() > 5);
        QVERIFY(f.press(f.named(QStringLiteral("close"))));
        QVERIFY(!g.haloPlaying());
        QCOMPARE(g.bonusAnim->alpha(), 1.0);

        Played landed(*row);
        QVERIFY(landed.drawn(drawReply(3, 0)));
        QVERIFY(!landed.game().haloPlaying());
        QVERIFY(!landed.game().bonusAnim->isVisible());
        QCOMPARE(landed.game().bonusAnim->alpha(), 1.0);
    }
}

void ZvGameTest::drawWithoutNumber_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<context::ScreenId>("after");
    QTest::newRow("ziruv reads it") << "ziruv" << context::ScreenId::Ziruv;
    QTest::newRow("zodiac cannot") << "zodiac" << context::ScreenId::Lobby;
}

// Ziruv makes no use of game_play: a draw reply without it lands; the zodiac game needs it.
void ZvGameTest::drawWithoutNumber()
{
    QFETCH(QString, game);
    QFETCH(context::ScreenId, after);
    Played f(*rowNamed(game));
    QJsonObject draw = drawReply(7, 0);
    draw.remove(QStringLiteral("game_play"));
    f.server.script(QStringLiteral("win"), Action::reply(draw));
    QVERIFY(f.enterWith(startReply(8)));
    QVERIFY(f.run(3)); // the draw asked at 5 s
    QCOMPARE(f.client->current(), after);
    if (after == context::ScreenId::Ziruv) {
        QVERIFY(f.run(5));
        QVERIFY(f.runSpin());
        QCOMPARE(f.game().wheel->angle(), 120.0);
    }
}

void ZvGameTest::winAnimation_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("signedWin");  // the animation shows the drawn sign and stays to the next spin
    QTest::addColumn<bool>("coinsShown"); // with bonus 3
    QTest::newRow("ziruv") << "ziruv" << false << false;
    QTest::newRow("zodiac") << "zodiac" << true << true;
}

// A draw without win and bonus 3: the animation plays at the result; Ziruv's restart hides it
// 3000 ms later, the zodiac game's stays; only the zodiac game brings the four coins.
void ZvGameTest::winAnimation()
{
    QFETCH(QString, game);
    QFETCH(bool, signedWin);
    QFETCH(bool, coinsShown);
    Played f(*rowNamed(game));
    QVERIFY(f.drawn(drawReply(4, 0, 3)));
    games::twelve::SignWheelGame &g = f.game();
    QVERIFY(g.winAnim->isVisible());
    QCOMPARE(g.winAnim->look(), 2);
    // It grows in and its light pulses on the clock.
    QVERIFY(g.winPlaying());
    QVERIFY(g.winAnim->scale() < 1);
    const double alpha = g.winHalo->alpha();
    f.clock.advance(games::twelve::SignWheelGame::kWinPopMs);
    QCOMPARE(g.winAnim->scale(), 1.0);
    QVERIFY(g.winHalo->alpha() != alpha);
    QCOMPARE(g.winIcon != nullptr, signedWin);
    if (g.winIcon)
        QCOMPARE(g.winIcon->look(), 5);
    QCOMPARE(g.bonusWindow->look(), 3);
    f.clock.advance(games::twelve::SignWheelGame::kCoinDropMs + 450 - games::twelve::SignWheelGame::kWinPopMs);
    for (int k = 1; k <= 4; ++k) {
        scene::Element *coin = f.element(f.named(QStringLiteral("wincoin%1").arg(k)));
        QCOMPARE(coin && coin->isVisible(), coinsShown);
        // The coins fell in turning and came to rest.
        if (coin) {
            QCOMPARE(f.clock.runningTweens(coin), 0);
            QCOMPARE(coin->y(), games::twelve::SignWheelGame::kWinCoinsTop);
            QCOMPARE(coin->angle(), 0.0);
        }
    }
    QVERIFY(g.restartPending());
    f.clock.advance(3000 - games::twelve::SignWheelGame::kCoinDropMs - 450);
    QVERIFY(f.settle());
    QVERIFY(!g.restartPending());
    QCOMPARE(g.winAnim->isVisible(), signedWin);
    QCOMPARE(g.winAnim->look(), signedWin ? 2 : 1);
    QCOMPARE(g.winPlaying(), signedWin);
    QVERIFY(g.bonusWindow->isVisible());
}

void ZvGameTest::infoTexts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("text");
    QTest::newRow("zodiac 0") << "zodiac"
                              << "0"
                              << "2"
                              << "ARIES-2K";
    QTest::newRow("zodiac 8") << "zodiac"
                              << "8"
                              << "1"
                              << "SAGITTARUS-1K";
    QTest::newRow("zodiac 11") << "zodiac"
                               << "11"
                               << "4"
                               << "PISCES-4K";
    QTest::newRow("zodiac 12") << "zodiac"
                               << "12"
                               << "1"
                               << "12-1K";
    QTest::newRow("ziruv 0") << "ziruv"
                             << "0"
                             << "2"
                             << "DOVE-2K";
    QTest::newRow("ziruv 4") << "ziruv"
                             << "4"
                             << "1"
                             << "BUTTERFLY-1K";
    QTest::newRow("ziruv 11") << "ziruv"
                              << "11"
                              << "3"
                              << "CROWN-3K";
    QTest::newRow("ziruv -1") << "ziruv"
                              << "-1"
                              << "1"
                              << "-1-1K";
}

// The rows' result texts of both windows, their rules page and the bonus key of the results.
void ZvGameTest::infoTexts()
{
    QFETCH(QString, game);
    QFETCH(QString, result);
    QFETCH(QString, bonus);
    QFETCH(QString, text);
    const bool ziruv = game == QLatin1String("ziruv");
    const ui::InfoProfile &p = ziruv ? ui::ziruvInfo() : ui::zodiacInfo();
    QCOMPARE(p.summaryResult(result, bonus), text);
    QCOMPARE(p.resultsResult(result, bonus), text);
    QCOMPARE(p.rulesPage, ziruv ? 15 : 13);
    QCOMPARE(p.resultsBonusKey, QStringLiteral("bonus"));
    QCOMPARE(p.page, ziruv ? QStringLiteral("ziruv_info_page") : QStringLiteral("zd_info_page"));
}

// winNumber and win_position are read as a number or its text in both games.
void ZvGameTest::positionsAsText()
{
    for (const SignRow *row : {&zodiacRow(), &ziruvRow()}) {
        Played f(*row);
        QJsonObject draw = drawReply(0, 44);
        draw["winNumber"] = QStringLiteral("9");
        QJsonObject take{{"status", true},
                         {"credit", 1100},
                         {"win_position", "11"},
                         {"history", QJsonArray{11}},
                         {"history_time", QJsonArray{"14:04:00"}},
                         {"history_bonus", QJsonArray{1}},
                         {"next_draw", "2024-05-01 14:06:00"}};
        f.server.script(QStringLiteral("take"), Action::reply(take));
        QVERIFY(f.drawn(draw));
        QCOMPARE(f.game().wheel->angle(), f.game().variant().angles[9]);
        QVERIFY(f.board().takeActive);
        QVERIFY(f.press(f.named(QStringLiteral("take_btn"))));
        QVERIFY(f.settle());
        QVERIFY(f.showing());
        QCOMPARE(f.game().winPosition, 11);
        QCOMPARE(f.game().wheel->angle(), 30.0);
    }
}

QTEST_MAIN(ZvGameTest)
#include "tst_zv_game.moc"
