// The elements of a sign wheel screen: the wheel, the bonus pieces, the win animation, the coins
// of a bonus win and the history row.
#include "games/twelve/sign_wheel.h"

#include "context/game_context.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/info_window.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QRadialGradient>

namespace games::twelve {

namespace {

// The wheel and the bonus window are both placed from this point, so moving it keeps them
// concentric; the win corner and the history panel have fixed positions of their own.
constexpr QPointF kWheelCentre{268, 330};
constexpr qreal kWheelRadius = 196;
constexpr std::array<qreal, 2> kRingEdges{0.8, 0.34};
constexpr QSizeF kIconSize{56, 76};
// One pitch is both the step between neighbouring history slots and the distance the row moves for
// one notch of the pointer wheel.
constexpr qreal kIconPitch = SignWheelGame::kHistoryPitch;

// A sign badge: look i + 1 the glyph of position i on a violet disc.
scene::Element::Painter signPainter(std::array<QString, 12> glyphs, bool captioned)
{
    return [glyphs, captioned](QPainter &p, const QRectF &r, int look) {
        // Looks count from 1 and index glyphs[look - 1], so this check keeps the index within 0 to
        // 11. Any other look paints nothing and leaves the badge blank.
        if (look < 1 || look > 12)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        // A captioned badge limits its disc to 62% of the height to leave room for the text below.
        // A 56 x 76 history icon gives min(56, 47.12) - 4 = 43.12, so the disc ends near y 45,
        // above the time label at y 50.
        const qreal d = std::min(r.width(), captioned ? r.height() * 0.62 : r.height()) - 4;
        const QRectF disc(r.center().x() - d / 2, r.top() + 2, d, d);
        QRadialGradient g(disc.center() - QPointF(0, d * 0.2), d * 0.7);
        g.setColorAt(0, QColor(0x8e, 0x6a, 0xe8));
        g.setColorAt(1, QColor(0x3a, 0x1f, 0x78));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 2));
        p.drawEllipse(disc);
        p.setFont(ui::theme::font(int(d * 0.55), true));
        p.setPen(ui::theme::kIvory);
        p.drawText(disc, Qt::AlignCenter, glyphs[look - 1]);
    };
}

// The bonus window: look n shows the multiplier n in a gold rosette ("1X" for none).
scene::Element::Painter bonusPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF c = r.adjusted(4, 4, -4, -4);
        QRadialGradient g(c.center(), c.width() / 2);
        // Look 1 means no multiplier and gets the dark face with ivory text; from 2 up the face
        // turns gold and the text dark, so the number stays readable on both.
        g.setColorAt(0, look > 1 ? ui::theme::kGold : ui::theme::kDeep.lighter(150));
        g.setColorAt(1, look > 1 ? ui::theme::kGoldDark : ui::theme::kNight);
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kIvory, 3));
        p.drawEllipse(c);
        p.setFont(ui::theme::font(int(c.height() * 0.36), true));
        p.setPen(look > 1 ? ui::theme::kNight : ui::theme::kIvory);
        p.drawText(c, Qt::AlignCenter, QString::number(look) + QLatin1Char('X'));
    };
}

// A ring of light around the wheel: look 2 lit (while the wheel spins), look 1 dark.
scene::Element::Painter haloPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        if (look < 2)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::theme::withAlpha(ui::theme::kGold, 150), 10));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(8, 8, -8, -8));
    };
}

// A pane that clips its one child, a row wider than itself, and scrolls it sideways with the
// pointer wheel, within the row's ends.
class RowPane : public scene::Element {
public:
    using scene::Element::Element;

protected:
    // The row's x runs from 0, its start, down to the pane width minus the row width, its end. A
    // row 1000 wide in a pane of 620 can therefore move between 0 and -380.
    void wheelEvent(QGraphicsSceneWheelEvent *event) override
    {
        const QList<QGraphicsItem *> children = childItems();
        auto *row = children.isEmpty() ? nullptr : dynamic_cast<scene::Element *>(children.first());
        const qreal least = row ? std::min<qreal>(0, size().width() - row->size().width()) : 0;
        // With no row, or one that fits the pane, there is nothing to scroll; ignoring the event
        // lets an item beneath receive it.
        if (!row || least >= 0) {
            event->ignore();
            return;
        }
        event->accept();
        // An ordinary wheel notch reports a delta of 120, so it moves the row by one icon. A
        // positive delta moves the row right, towards its start, and the clamp stops it at either
        // end.
        row->setX(std::clamp<qreal>(row->x() + event->delta() / 120.0 * kIconPitch, least, 0));
    }
};

} // namespace

