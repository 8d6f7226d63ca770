#include "ReportEntries.h"
#include "shell/Application.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    koru::shell::Application app(argc, argv);
    return koru::shell::runProgram(app, koru::app::reportEntries());
}
