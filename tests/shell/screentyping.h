// What an operator does on a record screen, for the shell's screen tests:
// typing into a box key by key, choosing from a list, clicking a command.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "ui/recordscreen.h"

namespace veltran::test {

// Replaces the text of `edit` as typed (QTest::keyClicks knows only ASCII letters).
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

// Chooses the entry `text` as the operator does from the drop-down list.
inline void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks the toolbar button of a command.
inline void click(ui::RecordScreen& screen, ui::RecordCommand command) {
    QWidget* button = screen.toolBar()->widgetForAction(screen.action(command));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void open(ui::RecordScreen& screen) {
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
}

// The captions of the toolbar commands, in order.
inline QStringList commandCaptions(const ui::RecordScreen& screen) {
    QStringList captions;
    for (QAction* action : screen.toolBar()->actions()) {
        if (!action->isSeparator()) captions << action->text();
    }
    return captions;
}

// A small picture file of `size` in the given format ("JPG", "BMP").
inline QString writePicture(const QString& path, const char* format, QSize size = QSize(8, 6)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

inline QImage imageOf(const QVariant& bytes) { return QImage::fromData(bytes.toByteArray()); }

}  // namespace veltran::test
