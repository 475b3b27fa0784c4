/*
 * Logs sound requests instead of playing them and works out from the clock which sounds would
 * still be heard. play() and stopAll() append to events_, which the counting methods filter, and
 * update voices_, from which playing() answers. No timer runs: a voice ends once the clock reaches
 * its end time.
 */
#include "platform/recording_sound_output.h"

#include "platform/clock.h"

#include <algorithm>

namespace platform {

RecordingSoundOutput::RecordingSoundOutput(const Clock &clock, QString dir) : clock_(clock), dir_(std::move(dir))
{ }

qint64 RecordingSoundOutput::lengthOf(const QString &soundClass) const
{
    auto it = lengths_.constFind(soundClass);
    if (it != lengths_.constEnd())
        return *it;
    const auto info = readWavInfo(soundFile(dir_, soundClass));
    const qint64 length = info ? info->lengthMs() : kDefaultLengthMs;
    // The default length is cached too, so a recording added after the first lookup is not
    // noticed.
    lengths_.insert(soundClass, length);
    return length;
}

void RecordingSoundOutput::play(const QString &soundClass, int loops)
{
    const qint64 now = clock_.now();
    events_.push_back({Event::Play, now, soundClass, loops});
    // Ended voices are removed only here, to keep the list short; playing() is const and filters
    // them itself.
    std::erase_if(voices_, [now](const Voice &v) { return v.end <= now; });
    // Three loops of a 500 ms sound started at 1000 end at 2500, and at 2500 the voice no longer
    // counts. Zero loops last as long as one, though the event keeps the number as given.
    voices_.push_back({soundClass, now + lengthOf(soundClass) * std::max(loops, 1)});
}

void RecordingSoundOutput::stopAll()
{
    events_.push_back({Event::StopAll, clock_.now(), {}, 0});
    voices_.clear();
}

std::vector<RecordingSoundOutput::Event> RecordingSoundOutput::plays() const
{
    std::vector<Event> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [](const Event &e) { return e.kind == Event::Play; });
    return out;
}

int RecordingSoundOutput::count(const QString &soundClass) const
{
    return int(std::count_if(events_.begin(), events_.end(),
                             [&](const Event &e) { return e.kind == Event::Play && e.soundClass == soundClass; }));
}

int RecordingSoundOutput::stopAlls() const
{
    return int(std::count_if(events_.begin(), events_.end(), [](const Event &e) { return e.kind == Event::StopAll; }));
}

QStringList RecordingSoundOutput::playing() const
{
    const qint64 now = clock_.now();
    QStringList out;
    for (const Voice &v : voices_) {
        if (v.end > now)
            out << v.soundClass;
    }
    return out;
}

} // namespace platform
