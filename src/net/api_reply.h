#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace net {

// A JSON number or a text that reads as a finite number (surrounding blanks ignored).
std::optional<double> numberOf(const QJsonValue &v);
// A value as a screen shows it: a text as sent, a number in its shortest plain form, a boolean
// as "true" or "false", null as the empty text; none for lists, objects and a missing value.
std::optional<QString> shownText(const QJsonValue &v);

// A server reply: the reply text parsed as a JSON object.
//
// The readers turn a missing or wrong-typed value into an unreadable reply: they return a
// neutral value and ok() becomes false for good. A handler reads and checks everything it
// needs first and commits only when ok() still holds.
class ApiReply {
public:
    // The reply, when text is a JSON object.
    static std::optional<ApiReply> parse(const QString &text);

    explicit ApiReply(QJsonObject object) : object_(std::move(object)) { }

    // status is the JSON boolean true (false), nothing else.
    bool statusExactTrue() const;
    bool statusExactFalse() const;
    // status is true, 1 or a text that reads as the number 1 ("1").
    bool statusTrueByValue() const;
    // status is false, 0 or a text that reads as 0 ("0", "").
    bool statusFalseByValue() const;
    // status is a JSON text equal to word ("wait").
    bool statusIs(const QString &word) const;

    bool has(const QString &key) const { return object_.contains(key); }
    QJsonValue value(const QString &key) const { return object_.value(key); }
    const QJsonObject &json() const { return object_; }

    // A JSON number or a text that reads as a finite number.
    double number(const QString &key);
    // A number or numeric text whose value is a whole number.
    qint64 whole(const QString &key);
    // A JSON text only; a number is not taken as text (numbers are read with number/whole).
    QString text(const QString &key);
    QJsonArray array(const QString &key);
    QJsonObject object(const QString &key);

    // The same readers for optional keys: a missing key gives fallback, a present one must
    // be of the right kind.
    double numberOr(const QString &key, double fallback);
    qint64 wholeOr(const QString &key, qint64 fallback);
    QString textOr(const QString &key, const QString &fallback);

    // Marks the reply unreadable, for a value the caller finds out of range.
    void reject() { ok_ = false; }
    // False once any reader failed.
    bool ok() const { return ok_; }

private:
    QJsonObject object_;
    bool ok_ = true;
};

} // namespace net
