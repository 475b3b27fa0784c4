#pragma once

#include "platform/clock.h"

#include <QPointF>
#include <QString>

#include <memory>
#include <set>
#include <vector>
#include <functional>

class QGraphicsScene;
namespace scene {
class Element;
}

namespace games::videzurovi {

class PointerTracker;

// The rising texts of the board: stake balloons (a text on a white disc with a coloured outline) and floating messages.
// They live on a layer of their own above every screen and run to their end on their own per-step callbacks, whatever
// screen shows meanwhile.
class Balloons {
public:
    enum class Kind { Added, TakenBack, LowBalance };
    static constexpr double kRise = 3;
    static constexpr double kDiscFade = 0.03;
    static constexpr double kMessageFade = 0.02;
    static constexpr double kMaxRise = 800;

    Balloons(platform::Clock &clock, QGraphicsScene &stage);
    ~Balloons();
    Balloons(const Balloons &) = delete;
    Balloons &operator=(const Balloons &) = delete;

    // createBalloonEffect: the disc's centre 30 up and left of `pointer` for the small amounts (2, 5, 10, 50), 70 up
    // and 30 left for every other text.
    void stake(const QString &text, QPointF pointer, Kind kind);
    // createBalloonEffectforAddBet: white text with its top-left corner at `pointer`.
    void message(const QString &text, QPointF pointer);

    // The pointer's last position on the stage; without one (or outside `near`), the centre of `near`, or of the design
    // area.
    QPointF pointer(const scene::Element *near = nullptr) const;

    scene::Element &layer() const { return *layer_; }
    // Balloons and messages still rising.
    int rising() const { return int(steps_.size()); }

private:
    // Moves a rising element on each step until `done` says it has gone, then deletes them.
    void rise(std::vector<scene::Element *> parts, std::function<bool()> done);

    platform::Clock &clock_;
    scene::Element *layer_ = nullptr;
    std::unique_ptr<PointerTracker> tracker_;
    std::set<platform::CallId> steps_; // one per rising balloon or message
};

} // namespace games::videzurovi
