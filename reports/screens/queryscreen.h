// The pattern every report query screen follows: a few captioned fields
// (texts, pick lists, from/to ranges, dates, times, a choice) on the tab
// "Sorgu Ekranı", the order choice "Sıralama Şekli", and the commands
// "Rapor Al" and "Vazgeç" / "Çıkış". "Rapor Al" reads the fields into the
// filter of a print (a bad value is told and nothing runs), runs the print,
// hands pages to the viewer and closes the screen; an empty result shows
// nothing and the screen closes all the same. The screens of
// reportscreens.h are configurations of this class.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <optional>

#include "reports/layoutstore.h"
#include "reports/reportjob.h"
#include "reports/screens/preview.h"
#include "ui/core/columnvalue.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veltran {
class Clock;
class Dialogs;
struct RunState;
}  // namespace veltran

namespace veltran::reports {

// A member chosen in the member search: its NOT1, ADI and SOYADI.
struct ChosenMember {
    QString memberNo;
    QString firstName;
    QString lastName;
};

// Opens the member search ("Kayıt Arama İşlemleri"); empty when nothing was chosen.
using MemberSearch = std::function<std::optional<ChosenMember>(QWidget* parent)>;

// What the report screens use while the program runs.
struct ReportScreenParts {
    QSqlDatabase db;
    LayoutStore store;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
    ReportViewer viewer = {};          // empty: the preview window
    MemberSearch memberSearch = {};    // empty: "Ekle" of "Üye Raporları" stays disabled
};

class QueryScreen;

// Reads the fields of a screen for its filter. The first bad value is told
// to the operator (with the field's caption), gets the focus and makes
// every later read empty; ok() then says that nothing may run.
class FieldReader {
public:
    explicit FieldReader(QueryScreen& screen);

    // The typed or picked text, trimmed, checked against the field's column.
    QString text(const QString& caption, int index = 0);
    // A whole number; empty when the field is empty.
    std::optional<int> integer(const QString& caption, int index = 0);
    std::optional<QDate> date(const QString& caption, int index = 0);
    std::optional<QTime> time(const QString& caption, int index = 0);
    bool ok() const { return ok_; }

private:
    QString raw(const QString& caption, int index) const;
    void refuse(const QString& caption, int index, const QString& message);

    QueryScreen& screen_;
    bool ok_ = true;
};

class QueryScreen : public QDialog {
    Q_OBJECT
public:
    // Builds the print's job from the fields; empty when a field was refused.
    // May throw ReportError (told as a warning).
    using JobBuilder = std::function<std::optional<ReportJob>(FieldReader& reader)>;

    QueryScreen(ReportScreenParts parts, const QString& caption, const QString& closeCaption, bool onTab,
                QWidget* parent = nullptr);

    // --- building ---------------------------------------------------------
    // A text whose value goes to `table`.`column` (its type checks the typed text).
    QLineEdit* addText(const QString& caption, const char* table, const char* column);
    // An editable pick list with an empty entry and the values of `valuesSql`. Throws DbError.
    QComboBox* addPickList(const QString& caption, const QString& valuesSql, const char* table, const char* column);
    // From / to ranges.
    void addTextRange(const QString& caption, const char* table, const char* column);
    void addPickRange(const QString& caption, const QString& valuesSql, const char* table, const char* column);
    void addDateRange(const QString& caption, const QDate& from = {}, const QDate& to = {});
    void addTimeRange(const QString& caption, const QTime& from = {}, const QTime& to = {});
    // A fixed choice of texts.
    QComboBox* addChoice(const QString& caption, const QStringList& items, int current);
    // Puts `widget` at the end of the row of `caption` (a button beside a field).
    void addToRow(const QString& caption, QWidget* widget, bool isField);
    // "Sıralama Şekli".
    void addOrder(const QStringList& choices, int preselected);
    void setJobBuilder(JobBuilder builder) { builder_ = std::move(builder); }

    // --- reading ----------------------------------------------------------
    // The field of a caption; `index` 1 is the "to" end of a range or the second field of a row.
    QWidget* field(const QString& caption, int index = 0) const;
    // The captions of the rows, in order.
    const QStringList& captions() const { return captions_; }
    QStringList orderChoices() const;
    // The chosen order (its index in the choices), -1 without an order choice.
    int order() const;
    QPushButton* button(const QString& caption) const;
    ui::ColumnType columnType(QWidget* field) const { return types_.value(field); }

    const ReportScreenParts& parts() const { return parts_; }
    // The context a print of this screen runs in: the club chosen now, the clock's time.
    ReportContext context() const;

    // "Rapor Al".
    void runReport();

private:
    int rowOf(const QString& caption);
    void addField(const QString& caption, QWidget* widget, const ui::ColumnType& type);

    ReportScreenParts parts_;
    JobBuilder builder_;
    QGridLayout* grid_;
    QVBoxLayout* page_;
    QButtonGroup* order_ = nullptr;
    QStringList captions_;
    QHash<QString, QList<QWidget*>> fields_;
    QHash<QString, int> nextColumn_;
    QHash<QWidget*, ui::ColumnType> types_;
    QList<QPushButton*> buttons_;
};

// The type of a column of the program's table layout (for the fields' checks).
ui::ColumnType layoutColumnType(const char* table, const char* column);

}  // namespace veltran::reports
