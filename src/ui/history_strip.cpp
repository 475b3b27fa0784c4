/*
 * Lays out a table of recent entries as one painted panel with a text field for every row and
 * column, then refills those fields on demand. HistoryStrip::build has to run before fill, because
 * it creates the panel and the texts_ grid, indexed by row and then column, that fill writes to.
 * The static helpers only format numbers and touch none of this state.
 */
#include "ui/history_strip.h"

#include "scene/element.h"
#include "ui/theme.h"

#include <QPainter>

#include <numeric>

namespace ui {

namespace {

constexpr qreal kPad = 8;
// Rows start at kPad + kHeading in both the painter and build; a change made in one place only
// would shift the bands away from their texts.
constexpr qreal kHeading = 24;

// The panel with a band behind every other row.
scene::Element::Painter stripPainter(int rows, qreal rowHeight)
{
    // The panel painter is made once and kept in the closure, then runs first so that the bands
    // and the rule lie on top of it.
    return
        [rows, rowHeight, panel = ui::theme::panelPainter(ui::theme::kNight)](QPainter &p, const QRectF &r, int look) {
            panel(p, r, look);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 14));
            for (int i = 0; i < rows; i += 2)
                p.drawRect(QRectF(r.left() + 4, r.top() + kPad + kHeading + i * rowHeight, r.width() - 8, rowHeight));
            p.setPen(QPen(QColor(245, 194, 66, 90), 1));
            const qreal y = r.top() + kPad + kHeading - 1;
            p.drawLine(QPointF(r.left() + kPad, y), QPointF(r.right() - kPad, y));
        };
}

} // namespace

void HistoryStrip::build(scene::Element &parent, const QString &name, QPointF at, int rows, qreal rowHeight,
                         std::vector<Column> columns)
{
    columns_ = std::move(columns);
    // The sum starts from both side margins, and as a qreal, so fractional widths survive: columns
    // of 60 and 40 make a panel 116 wide.
    const qreal width = std::accumulate(columns_.begin(), columns_.end(), 2 * kPad,
                                        [](qreal sum, const Column &c) { return sum + c.width; });
    panel_ = new scene::Element(&parent, name, QSizeF(width, 2 * kPad + kHeading + rows * rowHeight));
    panel_->setPos(at);
    panel_->setPainter(stripPainter(rows, rowHeight));

    qreal x = kPad;
    for (const Column &c : columns_) {
        // Field names are the column's prefix plus "caption" or the row number, so two columns
        // with one prefix would share names.
        ui::theme::label(panel_, c.prefix + QStringLiteral("caption"), QRectF(x, kPad, c.width, kHeading), c.caption,
                         12, ui::theme::kMuted, true, Qt::AlignCenter);
        x += c.width;
    }
    // The rows must exist before the loop appends to them; pointers from an earlier build are
    // dropped here.
    texts_.assign(rows, {});
    for (int i = 0; i < rows; ++i) {
        x = kPad;
        for (const Column &c : columns_) {
            texts_[i].push_back(ui::theme::label(panel_, c.prefix + QString::number(i),
                                                 QRectF(x, kPad + kHeading + i * rowHeight, c.width, rowHeight),
                                                 QString(), int(rowHeight * 0.62), c.colour, true, Qt::AlignCenter));
            x += c.width;
        }
    }
}

void HistoryStrip::fill(const std::function<std::optional<QStringList>(int row)> &entry, bool emptyMissing)
{
    for (int i = 0; i < rows(); ++i) {
        // Asked once per row. No value leaves the row's old texts standing unless emptyMissing is
        // set; a list shorter than the columns blanks the rest, and surplus texts are ignored.
        const std::optional<QStringList> texts = entry(i);
        for (int c = 0; c < columns(); ++c) {
            if (texts)
                texts_[i][c]->setText(c < texts->size() ? texts->at(c) : QString());
            else if (emptyMissing)
                texts_[i][c]->setText(QString());
        }
    }
}

QString HistoryStrip::padded(int value, int digits)
{
    // The digits are a minimum: 7 with 3 digits gives "007", while 1234 stays whole.
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

QString HistoryStrip::bonusText(int bonus, const QString &none, const QString &suffix)
{
    // Only a bonus of exactly 1 counts as none; 5 with the suffix "x" reads "5x", and 0 would read
    // "0x".
    return bonus == 1 ? none : QString::number(bonus) + suffix;
}

} // namespace ui
