// The error of the report module: a layout that cannot be read, an
// expression that cannot be understood, a file that cannot be written, a
// parameter with an unusable value. Its message is Turkish and meant for the
// operator or the club's layout editor.
#pragma once

#include <QString>
#include <stdexcept>

namespace veltran::reports {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace veltran::reports
