// The start of the eight games from the lobby, end to end against the development server: the
// fields each start stores, the balance, the draw clock and the move; every kind of reply; two
// starts at once; the clocks after a logout.
#include "client/lobby.h"
#include "devserver/draws.h"
#include "devserver/games.h"
#include "games/crash/zr_game.h"
#include "net/reply_values.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/stepped_spin_tables.h"
#include "games/stepped/zz_game.h"
#include "games/twelve/dz_game.h"
#include "games/twelve/zv_game.h"
#include "games/twelve/zd_game.h"
#include "games/videzurovi/vz_game.h"
#include "support/client_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QtTest>

using devserver::Action;

namespace {

// Names the request in two roles: replies are scripted under it and the sent requests are counted
// by it, so both sides of a test refer to the same call.
const QString kStart = QStringLiteral("start");
const QString kDrawTime = QStringLiteral("2024-05-01 14:03:09");

// Walks the client's game list and returns the first object that casts to G. The reference points
// into the client owned by the fixture, so it must not outlive f. A type that is not in the list
// ends the whole test run through qFatal, not just the current test.
template <class G> G &the(ClientFixture &f)
{
    for (const auto &g : f.client->games())
        if (auto *game = dynamic_cast<G *>(g.get()))
            return *game;
    qFatal("no such game");
}

// A text that does not parse, or whose top level is not an object, gives an empty object rather
// than an error, so a typo in a reply below shows up as missing keys in the tests.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// Builds n zeros with one value placed at index at. The default of -1 matches no index and leaves
// the list all zero: zeros(100, 7, 15) has 15 at index 7, while zeros(13) is thirteen plain zeros.
QJsonArray zeros(int n, int at = -1, double value = 0)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(i == at ? value : 0.0);
    return a;
}

// A start reply that each game reads whole, and one key it cannot do without and one value out
// of its range.
struct Row {
    context::ScreenId screen;
    // Object name of the lobby button. It also labels the test rows, so it has to stay unique
    // among the rows.
    const char *button;
    // Sent as game_id with the start, and the key under which the development server finds the
    // game's draws and spec.
    QString gameId;
    // checkStored() holds the values expected from this reply, so a change here needs the matching
    // change there.
    QJsonObject reply;
    // Taking this key out must send the client back to the login screen with nothing of the reply
    // stored.
    QString missingKey;
    // Key whose value is replaced by badValue. The reply stays complete otherwise, so a refusal
    // can come from the range check alone.
    QString badKey;
    // A JSON value and not a number, because the rows put a number, a card text or a whole list
    // here.
    QJsonValue badValue;
    // The draw clock's period, 0 for the two games without one.
    int period;
};

// Builds the list afresh on each call, so a test may change its copy freely. The replies of the
// six timed games are chosen to leave 50 seconds in the period, 120 - 70 for the first and 60 - 10
// for the other five, which lets checkStored() and the screen texts expect one number.
QList<Row> rows()
{
    // The winning number 307 has a zero in the middle, so a split into digits that drops zeros
    // would be noticed.
    QJsonObject zirere = json(R"({"status":true,"credit":750.5,"tripple_win_position":307,
        "double_bonus":[1,2],"tripple_history_singles":[7,1],"tripple_history_doubles":[7,41],
        "tripple_history_tripples":[307,941],"tripple_history_draw_time":["14:02:00","14:00:00"],
        "tripple_total_bet":30,"single_bets":[0,10],"double_bets":[5],"take":12.5,
        "tripple_time":70,"game_play":4242,"next_draw":"2024-05-01 14:03:09"})");
    // Only bet list 3 is sent, with 15 at index 7. The other lists are left out, which lets
    // checkStored() see that a missing list stays empty and does not make the reply unreadable.
    zirere[QStringLiteral("tripple_bets3")] = zeros(100, 7, 15);
    // The closing nulls in the three history lists stand for draws without an entry. They must be
    // accepted and keep their place instead of shortening the lists.
    QJsonObject twelveCard = json(R"({"status":true,"credit":750.5,"win_position":43,
        "history":[43,11,null],"history_bonus":[1,2,null],"history_time":["14:02","14:01",null],
        "time":10,"game_play":77,"total_bet":30,"take":5,"next_draw":"2024-05-01 14:03:09"})");
    // Nineteen entries with the stake in the last one, index 18, so a reader that stops an entry
    // early loses the 30 that total_bet also reports.
    twelveCard[QStringLiteral("bet_details")] = zeros(19, 18, 30);
    // The values sit at the edges: 11 is the highest position taken, as the row below refuses 12,
    // and the 0 in the history is a real position.
    QJsonObject zodiac = json(R"({"status":true,"credit":750.5,"win_position":11,"history":[11,0],
        "history_bonus":[1,3],"history_time":["14:02","14:01"],"time":10,"game_play":78,
        "total_bet":0,"bet_details":[],"take":0,"next_draw":"2024-05-01 14:03:09"})");
    // Same reply as the zodiac game but without a draw number. This game must start without one.
    QJsonObject ziruv = zodiac;
    ziruv.remove(QStringLiteral("game_play"));
    // The position is sent as text to prove that a number in quotes is read like a number.
    ziruv[QStringLiteral("win_position")] = QStringLiteral("4");
    // Several bad values lie just past a limit, so they catch a check that is off by one: 1000
    // against three digits, 44 where 43 is accepted, 12 where 11 is accepted, and 121 seconds
    // against twice a period of 60. The -1 values test the lower end.
    return {
        {context::ScreenId::ZirereZozoze, "triple_chance_btn", "17", zirere, "next_draw", "tripple_win_position", 1000,
         120},
        {context::ScreenId::RiruriDeveva, "double_chance_btn", "30",
         json(R"({"status":true,"credit":750.5,"win_position":7,"double_history_andar":[7,3],
            "double_history_bahar":[0,9],"double_history":[7,93],"double_history_bonus":[1,2],
            "double_history_time":["14:02:00","14:01:00"],"totalbet":20,"bet_andar":[0,5],
            "bet_bahar":[],"bet_double":[0,0,0,15],"take":0,"time":10,"game_play":99,
            "next_draw":"2024-05-01 14:03:09"})"),
         "double_history", "time", 121, 60},
        {context::ScreenId::Card120, "cards_120_btn", "93",
         json(R"({"status":true,"credit":750.5,"win_position":"B5KH","double_history_andar":["B5","A1"],
            "double_history_bahar":["KH","JC"],"double_time":["14:02:00","14:01:00"],"time":10,
            "game_play":5,"next_draw":"2024-05-01 14:03:09","totalbet":10,"single_bets":[0,4],
            "double_bets":[6],"take":0})"),
         "double_time", "win_position", "C1JC", 60},
        {context::ScreenId::TwelveCard, "card_12_btn", "31", twelveCard, "history_time", "win_position", 44, 60},
        {context::ScreenId::Zodiac, "tavro_rashi_btn", "102", zodiac, "win_position", "win_position", 12, 60},
        {context::ScreenId::Ziruv, "ziruv_sorat_btn", "207", ziruv, "time", "bet_details", zeros(13), 60},
        {context::ScreenId::VideZurovi, "four_chance_btn", "85",
         json(R"({"status":true,"credit":750.5,"fortune_time":15,"game_play":321,
            "next_draw":"2024-05-01 14:03:09","totalbet":0,"take":0,"playdetailsingle":[],
            "singles_win_position":3})"),
         "fortune_time", "fortune_time", -1, 0},
        {context::ScreenId::Crash, "zurerud_btn", "40",
         json(R"({"status":true,"credit":750.5,"game_play":888,"history":[1.5,2.25]})"), "history", "history",
         QJsonArray{-1}, 0},
    };
}

