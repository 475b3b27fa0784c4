/*
 * A month picker on the scene: a grid of day cells with a month list and a year stepper below it.
 * firstDay, day 1 of the month shown, drives it; choosing a month or year moves it, drops the
 * chosen date and refills the grid. A press on a day of that month stores the date in dateArray
 * and then calls the listener, but only once buttonClickfN1 has armed the cells. Presses on the
 * background and the choosers call the listener too, without choosing a date. closePicker takes
 * the picker down, even from inside its own handlers.
 */
#include "ui/calendar.h"

#include "context/time_text.h"
#include "scene/controls.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>

namespace ui {

namespace {

constexpr unsigned kBackground = 0xFF9900;
constexpr qreal kWidth = 212;
constexpr qreal kHeight = 222;
// The background starts 3 left of the grid and 42 above it.
constexpr int kLeft = 3;
constexpr int kTop = 42;
// Also the base of the year stepper's x position, so a change here moves the stepper as well.
constexpr int kChooserWidth = 108;
constexpr int kStepperWidth = 68;
constexpr int kChooserHeight = 24;

// The index is the month list's row, 0 to 11, while QDate counts months from 1; hence the + 1 and
// - 1 wherever the two meet.
const QStringList &monthNames()
{
    static const QStringList names{QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                   QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                   QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                   QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

const QString kChooserStyle =
    QStringLiteral("QComboBox, QSpinBox { background: #fff7e6; color: #1b1f4b; border: 1px solid #8a5a00;"
                   " border-radius: 4px; padding: 0 4px; font: bold 12px 'DejaVu Sans'; }"
                   "QComboBox QAbstractItemView { background: #fff7e6; color: #1b1f4b;"
                   " selection-background-color: #f5c242; selection-color: #0b102a; }");

} // namespace

// The month must be 1 to 12, as the table is read without a check. February of a leap year is
// answered before the table is used.
int Calendar::daysIn(int year, int month)
{
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return daysOfMonths[static_cast<std::size_t>(month - 1)];
}

int Calendar::firstColumnOf(int year, int month)
{
    // Monday 1 .. Sunday 7: Sunday's day 1 stands in cell 7, so the first row always shows
    // at least one day of the month before.
    return QDate(year, month, 1).dayOfWeek();
}

std::array<Calendar::Cell, Calendar::kCells> Calendar::grid(int year, int month)
{
    // Three runs fill the grid: this month, the tail of the month before, the start of the next. A
    // 29-day February starting on a Thursday has first = 4 and fills cells 4 to 32; cells 3 down
    // to 0 get 31 to 28, and 1, 2 and so on follow from cell 33.
    std::array<Cell, kCells> cells{};
    const int first = firstColumnOf(year, month);
    const int days = daysIn(year, month);
    for (int d = 1; d <= days; ++d)
        cells[static_cast<std::size_t>(first + d - 1)] = {d, true};
    // Stepping back a day from the 1st gives the length of the month before, with no special case
    // for January or leap years.
    int last = QDate(year, month, 1).addDays(-1).day();
    for (int i = first - 1; i >= 0; --i)
        cells[static_cast<std::size_t>(i)] = {last--, false};
    int next = 1;
    for (int i = first + days; i < kCells; ++i)
        cells[static_cast<std::size_t>(i)] = {next++, false};
    return cells;
}

Calendar::Calendar(const QDateTime &present, QGraphicsItem *parent, const QString &fontFace, int fontSize,
                   int cellWidth, int padding, int originX, int originY, int cbX, int cbY, int nsX, int nsY,
                   int monthsRange)
    : scene::Element(parent, QStringLiteral("calendar"), QSizeF(kWidth, kHeight)), currDateTime(present),
      firstDay(present.date().year(), present.date().month(), 1), cellW(cellWidth), cellP(padding)
{
    // Must come before any use of local, which subtracts pos(). With originX = 10 the picker
    // stands at x = 7 and cell 0 lands at 3 inside it.
    setPos(originX - kLeft, originY - kTop);
    const QPointF origin(originX, originY); // owner coordinates below, mapped to ours
    auto local = [this](qreal x, qreal y) { return QPointF(x, y) - pos(); };

    // 1. The background.
    setPainter([](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // fromRgb ignores the alpha byte, so kBackground comes out opaque although it carries
        // none.
        const QColor base = QColor::fromRgb(kBackground);
        g.setColorAt(0, base.lighter(112));
        g.setColorAt(1, base.darker(108));
        p.setBrush(g);
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.5));
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    });

