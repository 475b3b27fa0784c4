#pragma once

#include <QString>

namespace platform {

// The platform's sound output. A play starts the recording of a sound class from its beginning;
// plays of the same class overlap. stopAll() silences every playing sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &soundClass, int loops = 1) = 0;
    virtual void stopAll() = 0;
};

} // namespace platform
