/*
 * Builds the settings of the crash game's information window once, on the first call, and returns
 * the same constant object on every later one.
 */
#include "games/crash/zr_info.h"

namespace games::crash {

const ui::InfoProfile &zurerudInfo()
{
    // Filling a local object inside the lambda lets the static itself be const.
    static const ui::InfoProfile p = [] {
        ui::InfoProfile p;
        p.page = QStringLiteral("zurerud_info_page");
        p.infoButton = QStringLiteral("av_info_btn");
        p.arming = ui::InfoProfile::Arming::WholeVisit;
        p.infoNeedsScreen = true;
        p.summaryLayout = ui::InfoProfile::SummaryLayout::DataRows;
        p.summaryResult = [](const QString &result, const QString &) { return result; };
        // Keeps the text before the first dash: "2.35-7" gives "2.35", and a result without a dash
        // comes back whole. The summary above passes it on uncut.
        p.resultsResult = [](const QString &result, const QString &) { return result.section(QLatin1Char('-'), 0, 0); };
        p.statusColours = {{QString(), QColor::fromRgb(0x000000)},
                           {QStringLiteral("PENDING"), QColor::fromRgb(0x33ff00)},
                           {QStringLiteral("NO WIN"), QColor::fromRgb(0xffcc00)},
                           {QStringLiteral("WON"), QColor::fromRgb(0x33ff00)},
                           {QStringLiteral("CANCELLED"), QColor::fromRgb(0xff0000)}};
        p.showTicketId = false;
        p.keepsRowsBeforeFault = true;
        p.rowSelection = false;
        p.rulesPage = 14;
        p.close = ui::InfoProfile::Close::PressWithSound;
        p.takeReply = ui::InfoProfile::TakeReply::None;
        return p;
    }();
    return p;
}

} // namespace games::crash
