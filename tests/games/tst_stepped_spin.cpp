// The stepped spins step by step: the trajectory of every drawn value on every wheel, the
// wheels' pictures landing on the same value, and the spin on the clock's animation steps.
#include "games/stepped/stepped_spin.h"
#include "games/stepped/stepped_spin_driver.h"
#include "games/stepped/stepped_spin_tables.h"
#include "platform/clock.h"
#include "scene/element.h"
#include "scene/view.h"
#include "ui/wheel_painters.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

using namespace games::stepped;

namespace {

// The counter is sampled before the first step and after the last, so a check can tell what making
// the spin left in it from what the steps left.
struct Trajectory {
    std::vector<SpinStep> steps;
    int counterAtStart = 0;
    int counterAtEnd = 0;
};

// Takes the spin by value, so the caller's own spin stays at its start. The counter comes by
// reference because the spin writes to the variable it was made with; it has to be that same
// variable, as another one would tell nothing about the spin.
Trajectory run(SteppedSpin spin, const int &counter)
{
    Trajectory t;
    t.counterAtStart = counter;
    // The bound of 1000 turns a spin that never ends into a wrong step count instead of a hang;
    // the spins here take 237 or 277 steps.
    while (spin.running() && t.steps.size() < 1000)
        t.steps.push_back(spin.step());
    t.counterAtEnd = counter;
    return t;
}

// The move from a to b in the wheel's direction, taken modulo 360 into -180..180 degrees.
Tenths moveBetween(Tenths a, Tenths b, int direction)
{
    // The remainder keeps its sign in C++, so d starts in -3599..3599. A turn from 3590 to 10 in
    // direction 1 gives -3580 and, after the correction below, a forward move of 20 tenths; 10 to
    // 3590 in direction -1 gives the same 20.
    int d = ((b - a) * direction) % 3600;
    if (d > 1800)
        d -= 3600;
    if (d < -1800)
        d += 3600;
    return d;
}

// The hold steps must rise and number one per wheel: the last one also sets the spin's length, and
// the count of held wheels stops at the first hold not yet reached.
struct Expected {
    int fastSteps;
    std::vector<int> holdSlowSteps; // the slow step at which wheel k comes to rest (the last: the end)
};

// The shape every stepped spin must have, checked on one recorded trajectory.
void checkTrajectory(const Trajectory &t, const SpinForm &form, const std::vector<Tenths> &rest, const Expected &e)
{
    // Slow steps are counted from the end of the fast ones: 96 + 141 makes 237 steps for three
    // wheels, 126 + 151 makes 277 for two. Comparing the size first keeps the indexing below in
    // range, since a failed QCOMPARE returns from this function.
    const int total = e.fastSteps + e.holdSlowSteps.back();
    QCOMPARE(int(t.steps.size()), total);
    QCOMPARE(t.counterAtStart, form.counter);
    QCOMPARE(t.counterAtEnd, 4);

    int landings = 0;
    for (int i = 0; i < total; ++i) {
        const SpinStep &s = t.steps[i];
        QCOMPARE(s.step, i + 1);
        // Steps count from 1, and the slow step stays 0 through the fast part: with 96 fast steps,
        // index 95 gives 0 and index 96 gives slow step 1.
        QCOMPARE(s.slowStep, std::max(0, i + 1 - e.fastSteps));
        int held = 0;
        // Counts the wheels that should be at rest by now: two at slow step 120 when the holds are
        // 51, 101 and 141. The test against form.wheels comes first so that the list isn't read
        // past its end after the last hold.
        while (held < form.wheels && s.slowStep >= e.holdSlowSteps[held] && s.slowStep > 0)
            ++held;
        QCOMPARE(s.held, held);
        const bool landing = s.slowStep > 0 && std::count(e.holdSlowSteps.begin(), e.holdSlowSteps.end(), s.slowStep);
        QCOMPARE(s.landed, landing);
        landings += s.landed;
        QCOMPARE(s.ended, i + 1 == total);
    }
    QCOMPARE(landings, form.wheels);

    for (int w = 0; w < form.wheels; ++w) {
        QCOMPARE(t.steps.back().angles[w], rest[w]);
        // From the second slow step on a wheel only slows down: never a move backward, never a
        // move longer than the one before, the step at which it is held included.
        const int from = e.fastSteps + 1;
        // Index from - 1 is slow step 1 and from is slow step 2, so this is the move into the
        // second slow step and the loop starts with the third. A backward move here can't slip
        // through: the next one is then either negative too or longer than it.
        Tenths before = moveBetween(t.steps[from - 1].angles[w], t.steps[from].angles[w], form.direction[w]);
        for (int i = from + 1; i < total; ++i) {
            const Tenths move = moveBetween(t.steps[i - 1].angles[w], t.steps[i].angles[w], form.direction[w]);
            // Equal moves pass, which lets a held wheel repeat its zero; once a move is zero,
            // nothing but zero can follow.
            if (move < 0 || move > before)
                QFAIL(qPrintable(QStringLiteral("wheel %1 jumps %2 tenths at slow step %3 after a move of %4")
                                     .arg(w + 1)
                                     .arg(move)
                                     .arg(i + 1 - e.fastSteps)
                                     .arg(before)));
            before = move;
        }
        // A held wheel stands still.
        for (int i = e.fastSteps + e.holdSlowSteps[w]; i < total; ++i)
            QCOMPARE(t.steps[i].angles[w], rest[w]);
    }
}

// The ring picture of a wheel shows `index` under the pointer at the landing angle.
void checkPicture(const ui::theme::WheelFace &face, Tenths landing, int index)
{
    QCOMPARE(ui::theme::sectorUnderPointer(face, degrees(landing)), index);
}

} // namespace

