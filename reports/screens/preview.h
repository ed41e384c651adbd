// The preview of a filled report: its pages with the page and zoom commands
// of ReportView, "Yazdır" (the print dialog, then the pages on the printer),
// "Dışa Aktar" (PDF, PNG, JPEG, XLSX or HTML through reports/export.h, the
// file chosen through Dialogs) and "Kapat".
#pragma once

#include <QDialog>
#include <functional>

#include "reports/rendered.h"

class QMenu;
class QPrinter;
class QPushButton;

namespace veltran {
class Dialogs;
}

namespace veltran::reports {

class ReportView;

// Shows a filled report that has pages. The query screens call it after
// "Rapor Al"; tests replace it to look at what would have been shown.
using ReportViewer = std::function<void(const RenderedReport& report, QWidget* parent)>;

// Sets up `printer` with the operator (the print dialog); false when cancelled.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

enum class ExportFormat { Pdf, Png, Jpeg, Xlsx, Html };

// Gives `printer` the report's sheet size without margins, so that the
// print dialog offers the right paper.
void preparePrinter(const RenderedReport& report, QPrinter& printer);

// Prints the pages of `report` (the range chosen on the printer, or every
// page) on `printer`. Throws ReportError when the printer cannot be started.
void printReport(const RenderedReport& report, QPrinter& printer);

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const RenderedReport& report, Dialogs& dialogs, QWidget* parent = nullptr);

    ReportView* view() const { return view_; }
    QMenu* exportMenu() const { return exportMenu_; }
    // "Yazdır", "Dışa Aktar" or "Kapat".
    QPushButton* button(const QString& caption) const;

    // The print dialog by default.
    void setPrinterChooser(PrinterChooser chooser) { chooser_ = std::move(chooser); }

    // "Yazdır".
    void print();
    // "Dışa Aktar": asks for the file and writes it; false when cancelled or refused.
    bool exportAs(ExportFormat format);

private:
    RenderedReport report_;
    Dialogs& dialogs_;
    ReportView* view_;
    QMenu* exportMenu_;
    QList<QPushButton*> buttons_;
    PrinterChooser chooser_;
};

// Shows `report` in a modal preview window. A report without pages prints
// nothing and is not shown: false.
bool showPreview(const RenderedReport& report, Dialogs& dialogs, QWidget* parent);

// The program's viewer: the modal preview window.
ReportViewer previewViewer(Dialogs& dialogs);

}  // namespace veltran::reports
