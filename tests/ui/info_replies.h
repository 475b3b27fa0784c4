/*
 * Builders make one ticket or draw as a JSON object, summaryReply and resultsReply gather such
 * objects into a whole reply, and replyText turns that reply into compact UTF-8 JSON. The profile
 * given to summaryReply decides whether the tickets are spread over parallel arrays or kept as
 * objects in a data array.
 */
#pragma once

// Summary and results replies as the game server sends them, built for the information window's
// tests.
#include "ui/info_profiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace {

// The bonus argument fills both bonus keys. The amounts are QJsonValue, so a test can also pass a
// string or null.
inline QJsonObject ticket(const QString &status, const QJsonValue &play = 100, const QJsonValue &win = 0,
                          const QString &result = QStringLiteral("123"), const QJsonValue &bonus = 5)
{
    return {{"game_id", 900001},
            {"game_play", 42},
            {"startpoint", 1000},
            {"play", play},
            {"win", win},
            {"endpoint", 900},
            {"ticket_status", status},
            {"result", result},
            {"double_bonus", bonus},
            {"bonus", bonus},
            {"draw_time", "2024-05-01 14:04:00"},
            {"ticket_time", "2024-05-01 13:02:05"}};
}

// A summary reply of these tickets in the profile's layout.
inline QJsonObject summaryReply(const ui::InfoProfile &p, const QList<QJsonObject> &tickets,
                                const QJsonValue &status = true)
{
    QJsonObject reply{{"status", status}};
    if (p.summaryLayout == ui::InfoProfile::SummaryLayout::ParallelLists) {
        // The keys come from a throwaway ticket, so an empty list still yields each key with an
        // empty array. Tickets with play 100 and 50 give "play": [100, 50], and index i belongs to
        // the same ticket in each array.
        for (const QString &key : ticket(QString()).keys()) {
            QJsonArray list;
            for (const QJsonObject &t : tickets)
                list.append(t.value(key));
            reply.insert(key, list);
        }
        return reply;
    }
    QJsonArray data;
    for (const QJsonObject &t : tickets)
        data.append(t);
    reply.insert("data", data);
    return reply;
}

inline QJsonObject resultsReply(const QList<QJsonObject> &draws)
{
    QJsonArray data;
    for (const QJsonObject &d : draws)
        data.append(d);
    return {{"status", true}, {"data", data}};
}

inline QJsonObject draw(const QString &time, const QJsonValue &result, const QJsonValue &bonus)
{
    return {{"drawtime", time}, {"result", result}, {"double_bonus", bonus}, {"bonus", bonus}};
}

// The reply as the text that comes over the wire.
inline QString replyText(const QJsonObject &reply)
{
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace
