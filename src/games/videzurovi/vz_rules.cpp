/*
 * Works out wheel angles and display texts from plain values, without touching the scene. The
 * functions keep no state; only SlowDown does, moving on by one tenth with each next().
 */
#include "games/videzurovi/vz_rules.h"

#include <QJsonArray>

#include <cmath>

namespace games::videzurovi {

double restAngle(int digit)
{
    return 360.0 - 36.0 * digit;
}

// The added 360 keeps fmod's input positive, since fmod keeps the sign: digit 9 rests at 36 and
// gives 36 - 252 + 360 = 144.
double startAngle(int digit)
{
    return std::fmod(restAngle(digit) - 252.0 + 360.0, 360.0);
}

bool sameAngle(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    // Taking the shorter way round makes 359.9999999 and 0 match.
    return std::min(d, 360.0 - d) < 1e-6;
}

// Returns the step before lowering it: 25.0, then 24.9.
double SlowDown::next()
{
    const double turn = tenths_ / 10.0;
    --tenths_;
    return turn;
}

QStringList bonusCycle()
{
    return {QStringLiteral("1N"), QStringLiteral("2X"), QStringLiteral("3X"), QStringLiteral("4X"),
            QStringLiteral("5X")};
}

QString bonusText(int bonus)
{
    return QString::number(bonus) + (bonus == 1 ? QLatin1Char('N') : QLatin1Char('X'));
}

QStringList buildHistoryArray(const QJsonValue &results, const QJsonValue &bonuses)
{
    if (!results.isArray() || !bonuses.isArray())
        return {};
    const QJsonArray r = results.toArray();
    const QJsonArray b = bonuses.toArray();
    QStringList out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // A missing bonus becomes 0, so a result of 7 reads "7 0X".
        const int bonus = i < b.size() ? b.at(i).toVariant().toInt() : 0;
        const QString result = r.at(i).toVariant().toString();
        out << (bonus == 1 ? result + QStringLiteral(" N")
                           : result + QLatin1Char(' ') + QString::number(bonus) + QLatin1Char('X'));
    }
    return out;
}

QString timerText(int count)
{
    // 65 gives "01:05".
    const int c = std::max(count, 0);
    return QStringLiteral("%1:%2").arg(c / 60, 2, 10, QLatin1Char('0')).arg(c % 60, 2, 10, QLatin1Char('0'));
}

QString convertToHHMM(const QString &dateTime)
{
    const qsizetype blank = dateTime.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    const QStringList parts = dateTime.mid(blank + 1).split(QLatin1Char(':'));
    if (parts.size() < 2)
        return {};
    // Seconds are dropped: "18:05:00" after the blank gives "18:05".
    return parts[0] + QLatin1Char(':') + parts[1];
}

} // namespace games::videzurovi
