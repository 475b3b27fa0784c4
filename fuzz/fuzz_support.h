#pragma once

// What the fuzz targets share: the input as a server reply, and a check that stops the run
// (as a crash, with the input saved) when a reader lets through a value it promised to refuse.
#include "net/api_reply.h"
#include "net/reply_values.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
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

// Each reader on its own copy of the reply, as each handler gets its own.
template <class Read> void readOn(const QJsonObject &object, Read read)
{
    net::ApiReply reply(object);
    read(reply);
}

inline bool money(double v)
{
    return v >= 0 && std::isfinite(v);
}

inline bool drawNumber(qint64 v)
{
    return v >= 0 && v <= net::kMaxDrawNumber;
}

inline bool wholesIn(const QList<int> &values, int min, int max, bool nullable = false)
{
    for (int v : values)
        if (!(v >= min && v <= max) && !(nullable && v == net::kNoEntry))
            return false;
    return true;
}

// At most size stakes, none below 0.
inline bool stakesOf(const QList<double> &values, qsizetype size)
{
    if (values.size() > size)
        return false;
    for (double v : values)
        if (!money(v))
            return false;
    return true;
}

} // namespace fuzz
