// The text import of journal entries into the demo company: the columns and
// formats of the file, entries split by their numbers, the session row, the
// sub-account mapping and references, and failures that keep the entries
// posted before them with the session left without FINISHED.

#include "tests/posting/desktop/desktop_fixture.h"

#include "core/db/decimal.h"
#include "core/db/schema.h"
#include "core/util/error.h"

#include <QFile>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class TextImport : public DesktopTest {
protected:
    // A file of the given lines, each a list of cells; CR LF line ends.
    QString writeFile(const QList<QStringList>& lines) {
        const QString path = folder.file(QStringLiteral("kanded.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QStringList& cells : lines)
            f.write((cells.join(u'\t') + QStringLiteral("\r\n")).toUtf8());
        return path;
    }
    // Runs the import of the file; references: the answer to the question.
    // Later questions: (answer, a part of the question), in their order.
    void runImport(const QString& path, DialogAnswer references = DialogAnswer::No,
                   const QList<QPair<DialogAnswer, QString>>& later = {}) {
        aknad.importFile = path;
        dialogs.Answer(references, QStringLiteral("Kas peaksime arvestama viidetega?"));
        for (const auto& [answer, text] : later)
            dialogs.Answer(answer, text);
        kanne->ImportTextFile();
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }
    int session() { return kanne->LastTextImportSession(); }
    // The valid entries of the session, by entry number.
    int entries() {
        return count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND STATE = 0"),
                     {{QStringLiteral("S"), session()}});
    }
    bool finished() {
        return !value(QStringLiteral("SELECT FINISHED FROM IMP_SESS WHERE IMP_SESS_ID = :S"),
                      {{QStringLiteral("S"), session()}})
                    .isNull();
    }

    const QStringList header{
        QStringLiteral("Kande nr"), QStringLiteral("Rea nr"),      QStringLiteral("Kande kp"),
        QStringLiteral("Konto nr"), QStringLiteral("Allkonto nr"), QStringLiteral("Kontosumma"),
        QStringLiteral("DebKre"),   QStringLiteral("Selgitus"),    QStringLiteral("Doktuup"),
        QStringLiteral("Doknr"),    QStringLiteral("Dokkp")};
    // A line in the order of header: number, date, account, amount, side.
    QStringList line(const char* nr, const char* date, const char* konto, const char* summa,
                     const char* debKre, const char* selgitus = "Import") {
        return {QString::fromUtf8(nr),
                QStringLiteral("1"),
                QString::fromUtf8(date),
                QString::fromUtf8(konto),
                QString(),
                QString::fromUtf8(summa),
                QString::fromUtf8(debKre),
                QString::fromUtf8(selgitus),
                QStringLiteral("PV"),
                QStringLiteral("17"),
                QString()};
    }
};

