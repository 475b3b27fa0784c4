/*
 * Shows short texts that rise and fade above the screens. A text is created on the private layer,
 * then handed to rise, which registers a clock step that moves it, asks a predicate whether it is
 * finished, and finally deletes it. An event filter on the stage records the pointer so that
 * callers can place a text where the player pressed.
 */
#include "games/videzurovi/vz_balloons.h"

#include "scene/element.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace games::videzurovi {

// Remembers where the pointer last moved or pressed on the stage.
class PointerTracker : public QObject {
public:
    // Stays false until the first mouse event; until then `at` holds no real position and
    // pointer() uses a centre instead.
    bool known = false;
    QPointF at;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::GraphicsSceneMouseMove:
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseRelease:
            at = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
            known = true;
            break;
        default:
            break;
        }
        // The base filter returns false, so the event still reaches the stage after it has been
        // recorded.
        return QObject::eventFilter(watched, event);
    }
};

namespace {

const QFont &balloonFont()
{
    static const QFont f = ui::theme::font(24, true);
    return f;
}

scene::TextField *textOf(scene::Element &layer, const QString &text, QColor colour, QSizeF &size)
{
    // The box is measured from the text, with 4 extra units of width, and handed back in `size` so
    // that the caller can centre the text or fit a disc round it.
    const QFontMetricsF m(balloonFont());
    size = QSizeF(m.horizontalAdvance(text) + 4, m.height());
    auto *t = new scene::TextField(&layer, QStringLiteral("balloon_text"), size);
    t->setFont(balloonFont());
    t->setColor(colour);
    t->setAlignment(Qt::AlignCenter);
    t->setText(text);
    return t;
}

} // namespace

// The stage must outlive this object: a QGraphicsScene deletes its items, and the destructor
// deletes the layer itself.
Balloons::Balloons(platform::Clock &clock, QGraphicsScene &stage)
    : clock_(clock), tracker_(std::make_unique<PointerTracker>())
{
    layer_ = new scene::Element(nullptr, QStringLiteral("balloon_layer"), QSizeF(0, 0));
    layer_->setZValue(10000);
    stage.addItem(layer_);
    stage.installEventFilter(tracker_.get());
}

Balloons::~Balloons()
{
    // The steps go first because their callbacks hold plain pointers to elements on the layer; one
    // running after the delete would touch freed memory.
    for (platform::CallId id : steps_)
        clock_.removeStep(id);
    delete layer_;
}

void Balloons::rise(std::vector<scene::Element *> parts, std::function<bool()> done)
{
    // The callback needs its own id to unregister, but the id exists only once addStep has
    // returned, so both share it through a pointer.
    auto id = std::make_shared<platform::CallId>(0);
    *id = clock_.addStep([this, id, parts, done] {
        for (scene::Element *e : parts)
            e->moveBy(0, -kRise);
        // The predicate runs once per step, after the move, and also does the fading, so calling
        // it a second time would fade the text twice as fast.
        if (!done())
            return;
        clock_.removeStep(*id);
        steps_.erase(*id);
        for (scene::Element *e : parts)
            delete e;
    });
    steps_.insert(*id);
}

QPointF Balloons::pointer(const scene::Element *near) const
{
    if (near) {
        const QRectF r = near->sceneBoundingRect();
        // A recorded position outside `near` is stale for that element, so the centre of the
        // element is used.
        return tracker_->known && r.contains(tracker_->at) ? tracker_->at : r.center();
    }
    return tracker_->known ? tracker_->at : QPointF(scene::kDesignWidth / 2.0, scene::kDesignHeight / 2.0);
}

void Balloons::stake(const QString &text, QPointF pointer, Kind kind)
{
    QSizeF size;
    scene::TextField *t = textOf(*layer_, text, QColor::fromRgb(0x000000), size);
    // The disc leaves 40 units round the text and is never under 50: a box 34 wide gives a disc of
    // 74.
    const qreal diameter = std::max<qreal>(size.width() + 40, 50);
    static const QStringList small{QStringLiteral("+2"),  QStringLiteral("+5"), QStringLiteral("+10"),
                                   QStringLiteral("+50"), QStringLiteral("-2"), QStringLiteral("-5"),
                                   QStringLiteral("-10"), QStringLiteral("-50")};
    const QPointF centre = pointer - QPointF(30, small.contains(text) ? 30 : 70);
    const QColor outline = kind == Kind::Added ? QColor::fromRgb(0x00FF00) : QColor::fromRgb(0xFF0000);
    auto *disc = new scene::Element(layer_, QStringLiteral("balloon"), QSizeF(diameter, diameter));
    disc->setPainter([outline](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromRgb(0xFFFFFF));
        p.setPen(QPen(outline, 2));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    });
    disc->setPos(centre - QPointF(diameter / 2, diameter / 2));
    t->setPos(centre - QPointF(size.width() / 2, size.height() / 2));
    t->setZValue(1);
    const qreal limit = pointer.y() - kMaxRise;
    // From full opacity the disc fades out in about 34 steps, some 100 units up, well before the
    // height limit ends it.
    rise({disc, t}, [disc, t, limit] {
        disc->setAlpha(disc->alpha() - kDiscFade);
        return disc->alpha() <= 0 || t->y() < limit;
    });
}

void Balloons::message(const QString &text, QPointF pointer)
{
    QSizeF size;
    scene::TextField *t = textOf(*layer_, text, QColor::fromRgb(0xFFFFFF), size);
    t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setPos(pointer);
    const qreal limit = pointer.y() - kMaxRise;
    // The slower fade gives a message about 50 steps, or some 150 units of travel.
    rise({t}, [t, limit] {
        t->setAlpha(t->alpha() - kMessageFade);
        return t->alpha() <= 0 || t->y() < limit;
    });
}

} // namespace games::videzurovi