// Returns a copy, which is needed because the list it searches is a temporary that is gone once
// the function returns. A screen without a row ends the run.
Row row(context::ScreenId screen)
{
    for (const Row &r : rows())
        if (r.screen == screen)
            return r;
    qFatal("no such row");
}

// The key of the seconds elapsed in the draw period.
QString elapsedKey(const Row &r)
{
    // For the two games without a draw clock the answer names a key their replies do not have, so
    // a caller that may meet them tests period first.
    return r.screen == context::ScreenId::ZirereZozoze ? QStringLiteral("tripple_time") : QStringLiteral("time");
}

// The draw clock of a timed game, null for the others.
const draw::DrawClock *clockOf(ClientFixture &f, context::ScreenId screen)
{
    // The pointer leads into the game object and stays usable as long as the fixture lives, so a
    // test can take it once and watch it across ticks. Vide Zurovi counts in its wheels and not in
    // a draw clock, so it falls under the default together with the crash game.
    switch (screen) {
    case context::ScreenId::ZirereZozoze:
        return &the<games::stepped::ZirereZozoze>(f).drawClock();
    case context::ScreenId::RiruriDeveva:
        return &the<games::stepped::RiruriDeveva>(f).drawClock();
    case context::ScreenId::Card120:
        return &the<games::stepped::Card120>(f).drawClock();
    case context::ScreenId::TwelveCard:
        return &the<games::twelve::TwelveCard>(f).drawClock();
    case context::ScreenId::Zodiac:
        return &the<games::twelve::Zodiac>(f).drawClock();
    case context::ScreenId::Ziruv:
        return &the<games::twelve::Ziruv>(f).drawClock();
    default:
        return nullptr;
    }
}

// The fields a start of the row's reply stores, and the clock it starts.
void checkStored(ClientFixture &f, context::ScreenId screen)
{
    // A failing QCOMPARE returns from this helper only. The calling test is marked as failed but
    // goes on with its next line, so later messages of the same test may be mere consequences.
    switch (screen) {
    case context::ScreenId::ZirereZozoze: {
        auto &g = the<games::stepped::ZirereZozoze>(f);
        // 307 is split into hundreds, tens and units, and the tens digit 0 must be kept.
        QCOMPARE(QList<int>({g.tripple_pos_1, g.tripple_pos_2, g.tripple_pos_3}), QList<int>({3, 0, 7}));
        QCOMPARE(g.tripple_history_bonus, QList<int>({1, 2}));
        QCOMPARE(g.tripple_history_tripples, QList<int>({307, 941}));
        QCOMPARE(g.tripple_history_time, QStringList({"14:02:00", "14:00:00"}));
        QCOMPARE(g.tripple_totalLast_bet, 30.0);
        QCOMPARE(g.tripple_single_bets, QList<double>({0, 10}));
        QCOMPARE(g.tripple_double_bets, QList<double>({5}));
        // Index 3 follows from the key tripple_bets3, and entry 7 is where the row placed its 15.
        QCOMPARE(g.tripple_bets[3].value(7), 15.0);
        // The reply has no tripple_bets2, so this list must be left empty.
        QVERIFY(g.tripple_bets[2].isEmpty());
        QCOMPARE(g.tripple_take, 12.5);
        QCOMPARE(g.game_count, 4242);
        // The date is cut off here and the seconds stay. The twelve-position games cut the same
        // text down to 14:03.
        QCOMPARE(g.next_draw_time1, QStringLiteral("14:03:09"));
        // 120 seconds of period minus the 70 elapsed.
        QCOMPARE(g.drawClock().time_left, 50);
        QCOMPARE(g.drawClock().time_remaining, 50);
        break;
    }
    case context::ScreenId::RiruriDeveva: {
        auto &g = the<games::stepped::RiruriDeveva>(f);
        // A winning number below ten still gives two digits: 7 becomes 0 and 7.
        QCOMPARE(QList<int>({g.double_pos_1, g.double_pos_2}), QList<int>({0, 7}));
        QCOMPARE(g.double_history_andar, QList<int>({7, 3}));
        QCOMPARE(g.double_history_bahar, QList<int>({0, 9}));
        QCOMPARE(g.double_history_doubles, QList<int>({7, 93}));
        QCOMPARE(g.dbleChance_totalLast_bet, 20.0);
        QCOMPARE(g.dbleChance_bet_andar, QList<double>({0, 5}));
        // The bet list is 0, 0, 0, 15, so the stake must be found under number 3.
        QCOMPARE(g.dbleChance_bet_double.value(3), 15.0);
        QCOMPARE(g.double_game_count, 99);
        QCOMPARE(g.next_draw_time1, QStringLiteral("14:03:09"));
        QCOMPARE(g.drawClock().time_remaining, 50);
        break;
    }
    case context::ScreenId::Card120: {
        auto &g = the<games::stepped::Card120>(f);
        QCOMPARE(g.card120_win_position, QStringLiteral("B5KH"));
        // The four-character code B5KH is cut in the middle into its two card halves.
        QCOMPARE(g.card120_pos_1, QStringLiteral("B5"));
        QCOMPARE(g.card120_pos_2, QStringLiteral("KH"));
        QCOMPARE(g.card120_history_andar, QStringList({"B5", "A1"}));
        QCOMPARE(g.card120_history_time, QStringList({"14:02:00", "14:01:00"}));
        QCOMPARE(g.card120_totalLast_bet, 10.0);
        QCOMPARE(g.card120_single_bets, QList<double>({0, 4}));
        QCOMPARE(g.card120_game_count, 5);
        QCOMPARE(g.next_draw_time, QStringLiteral("14:03:09"));
        QCOMPARE(g.drawClock().time_remaining, 50);
        break;
    }
    case context::ScreenId::TwelveCard: {
        auto &g = the<games::twelve::TwelveCard>(f);
        QCOMPARE(g.winPosition, 43);
        // A null becomes kNoEntry rather than 0, since 0 could be taken for a position, and the
        // list keeps its three places so that it still lines up with the bonus and time lists.
        QCOMPARE(g.history, QList<int>({43, 11, net::kNoEntry}));
        QCOMPARE(g.historyBonus, QList<int>({1, 2, net::kNoEntry}));
        // In a list of texts the missing entry is an empty string.
        QCOMPARE(g.historyTime, QStringList({"14:02", "14:01", ""}));
        QCOMPARE(g.allBets.size(), 19);
        QCOMPARE(g.allBets[18], 30.0);
        QCOMPARE(g.totalLastBet, 30.0);
        QCOMPARE(g.take, 5.0);
        QCOMPARE(g.gameCount, 77);
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:03"));
        QCOMPARE(g.drawClock().time_left, 50);
        break;
    }
    case context::ScreenId::Zodiac: {
        auto &g = the<games::twelve::Zodiac>(f);
        QCOMPARE(g.winPosition, 11);
        QCOMPARE(g.history, QList<int>({11, 0}));
        QCOMPARE(g.historyBonus, QList<int>({1, 3}));
        QCOMPARE(g.gameCount, 78);
        // An empty bet_details is a valid answer and means no stakes, unlike the thirteen entries
        // that the Ziruv row uses as its bad value.
        QVERIFY(g.allBets.isEmpty());
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:03"));
        QCOMPARE(g.drawClock().time_remaining, 50);
        break;
    }
    case context::ScreenId::Ziruv: {
        auto &g = the<games::twelve::Ziruv>(f);
        QCOMPARE(g.winPosition, 4); // sent as text
        QCOMPARE(g.history, QList<int>({11, 0}));
        // The reply carries no game_play, so the count stays at its start value.
        QCOMPARE(g.gameCount, 0);
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:03"));
        QCOMPARE(g.drawClock().time_remaining, 50);
        break;
    }
    case context::ScreenId::VideZurovi: {
        auto &g = the<games::videzurovi::VideZurovi>(f);
        // This game keeps the reply as one object instead of splitting it into fields, so the
        // comparison covers every key at once.
        QCOMPARE(g.videZurovi_Response, row(screen).reply);
        break;
    }
    case context::ScreenId::Crash: {
        auto &g = the<games::crash::CrashGame>(f);
        // The number 888 is kept as text, because this game also accepts draw names that are not
        // numbers.
        QCOMPARE(g.zurerud_game_count, QStringLiteral("888"));
        QCOMPARE(g.zurerud_history, QList<double>({1.5, 2.25}));
        break;
    }
    default:
        QFAIL("not a game");
    }
    // The credit of the reply must replace the balance for each of the eight games, so it is
    // checked once after the switch.
    QCOMPARE(f.client->session.game_balance, 750.5);
    // The timer runs one tick a second and repeats once for each second left, hence 50 repeats of
    // 1000 ms. The two games without a draw clock skip this.
    if (const draw::DrawClock *c = clockOf(f, screen)) {
        QVERIFY(c->running());
        QCOMPARE(c->timer().delay(), 1000);
        QCOMPARE(c->timer().repeatCount(), 50);
    }
}