// Columns in another order and letter case, with a column the import does
// not know; entry numbers 7, 7, 8, 7 make three entries, each with the
// header of its first line; amounts with blanks and decimal commas; a lower
// case "d" between blanks is a debit; a line of 0,004 adds no row.
TEST_F(TextImport, LinesMakeEntriesByTheirNumbersWhateverTheColumnOrder) {
    const QString path = writeFile({
        {QStringLiteral("DEBKRE"), QStringLiteral("kontosumma"), QStringLiteral("Muu"),
         QStringLiteral("KANDE NR"), QStringLiteral("Rea nr"), QStringLiteral("Konto nr"),
         QStringLiteral("Kande kp"), QStringLiteral("Selgitus"), QStringLiteral("Doktuup"),
         QStringLiteral("Doknr"), QStringLiteral("Dokkp"), QStringLiteral("Allkonto nr"),
         QStringLiteral("Reasisu"), QStringLiteral("Makse kp")},
        {QStringLiteral(" d "), QStringLiteral("1 234,56"), QStringLiteral("x"), QStringLiteral("7"),
         QStringLiteral("1"), QStringLiteral("5000"), QStringLiteral("15.01.2026"),
         QStringLiteral("\"Esimene\""), QStringLiteral("PV"), QStringLiteral("A-1"),
         QStringLiteral("14.01.2026"), QString(), QStringLiteral("rida üks"), QStringLiteral("01.02.24")},
        {QStringLiteral("K"), QStringLiteral("1234,56"), QString(), QStringLiteral("7"), QStringLiteral("2"),
         QStringLiteral("4000"), QStringLiteral("16.01.2026"), QStringLiteral("ei loeta"),
         QStringLiteral("KO"), QString(), QString(), QString(), QString(), QString()},
        {QStringLiteral("D"), QStringLiteral("0,004"), QString(), QStringLiteral("8"), QStringLiteral("1"),
         QStringLiteral("9999"), QStringLiteral("20.01.2026"), QStringLiteral("Tühi"), QStringLiteral("PV"),
         QStringLiteral("A-2"), QString(), QString(), QString(), QString()},
        {QStringLiteral("d"), QStringLiteral("-5"), QString(), QStringLiteral("7"), QStringLiteral("1"),
         QStringLiteral("5000"), QStringLiteral("21.01.2026"), QStringLiteral("Teine seitse"),
         QStringLiteral("PV"), QStringLiteral("A-3"), QString(), QString(), QString(),
         QStringLiteral("01.02.45")},
        {QStringLiteral("C"), QStringLiteral("-5,00"), QString(), QStringLiteral("7"), QStringLiteral("2"),
         QStringLiteral("4000"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
         QString()},
    });
    // The entry of 0,004 has no rows and cannot be saved: it is cancelled.
    runImport(path, DialogAnswer::No,
              {{DialogAnswer::Yes, QStringLiteral("Kas tühistame kande ?")},
               {DialogAnswer::Yes, QStringLiteral("Kas jätkame importi ?")}});
    EXPECT_EQ(dialogs.Problems(), QStringList());

    ASSERT_GT(session(), 0);
    EXPECT_TRUE(finished());
    EXPECT_EQ(value(QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_SESS_ID = :S"),
                    {{QStringLiteral("S"), session()}})
                  .toString(),
              QStringLiteral("ZQ1"));
    EXPECT_EQ(value(QStringLiteral("SELECT IMP_FILE_NAME FROM IMP_SESS WHERE IMP_SESS_ID = :S"),
                    {{QStringLiteral("S"), session()}})
                  .toString(),
              path);
    EXPECT_EQ(entries(), 2);
    const QVariantMap s{{QStringLiteral("S"), session()}};
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND STATE = 0 AND "
                                   "PARITOLU = 11"),
                    s),
              2);
    // The first entry: its header from its first line only.
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 KANDE_SELGITUS FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND "
                                   "STATE = 0 ORDER BY KANDE_NR"),
                    s)
                  .toString()
                  .contains(QStringLiteral("Esimene")),
              true);
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 KANDE_KUUP FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND "
                                   "STATE = 0 ORDER BY KANDE_NR"),
                    s)
                  .toDate(),
              QDate(2026, 1, 15));
    // Two-digit years: 24 is 2024, 45 is 1945.
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 MAKSE_KUUP FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND "
                                   "STATE = 0 ORDER BY KANDE_NR"),
                    s)
                  .toDate(),
              QDate(2024, 2, 1));
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 MAKSE_KUUP FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND "
                                   "DOK_TEG_NR = 'A-3'"),
                    s)
                  .toDate(),
              QDate(1945, 2, 1));
    EXPECT_EQ(
        value(QStringLiteral("SELECT CAST(CAST(SUM(R.D_SUM_VAL) AS NUMERIC(18,2)) AS VARCHAR(30)) FROM "
                             "KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE H.IMP_SESS_ID = "
                             ":S AND H.STATE = 0 AND R.KONTO_NR = '5000' AND H.DOK_TEG_NR = 'A-1'"),
              s)
            .toString(),
        QStringLiteral("1234.56"));
    // A "K" or "C" is a credit; the second entry 7 is an entry of its own.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                             "WHERE H.IMP_SESS_ID = :S AND H.STATE = 0 AND R.KONTO_NR = '4000' AND "
                             "R.K_SUM_VAL IS NOT NULL"),
              s),
        2);
    EXPECT_EQ(value(QStringLiteral("SELECT R.REA_SELGITUS FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = "
                                   "R.HEAD_ID WHERE H.IMP_SESS_ID = :S AND H.DOK_TEG_NR = 'A-1' AND "
                                   "R.KONTO_NR = '5000'"),
                    s)
                  .toString(),
              QStringLiteral("rida üks"));
}

