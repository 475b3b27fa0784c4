#pragma once

#include "platform/sound.h"

#include <QSet>
#include <QUrl>

#include <memory>
#include <unordered_map>
#include <vector>

class QSoundEffect;

namespace platform {

// Plays the recordings <dir>/<class>.wav, all of which it loads when made. Each class has a
// small pool of players so that a repeat overlaps the sound still playing: a play takes a free
// player, adds one while the pool is below kPoolSize, or else restarts the one started longest
// ago. A class without a recording is silent.
class QtSoundOutput final : public SoundOutput {
public:
    static constexpr int kPoolSize = 4;

    explicit QtSoundOutput(const QString &dir = soundsDir());
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput &) = delete;
    QtSoundOutput &operator=(const QtSoundOutput &) = delete;

    void play(const QString &soundClass, int loops = 1) override;
    void stopAll() override;

    // The classes that have a recording.
    QStringList classes() const;
    // Whether the recording of the class has loaded and can play.
    bool ready(const QString &soundClass) const;
    // The players of the class that are sounding now.
    int playing(const QString &soundClass) const;

private:
    struct Player {
        std::unique_ptr<QSoundEffect> effect;
        quint64 startedAt = 0; // order of its last play
    };
    struct Pool {
        QUrl source;
        std::vector<Player> players;
    };

    static void addPlayer(Pool &pool);

    std::unordered_map<QString, Pool> pools_;
    QSet<QString> warned_;
    quint64 plays_ = 0;
};

} // namespace platform
