/*
 * Builds the member panel from labels and writes the given values into them. The constructor
 * creates the labels and the layouts once; afterwards the show methods only replace texts and the
 * picture. They are independent of each other: showRow() leaves the rights, balance and days-left
 * labels as they are, so these keep the figures of an earlier member until the caller sets them
 * again. The only state besides the labels is photoPath_, the file of the photograph now on
 * display.
 */
#include "access/screens/monitorpanelview.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/core/format.h"

namespace veltran::access {

namespace {

constexpr int kPhotoWidth = 150;
constexpr int kPhotoHeight = 180;

// A pointSize of 0 keeps the size of the default font. The text can be selected with the mouse, so
// the operator can copy a name or a figure.
QLabel* valueLabel(QWidget* parent, int pointSize = 0, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (pointSize > 0 || bold) {
        QFont font = label->font();
        if (pointSize > 0) font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
    }
    return label;
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

MonitorPanelView::MonitorPanelView(QWidget* parent) : QWidget(parent) {
    photo_ = new QLabel(this);
    // The fixed size keeps the panel from jumping between members with and without a photograph,
    // and showPhoto() scales to it.
    photo_->setFixedSize(kPhotoWidth, kPhotoHeight);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::StyledPanel);

    name_ = valueLabel(this, 20, true);
    time_ = valueLabel(this, 12, true);
    date_ = valueLabel(this, 12, true);
    verdict_ = valueLabel(this, 14, true);
    verdict_->setStyleSheet(QStringLiteral("color: red;"));
    // A long verdict wraps to further lines instead of forcing the panel wider.
    verdict_->setWordWrap(true);
    membershipType_ = valueLabel(this, 11);
    programme_ = valueLabel(this, 11);

    // The inner layouts are made without a parent; they get their owner when they are added to the
    // outer layout at the end. The labels belong to the panel or to the group box from the start.
    auto* when = new QHBoxLayout;
    when->addWidget(time_);
    when->addSpacing(12);
    when->addWidget(date_);
    when->addStretch(1);
    auto* kind = new QHBoxLayout;
    kind->addWidget(membershipType_);
    kind->addSpacing(12);
    kind->addWidget(programme_);
    kind->addStretch(1);
    auto* row = new QVBoxLayout;
    row->addWidget(name_);
    row->addLayout(when);
    row->addWidget(verdict_);
    row->addLayout(kind);
    row->addStretch(1);

    auto* rights = new QGroupBox(QStringLiteral(" Üyelik Hakkı"), this);
    rightsTotal_ = valueLabel(rights, 14, true);
    rightsUsed_ = valueLabel(rights, 14, true);
    rightsRemaining_ = valueLabel(rights, 14, true);
    auto* figures = new QGridLayout(rights);
    figures->addWidget(new QLabel(QStringLiteral("Toplam"), rights), 0, 0);
    figures->addWidget(rightsTotal_, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Kullanılan"), rights), 1, 0);
    figures->addWidget(rightsUsed_, 1, 1);
    figures->addWidget(new QLabel(QStringLiteral("Kalan"), rights), 2, 0);
    figures->addWidget(rightsRemaining_, 2, 1);

    endDate_ = valueLabel(this, 12, true);
    balance_ = valueLabel(this, 12, true);
    daysLeft_ = valueLabel(this, 12, true);
    daysLeft_->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto* validity = new QGridLayout;
    validity->addWidget(captionLabel(QStringLiteral(" Bitiş Tarihi"), this), 0, 0);
    validity->addWidget(endDate_, 0, 1);
    validity->addWidget(captionLabel(QStringLiteral(" Kalan Bakiye"), this), 1, 0);
    validity->addWidget(balance_, 1, 1);
    // The days-left text has no caption and spans both columns.
    validity->addWidget(daysLeft_, 2, 0, 1, 2);
    // The empty row below takes up the spare height, so the three lines stay together at the top.
    validity->setRowStretch(3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(photo_);
    // Only this column stretches: extra width goes to the name and the verdict.
    layout->addLayout(row, 1);
    layout->addWidget(rights);
    layout->addLayout(validity);
}

// `row` and `member` are tested separately. A movement without a member still shows its own
// columns and only the end date is blank; a null `row` blanks the row's labels, while the end date
// and the photograph still follow the other two arguments.
void MonitorPanelView::showRow(const MonitorRow* row, const std::optional<PanelMember>& member,
                               const QString& photoPath) {
    name_->setText(row ? row->name : QString());
    time_->setText(row ? ui::formatTime(row->time) : QString());
    date_->setText(row ? ui::formatDate(row->date) : QString());
    verdict_->setText(row ? row->verdict : QString());
    membershipType_->setText(row ? row->membershipType : QString());
    programme_->setText(row ? row->programme : QString());
    endDate_->setText(member ? ui::formatDate(member->endDate) : QString());
    showPhoto(photoPath);
}

void MonitorPanelView::showRights(const RightsFigures& figures) {
    rightsTotal_->setText(figures.total);
    rightsUsed_->setText(figures.used);
    rightsRemaining_->setText(figures.remaining);
}

void MonitorPanelView::showBalance(double balance) { balance_->setText(balanceText(balance)); }

void MonitorPanelView::showDaysLeft(const std::optional<QString>& text) {
    if (text) daysLeft_->setText(*text);
}

void MonitorPanelView::showPhoto(const QString& path) {
    // Path and picture are cleared first, so each early return below leaves no photograph of the
    // previous member behind.
    photoPath_.clear();
    photo_->clear();
    if (path.isEmpty()) return;
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a photograph taken with a turned camera
    // stands upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A file that is no readable picture is shown as no photograph.
    if (image.isNull()) return;
    // Scaled to fit inside the label without distortion: a picture of 600 by 800 is limited by its
    // height (180 / 800 = 0.225) and becomes 135 by 180.
    photo_->setPixmap(QPixmap::fromImage(
        image.scaled(photo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Set only after the picture was read, so a non-empty photoPath() means that a photograph is
    // shown.
    photoPath_ = path;
}

}  // namespace veltran::access
