// The 12-card screen's wall clock: its text, its element and its one-second tick on myTimer.
#include "games/twelve/dz_clock.h"

#include "context/game_context.h"
#include "context/time_text.h"
#include "games/twelve/dz_game.h"
#include "scene/element.h"
#include "ui/theme.h"

namespace games::twelve {

namespace dz {

// Needs the 24-hour value: 11 gives AM, 12 and 23 give PM.
QString amPm(int hour)
{
    return hour > 11 ? QStringLiteral("PM") : QStringLiteral("AM");
}

QString clockText(const QDate &date, const QTime &time)
{
    // 13:05:09 on 4 March 2024 becomes "4-3-2024 01:05:09 PM". The half of the day comes from the
    // unreduced hour, as a reduced 1 would read AM.
    const int hour = time.hour() > 12 ? time.hour() - 12 : time.hour();
    return QStringLiteral("%1-%2-%3 %4:%5:%6 %7")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year())
        .arg(context::twoDigits(hour), context::twoDigits(time.minute()), context::twoDigits(time.second()),
             amPm(time.hour()));
}

} // namespace dz

// The text starts empty and is first filled by startWallClock, which needs this element.
void TwelveCard::buildWallClock(scene::Element &root)
{
    currentTime_ = ui::theme::label(&root, QStringLiteral("dz_joker_current_time"), QRectF(540, 70, 380, 28), QString(),
                                    18, ui::theme::kIvory, true, Qt::AlignRight | Qt::AlignVCenter);
}

void TwelveCard::readWallClock()
{
    // One reading feeds all the fields, so a second or midnight passing meanwhile cannot mix two
    // moments.
    myDate = client_.services().wall.now();
    myHour = myDate.time().hour();
    myMinute = myDate.time().minute();
    mySeconds = myDate.time().second();
    myMonth = myDate.date().month();
    myDay = myDate.date().day();
    myYear = myDate.date().year();
    ap_pm = games::twelve::dz::amPm(myHour);
}

void TwelveCard::dz_joker_updateClock()
{
    currentTime_->setText(
        games::twelve::dz::clockText(QDate(myYear, myMonth, myDay), QTime(myHour, myMinute, mySeconds)));
}

// Once another screen shows, the tick stops its own timer; startWallClock must run again on
// return.
void TwelveCard::dz_joker_updateTime()
{
    if (!client_.showing(screen())) {
        stopWallClock();
        return;
    }
    readWallClock();
    dz_joker_updateClock();
}

void TwelveCard::startWallClock()
{
    // Shown at once, so the text does not stay blank until the first tick.
    readWallClock();
    dz_joker_updateClock();
    // One tick a second whatever ran before: the timer is stopped before it is hooked again.
    myTimer->stop();
    myTimer->setOnTick([this] { dz_joker_updateTime(); });
    myTimer->start();
}

// Also run by stopGame. Unhooking drops the callback that holds this.
void TwelveCard::stopWallClock()
{
    myTimer->stop();
    myTimer->unhook();
}

} // namespace games::twelve
