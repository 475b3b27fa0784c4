/*
 * Encrypts passwords with libsodium's secretbox under a key kept in a file. protect() and
 * restore() both get the key through loadKey(), which reads it once, or creates it for protect(),
 * and holds it in key_ until the destructor wipes it. haveKey_ is set only when key_ holds a
 * complete key. A sealed text carries its own nonce, so the key file is all that is needed to open
 * it; the user name plays no part.
 */
#include "platform/password_vault.h"

#include "platform/store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr auto kPrefix = QLatin1String("sb1:");

bool sodiumReady()
{
    // sodium_init() returns 1 when the library was already initialised, so only a negative result
    // is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool writeAll(int fd, const unsigned char *data, size_t size)
{
    while (size > 0) {
        // One write may take only part of the data, hence the loop; an interrupted call is simply
        // repeated.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Reads at most `size` + 1 bytes so that a longer file shows as too long.
ssize_t readUpTo(int fd, unsigned char *data, size_t size)
{
    // The read stops at size itself; the extra byte comes from loadKey(), which passes a buffer
    // one byte longer than a key.
    size_t total = 0;
    while (total < size) {
        const ssize_t n = ::read(fd, data + total, size - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += size_t(n);
    }
    return ssize_t(total);
}

} // namespace

SealedVault::SealedVault(QString keyPath) : keyPath_(std::move(keyPath))
{ }

SealedVault::~SealedVault()
{
    // Unlike a plain memset before destruction, this wipe is not optimised away.
    sodium_memzero(key_.data(), key_.size());
}

QString SealedVault::defaultKeyPath()
{
    return QDir(dataDir()).filePath(QStringLiteral("tavroplay_vault.key"));
}

bool SealedVault::loadKey(bool create)
{
    static_assert(std::tuple_size_v<decltype(key_)> == crypto_secretbox_KEYBYTES);
    if (haveKey_)
        return true;
    if (!sodiumReady())
        return false;
    const QByteArray path = QFile::encodeName(keyPath_);

    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // Only a missing file leads to a new key, and only for protect(): restore() passes false,
    // since a fresh key could not open an existing text.
    if (fd < 0 && errno == ENOENT && create) {
        // A new key goes to a private temporary file (mkstemp makes it 0600) that is then linked
        // in place, so the key file never shows half-written and an existing one is never replaced.
        QDir().mkpath(QFileInfo(keyPath_).absolutePath());
        // The temporary file sits beside the key file because a hard link cannot cross file
        // systems.
        QByteArray temp = path + ".XXXXXX";
        const int out = ::mkostemp(temp.data(), O_CLOEXEC);
        if (out < 0) {
            qWarning("password vault: cannot create the key file %s", path.constData());
            return false;
        }
        crypto_secretbox_keygen(key_.data());
        // The data is synced before the link is made, so a crash should not leave the final name
        // on an incomplete key.
        const bool written = writeAll(out, key_.data(), key_.size()) && ::fsync(out) == 0;
        ::close(out);
        // link() fails with EEXIST when the name is taken, where rename() would replace the file.
        const bool linked = written && ::link(temp.constData(), path.constData()) == 0;
        // Saved at once because close-down calls such as unlink() may change errno.
        const int linkError = errno;
        ::unlink(temp.constData());
        if (linked) {
            haveKey_ = true;
            return true;
        }
        // This key never became the shared one; anything sealed with it could not be opened later.
        sodium_memzero(key_.data(), key_.size());
        if (!written || linkError != EEXIST) {
            qWarning("password vault: cannot create the key file %s", path.constData());
            return false;
        }
        // Another vault made the key meanwhile: use that one.
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        // A missing file is the normal state before the first protect(), so it gives no warning.
        if (errno != ENOENT)
            qWarning("password vault: cannot read the key file %s", path.constData());
        return false;
    }

    std::array<unsigned char, crypto_secretbox_KEYBYTES + 1> buffer{};
    const ssize_t got = readUpTo(fd, buffer.data(), buffer.size());
    ::close(fd);
    // With a 33-byte buffer, a 32-byte file gives 32 and is accepted, while any longer file gives
    // 33 and is refused.
    if (got == ssize_t(key_.size())) {
        std::copy_n(buffer.begin(), key_.size(), key_.begin());
        haveKey_ = true;
    } else {
        qWarning("password vault: the key file %s is unreadable or has the wrong size", path.constData());
    }
    sodium_memzero(buffer.data(), buffer.size());
    return haveKey_;
}

QString SealedVault::protect(const QString &, const QString &password)
{
    if (!loadKey(true))
        return {};
    QByteArray plain = password.toUtf8();
    // The layout is 24 bytes of nonce, 16 of authentication tag, then the ciphertext. An 8-byte
    // password makes 48 bytes, which is 64 base64 characters after the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under the same key, so each call draws a new one; the same password
    // therefore seals to a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()), nonce,
                          key_.data());
    sodium_memzero(plain.data(), size_t(plain.size()));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SealedVault::restore(const QString &, const QString &stored)
{
    const StoredForm form = storedForm(stored);
    if (form == StoredForm::Plain)
        return stored;
    if (form != StoredForm::Sealed)
        return std::nullopt;

    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &sealed = decoded.decoded;
    // The length check keeps the unsigned subtractions below from wrapping. Exactly 40 bytes is
    // allowed and stands for an empty password.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok
        || sealed.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) || !loadKey(false))
        return std::nullopt;

    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    const auto *cipher = nonce + crypto_secretbox_NONCEBYTES;
    const size_t cipherSize = size_t(sealed.size()) - crypto_secretbox_NONCEBYTES;
    QByteArray plain(qsizetype(cipherSize - crypto_secretbox_MACBYTES), '\0');
    // The tag is verified first, so a wrong key or an altered text gives a failure and not
    // garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), cipher, cipherSize, nonce,
                                   key_.data())
        != 0)
        return std::nullopt;
    QString password = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return password;
}

} // namespace platform
