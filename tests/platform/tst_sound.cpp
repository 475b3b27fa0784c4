/*
 * Writes small hand-built WAV files to a temporary directory and checks the header reader, the
 * sounds directory lookup and two sound outputs. Qt Test calls init before each test function and
 * each data row, so every case starts with a new manual clock and an empty recording sink. Voices
 * in that sink end only as the test advances the clock, which makes the timing checks exact to the
 * millisecond. The last two tests drive the Qt output instead, once on the real sounds directory
 * and once on an empty one.
 */
#include "platform/clock.h"
#include "platform/qt_sound_output.h"
#include "platform/recording_sound_output.h"
#include "platform/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using platform::Clock;
using platform::RecordingSoundOutput;

namespace {

// WAV numbers are stored low byte first whatever the host's order: le16(1) gives the bytes 01 00.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The id must be four characters. The size field counts the body alone: a body of 3 bytes is
// stored with size 3 but takes 8 + 3 + 1 bytes, as chunks start at even offsets and an odd body is
// followed by a zero byte.
QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() % 2 != 0)
        c += '\0';
    return c;
}

QByteArray fmtChunk(int channels, int rate, int bits)
{
    // Bytes for one sample on all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and so 176400
    // bytes a second at 44100 Hz.
    const int align = channels * bits / 8;
    // The order of the fields is fixed: format tag (1 is PCM), channels, sample rate, bytes per
    // second, bytes per frame, bits per sample.
    return chunk("fmt ", le16(1) + le16(quint16(channels)) + le32(quint32(rate)) + le32(quint32(rate * align))
                             + le16(quint16(align)) + le16(quint16(bits)));
}

QByteArray riff(const QByteArray &chunks)
{
    // The outer size leaves out its own 8-byte header but includes the 4 bytes of "WAVE".
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A silent 16-bit mono recording of the given length.
QByteArray wav(int ms, int rate = 22050)
{
    // The sample count is cut to a whole number before it is doubled into bytes, so the data never
    // ends in half a sample: 250 ms at 22050 Hz gives 5512 samples, 11024 bytes.
    return riff(fmtChunk(1, rate, 16) + chunk("data", QByteArray(rate * ms / 1000 * 2, '\0')));
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed check here returns from this helper only, and the calling test runs on. The file is
    // flushed and closed when f goes out of scope, so the caller can read it at once.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TstSound : public QObject {
    Q_OBJECT

private slots:
    void init();

    void wavHeader_data();
    void wavHeader();
    void soundsDirFollowsEnvironment();

    void voiceEndsAfterItsLength();
    void repeatsOverlap();
    void loopsLengthenTheVoice();
    void stopAllEndsEveryVoice();
    void clearKeepsVoicesSounding();

    void qtOutputPlaysEveryRecording();
    void qtOutputWithoutRecordings();

private:
    // One directory serves the whole run, so case.wav is overwritten from row to row; opening it
    // for writing drops the old content.
    QTemporaryDir dir_;
    // Declared before sink_, so at destruction the sink goes before the clock it was built on.
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RecordingSoundOutput> sink_;
};

void TstSound::init()
{
    QVERIFY(dir_.isValid());
    // The timing tests rely on these lengths: coin lasts 200 ms and wheel 1000 ms. The sink gets
    // the directory to look them up in.
    write(dir_.filePath("coin.wav"), wav(200));
    write(dir_.filePath("wheel.wav"), wav(1000, 44100));
    clock_ = std::make_unique<Clock>(Clock::Mode::Manual);
    sink_ = std::make_unique<RecordingSoundOutput>(*clock_, dir_.path());
}

void TstSound::wavHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("lengthMs");

    // One second of 16-bit mono at 44100 Hz. The stereo row needs it twice to last one second.
    const QByteArray second(44100 * 2, '\0');
    // The data holds 5512 samples, which is 249.98 ms, so lengthMs must not simply cut off the
    // fraction.
    QTest::newRow("mono 22050") << wav(250) << true << 1 << 22050 << qint64(250);
    QTest::newRow("stereo 44100") << riff(fmtChunk(2, 44100, 16) + chunk("data", second + second)) << true << 2 << 44100
                                  << qint64(1000);
    // The 3-byte body is followed by a pad byte. A reader that skips only the stated size lands
    // one byte early and misses the data chunk.
    QTest::newRow("chunk of odd length before data")
        << riff(fmtChunk(1, 44100, 16) + chunk("LIST", "abc") + chunk("data", second)) << true << 1 << 44100
        << qint64(1000);
    // With the largest possible size in the header, the length has to come from the bytes really
    // present: 88200 bytes give 1000 ms.
    QTest::newRow("data size left open") << riff(fmtChunk(1, 44100, 16) + "data" + le32(0xffffffffu) + second) << true
                                         << 1 << 44100 << qint64(1000);
    QTest::newRow("data before format") << riff(chunk("data", second) + fmtChunk(1, 44100, 16)) << false << 0 << 0
                                        << qint64(0);
    QTest::newRow("no data chunk") << riff(fmtChunk(1, 44100, 16)) << false << 0 << 0 << qint64(0);
    QTest::newRow("not a wav") << QByteArray("ID3\x03 not audio at all") << false << 0 << 0 << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << qint64(0);
}

