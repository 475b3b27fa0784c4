/*
 * Draws the Vide Zurovi screen from the draw-state reply kept in videZurovi_Response. setup turns
 * that reply into the texts and the countdown, so it must run after a checked reply has been
 * stored. Closing returns to the lobby, and leave silences the sounds.
 */
#include "games/videzurovi/vide_zurovi.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "context/time_text.h"
#include "ui/theme.h"

VideZurovi::VideZurovi(GameContext &client) : Game(client, {ScreenId::VideZurovi, QStringLiteral("85"), QStringLiteral("Vide Zurovi")}) {}

void VideZurovi::build(scene::Element &root)
{
    screen_.build(root, title(), QColor(0xd0, 0x5a, 0x1c),
                  {QStringLiteral("four_player_txt"), QStringLiteral("game_play_txt"),
                   QStringLiteral("nextDraw"), QStringLiteral("timerText"), QStringLiteral("balanceText"),
                   QStringLiteral("close_4chance")});
}

void VideZurovi::resetStartValues()
{
    currentBetsBackup.clear();
}

void VideZurovi::setup()
{
    // The start reply was checked before it was kept: these keys are there and in range.
    const QJsonObject &r = videZurovi_Response;
    // fortune_time counts the seconds already gone: 15 leaves 45, shown as 00:45, and 0 leaves the
    // full 60, shown as 01:00.
    const int left = kPeriod - r.value(QLatin1String("fortune_time")).toVariant().toInt();
    const QString next = r.value(QLatin1String("next_draw")).toString();
    // mid(11, 5) skips the date and its separator in next_draw and keeps the five characters of
    // HH:MM.
    screen_.fill(QStringLiteral("Welcome, ") + client_.session.user_name,
                 r.value(QLatin1String("game_play")).toVariant().toString(), next.mid(11, 5),
                 client_.session.game_balance);
    screen_.setCountdown(twoDigits(left / 60) + QLatin1Char(':') + twoDigits(left % 60));
    screen_.close->on(scene::Event::Press, [this] { onCloseAceClicked(); });
}

void VideZurovi::leave()
{
    client_.sounds().stopAll();
}

void VideZurovi::onCloseAceClicked()
{
    client_.show(ScreenId::Lobby);
}