// Siblings with equal z are painted in the order they are added, so the order of the calls below
// is also the layering of the screen.
void SignWheelGame::build(scene::Element &root)
{
    TwelveGame::build(root);
    const QString &p = variant_.board.prefix;

    const ui::theme::WheelStack stack = ui::theme::wheelStack(kWheelCentre, kWheelRadius, kRingEdges);
    ui::theme::WheelFace face;
    for (int i = 0; i < 12; ++i) {
        // The sector sits at the negated resting angle, brought into 0 to below 360. Adding 720
        // keeps the dividend positive for angles above 360, since fmod keeps its sign: -31 gives
        // 1111 and then 31, while 150 gives 930 and then 210.
        const double at = std::fmod(360 - variant_.angles[i] + 720, 360);
        face.sectors.push_back({i, variant_.glyphs[i], at, i % 2 ? ui::theme::kDeep : QColor(0x5a, 0x36, 0xb0)});
    }
    // A variant lists its angles by position, not necessarily in ascending order. Each sector
    // carries its own index and glyph, so sorting does not lose which position it stands for.
    std::sort(face.sectors.begin(), face.sectors.end(),
              [](const ui::theme::WheelSector &a, const ui::theme::WheelSector &b) { return a.angle < b.angle; });
    // Added before the frame so that it lies beneath it. The rectangle is 14 larger on each side
    // and the halo's stroke covers 3 to 13 in from its edge, which leaves the light just outside
    // the frame.
    bonusAnim = ui::theme::add(root, p + QStringLiteral("Bonus_Anim"), stack.frame.adjusted(-14, -14, 14, 14),
                               haloPainter(), 2);
    ui::theme::add(root, p + QStringLiteral("wheel_frame"), stack.frame, ui::theme::wheelFramePainter(), 2);
    wheel = ui::theme::add(root, p + QStringLiteral("Wheel"), stack.rings[0],
                           ui::theme::wheelRingPainter(face, stack.innerFractions[0]));
    ui::theme::add(root, p + QStringLiteral("wheel_hub"), stack.hub,
                   ui::theme::centrePiecePainter(QStringLiteral("X")));
    ui::theme::add(root, p + QStringLiteral("wheel_pointer"), stack.pointer, ui::theme::wheelPointerPainter());

    const QSizeF bonusSize(120, 120);
    bonusWindow =
        ui::theme::add(root, p + QStringLiteral("bonus_window"),
                       QRectF(kWheelCentre - QPointF(bonusSize.width() / 2, bonusSize.height() / 2), bonusSize),
                       bonusPainter(), kBonusLooks);
    // Items scale and rotate about their top left corner by default; the middle as origin makes
    // the window grow or turn in place. Its z of 50 then lifts it over siblings with a lower z,
    // whatever the order of adding.
    bonusWindow->setTransformOriginPoint(bonusSize.width() / 2, bonusSize.height() / 2);
    bonusWindow->setZValue(50);

    // The win corner under the wheel: the win animation and the coins of a bonus win.
    const QSizeF animSize(96, 96);
    winAnim = ui::theme::add(root, p + QStringLiteral("win_anim"), QRectF(QPointF(36, 546), animSize),
                             ui::theme::cardPainter(12, ui::theme::kDeep), 2);
    winAnim->setTransformOriginPoint(animSize.width() / 2, animSize.height() / 2);
    // winGlow, winIcon and winCoins are assigned only in this branch, while winHalo is assigned in
    // both. Code that uses the first three must therefore keep to variants with signedWin.
    if (variant_.signedWin) {
        winGlow = ui::theme::add(*winAnim, QStringLiteral("glow"), QRectF(QPointF(), animSize), haloPainter(), 2);
        winHalo = winGlow;
        winIcon = ui::theme::add(*winAnim, QStringLiteral("icon"), QRectF(14, 14, 68, 68),
                                 signPainter(variant_.glyphs, false), 12);
        // The coins stand at x 150, 228, 306 and 384 and are named from wincoin1. Each one turns
        // about its middle, (31, 33) in a 62 x 66 box, and starts hidden.
        for (int k = 0; k < 4; ++k) {
            winCoins[k] = ui::theme::add(root, p + QStringLiteral("wincoin%1").arg(k + 1),
                                         QRectF(150 + k * 78, kWinCoinsTop, 62, 66), ui::theme::coinPainter(1000), 2);
            winCoins[k]->setTransformOriginPoint(31, 33);
            winCoins[k]->setVisible(false);
        }
    } else {
        winHalo = ui::theme::add(*winAnim, QString(), QRectF(QPointF(), animSize), haloPainter(), 2);
        // The halo painter draws nothing below look 2, so the plain animation's halo is lit here
        // at once.
        winHalo->setLook(2);
        // The plain animation shows a gold star in its card.
        ui::theme::add(*winAnim, QString(), QRectF(QPointF(), animSize), [](QPainter &p, const QRectF &r, int) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(ui::theme::font(int(r.height() * 0.5), true));
            p.setPen(ui::theme::kGold);
            p.drawText(r, Qt::AlignCenter, QString(QChar(0x2605)));
        });
    }
    buildHistoryElements(root);

    // The board is built before its info button is asked for, because the info window is attached
    // to that button.
    board.build(root);
    info_ = std::make_unique<ui::InfoWindow>(client_, identity(), variant_.info(), root);
    info_->setInfoButton(&board.infoButton());
}

