/*
 * Draws the frame that the game screens share and keeps pointers to the parts that change later.
 * The painter functions at the top return closures that hold their caption or colours, and build
 * hangs them on elements placed at fixed coordinates. The text fields come back null when their
 * name is empty, so fill and setCountdown check before writing. build has to run first, since
 * until then the pointers are null and those calls change nothing. A separate recursive function
 * turns on picture caching for a whole tree apart from its moving branches.
 */
#include "games/game_screen.h"

#include "ui/theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace games {

namespace {

// A caption in small capitals above a panel's value.
scene::Element::Painter captionPanel(const QString &caption, QColor accent)
{
    // The base panel painter is made once and captured, so each repaint reuses it and then sets
    // the caption on top.
    return [caption, accent, panel = ui::theme::panelPainter()](QPainter &p, const QRectF &r, int look) {
        panel(p, r, look);
        p.setPen(accent.lighter(130));
        QFont f = ui::theme::font(13, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        p.setFont(f);
        p.drawText(r.adjusted(18, 10, -18, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    };
}

// The dial behind the seconds left: a dark disc, a gold rim and the game's accent inside it.
scene::Element::Painter dialPainter(QColor accent)
{
    return [accent](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = r.adjusted(6, 6, -6, -6);
        QRadialGradient g(disc.center(), disc.width() / 2);
        g.setColorAt(0, ui::theme::kDeep.lighter(140));
        g.setColorAt(1, ui::theme::kNight);
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 5));
        p.drawEllipse(disc);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(accent, 3, Qt::DotLine));
        p.drawEllipse(disc.adjusted(16, 16, -16, -16));
        p.setPen(ui::theme::kMuted);
        QFont f = ui::theme::font(14, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(f);
        // On the 250 pixel dial the disc is 238 high, so the caption starts about 168 down, just
        // where the countdown's box ends at 170.
        p.drawText(disc.adjusted(0, disc.height() * 0.68, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("SECONDS"));
    };
}

// The table where the board lies: felt in the game's accent with a gold inlay, a ring and the
// game's name set into it.
scene::Element::Painter tablePainter(const QString &title, QColor accent)
{
    return [title, accent](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(r.center(), r.width() * 0.6);
        g.setColorAt(0, accent.darker(170));
        g.setColorAt(1, accent.darker(320));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGoldDark, 3));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 28, 28);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(245, 194, 66, 70), 1.5));
        p.drawRoundedRect(r.adjusted(16, 16, -16, -16), 20, 20);
        // The shorter side sets the ring: on the 980 by 626 table the radius is about 225, which
        // keeps the circle inside the felt.
        const qreal radius = std::min(r.width(), r.height()) * 0.36;
        p.setPen(QPen(QColor(245, 194, 66, 50), 10));
        p.drawEllipse(r.center(), radius, radius);
        p.setPen(QPen(QColor(245, 194, 66, 80), 1.5, Qt::DashLine));
        p.drawEllipse(r.center(), radius - 18, radius - 18);
        // The name fits inside the ring.
        QFont f = ui::theme::font(54, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        // The capitals are measured because they are what gets drawn, and they are wider than the
        // title as given. With a radius of 225 the limit is about 361 pixels. The size drops by
        // two until the name fits or reaches 24, so a very long title may still be wider than the
        // limit.
        while (f.pixelSize() > 24 && QFontMetricsF(f).horizontalAdvance(title.toUpper()) > radius * 1.6)
            f.setPixelSize(f.pixelSize() - 2);
        p.setFont(f);
        p.setPen(QColor(245, 194, 66, 95));
        p.drawText(r, Qt::AlignCenter, title.toUpper());
    };
}

// The close control: a round button with a cross.
scene::Element::Painter closePainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = r.adjusted(2, 2, -2, -2);
        QRadialGradient g(disc.center(), disc.width() / 2);
        g.setColorAt(0, ui::theme::kCrimson.lighter(130));
        g.setColorAt(1, ui::theme::kCrimson.darker(140));
        p.setBrush(g);
        p.setPen(QPen(ui::theme::kGold, 2));
        p.drawEllipse(disc);
        p.setPen(QPen(ui::theme::kIvory, 4, Qt::SolidLine, Qt::RoundCap));
        const qreal k = disc.width() * 0.28;
        const QPointF c = disc.center();
        // The two strokes reach 0.28 of the disc's width from its centre; on a 64 pixel button the
        // disc is 60 wide, so k is 16.8.
        p.drawLine(c + QPointF(-k, -k), c + QPointF(k, k));
        p.drawLine(c + QPointF(-k, k), c + QPointF(k, -k));
    };
}

