/*
 * Declares the lobby screen, which keeps pointers to its scene elements and a reference to the
 * client that owns the session and the calls. build has to come before setup, because the element
 * pointers are null until then. The handlers armed by setup post calls, and the completion methods
 * write the outcome back to the labels.
 */
#pragma once

#include "context/screen_id.h"

#include <QString>

#include <array>
namespace scene {
class Element;
class InputField;
class TextField;
} // namespace scene

namespace client {

class GameClient;
// namespace scene

// Screen 2: the balance, the welcome message, the eight game buttons, password change, logout.
class Lobby {
public:
    static inline const QString kAllRequired = QStringLiteral("All fields are required!");
    static inline const QString kNotMatching = QStringLiteral("Password Not Matching!");
    static inline const QString kChanged = QStringLiteral("PassWord Changed Successfully");
    static inline const QString kChangeError = QStringLiteral("Error!!!!");

    // A game button: its instance name and the screen of the game it starts.
    struct GameButton {
        // A plain literal that build reads as Latin-1 and gives to the tile as its instance name.
        const char *name;
        context::ScreenId game;
    };
    static const std::array<GameButton, 8> kGameButtons;

    // The client is kept by reference and must outlive the lobby.
    explicit Lobby(GameClient &client);
    void build(scene::Element &root);
    void setup();
    void leave();

    void game_selection_fn(context::ScreenId game);
    void balance_check();
    void complete_roulette_balance_check(const QString &text);
    void onIOErrorEvent_balance_check();
    void onSecurityError_balance_check();
    void changePwd_function();
    void change_password();
    void completed_change(const QString &text);
    void onIOErrorEvent_change();
    void onSecurityErrorEvent_change();
    void cancelpassword_function();
    void closeLobbyfN();

    // The balance as shown: two decimals, fixed-point.
    static QString balanceText(double balance);

private:
    // Makes a press on the change control run change_password and shows look 1.
    void armChange();
    void emptyPasswordFields();

    GameClient &client_;
    scene::Element *root_ = nullptr;
    scene::TextField *user_name_txt = nullptr;
    scene::TextField *balance_txt = nullptr;
    scene::TextField *admin_message_txt = nullptr;
    scene::TextField *error_txt = nullptr;
    // Shares its index with kGameButtons; the size of both must change together.
    std::array<scene::Element *, 8> gameButtons_{};
    scene::Element *changePwd = nullptr;
    scene::Element *changePwd_bg = nullptr;
    scene::InputField *crntpassword = nullptr;
    scene::InputField *newpassword = nullptr;
    scene::InputField *confirmpassword = nullptr;
    scene::TextField *passwordmessage = nullptr;
    scene::Element *changepassword_btn = nullptr;
    scene::Element *cancelpassword_btn = nullptr;
    scene::Element *closeLobby = nullptr;
};

} // namespace client
