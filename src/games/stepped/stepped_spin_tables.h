#pragma once

#include <QStringView>

#include <array>

// The angle tables of the stepped spins, in degrees, indexed by the drawn digit, card or code.
// A rest angle puts its index under the pointer (pointer at 12 o'clock, clockwise positive). A
// start angle is where the slow phase begins: its rest angle minus the slow-phase travel of that
// wheel, so the wheel arrives at rest exactly as it slows down (modulo 360).
namespace games::stepped {

using AngleTable10 = std::array<double, 10>;
using AngleTable12 = std::array<double, 12>;

// Slow-phase travel before the hold, in degrees: three-wheel form (wheels 1..3), two-wheel form.
inline constexpr std::array<double, 3> kThreeWheelTravel{622.5, -995, 1113};
inline constexpr std::array<double, 2> kTwoWheelTravel{1089, -1132.5};

// Three digit wheels: hundreds, tens, units.
inline constexpr AngleTable10 last_posArr1{1152, 1224, 1296, 1368, 1440, 1188, 1116, 1404, 1332, 1260};
inline constexpr AngleTable10 last_posArr2{-972, -900, -828, -756, -1044, -936, -1008, -1080, -792, -864};
inline constexpr AngleTable10 last_posArr3{1260, 1332, 1404, 1116, 1188, 1296, 1224, 1152, 1440, 1368};
inline constexpr AngleTable10 tripple_wheel_pos1{169.5, 241.5, 313.5, 385.5, 97.5, 205.5, 133.5, 61.5, 349.5, 277.5};
inline constexpr AngleTable10 tripple_wheel_pos2{23, 95, 167, 239, 311, 59, 347, 275, 203, 131};
inline constexpr AngleTable10 tripple_wheel_pos3{148, 219, 291, 4, 76, 183, 112, 40, 327, 256};

// Two digit wheels: tens (wheel 1), units (wheel 2).
inline constexpr AngleTable10 double_wheel_pos{27, 99, 171, 243, 315, 63, 351, 279, 207, 135};
inline constexpr AngleTable10 double_last_posArr1{1116, 1188, 1260, 1332, 1404, 1152, 1440, 1368, 1296, 1224};
inline constexpr AngleTable10 double_wheel_pos1{88.5, 160.5, 232.5, 304.5, 376.5, 484.5, 52.5, -19.5, 268.5, 196.5};
inline constexpr AngleTable10 double_last_posArr2{-1044, -972, -900, -828, -756, -1008, -1080, -792, -864, -936};

// Card 120: the bahar card on wheel 1 (twelve 30-degree sectors), the andar code on wheel 2.
inline constexpr std::array<QStringView, 10> Array_120Card_andar_names{u"A1", u"A2", u"A3", u"A4", u"A5",
                                                                       u"B1", u"B2", u"B3", u"B4", u"B5"};
inline constexpr std::array<QStringView, 12> Array_120Card_bahar_names{u"JC", u"JD", u"JS", u"JH", u"QC", u"QD",
                                                                       u"QS", u"QH", u"KC", u"KD", u"KS", u"KH"};

inline constexpr AngleTable12 card120_wheel1_init_pos{-9,   -39,  -69,  -99,  -129, -159,
                                                      -189, -219, -249, -279, -309, -339};
inline constexpr AngleTable12 card120_wheel1_lastpos{1080, 1050, 1020, 990, 960, 930, 900, 870, 840, 810, 780, 750};
inline constexpr AngleTable10 card120_wheel2_init_pos{52.5,   15.5,   -20.5,  -56.5,  -92.5,
                                                      -127.5, -163.5, -199.5, -234.5, -270.5};
inline constexpr AngleTable10 card120_wheel2_lastpos{1080, 1043, 1007, 971, 935, 900, 864, 828, 793, 757};

namespace detail {
// rest - start - travel, in tenths modulo 3600, within [low, high].
template <class Table>
constexpr bool tied(const Table &start, const Table &rest, double travel, int low = 0, int high = 0)
{
    for (std::size_t i = 0; i < start.size(); ++i) {
        int off = static_cast<int>((rest[i] - start[i] - travel) * 10) % 3600;
        if (off > 1800)
            off -= 3600;
        if (off < -1800)
            off += 3600;
        if (off < low || off > high)
            return false;
    }
    return true;
}
} // namespace detail

static_assert(detail::tied(tripple_wheel_pos1, last_posArr1, kThreeWheelTravel[0]));
static_assert(detail::tied(tripple_wheel_pos2, last_posArr2, kThreeWheelTravel[1]));
// The units wheel stops at the end step, where the step before moved it 1.1 degrees: its rest may
// lie up to a degree short of the full travel.
static_assert(detail::tied(tripple_wheel_pos3, last_posArr3, kThreeWheelTravel[2], -10, 0));
static_assert(detail::tied(double_wheel_pos, double_last_posArr1, kTwoWheelTravel[0]));
static_assert(detail::tied(double_wheel_pos1, double_last_posArr2, kTwoWheelTravel[1]));
static_assert(detail::tied(card120_wheel1_init_pos, card120_wheel1_lastpos, kTwoWheelTravel[0]));
static_assert(detail::tied(card120_wheel2_init_pos, card120_wheel2_lastpos, kTwoWheelTravel[1]));

} // namespace games::stepped