// Every field a start stores is at its start value and the clock is the idle placeholder.
void checkStartValues(ClientFixture &f, context::ScreenId screen)
{
    // The idle placeholder is a timer of 1 ms with a single repeat. It differs from a started
    // clock in both numbers, so a clock that was started and then stopped does not pass for an
    // untouched one.
    if (const draw::DrawClock *c = clockOf(f, screen)) {
        QVERIFY(!c->running());
        QCOMPARE(c->timer().delay(), 1);
        QCOMPARE(c->timer().repeatCount(), 1);
        QCOMPARE(c->time_remaining, 0);
    }
    // A few telling fields stand for each game. The digit positions start at -1 because 0 is a
    // real digit, whereas the twelve-card position starts at 0.
    switch (screen) {
    case context::ScreenId::ZirereZozoze:
        QCOMPARE(the<games::stepped::ZirereZozoze>(f).tripple_pos_1, -1);
        QVERIFY(the<games::stepped::ZirereZozoze>(f).tripple_history_tripples.isEmpty());
        QCOMPARE(the<games::stepped::ZirereZozoze>(f).game_count, 0);
        break;
    case context::ScreenId::RiruriDeveva:
        QCOMPARE(the<games::stepped::RiruriDeveva>(f).double_pos_1, -1);
        QVERIFY(the<games::stepped::RiruriDeveva>(f).next_draw_time1.isEmpty());
        break;
    case context::ScreenId::Card120:
        QVERIFY(the<games::stepped::Card120>(f).card120_win_position.isEmpty());
        break;
    case context::ScreenId::TwelveCard:
        QCOMPARE(the<games::twelve::TwelveCard>(f).winPosition, 0);
        QVERIFY(the<games::twelve::TwelveCard>(f).history.isEmpty());
        break;
    case context::ScreenId::Zodiac:
        QVERIFY(the<games::twelve::Zodiac>(f).history.isEmpty());
        break;
    case context::ScreenId::Ziruv:
        QVERIFY(the<games::twelve::Ziruv>(f).allBets.isEmpty());
        break;
    case context::ScreenId::VideZurovi:
        QVERIFY(the<games::videzurovi::VideZurovi>(f).videZurovi_Response.isEmpty());
        break;
    case context::ScreenId::Crash:
        QVERIFY(the<games::crash::CrashGame>(f).zurerud_game_count.isEmpty());
        QVERIFY(the<games::crash::CrashGame>(f).zurerud_history.isEmpty());
        break;
    default:
        QFAIL("not a game");
    }
}

// Scripts the next start reply and presses the row's button in the lobby.
bool startWith(ClientFixture &f, const Row &r, const Action &action)
{
    // The reply has to be scripted before the press, as the press is what sends the request. If
    // the press fails, settle() is not run and the result is false.
    f.server.script(kStart, action);
    return f.press(QString::fromLatin1(r.button)) && f.settle();
}

} // namespace

