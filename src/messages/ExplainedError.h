#pragma once

#include <QString>
#include <stdexcept>

namespace koru::messages {

// A failure reported by the driver, the server or the system, told twice: the message says
// in the clerk's words what happened and what to do; the detail keeps the driver's or the
// system's own text for the IT staff.
class ExplainedError : public std::runtime_error {
public:
    explicit ExplainedError(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail) {}
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

}  // namespace koru::messages
