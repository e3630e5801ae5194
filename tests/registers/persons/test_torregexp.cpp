/*
 * Checks the entry files TTorRegExp writes: a header line, then one line per entry with fields
 * closed by semicolons. A writer is made for a folder, a company code, a number and a day;
 * AddRecord() adds entries, and Close() either puts the file under its name or gives it up. A
 * writer that goes out of scope without Close() completes its file too, which the first test
 * relies on. The tests compare whole bytes and also look at what is left in the folder.
 */
#include "core/util/error.h"
#include "registers/persons/torregexp.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::persons;

namespace {

// Eighteen names, each followed by a semicolon, the last one too. A record must have as many
// separators, so empty fields at its end are still written out.
const QByteArray kHeader =
    "toot_id;kande_tyyp;isikukood;tootaja_synniaeg;tootaja_perenimi;tootaja_eesnimi;tootamise_algus;"
    "tootamise_liik;leping;ameti_kood;tootamise_asukoha_aadressi_id;tootamise_lopp;"
    "tootamise_lopetamise_aluse_kood;esmane_peatamise_algus;peatamise_perioodi_algus;peatamise_aluse_kood;"
    "peatamise_perioodi_lopp;tvoim_markus;\r\n";

// Opened without text mode so that CR LF is compared as written. The check is an EXPECT because
// ASSERT cannot be used in a function returning a value; a file that does not open gives empty
// bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// TootId and KandeLiik keep their defaults, which come out as an empty first field and R. Tests
// change their own copy.
TTorKirje jyri() {
    TTorKirje k;
    k.Isikukood = QStringLiteral("38002290005");
    k.Synniaeg = QDate(1980, 2, 29);
    k.Perenimi = QStringLiteral("Õunapuu");
    k.Eesnimi = QStringLiteral("Jüri");
    k.TootamiseAlgus = QDate(2025, 5, 2);
    k.TootamiseLiik = QStringLiteral("TL");
    k.AmetiKood = QStringLiteral("4321");
    return k;
}

TEST(TorRegExp, EntriesOfOneDayGoIntoNumberedFilesWithHeaderAndCrLf) {
    QTemporaryDir dir;
    const QDate day(2026, 12, 27);
    QString first, second;
    {
        // The blanks around the company code do not reach the file name. Number 0 asks for the
        // next number of the day, here 001.
        TTorRegExp w(dir.path(), QStringLiteral(" FIRMA1 "), 0, day);
        w.AddRecord(jyri());
        first = w.FailiNimi();
    }
    {
        // The first writer is gone by now and its file is in place, so the same arguments give
        // 002.
        TTorRegExp w(dir.path(), QStringLiteral("FIRMA1"), 0, day);
        TTorKirje k = jyri();
        k.TootId = 123456;
        k.KandeLiik = TTorKandeLiik::Muutmine;
        k.TootamiseLopp = QDate(2026, 12, 31);
        k.LopetamiseAluseKood = QStringLiteral("TLS79");
        w.AddRecord(k);
        second = w.FailiNimi();
        EXPECT_EQ(w.Kirjeid(), 1);
    }
    EXPECT_EQ(first.toStdString(),
              QDir(dir.path()).filePath(QStringLiteral("FIRMA1-tor-20261227-001.txt")).toStdString());
    EXPECT_EQ(second.toStdString(),
              QDir(dir.path()).filePath(QStringLiteral("FIRMA1-tor-20261227-002.txt")).toStdString());
    // With a personal code the birth date stays empty even when known.
    EXPECT_EQ(readAll(first),
              kHeader +
                  QStringLiteral(";R;38002290005;;Õunapuu;Jüri;02.05.2025;TL;;4321;;;;;;;;;\r\n").toUtf8());
    EXPECT_EQ(readAll(second),
              kHeader + QStringLiteral("123456;M;38002290005;;Õunapuu;Jüri;02.05.2025;TL;;4321;;"
                                       "31.12.2026;TLS79;;;;;;\r\n")
                            .toUtf8());
    // A number given by the caller is used as it stands, without leading zeros: -7, not -007.
    TTorRegExp seventh(dir.path(), QStringLiteral("FIRMA1"), 7, day);
    EXPECT_TRUE(seventh.FailiNimi().endsWith(QStringLiteral("FIRMA1-tor-20261227-7.txt")));
}

// A person without a personal code is reported by birth date, here one of
// 29 February.
TEST(TorRegExp, WithoutAPersonalCodeTheBirthDateIsWritten) {
    QTemporaryDir dir;
    TTorRegExp w(dir.path(), QStringLiteral("FIRMA1"), 0, QDate(2026, 12, 27));
    TTorKirje k = jyri();
    // The entry has both a code and a birth date; with the code cleared, the third field is empty
    // and the date appears in the fourth.
    k.Isikukood.clear();
    w.AddRecord(k);
    const QString name = w.FailiNimi();
    // The writer is still alive here, so the file has to be closed before it is read under its
    // name.
    w.Close(true);
    EXPECT_TRUE(readAll(name).endsWith(
        QStringLiteral(";R;;29.02.1980;Õunapuu;Jüri;02.05.2025;TL;;4321;;;;;;;;;\r\n").toUtf8()));
}

// A separator or line break inside a value would shift or split the record;
// the entry is refused naming the field and nothing of it is written.
TEST(TorRegExp, AValueWithASeparatorOrLineBreakIsRefusedNamingTheField) {
    struct Case {
        void (*spoil)(TTorKirje&);
        const char* field;
    };
    const Case cases[] = {
        {[](TTorKirje& k) { k.Perenimi = QStringLiteral("Õuna;puu"); }, "tootaja_perenimi"},
        {[](TTorKirje& k) { k.Eesnimi = QStringLiteral("Jüri\r\nM;x"); }, "tootaja_eesnimi"},
        {[](TTorKirje& k) { k.TvoimMarkus = QStringLiteral("rida\nteine"); }, "tvoim_markus"},
        {[](TTorKirje& k) { k.AmetiKood = QStringLiteral("43\r21"); }, "ameti_kood"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // Kept outside the try block because the file is looked for after the writer has gone.
        QString name;
        try {
            TTorRegExp w(dir.path(), QStringLiteral("FIRMA1"), 0);
            name = w.FailiNimi();
            TTorKirje k = jyri();
            c.spoil(k);
            try {
                w.AddRecord(k);
                // Reached only if the entry was accepted.
                ADD_FAILURE() << c.field;
            } catch (const zq::util::EZQError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("'%1'").arg(QString::fromLatin1(c.field))))
                    << e.message().toStdString();
                // A refused entry is not counted, and the writer can still be closed in the
                // ordinary way.
                EXPECT_EQ(w.Kirjeid(), 0);
                w.Close(false);
            }
        } catch (...) {
            // Only AddRecord() may raise in this test; an exception from making the writer or from
            // closing it ends up here.
            ADD_FAILURE() << c.field;
        }
        EXPECT_FALSE(QFile::exists(name)) << c.field;
    }
}

