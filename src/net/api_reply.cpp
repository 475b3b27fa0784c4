/*
 * Parses a reply text into a JSON object and reads typed values out of it by key. The conversions
 * that look at one QJsonValue give an empty optional on a mismatch; the keyed readers turn that
 * into a cleared ok_ and a zero. Nothing here sets ok_ back to true, so a series of reads needs
 * just one ok() test at the end. The status tests are const and leave that flag alone.
 */
#include "net/api_reply.h"

#include "net/wire.h"

#include <QJsonDocument>

#include <cmath>

namespace net {

namespace {

// The number a text reads as: decimal, surrounding blanks ignored, finite.
std::optional<double> numericText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number a status value stands for when compared by value; none for texts such as "true".
std::optional<double> statusNumber(const QJsonValue &status)
{
    if (status.isBool())
        return status.toBool() ? 1.0 : 0.0;
    if (status.isDouble())
        return status.toDouble();
    if (status.isString()) {
        // Blank text has to be caught before numericText, which would fail on it: "" and "  "
        // count as 0 for a status, while numberOf refuses them.
        if (status.toString().trimmed().isEmpty())
            return 0.0;
        return numericText(status.toString());
    }
    return std::nullopt;
}

std::optional<qint64> wholeOf(const QJsonValue &v)
{
    // Texts are tried as integers first to keep full precision: "9007199254740993" survives here
    // but would lose its last digit as a double. "12.0" or "1e3" fails this step and comes out of
    // the double path below as 12 or 1000.
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    const auto d = numberOf(v);
    // Beyond 2^53 a double no longer holds every whole number exactly.
    constexpr double kExact = 9007199254740992.0;
    if (!d || std::floor(*d) != *d || std::fabs(*d) > kExact)
        return std::nullopt;
    return static_cast<qint64>(*d);
}

} // namespace

std::optional<double> numberOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString())
        return numericText(v.toString());
    return std::nullopt;
}

std::optional<QString> shownText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        // Whole numbers, the most common, without the general shortest-form search.
        const double d = v.toDouble();
        constexpr double kExactWhole = 1e15;
        // The size limit also keeps the cast within qint64. 250.0 gives "250" here, while 12.5
        // goes on to formatNumber.
        if (std::floor(d) == d && std::fabs(d) < kExactWhole)
            return QString::number(static_cast<qint64>(d));
        return formatNumber(d);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QString();
    default:
        return std::nullopt;
    }
}

std::optional<ApiReply> ApiReply::parse(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An array such as [1] parses without an error, so the object test is needed as well.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return ApiReply(doc.object());
}

bool ApiReply::statusExactTrue() const
{
    const QJsonValue s = object_.value(QLatin1String("status"));
    return s.isBool() && s.toBool();
}

bool ApiReply::statusExactFalse() const
{
    const QJsonValue s = object_.value(QLatin1String("status"));
    return s.isBool() && !s.toBool();
}

bool ApiReply::statusTrueByValue() const
{
    // An empty optional equals no number, so a missing status, null or "wait" makes both by-value
    // tests false.
    return statusNumber(object_.value(QLatin1String("status"))) == 1.0;
}

bool ApiReply::statusFalseByValue() const
{
    return statusNumber(object_.value(QLatin1String("status"))) == 0.0;
}

bool ApiReply::statusIs(const QString &word) const
{
    const QJsonValue s = object_.value(QLatin1String("status"));
    return s.isString() && s.toString() == word;
}

double ApiReply::number(const QString &key)
{
    const auto v = numberOf(object_.value(key));
    if (!v)
        ok_ = false;
    return v.value_or(0.0);
}

qint64 ApiReply::whole(const QString &key)
{
    const auto v = wholeOf(object_.value(key));
    if (!v)
        ok_ = false;
    return v.value_or(0);
}

QString ApiReply::text(const QString &key)
{
    const QJsonValue v = object_.value(key);
    if (!v.isString())
        ok_ = false;
    return v.toString();
}

QJsonArray ApiReply::array(const QString &key)
{
    const QJsonValue v = object_.value(key);
    if (!v.isArray())
        ok_ = false;
    return v.toArray();
}

QJsonObject ApiReply::object(const QString &key)
{
    const QJsonValue v = object_.value(key);
    if (!v.isObject())
        ok_ = false;
    return v.toObject();
}

double ApiReply::numberOr(const QString &key, double fallback)
{
    // A key present with null counts as present: number() then fails the reply and the fallback is
    // not used.
    return has(key) ? number(key) : fallback;
}

qint64 ApiReply::wholeOr(const QString &key, qint64 fallback)
{
    return has(key) ? whole(key) : fallback;
}

QString ApiReply::textOr(const QString &key, const QString &fallback)
{
    return has(key) ? text(key) : fallback;
}

} // namespace net
