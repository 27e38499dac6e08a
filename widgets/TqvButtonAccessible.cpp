// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TqvButtonAccessible.h"
#include "common/Cp932.h"
#include "widgets/TqvButton.h"

namespace {

// Qt asks for an object's own class name first and then for those of its base classes, so a
// subclass of TqvButton is served here too. Null means "not ours" and lets Qt go on looking.
QAccessibleInterface *ButtonFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TqvButton::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new TqvButtonAccessible(static_cast<TqvButton *>(object));
    return nullptr;
}

} // namespace

TqvButtonAccessible::TqvButtonAccessible(TqvButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

TqvButton *TqvButtonAccessible::button() const
{
    return static_cast<TqvButton *>(widget());
}

QString TqvButtonAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    if (!widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    const QByteArray &caption = button()->CaptionA()->Caption();
    return caption.isEmpty() ? widget()->objectName() : cp932::toUnicode(caption);
}

QAccessible::Role TqvButtonAccessible::role() const
{
    return button()->Activate() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State TqvButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Checked follows Push() and pressed follows Down(), so the two can differ at a given moment.
    if (button()->Alternative()) {
        s.checkable = true;
        s.checked = button()->Push();
    }
    s.pressed = button()->Down();
    return s;
}

QStringList TqvButtonAccessible::actionNames() const
{
    // doAction looks its name up in this list, so returning an empty one also turns a requested
    // action into a no-op.
    if (!button()->Activate() || !widget()->isEnabled())
        return {};
    QStringList names{pressAction()};
    if (button()->Alternative())
        names << toggleAction();
    return names;
}

void TqvButtonAccessible::doAction(const QString &actionName)
{
    // Press and toggle both end in the same PressClick(); a name that is not on offer just now is
    // ignored.
    if (actionNames().contains(actionName))
        button()->PressClick();
}

void TqvButtonAccessible::InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(ButtonFactory);
        return true;
    }();
    (void)installed;
}

void TqvButtonAccessible::NotifyNameChanged(TqvButton *button)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(button, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TqvButtonAccessible::NotifyCheckedChanged(TqvButton *button)
{
    if (!QAccessible::isActive())
        return;
    // The event says which flags changed, not their new values: checked is set here on release as
    // well, and a client reads the actual value through state().
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}
