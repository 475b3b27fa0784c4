#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// Card 120's calls (game_id "93"): bet, win, take and time, on the shared period calls. A draw's
// result n (0 to 119) is the name of andar code n / 12 and bahar card n % 12. A bet stakes the
// 120 names and the 12 bahar cards, each list sent as a JSON array; the payout is ours: x100 for
// the name, x10 for its bahar card, times the draw's bonus (`fortune_joker`).
class Card120Calls final : public PeriodCalls {
public:
    static inline const QString kGameId = QStringLiteral("93");
    static constexpr qint64 kNamePays = 100;
    static constexpr qint64 kCardPays = 10;
    static constexpr int kNames = 120;
    static constexpr int kCards = 12;
    // Where a bet's stakes lie: the names by index, then the cards.
    static constexpr int kCardStakes = kNames;
    static constexpr int kStakes = kNames + kCards;

    explicit Card120Calls(Server &server);

    // The name of a result ("A1JC" for 0, "B5KH" for 119).
    static QString nameOf(int result);
    // The win in cents of stakes laid out as above on the result n with a bonus multiplier.
    static qint64 payout(const std::vector<qint64> &stakes, int n, int bonus);
    // A JSON array text of exactly n amounts (at most two decimals, not below 0), each into
    // out[offset + k]; false when it is not one.
    static bool readArray(const QString &text, int n, std::vector<qint64> &out, int offset);

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override { return nameOf(result); }
    QJsonValue resultValue(int result) const override { return nameOf(result); }
    QString bonusKey() const override { return QStringLiteral("fortune_joker"); }
    // The three histories: andar codes, bahar cards and their times.
    void addHistories(QJsonObject &reply, qint64 last) const override;

private:
    QJsonObject bet(Request &r);
};

} // namespace devserver
