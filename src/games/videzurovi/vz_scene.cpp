// The elements of screen 10 and their pictures.
#include "games/videzurovi/vz_scene.h"

#include "games/game_screen.h"
#include "scene/element.h"
#include "ui/bet_cell.h"
#include "ui/board_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QPainter>
#include <QRadialGradient>

namespace games::videzurovi {

namespace {

using ui::theme::add;
using ui::theme::withAlpha;

// The four wheels stand in a row across the top of the table, their histories under them, the board's four rows of ten
// below, the coins and the controls along the bottom.
constexpr qreal kWheelPitch = 245;
// Centres fall at x 142, 387, 632 and 877. A frame is 220 wide (twice 96 + 14), so the pitch of
// 245 leaves 25 between neighbouring frames.
constexpr qreal kWheelLeft = 142;
constexpr qreal kWheelY = 248;
constexpr qreal kWheelRadius = 96;
constexpr qreal kHistoryY = 362;
// Four rows of 54 run from 404 down to 620, just short of the coins at 632; a taller row needs the
// coins and controls moved too.
constexpr qreal kRowTop = 404;
constexpr qreal kRowHeight = 54;
constexpr qreal kCellLeft = 150;
constexpr qreal kCellWidth = 82;
constexpr qreal kCoinY = 632;
constexpr qreal kCoinSize = 62;

// Indexed by wheel number, in the same order as the tables in hitType, prefix and accent; the four
// must be kept in step.
const std::array<QString, kWheels> kWheelNames{QStringLiteral("SINGLE"), QStringLiteral("DOUBLE"),
                                               QStringLiteral("TRIPLE"), QStringLiteral("QUADRUPLE")};

QPointF wheelCentre(int wheel)
{
    return {kWheelLeft + wheel * kWheelPitch, kWheelY};
}

// The digit face is painted from these angles, and setSpinToTargetPosition turns the wheel by the
// same restAngle, so the picture and the resting position cannot drift apart.
std::array<double, kDigits> restAngles()
{
    std::array<double, kDigits> out{};
    for (int d = 0; d < kDigits; ++d)
        out[d] = restAngle(d);
    return out;
}

// The well a wheel stands in while it is hidden: a dark disc with the wheel's name.
scene::Element::Painter wellPainter(const QString &name, QColor accent)
{
    // Name and accent are captured by value because the painter is used after this function has
    // returned.
    return [name, accent](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = r.adjusted(4, 4, -4, -4);
        QRadialGradient g(disc.center(), disc.width() / 2);
        g.setColorAt(0, accent.darker(260));
        g.setColorAt(1, ui::theme::kNight);
        p.setBrush(g);
        p.setPen(QPen(withAlpha(ui::theme::kGold, 120), 2));
        p.drawEllipse(disc);
        p.setPen(QPen(withAlpha(accent.lighter(140), 110), 1.5, Qt::DashLine));
        p.drawEllipse(disc.adjusted(18, 18, -18, -18));
        QFont f = ui::theme::font(17, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        p.setPen(withAlpha(ui::theme::kGold, 170));
        p.drawText(disc, Qt::AlignCenter, name);
    };
}

// A soft ring of light: transparent inside `from` and at the edge, `peak` at `at` (fractions of the radius).
void drawGlowRing(QPainter &p, const QRectF &r, qreal from, qreal at, QColor peak)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    // Half the shorter side keeps the ring round and inside the rectangle even when that is not
    // square.
    const qreal outer = std::min(r.width(), r.height()) / 2;
    QRadialGradient g(c, outer);
    // Stops are fractions of the outer radius and must keep the order from < at < 1. Qt extends
    // the first stop's colour inwards, so everything inside `from` stays fully transparent and the
    // wheel shows through.
    g.setColorAt(from, withAlpha(ui::theme::kGold, 0));
    g.setColorAt(at, peak);
    g.setColorAt(1.0, withAlpha(ui::theme::kGold, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, outer, outer);
}

// The highlight that blinks round a landed wheel: a glowing gold ring.
scene::Element::Painter flashPainter()
{
    // On the 248-wide highlight of a wheel the radius is 124, so the light begins at about 99,
    // just outside the wheel's 96, and peaks at about 112, just outside the frame's 110.
    return [](QPainter &p, const QRectF &r, int) { drawGlowRing(p, r, 0.80, 0.90, withAlpha(ui::theme::kIvory, 230)); };
}

// A stake position: a tile in the wheel's accent with its digit; the amount field lies in its lower half.
scene::Element::Painter cellPainter(QColor accent, int digit)
{
    return [accent, digit](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tile = r.adjusted(3, 3, -3, -3);
        QLinearGradient g(tile.topLeft(), tile.bottomLeft());
        g.setColorAt(0, accent.darker(130));
        g.setColorAt(1, accent.darker(260));
        p.setBrush(g);
        p.setPen(QPen(withAlpha(ui::theme::kGold, 150), 1.5));
        p.drawRoundedRect(tile, 8, 8);
        p.setPen(ui::theme::kIvory);
        p.setFont(ui::theme::font(20, true));
        // In a cell 54 high the tile is 48 high, so the digit's band runs from 5 to 29 and the
        // amount field starts at 27. Changing either share moves the two texts into each other.
        p.drawText(QRectF(tile.left(), tile.top() + 2, tile.width(), tile.height() * 0.5), Qt::AlignCenter,
                   QString::number(digit));
    };
}

// A grey cover over a control: the control shows through, dimmed, and the cover carries the control's label for when
// the control itself is hidden.
scene::Element::Painter greyoutPainter(const QString &label)
{
    // The alpha of 170 out of 255 lets about a third of the control through. Corner and font
    // follow the height: a cover 48 high gets a corner radius of 12 and an 18 font.
    return [label](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x58, 0x66, 170));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.height() / 4, r.height() / 4);
        p.setPen(withAlpha(ui::theme::kIvory, 90));
        p.setFont(ui::theme::font(int(r.height() * 0.38), true));
        p.drawText(r, Qt::AlignCenter, label);
    };
}

