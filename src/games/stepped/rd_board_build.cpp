// The elements of the Riruri Deveva board, built from the board's data into the screen root.
#include "games/stepped/rd_board.h"

#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/theme.h"

#include <QPainter>
#include <QRadialGradient>

namespace games::stepped {

namespace {

using ui::theme::StakeKind;

// Positions on the 1366 x 768 design area: the two rows and the double window with the picks
// and coins under it in the middle of the table (x 392..988), the wheels and the history to
// their left, the read-outs and controls in the column under the clock (x 1020..1346).
constexpr qreal kBoardLeft = 392;
constexpr qreal kBoardWidth = 596;
constexpr qreal kStripHeight = 42;
constexpr qreal kStripTopB = 134;
constexpr qreal kStripTopA = 182;
// The row headers and the strip captions sit in these 68 pixels, so the single cells and the
// double cells share the same column positions.
constexpr qreal kCellsLeft = 68; // inside a strip or the window
// A 46-wide cell plus a gap of 6. The last column starts at 68 + 9 * 52 = 536 and ends at 582,
// inside the board width of 596.
constexpr qreal kPitchX = 52;
constexpr QSizeF kSingleSize{46, 34};
constexpr qreal kWindowTop = 232;
constexpr qreal kTitleHeight = 22;
constexpr qreal kCellsTop = 48;
// A 28-high cell plus a gap of 4. The tenth row ends at 48 + 9 * 32 + 28 = 364, and the window is
// 48 + 320 + 6 = 374 high.
constexpr qreal kPitchY = 32;
constexpr QSizeF kCellSize{46, 28};
constexpr QSizeF kRowHeaderSize{24, 28};
constexpr QSizeF kColumnHeaderSize{46, 18};
// The window ends at 232 + 374 = 606, so the picks start 8 below it and end at 640, another 8
// above the coins. A change of kPitchY or kCellsTop has to move these tops too.
constexpr qreal kPickTop = 614;
constexpr QSizeF kPickSize{48, 26};
constexpr qreal kCoinTop = 648;
constexpr QSizeF kCoinSize{66, 70};
constexpr qreal kColumnLeft = 1020;
constexpr qreal kColumnWidth = 326;
// Two halves of 158 with a gap of 10 fill the 326 of the column.
constexpr qreal kHalf = (kColumnWidth - 10) / 2;

// Makes the label with an empty text and returns it, so that the caller can chain setText or keep
// the pointer for later changes.
scene::TextField *text(scene::Element &parent, const QString &name, QRectF at, int pixels, QColor color,
                       Qt::Alignment align = Qt::AlignCenter)
{
    return ui::theme::label(&parent, name, at, QString(), pixels, color, true, align);
}

// The win pop-up: a gold-rimmed card with a glow, "YOU WIN" over the amount.
scene::Element::Painter winPopupPainter()
{
    // The painter captures nothing and ignores its look number, so it can outlive this call and
    // draws the same card for each look.
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 6 leaves room for the shadow, which is shifted by 3 and 5, and for the
        // outer half of the 4-wide rim.
        const QRectF card = r.adjusted(6, 6, -6, -6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawRoundedRect(card.translated(3, 5), 22, 22);
        // The bright centre lies a fifth of the card's height above the middle, behind the upper
        // part of the card.
        QRadialGradient g(card.center() - QPointF(0, card.height() * 0.2), card.width() * 0.7);
        g.setColorAt(0, ui::theme::kDeep.lighter(170));
        g.setColorAt(1, ui::theme::kNight);
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 4));
        p.drawRoundedRect(card, 22, 22);
        p.setPen(QPen(QColor(245, 194, 66, 90), 1.5));
        p.drawRoundedRect(card.adjusted(9, 9, -9, -9), 15, 15);
        QFont f = ui::theme::font(22, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(ui::theme::kIvory);
        p.drawText(QRectF(card.left(), card.top() + 14, card.width(), 32), Qt::AlignCenter, QStringLiteral("YOU WIN"));
        // Two small stars beside the caption.
        p.setPen(Qt::NoPen);
        p.setBrush(ui::theme::kGold);
        for (qreal side : {-1.0, 1.0}) {
            // The caption box starts 14 below the card's top and is 32 high, so its middle is at
            // 30, the same height as the star centres.
            const QPointF c(card.center().x() + side * 108, card.top() + 30);
            QPolygonF star;
            // Ten points, 36 degrees apart, alternate between radius 9 and 3.5 and give five tips.
            // Starting at -90 degrees puts the first tip at the top, because y grows downwards.
            for (int i = 0; i < 10; ++i) {
                const qreal radius = i % 2 ? 3.5 : 9;
                const qreal a = (i * 36 - 90) * M_PI / 180;
                star << c + QPointF(radius * std::cos(a), radius * std::sin(a));
            }
            p.drawPolygon(star);
        }
    };
}

} // namespace

