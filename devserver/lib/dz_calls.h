#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// The 12-card game's calls (game_id "31"): bet, win, take and time, on the shared period calls.
// A result is a position 0 to 11 (JH QH KH JS QS KS JD QD KD JC QC KC), sent as its card code
// suit x 10 + rank. A bet's `bet_values` is a JSON array of 19 numbers: seven group entries that
// must be 0, then the twelve cards. The payout is ours: x11 on the drawn card, times the bonus.
class TwelveCardCalls final : public PeriodCalls {
public:
    static inline const QString kGameId = QStringLiteral("31");
    static constexpr int kCards = 12;
    static constexpr int kEntries = 19;
    static constexpr int kFirstCard = 7;
    static constexpr qint64 kCardPays = 11;

    explicit TwelveCardCalls(Server &server);

    static int cardCode(int position) { return (position / 3 + 1) * 10 + position % 3 + 1; }
    // The twelve card stakes in cents of a `bet_values` text; false when it is not one.
    static bool readBetValues(const QString &text, std::vector<qint64> &cards);
    static qint64 payout(const std::vector<qint64> &stakes, int position, int bonus)
    {
        return stakes[std::size_t(position)] * kCardPays * bonus;
    }

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override { return QString::number(cardCode(result)); }
    QJsonValue resultValue(int result) const override { return cardCode(result); }
    // history (card codes), history_bonus and history_time.
    void addHistories(QJsonObject &reply, qint64 last) const override;

private:
    QJsonObject bet(Request &r);
};

} // namespace devserver
