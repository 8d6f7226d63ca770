/*
 * Gives QCommandLineParser's built-in English texts their Portuguese wording by exact match of
 * context and source text; any other context, or a text not in the table, yields an empty string,
 * which Qt treats as no translation, so the English stays.
 */
#include "PortugueseParserTexts.h"

#include <cstring>

namespace koru::exporter {

QString PortugueseParserTexts::translate(const char* context, const char* sourceText, const char*,
                                         int) const {
    // Only the parser's own context is handled, so every other Qt text is left to the next
    // translator or its source.
    if (std::strcmp(context, "QCommandLineParser") != 0) return {};
    static const std::pair<const char*, const char*> texts[] = {
        {"Usage: %1", "Uso: %1"},
        {"Options:", "Opções:"},
        {"Arguments:", "Argumentos:"},
        {"[options]", "[opções]"},
        {"Displays help on commandline options.", "Mostra esta ajuda."},
        {"Displays help, including generic Qt options.", "Mostra esta ajuda."},
        {"Displays version information.", "Mostra a versão."},
        {"Missing value after '%1'.", "Falta o valor depois de '%1'."},
        {"Unexpected value after '%1'.", "Valor inesperado depois de '%1'."},
        {"[default: %1]", "[padrão: %1]"},
    };
    // Plural count and disambiguation are ignored; both help-option descriptions map to the same
    // Portuguese text.
    for (const auto& [english, portuguese] : texts)
        if (std::strcmp(sourceText, english) == 0) return QString::fromUtf8(portuguese);
    return {};
}

}  // namespace koru::exporter
