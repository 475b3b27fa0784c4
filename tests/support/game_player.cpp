/*
 * Drives one game through the fixture's manual clock, reading the seconds left from the client's
 * game and the draw results from the server's schedule. Entering logs in if the lobby is not
 * showing, sets the wall clock to the wanted second, then presses the lobby button. From there the
 * run methods advance the clock in steps and settle the client's calls after each, giving up at
 * the first that fails to settle.
 */
#include "support/game_player.h"

#include "devserver/games.h"
#include "games/crash/zr_game.h"
#include "games/stepped/c120_game.h"
#include "games/stepped/rd_game.h"
#include "games/stepped/zz_game.h"
#include "games/timed_game.h"
#include "games/twelve/twelve_game.h"
#include "games/videzurovi/vz_game.h"

#include <QTimeZone>

const std::vector<GameRow> &gameRows()
{
    // Built once and kept for the whole process, because every GamePlayer holds a reference to its
    // row.
    static const std::vector<GameRow> rows = {
        {QStringLiteral("zirere_zozoze"), context::ScreenId::ZirereZozoze, QStringLiteral("triple_chance_btn"),
         QStringLiteral("close_triple"), games::stepped::ZirereZozoze::kPeriod},
        {QStringLiteral("riruri_deveva"), context::ScreenId::RiruriDeveva, QStringLiteral("double_chance_btn"),
         QStringLiteral("close_double"), games::stepped::RiruriDeveva::kPeriod},
        {QStringLiteral("card120"), context::ScreenId::Card120, QStringLiteral("cards_120_btn"),
         QStringLiteral("close_ace"), games::stepped::Card120::kPeriod},
        {QStringLiteral("vide_zurovi"), context::ScreenId::VideZurovi, QStringLiteral("four_chance_btn"),
         QStringLiteral("close_4chance"), games::videzurovi::VideZurovi::kPeriod},
        {QStringLiteral("twelve_card"), context::ScreenId::TwelveCard, QStringLiteral("card_12_btn"),
         QStringLiteral("dz_joker_closeGame"), games::twelve::TwelveGame::kPeriod},
        {QStringLiteral("zodiac"), context::ScreenId::Zodiac, QStringLiteral("tavro_rashi_btn"),
         QStringLiteral("zd_close"), games::twelve::TwelveGame::kPeriod},
        {QStringLiteral("ziruv"), context::ScreenId::Ziruv, QStringLiteral("ziruv_sorat_btn"),
         QStringLiteral("ziruv_close"), games::twelve::TwelveGame::kPeriod},
        {QStringLiteral("crash"), context::ScreenId::Crash, QStringLiteral("zurerud_btn"),
         QStringLiteral("av_close_btn"), 30},
    };
    return rows;
}

const GameRow &gameRow(context::ScreenId screen)
{
    for (const GameRow &r : gameRows())
        if (r.screen == screen)
            return r;
    // Ends the process, so a caller never gets a reference to a missing row.
    qFatal("no game shows on screen %d", int(screen));
}

bool GamePlayer::timed() const
{
    return dynamic_cast<const games::TimedGame *>(&gameBase()) != nullptr;
}

int GamePlayer::left() const
{
    const auto *t = dynamic_cast<const games::TimedGame *>(&gameBase());
    // An untimed game also gives 0, so ask timed() to tell it from a period that has run out.
    return t ? t->drawClock().time_remaining : 0;
}

const devserver::DrawSchedule &GamePlayer::schedule() const
{
    return fx.server.games().draws(gameBase().game_id());
}

int GamePlayer::comingResult() const
{
    // Known before the draw takes place, so a test can stake on the winning number or beside it.
    // Read it before the period ends, as the current draw then moves on.
    return schedule().result(schedule().currentDraw());
}

void GamePlayer::alignWall(int left)
{
    const QDateTime now = fx.wall.now();
    const qint64 secs = now.toSecsSinceEpoch();
    // Periods are counted from the epoch. With period 60 and secs 130, the period ends at 180, so
    // left 40 gives 140; left 55 gives 125, already past, and becomes 185 below.
    qint64 at = secs - secs % row.period + row.period - left;
    // A fraction of a second past the wanted one also counts as missed, so the clock is not set
    // back.
    if (at < secs || (at == secs && now.time().msec() != 0))
        at += row.period;
    fx.wall.set(QDateTime::fromSecsSinceEpoch(at, now.timeZone()));
}

bool GamePlayer::enterNow()
{
    if (!fx.client->showing(context::ScreenId::Lobby) && !fx.login())
        return false;
    return fx.press(row.button) && fx.settle() && showing();
}

bool GamePlayer::enter(int left)
{
    if (!fx.client->showing(context::ScreenId::Lobby) && !fx.login())
        return false;
    alignWall(left);
    if (!enterNow())
        return false;
    // Drops the sounds of the login and the lobby, so that a test counts the game's own.
    fx.sound.clear();
    return !timed() || this->left() == left;
}

bool GamePlayer::run(qint64 ms, qint64 stepMs)
{
    // The last step is cut to what remains: 250 ms by 100 runs 100, 100 and 50. stepMs must be
    // positive, or the loop never ends.
    while (ms > 0) {
        const qint64 step = std::min(ms, stepMs);
        fx.clock.advance(step);
        ms -= step;
        if (!fx.settle())
            return false;
    }
    return true;
}

bool GamePlayer::runTo(int left, qint64 stepMs)
{
    // One and a half periods in ms, 90000 for a period of 60: enough to come round again when
    // `left` has just passed.
    const qint64 limit = qint64(row.period) * 3000 / 2;
    for (qint64 t = 0; t < limit; t += stepMs) {
        const int before = this->left();
        if (!run(stepMs, stepMs))
            return false;
        // Only the change to `left` counts, so a game already standing there runs on to the next
        // period. A step longer than a second can jump over the value.
        if (this->left() == left && before != left)
            return true;
    }
    return false;
}

QHash<QString, QString> GamePlayer::lastFields(const QString &endpoint) const
{
    QHash<QString, QString> out;
    const auto list = fx.requests(endpoint);
    if (!list.isEmpty()) {
        for (const auto &[name, value] : list.last().fields)
            out.insert(name, value);
    }
    return out;
}
