/*
 * Ties widgets to the columns of a record set and carries data both ways: display() fills the
 * widgets and remembers what they then hold, and collect() writes back only what differs from
 * that. Toolbar commands enter through run(), list clicks through moveToKey(), and both pass
 * through guarded(), which turns exceptions into a dialog and false. Leaving a row goes through
 * leaveRow(), which keeps, drops or saves it, and a change of row ends in rowChanged(). Two pieces
 * of shared state steer this: operatorEdits_ tells a touched new row from an untouched one, and
 * syncingList_ mutes the list while code moves its selection.
 */
#include "ui/recordscreen.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "ui/core/format.h"
#include "ui/datefield.h"
#include "ui/focusnext.h"
#include "ui/grid.h"

namespace veltran::ui {

// One field tied to one column, with the widget's type hidden behind three functions. The column
// name is kept in upper case, the form used for lookups here. The widget is not owned. The
// snapshot is what current() returned when the field was last shown or collected, so it compares
// widget content with widget content, not with the stored value.
struct RecordScreen::Binding {
    QString column;
    QWidget* widget = nullptr;
    std::function<void(const QVariant&)> show;
    std::function<QVariant()> current;               // the widget's content, to see whether it changed
    std::function<std::optional<QVariant>()> read;   // the value to store; empty when refused (already told)
    QVariant snapshot;
};

namespace {

// Covers both an invalid variant, as a map lookup returns for a missing column, and a variant that
// has a type but no value.
bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

// A number as an operator types it: "12,5", "1500".
QString plainNumber(double value) {
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(value, 'f', 6);
    // Strips zeros only while a decimal point is present, so whole numbers keep theirs: 12.5 goes
    // "12.500000", "12.5", "12,5", and 1500 goes "1500.000000", "1500.", "1500".
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The column's type picks the format, not the type of the variant. Null gives empty text in all
// cases, so an empty number does not appear as 0. The amount pattern matters only for Number
// columns.
QString textFor(const ColumnType& type, const QVariant& value, const QString& amountPattern) {
    if (isNull(value)) return QString();
    switch (type.kind) {
        case ColumnKind::Integer: return QString::number(value.toLongLong());
        case ColumnKind::Number:
            return amountPattern.isEmpty() ? plainNumber(value.toDouble()) : formatAmount(value.toDouble(), amountPattern);
        case ColumnKind::Date: return formatDate(value.toDate());
        case ColumnKind::Time: return formatTime(value.toTime());
        case ColumnKind::Timestamp: return formatDateTime(value.toDateTime());
        default: return value.toString();
    }
}

}  // namespace

// Builds the toolbar and the empty field area but reads no rows; that waits for start(), so a
// screen can bind its fields first. The options parameter is moved into options_ before toolBar_
// is made, which is why the title is read from the member; this relies on options_ being declared
// ahead of toolBar_.
RecordScreen::RecordScreen(QSqlDatabase db, RecordSetConfig config, Dialogs& dialogs, RecordScreenOptions options,
                           QWidget* parent)
    : QDialog(parent),
      records_(std::move(db), std::move(config)),
      dialogs_(dialogs),
      options_(std::move(options)),
      toolBar_(new QToolBar(options_.toolbarTitle, this)),
      fields_(new QWidget(this)),
      layout_(new QVBoxLayout(this)) {
    setWindowTitle(options_.title);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setMovable(false);
    const RecordCaptions& c = options_.captions;
    addCommand(c.first, RecordCommand::First);
    addCommand(c.previous, RecordCommand::Previous);
    addCommand(c.next, RecordCommand::Next);
    addCommand(c.last, RecordCommand::Last);
    toolBar_->addSeparator();
    addCommand(c.newRecord, RecordCommand::New);
    addCommand(c.save, RecordCommand::Save);
    addCommand(c.remove, RecordCommand::Remove);
    toolBar_->addSeparator();
    addCommand(c.close, RecordCommand::Close);

    layout_->addWidget(toolBar_);
    layout_->addWidget(fields_);
    focusNext_ = installFocusNextOnEnter(this);
}

void detachChildSignals(QObject& screen) {
    const QList<QObject*> children = screen.findChildren<QObject*>();
    // The search for children is recursive, so nested fields are covered too. Lambdas connected
    // with the screen as context object count as connections to it and are cut as well, while
    // connections between two children stay.
    for (QObject* child : children) QObject::disconnect(child, nullptr, &screen, nullptr);
}

RecordScreen::~RecordScreen() { detachChildSignals(*this); }

QAction* RecordScreen::addCommand(const QString& caption, RecordCommand command) {
    QAction* action = toolBar_->addAction(caption);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_.insert(command, action);
    return action;
}

QAction* RecordScreen::action(RecordCommand command) const { return actions_.value(command); }

void RecordScreen::addBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

// The typed text is passed on as a string; this binding does no conversion or check of its own, so
// read() never refuses.
void RecordScreen::bind(const QString& column, QLineEdit* edit, const QString& caption, const QString& amountPattern) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = edit,
        .show = [this, column, edit, amountPattern](const QVariant& value) {
            // The column type is looked up at each call rather than once at binding, because
            // fields may be bound before start() has loaded the record set.
            edit->setText(textFor(records_.columnType(column), value, amountPattern));
        },
        .current = [edit] { return QVariant(edit->text()); },
        .read = [edit]() -> std::optional<QVariant> { return QVariant(edit->text()); },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, QComboBox* combo, const QString& caption) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = combo,
        .show = [combo](const QVariant& value) {
            const QString text = isNull(value) ? QString() : value.toString();
            // A text that is not in the list gives index -1, which leaves a fixed combo blank. The
            // snapshot is taken after this, so that blank counts as unchanged and the stored text
            // survives unless the operator picks something. In an editable combo the text is set
            // after the index, since changing the index replaces the edit text.
            combo->setCurrentIndex(combo->findText(text));
            if (combo->isEditable()) combo->setEditText(text);
        },
        .current = [combo] { return QVariant(combo->currentText()); },
        .read = [combo]() -> std::optional<QVariant> { return QVariant(combo->currentText()); },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, QCheckBox* box, const QString& caption) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = box,
        .show = [this, column, box](const QVariant& value) {
            // In an integer column any non-zero value is checked. Elsewhere only the exact text
            // "True" is, so null, an empty text or "true" shows unchecked.
            if (records_.columnType(column).kind == ColumnKind::Integer) box->setChecked(!isNull(value) && value.toInt() != 0);
            else box->setChecked(value.toString() == QLatin1String("True"));
        },
        .current = [box] { return QVariant(box->isChecked()); },
        .read = [this, column, box]() -> std::optional<QVariant> {
            if (records_.columnType(column).kind == ColumnKind::Integer) return QVariant(box->isChecked() ? 1 : 0);
            return QVariant(box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, DateField* field, const QString& caption) {
    records_.setCaption(column, caption);
    field->setCaption(caption);
    field->setDialogs(&dialogs_);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = field,
        .show = [field](const QVariant& value) {
            // The value's own type decides, since a date may arrive as a date, a timestamp or
            // text. Text that parses is shown in the standard format; text that does not is shown
            // unaltered, so the operator sees what is stored.
            if (value.metaType().id() == QMetaType::QDate) field->setDate(value.toDate());
            else if (value.metaType().id() == QMetaType::QDateTime) field->setDate(value.toDateTime().date());
            else if (isNull(value)) field->setDate(QDate());
            else field->setText(parseDate(value.toString()) ? formatDate(*parseDate(value.toString())) : value.toString());
        },
        .current = [field] { return QVariant(field->text()); },
        .read = [this, column, field]() -> std::optional<QVariant> {
            // An empty optional means the field refused its content and stops collect(). That
            // differs from an optional holding an invalid date, which is an accepted value.
            const std::optional<QDate> date = field->readForSave();
            if (!date) return std::nullopt;
            const ColumnKind kind = records_.columnType(column).kind;
            if (kind == ColumnKind::Text) return QVariant(formatDate(*date));
            // A date entered for a timestamp column is stored as midnight of that day. An invalid
            // date skips this branch and is passed on as a date.
            if (kind == ColumnKind::Timestamp && date->isValid()) return QVariant(QDateTime(*date, QTime(0, 0)));
            return QVariant(*date);
        },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, TimeField* field, const QString& caption) {
    records_.setCaption(column, caption);
    field->setCaption(caption);
    field->setDialogs(&dialogs_);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = field,
        .show = [field](const QVariant& value) {
            // Works like the date field: a time value directly, null as an empty time, and text
            // parsed where possible and otherwise shown as stored.
            if (value.metaType().id() == QMetaType::QTime) field->setTime(value.toTime());
            else if (isNull(value)) field->setTime(QTime());
            else field->setText(parseTime(value.toString()) ? formatTime(*parseTime(value.toString())) : value.toString());
        },
        .current = [field] { return QVariant(field->text()); },
        .read = [this, column, field]() -> std::optional<QVariant> {
            const std::optional<QTime> time = field->readForSave();
            if (!time) return std::nullopt;
            if (records_.columnType(column).kind == ColumnKind::Text) return QVariant(formatTime(*time));
            return QVariant(*time);
        },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, QPlainTextEdit* edit, const QString& caption) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = edit,
        .show = [edit](const QVariant& value) { edit->setPlainText(isNull(value) ? QString() : value.toString()); },
        .current = [edit] { return QVariant(edit->toPlainText()); },
        .read = [edit]() -> std::optional<QVariant> { return QVariant(edit->toPlainText()); },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, QSpinBox* box, const QString& caption) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = box,
        .show = [box](const QVariant& value) { box->setValue(isNull(value) ? 0 : value.toInt()); },
        .current = [box] { return QVariant(box->value()); },
        .read = [box]() -> std::optional<QVariant> { return QVariant(box->value()); },
        .snapshot = {},
    });
}

