#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace koru::fuzz {

// A property that an input broke, with the case that broke it.
class Violation : public std::runtime_error {
public:
    Violation(const QString& property, const QString& detail)
        : std::runtime_error((property + QLatin1Char('\n') + detail).toStdString()) {}
};

[[noreturn]] inline void violated(const QString& property, const QString& detail) {
    throw Violation(property, detail);
}

// Checks a property; `detail` (a text, or a function that composes it, so that the case is
// only written out when it broke the property) says which case was checked.
inline void require(bool holds, const char* property) {
    if (!holds) violated(QString::fromUtf8(property), {});
}
template <typename Detail>
void require(bool holds, const char* property, const Detail& detail) {
    if (holds) return;
    if constexpr (std::is_invocable_v<Detail>)
        violated(QString::fromUtf8(property), detail());
    else
        violated(QString::fromUtf8(property), detail);
}

// A text with its control characters and everything outside printable ASCII escaped, to
// show a case on one line.
QString shown(const QString& text);

// The fuzzer's bytes as the values a target needs: the first byte chooses among the target's
// modes, the rest is split at 0xFF bytes (never part of UTF-8 text) into texts.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size);
    unsigned choice() const { return choice_; }
    // The index-th text, decoded from UTF-8; empty when the input has fewer.
    QString text(int index) const { return index < texts_.size() ? texts_[index] : QString(); }
    // The index-th text read as a whole number, or `fallback` when it is not one.
    qint64 number(int index, qint64 fallback) const;

private:
    unsigned choice_ = 0;
    QStringList texts_;
};

// The selection fragment of a composed statement: its tokens' outline (a string literal
// shown as S, a number as N, other tokens as they stand, a comment as COMMENT, anything a
// selection never writes as OTHER, one blank between them), and the values of its string
// literals and numbers in order.
struct Fragment {
    QString outline;
    QStringList strings;
    QStringList numbers;
};

// The fragment that stands where `base` has its selection marker, after checking that
// `statement` is `base` with the marker replaced by it and nothing else changed, and that
// no token of the statement crosses the fragment's edges.
Fragment fragmentOf(const QString& statement, const QString& base, const QString& marker);

// Checks that the fragment's outline is one of the shapes the selection may write (a regular
// expression matched against the whole outline).
void requireShape(const Fragment& fragment, const QString& shape, const QString& statement);

// Runs one input through a target's check; a broken property is printed and ends the
// program, so that the fuzzer keeps the input that led there.
int runCheck(void (*check)(const FuzzInput&), const std::uint8_t* data, std::size_t size);

}  // namespace koru::fuzz

// Defines the fuzzer's entry point for a target whose check is `check`.
#define KORU_FUZZ_TARGET(check)                                                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return koru::fuzz::runCheck(check, data, size);                                 \
    }
