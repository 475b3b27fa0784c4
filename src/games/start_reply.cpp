/*
 * Carries a start reply from raw text to a running game. startSucceeded sorts the text by its
 * status and deals with each refusal itself, the game reads its record from the accepted reply,
 * and finishStart writes state only if all those reads went well. The same reply object must pass
 * through these steps, because ok() gathers the failures of the earlier reads.
 */
#include "games/start_reply.h"

#include "context/game_context.h"
#include "games/game.h"
#include "net/reply_values.h"
#include "net/wire.h"
#include "scene/element.h"

namespace games {

void showLobbyStatus(context::GameContext &client, const QString &text)
{
    auto *line =
        scene::findAs<scene::TextField>(&client.screenRoot(context::ScreenId::Lobby), QStringLiteral("error_txt"));
    if (line)
        line->setText(text);
}

std::optional<net::ApiReply> startSucceeded(context::GameContext &client, const QString &text, OtherStatus other)
{
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        client.show(context::ScreenId::Login);
        return std::nullopt;
    }
    if (reply->statusExactTrue())
        return reply;
    if (reply->statusExactFalse()) {
        const QString message = reply->text(QStringLiteral("message"));
        // ok() is asked after the read of "message", so that a refusal without a readable message
        // goes to the login screen and not to an empty status line.
        if (!reply->ok() || message == QLatin1String("User blocked"))
            client.show(context::ScreenId::Login);
        else if (message == QLatin1String("Game blocked"))
            showLobbyStatus(client, QStringLiteral("Could Not Connect To Server"));
        else
            showLobbyStatus(client, message);
    } else if (other == OtherStatus::Login) {
        client.show(context::ScreenId::Login);
    }
    return std::nullopt;
}

void finishStart(context::GameContext &client, const Game &game, net::ApiReply &reply,
                 const std::function<void()> &store)
{
    // This read comes before the ok() test, so that one test covers the credit and the values the
    // game read earlier.
    const double credit = reply.number(QStringLiteral("credit"));
    if (!reply.ok()) {
        client.show(context::ScreenId::Login);
        return;
    }
    client.session.game_balance = net::roundCents(credit);
    store();
    if (client.showing(context::ScreenId::Lobby))
        client.show(game.screen());
}

} // namespace games

namespace games {

PeriodRecord readPeriod(net::ApiReply &reply, const PeriodKeys &keys, int period)
{
    PeriodRecord r;
    // With a period of 180 and 50 seconds elapsed, 130 remain.
    r.seconds = period - elapsed(reply, keys.elapsed, period);
    // Without a key nothing is read and game_play stays 0.
    if (!keys.drawNumber.isEmpty())
        r.game_play = drawNumber(reply, keys.drawNumber);
    r.next_draw = drawTime(reply, QStringLiteral("next_draw"), keys.drawTimeLength);
    r.total = amount(reply, keys.total);
    r.take = amount(reply, QStringLiteral("take"));
    return r;
}

void storePeriod(const PeriodRecord &record, const PeriodFields &fields)
{
    if (fields.game_count)
        *fields.game_count = record.game_play;
    fields.next_draw_time = record.next_draw;
    fields.totalLast_bet = record.total;
    fields.take = record.take;
    fields.clock.startPeriod(record.seconds);
}

} // namespace games
