/*
 * Plays WAV recordings through QSoundEffect players pooled by sound class. The constructor makes
 * one pool with one player for each file found, and play() adds players on demand. No pool is
 * added later, so a file that appears in the folder afterwards stays silent. The running count
 * plays_ stamps each play, and those stamps decide which sound gives way when a pool is full.
 */
#include "platform/qt_sound_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>

#include <algorithm>

namespace platform {

QtSoundOutput::QtSoundOutput(const QString &dir)
{
    const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QFileInfo &file : files) {
        Pool &pool = pools_[file.completeBaseName()];
        pool.source = QUrl::fromLocalFile(file.absoluteFilePath());
        addPlayer(pool);
    }
}

// Defined here because destroying the unique_ptr members needs the complete QSoundEffect, which
// the header only declares.
QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::addPlayer(Pool &pool)
{
    Player player{std::make_unique<QSoundEffect>()};
    player.effect->setSource(pool.source);
    pool.players.push_back(std::move(player));
}

QStringList QtSoundOutput::classes() const
{
    QStringList out;
    for (const auto &entry : pools_)
        out << entry.first;
    // An unordered_map has no fixed order; sorting makes the result repeatable.
    out.sort();
    return out;
}

bool QtSoundOutput::ready(const QString &soundClass) const
{
    auto it = pools_.find(soundClass);
    // The constructor gives each pool a player and none is ever removed, so front() exists.
    return it != pools_.end() && it->second.players.front().effect->status() == QSoundEffect::Ready;
}

int QtSoundOutput::playing(const QString &soundClass) const
{
    auto it = pools_.find(soundClass);
    if (it == pools_.end())
        return 0;
    return int(std::count_if(it->second.players.begin(), it->second.players.end(),
                             [](const Player &p) { return p.effect->isPlaying(); }));
}

void QtSoundOutput::play(const QString &soundClass, int loops)
{
    auto it = pools_.find(soundClass);
    if (it == pools_.end()) {
        if (!warned_.contains(soundClass)) {
            warned_.insert(soundClass);
            qWarning("no recording for sound class %s", qPrintable(soundClass));
        }
        return;
    }
    Pool &pool = it->second;
    Player *pick = nullptr;
    for (Player &player : pool.players) {
        if (!player.effect->isPlaying()) {
            pick = &player;
            break;
        }
    }
    if (!pick && pool.players.size() < std::size_t(kPoolSize)) {
        addPlayer(pool);
        pick = &pool.players.back();
    }
    if (!pick) {
        // With stamps 5, 8, 6 and 7 the player stamped 5 is stopped and used again.
        pick = &*std::min_element(pool.players.begin(), pool.players.end(),
                                  [](const Player &a, const Player &b) { return a.startedAt < b.startedAt; });
        pick->effect->stop();
    }
    // Zero or negative counts play once, so QSoundEffect's negative value for endless looping has
    // no effect here.
    pick->effect->setLoopCount(std::max(loops, 1));
    pick->effect->play();
    pick->startedAt = ++plays_;
}

void QtSoundOutput::stopAll()
{
    for (auto &entry : pools_) {
        for (Player &player : entry.second.players)
            player.effect->stop();
    }
}

} // namespace platform
