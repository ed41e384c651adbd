// Helpers for the tests of the shell's windows: a club database with its
// settings and run state (ShellFixture), scripted dialogs, a fixed clock, and
// a way to act on a modal window once it has opened.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/clock.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/scripteddialogs.h"

namespace veltran::test {

struct ScreenFixture : ShellFixture {
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2024, 3, 15), QTime(9, 30))};

    void addTerminal(int key, const QString& marker) {
        exec(db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD, PORTNO) VALUES (?, ?, ?)",
             {key, marker, QStringLiteral("Parmak İzi Okuyucu")});
    }
};

// Runs `act` on the modal window of type T as soon as it is the active modal
// window. When none turns up within five seconds the test fails and every
// modal window is hidden, which ends its exec() and keeps the test from hanging.
template <class T>
void whenModal(std::function<void(T*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act), started, timeoutMs] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "modal window not active";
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

// Types `text` key by key (QTest::keyClicks knows only ASCII letters).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

inline bool showActive(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace veltran::test
