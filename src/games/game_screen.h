#pragma once

#include "scene/element.h"

#include <QColor>
#include <QString>

#include <vector>

// The frame of a game screen: the backdrop, the game's name, the player line, the draw number
// and time, the seconds left, the balance and the close control, drawn in the theme. Each game
// gives its own instance names; an empty name leaves that element out.
namespace games {

struct ScreenNames {
    QString player;
    QString drawNumber;
    QString drawTime;
    QString countdown;
    QString balance;
    QString close;
};

class GameScreen {
public:
    void build(scene::Element &root, const QString &title, QColor accent, const ScreenNames &names);

    // The texts of the frame; an element the game does not have is skipped.
    void fill(const QString &playerLine, const QString &drawNumberText, const QString &drawTimeText,
              double balanceAmount);
    // The seconds left, in a smaller face when the text is long ("00 : 45").
    void setCountdown(const QString &text);
    static void set(scene::TextField *field, const QString &text);

    scene::TextField *player = nullptr;
    scene::TextField *drawNumber = nullptr;
    scene::TextField *drawTime = nullptr;
    scene::TextField *countdown = nullptr;
    scene::TextField *balance = nullptr;
    scene::Element *close = nullptr;
};

// Every item from root down keeps its picture between changes (a step redraws only what moved),
// except the moving items, which are drawn afresh with all below them.
void cacheStillPictures(QGraphicsItem *root, const std::vector<const QGraphicsItem *> &moving);

} // namespace games
