// The number-or-text readers of replies: the envelope's status tests and readers, and the games'
// value readers, each on every key of the input read apart, with the ranges they promise.
#include "fuzz_support.h"

#include "net/reply_values.h"

#include <cmath>

namespace {

using fuzz::require;

// Runs each reader on one key, whatever kind of value lies there. The checks have the form "not
// ok, or in range": a reader may refuse a value, but one it accepts must keep the promise. A new
// reply is made for each block, since one refusal would leave the reply bad and make every later
// check pass without testing anything.
void readKey(const QJsonObject &object, const QString &key)
{
    const auto fresh = [&] { return net::ApiReply(object); };
    {
        auto r = fresh();
        const double v = r.number(key);
        require(!r.ok() || std::isfinite(v), "number: not finite");
        // Called after the check, so a refusal in it cannot hide the result above. Its own value
        // is not checked; it just has to run through.
        r.numberOr(key, 0);
    }
    {
        auto r = fresh();
        const qint64 v = r.whole(key);
        require(!r.ok() || std::llabs(v) >= 0, "whole");
        r.wholeOr(key, 0);
    }
    {
        auto r = fresh();
        r.text(key);
        r.textOr(key, QString());
        r.array(key);
        r.object(key);
    }
    {
        auto r = fresh();
        // The range starts below zero so that negative values are tried as well. A value of 1000
        // has to leave the reply not ok.
        const int v = net::wholeIn(r, key, -5, 999);
        require(!r.ok() || (v >= -5 && v <= 999), "wholeIn: out of range");
    }
    {
        auto r = fresh();
        const double v = net::amount(r, key);
        require(!r.ok() || fuzz::money(v), "amount: negative or not finite");
    }
    {
        auto r = fresh();
        const QList<double> v = net::stakes(r, key, 10);
        require(!r.ok() || fuzz::stakesOf(v, 10), "stakes: too many or negative");
    }
    {
        auto r = fresh();
        const QList<double> v = net::amounts(r, key);
        // The size is compared with itself, so this tests just that each amount is finite and not
        // negative.
        require(!r.ok() || fuzz::stakesOf(v, v.size()), "amounts: negative");
    }
    // net::kNoEntry is accepted in the second pass alone; in the first it has to lie in 0 to 11
    // like any other value.
    for (bool nullable : {false, true}) {
        auto r = fresh();
        const QList<int> v = net::wholes(r, key, 0, 11, nullable);
        for (int e : v)
            require(!r.ok() || (e >= 0 && e <= 11) || (nullable && e == net::kNoEntry), "wholes: out of range");
        auto t = fresh();
        net::texts(t, key, nullable);
    }
    {
        auto r = fresh();
        const QStringList allowed{QStringLiteral("A1"), QStringLiteral("KH")};
        const QStringList v = net::codes(r, key, allowed);
        for (const QString &e : v)
            require(!r.ok() || e.isEmpty() || allowed.contains(e), "codes: not allowed");
    }
    // The lengths of 12:05 and 12:05:30. The size is tested first, so index 2 exists when the
    // colon is looked up.
    for (int length : {5, 8}) {
        auto r = fresh();
        const QString v = net::drawTime(r, key, length);
        require(!r.ok() || (v.size() == length && v[2] == QLatin1Char(':')), "drawTime: not a time");
    }
    {
        auto r = fresh();
        const int v = net::elapsed(r, key, 60);
        // The result may reach twice the period passed in, here 120 for 60.
        require(!r.ok() || (v >= 0 && v <= 120), "elapsed: out of range");
    }
    {
        auto r = fresh();
        const qint64 v = net::drawNumber(r, key);
        require(!r.ok() || fuzz::drawNumber(v), "drawNumber: out of range");
        auto t = fresh();
        net::drawNumberText(t, key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto reply = fuzz::replyOf(data, size);
    if (!reply)
        return 0;
    // The strict and the lenient status tests must agree: neither pair may hold both ways, and a
    // strict true must also be true by value.
    require(!(reply->statusExactTrue() && reply->statusExactFalse()), "status exactly true and false");
    require(!(reply->statusTrueByValue() && reply->statusFalseByValue()), "status true and false by value");
    require(!reply->statusExactTrue() || reply->statusTrueByValue(), "exact true is not true by value");
    reply->statusIs(QStringLiteral("wait"));
    const QStringList keys = reply->json().keys();
    // At most 32 keys are tried, which bounds the work for an input with a great many.
    for (qsizetype i = 0; i < keys.size() && i < 32; ++i)
        readKey(reply->json(), keys[i]);
    return 0;
}