    dateCellFormat = QFont(fontFace);
    dateCellFormat.setPixelSize(fontSize);
    dayLabelTxtFmt = QFont(QStringLiteral("sans-serif"));
    dayLabelTxtFmt.setStyleHint(QFont::SansSerif);
    // A font's pixel size must be above 0, so a tiny fontSize still leaves the headings at 1.
    dayLabelTxtFmt.setPixelSize(std::max(1, fontSize - 2));
    dayLabelTxtFmt.setBold(true);

    // 2. The day cells.
    const qreal side = cellW - cellP;
    // Cells step by cellW but are only cellW - cellP wide, which makes the gaps. With 28 and 2,
    // cell 16 is column 2, row 2: it starts 56 right of and 56 below the origin and is 26 wide.
    for (int i = 0; i < kCells; ++i) {
        auto *c = new scene::TextField(this, QStringLiteral("day_%1").arg(i), QSizeF(side, side));
        c->setPos(local(origin.x() + cellW * (i % 7), origin.y() + cellW * (i / 7)));
        c->setLookCount(2);
        c->setFont(dateCellFormat);
        c->setColor(0x000000u);
        c->setAlignment(Qt::AlignCenter);
        c->setPainter([](QPainter &p, const QRectF &r, int look) {
            p.setRenderHint(QPainter::Antialiasing);
            if (look == 2) {
                p.setBrush(ui::theme::kDeep);
                p.setPen(QPen(ui::theme::kGold, 2));
            } else {
                p.setBrush(QColor(0xff, 0xf7, 0xe6));
                p.setPen(QPen(QColor(0xc7, 0x7a, 0x00), 1));
            }
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        });
        allDatesCells[static_cast<std::size_t>(i)] = c;
    }

    // 3. The weekday headings; they take no presses.
    for (int i = 0; i < 7; ++i) {
        auto *h = new scene::TextField(this, QStringLiteral("weekday_%1").arg(i), QSizeF(side, 14));
        h->setPos(local(origin.x() + cellW * i, origin.y() - 15));
        h->setFont(dayLabelTxtFmt);
        h->setColor(0x000000u);
        h->setAlignment(Qt::AlignCenter);
        h->setText(weekDays[i]);
        dayLabels.push_back(h);
    }

    // 4. The present month.
    fillGrid();

    // 5. The month chooser.
    auto *combo = new QComboBox;
    combo->setStyleSheet(kChooserStyle);
    for (int m = 0; m < 12; ++m)
        combo->addItem(monthNames()[m], m);
    combo->setCurrentIndex(firstDay.month() - 1);
    combo->setMaxVisibleItems(12);
    monthPickerCB =
        new scene::WidgetHost(this, QStringLiteral("monthPickerCB"), QSizeF(kChooserWidth, kChooserHeight), combo);
    // The y position is six cell rows plus cbY in the owner's coordinates; originY plays no part
    // in it.
    monthPickerCB->setPos(local(cbX, 6 * cellW + cbY));

    // 6. The year stepper.
    auto *spin = new QSpinBox;
    spin->setStyleSheet(kChooserStyle);
    // monthsRange is taken in years on either side of the present one: 2 with the year 2030 allows
    // 2028 to 2032.
    spin->setRange(firstDay.year() - monthsRange, firstDay.year() + monthsRange);
    spin->setSingleStep(1);
    spin->setValue(firstDay.year());
    spin->setAlignment(Qt::AlignCenter);
    yearPickerNS =
        new scene::WidgetHost(this, QStringLiteral("yearPickerNS"), QSizeF(kStepperWidth, kChooserHeight), spin);
    yearPickerNS->setPos(local(kChooserWidth + nsX, 6 * cellW + nsY));

