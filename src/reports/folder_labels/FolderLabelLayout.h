#pragma once

#include <QString>
#include <QStringList>

namespace koru::engine {
class Pipeline;
class Report;
}  // namespace koru::engine

namespace koru::reports::folder_labels {

struct SheetMargins;

// How many labels a sheet holds with the default margins: eight rows of four.
constexpr int labelsPerSheet = 32;

// How many characters of the name the strip between the two name boxes shows.
constexpr int stripLength = 15;

// Name of the strip's k-th character cell, k from 1: "ppLabel1" to "ppLabel15".
QString stripCellName(int k);

// The folder label sheet: 210 x 310 mm portrait, four columns of 45 mm filled across then
// down, a 35 mm label with the name wrapped at its top and bottom and, between them, the
// name's first fifteen characters one per turned cell. The labels read the field "nome" of
// `pipeline`, which becomes the report's pipeline.
void buildFolderLabelSheet(engine::Report& report, engine::Pipeline* pipeline);

// The captions of the strip's cells for a name: its first fifteen characters, one each
// (a letter with its accents counts once), then empty captions up to fifteen.
QStringList stripCaptions(const QString& name);
// How many characters `text` has as the strip counts them (a letter with its accents once).
int characterCount(const QString& text);

// Sets the top margin (a negative one is ignored: the page keeps its margin) and the four
// column positions from the left value.
void applySheetMargins(engine::Report& report, const SheetMargins& margins);

}  // namespace koru::reports::folder_labels