// Lays out the board from top to bottom, with board_ as the common parent. The double cells must
// exist before the headers, which collect pointers to them. A second call would append another
// seven picks to doublRandPick_arr and overwrite the element pointers.
void RdBoard::build(scene::Element &root)
{
    board_ = new scene::Element(&root, QStringLiteral("double_board"), root.size());

    buildStrip(*board_, QStringLiteral("Bsingle_"), QStringLiteral("TENS"), kStripTopB, bSingles_);
    buildStrip(*board_, QStringLiteral("Asingle_"), QStringLiteral("UNITS"), kStripTopA, aSingles_);

    auto *window =
        new scene::Element(board_, QStringLiteral("double_window"), QSizeF(kBoardWidth, kCellsTop + 10 * kPitchY + 6));
    window->setPos(kBoardLeft, kWindowTop);
    window->setPainter(
        ui::theme::windowPainter(QStringLiteral("DOUBLE   00 \u2013 99"), StakeKind::Double, kTitleHeight));
    for (int n = 0; n < kCells; ++n) {
        // Cell n stands in column n % 10 and row n / 10. Number 37 goes to x = 68 + 7 * 52 = 432
        // and y = 48 + 3 * 32 = 144 inside the window, and its index in cells_ is the number
        // itself.
        auto *c = new ui::BetCell(window, QStringLiteral("point_%1").arg(n), kCellSize);
        c->setPos(kCellsLeft + (n % 10) * kPitchX, kCellsTop + (n / 10) * kPitchY);
        c->setPainter(ui::theme::cellPainter(StakeKind::Double));
        cells_[n] = c;
    }
    for (int j = 0; j < 10; ++j) {
        auto *row = new ui::BetGroup(window, QStringLiteral("double_row_%1").arg(j), kRowHeaderSize, j);
        // The header is as high as a cell and ends 6 pixels before the first one: x = 68 - 24 - 6
        // = 38.
        row->setPos(kCellsLeft - kRowHeaderSize.width() - 6, kCellsTop + j * kPitchY);
        row->setPainter(ui::theme::barPainter(Qt::Horizontal, StakeKind::Double));
        auto *column = new ui::BetGroup(window, QStringLiteral("double_column_%1").arg(j), kColumnHeaderSize, j);
        // The column header runs from 26 to 44, between the title bar and the first cells at 48.
        column->setPos(kCellsLeft + j * kPitchX, kTitleHeight + 4);
        column->setPainter(ui::theme::barPainter(Qt::Vertical, StakeKind::Double));
        // Row j takes the ten numbers with tens digit j, column j those with units digit j. For j
        // = 3 the row holds 30 to 39 and the column 3, 13, 23 up to 93. Each cell is therefore a
        // member of one row and one column.
        for (int k = 0; k < 10; ++k) {
            row->members.push_back(cells_[10 * j + k]);
            column->members.push_back(cells_[10 * k + j]);
        }
        rows_[j] = row;
        columns_[j] = column;
    }
    // The row's tens digit beside each row header.
    for (int j = 0; j < 10; ++j)
        text(*window, {}, QRectF(4, kCellsTop + j * kPitchY, 30, kCellSize.height()), 12, ui::theme::kMuted)
            ->setText(QStringLiteral("%1\u2013").arg(j));

    text(*board_, QStringLiteral("double_random_caption"), QRectF(kBoardLeft + 2, kPickTop, 70, kPickSize.height()), 12,
         ui::theme::kMuted, Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("RANDOM"));
    for (int k = 0; k < 7; ++k) {
        auto *pick = new scene::Element(board_, QStringLiteral("doublRand_%1").arg(kPicks[k]), kPickSize);
        pick->setPos(kBoardLeft + 80 + k * (kPickSize.width() + 6), kPickTop);
        // The painter gets no caption, since the number is a text child of the pick.
        pick->setPainter(ui::theme::pickPainter(QString(), StakeKind::Double));
        text(*pick, QStringLiteral("valueTxt"), QRectF(QPointF(0, 0), kPickSize), 14, ui::theme::kIvory)
            ->setText(QString::number(kPicks[k]));
        // Pushed in the order of kPicks, so index k here matches kPicks[k].
        doublRandPick_arr.push_back(pick);
    }

    // Each coin gets 74.5 pixels and is centred in them, with 4.25 free on either side of its 66.
    const qreal coinPitch = kBoardWidth / 8;
    for (int i = 0; i < 8; ++i) {
        scene::Element *c =
            addCoin(*board_, QStringLiteral("double_fun_coin_%1").arg(kCoinValues[i]), kCoinValues[i], kCoinSize);
        c->setPos(kBoardLeft + i * coinPitch + (coinPitch - kCoinSize.width()) / 2, kCoinTop);
    }

    buildControls(root, *board_);

    winPopup_ = new scene::Element(board_, QStringLiteral("dblewin_popup"), QSizeF(340, 150));
    // Centred on the board: x = 392 + (596 - 340) / 2 = 520. It covers 330 to 480, which is over
    // the double window.
    winPopup_->setPos(kBoardLeft + (kBoardWidth - 340) / 2, 330);
    winPopup_->setPainter(winPopupPainter());
    // Raises the pop-up above the window it overlaps without relying on the order in which the
    // elements are made.
    winPopup_->setZValue(900);
    winPopupText_ = text(*winPopup_, QStringLiteral("win_txt"), QRectF(16, 52, 308, 70), 54, ui::theme::kGold);
    winPopup_->setVisible(false);

    tooltip_ = new ui::StakeTooltip(board_, QStringLiteral("double_tooltip"));
}

