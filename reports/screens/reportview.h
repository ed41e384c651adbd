// The pages of a filled report on screen: one page at a time in a scroll
// area, with the page commands ("İlk Sayfa" ... "Son Sayfa", "Sayfa n / m")
// and the zoom commands ("Yakınlaştır", "Uzaklaştır", "Sayfa Genişliği",
// "Tüm Sayfa"). The preview window and the layout designer both show
// their pages through it.
#pragma once

#include <QWidget>

#include "reports/rendered.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace veltran::reports {

class PageCanvas;

class ReportView : public QWidget {
    Q_OBJECT
public:
    enum class Zoom { Fixed, FitWidth, FitPage };

    explicit ReportView(QWidget* parent = nullptr);

    // Shows `report`; the current page stays where it was when the new report still has it.
    void setReport(const RenderedReport& report);
    const RenderedReport& report() const { return report_; }

    int pageCount() const { return static_cast<int>(report_.pageCount()); }
    int currentPage() const { return page_; }  // 0-based; 0 for a report without pages
    void setPage(int page);
    void firstPage() { setPage(0); }
    void previousPage() { setPage(page_ - 1); }
    void nextPage() { setPage(page_ + 1); }
    void lastPage() { setPage(pageCount() - 1); }

    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    Zoom zoomMode() const { return zoom_; }
    // Screen pixels per millimetre of the page.
    double scale() const { return scale_; }

    // "Sayfa 2 / 5".
    QString pageText() const;
    QLabel* pageLabel() const { return pageLabel_; }
    // Page commands as icons (with their captions as tool tips) and the zoom
    // commands on a second row, for a view beside other content.
    void setCompact(bool compact);
    // A command button by its caption (tests and keyboard shortcuts).
    QToolButton* button(const QString& caption) const;

signals:
    void pageChanged(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& caption, void (ReportView::*slot)());
    void applyZoom();
    void updateState();

    RenderedReport report_;
    int page_ = 0;
    Zoom zoom_ = Zoom::FitWidth;
    double scale_ = 3.0;
    QBoxLayout* bars_ = nullptr;
    QScrollArea* scroll_;
    PageCanvas* canvas_;
    QLabel* pageLabel_;
    QLabel* empty_;
    QList<QToolButton*> buttons_;
};

}  // namespace veltran::reports
