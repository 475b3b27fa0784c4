// The information window against the development server, on the manual clock: real bets, their
// draws and their takes as the summaries of Zirere Zozoze and Riruri Deveva list them, the draws
// in the day's results, and the summary's message line after a take.
#include "games/stepped_players.h"
#include "ui/calendar.h"
#include "ui/info_window.h"

#include <functional>
#include <map>

using Picker = ui::InfoWindow::Picker;
using scene::Element;
using scene::Event;
using scene::TextField;

namespace {

QString textOf(Element &row, const char *name)
{
    auto *t = dynamic_cast<TextField *>(scene::find(&row, QString::fromLatin1(name)));
    return t ? t->text() : QStringLiteral("<none>");
}

QColor colourOf(Element &row, const char *name)
{
    auto *t = dynamic_cast<TextField *>(scene::find(&row, QString::fromLatin1(name)));
    return t ? t->color() : QColor();
}

QString resultText(int n, int bonus, const char *dash)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + QLatin1String(dash) + QString::number(bonus)
           + QLatin1Char('X');
}

// Opens the results tab on today and checks that each draw has its row: the draw's date-time
// text and its result text.
void expectResults(ClientFixture &f, ui::InfoWindow &w, const devserver::DrawSchedule &s,
                   std::initializer_list<qint64> draws, const std::function<QString(int result, int bonus)> &text)
{
    QVERIFY(f.press(QStringLiteral("result_btn")));
    QVERIFY(f.settle());
    QMap<QString, QString> results;
    for (const ui::DrawRow &row : w.draws())
        results.insert(row.text(ui::DrawRow::DrawTime), row.text(ui::DrawRow::Result));
    for (qint64 d : draws) {
        const QString at = ui::dateTimeText(s.drawTime(d).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QVERIFY2(results.contains(at), qPrintable(at));
        QCOMPARE(results.value(at), text(s.result(d), s.bonus(d)));
    }
}

} // namespace

class InfoEndToEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void betDrawAndTake();
    void takeLineAfterRefresh_data();
    void takeLineAfterRefresh();
    void riruriDeveva();
};

