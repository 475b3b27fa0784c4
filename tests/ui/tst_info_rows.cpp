// The information window's row readers without a scene: the summary and results replies of each
// game read into the texts their rows show, and the replies that cannot be read.
#include "ui/info_profiles.h"
#include "ui/info_replies.h"
#include "ui/info_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using ui::DrawRow;
using ui::TicketRow;

// The profile pointers travel through test tables as QVariants, and addColumn and QFETCH need the
// pointer type declared for that. The declaration has to stand at global scope, ahead of its first
// use, and a row then holds just the address of a profile.
Q_DECLARE_METATYPE(const ui::InfoProfile *)

namespace {

// Builds the reply in the layout the given profile reads, so one list of tickets can serve games
// with parallel lists and games with records. The status is a JSON value because the tests also
// send 1 and "1" in place of true.
QString summaryText(const ui::InfoProfile &p, const QList<QJsonObject> &tickets, const QJsonValue &status = true)
{
    return replyText(summaryReply(p, tickets, status));
}

// A ticket row's texts in field order, joined by "|".
QString joined(const TicketRow &row)
{
    // An empty text still gets its bar, so a row has twelve bars whatever it holds and a text that
    // slips into a neighbouring field changes the joined string.
    QStringList texts;
    // The cast relies on the Field values running from 0 to kFields - 1 in display order.
    for (std::size_t f = 0; f < TicketRow::kFields; ++f)
        texts << row.text(TicketRow::Field(f));
    return texts.join(QLatin1Char('|'));
}

// Both marks are negative so that they cannot be taken for a row count. kNoData stands for a reply
// that was read and refused, with noData set; kUnreadable stands for an empty optional.
constexpr int kNoData = -1;
constexpr int kUnreadable = -2;

// These games drop a whole reply for one bad ticket, which the readable column of leftOutAmounts
// depends on. A game that keeps the rows before a faulty ticket, as the zodiac one does, would not
// fit that table.
const ui::InfoProfile *kProfiles[] = {&ui::zirereZozozeInfo(), &ui::riruriDevevaInfo(), &ui::card120Info()};

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row added
// there. QFETCH looks a column up by name and needs the exact type given to addColumn. A failed
// QVERIFY or QCOMPARE returns from the slot at once, so the checks before a dereference or an
// index also guard it.
class TestInfoRows : public QObject {
    Q_OBJECT

private slots:
    // Each game's layout: every ticket in the reply's order, with all thirteen texts and the
    // status colour (none for a status the game does not colour).
    void summaryLayouts_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QString>("won");
        QTest::addColumn<QString>("cancelled");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("doneColoured");
        // The fourth to sixth texts are played, won and end, where end is played less won: 100 -
        // 250 = -150. The %1 takes the result text, the one part of the row that differs between
        // the games.
        const QString won = "900001|42|1000|100|250|-150|900|WON|%1|01/05/2024|2:04:00PM|01/05/2024|1:02:05PM";
        // A cancelled ticket keeps its stake, but six texts stay empty: won, end, the 900, the
        // result and the first date and time. The second date and time remain.
        const QString cancelled = "900001|42|1000|100||||CANCELLED||||01/05/2024|1:02:05PM";
        // Here the end value is 10 - 0 = 10, worked out from amounts sent as the texts "10" and
        // "0".
        const QString done = "900001|42|1000|10|0|10|900|DONE|%1|01/05/2024|2:04:00PM|01/05/2024|1:02:05PM";
        // The summary's result text has two spaces after the dash for this game, while its results
        // row in results_data has one.
        QTest::newRow("zirere zozoze, parallel lists")
            << &ui::zirereZozozeInfo() << won.arg("123 -  5X") << cancelled << done.arg("123 -  5X") << false;
        QTest::newRow("riruri deveva") << &ui::riruriDevevaInfo() << won.arg("123 -  5K") << cancelled
                                       << done.arg("123 -  5K") << true;
        QTest::newRow("card 120") << &ui::card120Info() << won.arg("123-5K") << cancelled << done.arg("123-5K")
                                  << false;
    }
    void summaryLayouts()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QString, won);
        QFETCH(QString, cancelled);
        QFETCH(QString, done);
        QFETCH(bool, doneColoured);
        const auto rows = ui::readSummary(
            *profile, summaryText(*profile, {ticket("WON", 100, 250), ticket("CANCELLED"), ticket("DONE", "10", "0")}));
        QVERIFY(rows);
        QVERIFY(!rows->noData);
        QCOMPARE(rows->tickets.size(), std::size_t(3));
        QCOMPARE(joined(rows->tickets[0]), won);
        QCOMPARE(joined(rows->tickets[1]), cancelled);
        QCOMPARE(joined(rows->tickets[2]), done);
        // Cancelled is red in all three games. fromRgb ignores the alpha byte of the literal,
        // which is zero here, and gives an opaque colour.
        QCOMPARE(rows->tickets[1].statusColour, std::optional<QColor>(QColor::fromRgb(0xFF0000)));
        QCOMPARE(rows->tickets[2].statusColour.has_value(), doneColoured);
        // Of WON and DONE each game colours exactly one, so a single flag settles both: Riruri
        // Deveva colours DONE, the other two colour WON.
        QCOMPARE(rows->tickets[0].statusColour.has_value(), !doneColoured);
    }

    // A stake or win the server left out (null, empty or blank) leaves the end value empty and
    // the row in the list; one that is neither a number nor empty makes the reply unreadable.
    void leftOutAmounts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QJsonValue>("play");
        QTest::addColumn<QJsonValue>("win");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("texts"); // played, won, end
        // Without a stake there is nothing to subtract from, so the end text is empty even though
        // the win of 0 is still shown.
        QTest::newRow("stake null") << "PENDING" << QJsonValue(QJsonValue::Null) << QJsonValue(0) << true << "|0|";
        QTest::newRow("win null") << "WON" << QJsonValue(100) << QJsonValue(QJsonValue::Null) << true << "100||";
        QTest::newRow("stake empty") << "NO WIN" << QJsonValue("") << QJsonValue(0) << true << "|0|";
        // A blank amount counts as left out for the end value, yet its own text is shown as sent,
        // with both spaces.
        QTest::newRow("win blank") << "WON" << QJsonValue(10) << QJsonValue("  ") << true << "10|  |";
        QTest::newRow("both null") << "WON" << QJsonValue(QJsonValue::Null) << QJsonValue(QJsonValue::Null) << true
                                   << "||";
        // The win of 0 is present in this reply but not shown, because a cancelled ticket leaves
        // its won text empty whatever was sent.
        QTest::newRow("cancelled, stake null")
            << "CANCELLED" << QJsonValue(QJsonValue::Null) << QJsonValue(0) << true << "||";
        QTest::newRow("stake a word") << "WON" << QJsonValue("ten") << QJsonValue(0) << false << "";
        // A list is refused even when its single element is a number; it is not unwrapped.
        QTest::newRow("win a list") << "WON" << QJsonValue(10) << QJsonValue(QJsonArray{1}) << false << "";
    }
    void leftOutAmounts()
    {
        QFETCH(QString, status);
        QFETCH(QJsonValue, play);
        QFETCH(QJsonValue, win);
        QFETCH(bool, readable);
        QFETCH(QString, texts);
        for (const ui::InfoProfile *p : kProfiles) {
            // The ordinary ticket in front shows that a left-out amount neither removes nor alters
            // its neighbour: its end value must still be -150.
            const auto rows =
                ui::readSummary(*p, summaryText(*p, {ticket("WON", 100, 250), ticket(status, play, win)}));
            QCOMPARE(rows.has_value(), readable);
            // The texts column is not looked at for an unreadable reply, which is why those rows
            // leave it empty.
            if (!readable)
                continue;
            QCOMPARE(rows->tickets.size(), std::size_t(2));
            const TicketRow &row = rows->tickets[1];
            QCOMPARE(row.text(TicketRow::Played) + '|' + row.text(TicketRow::Won) + '|' + row.text(TicketRow::End),
                     texts);
            QCOMPARE(row.text(TicketRow::Status), status);
            QCOMPARE(rows->tickets[0].text(TicketRow::End), QStringLiteral("-150"));
        }
    }

    // Numbers show in their shortest plain form, whole or not.
    void numbersAsTexts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << QJsonValue(1000) << "1000";
        QTest::newRow("negative") << QJsonValue(-3) << "-3";
        // A negative zero must lose its sign; printing the double directly could give "-0".
        QTest::newRow("minus zero") << QJsonValue(-0.0) << "0";
        QTest::newRow("large whole") << QJsonValue(123456789012345.0) << "123456789012345";
        // This value is above the range of a signed 64-bit integer, about 9.2e18, so it cannot
        // pass through one, and it must still show as plain digits without an exponent.
        QTest::newRow("beyond 2^53") << QJsonValue(1e20) << "100000000000000000000";
        QTest::newRow("fraction") << QJsonValue(0.1) << "0.1";
        QTest::newRow("negative fraction") << QJsonValue(-2.5) << "-2.5";
        // A value sent as text is not parsed as a number, so its leading zeros survive.
        QTest::newRow("text kept") << QJsonValue("007") << "007";
    }
    void numbersAsTexts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QJsonObject t = ticket("WON");
        // insert replaces the start point the ticket already has, so the value under test is the
        // one read.
        t.insert("startpoint", value);
        const auto rows = ui::readSummary(ui::card120Info(), summaryText(ui::card120Info(), {t}));
        QVERIFY(rows);
        QCOMPARE(rows->tickets.at(0).text(TicketRow::StartPoint), shown);
    }

    // Refusals give "no data"; replies that cannot be read give nothing.
    void summaryOutcomes_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("outcome"); // the number of rows; kNoData, kUnreadable
        const ui::InfoProfile *zz = &ui::zirereZozozeInfo();
        const ui::InfoProfile *rd = &ui::riruriDevevaInfo();
        QJsonObject shortList = summaryReply(*zz, {ticket("WON"), ticket("WON")});
        // This game sends one list per field, and tickets are matched by position. One time for
        // two tickets leaves the second without a partner, which makes the whole reply unreadable.
        shortList.insert("ticket_time", QJsonArray{"2024-05-01 13:02:05"});
        QJsonObject noTime = ticket("WON");
        noTime.remove("ticket_time");
        QJsonObject listStatus = ticket("WON");
        listStatus.insert("ticket_status", QJsonArray{});
        QTest::newRow("status false") << zz << replyText({{"status", false}, {"msg", "nothing"}}) << kNoData;
        QTest::newRow("status \"0\"") << rd << replyText({{"status", "0"}}) << kNoData;
        // An accepted reply with an empty list gives zero rows with noData unset, which differs
        // from a refusal.
        QTest::newRow("status 1, no tickets") << rd << summaryText(*rd, {}, 1) << 0;
        QTest::newRow("status \"1\"") << zz << summaryText(*zz, {ticket("WON")}, "1") << 1;
        QTest::newRow("not json") << zz << "<html>" << kUnreadable;
        // Valid JSON is not enough: the outermost value must be an object.
        QTest::newRow("json list") << rd << "[1,2]" << kUnreadable;
        QTest::newRow("no data list") << rd << replyText({{"status", true}, {"data", "none"}}) << kUnreadable;
        QTest::newRow("no id list") << zz << replyText({{"status", true}}) << kUnreadable;
        QTest::newRow("list too short") << zz << replyText(shortList) << kUnreadable;
        QTest::newRow("record not an object")
            << rd << replyText({{"status", true}, {"data", QJsonArray{ticket("WON"), 5}}}) << kUnreadable;
        QTest::newRow("record without its time") << rd << summaryText(*rd, {ticket("WON"), noTime}) << kUnreadable;
        QTest::newRow("status a list") << rd << summaryText(*rd, {ticket("WON"), listStatus}) << kUnreadable;
        // The twelve-position games keep the rows before the faulty one.
        const ui::InfoProfile *zd = &ui::zodiacInfo();
        // Reading stops at the faulty third record, so the good fourth one is lost as well and two
        // rows remain.
        QTest::newRow("kept: record without its time")
            << zd << summaryText(*zd, {ticket("WON"), ticket("WON"), noTime, ticket("WON")}) << 2;
        QTest::newRow("kept: record not an object")
            << zd << replyText({{"status", true}, {"data", QJsonArray{ticket("WON"), 5}}}) << 1;
        // Nothing comes before the fault, so the result is a readable summary with zero rows, not
        // an empty optional.
        QTest::newRow("kept: first record faulty") << zd << summaryText(*zd, {noTime, ticket("WON")}) << 0;
        // Keeping rows applies to faults inside the list. When the reply itself or its data list
        // cannot be read, this game too gives an empty optional.
        QTest::newRow("kept: not json") << zd << "<html>" << kUnreadable;
        // Vide Zurovi's rows show no result, so a ticket's result is not read.
        const ui::InfoProfile *vz = &ui::videZuroviInfo();
        QJsonObject noResult = ticket("WON");
        noResult.remove("result");
        QJsonObject listResult = ticket("WON");
        listResult.insert("result", QJsonArray{1, 2, 3, 4});
        QTest::newRow("result not read") << vz << summaryText(*vz, {noResult, listResult, ticket("WON")}) << 3;
        QTest::newRow("kept: no data list") << zd << replyText({{"status", true}, {"data", "none"}}) << kUnreadable;
    }
    void summaryOutcomes()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QString, reply);
        QFETCH(int, outcome);
        const auto rows = ui::readSummary(*profile, reply);
        QCOMPARE(rows.has_value(), outcome != kUnreadable);
        if (!rows)
            return;
        QCOMPARE(rows->noData, outcome == kNoData);
        // kNoData is -1, so max turns it into the zero rows that a refusal must carry.
        QCOMPARE(int(rows->tickets.size()), std::max(outcome, 0));
    }

    // The results rows of each game: the whole date-time text and the game's results text.
    void results_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<QJsonValue>("bonus");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zirere zozoze") << &ui::zirereZozozeInfo() << QJsonValue(123) << QJsonValue(5) << "123 - 5X";
        // A one-digit result is padded to two digits, "7" to "07", before the bonus and its letter
        // are added.
        QTest::newRow("riruri deveva") << &ui::riruriDevevaInfo() << QJsonValue("7") << QJsonValue(2) << "07-2K";
        QTest::newRow("card 120") << &ui::card120Info() << QJsonValue("A1JC") << QJsonValue("2") << "A1JC-2K";
        // An empty result means not drawn, and then the bonus is not examined: even a list there
        // is no fault.
        QTest::newRow("not drawn, no bonus") << &ui::card120Info() << QJsonValue("") << QJsonValue(QJsonArray{}) << "";
    }
    void results()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QJsonValue, result);
        QFETCH(QJsonValue, bonus);
        QFETCH(QString, shown);
        // The bonus goes in under both names, so the data does not depend on which one a profile
        // reads. The second entry has no bonus at all, which is allowed because its result is
        // empty.
        const QJsonArray data{
            QJsonObject{
                {"drawtime", "2024-05-01 13:00:00"}, {"result", result}, {"double_bonus", bonus}, {"bonus", bonus}},
            QJsonObject{{"drawtime", "2024-05-01 00:15:00"}, {"result", ""}}};
        const auto rows = ui::readResults(*profile, replyText({{"status", true}, {"data", data}}));
        QVERIFY(rows);
        QCOMPARE(rows->size(), std::size_t(2));
        QCOMPARE((*rows)[0].text(DrawRow::DrawTime), QStringLiteral("01/05/2024 1:00:00PM"));
        QCOMPARE((*rows)[0].text(DrawRow::Result), shown);
        QCOMPARE((*rows)[1].text(DrawRow::DrawTime), QStringLiteral("01/05/2024 00:15:00AM"));
        QCOMPARE((*rows)[1].text(DrawRow::Result), QString());
    }

    // A faulty reply adds no row; a faulty entry stops the reply there, and the games that keep
    // the rows before it (the zodiac game here) keep them.
    void resultsFaults_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("kept"); // the zodiac game's rows; kUnreadable
        const QJsonObject good{{"drawtime", "2024-05-01 13:00:00"}, {"result", "1"}, {"bonus", 1}};
        // A refusal here gives an empty optional, unlike readSummary, which returns a value with
        // noData set.
        QTest::newRow("status false") << replyText({{"status", false}, {"data", QJsonArray{good}}}) << kUnreadable;
        QTest::newRow("not json") << "{" << kUnreadable;
        QTest::newRow("data not a list") << replyText({{"status", true}, {"data", good}}) << kUnreadable;
        QTest::newRow("entry not an object")
            << replyText({{"status", true}, {"data", QJsonArray{good, "x", good}}}) << 1;
        QTest::newRow("entry without result")
            << replyText({{"status", true}, {"data", QJsonArray{good, good, QJsonObject{{"drawtime", "x"}}}}}) << 2;
        // Once a result is present the bonus is required, so this single entry is faulty and the
        // keeping game returns a list of zero rows.
        QTest::newRow("drawn without bonus")
            << replyText({{"status", true}, {"data", QJsonArray{QJsonObject{{"drawtime", "x"}, {"result", "1"}}}}})
            << 0;
    }
    void resultsFaults()
    {
        QFETCH(QString, reply);
        QFETCH(int, kept);
        // Card 120 keeps nothing, so each reply in the table must fail for it, including those
        // from which the zodiac game saves rows.
        QVERIFY(!ui::readResults(ui::card120Info(), reply));
        const auto rows = ui::readResults(ui::zodiacInfo(), reply);
        QCOMPARE(rows.has_value(), kept != kUnreadable);
        if (rows)
            QCOMPARE(int(rows->size()), kept);
    }

    // A row's texts come back as they went in, whatever they hold; a broken surrogate comes
    // back as UTF-8 turns it, without touching the texts beside it.
    void rowTexts()
    {
        // The two halves of one surrogate pair, used apart below so that neither forms a valid
        // character.
        const QChar high(0xD83D);
        const QChar low(0xDE00);
        // The intact text comes last, after the two broken ones, so a wrong length or offset for a
        // broken text would show in it.
        const std::array<QString, 6> texts{QStringLiteral("plain"),
                                           QString::fromUtf8("\u00e9t\u00e9 \u4e2d \U0001F600"),
                                           QString(),
                                           QString(high) + QStringLiteral("x") + low,
                                           QString(high),
                                           QString::fromUtf8("end \u20ac")};
        const ui::RowTexts<6> row(texts);
        // The expected text goes through UTF-8 as well, because a lone surrogate has no UTF-8 form
        // and cannot come back unchanged.
        for (std::size_t i = 0; i < texts.size(); ++i)
            QCOMPARE(row.text(i), QString::fromUtf8(texts[i].toUtf8()));
        // The well-formed texts are also compared directly, without the round trip, so damage from
        // the conversion itself could not go unnoticed.
        QCOMPARE(row.text(1), texts[1]);
        QCOMPARE(row.text(5), texts[5]);
        QCOMPARE(ui::RowTexts<2>().text(1), QString());
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("shown");
        // An hour above 12 has 12 taken off and loses its leading zero, 13 to 1, while hours up to
        // 12 keep their two digits: 00, 09 and 12 stay as sent.
        QTest::newRow("13 h") << "2024-05-01 13:00:00"
                              << "01/05/2024 1:00:00PM";
        QTest::newRow("noon") << "2024-05-01 12:00:00"
                              << "01/05/2024 12:00:00PM";
        QTest::newRow("midnight") << "2024-05-01 00:00:00"
                                  << "01/05/2024 00:00:00AM";
        QTest::newRow("morning") << "2023-12-31 09:07:09"
                                 << "31/12/2023 09:07:09AM";
        QTest::newRow("23 h") << "2023-12-31 23:07:09"
                              << "31/12/2023 11:07:09PM";
        QTest::newRow("not a server time") << "soon"
                                           << "soon";
        // One final line end is accepted and dropped. With two, as in the next row, the text no
        // longer fits the pattern and comes back whole.
        QTest::newRow("a final line end") << "2024-05-01 13:00:00\n"
                                          << "01/05/2024 1:00:00PM";
        QTest::newRow("two line ends") << "2024-05-01 13:00:00\n\n"
                                       << "2024-05-01 13:00:00\n\n";
        QTest::newRow("no seconds") << "2024-05-01 13:00"
                                    << "2024-05-01 13:00";
        QTest::newRow("a letter for a digit") << "2024-05-01 13:0x:00"
                                              << "2024-05-01 13:0x:00";
        // U+0663 is a digit in Unicode but not in ASCII, so a check that accepts Unicode digits
        // would wrongly convert this text.
        QTest::newRow("another digit") << QString::fromUtf8("2024-05-01 13:0\u0663:00")
                                       << QString::fromUtf8("2024-05-01 13:0\u0663:00");
        QTest::newRow("slashes") << "2024/05/01 13:00:00"
                                 << "2024/05/01 13:00:00";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dateTimeText()
    {
        QFETCH(QString, server);
        QFETCH(QString, shown);
        QCOMPARE(ui::dateTimeText(server), shown);
    }

    // The day, month and year parts come back in reverse order. The separator argument affects the
    // output alone; the input is split at slashes in both cases.
    void rearrangedDate()
    {
        QCOMPARE(ui::rearrangedDate(QStringLiteral("05/03/2024"), QLatin1Char('-')), QStringLiteral("2024-03-05"));
        QCOMPARE(ui::rearrangedDate(QStringLiteral("05/03/2024"), QLatin1Char('/')), QStringLiteral("2024/03/05"));
        // An empty date yields three empty parts joined by two separators, so a caller cannot
        // detect a missing date by testing for an empty string.
        QCOMPARE(ui::rearrangedDate(QString(), QLatin1Char('-')), QStringLiteral("--"));
    }
};

// The test class is defined in this source file, so the moc code has to be included here, after
// the class, for its slots to be found and linked.
QTEST_MAIN(TestInfoRows)
#include "tst_info_rows.moc"
