#include "ui/info_profiles.h"

#include "context/time_text.h"

QList<InfoProfile::StatusColour> standardStatusColours(const QString &won)
{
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
    return [sep, suffix](const QString &result, const QString &bonus) { return result + sep + bonus + suffix; };
}

// A two-digit draw with a leading "0" when its value is below 10.
QString twoDigitDraw(const QString &result)
{
    bool ok = false;
    const int n = result.trimmed().toInt(&ok);
    return ok && n >= 0 && n < 10 ? twoDigits(n) : result;
}

} // namespace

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

// The sign name of a result 0 to 11; the result as sent when it names none.
QString signName(const QString &result)
{
    static const QStringList names{"ARIES", "TAURUS", "GEMINI",  "CANCER",   "LEO",      "VIRGO",
                                   "LIBRA", "SCORPIO", "SAGITTARUS", "CAPRICON", "AQUARIUS", "PISCES"};
    bool ok = false;
    const int n = result.toInt(&ok);
    return ok && n >= 0 && n < names.size() ? names[n] : result;
}

} // namespace

const InfoProfile &zodiacInfo()
{
    static const InfoProfile p = [] {
        InfoProfile p;
        p.page = QStringLiteral("zd_info_page");
        p.infoButton = QStringLiteral("zd_info_btn");
        p.arming = InfoProfile::Arming::FromBoardOpening;
        p.infoNeedsScreen = false;
        p.summaryLayout = InfoProfile::SummaryLayout::DataRows;
        p.summaryBonusKey = QStringLiteral("double_bonus");
        p.resultsBonusKey = QStringLiteral("bonus");
        const auto named = [](const QString &result, const QString &bonus) {
            return signName(result) + QLatin1Char('-') + bonus + QLatin1Char('K');
        };
        p.summaryResult = named;
        p.resultsResult = named;
        p.statusColours = standardStatusColours(QStringLiteral("WON"));
        p.rulesPage = 13;
        p.close = InfoProfile::Close::PressWithSound;
        p.takeReply = InfoProfile::TakeReply::None;
        return p;
    }();
    return p;
}
