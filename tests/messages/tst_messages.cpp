/*
 * Data-driven Qt tests for two message helpers: shownValue, which quotes a value inside a message,
 * and systemReason with systemText, which turn an errno value or a file device's error text into a
 * reason. Each _data function builds named rows of input and expected output, and the matching
 * slot fetches one row per run and compares. The rows pin down how control and invisible
 * characters are escaped, where the ellipsis cut falls, and that a cut never splits a character.
 */
#include <QtTest>
#include <cerrno>

#include "messages/ShownValue.h"
#include "messages/SystemReason.h"

using koru::messages::shownValue;
using koru::messages::systemReason;

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void shownValues_data();
    void shownValues();
    void hugeValueStaysShort();
    void systemReasons_data();
    void systemReasons();
};

void TestMessages::shownValues_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("plain") << "12a" << 40 << "12a";
    QTest::newRow("accents kept") << QStringLiteral("Técnico-Administrativo") << 40
                                  << QStringLiteral("Técnico-Administrativo");
    QTest::newRow("exactly the length") << "abcde" << 5 << "abcde";
    // Six characters against a length of 5: the first five are kept and the ellipsis marks the
    // cut.
    QTest::newRow("one past the length") << "abcdef" << 5 << QStringLiteral("abcde…");
    QTest::newRow("empty") << "" << 5 << "";
    // The carriage return and line feed pair becomes two separate escapes, so the line breaks stay
    // visible in one message line.
    QTest::newRow("line feed, carriage return, tab") << "1\n2\r\n3\t4" << 40 << "1\\n2\\r\\n3\\t4";
    QTest::newRow("bell and escape") << QString(
                                            "a\x07"
                                            "b\x1b[2J")
                                     << 40 << "a\\x07b\\x1b[2J";
    // Delete and C1 controls get a hex escape in lowercase, like the ASCII controls above.
    QTest::newRow("delete and a C1 control")
        << QStringLiteral("a\u007fb\u0085c") << 40 << "a\\x7fb\\x85c";
    QTest::newRow("nul") << QString(QChar(0)) + "x" << 40 << "\\x00x";
    // A character past the two-digit range is written with all its hex digits, so the escape is
    // longer than two digits.
    QTest::newRow("direction override") << QStringLiteral("abc\u202Edef") << 40 << "abc\\x202edef";
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << 40 << "a\\x2028b";
    // An escaped character counts as one: the cut falls after the same characters.
    QTest::newRow("escape before the cut") << "\n\n\n\nxyz" << 4 << QStringLiteral("\\n\\n\\n\\n…");
    // A character outside the basic plane is one character, never cut in half.
    QTest::newRow("emoji at the cut")
        << "ab" + emoji + "cd" << 3 << "ab" + emoji + QStringLiteral("…");
    // An unpaired surrogate is escaped by its code unit rather than kept as broken text.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "a" << 40 << "\\xd800a";
}

void TestMessages::shownValues() {
    QFETCH(QString, value);
    QFETCH(int, length);
    QFETCH(QString, shown);
    QCOMPARE(shownValue(value, length), shown);
}

// 100 kB pasted into a box: the message quotes its start, never the whole.
void TestMessages::hugeValueStaysShort() {
    // This builds 20000 repeats of five characters, 100000 in all. The expected result, eight
    // repeats of 5 characters, shows that the one-argument call cuts after 40 characters.
    const QString pasted = QString("123,\n").repeated(20000);
    const QString shown = shownValue(pasted);
    QCOMPARE(shown, QString("123,\\n").repeated(8) + QStringLiteral("…"));
    // No raw newline or other non-printing character may survive into the shown text.
    for (const QChar c : shown) QVERIFY(c.isPrint());
}

void TestMessages::systemReasons_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << ENOSPC << "No space left on device"
                               << QStringLiteral("não há espaço livre no disco");
    QTest::newRow("no permission")
        << EACCES << "Permission denied" << QStringLiteral("não há permissão para gravar ali");
    QTest::newRow("missing folder")
        << ENOENT << "No such file or directory" << QStringLiteral("a pasta não existe");
    QTest::newRow("read-only disk")
        << EROFS << "Read-only file system" << QStringLiteral("o disco é somente para leitura");
    QTest::newRow("a file as a folder")
        << ENOTDIR << "Not a directory" << QStringLiteral("uma parte do caminho não é uma pasta");
    QTest::newRow("a folder as the file")
        << EISDIR << "Is a directory" << QStringLiteral("é uma pasta, não um arquivo");
    // No wording of its own: the system's text stays.
    QTest::newRow("other") << EXDEV << "Invalid cross-device link"
                           << "Invalid cross-device link";
}

// The same reason from the errno value and from the text a file device reports.
void TestMessages::systemReasons() {
    QFETCH(int, error);
    QFETCH(QString, systemText);
    QFETCH(QString, reason);
    // Each row also checks the system's own text for the errno value, which is the input to the
    // text overload below.
    QCOMPARE(koru::messages::systemText(error), systemText);
    QCOMPARE(systemReason(error), reason);
    QCOMPARE(systemReason(systemText), reason);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
