// The preview's search: letters without accents and without regard to case, matches placed
// over the characters the page shows.
#include <QtTest>

#include "engine/preview/TextSearch.h"

using koru::engine::TextMatch;
using koru::engine::TextSearch;

// Registers the list of matches with the meta-type system, so a data column can hold it and QFETCH
// can read it back.
Q_DECLARE_METATYPE(std::vector<TextMatch>)

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
};

void TestSearch::matches_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<TextMatch>>("expected");
    using M = std::vector<TextMatch>;
    QTest::newRow("without accents and case") << "joao" << "JOÃO DA SILVA" << M{{0, 4}};
    QTest::newRow("cedilla and tilde") << "conceicao" << "MARIA DA CONCEIÇÃO" << M{{9, 9}};
    QTest::newRow("accents typed, none printed") << "JOÃO" << "joao" << M{{0, 4}};
    // Five characters for four letters: the combining tilde after A is passed over when comparing,
    // yet the match's length of 5 covers it.
    QTest::newRow("a text with combining marks")
        << "joao" << QString("JOA\u0303O") << M{{0, 5}};  // the mark stays within the match
    // Matching resumes after each match, so in five a's the matches start at 0 and 2 and the last
    // a stands alone.
    QTest::newRow("every match, none overlapping") << "aa" << "aaaaa" << M{{0, 2}, {2, 2}};
    QTest::newRow("after an accented letter") << "silva" << "JOÃO SILVA, SÍLVIA" << M{{5, 5}};
    QTest::newRow("ends on an accented letter") << "sao" << "RUA SÃO JOSÉ" << M{{4, 3}};
    // The needle ends at A, but the match takes in the combining tilde after it (four characters),
    // so no mark is split from its letter.
    QTest::newRow("a match ending before a combining mark")
        << "joa" << QString("JOA\u0303O") << M{{0, 4}};
    QTest::newRow("no match") << "pedro" << "JOÃO" << M{};
    // An empty needle yields no matches, not one at every position.
    QTest::newRow("nothing to look for") << "" << "JOÃO" << M{};
    QTest::newRow("a word of the default text is a word like any")
        << "texto" << "<Texto a localizar>" << M{{1, 5}};
}

void TestSearch::matches() {
    QFETCH(QString, needle);
    QFETCH(QString, text);
    QFETCH(std::vector<TextMatch>, expected);
    const auto found = TextSearch(needle).matchesIn(text);
    QStringList seen;
    // The matched pieces are gathered only for the failure message.
    for (const TextMatch& match : found) seen << text.mid(match.from, match.length);
    QVERIFY2(found == expected, qPrintable(seen.join(" | ")));
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
