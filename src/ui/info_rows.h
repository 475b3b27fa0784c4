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

// The texts of one row kept in one UTF-8 string, so that a reply of many rows costs one small
// allocation per row.
template <std::size_t N>
class RowTexts {
public:
    RowTexts() = default;
    explicit RowTexts(const std::array<QString, N> &texts)
    {
        qsizetype total = 0;
        for (const QString &t : texts)
            total += t.size();
        QString all;
        all.reserve(total);
        std::uint32_t end = 0;
        for (std::size_t i = 0; i < N; ++i) {
            all += texts[i];
            ends_[i] = end += utf8Length(texts[i]);
        }
        joined_ = all.toUtf8();
        joined_.squeeze(); // the encoder reserves room for three bytes a character
    }

    QString text(std::size_t field) const
    {
        const std::uint32_t start = field == 0 ? 0 : ends_[field - 1];
        return QString::fromUtf8(joined_.constData() + start, ends_[field] - start);
    }

private:
    // The length of the text in UTF-8 as toUtf8() encodes it, a lone surrogate as one "?".
    static std::uint32_t utf8Length(const QString &text)
    {
        std::uint32_t n = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                n += 1;
            } else if (c < 0x800) {
                n += 2;
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                n += 4;
                ++i;
            } else if (QChar::isSurrogate(c)) {
                n += 1;
            } else {
                n += 3;
            }
        }
        return n;
    }

    QByteArray joined_;
    std::array<std::uint32_t, N> ends_{};
};

// One ticket as its summary row shows it.
struct TicketRow {
    // The row's texts, in the order of ticketFieldNames().
    enum Field : std::uint8_t {
        TicketId, GameId, StartPoint, Played, Won, End, EndPoint, Status, Result, DrawDate, DrawTime, TicketDate,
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
