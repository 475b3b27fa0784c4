/*
 * Protects passwords through the vaults and checks that each comes back unchanged, or not at all
 * when the key or the stored text is wrong. A text that starts with sb1: holds the password sealed
 * under a key file, while kc1: alone only marks a password kept by the system's credential
 * service. A text with neither prefix is taken as a plain password. Each case gets its own
 * directory from init, so no key file carries over, and the sealed vaults create theirs on the
 * first protect.
 */
#include "platform/password_vault.h"
#include "platform/store.h"

#include <QtTest>

#include <sys/stat.h>

using platform::CombinedVault;
using platform::KeychainVault;
using platform::SealedVault;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one, so a test that needs the
    // difference must check for the file itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncating keeps no tail of longer old content. A failed check leaves only this helper, not
    // the test that called it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class VaultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void sealedRoundTrip_data();
    void sealedRoundTrip();
    void keyFileIsPrivate();
    void badKeyFileGivesNothing_data();
    void badKeyFileGivesNothing();
    void tamperedTextGivesNothing_data();
    void tamperedTextGivesNothing();
    void plainValueComesBackAsItStands_data();
    void plainValueComesBackAsItStands();
    void systemVaultRestoresWhatItProtects();
    void keychainRoundTrip();

private:
    // Worked out on each call because init replaces the directory. The name differs from the one
    // SealedVault picks when it is given no path.
    QString keyPath() const { return dir_->filePath(QStringLiteral("vault.key")); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void VaultTest::init()
{
    // Assigning the new directory deletes the previous one together with its key files.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Vaults built without a path put their key in the data directory, so it has to point here
    // before a test makes one.
    platform::setDataDir(dir_->path());
}

void VaultTest::sealedRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << QStringLiteral("hunter2");
    QTest::newRow("form characters and accent") << QStringLiteral("a+b&c=d%e é");
    // An empty password is sealed like any other and must not be confused with a failure.
    QTest::newRow("empty") << QString();
}

void VaultTest::sealedRoundTrip()
{
    QFETCH(QString, password);
    SealedVault vault(keyPath());
    const QString stored = vault.protect(QStringLiteral("demo"), password);
    QVERIFY(stored.startsWith(QLatin1String("sb1:")));
    QVERIFY(stored != password);
    // Every string contains the empty one, so this check would fail for the empty password.
    if (!password.isEmpty())
        QVERIFY(!stored.contains(password));
    QCOMPARE(vault.restore(QStringLiteral("demo"), stored), password);

    // A fresh nonce each time: the same password never gives the same text.
    QVERIFY(vault.protect(QStringLiteral("demo"), password) != stored);

    // What one vault sealed, another over the same key file (a later run) restores.
    SealedVault later(keyPath());
    QCOMPARE(later.restore(QStringLiteral("demo"), stored), password);
    // Built with false, the combined vault leaves the keychain aside and works with the key file
    // alone.
    CombinedVault combined(false, keyPath());
    QCOMPARE(combined.restore(QStringLiteral("demo"), stored), password);
    QVERIFY(combined.protect(QStringLiteral("demo"), password).startsWith(QLatin1String("sb1:")));
}

