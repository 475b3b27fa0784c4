#pragma once

#include <QString>

#include <vector>

namespace platform {
class SoundOutput;
}

namespace context {

// One playable sound of a sound class. Plays are fire-and-forget: each starts the recording
// from its beginning and overlaps any earlier play; only stop-all on the output ends it early.
class Sound {
public:
    Sound(platform::SoundOutput &output, QString soundClass);

    void play() const;
    void play(int loops) const;
    const QString &soundClass() const { return soundClass_; }

private:
    platform::SoundOutput *output_;
    QString soundClass_;
};

// The sound effects shared by the login screen, the information windows and the games; made
// anew at every start-up.
class SoundBank {
public:
    explicit SoundBank(platform::SoundOutput &output);
    SoundBank(const SoundBank &) = delete;
    SoundBank &operator=(const SoundBank &) = delete;

    // Silences every sound playing, from the bank or not.
    void stopAll();

    // Every entry of the bank, in declaration order.
    std::vector<const Sound *> all() const;

    Sound clickSnd;
    Sound click_sound;
    Sound coin_snd;
    Sound coin_clickSnd;
    Sound bet_snd;
    Sound clear_sound;
    Sound place_your_bets;
    Sound no_more_bets;
    Sound tripple_snd;
    Sound ticket1;
    Sound doubel_drum6;
    Sound cling_snd;
    Sound triple_final_bell;
    Sound winsnd;
    Sound selectSnd;
    Sound for_wheel_end_snd;
    Sound fortune_timer_snd;
    Sound joker_drum6;
    Sound dz_wheel_snd; // the 12-card game's running wheel, played looped
    Sound zurerudCoinSelectSound;

private:
    platform::SoundOutput &output_;
};

} // namespace context
