/*
 * Shows a filled report one page at a time and keeps page number, scale and button states in step.
 * PageCanvas reads the report, page and scale from the view whenever it sizes itself or paints, so
 * a change reaches the screen through updateSize() or update(). New reports and zoom commands pass
 * through applyZoom(), page commands through setPage(), and updateState() then refreshes the label
 * and buttons after a page or report change.
 */
#include "reports/screens/reportview.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace veltran::reports {

namespace {

constexpr int kMargin = 12;          // pixels of grey around the page
constexpr double kZoomStep = 1.25;
constexpr double kMinScale = 0.5;    // pixels per millimetre
constexpr double kMaxScale = 20.0;

// The captions double as lookup keys: button() compares a button's text with them, so that text
// must not change after addButton().
const QString kFirst = QStringLiteral("İlk Sayfa");
const QString kPrevious = QStringLiteral("Önceki Sayfa");
const QString kNext = QStringLiteral("Sonraki Sayfa");
const QString kLast = QStringLiteral("Son Sayfa");
const QString kZoomIn = QStringLiteral("Yakınlaştır");
const QString kZoomOut = QStringLiteral("Uzaklaştır");
const QString kFitWidth = QStringLiteral("Sayfa Genişliği");
const QString kFitPage = QStringLiteral("Tüm Sayfa");

}  // namespace

// Paints the current page of the view's report at the view's scale.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(const ReportView* view) : view_(view) {
        // With this attribute Qt does not clear the background, so paintEvent() has to fill the
        // whole widget first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Each side is rounded by itself: 210 x 297 mm at scale 3.0 gives 630 x 891 pixels.
    QSize pagePixels() const {
        const QSizeF mm = view_->report().pageSize;
        return {static_cast<int>(std::lround(mm.width() * view_->scale())),
                static_cast<int>(std::lround(mm.height() * view_->scale()))};
    }

    void updateSize() {
        const QSize page = pagePixels();
        setFixedSize(page.width() + 2 * kMargin, page.height() + 2 * kMargin);
        // setFixedSize() brings no repaint when the size stays the same, as with a new report on
        // the same paper at the same scale.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (view_->pageCount() == 0) return;
        const QSize page = pagePixels();
        const QRectF sheet(kMargin, kMargin, page.width(), page.height());
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(sheet, Qt::white);
        view_->report().render(painter, view_->currentPage(), sheet);
    }

private:
    const ReportView* view_;
};

ReportView::ReportView(QWidget* parent)
    : QWidget(parent),
      scroll_(new QScrollArea),
      canvas_(new PageCanvas(this)),
      pageLabel_(new QLabel),
      empty_(new QLabel(QStringLiteral("Gösterilecek sayfa yok."))) {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    auto* zoomBar = new QHBoxLayout;
    zoomBar->setContentsMargins(0, 0, 0, 0);
    bars_ = new QBoxLayout(QBoxLayout::LeftToRight);
    bars_->setContentsMargins(0, 0, 0, 0);
    bars_->addLayout(bar);
    bars_->addLayout(zoomBar);
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    addButton(kFirst, &ReportView::firstPage)->setIcon(icon(QStyle::SP_MediaSkipBackward));
    addButton(kPrevious, &ReportView::previousPage)->setIcon(icon(QStyle::SP_MediaSeekBackward));
    addButton(kNext, &ReportView::nextPage)->setIcon(icon(QStyle::SP_MediaSeekForward));
    addButton(kLast, &ReportView::lastPage)->setIcon(icon(QStyle::SP_MediaSkipForward));
    // At this point buttons_ holds just the four page commands; the zoom buttons are added later
    // and go to the second bar.
    for (QToolButton* b : buttons_) bar->addWidget(b);
    pageLabel_->setMinimumWidth(110);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel_);
    bar->addSpacing(12);
    for (auto [caption, slot] : {std::pair{kZoomIn, &ReportView::zoomIn}, std::pair{kZoomOut, &ReportView::zoomOut},
                                 std::pair{kFitWidth, &ReportView::fitWidth}, std::pair{kFitPage, &ReportView::fitPage}})
        zoomBar->addWidget(addButton(caption, slot));
    zoomBar->addStretch();

    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->installEventFilter(this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bars_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(empty_, 1);

    const auto shortcut = [this](const QKeySequence& keys, void (ReportView::*slot)()) {
        auto* s = new QShortcut(keys, this, this, slot);
        // The keys work while the focus is in this view or a child of it, so two views in one
        // window do not compete for them.
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), &ReportView::nextPage);
    shortcut(QKeySequence(Qt::Key_PageUp), &ReportView::previousPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportView::firstPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), &ReportView::lastPage);
    shortcut(QKeySequence::ZoomIn, &ReportView::zoomIn);
    shortcut(QKeySequence::ZoomOut, &ReportView::zoomOut);
    updateState();
}