// The chosen-coin marker: a gold halo with a fine ivory ring.
scene::Element::Painter coinMarkerPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        drawGlowRing(p, r, 0.78, 0.88, withAlpha(ui::theme::kGold, 200));
        // For the 78-wide marker this gives a radius of about 32.8, just outside a coin's 31, so
        // the ivory line circles the coin without crossing it.
        const qreal inner = std::min(r.width(), r.height()) / 2 * 0.84;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ui::theme::kIvory, 2));
        p.drawEllipse(r.center(), inner, inner);
    };
}

// The win panel: a raised card with a gold title over the amount.
scene::Element::Painter youWonPainter()
{
    // The card painter is made once and kept in the capture, so a repaint only calls it. The title
    // takes the band from 22 to 66, above the amount field that build places at 74.
    return [card = ui::theme::cardPainter(14)](QPainter &p, const QRectF &r, int look) {
        card(p, r, look);
        QFont f = ui::theme::font(30, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        p.setFont(f);
        p.setPen(ui::theme::kGold);
        p.drawText(QRectF(r.left(), r.top() + 22, r.width(), 44), Qt::AlignCenter, QStringLiteral("YOU WON"));
    };
}

Control control(scene::Element &root, const QString &name, const QString &cover, const QString &label, const QRectF &at,
                QColor fill)
{
    Control c;
    c.button = ui::theme::stakeControl(&root, name, label, at, fill);
    // The origin is in the button's own coordinates, hence half the size and not the centre of
    // `at`; a 104 by 48 button turns or scales about (52, 24).
    c.button->setTransformOriginPoint(at.width() / 2, at.height() / 2);
    // Added after the button under the same parent, so it is stacked on top of it.
    c.greyout = add(root, cover, at, greyoutPainter(label));
    // The cover takes the pointer while it shows.
    c.greyout->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    return c;
}

} // namespace

// Changes the button alone; the grey cover's visibility is separate and has to be set by the
// caller.
void Control::accept(bool yes)
{
    button->setEnabled(yes);
    button->setLook(yes ? 1 : 2);
}

// The tag serves two ends: with a digit appended it names a hit element ("d_hit_7"), and wheelOf
// compares against it to find a record's wheel. The tags must therefore stay distinct. The index
// is not checked and must lie in 0 to kWheels - 1.
QString VzScene::hitType(int wheel)
{
    static const std::array<QString, kWheels> tags{QStringLiteral("hit_"), QStringLiteral("d_hit_"),
                                                   QStringLiteral("t_hit_"), QStringLiteral("q_hit_")};
    return tags[wheel];
}

