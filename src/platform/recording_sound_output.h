#pragma once

#include "platform/sound.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace platform {

class Clock;

// The test sink: records every play and stop-all and models the voices sounding now. A play adds
// a voice that ends by itself after its recording's length times its loops (the length read from
// <dir>/<class>.wav, or kDefaultLengthMs for a class without one); stopAll() ends every voice.
class RecordingSoundOutput final : public SoundOutput {
public:
    static constexpr qint64 kDefaultLengthMs = 500;

    struct Event {
        enum Kind { Play, StopAll };
        Kind kind;
        qint64 at;          // clock time
        QString soundClass; // plays only
        int loops = 0;      // plays only
    };

    explicit RecordingSoundOutput(const Clock &clock, QString dir = soundsDir());

    void play(const QString &soundClass, int loops = 1) override;
    void stopAll() override;

    // Plays and stop-alls in order.
    const std::vector<Event> &events() const { return events_; }
    std::vector<Event> plays() const;
    int count(const QString &soundClass) const;
    int stopAlls() const;
    // The classes of the voices sounding now, one entry per voice, oldest first.
    QStringList playing() const;
    // Forgets the recorded events; the voices sounding now sound on.
    void clear() { events_.clear(); }

    qint64 lengthOf(const QString &soundClass) const;

private:
    struct Voice {
        QString soundClass;
        qint64 end;
    };

    const Clock &clock_;
    QString dir_;
    std::vector<Event> events_;
    std::vector<Voice> voices_;
    mutable QHash<QString, qint64> lengths_;
};

} // namespace platform
