// What each game's start reply reports of its draws: the last result and the histories.
#include "games.h"

#include <QJsonArray>

#include <cmath>

namespace devserver {

namespace {

// Row and column labels of a Card 120 result. Ten rows of twelve columns make the 120 outcomes,
// and the position in each list is the index that the division and remainder by 12 look up, so
// reordering an entry renames results.
const QStringList kAndar{"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5"};
const QStringList kBahar{"JC", "JD", "JS", "JH", "QC", "QD", "QS", "QH", "KC", "KD", "KS", "KH"};

// The current draw is still running, so the newest draw with a result to show is the one before
// it.
qint64 lastDraw(const DrawSchedule &draws)
{
    return draws.currentDraw() - 1;
}

// One history column: `value` of each of the last draws, newest first.
QJsonArray column(const DrawSchedule &draws, const std::function<QJsonValue(qint64 draw)> &value)
{
    // Clients match histories by index: entry k of one column belongs with entry k of the others,
    // which is why they all go through lastDraws with the same length.
    QJsonArray out;
    for (qint64 d : draws.lastDraws(Games::kHistoryLength))
        out.append(value(d));
    return out;
}

QJsonArray results(const DrawSchedule &draws, const std::function<QJsonValue(int result)> &of)
{
    // Capturing by reference holds here because column calls the lambda before it returns and
    // keeps no copy.
    return column(draws, [&](qint64 d) { return of(draws.result(d)); });
}

QJsonArray bonuses(const DrawSchedule &draws)
{
    return column(draws, [&](qint64 d) { return draws.bonus(d); });
}

QJsonArray times(const DrawSchedule &draws)
{
    return column(draws, [&](qint64 d) { return draws.drawTime(d).toString(QStringLiteral("HH:mm:ss")); });
}

QString cardName(int result)
{
    // Result 25 gives 25 / 12 = 2, "A3", and 25 % 12 = 1, "JD", so the name is "A3JD". The result
    // must lie in 0 to 119, or the lookup runs past the lists.
    return kAndar[result / 12] + kBahar[result % 12];
}

// Positions 0 to 11 run JH QH KH JS QS KS JD QD KD JC QC KC: suit x 10 + rank.
int cardCode(int position)
{
    // Position 7 gives (7 / 3 + 1) * 10 = 30 plus 7 % 3 + 1 = 2, so 32, the QD. The codes run from
    // 11 to 43 with gaps, so they can't serve as list indexes.
    return (position / 3 + 1) * 10 + position % 3 + 1;
}

void zirereZozoze(QJsonObject &r, const DrawSchedule &draws)
{
    r[QStringLiteral("tripple_win_position")] = draws.result(lastDraw(draws));
    r[QStringLiteral("double_bonus")] = bonuses(draws);
    // The three histories are nested endings of one result, not separate digits: 345 gives 5, 45
    // and 345. They are numbers, so 105 gives 5 in the doubles as well, without a leading zero.
    r[QStringLiteral("tripple_history_singles")] = results(draws, [](int n) { return n % 10; });
    r[QStringLiteral("tripple_history_doubles")] = results(draws, [](int n) { return n % 100; });
    r[QStringLiteral("tripple_history_tripples")] = results(draws, [](int n) { return n; });
    r[QStringLiteral("tripple_history_draw_time")] = times(draws);
}

void riruriDeveva(QJsonObject &r, const DrawSchedule &draws)
{
    r[QStringLiteral("win_position")] = draws.result(lastDraw(draws));
    // Andar is the last digit and bahar the first: 47 gives andar 7 and bahar 4. Card 120 does it
    // the other way round, with andar from the quotient.
    r[QStringLiteral("double_history_andar")] = results(draws, [](int n) { return n % 10; });
    r[QStringLiteral("double_history_bahar")] = results(draws, [](int n) { return n / 10; });
    r[QStringLiteral("double_history")] = results(draws, [](int n) { return n; });
    r[QStringLiteral("double_history_bonus")] = bonuses(draws);
    r[QStringLiteral("double_history_time")] = times(draws);
}

// Reuses the andar and bahar keys of the game above but with card labels for values. The times go
// under a different key, and no bonus history is sent.
void card120(QJsonObject &r, const DrawSchedule &draws)
{
    r[QStringLiteral("win_position")] = cardName(draws.result(lastDraw(draws)));
    r[QStringLiteral("double_history_andar")] = results(draws, [](int n) { return kAndar[n / 12]; });
    r[QStringLiteral("double_history_bahar")] = results(draws, [](int n) { return kBahar[n % 12]; });
    r[QStringLiteral("double_time")] = times(draws);
}

// The zodiac game and Ziruv send positions, the 12-card game card codes.
void twelvePositions(QJsonObject &r, const DrawSchedule &draws, const std::function<int(int)> &of)
{
    // The last result and the history pass through the same mapping, so the first history entry
    // and win_position use the same codes.
    r[QStringLiteral("win_position")] = of(draws.result(lastDraw(draws)));
    r[QStringLiteral("history")] = results(draws, [&](int n) { return of(n); });
    r[QStringLiteral("history_bonus")] = bonuses(draws);
    r[QStringLiteral("history_time")] = times(draws);
}

// Vide Zurovi's four wheels each draw one digit of the result.
void videZurovi(QJsonObject &r, const DrawSchedule &draws)
{
    static const QStringList wheels{"singles", "doubles", "triples", "quadruple"};
    const int last = draws.result(lastDraw(draws));
    int scale = 1;
    // The wheel names stand in order of rising digit place, as scale grows tenfold each turn.
    // Result 4271 gives singles 1, doubles 7, triples 2 and quadruple 4.
    for (const QString &wheel : wheels) {
        r[wheel + QStringLiteral("_win_position")] = last / scale % 10;
        // scale is captured by value, so the lambda works with this wheel's digit place.
        r[wheel + QStringLiteral("_history")] = results(draws, [scale](int n) { return n / scale % 10; });
        // A draw has one bonus here, so the four wheels repeat the same list.
        r[wheel + QStringLiteral("_bonus_history")] = bonuses(draws);
        scale *= 10;
    }
}

// Crash points 1.00 to 9.99.
void crash(QJsonObject &r, const DrawSchedule &draws)
{
    // Result 0 gives 1.00 and 899 gives 9.99, which is why the spec has 900 outcomes. The division
    // is in floating point to keep the hundredths.
    r[QStringLiteral("history")] = results(draws, [](int n) { return 1.0 + n / 100.0; });
}

QStringList numbered(const QString &prefix, int count)
{
    // Numbering starts at 0: a count of 10 gives the prefix followed by 0 to 9.
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << prefix + QString::number(i);
    return keys;
}

} // namespace

std::vector<GameSpec> gameSpecs()
{
    using namespace std::placeholders;
    const QString time = QStringLiteral("time");
    // The twelve-position games; a history entry is `entry` of the drawn position.
    const auto twelveGame = [&](const QString &id, std::function<int(int)> entry) {
        // The values follow the field order of GameSpec, so a field added or moved there must be
        // matched here. The bind keeps its own copy of the mapping, which therefore outlives this
        // function.
        return GameSpec{id,
                        60,
                        12,
                        time,
                        QStringLiteral("total_bet"),
                        {"bet_details"},
                        std::bind(twelvePositions, _1, _2, std::move(entry))};
    };
    const auto sameNumber = [](int n) { return n; };
    // Ids must be distinct and numeric: Games stores the schedules by id and passes its integer
    // value to each one. The last entry leaves both keys empty, so its start reply has no time,
    // stakes or take.
    return {
        {QStringLiteral("17"), 120, 1000, QStringLiteral("tripple_time"), QStringLiteral("tripple_total_bet"),
         QStringList{"single_bets", "double_bets"} + numbered(QStringLiteral("tripple_bets"), 10), zirereZozoze},
        {QStringLiteral("30"),
         60,
         100,
         time,
         QStringLiteral("totalbet"),
         {"bet_andar", "bet_bahar", "bet_double"},
         riruriDeveva},
        {QStringLiteral("93"), 60, 120, time, QStringLiteral("totalbet"), {"single_bets", "double_bets"}, card120},
        twelveGame(QStringLiteral("31"), cardCode),
        twelveGame(QStringLiteral("102"), sameNumber),
        twelveGame(QStringLiteral("207"), sameNumber),
        {QStringLiteral("85"),
         60,
         10000,
         QStringLiteral("fortune_time"),
         QStringLiteral("totalbet"),
         {"playdetailsingle", "playdetaildouble", "playdetailtriple", "playdetailquadraple"},
         videZurovi},
        {QStringLiteral("40"), 60, 900, QString(), QString(), {}, crash},
    };
}

} // namespace devserver
