#pragma once

#include "scene/element.h"

#include <QColor>
#include <QFont>
#include <QString>

// The one look of every screen: colours, fonts and the painters of the common pictures.
namespace theme {

inline const QColor kNight{0x0b, 0x10, 0x2a};
inline const QColor kDeep{0x1b, 0x1f, 0x4b};
inline const QColor kGold{0xf5, 0xc2, 0x42};
inline const QColor kGoldDark{0xb3, 0x83, 0x1c};
inline const QColor kCrimson{0xc0, 0x1f, 0x3a};
inline const QColor kEmerald{0x1f, 0x9d, 0x6b};
inline const QColor kIvory{0xf7, 0xf1, 0xe3};
inline const QColor kMuted{0x8a, 0x8f, 0xb0};

QFont font(int pixelSize, bool bold = false);

// The screen background: a deep gradient with a soft spotlight.
scene::Element::Painter backdropPainter();
// A rounded panel with a gold rim.
scene::Element::Painter panelPainter(QColor fill = kDeep);
// A push button: look 1 enabled, look 2 disabled; the label is drawn centred.
scene::Element::Painter buttonPainter(const QString &label, QColor fill = kCrimson);

} // namespace theme