// Qt Test runs a slot ending in _data before the slot of the same name and then calls that one
// once per row. Each test makes its own ClientFixture, so the slots share no login, clock or
// server state and their order does not matter.
class GameStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAgainstServer_data();
    void startsAgainstServer();
    void replies_data();
    void replies();
    void successElsewhere_data();
    void successElsewhere();
    void elapsedAtOrPastPeriod_data();
    void elapsedAtOrPastPeriod();
    void largeDrawNumbersAndFractionalSeconds_data();
    void largeDrawNumbersAndFractionalSeconds();
    void fractionalFortuneTime();
    void twoQuickStarts();
    void serverBlocksAndChecks();
    void gameScreenShowsItsState_data();
    void gameScreenShowsItsState();
};

void GameStartTest::startsAgainstServer_data()
{
    // The column type must match the one given to QFETCH exactly, so the enum goes in as int and
    // the test casts it back.
    QTest::addColumn<int>("screen");
    for (const Row &r : rows())
        QTest::newRow(r.button) << int(r.screen);
}

// Each button against the server's own draws: the request, the stored fields, the balance, the
// clock of period minus elapsed ticks with its handlers, and the move.
void GameStartTest::startsAgainstServer()
{
    QFETCH(int, screen);
    const Row r = row(context::ScreenId(screen));
    ClientFixture f;
    QVERIFY(f.login());
    devserver::Account &account = *f.server.account(ClientFixture::kUser);
    // The server counts in cents and the client shows whole units, so 123456 here must arrive as
    // 1234.56. It is also far from the credit of the scripted replies.
    account.cents = 123456;
    devserver::Games &games = f.server.games();
    const devserver::DrawSchedule &draws = games.draws(r.gameId);
    // The draw in progress has no result yet, so the position and the first history entry are
    // compared with the draw before it. The stakes below belong to the running draw.
    const qint64 draw = draws.currentDraw();
    const qint64 last = draw - 1;
    const int result = draws.result(last);
    const devserver::GameSpec &spec = *games.spec(r.gameId);
    // Stakes of this draw and an untaken win come back with the start.
    if (!spec.totalKey.isEmpty()) {
        devserver::SentStakes sent;
        sent.draw = draw;
        // The first stake list of the game gets 25 on its second entry. The total repeats that
        // sum, so the list and the total can be checked independently in the reply.
        sent.lists.insert(spec.stakeKeys.first(), {0, 25});
        sent.total = 25;
        games.placeStakes(account.uid, r.gameId, sent);
        // The 40 comes back under take, so it cannot be mixed up with the stake of 25.
        games.setUntakenWin(account.uid, r.gameId, 40);
    }

    QVERIFY(f.press(QString::fromLatin1(r.button)));
    QVERIFY(f.settle());
    const auto sent = f.requests(kStart);
    QCOMPARE(sent.size(), 1);
    // The comparison is exact: a start sends the uid and the game id and nothing more. One further
    // field would fail here.
    QCOMPARE(sent[0].fields, devserver::Fields({{"uid", QString::number(account.uid)}, {"game_id", r.gameId}}));
    QCOMPARE(f.client->current(), context::ScreenId(screen));
    QCOMPARE(f.client->session.game_balance, 1234.56);

    const QString next = draws.drawTimeText(draw);
    // The periods of 60 and of 120 seconds both end at 14:04:00 at the fixture's time, which is
    // why one expected text serves every row.
    QCOMPARE(next, QStringLiteral("2024-05-01 14:04:00"));
    // With 51 seconds left to 14:04:00 the elapsed time is 9 in a 60 second period and 69 in one
    // of 120.
    const int left = spec.period - draws.elapsed();
    QCOMPARE(left, 51);
    switch (context::ScreenId(screen)) {
    case context::ScreenId::ZirereZozoze: {
        auto &g = the<games::stepped::ZirereZozoze>(f);
        // Puts the digits back together, for example 3, 0 and 7 to 307, as the server's result is
        // one number.
        QCOMPARE(g.tripple_pos_1 * 100 + g.tripple_pos_2 * 10 + g.tripple_pos_3, result);
        QCOMPARE(g.tripple_history_tripples.size(), devserver::Games::kHistoryLength);
        QCOMPARE(g.tripple_history_tripples[0], result);
        // The singles history holds the last digit of each result, so 307 would appear as 7.
        QCOMPARE(g.tripple_history_singles[0], result % 10);
        QCOMPARE(g.tripple_history_bonus[0], draws.bonus(last));
        QCOMPARE(g.tripple_single_bets, QList<double>({0, 25}));
        QCOMPARE(g.tripple_totalLast_bet, 25.0);
        QCOMPARE(g.tripple_take, 40.0);
        QCOMPARE(g.game_count, int(draw));
        // The first eleven characters are the date and the space after it, which leaves 14:04:00.
        QCOMPARE(g.next_draw_time1, next.mid(11));
        break;
    }
    case context::ScreenId::RiruriDeveva: {
        auto &g = the<games::stepped::RiruriDeveva>(f);
        QCOMPARE(g.double_pos_1 * 10 + g.double_pos_2, result);
        QCOMPARE(g.double_history_doubles[0], result);
        QCOMPARE(g.dbleChance_bet_andar, QList<double>({0, 25}));
        QCOMPARE(g.dbleChance_take, 40.0);
        QCOMPARE(g.double_game_count, int(draw));
        QCOMPARE(g.next_draw_time1, next.mid(11));
        break;
    }
    case context::ScreenId::Card120: {
        auto &g = the<games::stepped::Card120>(f);
        // The server numbers the 120 cards in ten rows of twelve. Result 31 is row 2 and column 7,
        // and each index picks one half of the card's code.
        QCOMPARE(g.card120_pos_1, games::stepped::Array_120Card_andar_names[result / 12].toString());
        QCOMPARE(g.card120_pos_2, games::stepped::Array_120Card_bahar_names[result % 12].toString());
        QCOMPARE(g.card120_history_andar[0], g.card120_pos_1);
        QCOMPARE(g.card120_single_bets, QList<double>({0, 25}));
        QCOMPARE(g.card120_game_count, int(draw));
        QCOMPARE(g.next_draw_time, next.mid(11));
        break;
    }
    case context::ScreenId::TwelveCard: {
        auto &g = the<games::twelve::TwelveCard>(f);
        // The win position of this game is not the server's number itself, so it goes through
        // cardPosition() before the comparison. The zodiac game and Ziruv compare directly.
        QCOMPARE(games::twelve::cardPosition(g.winPosition), result);
        QCOMPARE(g.allBets, QList<double>({0, 25}));
        QCOMPARE(g.take, 40.0);
        QCOMPARE(g.gameCount, int(draw));
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:04"));
        break;
    }
    case context::ScreenId::Zodiac: {
        auto &g = the<games::twelve::Zodiac>(f);
        QCOMPARE(g.winPosition, result);
        QCOMPARE(g.history.size(), devserver::Games::kHistoryLength);
        QCOMPARE(g.totalLastBet, 25.0);
        QCOMPARE(g.gameCount, int(draw));
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:04"));
        break;
    }
    case context::ScreenId::Ziruv: {
        auto &g = the<games::twelve::Ziruv>(f);
        QCOMPARE(g.winPosition, result);
        QCOMPARE(g.take, 40.0);
        QCOMPARE(g.nextDrawTime, QStringLiteral("14:04"));
        break;
    }
    case context::ScreenId::VideZurovi: {
        const QJsonObject &reply = the<games::videzurovi::VideZurovi>(f).videZurovi_Response;
        // The field counts elapsed seconds within a minute: 60 - 51 gives 9, while the screen
        // shows the 51 seconds that remain.
        QCOMPARE(reply.value("fortune_time").toInt(), 60 - left);
        // The result has up to four digits. For 4271 the single position is 1 and the leading
        // digit is 4.
        QCOMPARE(reply.value("singles_win_position").toInt(), result % 10);
        QCOMPARE(reply.value("quadruple_win_position").toInt(), result / 1000);
        QCOMPARE(reply.value("playdetailsingle").toArray(), QJsonArray({0, 25}));
        QCOMPARE(reply.value("take").toDouble(), 40.0);
        QCOMPARE(f.text("timerText"), QStringLiteral("00:51"));
        break;
    }
    case context::ScreenId::Crash: {
        auto &g = the<games::crash::CrashGame>(f);
        QCOMPARE(g.zurerud_game_count, QString::number(draw));
        QCOMPARE(g.zurerud_history.size(), devserver::Games::kHistoryLength);
        // The server derives the multiplier from its result in hundredths, so 225 becomes 3.25 and
        // the lowest possible value is 1.0.
        QCOMPARE(g.zurerud_history[0], 1.0 + result / 100.0);
        break;
    }
    default:
        QFAIL("not a game");
    }

    const draw::DrawClock *c = clockOf(f, context::ScreenId(screen));
    // Vide Zurovi and the crash game are done at this point, as the rest follows the ticks of a
    // draw clock.
    if (!c)
        return;
    QCOMPARE(c->timer().repeatCount(), left);
    QCOMPARE(c->timer().delay(), 1000);
    QCOMPARE(c->time_left, left);
    QCOMPARE(c->time_remaining, left);
    // The tick handler counts down each second; the period end starts a full period.
    f.clock.advance(1000);
    QCOMPARE(c->time_remaining, left - 1);
    // Together with the second above this uses up all 51 seconds, so the last tick and the end of
    // the period fall into this step. For a period of 60 the clock then reads 60, neither 0 nor
    // 59.
    f.clock.advance(1000 * (left - 1));
    QCOMPARE(c->time_remaining, r.period); // the full period until the next period's first tick
    QCOMPARE(c->time_left, r.period);
    QCOMPARE(c->timer().repeatCount(), r.period);
    QVERIFY(c->running());
    f.clock.advance(1000);
    QCOMPARE(c->time_remaining, r.period - 1);
}

