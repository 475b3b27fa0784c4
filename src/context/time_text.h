#pragma once

#include <QString>

namespace context {

// "HH:MM..." in 24-hour form to the 12-hour "HH:MM AM" / "HH:MM PM"; the midnight hour stays 00.
QString am_pm_fun(const QString &next_draw_time);

// A number below 10 with a "0" in front.
QString twoDigits(int n);

} // namespace context
