/*
 * Locates the recordings and reads from a WAV file's header how long it plays. readWavInfo() walks
 * the RIFF chunks up to the sample data without loading the samples, and lengthMs() turns the
 * sizes it found into milliseconds.
 */
#include "platform/sound.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace platform {

QString soundsDir()
{
    // A non-empty environment variable overrides the directory compiled in.
    QString assets = qEnvironmentVariable("TAVROPLAY_ASSETS");
    if (assets.isEmpty())
        assets = QStringLiteral(TAVRO_ASSETS_DIR);
    return QDir(assets).filePath(QStringLiteral("sounds"));
}

QString soundFile(const QString &dir, const QString &soundClass)
{
    return QDir(dir).filePath(soundClass + QStringLiteral(".wav"));
}

qint64 WavInfo::lengthMs() const
{
    // The cast comes first so that the product is computed in 64 bits. Under 8 bits per sample the
    // division gives 0, and so does the length.
    const qint64 bytesPerSecond = qint64(sampleRate) * channels * (bitsPerSample / 8);
    // Adding half the divisor rounds to the nearest millisecond: 88200 bytes of 16-bit stereo at
    // 44100 Hz, or 176400 bytes a second, give 500.
    return bytesPerSecond > 0 ? (dataBytes * 1000 + bytesPerSecond / 2) / bytesPerSecond : 0;
}

std::optional<WavInfo> readWavInfo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    WavInfo info;
    bool haveFormat = false;
    for (;;) {
        const QByteArray head = file.read(8);
        // A file that ends before any data chunk leaves the loop here.
        if (head.size() != 8)
            return std::nullopt;
        const QByteArray id = head.left(4);
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (id == "fmt ") {
            const QByteArray fmt = file.read(size);
            // Longer format chunks are accepted, but only their first 16 bytes are used.
            if (fmt.size() < 16 || quint32(fmt.size()) != size)
                return std::nullopt;
            const char *p = fmt.constData();
            info.format = qFromLittleEndian<quint16>(p);
            info.channels = qFromLittleEndian<quint16>(p + 2);
            info.sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            info.bitsPerSample = qFromLittleEndian<quint16>(p + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // A writer that streams may leave the size open; the file's end bounds it.
            info.dataBytes = std::min<qint64>(size, file.size() - file.pos());
            return info;
        } else if (!file.seek(file.pos() + size)) {
            return std::nullopt;
        }
        // Without this step the next header would be read starting at the padding byte: a 5-byte
        // chunk takes up 6.
        if (size % 2 != 0)
            file.seek(file.pos() + 1); // chunks are padded to an even length
    }
}

} // namespace platform