void RecordScreen::bind(const QString& column, QDoubleSpinBox* box, const QString& caption) {
    records_.setCaption(column, caption);
    addBinding(Binding{
        .column = column.toUpper(),
        .widget = box,
        .show = [box](const QVariant& value) { box->setValue(isNull(value) ? 0.0 : value.toDouble()); },
        .current = [box] { return QVariant(box->value()); },
        .read = [box]() -> std::optional<QVariant> { return QVariant(box->value()); },
        .snapshot = {},
    });
}

// Pictures are kept apart from bindings_, so collect() does not look at them; loadPicture() and
// clearPicture() write to the record set themselves.
void RecordScreen::bindPicture(const QString& column, QLabel* label, const QString& caption) {
    records_.setCaption(column, caption);
    label->setAlignment(Qt::AlignCenter);
    pictures_.insert(column.toUpper(), label);
}

void RecordScreen::showKey(QLineEdit* edit) {
    edit->setReadOnly(true);
    // Keeps clicks and the Tab key from landing on a field that cannot be edited.
    edit->setFocusPolicy(Qt::NoFocus);
    keyEdits_ << edit;
}

void RecordScreen::showKey(QLabel* label) { keyLabels_ << label; }

void RecordScreen::linkList(QueryGrid* grid) {
    list_ = grid;
    grid->setKeyField(records_.config().keyColumn);
    grid->setDialogs(&dialogs_);
    if (!grid->parentWidget()) layout_->addWidget(grid, 1);
    connect(grid, &QueryGrid::currentKeyChanged, this, [this](const QVariant& key) {
        // Selection changes made by this class while refreshing or syncing must not be taken for
        // clicks, or showing a row would start another move.
        if (syncingList_ || !key.isValid() || key.isNull()) return;
        const int target = key.toInt();
        // This signal does not come through run(), so it needs its own guard against database
        // errors.
        guarded([this, target] { return moveToKey(target); });
    });
}

void RecordScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) start();
}

bool RecordScreen::start() {
    if (started_) return true;
    // Set before the work begins, so a hook that runs a command during loading does not start the
    // screen a second time.
    started_ = true;
    return guarded([this] {
        records_.load();
        if (options_.openAt == OpenAt::Last) records_.last();
        if (records_.isEmpty() && options_.newWhenEmpty) {
            records_.startNew();
            if (afterNew_) afterNew_(records_);
        }
        // The list is refilled first because rowChanged() then selects the current key in it.
        refreshList();
        rowChanged();
        return true;
    });
}

// The one place where exceptions from commands become messages. A false result therefore means
// either that the command declined or that it threw, and in both cases the operator has normally
// been told by the code that failed.
bool RecordScreen::guarded(const std::function<bool()>& command) {
    try {
        return command();
    } catch (const DbError& error) {
        // The row stays as it is, with what was typed; the operator may try again.
        dialogs_.error(error.message());
    } catch (const std::exception& error) {
        dialogs_.error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool RecordScreen::run(RecordCommand command) {
    // A command may be run before the screen is shown; the table is then loaded first, and a
    // failed load ends the command.
    if (!started_ && !start()) return false;
    return guarded([this, command] {
        switch (command) {
            case RecordCommand::First:
            case RecordCommand::Previous:
            case RecordCommand::Next:
            case RecordCommand::Last: return move(command);
            case RecordCommand::New: return newRow();
            case RecordCommand::Save: return saveRow(true);
            case RecordCommand::Remove: return removeRow();
            // Closing does not go through leaveRow(), so nothing is collected or saved here.
            case RecordCommand::Close: reject(); return true;
        }
        return false;
    });
}

// Must come before a setValue() on behalf of the operator. It does nothing when a row is being
// edited or inserted, or when a stored row is current; otherwise it starts a new row with its
// defaults.
void RecordScreen::ensureRow() {
    if (records_.state() != RecordState::Browse || records_.currentKey()) return;
    // Typing into a screen without a row starts one.
    records_.startNew();
    if (afterNew_) afterNew_(records_);
}

// Stops at the first refused field. Fields before it are already in the record set with their
// snapshots moved on, so calling this again neither writes nor counts them twice.
bool RecordScreen::collect() {
    for (Binding& binding : bindings_) {
        if (records_.isLoaded() && !records_.hasColumn(binding.column)) continue;
        const QVariant now = binding.current();
        // Skipping untouched fields also protects precision: 12.3456789 is shown as "12,345679",
        // and without this test merely leaving the row would store the rounded number.
        if (now == binding.snapshot) continue;
        const std::optional<QVariant> value = binding.read();
        if (!value) return false;
        // Comes after the read, so a refused value does not start a new row.
        ensureRow();
        records_.setValue(binding.column, *value);
        // Updated only once setValue() has returned; if that throws, the field still counts as
        // changed and is tried again next time.
        binding.snapshot = now;
        ++operatorEdits_;
    }
    return true;
}

// Overwrites whatever the fields hold, so typed changes must be collected beforehand if they are
// to be kept.
void RecordScreen::display() {
    const QVariantMap& values = records_.values();
    for (Binding& binding : bindings_) {
        // A field whose column is absent from the loaded set is disabled, and collect() skips it
        // by the same test.
        binding.widget->setEnabled(!records_.isLoaded() || records_.hasColumn(binding.column));
        binding.show(values.value(binding.column));
        // Read back from the widget after showing, so rounding, clamping and reformatting are not
        // mistaken for edits.
        binding.snapshot = binding.current();
    }
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) showPicture(it.value(), values.value(it.key()));
    const QVariant key = records_.shownKey();
    const QString keyText = isNull(key) ? QString() : QString::number(key.toLongLong());
    for (QLineEdit* edit : std::as_const(keyEdits_)) edit->setText(keyText);
    for (QLabel* label : std::as_const(keyLabels_)) label->setText(keyText);
    operatorEdits_ = 0;
}

// The order matters: the fields are filled first, then the list follows with its signal muted, and
// the screen's hook runs last so that it finds the row already shown. Without a current key the
// list selection is left alone.
void RecordScreen::rowChanged() {
    display();
    if (list_) {
        syncingList_ = true;
        if (const std::optional<int> key = records_.currentKey()) list_->selectKey(*key);
        syncingList_ = false;
    }
    if (currentChanged_) currentChanged_(records_);
}

void RecordScreen::refreshList() {
    if (!list_) return;
    syncingList_ = true;
    try {
        list_->refresh();
    } catch (...) {
        // Without this reset a failed refresh would leave the list muted and later clicks on it
        // would be ignored.
        syncingList_ = false;
        throw;
    }
    syncingList_ = false;
}

// The name is put in upper case to match the bindings. If no field is bound to the column, focus
// stays where it is.
void RecordScreen::focusColumn(const QString& column) {
    const QString name = column.toUpper();
    for (const Binding& binding : bindings_) {
        if (binding.column == name) {
            binding.widget->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(binding.widget)) edit->selectAll();
            return;
        }
    }
}

