/*
 * Plays the operator's side of the dialogs: calls append to one shared message list, and those
 * that need a reply then take the oldest entry from the queue of their own kind. Recording comes
 * first, so an unscripted request still appears in the list beside the failure it raises. The
 * queues are separate, so the order of scripted answers matters within one kind but not between
 * kinds.
 */
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace veltran::test {

// Keeps the order of arrival. count() takes the size of this list, so it builds a new one per
// call.
QStringList ScriptedDialogs::texts(DialogKind kind) const {
    QStringList out;
    for (const DialogMessage& message : messages_) {
        if (message.kind == kind) out << message.text;
    }
    return out;
}

bool ScriptedDialogs::allAnswersUsed() const {
    return questions_.isEmpty() && texts_.isEmpty() && openFiles_.isEmpty() && saveFiles_.isEmpty();
}

void ScriptedDialogs::information(const QString& text, const QString& title) {
    messages_ << DialogMessage{DialogKind::Information, text, title};
}

void ScriptedDialogs::warning(const QString& text, const QString& title) {
    messages_ << DialogMessage{DialogKind::Warning, text, title};
}

void ScriptedDialogs::error(const QString& text, const QString& title) {
    messages_ << DialogMessage{DialogKind::Error, text, title};
}

bool ScriptedDialogs::question(const QString& text, const QString& title) {
    messages_ << DialogMessage{DialogKind::Question, text, title};
    if (questions_.isEmpty()) {
        // ADD_FAILURE marks the test as failed but lets it run on, so a reply must still be
        // returned.
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return false;
    }
    return questions_.dequeue();
}

std::optional<QString> ScriptedDialogs::textInput(const QString& title, const QString& prompt, const QString&, bool) {
    messages_ << DialogMessage{DialogKind::TextInput, prompt, title};
    if (texts_.isEmpty()) {
        ADD_FAILURE() << "unscripted text input: " << prompt.toStdString();
        // The same value a test queues with answerText(std::nullopt) to script a cancelled input.
        return std::nullopt;
    }
    return texts_.dequeue();
}

QString ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString&) {
    messages_ << DialogMessage{DialogKind::OpenFile, filter, title};
    if (openFiles_.isEmpty()) {
        ADD_FAILURE() << "unscripted file choice: " << title.toStdString();
        return {};
    }
    return openFiles_.dequeue();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& filter, const QString&) {
    messages_ << DialogMessage{DialogKind::SaveFile, filter, title};
    if (saveFiles_.isEmpty()) {
        ADD_FAILURE() << "unscripted file choice: " << title.toStdString();
        return {};
    }
    return saveFiles_.dequeue();
}

}  // namespace veltran::test