// A required column missing is refused before a session is written, also
// "Rea nr", whose values are never used.
TEST_F(TextImport, ARequiredColumnMissingWritesNothing) {
    QStringList noRow = header;
    noRow.removeAt(1);
    QStringList data = line("1", "15.01.2026", "5000", "10", "D");
    data.removeAt(1);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS"));
    try {
        runImport(writeFile({noRow, data}));
        ADD_FAILURE() << "imported without Rea nr";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Field 'Rea nr' not found")))
            << e.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS")), before);
    EXPECT_EQ(session(), 0);
}

// A failure in a later entry (a date or number that does not read, a
// locked period) keeps the entries posted before it; the session stays
// without FINISHED.
TEST_F(TextImport, AFailureKeepsTheEntriesBeforeAndLeavesTheSessionOpen) {
    const struct {
        const char* name;
        QStringList second;
        const char* message;
    } cases[] = {
        {"bad date", line("2", "31.02.2026", "5000", "1", "D"), "is not a valid date"},
        {"bad number", line("2", "16.01.2026", "5000", "12x", "D"), ""},
        {"locked period (year 24)", line("2", "15.06.24", "5000", "1", "D"), "lukustatud"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeKanne();
        bool failed = false;
        try {
            runImport(writeFile({header, line("1", "15.01.2026", "5000", "10", "D"),
                                 line("1", "15.01.2026", "4000", "10", "K"), c.second}));
        } catch (const zq::util::EZQError& e) {
            failed = true;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        EXPECT_TRUE(failed);
        ASSERT_GT(session(), 0);
        EXPECT_FALSE(finished());
        EXPECT_EQ(entries(), 1);
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
}

// An entry the engine refuses (it does not balance): cancelled, and No to
// going on stops the import with "Import katkestatud".
TEST_F(TextImport, StoppingAfterARefusedEntryEndsTheImport) {
    try {
        runImport(
            writeFile({header, line("1", "15.01.2026", "5000", "10", "D"),
                       line("1", "15.01.2026", "4000", "10", "K"), line("2", "16.01.2026", "5000", "3", "D"),
                       line("3", "17.01.2026", "5000", "3", "D")}),
            DialogAnswer::No,
            {{DialogAnswer::Yes, QStringLiteral("kas loobume salvestamisest")},
             {DialogAnswer::Yes, QStringLiteral("Kas tühistame kande ?")},
             {DialogAnswer::No, QStringLiteral("Kas jätkame importi ?")}});
        ADD_FAILURE() << "the import went on";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Import katkestatud"));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_FALSE(finished());
    EXPECT_EQ(entries(), 1);
    // The refused entry was cancelled: nothing of it is left half-made.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE IMP_SESS_ID = :S AND STATE <> 0 AND "
                             "STATE <> 2"),
              {{QStringLiteral("S"), session()}}),
        0);
}

// The sub-account text of the source system is mapped once and taken from
// the mapping afterwards; with references on, a row of a sub-account group
// 1 account in an "MYA" entry without "Viide" gets the reference
// sub-account-docnr, made when it does not exist.
TEST_F(TextImport, SubAccountMappingAndReferences) {
    QStringList withViide = header;
    withViide << QStringLiteral("Viide");
    auto row = [](const char* nr, const char* konto, const char* ak, const char* summa, const char* side,
                  const char* viide) {
        return QStringList{QString::fromUtf8(nr),
                           QStringLiteral("1"),
                           QStringLiteral("15.01.2026"),
                           QString::fromUtf8(konto),
                           QString::fromUtf8(ak),
                           QString::fromUtf8(summa),
                           QString::fromUtf8(side),
                           QStringLiteral("Arve"),
                           QStringLiteral("MYA"),
                           QStringLiteral("77"),
                           QString(),
                           QString::fromUtf8(viide)};
    };
    runImport(writeFile({withViide, row("1", "1200", " 1 ", "50", "D", ""),
                         row("1", "4000", "", "40", "K", ""), row("1", "4000", "", "10", "K", "X9")}),
              DialogAnswer::Yes);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(finished());
    EXPECT_EQ(
        count(QStringLiteral("SELECT ALLKONTO_NR FROM IMP_AK_VAST WHERE KONTO_NR = '1200' AND IMP_AK = '1'")),
        1);
    const QVariantMap s{{QStringLiteral("S"), session()}};
    EXPECT_EQ(
        value(QStringLiteral("SELECT A.NIMI FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                             "JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID WHERE H.IMP_SESS_ID = :S AND "
                             "R.KONTO_NR = '1200'"),
              s)
            .toString()
            .trimmed(),
        QStringLiteral("1-77"));
    // "Viide" given: the row's sub-account (none) followed by it.
    EXPECT_EQ(
        value(QStringLiteral("SELECT A.NIMI FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                             "JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID WHERE H.IMP_SESS_ID = :S AND "
                             "R.KONTO_NR = '4000'"),
              s)
            .toString()
            .trimmed(),
        QStringLiteral("X9"));

    // The mapping now answers without the picker; the reference is found.
    const int arveCount = count(QStringLiteral("SELECT COUNT(*) FROM ARVE"));
    makeKanne();
    runImport(writeFile({withViide, row("1", "1200", "1", "5", "D", ""), row("1", "4000", "", "5", "K", "")}),
              DialogAnswer::Yes);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ARVE")), arveCount);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_AK_VAST WHERE IMP_AK = '1'")), 1);
}

// Cancel at the reference question writes nothing.
TEST_F(TextImport, CancelAtTheReferenceQuestionWritesNothing) {
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS"));
    runImport(writeFile({header, line("1", "15.01.2026", "5000", "10", "D")}), DialogAnswer::Cancel);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS")), before);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The demo's sample file imports as one finished session of two entries.
TEST_F(TextImport, TheDemoSampleFileImportsAsOneSession) {
    const QString sample = zq::db::schemaRoot() + QStringLiteral("/demo/samples/zq1_kanded.txt");
    ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
    runImport(sample);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(finished());
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID "
                             "WHERE H.IMP_SESS_ID = :S AND H.STATE = 0"),
              {{QStringLiteral("S"), session()}}),
        5);
}

} // namespace
} // namespace zq::test
