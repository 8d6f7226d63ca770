/*
 * Installs a show hook on the preview dialog that copies what each shown preview holds into the
 * caller's ShownPreview. The hook captures it by reference, so it must stay alive until
 * stopRecordingPreviews clears the hook with an empty function.
 */
#include "PreviewRecorder.h"

#include <QGuiApplication>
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
        // Read before finish(), so it reflects the moment the dialog showed.
        shown.busyCursor = QGuiApplication::overrideCursor() != nullptr;
        shown.searchText = dialog.searchText();
        engine::PageSource& pages = dialog.pageSource();
        pages.finish();
        shown.title = pages.title();
        shown.windowTitle = dialog.windowTitle();
        shown.paper = pages.pageSetup().paper().name;
        // Pages and texts are cleared on each preview, so they hold only the last one, while
        // `previews` keeps counting.
        shown.pages.clear();
        for (int page = 0; page < pages.pageCount(); ++page)
            shown.pages.push_back(pages.page(page));
        shown.texts.clear();
        for (const auto& page : shown.pages) shown.texts.push_back(page.describeTexts());
    });
}

void stopRecordingPreviews() { engine::PreviewDialog::setShowHook({}); }

}  // namespace koru::testing
