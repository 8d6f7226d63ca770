#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Document.h"

namespace koru::testing {

// What the previews a test opened showed, kept after the dialogs are gone. The flags hold
// the last preview's state; `previews` counts them.
struct ShownPreview {
    int previews = 0;
    bool maximised = false;
    bool modal = false;
    bool thumbnails = false;
    bool outline = false;
    bool search = false;
    bool busyCursor = false;  // the wait cursor still on as the preview showed
    QString searchText;
    QString title;        // the print job's document name
    QString windowTitle;  // the preview's own
    QString paper;
    std::vector<engine::Page> pages;
    std::vector<QStringList> texts;  // each page's texts with their places
};

// Makes every preview record what it shows into `shown` and return at once, instead of
// waiting for the user. `shown` must outlive the recording; stopRecordingPreviews() ends it.
void recordPreviews(ShownPreview& shown);
void stopRecordingPreviews();

}  // namespace koru::testing
