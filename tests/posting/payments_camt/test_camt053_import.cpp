// The demo's January bank statement imported through the product's signed
// statement plug-in and the demo company's own import definition, as
// "Impordi" runs it: the plug-in asks for the file in the company's
// documents folder, the lines are staged with the types of the definition,
// and their reference numbers lead to the invoices they pay.

#include "posting/desktop/kanneimport_run.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/support/modal_dialogs.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/signature.h"
#include "core/util/file_writer.h"
#include "finance/subledger/oresref.h"
#include "posting/desktop/dmkannepvvkont.h"
#include "posting/desktop/pvvkogu_select.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/lookup/otsija.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zq::test {
namespace {

const QString kLibrary = QStringLiteral("libzq_camt053_import.so");
constexpr int kDemoDefinition = 5270;

class DemoStatementImport : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        key = makeEd25519Key();
        pinKey(key.publicPem);
        const QString programDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(programDir);
        zq().PluginDir = programDir;
        library = QDir(programDir).filePath(kLibrary);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_CAMT_PLUGIN), library));
        const QByteArray content = ReadAll(library);
        zq::util::writeFileAtomically(
            library + QStringLiteral(".sig"),
            zq::maindata::detachedSignatureText(zq::maindata::signContent(
                zq::posting::importPluginSignedMessage(kLibrary, content), key.privatePem)));
        // The demo's December statement is not part of this import.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM PVV_READ"), QStringLiteral("DELETE FROM PVV_PAIS")});
    }

    // Runs the demo definition's import, choosing file in the plug-in's
    // file dialog (nothing: the dialog is cancelled).
    bool runImport(const QString& file, QString* startFolder = nullptr) {
        whenModal([file, startFolder](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            if (startFolder)
                *startFolder = dialog->directory().absolutePath();
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            chooseFile(dialog, file);
            static_cast<QDialog*>(dialog)->accept();
        });
        kanne = std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *otsija);
        return kanne->ImportWithDll(kDemoDefinition);
    }

    int rows() { return value(QStringLiteral("SELECT COUNT(*) FROM PVV_READ")).toInt(); }
    int arveId(const QString& name) {
        return value(QStringLiteral("SELECT ARVE_ID FROM ARVE WHERE NIMI = :N"),
                     {{QStringLiteral("N"), name}})
            .toInt();
    }

    TestKeyPair key;
    QString library;
};

TEST_F(DemoStatementImport, TheJanuaryStatementIsStagedAndPointsToItsInvoices) {
    const QString sample = QStringLiteral(ZQ_DEMO_CAMT_SAMPLE);
    dialogs.answerInput(QStringLiteral("jaanuar"), QStringLiteral("Sisestage imporditoimingu selgitus"));
    QString startFolder;
    runImport(sample, &startFolder);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    QString dokPath;
    zq().GetFirmaDokPath(QString(), 0, dokPath, {}, false, false);
    EXPECT_EQ(QDir(startFolder).canonicalPath(), QDir(dokPath).canonicalPath());

    // Every line once: the customers' credit transfers with the receipt
    // type, the supplier payment with the pay-out type, the bank's fee with
    // none.
    const QString staged = value(QStringLiteral("SELECT LIST(L, ';') FROM (SELECT PANGA_VIIDE || '|' || "
                                                "SUMMA || '|' || TRIM(DEB_KRE) || '|' || "
                                                "COALESCE(TRIM(TEH_LIIK_KOOD), '') || '|' || "
                                                "COALESCE(KLIENDI_VIIDE, '') || '|' || TEHINGU_KUUP "
                                                "AS L FROM PVV_READ ORDER BY PANGA_VIIDE)"))
                               .toString();
    EXPECT_EQ(staged.split(u';'),
              (QStringList{QStringLiteral("DEMO2027011200001|310.00|C|PVVLAEK|5340011|2027-01-12"),
                           QStringLiteral("DEMO2027011900002|496.00|C|PVVLAEK|5340024|2027-01-19"),
                           QStringLiteral("DEMO2027012000003|124.00|D|PVVMAKSE||2027-01-20"),
                           QStringLiteral("DEMO2027013100004|1.20|D|||2027-01-31")}));
    EXPECT_EQ(value(QStringLiteral("SELECT OMA_PANGA_BIC || ' ' || PVV_KUUP || ' ' || "
                                   "SUBSTRING(CAST(PVV_KELL AS VARCHAR(20)) FROM 1 FOR 8) FROM PVV_PAIS"))
                  .toString(),
              QStringLiteral("HABAEE2X 2027-01-31 18:00:00"));
    EXPECT_EQ(value(QStringLiteral("SELECT IMP_FILE_NAME FROM IMP_SESS WHERE IMP_DEF_ID = 5270")).toString(),
              QFileInfo(sample).absoluteFilePath());

    // The customers' reference numbers are those of their January invoices.
    for (const auto& [reference, invoice, subAccount] :
         {std::tuple{"5340011", "2-MA-2027-001", 2}, std::tuple{"5340024", "1-MA-2027-002", 1}}) {
        const auto found = kanne->FindPvvViide(QString::fromLatin1(reference));
        ASSERT_TRUE(found.has_value()) << reference;
        EXPECT_EQ(found->arveId, arveId(QString::fromLatin1(invoice))) << reference;
        EXPECT_EQ(found->allkontoNr, subAccount) << reference;
    }

    // The same file again: every line has a bank reference, none is staged
    // twice.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QString())
        .answerInput(QStringLiteral("uuesti"), QStringLiteral("Sisestage imporditoimingu selgitus"));
    runImport(sample);
    EXPECT_EQ(rows(), 4);
}

