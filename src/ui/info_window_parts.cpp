/*
 * Builds the moving parts of an information window: a clipped pane with a scroll bar, a list that
 * reuses its row elements, and a view of rules text. Scrolling ends in ScrollPane::place, which
 * moves the content to y = -offset. When that content is a RecycledList, the move reaches its
 * itemChange, and layout then binds rows to the stretch now in view. RulesView runs one shared
 * layout twice, to measure its height and to paint. After content changes its height, the pane's
 * refresh must run so that the range follows.
 */
#include "ui/info_window_parts.h"

#include "ui/info_painters.h"
#include "ui/rules_texts.h"
#include "ui/theme.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

// The scroll bar: a track with a thumb; dragging the thumb or pressing the track moves the pane.
class ScrollPane::Bar : public scene::Element {
public:
    Bar(ScrollPane *pane, QSizeF size) : scene::Element(pane, QStringLiteral("scrollbar"), size), pane_(pane)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setPainter(ui::theme::scrollBarPainter([this] { return pane_->maxOffset() > 0; }, [this] { return thumb(); }));
    }

    QRectF thumb() const
    {
        const qreal h = size().height();
        const qreal total = pane_->maxOffset() + h;
        // The thumb takes the share of the track that the viewport takes of the content, but at
        // least 28. With h = 400 and content 1600 high it is 100 long, and offset 600 of 1200 puts
        // its top at 150.
        const qreal len = std::max(28.0, h * h / total);
        const qreal top = pane_->maxOffset() > 0 ? (h - len) * pane_->offset() / pane_->maxOffset() : 0;
        return QRectF(0, top, size().width(), len);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // Accepting the press makes the bar the mouse grabber; without it no move events would
        // arrive.
        event->accept();
        const QRectF t = thumb();
        if (t.contains(event->pos())) {
            grabY_ = event->pos().y() - t.top();
        } else {
            // A press beside the thumb takes it by its middle: for the same sizes, y = 200 gives
            // (200 - 50) / 300 x 1200 = 600.
            grabY_ = t.height() / 2;
            dragTo(event->pos().y());
        }
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override { dragTo(event->pos().y()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override { event->accept(); }

private:
    void dragTo(qreal y)
    {
        const qreal free = size().height() - thumb().height();
        if (free <= 0)
            return;
        pane_->scrollTo((y - grabY_) / free * pane_->maxOffset());
    }

    ScrollPane *pane_;
    qreal grabY_ = 0;
};

ScrollPane::ScrollPane(QGraphicsItem *parent, const QString &name, QSizeF size)
    : scene::Element(parent, name, size),
      viewport_(
          new scene::Element(this, QStringLiteral("viewport"), QSizeF(size.width() - kBarWidth - 4, size.height()))),
      bar_(new Bar(this, QSizeF(kBarWidth, size.height())))
{
    viewport_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    bar_->setPos(size.width() - kBarWidth, 0);
}

void ScrollPane::setContent(scene::Element *content)
{
    // The former content is detached, not deleted, so the pane no longer destroys it along with
    // its own children.
    if (content_ && content_ != content)
        content_->setParentItem(nullptr);
    content_ = content;
    if (content_)
        content_->setParentItem(viewport_);
    refresh();
}

qreal ScrollPane::maxOffset() const
{
    if (!content_)
        return 0;
    return std::max<qreal>(0, content_->size().height() - size().height());
}

void ScrollPane::refresh()
{
    // An offset of 600 falls to 450 when the range shrinks to 450, and is kept while it fits.
    offset_ = std::clamp<qreal>(offset_, 0, maxOffset());
    place();
}

void ScrollPane::scrollTo(qreal offset)
{
    offset_ = std::clamp<qreal>(offset, 0, maxOffset());
    place();
}

void ScrollPane::place()
{
    if (content_)
        content_->setPos(0, -offset_);
    bar_->update();
}

void ScrollPane::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (maxOffset() <= 0) {
        // With nothing to scroll, the event passes on to the items underneath.
        event->ignore();
        return;
    }
    event->accept();
    // One notch is a delta of 120 and moves 52 units; turning the wheel up lowers the offset.
    scrollTo(offset_ - event->delta() / 120.0 * 52.0);
}

RecycledList::RecycledList(const QString &name, qreal width, qreal pitch, qreal rowHeight, MakeRow make, BindRow bind)
    : scene::Element(nullptr, name, QSizeF(width, 0)), pitch_(pitch), rowHeight_(rowHeight), make_(std::move(make)),
      bind_(std::move(bind))
{
    // Without this flag Qt would not report position changes, and scrolling would bring in no
    // rows.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges);
}

void RecycledList::setCount(std::size_t count)
{
    count_ = count;
    // With pitch 40 and row height 36, three rows give 2 x 40 + 36 = 116. Zero is handled apart
    // because count_ - 1 is unsigned and would wrap.
    setSize(QSizeF(size().width(), count_ == 0 ? 0 : pitch_ * qreal(count_ - 1) + rowHeight_));
    layout(true);
}

std::vector<scene::Element *> RecycledList::shownRows() const
{
    // Slots stand in the order they were made, which recycling mixes up, so they are sorted by row
    // index.
    std::vector<const Slot *> bound;
    for (const Slot &s : slots_)
        if (s.index)
            bound.push_back(&s);
    std::sort(bound.begin(), bound.end(), [](const Slot *a, const Slot *b) { return *a->index < *b->index; });
    std::vector<scene::Element *> rows;
    for (const Slot *s : bound)
        rows.push_back(s->row);
    return rows;
}

QVariant RecycledList::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged || change == ItemParentHasChanged)
        layout(false);
    return scene::Element::itemChange(change, value);
}

