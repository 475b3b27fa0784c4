#pragma once

// One call of the client to the development server in the test process, settled at once.

#include "net/api_reply.h"
#include "support/client_fixture.h"

#include <optional>

struct ServerCall {
    bool io = false; // a transport failure, or no answer while settling
    std::optional<net::ApiReply> reply;
};

inline ServerCall postCall(ClientFixture &fixture, const QString &endpoint, net::Fields fields)
{
    ServerCall out;
    net::Handlers h;
    h.onReply = [&out](const QString &text) { out.reply = net::ApiReply::parse(text); };
    h.onIoError = [&out] { out.io = true; };
    fixture.client->call(endpoint, std::move(fields), std::move(h));
    if (!fixture.settle())
        out.io = true;
    return out;
}
