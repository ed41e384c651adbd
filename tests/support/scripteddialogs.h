// A Dialogs stand-in for tests: answers questions, text inputs and file
// choices from queues filled by the test, and records every message with
// its kind and text. A question, input or file choice without a queued
// answer fails the test (and is answered No / cancelled).
#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/dialogs.h"

namespace veltran::test {

enum class DialogKind { Information, Warning, Error, Question, TextInput, OpenFile, SaveFile };

struct DialogMessage {
    DialogKind kind;
    QString text;   // message or question text; the prompt of a text input; the filter of a file choice
    QString title;
};

class ScriptedDialogs : public Dialogs {
public:
    void answerQuestion(bool yes) { questions_.enqueue(yes); }
    void answerText(std::optional<QString> text) { texts_.enqueue(std::move(text)); }
    void answerOpenFile(const QString& path) { openFiles_.enqueue(path); }
    void answerSaveFile(const QString& path) { saveFiles_.enqueue(path); }

    const QList<DialogMessage>& messages() const { return messages_; }
    // Texts of the messages of one kind, in order.
    QStringList texts(DialogKind kind) const;
    qsizetype count(DialogKind kind) const { return texts(kind).size(); }
    // The last message; a default one (Information, empty) when there is none.
    DialogMessage last() const { return messages_.isEmpty() ? DialogMessage{DialogKind::Information, {}, {}} : messages_.last(); }
    void clear() { messages_.clear(); }
    // True when every queued answer was used.
    bool allAnswersUsed() const;

    void information(const QString& text, const QString& title = {}) override;
    void warning(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {},
                                     bool password = false) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder = {}) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggested = {}) override;

private:
    QList<DialogMessage> messages_;
    QQueue<bool> questions_;
    QQueue<std::optional<QString>> texts_;
    QQueue<QString> openFiles_;
    QQueue<QString> saveFiles_;
};

}  // namespace veltran::test
