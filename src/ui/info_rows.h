#pragma once

// The rows of the information window's two lists as plain data: the summary and results replies
// read into the texts each row shows. Nothing here needs a scene.
#include "ui/info_profiles.h"

#include <QByteArray>
#include <QColor>
#include <QLatin1String>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

// UTF-8 as QString::toUtf8() writes it, a lone surrogate as one "?": its length, and the text
// written at out (returns the end).
std::uint32_t utf8Length(const QString &text);
char *writeUtf8(const QString &text, char *out);

// The texts of one row kept in one UTF-8 string, so that a reply of many rows costs one small
// allocation per row.
template <std::size_t N> class RowTexts {
public:
    RowTexts() = default;
    explicit RowTexts(const std::array<QString, N> &texts)
    {
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < N; ++i)
            ends_[i] = total += utf8Length(texts[i]);
        joined_ = QByteArray(total, Qt::Uninitialized);
        char *out = joined_.data();
        for (const QString &t : texts)
            out = writeUtf8(t, out);
    }

    QString text(std::size_t field) const
    {
        const std::uint32_t start = field == 0 ? 0 : ends_[field - 1];
        return QString::fromUtf8(joined_.constData() + start, ends_[field] - start);
    }

private:
    QByteArray joined_;
    std::array<std::uint32_t, N> ends_{};
};

// One ticket as its summary row shows it.
struct TicketRow {
    // The row's texts, in the order of ticketFieldNames().
    enum Field : std::uint8_t {
        TicketId,
        GameId,
        StartPoint,
        Played,
        Won,
        End,
        EndPoint,
        Status,
        Result,
        DrawDate,
        DrawTime,
        TicketDate,
        TicketTime,
    };
    static constexpr std::size_t kFields = 13;

    RowTexts<kFields> texts;
    std::optional<QColor> statusColour; // none: the row's own text colour

    QString text(Field f) const { return texts.text(f); }
};

// The instance names of a ticket row's texts, by TicketRow::Field ("txt_ticketID", ...).
const std::array<QLatin1String, TicketRow::kFields> &ticketFieldNames();

// One draw as its results row shows it.
struct DrawRow {
    enum Field : std::uint8_t { DrawTime, Result };
    static constexpr std::size_t kFields = 2;

    RowTexts<kFields> texts;

    QString text(Field f) const { return texts.text(f); }
};

// What a readable summary reply holds: "no data" (status not true) or the tickets in order.
struct SummaryRows {
    bool noData = false;
    std::vector<TicketRow> tickets;
};

// The summary reply text in the profile's layout; none when it cannot be read (not a JSON
// object, a ticket's value missing or of a wrong kind, an amount that is neither a number nor
// empty). A ticket whose stake or win is null or empty shows an empty end value.
std::optional<SummaryRows> readSummary(const InfoProfile &profile, const QString &reply);

// The results reply text: the draws of `data` in order; none when it cannot be read or its
// status is not true.
std::optional<std::vector<DrawRow>> readResults(const InfoProfile &profile, const QString &reply);

// "YYYY-MM-DD HH:MM:SS" as the rows show it: "DD/MM/YYYY HH:MM:SSAM", the hour without its
// leading zero from 13 on; any other text as it stands.
QString dateTimeText(const QString &serverTime);

// DD/MM/YYYY cut by position to YYYY<sep>MM<sep>DD.
QString rearrangedDate(const QString &date, QChar sep);

} // namespace ui
