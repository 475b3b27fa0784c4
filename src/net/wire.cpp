#include "net/wire.h"

#include <charconv>
#include <cmath>

namespace net {

QByteArray encodeForm(const Fields &fields)
{
    QByteArray out;
    for (const auto &[name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // toPercentEncoding leaves exactly the unreserved set as it is.
        out += name.toUtf8().toPercentEncoding();
        out += '=';
        out += value.toUtf8().toPercentEncoding();
    }
    return out;
}

QString formatNumber(double v)
{
    if (v == 0)
        return QStringLiteral("0"); // also -0
    // Fixed notation without a precision is the shortest text that reads back exactly; the
    // longest one (the smallest subnormal) has fewer than 400 characters.
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, result.ptr - buf);
}

double roundCents(double v)
{
    // Past 2^53 cents a double holds no cent fractions to round, and v * 100 would be inexact.
    constexpr double kLimit = 9007199254740992.0 / 100.0;
    if (!(std::fabs(v) < kLimit))
        return v;
    return std::round(v * 100.0) / 100.0;
}

QString formatMoney(double v)
{
    return formatNumber(roundCents(v));
}

} // namespace net
