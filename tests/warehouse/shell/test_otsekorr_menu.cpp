// "Otsekorraldused" of the warehouse program: the question before the
// claims export, and the demo company's claims file in its "Otsekorr"
// folder.
#include "tests/warehouse/directdebit/scripted_otsekorr_aknad.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/util/cp1257.h"
#include "core/util/inifile.h"
#include "warehouse/shell/otsekorr_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace zq::test {
namespace {

using zq::directdebit::TOkLepTegevus;
using zq::util::DialogAnswer;

// Both direct debit tests share this setup: open() installs a maker of scripted windows, and the
// menu command then runs against the choices that setUpWindows() puts in them.
class OtsekorrMenuTest : public LDokProgramTest {
protected:
    void open() {
        companyOpen();
        documents = folder.file(QStringLiteral("dokumendid"));
        // The documents folder is written to the company's ini file, so GetOtsekorrFolder() can be
        // checked against otsekorr(), which is built from the same path.
        zq::util::TUTF8IniFile(zq->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
        // The maker hands over ownership and keeps only a raw pointer in aknad for the checks. It
        // reads failingImport when it runs, so a test must set that flag before triggering the
        // command.
        window->OtsekorrCommands().setAknadMaker([this] {
            auto a = std::make_unique<ScriptedOtseKorrAknad>();
            aknad = a.get();
            setUpWindows(*a);
            return a;
        });
    }
    void setUpWindows(ScriptedOtseKorrAknad& a) {
        zq::directdebit::TOkExpValik e;
        e.alates = QDate(2026, 2, 1);
        e.kuni = QDate(2026, 2, 28);
        e.tegevus = 0;
        a.exportChoice = e;
        // Without the flag importChoice stays as constructed, which the cancelled import case
        // relies on. With it, slot 1 alone reads a file, puudub.csv, which no test here creates.
        if (failingImport) {
            zq::directdebit::TOkLepImpValik v;
            v.lahteKataloog = documents + QStringLiteral("/Otsekorr/");
            v.tegevus.fill(TOkLepTegevus::EiTee);
            v.tegevus[1] = TOkLepTegevus::LoeFailist;
            v.failiNimi[1] = QStringLiteral("puudub.csv");
            a.importChoice = v;
        }
    }
    QAction* command(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
    QString otsekorr() const { return documents + QStringLiteral("/Otsekorr/"); }
    // Gives each agreement as "bank:reference", sorted, so that two calls can be compared directly
    // to see whether an import changed the table.
    QStringList stored() {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(
            tr, QStringLiteral("SELECT OK_PANK_ID || ':' || VIITENUMBER FROM OK_LEPINGUD ORDER BY 1"));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QString documents;
    ScriptedOtseKorrAknad* aknad = nullptr;
    bool failingImport = false;
};

TEST_F(OtsekorrMenuTest, TheDemoCompanysClaimsFileGoesIntoItsOtsekorrFolder) {
    open();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("miOtsekorraldused"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    QAction* export_ = command("Ekspordimaksenuded1");
    ASSERT_NE(export_, nullptr);
    EXPECT_EQ(export_->text(), QStringLiteral("Ekspordi maksenõuded"));
    EXPECT_EQ(window->OtsekorrCommands().GetOtsekorrFolder(), otsekorr());
    // Asking for the folder's name must not create it; the question about creating it, answered
    // below, depends on its absence.
    EXPECT_FALSE(QDir(otsekorr()).exists());
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Impordime/kontrollime enne otsekorralduslepingud?"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite seda kataloogi luua?"));
    export_->trigger();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // The name carries the period from setUpWindows(): 1 to 28 February 2026 gives
    // 2026-02-01-2026-02-28.
    const QString file = otsekorr() + QStringLiteral("hansa-2026-02-01-2026-02-28.txt");
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Otsekorralduste maksenõuded salvestatud faili:\n* ") + file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so the Windows-1257 encoding of õ, ö and Ü, the trailing comma and
    // the CRLF all count.
    EXPECT_EQ(f.readAll(), zq::util::encodeCp1257(QStringLiteral(
                               "\"Tööstuse 48  10416 Tallinn\",\"1234561\",\"1234561\",\"Põhjala Puit OÜ\","
                               "\"27.28\",\"\",\"Arve 1001  Kontoritarbed veebruar\",\r\n")));
}

// The answers to the question before the export.
struct QuestionCase {
    const char* name;
    DialogAnswer answer;
    bool failingImport;
    // How many times the import is expected to be asked for; a failing one counts too.
    int imports;
    // True when the export window is expected to be reached, not when a file is written.
    bool exported;
};

class OtsekorrQuestionTest : public OtsekorrMenuTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(OtsekorrQuestionTest, TheExportFollowsOnlyAConfirmedOrSkippedImport) {
    const QuestionCase& c = GetParam();
    failingImport = c.failingImport;
    open();
    const QStringList before = stored();
    dialogs.Answer(c.answer, QStringLiteral("Impordime/kontrollime enne otsekorralduslepingud?"));
    // Declining to create the folder ends the run after the export window, so these cases need no
    // claims file.
    if (c.exported)
        dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas soovite seda kataloogi luua?"));
    command("Ekspordimaksenuded1")->trigger();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Expected even for Cancel: the windows are made whatever the answer, and the checks below
    // dereference the pointer.
    ASSERT_NE(aknad, nullptr);
    EXPECT_EQ(aknad->imports, c.imports);
    // An exportMode of zero or more is taken as the export having been asked for.
    EXPECT_EQ(aknad->exportMode >= 0, c.exported);
    EXPECT_EQ(stored(), before);
    if (c.exported) {
        EXPECT_EQ(aknad->exportFolder, otsekorr());
    }
}

// For example, the last row answers Yes with the missing file: one import, no export, and the
// stored agreements unchanged.
const QuestionCase kQuestions[] = {
    {"CancelDoesNothing", DialogAnswer::Cancel, false, 0, false},
    {"NoGoesStraightToTheExport", DialogAnswer::No, false, 0, true},
    {"YesWithACancelledImportStops", DialogAnswer::Yes, false, 1, false},
    {"YesWithAFailingImportStops", DialogAnswer::Yes, true, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, OtsekorrQuestionTest, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<QuestionCase>& i) {
                             // The name becomes the test's suffix, so it must be unique and hold
                             // only letters, digits or underscores.
                             return std::string(i.param.name);
                         });

} // namespace
} // namespace zq::test
