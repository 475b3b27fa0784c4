/*
 * Plays the sounds of a bank into a recording output whose time is a manual clock, so that what
 * plays, overlaps and ends can be read back without waiting. Each test starts from a new clock,
 * output and bank, plays entries, moves the clock on and compares the list of sound classes still
 * playing. Lengths come from the output rather than from constants, so the checks of endings
 * follow the recordings. One test leaves playback aside and reads the sound files themselves.
 */
#include "context/soundbank.h"

#include "platform/clock.h"
#include "platform/recording_sound_output.h"
#include "platform/sound.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <algorithm>

using platform::Clock;
using platform::RecordingSoundOutput;

using Entry = context::Sound context::SoundBank::*;
// Lets a test column carry a pointer to a member of the bank, so that one test body serves every
// entry.
Q_DECLARE_METATYPE(Entry)

class TstSoundBank : public QObject {
    Q_OBJECT

private slots:
    void init();

    void entryPlaysItsClass_data();
    void entryPlaysItsClass();
    void everyClassHasARecording();

    void quickRepeatsOverlap();
    void loopCountReachesTheOutput();
    void stopAllSilencesBankAndOtherSounds();
    void runningWheelEndsByItself();

private:
    // The order matters: the output is built on the clock and the bank on the output, and members
    // are destroyed in reverse, so the bank goes first.
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RecordingSoundOutput> output_;
    std::unique_ptr<context::SoundBank> bank_;
};

// QTest calls this before each test function and each data row, so no plays or elapsed time carry
// over.
void TstSoundBank::init()
{
    clock_ = std::make_unique<Clock>(Clock::Mode::Manual);
    output_ = std::make_unique<RecordingSoundOutput>(*clock_);
    bank_ = std::make_unique<context::SoundBank>(*output_);
}

// Entry names and class names are easily confused: clickSnd plays "click_snd" while click_sound
// plays "clicksnd", and "joker_wheel" belongs to dz_wheel_snd, not to joker_drum6. A new entry
// needs a row here and a higher count in everyClassHasARecording().
void TstSoundBank::entryPlaysItsClass_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("soundClass");
    QTest::newRow("clickSnd") << &context::SoundBank::clickSnd << "click_snd";
    QTest::newRow("click_sound") << &context::SoundBank::click_sound << "clicksnd";
    QTest::newRow("coin_snd") << &context::SoundBank::coin_snd << "coin_sound";
    QTest::newRow("coin_clickSnd") << &context::SoundBank::coin_clickSnd << "coin_click_snd";
    QTest::newRow("bet_snd") << &context::SoundBank::bet_snd << "bet_sound";
    QTest::newRow("clear_sound") << &context::SoundBank::clear_sound << "clearsnd";
    QTest::newRow("place_your_bets") << &context::SoundBank::place_your_bets << "place_bet_sound";
    QTest::newRow("no_more_bets") << &context::SoundBank::no_more_bets << "no_more_sound";
    QTest::newRow("tripple_snd") << &context::SoundBank::tripple_snd << "tripple_sound";
    QTest::newRow("ticket1") << &context::SoundBank::ticket1 << "got_my_ticket";
    QTest::newRow("doubel_drum6") << &context::SoundBank::doubel_drum6 << "all_wheel_sound";
    QTest::newRow("cling_snd") << &context::SoundBank::cling_snd << "cling_sound";
    QTest::newRow("triple_final_bell") << &context::SoundBank::triple_final_bell << "finalbell";
    QTest::newRow("winsnd") << &context::SoundBank::winsnd << "winSound";
    QTest::newRow("selectSnd") << &context::SoundBank::selectSnd << "selectSound";
    QTest::newRow("for_wheel_end_snd") << &context::SoundBank::for_wheel_end_snd << "for_wheel_end";
    QTest::newRow("fortune_timer_snd") << &context::SoundBank::fortune_timer_snd << "tic_sound";
    QTest::newRow("joker_drum6") << &context::SoundBank::joker_drum6 << "tripple_wheel";
    QTest::newRow("dz_wheel_snd") << &context::SoundBank::dz_wheel_snd << "joker_wheel";
    QTest::newRow("zurerudCoinSelectSound") << &context::SoundBank::zurerudCoinSelectSound << "click1";
}

void TstSoundBank::entryPlaysItsClass()
{
    QFETCH(Entry, entry);
    QFETCH(QString, soundClass);
    const context::Sound &sound = (*bank_).*entry;
    QCOMPARE(sound.soundClass(), soundClass);
    const auto all = bank_->all();
    // Compares addresses, so all() has to list the bank's own member and not merely a sound of the
    // same class.
    QVERIFY(std::find(all.begin(), all.end(), &sound) != all.end());
    sound.play();
    QCOMPARE(output_->plays().size(), std::size_t(1));
    QCOMPARE(output_->plays()[0].soundClass, soundClass);
    QCOMPARE(output_->plays()[0].loops, 1);
    QCOMPARE(output_->playing(), QStringList{soundClass});
}