// Called before another row becomes current; false means the caller must stay. Collecting comes
// first because typing alone does not alter the record set's state, so an edited row could still
// look like one in Browse.
bool RecordScreen::leaveRow() {
    if (!collect()) return false;
    if (records_.state() == RecordState::Browse) return true;
    // A new row the operator has not touched is dropped, not saved.
    if (records_.state() == RecordState::Insert && operatorEdits_ == 0) {
        records_.cancel();
        return true;
    }
    // Saves without the success message. saveRow() collects again, which finds nothing new because
    // the snapshots are up to date.
    return saveRow(false);
}

bool RecordScreen::saveRow(bool showMessage) {
    if (!collect()) return false;
    // Runs after collecting, so the hook sees the typed values and can still alter them before
    // they are stored. It is called even when there turns out to be no row to save.
    if (beforeSave_) {
        if (const std::optional<QString> refusal = beforeSave_(records_)) {
            dialogs_.warning(*refusal);
            return false;
        }
    }
    if (records_.state() == RecordState::Browse && !records_.currentKey()) return false;  // nothing shown, nothing typed
    const SaveResult result = records_.save();
    if (!result) {
        dialogs_.warning(result.message);
        // Takes the operator to the field that caused the refusal; the fields are not redrawn, so
        // the typed text remains.
        focusColumn(result.column);
        return false;
    }
    // The list must contain a newly saved row before rowChanged() can select it. Redrawing also
    // resets the edit count for the saved row.
    refreshList();
    rowChanged();
    if (showMessage && options_.saveMessage) dialogs_.information(*options_.saveMessage);
    return true;
}

