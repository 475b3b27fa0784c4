// Every state of the screenshot tool pressed through with real pointer events: each visible
// element with a press or click handler takes a real press at its centre (the press reaches it
// or one of its children), unless a popup that swallows presses lies over it; a layer under the
// whole screen is reached somewhere. The close control of every game screen is among them.
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"
#include "support/game_player.h"
#include "support/screen_states.h"
#include "ui/calendar.h"

#include <QGraphicsScene>
#include <QtTest>

using scene::Element;
using scene::Event;

namespace {

bool armed(const Element &e)
{
    return e.has(Event::Press) || e.has(Event::Click);
}

// The visible elements with a press or click handler below item.
void collect(QGraphicsItem *item, std::vector<Element *> &out)
{
    if (!item->isVisible())
        return;
    if (auto *e = dynamic_cast<Element *>(item->toGraphicsObject()); e && armed(*e))
        out.push_back(e);
    for (QGraphicsItem *child : item->childItems())
        collect(child, out);
}

// What lies under a popup is covered: a panel that takes presses without handling them, or a
// date picker. The popup that the press reached, itself or through a control on it; null when
// there is none.
const QGraphicsItem *popupOf(const QGraphicsItem *item)
{
    for (; item; item = item->parentItem()) {
        const auto *e = dynamic_cast<const Element *>(item->toGraphicsObject());
        if (dynamic_cast<const ui::Calendar *>(e))
            return item;
        if (e && e->acceptedMouseButtons() != Qt::NoButton && !armed(*e) && !e->has(Event::RightPress)
            && !e->has(Event::Release))
            return item;
    }
    return nullptr;
}

// The press aimed at e went to a popup that e is not part of.
bool coveredByPopup(const QGraphicsItem *reached, const Element &e)
{
    const QGraphicsItem *popup = popupOf(reached);
    return popup && !popup->isAncestorOf(&e);
}

QString nameOf(const QGraphicsItem *item)
{
    QStringList path;
    for (; item; item = item->parentItem()) {
        const QGraphicsObject *o = item->toGraphicsObject();
        path.prepend(o && !o->objectName().isEmpty() ? o->objectName() : QStringLiteral("?"));
    }
    return path.isEmpty() ? QStringLiteral("nothing") : path.join(QLatin1Char('/'));
}

bool within(const QGraphicsItem *reached, const Element &e)
{
    return reached && (reached == &e || e.isAncestorOf(reached));
}

} // namespace

class ReachabilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlIsReached_data();
    void everyControlIsReached();
};

void ReachabilityTest::everyControlIsReached_data()
{
    QTest::addColumn<int>("state");
    for (std::size_t i = 0; i < screenStates().size(); ++i)
        QTest::newRow(qPrintable(screenStates()[i].name)) << int(i);
}

void ReachabilityTest::everyControlIsReached()
{
    QFETCH(int, state);
    ClientFixture f;
    QVERIFY(screenStates()[state].prepare(f));
    QVERIFY(f.settle());

    std::vector<Element *> controls;
    for (QGraphicsItem *item : f.client->stage().items())
        if (!item->parentItem())
            collect(item, controls);
    QVERIFY(!controls.empty());

    QStringList unreached;
    for (Element *e : controls) {
        QGraphicsItem *reached = f.reachedAt(f.centreOf(*e));
        if (within(reached, *e) || coveredByPopup(reached, *e))
            continue;
        if (e->size() == QSizeF(scene::kDesignWidth, scene::kDesignHeight)) {
            // A layer under the whole screen takes what reaches nothing else: somewhere is free.
            bool somewhere = false;
            for (int y = 4; y < scene::kDesignHeight && !somewhere; y += 24)
                for (int x = 4; x < scene::kDesignWidth && !somewhere; x += 24)
                    somewhere = within(f.reachedAt(QPoint(x, y)), *e);
            if (somewhere)
                continue;
        }
        unreached << QStringLiteral("%1 (the press reached %2)").arg(nameOf(e), nameOf(reached));
    }
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral("; "))));

    // A game screen's close control is armed and visible, so it is among the controls pressed.
    for (const GameRow &row : gameRows()) {
        if (!f.client->showing(row.screen))
            continue;
        Element *close = scene::find(&f.client->screenRoot(row.screen), row.close);
        QVERIFY2(close && std::find(controls.begin(), controls.end(), close) != controls.end(),
                 qPrintable(row.close + QStringLiteral(" is not armed and shown")));
    }
}

QTEST_MAIN(ReachabilityTest)
#include "tst_reachability.moc"
