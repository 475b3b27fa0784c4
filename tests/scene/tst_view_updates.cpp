// The view repaints only what changed, at the design size and stretched; an element that keeps
// its look pictures shows the look and painter it has now.
#include "scene/element.h"
#include "scene/view.h"

#include <QPaintEvent>
#include <QtTest>

namespace {

// A view that remembers the areas it repainted.
class RecordingView : public scene::StageView {
public:
    using scene::StageView::StageView;
    // Areas add up over repaints, in viewport coordinates, until a test clears them.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The area is noted before the base class paints; without the base call the view would
        // stay blank.
        painted += event->region();
        scene::StageView::paintEvent(event);
    }
};

scene::Element *addElement(scene::Stage &stage, const QRectF &at)
{
    // The size goes to the element and the place to setPos, so the painter's rectangle moves with
    // the item.
    auto *e = new scene::Element(nullptr, {}, at.size());
    e->setPos(at.topLeft());
    e->setLookCount(2);
    // Each look fills the whole element with its own colour, so a single pixel tells which look
    // was painted.
    e->setPainter([](QPainter &p, const QRectF &r, int look) { p.fillRect(r, look == 1 ? Qt::red : Qt::blue); });
    stage.addItem(e);
    return e;
}

} // namespace

class ViewUpdatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changeRepaintsOnlyItsArea_data();
    void changeRepaintsOnlyItsArea();
    void keptLookPicturesFollowLookAndPainter();
};

void ViewUpdatesTest::changeRepaintsOnlyItsArea_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::newRow("design size") << QSize(scene::kDesignWidth, scene::kDesignHeight);
    QTest::newRow("stretched") << QSize(1920, 1080);
}

void ViewUpdatesTest::changeRepaintsOnlyItsArea()
{
    QFETCH(QSize, viewSize);
    scene::Stage stage;
    // Added first, so it lies beneath the others. It fills the whole stage, and a change above it
    // must not cause all of it to be repainted.
    addElement(stage, QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight)); // a backdrop
    scene::Element *countdown = addElement(stage, QRectF(1100, 200, 120, 60));
    scene::Element *wheel = addElement(stage, QRectF(60, 180, 300, 300));
    RecordingView view(&stage);
    view.resize(viewSize);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The first full paint has to be over, or it would be counted as part of the first change.
    QTRY_VERIFY(!view.painted.isEmpty());

    const auto repaintAfter = [&](const std::function<void()> &change) {
        // Repaints still waiting are handled before the record is cleared, so what follows comes
        // from the change alone.
        QCoreApplication::processEvents();
        view.painted = {};
        change();
        // If nothing is repainted before the wait runs out, the result is empty, and the callers
        // test for that first: an empty region would pass the area checks.
        return QTest::qWaitFor([&] { return !view.painted.isEmpty(); }) ? view.painted : QRegion();
    };
    // The view pads each change by 2 pixels for antialiased edges.
    const auto around = [&](scene::Element *e) {
        // One pixel more than the padding allows for rounding when the scene is stretched.
        return view.mapFromScene(e->sceneBoundingRect()).boundingRect().adjusted(-3, -3, 3, 3);
    };
    const QRegion text = repaintAfter([&] { countdown->setLook(2); });
    QVERIFY(!text.isEmpty());
    QVERIFY2(around(countdown).contains(text.boundingRect()), "a changed look repaints its element only");
    const QRegion turned = repaintAfter([&] { wheel->setAngle(33); });
    QVERIFY(!turned.isEmpty());
    // A square of 300 turned by 33 degrees spans 300 * (cos 33 + sin 33), about 415 units, so the
    // repainted area may reach well beyond the upright square.
    QVERIFY2(around(wheel).adjusted(-70, -70, 70, 70).contains(turned.boundingRect()),
             "a turn repaints round the wheel");
    // The wheel ends at x = 360 and the countdown starts at 1100, so any overlap would mean far
    // too much was repainted.
    QVERIFY(!turned.intersects(around(countdown)));
}

void ViewUpdatesTest::keptLookPicturesFollowLookAndPainter()
{
    scene::Stage stage;
    scene::Element *clip = addElement(stage, QRectF(100, 100, 80, 80));
    clip->setKeepsLookPictures(true);
    scene::StageView view(&stage);
    view.resize(1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto shown = [&] {
        QCoreApplication::processEvents();
        // The point 140, 140 is the middle of the element, well away from edges where colours
        // could blend.
        return QColor(view.grab().toImage().pixel(view.mapFromScene(QPointF(140, 140))));
    };
    QCOMPARE(shown(), QColor(Qt::red));
    clip->setLook(2);
    QCOMPARE(shown(), QColor(Qt::blue));
    // Going back to a look already shown must bring its own picture, not the latest one.
    clip->setLook(1);
    QCOMPARE(shown(), QColor(Qt::red));
    // The look stays 1, for which a red picture may already be kept. Setting a painter has to
    // discard it, or red would still show.
    clip->setPainter([](QPainter &p, const QRectF &r, int) { p.fillRect(r, Qt::green); });
    QCOMPARE(shown(), QColor(Qt::green));
}

QTEST_MAIN(ViewUpdatesTest)
#include "tst_view_updates.moc"
