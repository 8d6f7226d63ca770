// The fuzz targets' judges: the tokenizer reads SQL as the server does where it matters for a
// selection, and the fragment checks refuse every way a typed text could leave its literal.
#include <QtTest>

#include "FuzzCheck.h"
#include "SqlTokens.h"
#include "reports/common/SelectionText.h"
#include "reports/folder_labels/FolderLabelSelection.h"

using namespace koru::fuzz;

namespace {

// Writes the tokens as the rows below spell them, joined by blanks: a string as S: plus its value,
// any comment as COMMENT, any Other token as OTHER, and the rest as their text. For example, "=
// 'd''Ouro'" gives "= S:d'Ouro".
QString outlineOf(const QString& sql) {
    QStringList parts;
    for (const SqlToken& token : sqlTokens(sql)) {
        switch (token.kind) {
            case SqlToken::Kind::String:
                parts << "S:" + token.text;
                break;
            case SqlToken::Kind::Comment:
                parts << "COMMENT";
                break;
            case SqlToken::Kind::Other:
                parts << "OTHER";
                break;
            default:
                parts << token.text;
        }
    }
    return parts.join(' ');
}

// The by-name shape the folder target requires, so these rows judge selections exactly as the fuzz
// target does.
const QString nameShape = QStringLiteral(
    "(AND unidadeorganizacional . id = (- )?N )?(and pessoa . NOME >= S )?"
    "(and pessoa . NOME <= S )?order by pessoa . NOME");

// The folder statement with `selection` where the marker stands, checked as the folder
// target checks a selection by name; the broken property, or empty.
QString brokenBy(const QString& selection) {
    const QString base = koru::reports::folder_labels::folderLabelStatementAsDesigned();
    // withSelection puts the selection where the marker stands in the designed statement.
    const QString statement = koru::reports::withSelection(base, selection);
    try {
        requireShape(fragmentOf(statement, base, koru::reports::whereMarker), nameShape, statement);
        return {};
    } catch (const Violation& violation) {
        // A Violation's first line names the broken property, which the rows compare with. An
        // empty result means the shape held.
        return QString::fromUtf8(violation.what()).section('\n', 0, 0);
    }
}

}  // namespace

// The tokens rows pin the tokenizer to the server's reading, and the fragments rows check that
// each way of leaving a literal breaks the shape.
class FuzzChecksTest : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void fragments_data();
    void fragments();
};

void FuzzChecksTest::tokens_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("outline");
    QTest::newRow("words, numbers, operators") << "and pessoa.NOME >= 12"
                                               << "and pessoa . NOME >= 12";
    QTest::newRow("a doubled quote stays in the literal") << "= 'd''Ouro'"
                                                          << "= S:d'Ouro";
    // With standard conforming strings a backslash escapes nothing, so the quote after it ends the
    // literal.
    QTest::newRow("backslash is a plain character") << R"('a\' x)"
                                                    << "S:a\\ x";
    QTest::newRow("line comment ends at a carriage return") << "a -- b\rc"
                                                            << "a COMMENT c";
    QTest::newRow("nested block comment") << "a /* b /* c */ d */ e"
                                          << "a COMMENT e";
    QTest::newRow("open literal") << "= 'abc"
                                  << "= OTHER";
    QTest::newRow("open comment") << "a /* b"
                                  << "a OTHER";
    // The E prefix is an Other token, so an escape string can never fit a shape.
    QTest::newRow("escape string") << "E'x'"
                                   << "OTHER S:x";
    // Each double quote is its own Other token, with the word between them.
    QTest::newRow("quoted identifier") << "\"x\""
                                       << "OTHER x OTHER";
    // Each $ is Other, and the trailing x$$ is one word because a word may hold $ after its first
    // character.
    QTest::newRow("dollar quote") << "$$x$$"
                                  << "OTHER OTHER x$$";
    // The =- run is split before the minus, as the server splits it when a number follows.
    QTest::newRow("minus ends no operator run") << "id =-5"
                                                << "id = - 5";
    // A decimal is a single Other token, so it never passes as N.
    QTest::newRow("a decimal is no whole number") << "IN (1.5)"
                                                  << "IN ( OTHER )";
    // -- starts a comment even inside an operator run, leaving only the = before it.
    QTest::newRow("a comment inside an operator run") << "=--x"
                                                      << "= COMMENT";
    QTest::newRow("statement separator") << "1; DROP"
                                         << "1 ; DROP";
}

void FuzzChecksTest::tokens() {
    QFETCH(QString, sql);
    QFETCH(QString, outline);
    QCOMPARE(outlineOf(sql), outline);
}

void FuzzChecksTest::fragments_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("broken");
    // Each row ends with the order the shape requires, unless the row is about that end.
    const QString order = "\rorder by pessoa.NOME";
    const QString shape = "the fragment has one of the selection's shapes";
    QTest::newRow("the composer's own")
        << "\r AND unidadeorganizacional.id = 7\rand pessoa.NOME >= 'd''Ouro'" + order << "";
    QTest::newRow("negative unit") << "\r AND unidadeorganizacional.id = -7" + order << "";
    // The undoubled quote closes the literal early, leaving or and a comparison outside the shape.
    QTest::newRow("quote not doubled") << "\rand pessoa.NOME >= 'x' or '1'='1'" + order << shape;
    QTest::newRow("a comment cuts the rest") << "\rand pessoa.NOME >= 'x' --" + order << shape;
    QTest::newRow("a second statement") << "; DELETE FROM pessoa" + order << shape;
    QTest::newRow("escape string") << "\rand pessoa.NOME >= E'x\\''" + order << shape;
    // No order follows here: the open literal becomes Other and swallows the end.
    QTest::newRow("a literal left open swallows the end") << "\rand pessoa.NOME >= 'x" << shape;
    // The shape allows only one order by.
    QTest::newRow("two orders") << order + order << shape;
}

void FuzzChecksTest::fragments() {
    QFETCH(QString, selection);
    QFETCH(QString, broken);
    QCOMPARE(brokenBy(selection), broken);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(FuzzChecksTest)
#include "tst_fuzz_checks.moc"