void VaultTest::keyFileIsPrivate()
{
    // Even with a permissive umask the key file never exists readable by others.
    const mode_t oldMask = ::umask(0);
    // With a umask of 0 nothing is masked off, so the 0600 found below comes from the vault
    // itself. The umask belongs to the whole process and is put back before the first check, since
    // a failing check returns at once.
    SealedVault vault;
    const QString stored = vault.protect(QStringLiteral("demo"), QStringLiteral("hunter2"));
    ::umask(oldMask);

    QCOMPARE(vault.keyPath(), QDir(dir_->path()).filePath(QStringLiteral("tavroplay_vault.key")));
    // The word struct is needed, as stat is also the name of the function called next.
    struct stat info { };
    QCOMPARE(::stat(QFile::encodeName(vault.keyPath()).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(info.st_size, off_t(32));
    // The key is the only file listed, so making it leaves no visible temporary file behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("tavroplay_vault.key")});
    QVERIFY(!readFile(vault.keyPath()).isEmpty());
    QVERIFY(!stored.contains(QString::fromLatin1(readFile(vault.keyPath()).toBase64())));
}

void VaultTest::badKeyFileGivesNothing_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    QTest::newRow("one byte short") << true << QByteArray(31, 'k');
    QTest::newRow("one byte long") << true << QByteArray(33, 'k');
    // This key has the right size, so it gets past the size check and fails only because it did
    // not seal the text.
    QTest::newRow("another key") << true << QByteArray(32, 'k');
}

void VaultTest::badKeyFileGivesNothing()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, key);
    // The text is sealed under a separate key file, which leaves the state of the vault's own key
    // file to each row.
    const QString other = dir_->filePath(QStringLiteral("first.key"));
    const QString stored = SealedVault(other).protect(QStringLiteral("demo"), QStringLiteral("hunter2"));
    QVERIFY(stored.startsWith(QLatin1String("sb1:")));
    if (present)
        writeFile(keyPath(), key);

    SealedVault vault(keyPath());
    // Failure is nullopt, not an empty string, because an empty string is a valid password.
    QCOMPARE(vault.restore(QStringLiteral("demo"), stored), std::nullopt);
    if (!present) {
        // Restoring only reads. A new key could not open the old text anyway, so none is made.
        QVERIFY(!QFile::exists(keyPath()));
        return;
    }
    // A key file of the wrong size is refused, never replaced.
    if (key.size() != 32) {
        // Here an empty string does mean failure, since even an empty password is stored with the
        // sb1: prefix.
        QCOMPARE(vault.protect(QStringLiteral("demo"), QStringLiteral("hunter2")), QString());
        QCOMPARE(readFile(keyPath()), key);
    }
}

void VaultTest::tamperedTextGivesNothing_data()
{
    QTest::addColumn<int>("flip");     // index into the decoded bytes to alter, or -1
    QTest::addColumn<int>("keep");     // decoded bytes to keep, or -1 for all
    QTest::addColumn<QString>("text"); // used as it stands when not empty
    // The decoded bytes begin with the nonce at 0 to 23 and the tag at 24 to 39. Keeping 30 bytes
    // therefore cuts into the tag, and keeping 40 leaves nothing after it.
    QTest::newRow("nonce altered") << 0 << -1 << QString();
    QTest::newRow("tag altered") << 24 << -1 << QString();
    // Any negative index except -1 picks the last byte, whose position depends on the sealed
    // length; -1 alters nothing.
    QTest::newRow("last byte altered") << -2 << -1 << QString();
    QTest::newRow("truncated") << -1 << 30 << QString();
    QTest::newRow("nonce and tag only") << -1 << 40 << QString();
    QTest::newRow("nothing after prefix") << -1 << -1 << QStringLiteral("sb1:");
    QTest::newRow("not base64") << -1 << -1 << QStringLiteral("sb1:@@@@ not base64 @@@@");
}

void VaultTest::tamperedTextGivesNothing()
{
    QFETCH(int, flip);
    QFETCH(int, keep);
    QFETCH(QString, text);
    SealedVault vault(keyPath());
    const QString stored = vault.protect(QStringLiteral("demo"), QStringLiteral("hunter2"));
    QVERIFY(stored.startsWith(QLatin1String("sb1:")));
    if (text.isEmpty()) {
        // The four characters of the prefix are not part of the base64 text.
        QByteArray sealed = QByteArray::fromBase64(stored.mid(4).toLatin1());
        if (flip != -1) {
            const int at = flip < 0 ? int(sealed.size()) - 1 : flip;
            // Flipping one bit always changes the byte, whatever the random nonce or tag happens
            // to hold.
            sealed[at] = char(sealed[at] ^ 0x01);
        }
        if (keep >= 0)
            sealed.truncate(keep);
        text = QStringLiteral("sb1:") + QString::fromLatin1(sealed.toBase64());
    }
    QCOMPARE(vault.restore(QStringLiteral("demo"), text), std::nullopt);
    // The combined vault must not fall back to returning the damaged text as a plain password.
    QCOMPARE(CombinedVault(false, keyPath()).restore(QStringLiteral("demo"), text), std::nullopt);
}

