// Stock documents made of the demo company's received e-documents in
// EDI_IMP, one row ("Tee") or all ("Tee kõik"), through the real engine and
// reader: rows confirmed at once and linked, declined warnings and errors
// kept on their rows, a document lacking a mandatory entry shown with the
// list instead, a credit invoice's rows positive in quantity and sums, a
// made row refused.
#include "core/util/edisecret.h"
#include "tests/warehouse/edoc/edok_reader_fixture.h"
#include "tests/warehouse/edoc/telema_fixture.h"
#include "ui/framework/formdesc_ldok.h"
#include "warehouse/edoc/dmtelemaimp.h"

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// The received-documents window as the batch sees it: the documents it was
// asked to show, with their engines, and its state.
class RecordingWindow : public zq::edoc::TTelemaImpAken {
public:
    // Takes over the engine and keeps it alive, as an open window would, so that a test can later
    // fill in and confirm the document through it.
    void AvaDokumendiAken(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                          const QStringList& missing) override {
        engines.push_back(std::move(engine));
        missingLists.push_back(missing);
    }
    // Each call becomes two characters, the first for busy and the second for saving directly:
    // "BS" is a running batch that saves directly, "--" one that has ended.
    void KoostamineKaib(bool busy, bool saveDirectly) override {
        states << QString(QChar(busy ? u'B' : u'-')) + QChar(saveDirectly ? u'S' : u'-');
    }
    void NaitaAlusdokumenti(const QString& text) override { info << text; }

    // Both lists grow by one in the same call, so the same index in each belongs to the same
    // document.
    std::vector<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>> engines;
    std::vector<QStringList> missingLists;
    QStringList states, info;
};

// Both places are filled in a single pass, so a percent sign within the items is not taken for a
// place to fill. The buyer is given by its party code alone.
QString order(const char* number, const QString& items) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E-Document><Header/><Document>"
               "<DocumentType>order</DocumentType><DocumentParties><BuyerParty><PartyCode>1</PartyCode>"
               "</BuyerParty></DocumentParties><DocumentInfo><DocumentNum>%1</DocumentNum><DateInfo>"
               "<OrderDate>2026-04-01</OrderDate></DateInfo></DocumentInfo><DocumentItem>%2</DocumentItem>"
               "</Document></E-Document>")
        .arg(QLatin1String(number), items);
}

// An item and unit known to the demo company, so that it is composed without a warning or an
// error.
const QString kGood =
    QStringLiteral("<ItemEntry><SellerItemCode>VIHIK</SellerItemCode><BaseUnit>tk</BaseUnit>"
                   "<AmountOrdered>2</AmountOrdered><ItemPrice>1.1</ItemPrice></ItemEntry>");
// The same item in a unit that is not its own, which gives a warning the user may accept or
// decline.
const QString kWrongUnit =
    QStringLiteral("<ItemEntry><SellerItemCode>VIHIK</SellerItemCode><BaseUnit>kg</BaseUnit>"
                   "<AmountOrdered>1</AmountOrdered></ItemEntry>");
// A code that no item has, which is an error: the user can only skip the row or stop the batch.
const QString kUnknownItem = QStringLiteral(
    "<ItemEntry><SellerItemCode>POLE</SellerItemCode><AmountOrdered>1</AmountOrdered></ItemEntry>");

