/*
 * Line edits that parse their text when the focus leaves or a form is saved, and report text that
 * does not fit. The shared base decides when to complain and restores the focus, while the date
 * and time classes supply the parsing and the message through parses() and problem(). Bad text
 * stays in the box for correction.
 */
#include "ui/datefield.h"

#include <QFocusEvent>
#include <QTimer>

#include "data/dialogs.h"
#include "ui/core/columnvalue.h"
#include "ui/core/format.h"

namespace veltran::ui {

CheckedField::CheckedField(Dialogs* dialogs, const QString& placeholder, QWidget* parent)
    : QLineEdit(parent), dialogs_(dialogs) {
    setPlaceholderText(placeholder);
}

bool CheckedField::isAcceptable() const {
    const QString typed = text().trimmed();
    return typed.isEmpty() || parses(typed);
}

// Without a Dialogs object the message is skipped, but the focus still returns and the result is
// false. Selecting the text lets the next keystroke replace it.
bool CheckedField::check() {
    if (isAcceptable()) return true;
    // The message box takes the focus from this field; the flag keeps that from queuing a second
    // complaint.
    complaining_ = true;
    if (dialogs_) dialogs_->warning(problem(text().trimmed()));
    complaining_ = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void CheckedField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The message box itself and opening menus take the focus for a moment; those do not count as leaving.
    if (complaining_ || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (isAcceptable()) return;
    // Told after the focus has moved, so that the message box does not fight the focus change.
    QTimer::singleShot(0, this, [this] { complainIfBad(); });
}

void CheckedField::complainIfBad() {
    // Checked again because the field may have been hidden, corrected or already reported since
    // the timer was set.
    if (complaining_ || !isVisible() || isAcceptable()) return;
    check();
}

DateField::DateField(Dialogs* dialogs, QWidget* parent) : CheckedField(dialogs, QStringLiteral("gg.aa.yyyy"), parent) {}

void DateField::setDate(const QDate& date) { setText(formatDate(date)); }

// Empty and impossible text both give a null date here; readForSave() tells them apart.
QDate DateField::date() const { return parseDate(text()).value_or(QDate()); }

std::optional<QDate> DateField::readForSave() {
    if (!check()) return std::nullopt;
    return date();
}

bool DateField::parses(const QString& text) const { return parseDate(text).has_value(); }

QString DateField::problem(const QString& text) const { return invalidDateMessage(caption(), text); }

TimeField::TimeField(Dialogs* dialogs, QWidget* parent) : CheckedField(dialogs, QStringLiteral("ss:dd:sn"), parent) {}

void TimeField::setTime(const QTime& time) { setText(formatTime(time)); }

QTime TimeField::time() const { return parseTime(text()).value_or(QTime()); }

// Empty text passes check() and yields an optional holding a null QTime, so callers must test the
// optional before the time itself.
std::optional<QTime> TimeField::readForSave() {
    if (!check()) return std::nullopt;
    return time();
}

bool TimeField::parses(const QString& text) const { return parseTime(text).has_value(); }

QString TimeField::problem(const QString& text) const { return invalidTimeMessage(caption(), text); }

}  // namespace veltran::ui