class TestSteppedSpin : public QObject {
    Q_OBJECT
private slots:
    void threeWheelLandsOnEveryDigit_data();
    void threeWheelLandsOnEveryDigit();
    void twoWheelLandsOnEveryResult_data();
    void twoWheelLandsOnEveryResult();
    void card120LandsOnEveryName_data();
    void card120LandsOnEveryName();
    void outOfRangeValuesMakeNoSpin_data();
    void outOfRangeValuesMakeNoSpin();
    void stepAfterTheEndChangesNothing();
    void driverRunsTheSpinOnAnimationSteps();
    void driverStopEndsTheSpinAtOnce();
    void driverStartsTheNextSpinFromTheLastStep();
    void rendersTheWheels();
};

// Offsets of 3 and 7 give the wheels three different digits in each row of the loop, such as 5, 8,
// 2 for d = 5, so two wheels mixed up would be noticed.
void TestSteppedSpin::threeWheelLandsOnEveryDigit_data()
{
    QTest::addColumn<int>("hundreds");
    QTest::addColumn<int>("tens");
    QTest::addColumn<int>("units");
    // Every digit once on every wheel.
    for (int d = 0; d < 10; ++d)
        QTest::addRow("%d%d%d", d, (d + 3) % 10, (d + 7) % 10) << d << (d + 3) % 10 << (d + 7) % 10;
    QTest::newRow("777") << 7 << 7 << 7;
}

void TestSteppedSpin::threeWheelLandsOnEveryDigit()
{
    QFETCH(int, hundreds);
    QFETCH(int, tens);
    QFETCH(int, units);
    int rotationtime_setter = 0;
    const auto spin = threeWheelSpin(hundreds, tens, units, rotationtime_setter);
    QVERIFY(spin);
    QCOMPARE(spin->angle(0), 150);
    QCOMPARE(spin->angle(2), 250);
    const std::vector<Tenths> rest{tenths(last_posArr1[hundreds]), tenths(last_posArr2[tens]),
                                   tenths(last_posArr3[units])};
    const Trajectory t = run(*spin, rotationtime_setter);
    // The wheels come to rest on steps 147, 197 and 237, which are 96 plus each slow step.
    checkTrajectory(t, kThreeWheelForm, rest, {96, {51, 101, 141}});
    // A failed check inside the helper returns from the helper alone, so without this test the
    // picture checks would still run after a failure.
    if (QTest::currentTestFailed())
        return;
    checkPicture(ui::theme::digitWheelFace(last_posArr1), rest[0], hundreds);
    checkPicture(ui::theme::digitWheelFace(last_posArr2), rest[1], tens);
    checkPicture(ui::theme::digitWheelFace(last_posArr3), rest[2], units);
}

