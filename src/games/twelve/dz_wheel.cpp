// The 12-card game's spin targets and card lookups.
#include "games/twelve/dz_wheel.h"

#include "ui/wheel_painters.h"

namespace games::twelve::dz {

// Adding whole turns keeps the rest angle: -150 gives 1290 for the inner wheel and -1230 for the
// outer, both 210 degrees modulo 360.
double dz_joker_getRotationChange(double angle, bool flag)
{
    if (flag)
        return angle < 0 ? angle + 1440 : angle + 1080;
    return angle > 0 ? angle - 1440 : angle - 1080;
}

const ui::theme::WheelFace &wheelFace()
{
    static const ui::theme::WheelFace face = [] {
        std::array<QString, kCards> names;
        // The views borrow their text from names, so names must stay alive and unchanged until
        // cardWheelFace returns.
        std::array<QStringView, kCards> views;
        for (int i = 0; i < kCards; ++i) {
            names[std::size_t(i)] = ui::dz_findWinCard(dz_historyRef[std::size_t(i)]).remove(QLatin1Char(' '));
            views[std::size_t(i)] = names[std::size_t(i)];
        }
        return ui::theme::cardWheelFace(dz_joker_lastPosArray, views);
    }();
    return face;
}

} // namespace games::twelve::dz
