// The date picker: its month grid, its choosers and the pick.
#include "ui/calendar.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// A press and release of the left button at a point of the scene, as the pointer makes them.
void pressAt(QGraphicsScene &scene, QPointF at)
{
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setButton(Qt::LeftButton);
        e.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QApplication::sendEvent(&scene, &e);
    }
}

QPointF centreOf(const QGraphicsItem *item)
{
    return item->mapToScene(item->boundingRect().center());
}

} // namespace

class TestCalendar : public QObject {
    Q_OBJECT

    // A picker made on 15/03/2024 as every information window makes it, armed, with a
    // listener that counts the presses and keeps the pick it saw.
    struct Picker {
        QGraphicsScene scene;
        ui::Calendar *calendar;
        int presses = 0;
        QString seen;
        explicit Picker(QDateTime present = QDateTime(QDate(2024, 3, 15), QTime(9, 30)))
        {
            calendar = new ui::Calendar(present, nullptr, QStringLiteral("Times New Roman"), 13, 30, 3, -160, 208, -160,
                                        -10, -135, -10, 39);
            scene.addItem(calendar);
            calendar->setListener([this] {
                ++presses;
                seen = calendar->pickedText();
            });
            calendar->buttonClickfN1();
        }
        int cellOfDay(int day) const { return calendar->firstDayColumnShown() + day - 1; }
    };

private slots:
    // The grid of a month: day 1 in the cell of its weekday (Sunday as 7), the last days of the
    // month before in front of it and the first days of the next after the month.
    void grid_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("cell0");  // label of the first cell
        QTest::addColumn<int>("cell41"); // label of the last cell
        QTest::newRow("Sunday start after 31 days") << 2024 << 9 << 7 << 30 << 25 << 5;
        QTest::newRow("Monday start, common February") << 2021 << 2 << 1 << 28 << 31 << 13;
        QTest::newRow("Tuesday start") << 2024 << 10 << 2 << 31 << 29 << 9;
        QTest::newRow("Wednesday start, January") << 2025 << 1 << 3 << 31 << 29 << 8;
        QTest::newRow("Thursday start, leap February") << 2024 << 2 << 4 << 29 << 28 << 9;
        QTest::newRow("Friday start after leap February") << 2024 << 3 << 5 << 31 << 25 << 6;
        QTest::newRow("Saturday start with 31 days") << 2023 << 7 << 6 << 31 << 25 << 5;
        QTest::newRow("February 2000") << 2000 << 2 << 2 << 29 << 30 << 11;
        QTest::newRow("February 2100") << 2100 << 2 << 1 << 28 << 31 << 13;
        QTest::newRow("February 2023") << 2023 << 2 << 3 << 28 << 29 << 11;
    }
    void grid()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, firstColumn);
        QFETCH(int, days);
        QFETCH(int, cell0);
        QFETCH(int, cell41);
        QCOMPARE(ui::Calendar::firstColumnOf(year, month), firstColumn);
        QCOMPARE(ui::Calendar::daysIn(year, month), days);
        const auto cells = ui::Calendar::grid(year, month);
        QCOMPARE(cells[0].day, cell0);
        QCOMPARE(cells[41].day, cell41);
        QCOMPARE(cells[firstColumn - 1], (ui::Calendar::Cell{QDate(year, month, 1).addDays(-1).day(), false}));
        QCOMPARE(cells[firstColumn], (ui::Calendar::Cell{1, true}));
        QCOMPARE(cells[firstColumn + days - 1], (ui::Calendar::Cell{days, true}));
        QCOMPARE(cells[firstColumn + days], (ui::Calendar::Cell{1, false}));
        int inMonth = 0;
        for (const ui::Calendar::Cell &c : cells)
            inMonth += c.inMonth;
        QCOMPARE(inMonth, days);
        QVERIFY(41 - (firstColumn + days - 1) >= 4);
    }

    // A new picker shows the present month with nothing picked; only the days of the month are
    // enabled, and only once armed; the neighbours' days are dimmed; the year runs 39 either way.
    void newPicker()
    {
        QGraphicsScene scene;
        auto *c = new ui::Calendar(QDateTime(QDate(2024, 3, 15), QTime(9, 30)), nullptr);
        scene.addItem(c);
        QCOMPARE(c->shownMonth(), QDate(2024, 3, 1));
        QVERIFY(c->dateArray.isEmpty());
        for (int i = 0; i < ui::Calendar::kCells; ++i)
            QVERIFY(!c->cellEnabled(i));
        c->buttonClickfN1();
        QCOMPARE(c->firstDayColumnShown(), 5);
        QCOMPARE(c->maxDaysShown(), 31);
        for (int i = 0; i < ui::Calendar::kCells; ++i) {
            const bool day = i >= 5 && i <= 35;
            QCOMPARE(c->cellEnabled(i), day);
            QCOMPARE(c->cell(i)->alpha(), day ? 1.0 : 0.5);
        }
        QCOMPARE(c->cell(4)->text(), QStringLiteral("29"));
        QCOMPARE(c->monthChooser()->count(), 12);
        QCOMPARE(c->monthChooser()->currentText(), QStringLiteral("March"));
        QCOMPARE(c->monthChooser()->itemText(11), QStringLiteral("December"));
        QCOMPARE(c->yearChooser()->minimum(), 1985);
        QCOMPARE(c->yearChooser()->maximum(), 2063);
        QCOMPARE(c->yearChooser()->value(), 2024);
        QCOMPARE(c->yearChooser()->singleStep(), 1);
    }

    // Where the owner's arguments put the picker: with X the grid's x it covers X - 3 to X + 209
    // and 166 to 388, the choosers in one row at 170.
    void placement()
    {
        Picker p;
        QCOMPARE(p.calendar->area(), QRectF(-163, 166, 212, 222));
        QCOMPARE(p.calendar->cell(0)->mapToParent(QPointF()) + p.calendar->pos(), QPointF(-160, 208));
        QCOMPARE(p.calendar->cell(41)->pos() + p.calendar->pos(), QPointF(-160 + 180, 208 + 150));
    }

    // The pick: the day and month with leading zeros and the shown year.
    void pickText_data()
    {
        QTest::addColumn<int>("monthIndex");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("text");
        QTest::newRow("day 5 of March") << 2 << 2024 << 5 << "05/03/2024";
        QTest::newRow("day 12 of November") << 10 << 2024 << 12 << "12/11/2024";
        QTest::newRow("31 December 2063") << 11 << 2063 << 31 << "31/12/2063";
        QTest::newRow("29 February 2028") << 1 << 2028 << 29 << "29/02/2028";
        QTest::newRow("1 January 1985") << 0 << 1985 << 1 << "01/01/1985";
    }
    void pickText()
    {
        QFETCH(int, monthIndex);
        QFETCH(int, year);
        QFETCH(int, day);
        QFETCH(QString, text);
        Picker p;
        p.calendar->yearChooser()->setValue(year);
        p.calendar->monthChooser()->setCurrentIndex(monthIndex);
        const int cell = p.cellOfDay(day);
        pressAt(p.scene, centreOf(p.calendar->cell(cell)));
        QCOMPARE(p.calendar->dateArray, QStringList{text});
        QCOMPARE(p.seen, text); // the listener runs after the pick
        QCOMPARE(p.presses, 1);
        QVERIFY(p.calendar->cellEmphasised(cell));
    }

    // Presses on the picker that pick nothing still reach the listener, with nothing picked: a
    // dimmed day, a heading, the background.
    void pressWithoutPick_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("dimmed day before") << "day_0";
        QTest::newRow("dimmed day after") << "day_41";
        QTest::newRow("heading") << "weekday_3";
        QTest::newRow("background") << "";
    }
    void pressWithoutPick()
    {
        QFETCH(QString, target);
        Picker p;
        const QGraphicsItem *item =
            target.isEmpty() ? static_cast<QGraphicsItem *>(p.calendar) : scene::find(p.calendar, target);
        QPointF at = centreOf(item);
        if (target.isEmpty())
            at = p.calendar->mapToScene(QPointF(122, 12)); // between the two choosers
        pressAt(p.scene, at);
        QCOMPARE(p.presses, 1);
        QVERIFY(p.calendar->dateArray.isEmpty());
        QCOMPARE(p.seen, QString());
    }

    // A press on either chooser reaches the listener; a month or year change forgets the pick
    // and its emphasis and refills the grid.
    void choosers()
    {
        Picker p;
        pressAt(p.scene, centreOf(p.calendar->cell(p.cellOfDay(20))));
        QCOMPARE(p.calendar->dateArray, QStringList{QStringLiteral("20/03/2024")});

        QTest::mousePress(p.calendar->yearChooser(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(4, 4));
        QTest::mouseRelease(p.calendar->yearChooser(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(4, 4));
        QCOMPARE(p.presses, 2);

        p.calendar->monthChooser()->setCurrentIndex(8); // September 2024 begins on a Sunday
        QVERIFY(p.calendar->dateArray.isEmpty());
        for (int i = 0; i < ui::Calendar::kCells; ++i)
            QVERIFY(!p.calendar->cellEmphasised(i));
        QCOMPARE(p.calendar->shownMonth(), QDate(2024, 9, 1));
        QCOMPARE(p.calendar->cell(7)->text(), QStringLiteral("1"));
        QVERIFY(p.calendar->cellEnabled(36));
        QVERIFY(!p.calendar->cellEnabled(37));

        pressAt(p.scene, centreOf(p.calendar->cell(10)));
        QVERIFY(!p.calendar->dateArray.isEmpty());
        p.calendar->yearChooser()->setValue(2025);
        QVERIFY(p.calendar->dateArray.isEmpty());
        QCOMPARE(p.calendar->shownMonth(), QDate(2025, 9, 1));
        QVERIFY(!p.calendar->cellEmphasised(10));

        QTest::mousePress(p.calendar->monthChooser(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(4, 4));
        p.calendar->monthChooser()->hidePopup();
        QCOMPARE(p.presses, 4);
    }

    // Closing a picker from its own listener, as the owner does after a pick, is safe and
    // empties the slot.
    void closeFromListener()
    {
        QGraphicsScene scene;
        ui::Calendar *slot = new ui::Calendar(QDateTime(QDate(2024, 3, 15), QTime(9, 30)), nullptr);
        scene.addItem(slot);
        QPointer<ui::Calendar> picker = slot;
        slot->setListener([&slot] {
            if (slot && !slot->dateArray.isEmpty())
                ui::closePicker(slot);
        });
        slot->buttonClickfN1();
        pressAt(scene, centreOf(slot->cell(slot->firstDayColumnShown())));
        QCOMPARE(slot, nullptr);
        QVERIFY(picker);
        QVERIFY(!picker->isVisible());
        QVERIFY(!picker->hasListener());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!picker);
        ui::closePicker(slot); // an empty slot is left alone
    }
};

QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