// An entry file of the number exists already: the new one takes its name only
// whole, at Close(true). A write the system refuses (a full disk, here a
// file-size limit below the header) and an entry given up leave the earlier
// file as it was.
TEST(TorRegExp, AnEarlierFileOfTheNameStaysUntilTheNewOneIsWhole) {
    // success is what Close() is given, raises whether the run must end in an error. Giving up is
    // no error, so the second case expects the run to finish.
    const struct {
        const char* what;
        rlim_t limit;
        bool success;
        bool raises;
    } cases[] = {
        {"refused write", 200, true, true},
        {"given up", RLIM_INFINITY, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QDate day(2026, 12, 27);
        const QString name =
            QDir(dir.path())
                .filePath(TTorRegExp::TorFailiNimi(QStringLiteral("FIRMA1"), day, QStringLiteral("7")));
        {
            // The block closes the earlier file, so its content is on disk before the writer
            // starts and the limit applies.
            QFile old(name);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("varasem kanne\r\n");
        }
        const zq::test::LimitedRun run = zq::test::runWithFileSizeLimit(c.limit, [&] {
            TTorRegExp w(dir.path(), QStringLiteral("FIRMA1"), 7, day);
            w.AddRecord(jyri());
            w.Close(c.success);
        });
        EXPECT_EQ(run.finished, !c.raises) << run.error.toStdString();
        if (c.raises) {
            // The error names the file the user expects, not some working name used while writing.
            EXPECT_TRUE(run.error.contains(name)) << run.error.toStdString();
        }
        EXPECT_EQ(readAll(name), QByteArray("varasem kanne\r\n"));
        // Hidden files are counted too, so a half-written file left under another name would make
        // this 2.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(TorRegExp, AFileThatCannotBeMadeRaises) {
    // The failure shows already when the writer is made, before any entry is added.
    EXPECT_THROW(TTorRegExp(QStringLiteral("/nonexistent/folder"), QStringLiteral("FIRMA1"), 0),
                 zq::util::EZQError);
}

} // namespace
