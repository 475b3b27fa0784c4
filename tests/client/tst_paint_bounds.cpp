// Every element paints inside its bounding rect, in every look, on every screen: the view
// repaints only the areas that changed, so a picture that reaches past its rect leaves trails.
// And what a view shows after a spin's partial repaints is what a whole repaint shows.
#include "games/stepped_players.h"
#include "games/twelve/dz_game.h"
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

namespace {

constexpr int kMargin = 40;   // room around the rect to catch what spills out
constexpr qreal kSlack = 2.0; // the view repaints 2 pixels round each change for antialiased edges
// Pixels fainter than this, out of 255, count as empty, so the thin fringe of an antialiased shape
// is not taken for spill.
constexpr int kVisibleAlpha = 24;

// The path reads from the outermost named ancestor down to the item; parents without an object
// name are left out of it.
QString nameOf(const QGraphicsItem *item)
{
    QStringList parts;
    for (const QGraphicsItem *i = item; i; i = i->parentItem()) {
        if (const QGraphicsObject *o = const_cast<QGraphicsItem *>(i)->toGraphicsObject();
            o && !o->objectName().isEmpty())
            parts.prepend(o->objectName());
    }
    return parts.join(u'/');
}

// How far (in units) the element's picture in its current look reaches outside its rect, within
// the design area (the view shows nothing beyond it).
qreal spill(scene::Element &e)
{
    const QRectF r = e.boundingRect();
    // An element without area counts as not spilling, and its paint() is not called.
    if (r.isEmpty())
        return 0;
    // A rect of 100 x 50 gets an image of 182 x 132: the margin on both sides, plus 2 spare pixels
    // for the fractions that toSize() rounds off.
    QImage image(r.size().toSize() + QSize(2 * kMargin + 2, 2 * kMargin + 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends the painting before the pixels are read
        // below.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        // Brings the rect's top-left corner to (40, 40) wherever the rect starts: a left edge at
        // -10 is moved by 50.
        p.translate(kMargin - r.left(), kMargin - r.top());
        QStyleOptionGraphicsItem option;
        option.exposedRect = r;
        e.paint(&p, &option, nullptr);
    }
    // For a rect of 100 x 50 this allows x from 38 to 142 and y from 38 to 92.
    const QRectF inside = QRectF(kMargin, kMargin, r.width(), r.height()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    qreal worst = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < kVisibleAlpha)
                continue;
            const QPointF at(x + 0.5, y + 0.5);
            // The sum undoes the shift into the image and gives the element's own coordinates,
            // which mapToScene() turns into a place in the design area.
            if (inside.contains(at)
                || !QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight)
                        .contains(e.mapToScene(at + r.topLeft() - QPointF(kMargin, kMargin))))
                continue;
            // Distance past the allowed area on each axis, 0 where the pixel lies within it. With
            // a right limit of 142, the pixel at x = 145 has its centre at 145.5 and gives 3.5,
            // which is 5.5 past the rect itself because the slack is already taken off.
            const qreal dx = std::max({inside.left() - at.x(), at.x() - inside.right(), 0.0});
            const qreal dy = std::max({inside.top() - at.y(), at.y() - inside.bottom(), 0.0});
            worst = std::max(worst, std::max(dx, dy));
        }
    }
    return worst;
}

// The elements below root whose picture spills out of their rect, in any look.
QStringList spillers(QGraphicsItem *root)
{
    QStringList out;
    QList<QGraphicsItem *> items{root};
    items += root->childItems();
    // The list grows while it is walked, so the loop goes by index and reads size() anew. It
    // starts at 1 because root's children are already in and would be added twice. Root itself
    // stays in the list and is checked too, as are hidden items.
    for (int i = 1; i < items.size(); ++i)
        items += items[i]->childItems();
    for (QGraphicsItem *item : items) {
        auto *e = dynamic_cast<scene::Element *>(item->toGraphicsObject());
        if (!e)
            continue;
        // The trials change the live element, so its look is put back after them, also when a
        // spill ends them early.
        const int kept = e->look();
        for (int look = 1; look <= e->lookCount(); ++look) {
            e->setLook(look);
            // The first look that spills is reported and the higher ones are not tried, so an
            // element gives at most one line.
            if (const qreal by = spill(*e); by > 0) {
                out << QStringLiteral("%1 look %2: %3 units out").arg(nameOf(e)).arg(look).arg(by, 0, 'f', 1);
                break;
            }
        }
        e->setLook(kept);
    }
    return out;
}

// Pixels that differ clearly between two pictures of the same size.
int differing(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A difference of 24 in a channel passes and 25 counts. A pixel counts once however
            // many channels differ, and alpha is not compared.
            if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24
                || std::abs(qBlue(p) - qBlue(q)) > 24)
                ++n;
        }
    }
    return n;
}

} // namespace

class PaintBoundsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyElementPaintsInsideItsRect_data();
    void everyElementPaintsInsideItsRect();
    void spinLeavesNoTrails_data();
    void spinLeavesNoTrails();
};

void PaintBoundsTest::everyElementPaintsInsideItsRect_data()
{
    QTest::addColumn<QString>("button");
    // Screen ids travel as int, which a test column carries without the enum being registered, and
    // are cast back in the test.
    QTest::addColumn<int>("screen");
    QTest::newRow("login") << QString() << int(context::ScreenId::Login);
    QTest::newRow("lobby") << QString() << int(context::ScreenId::Lobby);
    QTest::newRow("Zirere Zozoze") << QStringLiteral("triple_chance_btn") << int(context::ScreenId::ZirereZozoze);
    QTest::newRow("Riruri Deveva") << QStringLiteral("double_chance_btn") << int(context::ScreenId::RiruriDeveva);
    QTest::newRow("Card 120") << QStringLiteral("cards_120_btn") << int(context::ScreenId::Card120);
    QTest::newRow("12 cards") << QStringLiteral("card_12_btn") << int(context::ScreenId::TwelveCard);
    QTest::newRow("Vide Zurovi") << QStringLiteral("four_chance_btn") << int(context::ScreenId::VideZurovi);
    QTest::newRow("crash game") << QStringLiteral("zurerud_btn") << int(context::ScreenId::Crash);
    QTest::newRow("zodiac") << QStringLiteral("tavro_rashi_btn") << int(context::ScreenId::Zodiac);
    QTest::newRow("Ziruv") << QStringLiteral("ziruv_sorat_btn") << int(context::ScreenId::Ziruv);
}

void PaintBoundsTest::everyElementPaintsInsideItsRect()
{
    QFETCH(QString, button);
    QFETCH(int, screen);
    ClientFixture f;
    const auto id = static_cast<context::ScreenId>(screen);
    if (id != context::ScreenId::Login)
        QVERIFY(f.login());
    // The login and lobby rows have no button: those screens are measured as they stand, without
    // the three seconds that a game gets after its entry.
    if (!button.isEmpty()) {
        QVERIFY(f.press(button));
        QVERIFY(f.settle());
        f.clock.advance(3000);
    }
    QCOMPARE(f.client->current(), id);
    const QStringList out = spillers(&f.client->screenRoot(id));
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
}

void PaintBoundsTest::spinLeavesNoTrails_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("Zirere Zozoze") << int(context::ScreenId::ZirereZozoze);
    QTest::newRow("12 cards: the double wheel") << int(context::ScreenId::TwelveCard);
}

void PaintBoundsTest::spinLeavesNoTrails()
{
    QFETCH(int, screen);
    const auto id = static_cast<context::ScreenId>(screen);
    ClientFixture f;
    GamePlayer player(f, id);
    QVERIFY(player.enter(3));
    // The casts are not checked at run time: a row for a game that is neither TwelveCard nor a
    // TimedGame needs a branch of its own here.
    const std::function<bool()> spinning = [&f, id] {
        if (id == context::ScreenId::TwelveCard)
            return static_cast<const games::twelve::TwelveCard *>(f.client->game(id))->wheelsTurning();
        return static_cast<const games::TimedGame *>(f.client->game(id))->round.spinning();
    };
    scene::StageView view(&f.client->stage());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    int checked = 0;
    for (int step = 1; step <= 18 * platform::Clock::kStepsPerSecond; ++step) {
        // Three steps make 33 + 33 + 34 = 100 ms, so thirty steps are exactly one second and no
        // rounding error builds up.
        f.clock.advance(step % 3 == 0 ? 34 : 33);
        QVERIFY(f.settle());
        // A scene hands its changes to the view from the event loop, and the painting follows; the
        // rounds let the partial repaints reach the window before it is read.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (step % 20 != 0 || !spinning())
            continue;
        // The window's backing store holds what the partial repaints made; grab() paints anew.
        const QImage shown = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), whole.size());
        // Up to 19 clearly different pixels are tolerated; the sizes are compared first because
        // differing() reads both pictures at the same coordinates.
        QVERIFY2(differing(shown, whole) < 20, qPrintable(QStringLiteral("step %1").arg(step)));
        ++checked;
    }
    // Without this the test would pass when no spin was ever seen, since each comparison is
    // skipped while nothing turns.
    QVERIFY(checked >= 5);
}

QTEST_MAIN(PaintBoundsTest)
#include "tst_paint_bounds.moc"
