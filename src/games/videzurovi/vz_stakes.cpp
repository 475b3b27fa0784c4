/*
 * Adds up stake records by position, by wheel and over the whole board. Records name their wheel
 * by tag, and wheelOf turns that tag into an index by comparing it with those of VzScene, so the
 * board and the sums share one set of tags.
 */
#include "games/videzurovi/vz_stakes.h"

#include "games/videzurovi/vz_scene.h"

namespace games::videzurovi {

int wheelOf(const QString &hitType)
{
    for (int w = 0; w < kWheels; ++w) {
        if (VzScene::hitType(w) == hitType)
            return w;
    }
    return -1;
}

int getTotalBetForPosition(const QList<StakeRecord> &bets, int digit, const QString &hitType)
{
    int sum = 0;
    for (const StakeRecord &r : bets) {
        if (r.position == digit && r.hitType == hitType)
            sum += r.amount;
    }
    return sum;
}

int getTotalBetAmount(const QList<StakeRecord> &bets)
{
    int sum = 0;
    for (const StakeRecord &r : bets)
        sum += r.amount;
    return sum;
}

BetTotals calculateBetTotals(const QList<StakeRecord> &bets)
{
    BetTotals t;
    for (const StakeRecord &r : bets) {
        const int w = wheelOf(r.hitType);
        // Checked before the arrays are indexed. A record with digit 10 is skipped here but still
        // counts in getTotalBetAmount.
        if (w < 0 || r.position < 0 || r.position >= kDigits)
            continue;
        t.sums[w][r.position] += r.amount;
        t.totals[w] += r.amount;
        t.total += r.amount;
    }
    return t;
}

} // namespace games::videzurovi
