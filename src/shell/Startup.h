#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ReportEntry.h"

class QApplication;

namespace koru::data {
class TDM;
}

namespace koru::shell {

class TForm_Principal;
class TAboutBox;

// What start-up creates, in creation order; destroyed report windows first, then the about
// box and the data module (closing both connections), then the main window.
struct Program {
    std::unique_ptr<TForm_Principal> Form_Principal;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<data::TDM> DM;
    ~Program();
};

// The platform's fatal error report: a box titled "Application Error" naming the error's
// class and message. Tests record it through the message recorder (as an error).
void showFatalError(const QString& className, const QString& message,
                    const QString& detail = {});
QString fatalErrorText(const QString& className, const QString& message);

// Creates the main window (offering the given report windows), the about box (hidden) and
// the data module, in that order. Returns null after the fatal report when the data module
// cannot be created.
std::unique_ptr<Program> startProgram(ReportEntries reports);

// The whole life of the program on an existing application object: start-up, the main
// window maximised, the message loop until the main window is closed, the end. Returns the
// exit code: 0 after a normal end, 1 when start-up failed. `running`, when given, is called
// once the main window is shown (tests use it to drive and close the window).
int runProgram(QApplication& app, ReportEntries reports,
               const std::function<void(Program&)>& running = {});

}  // namespace koru::shell
