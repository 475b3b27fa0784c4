#pragma once

#include "scene/element.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// The pictures of the stake boards: cells, bars, windows, tabs, coins, the tooltip and the stake
// controls, in the one theme.
namespace scene {
class TextField;
}

namespace ui::theme {

// The accent of a kind of stake position; the board, its window and its tab share it.
enum class StakeKind { Single, Double, Triple };
QColor accentOf(StakeKind kind);

// Where a staked cell draws its label and its stake chip.
QRectF cellLabelRect(const QRectF &cell);
QRectF cellChipRect(const QRectF &cell);

// A stake cell: look 1 empty tile, look 2 staked (lit tile, gold rim, stake chip), look 3
// winning (emerald glow).
scene::Element::Painter cellPainter(StakeKind kind);
// A row bar (an arrow pointing along its row) or a column bar (pointing down its column):
// look 1 idle, look 2 highlighted.
scene::Element::Painter barPainter(Qt::Orientation along, StakeKind kind);
// A window of cells with its title strip of `titleHeight` on top.
scene::Element::Painter windowPainter(const QString &title, StakeKind kind, qreal titleHeight);
// A strip of cells (the singles, the tabs) with its caption turned up the left edge of
// `captionWidth`.
scene::Element::Painter stripPainter(const QString &caption, StakeKind kind, qreal captionWidth);
// A tab that chooses a window: look 1 idle, look 2 the window that shows.
scene::Element::Painter tabPainter(StakeKind kind);
// A coin of the given worth: look 1 unchosen, look 2 chosen (lifted, with a halo).
scene::Element::Painter coinPainter(int worth);
QColor coinColor(int worth);
// A small pill button of a random pick, labelled with its count.
scene::Element::Painter pickPainter(const QString &label, StakeKind kind);
// A captioned read-out box (balance, total, win).
scene::Element::Painter readoutPainter(const QString &caption, QColor accent);
// Where a read-out box shows its value.
QRectF readoutValueRect(const QRectF &box);

// A stake control (buy, clear, double, repeat, take): look 1 enabled, look 2 disabled.
scene::Element *stakeControl(QGraphicsItem *parent, const QString &name, const QString &label, const QRectF &at,
                             QColor fill);
// A captioned read-out box named name + "_box" with its value field `name`; without a caption the
// value takes the whole box.
scene::TextField *readout(QGraphicsItem *parent, const QString &name, const QString &caption, const QRectF &at,
                          QColor accent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// The tooltip: three captioned rows (number, stake, win).
inline constexpr QSizeF kTooltipSize{170, 86};
QRectF tooltipRow(int row);
scene::Element::Painter tooltipPainter();

// A countdown ring round a clock dial: the lit arc, from 12 o'clock clockwise, stands for the
// seconds that a look leaves of a 60-second period, in the colour those seconds take.
scene::Element::Painter countdownRingPainter(std::function<double(int look)> secondsLeft,
                                             std::function<QColor(double seconds)> colour);

} // namespace ui::theme
