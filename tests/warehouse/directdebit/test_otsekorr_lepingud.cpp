// Replacing the banks' contract lists: from the banks' files, cleared, or
// edited by hand in the dialog; all of one dialog is stored together or
// nothing is.
#include "tests/support/error_of.h"
#include "tests/warehouse/directdebit/otsekorr_fixture.h"

namespace zq::test {
namespace {

using namespace zq::directdebit;
using T = TOkLepTegevus;

// One old contract per bank, written as bank number and reference number. A bank that a run leaves
// alone still shows its VANA value afterwards, so a changed list can be told from an untouched
// one.
const QStringList kBefore{QStringLiteral("1:VANA1"), QStringLiteral("2:VANA2"), QStringLiteral("3:VANA3"),
                          QStringLiteral("4:VANA4"), QStringLiteral("5:VANA5")};

// Every bank gets a different fate in one run: 1 and 3 are read from files, 2 is read but yields
// nothing, 4 has no layout and 5 is cleared.
TEST_F(OtseKorrTest, TheChosenBanksAreReplacedFromTheirFilesOrClearedAndTheCountsReported) {
    setContracts(kBefore);
    TOkLepImpValik v = choice(otsekorrDataFile(""));
    v.tegevus[1] = T::LoeFailist;
    v.failiNimi[1] = QStringLiteral("swedbank_lepingud.csv");
    // SEB's file with CR LF: its old list goes and none of the file's rows comes.
    v.tegevus[2] = T::LoeFailist;
    v.failiNimi[2] = QStringLiteral("seb_lepingud_crlf.csv");
    v.tegevus[3] = T::LoeFailist;
    v.failiNimi[3] = QStringLiteral("danske_lepingud.txt");
    // Nordea has no layout: its list stays.
    v.tegevus[4] = T::LoeFailist;
    v.failiNimi[4] = QStringLiteral("danske_lepingud.txt");
    // Clearing needs no file name; 5:VANA5 is simply gone from the lists checked below.
    v.tegevus[5] = T::EiOleYhtegi;
    aknad.importChoice = v;
    EXPECT_TRUE(module->ImportContractsDialog(QStringLiteral("/kaust/Otsekorr/"), firma()));
    EXPECT_EQ(aknad.importFolder, QStringLiteral("/kaust/Otsekorr/"));
    // Bank 2 has no entry because its old list was removed although its file gave no rows. Bank 4
    // keeps VANA4, since a missing layout must not cost the stored list.
    EXPECT_EQ(contracts(), (QStringList{QStringLiteral("1:1234561"), QStringLiteral("3:1234561"),
                                        QStringLiteral("3:7000015"), QStringLiteral("4:VANA4")}));
    // The refusal for Nordea comes first, then one summary. SEB with no rows taken and the cleared
    // bank 5 get no line in the summary.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Nordea pank: Lepingute impordiformaat pole teada"),
                           QStringLiteral("Lepingud imporditud:\nSwedbank: imporditi 1 lepingut\n"
                                          "Danske (Sampo) pank: imporditi 2 lepingut")}));
}

// What the dialog does before it ends, and how it ends.
struct DialogCase {
    const char* name;
    bool refreshFirst;    // the navigator's refresh after the first hand edit
    bool cancel;          // the dialog is left with Cancel
    bool failingFile;     // Danske's file cannot be read
    QStringList expected; // the stored lists afterwards
};

