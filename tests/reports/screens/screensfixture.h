// The report windows on the report tests' club database: scripted dialogs,
// a fixed clock, the run state, and a viewer that keeps what it was shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/clock.h"
#include "data/runstate.h"
#include "reports/screens/queryscreen.h"
#include "tests/reports/reportsfixture.h"
#include "tests/support/scripteddialogs.h"

namespace veltran::test {

struct ReportScreensFixture : ReportsFixture {
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2026, 2, 14), QTime(10, 0))};
    RunState state;
    QList<reports::RenderedReport> shown;   // what the viewer was given

    reports::ReportScreenParts parts() {
        return {db.main(), store, state, dialogs, clock,
                [this](const reports::RenderedReport& report, QWidget*) { shown << report; }, {}};
    }

    // Every text of every page the viewer got, one per line.
    QString shownText() const {
        QStringList lines;
        for (const reports::RenderedReport& report : shown) {
            for (qsizetype page = 0; page < report.pageCount(); ++page) lines << report.pageTexts(page);
        }
        return lines.join(QLatin1Char('\n'));
    }
};

// Puts `text` into the field of a query screen (a text box or a pick list).
inline void setField(reports::QueryScreen& screen, const QString& caption, int index, const QString& text) {
    QWidget* field = screen.field(caption, index);
    ASSERT_NE(field, nullptr) << caption.toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            const int at = combo->findText(text);
            ASSERT_GE(at, 0) << text.toStdString();
            combo->setCurrentIndex(at);
        }
    }
}

inline QString fieldText(const reports::QueryScreen& screen, const QString& caption, int index = 0) {
    QWidget* field = screen.field(caption, index);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    return QStringLiteral("<yok>");
}

// Runs `act` on the modal window of type T once it is open; hides every
// modal window when none turns up in time, so that the test cannot hang.
template <class T>
void whenModal(std::function<void(T*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act), started, timeoutMs] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(window);
            return;
        }
        if (started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " opened";
            while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
        }
    });
    timer->start(10);
}

}  // namespace veltran::test
