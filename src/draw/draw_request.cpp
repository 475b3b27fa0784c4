/*
 * Sends the "win" call and routes its outcome: send() leads to replied() or failed(), and those
 * lead to the hooks set by configure(), to a delayed renewal or to a retry. wait_ holds the delay
 * and held_ a result kept back for a spin; both are dropped by stopWait().
 */
#include "draw/draw_request.h"

#include "context/game_context.h"
#include "draw/draw_calls.h"

namespace draw {

DrawRequest::DrawRequest(context::GameContext &client, const context::GameIdentity &game) : client_(client), game_(game)
{ }

DrawRequest::~DrawRequest()
{
    // The timer's callback captures this, so it must not outlive the object.
    platform::retire(wait_);
}

void DrawRequest::configure(const DrawParams &params, Hooks hooks)
{
    params_ = params;
    hooks_ = std::move(hooks);
    attempts = params_.attempts;
}

bool DrawRequest::showing() const
{
    return client_.showing(game_.screen);
}

void DrawRequest::stopWait()
{
    platform::retire(wait_);
    held_.reset();
}

void DrawRequest::reset()
{
    inFlight = false;
    attempts = params_.attempts;
    stopWait();
}

void DrawRequest::renew()
{
    attempts = params_.attempts;
    send();
}

void DrawRequest::send()
{
    if (params_.drawInFlightMarked && inFlight)
        return;
    if (hooks_.allowed && !hooks_.allowed())
        return;
    platform::retire(wait_);
    inFlight = true;
    net::Handlers handlers;
    handlers.onReply = [this](const QString &text) { replied(text); };
    handlers.onIoError = [this] { failed(); };
    handlers.onSecurityError = [this] { failed(); };
    client_.call(QStringLiteral("win"), gameFields(client_, game_), std::move(handlers));
}

void DrawRequest::replied(const QString &text)
{
    inFlight = false;
    if (!showing())
        return;
    auto reply = net::ApiReply::parse(text);
    if (!reply) {
        if (hooks_.close)
            hooks_.close();
        return;
    }
    if (reply->statusIs(QStringLiteral("wait"))) {
        platform::retire(wait_);
        wait_ = client_.clock().makeTimer(params_.waitDelayMs, 1);
        wait_->setOnComplete([this] {
            // Without this, send() could return at its in-flight guard and the polling would end.
            inFlight = false;
            renew();
        });
        wait_->start();
        return;
    }
    if (reply->statusTrueByValue()) {
        if (hooks_.spinning && hooks_.spinning())
            held_ = std::move(*reply);
        else
            deliver(*reply);
        return;
    }
    if (hooks_.otherStatus)
        hooks_.otherStatus(*reply);
    else if (hooks_.close)
        hooks_.close();
}

void DrawRequest::deliver(net::ApiReply &reply)
{
    if (hooks_.result && !hooks_.result(reply) && hooks_.close)
        hooks_.close();
}

void DrawRequest::spinEnded()
{
    if (!held_)
        return;
    // held_ is emptied before the hook runs, so a hook that asks chainRunning() no longer sees
    // this result. Moving the value out does not empty the optional by itself.
    net::ApiReply reply = std::move(*held_);
    held_.reset();
    if (showing())
        deliver(reply);
}

void DrawRequest::failed()
{
    inFlight = false;
    if (!showing())
        return;
    // send(), not renew(), keeps the count going: with 5 attempts, four failures send again and
    // the fifth closes.
    if (--attempts > 0)
        send();
    else if (hooks_.close)
        hooks_.close();
}

} // namespace draw
