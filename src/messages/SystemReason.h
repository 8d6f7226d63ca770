#pragma once

#include <QString>

namespace koru::messages {

// The reason of a system error (an errno value), in Portuguese and lower case, to follow a
// colon in the messages about files: "não há espaço livre no disco". An error without a
// wording of its own keeps the system's text.
QString systemReason(int error);

// The same for the system's text of the reason, as a file device reports it ("No space left
// on device", "Permission denied"): the reason in Portuguese when the text is one of those
// worded above, the text itself otherwise.
QString systemReason(const QString& systemText);

// The system's own text for an errno value, in English whatever the environment's language,
// as the IT staff search for it: the detail below a message.
QString systemText(int error);

}  // namespace koru::messages
