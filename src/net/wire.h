#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace net {

// Form fields of a call, name and value. Their order carries no meaning.
using Fields = QList<std::pair<QString, QString>>;

// application/x-www-form-urlencoded UTF-8 text; every byte outside A-Z a-z 0-9 - . _ ~ is
// percent-encoded, so "+", "&", "=", "%", ",", "[", "]" and non-ASCII text arrive byte-exact.
QByteArray encodeForm(const Fields &fields);

// The shortest plain decimal text that reads back as v, never with an exponent (250, 12.5, 0.1).
QString formatNumber(double v);

// v rounded to whole cents.
double roundCents(double v);

// A money amount as it goes out: rounded to cents, then formatNumber ("0.3", "139.93").
QString formatMoney(double v);

} // namespace net