    // Connected only after both choosers have their starting values, so that setting them up does
    // not run monthChosen or yearChosen.
    connect(combo, &QComboBox::currentIndexChanged, this, &Calendar::monthChosen);
    connect(spin, &QSpinBox::valueChanged, this, &Calendar::yearChosen);
    combo->installEventFilter(this);
    spin->installEventFilter(this);
    // Presses on the number itself go to the spin box's inner line edit and not to the spin box,
    // so the edit needs the filter as well.
    if (QLineEdit *edit = spin->findChild<QLineEdit *>())
        edit->installEventFilter(this);
}

QComboBox *Calendar::monthChooser() const
{
    return monthPickerCB->widgetAs<QComboBox>();
}

QSpinBox *Calendar::yearChooser() const
{
    return yearPickerNS->widgetAs<QSpinBox>();
}

// The press handler itself is the enabled state, with no separate flag: fillGrid binds or removes
// it.
bool Calendar::cellEnabled(int i) const
{
    return cell(i)->has(scene::Event::Press);
}

bool Calendar::cellEmphasised(int i) const
{
    return cell(i)->look() == 2;
}

// Rewrites every cell from firstDay and binds its presses afresh. It leaves the looks alone, so a
// caller that changes the month has to clear the emphasis itself.
void Calendar::fillGrid()
{
    const int year = firstDay.year();
    const int month = firstDay.month();
    firstDayColumn = firstColumnOf(year, month);
    maxDays = daysIn(year, month);
    const auto cells = grid(year, month);
    for (int i = 0; i < kCells; ++i) {
        scene::TextField *c = cell(i);
        const Cell &info = cells[static_cast<std::size_t>(i)];
        c->setText(QString::number(info.day));
        c->setAlpha(info.inMonth ? 1.0 : 0.5);
        // A dimmed cell takes no press: it lets the press through to the background.
        if (info.inMonth && armed_)
            c->on(scene::Event::Press, [this, i] {
                // The date is stored first so that the listener already finds it in dateArray.
                buttonClickfN(i);
                notifyListener();
            });
        else
            c->off(scene::Event::Press);
        inMonth_[static_cast<std::size_t>(i)] = info.inMonth;
    }
}

// Handlers are bound only in fillGrid, so setting the flag needs a refill to take effect; later
// refills then keep the cells pressable.
void Calendar::buttonClickfN1()
{
    armed_ = true;
    fillGrid();
}

void Calendar::clearEmphasis()
{
    for (scene::TextField *c : allDatesCells)
        c->setLook(1);
}

void Calendar::buttonClickfN(int i)
{
    // An index off the grid or a dimmed day changes nothing: the earlier choice and its emphasis
    // stay.
    if (i < 0 || i >= kCells || !inMonth_[static_cast<std::size_t>(i)])
        return;
    clearEmphasis();
    cell(i)->setLook(2);
    const QString dd = context::twoDigits(cell(i)->text().toInt());
    const QString mm = context::twoDigits(monthChooser()->currentIndex() + 1);
    const QString yyyy = QString::number(yearChooser()->value());
    // The list is replaced, not extended, so it holds one date at most, as day/month/year: cell
    // text 17, list row 10 and year 2031 give 17/11/2031.
    dateArray = QStringList{dd + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy};
}

void Calendar::monthChosen(int index)
{
    // A combo box reports -1 when it has no current item, which would otherwise make an invalid
    // month.
    if (index < 0 || index > 11)
        return;
    clearEmphasis();
    // The stored date belonged to the month being left, so it goes together with its emphasis.
    dateArray.clear();
    firstDay = QDate(firstDay.year(), index + 1, 1);
    fillGrid();
}

void Calendar::yearChosen(int year)
{
    clearEmphasis();
    dateArray.clear();
    // Keeping to day 1 makes the date valid for any month and year; a 29 February would not
    // survive a change to a common year.
    firstDay = QDate(year, firstDay.month(), 1);
    fillGrid();
}

void Calendar::setListener(Handler listener)
{
    listener_ = std::move(listener);
    // The background takes the presses that no cell or chooser takes.
    on(scene::Event::Press, listener_ ? Handler([this] { notifyListener(); }) : Handler());
}

// closePicker clears listener_ while the listener may still be running; without the copy the
// function would be destroyed during its own call.
void Calendar::notifyListener()
{
    if (Handler l = listener_) // a copy: the listener may close the picker
        l();
}

bool Calendar::eventFilter(QObject *, QEvent *event)
{
    // A press on a chooser is a press on the picker; a choice in the opened list is not, as the
    // list is a window of its own.
    if (event->type() == QEvent::MouseButtonPress)
        notifyListener();
    // The press is only observed: returning false lets the widget go on to open its list, step or
    // take the cursor.
    return false;
}

void closePicker(Calendar *&slot)
{
    Calendar *picker = slot;
    if (!picker)
        return;
    // Emptied first, so a second call through the same slot returns at once and the owner keeps no
    // pointer to a picker on its way out.
    slot = nullptr;
    picker->setListener(nullptr);
    // The opened list is a separate window, so hiding the picker alone would leave it on the
    // screen.
    if (QComboBox *combo = picker->monthChooser())
        combo->hidePopup();
    picker->setVisible(false);
    // It may be closing from inside one of its own handlers: it goes once that has returned.
    picker->setParentItem(nullptr);
    // Deletion waits for the event loop. Until then the picker is hidden and has no parent item
    // whose end could take it along earlier.
    picker->deleteLater();
}

} // namespace ui
