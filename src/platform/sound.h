#pragma once

#include <QString>

#include <optional>

namespace platform {

// The platform's sound output. A play starts the recording of a sound class from its beginning;
// plays of the same class overlap. stopAll() silences every playing sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &soundClass, int loops = 1) = 0;
    virtual void stopAll() = 0;
};

// The folder of the recordings: <assets>/sounds, where <assets> is $TAVROPLAY_ASSETS when set,
// otherwise the assets folder of the build.
QString soundsDir();
// The recording of a sound class: <dir>/<soundClass>.wav.
QString soundFile(const QString &dir, const QString &soundClass);

// What the header of a PCM WAV file tells.
struct WavInfo {
    int format = 0; // 1 = integer PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = 0;
    qint64 lengthMs() const;
};

// Reads the RIFF header of a WAV file; nothing when the file is missing or not a WAV file.
std::optional<WavInfo> readWavInfo(const QString &path);

} // namespace platform