// One ticket through its life: pending after the bet lock, won after the draw, then taken; a
// losing ticket of the next draw beside it; the draws in the day's results.
void InfoEndToEndTest::betDrawAndTake()
{
    ZzFixture f;
    QVERIFY(f.enter(40));
    games::stepped::ZzBoard &b = f.board();
    ui::InfoWindow &w = f.game().info();
    const qint64 draw = f.schedule().currentDraw();
    const int n = f.schedule().result(draw);
    const int bonus = f.schedule().bonus(draw);
    f.stake(b.triple(n / 100, n % 100), 10);
    const double win = ui::cents(10 * 900 * bonus);

    // After the bet lock the window (shut by the lock) opens on the ticket, pending.
    QVERIFY(f.runTo(10));
    QCOMPARE(f.requests(QStringLiteral("bet")).size(), 1);
    QVERIFY(!w.isOpen());
    QVERIFY(f.press(QStringLiteral("triple_info_btn")));
    QVERIFY(f.settle());
    QVERIFY(w.isOpen());
    auto rows = w.summaryRows();
    QCOMPARE(rows.size(), std::size_t(1));
    const QString ticketId = textOf(*rows[0], "txt_ticketID");
    QVERIFY(!ticketId.isEmpty());
    QCOMPARE(textOf(*rows[0], "txt_gameID"), QString::number(draw));
    QCOMPARE(textOf(*rows[0], "txt_startPoint"), QStringLiteral("1000"));
    QCOMPARE(textOf(*rows[0], "txt_played"), QStringLiteral("10"));
    QCOMPARE(textOf(*rows[0], "txt_status"), QStringLiteral("PENDING"));
    QCOMPARE(colourOf(*rows[0], "txt_status"), QColor(0x3300FF));
    QCOMPARE(textOf(*rows[0], "txt_end"), QStringLiteral("10"));
    QCOMPARE(textOf(*rows[0], "txt_result"), QString());
    QCOMPARE(textOf(*rows[0], "txt_ticketdate"), QStringLiteral("01/05/2024"));
    QCOMPARE(w.infoLine().text(), QString());

    // The draw: the window stays usable through the spin and shows the ticket won.
    QVERIFY(f.runTo(1));
    QVERIFY(f.runSeconds(1));
    QVERIFY(f.game().round.spinning());
    QVERIFY(f.runSpin());
    QVERIFY(b.takeActive);
    QCOMPARE(b.winAmount, win);
    QVERIFY(f.press(QStringLiteral("triple_info_btn")));
    QVERIFY(f.settle());
    rows = w.summaryRows();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(textOf(*rows[0], "txt_ticketID"), ticketId);
    QCOMPARE(textOf(*rows[0], "txt_status"), QStringLiteral("WON"));
    QCOMPARE(colourOf(*rows[0], "txt_status"), QColor(0x33FF00));
    QCOMPARE(textOf(*rows[0], "txt_won"), ui::plainNumber(win));
    QCOMPARE(textOf(*rows[0], "txt_end"), ui::plainNumber(10 - win));
    QCOMPARE(textOf(*rows[0], "txt_result"), resultText(n, bonus, " -  "));
    const QString drawTime = f.schedule().drawTime(draw).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(textOf(*rows[0], "txt_drawdate") + QLatin1Char(' ') + textOf(*rows[0], "txt_drawtime"),
             ui::dateTimeText(drawTime));

    // The take (the window, which lies over the take control, closed first): its line, and the
    // summary asked again lists the ticket as taken.
    QVERIFY(f.press(QStringLiteral("close_btn")));
    const int summaries = f.requests(QStringLiteral("gamesummary")).size();
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QCOMPARE(f.requests(QStringLiteral("gamesummary")).size(), summaries + 1);
    QCOMPARE(w.infoLine().text(), QStringLiteral("Win Added Successfully"));
    rows = w.summaryRows();
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(textOf(*rows[0], "txt_status"), QStringLiteral("DONE"));
    QCOMPARE(textOf(*rows[0], "txt_won"), ui::plainNumber(win));
    QCOMPARE(textOf(*rows[0], "txt_endPoint"), ui::plainNumber(990 + win));

    // A losing stake on the next draw.
    const int n2 = f.schedule().result(draw + 1);
    const int lose = (n2 + 500) % 1000;
    QVERIFY(b.isOpen());
    f.stake(b.triple(lose / 100, lose % 100), 5);
    QVERIFY(f.runTo(1));
    QVERIFY(f.runSeconds(1));
    QVERIFY(f.runSpin());
    QVERIFY(!b.takeActive);
    QVERIFY(f.press(QStringLiteral("triple_info_btn")));
    QVERIFY(f.settle());
    rows = w.summaryRows();
    QCOMPARE(rows.size(), std::size_t(2));
    std::map<QString, Element *> byDraw;
    for (Element *row : rows)
        byDraw[textOf(*row, "txt_gameID")] = row;
    Element *lost = byDraw[QString::number(draw + 1)];
    QVERIFY(lost && byDraw[QString::number(draw)]);
    QCOMPARE(textOf(*lost, "txt_status"), QStringLiteral("NO WIN"));
    QCOMPARE(colourOf(*lost, "txt_status"), QColor(0xFFCC00));
    QCOMPARE(textOf(*lost, "txt_won"), QStringLiteral("0"));
    QCOMPARE(textOf(*lost, "txt_end"), QStringLiteral("5"));
    QCOMPARE(textOf(*lost, "txt_result"), resultText(n2, f.schedule().bonus(draw + 1), " -  "));
    QCOMPARE(textOf(*byDraw[QString::number(draw)], "txt_status"), QStringLiteral("DONE"));

    // The day's results hold both draws with their results.
    expectResults(f, w, f.schedule(), {draw, draw + 1}, [](int r, int b) { return resultText(r, b, " - "); });
}

// After a taken win the summary is asked again with the date fields as they stand: when they
// hold the ticket, the take's line stays over the listed rows; when they hold no ticket, the
// reply's "No data found !!!" follows the take's line, as for any summary without tickets. The
// board's own line keeps the take's text either way.
void InfoEndToEndTest::takeLineAfterRefresh_data()
{
    QTest::addColumn<bool>("otherDay");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rows");
    QTest::newRow("dates with the ticket") << false << "Win Added Successfully" << 1;
    QTest::newRow("dates without tickets") << true << "No data found !!!" << 0;
}

