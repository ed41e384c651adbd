/*
 * Turns a plain Enter in an entry control into a Tab key press, so that the focus moves on in tab
 * order. One event filter is installed on the window and its widgets, including those added later.
 * For each Enter it first finds the owning control, then lets an open drop-down list, a registered
 * action or the focus move handle it, in that order.
 */
#include "ui/focusnext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace veltran::ui {

namespace {

bool isEnter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The Enter key of the number pad carries KeypadModifier, which must not count as a modifier.
    // Shift, Ctrl or Alt with Enter is left to the control.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier;
}

bool isEntryControl(const QWidget* widget) {
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) return false;
    if (qobject_cast<const QAbstractItemView*>(widget)) return false;
    // Must stand before the QAbstractButton test, since check boxes and radio buttons derive from
    // it and would be refused as push buttons are.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) return true;
    if (qobject_cast<const QAbstractButton*>(widget)) return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

FocusNextOnEnter::FocusNextOnEnter(QWidget* window) : QObject(window), window_(window) { watch(window); }

// Pass the combo box or spin box itself, not its inner line edit, because lookups use the result
// of controlFor(). The entry is removed on destruction, as a later widget could get the same
// address.
void FocusNextOnEnter::exempt(QWidget* control) {
    exempt_.insert(control);
    connect(control, &QObject::destroyed, this, [this, control] { exempt_.remove(control); });
}

void FocusNextOnEnter::setEnterAction(QWidget* control, std::function<void()> action) {
    actions_.insert(control, std::move(action));
    connect(control, &QObject::destroyed, this, [this, control] { actions_.remove(control); });
}

void FocusNextOnEnter::watch(QObject* object) {
    object->installEventFilter(this);
    for (QObject* child : object->children()) {
        if (child->isWidgetType()) watch(child);
    }
}

// The line edit inside a combo box or spin box stands for its owner.
QWidget* FocusNextOnEnter::controlFor(QWidget* widget) const {
    if (qobject_cast<QLineEdit*>(widget)) {
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) return parent;
    }
    return widget;
}

bool FocusNextOnEnter::movesFocus(QWidget* widget) const {
    QWidget* control = controlFor(widget);
    return !exempt_.contains(control) && !actions_.contains(control) && isEntryControl(control);
}

bool FocusNextOnEnter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The filter goes onto the child's existing widgets too; those it gains later arrive as
        // ChildAdded events of their own.
        if (child->isWidgetType()) watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(key)) return false;
    QWidget* control = controlFor(static_cast<QWidget*>(watched));
    // An open drop-down list takes Enter as the choice.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->view() && combo->view()->isVisible())
        return false;
    // Looked up before movesFocus(), so an action also runs for exempt controls and for kinds that
    // are not entry controls.
    if (const auto action = actions_.constFind(control); action != actions_.cend()) {
        // Copied first, since the action may destroy the control and with it the map entry.
        const std::function<void()> run = action.value();
        run();
        return true;
    }
    if (!movesFocus(control)) return false;
    // Tab into the control gives exactly the tab-order move Tab would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the owner, not the inner line edit. The event passes through this filter again, but
    // isEnter() refuses Tab, so it does not loop.
    QApplication::sendEvent(control, &tab);
    return true;
}

// The window is the parent and deletes the filter, so the caller need not keep the pointer.
FocusNextOnEnter* installFocusNextOnEnter(QWidget* window) { return new FocusNextOnEnter(window); }

}  // namespace veltran::ui