void TestSteppedSpin::twoWheelLandsOnEveryResult_data()
{
    QTest::addColumn<int>("result");
    for (int r = 0; r < 100; ++r)
        QTest::addRow("%02d", r) << r;
}

void TestSteppedSpin::twoWheelLandsOnEveryResult()
{
    QFETCH(int, result);
    int rotationtime_setter = 0;
    const auto spin = twoWheelSpin(result / 10, result % 10, rotationtime_setter);
    QVERIFY(spin);
    QCOMPARE(spin->angle(0), 100);
    QCOMPARE(spin->angle(1), 100);
    const std::vector<Tenths> rest{tenths(double_last_posArr1[result / 10]), tenths(double_last_posArr2[result % 10])};
    checkTrajectory(run(*spin, rotationtime_setter), kTwoWheelForm, rest, {126, {121, 151}});
    if (QTest::currentTestFailed())
        return;
    checkPicture(ui::theme::digitWheelFace(double_last_posArr1), rest[0], result / 10);
    checkPicture(ui::theme::digitWheelFace(double_last_posArr2), rest[1], result % 10);
}

void TestSteppedSpin::card120LandsOnEveryName_data()
{
    QTest::addColumn<QString>("name");
    for (QStringView andar : Array_120Card_andar_names)
        for (QStringView bahar : Array_120Card_bahar_names) {
            const QString name = andar.toString() + bahar.toString();
            QTest::newRow(qPrintable(name)) << name;
        }
}

void TestSteppedSpin::card120LandsOnEveryName()
{
    QFETCH(QString, name);
    const auto parsed = parseCard120Name(name);
    QVERIFY(parsed);
    // The text the game shows and the wheels' landing come from the same indices.
    QCOMPARE(Array_120Card_andar_names[parsed->andar].toString() + Array_120Card_bahar_names[parsed->bahar].toString(),
             name);
    int rotationtime_setter = 0;
    const auto spin = card120Spin(*parsed, rotationtime_setter);
    QVERIFY(spin);
    // The halves cross over: the first wheel carries the bahar half and the second the andar half,
    // so B3QH lands with QH on the first wheel and B3 on the second.
    const std::vector<Tenths> rest{tenths(card120_wheel1_lastpos[parsed->bahar]),
                                   tenths(card120_wheel2_lastpos[parsed->andar])};
    checkTrajectory(run(*spin, rotationtime_setter), kTwoWheelForm, rest, {126, {121, 151}});
    if (QTest::currentTestFailed())
        return;
    checkPicture(ui::theme::cardWheelFace(card120_wheel1_lastpos, Array_120Card_bahar_names), rest[0], parsed->bahar);
    checkPicture(ui::theme::codeWheelFace(card120_wheel2_lastpos, Array_120Card_andar_names), rest[1], parsed->andar);
}

