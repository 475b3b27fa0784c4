#include "scene/view.h"

#include "scene/element.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace scene {

namespace {
// Room in the pixmap cache for this many views' worth of cached pictures: a screen's backdrop,
// table and panels come to about two, and the screens left behind age out.
constexpr int kCachedViews = 6;
} // namespace

Stage::Stage(QObject *parent) : QGraphicsScene(0, 0, kDesignWidth, kDesignHeight, parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
    setBackgroundBrush(Qt::black);
}

StageView::StageView(Stage *stage, QWidget *parent) : QGraphicsView(stage, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Only what changed is repainted, which needs every element to paint inside its bounding rect.
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setContextMenuPolicy(Qt::NoContextMenu);
    setSceneRect(0, 0, kDesignWidth, kDesignHeight);
    setFocusPolicy(Qt::StrongFocus);
    resize(kDesignWidth, kDesignHeight);
}

void StageView::goFullScreen()
{
    if (!isFullScreen())
        showFullScreen();
    activateWindow();
    setFocus();
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void StageView::fit()
{
    const QSize vp = viewport()->size();
    setTransform(QTransform::fromScale(vp.width() / double(kDesignWidth), vp.height() / double(kDesignHeight)));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    const qint64 viewKb = qint64(vp.width()) * vp.height() * 4 / 1024;
    QPixmapCache::setCacheLimit(int(std::max<qint64>(QPixmapCache::cacheLimit(), kCachedViews * viewKb)));
    sizeItemCaches();
}

void StageView::sizeItemCaches()
{
    if (!scene())
        return;
    const qreal s = std::max(transform().m11(), transform().m22()) * devicePixelRatioF();
    for (QGraphicsItem *item : scene()->items()) {
        if (item->cacheMode() != QGraphicsItem::ItemCoordinateCache)
            continue;
        const QSizeF size = item->boundingRect().size() * s;
        item->setCacheMode(QGraphicsItem::ItemCoordinateCache,
                           QSize(qCeil(size.width()), qCeil(size.height())).expandedTo(QSize(1, 1)));
    }
}

void StageView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void KeyTrap::install()
{
    static KeyTrap *trap = nullptr;
    if (!trap) {
        trap = new KeyTrap(qApp);
        qApp->installEventFilter(trap);
    }
}

namespace {
// The text input that has the keyboard: a plain one, or one inside the scene of a view.
QLineEdit *focusedTextInput(QObject *receiver)
{
    if (auto *edit = qobject_cast<QLineEdit *>(receiver); edit && edit->hasFocus())
        return edit;
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        return edit;
    auto *view = qobject_cast<QGraphicsView *>(focus);
    if (!view || !view->scene())
        return nullptr;
    auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(view->scene()->focusItem());
    if (!proxy || !proxy->widget())
        return nullptr;
    QWidget *inner = proxy->widget()->focusWidget() ? proxy->widget()->focusWidget() : proxy->widget();
    return qobject_cast<QLineEdit *>(inner);
}
} // namespace

bool KeyTrap::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (!focusedTextInput(watched)) {
        event->accept();
        return true;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim the key for the text input so that no shortcut acts on it.
        event->accept();
        return false;
    }
    // Only the text input itself (or its proxy on the way to it) sees the key; keys that would
    // move focus or act elsewhere do nothing.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return true;
    return false;
}

} // namespace scene
