/*
 * Describes each game's information window as data, so that shared code can run all of them
 * without knowing the game. Each accessor builds its InfoProfile on the first call, keeps it in a
 * function-local static and hands out the same constant object from then on. Besides names and
 * flags, a profile carries callbacks that turn a result and a bonus into a row's text, or that
 * read a whole results reply when its form is the game's own. Fields a profile does not set keep
 * the defaults of the struct, and some of those defaults carry meaning, such as a null callback or
 * an empty bonus key.
 */
#include "ui/info_profiles.h"

#include "context/time_text.h"
#include "net/wire.h"
#include "ui/card_painters.h"

#include <QJsonArray>

namespace ui {

QList<InfoProfile::StatusColour> standardStatusColours(const QString &won)
{
    // The reader of tickets takes the first entry whose status equals the ticket's exactly, so the
    // win word has to be spelt as the server sends it. fromRgb makes the colours opaque although
    // the numbers carry no alpha.
    return {
        {QString(), QColor::fromRgb(0x000000)},
        {QStringLiteral("PENDING"), QColor::fromRgb(0x3300FF)},
        {QStringLiteral("NO WIN"), QColor::fromRgb(0xFFCC00)},
        {won, QColor::fromRgb(0x33FF00)},
        {QStringLiteral("CANCELLED"), QColor::fromRgb(0xFF0000)},
    };
}

namespace {

// result + sep + bonus + suffix.
InfoProfile::ResultText joined(const QString &sep, const QString &suffix)
{
    // Both texts are captured by value, since the closure outlives this call. With " - " and "X",
    // result "5" and bonus "2" read "5 - 2X"; a bonus of "1" is written out like any other.
    return [sep, suffix](const QString &result, const QString &bonus) { return result + sep + bonus + suffix; };
}

// A two-digit draw with a leading "0" when its value is below 10.
QString twoDigitDraw(const QString &result)
{
    bool ok = false;
    const int n = result.trimmed().toInt(&ok);
    // "7" becomes "07", while "12", a negative number or a text that is no number comes back as
    // received. Without the ok test a failed conversion would count as 0.
    return ok && n >= 0 && n < 10 ? context::twoDigits(n) : result;
}

// A value as sent: a text as it stands, a number in its shortest exact form, anything else as "".
QString asSent(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return net::formatNumber(v.toDouble());
    // Null, booleans, nested values and missing entries end here, so one odd value leaves a gap in
    // its row and does not reject the reply.
    return QString();
}

// Vide Zurovi's results: only data[0] is read, with `drawtime` (n times) and `result` and
// `double_bonus`, four arrays of n each; row i reads " r1 - b1X    r2 - b2X    r3 - b3X    r4 - b4X".
std::optional<QList<std::pair<QString, QString>>> fourWheelRows(const QJsonObject &reply)
{
    const QJsonArray data = reply.value(QStringLiteral("data")).toArray();
    // toArray gives an empty array for a value of another kind, so this also covers a missing or
    // wrongly typed `data`.
    if (data.isEmpty() || !data.first().isObject())
        return std::nullopt;
    const QJsonObject first = data.first().toObject();
    const QJsonValue times = first.value(QStringLiteral("drawtime"));
    const QJsonArray results = first.value(QStringLiteral("result")).toArray();
    const QJsonArray bonuses = first.value(QStringLiteral("double_bonus")).toArray();
    constexpr int kWheels = 4;
    if (!times.isArray() || results.size() < kWheels || bonuses.size() < kWheels)
        return std::nullopt;
    // The number of draw times sets the number of rows. With no times the result is an empty list,
    // which is a readable reply, unlike nullopt.
    const qsizetype n = times.toArray().size();
    // All lengths are checked before any row is built, because a short list would otherwise show
    // up as parts with blank numbers. Longer lists are accepted and their surplus ignored.
    for (int w = 0; w < kWheels; ++w) {
        if (!results.at(w).isArray() || !bonuses.at(w).isArray() || results.at(w).toArray().size() < n
            || bonuses.at(w).toArray().size() < n)
            return std::nullopt;
    }
    QList<std::pair<QString, QString>> rows;
    // The reply is ordered by wheel and the rows by draw, so row i gathers entry i from each
    // wheel's two arrays.
    for (qsizetype i = 0; i < n; ++i) {
        QStringList parts;
        for (int w = 0; w < kWheels; ++w) {
            parts << asSent(results.at(w).toArray().at(i)) + QStringLiteral(" - ")
                         + asSent(bonuses.at(w).toArray().at(i)) + QLatin1Char('X');
        }
        rows.append({asSent(times.toArray().at(i)), QLatin1Char(' ') + parts.join(QStringLiteral("    "))});
    }
    return rows;
}

} // namespace

// The one profile whose summary comes as parallel lists, and the one whose take reply also updates
// the summary. Since keepsRowsBeforeFault stays false, a single unreadable row discards the whole
// reply.
const InfoProfile &zirereZozozeInfo()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("triple_info_page");
        p.infoButton = QStringLiteral("triple_info_btn");
        p.arming = InfoProfile::Arming::FromBoardOpening;
        p.infoNeedsScreen = true;
        p.summaryLayout = InfoProfile::SummaryLayout::ParallelLists;
        p.summaryBonusKey = QStringLiteral("double_bonus");
        p.resultsBonusKey = QStringLiteral("double_bonus");
        // The summary has two blanks after the dash and the results one: "5" with bonus "2" reads
        // "5 -  2X" here and "5 - 2X" there.
        p.summaryResult = joined(QStringLiteral(" -  "), QStringLiteral("X"));
        p.resultsResult = joined(QStringLiteral(" - "), QStringLiteral("X"));
        p.statusColours = standardStatusColours(QStringLiteral("WON"));
        p.rowSelection = true;
        p.rulesPage = 1;
        p.close = InfoProfile::Close::PressWithSound;
        p.takeReply = InfoProfile::TakeReply::MessageAndSummary;
        return p;
    }();
    return p;
}

