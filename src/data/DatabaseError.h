#pragma once

#include <QString>
#include <stdexcept>

namespace koru::data {

// A failure reported by the driver or the server. Carries the driver's own message so that
// the application's error display can show it as it stands.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
    // Name of the error class shown by the fatal start-up report.
    static constexpr const char* className() { return "EDatabaseError"; }

private:
    QString message_;
};

}  // namespace koru::data
