/*
 * Turns QtKeychain's asynchronous jobs into blocking calls and builds the credential-store vault
 * on them. write(), read() and remove() each create one job for kService and hand it to run(),
 * which starts it and spins a local event loop until the job ends or the time limit passes. The
 * KeychainVault methods add only the choice of key, time limit and stored text, and keep no state
 * between calls.
 */
#include "platform/password_vault.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("tavroplay");
const QString kProbeKey = QStringLiteral(".tavroplay-probe");
constexpr int kWaitMs = 5000;
constexpr int kProbeWaitMs = 2000;

// Runs a job to its end on a local event loop (user input waits meanwhile). False when the job
// fails or has not finished within waitMs; a late job deletes itself when it ends.
bool run(QKeychain::Job *job, int waitMs, QString *text = nullptr)
{
    job->setAutoDelete(true);
    // Without a credential service the job must fail rather than keep the password in plain text;
    // that failure is what makes CombinedVault fall back to sealing.
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    bool ok = false;
    // With loop as the context object the connection ends when run() returns, so a late job cannot
    // write through references to locals that are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *finished) {
        done = true;
        ok = finished->error() == QKeychain::NoError;
        if (ok && text)
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
                *text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job->start();
    // If the job already finished inside start(), its quit() came before exec() and would be lost,
    // leaving the loop to wait for the timer.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done && ok;
}

bool write(const QString &key, const QString &value, int waitMs)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    return run(job, waitMs);
}

std::optional<QString> read(const QString &key, int waitMs)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    QString value;
    if (!run(job, waitMs, &value))
        return std::nullopt;
    return value;
}

bool remove(const QString &key, int waitMs)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    return run(job, waitMs);
}

} // namespace

bool KeychainVault::available()
{
    const QString probe = QStringLiteral("probe");
    if (!write(kProbeKey, probe, kProbeWaitMs))
        return false;
    // A failed read gives nullopt, which compares unequal to the probe text.
    const bool readBack = read(kProbeKey, kProbeWaitMs) == probe;
    // remove() stands first so that the probe entry is deleted even when the read-back was wrong.
    return remove(kProbeKey, kProbeWaitMs) && readBack;
}

QString KeychainVault::protect(const QString &user, const QString &password)
{
    return write(user, password, kWaitMs) ? QStringLiteral("kc1:") : QString();
}

std::optional<QString> KeychainVault::restore(const QString &user, const QString &stored)
{
    const StoredForm form = storedForm(stored);
    if (form == StoredForm::Plain)
        return stored;
    if (form != StoredForm::Keychain)
        return std::nullopt;
    return read(user, kWaitMs);
}

void KeychainVault::forget(const QString &user)
{
    remove(user, kWaitMs);
}

} // namespace platform
