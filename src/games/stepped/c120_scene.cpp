/*
 * Builds the element tree of the screen around the board under one root and leaves pointers in
 * Scene to the parts that play code changes later. Small helpers create, place and paint a box or
 * a text; build calls them in turn from the header to the win pop-up. Children of the root use
 * design-area coordinates, while anything nested is placed relative to its box. Creation order
 * matters, because siblings with the same z value are stacked in the order they were added. A
 * second build would add a second tree and redirect the pointers to it.
 */
#include "games/stepped/c120_scene.h"

#include "games/stepped/c120_layout.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "ui/board_painters.h"
#include "ui/card_painters.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

namespace games::stepped::c120 {

namespace {

namespace L = layout;

// The top left of the rectangle becomes the position in the parent and its size the element's own
// area, so a painter works from a local origin: the dial at 1016, 84 becomes a 150 x 150 element
// placed there. Looks are numbered from 1, so an element with two looks takes setLook(1) or
// setLook(2).
scene::Element *element(scene::Element *parent, const QString &name, const QRectF &at, scene::Element::Painter painter,
                        int looks = 1)
{
    auto *e = new scene::Element(parent, name, at.size());
    e->setPos(at.topLeft());
    e->setPainter(std::move(painter));
    e->setLookCount(looks);
    return e;
}

// The field starts empty. Fixed captions are set on the returned pointer at once, and live values
// stay blank until play code fills them.
scene::TextField *text(QGraphicsItem *parent, const QString &name, const QRectF &at, int pixels, QColor colour,
                       Qt::Alignment align = Qt::AlignCenter)
{
    return ui::theme::label(parent, name, at, QString(), pixels, colour, true, align);
}

// The box gets the name with "_box" added and the value field gets the plain name. The value field
// is what returns, since the box never changes after it is built.
scene::TextField *readout(scene::Element *parent, const QString &name, const QString &caption, const QRectF &at,
                          QColor accent)
{
    scene::Element *box =
        element(parent, name + QStringLiteral("_box"), at, ui::theme::readoutPainter(caption, accent));
    // The field is a child of the box, so its rectangle is worked out from the box moved to 0, 0.
    // Passing the design-area position here would count the offset twice.
    return text(box, name, ui::theme::readoutValueRect(QRectF(QPointF(0, 0), at.size())), 22, ui::theme::kIvory,
                Qt::AlignLeft | Qt::AlignVCenter);
}

// A marker tag with its caption under it; the tag's text is `txt`.
scene::TextField *marker(scene::Element *parent, scene::Element *&tag, scene::TextField *txt, const QString &name,
                         const QString &caption, QPointF at, QColor fill)
{
    // The tag goes back through the reference parameter, because the caller shows and hides the
    // tag while writing to the text. The text is made by the caller, which lets one marker use a
    // card face and the other a plain field.
    tag = element(parent, name, QRectF(at, L::kMarker), ui::theme::markerPainter(fill));
    // As a child, the text hides and shows with the tag, and its position is measured inside it.
    // In a 70 x 60 tag it starts at 4, 3 and is 62 wide and 42 high.
    txt->setParentItem(tag);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setPos(4, 3);
    txt->setSize(QSizeF(L::kMarker.width() - 8, L::kMarker.height() * 0.7));
    txt->setFont(ui::theme::font(24, true));
    txt->setAlignment(Qt::AlignCenter);
    txt->setColor(ui::theme::kIvory);
    // The caption goes and comes with its tag.
    text(tag, name + QStringLiteral("_caption"), QRectF(-10, L::kMarker.height(), L::kMarker.width() + 20, 16), 11,
         ui::theme::kMuted)
        ->setText(caption);
    return txt;
}

} // namespace

void Scene::build(scene::Element &root)
{
    root.setPainter(ui::theme::backdropPainter());
    // The backdrop, the header and the dial stay as they are: each keeps its picture.
    root.setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    // Header: the game's name, the player, the balance and the close control.
    scene::Element *header = element(&root, QStringLiteral("card120_header"), L::kHeader, ui::theme::panelPainter());
    header->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    text(header, QStringLiteral("card120_title"), QRectF(22, 4, 320, 36), 28, ui::theme::kGold,
         Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("CARD 120"));
    player_txt = text(header, QStringLiteral("player_txt"), QRectF(24, 38, 420, 22), 16, ui::theme::kIvory,
                      Qt::AlignLeft | Qt::AlignVCenter);
    text(header, QStringLiteral("card120_tagline"), QRectF(360, 8, 560, 50), 15, ui::theme::kMuted)
        ->setText(QStringLiteral("Andar code \u00b7 Bahar card \u00b7 a draw every minute"));
    scene::Element *purse = element(header, QStringLiteral("card120_balance_box"), QRectF(968, 6, 270, 54),
                                    ui::theme::readoutPainter(QStringLiteral("BALANCE"), ui::theme::kGold));
    card120_balance_txt = text(purse, QStringLiteral("card120_balance_txt"), QRectF(12, 20, 246, 32), 24,
                               ui::theme::kIvory, Qt::AlignRight | Qt::AlignVCenter);
    // A child of the root, not of the header, so the header's offset has to be added: the right
    // edge is 12 + 1342 = 1354, which puts the control at x 1290 and y 14.
    close_ace = element(&root, QStringLiteral("close_ace"),
                        QRectF(L::kHeader.right() - 64, L::kHeader.top() + 6, 54, 54), ui::theme::closeButtonPainter());

    // The clock and the draw read-outs.
    scene::Element *dial = element(&root, QStringLiteral("card120_dial"), L::kDial, ui::theme::countdownDialPainter());
    // The time text is a separate child item, so a new second repaints the text and leaves the
    // cached dial picture valid.
    dial->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    card120_time_txt =
        text(dial, QStringLiteral("card120_time_txt"), QRectF(8, 40, L::kDial.width() - 16, 52), 26, ui::theme::kIvory);
    card120_unique_id_txt = readout(&root, QStringLiteral("card120_unique_id_txt"), QStringLiteral("DRAW"),
                                    L::kDrawNumber, ui::theme::kGold);
    card120_DrawTime_txt = readout(&root, QStringLiteral("card120_DrawTime_txt"), QStringLiteral("NEXT DRAW"),
                                   L::kDrawTime, ui::theme::kGold);

    // The wheels: the bahar cards outside, the andar codes inside, sectors placed by the rest
    // angles the spin lands on.
    const ui::theme::WheelStack stack =
        ui::theme::wheelStack(L::kWheelCentre, L::kWheelRadius, ui::theme::kCardRingEdges);
    // The two looks are the blinking bulbs: a spin alternates them and its end goes back to look
    // 1.
    wheelFrame = element(&root, QStringLiteral("card120_wheel_frame"), stack.frame, ui::theme::wheelFramePainter(), 2);
    // The face is laid out from the same rest-angle table that the end of the spin passes to
    // setAngle. Picture and landing agree because of that, so another table here would stop the
    // wheel on the wrong card. The same holds for the code wheel below.
    wheel1_120 =
        element(&root, QStringLiteral("wheel1_120"), stack.rings[0],
                ui::theme::wheelRingPainter(ui::theme::cardWheelFace(games::stepped::card120_wheel1_lastpos,
                                                                     games::stepped::Array_120Card_bahar_names),
                                            stack.innerFractions[0]));
    wheel2_120 =
        element(&root, QStringLiteral("wheel2_120"), stack.rings[1],
                ui::theme::wheelRingPainter(ui::theme::codeWheelFace(games::stepped::card120_wheel2_lastpos,
                                                                     games::stepped::Array_120Card_andar_names),
                                            stack.innerFractions[1]));
    // The wheels keep their pictures while they turn.
    wheel1_120->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    // Item coordinates suit a turning item: a picture cached in device coordinates would have to
    // be drawn again at each new angle.
    wheel2_120->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    // Reaches 6 beyond the frame on all four sides, and is visible from the start of a spin to its
    // end.
    card120_bonus_anim = element(&root, QStringLiteral("card120_bonus_anim"), stack.frame.adjusted(-6, -6, 6, 6),
                                 ui::theme::spinGlowPainter(), ui::theme::kSpinGlowLooks);
    card120_bonus_anim->setVisible(false);
    card120_bonus_anim->setKeepsLookPictures(true);
    // The hub at rest under the badge, which shows only with a result.
    element(&root, QStringLiteral("card120_hub"), stack.hub, ui::theme::resultBadgePainter());
    // Lies exactly over the hub and is added after it, so showing it covers the resting hub and
    // hiding it uncovers the hub again.
    card120_Center = element(&root, QStringLiteral("card120_Center"), stack.hub, ui::theme::resultBadgePainter(), 2);
    winText =
        text(card120_Center, QStringLiteral("winText"),
             QRectF(0, stack.hub.height() * 0.28, stack.hub.width(), stack.hub.height() * 0.3), 30, ui::theme::kIvory);
    // The text takes the hub's height from 0.28 to 0.58 and the rosette starts at 0.58. For a hub
    // of 100 x 100 the rosette is 42 wide, begins at x 29 and y 58, and ends on the lower edge.
    const qreal rosette = stack.hub.width() * 0.42;
    // The look number is the multiplier itself, so the values must stay within 1 to kBonusLooks.
    bonus = element(card120_Center, QStringLiteral("bonus"),
                    QRectF((stack.hub.width() - rosette) / 2, stack.hub.height() * 0.58, rosette, rosette),
                    ui::theme::bonusRosettePainter(QStringLiteral("K")), kBonusLooks);
    element(&root, QStringLiteral("card120_pointer"), stack.pointer, ui::theme::wheelPointerPainter());
    wheel_arrow1 = element(&root, QStringLiteral("wheel_arrow1"), stack.pointer.adjusted(-34, -34, 34, 34),
                           ui::theme::pointerGlowPainter());

    const QColor bursts[] = {ui::theme::kGold, ui::theme::kCrimson, ui::theme::kEmerald, QColor(0x3d, 0x9a, 0xf0)};
    // Paired by index with the colours above. The bursts are 84 wide, so the columns cover 24 to
    // 108 and 356 to 440, evenly placed about the wheel centre at x 232.
    const QPointF corners[] = {{24, 96}, {356, 96}, {24, 462}, {356, 462}};
    for (int i = 0; i < 4; ++i) {
        bonus_animations[i] =
            element(&root, QStringLiteral("bonus_animation%1").arg(i + 1), QRectF(corners[i], QSizeF(84, 84)),
                    ui::theme::bonusBurstPainter(bursts[i]), ui::theme::kBonusBurstLooks);
        bonus_animations[i]->setVisible(false);
    }

    // Both texts start under the root and move under their tags inside marker.
    midTxt = new ui::theme::CardFaceText(&root);
    bottomTxt = new scene::TextField(&root);
    // This gives 232 - 70 - 14 = 148. The left tag ends at 218 and the right one starts at 246,
    // leaving a gap of 28 centred under the wheel.
    const qreal markersLeft = L::kWheelCentre.x() - L::kMarker.width() - 14;
    marker(&root, doubleMid, midTxt, QStringLiteral("doubleMid"), QStringLiteral("BAHAR"), {markersLeft, L::kMarkerTop},
           QColor(0x2a, 0x2f, 0x6a));
    marker(&root, doubleBottom, bottomTxt, QStringLiteral("doubleBottom"), QStringLiteral("ANDAR"),
           {L::kWheelCentre.x() + 14, L::kMarkerTop}, QColor(0x1f, 0x5f, 0xd1));

    // History: the last ten draws, newest first.
    text(&root, QStringLiteral("card120_history_caption"), QRectF(L::kHistoryLeft, L::kHistoryTop - 22, 430, 20), 12,
         ui::theme::kMuted, Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("LAST DRAWS"));
    // Tiles 42 wide at a pitch of 44 leave gaps of 2. The tenth starts at 12 + 9 * 44 = 408 and
    // ends at 450, short of the board at 458.
    for (int i = 0; i < kHistoryRows; ++i) {
        HistoryRow &h = history[i];
        h.row = element(&root, QStringLiteral("card120_his%1").arg(i),
                        QRectF(QPointF(L::kHistoryLeft + i * L::kHistoryPitch, L::kHistoryTop), L::kHistoryTile),
                        ui::theme::historyTilePainter(), kHistoryLooks);
        h.series =
            new ui::theme::CardFaceText(h.row, QStringLiteral("series"), QSizeF(L::kHistoryTile.width() - 6, 58));
        h.series->setPos(3, 28);
        h.series->setFont(ui::theme::font(14, true));
        h.series->setAlignment(Qt::AlignCenter);
        h.txt_time = ui::theme::label(h.row, QStringLiteral("txt_time"), QRectF(0, 94, L::kHistoryTile.width(), 26),
                                      QString(), 9, ui::theme::kIvory, false, Qt::AlignCenter);
        h.row->setVisible(false);
    }

    // The controls beside the board's.
    take_120 = element(&root, QStringLiteral("take_120"), L::kTake,
                       ui::theme::buttonPainter(QStringLiteral("TAKE"), ui::theme::kEmerald), 2);
    // Look 2 is the state of the control before a win has armed it.
    take_120->setLook(2);
    card120_info_btn = element(&root, QStringLiteral("card120_info_btn"), L::kInfoButton,
                               ui::theme::buttonPainter(QStringLiteral("INFO"), QColor(0x1f, 0x7d, 0xa8)));

    // The win pop-up over the grid; shown above every cell.
    card120_win_popup = element(&root, QStringLiteral("card120_win_popup"), L::kWinPopup, ui::theme::winPopupPainter(),
                                ui::theme::kWinPopupLooks);
    // Stacking by creation order would put root children added later over the pop-up; the high z
    // value prevents this for those with a lower one.
    card120_win_popup->setZValue(500);
    win_txt = text(card120_win_popup, QStringLiteral("win_txt"),
                   QRectF(0, L::kWinPopup.height() * 0.42, L::kWinPopup.width(), L::kWinPopup.height() * 0.3), 48,
                   ui::theme::kGold.lighter(125));
    card120_win_popup->setVisible(false);
}

} // namespace games::stepped::c120
