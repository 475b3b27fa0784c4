#pragma once

#include "platform/clock.h"

#include <QString>
namespace scene {
class Element;
class InputField;
class TextField;
} // namespace scene

namespace client {

class GameClient;
// namespace scene

// Screen 1: user name, password, the remember toggle, submit, the status line, the update
// control and the exit control, with the remembered-login and device-id stores.
class LoginScreen {
public:
    // The stores and their keys.
    static inline const QString kRememberStore = QStringLiteral("tavroplay_remember");
    static inline const QString kDeviceStore = QStringLiteral("tavroplay_lastlogin_remember001");
    static inline const QString kDeviceFlag = QStringLiteral("tavroplay_lastlogin_remember");
    // Status line texts and colours.
    static inline const QString kLoading = QStringLiteral("Loading ... ");
    static inline const QString kNetworkError = QStringLiteral("Network Error!!!");
    static inline const QString kApproval = QStringLiteral("Admin Approval Needed");
    static constexpr unsigned kWhite = 0xFFFFFF;
    static constexpr unsigned kYellow = 0xFFFF00;
    static constexpr int kQuitDelayMs = 2000;

    explicit LoginScreen(GameClient &client);
    ~LoginScreen();
    LoginScreen(const LoginScreen &) = delete;
    LoginScreen &operator=(const LoginScreen &) = delete;

    void build(scene::Element &root);

    // Start-up steps of this screen, in the order start-up calls them.
    void read_logindetails_fn();
    void hideUpdate();
    // remember_btn runs remember_password_fn; testing_fn.
    void armControls();
    void read_lastlogin_remember_fn();
    void armUpdate();
    void armClose();

    // Arms the submit control: a click runs login_fn.
    void testing_fn();
    void remember_password_fn();
    void login_fn();
    void completed_login_fn(const QString &text);
    void IOErrorEventlogin_fn();
    void securityErrorEvent_login_fn();
    void save_logindetails_fn(const QString &userName, const QString &password);
    void clear_logindetails_fn();
    void downloadnewversion();
    void Exit_Function();
    void closeLoginfN();

    // A fresh device identifier: a letter a-z, the epoch milliseconds, a letter, 0..999.
    QString makeDeviceId() const;

private:
    // The status line after a failed or unreadable login: the submit control is armed again.
    void networkError();
    void disarmSubmit();

    GameClient &client_;
    scene::Element *root_ = nullptr;
    scene::InputField *username_txt = nullptr;
    scene::InputField *password_txt = nullptr;
    scene::Element *remember_btn = nullptr;
    scene::Element *submit_btn = nullptr;
    scene::TextField *error_txt = nullptr;
    scene::Element *version_available = nullptr;
    scene::Element *closeLogin = nullptr;
    platform::CallId quitCall_ = 0;
};

} // namespace client
