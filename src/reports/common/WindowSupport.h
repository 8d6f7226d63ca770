#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QPushButton;
class QScrollArea;
class QWidget;

namespace koru::data {
class Dataset;
class TDM;
}  // namespace koru::data

namespace koru::engine {
class PreviewDialog;
class Report;
}  // namespace koru::engine

namespace koru::reports {

// What the three report windows share: the data module, the shared lookups' current rows,
// the buttons every window has and how their clicks reach the error display.

// The application's data module; throws data::DatabaseError when it has not been created.
data::TDM& dataModule();

// The id of a lookup's current row; -1 ("all") when the lookup is closed or has no current
// row. Throws data::DatabaseError when the id is not a whole number.
qint64 currentRowId(const data::Dataset& lookup);

// `font` made bold.
QFont boldened(QFont font);

// Sets the widget's palette colour of every role in `roles` to `colour`; the widget's
// children take the palette over.
void setTextColour(QWidget* widget, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText});

// The "&Imprimir" and "&Fechar" buttons with their icons, placed by the caller.
QPushButton* newPrintButton(QWidget* parent);
QPushButton* newCloseButton(QWidget* parent);

// Runs `handler` through the application's error display whenever `button` is clicked, for
// as long as `window` lives.
void connectClick(QAbstractButton* button, QWidget* window, std::function<void()> handler);

// Gives a control its designed hint: the short part becomes its tool tip, and the long part
// shows in the main window's status bar while the mouse is over the control.
void setHint(QWidget* control, const QString& hint);

// Every one-line edit of `window`, those of its editable combo boxes included, takes what the
// user pastes whole: Qt's own limit of 32,767 characters would cut a long list of numbers
// without a word. Call once the controls are built.
void takePastesWhole(QWidget* window);

// Puts the controls of `window` on a form inside a scroll area that fills the window. The
// form keeps the window's designed size (its size hint), so with room to spare nothing
// changes, and a window made smaller (tiled, cascaded, on a screen at a large scale) scrolls
// its controls into reach instead of cutting them off. Call once the controls are built;
// returns the scroll area.
QScrollArea* scrollWhenSmall(QWidget* window);

// Closes the window's workspace frame, or the window itself when it stands alone.
void closeReportWindow(QWidget* window);

// The preview-creation hook of the windows whose preview opens maximised.
void maximisePreview(engine::PreviewDialog& preview);

// The wait cursor from a click on "Imprimir" until the preview opens, a message about the
// input is shown, or the click's work ends, whichever comes first.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // Gives the cursor back, if a BusyCursor holds it.
    static void release();

private:
    static BusyCursor* holding_;
};

// Opens the report's preview with `created` as its creation hook, the wait cursor given back
// as the window appears.
void showPreview(engine::Report& report, QWidget* window,
                 const std::function<void(engine::PreviewDialog&)>& created = {});

// Opens `query` on `designed`, the statement as designed, with the selection that `compose`
// returns in place of its marker. The query is closed and set back to `designed` first, so
// that the conditions of an earlier print never accumulate. When `compose` refuses the
// input, its message is shown, the query stays closed and this returns false.
bool openWithSelection(data::Dataset& query, const QString& designed,
                       const std::function<QString()>& compose);

}  // namespace koru::reports
