#pragma once

#include "scene/element.h"
#include "ui/theme.h"

#include <QColor>
#include <QPainter>
#include <QString>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

// The pictures of the stepped-wheel games: turning wheel rings, the frame around them, the
// pointer, the markers and the centre piece. A ring is drawn unturned; its element's rotation
// turns it, and the pointer stands at 12 o'clock. Each painter draws a look once per size into
// an image and afterwards only draws that image, so a turning wheel costs one image draw a step.
// Looks are numbered from 1; the element's look count must admit the looks it is given.
namespace ui::theme {

// One sector of a wheel: its label, its fill and the angle of its centre on the unturned wheel
// (degrees clockwise from 12 o'clock).
struct WheelSector {
    int index = 0; // the index of the drawn value (digit, card or code) it shows
    QString label;
    double angle = 0;
    QColor fill;
};

// The sectors of a ring, ordered clockwise. Each value's sector is placed so that the wheel
// turned by that value's rest angle shows it under the pointer: pictures and landings come from
// the same table.
struct WheelFace {
    enum class Style { Text, Cards };
    std::vector<WheelSector> sectors;
    Style style = Style::Text;
};

// Ten digits 0..9 by their rest angles, neighbouring sectors in alternating fills.
WheelFace digitWheelFace(std::span<const double> restAngles, QColor fill = kCrimson, QColor alternate = kDeep);
// Court cards ("JC", "QH", ...) by their rest angles, drawn as card faces.
WheelFace cardWheelFace(std::span<const double> restAngles, std::span<const QStringView> cards);
// Codes of two families ("A1".."A5", "B1".."B5") by their rest angles, each family in its own colour.
WheelFace codeWheelFace(std::span<const double> restAngles, std::span<const QStringView> codes);

// The index of the sector under the pointer when the ring is turned by `degrees`.
int sectorUnderPointer(const WheelFace &face, double degrees);

// A ring of sectors between innerFraction x radius and the radius of the element's square.
scene::Element::Painter wheelRingPainter(WheelFace face, qreal innerFraction);
// The fixed frame around the rings: a dark channel with a gold rim and a crown of lights;
// look 2 lights the alternate bulbs (a spin in progress).
scene::Element::Painter wheelFramePainter(int bulbs = 24);
// The fixed pointer at 12 o'clock: a gold arrowhead pointing down into the rings.
scene::Element::Painter wheelPointerPainter();
// The pointer highlight shown around the pointer once the wheels have landed.
scene::Element::Painter pointerGlowPainter();
// A marker tag that carries the landed value (its text is a child field); notch pointing down.
scene::Element::Painter markerPainter(QColor fill = QColor(0x1f, 0x5f, 0xd1));
// The centre piece: look 1 plain, look n >= 2 lit with the bonus multiplier n followed by
// `suffix` ("2X"). With `emblem` the plain look carries a star; without it the middle stays
// free for a text placed over the piece.
scene::Element::Painter centrePiecePainter(const QString &suffix, bool emblem = true);
// A centre badge with looks 1 plain (star) and 2 result (lit, middle free for the result text).
scene::Element::Painter resultBadgePainter();
// A bonus rosette: look 1 draws nothing, look n >= 2 shows n followed by `suffix`.
scene::Element::Painter bonusRosettePainter(const QString &suffix);

// Where the pieces of a set of concentric rings go: the frame of `radius` around `centre`, the
// rings from the outside in (each with the inner fraction its painter takes), the centre piece
// inside the last ring and the pointer over the top of the outer ring.
struct WheelStack {
    QRectF frame;
    std::vector<QRectF> rings;
    std::vector<qreal> innerFractions;
    QRectF hub;
    QRectF pointer;
};
// Ring edges as fractions of the frame radius, from the outer edge of ring 1 to the hub.
inline constexpr std::array<qreal, 4> kThreeRingEdges{0.8, 0.61, 0.44, 0.28};
inline constexpr std::array<qreal, 3> kTwoRingEdges{0.8, 0.575, 0.36};
inline constexpr std::array<qreal, 3> kCardRingEdges{0.8, 0.53, 0.35};
WheelStack wheelStack(QPointF centre, qreal radius, std::span<const qreal> edges);

// A court card face ("JC": rank J, suit clubs) filling `r`, upright.
void drawCourtCard(QPainter &p, const QRectF &r, const QString &card);
// The suit glyph of a card's suit letter (C, D, S, H), and whether it is red.
QString suitGlyph(QChar suit);
bool isRedSuit(QChar suit);

} // namespace ui::theme
