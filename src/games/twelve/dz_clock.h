#pragma once

#include <QDateTime>
#include <QString>

// The wall clock of the 12-card screen: its text and the hour's half of the day.
namespace games::twelve::dz {

// "AM" before noon, "PM" from 12:00 on.
QString amPm(int hour);
// "D-M-YYYY hh:mm:ss AM|PM": day and month without a leading zero; the hour reduced by 12 above
// 12 (so 0 stays 00 and 12 stays 12), then two digits like the minute and the second.
QString clockText(const QDate &date, const QTime &time);

} // namespace games::twelve::dz
