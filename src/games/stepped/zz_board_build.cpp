// The elements of the Zirere Zozoze board, built from the board's data into the screen root.
#include "games/stepped/zz_board.h"

#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/theme.h"

namespace games::stepped {

namespace {

using ui::theme::StakeKind;

// Positions on the 1366 x 768 design area. The cells, the picks, the coins and the info line lie
// on the right part of the screen's table (x 396..984; its left part holds the wheels and the
// history); the controls, the stake total and the win stand in the column below the clock.
constexpr qreal kBoardLeft = 396;
// The second column of windows starts 6 pixels after the first ends: 396 + 291 = 687, then 693.
// Its right edge, 693 + 291 = 984, is the table's edge, so a change in window width has to be
// matched here.
constexpr qreal kTripleLeft = 693;
constexpr qreal kStripTop = 136;
constexpr qreal kWindowTop = 182;
// Must hold the ten by ten grid and its bars. Across, the last cell ends at 19 + 9 * 27 + 26 = 288
// of 291; down, at 40 + 9 * 32 + 30 = 358 of 364. With the top at 182 the window ends at 546, just
// above the picks at 553.
constexpr QSizeF kWindowSize{291, 364};
constexpr qreal kTitleHeight = 20;
// Placed 3 pixels into the window, a row bar ends at 17, so it must stay under kCellsLeft or it
// would cover the first column of cells.
constexpr qreal kBarWidth = 14;  // row bars, left of their row
constexpr qreal kBarHeight = 16; // column bars, above their column
constexpr qreal kCellsLeft = 19; // inside a window or strip
constexpr qreal kCellsTop = 40;
constexpr QSizeF kCellSize{26, 30};
// The pitch is the cell width plus a gap of 1 pixel. Singles, tabs, column bars and cells all use
// it with kCellsLeft, which keeps the strips aligned with the columns beneath them.
constexpr qreal kPitchX = 27;
constexpr qreal kPitchY = 32;
constexpr QSizeF kStripSize{291, 40};
constexpr QSizeF kSingleSize{26, 32};
constexpr qreal kPickTop = 553;
constexpr QSizeF kPickSize{32, 24};
constexpr qreal kCoinTop = 584;
constexpr QSizeF kCoinSize{60, 64};
constexpr qreal kInfoTop = 656;
constexpr qreal kColumnLeft = 1020;
constexpr qreal kColumnWidth = 326;
constexpr qreal kControlHeight = 48;

// Titles give the numbers a window covers, padded to three digits: window 3 gives 300 to 399, and
// window 0 gives 000 to 099 rather than 0 to 99.
QString windowTitle(int w)
{
    if (w == ZzBoard::kDouble)
        return QStringLiteral("DOUBLE   00 \u2013 99");
    return QStringLiteral("TRIPLE   %1 \u2013 %2")
        .arg(w * 100, 3, 10, QLatin1Char('0'))
        .arg(w * 100 + 99, 3, 10, QLatin1Char('0'));
}

// The label starts with an empty string; the caller sets the text on the returned field, now or
// when a value arrives.
scene::TextField *text(scene::Element &parent, const QString &name, QRectF at, int pixels, QColor color,
                       Qt::Alignment align = Qt::AlignCenter)
{
    return ui::theme::label(&parent, name, at, QString(), pixels, color, true, align);
}

} // namespace

// Creates the elements and stores their pointers in the members that the rest of the board works
// through. The pick lists are appended to and not emptied first, so a second run would leave them
// holding two sets. No press handlers are attached here.
void ZzBoard::build(scene::Element &root)
{
    board_ = new scene::Element(&root, QStringLiteral("tripple_board"), root.size());

    // The press anywhere: below every element of the screen, the frame's close control included,
    // it takes the presses that reach no element of their own.
    catcher_ = new scene::Element(&root, QStringLiteral("tripple_stage"), root.size());
    catcher_->setZValue(-1000);

    // The singles and the tabs sit in strips of equal size at the same height, one above each
    // window. Both strips end at 136 + 40 = 176, which leaves 6 pixels before the windows.
    auto *strip = new scene::Element(board_, QStringLiteral("tripple_single_strip"), kStripSize);
    strip->setPos(kBoardLeft, kStripTop);
    strip->setPainter(ui::theme::stripPainter(QStringLiteral("SINGLE"), StakeKind::Single, kCellsLeft - 2));
    for (int j = 0; j < 10; ++j) {
        auto *c = new ui::BetCell(strip, QStringLiteral("single_%1").arg(j), kSingleSize);
        c->setPos(kCellsLeft + j * kPitchX, 4);
        c->setPainter(ui::theme::cellPainter(StakeKind::Single));
        singles_[j] = c;
    }

    // The double window takes the left place. The ten hundreds windows are all built at one
    // position on the right, stacked on each other, so which of them shows has to be decided after
    // the build.
    buildWindow(kDouble, *board_);
    for (int w = 0; w < kWindows; ++w)
        buildWindow(w, *board_);

    auto *tabStrip = new scene::Element(board_, QStringLiteral("tripple_tab_strip"), kStripSize);
    tabStrip->setPos(kTripleLeft, kStripTop);
    tabStrip->setPainter(ui::theme::stripPainter(QStringLiteral("100s"), StakeKind::Triple, kCellsLeft - 2));
    for (int w = 0; w < kWindows; ++w) {
        auto *tab = new scene::Element(tabStrip, QStringLiteral("tripple_select_%1").arg(w), kSingleSize);
        tab->setPos(kCellsLeft + w * kPitchX, 4);
        // Two looks let a tab mark its window as the shown one; shownWindow() reads the choice
        // back from look 2, so the look is state and not just decoration.
        tab->setLookCount(2);
        tab->setPainter(ui::theme::tabPainter(StakeKind::Triple));
        auto *label =
            text(*tab, QStringLiteral("no_txt"), QRectF(0, 2, kSingleSize.width(), 16), 11, ui::theme::kIvory);
        // The tab shows the first number of its window, padded to three digits: tab 7 reads 700
        // and tab 0 reads 000.
        label->setText(QStringLiteral("%1").arg(w * 100, 3, 10, QLatin1Char('0')));
        // How much the window holds, so that stakes on a hidden window stay in sight.
        windows_[w].stakeMark =
            text(*tab, QStringLiteral("stake_txt"), QRectF(0, 17, kSingleSize.width(), 12), 9, ui::theme::kGold);
        tabs_[w] = tab;
    }

    // One pass for each side: i = 0 builds the triple picks under the hundreds windows, i = 1 the
    // double picks under the double window. The lists of counts differ in their last entry, 100
    // against 75.
    for (int i = 0; i < 2; ++i) {
        const bool triple = i == 0;
        const qreal left = triple ? kTripleLeft : kBoardLeft;
        text(*board_, triple ? QStringLiteral("tripple_random_caption") : QStringLiteral("double_random_caption"),
             QRectF(left + 2, kPickTop, 50, kPickSize.height()), 9, ui::theme::kMuted, Qt::AlignLeft | Qt::AlignVCenter)
            ->setText(QStringLiteral("RANDOM"));
        const int *counts = triple ? kTriplePicks : kDoublePicks;
        // Picks are pushed in the order of the count table, so an index into randNumbersArr or
        // randNumbersArr1 is also the index of its count in kTriplePicks or kDoublePicks.
        for (int k = 0; k < 7; ++k) {
            const QString name = (triple ? QStringLiteral("tripRand_%1") : QStringLiteral("dblRand_%1")).arg(counts[k]);
            auto *pick = new scene::Element(board_, name, kPickSize);
            // Laid out from the window's right edge. Seven picks of 32 + 2 pixels take 238, so the
            // first starts at left + 53, just past the caption that ends at left + 52, and the
            // last ends at left + 289.
            pick->setPos(left + kWindowSize.width() - (7 - k) * (kPickSize.width() + 2), kPickTop);
            pick->setPainter(
                ui::theme::pickPainter(QString::number(counts[k]), triple ? StakeKind::Triple : StakeKind::Double));
            (triple ? randNumbersArr : randNumbersArr1).push_back(pick);
        }
    }

    for (int i = 0; i < 9; ++i) {
        scene::Element *c =
            addCoin(*board_, QStringLiteral("tripple_fun_coin_%1").arg(kCoinValues[i]), kCoinValues[i], kCoinSize);
        // Centred under the two windows.
        const qreal row = 9 * kCoinSize.width() + 8 * 4;
        // The row of coins is 9 * 60 + 8 * 4 = 572 wide and the two windows with their gap 588, so
        // the first coin starts 8 pixels in, at x = 404, and the last one ends at 976.
        c->setPos(kBoardLeft + (kTripleLeft + kWindowSize.width() - kBoardLeft - row) / 2 + i * (kCoinSize.width() + 4),
                  kCoinTop);
    }

    // The root is passed as well as the board because the balance field is looked up in the whole
    // screen, while the controls themselves become children of the board.
    buildControls(root, *board_);

    tooltip_ = new ui::StakeTooltip(board_, QStringLiteral("tooltip"));
}

// Builds one window with its cells first and its bars after them, since the bars store pointers to
// the cells. Index kDouble selects the double window's name, place, title and colours; the
// structure is the same for all eleven.
void ZzBoard::buildWindow(int w, scene::Element &parent)
{
    const bool dbl = w == kDouble;
    const StakeKind kind = dbl ? StakeKind::Double : StakeKind::Triple;
    Window &win = windows_[w];
    win.root = new scene::Element(
        &parent, dbl ? QStringLiteral("double_window") : QStringLiteral("tripple_window_%1").arg(w), kWindowSize);
    win.root->setPos(dbl ? kBoardLeft : kTripleLeft, kWindowTop);
    win.root->setPainter(ui::theme::windowPainter(windowTitle(w), kind, kTitleHeight));
    for (int i = 0; i < kCells; ++i) {
        auto *c = new ui::BetCell(win.root, QStringLiteral("point_%1").arg(i), kCellSize);
        // The tens digit gives the row and the units digit the column. Cell 47 stands in row 4,
        // column 7, at x = 19 + 7 * 27 = 208 and y = 40 + 4 * 32 = 168.
        c->setPos(kCellsLeft + (i % 10) * kPitchX, kCellsTop + (i / 10) * kPitchY);
        c->setPainter(ui::theme::cellPainter(kind));
        win.cells[i] = c;
    }
    for (int j = 0; j < 10; ++j) {
        auto *row = new ui::BetGroup(win.root, QStringLiteral("tripple_row_%1").arg(j),
                                     QSizeF(kBarWidth, kCellSize.height()), j);
        row->setPos(3, kCellsTop + j * kPitchY);
        row->setPainter(ui::theme::barPainter(Qt::Horizontal, kind));
        auto *column = new ui::BetGroup(win.root, QStringLiteral("tripple_column_%1").arg(j),
                                        QSizeF(kCellSize.width(), kBarHeight), j);
        column->setPos(kCellsLeft + j * kPitchX, kTitleHeight + 2);
        column->setPainter(ui::theme::barPainter(Qt::Vertical, kind));
        // Row j takes ten consecutive numbers and column j takes every tenth one: row 4 holds 40
        // to 49, column 7 holds 7, 17 up to 97. Each cell therefore belongs to exactly one row bar
        // and one column bar.
        for (int k = 0; k < 10; ++k) {
            row->members.push_back(win.cells[10 * j + k]);
            column->members.push_back(win.cells[10 * k + j]);
        }
        win.rows[j] = row;
        win.columns[j] = column;
    }
}

// Fills the column right of the table from top to bottom. Its width splits into two halves of 158
// with a gap of 10, so the right half starts at 1188 and ends at 1346.
void ZzBoard::buildControls(scene::Element &root, scene::Element &parent)
{
    const QColor blue(0x1f, 0x7d, 0xa8);
    const qreal half = (kColumnWidth - 10) / 2;
    const qreal right = kColumnLeft + half + 10;
    clearBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("triple_clear_btn"), QStringLiteral("CLEAR"),
                                        QRectF(kColumnLeft, 396, half, kControlHeight), QColor(0x5a, 0x3f, 0x9e));
    // Repeat and Double share one place: only one of them shows.
    const QRectF second(right, 396, half, kControlHeight);
    previousBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("tripple_previous_btn"), QStringLiteral("REPEAT"),
                                           second, blue);
    doubleBtn_ =
        ui::theme::stakeControl(&parent, QStringLiteral("triple_double_btn"), QStringLiteral("DOUBLE"), second, blue);
    buyBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("triple_buy_btn"), QStringLiteral("BUY"),
                                      QRectF(kColumnLeft, 454, kColumnWidth, 56), ui::theme::kEmerald);
    takeBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("take_btn"), QStringLiteral("TAKE"),
                                       QRectF(kColumnLeft, 520, half, kControlHeight), ui::theme::kGoldDark);
    infoBtn_ = ui::theme::stakeControl(&parent, QStringLiteral("triple_info_btn"), QStringLiteral("INFO"),
                                       QRectF(right, 520, half, kControlHeight), blue);
    // The rule keeps the button pointers it is given, so it can be set only after these four
    // controls exist.
    rule_ = ui::ButtonRule{previousBtn_, doubleBtn_, clearBtn_, buyBtn_, true};

    totalText_ = ui::theme::readout(&parent, QStringLiteral("tripple_total_bet_txt"), QStringLiteral("TOTAL BET"),
                                    QRectF(kColumnLeft, 582, kColumnWidth, 76), ui::theme::accentOf(StakeKind::Double),
                                    Qt::AlignLeft | Qt::AlignVCenter);
    winText_ = ui::theme::readout(&parent, QStringLiteral("tripple_total_win_txt"), QString(),
                                  QRectF(kColumnLeft, 668, kColumnWidth, 80), ui::theme::kEmerald, Qt::AlignCenter);
    winText_->setColor(ui::theme::kGold);
    winText_->setFont(ui::theme::font(30, true));
    infoText_ =
        text(parent, QStringLiteral("tripple_info_txt"),
             QRectF(kBoardLeft, kInfoTop, kTripleLeft + kWindowSize.width() - kBoardLeft, 32), 21, ui::theme::kGold);

    // The balance: the screen frame's when it has one.
    balanceText_ = scene::findAs<scene::TextField>(&root, QStringLiteral("tripple_balance_txt"));
    // The frame has to be built before the board for its field to be found. Otherwise the board
    // would add a second field of the same name, at the top of the column where the frame's
    // read-out belongs.
    if (!balanceText_)
        balanceText_ = ui::theme::readout(&parent, QStringLiteral("tripple_balance_txt"), QStringLiteral("BALANCE"),
                                          QRectF(kColumnLeft, 20, kColumnWidth, 76), ui::theme::kGold,
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace games::stepped
