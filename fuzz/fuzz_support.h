#pragma once

// What the fuzz targets share: the input as a server reply, and a check that stops the run
// (as a crash, with the input saved) when a reader lets through a value it promised to refuse.
#include "net/api_reply.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace fuzz {

// The input as the text of a reply, decoded as the client decodes reply bodies.
inline std::optional<net::ApiReply> replyOf(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    return net::ApiReply::parse(QString::fromUtf8(bytes));
}

inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "reader let through: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
