/*
 * Binds named sound effects to their sound classes and plays them through one shared output. Each
 * Sound carries its own pointer to that output, so a play goes straight there without passing
 * through the bank; the bank itself uses the output only to stop everything.
 */
#include "context/soundbank.h"

#include "platform/sound.h"

namespace context {

// Keeps the address of the output, which must therefore outlive this Sound and its copies.
Sound::Sound(platform::SoundOutput &output, QString soundClass) : output_(&output), soundClass_(std::move(soundClass))
{ }

void Sound::play() const
{
    output_->play(soundClass_, 1);
}

void Sound::play(int loops) const
{
    output_->play(soundClass_, loops);
}

// Member names and sound classes often differ: joker_drum6 plays "tripple_wheel", while
// dz_wheel_snd plays "joker_wheel". The entries take the parameter, not output_, because output_
// is declared last and so is initialised after them.
SoundBank::SoundBank(platform::SoundOutput &output)
    : clickSnd(output, QStringLiteral("click_snd")), click_sound(output, QStringLiteral("clicksnd")),
      coin_snd(output, QStringLiteral("coin_sound")), coin_clickSnd(output, QStringLiteral("coin_click_snd")),
      bet_snd(output, QStringLiteral("bet_sound")), clear_sound(output, QStringLiteral("clearsnd")),
      place_your_bets(output, QStringLiteral("place_bet_sound")), no_more_bets(output, QStringLiteral("no_more_sound")),
      tripple_snd(output, QStringLiteral("tripple_sound")), ticket1(output, QStringLiteral("got_my_ticket")),
      doubel_drum6(output, QStringLiteral("all_wheel_sound")), cling_snd(output, QStringLiteral("cling_sound")),
      triple_final_bell(output, QStringLiteral("finalbell")), winsnd(output, QStringLiteral("winSound")),
      selectSnd(output, QStringLiteral("selectSound")), for_wheel_end_snd(output, QStringLiteral("for_wheel_end")),
      fortune_timer_snd(output, QStringLiteral("tic_sound")), joker_drum6(output, QStringLiteral("tripple_wheel")),
      dz_wheel_snd(output, QStringLiteral("joker_wheel")), zurerudCoinSelectSound(output, QStringLiteral("click1")),
      output_(output)
{ }

void SoundBank::stopAll()
{
    output_.stopAll();
}

// The list is kept by hand, so a new member must be added here too. The pointers lead into this
// bank and are valid only as long as it lives.
std::vector<const Sound *> SoundBank::all() const
{
    return {&clickSnd,          &click_sound,       &coin_snd,          &coin_clickSnd, &bet_snd,
            &clear_sound,       &place_your_bets,   &no_more_bets,      &tripple_snd,   &ticket1,
            &doubel_drum6,      &cling_snd,         &triple_final_bell, &winsnd,        &selectSnd,
            &for_wheel_end_snd, &fortune_timer_snd, &joker_drum6,       &dz_wheel_snd,  &zurerudCoinSelectSound};
}

} // namespace context
