#pragma once

#include "scene/element.h"

#include <QGraphicsProxyWidget>
#include <QLineEdit>

namespace scene {

// An element that hosts one ready-made control (line edit, drop-down, stepper, scrolling pane).
class WidgetHost : public Element {
    Q_OBJECT
public:
    WidgetHost(QGraphicsItem *parent, const QString &name, QSizeF size, QWidget *widget);
    QWidget *widget() const { return proxy_->widget(); }
    template <class W> W *widgetAs() const { return qobject_cast<W *>(widget()); }

private:
    QGraphicsProxyWidget *proxy_;
};

// A one-line text input.
class InputField : public WidgetHost {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    InputField(QGraphicsItem *parent, const QString &name, QSizeF size);
    QLineEdit *edit() const { return widgetAs<QLineEdit>(); }
    QString text() const { return edit()->text(); }
    void setText(const QString &text) { edit()->setText(text); }
    // Shows dots in place of the characters typed.
    void setMasked(bool masked);
};

} // namespace scene
