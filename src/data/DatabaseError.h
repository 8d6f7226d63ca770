#pragma once

#include <QString>
#include <stdexcept>

namespace koru::data {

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

// A failure of the database: connecting, running a statement, reading a result.
class DatabaseError : public ExplainedError {
public:
    using ExplainedError::ExplainedError;
    // Name of the error class shown by the fatal start-up report.
    static constexpr const char* className() { return "EDatabaseError"; }
};

}  // namespace koru::data