// Differs from the other profiles in its win word, "DONE", and in an info button that works only
// while the board is open.
const InfoProfile &riruriDevevaInfo()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("double_info_page");
        p.infoButton = QStringLiteral("double_info_btn");
        p.arming = InfoProfile::Arming::WhileBoardOpen;
        p.infoNeedsScreen = true;
        p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
        p.summaryBonusKey = QStringLiteral("double_bonus");
        p.resultsBonusKey = QStringLiteral("double_bonus");
        p.summaryResult = joined(QStringLiteral(" -  "), QStringLiteral("K"));
        // Only the results pad the draw: "7" with bonus "2" reads "07-2K" here, but "7 -  2K" in
        // the summary.
        p.resultsResult = [](const QString &result, const QString &bonus) {
            return twoDigitDraw(result) + QLatin1Char('-') + bonus + QLatin1Char('K');
        };
        p.statusColours = standardStatusColours(QStringLiteral("DONE"));
        p.rowSelection = true;
        p.rulesPage = 3;
        p.close = InfoProfile::Close::PressWithSound;
        p.takeReply = InfoProfile::TakeReply::Message;
        return p;
    }();
    return p;
}

// Its replies name the bonus "bonus" in both lists, and one text form serves both: "5" with bonus
// "2" reads "5-2K". Closing is the quiet click, which leaves the lists filled.
const InfoProfile &card120Info()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("card120_info_page");
        p.infoButton = QStringLiteral("card120_info_btn");
        p.arming = InfoProfile::Arming::WholeVisit;
        p.infoNeedsScreen = false;
        p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
        p.summaryBonusKey = QStringLiteral("bonus");
        p.resultsBonusKey = QStringLiteral("bonus");
        p.summaryResult = joined(QStringLiteral("-"), QStringLiteral("K"));
        p.resultsResult = joined(QStringLiteral("-"), QStringLiteral("K"));
        p.statusColours = standardStatusColours(QStringLiteral("WON"));
        p.rowSelection = false;
        p.rulesPage = 8;
        p.close = InfoProfile::Close::ClickQuiet;
        p.takeReply = InfoProfile::TakeReply::None;
        return p;
    }();
    return p;
}