// A file that is not a statement is refused by the plug-in with its message
// and nothing is staged; a cancelled choice stages nothing either.
TEST_F(DemoStatementImport, AFileThatIsNoStatementStagesNothing) {
    const QString wrong = folder.file(QStringLiteral("arve.xml"));
    zq::util::writeFileAtomically(wrong, QByteArray("<Invoice><Nr>1</Nr></Invoice>"));
    QString refusal;
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        whenModal(
            [&refusal](QWidget* box) {
                if (auto* m = qobject_cast<QMessageBox*>(box)) {
                    refusal = m->text();
                    m->accept();
                }
            },
            dialog);
        chooseFile(dialog, wrong);
        static_cast<QDialog*>(dialog)->accept();
    });
    kanne = std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *otsija);
    kanne->ImportWithDll(kDemoDefinition);
    EXPECT_EQ(refusal, QStringLiteral("Faili '%1' ei saa importida:\nFail ei ole pangaväljavõte vormingus "
                                      "camt.053.001.02.")
                           .arg(QFileInfo(wrong).absoluteFilePath()));
    EXPECT_EQ(rows(), 0);

    runImport(QString());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IMP_SESS WHERE IMP_DEF_ID = 5270")).toInt(), 0);
}

// "Impordi" offers the demo company's statement definition.
TEST_F(DemoStatementImport, TheChooserOffersTheDemoDefinition) {
    QStringList offered;
    otsija->SimplePickList = [&offered](const zq::lookup::TSimplePickRequest& r, QString& chosen, QString&) {
        for (r.dataSet->first(); !r.dataSet->eof(); r.dataSet->next())
            offered << r.dataSet->value(QStringLiteral("IMP_DEF_NIMI")).toString().trimmed();
        chosen = QString::number(kDemoDefinition);
        return true;
    };
    EXPECT_EQ(otsija->PickImportDef(true, QString()), kDemoDefinition);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Pangaväljavõte (camt.053)")});
}

// The copy the build signed and put beside the finance program, with the
// public key it put there pinned as a new demo installation pins it: the
// program loads it and stages the statement.
TEST_F(DemoStatementImport, TheBuildsSignedCopyLoadsWithTheKeyBesideTheProgram) {
    const QDir programDir(QStringLiteral(ZQ_DEMO_PROGRAM_DIR));
    if (!programDir.exists(kLibrary + QStringLiteral(".sig")))
        GTEST_SKIP() << "this build tree has no signed demo plug-in (no openssl)";
    zq().PluginDir = programDir.absolutePath();
    pinKey(ReadAll(programDir.filePath(QStringLiteral("zq_publisher.pem"))));
    dialogs.answerInput(QStringLiteral("jaanuar"), QStringLiteral("Sisestage imporditoimingu selgitus"));
    runImport(QStringLiteral(ZQ_DEMO_CAMT_SAMPLE));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(rows(), 4);
}

