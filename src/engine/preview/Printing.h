#pragma once

class QPrinter;

namespace koru::engine {

class Document;
class PageSetup;

// Sets the printer up from the report's page setup: paper by size and name, orientation,
// painting from the paper's corner, job name, duplex, the named printer when it exists and
// the paper source when the name is one the printer knows (others are ignored).
void configurePrinter(const PageSetup& setup, QPrinter& printer);

// Prints pages `fromPage` to `toPage` (counted from 1; 0 and 0 for every page).
void printDocument(const Document& document, QPrinter& printer, int fromPage = 0, int toPage = 0);

}  // namespace koru::engine
