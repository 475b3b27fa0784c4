#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// Riruri Deveva's calls (game_id "30"): bet, win, take and time, on the shared period calls.
// A bet stakes row A on the units digit, row B on the tens digit and the hundred two-digit
// numbers; the payout is ours: x9 for a digit, x90 for the number, times the draw's bonus.
class RiruriDevevaCalls final : public PeriodCalls {
public:
    static inline const QString kGameId = QStringLiteral("30");
    static constexpr qint64 kDigitPays = 9;
    static constexpr qint64 kNumberPays = 90;
    // Where a bet's stakes lie: row A (by units digit), row B (by tens digit), the numbers.
    static constexpr int kAndar = 0;
    static constexpr int kBahar = 10;
    static constexpr int kNumbers = 20;
    static constexpr int kStakes = 120;

    explicit RiruriDevevaCalls(Server &server);

    // The win in cents of stakes laid out as above on the result n (0 to 99).
    static qint64 payout(const std::vector<qint64> &stakes, int n, int bonus);

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override;
    // The five histories: andar (units), bahar (tens), the numbers, their times and bonuses.
    void addHistories(QJsonObject &reply, qint64 last) const override;

private:
    QJsonObject bet(Request &r);
};

} // namespace devserver