// The staged January statement posted as "Tee &kanded" of the staging view
// posts it: each customer's credit transfer becomes a receipt entry, the
// bank account in debit and the receivable in credit on the sub-account and
// the invoice its reference number names, so the sales ledger by invoice
// shows both January invoices paid. Posting the list again posts nothing
// twice.
class DemoStatementPosting : public DemoStatementImport {
protected:
    void TearDown() override {
        module.reset();
        DemoStatementImport::TearDown();
    }
    // The unposted receipts of the January statement, as the staging view
    // lists them.
    zq::db::QueryDataSet& unpostedReceipts() {
        zq::posting::TPvvKoguFilter f;
        f.dateSeparators = QStringLiteral(".");
        f.pvvKuup = QStringLiteral("31.01.2027");
        f.debKre = QStringLiteral("C");
        f.naitaKonteeritus = 1;
        f.orderBy = QStringLiteral("PVV_REA_NR");
        const zq::db::SearchSelect select = zq::posting::BuildPvvKoguSelect(f);
        if (!module)
            module = std::make_unique<zq::posting::TdmPvvImport>(zq().GetFirmaBaas());
        zq::db::QueryDataSet& q = module->quPvvKogu();
        q.close();
        q.setSql(select.sql());
        zq::db::bindSearchParams(q, select);
        module->trPvvImport().ensureStarted();
        q.open();
        return q;
    }
    // Posts the listed lines as the view does; the lines it listed.
    int postListed() {
        zq::db::QueryDataSet& list = unpostedReceipts();
        const int listed = list.recordCount();
        zq::posting::TdmKannePvvKont pvv(zq(), *otsija);
        pvv.Mass.showEntries = false;
        pvv.ParitoluKood = 21;
        if (listed > 0) {
            EXPECT_TRUE(pvv.MassKonteeri(&list, true, false));
        }
        return listed;
    }
    // "TASUDA TASUTUD VOLG" of the invoice in the sales ledger by invoice of
    // its customer's sub-account at the end of January.
    QString ledgerLine(int allkonto, int arve) {
        zq::subledger::TdmMyResRef m(zq());
        m.KontoAlg = QStringLiteral("1200");
        m.AkAlg = m.AkLopp = QString::number(allkonto);
        m.ValEraldi = true;
        m.RefEraldi = true;
        m.Valik = 0;
        m.KuupLopp = QStringLiteral("31.01.2027");
        m.SetReadKuupParams({}, m.KuupLopp);
        m.BuildSql();
        EXPECT_TRUE(m.OpenData(false));
        const auto amount = [](const std::optional<zq::Decimal>& d) {
            return d ? d->rescaled(2).toString() : QStringLiteral("-");
        };
        // One partner row per currency the sub-account has moved in.
        for (int i = 0; i < int(m.Pais().size()); ++i) {
            m.SetPaisIndex(i);
            for (const zq::subledger::OResRefRida& r : m.RefRead())
                if (r.P_REF_ID == arve)
                    return amount(r.TASUDA) + u' ' + amount(r.TASUTUD) + u' ' + amount(r.VOLG);
        }
        return QStringLiteral("puudub");
    }
    // The invoice's own entry: what the customer owes (the receivable's
    // debit on the invoice).
    QString invoiced(int arve) {
        return value(QStringLiteral("SELECT CAST(CAST(SUM(R.D_SUM) AS NUMERIC(18, 2)) AS VARCHAR(20)) FROM "
                                    "KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = "
                                    "R.HEAD_ID WHERE R.ARVE_ID = :A AND R.KONTO_NR = '1200' AND H.DOK_TYYP = "
                                    "'MA' AND H.STATE = 0"),
                     {{QStringLiteral("A"), arve}})
            .toString();
    }

    std::unique_ptr<zq::posting::TdmPvvImport> module;
};

