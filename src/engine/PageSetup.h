#pragma once

#include <QString>

#include "engine/Length.h"

namespace koru::engine {

enum class Orientation { Portrait, Landscape };

// Two-sided printing. Vertical turns the sheet about its long edge, horizontal about its
// short edge, as the printers' drivers name them.
enum class Duplex { None, Vertical, Horizontal };

// A sheet of paper by name and by its size held upright (width below height).
struct Paper {
    QString name;
    Length width;
    Length height;

    static Paper a4() { return {QStringLiteral("A4"), Length::mm(210.0), Length::mm(297.0)}; }
    static Paper letter() {
        return {QStringLiteral("Letter"), Length::mm(215.9), Length::mm(279.401)};
    }
    static Paper custom(Length width, Length height) {
        return {QStringLiteral("Custom"), width, height};
    }
};

// Paper, orientation, margins and the print job's settings of one report. Margins are
// measured from the paper's edges; a negative margin is not a margin and is ignored, so
// the setting keeps its previous value.
class PageSetup {
public:
    PageSetup() = default;

    const Paper& paper() const { return paper_; }
    void setPaper(const Paper& paper) { paper_ = paper; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

    // The page as it is read: for landscape the paper's height runs across.
    Length pageWidth() const;
    Length pageHeight() const;

    Length topMargin() const { return top_; }
    Length bottomMargin() const { return bottom_; }
    Length leftMargin() const { return left_; }
    Length rightMargin() const { return right_; }
    void setTopMargin(Length margin);
    void setBottomMargin(Length margin);
    void setLeftMargin(Length margin);
    void setRightMargin(Length margin);
    void setMargins(Length top, Length bottom, Length left, Length right);

    // Width between the left and right margins.
    Length printableWidth() const { return pageWidth() - left_ - right_; }
    // Lowest point of the printable area, from the paper's top edge.
    Length bottomLimit() const { return pageHeight() - bottom_; }

    // Name of the print job (and the title of an exported PDF).
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }
    // "Default" (or empty) means the system's default printer.
    const QString& printerName() const { return printerName_; }
    void setPrinterName(const QString& name) { printerName_ = name; }
    // Paper source (bin) by the printer's name for it; a name the printer does not know
    // is ignored when printing.
    const QString& paperSource() const { return paperSource_; }
    void setPaperSource(const QString& name) { paperSource_ = name; }
    Duplex duplex() const { return duplex_; }
    void setDuplex(Duplex duplex) { duplex_ = duplex; }

private:
    Paper paper_ = Paper::a4();
    Orientation orientation_ = Orientation::Portrait;
    Length top_;
    Length bottom_;
    Length left_;
    Length right_;
    QString documentName_ = QStringLiteral("Report");
    QString printerName_ = QStringLiteral("Default");
    QString paperSource_ = QStringLiteral("Default");
    Duplex duplex_ = Duplex::None;
};

}  // namespace koru::engine
