/*
 * Hosts a ready-made Qt widget inside a scene element through a proxy item, which owns the widget
 * once it is set.
 */
#include "scene/controls.h"

namespace scene {

WidgetHost::WidgetHost(QGraphicsItem *parent, const QString &name, QSizeF size, QWidget *widget)
    : Element(parent, name, size), proxy_(new QGraphicsProxyWidget(this))
{
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->resize(size.toSize());
    proxy_->setWidget(widget);
    proxy_->setPos(0, 0);
}

InputField::InputField(QGraphicsItem *parent, const QString &name, QSizeF size)
    : WidgetHost(parent, name, size, new QLineEdit)
{
    // edit() reaches the line edit through the proxy, so it works only after the base constructor
    // has run.
    edit()->setObjectName(name);
    edit()->setFrame(false);
}

void InputField::setMasked(bool masked)
{
    edit()->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace scene