QToolButton* ReportView::addButton(const QString& caption, void (ReportView::*slot)()) {
    auto* b = new QToolButton;
    b->setText(caption);
    b->setToolTip(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, slot);
    buttons_ << b;
    return b;
}

void ReportView::setCompact(bool compact) {
    bars_->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (const QString& caption : {kFirst, kPrevious, kNext, kLast})
        button(caption)->setToolButtonStyle(compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

// Returns null for an unknown caption. updateState() and setCompact() use the result unchecked, so
// the buttons they name must exist before either runs.
QToolButton* ReportView::button(const QString& caption) const {
    for (QToolButton* b : buttons_) {
        if (b->text() == caption) return b;
    }
    return nullptr;
}

void ReportView::setReport(const RenderedReport& report) {
    report_ = report;
    // Index 4 becomes 1 when the new report has two pages, and 0 when it has none; the inner max
    // keeps the upper bound from being -1.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    applyZoom();
    updateState();
    // Emitted even when the index is unchanged, because the page behind it is new; setPage() emits
    // only when the index changes.
    emit pageChanged(page_);
}

void ReportView::setPage(int page) {
    // The clamp lets callers pass page_ - 1 on the first page, or pageCount() - 1 of an empty
    // report; both give 0.
    const int target = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (target == page_) return;
    page_ = target;
    scroll_->verticalScrollBar()->setValue(0);
    canvas_->update();
    updateState();
    emit pageChanged(page_);
}

// Steps start from the current scale, fitted or not: 3.0 becomes 3.75. Switching to Fixed stops a
// later resize from undoing the step.
void ReportView::zoomIn() {
    zoom_ = Zoom::Fixed;
    scale_ = std::min(kMaxScale, scale_ * kZoomStep);
    applyZoom();
}

void ReportView::zoomOut() {
    zoom_ = Zoom::Fixed;
    scale_ = std::max(kMinScale, scale_ / kZoomStep);
    applyZoom();
}

void ReportView::fitWidth() {
    zoom_ = Zoom::FitWidth;
    applyZoom();
}

void ReportView::fitPage() {
    zoom_ = Zoom::FitPage;
    applyZoom();
}

// Turns the zoom mode into scale_. With 630 x 594 pixels of room and a 210 x 297 mm page, FitWidth
// gives 3.0 and FitPage the smaller of 3.0 and 2.0. A fixed zoom, or a page without a size, keeps
// the scale and just resizes the canvas.
void ReportView::applyZoom() {
    const QSizeF page = report_.pageSize;
    if (zoom_ != Zoom::Fixed && page.width() > 0 && page.height() > 0) {
        // Room inside the scroll area, leaving space for a vertical scroll bar
        // so that the fitted width does not change when one appears.
        const int frame = 2 * scroll_->frameWidth();
        const double width = scroll_->width() - frame - scroll_->verticalScrollBar()->sizeHint().width() - 2 * kMargin;
        const double height = scroll_->height() - frame - 2 * kMargin;
        double fitted = width / page.width();
        if (zoom_ == Zoom::FitPage) fitted = std::min(fitted, height / page.height());
        // A very small window can make the room negative; the clamp then gives kMinScale.
        scale_ = std::clamp(fitted, kMinScale, kMaxScale);
    }
    canvas_->updateSize();
}

bool ReportView::eventFilter(QObject* watched, QEvent* event) {
    // A fitted zoom follows the size of the scroll area.
    if (watched == scroll_ && event->type() == QEvent::Resize && zoom_ != Zoom::Fixed) applyZoom();
    return QWidget::eventFilter(watched, event);
}

QString ReportView::pageText() const {
    return pageCount() == 0 ? QStringLiteral("Sayfa 0 / 0")
                            : QStringLiteral("Sayfa %1 / %2").arg(page_ + 1).arg(pageCount());
}

void ReportView::updateState() {
    const bool havePages = pageCount() > 0;
    scroll_->setVisible(havePages);
    empty_->setVisible(!havePages);
    pageLabel_->setText(pageText());
    button(kFirst)->setEnabled(page_ > 0);
    button(kPrevious)->setEnabled(page_ > 0);
    // Without pages page_ is 0 and 1 < 0 fails, so the forward commands are disabled as well as
    // the backward ones.
    button(kNext)->setEnabled(page_ + 1 < pageCount());
    button(kLast)->setEnabled(page_ + 1 < pageCount());
    for (const QString& caption : {kZoomIn, kZoomOut, kFitWidth, kFitPage}) button(caption)->setEnabled(havePages);
}

}  // namespace veltran::reports
