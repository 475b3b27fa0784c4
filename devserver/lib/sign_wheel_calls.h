#pragma once

#include "period_calls.h"

#include <QJsonObject>
#include <QString>

#include <vector>

namespace devserver {

// The calls of the sign wheel games (the zodiac game "102", Ziruv "207"): bet, win, take and time on
// the shared period calls. A bet stakes the twelve positions, sent as a JSON array in
// `bet_values`; the payout is ours: x11 the stake on the drawn position, times the draw's bonus.
class SignWheelCalls final : public PeriodCalls {
public:
    static inline const QString kZodiacId = QStringLiteral("102");
    static inline const QString kZiruvId = QStringLiteral("207");
    static constexpr int kPositions = 12;
    static constexpr qint64 kPays = 11;

    SignWheelCalls(Server &server, QString gameId);

    static qint64 payout(const std::vector<qint64> &stakes, int position, int bonus);

protected:
    qint64 winCents(const std::vector<qint64> &stakes, int result, int bonus) const override
    {
        return payout(stakes, result, bonus);
    }
    QString resultText(int result) const override { return QString::number(result); }
    QString bonusKey() const override { return QStringLiteral("bonus"); }
    QString winKey() const override { return QStringLiteral("won"); }
    // history, history_time and history_bonus, newest first.
    void addHistories(QJsonObject &reply, qint64 last) const override;

private:
    QJsonObject bet(Request &r);
};

} // namespace devserver
