#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace platform {

// Keeps the remembered password out of the stores in the clear. protect() gives the text to
// store in place of the password; restore() turns a stored text back into the password. The
// stored text carries a short prefix naming its form; a text without one is a plain value left
// by an earlier client and is returned as it stands.
class PasswordVault {
public:
    virtual ~PasswordVault() = default;
    // An empty text when the password could not be protected (it is then not remembered).
    virtual QString protect(const QString &user, const QString &password) = 0;
    // Nothing when a protected text cannot be turned back (missing or wrong key, tampered text,
    // credential entry gone).
    virtual std::optional<QString> restore(const QString &user, const QString &stored) = 0;
    // Forgets what protect() kept outside the store (the credential-store entry), if anything.
    virtual void forget(const QString &user) = 0;
};

// The form a stored text is in, read from its prefix.
enum class StoredForm {
    Plain,    // no known prefix: the value itself
    Sealed,   // "sb1:" + base64(nonce || secretbox ciphertext)
    Keychain, // "kc1:": the password is in the credential store under the user name
};
StoredForm storedForm(const QString &stored);

// Seals the password with a secret key kept in a key file of its own (mode 0600). The key file
// is made at the first protect() when none exists; a key file of the wrong size is never
// replaced, and nothing sealed can then be restored or sealed again.
class SealedVault final : public PasswordVault {
public:
    explicit SealedVault(QString keyPath = defaultKeyPath());
    ~SealedVault() override;
    SealedVault(const SealedVault &) = delete;
    SealedVault &operator=(const SealedVault &) = delete;

    // dataDir()/tavroplay_vault.key
    static QString defaultKeyPath();
    QString keyPath() const { return keyPath_; }

    QString protect(const QString &user, const QString &password) override;
    std::optional<QString> restore(const QString &user, const QString &stored) override;
    void forget(const QString &) override { }

private:
    bool loadKey(bool create);

    QString keyPath_;
    std::array<unsigned char, 32> key_{};
    bool haveKey_ = false;
};

// Keeps the password in the platform's credential store (service "tavroplay", the user name as
// key); the stored text is only the prefix. Each call waits a few seconds at most.
class KeychainVault final : public PasswordVault {
public:
    // Whether a credential service answers: writes, reads back and deletes a probe entry.
    static bool available();

    QString protect(const QString &user, const QString &password) override;
    std::optional<QString> restore(const QString &user, const QString &stored) override;
    void forget(const QString &user) override;
};

// Protects with the keychain when preferred (falling back to sealing when the keychain refuses)
// and restores a text of any form.
class CombinedVault final : public PasswordVault {
public:
    explicit CombinedVault(bool preferKeychain, QString keyPath = SealedVault::defaultKeyPath());

    QString protect(const QString &user, const QString &password) override;
    std::optional<QString> restore(const QString &user, const QString &stored) override;
    void forget(const QString &user) override;

private:
    bool preferKeychain_;
    SealedVault sealed_;
    KeychainVault keychain_;
};

// The keychain when a credential service answers, otherwise the sealed form; either restores
// what the other wrote.
std::unique_ptr<PasswordVault> makeSystemVault();

} // namespace platform
