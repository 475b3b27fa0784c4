#pragma once

#include "scene/element.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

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

// A list that a scrolling pane shows, with row elements made only for the part the pane shows:
// row k stands at y = pitch x k, the list is as tall as all its rows, and as the pane scrolls the
// rows that leave the view are bound to the rows that come into it. The rows' data stays with
// the owner; the list only asks it to bind a row element to row k.
class RecycledList : public scene::Element {
    Q_OBJECT
public:
    // Makes one row element, a child of the list; binds a row element to row k.
    using MakeRow = std::function<scene::Element *(RecycledList &list)>;
    using BindRow = std::function<void(scene::Element &row, std::size_t k)>;

    RecycledList(const QString &name, qreal width, qreal pitch, qreal rowHeight, MakeRow make, BindRow bind);

    // The number of rows; the height follows and every shown row is bound again.
    void setCount(std::size_t count);
    std::size_t count() const { return count_; }
    // Binds every shown row again, after the data behind them changed.
    void rebind() { layout(true); }
    // The row elements standing for rows now, in the rows' order.
    std::vector<scene::Element *> shownRows() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    struct Slot {
        scene::Element *row;
        std::optional<std::size_t> index; // none: free, hidden
    };
    void layout(bool rebindAll);

    qreal pitch_;
    qreal rowHeight_;
    MakeRow make_;
    BindRow bind_;
    std::size_t count_ = 0;
    std::vector<Slot> slots_;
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

} // namespace ui
