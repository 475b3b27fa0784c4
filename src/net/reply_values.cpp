/*
 * Reads game values out of an ApiReply and adds checks of range and form to its typed readers. A
 * bad value marks the reply unreadable, either in the ApiReply reader or through reject(), and the
 * function still returns normally with a neutral value. The list readers share listOf and differ
 * in the function that judges one entry. Callers must therefore test ok() before acting on what
 * they read.
 */
#include "net/reply_values.h"

#include "net/wire.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace net {

namespace {

std::optional<double> numberIn(const QJsonValue &v)
{
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> wholeInRange(const QJsonValue &v, int min, int max)
{
    const auto d = numberIn(v);
    // The range is tested on the double, before the cast, because converting a double that does
    // not fit an int is undefined. 2.5 fails the floor test.
    if (!d || std::floor(*d) != *d || *d < min || *d > max)
        return std::nullopt;
    return static_cast<int>(*d);
}

// Reads every entry of an array with `entry`, which gives nullopt for a bad one.
template <class T, class Entry> QList<T> listOf(net::ApiReply &reply, const QString &key, Entry entry)
{
    // A missing key gives an empty array with ok() already false, so the loop is skipped; an array
    // sent empty gives the same list with ok() untouched.
    const QJsonArray array = reply.array(key);
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array) {
        const std::optional<T> e = entry(v);
        // One bad entry voids the whole list; leaving it out would shift the positions of the
        // entries after it.
        if (!e) {
            reply.reject();
            return {};
        }
        out.append(*e);
    }
    return out;
}

} // namespace

int wholeIn(net::ApiReply &reply, const QString &key, int min, int max)
{
    const auto v = wholeInRange(reply.value(key), min, max);
    if (!v)
        reply.reject();
    return v.value_or(0);
}

qint64 drawNumber(net::ApiReply &reply, const QString &key)
{
    const qint64 v = reply.whole(key); // 0 and unreadable when missing or not whole
    // The upper limit matters for texts, which whole() accepts over the full qint64 range:
    // "9007199254740993" passes there and is refused here.
    if (v < 0 || v > kMaxDrawNumber) {
        reply.reject();
        return 0;
    }
    return v;
}

QString drawNumberText(net::ApiReply &reply, const QString &key)
{
    const QJsonValue v = reply.value(key);
    // A text skips the number checks, even when empty. Other kinds go through drawNumber, so a
    // missing key gives "0" on a rejected reply.
    return v.isString() ? v.toString() : QString::number(drawNumber(reply, key));
}

double nonNegative(net::ApiReply &reply, const QString &key)
{
    const double v = reply.number(key);
    if (v < 0)
        reply.reject();
    // ok() covers the whole reply, so after an earlier failed read even a good value comes back as
    // 0.
    return reply.ok() ? v : 0;
}

double amount(net::ApiReply &reply, const QString &key)
{
    return net::roundCents(nonNegative(reply, key));
}

QList<double> amounts(net::ApiReply &reply, const QString &key)
{
    return listOf<double>(reply, key, [](const QJsonValue &v) -> std::optional<double> {
        const auto d = numberIn(v);
        if (!d || *d < 0)
            return std::nullopt;
        return d;
    });
}

QList<double> stakes(net::ApiReply &reply, const QString &key, int size)
{
    // Must come before amounts(), which would reject the reply for a missing key.
    if (!reply.has(key))
        return {};
    QList<double> out = amounts(reply, key);
    // A shorter list is accepted without padding, so callers cannot count on `size` entries.
    if (out.size() > size) {
        reply.reject();
        return {};
    }
    for (double &stake : out)
        stake = net::roundCents(stake);
    return out;
}

QList<int> wholes(net::ApiReply &reply, const QString &key, int min, int max, bool nullable)
{
    return listOf<int>(reply, key, [=](const QJsonValue &v) -> std::optional<int> {
        // Tested before the range, so kNoEntry (-1) may lie outside [min, max]. With a min of -1
        // or less, a null and a sent -1 could not be told apart.
        if (nullable && v.isNull())
            return kNoEntry;
        return wholeInRange(v, min, max);
    });
}

QStringList texts(net::ApiReply &reply, const QString &key, bool nullable)
{
    return listOf<QString>(reply, key, [=](const QJsonValue &v) -> std::optional<QString> {
        if (nullable && v.isNull())
            return QString();
        if (!v.isString())
            return std::nullopt;
        return v.toString();
    });
}

QStringList codes(net::ApiReply &reply, const QString &key, const QStringList &allowed)
{
    return listOf<QString>(reply, key, [&](const QJsonValue &v) -> std::optional<QString> {
        // The match is exact, including upper and lower case.
        if (!v.isString() || !(v.toString().isEmpty() || allowed.contains(v.toString())))
            return std::nullopt;
        return v.toString();
    });
}

QString drawTime(net::ApiReply &reply, const QString &key, int length)
{
    // Anchored at the start only, so text after the seconds is accepted. A match guarantees that
    // mid() below finds its characters: a time of 13:07:09 gives "13:07" for length 5.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} ([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d"));
    const QString text = reply.text(key);
    if (!form.match(text).hasMatch()) {
        reply.reject();
        return {};
    }
    return text.mid(11, length);
}

int elapsed(net::ApiReply &reply, const QString &key, int period)
{
    const auto v = numberIn(reply.value(key));
    // A missing or unreadable value becomes -1 and shares the rejection of negatives. With period
    // 60, 120.9 counts as 120 and passes, while 121 is refused.
    const double whole = v ? std::floor(*v) : -1;
    if (whole < 0 || whole > 2.0 * period) {
        reply.reject();
        return 0;
    }
    return static_cast<int>(whole);
}

QString ticketId(net::ApiReply &reply, const QString &key)
{
    const QJsonValue v = reply.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return formatNumber(v.toDouble());
    reply.reject();
    return {};
}

} // namespace net
