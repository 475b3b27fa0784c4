/*
 * Checks the scene's elements, text fields and stretched view, partly by direct calls and partly
 * by events sent to a shown window. Tests that need a window build a stage first and the view on
 * it second, so the view is destroyed first, and wait until the window is exposed before they send
 * input. Positions are given in scene coordinates and mapped to the view. Elements added to a
 * stage are made with new because a graphics scene takes ownership of its items.
 */
#include "scene/controls.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QtTest>

using scene::Element;
using scene::Event;

class SceneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handlerSetTwiceRunsOncePerPress();
    void pointerEventsReachHandlers();
    void angleStaysInHalfTurn_data();
    void angleStaysInHalfTurn();
    void lookOutOfRangeShowsFirst();
    void findsByInstanceName();
    void viewStretchesEachAxis();
    void keysDoNothingButTypingReachesField();
    void rightPressOpensNoMenu();
    void textFieldShowsMarkupAsText();
    void textsAndLooksAreQtProperties();
};

void SceneTest::handlerSetTwiceRunsOncePerPress()
{
    Element e(nullptr, QStringLiteral("submit_btn"), QSizeF(100, 40));
    int runs = 0;
    auto handler = [&] { ++runs; };
    e.on(Event::Click, handler);
    // An event holds one handler, so setting it again replaces the first. If handlers piled up,
    // one press would count 2.
    e.on(Event::Click, handler);
    e.pressAndClick();
    QCOMPARE(runs, 1);
    e.off(Event::Click);
    // Removing a handler that is already gone must do nothing.
    e.off(Event::Click);
    e.pressAndClick();
    QCOMPARE(runs, 1);
}

void SceneTest::pointerEventsReachHandlers()
{
    scene::Stage stage;
    scene::StageView view(&stage);
    // At the design size the view does not need to stretch the scene.
    view.resize(scene::kDesignWidth, scene::kDesignHeight);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *e = new Element(nullptr, QStringLiteral("cell"), QSizeF(100, 100));
    // The element covers 200 to 300 on both axes, so the point 250, 250 used below is its centre.
    e->setPos(200, 200);
    stage.addItem(e);
    QStringList log;
    e->on(Event::Press, [&] { log << QStringLiteral("press"); });
    e->on(Event::Release, [&] { log << QStringLiteral("release"); });
    e->on(Event::Click, [&] { log << QStringLiteral("click"); });
    e->on(Event::RightPress, [&] { log << QStringLiteral("right"); });
    const QPoint at = view.mapFromScene(QPointF(250, 250));
    // One simulated click is a press and a release, and the handlers see press, release, click in
    // that order.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, at);
    // Letting go of the right button adds no entry: only the left button reports a release.
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, at);
    QCOMPARE(log, (QStringList{"press", "release", "click", "right"}));
}

void SceneTest::angleStaysInHalfTurn_data()
{
    // Angles are kept above -180 and up to 180 by whole turns: 190 becomes 190 - 360 = -170, and
    // 1116 loses three turns to give 36. A half turn stays 180.
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("inside") << 90.0 << 90.0;
    QTest::newRow("half turn") << 180.0 << 180.0;
    QTest::newRow("past half") << 190.0 << -170.0;
    QTest::newRow("below") << -190.0 << 170.0;
    QTest::newRow("many turns") << 3 * 360.0 + 36.0 << 36.0;
    QTest::newRow("negative turns") << -720.0 - 36.0 << -36.0;
}

void SceneTest::angleStaysInHalfTurn()
{
    QFETCH(double, in);
    QFETCH(double, out);
    Element e;
    e.setAngle(in);
    // Taking off whole turns in floating point may leave a tiny error, so the values are not
    // compared exactly.
    QVERIFY(qAbs(e.angle() - out) < 1e-9);
}

void SceneTest::lookOutOfRangeShowsFirst()
{
    Element e;
    e.setLookCount(3);
    // Looks count from 1, so with three looks 3 is the last valid one. Look 4 falls back to 1 and
    // is not held at 3.
    e.setLook(3);
    QCOMPARE(e.look(), 3);
    e.setLook(4);
    QCOMPARE(e.look(), 1);
}

void SceneTest::findsByInstanceName()
{
    Element root(nullptr, QStringLiteral("root"));
    auto *panel = new Element(&root, QStringLiteral("panel"));
    auto *field = new scene::TextField(panel, QStringLiteral("error_txt"));
    // The field is a child of panel, not of root, so the search has to go below the first level.
    QCOMPARE(scene::find(&root, QStringLiteral("error_txt")), field);
    QCOMPARE(scene::findAs<scene::TextField>(&root, QStringLiteral("error_txt")), field);
    // The name matches but the type does not, and the result is null, not a wrongly cast pointer.
    QCOMPARE(scene::findAs<scene::TextField>(&root, QStringLiteral("panel")), nullptr);
    QCOMPARE(scene::find(&root, QStringLiteral("missing")), nullptr);
}

