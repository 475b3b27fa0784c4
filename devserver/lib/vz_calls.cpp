/*
 * Runs a bet on four digit wheels held in one flat list of forty stakes, where wheel w owns the
 * slots from w * 10 on. A bet is read wheel by wheel, checked against its totals and passed to
 * placeBet of the shared period calls. Payout, result text and the draw reply all split the single
 * drawn number with digitOf, so they agree on which digit belongs to which wheel.
 */
#include "vz_calls.h"

#include "games.h"
#include "server.h"

#include <QRegularExpression>

#include <array>

namespace devserver {

namespace {

// The order is the wheel index used by digitOf and by the stake slots; the names also complete the
// request's field names.
const std::array<QString, VideZuroviCalls::kWheels> kWheelNames{QStringLiteral("single"), QStringLiteral("double"),
                                                                QStringLiteral("triple"), QStringLiteral("quadruple")};

} // namespace

VideZuroviCalls::VideZuroviCalls(Server &server) : PeriodCalls(server, kGameId)
{
    routeCalls([this](Request &r) { return bet(r); }, [this](Request &r) { return takeReply(r); });
}

int VideZuroviCalls::digitOf(int result, int wheel)
{
    // Result 4072 gives 2, 7, 0 and 4 for wheels 0 to 3.
    static constexpr std::array<int, kWheels> scale{1, 10, 100, 1000};
    return result / scale[wheel] % 10;
}

qint64 VideZuroviCalls::payout(const std::vector<qint64> &stakes, int result, int bonus)
{
    // Result 4072 looks at slots 2, 17, 20 and 34. With 100 on slot 17 alone and bonus 2, the win
    // is 100 * 9 * 2 = 1800.
    qint64 won = 0;
    for (int w = 0; w < kWheels; ++w)
        won += stakes[w * 10 + digitOf(result, w)] * kDigitPays;
    return won * bonus;
}

QString VideZuroviCalls::resultText(int result) const
{
    // Leading zeros keep one character per wheel: 72 becomes "0072".
    return QStringLiteral("%1").arg(result, 4, 10, QLatin1Char('0'));
}

void VideZuroviCalls::wheelsOf(int result, int bonus, QStringList &results, QList<double> &bonuses) const
{
    // A draw has one bonus, so it is repeated for each wheel.
    for (int w = 0; w < kWheels; ++w) {
        results << QString::number(digitOf(result, w));
        bonuses << bonus;
    }
}

// Fields uid, dev, game_id, print_status 1, gameplay (the draw number), betvalues_single .. betvalues_quadruple (ten
// whole amounts each), total_bet_single .. total_bet_quadruple (their sums), total_bet (the sum of the four) and
// current_balance.
QJsonObject VideZuroviCalls::bet(Request &r)
{
    if (!identify(r))
        return {};
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,12}$"));
    std::vector<qint64> stakes(kStakes, 0);
    bool fits = r.field(QStringLiteral("print_status")) == QLatin1String("1")
                && whole.match(r.field(QStringLiteral("gameplay"))).hasMatch()
                && centsOf(r.field(QStringLiteral("current_balance"))) >= 0;
    qint64 sumOfTotals = 0;
    // The loop ends at the first wheel that does not fit, and the bet is then rejected as
    // malformed.
    for (int w = 0; w < kWheels && fits; ++w) {
        const QString list = r.field(QStringLiteral("betvalues_") + kWheelNames[w]);
        const QString total = r.field(QStringLiteral("total_bet_") + kWheelNames[w]);
        // The point is ruled out here because these stakes are whole amounts. The last argument
        // puts the ten values into this wheel's slots.
        fits = !list.contains(QLatin1Char('.')) && whole.match(total).hasMatch() && readList(list, 10, stakes, w * 10);
        qint64 sum = 0;
        for (int d = 0; d < 10; ++d)
            sum += stakes[w * 10 + d];
        // Stakes are in cents and the total is in whole units, so "25" must meet a sum of 2500.
        // Twelve digits times 100 still fit in a qint64.
        fits = fits && sum == total.toLongLong() * 100;
        sumOfTotals += sum;
    }
    const QString total = r.field(QStringLiteral("total_bet"));
    fits = fits && whole.match(total).hasMatch();
    if (r.malformed() || !fits) {
        r.markMalformed();
        return {};
    }
    // A wrong grand total gets a refusal with a text, while a wrong wheel total above makes the
    // request malformed.
    if (total.toLongLong() * 100 != sumOfTotals)
        return refusal(QStringLiteral("Bet total does not match the stakes"));
    SentStakes sent;
    // These keys are written out because the last one does not follow the spelling in kWheelNames.
    static const std::array<QString, kWheels> keys{
        QStringLiteral("playdetailsingle"), QStringLiteral("playdetaildouble"), QStringLiteral("playdetailtriple"),
        QStringLiteral("playdetailquadraple")};
    for (int w = 0; w < kWheels; ++w)
        sent.lists.insert(keys[w], amountsOf(stakes, w * 10, 10));
    return placeBet(r, std::move(stakes), sumOfTotals, std::move(sent));
}

// The asked draw's four digits and bonuses, the account's win on it and the balance.
QJsonObject VideZuroviCalls::drawnReply(Request &r, qint64 draw)
{
    const DrawSchedule &d = server().games().draws(kGameId);
    const int n = d.result(draw);
    // The win is divided by 100.0 to turn cents into units without losing the fraction.
    return {{QStringLiteral("status"), QStringLiteral("true")},
            {QStringLiteral("winNumbersingle"), digitOf(n, 0)},
            {QStringLiteral("winNumberdouble"), digitOf(n, 1)},
            {QStringLiteral("winNumbertriple"), digitOf(n, 2)},
            {QStringLiteral("winNumberquadraple"), digitOf(n, 3)},
            {QStringLiteral("double_bonusingle"), d.bonus(draw)},
            {QStringLiteral("double_bonusdouble"), d.bonus(draw)},
            {QStringLiteral("double_bonustriple"), d.bonus(draw)},
            {QStringLiteral("double_bonusquatruple"), d.bonus(draw)},
            {QStringLiteral("winAmount"), wonIn(r.account->uid, draw) / 100.0},
            {QStringLiteral("credit"), r.account->balance()}};
}

// The draw state as the start gives it.
QJsonObject VideZuroviCalls::takenReply(Request &r)
{
    Games &games = server().games();
    QJsonObject reply = games.startState(*r.account, *games.spec(kGameId));
    reply[QStringLiteral("msg")] = QStringLiteral("Win Added Successfully");
    return reply;
}

} // namespace devserver