// The database fixture is joined with the parameter interface, so the same set-up serves both the
// plain tests and the table of cases.
class ContractDialogTest : public OtseKorrTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ContractDialogTest, HandEditsAndImportsAreStoredTogetherOrNotAtAll) {
    const DialogCase& c = GetParam();
    setContracts(kBefore);
    // The script runs inside ImportContractsDialog, before the choice is returned. It can hold the
    // case by reference because the parameter outlives the call.
    aknad.inDialog = [&c](TdmOtseKorraldused& m) {
        m.OpenBankContracts(2);
        zq::db::QueryDataSet& list = *m.quLepingudEdit();
        EXPECT_EQ(list.recordCount(), 1);
        list.append();
        list.setValue(QStringLiteral("VIITENUMBER"), QStringLiteral("KASITSI1"));
        list.post();
        if (c.refreshFirst)
            m.RefreshContracts();
        // The same dataset object now shows bank 3, so the reference taken above stays in use. The
        // row posted for bank 2 must survive this switch: the OK case expects 2:KASITSI1 even
        // without a refresh.
        m.OpenBankContracts(3);
        EXPECT_EQ(list.value(QStringLiteral("VIITENUMBER")).toString(), QStringLiteral("VANA3"));
        list.append();
        list.setValue(QStringLiteral("VIITENUMBER"), QStringLiteral("KASITSI2"));
        list.post();
        // The test sets only the reference number; the new row must get its bank from the list
        // that is open, and show it by name.
        EXPECT_EQ(list.fieldByName(QStringLiteral("OK_PANK_ID")).displayText(),
                  QStringLiteral("Danske (Sampo) pank"));
    };
    // With Cancel the choice stays empty, and the scripted window returns that empty optional as
    // the dialog's answer.
    if (!c.cancel) {
        TOkLepImpValik v = choice(otsekorrDataFile(""));
        v.tegevus[1] = T::LoeFailist;
        v.failiNimi[1] = QStringLiteral("swedbank_lepingud.csv");
        v.tegevus[3] = T::LoeFailist;
        // Only bank 3's file is missing. Bank 1's file is good, so finding VANA1 afterwards proves
        // that its replacement was undone too.
        v.failiNimi[3] = QLatin1String(c.failingFile ? "puudub.txt" : "danske_lepingud.txt");
        aknad.importChoice = v;
    }
    // Starts as true so that the cancel cases pass only if the call really returns false. When the
    // call throws, the variable is never assigned, which is why it is not checked for the failing
    // file.
    bool answer = true;
    const std::string error = ErrorOf([&] { answer = module->ImportContractsDialog(QString(), firma()); });
    EXPECT_EQ(error != "<no error>", c.failingFile) << error;
    if (!c.failingFile) {
        EXPECT_EQ(answer, !c.cancel);
    }
    EXPECT_EQ(contracts(), c.expected);
}

// The two cancel cases differ only in the refresh. KASITSI1 is posted before it and is stored for
// good; KASITSI2 is posted after it and is lost with the cancel.
const DialogCase kDialogCases[] = {
    {"CancelWithoutRefreshKeepsTheStoredLists", false, true, false, kBefore},
    {"CancelKeepsWhatARefreshStored",
     true,
     true,
     false,
     {QStringLiteral("1:VANA1"), QStringLiteral("2:KASITSI1"), QStringLiteral("2:VANA2"),
      QStringLiteral("3:VANA3"), QStringLiteral("4:VANA4"), QStringLiteral("5:VANA5")}},
    {"OkStoresTheEditsWithTheImports",
     false,
     false,
     false,
     {QStringLiteral("1:1234561"), QStringLiteral("2:KASITSI1"), QStringLiteral("2:VANA2"),
      QStringLiteral("3:1234561"), QStringLiteral("3:7000015"), QStringLiteral("4:VANA4"),
      QStringLiteral("5:VANA5")}},
    {"AFailingFileRollsBackEveryBankAndTheEdits", false, false, true, kBefore},
};

INSTANTIATE_TEST_SUITE_P(Dialog, ContractDialogTest, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& i) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and each must be unique within the table.
                             return std::string(i.param.name);
                         });

// Reference 1234561 is found on partner 1 itself, 7000015 on contract 900 of partner 3, and NOBODY
// on neither, so three stored contracts give two rows.
TEST_F(OtseKorrTest, TheHoldersAreThePartnersAndContractsCarryingTheReferenceNumbers) {
    setContracts({QStringLiteral("1:1234561"), QStringLiteral("2:7000015"), QStringLiteral("3:NOBODY")});
    execAsOwner(sysFirma, {QStringLiteral("UPDATE PARTNER SET VIITENUMBER = '1234561' WHERE PART_ID = 1"),
                           QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID, VIITENUMBER) "
                                          "VALUES (900, 'Hooldusleping', 3, '7000015')")});
    QStringList rows;
    // The rows are copied to strings while the list is being shown, because the dataset is only
    // handed over for the length of that call.
    aknad.onList = [&rows](zq::db::DataSet& ds) {
        for (ds.first(); !ds.eof(); ds.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(ds.value(QStringLiteral("PART_ID")).toString(),
                             ds.fieldByName(QStringLiteral("OK_PANK_ID")).displayText(),
                             ds.value(QStringLiteral("VIITENUMBER")).toString(),
                             ds.value(QStringLiteral("LEPING_NIMI")).toString());
    };
    module->ShowContractHolders(firma(), false);
    EXPECT_EQ(aknad.lists,
              QStringList{QStringLiteral("Otsekorralduslepingud [OK_LEPINGUD_ARU] ok=1 rows=2")});
    // The first row ends in a blank: its number comes from the partner, so there is no contract
    // name to print.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 Swedbank 1234561 "),
                                 QStringLiteral("3 SEB pank 7000015 Hooldusleping")}));
}

} // namespace
} // namespace zq::test
