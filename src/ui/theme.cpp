#include "ui/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace theme {

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

scene::Element::Painter backdropPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kDeep);
        g.setColorAt(1, kNight);
        p.fillRect(r, g);
        QRadialGradient spot(QPointF(r.center().x(), r.top() + r.height() * 0.25), r.width() * 0.55);
        spot.setColorAt(0, QColor(255, 255, 255, 38));
        spot.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, spot);
    };
}

scene::Element::Painter panelPainter(QColor fill)
{
    return [fill](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(125));
        g.setColorAt(1, fill.darker(130));
        p.setBrush(g);
        p.setPen(QPen(kGold, 2));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 14, 14);
    };
}

scene::Element::Painter buttonPainter(const QString &label, QColor fill)
{
    return [label, fill](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool enabled = look != 2;
        const QColor base = enabled ? fill : QColor(0x55, 0x58, 0x70);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, base.lighter(140));
        g.setColorAt(0.5, base);
        g.setColorAt(1, base.darker(150));
        p.setBrush(g);
        p.setPen(QPen(enabled ? kGold : kMuted, 2));
        const qreal radius = std::min(r.height() / 2, 16.0);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
        p.setPen(enabled ? kIvory : kMuted.lighter(120));
        p.setFont(font(static_cast<int>(std::clamp(r.height() * 0.42, 11.0, 24.0)), true));
        p.drawText(r, Qt::AlignCenter, label);
    };
}

} // namespace theme
