// Entry boxes for a date ("dd.mm.yyyy") and a time of day ("hh:nn:ss").
// Empty is allowed and means no value. An impossible value (31.02.2026,
// 25:00:00) is never taken silently: leaving the box with it, or reading it
// for saving, tells the operator through Dialogs and puts the focus back.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <optional>

namespace veltran {
class Dialogs;
}

namespace veltran::ui {

class CheckedField : public QLineEdit {
    Q_OBJECT
public:
    // The field's caption names it in the message.
    void setCaption(const QString& caption) { caption_ = caption; }
    const QString& caption() const { return caption_; }
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    // True when the box is empty or holds a possible value.
    bool isAcceptable() const;
    // Like isAcceptable(), but a bad value is reported and the focus put back.
    bool check();

protected:
    CheckedField(Dialogs* dialogs, const QString& placeholder, QWidget* parent);
    virtual bool parses(const QString& text) const = 0;
    virtual QString problem(const QString& text) const = 0;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void complainIfBad();

    Dialogs* dialogs_;
    QString caption_;
    bool complaining_ = false;
};

class DateField : public CheckedField {
    Q_OBJECT
public:
    explicit DateField(Dialogs* dialogs, QWidget* parent = nullptr);

    // A null date empties the box.
    void setDate(const QDate& date);
    // The date in the box; null when empty or impossible.
    QDate date() const;
    // For saving: a null date when empty, the date when possible, and an
    // empty optional (after telling the operator) when impossible.
    std::optional<QDate> readForSave();

protected:
    bool parses(const QString& text) const override;
    QString problem(const QString& text) const override;
};

class TimeField : public CheckedField {
    Q_OBJECT
public:
    explicit TimeField(Dialogs* dialogs, QWidget* parent = nullptr);

    void setTime(const QTime& time);
    QTime time() const;
    std::optional<QTime> readForSave();

protected:
    bool parses(const QString& text) const override;
    QString problem(const QString& text) const override;
};

}  // namespace veltran::ui
