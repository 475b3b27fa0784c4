// One animation step of a stepped spin plus a full 1366 x 768 render of a game scene with its
// wheels turning, for every step of a whole spin, against the 33 ms budget of a step at 30 steps
// a second. Runs the three-wheel form and the Card 120 form of the two-wheel spin.
#include "games/stepped/stepped_spin.h"
#include "games/stepped/stepped_spin_tables.h"
#include "scene/element.h"
#include "scene/view.h"
#include "ui/theme.h"
#include "ui/wheel_painters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Drives spins directly on a scene built by hand, without a client, a server or a clock. build
// lays out the wheels and a board, and measure then steps the spin until it stops, copies its
// angles to the rings and draws the whole stage into an image. Rings are matched to wheels by
// index alone, so the faces, the ring edges and the spin passed to measure must describe the same
// number of wheels in the same order. report sets the resulting times against the step budget.
constexpr double kBudgetMs = 1000.0 / 30;

// Only the rings and the frame are kept besides the root, because they are what measure changes
// during the spin.
struct Scene {
    scene::Stage stage;
    scene::Element *root = nullptr;
    std::vector<scene::Element *> rings;
    scene::Element *frame = nullptr;
};

// The rectangle is in the parent's coordinates: its corner becomes the position and its size the
// element's own. Two looks are declared because measure switches the frame between look 1 and look
// 2.
scene::Element *add(scene::Element *parent, const QRectF &r, scene::Element::Painter painter)
{
    auto *e = new scene::Element(parent, {}, r.size());
    e->setPos(r.topLeft());
    e->setPainter(std::move(painter));
    e->setLookCount(2);
    return e;
}

// A game screen: backdrop, the wheel set on the left, a board of 100 cells with a side panel of
// texts on the right.
void build(Scene &s, const std::vector<ui::theme::WheelFace> &faces, std::span<const qreal> edges)
{
    s.root = new scene::Element(nullptr, {}, QSizeF(scene::kDesignWidth, scene::kDesignHeight));
    s.root->setPainter(ui::theme::backdropPainter());
    s.stage.addItem(s.root);
    // The stack is worked out once and supplies the frame, rings, hub and pointer, so they share
    // one centre. They are added from back to front, with the hub and pointer after the rings they
    // must cover.
    const ui::theme::WheelStack stack = ui::theme::wheelStack(QPointF(330, 384), 300, edges);
    s.frame = add(s.root, stack.frame, ui::theme::wheelFramePainter());
    for (int i = 0; i < int(faces.size()); ++i)
        s.rings.push_back(add(s.root, stack.rings[i], ui::theme::wheelRingPainter(faces[i], stack.innerFractions[i])));
    add(s.root, stack.hub, ui::theme::centrePiecePainter(QStringLiteral("X")));
    add(s.root, stack.pointer, ui::theme::wheelPointerPainter());
    add(s.root, QRectF(680, 40, 660, 560), ui::theme::panelPainter());
    // The tens digit gives the row and the units digit the column. Cell 37 lies at x = 700 + 7 *
    // 62 = 1134 and y = 60 + 3 * 52 = 216; cell 5 is labelled 05.
    for (int i = 0; i < 100; ++i) {
        auto *cell = add(s.root, QRectF(700 + (i % 10) * 62, 60 + (i / 10) * 52, 58, 48),
                         ui::theme::panelPainter(ui::theme::kNight));
        auto *label = new scene::TextField(cell, {}, cell->size());
        label->setFont(ui::theme::font(18, true));
        label->setAlignment(Qt::AlignCenter);
        label->setText(QString::number(i).rightJustified(2, u'0'));
    }
    for (int i = 0; i < 4; ++i) {
        auto *text = new scene::TextField(s.root, {}, QSizeF(300, 36));
        text->setPos(700 + (i % 2) * 330, 630 + (i / 2) * 50);
        text->setFont(ui::theme::font(22, true));
        text->setText(QStringLiteral("WIN: 0"));
    }
}

// Times are in milliseconds. The first draw stands apart, so its one-time cost does not distort
// the figures of the steps.
struct Result {
    double first = 0, median = 0, p95 = 0, max = 0;
    int steps = 0;
};

Result measure(const std::vector<ui::theme::WheelFace> &faces, std::span<const qreal> edges,
               const std::function<games::stepped::SteppedSpin(int &)> &make)
{
    Scene s;
    build(s, faces, edges);
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    // make receives this counter by reference. It is declared before the spin and so outlives it.
    int rotationtime_setter = 0;
    games::stepped::SteppedSpin spin = make(rotationtime_setter);
    // The screen shows before its spin starts: its first draw makes the pictures once.
    QElapsedTimer shown;
    shown.start();
    {
        // The inner block ends the painter before the time is read and before the loop opens
        // another on the same image, which can have one active painter at a time.
        QPainter painter(&image);
        s.stage.render(&painter);
    }
    const double firstDraw = shown.nsecsElapsed() / 1e6;
    std::vector<double> ms;
    while (spin.running()) {
        QElapsedTimer t;
        t.start();
        spin.step();
        // Angles are set before the render, so the picture drawn is that of the step just taken.
        for (int w = 0; w < spin.wheelCount(); ++w)
            s.rings[w]->setAngle(spin.angleDegrees(w));
        // Changes the look every eight steps: counts 0 to 7 give look 1, 8 to 15 look 2, 16 to 23
        // look 1 again.
        s.frame->setLook(1 + (spin.steps() / 8) % 2);
        QPainter painter(&image);
        s.stage.render(&painter);
        // Ended by hand so that finishing the picture falls inside the measured time.
        painter.end();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    Result r;
    r.steps = int(ms.size());
    r.first = firstDraw;
    // Sorting gives up the order of the steps, which is not needed any more. Of 200 times, the
    // median is entry 100, p95 entry 190 and the maximum the last. The spin must take at least one
    // step for these entries to exist.
    std::sort(ms.begin(), ms.end());
    r.median = ms[ms.size() / 2];
    r.p95 = ms[ms.size() * 95 / 100];
    r.max = ms.back();
    return r;
}

void report(QTextStream &out, const QString &name, const Result &r)
{
    // The share is rounded to a whole percent: a median of 8 ms against 33.3 ms is shown as 24%.
    out << name << ": " << r.steps << " steps, step + 1366 x 768 render: median " << r.median << " ms, p95 " << r.p95
        << " ms, max " << r.max << " ms against a budget of " << kBudgetMs << " ms: median uses "
        << qRound(100 * r.median / kBudgetMs) << "%; the screen's first draw " << r.first << " ms\n";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    using namespace games::stepped;
    QTextStream out(stdout);
    // Three faces go with the three-ring edges and a three-wheel spin; changing one means changing
    // the others.
    report(out, QStringLiteral("three-wheel spin"),
           measure({ui::theme::digitWheelFace(last_posArr1),
                    ui::theme::digitWheelFace(last_posArr2, ui::theme::kEmerald.darker(130)),
                    ui::theme::digitWheelFace(last_posArr3)},
                   ui::theme::kThreeRingEdges, [](int &c) { return *threeWheelSpin(3, 0, 5, c); }));
    // Runs in a new Scene with two faces, so neither elements nor times carry over from the spin
    // before.
    report(out, QStringLiteral("Card 120 spin"),
           measure({ui::theme::cardWheelFace(card120_wheel1_lastpos, Array_120Card_bahar_names),
                    ui::theme::codeWheelFace(card120_wheel2_lastpos, Array_120Card_andar_names)},
                   ui::theme::kCardRingEdges, [](int &c) {
                       return *card120Spin({7, 3}, c);
                   }));
    return 0;
}
