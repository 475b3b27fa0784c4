#pragma once

#include "scene/element.h"

namespace scene {
class InputField;
class TextField;
} // namespace scene

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

// The one look of every screen: colours, fonts and the painters of the common pictures.
namespace ui::theme {

inline const QColor kNight{0x0b, 0x10, 0x2a};
inline const QColor kDeep{0x1b, 0x1f, 0x4b};
inline const QColor kGold{0xf5, 0xc2, 0x42};
inline const QColor kGoldDark{0xb3, 0x83, 0x1c};
inline const QColor kCrimson{0xc0, 0x1f, 0x3a};
inline const QColor kEmerald{0x1f, 0x9d, 0x6b};
inline const QColor kIvory{0xf7, 0xf1, 0xe3};
inline const QColor kMuted{0x8a, 0x8f, 0xb0};

QFont font(int pixelSize, bool bold = false);

// The colour with this alpha (0..255).
inline QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}
// A point at `degrees` clockwise from 12 o'clock, `radius` from the centre.
QPointF polar(QPointF centre, qreal radius, double degrees);
// An element of class E (a plain one by default) in parent at `at`, drawn by painter, with
// `looks` looks.
template <class E = scene::Element>
E *add(scene::Element &parent, const QString &name, const QRectF &at, scene::Element::Painter painter, int looks = 1)
{
    auto *e = new E(&parent, name, at.size());
    e->setPos(at.topLeft());
    e->setPainter(std::move(painter));
    e->setLookCount(looks);
    return e;
}

// The screen background: a deep gradient with a soft spotlight.
scene::Element::Painter backdropPainter();
// The backdrop with faint wheels and sparkles behind the login screen and the lobby.
scene::Element::Painter ornateBackdropPainter();
// A rounded panel with a gold rim.
scene::Element::Painter panelPainter(QColor fill = kDeep);
// A raised card: a soft shadow in a margin of `shadow` units around a gold-rimmed panel.
scene::Element::Painter cardPainter(qreal shadow = 18, QColor fill = kDeep);
// A push button: look 1 enabled, look 2 disabled; the label is drawn centred.
scene::Element::Painter buttonPainter(const QString &label, QColor fill = kCrimson);
// A round close control with a cross.
scene::Element::Painter closeButtonPainter();
// The main action of a screen: a gold button with dark lettering; look 2 disabled.
scene::Element::Painter primaryButtonPainter(const QString &label);
// The update offer: a download sign, a title and a line below it.
scene::Element::Painter updatePainter(const QString &title, const QString &line);
// The balance plate with a coin at its right end.
scene::Element::Painter balanceChipPainter();
// A dimmed screen with a raised card at `card` (in the element's units).
scene::Element::Painter dimmedCardPainter(const QRectF &card, qreal shadow = 18);
// A round control with a cross (closing, quitting); the label, if any, goes beside it.
scene::Element::Painter closePainter(const QString &label = {});
// A check box with its label: look 1 off, look 2 on.
scene::Element::Painter togglePainter(const QString &label);
// The well behind a text input.
scene::Element::Painter inputWellPainter();
// The strip across the top of a screen with a gold line under it.
scene::Element::Painter topBarPainter();
// A message banner with a gold tag at its left end.
scene::Element::Painter bannerPainter(const QString &tag);
// The product's word mark with its wheel emblem, centred in the rectangle.
scene::Element::Painter logoPainter();

// A text line placed in parent at rect, in the theme's font.
scene::TextField *label(QGraphicsItem *parent, const QString &name, const QRectF &rect, const QString &text,
                        int pixelSize, QColor colour = kIvory, bool bold = false,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A text input in a well at rect; masked inputs show dots for what is typed.
scene::InputField *input(QGraphicsItem *parent, const QString &name, const QRectF &rect, const QString &placeholder,
                         bool masked = false);

// The pictures of the lobby's game tiles.
enum class GameArt { ThreeWheels, TwoWheels, CardWheel, TwelveCards, FourWheels, Crash, Zodiac, Pictures };
// A game tile: its picture, the title and a line below; look 2 disabled.
scene::Element::Painter gameTilePainter(GameArt art, const QString &title, const QString &line);

} // namespace ui::theme