scene::TextField *text(scene::Element *parent, const QString &name, QRectF at, int size, bool bold, QColor color,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    // An empty name means the game has no such field; callers must expect null.
    if (name.isEmpty())
        return nullptr;
    auto *t = new scene::TextField(parent, name, at.size());
    t->setPos(at.topLeft());
    t->setFont(ui::theme::font(size, bold));
    t->setColor(color);
    t->setAlignment(align);
    return t;
}

// The rectangle is in the parent's coordinates: its corner becomes the position and its size the
// element's own area, so children are placed from the panel's top left.
scene::Element *panel(scene::Element *parent, QRectF at, scene::Element::Painter painter)
{
    auto *e = new scene::Element(parent, {}, at.size());
    e->setPos(at.topLeft());
    e->setPainter(std::move(painter));
    // Panels stay as they are: each keeps its picture, so a change above it redraws little.
    e->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    return e;
}

} // namespace

void GameScreen::build(scene::Element &root, const QString &title, QColor accent, const ScreenNames &names)
{
    root.setPainter(ui::theme::backdropPainter());
    root.setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    auto *header = panel(&root, QRectF(20, 16, 1326, 92), ui::theme::panelPainter());
    // This name is fixed and not empty, so a field always comes back and setText can be chained;
    // the fields named by the game may be null.
    text(header, QStringLiteral("game_title"), QRectF(28, 8, 700, 46), 32, true, ui::theme::kGold)->setText(title);
    player = text(header, names.player, QRectF(30, 54, 700, 28), 18, false, ui::theme::kIvory);
    // The balance panel is drawn whatever the name is; an empty one leaves out only the number.
    auto *purse = panel(header, QRectF(930, 14, 290, 64), captionPanel(QStringLiteral("BALANCE"), accent));
    balance = text(purse, names.balance, QRectF(18, 22, 254, 38), 26, true, ui::theme::kIvory,
                   Qt::AlignRight | Qt::AlignVCenter);

    // Created after the header, so it lies above it. The balance panel ends at 1240 across the
    // screen and this starts at 1262, so they do not overlap.
    close = new scene::Element(&root, names.close, QSizeF(64, 64));
    close->setPos(1262, 30);
    close->setPainter(closePainter());

    panel(&root, QRectF(20, 126, 980, 626), tablePainter(title, accent));

    auto *dial = panel(&root, QRectF(1058, 126, 250, 250), dialPainter(accent));
    countdown = text(dial, names.countdown, QRectF(25, 60, 200, 110), 64, true, ui::theme::kGold, Qt::AlignCenter);
    // The info panels stack below the dial, as many as the game has.
    qreal y = 396;
    // y moves on only when a panel is really built, so a missing one leaves no gap. With both
    // names the panels start at 396 and 506, 14 pixels apart; with only the draw time, it takes
    // 396.
    auto infoPanel = [&](const QString &caption, const QString &name) -> scene::TextField * {
        if (name.isEmpty())
            return nullptr;
        auto *box = panel(&root, QRectF(1020, y, 326, 96), captionPanel(caption, accent));
        y += 110;
        return text(box, name, QRectF(18, 34, 290, 48), 26, true, ui::theme::kIvory);
    };
    drawNumber = infoPanel(QStringLiteral("DRAW"), names.drawNumber);
    drawTime = infoPanel(QStringLiteral("NEXT DRAW"), names.drawTime);
}

void GameScreen::fill(const QString &playerLine, const QString &drawNumberText, const QString &drawTimeText,
                      double balanceAmount)
{
    set(player, playerLine);
    set(drawNumber, drawNumberText);
    set(drawTime, drawTimeText);
    set(balance, QString::number(balanceAmount, 'f', 2));
}

void GameScreen::setCountdown(const QString &text)
{
    if (!countdown)
        return;
    // The face is chosen anew for each text, since the one before may have had another length:
    // "45" gets 64, while "00 : 45" with its seven characters gets 40.
    countdown->setFont(ui::theme::font(text.size() <= 3 ? 64 : 40, true));
    countdown->setText(text);
}

void cacheStillPictures(QGraphicsItem *root, const std::vector<const QGraphicsItem *> &moving)
{
    // Returning before the children are visited leaves the moving item's whole branch with the
    // cache modes it already had; nothing is switched off here.
    if (std::find(moving.begin(), moving.end(), root) != moving.end())
        return;
    root->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // Qt caches an item's picture apart from its children's, so a still parent can keep its own
    // while a child below it moves.
    for (QGraphicsItem *child : root->childItems())
        cacheStillPictures(child, moving);
}

void GameScreen::set(scene::TextField *field, const QString &text)
{
    if (field)
        field->setText(text);
}

} // namespace games
