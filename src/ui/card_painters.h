#pragma once

#include "scene/element.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace ui {

// The pictures of the card board (screen 6): pair cells, single cards, the group controls, the
// history tiles, the countdown dial, the win pop-up and the spin and bonus animations.
namespace theme {

// The colour of an andar family: A codes emerald, B codes crimson, as on the code wheel.
QColor familyColour(QChar family);

// A pair cell: look 1 an empty tile rimmed in its family's colour, look 2 staked (lit tile, gold
// rim, stake chip in cellChipRect).
scene::Element::Painter pairCellPainter(QColor family);

// A single card cell: look 1 the court card's face above a caption strip, look 2 the face lifted
// with a gold halo and a stake chip across its foot.
inline constexpr qreal kSingleCaption = 14;
scene::Element::Painter singleCardPainter(const QString &card);
QRectF singleFaceRect(const QRectF &cell);
QRectF singleChipRect(const QRectF &cell);
QRectF singleCaptionRect(const QRectF &cell);

// What a group control shows besides its label.
enum class GroupArt {
    Card,   // a small court card (one card, every code)
    Half,   // a thin bar with the family letter (one card, one family)
    Code,   // a tag with the andar code pointing along its row
    Family, // a tall bar down the family's rows
    Button, // a pill with a label (suits, ranks, colours)
};
// A group control: look 1 idle, look 2 staked (lit, with its shown value in groupChipRect).
scene::Element::Painter groupPainter(GroupArt art, const QString &label, QColor accent);
QRectF groupChipRect(GroupArt art, const QRectF &r);

// A history tile: looks 1..10 name the andar code of the draw (A1..B5) in its family's colour;
// the card and the time are child texts.
scene::Element::Painter historyTilePainter();

// The countdown dial: a dark disc in a gold rim with "SECONDS" under the digits.
scene::Element::Painter countdownDialPainter();

// The win pop-up, played from look 2 to look kWinPopupLooks: a burst that grows into a gold
// plaque; look 1 is the plaque at rest.
inline constexpr int kWinPopupLooks = 18;
scene::Element::Painter winPopupPainter();

// The running-wheel animation: a ring of sparks around the wheels, looks 1..kSpinGlowLooks turn it.
inline constexpr int kSpinGlowLooks = 12;
scene::Element::Painter spinGlowPainter();

// A bonus burst: look 1 draws nothing, looks 2..kBonusBurstLooks grow a star to its full size.
inline constexpr int kBonusBurstLooks = 16;
scene::Element::Painter bonusBurstPainter(QColor colour);

// A text field that shows a court card's face when its text names one ("JC", "QH", ...), and
// the text itself otherwise.
class CardFaceText : public scene::TextField {
    Q_OBJECT
public:
    using scene::TextField::TextField;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // True for a rank J, Q or K followed by a suit C, D, S or H.
    static bool namesCard(const QString &text);
};

} // namespace theme

// The card text of a 12-card code (10 x suit + rank): the rank letter J, Q or K of its last
// digit, a blank, the suit letter H, S, D or C of its tens; a digit that names none gives no
// letter ("J H" for 11).
QString dz_findWinCard(int code);

} // namespace ui