// The fixture is at the same time the company's side of the importer. It adds its own account
// data, binding and importer to the demo company and document descriptions set up by the reader
// fixture.
class TelemaBatchTest : public EDokReaderTest, public zq::edoc::TTelemaImpFirma {
protected:
    // The order matters: the base set-up provides the company, the binding refers to the account
    // data, and the importer refers to the binding.
    void SetUp() override {
        EDokReaderTest::SetUp();
        identities(); // received orders become the demo's sales orders (MTE)
        // The batch runs over this test's rows only.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM EDI_IMP")});
        konto = std::make_unique<zq::edoc::TEdiKontoData>(
            dm->GetKeskbaas(), [this] { return dm->GetFirKood(); },
            zq::util::TEdiSecretProtector(folder.file(QStringLiteral("zq_secret.key"))));
        binding = std::make_unique<zq::edoc::TTelemaClientBinding>(
            *konto, [this] { return dm->GetFirKood(); }, folder.path());
        zq::edoc::TTelemaImpServices s;
        s.userName = dm->Kasutaja().UserName;
        // A plain pointer to the fixture, which stays valid because TearDown() destroys the
        // importer first.
        s.firma = this;
        tImp = std::make_unique<zq::edoc::TdmTelemaImp>(dm->GetFirmaBaas(), *binding, s);
    }
    // The company's side: no registry code, no parameters, the demo's engines.
    QString firRegNr() override { return {}; }
    QString setupParam(const QString&) override { return {}; }
    // Gives a new engine for each document. All of them use the fixture's own description sets, so
    // a test that changes a form in sets changes what the engines ask for.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() override {
        auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(static_cast<zq::ledger::TdmZQMainData&>(*dm),
                                                                 *otsija);
        e->SetDokDescSets(sets.get());
        return e;
    }
    // Documents that a test left unconfirmed are still being edited, so those edits are cancelled
    // before their engines go. The rest is destroyed in the reverse order of SetUp(), and the base
    // comes last because everything here works on its databases.
    void TearDown() override {
        for (auto& e : window.engines)
            if (e->Editing())
                e->CancelEdit();
        window.engines.clear();
        tImp.reset();
        binding.reset();
        konto.reset();
        EDokReaderTest::TearDown();
    }
    // A received row; rows follow each other by their import time.
    int row(const QString& xml, int active = 1, const char* type = "order") {
        // Ids start from 1 in each test and also give the import time, so row 3 is imported at
        // 10:00:03 and the batch meets the rows in the order they were added. An active value of 0
        // keeps a row out of the batch.
        const int id = ++m_rows;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO EDI_IMP (EDI_IMP_ID, DOCUMENT_TID, DOC_TYPE, DOCUMENT_NUMBER, "
                            "DOCUMENT_XML, IMPORTED, TEE_DOK_KANNE) VALUES (:ID, :TID, :T, :N, :X, "
                            "DATEADD(:ID SECOND TO TIMESTAMP '2026-04-01 10:00:00'), :A)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("TID"), QStringLiteral("T-%1").arg(id)},
             {QStringLiteral("T"), QLatin1String(type)},
             {QStringLiteral("N"), QString::number(id)},
             {QStringLiteral("X"), xml},
             {QStringLiteral("A"), active}});
        return id;
    }
    zq::db::QueryDataSet& list() {
        // The dataset belongs to the importer and may still be open from an earlier call. Closing
        // it first makes the list show rows added or changed since then.
        zq::db::QueryDataSet& l = tImp->quTelemaImpList();
        if (l.isActive())
            l.close();
        l.open();
        return l;
    }
    // The row's stock document and error text as stored.
    QString stored(int id) {
        // Gives both values as one text, so an untouched row reads "0|-". The nulls have to be
        // replaced, since joining a null to a text in SQL gives null for the whole.
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT COALESCE(L_DOK_HEAD_ID, 0) || '|' || COALESCE(ERR_TEXT, '-') "
                                  "FROM EDI_IMP WHERE EDI_IMP_ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .toString();
    }
    // Takes only the part before the first bar, so "17|-" gives 17 and a bar within an error text
    // does no harm.
    int storedHead(int id) { return stored(id).section(u'|', 0, 0).toInt(); }

    RecordingWindow window;
    std::unique_ptr<zq::edoc::TEdiKontoData> konto;
    std::unique_ptr<zq::edoc::TTelemaClientBinding> binding;
    std::unique_ptr<zq::edoc::TdmTelemaImp> tImp;

private:
    int m_rows = 0;
};

