#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

#include "engine/Band.h"
#include "engine/Components.h"
#include "engine/Document.h"
#include "engine/Length.h"
#include "engine/PageSetup.h"
#include "engine/Pipeline.h"

namespace koru::engine {

// What a report without rows prints.
enum class NoDataBehaviour {
    // The report is generated once: every band prints, data boxes empty.
    BlankReport,
    // One page with nothing on it.
    BlankPage,
};

// Order in which a multi-column detail band fills a page.
enum class ColumnTraversal {
    DownThenAcross,  // down the first column, then down the next
    AcrossThenDown,  // a whole row of columns, then the next row
};

// The detail band's columns. With no explicit positions, columns share the printable
// width from the left margin; explicit positions are measured from the paper's left edge.
struct Columns {
    int count = 1;
    std::vector<Length> positions;
    Length width;  // zero: the printable width divided by the count
    ColumnTraversal traversal = ColumnTraversal::DownThenAcross;
    // Positions left empty on the first page, counted in the traversal order, so that a
    // sheet whose first labels are used starts on the next one. At most all but the last
    // position of the page.
    int skipPositions = 0;
};

// Which panes the preview offers for this report.
struct PreviewOptions {
    bool thumbnails = true;
    bool outline = false;
    bool search = false;
    // The document in words, for the preview's title ("Mala Direta"); the print job keeps
    // the page setup's document name. Empty: the document name.
    QString title;
};

// The check of cut texts: when on, the pagination notes on each page every checked box of the
// detail band whose text does not fit, with the record named by these fields. Off, it costs
// nothing.
struct CutCheck {
    bool enabled = false;
    QString registrationField;
    QString nameField;
    // What the report prints one per record, singular and plural ("etiqueta", "etiquetas").
    QString item;
    QString items;
};

// A layout that cannot be paginated (a detail band taller than an empty page, a
// multi-column band that grows). The message says what does not fit.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A banded report: page setup, bands, columns and the pipeline it traverses.
class Report {
public:
    explicit Report(QString name = QStringLiteral("Report"));
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }

    // The rows of the detail band; not owned. Without a pipeline the detail prints once.
    Pipeline* pipeline() const { return pipeline_; }
    void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }

    Band& pageHeader() { return pageHeader_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& columnFooter() { return columnFooter_; }
    Band& pageFooter() { return pageFooter_; }
    const Band& pageHeader() const { return pageHeader_; }
    const Band& columnHeader() const { return columnHeader_; }
    const Band& detail() const { return detail_; }
    const Band& columnFooter() const { return columnFooter_; }
    const Band& pageFooter() const { return pageFooter_; }

    Columns& columns() { return columns_; }
    const Columns& columns() const { return columns_; }
    // Left edge of column `index` from the paper's left edge.
    Length columnLeft(int index) const;
    // Width of column `index`, cut at the right margin.
    Length columnWidth(int index) const;

    NoDataBehaviour noDataBehaviour() const { return noData_; }
    void setNoDataBehaviour(NoDataBehaviour behaviour) { noData_ = behaviour; }

    PreviewOptions& previewOptions() { return previewOptions_; }
    const PreviewOptions& previewOptions() const { return previewOptions_; }

    CutCheck& cutCheck() { return cutCheck_; }
    const CutCheck& cutCheck() const { return cutCheck_; }

    // The day the date variables print; today unless set.
    QDate printDate() const;
    void setPrintDate(const QDate& date) { printDate_ = date; }

    // The component of that name in any band, region or sub-report; null if none.
    Component* find(const QString& name) const;
    // The component of that name and type; throws std::invalid_argument if there is none.
    template <class T>
    T& component(const QString& name) const {
        if (auto* found = dynamic_cast<T*>(find(name))) return *found;
        throw std::invalid_argument("no component named " + name.toStdString());
    }

private:
    QString name_;
    PageSetup pageSetup_;
    Pipeline* pipeline_ = nullptr;
    Band pageHeader_;
    Band columnHeader_;
    Band detail_;
    Band columnFooter_;
    Band pageFooter_;
    Columns columns_;
    NoDataBehaviour noData_ = NoDataBehaviour::BlankPage;
    PreviewOptions previewOptions_;
    CutCheck cutCheck_;
    QDate printDate_;
};

// Traverses the report's pipeline and lays out every band into pages. Runs the handlers
// (before-print, get-memo) as it goes. Throws LayoutError for a layout that cannot fit.
Document paginate(Report& report);

}  // namespace koru::engine
