#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace koru::shell {

// The application title: the program file's name, as the platform's default title is.
QString applicationTitle();

// The application's error display: a message box with an error icon and an OK button,
// titled with the application title, showing the error's message. Every error that
// escapes an event handler ends up here. The detail (the driver's or the system's own
// text, for the IT staff) sits below the message, behind the box's details button.
void showError(const QString& message, const QString& detail = {});

// A plain message box (the application title, the text, an OK button) for the messages
// with which a window refuses an input.
void showMessage(const QString& text);

// The platform's fatal error report, shown when start-up cannot go on: a task-modal box
// with an error icon titled "Application Error".
void showFatal(const QString& text, const QString& detail = {});

// Test seam: while a recorder is set, the two displays above call it instead of opening a
// modal box. Pass an empty function to show real boxes again.
enum class MessageKind { Error, Message, Fatal };
using MessageRecorder = std::function<void(MessageKind, const QString&)>;
void setMessageRecorder(MessageRecorder recorder);
// The detail of the last error or fatal report shown (empty when it had none), for tests
// that record the boxes.
QString lastErrorDetail();

// Shows an error that escaped a handler: the message and detail of an explained error (the
// database, the file system), the error's own text otherwise.
void showException(const std::exception& error);

// Runs an event handler, showing whatever it throws in the error display.
void runHandler(const std::function<void()>& handler);

}  // namespace koru::shell
