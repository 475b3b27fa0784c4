#pragma once

#include "games/videzurovi/vz_rules.h"

#include <QList>
#include <QString>

#include <array>

// Vide Zurovi's stake records and the sums made of them.
namespace games::videzurovi {

// One placement of a stake, never merged with another of the same position.
struct StakeRecord {
    int amount = 0;
    int position = 0; // the digit
    QString hitType;  // "hit_", "d_hit_", "t_hit_" or "q_hit_"
};

// The wheel of a hit type, or -1.
int wheelOf(const QString &hitType);

// getTotalBetForPosition: the sum of one position's records.
int getTotalBetForPosition(const QList<StakeRecord> &bets, int digit, const QString &hitType);
// getTotalBetAmount: the sum of all records.
int getTotalBetAmount(const QList<StakeRecord> &bets);

// calculateBetTotals: each wheel's ten sums by digit and its total; records of another tag count nowhere.
struct BetTotals {
    std::array<std::array<int, kDigits>, kWheels> sums{};
    std::array<int, kWheels> totals{};
    int total = 0;
};
BetTotals calculateBetTotals(const QList<StakeRecord> &bets);

} // namespace games::videzurovi
