#pragma once

// What the view benchmarks share: a real StageView over a client's stage that counts its
// repaints, the area they cover and their cost; event pumping that lets the scene and the view
// do their deferred work; the processor time of the process; and the names of elements and of
// the clock's per-step callbacks.
#include "platform/clock.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QPaintEvent>
#include <QRegion>

#include <cxxabi.h>
#include <ctime>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace bench {

// The stage shown on a real view of the design size, with its repaints metered.
class MeteredView : public scene::StageView {
public:
    explicit MeteredView(scene::Stage *stage) : scene::StageView(stage) { }

    struct Meter {
        int repaints = 0;
        double pixels = 0;  // the area of the repainted regions, in device pixels
        double paintMs = 0; // time spent in the view's paint
    };
    Meter meter;
    void resetMeter() { meter = {}; }
    double viewportPixels() const { return double(viewport()->width()) * viewport()->height(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QElapsedTimer t;
        t.start();
        scene::StageView::paintEvent(event);
        meter.paintMs += t.nsecsElapsed() / 1e6;
        ++meter.repaints;
        for (const QRect &r : event->region())
            meter.pixels += double(r.width()) * r.height();
    }
};

// Lets the scene process its dirty items and the view paint what they exposed.
inline void pump()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Processor time of the process (Qt paints large areas on pooled threads too), in ms.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The path of instance names from the screen down to an element; an unnamed element shows as
// its class below its nearest named ancestor.
inline QString elementName(const QGraphicsItem *item)
{
    QStringList parts;
    for (const QGraphicsItem *i = item; i; i = i->parentItem()) {
        const QGraphicsObject *o = const_cast<QGraphicsItem *>(i)->toGraphicsObject();
        const QString name = o ? o->objectName() : QString();
        if (!name.isEmpty())
            parts.prepend(name);
        else if (i == item)
            parts.prepend(QStringLiteral("(%1)").arg(o ? QString::fromLatin1(o->metaObject()->className())
                                                       : QStringLiteral("item")));
    }
    return parts.join(u'/');
}

inline QString demangled(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// The name of each per-step callback: the element it animates, else the code that hooked it.
inline QString stepSourceName(const platform::Clock::StepSource &s, const std::map<const void *, QString> &elements)
{
    const QString code = demangled(*s.type);
    if (auto it = elements.find(s.owner); it != elements.end())
        return it->second + QStringLiteral(" [") + code + u']';
    return code;
}

// Every element of the stage by its address, for naming step owners.
inline std::map<const void *, QString> elementNames(scene::Stage &stage)
{
    std::map<const void *, QString> names;
    for (QGraphicsItem *item : stage.items()) {
        if (auto *e = dynamic_cast<scene::Element *>(item->toGraphicsObject()))
            names.emplace(static_cast<const void *>(e), elementName(e));
    }
    return names;
}

// What an element shows, to tell which elements changed between two moments.
struct ElementState {
    bool visible = false;
    int look = 0;
    QPointF pos;
    qreal rotation = 0, scale = 0, opacity = 0, z = 0;
    QSizeF size;
    QString text;
    QRgb color = 0;
    bool operator==(const ElementState &) const = default;
};

inline std::map<const scene::Element *, ElementState> snapshot(scene::Stage &stage)
{
    std::map<const scene::Element *, ElementState> states;
    for (QGraphicsItem *item : stage.items()) {
        auto *e = dynamic_cast<scene::Element *>(item->toGraphicsObject());
        if (!e)
            continue;
        ElementState s{e->isVisible(), e->look(), e->pos(), e->rotation(), e->scale(), e->opacity(), e->zValue(),
                       e->size(),      {},        0};
        if (auto *t = dynamic_cast<scene::TextField *>(e)) {
            s.text = t->text();
            s.color = t->color().rgba();
        }
        states.emplace(e, s);
    }
    return states;
}

} // namespace bench
