#pragma once

// The pictures of the information window: its panel, tabs, controls, list header and rows, in
// the one theme.
#include "scene/element.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <span>

namespace scene {
class TextField;
}

namespace ui::theme {

// A column of a list: its heading, its x and its width within a row.
struct ListColumn {
    const char *heading;
    qreal x;
    qreal w;
};

// The window: a shadow, the panel and the rule under the tabs.
scene::Element::Painter infoPagePainter();
// A tab: look 1 another tab current, look 2 this one.
scene::Element::Painter tabPainter(const QString &label);
// A busy/ready control: look 2 ready, look 1 busy; an always-ready one draws ready in both.
scene::Element::Painter readyPainter(const QString &label, bool alwaysReady = false);
// The well behind a date field.
scene::Element::Painter dateFieldPainter();
// A date picker's opener: a small calendar sheet.
scene::Element::Painter calendarOpenerPainter();
// A check box with its label: look 1 off, look 2 on.
scene::Element::Painter optionPainter(const QString &label);
// A list's header band with the columns' headings.
scene::Element::Painter listHeaderPainter(std::span<const ListColumn> columns);
// A list row: look 1 plain, look 2 selected.
scene::Element::Painter listRowPainter();
// A badge behind a status text, so every status colour stays legible on a row; nothing while
// the text is empty.
scene::Element::Painter statusBadgePainter(const scene::TextField &status);
// A vertical scroll bar: the track and, while there is anything to scroll, the thumb.
scene::Element::Painter scrollBarPainter(std::function<bool()> scrolls, std::function<QRectF()> thumb);

} // namespace ui::theme
