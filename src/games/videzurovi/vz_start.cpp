// The draw-state replies of Vide Zurovi: the lobby's start and the between-draw start.
#include "games/videzurovi/vz_game.h"

#include "context/game_context.h"
#include "draw/draw_calls.h"
#include "net/reply_values.h"
#include "net/api_reply.h"
#include "net/wire.h"

namespace games::videzurovi {

bool VideZurovi::readable(net::ApiReply &reply)
{
    // Keys the set-up can do without (a missing digit rests at 0, a missing amount is 0) are checked only when they
    // come.
    const auto optional = [&reply](const QString &key, const std::function<void()> &check) {
        if (reply.has(key))
            check();
    };
    reply.number(QStringLiteral("credit"));
    // The seconds elapsed may be fractional; their whole part counts.
    if (net::elapsed(reply, QStringLiteral("fortune_time"), kPeriod) > kPeriod)
        reply.reject();
    for (const char *key : {"totalbet", "take"})
        optional(QLatin1String(key), [&] { net::amount(reply, QLatin1String(key)); });
    net::drawNumber(reply, QStringLiteral("game_play"));
    if (convertToHHMM(reply.text(QStringLiteral("next_draw"))).isEmpty())
        reply.reject();
    for (const char *key : {"playdetailsingle", "playdetaildouble", "playdetailtriple", "playdetailquadraple"})
        net::stakes(reply, QLatin1String(key), kDigits);
    for (const char *wheel : {"singles", "doubles", "triples", "quadruple"}) {
        const QString w = QLatin1String(wheel);
        const QString rest = w + QStringLiteral("_win_position");
        optional(rest, [&] { net::wholeIn(reply, rest, 0, kDigits - 1); });
        // The histories may be missing (their panels stay empty), never malformed.
        for (const QString &key : {w + QStringLiteral("_history"), w + QStringLiteral("_bonus_history")}) {
            const int top = key.endsWith(QLatin1String("_bonus_history")) ? net::kAnyWhole : kDigits - 1;
            optional(key, [&] {
                if (net::wholes(reply, key, 0, top).size() > kDigits)
                    reply.reject();
            });
        }
    }
    return reply.ok();
}

void VideZurovi::keepResponse(const QJsonObject &reply)
{
    videZurovi_Response = reply;
    responseAt_ = client_.clock().now();
    ++responseSerial_;
}

void VideZurovi::complete_videzurovi_login(const QString &text)
{
    if (!loggedIn())
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        client_.show(context::ScreenId::Login);
        return;
    }
    if (!reply->statusExactTrue()) {
        // Kept whatever its status; a refusal shows nothing.
        keepResponse(reply->json());
        return;
    }
    // What the screen reads of the draw-state reply is checked before anything is kept.
    if (!readable(*reply)) {
        client_.show(context::ScreenId::Login);
        return;
    }
    keepResponse(reply->json());
    client_.session.game_balance = net::roundCents(reply->number(QStringLiteral("credit")));
    client_.show(context::ScreenId::VideZurovi);
}

void VideZurovi::videzuroviGameSelectionStartApi()
{
    const int v = visit_;
    net::Handlers h;
    h.onReply = [this, v](const QString &text) { complete_videzuroviApi_login(text, v); };
    h.onIoError = [] {};
    client_.call(
        QStringLiteral("start"),
        {{QStringLiteral("uid"), QString::number(client_.session.uid)}, {QStringLiteral("game_id"), game_id()}},
        std::move(h));
}

void VideZurovi::complete_videzuroviApi_login(const QString &text, int visit)
{
    if (!loggedIn())
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply || (reply->statusExactTrue() && !readable(*reply))) {
        client_.show(context::ScreenId::Login);
        return;
    }
    keepResponse(reply->json());
    const bool ok = reply->statusExactTrue();
    if (ok)
        client_.session.game_balance = net::roundCents(reply->number(QStringLiteral("credit")));
    // Only the restart of the visit that asked reads the status.
    if (visit == visit_)
        four_chance_status = ok;
}

} // namespace games::videzurovi
