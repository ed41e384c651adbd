// Error raised by the data layer when the database refuses a statement or a
// connection. Screens let it reach the command boundary, where its message is
// shown to the operator and the program goes on.
#pragma once

#include <QString>
#include <stdexcept>

namespace veltran {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& nativeCode = {})
        : std::runtime_error(message.toStdString()), message_(message), nativeCode_(nativeCode) {}

    const QString& message() const { return message_; }
    // The SQL code the engine reported ("-902", "-607", ...), empty when unknown.
    const QString& nativeCode() const { return nativeCode_; }

private:
    QString message_;
    QString nativeCode_;
};

// Errors of a concurrent writer: lock or update conflict, deadlock, duplicate
// key. A writer that gets one retries with a fresh read.
inline bool isConcurrencyConflict(const DbError& error) {
    const QString& code = error.nativeCode();
    if (code == QLatin1String("-913") || code == QLatin1String("-901") || code == QLatin1String("-803") ||
        code == QLatin1String("-615")) {
        return true;
    }
    const QString text = error.message().toLower();
    return text.contains(QLatin1String("deadlock")) || text.contains(QLatin1String("lock conflict")) ||
           text.contains(QLatin1String("concurrent update")) ||
           text.contains(QLatin1String("violation of primary or unique key"));
}

}  // namespace veltran
