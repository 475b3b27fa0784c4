// Vide Zurovi's information window on its screen: the four-wheel results rows, the results replies it refuses, a won
// ticket without a result, the quiet close, and the window's set-up at every draw's set-up.
#include "games/tst_vz_support.h"
#include "ui/calendar.h"
#include "ui/info_window.h"

#include <QtTest>

using devserver::Action;
using namespace games::videzurovi;

namespace {

// Works the information window through the client and reads the outcome from the texts of its
// rows. Each Info owns its client and server, so no test sees the rows or requests of another. A
// test enters the game with a fixed draw state, opens the window by its button and hands a reply
// to results(), which asks for the list and waits. columns() builds such replies wheel by wheel,
// while the window shows them draw by draw.
struct Info : VzPlay {
    ClientFixture fixture;
    // The base is set up before the fixture member exists, so it may bind the reference here but
    // not use it.
    Info() : VzPlay{fixture} { }

    ui::InfoWindow &window() const { return game().infoWindow(); }
    [[nodiscard]] bool open()
    {
        scene::Element *b = f.element(QStringLiteral("videZurovi_info_btn"));
        if (!b)
            return false;
        return f.press(*b) && f.settle() && window().isOpen();
    }
    QStringList resultTexts() const
    {
        // One text per row, in the window's order. A row must hold a txt_result, as the found
        // element is cast and read straight away.
        QStringList out;
        for (scene::Element *row : window().resultRows())
            out << static_cast<scene::TextField *>(scene::find(row, QStringLiteral("txt_result")))->text();
        return out;
    }
    [[nodiscard]] bool results(const QJsonObject &reply)
    {
        // Queued first, because showResults() sends the request that takes this reply. True means
        // only that the calls have settled, not that the reply was accepted, so malformed replies
        // can go through here as well.
        f.server.script(QStringLiteral("drawtime"), Action::reply(reply));
        window().showResults();
        return f.settle();
    }
};

// The outer index of results and bonuses is the wheel, the inner one the draw, matching the index
// in times.
QJsonObject columns(const QJsonArray &times, const QJsonArray &results, const QJsonArray &bonuses)
{
    return {{"status", true},
            {"data", QJsonArray{QJsonObject{{"drawtime", times}, {"result", results}, {"double_bonus", bonuses}}}}};
}

} // namespace

class VzInfoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultsRows();
    void malformedResults_data();
    void malformedResults();
    void wonTicketWithoutResult();
    void closeAndNextDraw();
};

void VzInfoTest::resultsRows()
{
    Info i;
    QVERIFY(i.enterWith(VzPlay::drawState(20)));
    QVERIFY(i.open());
    // Row 0 takes entry 0 of each wheel: 5, 23, 456 and 7890 with bonuses 1, 2, 1 and 3. Numbers
    // and strings are read alike, and the empty last result of the second draw keeps its place and
    // its 4X.
    QVERIFY(i.results(columns({"2024-05-01 13:05:00", "2024-05-01 13:06:00"},
                              {QJsonArray{5, 0}, QJsonArray{"23", 1}, QJsonArray{456, 2}, QJsonArray{"7890", ""}},
                              {QJsonArray{1, 1}, QJsonArray{2, 1}, QJsonArray{1, 1}, QJsonArray{3, 4}})));
    QCOMPARE(i.resultTexts(),
             (QStringList{" 5 - 1X    23 - 2X    456 - 1X    7890 - 3X", " 0 - 1X    1 - 1X    2 - 1X     - 4X"}));
    scene::Element *row = i.window().resultRows().front();
    QCOMPARE(static_cast<scene::TextField *>(scene::find(row, QStringLiteral("txt_drawtime")))->text(),
             QStringLiteral("01/05/2024 1:05:00PM"));
    // Only data[0] is read.
    QJsonObject two = columns({"2024-05-01 13:05:00"}, {QJsonArray{1}, QJsonArray{2}, QJsonArray{3}, QJsonArray{4}},
                              {QJsonArray{1}, QJsonArray{1}, QJsonArray{1}, QJsonArray{1}});
    QJsonArray data = two.value("data").toArray();
    data.append(data.first());
    two["data"] = data;
    QVERIFY(i.results(two));
    // Two rows were listed before, so a count of one also shows that a new reply replaces the
    // list.
    QCOMPARE(i.resultTexts().size(), 1);
}

void VzInfoTest::malformedResults_data()
{
    QTest::addColumn<QJsonObject>("reply");
    const QJsonArray four{QJsonArray{1}, QJsonArray{2}, QJsonArray{3}, QJsonArray{4}};
    const QJsonArray times{"2024-05-01 13:05:00"};
    QTest::newRow("three result arrays") << columns(times, {QJsonArray{1}, QJsonArray{2}, QJsonArray{3}}, four);
    QTest::newRow("three bonus arrays") << columns(times, four, {QJsonArray{1}, QJsonArray{2}, QJsonArray{3}});
    QTest::newRow("a short inner array") << columns(
        {"2024-05-01 13:05:00", "2024-05-01 13:06:00"}, four,
        {QJsonArray{1, 1}, QJsonArray{1, 1}, QJsonArray{1}, QJsonArray{1, 1}});
    QTest::newRow("no drawtime") << QJsonObject{
        {"status", true}, {"data", QJsonArray{QJsonObject{{"result", four}, {"double_bonus", four}}}}};
    QTest::newRow("empty data") << QJsonObject{{"status", true}, {"data", QJsonArray{}}};
    // The data would do for a full row; only the false status sets this apart from a good reply.
    QTest::newRow("refused") << QJsonObject{{"status", false}, {"data", columns(times, four, four)["data"]}};
}