void TstSound::wavHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const QString path = dir_.filePath("case.wav");
    write(path, bytes);
    const auto info = platform::readWavInfo(path);
    QCOMPARE(info.has_value(), valid);
    // A rejected file has no info to look into, and the remaining columns of its row are only
    // fillers.
    if (!valid)
        return;
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(qint64, lengthMs);
    QCOMPARE(info->format, 1);
    QCOMPARE(info->channels, channels);
    QCOMPARE(info->sampleRate, rate);
    QCOMPARE(info->bitsPerSample, 16);
    QCOMPARE(info->lengthMs(), lengthMs);
}

void TstSound::soundsDirFollowsEnvironment()
{
    // A null result means the variable was not set, which differs from set but empty. Only a
    // variable that was set is put back at the end.
    const QByteArray saved = qgetenv("TAVROPLAY_ASSETS");
    qputenv("TAVROPLAY_ASSETS", dir_.path().toUtf8());
    // The directory is worked out on each call: the two calls in this test differ only in the
    // environment, and a value cached by the first would fail the second.
    QCOMPARE(platform::soundsDir(), QDir(dir_.path()).filePath("sounds"));
    qunsetenv("TAVROPLAY_ASSETS");
    QCOMPARE(platform::soundsDir(), QDir(QStringLiteral(TAVRO_ASSETS_DIR)).filePath("sounds"));
    if (!saved.isNull())
        qputenv("TAVROPLAY_ASSETS", saved);
}

void TstSound::voiceEndsAfterItsLength()
{
    // Starting away from zero shows that a play is logged with the clock's reading, 1000.
    clock_->advance(1000);
    sink_->play("coin");
    sink_->play("unknown");
    QCOMPARE(sink_->lengthOf("coin"), qint64(200));
    // A class with no file still gets a voice, with the default length.
    QCOMPARE(sink_->lengthOf("unknown"), RecordingSoundOutput::kDefaultLengthMs);
    // The end is exclusive: 199 ms after its start coin still sounds, at 200 it is gone.
    clock_->advance(199);
    QCOMPARE(sink_->playing(), QStringList({"coin", "unknown"}));
    clock_->advance(1);
    QCOMPARE(sink_->playing(), QStringList{"unknown"});
    // 200 ms have already passed, so this lands exactly on the default length.
    clock_->advance(RecordingSoundOutput::kDefaultLengthMs - 200);
    QVERIFY(sink_->playing().isEmpty());

    QCOMPARE(sink_->plays().size(), std::size_t(2));
    QCOMPARE(sink_->plays()[0].at, qint64(1000));
    QCOMPARE(sink_->plays()[0].loops, 1);
    QCOMPARE(sink_->count("coin"), 1);
    QCOMPARE(clock_->pendingEvents(), std::size_t(0)); // voices put nothing on the clock
}

