// koru-gerar-dados: writes, as SQL on standard output, a fictional institution's personnel
// data for the reports' demo and benchmarks. Load it into a database built from
// tests/fixtures/schema.sql:  koru-gerar-dados --servidores 20000 | psql -v ON_ERROR_STOP=1
// The same arguments always give byte-identical output.

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "PersonnelWriter.h"
#include "ServantFactory.h"
#include "Tables.h"

namespace {

using namespace koru::gerador;

// These defaults hold for any option not given: 300 servants and seed 1.
struct Options {
    int servants = 300;
    std::uint64_t seed = 1;
};

// Printed to stdout for --help and to stderr after a refused argument. The range for N is typed
// here by hand and must stay in step with ServantFactory::maxServants, which parseArguments
// checks.
constexpr const char* usage =
    "Uso: koru-gerar-dados [--servidores N] [--semente S]\n"
    "Escreve em SQL (blocos COPY) os dados fictícios de pessoal de uma instituição.\n"
    "  --servidores N  número de servidores (padrão 300, de 0 a 9000000)\n"
    "  --semente S     semente do gerador, inteiro não negativo (padrão 1)\n";

// std::from_chars takes no leading '+' or blanks, takes no minus for unsigned T, and must consume
// the whole text. So "12x" stops at x, and "-1" read as uint64 fails; both give nullopt, as does a
// value out of T's range.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Returns nullopt after writing a message when the arguments are not understood.
std::optional<Options> parseArguments(int argc, char** argv, bool& help) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return options;
        }
        // With no '=' and any name other than the two options, value stays empty and the name
        // falls to the unknown-option branch below.
        std::string_view name = arg, value;
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (arg == "--servidores" || arg == "--semente") {
            if (i + 1 == argc) {
                std::fprintf(stderr, "koru-gerar-dados: falta o valor de %s\n", argv[i]);
                return std::nullopt;
            }
            // The next argument is taken as the value whatever it is, so "--semente --servidores"
            // fails as an invalid seed.
            value = argv[++i];
        }
        if (name == "--servidores") {
            const auto n = parseNumber<int>(value);
            if (!n || *n < 0 || *n > ServantFactory::maxServants) {
                std::fprintf(stderr, "koru-gerar-dados: número de servidores inválido: %.*s\n",
                             static_cast<int>(value.size()), value.data());
                return std::nullopt;
            }
            options.servants = *n;
        } else if (name == "--semente") {
            const auto s = parseNumber<std::uint64_t>(value);
            if (!s) {
                std::fprintf(stderr, "koru-gerar-dados: semente inválida: %.*s\n",
                             static_cast<int>(value.size()), value.data());
                return std::nullopt;
            }
            options.seed = *s;
        } else {
            std::fprintf(stderr, "koru-gerar-dados: opção desconhecida: %s\n", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    const auto options = parseArguments(argc, argv, help);
    // help is tested first because parseArguments returns filled options, not nullopt, when it
    // meets --help.
    if (help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        // Nothing reaches stdout until every row is in tables, so an exception while generating
        // leaves the output empty. The catalogue rows go in first, then servants 0 to N-1. make
        // receives only the index, and the seed is given to the factory.
        Tables tables;
        catalogue::write(tables);
        const ServantFactory factory(options->seed);
        PersonnelWriter writer(tables);
        for (int i = 0; i < options->servants; ++i) writer.write(factory.make(i));
        tables.writeTo(stdout);
        // fflush pushes out the buffered output. ferror also catches a failure from an earlier
        // write that set the stream's error flag, and errno then names the cause.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "koru-gerar-dados: erro ao escrever a saída: %s\n",
                         std::strerror(errno));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "koru-gerar-dados: %s\n", e.what());
        return 1;
    }
    return 0;
}
