// The detail rows of a filled report as an Excel worksheet, through libxlsxwriter.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <xlsxwriter.h>

#include "reports/error.h"
#include "reports/export.h"
#include "reports/values.h"

namespace veltran::reports {

namespace {

// Excel forbids []:*?/\ in sheet names and allows 31 characters.
QString sheetName(const QString& title) {
    // Forbidden characters become blanks before the cut to 31. The second trim removes a blank
    // that the replacement or the cut left at an end. A title with nothing usable in it falls back
    // to a fixed name, since a sheet name may not be empty.
    QString name = title.trimmed();
    for (const QChar c : QStringLiteral("[]:*?/\\")) name.replace(c, QLatin1Char(' '));
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Rapor") : name;
}

// The Excel number format of a layout format.
QByteArray excelFormat(const QString& format) {
    // An empty result tells write() to leave the column without a number format.
    if (format.isEmpty() || isDateFormat(format)) return {};
    const bool decimals = format.contains(QLatin1String("0.00")) || format.contains(QLatin1String("0,00"))
                          || format.contains(QLatin1String("#.##")) || format.contains(QLatin1String("#,##"));
    // In the file, Excel's format codes use a comma for thousands and a point for decimals
    // whatever the user's language. "0.00 TL" becomes #,##0.00 "TL", where the quotes make TL
    // plain text.
    QByteArray out = decimals ? QByteArray("#,##0.00") : QByteArray("#,##0");
    if (format.contains(QLatin1String("TL"))) out += " \"TL\"";
    return out;
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Owns the libxlsxwriter book from construction to close. Call write() once and then close(),
// which produces the file and reports errors; the sheet and format pointers belong to the book and
// are not freed here.
class Workbook {
public:
    explicit Workbook(const QString& file) : file_(file) {
        const QByteArray path = QFile::encodeName(file);
        book_ = workbook_new(path.constData());
        if (!book_) throw failed();
    }
    // Reached with an open book only when close() was not, for instance after write() threw. The
    // call frees the book; its error is dropped, as a destructor must not throw.
    ~Workbook() {
        if (book_) workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void write(const RenderedReport& report) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, sheetName(report.title).toUtf8().constData());
        if (!sheet) throw failed();
        lxw_format* bold = workbook_add_format(book_);
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book_);
        format_set_num_format(date, "dd.mm.yyyy");
        const ReportTable& table = report.table;
        // One entry for each layout format, nullptr included, so that the index stays equal to the
        // column number.
        QList<lxw_format*> numberFormats;
        for (const QString& f : table.formats) {
            const QByteArray excel = excelFormat(f);
            lxw_format* format = nullptr;
            if (!excel.isEmpty()) {
                format = workbook_add_format(book_);
                format_set_num_format(format, excel.constData());
            }
            numberFormats << format;
        }
        QList<qsizetype> widths;
        // Widths are in characters: at least 8, at most 60, with 2 added for space. A date of 10
        // gives 12, a text of 3 stays at 8 and one of 80 stops at 60. The list grows up to the
        // column asked for.
        auto widen = [&](qsizetype column, qsizetype length) {
            while (widths.size() <= column) widths << 8;
            widths[column] = std::max(widths.at(column), std::min<qsizetype>(length + 2, 60));
        };
        lxw_row_t row = 0;
        // Without captions the data starts in row 0, otherwise in row 1.
        if (!table.captions.isEmpty()) {
            for (qsizetype c = 0; c < table.captions.size(); ++c) {
                worksheet_write_string(sheet, row, column(c), table.captions.at(c).toUtf8().constData(), bold);
                widen(c, table.captions.at(c).size());
            }
            ++row;
        }
        for (const QVariantList& values : table.rows) {
            for (qsizetype c = 0; c < values.size(); ++c) {
                const QVariant& v = values.at(c);
                // The cell stays empty, but c still advances, so later values keep their columns.
                if (isNull(v)) continue;
                // Only a plain QDate becomes a real Excel date; a QDateTime goes to the text
                // branch below.
                if (v.typeId() == QMetaType::QDate) {
                    const QDate d = v.toDate();
                    lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, column(c), &when, date);
                    widen(c, 10);
                } else if (isNumber(v)) {
                    // A row may have more values than the layout has formats; the extra columns
                    // get none.
                    lxw_format* format = c < numberFormats.size() ? numberFormats.at(c) : nullptr;
                    worksheet_write_number(sheet, row, column(c), v.toDouble(), format);
                    // The cell holds the raw number, so the width is measured on the text it has
                    // in the report's own format.
                    widen(c, displayValue(v, c < table.formats.size() ? table.formats.at(c) : QString()).size());
                } else {
                    const QString text = displayValue(v);
                    worksheet_write_string(sheet, row, column(c), text.toUtf8().constData(), nullptr);
                    widen(c, text.size());
                }
            }
            ++row;
        }
        for (qsizetype c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet, column(c), column(c), static_cast<double>(widths.at(c)), nullptr);
    }

    void close() {
        const lxw_error error = workbook_close(book_);
        // workbook_close frees the book even when it fails. Clearing the pointer before the throw
        // keeps the destructor from closing it twice.
        book_ = nullptr;
        if (error != LXW_NO_ERROR) throw failed();
    }

private:
    static lxw_col_t column(qsizetype c) { return static_cast<lxw_col_t>(c); }
    ReportError failed() const {
        return ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(file_)));
    }

    QString file_;
    lxw_workbook* book_ = nullptr;
};

}  // namespace

bool exportXlsx(const RenderedReport& report, const QString& file) {
    if (report.isEmpty()) return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    Workbook book(file);
    book.write(report);
    // Closed explicitly, so that a failed write reaches the caller as a ReportError.
    book.close();
    return true;
}

}  // namespace veltran::reports
