#pragma once

#include <QString>

namespace context {

// The logged-in user's state, shared by every screen.
struct SessionState {
    QString user_name;       // as typed at the last login press
    qint64 uid = 0;          // from the last login reply
    QString api;             // the token; empty before a login
    double game_balance = 0; // shown with two decimals
    QString dev = QStringLiteral("2");
    QString admin_message;
    QString version_no = QStringLiteral("6.8");
    QString store_id;

    // The start-up defaults; user_name and uid survive them.
    void resetDefaults()
    {
        game_balance = 0;
        api.clear();
        admin_message.clear();
        version_no = QStringLiteral("6.8");
        store_id.clear();
        dev = QStringLiteral("2");
    }
};

} // namespace context