void SceneTest::viewStretchesEachAxis()
{
    scene::Stage stage;
    scene::StageView view(&stage);
    view.resize(1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    // Each axis has its own scale, so the far corner of the design area meets the far corner of
    // the window even when their proportions differ.
    const QPoint corner = view.mapFromScene(QPointF(scene::kDesignWidth, scene::kDesignHeight));
    // Mapping rounds to whole pixels, which can put the corner one pixel off.
    QVERIFY(qAbs(corner.x() - 1920) <= 1);
    QVERIFY(qAbs(corner.y() - 1080) <= 1);
}

void SceneTest::keysDoNothingButTypingReachesField()
{
    scene::KeyTrap::install();
    scene::Stage stage;
    scene::StageView view(&stage);
    auto *field = new scene::InputField(nullptr, QStringLiteral("username_txt"), QSizeF(300, 40));
    stage.addItem(field);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    int fired = 0;
    QAction quitAction(&view);
    quitAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // An application-wide shortcut would fire whichever widget has the focus, so a count of 0
    // shows that the key was stopped.
    quitAction.setShortcutContext(Qt::ApplicationShortcut);
    connect(&quitAction, &QAction::triggered, [&] { ++fired; });
    view.addAction(&quitAction);

    QTest::keyClick(&view, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(fired, 0);
    // Escape must not close the window.
    QVERIFY(view.isVisible());

    view.activateWindow();
    field->edit()->setFocus();
    QTest::keyClicks(field->edit(), QStringLiteral("demo "));
    // This event has text but no key code, so the field must take the character from the text.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(field->edit(), &accented);
    // In the field too, the shortcut neither fires the action nor types a q.
    QTest::keyClick(field->edit(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("demo é"));
    QCOMPARE(fired, 0);

    // Typed on the view, the keys travel through the scene to the focused input.
    field->setText(QString());
    view.setFocus();
    field->edit()->setFocus();
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QCOMPARE(field->text(), QStringLiteral("abc"));
}

void SceneTest::rightPressOpensNoMenu()
{
    scene::Stage stage;
    scene::StageView view(&stage);
    // At the stage's origin and 500 units wide and high, the element lies under the point where
    // the menu is asked for.
    stage.addItem(new Element(nullptr, QStringLiteral("plain"), QSizeF(500, 500)));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), view.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(view.viewport(), &event);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The popup check sees only an open menu; this one also finds a menu that was created but not
    // shown.
    const auto menus = view.findChildren<QMenu *>();
    QVERIFY(menus.isEmpty());
}

void SceneTest::textFieldShowsMarkupAsText()
{
    scene::TextField f;
    f.setText(QStringLiteral("<b>x</b>"));
    QCOMPARE(f.text(), QStringLiteral("<b>x</b>"));
}

// Tools outside the client read the screen through Qt's properties alone.
void SceneTest::textsAndLooksAreQtProperties()
{
    Element root(nullptr, QStringLiteral("root"));
    auto *line = new scene::TextField(&root, QStringLiteral("info_txt"));
    auto *input = new scene::InputField(&root, QStringLiteral("username_txt"), QSizeF(200, 40));
    // Two looks must exist before look 2 is set below, or it would fall back to 1.
    line->setLookCount(2);
    line->setText(QStringLiteral("Place your bets."));
    input->setText(QStringLiteral("demo"));
    // Held as a plain QObject, so the text and look can be read through properties only.
    const QObject *lineObject = scene::find(&root, QStringLiteral("info_txt"));
    QCOMPARE(lineObject->property("text").toString(), QStringLiteral("Place your bets."));
    QCOMPARE(scene::find(&root, QStringLiteral("username_txt"))->property("text").toString(), QStringLiteral("demo"));
    QCOMPARE(lineObject->property("look").toInt(), 1);
    // setProperty returns true only for a declared, writable property. For an unknown name it
    // would add a dynamic one and return false.
    QVERIFY(line->setProperty("look", 2));
    QCOMPARE(line->look(), 2);
    // An element whose look count was never set still reports look 1.
    QCOMPARE(root.property("look").toInt(), 1);
    QVERIFY(line->setProperty("text", QStringLiteral("<i>No more bets.</i>")));
    QCOMPARE(line->text(), QStringLiteral("<i>No more bets.</i>"));
}

QTEST_MAIN(SceneTest)
#include "tst_scene.moc"