// Every effect has one entry of its own, and its recording is a small 16-bit mono PCM file.
void TstSoundBank::everyClassHasARecording()
{
    const auto all = bank_->all();
    // Together with the check for duplicates below, this means twenty different classes, as many
    // as the rows of entryPlaysItsClass_data().
    QCOMPARE(all.size(), std::size_t(20));
    QSet<QString> classes;
    qint64 bytes = 0;
    for (const context::Sound *sound : all) {
        const QString &cls = sound->soundClass();
        QVERIFY2(!classes.contains(cls), qPrintable(cls));
        classes.insert(cls);
        const QString path = platform::soundFile(platform::soundsDir(), cls);
        const auto info = platform::readWavInfo(path);
        // Has to come before the fields are read, since info is empty when the file gives no
        // header.
        QVERIFY2(info, qPrintable(path));
        // Format 1 in a WAV header is uncompressed PCM.
        QCOMPARE(info->format, 1);
        QCOMPARE(info->channels, 1);
        QCOMPARE(info->bitsPerSample, 16);
        QVERIFY2(info->sampleRate == 22050 || info->sampleRate == 44100, qPrintable(cls));
        QVERIFY2(info->lengthMs() > 0, qPrintable(cls));
        bytes += QFileInfo(path).size();
    }
    // The limit of 1 MiB is for all the files together, headers included.
    QVERIFY(bytes < 1024 * 1024);
}

void TstSoundBank::quickRepeatsOverlap()
{
    bank_->coin_snd.play();
    clock_->advance(30);
    bank_->coin_snd.play();
    // The second play neither replaces nor restarts the first: both are listed 30 ms after the
    // first began.
    QCOMPARE(output_->playing(), QStringList({"coin_sound", "coin_sound"}));
}

void TstSoundBank::loopCountReachesTheOutput()
{
    bank_->dz_wheel_snd.play(20);
    QCOMPARE(output_->plays().back().soundClass, QString("joker_wheel"));
    QCOMPARE(output_->plays().back().loops, 20);
    const qint64 length = output_->lengthOf("joker_wheel");
    // One millisecond before the twentieth loop ends: with a recording of 500 ms it would be 9999.
    // The sound is still listed only if the loops are really counted into its length.
    clock_->advance(length * 20 - 1);
    QCOMPARE(output_->playing(), QStringList{"joker_wheel"});
}

// The landing of the last wheel: stop-all ends the running wheels, in the bank or not, and the
// wheel-stop sound that follows still plays.
void TstSoundBank::stopAllSilencesBankAndOtherSounds()
{
    // Same class as doubel_drum6 but a separate object outside the bank, so stopping only the
    // bank's own entries would leave it playing.
    const context::Sound ownWheel(*output_, "all_wheel_sound");
    bank_->doubel_drum6.play();
    ownWheel.play();
    // The temporary is gone at the end of this statement, yet its sound is expected to play on and
    // is one of the four counted below.
    context::Sound(*output_, "got_my_ticket").play();
    bank_->dz_wheel_snd.play(20);
    QCOMPARE(output_->playing().size(), 4);

    clock_->advance(100);
    bank_->stopAll();
    // Played after the stop, because a stop that came later would silence it too.
    bank_->cling_snd.play();
    QCOMPARE(output_->playing(), QStringList{"cling_sound"});
    QCOMPARE(output_->stopAlls(), 1);

    // A bank made anew at the next start-up reaches the same output.
    context::SoundBank next(*output_);
    // Ends "cling_sound", which was started through the other bank: the stop works on the shared
    // output and not on what a bank has played itself.
    next.stopAll();
    QVERIFY(output_->playing().isEmpty());
}

void TstSoundBank::runningWheelEndsByItself()
{
    bank_->joker_drum6.play();
    const qint64 length = output_->lengthOf("tripple_wheel");
    QVERIFY(length > 1000); // a running wheel lasts a few seconds
    // The two advances pin the end to the millisecond: still playing at length - 1, gone at
    // length.
    clock_->advance(length - 1);
    QCOMPARE(output_->playing(), QStringList{"tripple_wheel"});
    clock_->advance(1);
    QVERIFY(output_->playing().isEmpty());
}

QTEST_MAIN(TstSoundBank)
#include "tst_soundbank.moc"
