/*
 * Turns the server's summary and results replies into rows of display text. For a summary, Tickets
 * hides which of the two layouts the reply uses, readTicket builds a row from the ticket selected
 * last, and atFault decides what remains when a row cannot be read. Results follow the same path
 * more simply, unless the profile brings its own reader. The game's profile steers the keys, texts
 * and colours throughout. Beside this stand the date rewriting that both replies share and a pair
 * of UTF-8 functions, one measuring and one writing.
 */
#include "ui/info_rows.h"

#include "net/api_reply.h"
#include "net/wire.h"

#include <algorithm>

namespace ui {

namespace {

// The keys of a summary record, and the bonus key the profile names.
enum Key {
    // These values index the key, list and value arrays below, so their order has to match the
    // list in summaryKeys. kKeys stays last because it serves as the count.
    GameIdKey,
    GamePlayKey,
    StartPointKey,
    PlayKey,
    WinKey,
    EndPointKey,
    StatusKey,
    ResultKey,
    DrawTimeKey,
    TicketTimeKey,
    BonusKey,
    kKeys
};

std::array<QString, kKeys> summaryKeys(const InfoProfile &profile)
{
    return {QStringLiteral("game_id"),       QStringLiteral("game_play"), QStringLiteral("startpoint"),
            QStringLiteral("play"),          QStringLiteral("win"),       QStringLiteral("endpoint"),
            QStringLiteral("ticket_status"), QStringLiteral("result"),    QStringLiteral("draw_time"),
            QStringLiteral("ticket_time"),   profile.summaryBonusKey};
}

// The records of a summary reply, in either layout: value(key, k) is ticket k's value under key,
// undefined when it has none.
class Tickets {
public:
    // None when the reply has no list of tickets in that layout.
    static std::optional<Tickets> of(const InfoProfile &profile, const QJsonObject &json)
    {
        Tickets t;
        const std::array<QString, kKeys> keys = summaryKeys(profile);
        if (profile.summaryLayout == InfoProfile::SummaryLayout::ParallelLists) {
            const QJsonValue ids = json.value(keys[GameIdKey]);
            if (!ids.isArray())
                return std::nullopt;
            // The ticket ids alone set the number of tickets. Any other list may be absent or
            // short; its missing entries then read as undefined for the tickets concerned.
            t.count_ = ids.toArray().size();
            t.parallel_ = true;
            for (int key = 0; key < kKeys; ++key)
                t.lists_[key] = json.value(keys[key]).toArray();
        } else {
            const QJsonValue data = json.value(QStringLiteral("data"));
            if (!data.isArray())
                return std::nullopt;
            t.rows_ = data.toArray();
            t.count_ = t.rows_.size();
            t.keys_ = keys;
        }
        return t;
    }

    qsizetype count() const { return count_; }

    // Takes ticket k's values: in the list-of-objects layout, one pass over its record.
    void select(qsizetype k)
    {
        // Has to run before value is used for ticket k. Parallel lists need just the index, while
        // the other layout copies the record's known values.
        k_ = k;
        if (parallel_)
            return;
        // Clears the ticket before. Otherwise a key missing from this record would show its
        // predecessor's value, and a row that is no object would repeat that ticket whole.
        values_.fill(QJsonValue(QJsonValue::Undefined));
        const QJsonValue row = rows_.at(k);
        if (!row.isObject())
            return;
        const QJsonObject record = row.toObject();
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            const QString key = it.key();
            // The position found in keys_ equals the Key number, which is why it can index values_
            // directly. Keys not in the list are skipped.
            const auto known = std::find(keys_.begin(), keys_.end(), key);
            if (known != keys_.end())
                values_[std::size_t(known - keys_.begin())] = it.value();
        }
    }