// The rows sit just outside a digit's range, at 10 and -1, or break a card name by an unknown
// half, its case, its order or its length. The values are text so that all three kinds can share
// one column.
void TestSteppedSpin::outOfRangeValuesMakeNoSpin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::newRow("hundreds 10") << "three"
                                 << "10,0,0";
    QTest::newRow("tens -1") << "three"
                             << "0,-1,0";
    QTest::newRow("units 10") << "three"
                              << "0,0,10";
    QTest::newRow("two tens -1") << "two"
                                 << "-1,0";
    QTest::newRow("two units 10") << "two"
                                  << "0,10";
    QTest::newRow("andar A6") << "card"
                              << "A6JC";
    QTest::newRow("bahar JX") << "card"
                              << "A1JX";
    QTest::newRow("lower case") << "card"
                                << "a1jc";
    QTest::newRow("halves swapped") << "card"
                                    << "JCA1";
    QTest::newRow("short") << "card"
                           << "A1J";
    QTest::newRow("long") << "card"
                          << "A1JCX";
    QTest::newRow("empty") << "card"
                           << "";
}

void TestSteppedSpin::outOfRangeValuesMakeNoSpin()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    // Starts at 7 so that a refused spin which still wrote to the caller's counter would show in
    // the comparison below.
    int rotationtime_setter = 7;
    QList<int> d;
    for (const QString &part : value.split(u','))
        d << part.toInt();
    if (kind == u"three")
        QVERIFY(!threeWheelSpin(d[0], d[1], d[2], rotationtime_setter));
    else if (kind == u"two")
        QVERIFY(!twoWheelSpin(d[0], d[1], rotationtime_setter));
    else
        QVERIFY(!parseCard120Name(value));
    QCOMPARE(rotationtime_setter, 7);
    // card120Spin takes indices instead of a name, so its range is checked apart from the parser:
    // 10 is one past the last andar, 12 one past the last bahar.
    QVERIFY(!card120Spin({10, 0}, rotationtime_setter));
    QVERIFY(!card120Spin({0, 12}, rotationtime_setter));
}

void TestSteppedSpin::stepAfterTheEndChangesNothing()
{
    int rotationtime_setter = 0;
    auto spin = twoWheelSpin(4, 2, rotationtime_setter);
    while (spin->running())
        spin->step();
    // A finished spin may still be stepped: it reports step 0 with no landing and no end, so a
    // caller that acts on those flags doesn't act twice, while held and the angles go on
    // describing the wheels at rest.
    const SpinStep after = spin->step();
    QCOMPARE(after.step, 0);
    QVERIFY(!after.landed && !after.ended);
    QCOMPARE(after.held, 2);
    QCOMPARE(after.angles[0], tenths(double_last_posArr1[4]));
    QCOMPARE(after.angles[1], tenths(double_last_posArr2[2]));
    QCOMPARE(spin->steps(), 277);
}

void TestSteppedSpin::driverRunsTheSpinOnAnimationSteps()
{
    platform::Clock clock(platform::Clock::Mode::Manual);
    SpinDriver driver(clock);
    int rotationtime_setter = 0;
    std::vector<SpinStep> seen;
    bool runningAtEnd = true;
    // The handler asks the driver about itself on the last step. It must already read as stopped
    // there, since a handler may start the next spin from within that same call.
    driver.start(*threeWheelSpin(3, 0, 5, rotationtime_setter), [&](const SpinStep &s) {
        seen.push_back(s);
        if (s.ended)
            runningAtEnd = driver.running();
    });
    QVERIFY(driver.running());
    // 237 steps at 30 a second: 7.9 seconds.
    clock.advance(7899);
    // Step n falls due at n / 30 seconds, so 236 steps are done by about 7867 ms and step 237
    // waits for 7900 ms exactly.
    QCOMPARE(int(seen.size()), 236);
    QVERIFY(driver.running());
    clock.advance(1);
    QCOMPARE(int(seen.size()), 237);
    QVERIFY(seen.back().ended);
    QVERIFY(!runningAtEnd);
    QVERIFY(!driver.running());
    // No event left on the clock shows that the driver unhooked itself and doesn't merely ignore
    // further steps.
    QCOMPARE(clock.pendingEvents(), std::size_t(0));
    clock.advance(1000);
    QCOMPARE(int(seen.size()), 237);
    QCOMPARE(driver.spin()->angle(0), tenths(last_posArr1[3]));
}