void RecycledList::layout(bool rebindAll)
{
    // The part of the list its viewport shows: rows that reach into [top, top + height).
    const qreal top = -pos().y();
    const qreal height = parentItem() ? parentItem()->boundingRect().height() : 0;
    // A first above last stands for an empty range, so both loops below show nothing.
    std::size_t first = 1;
    std::size_t last = 0;
    if (count_ > 0 && height > 0) {
        // Row k spans pitch x k to pitch x k + rowHeight. With pitch 40, row height 36, top 100
        // and height 200, first is floor(64 / 40) + 1 = 2 (80 to 116) and last is ceil(300 / 40) -
        // 1 = 7 (280 to 316).
        first = std::size_t(std::max<qreal>(0, std::floor((top - rowHeight_) / pitch_) + 1));
        const qreal end = std::ceil((top + height) / pitch_) - 1;
        last = end < 0 ? 0 : std::min(count_ - 1, std::size_t(end));
        if (end < 0)
            first = 1;
    }
    auto shown = [&](std::size_t k) { return first <= k && k <= last; };

    // Rows that left are freed first, so the loop below can reuse their elements before making new
    // ones.
    for (Slot &s : slots_) {
        if (s.index && !shown(*s.index)) {
            s.index.reset();
            s.row->setVisible(false);
        } else if (s.index && rebindAll) {
            bind_(*s.row, *s.index);
        }
    }
    for (std::size_t k = first; k <= last; ++k) {
        if (std::any_of(slots_.begin(), slots_.end(), [k](const Slot &s) { return s.index == k; }))
            continue;
        auto freeSlot = std::find_if(slots_.begin(), slots_.end(), [](const Slot &s) { return !s.index; });
        if (freeSlot == slots_.end()) {
            slots_.push_back({make_(*this), std::nullopt});
            freeSlot = slots_.end() - 1;
        }
        freeSlot->index = k;
        freeSlot->row->setPos(0, pitch_ * qreal(k));
        bind_(*freeSlot->row, k);
        freeSlot->row->setVisible(true);
    }
}

namespace {

constexpr qreal kRulesPad = 24;

QFont titleFont()
{
    return ui::theme::font(26, true);
}
QFont headingFont()
{
    return ui::theme::font(19, true);
}
QFont bodyFont()
{
    return ui::theme::font(16);
}

// Lays the page out from the top: calls draw (when given) for every block with its rectangle;
// returns the height taken.
template <class Draw> qreal layoutRules(const RulesPage &page, qreal width, Draw &&draw)
{
    const qreal inner = width - 2 * kRulesPad;
    qreal y = kRulesPad;
    auto block = [&](const QString &text, const QFont &font, QColor colour, qreal after) {
        const QFontMetricsF fm(font);
        // The flags must match those drawText gets in RulesView, or the text would wrap
        // differently from its measure.
        const QRectF r = fm.boundingRect(QRectF(kRulesPad, y, inner, 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
        draw(QRectF(kRulesPad, y, inner, r.height()), text, font, colour);
        y += r.height() + after;
    };
    if (page.isEmpty())
        return 0;
    block(page.title, titleFont(), ui::theme::kGold, 14);
    for (const RulesSection &s : page.sections) {
        block(s.heading, headingFont(), ui::theme::kGold.lighter(115), 6);
        for (const QString &para : s.paragraphs)
            block(para, bodyFont(), ui::theme::kIvory, 8);
        y += 8;
    }
    return y + kRulesPad;
}

} // namespace

RulesView::RulesView(QGraphicsItem *parent, const QString &name, qreal width)
    : scene::Element(parent, name, QSizeF(width, 0))
{
    setPainter([this](QPainter &p, const QRectF &r, int) {
        const RulesPage page = rulesPage(page_);
        p.setRenderHint(QPainter::TextAntialiasing);
        layoutRules(page, r.width(), [&p](const QRectF &rect, const QString &text, const QFont &font, QColor colour) {
            p.setFont(font);
            p.setPen(colour);
            p.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft, text);
        });
    });
}

void RulesView::setPage(int number)
{
    page_ = number;
    const qreal h =
        layoutRules(rulesPage(number), size().width(), [](const QRectF &, const QString &, const QFont &, QColor) {});
    setSize(QSizeF(size().width(), h));
    update();
}

} // namespace ui
