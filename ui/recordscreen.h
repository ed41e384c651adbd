// The record screen: one RecordSet shown in bound fields, with a toolbar of
// move, new, save, delete and close commands, and optionally a list of all
// rows below the fields.
//
// A concrete screen creates its fields inside fieldsArea(), binds them to
// columns and configures captions and messages; the commands, the checks,
// the messages and the database work are done here. Moving to another row
// or starting a new one first saves what the operator typed (as a data-entry
// form does); a value that is refused keeps the operator on the row with
// everything typed. Database errors are caught at the command and shown with
// Dialogs::error.
#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "ui/core/recordset.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolBar;
class QVBoxLayout;

namespace veltran {
class Dialogs;
}

namespace veltran::ui {

class DateField;
class FocusNextOnEnter;
class QueryGrid;
class TimeField;

inline const QString kDefinitionSavedMessage = QStringLiteral("Bilgileri Kayıt Edildi");
inline const QString kInformationSavedMessage = QStringLiteral("Bilgiler Kayıt Edildi");
inline const QString kDeleteQuestion = QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");

enum class RecordCommand { First, Previous, Next, Last, New, Save, Remove, Close };

struct RecordCaptions {
    QString first = QStringLiteral("İlk Kayıt");
    QString previous = QStringLiteral("Önceki Kayıt");
    QString next = QStringLiteral("Sonraki Kayıt");
    QString last = QStringLiteral("Son Kayıt");
    QString newRecord = QStringLiteral("Yeni Kayıt");
    QString save = QStringLiteral("Kaydet");
    QString remove = QStringLiteral("Sil");
    QString close = QStringLiteral("Çıkış");
};

enum class OpenAt { First, Last };

struct RecordScreenOptions {
    QString title;
    QString toolbarTitle;                                   // e.g. "İşlem Çubuğu"
    RecordCaptions captions;
    std::optional<QString> saveMessage = kDefinitionSavedMessage;  // empty optional: no message
    QString deleteQuestion = kDeleteQuestion;
    OpenAt openAt = OpenAt::First;
    bool newWhenEmpty = true;                               // an empty table starts a new row on opening
};

// Cuts every connection from the screen's child widgets to `screen`. A screen
// calls it first thing in its destructor: its members are destroyed before
// QWidget's destructor deletes the fields, and a field that still has the
// focus then reports editingFinished to handlers that read those members.
void detachChildSignals(QObject& screen);

class RecordScreen : public QDialog {
    Q_OBJECT
public:
    RecordScreen(QSqlDatabase db, RecordSetConfig config, Dialogs& dialogs, RecordScreenOptions options = {},
                 QWidget* parent = nullptr);
    ~RecordScreen() override;

    RecordSet& records() { return records_; }
    Dialogs& dialogs() { return dialogs_; }
    const RecordScreenOptions& options() const { return options_; }
    // The screen's fields go here; it has no layout until the screen sets one.
    QWidget* fieldsArea() const { return fields_; }
    QToolBar* toolBar() const { return toolBar_; }
    QAction* action(RecordCommand command) const;
    FocusNextOnEnter* focusNext() const { return focusNext_; }

    // Field bindings; `caption` names the field in messages. A line edit may
    // show numbers with an amount pattern of ui/core/format.h.
    void bind(const QString& column, QLineEdit* edit, const QString& caption, const QString& amountPattern = {});
    void bind(const QString& column, QComboBox* combo, const QString& caption);
    // Stores "True"/"False" (1/0 in an integer column).
    void bind(const QString& column, QCheckBox* box, const QString& caption);
    void bind(const QString& column, DateField* field, const QString& caption);
    void bind(const QString& column, TimeField* field, const QString& caption);
    void bind(const QString& column, QPlainTextEdit* edit, const QString& caption);
    void bind(const QString& column, QSpinBox* box, const QString& caption);
    void bind(const QString& column, QDoubleSpinBox* box, const QString& caption);
    // A picture column shown in `label`; changed with loadPicture()/clearPicture().
    void bindPicture(const QString& column, QLabel* label, const QString& caption);
    // Shows the key (on a new row the key it would get); never typed.
    void showKey(QLineEdit* edit);
    void showKey(QLabel* label);
    // A list of the rows under the fields: clicking a line makes that row
    // current; saves and deletes refresh it. Its key field must be the key
    // column. A grid without a parent is placed under the fields.
    void linkList(QueryGrid* grid);

    // Screen-specific checks or rewriting before a save (e.g. hashing a
    // password); a message refuses the save.
    void setBeforeSave(std::function<std::optional<QString>(RecordSet&)> hook) { beforeSave_ = std::move(hook); }
    // Defaults of a new row, after the configured ones.
    void setAfterNew(std::function<void(RecordSet&)> hook) { afterNew_ = std::move(hook); }
    // After another row (or a new one) became current and is shown.
    void setCurrentChanged(std::function<void(RecordSet&)> hook) { currentChanged_ = std::move(hook); }

    // Loads the table and makes the opening row current; runs by itself when
    // the screen is first shown. False when the database refused.
    bool start();
    // Runs a command as its toolbar button does. False when it did not do its work.
    bool run(RecordCommand command);

    // Asks for a picture file ("Resim Seç") and puts it into the column (the
    // row goes into edit; saved with the row). With `storeAs` ("BMP", "PNG")
    // the picture is stored in that format, otherwise as the file's bytes.
    bool loadPicture(const QString& column, const QString& filter, const QString& title = QStringLiteral("Resim Seç"),
                     const char* storeAs = nullptr);
    void clearPicture(const QString& column);

    // Puts what the operator changed into the record set; false when a field
    // refused its value (told through Dialogs).
    bool collect();
    // Shows the record set's current values in the fields.
    void display();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Binding;
    void addBinding(Binding binding);
    void ensureRow();
    bool guarded(const std::function<bool()>& command);
    QAction* addCommand(const QString& caption, RecordCommand command);
    bool leaveRow();
    bool saveRow(bool showMessage);
    bool move(RecordCommand command);
    bool moveToKey(int key);
    bool newRow();
    bool removeRow();
    void rowChanged();
    void refreshList();
    void focusColumn(const QString& column);
    void showPicture(QLabel* label, const QVariant& bytes);

    RecordSet records_;
    Dialogs& dialogs_;
    RecordScreenOptions options_;
    QToolBar* toolBar_;
    QWidget* fields_;
    QVBoxLayout* layout_;
    FocusNextOnEnter* focusNext_;
    QMap<RecordCommand, QAction*> actions_;
    std::vector<Binding> bindings_;
    QMap<QString, QLabel*> pictures_;
    QList<QLineEdit*> keyEdits_;
    QList<QLabel*> keyLabels_;
    QueryGrid* list_ = nullptr;
    std::function<std::optional<QString>(RecordSet&)> beforeSave_;
    std::function<void(RecordSet&)> afterNew_;
    std::function<void(RecordSet&)> currentChanged_;
    int operatorEdits_ = 0;   // changes the operator made since the row became current
    bool started_ = false;
    bool syncingList_ = false;
};

}  // namespace veltran::ui