namespace {

// The name of a result 0 to 11 in names; the result as sent when it names none.
QString positionName(const QStringList &names, const QString &result)
{
    bool ok = false;
    const int n = result.toInt(&ok);
    // The ok test matters because a failed toInt returns 0, which would otherwise show the first
    // name for a text that is no number.
    return ok && n >= 0 && n < names.size() ? names[n] : result;
}

// A sign wheel game's window: its names, its rules page and the same row texts.
InfoProfile signWheelInfo(const QString &prefix, InfoProfile::Arming arming, QStringList names, int rulesPage)
{
    InfoProfile p;
    p.page = prefix + QStringLiteral("info_page");
    p.infoButton = prefix + QStringLiteral("info_btn");
    p.arming = arming;
    p.infoNeedsScreen = false;
    p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
    // The two replies use different keys for the same bonus, so these two lines are not
    // interchangeable.
    p.summaryBonusKey = QStringLiteral("double_bonus");
    p.resultsBonusKey = QStringLiteral("bonus");
    // The names are captured by value because the profile keeps the closure long after the
    // parameter is gone.
    const auto named = [names](const QString &result, const QString &bonus) {
        return positionName(names, result) + QLatin1Char('-') + bonus + QLatin1Char('K');
    };
    p.summaryResult = named;
    p.resultsResult = named;
    p.statusColours = standardStatusColours(QStringLiteral("WON"));
    p.rulesPage = rulesPage;
    p.keepsRowsBeforeFault = true;
    p.close = InfoProfile::Close::PressWithSound;
    p.takeReply = InfoProfile::TakeReply::None;
    return p;
}

} // namespace

// The order of the names is the data: a result is an index into them, so 0 reads ARIES and "4"
// with bonus "2" reads "LEO-2K". Moving an entry would mislabel results.
const InfoProfile &zodiacInfo()
{
    static const InfoProfile p = signWheelInfo(QStringLiteral("zd_"), InfoProfile::Arming::FromBoardOpening,
                                               {"ARIES", "TAURUS", "GEMINI", "CANCER", "LEO", "VIRGO", "LIBRA",
                                                "SCORPIO", "SAGITTARUS", "CAPRICON", "AQUARIUS", "PISCES"},
                                               13);
    return p;
}

// Index order matters here as well: result "5" with bonus "3" reads "LAMP-3K". Unlike the zodiac
// window, the info button works from the screen's set-up on.
const InfoProfile &ziruvInfo()
{
    static const InfoProfile p = signWheelInfo(
        QStringLiteral("ziruv_"), InfoProfile::Arming::WholeVisit,
        {"DOVE", "BALL", "ROSE", "RABBIT", "BUTTERFLY", "LAMP", "KITE", "TOP", "SUN", "BUCKET", "COW", "CROWN"}, 15);
    return p;
}

const InfoProfile &twelveCardInfo()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("dz_joker_info_page");
        p.infoButton = QStringLiteral("dz_joker_info_btn");
        p.arming = InfoProfile::Arming::FromBoardOpening;
        p.infoNeedsScreen = false;
        p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
        p.summaryBonusKey = QStringLiteral("double_bonus");
        p.resultsBonusKey = QStringLiteral("double_bonus");
        // Turns the sent number into the card's text through the lookup shared with the card
        // painters. A text that is no number reaches the lookup as 0.
        const auto card = [](const QString &result) { return dz_findWinCard(result.trimmed().toInt()); };
        p.summaryResult = [card](const QString &result, const QString &bonus) {
            return card(result) + QStringLiteral(" - ") + bonus + QLatin1Char('K');
        };
        p.resultsResult = [card](const QString &result, const QString &bonus) {
            return card(result) + QLatin1Char('-') + bonus + QLatin1Char('K');
        };
        p.statusColours = standardStatusColours(QStringLiteral("WON"));
        p.rulesPage = 6;
        p.keepsRowsBeforeFault = true;
        p.close = InfoProfile::Close::PressWithSound;
        p.takeReply = InfoProfile::TakeReply::Message;
        return p;
    }();
    return p;
}

// No summaryResult is set, so ticket rows show no result and the reader does not even ask for one.
// The results go through fourWheelRows, which takes the place of the results callback and bonus
// key. It accepts or rejects a reply as a whole, so keepsRowsBeforeFault has effect on the summary
// alone.
const InfoProfile &videZuroviInfo()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("videZurovi_info_page");
        p.infoButton = QStringLiteral("videZurovi_info_btn");
        p.arming = InfoProfile::Arming::WholeVisit;
        p.infoNeedsScreen = true;
        p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
        p.resultsRows = fourWheelRows;
        p.statusColours = standardStatusColours(QStringLiteral("WON"));
        p.rowSelection = false;
        p.rulesPage = 16;
        p.keepsRowsBeforeFault = true;
        p.close = InfoProfile::Close::ClickQuiet;
        p.takeReply = InfoProfile::TakeReply::None;
        return p;
    }();
    return p;
}

} // namespace ui
