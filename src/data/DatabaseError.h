#pragma once

#include "messages/ExplainedError.h"

namespace koru::data {

// The error that carries the clerk's message and the driver's or the system's own text.
using ExplainedError = messages::ExplainedError;

// A failure of the database: connecting, running a statement, reading a result.
class DatabaseError : public ExplainedError {
public:
    using ExplainedError::ExplainedError;
    // Name of the error class shown by the fatal start-up report.
    static constexpr const char* className() { return "EDatabaseError"; }
};

}  // namespace koru::data