void TestSteppedSpin::driverStopEndsTheSpinAtOnce()
{
    platform::Clock clock(platform::Clock::Mode::Manual);
    int rotationtime_setter = 0;
    int steps = 0;
    {
        SpinDriver driver(clock);
        driver.start(*twoWheelSpin(0, 7, rotationtime_setter), [&](const SpinStep &) { ++steps; });
        clock.advance(5000);
        // 5 seconds at 30 steps a second is well short of the 277 steps of this spin, so it is
        // stop that ends it.
        QCOMPARE(steps, 150);
        driver.stop();
        QVERIFY(!driver.running());
        clock.advance(10000);
        QCOMPARE(steps, 150);
        // A driver that goes away mid-spin unhooks it too.
        driver.start(*twoWheelSpin(0, 7, rotationtime_setter), [&](const SpinStep &) { ++steps; });
        clock.advance(1000);
        QCOMPARE(steps, 180);
    }
    clock.advance(10000);
    QCOMPARE(steps, 180);
    QCOMPARE(clock.pendingEvents(), std::size_t(0));
}

void TestSteppedSpin::driverStartsTheNextSpinFromTheLastStep()
{
    platform::Clock clock(platform::Clock::Mode::Manual);
    SpinDriver driver(clock);
    int rotationtime_setter = 0;
    int ends = 0;
    int steps = 0;
    // Named as a std::function so that the handler can hand itself to start again. It captures
    // itself by reference, so it has to outlive the spins.
    std::function<void(const SpinStep &)> onStep = [&](const SpinStep &s) {
        ++steps;
        // The && makes ends count ended steps alone, and the comparison with 1 keeps the second
        // spin from starting a third.
        if (s.ended && ++ends == 1)
            driver.start(*card120Spin({0, 0}, rotationtime_setter), onStep);
    };
    driver.start(*card120Spin({9, 11}, rotationtime_setter), onStep);
    // 30 seconds leave room for 900 steps, more than the 554 of two spins, so a third spin or a
    // step doubled at the change-over would show in the counts.
    clock.advance(30000);
    QCOMPARE(ends, 2);
    QCOMPARE(steps, 2 * 277);
    QCOMPARE(driver.spin()->angle(0), tenths(card120_wheel1_lastpos[0]));
    QVERIFY(!driver.running());
}

