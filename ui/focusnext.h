// Enter moves to the next field: on an entry screen, Enter or Return in an
// entry control (line edit, combo box, spin box, date box, check box, ...)
// moves the focus to the next control in tab order, as Tab would. Multi-line
// text editors, buttons and lists keep their own Enter. A screen may exempt
// a control or give it an Enter action of its own (the login's password box
// confirms the login).
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

namespace veltran::ui {

class FocusNextOnEnter : public QObject {
    Q_OBJECT
public:
    explicit FocusNextOnEnter(QWidget* window);

    // Enter in `control` is left to the control itself.
    void exempt(QWidget* control);
    // Enter in `control` runs `action` instead of moving on.
    void setEnterAction(QWidget* control, std::function<void()> action);

    // True when Enter in `widget` moves the focus (it is an entry control and not exempt).
    bool movesFocus(QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);
    QWidget* controlFor(QWidget* widget) const;

    QPointer<QWidget> window_;
    QSet<QWidget*> exempt_;
    QHash<QWidget*, std::function<void()>> actions_;
};

// Installs the behaviour on `window` and every child it has now or gets
// later; the returned object belongs to the window.
FocusNextOnEnter* installFocusNextOnEnter(QWidget* window);

}  // namespace veltran::ui
