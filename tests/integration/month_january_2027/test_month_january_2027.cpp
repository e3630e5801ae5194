// January 2027 of the demo company lived through the programs' own engines,
// in the order a bookkeeper works it: the month's stock invoices confirmed,
// the supplier's received e-invoice posted, the till's day, the bank's
// statement imported and its receipts posted, the payroll computed,
// confirmed and paid, the month's depreciation run; then the books are read
// back against amounts worked out here from the rows the month made (the
// rates, the tax rules, the statement, the acts), and the month is locked,
// payroll first, then the finance period.

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "core/db/search_select.h"
#include "core/maindata/signature.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "finance/tax/tsdaru.h"
#include "ledger/autopost/firperlukust_data.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/dmkannepvvkont.h"
#include "posting/desktop/kanneimport_run.h"
#include "posting/desktop/pvvkogu_select.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "posting/payments/dmpvvimport.h"
#include "tests/finance/statements/open_trial_balance.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "tests/payroll/calc/payroll_january_fixture.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/payroll/orders/tsd_rules.h"
#include "tests/posting/einvoice_imp/earve_stated.h"
#include "tests/posting/payments/camt_writer.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs/kmd_of_month.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/lookup/otsija_viide.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace zq::test {
namespace {

using zq::maindata::ModuleId;

// Cents as the journal's text of a NUMERIC(18,2).
QString cents(std::int64_t c) {
    return (c < 0 ? QStringLiteral("-") : QString()) + tsd::sentidena(c < 0 ? -c : c);
}
std::int64_t centsOfDecimal(const zq::Decimal& d) {
    return d.rescaled(2).toString().remove(u'.').toLongLong();
}

// The statement import plug-in the demo's import definition names, and that
// definition.
const QString kStatementPlugin = QStringLiteral("libzq_camt053_import.so");
constexpr int kStatementDefinition = 5270;

class MonthJanuary2027 : public LDokTest {
protected:
    struct Line {
        const char* art;
        const char* kogus;
        const char* hind;
    };
    void TearDown() override {
        palk.reset();
        LDokTest::TearDown();
    }
    // A confirmed stock document of the type and operation dated in
    // January 2027.
    int confirmDocument(const char* type, const char* oper, const char* ladu, int partId, const QDate& date,
                        std::initializer_list<Line> lines, int tarneTingimus = 0) {
        sets->LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets->findStock(QLatin1String(type), QLatin1String(oper));
        EXPECT_NE(desc, nullptr) << oper;
        if (!desc)
            return 0;
        engine->SelectTehLiik(*desc);
        const int id = newDok(ladu);
        setHead("DOK_KUUP", date);
        if (partId > 0)
            setHead("PART_ID", partId);
        if (tarneTingimus > 0)
            setHead("TARNE_T_ID", tarneTingimus);
        engine->quLDokHead().post();
        for (const Line& l : lines)
            addRow(QLatin1String(l.art), QLatin1String(l.kogus), QLatin1String(l.hind));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
        EXPECT_EQ(headState(id), 0) << oper << " confirmed";
        return id;
    }
    int partnerByCode(const char* kood) {
        return value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE KOOD = :K"),
                     {{QStringLiteral("K"), QLatin1String(kood)}})
            .toInt();
    }
    // A sum of the journal's valid rows as cents.
    std::int64_t centsOf(const QString& sql, const QVariantMap& params = {}) {
        const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(value(sql, params));
        return d ? std::llround(d->rescaled(2).toString().toDouble() * 100) : 0;
    }
    // The account's January turnover (debit minus credit) in the journal.
    std::int64_t januaryTurnover(const char* konto) {
        return centsOf(QStringLiteral("SELECT SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) FROM KANDE_READ "
                                      "WHERE STATE = 0 AND KONTO_NR = :K AND KANDE_KUUP BETWEEN "
                                      "'2027-01-01' AND '2027-01-31'"),
                       {{QStringLiteral("K"), QLatin1String(konto)}});
    }
    // The entry of a stock document: its debit minus credit on the account.
    std::int64_t documentOn(int id, const char* konto) {
        return centsOf(QStringLiteral("SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM "
                                      "L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID AND "
                                      "R.STATE = 0 WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = :K"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("K"), QLatin1String(konto)}});
    }
    int entryNumber(int id) {
        return value(QStringLiteral("SELECT K.KANDE_NR FROM L_DOK_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                                    "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
    using Return = KmdOfMonth;
    Return januaryReturn() { return kmdOfMonth(zq(), 2027, 1); }

    // --- the received e-invoice ---------------------------------------------
    // The finance program's side of the e-invoice import: no operator
    // channels, its journal desktops on the company.
    struct EArveProgram : zq::einvoice_imp::TEArveImpProgram {
        explicit EArveProgram(MonthJanuary2027& t)
            : test(t) {}
        zq::echannels::TdmEArveldajaBase* channelRegistry() override { return nullptr; }
        std::unique_ptr<zq::posting::TdmKanneDesktop> newJournalDesktop() override {
            return std::make_unique<zq::posting::TdmKanneDesktop>(test.zq(), *test.otsija);
        }
        MonthJanuary2027& test;
    };
    // Kontiva2's "Konteeri" on the received invoice's row of the list, its
    // entries not shown; the entry head the row got (0: none).
    int postReceivedInvoice(int eArveImpId) {
        EArveProgram program(*this);
        zq::einvoice_imp::TEArveImpServices s;
        s.financeProgram = true;
        s.otsija = otsija.get();
        s.program = &program;
        zq::einvoice_imp::TdmEArveImp imp(zq(), s);
        zq::einvoice_imp::TEArveImpListData listData(imp);
        zq::db::QueryDataSet& list = listData.quEArveImpList();
        list.open();
        EXPECT_TRUE(list.locate(QStringLiteral("E_ARVE_IMP_ID"), eArveImpId));
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Näitame kandeid ?"));
        imp.KonteeriEArved(list, false, false, nullptr);
        list.close();
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                     {{QStringLiteral("ID"), eArveImpId}})
            .toInt();
    }
    zq::Decimal stated(int eArveImpId, const char* tag) { return earveStated(sysFirma, eArveImpId, tag); }

    // --- the bank statement ---------------------------------------------------
    // The statement plug-in where the program loads it from, signed by a
    // publisher whose key the installation pins.
    void installStatementPlugin() {
        const TestKeyPair key = makeEd25519Key();
        pinKey(key.publicPem);
        const QString programDir = folder.file(QStringLiteral("program"));
        QDir().mkpath(programDir);
        zq().PluginDir = programDir;
        const QString library = QDir(programDir).filePath(kStatementPlugin);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_CAMT_PLUGIN), library));
        zq::util::writeFileAtomically(
            library + QStringLiteral(".sig"),
            zq::maindata::detachedSignatureText(zq::maindata::signContent(
                zq::posting::importPluginSignedMessage(kStatementPlugin, ReadAll(library)), key.privatePem)));
    }
    // "Impordi" with the demo's statement definition, the file chosen in the
    // plug-in's file dialog.
    void importStatement(const QString& file) {
        whenModal([file](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
            chooseFile(dialog, file);
            static_cast<QDialog*>(dialog)->accept();
        });
        dialogs.answerInput(QStringLiteral("Jaanuari väljavõte"),
                            QStringLiteral("Sisestage imporditoimingu selgitus"));
        zq::posting::TdmKanneDesktop kanne(zq(), *otsija);
        kanne.ImportWithDll(kStatementDefinition);
    }
    // "Tee &kanded" of the staging view over the unposted receipts of the
    // statement of the day; how many lines it listed.
    int postStatementReceipts(const QString& statementDay) {
        ConfirmsPayers bookkeeper;
        const zq::util::UserDialogsScope answering(bookkeeper);
        zq::posting::TPvvKoguFilter f;
        f.dateSeparators = QStringLiteral(".");
        f.pvvKuup = statementDay;
        f.debKre = QStringLiteral("C");
        f.naitaKonteeritus = 1;
        f.orderBy = QStringLiteral("PVV_REA_NR");
        const zq::db::SearchSelect select = zq::posting::BuildPvvKoguSelect(f);
        zq::posting::TdmPvvImport module(zq().GetFirmaBaas());
        zq::db::QueryDataSet& list = module.quPvvKogu();
        list.close();
        list.setSql(select.sql());
        zq::db::bindSearchParams(list, select);
        module.trPvvImport().ensureStarted();
        list.open();
        const int listed = list.recordCount();
        zq::posting::TdmKannePvvKont pvv(zq(), *otsija);
        pvv.Mass.showEntries = false;
        pvv.ParitoluKood = 21;
        if (listed > 0) {
            EXPECT_TRUE(pvv.MassKonteeri(&list, true, false))
                << bookkeeper.Messages().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_EQ(bookkeeper.Problems(), QStringList());
        EXPECT_EQ(bookkeeper.Messages(), QStringList());
        list.close();
        return listed;
    }
    // The customer reference number of the invoice a stock document's
    // receivable row carries; empty when it has none.
    QString invoiceReference(int id) {
        return value(QStringLiteral("SELECT FIRST 1 A.KLIENDI_VIIDE FROM L_DOK_HEAD H JOIN KANDE_READ R ON "
                                    "R.HEAD_ID = H.KANDE_HEAD_ID AND R.KONTO_NR = '1200' JOIN ARVE A ON "
                                    "A.ARVE_ID = R.ARVE_ID WHERE H.L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString()
            .trimmed();
    }
    // The bookkeeper at the staging view's posting, for payments without a
    // reference number the company knows: a payer met for the first time is
    // the partner of that name on its sub-account of the receivables, and is
    // confirmed when met again; the invoice is the one the payment's text
    // names, taken from the references list in the order of the lines.
    struct PicksInvoice : zq::lookup::TViitedListWindow {
        explicit PicksInvoice(std::deque<int>& p)
            : picks(p) {}
        int Show(const zq::lookup::TViitedListArgs&, QString& key) override {
            if (picks.empty())
                return 0;
            key = QString::number(picks.front());
            picks.pop_front();
            return zq::lookup::kViideListOk;
        }
        std::deque<int>& picks;
    };
    void answerAsTheBookkeeper() {
        otsija->setPicker(QStringLiteral("PickPartnerFinAllkonto"),
                          [this](zq::ui::LookupRequest& r, const QString&) -> QString {
                              const auto it = payers.find(r.searchText.trimmed());
                              if (it == payers.end())
                                  return {};
                              r.contextId = it->second.first;
                              r.name = it->first;
                              return QString::number(it->second.second);
                          });
        otsija->ViitedList = [this](zq::db::Transaction&) -> std::unique_ptr<zq::lookup::TViitedListWindow> {
            return std::make_unique<PicksInvoice>(invoicePicks);
        };
    }
    // The bookkeeper's answers while the staging view posts: the sub-account
    // found for the payer's name is taken; any other question is the
    // script's, and unscripted it is a problem.
    struct ConfirmsPayers : zq::util::ScriptedUserDialogs {
        zq::util::DialogAnswer Ask(const zq::util::DialogQuestion& q) override {
            if (q.text.contains(QStringLiteral("vastab allkonto"))) {
                confirmed << q.text;
                return zq::util::DialogAnswer::Yes;
            }
            return ScriptedUserDialogs::Ask(q);
        }
        QStringList confirmed;
    };
    // The receivable row of a stock document's entry: its sub-account and
    // invoice.
    std::pair<int, int> receivableOf(int id) {
        const QString sql =
            QStringLiteral("SELECT FIRST 1 COALESCE(R.%1, 0) FROM L_DOK_HEAD H JOIN KANDE_READ R "
                           "ON R.HEAD_ID = H.KANDE_HEAD_ID AND R.KONTO_NR = '1200' WHERE "
                           "H.L_DOK_HEAD_ID = :ID");
        const QVariantMap doc{{QStringLiteral("ID"), id}};
        return {value(sql.arg(QStringLiteral("ALLKONTO_NR")), doc).toInt(),
                value(sql.arg(QStringLiteral("ARVE_ID")), doc).toInt()};
    }
    QString partnerName(int partId) {
        return value(QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = :P"),
                     {{QStringLiteral("P"), partId}})
            .toString()
            .trimmed();
    }

    // --- payroll ---------------------------------------------------------
    // January's period, schedules, working time and cards computed,
    // confirmed, paid on 31 January by orders derived with every amount and
    // confirmed into their entries; the number of orders.
    int payrollMonth() {
        palk = std::make_unique<zq::payroll::TdmTooPalkFirma>(zq());
        zq::payroll::dokseaded::TPalgaDokSeaded seaded(zq());
        zq::payroll::epost::TPalgaEpost epost(zq());
        perId = palk->UusPalgaPeriood(2, QDate(2027, 1, 1), QDate(2027, 1, 31));
        EXPECT_GT(perId, 2);
        january::kaardid(*palk, dialogs, perId);
        EXPECT_GT(january::kinnitaKoik(*palk, seaded, epost, perId), 0);
        const int n =
            koikKaardidOrderiteks(*palk, perId, {QDate(2027, 1, 30), QDate(2027, 1, 31), QDate(2027, 1, 31)});
        const QStringList orderid = selectRows(
            sysFirma, QStringLiteral("SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND "
                                     "MAKSE_KUUP = '2027-01-31' ORDER BY 1"));
        maksaJaKinnita(*palk, orderid, QDate(2027, 1, 31));
        return n;
    }
    std::map<QString, zq::tax::TsdLisa1Rida> declaration() {
        zq::tax::TdmTsdAru tsdAru(zq());
        tsdAru.AruTyyp = 1;
        tsdAru.AruAasta = 2027;
        tsdAru.AruKuu = 1;
        tsdAru.EsitusValuuta = QStringLiteral("EUR");
        EXPECT_TRUE(tsdAru.Arvuta()) << dialogs.Messages().join(u'\n').toStdString();
        std::map<QString, zq::tax::TsdLisa1Rida> out;
        for (const zq::tax::TsdLisa1Rida& r : tsdAru.tamLisa1)
            out[r.Kood] = r;
        return out;
    }

    // --- period lock -------------------------------------------------------
    // Sets the module's row of the lock dialog to the date and saves it;
    // the refusal's text, empty when saved.
    static QString lockModule(zq::ledger::TFirPerLukustData& data, int module, const QDate& date) {
        zq::db::QueryDataSet& q = data.quFirLukk();
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("MOODULI_ID")).asInteger() == module)
                try {
                    data.SetLockDate(date);
                    q.fieldByName(QStringLiteral("SELGITUS")).setValue(QStringLiteral("Jaanuar suletud"));
                    q.post();
                    return {};
                } catch (const zq::util::EZQError& e) {
                    return e.message().isEmpty() ? QStringLiteral("(silently refused)") : e.message();
                }
        return QStringLiteral("no row");
    }

    std::unique_ptr<zq::payroll::TdmTooPalkFirma> palk;
    int perId = 0;
    // The payers the bookkeeper knows by name (partner, sub-account) and
    // the invoices picked for payments without a known reference number.
    std::map<QString, std::pair<int, int>> payers;
    std::deque<int> invoicePicks;
};

