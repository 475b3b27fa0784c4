#pragma once

#include "scene/element.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QStringList>

#include <array>
#include <vector>

class QComboBox;
class QSpinBox;
namespace scene {
class WidgetHost;
}

namespace ui {

// The date picker of the information windows: one month as 42 day cells under the weekday
// headings, a month chooser and a year stepper. A press on a day of the shown month records it
// in dateArray as DD/MM/YYYY. The picker knows nothing of its owner: the owner attaches one
// listener that every press inside the picker reaches (after the pick, for a day cell).
class Calendar : public scene::Element {
    Q_OBJECT
public:
    static constexpr int kCells = 42;

    // One cell of the grid: the number it shows and whether it is a day of the shown month.
    struct Cell {
        int day = 0;
        bool inMonth = false;
        bool operator==(const Cell &) const = default;
    };
    // The grid of a month (month 1 to 12): day 1 stands in cells 1 to 7, the cells before it
    // hold the last days of the month before, the cells after the month count on from 1.
    static std::array<Cell, kCells> grid(int year, int month);
    // Index of the cell that shows day 1: the weekday of day 1 (Sunday 0), Sunday as 7.
    static int firstColumnOf(int year, int month);
    // Days of a month; February has 29 in leap years of the Gregorian rule.
    static int daysIn(int year, int month);

    // present: the wall-clock time at which the picker is made; the picker shows its month.
    // Coordinates are the owner's: the grid's first cell at (originX, originY), the month chooser
    // at (cbX, 6 * cellWidth + cbY), the year stepper at (chooser width + nsX, 6 * cellWidth + nsY).
    Calendar(const QDateTime &present, QGraphicsItem *parent, const QString &fontFace = QStringLiteral("Arial"),
             int fontSize = 13, int cellWidth = 30, int padding = 3, int originX = 15, int originY = 15, int cbX = 15,
             int cbY = 15, int nsX = 26, int nsY = 15, int monthsRange = 39);

    // Arms the day cells: from now on a press on a day of the shown month picks it.
    void buttonClickfN1();
    // The pick of cell i.
    void buttonClickfN(int cell);

    // The owner's listener for every press inside the picker; null detaches it.
    void setListener(Handler listener);
    bool hasListener() const { return static_cast<bool>(listener_); }

    // The picked date, or nothing.
    QStringList dateArray;
    // dateArray as text: the picked date or the empty text.
    QString pickedText() const { return dateArray.isEmpty() ? QString() : dateArray.first(); }

    const QStringList weekDays{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                               QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                               QStringLiteral("Sat")};
    static constexpr std::array<int, 12> daysOfMonths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    // What the picker shows (read by tests and the owner).
    QDate shownMonth() const { return firstDay; }
    int firstDayColumnShown() const { return firstDayColumn; }
    int maxDaysShown() const { return maxDays; }
    scene::TextField *cell(int i) const { return allDatesCells[static_cast<std::size_t>(i)]; }
    bool cellEnabled(int i) const;
    bool cellEmphasised(int i) const;
    QComboBox *monthChooser() const;
    QSpinBox *yearChooser() const;
    // The picker's area in the owner's coordinates.
    QRectF area() const { return mapRectToParent(boundingRect()); }

private:
    void fillGrid();
    void clearEmphasis();
    void monthChosen(int index);
    void yearChosen(int year);
    void notifyListener();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::array<scene::TextField *, kCells> allDatesCells{};
    std::array<bool, kCells> inMonth_{};
    std::vector<scene::TextField *> dayLabels;
    QDateTime currDateTime;
    QDate firstDay;
    int firstDayColumn = 1;
    int maxDays = 0;
    int cellW;
    int cellP;
    QFont dateCellFormat;
    QFont dayLabelTxtFmt;
    scene::WidgetHost *monthPickerCB = nullptr;
    scene::WidgetHost *yearPickerNS = nullptr;
    bool armed_ = false;
    Handler listener_;
};

// Closes the picker of a slot: its listener is detached, it leaves its window and the slot is
// emptied. An empty slot is left alone.
void closePicker(Calendar *&slot);

} // namespace ui
