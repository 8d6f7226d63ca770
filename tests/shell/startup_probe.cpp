// The program's start-up with the message boxes recorded on standard output, so that a test
// can run it as a process of its own with other data sources and read what the user would
// have seen.
#include <cstdio>

#include "app/ReportEntries.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "shell/Application.h"
#include "shell/ErrorDisplay.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

using namespace koru::shell;

int main(int argc, char** argv) {
    Application app(argc, argv);
    auto say = [](const QString& line) {
        std::fputs((line + '\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    setMessageRecorder([&](MessageKind kind, const QString& text) {
        say((kind == MessageKind::Fatal ? "fatal: " : kind == MessageKind::Error ? "error: " : "message: ") +
            text.simplified() + " [" + lastErrorDetail().simplified() + "]");
    });
    return runProgram(app, koru::app::reportEntries(), [&](Program& p) {
        say("started");
        // Every later open of a dataset retries the query connection.
        try {
            p.DM->QryUnidades.open();
            say("retry: ok");
        } catch (const koru::data::DatabaseError& e) {
            say("retry: " + e.message().simplified() + " [" + e.detail().simplified() + "]");
        }
        p.Form_Principal->close();
    });
}
