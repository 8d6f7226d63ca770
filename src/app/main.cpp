#include <cstdio>
#include <cstring>

#include "ReportEntries.h"
#include "app/Version.h"
#include "icons/ProgramIcon.h"
#include "shell/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    // Answered before any window system is needed, so that it works on a machine without one.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("koru-relatorios %s\n", koru::app::programVersion);
        return 0;
    }
    koru::shell::Application app(argc, argv);
    koru::shell::Application::setWindowIcon(koru::app::programIcon());
    return koru::shell::runProgram(app, koru::app::reportEntries());
}