void VaultTest::plainValueComesBackAsItStands_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("earlier client's password") << QStringLiteral("hunter2");
    // A single space has to survive untrimmed.
    QTest::newRow("nothing remembered") << QStringLiteral(" ");
    QTest::newRow("empty") << QString();
    QTest::newRow("form characters and accent") << QStringLiteral("a+b&c=d%e é");
    // Prefixes match by exact case, so this is a plain value and not a damaged sealed one.
    QTest::newRow("prefix in other case") << QStringLiteral("SB1:abcd");
    QTest::newRow("unknown prefix") << QStringLiteral("kc2:abcd");
}

void VaultTest::plainValueComesBackAsItStands()
{
    QFETCH(QString, value);
    SealedVault sealed(keyPath());
    CombinedVault combined(false, keyPath());
    KeychainVault keychain;
    QCOMPARE(sealed.restore(QStringLiteral("demo"), value), value);
    QCOMPARE(combined.restore(QStringLiteral("demo"), value), value);
    // Plain values need no credential service, so this holds on a machine without one too.
    QCOMPARE(keychain.restore(QStringLiteral("demo"), value), value);
    // Reading a plain value makes no key.
    QVERIFY(!QFile::exists(keyPath()));
}

void VaultTest::systemVaultRestoresWhatItProtects()
{
    const auto vault = platform::makeSystemVault();
    const QString user = QStringLiteral("tavroplay-test-user");
    const QString stored = vault->protect(user, QStringLiteral("a+b&c=d%e é"));
    // Which form appears depends on whether a credential service answers on this machine. The kc1:
    // text is compared whole: it carries nothing of the password.
    QVERIFY(stored.startsWith(QLatin1String("sb1:")) || stored == QLatin1String("kc1:"));
    QCOMPARE(vault->restore(user, stored), QStringLiteral("a+b&c=d%e é"));
    // The entry may sit in the user's real credential store, outside the temporary directory, so
    // it has to be removed explicitly.
    vault->forget(user);
}

void VaultTest::keychainRoundTrip()
{
    // Without a service the test counts as skipped, not failed, and the function returns here.
    if (!KeychainVault::available())
        QSKIP("no credential service answers");
    const QString user = QStringLiteral("tavroplay-test-user");
    KeychainVault keychain;
    const QString stored = keychain.protect(user, QStringLiteral("a+b&c=d%e é"));
    QCOMPARE(stored, QStringLiteral("kc1:"));
    QCOMPARE(keychain.restore(user, stored), QStringLiteral("a+b&c=d%e é"));

    // The combined vault prefers the keychain, and still restores a sealed text.
    CombinedVault combined(true, keyPath());
    QCOMPARE(combined.protect(user, QStringLiteral("hunter2")), QStringLiteral("kc1:"));
    // The stored text is the same kc1: for every password, so it now yields the newer one: the
    // second protect replaced the entry for this user.
    QCOMPARE(combined.restore(user, stored), QStringLiteral("hunter2"));
    const QString sealed = SealedVault(keyPath()).protect(user, QStringLiteral("other"));
    QCOMPARE(combined.restore(user, sealed), QStringLiteral("other"));

    combined.forget(user);
    // The marker text has not changed, but the entry behind it is gone, and that gives nullopt.
    QCOMPARE(keychain.restore(user, stored), std::nullopt);
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(VaultTest)
#include "tst_vault.moc"
