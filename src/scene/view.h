#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>

namespace scene {

// The design area as a scene of 1366 x 768 units.
class Stage : public QGraphicsScene {
    Q_OBJECT
public:
    explicit Stage(QObject *parent = nullptr);
};

// Shows the stage stretched to fill the view exactly: top-left aligned, width and height scaled
// independently. It repaints only the areas that changed, keeps room for the pictures that still
// layers cache at its size, and makes the pictures of elements cached in their own coordinates
// (turning wheels) at its scale. It opens no context menu.
class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(Stage *stage, QWidget *parent = nullptr);
    void goFullScreen();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void fit();
    void sizeItemCaches();
};

// Swallows every key press of the application, shortcuts included; a focused text input still
// receives its typing. Installed once on the application.
class KeyTrap : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace scene