QString VzScene::prefix(int wheel)
{
    static const std::array<QString, kWheels> prefixes{QStringLiteral("s_"), QStringLiteral("d_"), QStringLiteral("t_"),
                                                       QStringLiteral("q_")};
    return prefixes[wheel];
}

// The base colour for everything belonging to a wheel: painters darken it for tiles and the well
// and lighten it for the row's name.
QColor VzScene::accent(int wheel)
{
    static const std::array<QColor, kWheels> accents{ui::theme::kCrimson, QColor(0x1f, 0x5f, 0xd1), ui::theme::kEmerald,
                                                     QColor(0x8e, 0x3f, 0xc9)};
    return accents[wheel];
}

// Creates the elements from back to front, since later siblings are drawn over earlier ones, and
// fills the plain pointers of this struct, which it does not own. It has to run before any code
// that reaches through `wheels`, such as the spin.
void VzScene::build(scene::Element &root, games::GameScreen &frame)
{
    frame.build(root, QStringLiteral("Vide Zurovi"), QColor(0xd0, 0x5a, 0x1c),
                {QStringLiteral("four_player_txt"), QStringLiteral("game_play_txt"), QStringLiteral("nextDraw"),
                 QStringLiteral("timerText"), QStringLiteral("balanceText"), QStringLiteral("close_4chance")});

    const auto rests = restAngles();
    for (int w = 0; w < kWheels; ++w) {
        WheelElements &e = wheels[w];
        const QString p = prefix(w);
        // Only the ring and the turning wheel use this form: the first wheel has "spin" but
        // "s_well" and "s_flash", the second "d_spin" and "d_well".
        const QString bare = w == Single ? QString() : p;
        const QPointF c = wheelCentre(w);
        const qreal ring = kWheelRadius + 14;
        const QRectF frameRect(c.x() - ring, c.y() - ring, 2 * ring, 2 * ring);
        const QRectF wheelRect(c.x() - kWheelRadius, c.y() - kWheelRadius, 2 * kWheelRadius, 2 * kWheelRadius);
        // Added first, so the ring, wheel and cap cover it while they are visible and uncover it
        // when hidden. No pointer is kept.
        add(root, p + QStringLiteral("well"), frameRect, wellPainter(kWheelNames[w], accent(w)));
        e.outerring2 = add(root, bare + QStringLiteral("outerring2"), frameRect, ui::theme::wheelFramePainter(20), 2);
        e.spin = add(root, bare + QStringLiteral("spin"), wheelRect,
                     ui::theme::wheelRingPainter(ui::theme::digitWheelFace(rests, accent(w), ui::theme::kDeep), 0.42));
        const qreal hub = kWheelRadius * 0.8;
        e.center_gold = add(root, p + QStringLiteral("center_gold"), QRectF(c.x() - hub / 2, c.y() - hub / 2, hub, hub),
                            ui::theme::centrePiecePainter(QStringLiteral("X"), false));
        e.bonus = ui::theme::label(&root, p + QStringLiteral("bonus"), QRectF(c.x() - hub / 2, c.y() - 18, hub, 36),
                                   QString(), 26, ui::theme::kIvory, true, Qt::AlignCenter);
        // The pointer is a child of the ring, so it hides with it, stays still while the wheel
        // turns, and needs ring coordinates. For the first wheel, (126, 130) less the ring's
        // corner (32, 138) gives (94, -8).
        const QRectF pointer(c.x() - 16, frameRect.top() - 8, 32, 30);
        add(*e.outerring2, QStringLiteral("pointer"), pointer.translated(-frameRect.topLeft()),
            ui::theme::wheelPointerPainter());
        e.flash = add(root, p + QStringLiteral("flash"), frameRect.adjusted(-14, -14, 14, 14), flashPainter());
        // Five fields of 46 make 230, centred by starting 115 left of the wheel's centre. The
        // leftmost, win_pos_1, is the gold and bold one.
        for (int k = 0; k < 5; ++k) {
            e.win_pos[k] = ui::theme::label(&root, p + QStringLiteral("win_pos_%1").arg(k + 1),
                                            QRectF(c.x() - 115 + k * 46, kHistoryY, 46, 24), QString(), 14,
                                            k == 0 ? ui::theme::kGold : ui::theme::kIvory, k == 0, Qt::AlignCenter);
        }

        // The wheel's row of the board.
        const qreal y = kRowTop + w * kRowHeight;
        // The name's box spans 36 to 142 and is right-aligned, ending 8 before the first cell at
        // 150.
        ui::theme::label(&root, {}, QRectF(36, y, kCellLeft - 44, kRowHeight), kWheelNames[w], 14,
                         accent(w).lighter(150), true, Qt::AlignRight | Qt::AlignVCenter);
        for (int d = 0; d < kDigits; ++d) {
            const QRectF cell(kCellLeft + d * kCellWidth, y, kCellWidth, kRowHeight);
            // A stake element, so that a pointer dragged off it while held ends the hold.
            e.hits[d] = add<ui::StakeElement>(root, hitType(w) + QString::number(d), cell, cellPainter(accent(w), d));
            // A child of the hit element, so its rectangle is relative to the cell. Its name
            // always carries the prefix: "hit_7" holds "s_hit_7_text".
            e.amounts[d] = ui::theme::label(e.hits[d], p + QStringLiteral("hit_%1_text").arg(d),
                                            QRectF(4, kRowHeight * 0.5, kCellWidth - 8, kRowHeight * 0.45), QString(),
                                            15, ui::theme::kGold, true, Qt::AlignCenter);
        }
    }

    // Element i stands for kCoins[i]. Steps of 68 put the seven coins between x 40 and 510, clear
    // of the BET button at 540.
    for (std::size_t i = 0; i < kCoins.size(); ++i) {
        const QRectF at(40 + i * (kCoinSize + 6), kCoinY, kCoinSize, kCoinSize);
        coins[i] = add(root, QStringLiteral("bet_%1").arg(kCoins[i]), at, ui::theme::coinPainter(kCoins[i]), 2);
    }
    // Placed round the first coin with a margin of 8 on each side; moving it to another coin has
    // to keep that offset.
    bet_circle = add(root, QStringLiteral("bet_circle"), QRectF(32, kCoinY - 8, kCoinSize + 16, kCoinSize + 16),
                     coinMarkerPainter());

    const qreal by = kCoinY + 8;
    bet = control(root, QStringLiteral("bet_btn"), QStringLiteral("bet_greyout"), QStringLiteral("BET"),
                  QRectF(540, by, 104, 48), ui::theme::kGoldDark);
    clear = control(root, QStringLiteral("clear_btn"), QStringLiteral("clear_greyout"), QStringLiteral("CLEAR"),
                    QRectF(654, by, 104, 48), ui::theme::kCrimson);
    doubleUp = control(root, QStringLiteral("double_btn"), QStringLiteral("double_greyout"), QStringLiteral("DOUBLE"),
                       QRectF(768, by, 104, 48), QColor(0x1f, 0x5f, 0xd1));
    repeat = control(root, QStringLiteral("repeat_btn"), QStringLiteral("repeat_greyout"), QStringLiteral("REPEAT"),
                     QRectF(882, by, 104, 48), ui::theme::kEmerald);

    play_amount = ui::theme::readout(&root, QStringLiteral("play_amount"), QStringLiteral("PLAYED"),
                                     QRectF(1020, 616, 158, 62), ui::theme::kGold);
    win_amount = ui::theme::readout(&root, QStringLiteral("win_amount"), QStringLiteral("WIN"),
                                    QRectF(1188, 616, 158, 62), ui::theme::kEmerald);
    take = control(root, QStringLiteral("take_btn_4chance"), QStringLiteral("take_greyout"), QStringLiteral("TAKE"),
                   QRectF(1020, 690, 200, 52), ui::theme::kEmerald);
    infoButton = ui::theme::stakeControl(&root, QStringLiteral("videZurovi_info_btn"), QStringLiteral("INFO"),
                                         QRectF(1230, 690, 116, 52), QColor(0x2c, 0x4f, 0x8c));

    // The panel lies over the middle of the board. Its z value lifts it above siblings with lower
    // values whatever the order of creation, and the amount, being its child, moves and hides with
    // it.
    youwon = add(root, QStringLiteral("youwon"), QRectF(380, 428, 340, 170), youWonPainter());
    youwon->setZValue(900);
    youwonText = ui::theme::label(youwon, QStringLiteral("youwonText"), QRectF(20, 74, 300, 70), QString(), 44,
                                  ui::theme::kIvory, true, Qt::AlignCenter);
}

} // namespace games::videzurovi
