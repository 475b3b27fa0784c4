/*
 * Builds time texts by fixed character positions, so hours must come with two digits.
 */
#include "context/time_text.h"

namespace context {

QString twoDigits(int n)
{
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QString am_pm_fun(const QString &next_draw_time)
{
    const QString hhmm = next_draw_time.left(5);
    const int hour = next_draw_time.left(2).toInt();
    // "15:30:00" gives "03" + ":30" + " PM"; hour 12 keeps its digits.
    if (hour > 12)
        return twoDigits(hour - 12) + hhmm.mid(2, 3) + QStringLiteral(" PM");
    return hhmm + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace context
