/*
 * Starts the program: the main window, its about box and then the data module are created in that
 * order, and a database error while the data module starts ends start-up with the fatal report.
 * runProgram keeps the wait display installed for the whole run and shows the main window
 * maximised. It runs the optional callback once the event loop has started and tears the program
 * down after the loop returns.
 */
#include "Startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <utility>

#include "AboutBox.h"
#include "ErrorDisplay.h"
#include "MainWindow.h"
#include "WaitWindow.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"

namespace koru::shell {

// Teardown order: report windows, about box, any subwindow still listed after closing, the data
// module, then the main window.
Program::~Program() {
    // Report windows hold queries on the data module's connection: they go first.
    if (Form_Principal) Form_Principal->workspace()->closeAllSubWindows();
    AboutBox.reset();
    if (Form_Principal) {
        const auto windows = Form_Principal->workspace()->subWindowList();
        qDeleteAll(windows);
    }
    DM.reset();
    Form_Principal.reset();
}

QString fatalErrorText(const QString& className, const QString& message) {
    return QStringLiteral("Exception %1 in module %2: %3")
        .arg(className, applicationTitle(), message);
}

void showFatalError(const QString& className, const QString& message, const QString& detail) {
    showFatal(fatalErrorText(className, message), detail);
}

std::unique_ptr<Program> startProgram(ReportEntries reports) {
    auto program = std::make_unique<Program>();
    program->Form_Principal = std::make_unique<TForm_Principal>(std::move(reports));
    program->AboutBox = std::make_unique<TAboutBox>(program->Form_Principal.get());
    program->Form_Principal->setAboutBox(program->AboutBox.get());
    try {
        program->DM = std::make_unique<data::TDM>(
            [](const data::DatabaseError& e) { showError(e.message(), e.detail()); });
    } catch (const data::DatabaseError& e) {
        showFatalError(QString::fromLatin1(data::DatabaseError::className()), e.message(),
                       e.detail());
        return nullptr;
    }
    return program;
}

int runProgram(QApplication& app, ReportEntries reports,
               const std::function<void(Program&)>& running) {
    // From the first connection on, a slow server is waited for in view of the user.
    WaitWindow wait;
    // Clears the wait display on every way out, including the early return when start-up fails.
    struct Installed {
        explicit Installed(data::WaitDisplay* display) { data::setWaitDisplay(display); }
        ~Installed() { data::setWaitDisplay(nullptr); }
    } installed(&wait);
    std::unique_ptr<Program> program = startProgram(std::move(reports));
    if (!program) return 1;
    program->Form_Principal->showMaximized();
    // A zero timeout runs the callback once, after app.exec has started the event loop.
    if (running) QTimer::singleShot(0, &app, [&] { running(*program); });
    app.exec();
    program.reset();
    return 0;
}

}  // namespace koru::shell
