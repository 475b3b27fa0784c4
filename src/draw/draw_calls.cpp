/*
 * Sends a draw's bet and take and turns each reply into calls of the game's hooks. Both calls move
 * the hooks into shared storage, send the common fields, and test the screen when the answer
 * comes, since the user may have moved on by then. A bet also holds an in-flight mark, and it
 * closes the game in more cases than a take does.
 */
#include "draw/draw_calls.h"

#include "context/game_context.h"

namespace draw {

namespace {

// A close hook that is not set makes closing do nothing.
void closeWith(const std::function<void()> &close)
{
    if (close)
        close();
}

} // namespace

net::Fields gameFields(context::GameContext &client, const context::GameIdentity &game)
{
    return {{QStringLiteral("uid"), QString::number(client.session.uid)},
            {QStringLiteral("game_id"), game.game_id},
            {QStringLiteral("dev"), client.session.dev}};
}

// client and inFlight are captured by reference and must live until the reply or failure arrives;
// game is needed only during this call, as its screen is copied.
void postBet(context::GameContext &client, const context::GameIdentity &game, const net::Fields &fields, bool &inFlight,
             BetHooks hooks)
{
    net::Fields all = gameFields(client, game);
    all += fields;
    // Set before the call, so that a reply handled inside it could still clear the mark.
    inFlight = true;
    const context::ScreenId screen = game.screen;
    // The reply and failure handlers share one set of hooks, which lives as long as either handler
    // does.
    auto shared = std::make_shared<BetHooks>(std::move(hooks));
    net::Handlers handlers;
    handlers.onReply = [&client, &inFlight, screen, shared](const QString &text) {
        // Cleared before the screen test and the hooks, so leaving the screen cannot leave the
        // mark set and a hook already sees it clear.
        inFlight = false;
        if (!client.showing(screen))
            return;
        auto reply = net::ApiReply::parse(text);
        if (!reply)
            return closeWith(shared->close);
        if (reply->statusExactTrue()) {
            // An accepted hook that is not set counts as an unreadable reply.
            if (!shared->accepted || !shared->accepted(*reply))
                closeWith(shared->close);
        } else if (reply->statusExactFalse()) {
            const QString msg = reply->textOr(QStringLiteral("msg"), QString());
            // "Expired" counts only if the reply is still ok() after msg was read, and it does not
            // close the game. Otherwise refused gets the text and the close follows.
            if (reply->ok() && msg == QLatin1String("Expired")) {
                if (shared->expired)
                    shared->expired();
                return;
            }
            if (shared->refused)
                shared->refused(msg);
            closeWith(shared->close);
        } else if (shared->otherStatus) {
            shared->otherStatus();
        } else {
            closeWith(shared->close);
        }
    };
    handlers.onIoError = [&client, &inFlight, screen, shared] {
        inFlight = false;
        if (client.showing(screen))
            closeWith(shared->close);
    };
    handlers.onSecurityError = handlers.onIoError;
    client.call(QStringLiteral("bet"), std::move(all), std::move(handlers));
}

void postTake(context::GameContext &client, const context::GameIdentity &game, TakeHooks hooks)
{
    const context::ScreenId screen = game.screen;
    auto shared = std::make_shared<TakeHooks>(std::move(hooks));
    net::Handlers handlers;
    handlers.onReply = [&client, screen, shared](const QString &text) {
        if (!client.showing(screen))
            return;
        auto reply = net::ApiReply::parse(text);
        if (!reply)
            return closeWith(shared->close);
        // The take tests status by value, where the bet wants it exact.
        if (reply->statusTrueByValue()) {
            if (!shared->taken || !shared->taken(*reply))
                closeWith(shared->close);
        } else if (reply->statusFalseByValue()) {
            const QString msg = reply->textOr(QStringLiteral("msg"), QString());
            // A failed read closes the game without calling refused; a readable refusal leaves the
            // game open, unlike a refused bet.
            if (!reply->ok())
                return closeWith(shared->close);
            if (shared->refused)
                shared->refused(msg);
        } else if (shared->otherStatus) {
            shared->otherStatus();
        }
    };
    handlers.onIoError = [&client, screen, shared] {
        if (client.showing(screen))
            closeWith(shared->close);
    };
    handlers.onSecurityError = handlers.onIoError;
    client.call(QStringLiteral("take"), gameFields(client, game), std::move(handlers));
}

} // namespace draw