void GameStartTest::replies_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("kind");
    // Eight games times eleven kinds give 88 rows. replies() picks its branch by these exact
    // texts; a kind it does not know would send the good reply and still expect the login screen.
    const QStringList kinds{
        "success",          "Game blocked", "User blocked", "other message",  "status text true",
        "unreadable body",  "missing key",  "out of range", "missing credit", "refusal without message",
        "transport failure"};
    for (const Row &r : rows())
        for (const QString &kind : kinds)
            QTest::addRow("%s %s", r.button, qPrintable(kind)) << int(r.screen) << kind;
}

// Every kind of reply to a start pressed in the lobby.
void GameStartTest::replies()
{
    QFETCH(int, screen);
    QFETCH(QString, kind);
    const Row r = row(context::ScreenId(screen));
    // Vide Zurovi stays in the lobby without a message on any refusal, where the other games show
    // a line or go to the login screen.
    const bool vide = r.screen == context::ScreenId::VideZurovi;
    // These two take a status that is text instead of a boolean as a reply they cannot read and go
    // to the login screen. The others treat it as a silent refusal.
    const bool loginOnOther = r.screen == context::ScreenId::Zodiac || r.screen == context::ScreenId::Ziruv;
    ClientFixture f;
    QVERIFY(f.login());
    const qint64 uid = f.client->session.uid;

    QJsonObject reply = r.reply;
    Action action = Action::reply(reply);
    // Where the lobby stays: "" for no message.
    std::optional<QString> lobbyLine;
    // The branches below set up the reply and the expected end together. A lobbyLine left unset
    // means that the client must fall back to the login screen, and an empty one means the lobby
    // with no text.
    if (kind == "success") {
        action = Action::reply(reply);
    } else if (kind == "Game blocked" || kind == "User blocked" || kind == "other message") {
        // The markup must reach the error line exactly as sent, tags included, instead of being
        // interpreted or removed.
        const QString message = kind == "other message" ? QStringLiteral("Come back <b>later</b>") : kind;
        // For a blocked user no line is set below unless the game is Vide Zurovi, so that reply is
        // expected to end at the login screen.
        action = Action::reply({{"status", false}, {"message", message}});
        if (vide)
            lobbyLine = QString();
        else if (kind == "Game blocked")
            lobbyLine = QStringLiteral("Could Not Connect To Server");
        else if (kind == "other message")
            lobbyLine = message;
    } else if (kind == "status text true") {
        // The rest of the reply is complete, so the type of status alone decides the outcome.
        reply["status"] = QStringLiteral("true");
        action = Action::reply(reply);
        if (!loginOnOther)
            lobbyLine = QString();
    } else if (kind == "unreadable body") {
        action = Action::rawText("<html>busy</html>");
    } else if (kind == "missing key") {
        reply.remove(r.missingKey);
        action = Action::reply(reply);
    } else if (kind == "out of range") {
        reply[r.badKey] = r.badValue;
        action = Action::reply(reply);
    } else if (kind == "missing credit") {
        // The balance is required in every game, even though the game's own fields are all
        // present.
        reply.remove("credit");
        action = Action::reply(reply);
    } else if (kind == "refusal without message") {
        // With no message there is nothing to show in the lobby, so the other seven games treat
        // this as an unreadable reply and return to login.
        action = Action::reply({{"status", false}});
        if (vide)
            lobbyLine = QString();
    } else if (kind == "transport failure") {
        // A failed transfer is not a reply. The session must survive it, and the player stays in
        // the lobby without a message in all eight games.
        action = Action::httpStatus(500);
        lobbyLine = QString();
    }
    const double balanceBefore = f.client->session.game_balance;
    QVERIFY(startWith(f, r, action));
    // One press makes one request, also after a failure, so nothing is sent again on its own.
    QCOMPARE(f.requests(kStart).size(), 1);

    if (kind == "success") {
        QCOMPARE(f.client->current(), r.screen);
        checkStored(f, r.screen);
        return;
    }
    if (lobbyLine) {
        QCOMPARE(f.client->current(), context::ScreenId::Lobby);
        QCOMPARE(f.text("error_txt"), *lobbyLine);
        // A reply that did not lead to a game must leave the balance alone, including when it
        // carries a credit of its own.
        QCOMPARE(f.client->session.game_balance, balanceBefore);
    } else {
        QCOMPARE(f.client->current(), context::ScreenId::Login);
        // Falling back to login clears the api value of the session but leaves the uid.
        QCOMPARE(f.client->session.api, QString());
        QCOMPARE(f.client->session.uid, uid);
    }
    // Nothing of the reply is kept: the fields hold their start values, the clock is idle. A
    // refused Vide Zurovi start still keeps the reply whole.
    if (vide && (kind.contains("message") || kind.contains("blocked") || kind == "status text true")) {
        // Five kinds end here: the two blocked ones, the other message, the refusal without
        // message and the status as text. checkStartValues() would fail for them, since it wants
        // the stored reply to be empty.
        QCOMPARE(the<games::videzurovi::VideZurovi>(f).videZurovi_Response.value("status"),
                 action.json.value("status"));
        return;
    }
    checkStartValues(f, r.screen);
}

