#pragma once

#include <QString>

namespace koru::data {

// What the program shows while it waits on the database server longer than a moment: the
// shell installs a window that says what it waits for and for how long; a program without
// one waits quietly. Called on the thread that waits, about once a second.
class WaitDisplay {
public:
    virtual ~WaitDisplay() = default;
    virtual void waiting(const QString& what, int seconds) = 0;
    virtual void done() = 0;
};

// The display in use (none by default); the caller keeps it alive while it is set.
void setWaitDisplay(WaitDisplay* display);
WaitDisplay* waitDisplay();

}  // namespace koru::data