TEST_F(MonthJanuary2027, AMonthMadeThroughTheProgramsAddsUpAndCloses) {
    const char* accounts[] = {"4000", "4010", "2260", "1260", "1200", "2000", "5300", "1790"};
    std::map<std::string, std::int64_t> before;
    for (const char* k : accounts)
        before[k] = januaryTurnover(k);
    const Return returnBefore = januaryReturn();

    // --- the month's stock invoices -----------------------------------
    const int supplier = 2;
    const int buyer = 1;
    const int euBuyer = partnerByCode("BTRADE");
    ASSERT_GT(euBuyer, 0);
    // The books and the boxes the sales take come in by a goods receipt,
    // which posts nothing.
    confirmDocument("SL", "SL", "SIHT_LADU", 0, QDate(2027, 1, 4),
                    {{"RAAMAT", "10", "20"}, {"NAELAD", "10", "3"}});
    // 460 pencils at 0,50 = 230,00 at 24 %: VAT 55,20, payable 285,20.
    const int ost =
        confirmDocument("OSA", "OSA", "SIHT_LADU", supplier, QDate(2027, 1, 5), {{"PLIIATS", "460", "0.5"}});
    // Two invoices of 160,00 each at mixed rates: a service or pencils of
    // 60,00 at 24 % (VAT 14,40) and four books of 100,00 at 9 % (VAT 9,00),
    // receivable 183,40 each.
    const int myyk1 = confirmDocument("MYA", "MYA", "LAHTE_LADU", buyer, QDate(2027, 1, 12),
                                      {{"TRANSPORT", "75", "0.8"}, {"RAAMAT", "4", "25"}});
    const int myyk2 = confirmDocument("MYA", "MYA", "LAHTE_LADU", buyer, QDate(2027, 1, 13),
                                      {{"PLIIATS", "120", "0.5"}, {"RAAMAT", "4", "25"}});
    // Ten boxes of nails at 4,50 to the Latvian buyer, delivered there:
    // 45,00 zero-rated.
    const int eu = confirmDocument("MYA", "MYAEL", "LAHTE_LADU", euBuyer, QDate(2027, 1, 14),
                                   {{"NAELAD", "10", "4.5"}}, 3);
    ASSERT_GT(ost, 0);
    ASSERT_GT(myyk1, 0);
    ASSERT_GT(myyk2, 0);
    ASSERT_GT(eu, 0);

    const std::int64_t purchaseNet = 460 * 50, purchaseVat = purchaseNet * 24 / 100;
    const std::int64_t net24 = 6000, net9 = 10000;
    const std::int64_t saleVat = net24 * 24 / 100 + net9 * 9 / 100;
    const std::int64_t saleTotal = net24 + net9 + saleVat;
    const std::int64_t euNet = 10 * 450;
    for (int id : {myyk1, myyk2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(documentOn(id, "1200"), saleTotal);
        EXPECT_EQ(documentOn(id, "2260"), -saleVat);
        EXPECT_EQ(documentOn(id, "4000"), -(net24 + net9));
    }
    EXPECT_EQ(documentOn(ost, "1260"), purchaseVat);
    EXPECT_EQ(documentOn(ost, "2000"), -(purchaseNet + purchaseVat));
    EXPECT_EQ(documentOn(eu, "1200"), euNet);
    EXPECT_EQ(documentOn(eu, "4010"), -euNet);
    EXPECT_EQ(documentOn(eu, "2260"), 0);

    // --- the received e-invoice ----------------------------------------------
    // Kontoriabi's invoice of 12 January, received through the e-invoice
    // channel and posted in Kontiva2: its rows at 24 %.
    const int eArve =
        value(QStringLiteral("SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_NUMBER = 'KA-2027-0112'"))
            .toInt();
    ASSERT_GT(eArve, 0);
    const std::int64_t eNet = centsOfDecimal(stated(eArve, "ItemSum"));
    const std::int64_t eVat = (eNet * 24 + 50) / 100;
    const std::int64_t eTotal = eNet + eVat;
    ASSERT_GT(eNet, 0);
    ASSERT_EQ(centsOfDecimal(stated(eArve, "TotalSum")), eTotal)
        << "the invoice's total is its rows with VAT";
    const int eHead = postReceivedInvoice(eArve);
    ASSERT_GT(eHead, 0) << dialogs.Messages().join(u'\n').toStdString();
    const QVariantMap eEntry{{QStringLiteral("H"), eHead}};
    const QString onEntry =
        QStringLiteral("SELECT SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) FROM KANDE_READ "
                       "WHERE HEAD_ID = :H AND STATE = 0 AND KONTO_NR = '%1'");
    EXPECT_EQ(centsOf(onEntry.arg(QStringLiteral("5000")), eEntry), eNet);
    EXPECT_EQ(centsOf(onEntry.arg(QStringLiteral("1260")), eEntry), eVat);
    EXPECT_EQ(centsOf(onEntry.arg(QStringLiteral("2000")), eEntry), -eTotal);
    const int eEntryNr =
        value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = :H"), eEntry).toInt();

    // --- the till's day ---------------------------------------------------
    // "Tee kassamüükidest laodokumendid", then the confirm of the main
    // till's day: pencils 5 * 0,50 and exercise books 2 * 1,20 at 24 %,
    // 4,90 with VAT 0,60 + 0,58 by row.
    const zq::sales::KassaMyykideDokumendid made =
        zq::sales::TeeKassatehinguteDokumendid(zq().GetFirmaBaas());
    ASSERT_GT(made.dokumente, 0);
    const int till =
        value(QStringLiteral("SELECT MIN(L_DOK_HEAD_ID) FROM KASSA_MYYGID WHERE TSEKI_NR = '1-0101'"))
            .toInt();
    ASSERT_GT(till, 0);
    sets->LoadDokTypes(false);
    engine->SelectTehLiik(*sets->findStock(QStringLiteral("MYA"), QStringLiteral("MYA")));
    ASSERT_EQ(engine->OpenDok(till), 0);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const std::int64_t tillNet = 5 * 50 + 2 * 120, tillVat = 60 + 58;
    EXPECT_EQ(documentOn(till, "4000"), -tillNet);
    EXPECT_EQ(documentOn(till, "2260"), -tillVat);
    EXPECT_EQ(documentOn(till, "1200"), tillNet + tillVat);
    // The till's day lies in the demo's December, so January's books
    // below do not count it.
    const QDate tillDay = value(QStringLiteral("SELECT DOK_KUUP FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                {{QStringLiteral("ID"), till}})
                              .toDate();
    const bool tillInJanuary = tillDay >= QDate(2027, 1, 1);

    // --- the bank statement ---------------------------------------------------
    // The bank's camt.053 of January, read by the statement plug-in and
    // staged, then posted from the staging view: the buyer pays the first
    // invoice in full and 100,00 of the second, the Latvian buyer pays in
    // full, each payment naming its invoice.
    installStatementPlugin();
    const struct {
        int id;
        int partId;
        std::int64_t paid;
        const char* day;
    } payments[] = {{myyk1, buyer, saleTotal, "2027-01-20"},
                    {myyk2, buyer, 10000, "2027-01-25"},
                    {eu, euBuyer, euNet, "2027-01-27"}};
    CamtStatement statement;
    statement.iban = QStringLiteral("EE382200221020145685");
    statement.created = QStringLiteral("2027-01-31T18:00:00");
    // A payment names the invoice's reference number when the invoice has
    // one; otherwise only the invoice's number in its text, and the
    // bookkeeper picks the payer's sub-account and the invoice.
    std::int64_t received = 0;
    for (const auto& p : payments) {
        const QString reference = invoiceReference(p.id);
        const auto [allkonto, arve] = receivableOf(p.id);
        ASSERT_GT(arve, 0) << p.id;
        CamtEntry e;
        e.ref = QStringLiteral("JAAN%1").arg(p.id);
        e.amount = cents(p.paid);
        e.bookDate = e.valDate = QLatin1String(p.day);
        e.party = partnerName(p.partId);
        e.ustrd = QStringLiteral("Arve %1").arg(
            value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                  {{QStringLiteral("ID"), p.id}})
                .toString());
        e.reference = reference;
        statement.entries.push_back(e);
        payers[e.party] = {p.partId, allkonto};
        if (reference.isEmpty())
            invoicePicks.push_back(arve);
        received += p.paid;
    }
    const QString statementFile = folder.file(QStringLiteral("valjavote_2027_01.xml"));
    writeCamt(statementFile, {statement});
    importStatement(statementFile);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    answerAsTheBookkeeper();
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM PVV_READ WHERE PANGA_VIIDE STARTING WITH 'JAAN'")).toInt(),
        3);
    EXPECT_EQ(postStatementReceipts(QStringLiteral("31.01.2027")), 3);
    EXPECT_TRUE(invoicePicks.empty()) << "every payment without a reference number was asked about";
    // Each receipt is an entry of its own on its day: the bank account in
    // debit, the receivable of the invoice it pays in credit.
    for (const auto& p : payments) {
        SCOPED_TRACE(p.id);
        const auto [allkonto, arve] = receivableOf(p.id);
        const QVariantMap line{{QStringLiteral("V"), QStringLiteral("JAAN%1").arg(p.id)}};
        EXPECT_EQ(
            value(QStringLiteral("SELECT CAST(H.KANDE_KUUP AS DATE) FROM PVV_READ V JOIN KANDE_HEAD H ON "
                                 "H.HEAD_ID = V.KANDE_HEAD_ID WHERE V.PANGA_VIIDE = :V"),
                  line)
                .toDate(),
            QDate::fromString(QLatin1String(p.day), Qt::ISODate));
        EXPECT_EQ(value(QStringLiteral(
                            "SELECT CAST(LIST(L, ' ') AS VARCHAR(200)) FROM (SELECT TRIM(R.KONTO_NR) || "
                            "'/' || COALESCE(R.ALLKONTO_NR, 0) || '/' || COALESCE(R.ARVE_ID, 0) || '/' || "
                            "CAST(COALESCE(R.D_SUM, 0) AS NUMERIC(18, 2)) || '/' || "
                            "CAST(COALESCE(R.K_SUM, 0) AS NUMERIC(18, 2)) AS L FROM PVV_READ V JOIN "
                            "KANDE_READ R ON R.HEAD_ID = V.KANDE_HEAD_ID AND R.STATE = 0 WHERE "
                            "V.PANGA_VIIDE = :V ORDER BY R.KONTO_NR)"),
                        line)
                      .toString()
                      .toStdString(),
                  QStringLiteral("1020/0/0/%1/0.00 1200/%2/%3/0.00/%1")
                      .arg(cents(p.paid))
                      .arg(allkonto)
                      .arg(arve)
                      .toStdString());
    }

    // --- payroll ------------------------------------------------------------
    // Three employees at 600,00: Jüri Õunapuu (no funded pension, no
    // tax-free income), a person who applied for the 700 of tax-free
    // income, and an old-age pensioner who pays the funded pension.
    const int taotleja = 6, pensionar = 7;
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = 600 WHERE KONST_SYSNIMI = 'KUUPALK'"),
                 QStringLiteral("INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, MAX_MV_TULU, I_MV_ALUS, "
                                "I_MV_ALUS_KUUP) VALUES (%1, '2027-01-01', NULL, 'Avaldus', '2026-12-20')")
                     .arg(taotleja),
                 QStringLiteral("UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2020-01-01' WHERE I_K_ID = %1")
                     .arg(pensionar)});
    ASSERT_GT(payrollMonth(), 0);

    // --- depreciation ---------------------------------------------------------
    {
        zq::assets::TdmPohiVarad pv(*dm);
        zq::assets::TPvAktKanne kanne(zq());
        zq::assets::TPvAmordiArvutus run(pv, &kanne);
        zq::assets::TAmordiArvutParams p;
        p.kuniKuup = QDate(2027, 1, 31);
        QString messages;
        EXPECT_TRUE(run.ArvutaMenust(p, messages)) << messages.toStdString();
    }

    // === the books ==============================================================
    // Every entry of January balances.
    EXPECT_EQ(selectRows(sysFirma, QStringLiteral(
                                       "SELECT H.KANDE_NR FROM KANDE_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                                       "H.HEAD_ID AND R.STATE = 0 WHERE H.STATE = 0 AND H.KANDE_KUUP BETWEEN "
                                       "'2027-01-01' AND '2027-01-31' GROUP BY H.KANDE_NR HAVING "
                                       "SUM(COALESCE(R.D_SUM, 0)) <> SUM(COALESCE(R.K_SUM, 0))"))
                  .join(u' ')
                  .toStdString(),
              "");

    // The depreciation posting is January's acts to the cent, each side
    // the acts' amount rounded half up.
    const std::optional<zq::Decimal> actsAmount = zq::Decimal::fromVariant(value(
        QStringLiteral("SELECT SUM(R.AMORT) FROM PV_AKT_HEAD H JOIN PV_AKT_READ R ON R.PV_AKT_HEAD_ID = "
                       "H.PV_AKT_HEAD_ID AND R.DELETED IS NULL WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                       "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31'")));
    ASSERT_TRUE(actsAmount.has_value());
    // In ten-thousandths, rounded half up to the cent.
    const std::int64_t actsJanuary =
        (actsAmount->rescaled(4).toString().remove(u'.').toLongLong() + 50) / 100;
    ASSERT_GT(actsJanuary, 0);
    EXPECT_EQ(
        centsOf(QStringLiteral("SELECT SUM(R.D_SUM) FROM PV_AKT_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                               "H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                               "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31' AND R.KONTO_NR = "
                               "'5300'")),
        actsJanuary);
    EXPECT_EQ(
        centsOf(QStringLiteral("SELECT SUM(R.K_SUM) FROM PV_AKT_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                               "H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS "
                               "NULL AND H.DOK_KUUP BETWEEN '2027-01-01' AND '2027-01-31' AND R.KONTO_NR = "
                               "'1790'")),
        actsJanuary);

    // The trial balance of January: each account's turnover is the demo's
    // own January plus what this month made on it.
    std::map<std::string, std::int64_t> made2{
        {"4000", -2 * (net24 + net9) - (tillInJanuary ? tillNet : 0)},
        {"4010", -euNet},
        {"2260", -2 * saleVat - (tillInJanuary ? tillVat : 0)},
        {"1260", purchaseVat + eVat},
        {"1200", 2 * saleTotal + euNet + (tillInJanuary ? tillNet + tillVat : 0) - received},
        {"2000", -(purchaseNet + purchaseVat) - eTotal},
        {"5300", actsJanuary},
        {"1790", -actsJanuary},
    };
    {
        zq::statements::TdmKaibmik tb(dm->dbFirma);
        openTrialBalance(tb, QDate(2027, 1, 1), QDate(2027, 1, 31));
        std::map<std::string, std::int64_t> shown;
        zq::db::QueryDataSet& g = *tb.quKaibmikPais;
        for (g.first(); !g.eof(); g.next()) {
            const std::string konto = g.value(QStringLiteral("KONTO_NR")).toString().trimmed().toStdString();
            if (made2.count(konto))
                shown[konto] = std::llround(
                    g.fieldByName(QStringLiteral("PER_SALDO")).asDecimal().rescaled(2).toString().toDouble() *
                    100);
        }
        tb.EndReading();
        for (const auto& [konto, delta] : made2)
            EXPECT_EQ(cents(shown[konto]).toStdString(), cents(before[konto] + delta).toStdString()) << konto;
    }

    // The VAT return moves by exactly the month's invoices.
    const Return after = januaryReturn();
    const auto moved = [&](const char* symbol) {
        const QString s = QLatin1String(symbol);
        const double a = after.lines.count(s) ? after.lines.at(s) : 0;
        const double b = returnBefore.lines.count(s) ? returnBefore.lines.at(s) : 0;
        return QString::number(a - b, 'f', 2).toStdString();
    };
    EXPECT_EQ(moved("transactions24"), cents(2 * net24 + (tillInJanuary ? tillNet : 0)).toStdString());
    EXPECT_EQ(moved("transactions9"), cents(2 * net9).toStdString());
    EXPECT_EQ(moved("inputVatTotal"), cents(purchaseVat + eVat).toStdString());
    EXPECT_EQ(moved("euSupplyInclGoodsAndServicesZeroVat"), cents(euNet).toStdString());
    EXPECT_EQ(moved("euSupplyGoodsZeroVat"), cents(euNet).toStdString());
    // The annex: each purchase entry with VAT and its input VAT, the stock
    // invoice's and the received e-invoice's.
    for (const auto& [nr, total, vat] : {std::tuple{entryNumber(ost), purchaseNet + purchaseVat, purchaseVat},
                                         std::tuple{eEntryNr, eTotal, eVat}}) {
        SCOPED_TRACE(nr);
        const auto it = std::find_if(after.ostud.begin(), after.ostud.end(),
                                     [nr = nr](const zq::tax::KmdOstuRida& r) { return r.KANDE_NR == nr; });
        ASSERT_NE(it, after.ostud.end()) << nr;
        EXPECT_EQ(it->ARVED_KOKKU_KMGA.rescaled(2).toString().toStdString(), cents(total).toStdString());
        EXPECT_EQ(it->arvedKm().rescaled(2).toString().toStdString(), cents(vat).toStdString());
    }
    // The annex's sales: each of the two invoices to the buyer with its
    // amount without VAT.
    for (int id : {myyk1, myyk2}) {
        SCOPED_TRACE(id);
        const int nr = entryNumber(id);
        const auto it = std::find_if(after.myygid.begin(), after.myygid.end(),
                                     [nr](const zq::tax::KmdMyygiRida& r) { return r.KANDE_NR == nr; });
        if (it == after.myygid.end()) {
            ADD_FAILURE() << "the annex lists no sale of the entry " << nr;
            continue;
        }
        EXPECT_EQ(it->PART_ID.value_or(0), buyer);
        EXPECT_EQ(it->ARVED_SUM.rescaled(2).toString().toStdString(), cents(net24 + net9).toStdString());
    }

    // The sub-ledger's open items: what each invoice's own reference still
    // holds after the statement's receipts.
    const struct {
        int id;
        const char* konto;
        std::int64_t open;
    } items[] = {{myyk1, "1200", saleTotal - saleTotal},
                 {myyk2, "1200", saleTotal - 10000},
                 {eu, "1200", euNet - euNet},
                 {ost, "2000", -(purchaseNet + purchaseVat)}};
    for (const auto& i : items)
        EXPECT_EQ(
            centsOf(QStringLiteral("SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM KANDE_READ "
                                   "R WHERE R.STATE = 0 AND R.KONTO_NR = :K AND R.ARVE_ID = (SELECT "
                                   "MIN(R2.ARVE_ID) FROM L_DOK_HEAD H JOIN KANDE_READ R2 ON R2.HEAD_ID = "
                                   "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R2.KONTO_NR = :K)"),
                    {{QStringLiteral("ID"), i.id}, {QStringLiteral("K"), QLatin1String(i.konto)}}),
            i.open)
            << i.konto << " " << i.id;
    // The received e-invoice's debt stays open on its own reference.
    EXPECT_EQ(
        centsOf(QStringLiteral("SELECT SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)) FROM KANDE_READ "
                               "R WHERE R.STATE = 0 AND R.KONTO_NR = '2000' AND R.ARVE_ID = (SELECT "
                               "MIN(R2.ARVE_ID) FROM KANDE_READ R2 WHERE R2.HEAD_ID = :H AND R2.KONTO_NR "
                               "= '2000')"),
                eEntry),
        -eTotal);

    // The payroll: each of the three persons' card posts the pay on the
    // wage account and moves the withholdings (unemployment insurance, the
    // funded pension, income tax) off the net pay; the order pays the net
    // pay; the declaration's line is the rules' line.
    const std::map<QString, zq::tax::TsdLisa1Rida> tsdRead = declaration();
    const struct {
        int iKId;
        bool kogumispension;
        std::int64_t maksuvaba;
        bool pensionar;
    } persons[] = {{2, false, 0, false}, {taotleja, false, 70000, false}, {pensionar, true, 0, true}};
    for (const auto& p : persons) {
        SCOPED_TRACE(p.iKId);
        const tsd::ReegliRida rules = tsd::reeglitega(60000, p.kogumispension, p.maksuvaba, p.pensionar);
        const QVariantMap who{{QStringLiteral("I"), p.iKId}, {QStringLiteral("P"), perId}};
        const QString card = QStringLiteral(
            "SELECT SUM(R.%1) FROM PALGA_AK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID AND "
            "R.STATE = 0 WHERE H.STATE = 0 AND H.P_PER_ID = :P AND H.I_K_ID = :I%2");
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("D_SUM"), QString()), who),
                  rules.summa + rules.tk + rules.kp + rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QString()), who),
                  rules.summa + rules.tk + rules.kp + rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("D_SUM"), QStringLiteral(" AND R.KONTO_NR = '5200'")), who),
                  rules.summa);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2293'")), who),
                  rules.tm);
        EXPECT_EQ(centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2294'")), who),
                  rules.tk);
        // What the card leaves on the net pay's account is the net pay.
        EXPECT_EQ(
            centsOf(card.arg(QStringLiteral("K_SUM"), QStringLiteral(" AND R.KONTO_NR = '2291'")), who) -
                centsOf(card.arg(QStringLiteral("D_SUM"), QStringLiteral(" AND R.KONTO_NR = '2291'")), who),
            rules.summa - rules.tk - rules.kp - rules.tm);
        EXPECT_EQ(
            centsOf(QStringLiteral("SELECT SUM(R.D_SUM) FROM PALGAORDERI_HEAD H JOIN KANDE_READ R ON "
                                   "R.HEAD_ID = H.KANDE_HEAD_ID AND R.STATE = 0 WHERE H.STATE = 0 AND "
                                   "H.MAKSE_KUUP = '2027-01-31' AND H.I_K_ID = :I AND R.KONTO_NR = '2291' "
                                   "AND :P > 0"),
                    who),
            rules.summa - rules.tk - rules.kp - rules.tm);
        const QString kood = value(QStringLiteral("SELECT ISIKUKOOD FROM ISIKU_KAARDID WHERE I_K_ID = :I AND "
                                                  "STATE = 0"),
                                   {{QStringLiteral("I"), p.iKId}})
                                 .toString()
                                 .trimmed();
        ASSERT_TRUE(tsdRead.count(kood)) << kood.toStdString();
        EXPECT_EQ(tsd::tekst(tsdRead.at(kood)), tsd::tekst(rules));
    }

    // === the month locked =========================================================
    // Payroll closes December and January first.
    ASSERT_TRUE(palk->KinnitaPalgaPeriood(2, true));
    ASSERT_TRUE(palk->KinnitaPalgaPeriood(perId, true));
    {
        zq::ledger::TFirPerLukustData locks(*dm, 0);
        locks.quFirLukk().open();
        for (int module : {1, 2, 3})
            EXPECT_EQ(lockModule(locks, module, QDate(2027, 1, 31)).toStdString(), "")
                << module << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(lockModule(locks, 0, QDate(2027, 1, 31)).toStdString(), "");
        locks.Ok();
    }
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Finance), QDate(2027, 1, 31));
    EXPECT_EQ(dm->periodLocks().GetModuleLockDate(ModuleId::Payroll), QDate(2027, 1, 31));
    try {
        dm->periodLocks().CheckFinPeriodOpen(QDate(2027, 1, 20));
        ADD_FAILURE() << "a posting into January is let through";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Periood kuni 31.01.2027 on lukustatud!"));
    }
    // A purchase invoice dated in January is not confirmed any more.
    sets->LoadDokTypes(false);
    engine->SelectTehLiik(*sets->findStock(QStringLiteral("OSA"), QStringLiteral("OSA")));
    const int late = engine->CreateDok(0, QString());
    if (late > 0) {
        setHead("DOK_KUUP", QDate(2027, 1, 20));
        setHead("SIHT_LADU", 1);
        setHead("VAL_KOOD", QStringLiteral("EUR"));
        setHead("PART_ID", supplier);
        try {
            engine->quLDokHead().post();
            addRow(QStringLiteral("PLIIATS"), QStringLiteral("2"), QStringLiteral("0.5"));
            EXPECT_NE(engine->PostDok(), 0);
        } catch (const zq::util::EZQError&) {
        }
        engine->CloseDok();
        EXPECT_NE(headState(late), 0) << "not confirmed";
    }
    EXPECT_EQ(januaryTurnover("2000"), before["2000"] - (purchaseNet + purchaseVat) - eTotal);
}

} // namespace
} // namespace zq::test