void GameStartTest::successElsewhere_data()
{
    QTest::addColumn<int>("screen");
    for (const Row &r : rows())
        QTest::newRow(r.button) << int(r.screen);
}

// A start reply that comes while another game shows stores its fields, replaces the balance and
// starts its clock without moving; Vide Zurovi moves all the same, and the game it leaves stops.
void GameStartTest::successElsewhere()
{
    QFETCH(int, screen);
    const Row r = row(context::ScreenId(screen));
    // The game shown first is Card 120, or the zodiac game when Card 120 itself is under test. The
    // two therefore always differ, and the first one always has a draw clock to watch.
    const Row other =
        row(r.screen == context::ScreenId::Card120 ? context::ScreenId::Zodiac : context::ScreenId::Card120);
    ClientFixture f;
    QVERIFY(f.login());
    QVERIFY(f.press(QString::fromLatin1(other.button)));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), other.screen);

    // Scripted after the first start has settled. Any earlier and the first game would take this
    // reply.
    f.server.script(kStart, Action::reply(r.reply));
    // The start is called on the client directly, since another game is on the screen instead of
    // the lobby with its buttons.
    f.client->startGame(r.screen);
    QVERIFY(f.settle());
    checkStored(f, r.screen);
    if (r.screen == context::ScreenId::VideZurovi) {
        QCOMPARE(f.client->current(), context::ScreenId::VideZurovi);
        // Leaving a game must stop its clock and also detach the handlers, so that no later tick
        // reaches a game that is no longer shown.
        QVERIFY(!clockOf(f, other.screen)->running());
        QVERIFY(!clockOf(f, other.screen)->timer().hooked());
    } else {
        QCOMPARE(f.client->current(), other.screen);
        // The late reply must not disturb the game on the screen, whose own clock goes on
        // counting.
        QVERIFY(clockOf(f, other.screen)->running());
    }
}

void GameStartTest::elapsedAtOrPastPeriod_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("readable");
    // One game with a period of 120 seconds and one with 60, which also covers both names of the
    // elapsed key.
    for (context::ScreenId s : {context::ScreenId::ZirereZozoze, context::ScreenId::TwelveCard}) {
        const Row r = row(s);
        QTest::addRow("%s 0", r.button) << int(s) << 0 << true;
        QTest::addRow("%s P", r.button) << int(s) << r.period << true;
        QTest::addRow("%s P+5", r.button) << int(s) << r.period + 5 << true;
        // Twice the period is the last value accepted. With a period of 60, the values 0, 60, 65
        // and 120 are read, while 121 and -1 are refused.
        QTest::addRow("%s 2P", r.button) << int(s) << 2 * r.period << true;
        QTest::addRow("%s 2P+1", r.button) << int(s) << 2 * r.period + 1 << false;
        QTest::addRow("%s -1", r.button) << int(s) << -1 << false;
    }
}

// No second left: the period end runs at once and a full period follows; an elapsed time below 0
// or beyond a period late is out of range.
void GameStartTest::elapsedAtOrPastPeriod()
{
    QFETCH(int, screen);
    QFETCH(int, elapsed);
    QFETCH(bool, readable);
    const Row r = row(context::ScreenId(screen));
    ClientFixture f;
    QVERIFY(f.login());
    QJsonObject reply = r.reply;
    reply[elapsedKey(r)] = elapsed;
    QVERIFY(startWith(f, r, Action::reply(reply)));
    if (!readable) {
        QCOMPARE(f.client->current(), context::ScreenId::Login);
        checkStartValues(f, r.screen);
        return;
    }
    QCOMPARE(f.client->current(), r.screen);
    const draw::DrawClock &c = *clockOf(f, r.screen);
    QVERIFY(c.running());
    // An overdue reply is cut to nothing left: 60 - 65 would be -5 and counts as 0.
    const int left = std::max(0, r.period - elapsed);
    // With nothing left a full period starts. Being late does not shorten it: at 65 elapsed the
    // clock shows 60, not 55.
    QCOMPARE(c.time_remaining, left > 0 ? left : r.period);
    QCOMPARE(c.timer().repeatCount(), left > 0 ? left : r.period);
    QCOMPARE(c.time_left, left > 0 ? left : r.period);
    f.clock.advance(1000);
    QCOMPARE(c.time_remaining, (left > 0 ? left : r.period) - 1);
}

// The draw number a game keeps, as text; empty for a game that keeps none.
QString drawNumberOf(ClientFixture &f, context::ScreenId screen)
{
    // Text is the common form here, because the crash game keeps names that are no numbers and the
    // large numbers can then be compared digit by digit. Ziruv keeps no draw number and takes the
    // default.
    switch (screen) {
    case context::ScreenId::ZirereZozoze:
        return QString::number(the<games::stepped::ZirereZozoze>(f).game_count);
    case context::ScreenId::RiruriDeveva:
        return QString::number(the<games::stepped::RiruriDeveva>(f).double_game_count);
    case context::ScreenId::Card120:
        return QString::number(the<games::stepped::Card120>(f).card120_game_count);
    case context::ScreenId::TwelveCard:
        return QString::number(the<games::twelve::TwelveCard>(f).gameCount);
    case context::ScreenId::Zodiac:
        return QString::number(the<games::twelve::Zodiac>(f).gameCount);
    case context::ScreenId::VideZurovi:
        // The reply is stored as it came, so game_play may be a number or a text. Going through a
        // variant gives the text of either.
        return the<games::videzurovi::VideZurovi>(f).videZurovi_Response.value("game_play").toVariant().toString();
    case context::ScreenId::Crash:
        return the<games::crash::CrashGame>(f).zurerud_game_count;
    default:
        return {};
    }
}