void InfoEndToEndTest::takeLineAfterRefresh()
{
    QFETCH(bool, otherDay);
    QFETCH(QString, line);
    QFETCH(int, rows);
    ZzFixture f;
    QVERIFY(f.enter(30));
    games::stepped::ZzBoard &b = f.board();
    ui::InfoWindow &w = f.game().info();
    const int n = f.schedule().result(f.schedule().currentDraw());
    f.stake(b.triple(n / 100, n % 100), 1);
    QVERIFY(f.runTo(1));
    QVERIFY(f.runSeconds(1));
    QVERIFY(f.runSpin());
    QVERIFY(b.takeActive);

    // The window opened during the take's wait, its from-date moved to the next day.
    QVERIFY(f.press(QStringLiteral("triple_info_btn")));
    QVERIFY(f.settle());
    QCOMPARE(w.summaryRows().size(), std::size_t(1));
    if (otherDay) {
        w.opener(Picker::SummaryFrom).trigger(Event::Press);
        ui::Calendar *picker = w.openPicker(Picker::SummaryFrom);
        QVERIFY(picker);
        picker->cell(picker->firstDayColumnShown() + 1)->trigger(Event::Press);
        QCOMPARE(w.dateField(Picker::SummaryFrom).text(), QStringLiteral("02/05/2024"));
        QCOMPARE(w.dateField(Picker::SummaryTo).text(), QStringLiteral("01/05/2024"));
    }

    // The window lies over the take control: the player closes it to take.
    QVERIFY(f.press(QStringLiteral("close_btn")));
    QVERIFY(f.press(QStringLiteral("take_btn")));
    QVERIFY(f.settle());
    QVERIFY(!b.takeActive);
    QCOMPARE(f.lastFields(QStringLiteral("gamesummary")).value(QStringLiteral("dt1")),
             otherDay ? QStringLiteral("2024-05-02") : QStringLiteral("2024-05-01"));
    QCOMPARE(w.infoLine().text(), line);
    QCOMPARE(int(w.summaryRows().size()), rows);
    QCOMPARE(f.info(), QStringLiteral("Win Added Successfully"));
}

// Riruri Deveva: a won draw taken, then a lost one; its window opens only while the board is
// open, writes the take's line without asking the summary again, and colours "DONE" green.
void InfoEndToEndTest::riruriDeveva()
{
    ClientFixture f;
    RdPlay rd{f};
    ui::InfoWindow &w = rd.game().infoWindow();
    auto throughTheDraw = [&] { return rd.runTo(1) && rd.run(1000) && rd.game().round.spinning() && rd.run(9500); };
    QVERIFY(rd.enter(50));
    const qint64 draw = rd.draws().currentDraw();
    const int n = rd.comingResult();
    rd.stake(rd.board().doubleCell(n), 10);
    QVERIFY(throughTheDraw());
    QVERIFY(rd.game().board.takeActive);
    const int summaries = f.requests(QStringLiteral("gamesummary")).size();
    QVERIFY(f.press(QStringLiteral("double_takeBtn")));
    QVERIFY(f.settle());
    QCOMPARE(w.infoLine().text(), QStringLiteral("Win Added Successfully"));
    QCOMPARE(f.requests(QStringLiteral("gamesummary")).size(), summaries);

    const int n2 = rd.draws().result(draw + 1);
    rd.stake(rd.board().doubleCell((n2 + 50) % 100), 5);
    QVERIFY(throughTheDraw());
    QVERIFY(!rd.game().board.takeActive);
    QVERIFY(rd.board().isOpen());
    QVERIFY(f.press(QStringLiteral("double_info_btn")));
    QVERIFY(f.settle());
    const auto rows = w.summaryRows();
    QCOMPARE(rows.size(), std::size_t(2));
    const auto tickets =
        f.server.ledger().tickets(f.server.account(ClientFixture::kUser)->uid, devserver::RiruriDevevaCalls::kGameId);
    QCOMPARE(int(tickets.size()), 2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const devserver::Ticket &t = *tickets[k]; // both newest first
        QCOMPARE(textOf(*rows[k], "txt_ticketID"), QString::number(t.id));
        QCOMPARE(textOf(*rows[k], "txt_result"),
                 t.result + QStringLiteral(" -  ") + QString::number(t.bonus) + QLatin1Char('K'));
    }
    QCOMPARE(textOf(*rows[0], "txt_gameID"), QString::number(draw + 1));
    QCOMPARE(textOf(*rows[0], "txt_status"), QStringLiteral("NO WIN"));
    QCOMPARE(colourOf(*rows[0], "txt_status"), QColor(0xFFCC00));
    QCOMPARE(textOf(*rows[0], "txt_end"), QStringLiteral("5"));
    QCOMPARE(textOf(*rows[1], "txt_gameID"), QString::number(draw));
    QCOMPARE(textOf(*rows[1], "txt_status"), QStringLiteral("DONE"));
    QCOMPARE(colourOf(*rows[1], "txt_status"), QColor(0x33FF00));
    QCOMPARE(textOf(*rows[1], "txt_won"), ui::plainNumber(tickets[1]->winCents / 100.0));
    QVERIFY(tickets[1]->winCents >= 90000);

    expectResults(f, w, rd.draws(), {draw, draw + 1},
                  [](int r, int b) { return QStringLiteral("%1-%2K").arg(r, 2, 10, QLatin1Char('0')).arg(b); });
}

QTEST_MAIN(InfoEndToEndTest)
#include "tst_info_e2e.moc"
