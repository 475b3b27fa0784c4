// The information window on a bare test root, against the development server: the pickers'
// owner protocol, the requests, the rows, the busy looks, the guards and the profiles.
#include "support/client_fixture.h"

#include "context/soundbank.h"
#include "scene/element.h"
#include "scene/view.h"
#include "ui/calendar.h"
#include "ui/info_profiles.h"
#include "ui/info_replies.h"
#include "ui/info_window.h"
#include "ui/info_window_parts.h"
#include "ui/rules_texts.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QGraphicsSceneWheelEvent>
#include <QSpinBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTest>

using Picker = ui::InfoWindow::Picker;
using devserver::Action;
using scene::Element;
using scene::Event;
using scene::TextField;

// QFETCH and addColumn carry their values as QVariant, which needs the pointer type declared as a
// metatype. The declaration has to stand at global scope and ahead of the first _data slot that
// uses it.
Q_DECLARE_METATYPE(const ui::InfoProfile *)

namespace {

// Written as dd/MM/yyyy, the form the date fields show. A freshly set up window holds this text in
// its date fields, so tests that set no date compare against it.
const QString kToday = QStringLiteral("01/05/2024"); // the fixture's wall clock: 1 May 2024, 14:03:09

// scene::find wants a non-const start element, so the const is cast away here once and const rows
// can be searched too. textOf copes with a null result; the other callers use the pointer at once,
// so the name they ask for has to exist.
Element *child(const Element &parent, const QString &name)
{
    return scene::find(const_cast<Element *>(&parent), name);
}

QString textOf(const Element &parent, const QString &name)
{
    auto *t = dynamic_cast<TextField *>(child(parent, name));
    return t ? t->text() : QStringLiteral("<none>");
}

// The identity of the game each profile belongs to, as the game gives it.
context::GameIdentity gameOf(const ui::InfoProfile &p)
{
    // Profiles are told apart by address, which works because each accessor hands out a reference
    // to one object. A copy of a profile would match none of the three comparisons and be taken
    // for Card 120.
    if (&p == &ui::zirereZozozeInfo())
        return {context::ScreenId::ZirereZozoze, QStringLiteral("17"), QStringLiteral("Zirere Zozoze")};
    if (&p == &ui::riruriDevevaInfo())
        return {context::ScreenId::RiruriDeveva, QStringLiteral("30"), QStringLiteral("Riruri Deveva")};
    if (&p == &ui::twelveCardInfo())
        return {context::ScreenId::TwelveCard, QStringLiteral("31"), QStringLiteral("12 Card")};
    // The fallback for every profile not matched above. A new profile needs its own branch, or its
    // windows would ask the server for game 93.
    return {context::ScreenId::Card120, QStringLiteral("93"), QStringLiteral("Card 120")};
}

} // namespace

// Each slot starts from the logged-in client that init() makes, builds a Window on its own stack,
// scripts the server where the plain ledger reply isn't enough, acts on elements by name and then
// calls settle() before it looks at the outcome. A script has to be set before the action that
// sends the request. Slots with a _data partner run once per row, each time with a new fixture.
class TestInfoWindow : public QObject {
    Q_OBJECT

    // One game's window on a root of its own, with a stand-in for the game's info button.
    struct Window {
        // Held by reference, which works because a Window is local to a test slot and dies when
        // the slot returns, while the fixture is only dropped afterwards in cleanup().
        ClientFixture &f;
        Element *root;
        Element *infoBtn;
        std::unique_ptr<ui::InfoWindow> w;

        // The order matters: the root must be there before the window that is built on it, and the
        // info button has to be handed over before setup(), because setup() decides whether that
        // button works (see infoButton).
        Window(ClientFixture &fixture, const ui::InfoProfile &profile) : f(fixture)
        {
            // The root has the full design size, so positions inside the window are the ones a
            // real screen gives, and the game id in its name keeps the roots of two windows in one
            // test apart.
            root = new Element(nullptr, QStringLiteral("root_") + gameOf(profile).game_id,
                               QSizeF(scene::kDesignWidth, scene::kDesignHeight));
            root->setPainter(ui::theme::backdropPainter());
            f.client->stage().addItem(root);
            infoBtn = new Element(root, profile.infoButton, QSizeF(60, 60));
            w = std::make_unique<ui::InfoWindow>(*f.client, gameOf(profile), profile, *root);
            w->setInfoButton(infoBtn);
            w->setup();
        }
        // The pickers are reached through slots of the client, which lives longer than this
        // window, so they are removed while the window still exists. The window goes next and the
        // root last, because the window was built on the root and holds on to elements beneath it.
        ~Window()
        {
            w->removeCalendars();
            w.reset();
            delete root;
        }
        // Makes w-> reach the InfoWindow while w. reaches the helpers of this struct: w->open()
        // only starts the request, w.openSettled() also waits for its reply.
        ui::InfoWindow *operator->() const { return w.get(); }
        Element &summary() const { return w->summaryWindow(); }
        Element &results() const { return w->resultWindow(); }
        // Searched from the summary window because the results window has a view_btn of its own;
        // tests that mean that one look it up from results().
        Element *viewBtn() const { return child(summary(), QStringLiteral("view_btn")); }
        Element *refreshBtn() const { return child(summary(), QStringLiteral("refresh_btn")); }
        // Searches the window's page, so it serves for the close button as well as for the three
        // tabs.
        Element *tab(const char *name) const { return child(w->page(), QString::fromLatin1(name)); }
        // Opens on the summary tab and waits for the reply.
        bool openSettled()
        {
            w->open();
            return f.settle();
        }
    };

    // Made anew for each test and each data row, so ledger entries, scripted replies, clock
    // advances and the client's all-tickets flag can't leak from one into the next.
    std::unique_ptr<ClientFixture> f;

    // Waits until the server has received n requests, without waiting for replies. Tests that hold
    // a reply back with Action::delay use it, since they must act while the reply is still
    // outstanding. The count runs from the last clearReceived(), and the limit of 20000 ms is real
    // time, not the fixture's clock.
    bool waitRequests(const QString &endpoint, int n)
    {
        return QTest::qWaitFor([&] { return f->requests(endpoint).size() >= n; }, 20000);
    }
    // A field that was not sent reads "<missing>", so it can't be mistaken for one sent with an
    // empty value.
    QString field(const devserver::Received &r, const QString &name) const
    {
        for (const auto &[k, v] : r.fields)
            if (k == name)
                return v;
        return QStringLiteral("<missing>");
    }
    // Counts the client's occupied picker slots. Pickers exclude each other, so the tests expect 0
    // or 1; a count of 2 would mean that opening one left another behind.
    int openSlots() const
    {
        return int(f->client->resultFromCalander != nullptr) + int(f->client->historyFromCalendar != nullptr)
               + int(f->client->historyToCalendar != nullptr);
    }

private slots:
    void init()
    {
        // The login sends requests too. They are cleared so that counts such as "one gamesummary"
        // or "nothing received" cover only what the test itself causes.
        f = std::make_unique<ClientFixture>();
        QVERIFY(f->login());
        f->server.clearReceived();
    }
    void cleanup() { f.reset(); }