TEST_F(TelemaBatchTest, allRowsSavedDirectlyKeepWarningsAndErrorsOnTheirRows) {
    const int good = row(order("T-1", kGood));
    const int inactive = row(order("T-2", kGood), 0);
    const int warned = row(order("T-3", kWrongUnit));
    const int wrong = row(order("T-4", kUnknownItem));
    const int last = row(order("T-5", kGood));
    // The answers follow the course of the batch. The first No has the documents saved without
    // being shown, the second declines the row with the warning, and Yes skips the row with the
    // error so that the last row is still reached.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Esitame tehtud dokumendid ükshaaval kinnitamiseks?"))
        .Answer(DialogAnswer::No, QStringLiteral("Kas soovite sellegipoolest laodokumenti koostada?"))
        .Answer(DialogAnswer::Yes, QStringLiteral("Jätame vahele ja jätkame?"));
    const QString orders = QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MTE'");
    // The demo company may have sales orders of its own, so the difference is checked and not the
    // total.
    const int before = selectAsOwner(sysFirma, orders).toInt();
    tImp->AlustaKoostamist(true, list(), &window);

    EXPECT_FALSE(tImp->IsImportBusy());
    // Of the four eligible rows only the first and the last become documents.
    EXPECT_EQ(tImp->TehtudArv(), 2);
    EXPECT_EQ(selectAsOwner(sysFirma, orders).toInt(), before + 2) << "the failed ones left no document";
    EXPECT_TRUE(window.engines.empty()) << "nothing was shown";
    EXPECT_EQ(window.states, (QStringList{QStringLiteral("BS"), QStringLiteral("--")}));
    EXPECT_EQ(window.info.size(), 4) << "each eligible row in turn";
    for (int id : {good, last}) {
        const int head = storedHead(id);
        EXPECT_GT(head, 0) << id;
        EXPECT_EQ(stored(id), QString::number(head) + QStringLiteral("|-"));
        EXPECT_EQ(selectAsOwner(sysFirma,
                                QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                                {{QStringLiteral("H"), head}})
                      .toInt(),
                  0)
            << "confirmed";
    }
    // The inactive row was passed over without a trace, neither a document nor a text.
    EXPECT_EQ(stored(inactive), QStringLiteral("0|-"));
    // A declined warning is kept on its row with "Hoiatused:" in front, an error without it. Both
    // rows stay unlinked and so remain eligible.
    EXPECT_TRUE(stored(warned).startsWith(QStringLiteral("0|Hoiatused: #1 artikli 'VIHIK' ühik on vale")))
        << stored(warned).toStdString();
    EXPECT_TRUE(stored(wrong).startsWith(QStringLiteral("0|#1 artiklit ei leitud")))
        << stored(wrong).toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // A second "Tee kõik" finds the declined rows only; the made ones stay.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Esitame"));
    // Cancelling the opening question must leave no batch behind, or the next start would be
    // refused as already running.
    tImp->AlustaKoostamist(true, list(), &window);
    EXPECT_FALSE(tImp->IsImportBusy());
}