// The Slots form makes its fixed number of icons here and keeps them in historyIcons. The Row form
// makes only the panel, the pane and an empty row, so its icons have to be added to historyList
// later.
void SignWheelGame::buildHistoryElements(scene::Element &root)
{
    const QString &p = variant_.board.prefix;
    const QRectF panelRect(24, 650, 640, 100);
    if (variant_.history == HistoryForm::Slots) {
        // The slots stand on the screen itself over an unnamed panel.
        scene::Element *panel = ui::theme::add(root, QString(), panelRect, ui::theme::panelPainter());
        for (int i = 0; i < kHistoryIcons; ++i) {
            scene::Element *slot = makeHistoryIcon(root, p + QStringLiteral("hist%1").arg(i),
                                                   panelRect.topLeft() + QPointF(10 + i * kIconPitch, 10));
            // Slot and panel are both children of the root, so the slot is raised one z above the
            // panel to stay in front of it.
            slot->setZValue(panel->zValue() + 1);
            historyIcons.push_back(slot);
        }
        return;
    }
    // The row: as many icons as entries, in history_list, which scrlpane shows and the pointer
    // wheel scrolls sideways.
    scene::Element *panel =
        ui::theme::add(root, p + QStringLiteral("hist_pannel"), panelRect, ui::theme::panelPainter());
    auto *pane = new RowPane(panel, QStringLiteral("scrlpane"), QSizeF(panelRect.width() - 20, 90));
    pane->setPos(10, 10);
    // Without clipping, icons scrolled past the pane's edges would be painted over the rest of the
    // screen.
    pane->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // The row starts with width 0, which the pane treats as fitting, so it does not scroll.
    // RowPane takes its limits from this width, so the width has to grow with the icons.
    historyList = new scene::Element(pane, QStringLiteral("history_list"), QSizeF(0, 90));
}

// Makes one hidden history icon at a point in the parent's coordinates. In the Slots form the slot
// is a bare container and its "symbol" child has the twelve looks; in the Row form the slot itself
// has them. Code that sets the sign must pick the right element, whereas the "his_time" and "bns"
// labels are children of the slot in both forms.
scene::Element *SignWheelGame::makeHistoryIcon(scene::Element &parent, const QString &name, QPointF at)
{
    scene::Element *slot = nullptr;
    if (variant_.history == HistoryForm::Slots) {
        slot = new scene::Element(&parent, name, kIconSize);
        slot->setPos(at);
        ui::theme::add(*slot, variant_.board.prefix + QStringLiteral("symbol"), QRectF(QPointF(), kIconSize),
                       signPainter(variant_.glyphs, true), 12);
    } else {
        slot = ui::theme::add(parent, name, QRectF(at, kIconSize), signPainter(variant_.glyphs, true), 12);
    }
    // The time label reaches 4 past the icon on both sides, 64 wide against 56, to give the text
    // more room.
    ui::theme::label(slot, QStringLiteral("his_time"), QRectF(-4, 50, kIconSize.width() + 8, 14), QString(), 10,
                     ui::theme::kIvory, false, Qt::AlignCenter);
    ui::theme::label(slot, QStringLiteral("bns"), QRectF(0, 62, kIconSize.width(), 14), QString(), 11, ui::theme::kGold,
                     true, Qt::AlignCenter);
    slot->setVisible(false);
    return slot;
}

} // namespace games::twelve