// Builds one strip and fills the caller's array by reference, so row[d] is the cell of digit d.
// The prefix names both the strip and its cells, which keeps the names of the two rows apart.
void RdBoard::buildStrip(scene::Element &parent, const QString &prefix, const QString &caption, qreal top,
                         std::array<ui::BetCell *, 10> &row)
{
    auto *strip = new scene::Element(&parent, prefix + QStringLiteral("strip"), QSizeF(kBoardWidth, kStripHeight));
    strip->setPos(kBoardLeft, top);
    strip->setPainter(ui::theme::stripPainter(QString(), StakeKind::Single, 0));
    // The caption box runs from 8 to 64 and so ends 4 pixels before the first cell.
    text(*strip, {}, QRectF(8, 0, kCellsLeft - 12, kStripHeight), 13,
         ui::theme::accentOf(StakeKind::Single).lighter(120), Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(caption);
    for (int d = 0; d < 10; ++d) {
        auto *c = new ui::BetCell(strip, prefix + QString::number(d), kSingleSize);
        c->setPos(kCellsLeft + d * kPitchX, (kStripHeight - kSingleSize.height()) / 2);
        c->setPainter(ui::theme::cellPainter(StakeKind::Single));
        row[d] = c;
    }
}

// Fills the control pointers that the shared stake code works with. Everything goes under parent;
// root serves just the search for a balance text. The buttons must be made before rule_, which
// takes their pointers as they are at that moment.
void RdBoard::buildControls(scene::Element &root, scene::Element &parent)
{
    const QColor blue(0x1f, 0x7d, 0xa8);
    totalText_ = ui::theme::readout(&parent, QStringLiteral("double_total_bet_txt"), QStringLiteral("TOTAL BET"),
                                    QRectF(kColumnLeft, 458, kHalf, 58), ui::theme::accentOf(StakeKind::Double));
    // The right half starts at 1020 + 158 + 10 = 1188 and ends at 1346, level with the full-width
    // buttons below.
    winText_ = ui::theme::readout(&parent, QStringLiteral("double_total_win_txt"), QStringLiteral("WIN"),
                                  QRectF(kColumnLeft + kHalf + 10, 458, kHalf, 58), ui::theme::kEmerald);
    // Replaces the colour of the figure alone; the emerald passed above stays the accent of the
    // read-out.
    winText_->setColor(ui::theme::kGold);

    clearBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_clear_btn"), QStringLiteral("CLEAR"),
                                        QRectF(kColumnLeft, 526, kHalf, 46), QColor(0x5a, 0x3f, 0x9e));
    doubleBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_double_btn"), QStringLiteral("DOUBLE"),
                                         QRectF(kColumnLeft + kHalf + 10, 526, kHalf, 46), blue);
    previousBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_previous_btn"), QStringLiteral("REPEAT"),
                                           QRectF(kColumnLeft, 580, kHalf, 46), blue);
    infoBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_info_btn"), QStringLiteral("INFO"),
                                       QRectF(kColumnLeft + kHalf + 10, 580, kHalf, 46), QColor(0x2c, 0x4f, 0x8c));
    buyBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_buy_btn"), QStringLiteral("BUY"),
                                      QRectF(kColumnLeft, 634, kColumnWidth, 52), ui::theme::kEmerald);
    takeBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("double_takeBtn"), QStringLiteral("TAKE"),
                                       QRectF(kColumnLeft, 694, kColumnWidth, 52), ui::theme::kGoldDark);
    // Repeat and Double both show; only their looks follow the stakes.
    rule_ = ui::ButtonRule{previousBtn_, doubleBtn_, clearBtn_, buyBtn_, false};

    // The balance: the screen frame's when it has one.
    balanceText_ = scene::findAs<scene::TextField>(&root, QStringLiteral("double_balance_txt"));
    // RiruriDeveva::build makes the frame before the board, which is what lets the search find the
    // frame's text. Without one, a read-out of the same name is placed here, ending at 450, 8
    // above the totals.
    if (!balanceText_)
        balanceText_ = ui::theme::readout(&parent, QStringLiteral("double_balance_txt"), QStringLiteral("BALANCE"),
                                          QRectF(kColumnLeft, 392, kColumnWidth, 58), ui::theme::kGold);
}

} // namespace games::stepped