void GameStartTest::largeDrawNumbersAndFractionalSeconds_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QJsonValue>("game_play");
    QTest::addColumn<QString>("kept");
    for (const Row &r : rows()) {
        // The Ziruv reply has no game_play, so there is nothing to keep and the game gets no rows.
        if (!r.reply.contains("game_play"))
            continue;
        // A JSON number is commonly read as a double, which holds whole numbers exactly up to
        // 2^53. This value does not fit 32 bits either, so a narrower field would show a different
        // number.
        QTest::addRow("%s 2^53", r.button) << int(r.screen) << QJsonValue(9007199254740992.0) << "9007199254740992";
        QTest::addRow("%s from the date, as text", r.button)
            << int(r.screen) << QJsonValue("202405011403") << "202405011403";
    }
    // Spaces, slashes and a hash sign must survive, which only a game that keeps the text unread
    // can manage.
    QTest::newRow("crash game, a text") << int(context::ScreenId::Crash) << QJsonValue("ZR-2024/05/01 #77")
                                        << "ZR-2024/05/01 #77";
}

// Draw numbers up to 2^53 are kept whole in every game (the crash game keeps its text), and
// fractional elapsed seconds count by their whole part.
void GameStartTest::largeDrawNumbersAndFractionalSeconds()
{
    QFETCH(int, screen);
    QFETCH(QJsonValue, game_play);
    QFETCH(QString, kept);
    const Row r = row(context::ScreenId(screen));
    ClientFixture f;
    QVERIFY(f.login());
    QJsonObject reply = r.reply;
    reply["game_play"] = game_play;
    // 70.75 and 10.75 seconds must count as 70 and 10 and leave 50. Rounding to the nearest would
    // leave 49. Rows without a draw clock have no such key and are skipped.
    if (r.period)
        reply[elapsedKey(r)] = reply[elapsedKey(r)].toDouble() + 0.75;
    QVERIFY(startWith(f, r, Action::reply(reply)));
    QCOMPARE(f.client->current(), r.screen);
    QCOMPARE(drawNumberOf(f, r.screen), kept);
    if (const draw::DrawClock *c = clockOf(f, r.screen)) {
        QCOMPARE(c->time_remaining, 50);
        QCOMPARE(c->timer().repeatCount(), 50);
    }
}

// Vide Zurovi's fortune_time may be fractional too: its whole part sets the four countdowns.
void GameStartTest::fractionalFortuneTime()
{
    const Row r = row(context::ScreenId::VideZurovi);
    ClientFixture f;
    QVERIFY(f.login());
    QJsonObject reply = r.reply;
    // The whole part is 15, so the wheels start at 60 - 15 = 45. Rounding up to 16 would make them
    // start at 44.
    reply["fortune_time"] = 15.75;
    QVERIFY(startWith(f, r, Action::reply(reply)));
    QCOMPARE(f.client->current(), context::ScreenId::VideZurovi);
    for (int w = 0; w < games::videzurovi::kWheels; ++w)
        QCOMPARE(the<games::videzurovi::VideZurovi>(f).wheel(w).countdown, 45);
}

// Two buttons pressed at once and one of them twice: one move, the other game's clock replaced
// cleanly, one tick per second; after the logout no timer runs.
void GameStartTest::twoQuickStarts()
{
    ClientFixture f;
    QVERIFY(f.login());
    // No call is pending after the login, so the counts further down are made up of game timers
    // alone.
    QCOMPARE(f.clock.pendingCalls(), std::size_t(0));
    // The three presses come before settle(), so their starts overlap and no reply has been
    // handled when the next request goes out.
    QVERIFY(f.press("double_chance_btn"));
    QVERIFY(f.press("tavro_rashi_btn"));
    QVERIFY(f.press("tavro_rashi_btn"));
    QVERIFY(f.settle());
    // The second press of the same button is not swallowed: it sends a start of its own.
    QCOMPARE(f.requests(kStart).size(), 3);
    // The test does not depend on which reply is handled first, so either game may be the one that
    // ends up on the screen.
    const context::ScreenId shown = f.client->current();
    QVERIFY(shown == context::ScreenId::RiruriDeveva || shown == context::ScreenId::Zodiac);
    // Two games, two running timers (animations aside): the zodiac game's first clock was stopped and replaced.
    QCOMPARE(f.clock.pendingCalls(), std::size_t(2));
    const draw::DrawClock &zodiac = the<games::twelve::Zodiac>(f).drawClock();
    const draw::DrawClock &riruri = the<games::stepped::RiruriDeveva>(f).drawClock();
    const int zodiacLeft = zodiac.time_remaining;
    const int riruriLeft = riruri.time_remaining;
    // If the zodiac game's first clock were still attached, its time would drop by two each second
    // and the tick count would run ahead. The steady number of pending calls shows that no timer
    // is added along the way.
    for (int second = 1; second <= 3; ++second) {
        f.clock.advance(1000);
        QCOMPARE(zodiac.time_remaining, zodiacLeft - second);
        QCOMPARE(riruri.time_remaining, riruriLeft - second);
        QCOMPARE(zodiac.counted(), second);
        QCOMPARE(f.clock.pendingCalls(), std::size_t(2));
    }

    // Closing the shown game stops its clock only; the logout stops the other.
    QVERIFY(f.press(shown == context::ScreenId::Zodiac ? "zd_close" : "close_double"));
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    // The game that is not shown still counts at this point, which is what gives the logout
    // something to stop.
    QCOMPARE(f.clock.pendingCalls(), std::size_t(1));
    QVERIFY(f.settle());
    QVERIFY(f.press("closeLobby"));
    QCOMPARE(f.client->current(), context::ScreenId::Login);
    QCOMPARE(f.clock.pendingEvents(), std::size_t(0)); // no animation left either
    QVERIFY(!zodiac.timer().hooked());
    QVERIFY(!riruri.timer().hooked());
    // Two minutes cover two full periods of either game, so a timer that was still attached would
    // have changed the zero checked below.
    f.clock.advance(120000);
    QCOMPARE(zodiac.time_remaining, 0);
    QCOMPARE(riruri.time_remaining, 0);
}

