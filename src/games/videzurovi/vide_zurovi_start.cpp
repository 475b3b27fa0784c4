// The start reply of Vide Zurovi.
#include "games/videzurovi/vide_zurovi.h"

#include "context/game_context.h"
#include "net/reply_values.h"
#include "net/wire.h"

void VideZurovi::complete_videzurovi_login(const QString &text)
{
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        client_.show(ScreenId::Login);
        return;
    }
    if (!reply->statusExactTrue()) {
        // Kept whatever its status; a refusal shows nothing.
        videZurovi_Response = reply->json();
        return;
    }
    // What the screen reads of the draw-state reply is checked before anything is kept.
    const double credit = reply->number(QStringLiteral("credit"));
    net::wholeIn(*reply, QStringLiteral("fortune_time"), 0, kPeriod);
    net::drawNumber(*reply, QStringLiteral("game_play"));
    net::drawTime(*reply, QStringLiteral("next_draw"), 5);
    if (!reply->ok()) {
        client_.show(ScreenId::Login);
        return;
    }
    videZurovi_Response = reply->json();
    client_.session.game_balance = net::roundCents(credit);
    client_.show(ScreenId::VideZurovi);
}
