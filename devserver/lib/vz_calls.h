#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// Vide Zurovi's calls (game_id "85"): bet, win, take and time, on the shared period calls. A draw's result 0 to 9999
// gives one digit to each wheel: units to the single wheel, tens to the double, hundreds to the triple and thousands to
// the quadruple. A bet stakes the ten digits of each wheel; the payout is ours: x9 for the drawn digit of a wheel,
// times the draw's bonus. The draw reply's status is the text "wait" or "true"; the take answers with the whole draw
// state, as the start does.
class VideZuroviCalls final : public PeriodCalls {
public:
    static inline const QString kGameId = QStringLiteral("85");
    static constexpr qint64 kDigitPays = 9;
    static constexpr int kWheels = 4;
    static constexpr int kStakes = 40; // wheel x 10 + digit

    explicit VideZuroviCalls(Server &server);

    // The digit of a result on a wheel (0 single ... 3 quadruple).
    static int digitOf(int result, int wheel);
    static qint64 payout(const std::vector<qint64> &stakes, int result, int bonus);

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override;
    void wheelsOf(int result, int bonus, QStringList &results, QList<double> &bonuses) const override;
    QJsonObject drawnReply(Request &r, qint64 draw) override;
    QJsonObject takenReply(Request &r) override;

private:
    QJsonObject bet(Request &r);
};

} // namespace devserver