bool RecordScreen::move(RecordCommand command) {
    if (!leaveRow()) return false;
    bool moved = false;
    switch (command) {
        case RecordCommand::First: moved = records_.first(); break;
        case RecordCommand::Previous: moved = records_.previous(); break;
        case RecordCommand::Next: moved = records_.next(); break;
        case RecordCommand::Last: moved = records_.last(); break;
        default: break;
    }
    // Redraws even when there was nowhere to go: Next on an untouched new row may have dropped
    // that row, and the fields must show what is current now. The result still reports whether a
    // move took place.
    rowChanged();
    return moved;
}

bool RecordScreen::moveToKey(int key) {
    // Selecting the row that is already current does nothing, so text typed but not yet collected
    // stays in the fields. While the row is being edited or inserted this shortcut does not apply.
    if (records_.currentKey() == key && records_.state() == RecordState::Browse) return true;
    // The move is tried only if the row could be left; a refused save and a key that cannot be
    // reached end the same way.
    if (!leaveRow() || !records_.moveTo(key)) {
        // The list goes back to the row the screen still shows.
        if (list_) {
            syncingList_ = true;
            if (const std::optional<int> current = records_.currentKey()) list_->selectKey(*current);
            syncingList_ = false;
        }
        return false;
    }
    rowChanged();
    return true;
}

bool RecordScreen::newRow() {
    if (!leaveRow()) return false;
    records_.startNew();
    if (afterNew_) afterNew_(records_);
    rowChanged();
    for (const Binding& binding : bindings_) {
        // Focus goes to the first usable field in binding order. This follows rowChanged() because
        // display() decides which fields are enabled.
        if (binding.widget->isEnabled() && binding.widget->focusPolicy() != Qt::NoFocus) {
            binding.widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return true;
}

// Needs either a new row or a stored one with a key. Typed changes are not collected, since the
// row is going away, and the question comes before anything is touched.
bool RecordScreen::removeRow() {
    if (records_.state() != RecordState::Insert && !records_.currentKey()) return false;
    if (!dialogs_.question(options_.deleteQuestion)) return false;
    records_.remove();
    refreshList();
    rowChanged();
    return true;
}

bool RecordScreen::loadPicture(const QString& column, const QString& filter, const QString& title, const char* storeAs) {
    return guarded([&] {
        const QString path = dialogs_.openFile(title, filter);
        // An empty path means the file dialog was cancelled, so there is no message.
        if (path.isEmpty()) return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            dialogs_.warning(QStringLiteral("\"%1\" dosyası açılamadı.").arg(path));
            return false;
        }
        QByteArray bytes = file.readAll();
        QImage image;
        // The file is decoded even when its bytes are stored unchanged, so a file that is not a
        // picture is turned down before the row is touched.
        if (!image.loadFromData(bytes)) {
            dialogs_.warning(QStringLiteral("\"%1\" dosyası resim olarak okunamadı.").arg(path));
            return false;
        }
        if (storeAs) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, storeAs);
            bytes = buffer.data();
        }
        ensureRow();
        records_.setValue(column, bytes);
        // Counted by hand because pictures bypass collect(). Without it a new row with only a
        // picture would look untouched and be dropped by leaveRow().
        ++operatorEdits_;
        if (QLabel* label = pictures_.value(column.toUpper())) showPicture(label, bytes);
        return true;
    });
}

void RecordScreen::clearPicture(const QString& column) {
    guarded([&] {
        ensureRow();
        // A null that still carries the byte array type, so the column is emptied rather than
        // given an empty picture.
        records_.setValue(column, QVariant(QMetaType(QMetaType::QByteArray)));
        ++operatorEdits_;
        if (QLabel* label = pictures_.value(column.toUpper())) showPicture(label, QVariant());
        return true;
    });
}

void RecordScreen::showPicture(QLabel* label, const QVariant& bytes) {
    QPixmap pixmap;
    // Null and undecodable bytes both leave the label blank, without a message.
    if (isNull(bytes) || !pixmap.loadFromData(bytes.toByteArray())) {
        label->clear();
        return;
    }
    // A label that has no real size yet gets the picture unscaled. Otherwise it is fitted with its
    // proportions kept, so 800 by 600 in a 200 by 200 label becomes 200 by 150, and smaller
    // pictures are enlarged. The size is taken at this moment; a later resize does not rescale it.
    if (label->width() > 1 && label->height() > 1)
        pixmap = pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(pixmap);
}

}  // namespace veltran::ui
