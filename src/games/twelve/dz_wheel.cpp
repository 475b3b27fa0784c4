// The 12-card game's spin targets and card lookups.
#include "games/twelve/dz_wheel.h"

#include "ui/wheel_painters.h"

namespace dz {

double dz_joker_getRotationChange(double angle, bool flag)
{
    if (flag)
        return angle < 0 ? angle + 1440 : angle + 1080;
    return angle > 0 ? angle - 1440 : angle - 1080;
}

QString dz_findWinCard(int code)
{
    static const QString ranks[] = {QString(), QStringLiteral("J"), QStringLiteral("Q"), QStringLiteral("K")};
    static const QString suits[] = {QString(), QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("D"),
                                    QStringLiteral("C")};
    const int rank = code % 10;
    const int suit = code / 10;
    const QString &r = rank >= 1 && rank <= 3 ? ranks[rank] : ranks[0];
    const QString &s = suit >= 1 && suit <= 4 ? suits[suit] : suits[0];
    return r + QLatin1Char(' ') + s;
}

const theme::WheelFace &wheelFace()
{
    static const theme::WheelFace face = [] {
        std::array<QString, kCards> names;
        std::array<QStringView, kCards> views;
        for (int i = 0; i < kCards; ++i) {
            names[std::size_t(i)] = dz_findWinCard(dz_historyRef[std::size_t(i)]).remove(QLatin1Char(' '));
            views[std::size_t(i)] = names[std::size_t(i)];
        }
        return theme::cardWheelFace(dz_joker_lastPosArray, views);
    }();
    return face;
}

} // namespace dz