void VzInfoTest::malformedResults()
{
    QFETCH(QJsonObject, reply);
    Info i;
    QVERIFY(i.enterWith(VzPlay::drawState(20)));
    QVERIFY(i.open());
    QVERIFY(i.results(reply));
    // No good reply came before in this fixture, so an empty list means that this one gave no row,
    // not even a partial one.
    QVERIFY(i.window().resultRows().empty());
}

void VzInfoTest::wonTicketWithoutResult()
{
    Info i;
    QVERIFY(i.enterWith(VzPlay::drawState(20)));
    // The ticket does carry a result and a bonus; the row has to leave its result text empty all
    // the same.
    const QJsonObject won{{"game_id", 900001},
                          {"game_play", 42},
                          {"startpoint", 1000},
                          {"play", 100},
                          {"win", 900},
                          {"endpoint", 1800},
                          {"ticket_status", "WON"},
                          {"result", "1234"},
                          {"double_bonus", 2},
                          {"draw_time", "2024-05-01 14:04:00"},
                          {"ticket_time", "2024-05-01 14:03:05"}};
    // Queued before the window opens, since opening it requests the summary.
    i.f.server.script(QStringLiteral("gamesummary"), Action::reply({{"status", true}, {"data", QJsonArray{won}}}));
    QVERIFY(i.open());
    const auto rows = i.window().summaryRows();
    QCOMPARE(int(rows.size()), 1);
    auto text = [&](const char *name) {
        return static_cast<scene::TextField *>(scene::find(rows[0], QLatin1String(name)))->text();
    };
    QCOMPARE(text("txt_status"), QStringLiteral("WON"));
    QCOMPARE(text("txt_won"), QStringLiteral("900"));
    QCOMPARE(text("txt_result"), QString());
    const auto sent = i.f.requests(QStringLiteral("gamesummary"));
    QVERIFY(!sent.isEmpty());
    bool typed = false;
    for (const auto &[k, v] : sent.last().fields)
        typed = typed || (k == QLatin1String("ticket_type") && v == QLatin1String("2"));
    QVERIFY(typed);
}

void VzInfoTest::closeAndNextDraw()
{
    Info i;
    QVERIFY(i.enterWith(VzPlay::drawState(54)));
    QVERIFY(i.open());
    QVERIFY(i.results(columns({"2024-05-01 13:05:00"}, {QJsonArray{1}, QJsonArray{2}, QJsonArray{3}, QJsonArray{4}},
                              {QJsonArray{1}, QJsonArray{1}, QJsonArray{1}, QJsonArray{1}})));
    // The quiet close: hidden, the list kept, no sound.
    const int selects = i.played(i.sounds().selectSnd);
    scene::Element *close = scene::find(&i.window().page(), QStringLiteral("close_btn"));
    QVERIFY(close);
    close->pressAndClick();
    QVERIFY(!i.window().isOpen());
    QCOMPARE(i.window().resultRows().size(), std::size_t(1));
    QCOMPARE(i.played(i.sounds().selectSnd), selects);
    // Open again on the summary tab with a date changed and a picker open, then let the draw period end: the next
    // draw's set-up hides it, with today's date and no picker left.
    QVERIFY(i.open());
    i.window().dateField(ui::InfoWindow::Picker::SummaryFrom).setText(QStringLiteral("03/04/2024"));
    i.window().togglePicker(ui::InfoWindow::Picker::SummaryTo);
    QVERIFY(i.window().openPicker(ui::InfoWindow::Picker::SummaryTo));
    // Has to be queued before the period ends, so that the between-draw start gets second 1 of a
    // new draw.
    i.f.server.script(QStringLiteral("start"), Action::reply(VzPlay::drawState(1)));
    // The game is showing before and after alike; a higher visit number is what tells that the
    // set-up has run.
    const int visit = i.game().visit();
    // Second 54 of a 60 s period leaves 6 s; the other 6.2 s cover the start and the 5 s before
    // the set-up.
    QVERIFY(i.run(6000 + 1000 + 5200));
    QVERIFY(i.showing());
    QVERIFY(i.game().visit() > visit);
    QVERIFY(!i.window().isOpen());
    // The fixture's day is 1 May 2024, so the typed date has been overwritten.
    QCOMPARE(i.window().dateField(ui::InfoWindow::Picker::SummaryFrom).text(), QStringLiteral("01/05/2024"));
    QVERIFY(!i.window().openPicker(ui::InfoWindow::Picker::SummaryTo));
    QVERIFY(i.f.client->historyToCalendar == nullptr);
    // The info button still works in the new draw.
    QVERIFY(i.open());
}

QTEST_MAIN(VzInfoTest)
#include "tst_vz_info.moc"
