#pragma once

#include "scene/element.h"

#include <QString>

// A scrolling pane: it shows one content element through a clipped viewport with a vertical
// scroll bar; the pointer wheel and the bar move the content.
class ScrollPane : public scene::Element {
    Q_OBJECT
public:
    static constexpr qreal kBarWidth = 12;

    ScrollPane(QGraphicsItem *parent, const QString &name, QSizeF size);

    // Shows content (placed at the top of the viewport) and takes its height as the range again.
    void setContent(scene::Element *content);
    scene::Element *content() const { return content_; }
    // The range follows the content's current height; the offset stays where it can.
    void refresh();

    qreal offset() const { return offset_; }
    qreal maxOffset() const;
    void scrollTo(qreal offset);
    qreal viewportWidth() const { return size().width() - kBarWidth - 4; }

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    class Bar;
    void place();

    scene::Element *viewport_;
    Bar *bar_;
    scene::Element *content_ = nullptr;
    qreal offset_ = 0;
};

// A page of rules text: a title and sections of paragraphs, laid out to the element's width.
class RulesView : public scene::Element {
    Q_OBJECT
public:
    RulesView(QGraphicsItem *parent, const QString &name, qreal width);
    // Turns to the page with this number; the height follows its text.
    void setPage(int number);
    int page() const { return page_; }

private:
    int page_ = 0;
};