TEST_F(DemoStatementPosting, TheReceiptsPayTheJanuaryInvoicesInTheSalesLedger) {
    dialogs.answerInput(QStringLiteral("jaanuar"), QStringLiteral("Sisestage imporditoimingu selgitus"));
    runImport(QStringLiteral(ZQ_DEMO_CAMT_SAMPLE));
    ASSERT_EQ(dialogs.Problems(), QStringList());

    // The statement's receipts (the sample's amounts) and the invoices their
    // reference numbers name.
    const struct {
        const char* bankReference;
        const char* amount;
        const char* invoice;
        int allkonto;
    } receipts[] = {
        {"DEMO2027011200001", "310.00", "2-MA-2027-001", 2},
        {"DEMO2027011900002", "496.00", "1-MA-2027-002", 1},
    };
    for (const auto& r : receipts) {
        const int arve = arveId(QString::fromLatin1(r.invoice));
        ASSERT_GT(arve, 0) << r.invoice;
        EXPECT_EQ(ledgerLine(r.allkonto, arve).toStdString(),
                  QStringLiteral("%1 0.00 %1").arg(QString::fromLatin1(r.amount)).toStdString())
            << r.invoice;
        EXPECT_EQ(invoiced(arve).toStdString(), r.amount) << r.invoice;
    }

    EXPECT_EQ(postListed(), 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages().join(u'|').toStdString(), "");
    for (const auto& r : receipts) {
        SCOPED_TRACE(r.invoice);
        const int arve = arveId(QString::fromLatin1(r.invoice));
        const QVariantMap line{{QStringLiteral("V"), QString::fromLatin1(r.bankReference)}};
        const int head =
            value(QStringLiteral("SELECT KANDE_HEAD_ID FROM PVV_READ WHERE PANGA_VIIDE = :V"), line).toInt();
        ASSERT_GT(head, 0);
        // The receipt on the statement's day: the bank account in debit, the
        // customer's receivable on the invoice in credit.
        EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                        {{QStringLiteral("H"), head}})
                      .toInt(),
                  0);
        EXPECT_EQ(
            value(QStringLiteral("SELECT CAST(H.KANDE_KUUP AS DATE) FROM KANDE_HEAD H WHERE H.HEAD_ID = :H"),
                  {{QStringLiteral("H"), head}})
                .toDate(),
            value(QStringLiteral("SELECT TEHINGU_KUUP FROM PVV_READ WHERE PANGA_VIIDE = :V"), line).toDate());
        EXPECT_EQ(
            value(QStringLiteral(
                      "SELECT CAST(LIST(L, ' ') AS VARCHAR(200)) FROM (SELECT TRIM(R.KONTO_NR) || '/' || "
                      "COALESCE(R.ALLKONTO_NR, 0) || '/' || COALESCE(R.ARVE_ID, 0) || '/' || "
                      "CAST(COALESCE(R.D_SUM, 0) AS NUMERIC(18, 2)) || '/' || "
                      "CAST(COALESCE(R.K_SUM, 0) AS NUMERIC(18, 2)) "
                      "AS L FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE "
                      "H.HEAD_ID = :H ORDER BY R.KONTO_NR)"),
                  {{QStringLiteral("H"), head}})
                .toString()
                .toStdString(),
            QStringLiteral("1020/0/0/%1/0.00 1200/%2/%3/0.00/%1")
                .arg(QString::fromLatin1(r.amount))
                .arg(r.allkonto)
                .arg(arve)
                .toStdString());
        // Paid in full: what was invoiced came in.
        EXPECT_EQ(ledgerLine(r.allkonto, arve).toStdString(),
                  QStringLiteral("%1 %1 0.00").arg(QString::fromLatin1(r.amount)).toStdString());
    }
    // Nothing is left to post, and each invoice is paid once.
    EXPECT_EQ(postListed(), 0);
    for (const auto& r : receipts)
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = "
                                 "R.HEAD_ID WHERE H.STATE = 0 AND R.KONTO_NR = '1200' AND R.K_SUM > 0 AND "
                                 "R.ARVE_ID = :A"),
                  {{QStringLiteral("A"), arveId(QString::fromLatin1(r.invoice))}})
                .toInt(),
            1)
            << r.invoice;
}

} // namespace
} // namespace zq::test
