#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QPixmapCache>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace scene {

// The design area every screen is laid out on.
constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;

enum class Event { Press, Release, Click, Enter, Leave, RightPress };
constexpr int kEventCount = 6;

// A scene element: numbered looks (1-based), visibility, alpha, position, rotation held in
// -180..180, scale and an instance name. Its picture is drawn by a painter given the look.
// Pointer handlers: at most one per event; setting one again replaces it.
class Element : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(int look READ look WRITE setLook)
public:
    using Painter = std::function<void(QPainter &, const QRectF &, int look)>;
    using Handler = std::function<void()>;

    explicit Element(QGraphicsItem *parent = nullptr, const QString &name = {}, QSizeF size = {});
    ~Element() override;

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

    void setSize(QSizeF size);
    QSizeF size() const { return size_; }
    void setPainter(Painter painter);

    int look() const { return look_; }
    void setLook(int look);
    int lookCount() const { return lookCount_; }
    void setLookCount(int count);

    // For an element whose painter draws from its look alone (the frames of an animation): each
    // look's picture, once painted, is kept in the pixmap cache at the scale it was shown at, so
    // showing that look again costs a copy.
    void setKeepsLookPictures(bool keep);

    // Rotation in degrees, always kept in -180..180.
    void setAngle(double degrees);
    double angle() const { return rotation(); }
    static double normalizeAngle(double degrees);

    void setAlpha(double alpha) { setOpacity(alpha); }
    double alpha() const { return opacity(); }

    void on(Event event, Handler handler);
    void off(Event event) { on(event, nullptr); }
    bool has(Event event) const { return static_cast<bool>(handlers_[static_cast<int>(event)]); }
    // Runs the handler of an event as the pointer would (tests and proxies use it).
    void trigger(Event event);
    // A press as the player makes it: press, release and click.
    void pressAndClick();

    // Arms the hand cursor and the events; elements without handlers let presses through.
    void updateInteractive();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    QSizeF size_;
    Painter painter_;
    int look_ = 1;
    int lookCount_ = 1;
    bool leftDown_ = false;
    bool keepsLookPictures_ = false;
    std::vector<QPixmapCache::Key> lookPictures_; // by look, at lookPictureSize_
    QSize lookPictureSize_;
    void forgetLookPictures();
    std::array<Handler, kEventCount> handlers_;
};

// A plain-text field with a colour. Text from outside is never read as rich text. The look and
// the text are Qt properties, so tools outside the client can read the screen.
class TextField : public Element {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TextField(QGraphicsItem *parent = nullptr, const QString &name = {}, QSizeF size = {});

    void setText(const QString &text);
    QString text() const { return text_; }
    void setColor(QColor color);
    void setColor(unsigned rgb) { setColor(QColor::fromRgb(rgb)); }
    QColor color() const { return color_; }
    void setFont(const QFont &font);
    QFont font() const { return font_; }
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    QString text_;
    QColor color_ = Qt::white;
    QFont font_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap_ = false;
};

// Finds the element with an instance name below root (root included), or null.
Element *find(QGraphicsItem *root, const QString &name);
template <class T> T *findAs(QGraphicsItem *root, const QString &name)
{
    return dynamic_cast<T *>(find(root, name));
}

} // namespace scene