    QJsonValue value(Key key) const
    {
        if (parallel_)
            return k_ < lists_[key].size() ? lists_[key].at(k_) : QJsonValue(QJsonValue::Undefined);
        return values_[key];
    }

private:
    bool parallel_ = false;
    qsizetype count_ = 0;
    qsizetype k_ = 0;
    // lists_ serves the parallel layout; rows_, keys_ and values_ serve the list of objects.
    std::array<QJsonArray, kKeys> lists_;
    QJsonArray rows_;
    std::array<QString, kKeys> keys_;
    std::array<QJsonValue, kKeys> values_; // of the selected ticket
};

// An amount the server left out: null or a text of blanks only.
bool isBlank(const QJsonValue &v)
{
    return v.isNull() || (v.isString() && v.toString().trimmed().isEmpty());
}

// The text split at its first blank: the part before, the part after.
std::pair<QString, QString> splitAtBlank(const QString &text)
{
    // "21/03/2024 5:07:09PM" gives "21/03/2024" and "5:07:09PM". Without a blank the whole text
    // goes into the first part.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

// The selected ticket's row, or none when a value it needs is missing or of a wrong kind.
std::optional<TicketRow> readTicket(const InfoProfile &profile, const Tickets &tickets)
{
    // Once false, this stays false: the remaining fields are still read, with "" for a failed one,
    // and the row is refused at the end.
    bool ok = true;
    auto shown = [&](Key key) {
        const auto t = net::shownText(tickets.value(key));
        ok = ok && t.has_value();
        return t.value_or(QString());
    };
    std::array<QString, TicketRow::kFields> texts;
    using F = TicketRow;
    // A hidden ticket id is not read at all, so its absence cannot make the row fail.
    texts[F::TicketId] = profile.showTicketId ? shown(GameIdKey) : QString();
    texts[F::GameId] = shown(GamePlayKey);
    texts[F::StartPoint] = shown(StartPointKey);
    texts[F::Played] = shown(PlayKey);
    texts[F::Won] = shown(WinKey);
    texts[F::EndPoint] = shown(EndPointKey);
    const QString status = texts[F::Status] = shown(StatusKey);
    // A game whose rows show no result does not read it.
    const QString result = profile.summaryResult ? shown(ResultKey) : QString();
    const QString drawTime = shown(DrawTimeKey);
    const QString ticketTime = shown(TicketTimeKey);
    // With an empty result the bonus is not asked for, so a ticket without a result may lack its
    // bonus and still be readable.
    if (!result.isEmpty() && profile.summaryResult) {
        const QString bonus = profile.summaryBonusKey.isEmpty() ? QString() : shown(BonusKey);
        texts[F::Result] = profile.summaryResult(result, bonus);
    }
    std::tie(texts[F::DrawDate], texts[F::DrawTime]) = splitAtBlank(dateTimeText(drawTime));
    std::tie(texts[F::TicketDate], texts[F::TicketTime]) = splitAtBlank(dateTimeText(ticketTime));

    const bool cancelled = status == QLatin1String("CANCELLED");
    // Blanking comes after reading, so a ticket with no status or a cancelled one still needs all
    // its values to be present. A cancelled ticket also loses its draw date and time but keeps its
    // ticket date and time.
    if (status.isEmpty() || cancelled) {
        for (F::Field blanked : {F::Won, F::End, F::EndPoint, F::Result})
            texts[blanked].clear();
        if (cancelled) {
            texts[F::DrawDate].clear();
            texts[F::DrawTime].clear();
        }
    } else {
        const QJsonValue play = tickets.value(PlayKey);
        const QJsonValue win = tickets.value(WinKey);
        // The end amount is play minus win: 100 played and 30 won give 70, before formatting. A
        // blank amount leaves the field empty without a fault, whereas a text that is no number
        // refuses the row.
        if (!isBlank(play) && !isBlank(win)) {
            const auto playN = net::numberOf(play);
            const auto winN = net::numberOf(win);
            ok = ok && playN && winN;
            // Guards the two dereferences, since either number may be missing.
            if (ok)
                texts[F::End] = net::formatMoney(*playN - *winN);
        }
    }
    if (!ok)
        return std::nullopt;

    TicketRow row;
    row.texts = RowTexts<TicketRow::kFields>(texts);
    for (const InfoProfile::StatusColour &sc : profile.statusColours) {
        // Compares with the status as read. A status in no entry leaves the row's colour at its
        // default.
        if (sc.status == status) {
            row.statusColour = sc.colour;
            break;
        }
    }
    return row;
}

// "YYYY-MM-DD HH:MM:SS" in ASCII digits, a single final line end allowed.
bool isServerTime(const QString &t)
{
    static constexpr char kForm[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing zero byte, hence the minus one; the form is 19 characters long.
    constexpr qsizetype kLength = sizeof kForm - 1;
    if (t.size() != kLength && !(t.size() == kLength + 1 && t.back() == QLatin1Char('\n')))
        return false;
    for (qsizetype i = 0; i < kLength; ++i) {
        const char16_t c = t[i].unicode();
        // A 'd' in the form accepts a digit and any other character must match itself. Ranges are
        // not checked, so month 13 passes.
        if (kForm[i] == 'd' ? c < u'0' || c > u'9' : c != char16_t(kForm[i]))
            return false;
    }
    return true;
}

// What a reply gives once one of its rows cannot be read: the rows before it, or nothing.
template <class Rows> std::optional<Rows> atFault(const InfoProfile &profile, Rows &rows)
{
    if (profile.keepsRowsBeforeFault)
        return std::move(rows);
    return std::nullopt;
}

} // namespace

namespace {

// A surrogate pair starts at i.
bool pairAt(const QString &text, qsizetype i)
{
    // The length test comes before the second access, so a high surrogate at the very end counts
    // as unpaired.
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
           && QChar::isLowSurrogate(text[i + 1].unicode());
}

} // namespace

// Counts the bytes writeUtf8 will write for the same text. The two have to keep the same cases, or
// a buffer sized by this count would not fit.
std::uint32_t utf8Length(const QString &text)
{
    std::uint32_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (pairAt(text, i)) {
            n += 4;
            ++i;
        } else {
            // An unpaired surrogate counts as 1 because it is written as '?'. Otherwise "A" takes
            // 1, "é" 2 and "€" 3.
            n += c < 0x80 || QChar::isSurrogate(c) ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    return n;
}

// The caller provides at least utf8Length(text) bytes. No closing zero is written; the returned
// pointer is one past the last byte, so further output can follow directly.
char *writeUtf8(const QString &text, char *out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (pairAt(text, i)) {
            // c was read before i moves on, so this joins the high half with the low half after
            // it. Skipping this step would write the low half again as '?'.
            const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *out++ = '?';
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const std::array<QLatin1String, TicketRow::kFields> &ticketFieldNames()
{
    static const std::array<QLatin1String, TicketRow::kFields> names{
        QLatin1String("txt_ticketID"),   QLatin1String("txt_gameID"),   QLatin1String("txt_startPoint"),
        QLatin1String("txt_played"),     QLatin1String("txt_won"),      QLatin1String("txt_end"),
        QLatin1String("txt_endPoint"),   QLatin1String("txt_status"),   QLatin1String("txt_result"),
        QLatin1String("txt_drawdate"),   QLatin1String("txt_drawtime"), QLatin1String("txt_ticketdate"),
        QLatin1String("txt_tickettime"),
    };
    return names;
}

// There are three outcomes: none for a reply that cannot be read, noData when its status is not
// true, and otherwise the rows, which may be an empty list.
std::optional<SummaryRows> readSummary(const InfoProfile &profile, const QString &reply)
{
    const auto parsed = net::ApiReply::parse(reply);
    if (!parsed)
        return std::nullopt;
    SummaryRows rows;
    if (!parsed->statusTrueByValue()) {
        rows.noData = true;
        return rows;
    }
    auto tickets = Tickets::of(profile, parsed->json());
    if (!tickets)
        return std::nullopt;
    rows.tickets.reserve(static_cast<std::size_t>(tickets->count()));
    for (qsizetype k = 0; k < tickets->count(); ++k) {
        tickets->select(k);
        auto row = readTicket(profile, *tickets);
        // The first unreadable ticket ends the loop; later ones are not tried, even if they are
        // sound.
        if (!row)
            return atFault(profile, rows);
        rows.tickets.push_back(std::move(*row));
    }
    return rows;
}

std::optional<std::vector<DrawRow>> readResults(const InfoProfile &profile, const QString &reply)
{
    const auto parsed = net::ApiReply::parse(reply);
    // A status that is not true gives none here, the same as an unreadable reply, where
    // readSummary reports noData.
    if (!parsed || !parsed->statusTrueByValue())
        return std::nullopt;
    std::vector<DrawRow> rows;
    // The game's own reader has already composed the result texts, so just the draw time is
    // rewritten here.
    if (profile.resultsRows) {
        const auto own = profile.resultsRows(parsed->json());
        if (!own)
            return std::nullopt;
        for (const auto &[drawtime, result] : *own) {
            DrawRow row;
            row.texts = RowTexts<DrawRow::kFields>({dateTimeText(drawtime), result});
            rows.push_back(std::move(row));
        }
        return rows;
    }
    const QJsonValue data = parsed->json().value(QStringLiteral("data"));
    if (!data.isArray())
        return std::nullopt;
    const QJsonArray entries = data.toArray();
    const QString drawtimeKey = QStringLiteral("drawtime");
    const QString resultKey = QStringLiteral("result");
    rows.reserve(static_cast<std::size_t>(entries.size()));
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            return atFault(profile, rows);
        const QJsonObject o = entry.toObject();
        const auto drawtime = net::shownText(o.value(drawtimeKey));
        const auto result = net::shownText(o.value(resultKey));
        if (!drawtime || !result)
            return atFault(profile, rows);
        QString shown;
        // An empty result shows as empty, and its bonus is not read. With a result present, a
        // bonus that cannot be read is a fault of the row.
        if (!result->isEmpty() && profile.resultsResult) {
            QString bonus;
            if (!profile.resultsBonusKey.isEmpty()) {
                const auto b = net::shownText(o.value(profile.resultsBonusKey));
                if (!b)
                    return atFault(profile, rows);
                bonus = *b;
            }
            shown = profile.resultsResult(*result, bonus);
        }
        DrawRow row;
        row.texts = RowTexts<DrawRow::kFields>({dateTimeText(*drawtime), shown});
        rows.push_back(std::move(row));
    }
    return rows;
}

// "2024-03-21 17:07:09" becomes "21/03/2024 5:07:09PM". A final line end is dropped, since only
// fixed positions are copied.
QString dateTimeText(const QString &t)
{
    if (!isServerTime(t))
        return t; // not a server time: shown as sent
    const QStringView v(t);
    QString out;
    out.reserve(22);
    out.append(v.mid(8, 2)).append(QLatin1Char('/')).append(v.mid(5, 2)).append(QLatin1Char('/')).append(v.mid(0, 4));
    const int h = (v[11].unicode() - u'0') * 10 + (v[12].unicode() - u'0');
    // Hours after 12 are written without a leading zero, while the others are copied with theirs:
    // 09:05:00 gives "09:05:00AM", midnight "00:00:00AM" and noon "12:00:00PM".
    if (h > 12)
        out.append(QLatin1Char(' ')).append(QString::number(h - 12)).append(v.mid(13, 6));
    else
        out.append(v.mid(10, 9));
    out.append(h < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    return out;
}

// Picks fixed positions from a day-first date: "21/03/2024" with '-' gives "2024-03-21". The form
// is not checked, and a shorter text yields shorter or empty parts around the separators.
QString rearrangedDate(const QString &date, QChar sep)
{
    return date.mid(6, 4) + sep + date.mid(3, 2) + sep + date.mid(0, 2);
}

} // namespace ui
