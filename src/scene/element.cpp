/*
 * Draws scene elements and turns pointer input on them into handler calls. paint() hands the
 * current look to a painter function, or copies a picture kept for that look in the pixmap cache;
 * a new size, painter or look count discards those pictures. on() stores a handler and works out
 * again which buttons and hovers the element takes. Mouse events and pressAndClick() both reach
 * the handlers through trigger(). A text field adds its text on top of what the painter drew.
 */
#include "scene/element.h"

#include <QCursor>
#include <QPixmap>
#include <QtMath>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace scene {

Element::Element(QGraphicsItem *parent, const QString &name, QSizeF size) : QGraphicsObject(parent), size_(size)
{
    setObjectName(name);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

Element::~Element()
{
    forgetLookPictures();
}

void Element::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter_)
        return;
    const QRectF r = boundingRect();
    // An empty rectangle is painted directly too, because the scaling below divides by its width
    // and height.
    if (!keepsLookPictures_ || r.isEmpty()) {
        painter_(*painter, r, look_);
        return;
    }
    const QTransform t = painter->deviceTransform();
    // The picture is made at device resolution. hypot() gives the scale along each axis even when
    // the element is rotated: 100 x 50 units at scale 1.5 make 150 x 75 pixels.
    const QSize size(qCeil(r.width() * std::hypot(t.m11(), t.m12())), qCeil(r.height() * std::hypot(t.m21(), t.m22())));
    if (size != lookPictureSize_) {
        forgetLookPictures();
        lookPictureSize_ = size;
    }
    // look_ can be above lookCount_ after setLookCount() lowers the count, so the list is sized
    // for the larger of the two.
    lookPictures_.resize(std::max(lookCount_, look_));
    QPixmapCache::Key &key = lookPictures_[look_ - 1];
    QPixmap picture;
    // The cache may have dropped the picture to make room, so a key from an earlier paint can
    // miss; the look is then painted again under a new key.
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.scale(size.width() / r.width(), size.height() / r.height());
        painter_(p, r, look_);
        p.end();
        key = QPixmapCache::insert(picture);
    }
    painter->drawPixmap(r, picture, QRectF(picture.rect()));
}

void Element::setKeepsLookPictures(bool keep)
{
    keepsLookPictures_ = keep;
    forgetLookPictures();
}

void Element::forgetLookPictures()
{
    for (const QPixmapCache::Key &key : lookPictures_)
        QPixmapCache::remove(key);
    lookPictures_.clear();
}

void Element::setLookCount(int count)
{
    lookCount_ = count;
    forgetLookPictures();
}

void Element::setSize(QSizeF size)
{
    if (size == size_)
        return;
    // Must come before size_ changes: boundingRect() reads size_, and the scene still needs the
    // old area to repaint it.
    prepareGeometryChange();
    size_ = size;
    forgetLookPictures();
}

void Element::setPainter(Painter painter)
{
    painter_ = std::move(painter);
    forgetLookPictures();
    update();
}

void Element::setLook(int look)
{
    // A look out of range falls back to the first: with 3 looks, both 0 and 4 show look 1.
    if (look < 1 || look > lookCount_)
        look = 1;
    if (look == look_)
        return;
    look_ = look;
    update();
}

double Element::normalizeAngle(double degrees)
{
    // fmod() keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -190 becomes 170 and 540 becomes 180.
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0)
        a -= 360.0;
    else if (a < -180.0)
        a += 360.0;
    return a;
}

void Element::setAngle(double degrees)
{
    // The pivot is the centre at this moment; a later setSize() does not move it.
    setTransformOriginPoint(boundingRect().center());
    setRotation(normalizeAngle(degrees));
}

void Element::on(Event event, Handler handler)
{
    handlers_[static_cast<int>(event)] = std::move(handler);
    updateInteractive();
}

void Element::trigger(Event event)
{
    // Runs a copy, so a handler may replace or remove itself through on() or off() while it is
    // running.
    if (Handler h = handlers_[static_cast<int>(event)])
        h();
}

void Element::pressAndClick()
{
    trigger(Event::Press);
    trigger(Event::Release);
    trigger(Event::Click);
}

void Element::updateInteractive()
{
    const bool left = has(Event::Press) || has(Event::Release) || has(Event::Click);
    const bool right = has(Event::RightPress);
    Qt::MouseButtons buttons;
    if (left)
        buttons |= Qt::LeftButton;
    if (right)
        buttons |= Qt::RightButton;
    setAcceptedMouseButtons(buttons);
    setAcceptHoverEvents(has(Event::Enter) || has(Event::Leave) || left);
    if (left)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void Element::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        trigger(Event::RightPress);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Accepting makes this element the mouse grabber, so the release arrives here even when the
    // pointer has left it.
    event->accept();
    leftDown_ = true;
    trigger(Event::Press);
}

void Element::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !leftDown_)
        return;
    leftDown_ = false;
    // Measured before the Release handler runs, since that handler may move or resize the element.
    const bool inside = boundingRect().contains(event->pos());
    trigger(Event::Release);
    if (inside)
        trigger(Event::Click);
}

void Element::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    trigger(Event::Enter);
}

void Element::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    trigger(Event::Leave);
}

void Element::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->accept(); // no context menu anywhere
}

TextField::TextField(QGraphicsItem *parent, const QString &name, QSizeF size) : Element(parent, name, size)
{
    font_.setFamily(QStringLiteral("DejaVu Sans"));
    font_.setPixelSize(18);
}

void TextField::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

// Setting what a field already has repaints nothing.
void TextField::setColor(QColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TextField::setFont(const QFont &font)
{
    if (font == font_)
        return;
    font_ = font;
    update();
}

void TextField::setAlignment(Qt::Alignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void TextField::setWordWrap(bool wrap)
{
    if (wrap == wordWrap_)
        return;
    wordWrap_ = wrap;
    update();
}

void TextField::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Element::paint(painter, option, widget);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font_);
    painter->setPen(color_);
    QTextOption opt(alignment_);
    opt.setWrapMode(wordWrap_ ? QTextOption::WordWrap : QTextOption::NoWrap);
    painter->drawText(boundingRect(), text_, opt); // drawText never interprets markup
}

Element *find(QGraphicsItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    // Items that are not elements cannot match, but their children are still searched. The search
    // goes depth first, so the first of several equal names wins.
    if (auto *e = dynamic_cast<Element *>(root->toGraphicsObject()); e && e->objectName() == name)
        return e;
    for (QGraphicsItem *child : root->childItems()) {
        if (Element *hit = find(child, name))
            return hit;
    }
    return nullptr;
}

} // namespace scene