// The server's own refusals and its check of the request: a blocked game, a blocked user, a uid
// that is not the token's (HTTP 400, a transport failure that changes nothing).
void GameStartTest::serverBlocksAndChecks()
{
    ClientFixture f;
    QVERIFY(f.login());
    devserver::Games &games = f.server.games();
    // 93 is the id of Card 120. The block holds for that game alone, which the start of another
    // game a few lines down confirms.
    games.setGameBlocked("93", true);
    QVERIFY(f.press("cards_120_btn"));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    QCOMPARE(f.text("error_txt"), QStringLiteral("Could Not Connect To Server"));
    QVERIFY(f.press("triple_chance_btn"));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), context::ScreenId::ZirereZozoze);
    QVERIFY(f.press("close_triple"));
    QVERIFY(f.settle());

    const qint64 uid = f.client->session.uid;
    // Only the client's idea of the uid changes. The login token still belongs to the old one, so
    // the server sees a mismatch.
    f.client->session.uid = uid + 1;
    QVERIFY(f.press("double_chance_btn"));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    // The failed check leaves no text in the lobby, the same result as the scripted HTTP 500 in
    // replies().
    QCOMPARE(f.text("error_txt"), QString());
    checkStartValues(f, context::ScreenId::RiruriDeveva);

    // The right uid has to be restored first, otherwise the server would refuse the request for
    // the mismatch and the block on the user would not be tested.
    f.client->session.uid = uid;
    games.setUserBlocked(uid, true);
    QVERIFY(f.press("double_chance_btn"));
    QVERIFY(f.settle());
    QCOMPARE(f.client->current(), context::ScreenId::Login);
}

void GameStartTest::gameScreenShowsItsState_data()
{
    QTest::addColumn<int>("screen");
    // The order counts: the test expects the countdown as the last entry of a timed game, or as
    // the last but one for Zirere Zozoze, where the balance follows it.
    QTest::addColumn<QStringList>("texts"); // name=text
    QTest::addColumn<QString>("close");
    QTest::newRow("Zirere Zozoze") << int(context::ScreenId::ZirereZozoze)
                                   << QStringList{"player_txt=Welcome, demo", "unique_id_txt=Game ID: 4242",
                                                  "nextDraw_time1=14:03:09", "tripple_time_txt=50",
                                                  "tripple_balance_txt=750.50"}
                                   << "close_triple";
    // The same draw time of 14:03:09 appears here, and in the Card 120 row, on a twelve-hour clock
    // without seconds.
    QTest::newRow("Riruri Deveva") << int(context::ScreenId::RiruriDeveva)
                                   << QStringList{"player_txt=Welcome, demo", "double_unique_id_txt=99",
                                                  "double_nextDraw_time1=02:03 PM", "min_txt=50"}
                                   << "close_double";
    QTest::newRow("Card 120") << int(context::ScreenId::Card120)
                              << QStringList{"player_txt=demo", "card120_unique_id_txt=5",
                                             "card120_DrawTime_txt=02:03 PM", "card120_time_txt=00 : 50"}
                              << "close_ace";
    QTest::newRow("12-card game") << int(context::ScreenId::TwelveCard)
                                  << QStringList{"dz_joker_player_txt=Welcome, demo", "dz_joker_unique_id_txt=77",
                                                 "dz_jokerDrawTime=14:03", "timer_txt=50"}
                                  << "dz_joker_closeGame";
    QTest::newRow("zodiac game") << int(context::ScreenId::Zodiac)
                                 << QStringList{"zd_player_txt=welcome, demo", "zd_unique_id_txt=Game ID: 78",
                                                "zd_DrawTime=Draw Time: 14:03", "zd_Timer_txt=50"}
                                 << "zd_close";
    QTest::newRow("Ziruv") << int(context::ScreenId::Ziruv)
                           << QStringList{"ziruv_player_txt=welcome, demo", "ziruv_DrawTime=Draw Time: 14:03",
                                          "ziruv_Timer_txt=50"}
                           << "ziruv_close";
    // The reply has 15 elapsed seconds of a minute, so the timer shows 45. This game has no period
    // in its row, so the place of its countdown in the list is free.
    QTest::newRow("Vide Zurovi") << int(context::ScreenId::VideZurovi)
                                 << QStringList{"four_player_txt=Welcome, demo", "nextDraw=14:03", "timerText=00:45",
                                                "balanceText=750.50"}
                                 << "close_4chance";
    QTest::newRow("crash game") << int(context::ScreenId::Crash)
                                << QStringList{"txt_user_id=welcome, demo", "txt_hand_id=888", "txt_balance=750.50"}
                                << "av_close_btn";
}

// The least of each game screen: its texts, the countdown following the clock, and the close
// control back to the lobby through the leave step.
void GameStartTest::gameScreenShowsItsState()
{
    QFETCH(int, screen);
    QFETCH(QStringList, texts);
    QFETCH(QString, close);
    const Row r = row(context::ScreenId(screen));
    ClientFixture f;
    QVERIFY(f.login());
    QVERIFY(startWith(f, r, Action::reply(r.reply)));
    QCOMPARE(f.client->current(), r.screen);
    for (const QString &pair : texts) {
        const QString name = pair.section('=', 0, 0);
        // Takes everything after the first equals sign, so an expected text may contain further
        // ones.
        QCOMPARE(f.text(name), pair.section('=', 1));
    }
    if (r.period > 0) {
        f.clock.advance(1000);
        // One tick takes the countdown from 50 to 49. The check looks for the number inside the
        // text because Card 120 writes it as 00 : 49.
        QVERIFY(f.text(texts[texts.size() - (r.screen == context::ScreenId::ZirereZozoze ? 2 : 1)].section('=', 0, 0))
                    .contains("49"));
    }
    // The counter is compared before and after the close, since the start itself may already have
    // stopped sounds. More than one further stop is accepted.
    const int stopsBefore = f.sound.stopAlls();
    QVERIFY(f.press(close));
    // Checked without settle() in between: the move to the lobby has to happen within the press
    // and must not wait for an answer.
    QCOMPARE(f.client->current(), context::ScreenId::Lobby);
    QVERIFY(f.sound.stopAlls() > stopsBefore);
    if (const draw::DrawClock *c = clockOf(f, r.screen)) {
        // The clock has to be stopped and detached as soon as the press returns, before anything
        // else runs.
        QVERIFY(!c->running());
        QVERIFY(!c->timer().hooked());
    }
    QVERIFY(f.settle());
}

// Supplies main() and runs the slots of the class. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GameStartTest)
#include "tst_game_start.moc"