TEST_F(TelemaBatchTest, errorAnsweredNoStopsTheBatch) {
    // The faulty row comes first, so that stopping at it can be told from going on to the good
    // one.
    const int wrong = row(order("T-1", kUnknownItem));
    const int after = row(order("T-2", kGood));
    // The first No chooses saving without showing. The second refuses to skip the row, which ends
    // the whole batch and not just this row.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Esitame"))
        .Answer(DialogAnswer::No, QStringLiteral("Jätame vahele ja jätkame?"));
    tImp->AlustaKoostamist(true, list(), &window);
    EXPECT_FALSE(tImp->IsImportBusy());
    EXPECT_EQ(storedHead(wrong), 0);
    EXPECT_EQ(stored(after), QStringLiteral("0|-")) << "not reached";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TelemaBatchTest, aMissingMandatoryEntryShowsTheDocumentAndTheBatchWaits) {
    // The sales order's screen form asks for the explanation, which no
    // e-document fills.
    zq::posting::LDokFullDesc* desc = sets->findStock(QStringLiteral("MTE"), QStringLiteral("MTE"));
    ASSERT_NE(desc, nullptr);
    // The control goes into the shared description, which newEngine() hands to the engine the
    // batch makes, so it must be added before the batch starts.
    desc->screenForm().AddControl(QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"),
                                  QStringLiteral("SELGITUS"), true, true, true, {}, true);
    const int id = row(order("T-1", kGood));
    // An inactive row, so that nothing is left for the batch once the first document's window is
    // closed.
    const int next = row(order("T-2", kGood), 0);
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Esitame"));
    tImp->AlustaKoostamist(true, list(), &window);

    // Although showing the documents was declined, this one has to be shown. The test ends here on
    // any other count, since the lines below index the first entry.
    ASSERT_EQ(window.engines.size(), 1U);
    EXPECT_EQ(window.missingLists[0].size(), 1);
    EXPECT_TRUE(window.missingLists[0].value(0).contains(QStringLiteral("Selgitus")))
        << window.missingLists[0].join(u'\n').toStdString();
    EXPECT_TRUE(tImp->IsImportBusy()) << "waits for the window";
    // The document already has an id while the batch waits for its window. The row gets the link
    // only once the document is confirmed.
    const int head = tImp->OotabHeadId();
    EXPECT_GT(head, 0);
    EXPECT_EQ(storedHead(id), 0) << "not confirmed: not linked";

    // The user fills the entry and confirms in the window.
    zq::db::QueryDataSet& pais = window.engines[0]->quLDokHead();
    pais.edit();
    pais.setValue(QStringLiteral("SELGITUS"), QStringLiteral("Tellimus"));
    pais.post();
    ASSERT_EQ(window.engines[0]->PostDok(), 0) << window.engines[0]->ResultMessage(-1).toStdString();
    // Reports the confirmed document by its id, which links the row. False means that the batch
    // still has rows to look at; for a single row the same call gives true, as in the credit
    // invoice test.
    EXPECT_FALSE(tImp->LaoDokAknaSundmus(true, head)) << "all rows: the batch goes on";
    EXPECT_EQ(storedHead(id), head);
    // Only the closing of the window moves the batch on, so it has to be reported after the
    // confirmation. No eligible row is left, and the batch ends.
    tImp->DokAkenSuletud(true);
    EXPECT_FALSE(tImp->IsImportBusy());
    EXPECT_EQ(storedHead(next), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(TelemaBatchTest, aCreditInvoiceIsShownWithPositiveQuantitiesAndSums) {
    setTellOpt(QStringLiteral("OSA"), 16);
    sets->LoadDokTypes(false);
    // A credit of -3 pieces at 10 with a discount of 3. The amounts agree without the sign: 3 × 10
    // = 30, less 3 is the 27 given as -27.
    const int id = row(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><E-Document><Header/><Document>"
                       "<DocumentType>invoice</DocumentType><DocumentParties><SellerParty><RegNum>11872648"
                       "</RegNum></SellerParty></DocumentParties><DocumentInfo><DocumentSubType>CRE"
                       "</DocumentSubType><DocumentNum>K-7</DocumentNum><DateInfo><InvoiceDate>2026-03-10"
                       "</InvoiceDate></DateInfo></DocumentInfo><DocumentItem><ItemEntry><BuyerItemCode>VIHIK"
                       "</BuyerItemCode><AmountInvoiced>-3</AmountInvoiced><ItemPrice>10</ItemPrice><ItemSum>"
                       "-27</ItemSum><Addition addCode=\"DSC\"><AddSum>3</AddSum></Addition></ItemEntry>"
                       "</DocumentItem></Document></E-Document>"),
        1, "invoice");
    // False takes the list's current row alone. The document is shown at once, so no answer about
    // confirming one by one is scripted.
    tImp->AlustaKoostamist(false, list(), &window);
    ASSERT_EQ(window.engines.size(), 1U) << dialogs.Messages().join(u'\n').toStdString();
    zq::db::QueryDataSet& rows = window.engines[0]->quLDokRead();
    rows.first();
    EXPECT_EQ(rows.value(QStringLiteral("KOGUS")).value<zq::Decimal>(), zq::Decimal::fromInt(3));
    // The sum before the discount, 3 × 10 = 30, and not the 27 of the document's own row sum.
    EXPECT_EQ(rows.value(QStringLiteral("KOKKU_VAL")).value<zq::Decimal>(), zq::Decimal::fromInt(30));
    EXPECT_FALSE(rows.value(QStringLiteral("KOKKU_SOOD_VAL")).value<zq::Decimal>().isNegative());

    // The one row's confirmation links it and ends the batch.
    const int head = tImp->OotabHeadId();
    // With one row there is nothing to go on to, so the confirmation itself ends the batch and
    // DokAkenSuletud() is not needed.
    EXPECT_TRUE(tImp->LaoDokAknaSundmus(true, head));
    EXPECT_FALSE(tImp->IsImportBusy());
    EXPECT_EQ(storedHead(id), head);
}

TEST_F(TelemaBatchTest, aMadeRowAndARunningBatchAreRefused) {
    const int id = row(order("T-1", kGood));
    // Linking the row to an invoice inserted for the test makes it count as already made, without
    // running a batch first.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE EDI_IMP SET L_DOK_HEAD_ID = :H WHERE EDI_IMP_ID = :ID")},
                {{QStringLiteral("H"), insertTestInvoice(sysFirma, QStringLiteral("A-1"))},
                 {QStringLiteral("ID"), id}});
    tImp->AlustaKoostamist(false, list(), &window);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Laodokument on juba tehtud")});
    EXPECT_TRUE(window.engines.empty());

    // A deleted stock document makes its row eligible again.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 2 WHERE L_DOK_HEAD_ID = "
                                "(SELECT L_DOK_HEAD_ID FROM EDI_IMP WHERE EDI_IMP_ID = :ID)")},
                {{QStringLiteral("ID"), id}});
    // The row still holds its link; it is the state of the linked document that lets it through
    // this time.
    tImp->AlustaKoostamist(false, list(), &window);
    ASSERT_EQ(window.engines.size(), 1U);
    EXPECT_TRUE(tImp->IsImportBusy());
    // The first batch is still waiting for its window, so a second start is refused with a
    // message, whichever rows it asks for.
    tImp->AlustaKoostamist(true, list(), &window);
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Laodokumentide koostamine on juba käimas!"));
    // Closing the window without a confirmation also has to free the importer, or no further batch
    // could start.
    tImp->DokAkenSuletud(false);
    EXPECT_FALSE(tImp->IsImportBusy());
}

} // namespace
} // namespace zq::test
