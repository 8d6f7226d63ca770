#include "PreviewRecorder.h"

#include <QListView>
#include <QTreeView>
#include <QWidget>

#include "engine/preview/PreviewDialog.h"

namespace koru::testing {

void recordPreviews(ShownPreview& shown) {
    engine::PreviewDialog::setShowHook([&shown](engine::PreviewDialog& dialog) {
        ++shown.previews;
        shown.maximised = dialog.windowState() & Qt::WindowMaximized;
        shown.modal = dialog.isModal();
        shown.thumbnails = !dialog.thumbnailView()->isHidden();
        shown.outline = !dialog.outlineView()->isHidden();
        shown.search = !dialog.searchBar()->isHidden();
        shown.searchText = dialog.searchText();
        shown.title = dialog.document().title();
        shown.paper = dialog.document().pageSetup().paper().name;
        shown.pages = dialog.document().pages();
        shown.texts.clear();
        for (const auto& page : shown.pages) shown.texts.push_back(page.describeTexts());
    });
}

void stopRecordingPreviews() { engine::PreviewDialog::setShowHook({}); }

}  // namespace koru::testing
