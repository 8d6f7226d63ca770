#pragma once

#include <QTranslator>

namespace koru::exporter {

// The command-line parser's own texts (help headings, errors) in Portuguese, as the rest
// of the program speaks.
class PortugueseParserTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

}  // namespace koru::exporter
