// Vide Zurovi's wheels: the rest before the spin, the continuous turning while the draw is not in, the slow-down onto
// the drawn digit, the bonus texts and the blink of the highlights.
#include "games/videzurovi/vz_game.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "scene/element.h"

namespace games::videzurovi {

// Puts the wheel at rest on its target digit without any motion and shows its parts again.
void VideZurovi::setSpinToTargetPosition(int wheel)
{
    WheelElements &e = scene_.wheels[wheel];
    e.spin->setAngle(restAngle(wheels_[wheel].targetNumber));
    for (scene::Element *el : {e.spin, e.outerring2, e.center_gold})
        el->setVisible(true);
    e.bonus->setVisible(true);
}

// Runs twice for a wheel whose draw is still awaited: first with "wait", which starts the endless
// turning, then from rotateContinuously_fn once the status is "true", which starts the slow-down.
void VideZurovi::startRotation(int wheel)
{
    if (!client_.showing(screen()))
        return;
    // All wheels come through here, so the single wheel alone skips the draw, which makes it
    // happen once.
    if (!drawRequested_) {
        // A period without a draw request: no spin and no evaluation, straight to the next draw.
        if (wheel == Single)
            skipDraw();
        return;
    }
    WheelState &s = wheels_[wheel];
    startDisplaying(wheel);
    if (wheel == Single)
        client_.sounds().doubel_drum6.play();
    // The slow-down adds its steps to this angle, so the angle decides where the wheel ends. It is
    // set again, with a fresh SlowDown, on every entry.
    s.startAngle = games::videzurovi::startAngle(s.winNumber);
    scene_.wheels[wheel].spin->setAngle(s.startAngle);
    s.decValue = SlowDown();
    if (videzurovi_win_response_status == QLatin1String("wait")) {
        s.rotateContinuously = client_.clock().addStep([this, wheel] { rotateContinuously_fn(wheel); });
    } else if (videzurovi_win_response_status == QLatin1String("true")) {
        s.rotateClips = client_.clock().addStep([this, wheel] { rotateClips_fn(wheel); });
    } else {
        onCloseAceClicked();
    }
}

void VideZurovi::rotateContinuously_fn(int wheel)
{
    WheelState &s = wheels_[wheel];
    scene::Element *spin = scene_.wheels[wheel].spin;
    spin->setAngle(spin->angle() + s.spinSpeed);
    if (videzurovi_win_response_status != QLatin1String("true"))
        return;
    // The endless step is removed before startRotation adds the slow-down; otherwise both would
    // turn the wheel at once.
    client_.clock().removeStep(s.rotateContinuously);
    s.rotateContinuously = 0;
    startRotation(wheel);
}

// Each step is applied before the landing test, so the last one counts too. The single wheel alone
// starts the blink, as that already covers all four highlights.
void VideZurovi::rotateClips_fn(int wheel)
{
    WheelState &s = wheels_[wheel];
    scene::Element *spin = scene_.wheels[wheel].spin;
    spin->setAngle(spin->angle() + s.decValue.next());
    if (!s.decValue.landed())
        return;
    client_.clock().removeStep(s.rotateClips);
    s.rotateClips = 0;
    if (wheel == Single) {
        client_.sounds().stopAll();
        stopDisplayingAndShowTarget(wheel);
        startBlinking();
    } else {
        stopDisplayingAndShowTarget(wheel);
    }
}

void VideZurovi::startDisplaying(int wheel)
{
    WheelState &s = wheels_[wheel];
    s.currentIndex = 0;
    s.displayTimer->reset();
    s.displayTimer->setOnTick([this, wheel] { displayNextCharacter(wheel); });
    s.displayTimer->start();
}

void VideZurovi::displayNextCharacter(int wheel)
{
    WheelState &s = wheels_[wheel];
    // Guards both the lookup and the remainder below, which would divide by zero. With three texts
    // the index runs 0, 1, 2, 0.
    if (s.stringArray.isEmpty())
        return;
    scene_.wheels[wheel].bonus->setText(s.stringArray[s.currentIndex]);
    s.currentIndex = (s.currentIndex + 1) % int(s.stringArray.size());
}

void VideZurovi::stopDisplayingAndShowTarget(int wheel)
{
    WheelState &s = wheels_[wheel];
    s.displayTimer->stop();
    // With the tick unhooked, the cycling texts cannot overwrite the final bonus.
    s.displayTimer->unhook();
    scene_.wheels[wheel].bonus->setText(bonusText(s.bonus));
}

void VideZurovi::startBlinking()
{
    if (!client_.showing(screen()))
        return;
    blinkTimer->reset();
    blinkTimer->setOnTick([this] { toggleBlink(); });
    blinkTimer->start();
    // The blink has no end of its own; this delayed call ends it and leads on to
    // calculateWinnings.
    later(blinkDuration, [this] { stopBlinking(); });
}

void VideZurovi::toggleBlink()
{
    if (!client_.showing(screen()))
        return;
    // Each highlight flips its own state, so they blink together only if they start alike;
    // stopBlinking hides them all.
    for (WheelElements &e : scene_.wheels)
        e.flash->setVisible(!e.flash->isVisible());
}

void VideZurovi::stopBlinking()
{
    if (!client_.showing(screen()))
        return;
    blinkTimer->stop();
    blinkTimer->setOnTick(nullptr);
    for (WheelElements &e : scene_.wheels)
        e.flash->setVisible(false);
    calculateWinnings();
}

} // namespace games::videzurovi
