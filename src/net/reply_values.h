#pragma once

#include "net/api_reply.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

// Readers for the values of game replies. Each reads one key of a reply and checks its kind and
// range; a missing key, a wrong kind or a value out of range makes the reply unreadable
// (ApiReply::ok() false) and gives a neutral value. Numbers may come as JSON numbers or as
// numeric texts.
namespace net {

constexpr int kAnyWhole = std::numeric_limits<int>::max();
// The largest draw number: up to 2^53 every whole number is exact as a JSON number.
constexpr qint64 kMaxDrawNumber = qint64(1) << 53;
// A history entry that the server sent as null.
constexpr int kNoEntry = -1;

// A whole number in [min, max].
int wholeIn(net::ApiReply &reply, const QString &key, int min, int max);
// A draw number (`game_play`): a whole number from 0 to kMaxDrawNumber (a server may build it
// from the date).
qint64 drawNumber(net::ApiReply &reply, const QString &key);
// A draw number kept as text: a text as sent, or a draw number as its decimal text.
QString drawNumberText(net::ApiReply &reply, const QString &key);
// A number not below 0, as sent.
double nonNegative(net::ApiReply &reply, const QString &key);
// An amount of money or a total: a number not below 0, rounded to cents.
double amount(net::ApiReply &reply, const QString &key);

// Stakes already sent: at most `size` numbers not below 0, each rounded to cents. A missing key
// is an empty list.
QList<double> stakes(net::ApiReply &reply, const QString &key, int size);
// A list of numbers not below 0 (crash points).
QList<double> amounts(net::ApiReply &reply, const QString &key);
// A list of whole numbers in [min, max]. With nullable, a null entry reads as kNoEntry.
QList<int> wholes(net::ApiReply &reply, const QString &key, int min, int max, bool nullable = false);
// A list of texts as sent. With nullable, a null entry reads as "".
QStringList texts(net::ApiReply &reply, const QString &key, bool nullable = false);
// A list of texts, each one of `allowed` or empty.
QStringList codes(net::ApiReply &reply, const QString &key, const QStringList &allowed);
// A ticket id sent as a text (the empty text included) or a number; the reply is unreadable
// when it is neither.
QString ticketId(net::ApiReply &reply, const QString &key);

// The time part of a date-time text YYYY-MM-DD HH:MM:SS: characters 11 to 18 (counted from 0,
// "HH:MM:SS") for length 8, characters 11 to 15 ("HH:MM") for length 5.
QString drawTime(net::ApiReply &reply, const QString &key, int length);

// Seconds elapsed in a draw period of `period` seconds: a number whose whole part is from 0 up to
// one period late (2 x period); the whole part is used. At or past the period its end is due at
// once.
int elapsed(net::ApiReply &reply, const QString &key, int period);

} // namespace net