// Renders the three wheel sets during a spin and at rest to PNG files for a person to look at,
// and checks that the frame is drawn around the turned rings.
void TestSteppedSpin::rendersTheWheels()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("tavroplay-wheels"));
    QVERIFY(QDir().mkpath(dir));
    struct Set {
        QString name;
        std::vector<ui::theme::WheelFace> faces;
        std::function<std::optional<SteppedSpin>(int &)> make;
        QStringList landed; // the marker texts at rest
        std::span<const qreal> edges;
        scene::Element::Painter hub;
        int hubLook; // at rest
    };
    const std::vector<Set> sets{
        {"three",
         {ui::theme::digitWheelFace(last_posArr1),
          ui::theme::digitWheelFace(last_posArr2, ui::theme::kEmerald.darker(130)),
          ui::theme::digitWheelFace(last_posArr3)},
         [](int &c) { return threeWheelSpin(3, 0, 5, c); },
         {"3", "0", "5"},
         ui::theme::kThreeRingEdges,
         ui::theme::centrePiecePainter("X"),
         3},
        {"two",
         {ui::theme::digitWheelFace(double_last_posArr1),
          ui::theme::digitWheelFace(double_last_posArr2, ui::theme::kEmerald.darker(130))},
         [](int &c) { return twoWheelSpin(0, 7, c); },
         {"0", "7"},
         ui::theme::kTwoRingEdges,
         ui::theme::centrePiecePainter("K", false),
         2},
        {"card120",
         {ui::theme::cardWheelFace(card120_wheel1_lastpos, Array_120Card_bahar_names),
          ui::theme::codeWheelFace(card120_wheel2_lastpos, Array_120Card_andar_names)},
         [](int &c) { return card120Spin(*parseCard120Name(u"B3QH"), c); },
         {"QH", "B3"},
         ui::theme::kCardRingEdges,
         ui::theme::resultBadgePainter(),
         2},
    };
    for (const Set &set : sets) {
        scene::Stage stage;
        auto *root = new scene::Element(nullptr, {}, QSizeF(700, 560));
        root->setPainter(ui::theme::backdropPainter());
        stage.addItem(root);
        const ui::theme::WheelStack stack = ui::theme::wheelStack(QPointF(280, 280), 270, set.edges);
        auto add = [&](const QRectF &r, scene::Element::Painter painter) {
            auto *e = new scene::Element(root, {}, r.size());
            e->setPos(r.topLeft());
            e->setPainter(std::move(painter));
            e->setLookCount(9);
            return e;
        };
        scene::Element *frame = add(stack.frame, ui::theme::wheelFramePainter());
        std::vector<scene::Element *> rings;
        for (int i = 0; i < int(set.faces.size()); ++i)
            rings.push_back(add(stack.rings[i], ui::theme::wheelRingPainter(set.faces[i], stack.innerFractions[i])));
        scene::Element *hub = add(stack.hub, set.hub);
        add(stack.pointer, ui::theme::wheelPointerPainter());
        scene::Element *glow = add(stack.pointer.adjusted(-40, -40, 40, 40), ui::theme::pointerGlowPainter());
        scene::Element *rosette =
            add(QRectF(stack.hub.center() + QPointF(20, 20), QSizeF(64, 64)), ui::theme::bonusRosettePainter("K"));
        rosette->setVisible(set.name == u"card120");
        std::vector<scene::Element *> markers;
        for (int i = 0; i < set.landed.size(); ++i) {
            scene::Element *marker = add(QRectF(590, 120 + i * 90, 70, 62), ui::theme::markerPainter());
            auto *text = new scene::TextField(marker, {}, QSizeF(70, 48));
            text->setFont(ui::theme::font(28, true));
            text->setAlignment(Qt::AlignCenter);
            text->setText(set.landed[i]);
            markers.push_back(marker);
        }
        // Declared before the spin, which keeps writing to it through the reference given to make.
        int counter = 0;
        SteppedSpin spin = *set.make(counter);
        // Each pass takes up to 40 steps and then one picture, so the last picture shows the
        // wheels at rest: 237 steps give six pictures, the last after 37 steps, and 277 steps give
        // seven.
        for (int shot = 0; spin.running(); ++shot) {
            for (int i = 0; i < 40 && spin.running(); ++i)
                spin.step();
            for (int w = 0; w < spin.wheelCount(); ++w)
                rings[w]->setAngle(spin.angleDegrees(w));
            frame->setLook(spin.running() ? 1 + shot % 2 : 1);
            hub->setLook(spin.running() ? 1 : set.hubLook);
            rosette->setLook(spin.running() ? 1 : 3);
            glow->setVisible(!spin.running());
            // Marker i appears once wheel i is held: for three wheels there is none after 120
            // steps, one after 160 and two after 200.
            for (int i = 0; i < int(markers.size()); ++i)
                markers[i]->setVisible(i < spin.held());
            QImage image(700, 560, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter p(&image);
            stage.render(&p, QRectF(0, 0, 700, 560), QRectF(0, 0, 700, 560));
            p.end();
            QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(set.name).arg(shot))));
            // The pixel straight above the wheels' centre, in row 280 - 256 + 3 = 27, where the
            // frame should be. The black that the image was filled with can't pass the colour
            // test.
            const QColor rim = image.pixelColor(280, 280 - int(270 * 0.95) + 3);
            QVERIFY2(rim.red() > 120 && rim.green() > 80, qPrintable(rim.name()));
        }
    }
}

QTEST_MAIN(TestSteppedSpin)
#include "tst_stepped_spin.moc"