void TstSound::repeatsOverlap()
{
    sink_->play("coin");
    clock_->advance(50);
    sink_->play("coin");
    QCOMPARE(sink_->playing(), QStringList({"coin", "coin"}));
    // The clock is at 200, where the first coin ends. The second began at 50 and lasts until 250.
    clock_->advance(150);
    QCOMPARE(sink_->playing(), QStringList{"coin"});
    clock_->advance(50);
    QVERIFY(sink_->playing().isEmpty());
    QCOMPARE(sink_->count("coin"), 2);
}

void TstSound::loopsLengthenTheVoice()
{
    sink_->play("wheel", 20);
    QCOMPARE(sink_->plays().back().loops, 20);
    // Twenty loops of 1000 ms make one voice of 20000 ms, and it is logged as a single play.
    clock_->advance(19999);
    QCOMPARE(sink_->playing(), QStringList{"wheel"});
    clock_->advance(1);
    QVERIFY(sink_->playing().isEmpty());
}

void TstSound::stopAllEndsEveryVoice()
{
    sink_->play("wheel");
    sink_->play("coin");
    clock_->advance(100);
    sink_->stopAll();
    QVERIFY(sink_->playing().isEmpty());
    sink_->play("coin");
    QCOMPARE(sink_->playing(), QStringList{"coin"});

    // The log keeps plays and stops in one sequence: wheel, coin, the stop at 100, then coin
    // again.
    const auto &events = sink_->events();
    QCOMPARE(events.size(), std::size_t(4));
    QCOMPARE(events[2].kind, RecordingSoundOutput::Event::StopAll);
    QCOMPARE(events[2].at, qint64(100));
    QCOMPARE(events[3].soundClass, QString("coin"));
    QCOMPARE(sink_->stopAlls(), 1);
}

void TstSound::clearKeepsVoicesSounding()
{
    sink_->play("wheel");
    sink_->stopAll();
    sink_->play("wheel");
    // Only the log and its counters are emptied. The first wheel was ended by stopAll, so one
    // voice remains.
    sink_->clear();
    QVERIFY(sink_->events().empty());
    QCOMPARE(sink_->stopAlls(), 0);
    QCOMPARE(sink_->count("wheel"), 0);
    QCOMPARE(sink_->playing(), QStringList{"wheel"});
}

void TstSound::qtOutputPlaysEveryRecording()
{
    const QString dir = platform::soundsDir();
    // Sorted by name, because the list is compared with classes() in order as well as content.
    QStringList files = QDir(dir).entryList({"*.wav"}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (QString &f : files)
        f.chop(4);

    using platform::QtSoundOutput;
    QtSoundOutput output(dir);
    QCOMPARE(output.classes(), files);
    for (const QString &cls : files) {
        // Loading finishes through the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY2(output.ready(cls), qPrintable(cls)); // the file decodes
        output.play(cls);
        output.play(cls);
        QCOMPARE(output.playing(cls), 2); // a repeat overlaps
        // Two voices already sound and the loop adds kPoolSize - 1 more, one play beyond the pool,
        // so the count must stop at kPoolSize.
        for (int i = 2; i <= QtSoundOutput::kPoolSize; ++i)
            output.play(cls, 20); // the last one restarts the oldest
        QCOMPARE(output.playing(cls), QtSoundOutput::kPoolSize);
        QCoreApplication::processEvents();
    }
    output.stopAll();
    for (const QString &cls : files)
        QCOMPARE(output.playing(cls), 0);
    output.play(files.first());
    // Destroyed while a sound is playing.
}

void TstSound::qtOutputWithoutRecordings()
{
    QTemporaryDir empty;
    platform::QtSoundOutput output(empty.path());
    QVERIFY(output.classes().isEmpty());
    // The expected message has to be announced before the call, and the test fails if it does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, "no recording for sound class coin_sound");
    output.play("coin_sound");
    // From here a repeated warning fails the test: a class without a recording is reported once,
    // not on every play.
    QTest::failOnWarning(QRegularExpression("no recording"));
    output.play("coin_sound");
    output.stopAll();
}

QTEST_MAIN(TstSound)
#include "tst_sound.moc"
