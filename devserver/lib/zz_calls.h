#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// Zirere Zozoze's calls (game_id "17"): bet, win, take and time, on the shared period calls. A
// bet stakes the ten singles (the units digit), the hundred doubles (the last two digits) and the
// thousand triples (all three); the payout is ours: x9, x90 and x900, times the draw's bonus. The
// take reply carries the new balance as `balance` and the last result as `tripple_win_position`.
class ZirereZozozeCalls final : public PeriodCalls {
public:
    static inline const QString kGameId = QStringLiteral("17");
    static constexpr qint64 kSinglePays = 9;
    static constexpr qint64 kDoublePays = 90;
    static constexpr qint64 kTriplePays = 900;
    // Where a bet's stakes lie: the singles by digit, the doubles by number, the triples by number.
    static constexpr int kSingles = 0;
    static constexpr int kDoubles = 10;
    static constexpr int kTriples = 110;
    static constexpr int kStakes = 1110;

    explicit ZirereZozozeCalls(Server &server);

    // The win in cents of stakes laid out as above on the result n (0 to 999).
    static qint64 payout(const std::vector<qint64> &stakes, int n, int bonus);

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override;
    void addHistories(QJsonObject &reply, qint64 last) const override;

private:
    // The four histories and the bonus of each entry under bonusKey, newest first.
    void histories(QJsonObject &reply, qint64 last, const QString &bonusKey) const;
    QJsonObject bet(Request &r);
    QJsonObject take(Request &r);
};

} // namespace devserver
