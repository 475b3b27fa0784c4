/*
 * Tells the stored forms apart by prefix and sends each password to the vault that handles its
 * form. CombinedVault's protect() goes by the preference but its restore() by the text alone, so
 * texts of both protected forms stay readable when the preference differs from one run to the
 * next.
 */
#include "platform/password_vault.h"

namespace platform {

StoredForm storedForm(const QString &stored)
{
    if (stored.startsWith(QLatin1String("sb1:")))
        return StoredForm::Sealed;
    if (stored.startsWith(QLatin1String("kc1:")))
        return StoredForm::Keychain;
    return StoredForm::Plain;
}

CombinedVault::CombinedVault(bool preferKeychain, QString keyPath)
    : preferKeychain_(preferKeychain), sealed_(std::move(keyPath))
{ }

QString CombinedVault::protect(const QString &user, const QString &password)
{
    if (preferKeychain_) {
        const QString kept = keychain_.protect(user, password);
        if (!kept.isEmpty())
            return kept;
    }
    return sealed_.protect(user, password);
}

std::optional<QString> CombinedVault::restore(const QString &user, const QString &stored)
{
    switch (storedForm(stored)) {
    case StoredForm::Sealed:
        return sealed_.restore(user, stored);
    case StoredForm::Keychain:
        return keychain_.restore(user, stored);
    case StoredForm::Plain:
        break;
    }
    return stored;
}

void CombinedVault::forget(const QString &user)
{
    if (preferKeychain_)
        keychain_.forget(user);
}

std::unique_ptr<PasswordVault> makeSystemVault()
{
    // The probe runs once, here, and fixes the preference for the vault's life. It needs an event
    // loop, so the application object must exist first.
    return std::make_unique<CombinedVault>(KeychainVault::available());
}

} // namespace platform