    // The openers: a second press closes, the other opener switches, a chooser press blanks the
    // field and keeps the picker, a day pick fills the field and closes the picker.
    void pickerProtocol()
    {
        Window w(*f, ui::zirereZozozeInfo());
        QVERIFY(w.openSettled());
        Element &fromOpener = w->opener(Picker::SummaryFrom);
        Element &toOpener = w->opener(Picker::SummaryTo);

        fromOpener.trigger(Event::Press);
        // The pointer is kept because the second press empties the slot, yet the picker is still
        // asked for its visibility afterwards. Closing a picker therefore has to hide it and must
        // not delete it on the spot.
        ui::Calendar *from = f->client->historyFromCalendar;
        QVERIFY(from);
        QCOMPARE(from->parentItem(), &w.summary());
        QCOMPARE(from->area().left(), -163.0);
        QCOMPARE(openSlots(), 1);
        fromOpener.trigger(Event::Press);
        QCOMPARE(openSlots(), 0);
        QVERIFY(!from->isVisible());

        fromOpener.trigger(Event::Press);
        // Pressed while the other picker is open: the from slot must be emptied and the to slot
        // filled by this single press, which leaves the count at 1.
        toOpener.trigger(Event::Press);
        QCOMPARE(f->client->historyFromCalendar, nullptr);
        ui::Calendar *to = f->client->historyToCalendar;
        QVERIFY(to);
        QCOMPARE(to->area().left(), 152.0);
        QCOMPARE(openSlots(), 1);

        // A real mouse press on the widget, because it is the press itself that blanks the date
        // field, before any month is chosen. It also drops down the combo box's list, which is
        // closed again so that it doesn't stay over the following steps.
        QTest::mousePress(to->monthChooser(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(4, 4));
        to->monthChooser()->hidePopup();
        QCOMPARE(w->dateField(Picker::SummaryTo).text(), QString());
        QCOMPARE(f->client->historyToCalendar, to);

        to->monthChooser()->setCurrentIndex(2); // March 2024 begins on a Friday
        // Cells run on from column 0 for Sunday, so Friday the 1st sits in cell 5 and cell 5 + 8 =
        // 13 is the 9th. Month index 2 counts from zero, hence 09/03/2024.
        to->cell(5 + 8)->trigger(Event::Press);
        QCOMPARE(w->dateField(Picker::SummaryTo).text(), QStringLiteral("09/03/2024"));
        QCOMPARE(f->client->historyToCalendar, nullptr);
        QVERIFY(!to->isVisible());
        // The other end of the range keeps its date: a pick writes only to the field whose opener
        // was pressed.
        QCOMPARE(w->dateField(Picker::SummaryFrom).text(), kToday);

        w->showResults();
        QVERIFY(f->settle());
        w->opener(Picker::ResultFrom).trigger(Event::Press);
        QVERIFY(f->client->resultFromCalander);
        QCOMPARE(f->client->resultFromCalander->parentItem(), &w.results());
        QCOMPARE(f->client->resultFromCalander->area().left(), -93.0);
    }

    // Every way of hiding the window or leaving its screen closes its open picker first; the
    // fields keep their texts.
    void pickersClosed_data()
    {
        QTest::addColumn<QString>("way");
        // These names are also the keys of the if chain in pickersClosed(). A name without a
        // branch there would do nothing, leave the picker open and fail at the slot count.
        for (const char *way : {"close", "shut", "hide", "setup", "summary tab", "results tab", "results view",
                                "rules tab", "info button", "screen left"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void pickersClosed()
    {
        QFETCH(QString, way);
        Window w(*f, ui::riruriDevevaInfo());
        // This game's info button works only while the board is open, so without this call the
        // "info button" row would press a dead button.
        w->boardOpened();
        QVERIFY(w.openSettled());
        Picker picker = Picker::SummaryTo;
        // The current tab ignores presses, so the summary tab can only be tested from another one.
        // This row starts on the results tab and therefore opens that tab's picker.
        if (way == QLatin1String("summary tab")) {
            w->showResults();
            QVERIFY(f->settle());
            picker = Picker::ResultFrom;
        }
        w->opener(picker).trigger(Event::Press);
        QCOMPARE(openSlots(), 1);
        ui::Calendar *open = w->openPicker(picker);
        // With the field blank, the later check can tell a text that was kept from one that was
        // set back to today's date; an untouched field would read the same in both cases.
        QTest::mouseClick(open->yearChooser(), Qt::LeftButton, Qt::KeyboardModifiers(),
                          QPoint(3, 3)); // blanks the field

        if (way == QLatin1String("close"))
            w.tab("close_btn")->pressAndClick();
        else if (way == QLatin1String("shut"))
            w->shut();
        else if (way == QLatin1String("hide"))
            w->hide();
        else if (way == QLatin1String("setup"))
            w->setup();
        else if (way == QLatin1String("summary tab"))
            w.tab("history_btn")->pressAndClick();
        else if (way == QLatin1String("results tab"))
            w.tab("result_btn")->pressAndClick();
        else if (way == QLatin1String("results view"))
            child(w.results(), QStringLiteral("view_btn"))->pressAndClick();
        else if (way == QLatin1String("rules tab"))
            w.tab("rules_btn")->pressAndClick();
        else if (way == QLatin1String("info button"))
            w.infoBtn->pressAndClick();
        else if (way == QLatin1String("screen left"))
            f->client->show(context::ScreenId::Login);
        // Checked before settle(), so the picker has to be closed within the action itself and not
        // when some reply comes in.
        QCOMPARE(openSlots(), 0);
        QVERIFY(!open->isVisible());
        // Calling setup() starts the window over, so it is the one way for which the field's text
        // is not checked.
        if (way != QLatin1String("setup"))
            QCOMPARE(w->dateField(picker).text(), QString());
        // Several of the ways also send a request. Waiting here lets its reply be handled while
        // the window still exists.
        QVERIFY(f->settle());
    }

    // The summary request's fields come from the date fields cut by position, the all-tickets
    // look and the summary tab's look; the results request's from its date field.
    void requestFields_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("sent"); // game_id, dt1, dt2, all, ticket_type
        // The text 01/05/2024 is cut into day 01, month 05 and year 2024 and joined again as
        // 2024-05-01. The "1" for all stands for the option left off, and ticket_type is "2"
        // because the summary tab is the current one when the request goes out.
        QTest::newRow("today") << &ui::zirereZozozeInfo() << kToday << kToday << false
                               << QStringList{"17", "2024-05-01", "2024-05-01", "1", "2"};
        // Day and month differ here, so swapped cuts would show: 05/03/2024 has to become
        // 2024-03-05.
        QTest::newRow("picked, all") << &ui::riruriDevevaInfo() << "05/03/2024"
                                     << "12/11/2024" << true << QStringList{"30", "2024-03-05", "2024-11-12", "2", "2"};
        // An empty field gives three empty pieces, and joining them leaves just the two dashes.
        // The request is still sent; the window doesn't check the dates first.
        QTest::newRow("empty from") << &ui::card120Info() << "" << kToday << false
                                    << QStringList{"93", "--", "2024-05-01", "1", "2"};
        QTest::newRow("both empty") << &ui::card120Info() << ""
                                    << "" << true << QStringList{"93", "--", "--", "2", "2"};
    }
    void requestFields()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, all);
        QFETCH(QStringList, sent);
        // Set before the window is built, because setup() takes the look of the all-tickets option
        // from this flag and the request then reads the look.
        f->client->summary_all_enabled = all;
        Window w(*f, *profile);
        // Written straight into the fields, without a picker, which also allows the empty texts
        // that no day pick could produce.
        w->dateField(Picker::SummaryFrom).setText(from);
        w->dateField(Picker::SummaryTo).setText(to);
        w->dateField(Picker::ResultFrom).setText(from);
        QVERIFY(w.openSettled());
        const auto summaries = f->requests(QStringLiteral("gamesummary"));
        QCOMPARE(summaries.size(), 1);
        // The whole field set is compared, so an extra or absent field fails the test as surely as
        // a wrong value.
        const net::Fields expected{
            {"game_id", sent[0]}, {"dt1", sent[1]}, {"dt2", sent[2]}, {"all", sent[3]}, {"ticket_type", sent[4]}};
        QCOMPARE(summaries[0].fields, expected);

        w->showResults();
        QVERIFY(f->settle());
        const auto results = f->requests(QStringLiteral("drawtime"));
        QCOMPARE(results.size(), 1);
        // The results request joins the same three pieces with slashes: 2024-05-01 is expected as
        // 2024/05/01, and an empty field as two slashes.
        const QString dt = from.isEmpty() ? QStringLiteral("//") : sent[1].replace(QLatin1Char('-'), QLatin1Char('/'));
        QCOMPARE(results[0].fields, (net::Fields{{"game_id", gameOf(*profile).game_id}, {"dt", dt}}));
    }

    // A ticket row by status: its colour, its blanks and its end value.
    void ticketRows_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QJsonValue>("play");
        QTest::addColumn<QJsonValue>("win");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("won");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("endPoint");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("drawDate");
        const ui::InfoProfile *zz = &ui::zirereZozozeInfo();
        const ui::InfoProfile *rd = &ui::riruriDevevaInfo();
        const ui::InfoProfile *c120 = &ui::card120Info();
        // The colour a status text has when the profile names none for that status. It is expected
        // for WON in Riruri Deveva, DONE in Card 120 and the unknown status VOID.
        const QColor own = ui::theme::kIvory;
        // An empty status blanks the won, end, end point and result texts but keeps the draw date
        // and time; CANCELLED further down blanks those two as well.
        QTest::newRow("empty status") << zz << "" << QJsonValue(100) << QJsonValue(0) << QColor::fromRgb(0x000000) << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "01/05/2024";
        // The end value is the stake less the win, so a ticket still pending shows its full stake:
        // 100 - 0 = 100.
        QTest::newRow("pending") << zz << "PENDING" << QJsonValue(100) << QJsonValue(0) << QColor::fromRgb(0x3300FF)
                                 << "0"
                                 << "100"
                                 << "900"
                                 << "123 -  5X"
                                 << "01/05/2024";
        QTest::newRow("no win") << rd << "NO WIN" << QJsonValue(10) << QJsonValue(0) << QColor::fromRgb(0xFFCC00) << "0"
                                << "10"
                                << "900"
                                << "123 -  5K"
                                << "01/05/2024";
        QTest::newRow("won, zirere zozoze")
            << zz << "WON" << QJsonValue(100) << QJsonValue(250) << QColor::fromRgb(0x33FF00) << "250"
            << "-150"
            << "900"
            << "123 -  5X"
            << "01/05/2024";
        // Same status and amounts as the row before, 100 - 250 = -150, but another colour: which
        // statuses are coloured is a matter of the profile, not of the status alone.
        QTest::newRow("won, riruri deveva") << rd << "WON" << QJsonValue(100) << QJsonValue(250) << own << "250"
                                            << "-150"
                                            << "900"
                                            << "123 -  5K"
                                            << "01/05/2024";
        QTest::newRow("done, riruri deveva")
            << rd << "DONE" << QJsonValue(10) << QJsonValue(90) << QColor::fromRgb(0x33FF00) << "90"
            << "-80"
            << "900"
            << "123 -  5K"
            << "01/05/2024";
        QTest::newRow("done, card 120") << c120 << "DONE" << QJsonValue(10) << QJsonValue(90) << own << "90"
                                        << "-80"
                                        << "900"
                                        << "123-5K"
                                        << "01/05/2024";
        QTest::newRow("cancelled") << c120 << "CANCELLED" << QJsonValue(100) << QJsonValue(0)
                                   << QColor::fromRgb(0xFF0000) << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("other status") << zz << "VOID" << QJsonValue(100) << QJsonValue(0) << own << "0"
                                      << "100"
                                      << "900"
                                      << "123 -  5X"
                                      << "01/05/2024";
        // In binary floating point 0.3 - 0.1 comes out as 0.19999999999999998. The expected 0.2
        // holds only if the difference is rounded before it is shown.
        QTest::newRow("end to the cent") << zz << "WON" << QJsonValue(0.3) << QJsonValue(0.1)
                                         << QColor::fromRgb(0x33FF00) << "0.1"
                                         << "0.2"
                                         << "900"
                                         << "123 -  5X"
                                         << "01/05/2024";
        // A null amount is not the same as zero: with no stake there is no difference to show, so
        // both the played and the end text stay blank while the rest of the row is filled in.
        QTest::newRow("stake null") << zz << "PENDING" << QJsonValue(QJsonValue::Null) << QJsonValue(0)
                                    << QColor::fromRgb(0x3300FF) << "0"
                                    << ""
                                    << "900"
                                    << "123 -  5X"
                                    << "01/05/2024";
        // The same rule from the other side: an empty win leaves the won and end texts blank,
        // although the status WON still brings its colour, end point and result.
        QTest::newRow("win empty") << c120 << "WON" << QJsonValue(100) << QJsonValue("") << QColor::fromRgb(0x33FF00)
                                   << ""
                                   << ""
                                   << "900"
                                   << "123-5K"
                                   << "01/05/2024";
        // The server may send amounts as strings. They are shown as they came, and still count as
        // numbers for the end value: 100 - 250.5 = -150.5.
        QTest::newRow("amounts as texts")
            << rd << "NO WIN" << QJsonValue("100") << QJsonValue("250.5") << QColor::fromRgb(0xFFCC00) << "250.5"
            << "-150.5"
            << "900"
            << "123 -  5K"
            << "01/05/2024";
    }
    void ticketRows()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QString, status);
        QFETCH(QJsonValue, play);
        QFETCH(QJsonValue, win);
        QFETCH(QColor, colour);
        QFETCH(QString, won);
        QFETCH(QString, end);
        QFETCH(QString, endPoint);
        QFETCH(QString, result);
        QFETCH(QString, drawDate);
        Window w(*f, *profile);
        // The script has to be in place before openSettled() sends the request. The reply is built
        // for the profile under test, so the same ticket values can run through each game.
        f->server.script(QStringLiteral("gamesummary"),
                         Action::reply(summaryReply(*profile, {ticket(status, play, win)})));
        QVERIFY(w.openSettled());
        const auto rows = w->summaryRows();
        QCOMPARE(rows.size(), std::size_t(1));
        const Element &row = *rows[0];
        QCOMPARE(textOf(row, "txt_ticketID"), QStringLiteral("900001"));
        QCOMPARE(textOf(row, "txt_gameID"), QStringLiteral("42"));
        QCOMPARE(textOf(row, "txt_startPoint"), QStringLiteral("1000"));
        // A text amount is expected unchanged, and a null one as an empty string, which is what
        // toString() gives for it; only real numbers go through the client's number format.
        QCOMPARE(textOf(row, "txt_played"),
                 play.isString() || play.isNull() ? play.toString() : net::formatNumber(play.toDouble()));
        QCOMPARE(textOf(row, "txt_status"), status);
        QCOMPARE(dynamic_cast<TextField *>(child(row, "txt_status"))->color(), colour);
        QCOMPARE(textOf(row, "txt_won"), won);
        QCOMPARE(textOf(row, "txt_end"), end);
        QCOMPARE(textOf(row, "txt_endPoint"), endPoint);
        QCOMPARE(textOf(row, "txt_result"), result);
        QCOMPARE(textOf(row, "txt_drawdate"), drawDate);
        // The draw time is blanked together with the draw date. Times are shown on a 12-hour clock
        // without a leading zero, so 14:04:00 reads 2:04:00PM.
        QCOMPARE(textOf(row, "txt_drawtime"), drawDate.isEmpty() ? QString() : QStringLiteral("2:04:00PM"));
        QCOMPARE(textOf(row, "txt_ticketdate"), QStringLiteral("01/05/2024"));
        QCOMPARE(textOf(row, "txt_tickettime"), QStringLiteral("1:02:05PM"));
        QCOMPARE(child(row, "base")->look(), 1);
        QCOMPARE(row.pos().y(), 0.0);
        QVERIFY(w->infoLine().text().isEmpty());
    }

    // The result texts of each profile in both lists, rows 52 apart in the reply's order.
    void resultTexts_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<QJsonValue>("bonus");
        QTest::addColumn<QString>("summaryText");
        QTest::addColumn<QString>("resultsText");
        // The two lists space the same result differently, two blanks after the dash in the
        // summary and one in the results, so each needs its own expected text.
        QTest::newRow("zirere zozoze") << &ui::zirereZozozeInfo() << QJsonValue("123") << QJsonValue(5) << "123 -  5X"
                                       << "123 - 5X";
        // Only the results list pads to two digits: 7 with bonus 2 is "7 -  2K" in the summary but
        // "07-2K" in the results.
        QTest::newRow("riruri deveva, one digit")
            << &ui::riruriDevevaInfo() << QJsonValue(7) << QJsonValue(2) << "7 -  2K"
            << "07-2K";
        QTest::newRow("riruri deveva, text")
            << &ui::riruriDevevaInfo() << QJsonValue("7") << QJsonValue("2") << "7 -  2K"
            << "07-2K";
        QTest::newRow("riruri deveva, two digits")
            << &ui::riruriDevevaInfo() << QJsonValue(45) << QJsonValue(1) << "45 -  1K"
            << "45-1K";
        QTest::newRow("card 120") << &ui::card120Info() << QJsonValue("A1JC") << QJsonValue(2) << "A1JC-2K"
                                  << "A1JC-2K";
        // The first digit names the suit and the second the rank, while the text puts the rank
        // first: 23 gives suit 2 = S and rank 3 = K, so "K S". Likewise 41 is suit 4 = C and rank
        // 1 = J, so "J C".
        QTest::newRow("12-card") << &ui::twelveCardInfo() << QJsonValue(23) << QJsonValue(2) << "K S - 2K"
                                 << "K S-2K";
        QTest::newRow("12-card, text") << &ui::twelveCardInfo() << QJsonValue("41") << QJsonValue("3") << "J C - 3K"
                                       << "J C-3K";
        // A digit that names no rank or suit gives no letter.
        QTest::newRow("12-card, outside the twelve")
            << &ui::twelveCardInfo() << QJsonValue(44) << QJsonValue(1) << " C - 1K"
            << " C-1K";
        // For every profile an empty result must give an empty text, even though a bonus of 1 came
        // along with it; otherwise an undrawn game would show a lone bonus.
        for (const ui::InfoProfile *p :
             {&ui::zirereZozozeInfo(), &ui::riruriDevevaInfo(), &ui::card120Info(), &ui::twelveCardInfo()})
            QTest::addRow("%s, not drawn", qPrintable(gameOf(*p).title)) << p << QJsonValue("") << QJsonValue(1) << ""
                                                                         << "";
    }
    void resultTexts()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QJsonValue, result);
        QFETCH(QJsonValue, bonus);
        QFETCH(QString, summaryText);
        QFETCH(QString, resultsText);
        Window w(*f, *profile);
        QJsonObject t = ticket(QStringLiteral("NO WIN"));
        t.insert("result", result);
        // The bonus goes in under both keys, so the ticket carries the tested value whichever of
        // the two is read.
        t.insert("double_bonus", bonus);
        t.insert("bonus", bonus);
        f->server.script(QStringLiteral("gamesummary"), Action::reply(summaryReply(*profile, {t})));
        QVERIFY(w.openSettled());
        QCOMPARE(textOf(*w->summaryRows().at(0), "txt_result"), summaryText);

        // The second draw has no result yet and falls just after midnight. It covers the blank
        // result text and the hour 0, which is shown as 00:15:00AM and not as 12:15.
        f->server.script(QStringLiteral("drawtime"),
                         Action::reply(resultsReply(
                             {draw("2024-05-01 13:00:00", result, bonus), draw("2024-05-01 00:15:00", "", 1)})));
        w->showResults();
        QVERIFY(f->settle());
        const auto rows = w->resultRows();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(textOf(*rows[0], "txt_drawtime"), QStringLiteral("01/05/2024 1:00:00PM"));
        QCOMPARE(textOf(*rows[0], "txt_result"), resultsText);
        QCOMPARE(textOf(*rows[1], "txt_drawtime"), QStringLiteral("01/05/2024 00:15:00AM"));
        QCOMPARE(textOf(*rows[1], "txt_result"), QString());
        QCOMPARE(rows[1]->pos().y(), 52.0);
    }

    // What each summary outcome leaves: the message line, the rows and the ready looks.
    void summaryOutcomes_data()
    {
        // Only an answer that says no, by a false status or a status of 0, brings up the message.
        // A failed transfer or a malformed reply leaves the line empty and the list without rows.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rows");
        QTest::newRow("refused") << "refused"
                                 << "No data found !!!" << 0;
        // The reply does contain a ticket, yet none is listed: a status of 0 outweighs the data
        // that comes with it.
        QTest::newRow("status 0") << "status 0"
                                  << "No data found !!!" << 0;
        QTest::newRow("no tickets") << "no tickets"
                                    << "" << 0;
        QTest::newRow("status 1") << "status 1"
                                  << "" << 1;
        QTest::newRow("transport failure") << "transport failure"
                                           << "" << 0;
        QTest::newRow("not json") << "not json"
                                  << "" << 0;
        QTest::newRow("ticket without its time") << "ticket without its time"
                                                 << "" << 0;
        QTest::newRow("list too short") << "list too short"
                                        << "" << 0;
        // One bad amount discards the whole reply, including the sound ticket before it. A null
        // amount, in the last row, is allowed and keeps both tickets.
        QTest::newRow("amount not a number") << "amount not a number"
                                             << "" << 0;
        QTest::newRow("one win null") << "one win null"
                                      << "" << 2;
    }
    void summaryOutcomes()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(int, rows);
        const ui::InfoProfile &zz = ui::zirereZozozeInfo();
        const QString ep = QStringLiteral("gamesummary");
        // The reply holds one array per column, such as draw_time and ticket_status, with one
        // entry per ticket. The cases that shorten a single array make the columns disagree about
        // the number of tickets.
        QJsonObject two = summaryReply(zz, {ticket("WON"), ticket("NO WIN")});
        if (outcome == QLatin1String("refused"))
            f->server.script(ep, Action::reply({{"status", false}, {"msg", "nothing"}}));
        else if (outcome == QLatin1String("status 0"))
            f->server.script(ep, Action::reply(summaryReply(zz, {ticket("WON")}, 0)));
        else if (outcome == QLatin1String("no tickets"))
            f->server.script(ep, Action::reply(summaryReply(zz, {})));
        else if (outcome == QLatin1String("status 1"))
            f->server.script(ep, Action::reply(summaryReply(zz, {ticket("WON")}, 1)));
        else if (outcome == QLatin1String("transport failure"))
            f->server.script(ep, Action::httpStatus(500));
        else if (outcome == QLatin1String("not json"))
            f->server.script(ep, Action::rawText("<html>"));
        else if (outcome == QLatin1String("ticket without its time")) {
            // toArray() returns a copy, so the shortened array has to be inserted again for the
            // reply to change.
            QJsonArray times = two.value("draw_time").toArray();
            times.removeLast();
            two.insert("draw_time", times);
            f->server.script(ep, Action::reply(two));
        } else if (outcome == QLatin1String("list too short")) {
            two.insert("ticket_status", QJsonArray{"WON"});
            f->server.script(ep, Action::reply(two));
        } else if (outcome == QLatin1String("one win null")) {
            f->server.script(ep,
                             Action::reply(summaryReply(zz, {ticket("WON"), ticket("WON", 100, QJsonValue::Null)})));
        } else if (outcome == QLatin1String("amount not a number")) {
            QJsonObject bad = ticket("WON", "ten");
            f->server.script(ep, Action::reply(summaryReply(zz, {ticket("WON"), bad})));
        }
        Window w(*f, zz);
        // Look 2 means that the button is ready and look 1 that it is not. It starts out not
        // ready, and every outcome, failures included, has to bring it to 2, since a button left
        // at 1 would ignore all further presses.
        QCOMPARE(w.viewBtn()->look(), 1);
        QVERIFY(w.openSettled());
        QCOMPARE(w->infoLine().text(), message);
        QCOMPARE(int(w->summaryRows().size()), rows);
        QCOMPARE(w.viewBtn()->look(), 2);
        QCOMPARE(w.refreshBtn()->look(), 2);
    }

    // Results failures and refusals change nothing; the view acts again at once.
    void resultsOutcomes_data()
    {
        // The number is the index into the actions array in resultsOutcomes(), so the rows here
        // and the entries there have to keep the same order.
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << 0;
        QTest::newRow("transport failure") << 1;
        QTest::newRow("not json") << 2;
        QTest::newRow("entry without result") << 3;
    }
    void resultsOutcomes()
    {
        QFETCH(int, kind);
        const QString ep = QStringLiteral("drawtime");
        // The last action pairs a complete draw with one that has no result. No row at all is
        // expected from it: like the summary, a results reply is taken whole or not at all.
        const Action actions[] = {Action::reply({{"status", false}}), Action::httpStatus(404), Action::rawText("{"),
                                  Action::reply(resultsReply({draw("2024-05-01 13:00:00", "1", 1),
                                                              QJsonObject{{"drawtime", "2024-05-01 13:01:00"}}}))};
        f->server.script(ep, actions[kind]);
        Window w(*f, ui::card120Info());
        w->showResults();
        QVERIFY(f->settle());
        QVERIFY(w->resultRows().empty());
        QVERIFY(w->infoLine().text().isEmpty());
        // A script serves one request, so the failing one is used up by now. The row that this
        // second reply brings shows that the failure didn't leave the view button blocked.
        f->server.script(ep, Action::reply(resultsReply({draw("2024-05-01 13:00:00", "B5KH", 3)})));
        child(w.results(), QStringLiteral("view_btn"))->pressAndClick();
        QVERIFY(f->settle());
        QCOMPARE(w->resultRows().size(), std::size_t(1));
        QCOMPARE(textOf(*w->resultRows()[0], "txt_result"), QStringLiteral("B5KH-3K"));
    }

    // A summary reply that arrives after its screen was left is dropped whole; one that
    // arrives after the player came back is handled as current.
    void summaryAfterLeaving_data()
    {
        QTest::addColumn<bool>("back");
        QTest::newRow("screen left") << false;
        QTest::newRow("left and back") << true;
    }
    void summaryAfterLeaving()
    {
        QFETCH(bool, back);
        Window w(*f, ui::zirereZozozeInfo());
        // The delay runs on the fixture's clock, so the reply stays held until the test advances
        // that clock by 1000 ms.
        f->server.script(QStringLiteral("gamesummary"), Action::delay(1000));
        f->server.ledger().place(f->server.account(ClientFixture::kUser)->uid, "17", 3, f->wall.now(), f->wall.now(),
                                 1000, 100000);
        w->open();
        // The screen is left only once the server has the request, so that the reply is truly
        // outstanding at that moment.
        QVERIFY(waitRequests(QStringLiteral("gamesummary"), 1));
        w.root->setVisible(false);
        if (back)
            w.root->setVisible(true);
        f->clock.advance(1000);
        QVERIFY(f->settle());
        QCOMPARE(int(w->summaryRows().size()), back ? 1 : 0);
        // A dropped reply doesn't even restore the ready look, so the button stays at 1; a reply
        // handled after the return sets it to 2 as usual.
        QCOMPARE(w.viewBtn()->look(), back ? 2 : 1);
    }

    // Each list keeps its latest request: an older request's reply is dropped, so rows never
    // appear twice or from two days under one date.
    void staleRepliesDropped()
    {
        Window w(*f, ui::zirereZozozeInfo());
        const qint64 uid = f->server.account(ClientFixture::kUser)->uid;
        const QDateTime now = f->wall.now();
        // Two days with one draw each and different results, 111 yesterday and 222 today, so the
        // row that is shown tells which request's reply was taken.
        f->server.ledger().settle({"17", 1, now.addDays(-1), "111", 1, {}, {}});
        f->server.ledger().settle({"17", 2, now, "222", 2, {}, {}});
        f->server.ledger().place(uid, "17", 2, now, now, 500, 100000);

        // Only the first request is held. The second is answered at once, so the reply for
        // 30/04/2024 arrives after the one for today, the reverse of the order they were asked in.
        f->server.script(QStringLiteral("drawtime"), Action::delay(2000));
        w->dateField(Picker::ResultFrom).setText(QStringLiteral("30/04/2024"));
        w->showResults();
        QVERIFY(waitRequests(QStringLiteral("drawtime"), 1));
        w->dateField(Picker::ResultFrom).setText(kToday);
        child(w.results(), QStringLiteral("view_btn"))->pressAndClick();
        QVERIFY(waitRequests(QStringLiteral("drawtime"), 2));
        f->clock.advance(2000);
        QVERIFY(f->settle());
        QCOMPARE(w->resultRows().size(), std::size_t(1));
        QCOMPARE(textOf(*w->resultRows()[0], "txt_result"), QStringLiteral("222 - 2X"));

        f->server.script(QStringLiteral("gamesummary"), Action::delay(2000));
        w->open();
        QVERIFY(waitRequests(QStringLiteral("gamesummary"), 1));
        // Going to another tab and back asks again although the first summary request is still
        // unanswered; the busy guard holds back only presses within the same showing. Both replies
        // carry the one ticket, so taking both would give two rows.
        w.tab("rules_btn")->pressAndClick();
        w.tab("history_btn")->pressAndClick();
        QVERIFY(waitRequests(QStringLiteral("gamesummary"), 2));
        f->clock.advance(2000);
        QVERIFY(f->settle());
        QCOMPARE(w->summaryRows().size(), std::size_t(1));
    }

    // A results reply is taken whenever it comes, into its own window's list only.
    void lateResultsStayInTheirWindow()
    {
        Window zz(*f, ui::zirereZozozeInfo());
        Window rd(*f, ui::riruriDevevaInfo());
        // Two windows share one client here. Only one root is visible at a time, as when the
        // player moves between two games.
        rd.root->setVisible(false);
        f->server.ledger().settle({"17", 9, f->wall.now(), "909", 1, {}, {}});
        f->server.ledger().settle({"30", 9, f->wall.now(), "9", 1, {}, {}});
        f->server.script(QStringLiteral("drawtime"), Action::delay(1000));
        zz->showResults();
        QVERIFY(waitRequests(QStringLiteral("drawtime"), 1));
        zz->close();
        zz.root->setVisible(false);
        rd.root->setVisible(true);
        rd->boardOpened();
        rd.infoBtn->pressAndClick();
        rd->showResults();
        QVERIFY(waitRequests(QStringLiteral("drawtime"), 2));
        // Waits for this window's row instead of calling settle(), because the other window's
        // reply is still held by the clock and is released only afterwards.
        QVERIFY(QTest::qWaitFor([&] { return rd->resultRows().size() == 1; }, 20000));
        f->clock.advance(1000);
        QVERIFY(f->settle());
        QCOMPARE(rd->resultRows().size(), std::size_t(1));
        QCOMPARE(textOf(*rd->resultRows()[0], "txt_result"), QStringLiteral("09-1K"));
        QCOMPARE(zz->resultRows().size(), std::size_t(1)); // the hidden list of its own window
        QVERIFY(!zz->isOpen());
    }

    // A long list: every row of the reply is kept, row elements are made only for what the
    // pane shows, and scrolling binds them to the rows that come into view, selection included.
    void longLists()
    {
        constexpr int kTickets = 20000;
        const ui::InfoProfile &rd = ui::riruriDevevaInfo();
        QList<QJsonObject> tickets;
        QList<QJsonObject> draws;
        for (int k = 0; k < kTickets; ++k) {
            // Each ticket has its own id and its own end value, 10 - k, and status and colour
            // alternate. A row element that kept any text or colour from the ticket it showed
            // before would therefore be noticed.
            QJsonObject t = ticket(k % 2 ? "WON" : "DONE", 10, k);
            t.insert("game_id", 500000 + k);
            tickets << t;
            draws << draw(QStringLiteral("2024-05-01 13:00:00"), k % 100, 1 + k % 3);
        }
        f->server.script(QStringLiteral("gamesummary"), Action::reply(summaryReply(rd, tickets)));
        f->server.script(QStringLiteral("drawtime"), Action::reply(resultsReply(draws)));
        Window w(*f, rd);
        QVERIFY(w.openSettled());
        QCOMPARE(w->tickets().size(), std::size_t(kTickets));
        ui::ScrollPane &pane = w->summaryPane();
        // Rows lie 52 apart and are 48 high, so the content ends at 52 * 19999 + 48 = 1039996. The
        // greatest offset is that less the pane's height, which puts the last row flush with the
        // lower edge.
        QCOMPARE(pane.maxOffset(), 52.0 * (kTickets - 1) + 48 - pane.size().height());

        // The rows that stand in the pane at an offset: their first index and their texts.
        auto expectShown = [&](int first, int selected) {
            const auto rows = w->summaryRows();
            // The row elements in use are few and don't grow with the 20000 tickets; the range
            // leaves room for rows cut off at the pane's edges.
            QVERIFY(rows.size() >= 7 && rows.size() <= 9);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const int k = first + int(i);
                QCOMPARE(rows[i]->pos().y(), 52.0 * k);
                QVERIFY(rows[i]->isVisible());
                QCOMPARE(textOf(*rows[i], "txt_ticketID"), QString::number(500000 + k));
                QCOMPARE(textOf(*rows[i], "txt_end"), QString::number(10 - k));
                QCOMPARE(textOf(*rows[i], "txt_status"), k % 2 ? QStringLiteral("WON") : QStringLiteral("DONE"));
                QCOMPARE(dynamic_cast<TextField *>(child(*rows[i], "txt_status"))->color(),
                         k % 2 ? ui::theme::kIvory : QColor::fromRgb(0x33FF00));
                QCOMPARE(child(*rows[i], "base")->look(), k == selected ? 2 : 1);
            }
        };
        expectShown(0, -1);
        for (int notch = 0; notch < 3; ++notch) { // the pointer wheel, one row a notch
            QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
            // In Qt's units 120 is one notch, and a negative delta turns the wheel towards the
            // user, which scrolls down. Three notches give 3 * 52 = 156, so row 3 becomes the
            // first.
            wheel.setDelta(-120);
            wheel.setOrientation(Qt::Vertical);
            f->client->stage().sendEvent(&pane, &wheel);
        }
        QCOMPARE(pane.offset(), 156.0);
        expectShown(3, -1);
        pane.scrollTo(0);
        child(*w->summaryRows()[1], "base")->pressAndClick();
        expectShown(0, 1);
        // Row 1 is now far out of view. No element shown may look selected, even the one that was
        // showing row 1 when it was clicked: selection belongs to the ticket, not to the element.
        pane.scrollTo(52.0 * 7777);
        expectShown(7777, 1);
        // The third element shows ticket 7777 + 2 = 7779 at this offset, so the click moves the
        // selection there. That is why row 1 is expected to be unselected when the list is back at
        // the top.
        child(*w->summaryRows()[2], "base")->pressAndClick();
        pane.scrollTo(pane.maxOffset());
        const auto last = w->summaryRows();
        expectShown(kTickets - int(last.size()), 7779);
        pane.scrollTo(0);
        expectShown(0, 7779);
        QCOMPARE(w->tickets()[7779].text(ui::TicketRow::TicketId), QStringLiteral("507779"));

        w->showResults();
        QVERIFY(f->settle());
        QCOMPARE(w->draws().size(), std::size_t(kTickets));
        QVERIFY(w->summaryRows().empty());
        w->resultPane().scrollTo(w->resultPane().maxOffset());
        const auto rows = w->resultRows();
        QVERIFY(rows.size() >= 7 && rows.size() <= 9);
        QCOMPARE(rows.back()->pos().y(), 52.0 * (kTickets - 1));
        // The last draw is k = 19999: the result is 19999 % 100 = 99 and the bonus 1 + 19999 % 3 =
        // 2.
        QCOMPARE(textOf(*rows.back(), "txt_result"), QStringLiteral("99-2K"));
    }

    // View and refresh act only while ready: a second press before the reply sends nothing.
    void viewWhileBusy()
    {
        Window w(*f, ui::card120Info());
        // Not settled on purpose: the next three presses come while the request is out. View and
        // refresh are busy and the summary tab is already current, so the server must see one
        // request in all.
        w->open();
        w.viewBtn()->pressAndClick();
        w.refreshBtn()->pressAndClick();
        w.tab("history_btn")->pressAndClick();
        QVERIFY(f->settle());
        QCOMPARE(f->requests(QStringLiteral("gamesummary")).size(), 1);
        w.refreshBtn()->pressAndClick();
        // The looks change to busy with the press itself, before the reply, which is what keeps a
        // quick second press from sending again.
        QCOMPARE(w.viewBtn()->look(), 1);
        QCOMPARE(w.refreshBtn()->look(), 1);
        QVERIFY(f->settle());
        QCOMPARE(f->requests(QStringLiteral("gamesummary")).size(), 2);
    }

    // When each game's info button works.
    void infoButton_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<QString>("steps"); // s set-up, o board opens, c board closes, h screen hidden, v shown
        QTest::addColumn<QString>("opens"); // after each step, whether a press opens the window
        // Read letter by letter against the steps: dead after set-up, working once the board
        // opens, still working after it closes, dead again after the next set-up. Riruri Deveva
        // differs in the third step, where closing the board turns its button off.
        QTest::newRow("zirere zozoze") << &ui::zirereZozozeInfo() << "socs"
                                       << "nyyn";
        // Hiding the screen only suspends the button; when the screen shows again it works without
        // the board opening anew.
        QTest::newRow("zirere zozoze, screen gone") << &ui::zirereZozozeInfo() << "sohv"
                                                    << "nyny";
        QTest::newRow("riruri deveva") << &ui::riruriDevevaInfo() << "socos"
                                       << "nynyn";
        QTest::newRow("card 120") << &ui::card120Info() << "socs"
                                  << "yyyy";
    }
    void infoButton()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(QString, steps);
        QFETCH(QString, opens);
        Window w(*f, *profile);
        for (int i = 0; i < steps.size(); ++i) {
            switch (steps[i].toLatin1()) {
            case 's':
                w->setup();
                break;
            case 'o':
                w->boardOpened();
                break;
            case 'c':
                w->boardClosed();
                break;
            case 'h':
                w.root->setVisible(false);
                break;
            case 'v':
                w.root->setVisible(true);
                break;
            }
            // The window is hidden before each press, so that isOpen() afterwards speaks for this
            // press and not for one in an earlier step.
            w->hide();
            w.infoBtn->trigger(Event::Press);
            QVERIFY(f->settle());
            QCOMPARE(w->isOpen() ? 'y' : 'n', opens[i].toLatin1());
            // Only the profiles armed by the open board show it on the button: look 1 while it
            // works, look 2 while it doesn't.
            if (profile->arming == ui::InfoProfile::Arming::WhileBoardOpen)
                QCOMPARE(w.infoBtn->look(), opens[i] == QLatin1Char('y') ? 1 : 2);
        }
    }

    // The info button opens on the summary tab whatever tab was current, and asks afresh.
    void infoButtonOpensOnSummary()
    {
        Window w(*f, ui::card120Info());
        w->open();
        QVERIFY(f->settle());
        w.tab("result_btn")->trigger(Event::Press);
        QVERIFY(f->settle());
        // Card 120 closes on the click and not on the press, so both events are sent. The results
        // tab is still the current one when the window closes.
        w.tab("close_btn")->pressAndClick();
        w.infoBtn->trigger(Event::Press);
        QVERIFY(f->settle());
        QVERIFY(w->isOpen());
        QVERIFY(w.summary().isVisible());
        QVERIFY(!w.results().isVisible());
        QCOMPARE(w.tab("history_btn")->look(), 2);
        QCOMPARE(w.tab("result_btn")->look(), 1);
        const auto sent = f->requests(QStringLiteral("gamesummary"));
        // One request from open() and one from the info button. The second carries ticket_type
        // "2", so the tab looks must already have changed when the request's fields are gathered.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(field(sent.last(), "ticket_type"), QStringLiteral("2"));
    }

    // The all-tickets choice carries over to the next game's window until the login screen.
    void allTicketsCarriesOver()
    {
        {
            // The block destroys the first window before the next is built, so the choice can only
            // survive in the client's summary_all_enabled.
            Window zz(*f, ui::zirereZozozeInfo());
            Element *opt = child(zz.summary(), QStringLiteral("opt_all"));
            QCOMPARE(opt->look(), 1);
            opt->pressAndClick();
            QCOMPARE(opt->look(), 2);
            QVERIFY(f->client->summary_all_enabled);
            // Switching the option sends nothing by itself; it counts from the next summary
            // request on.
            QVERIFY(f->requests(QStringLiteral("gamesummary")).isEmpty());
        }
        {
            Window rd(*f, ui::riruriDevevaInfo());
            QCOMPARE(child(rd.summary(), QStringLiteral("opt_all"))->look(), 2);
            QVERIFY(rd.openSettled());
            QCOMPARE(field(f->requests(QStringLiteral("gamesummary")).last(), "all"), QStringLiteral("2"));
        }
        // Showing the login screen resets the flag, which is why a window built afterwards starts
        // with the option off.
        f->client->show(context::ScreenId::Login);
        Window c(*f, ui::card120Info());
        QCOMPARE(child(c.summary(), QStringLiteral("opt_all"))->look(), 1);
    }

    // The take reply's writes: Zirere Zozoze also asks for the summary at once, with the looks
    // as they stand; Riruri Deveva only writes; Card 120 leaves the window alone.
    void takeReplies_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ticketType"); // empty: no summary request
        // The type is "1" because the results tab is still current when the take is answered: the
        // request reads the tab's look as it stands and doesn't switch to the summary first.
        QTest::newRow("zirere zozoze, taken") << &ui::zirereZozozeInfo() << true << "Win Added Successfully"
                                              << "1";
        QTest::newRow("zirere zozoze, refused") << &ui::zirereZozozeInfo() << false << "Take refused"
                                                << "";
        QTest::newRow("riruri deveva, taken") << &ui::riruriDevevaInfo() << true << "Win Added Successfully"
                                              << "";
        QTest::newRow("riruri deveva, refused") << &ui::riruriDevevaInfo() << false << "Take refused"
                                                << "";
        QTest::newRow("card 120") << &ui::card120Info() << true << ""
                                  << "";
    }
    void takeReplies()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(bool, taken);
        QFETCH(QString, line);
        QFETCH(QString, ticketType);
        Window w(*f, *profile);
        const qint64 uid = f->server.account(ClientFixture::kUser)->uid;
        f->server.ledger().place(uid, gameOf(*profile).game_id, 1, f->wall.now(), f->wall.now(), 100, 100000);
        w->showResults(); // another tab current, the window then closed
        QVERIFY(f->settle());
        w->shut();
        // Drops the results request sent while the tab was being set up, so that what follows
        // covers the take reply alone.
        f->server.clearReceived();
        w->takeReplied(taken, QStringLiteral("Take refused"));
        QVERIFY(f->settle());
        // Read after settle(), so in the case that also asks for the summary the message has to
        // outlast that successful summary reply.
        QCOMPARE(w->infoLine().text(), line);
        const auto sent = f->requests(QStringLiteral("gamesummary"));
        QCOMPARE(sent.size(), ticketType.isEmpty() ? 0 : 1);
        if (!ticketType.isEmpty())
            QCOMPARE(field(sent[0], "ticket_type"), ticketType);
        QVERIFY(!w->isOpen());
    }

    // The close control: a press with the select sound that empties the lists, or Card 120's
    // quiet click that keeps them.
    void closeControl_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::addColumn<bool>("onPress");
        QTest::addColumn<int>("sounds");
        QTest::addColumn<int>("rowsKept");
        QTest::newRow("zirere zozoze") << &ui::zirereZozozeInfo() << true << 1 << 0;
        QTest::newRow("card 120") << &ui::card120Info() << false << 0 << 1;
    }
    void closeControl()
    {
        QFETCH(const ui::InfoProfile *, profile);
        QFETCH(bool, onPress);
        QFETCH(int, sounds);
        QFETCH(int, rowsKept);
        Window w(*f, *profile);
        f->server.script(QStringLiteral("gamesummary"), Action::reply(summaryReply(*profile, {ticket("WON")})));
        QVERIFY(w.openSettled());
        // Clears the sounds made by opening the window, so the count below belongs to the close
        // button alone.
        f->sound.clear();
        w.tab("close_btn")->trigger(Event::Press);
        QCOMPARE(w->isOpen(), !onPress);
        // For a profile that closed on the press, the click that follows must change nothing: the
        // window stays closed and the select sound is still counted once.
        w.tab("close_btn")->trigger(Event::Click);
        QVERIFY(!w->isOpen());
        QCOMPARE(f->sound.count(QStringLiteral("selectSound")), sounds);
        QCOMPARE(int(w->summaryRows().size()), rowsKept);
    }

    // Row selection, in the games that have it: one row at a time, a second click deselects.
    void rowSelection_data()
    {
        QTest::addColumn<const ui::InfoProfile *>("profile");
        QTest::newRow("zirere zozoze") << &ui::zirereZozozeInfo();
        QTest::newRow("card 120") << &ui::card120Info();
    }
    void rowSelection()
    {
        QFETCH(const ui::InfoProfile *, profile);
        Window w(*f, *profile);
        f->server.script(QStringLiteral("gamesummary"),
                         Action::reply(summaryReply(*profile, {ticket("WON"), ticket("NO WIN"), ticket("PENDING")})));
        QVERIFY(w.openSettled());
        // The element pointers are read once and used after every click, so selecting a row has to
        // change its look in place and not build the rows again.
        const auto rows = w->summaryRows();
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[2]->pos().y(), 104.0);
        auto looks = [&] {
            QString s;
            for (Element *row : rows)
                s += QString::number(child(*row, "base")->look());
            return s;
        };
        child(*rows[0], "base")->pressAndClick();
        child(*rows[2], "base")->pressAndClick();
        // Each digit is the look of one row. "112" means that only the third is selected, the
        // first having lost its selection to it. A profile without row selection is expected to
        // stay at "111" throughout.
        QCOMPARE(looks(), profile->rowSelection ? QStringLiteral("112") : QStringLiteral("111"));
        child(*rows[2], "base")->pressAndClick();
        QCOMPARE(looks(), QStringLiteral("111"));
    }

    // The tabs: one current at a time, each showing of a tab empties both lists, the rules
    // tab sends nothing and shows the game's page.
    void tabs()
    {
        // The board is never opened here: the tabs act through open(), which doesn't depend on the
        // info button being armed.
        Window w(*f, ui::riruriDevevaInfo());
        f->server.script(QStringLiteral("gamesummary"),
                         Action::reply(summaryReply(ui::riruriDevevaInfo(), {ticket("WON")})));
        f->server.script(QStringLiteral("drawtime"), Action::reply(resultsReply({draw("2024-05-01 13:00:00", 5, 1)})));
        QVERIFY(w.openSettled());
        w.tab("result_btn")->trigger(Event::Press);
        QVERIFY(f->settle());
        QCOMPARE(w->summaryRows().size(), std::size_t(0));
        QCOMPARE(w->resultRows().size(), std::size_t(1));
        f->server.clearReceived();
        f->sound.clear();
        w.tab("rules_btn")->trigger(Event::Press);
        QVERIFY(f->settle());
        // Looks at everything the server received, not at one endpoint, so the rules tab may not
        // cause any traffic at all.
        QVERIFY(f->server.received().isEmpty());
        QCOMPARE(f->sound.count(QStringLiteral("clicksnd")), 1);
        QCOMPARE(w->resultRows().size(), std::size_t(0));
        QVERIFY(w.w->rulesWindow().isVisible());
        QCOMPARE(w->rulesView().page(), 3);
        QVERIFY(w->rulesView().size().height() > 300);
        // One tab at look 2 and two at look 1 add up to 4. Together with the next line this says
        // that the rules tab alone is current.
        QCOMPARE(w.tab("history_btn")->look() + w.tab("result_btn")->look() + w.tab("rules_btn")->look(), 4);
        QCOMPARE(w.tab("rules_btn")->look(), 2);
        w.tab("rules_btn")->trigger(Event::Press); // the current tab does not act
        w.tab("history_btn")->trigger(Event::Press);
        QCOMPARE(w.tab("history_btn")->look(), 1); // the summary tab acts on a click only
        w.tab("history_btn")->trigger(Event::Click);
        QVERIFY(f->settle());
        // Of the three events sent since the list was cleared, the press on the current tab and
        // the press on the summary tab ask for nothing; only the click does.
        QCOMPARE(f->requests(QStringLiteral("gamesummary")).size(), 1);
        QVERIFY(w.summary().isVisible());
    }

    // Against the development server: a bet, its draw and its take show in the summary, the
    // draw in the day's results.
    void againstTheServer()
    {
        devserver::Ledger &ledger = f->server.ledger();
        const qint64 uid = f->server.account(ClientFixture::kUser)->uid;
        const QDateTime drawAt(QDate(2024, 5, 1), QTime(14, 4));
        // The ledger counts in hundredths: a stake of 1000 is shown as 10 and a balance of 100000
        // as 1000. The ticket is dated 75 seconds before the draw at 14:04:00, which gives
        // 2:02:45PM.
        const qint64 won = ledger.place(uid, "17", 311, drawAt, drawAt.addSecs(-75), 1000, 100000);
        ledger.settle({"17", 311, drawAt, "123", 5, {}, {}}, {{won, 450000}});
        // Taking the win turns the ticket from WON to DONE.
        ledger.take(uid, "17");
        ledger.place(uid, "17", 312, drawAt.addSecs(120), drawAt.addSecs(30), 250, 549000);

        Window w(*f, ui::zirereZozozeInfo());
        // Zirere Zozoze's info button does nothing until the board has opened once after set-up,
        // and this test goes in through the button.
        w->boardOpened();
        w.infoBtn->trigger(Event::Press);
        QVERIFY(f->settle());
        const auto rows = w->summaryRows();
        QCOMPARE(rows.size(), std::size_t(2));
        // The later bet comes first, so row 0 is the ticket that has not been drawn yet. Its stake
        // of 250 hundredths shows as 2.5, and its result stays blank.
        QCOMPARE(textOf(*rows[0], "txt_status"), QStringLiteral("PENDING"));
        QCOMPARE(textOf(*rows[0], "txt_gameID"), QStringLiteral("312"));
        QCOMPARE(textOf(*rows[0], "txt_result"), QString());
        QCOMPARE(textOf(*rows[0], "txt_end"), QStringLiteral("2.5"));
        const Element &taken = *rows[1];
        QCOMPARE(textOf(taken, "txt_status"), QStringLiteral("DONE"));
        QCOMPARE(textOf(taken, "txt_startPoint"), QStringLiteral("1000"));
        QCOMPARE(textOf(taken, "txt_played"), QStringLiteral("10"));
        QCOMPARE(textOf(taken, "txt_won"), QStringLiteral("4500"));
        QCOMPARE(textOf(taken, "txt_end"), QStringLiteral("-4490"));
        // Start 1000, less the stake of 10, plus the win of 4500 makes 5490; the end value beside
        // it is 10 - 4500 = -4490.
        QCOMPARE(textOf(taken, "txt_endPoint"), QStringLiteral("5490"));
        QCOMPARE(textOf(taken, "txt_result"), QStringLiteral("123 -  5X"));
        QCOMPARE(textOf(taken, "txt_drawtime"), QStringLiteral("2:04:00PM"));
        QCOMPARE(textOf(taken, "txt_tickettime"), QStringLiteral("2:02:45PM"));

        w.tab("result_btn")->trigger(Event::Press);
        QVERIFY(f->settle());
        // Game 312 has a ticket but was never settled, so it doesn't appear among the day's
        // results.
        QCOMPARE(w->resultRows().size(), std::size_t(1));
        QCOMPARE(textOf(*w->resultRows()[0], "txt_drawtime"), QStringLiteral("01/05/2024 2:04:00PM"));
        QCOMPARE(textOf(*w->resultRows()[0], "txt_result"), QStringLiteral("123 - 5X"));

        // A day without draws, picked in the results picker.
        w->opener(Picker::ResultFrom).trigger(Event::Press);
        ui::Calendar *picker = w->openPicker(Picker::ResultFrom);
        // The first day's column is also the cell of the 1st, so one further is the 2nd of the
        // month shown, 02/05/2024.
        picker->cell(picker->firstDayColumnShown() + 1)->trigger(Event::Press);
        QCOMPARE(w->dateField(Picker::ResultFrom).text(), QStringLiteral("02/05/2024"));
        child(w.results(), QStringLiteral("view_btn"))->trigger(Event::Press);
        QVERIFY(f->settle());
        QVERIFY(w->resultRows().empty());
    }

    // Every rules page the games show has text; the window draws without fault on each tab.
    // With TAVRO_RENDER_DIR set, the pictures are written there as PNG files to look at.
    void render()
    {
        for (int page : ui::rulesPageNumbers())
            QVERIFY2(!ui::rulesPage(page).isEmpty(), qPrintable(QString::number(page)));
        // Page 2 has no text, and asking for it gives an empty string instead of failing.
        QVERIFY(ui::rulesPage(2).isEmpty());

        Window w(*f, ui::zirereZozozeInfo());
        // Six tickets with different statuses, so one picture shows the status colours and the
        // blanked fields side by side.
        QList<QJsonObject> tickets{ticket("PENDING", 100, 0, ""),
                                   ticket("WON", 100, 250),
                                   ticket("NO WIN", 20, 0),
                                   ticket("CANCELLED"),
                                   ticket(""),
                                   ticket("DONE", 10, 90)};
        f->server.script(QStringLiteral("gamesummary"), Action::reply(summaryReply(ui::zirereZozozeInfo(), tickets)));
        QList<QJsonObject> draws;
        // Twelve draws ten minutes apart, newest first: i = 0 gives 13:50, i = 5 gives 13:00, i =
        // 6 gives 12:50 and i = 11 gives 12:00. The padding to two digits keeps the minute 0 as
        // 00. The results run from 100 to 100 + 73 * 11 = 903, so all have three digits.
        for (int i = 0; i < 12; ++i)
            draws << draw(QStringLiteral("2024-05-01 %1:%2:00")
                              .arg(13 - i / 6, 2, 10, QLatin1Char('0'))
                              .arg(50 - 2 * (i % 6) * 5, 2, 10, QLatin1Char('0')),
                          QString::number(100 + 73 * i), 1 + i % 3);
        f->server.script(QStringLiteral("drawtime"), Action::reply(resultsReply(draws)));

        // Empty when the variable isn't set. The pictures are then still drawn and checked, but
        // not saved.
        const QString dir = qEnvironmentVariable("TAVRO_RENDER_DIR");
        auto shot = [&](const QString &name) {
            QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it is filled first; otherwise the pixel
            // comparison could pass or fail by chance.
            image.fill(Qt::black);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            f->client->stage().render(&p, QRectF(), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
            // Ends the painting before the image is read and saved.
            p.end();
            QVERIFY(image.pixel(900, 100) != image.pixel(20, 20)); // the window is drawn over the root
            if (!dir.isEmpty())
                QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        };
        QVERIFY(w.openSettled());
        child(*w->summaryRows()[1], "base")->pressAndClick();
        shot(QStringLiteral("info_summary"));
        w->opener(Picker::SummaryFrom).trigger(Event::Press);
        shot(QStringLiteral("info_summary_picker"));
        // Pressed with the from picker still open, which closes it, so the next picture shows the
        // results list without a calendar.
        w.tab("result_btn")->trigger(Event::Press);
        QVERIFY(f->settle());
        shot(QStringLiteral("info_results"));
        w->opener(Picker::ResultFrom).trigger(Event::Press);
        shot(QStringLiteral("info_results_picker"));
        w.tab("rules_btn")->trigger(Event::Press);
        shot(QStringLiteral("info_rules"));
        // Each further window gets its own root on the same stage. The first root is hidden while
        // the picture is taken so that the two don't overlap, and shown again before the next
        // round.
        for (const ui::InfoProfile *p : {&ui::riruriDevevaInfo(), &ui::card120Info()}) {
            Window other(*f, *p);
            w.root->setVisible(false);
            other->showRules();
            shot(QStringLiteral("info_rules_") + gameOf(*p).game_id);
            other.root->setVisible(false);
            w.root->setVisible(true);
        }
    }
};

// With the widgets module in use this creates a QApplication, which the pickers' combo boxes need.
// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestInfoWindow)
#include "tst_info_window.moc"
