// Sales invoices written into one e-invoice file: N confirmed invoices of
// 20 rows each through SaadaEArved in the file mode (the documents' print
// data read for the whole run by the run-wide reader, each document
// checked, generated through the typed binding, the file written), against
// the same file written bare: a few joined queries for the whole file
// (company, bank accounts, VAT rates, heads with their partner, VAT lines,
// rows with their item and rate) selecting the columns the file shows, and
// the tree built and saved by libxml2 calls.
//
//   bench_earve [documents]     (default 2,000)
//
// Both sides run in the same process over the same demo company, in rounds
// that alternate which side goes first. Each side's file is read back: the
// invoice count and the footer's total must agree, our file must pass the
// format's schema, and the two files must be the same bytes but for the
// file id, so a side that skips work fails instead of looking fast. The ratio is our time over the bare
// side's: lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/text_tools.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/print/ldokprint.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <functional>
#include <vector>

using zq::util::EZQError;

namespace {

// Each invoice's rows are numbered 1 to kRows, and the row number doubles as the quantity, so
// changing this also changes every total that makeInvoices works out.
constexpr int kRows = 20;
// Picked by r % 3, so row 1 takes VIHIK, row 2 RAAMAT, row 3 PLIIATS, and then round again.
const char* const kItems[] = {"PLIIATS", "VIHIK", "RAAMAT"};

// Money is counted here as whole cents with a scale of 2, so 250 becomes 2.50 and no floating
// point enters the sums.
QVariant cents(qint64 value) {
    return QVariant::fromValue(zq::Decimal(value, 2));
}

// N confirmed sales invoices of kRows rows to the demo's first partner.
void makeInvoices(zq::db::Database& company, int count) {
    // All the documents go through one transaction and four queries that are built once and
    // executed again with new parameters.
    zq::db::Transaction tr(company);
    zq::db::inTransaction(tr, [&] {
        // The head goes in with STATE 5 and is set to 0 after its rows and VAT line exist. The
        // bare selects take heads with STATE = 0, so a document left at 5 would be missing from
        // the bare file. RETURNING hands back the generated id that the child records need.
        zq::db::Query head(
            tr,
            QStringLiteral(
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                "STATE, "
                "DOK_TEG_NR, DOK_TEG_NIMI, DOK_KUUP, MAKSETAHTAEG, PART_ID, LAHTE_LADU, VAL_KOOD, "
                "KOKKU_KM_TA_VAL, KAIBEMAKS_VAL, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB_VAL, VIITENUMBER, "
                "SELGITUS, "
                "MADE_BY) "
                "VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), :NR, 'MYA', 'MYA', 1, 5, :TEGNR, 'Arve', "
                "'2026-01-15', "
                "'2026-01-29', 1, 1, 'EUR', :NETO, :KM, :KOKKU, :KOKKU, '1234561', 'Kontoritarbed', 'DEMO') "
                "RETURNING L_DOK_HEAD_ID"));
        // The price is fixed at 2.5 and KOKKU, KOKKU_SOOD and KM_MAKSUST all get the same amount,
        // which means no discount. writeRowBare throws on a row where the first two differ.
        zq::db::Query row(
            tr,
            QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, "
                           "KOGUS, HIND_VAL, KOKKU_VAL, KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, LAHTE_LADU, "
                           "MUUDAB_LADU) VALUES (GEN_ID(L_DOK_READ_ID, 1), :H, :NR, :ART, :TXT, :KOGUS, 2.5, "
                           ":KOKKU, :KOKKU, :KOKKU, 1, 1, 0)"));
        // One VAT line per invoice, with the same KM_ID 1 that the rows carry, so the line's base
        // is the whole net sum.
        zq::db::Query km(
            tr, QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, "
                               "MAKSU_SUMMA) VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :H, 1, :A, :M)"));
        zq::db::Query confirm(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :H"));
        // The quantities 1 to 20 add up to 20 * 21 / 2 = 210, and 210 * 250 cents gives 52500, or
        // 525.00. It must equal the sum of the row totals written below.
        const qint64 netCents = qint64(kRows) * (kRows + 1) / 2 * 250;
        // The division leaves no remainder at 20 rows: 52500 * 24 / 100 = 12600, so the VAT is
        // 126.00 and the invoice total 651.00. Another row count could make integer division drop
        // a part of a cent.
        const qint64 vatCents = netCents * 24 / 100;
        for (int d = 1; d <= count; ++d) {
            head.setParam(QStringLiteral("NR"), d);
            // The E- prefix is how the bare selects and the list in main find these invoices among
            // the other documents of the demo company. Change it in all of those places together.
            head.setParam(QStringLiteral("TEGNR"), QStringLiteral("E-%1").arg(d));
            head.setParam(QStringLiteral("NETO"), cents(netCents));
            head.setParam(QStringLiteral("KM"), cents(vatCents));
            head.setParam(QStringLiteral("KOKKU"), cents(netCents + vatCents));
            head.execute();
            const int id = head.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
            for (int r = 1; r <= kRows; ++r) {
                row.setParam(QStringLiteral("H"), id);
                row.setParam(QStringLiteral("NR"), r);
                row.setParam(QStringLiteral("ART"), QLatin1String(kItems[r % 3]));
                row.setParam(QStringLiteral("TXT"), QStringLiteral("Kontoritarve %1").arg(r));
                row.setParam(QStringLiteral("KOGUS"), r);
                // Quantity times 2.50 in cents: row 3 gives 750, or 7.50.
                row.setParam(QStringLiteral("KOKKU"), cents(qint64(r) * 250));
                row.execute();
            }
            km.setParam(QStringLiteral("H"), id);
            km.setParam(QStringLiteral("A"), cents(netCents));
            km.setParam(QStringLiteral("M"), cents(vatCents));
            km.execute();
            // Confirming comes last, when the head already has its rows and its VAT line.
            confirm.setParam(QStringLiteral("H"), id);
            confirm.execute();
        }
    });
}

// libxml2 takes its strings as unsigned char, so this cast just changes the pointer's type. The
// caller must hand in UTF-8 and keep the memory alive for the call.
const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// A null text makes an element without content, which is how the containers are created, while an
// empty but non-null text still passes an empty string on. xmlNewTextChild escapes characters such
// as & and <, so names and descriptions can go in as they are.
xmlNodePtr add(xmlNodePtr parent, const char* name, const QString& text = {}) {
    const QByteArray utf8 = text.toUtf8();
    return xmlNewTextChild(parent, nullptr, x(name), text.isNull() ? nullptr : x(utf8.constData()));
}

// The temporary UTF-8 buffer lives until the end of the statement, which is long enough because
// xmlNewProp copies the value.
void attr(xmlNodePtr node, const char* name, const QString& value) {
    xmlNewProp(node, x(name), x(value.toUtf8().constData()));
}

// A value that cannot be read as a decimal counts as zero. Callers that must tell a missing value
// from a zero have to test the variant themselves.
zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// An amount as the format writes it: two decimals at most, no trailing zeros.
QString amount(const zq::Decimal& value) {
    // Rescaling first gives a fixed form to trim: 525.00 ends as 525, 2.50 as 2.5 and 0.00 as 0.
    QString t = value.rescaled(2).toString();
    // Zeros are cut only when there is a decimal point. Without this test a whole number such as
    // 100 would shrink to 1.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

QString amount(const QVariant& v) {
    return amount(dec(v));
}

// Gives the form 2026-01-15, and an empty string when the value holds no valid date.
QString isoDate(const QVariant& v) {
    return v.toDate().toString(Qt::ISODate);
}

// Columns are read by position, so each caller depends on the order of its select. A NULL comes
// back as an empty string, and the places where NULL and empty differ test isNull on the value
// instead.
QString text(zq::db::Query& q, int column) {
    return q.value(column).toString();
}

// A VAT number that is valid on the tax date (empty when it is not).
QString vatNumberOn(const QVariant& number, const QVariant& from, const QVariant& until, const QDate& day) {
    const QString nr = number.toString();
    const QDate f = from.toDate();
    const QDate u = until.toDate();
    // Both ends of the period are inclusive and a missing date leaves that end open. A number
    // registered from 2026-01-15 counts on a tax date of 2026-01-15, and one removed on 2026-01-14
    // does not.
    if (nr.isEmpty() || (f.isValid() && f > day) || (u.isValid() && u < day))
        return {};
    return nr;
}

// A postal address split into its street, second line, city and postal
// code; written only when it has a street and a city.
using ContactOf = std::function<xmlNodePtr()>;

// country: the partner's country code, written last; the own company's
// addresses carry none.
void address(const ContactOf& contact, const char* name, const QString& full, const QString& country = {}) {
    if (full.isEmpty())
        return;
    QString second, city, postal;
    const QString street = zq::util::SplitAddressText(full, &second, &city, &postal);
    if (street.isEmpty() || city.isEmpty())
        return;
    // contact() is called after the checks above and not before, because the buyer's version
    // creates the ContactData element on its first call. Calling it earlier would leave an empty
    // element behind for a partner without a usable address.
    xmlNodePtr a = add(contact(), name);
    // The children go in this fixed order, since the finished file is compared byte for byte with
    // the other side's.
    add(a, "PostalAddress1", street);
    if (!second.isEmpty())
        add(a, "PostalAddress2", second);
    add(a, "City", city);
    if (!postal.isEmpty())
        add(a, "PostalCode", postal);
    if (!country.isEmpty())
        add(a, "Country", country);
}

// Returns the first column that is not blank, trimmed, in the order the caller lists them. A value
// of spaces alone is passed over.
QString firstFilled(zq::db::Query& q, std::initializer_list<int> columns) {
    for (int c : columns)
        if (const QString t = text(q, c).trimmed(); !t.isEmpty())
            return t;
    return {};
}

// Works on its own copy of the string. Account numbers are often stored in groups, so AB 12 34 is
// written as AB1234.
QString noSpaces(QString s) {
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// The values that stay the same for the whole file: the own company, its
// bank accounts in the file's currency, the VAT rates, the authors.
struct BareCompany {
    // Filled once by readCompany before the first invoice. After that only authors changes, as
    // authorOf adds the names it looks up.
    QString name, regNr, vatNr, phone, fax, email, legal, mail;
    QVariant vatFromDate, vatUntilDate;
    struct Account {
        QString number, iban, bic, bank;
        // These record whether the column was not NULL, which the strings cannot show because
        // text() turns NULL into an empty string. The seller's account block goes by these flags.
        bool hasIban = false, hasBic = false;
    };
    // Kept in the order of the select, main account first, because writePaymentBare takes the
    // front one as the account to pay to.
    std::vector<Account> accounts;
    struct Rate {
        QString code;
        // The index that vatKind turns into the format's word. A rate id missing from the map
        // gives a default Rate, so kind 0.
        int kind = 0;
    };
    QHash<int, Rate> rates;
    QHash<QString, QString> authors;
};

// The heads' columns, in the order of the heads' select.
enum Head {
    // The numbering runs from 0 to pCountry at 34 and nothing checks it against kBareHeads. A
    // column added in the middle of the select needs its name in the same place here, or each
    // later value is read from the wrong column.
    hId,
    hVersion,
    hTegNr,
    hNr,
    hName,
    hType,
    hText,
    hRef,
    hDate,
    hDue,
    hTaxDate,
    hNet,
    hRound,
    hVat,
    hTotal,
    hToPay,
    hCurrency,
    hMadeBy,
    hPartId,
    pName,
    pRegNr,
    pVat,
    pVatFrom,
    pVatUntil,
    pTel,
    pTel2,
    pFax,
    pMail,
    pBoss,
    pBossLast,
    pAddr,
    pPost,
    pInvoicePost,
    pLanguage,
    pCountry
};

// COALESCE supplies what a head may lack. The due date falls back to the document date plus the
// payment term's days, so 2026-01-15 with a term of 14 gives 2026-01-29, and a missing term counts
// as 0 days. The tax date falls back to the document date, and the sum to pay to the total.
// Ordering by the head id is what lets the VAT lines and rows be read alongside.
const char* const kBareHeads =
    "SELECT H.L_DOK_HEAD_ID, H.VERSIOON, H.DOK_TEG_NR, H.DOK_NR, H.DOK_TEG_NIMI, H.DOK_TYYP_KOOD, "
    "H.SELGITUS, "
    "H.VIITENUMBER, H.DOK_KUUP, COALESCE(H.MAKSETAHTAEG, DATEADD(COALESCE(MT.AEG, 0) DAY TO H.DOK_KUUP)), "
    "COALESCE(H.MAKSUSTAMIS_KUUP, H.DOK_KUUP), H.KOKKU_KM_TA_VAL, H.YMARDUS_VAL, H.KAIBEMAKS_VAL, "
    "H.KOIK_KOKKU_VAL, COALESCE(H.DOK_TASUMISELE_KUULUB_VAL, H.KOIK_KOKKU_VAL), H.VAL_KOOD, H.MADE_BY, "
    "H.PART_ID, P.FULL_NAME, P.REGNR, P.KMREGNR, P.KMREG_KUUP, P.KMREG_KUSTUT_KUUP, P.TEL, P.TEL2, P.FAX, "
    "P.E_POST, P.JUHT_NIMI, P.JUHT_PERE, P.AADR, P.POSTAADR, P.ARVE_POSTAADR, P.KASUTA_TEIST_KEELT, "
    "P.RIIGI_KOOD FROM L_DOK_HEAD H JOIN PARTNER P ON P.PART_ID = H.PART_ID "
    "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = H.MAKSE_T_ID "
    "WHERE H.DOK_TEG_NR STARTING 'E-' AND H.STATE = 0 ORDER BY H.L_DOK_HEAD_ID";
// It has the same filter on the heads as kBareHeads and is sorted first by head id, so its lines
// arrive invoice by invoice. Within an invoice the order decides the order of the VAT elements in
// the file.
const char* const kBareVat =
    "SELECT V.L_DOK_HEAD_ID, V.KM_ID, V.ALUNE_SUMMA, K.MAAR, V.MAKSU_SUMMA FROM L_DOK_KM V "
    "JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = V.L_DOK_HEAD_ID LEFT JOIN KM_MAARAD K ON K.KM_ID = V.KM_ID "
    "WHERE H.DOK_TEG_NR STARTING 'E-' AND H.STATE = 0 ORDER BY V.L_DOK_HEAD_ID, V.KM_KMS_ERI, K.MAAR DESC";
// writeRowBare reads these columns by bare numbers, 0 for the head id up to 15 for the country, so
// a new column belongs at the end. The left joins keep a row whose item or rate is not found, as
// dropping it would change the file.
const char* const kBareRows =
    "SELECT R.L_DOK_HEAD_ID, R.ART_ID, R.LISASTR, A.JOON_KOOD, A.YHIK, R.KOGUS, R.HIND_VAL, R.KOKKU_VAL, "
    "R.KOKKU_SOOD_VAL, R.KM_MAKSUST_VAL, R.KM_ID, K.MAAR, K.KM_LIIK, R.SN_NUM, R.KOLBLIK_KUNI, "
    "R.ART_RIIGI_KOOD_P FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
    "LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID LEFT JOIN KM_MAARAD K ON K.KM_ID = R.KM_ID "
    "WHERE H.DOK_TEG_NR STARTING 'E-' AND H.STATE = 0 "
    "ORDER BY R.L_DOK_HEAD_ID, COALESCE(R.RIDA_KMS_ERI, 0), R.REA_NR, R.L_DOK_READ_ID";

// The company's own record is read from the central database, its bank accounts and VAT rates from
// the company database, so the two transactions must not be swapped.
BareCompany readCompany(zq::db::Transaction& central, zq::db::Transaction& tr, const QString& code) {
    BareCompany c;
    // In SQL, joining text to a NULL gives NULL, so each COALESCE drops a missing part together
    // with its space. With no prefix, the name Demo and the form AS, the result is Demo AS without
    // a leading space.
    zq::db::Query f(central,
                    QStringLiteral("SELECT COALESCE(F.FIR_KOGUNIMI, TRIM(COALESCE(F.PREFIKS || ' ', '') "
                                   "|| F.NIMI || COALESCE(' ' || F.OMVORM, ''))), F.REGNR, F.KMREGNR, "
                                   "F.KMREG_KUUP, F.KMREG_KUSTUT_KUUP, F.TELEFON, F.FAX, F.EPOST, "
                                   "F.AADR, F.POSTAADR FROM FIRMAD F WHERE F.FIR_KOOD = :K"));
    f.setParam(QStringLiteral("K"), code);
    f.open();
    // Without the company there is no seller to write, so the run stops here and does not produce
    // a file with empty names.
    if (!f.next())
        throw EZQError(QStringLiteral("no company ") + code);
    c.name = text(f, 0);
    c.regNr = text(f, 1);
    c.vatNr = text(f, 2);
    c.vatFromDate = f.value(3);
    c.vatUntilDate = f.value(4);
    c.phone = text(f, 5);
    c.fax = text(f, 6);
    c.email = text(f, 7);
    c.legal = text(f, 8);
    c.mail = text(f, 9);
    // Takes active accounts marked for printing on invoices, held in euros or open to all
    // currencies. The fixed EUR matches the currency makeInvoices gives its documents.
    zq::db::Query a(tr,
                    QStringLiteral("SELECT PK.PKONTO_NR, PK.IBAN, B.BIC, B.PANGA_NIMI FROM PANGAKONTOD PK "
                                   "JOIN PANGAD B ON B.PANK_ID = PK.PANK_ID WHERE PK.TRYKI_ARVEL = 1 AND "
                                   "PK.PKONTO_AKTIIVNE > 0 AND (PK.VAL_KOOD = 'EUR' OR PK.KOIK_VALUUTAD = 1) "
                                   "ORDER BY PK.POHIKONTO DESC, PK.PKONTO_ID"));
    a.open();
    while (a.next())
        c.accounts.push_back({noSpaces(text(a, 0)), noSpaces(text(a, 1)), text(a, 2), text(a, 3),
                              !a.value(1).isNull(), !a.value(2).isNull()});
    // The whole rate table is read up front, so the VAT lines and rows can look up a code or a
    // kind without a query each.
    zq::db::Query k(tr, QStringLiteral("SELECT KM_ID, KOOD, KM_LIIK FROM KM_MAARAD"));
    k.open();
    while (k.next())
        c.rates.insert(k.value(0).toInt(), {text(k, 1), k.value(2).toInt()});
    return c;
}

QString vatKind(int kind) {
    static const char* const kinds[] = {"TAX", "TAXEX", "NOTTAX"};
    // KM_LIIK is used directly as the index: 0 gives TAX, 1 TAXEX, 2 NOTTAX. The range test keeps
    // any other number from reading past the array and returns an empty string for it.
    return kind >= 0 && kind <= 2 ? QLatin1String(kinds[kind]) : QString();
}

QString authorOf(zq::db::Transaction& central, BareCompany& c, const QString& madeBy) {
    // A user who was not found is remembered as well, with an empty name, so the same query is not
    // repeated for each invoice. Here all the invoices are made by DEMO, so the central database
    // is asked once per file.
    if (const auto it = c.authors.constFind(madeBy); it != c.authors.constEnd())
        return *it;
    zq::db::Query q(central,
                    QStringLiteral("SELECT EESNIMI, PERENIMI FROM KASUTAJAD WHERE KASUTAJA = UPPER(:U)"));
    q.setParam(QStringLiteral("U"), madeBy);
    q.open();
    // Trimming after the join removes the space left over when one of the two names is missing. An
    // empty result makes the seller's block leave ContactName out.
    const QString name = q.next() ? QString(text(q, 0) + u' ' + text(q, 1)).trimmed() : QString();
    c.authors.insert(madeBy, name);
    return name;
}

void writeSellerBare(xmlNodePtr parties, const BareCompany& c, const QString& vatNr, const QString& author) {
    xmlNodePtr seller = add(parties, "SellerParty");
    add(seller, "Name", c.name);
    add(seller, "RegNumber", c.regNr);
    if (!vatNr.isEmpty())
        add(seller, "VATRegNumber", vatNr);
    // The seller's ContactData is created even when nothing follows in it, unlike the buyer's,
    // which appears on first use.
    xmlNodePtr contact = add(seller, "ContactData");
    if (!author.isEmpty())
        add(contact, "ContactName", author);
    if (!c.phone.trimmed().isEmpty())
        add(contact, "PhoneNumber", c.phone);
    if (!c.fax.trimmed().isEmpty())
        add(contact, "FaxNumber", c.fax);
    if (!c.email.trimmed().isEmpty())
        add(contact, "E-mailAddress", c.email);
    // address() expects a function that yields the contact element. The seller's already exists,
    // so this one just returns it.
    const ContactOf of = [contact] { return contact; };
    address(of, "LegalAddress", c.legal);
    address(of, "MailAddress", c.mail);
    for (const BareCompany::Account& a : c.accounts) {
        xmlNodePtr info = add(seller, "AccountInfo");
        // The IBAN takes the place of the local number when the account has one, and is then
        // written again in its own element.
        add(info, "AccountNumber", a.hasIban ? a.iban : a.number);
        if (a.hasIban)
            add(info, "IBAN", a.iban);
        if (a.hasBic)
            add(info, "BIC", a.bic);
        add(info, "BankName", a.bank);
    }
}

void writeBuyerBare(xmlNodePtr parties, zq::db::Query& h, const QString& regNr) {
    xmlNodePtr buyer = add(parties, "BuyerParty");
    add(buyer, "UniqueCode", QString::number(h.value(hPartId).toLongLong()));
    add(buyer, "Name", text(h, pName));
    add(buyer, "RegNumber", regNr);
    // The buyer's number is judged on this invoice's tax date, so the same partner can have it on
    // one invoice and not on another.
    const QString vat =
        vatNumberOn(h.value(pVat), h.value(pVatFrom), h.value(pVatUntil), h.value(hTaxDate).toDate());
    if (!vat.trimmed().isEmpty())
        add(buyer, "VATRegNumber", vat);
    const QString boss = QString(text(h, pBoss).trimmed() + u' ' + text(h, pBossLast).trimmed()).trimmed();
    const QString phone = firstFilled(h, {pTel, pTel2});
    const QString fax = text(h, pFax).trimmed();
    const QString mail = text(h, pMail).trimmed();
    // An address kept specially for invoices goes before the general postal address.
    const QString post = text(h, pInvoicePost).isEmpty() ? text(h, pPost) : text(h, pInvoicePost);
    xmlNodePtr contact = nullptr;
    // Creates ContactData on the first call and returns the same element afterwards. It captures
    // contact by reference, so the loop and both address calls share one element, and a buyer with
    // no contact details gets none.
    const ContactOf of = [&] { return contact ? contact : (contact = add(buyer, "ContactData")); };
    for (const auto& [name, value] : {std::pair{"ContactName", boss}, std::pair{"PhoneNumber", phone},
                                      std::pair{"FaxNumber", fax}, std::pair{"E-mailAddress", mail}})
        if (!value.isEmpty())
            add(of(), name, value);
    const QString country = text(h, pCountry).trimmed();
    address(of, "LegalAddress", text(h, pAddr), country);
    address(of, "MailAddress", post, country);
}

// The VAT query stands on the first line not yet written, and vatLeft says whether there is one.
// Both carry over from one invoice to the next, which is why the flag is passed by reference.
void writeSumsBare(xmlNodePtr invoice, zq::db::Query& h, zq::db::Query& vat, bool& vatLeft, bool withVat,
                   const BareCompany& c) {
    const int id = h.value(hId).toInt();
    xmlNodePtr sums = add(invoice, "InvoiceSumGroup");
    add(sums, "InvoiceSum", amount(h.value(hNet)));
    if (!dec(h.value(hRound)).isZero())
        add(sums, "Rounding", amount(h.value(hRound)));
    // Walks the lines of this invoice and stops at the first line of another, leaving it for the
    // next call. That line's head id must belong to a head still to come, so the heads and the VAT
    // lines have to be sorted and filtered alike.
    for (; vatLeft && vat.value(0).toInt() == id; vatLeft = vat.next()) {
        // Even when no VAT is shown the lines must be read past. Otherwise the query would stay on
        // this invoice and no later one would find its own lines.
        if (!withVat)
            continue;
        xmlNodePtr line = add(sums, "VAT");
        attr(line, "vatId", vatKind(c.rates.value(vat.value(1).toInt()).kind));
        add(line, "SumBeforeVAT", amount(vat.value(2)));
        add(line, "VATRate", amount(vat.value(3)));
        add(line, "VATSum", amount(vat.value(4)));
    }
    if (withVat)
        add(sums, "TotalVATSum", amount(h.value(hVat)));
    add(sums, "TotalSum", amount(h.value(hTotal)));
    add(sums, "TotalToPay", amount(h.value(hToPay)));
    add(sums, "Currency", text(h, hCurrency));
}

// Writes the row its query stands on and does not move the query, which the loop in
// writeInvoiceBare does.
void writeRowBare(xmlNodePtr group, zq::db::Query& r, bool withVat, const BareCompany& c) {
    xmlNodePtr entry = add(group, "ItemEntry");
    if (!text(r, 13).trimmed().isEmpty())
        add(entry, "SerialNumber", text(r, 13));
    add(entry, "SellerProductId", text(r, 1));
    add(entry, "Description", text(r, 2));
    if (!r.value(3).isNull())
        add(entry, "EAN", text(r, 3));
    // The format has no fields of its own for these values, so each goes into an ItemReserve
    // element named by its extensionId.
    auto reserve = [&](const char* id, const QString& content) {
        xmlNodePtr e = add(entry, "ItemReserve");
        attr(e, "extensionId", QLatin1String(id));
        add(e, "InformationContent", content);
    };
    if (withVat)
        reserve("eakVatCode", c.rates.value(r.value(10).toInt()).code);
    if (!r.value(14).isNull())
        reserve("ExpiredDate", isoDate(r.value(14)));
    // The same column as SerialNumber above, so a filled value appears twice in the entry, here
    // trimmed.
    if (const QString lot = text(r, 13).trimmed(); !lot.isEmpty())
        reserve("LotNumber", lot);
    if (const QString country = text(r, 15).trimmed(); !country.isEmpty())
        reserve("ProduserCountry", country);
    xmlNodePtr detail = add(entry, "ItemDetailInfo");
    if (!r.value(4).isNull())
        add(detail, "ItemUnit", text(r, 4));
    add(detail, "ItemAmount", amount(r.value(5)));
    add(detail, "ItemPrice", amount(r.value(6)));
    add(entry, "ItemSum", amount(r.value(7)));
    const zq::Decimal net = dec(r.value(8));
    // A discount would need elements that this writer does not build. makeInvoices stores both
    // sums equal, so this stops the run if that test data ever changes.
    if (net != dec(r.value(7)))
        throw EZQError(QStringLiteral("the bare writer has no discounts"));
    // Stays zero when the seller shows no VAT, which makes ItemTotal equal to the net sum.
    zq::Decimal rowVat;
    if (withVat) {
        // Eight decimals are kept and the rounding to two is left to amount(). With a rate of 24
        // and a net sum of 7.50 the VAT is 180 / 100 = 1.80, written as 1.8, and ItemTotal is 9.3.
        // The total adds the unrounded VAT, so rounding earlier could shift it by a cent.
        rowVat = (dec(r.value(11)) * dec(r.value(9))).divided(zq::Decimal::fromInt(100), 8);
        xmlNodePtr vat = add(entry, "VAT");
        attr(vat, "vatId", vatKind(r.value(12).toInt()));
        add(vat, "SumBeforeVAT", amount(net));
        add(vat, "VATRate", amount(r.value(11)));
        add(vat, "VATSum", amount(rowVat));
    }
    add(entry, "ItemTotal", amount(net + rowVat));
}

void writePaymentBare(xmlNodePtr invoice, zq::db::Query& h, const QString& number, const BareCompany& c) {
    xmlNodePtr payment = add(invoice, "PaymentInfo");
    add(payment, "Currency", text(h, hCurrency));
    add(payment, "PaymentDescription", QStringLiteral("Arve ") + number);
    add(payment, "Payable", QStringLiteral("YES"));
    add(payment, "PayDueDate", isoDate(h.value(hDue)));
    add(payment, "PaymentTotalSum", amount(h.value(hToPay)));
    add(payment, "PayerName", text(h, pName));
    add(payment, "PaymentId", number);
    // With no account to show, an empty one stands in, so front() is never called on an empty list
    // and PayToAccount comes out without a number.
    const BareCompany::Account own = c.accounts.empty() ? BareCompany::Account{} : c.accounts.front();
    // The IBAN is preferred, and the local number is used when the IBAN is missing or blank.
    add(payment, "PayToAccount", own.iban.trimmed().isEmpty() ? own.number : own.iban);
    add(payment, "PayToName", c.name);
    if (!own.bic.isEmpty())
        add(payment, "PayToBIC", own.bic);
}

// Holds references to objects that live in writeBare, so it must not outlast that call. The three
// queries advance together: heads by one per invoice, vat and rows by as many lines as the invoice
// has. company is not const because authorOf stores names in it.
struct BareRun {
    zq::db::Transaction& central;
    zq::db::Query& heads;
    zq::db::Query& vat;
    zq::db::Query& rows;
    BareCompany& company;
    // True while the query stands on a line not yet written. Once false, its values must not be
    // read, so the loops test the flag before the head id.
    bool vatLeft = false;
    bool rowLeft = false;
};

// One invoice of the head the heads' query stands on; its VAT lines and rows
// are the next ones of their queries.
void writeInvoiceBare(xmlNodePtr root, BareRun& run) {
    zq::db::Query& h = run.heads;
    const BareCompany& c = run.company;
    const int id = h.value(hId).toInt();
    // The number is DOK_TEG_NR, such as E-1, and the plain DOK_NR when that is blank.
    QString number = text(h, hTegNr).trimmed();
    if (number.isEmpty())
        number = text(h, hNr).trimmed();
    const QDate taxDate = h.value(hTaxDate).toDate();
    // The warehouses keep no VAT number of their own: the company's is the seller's.
    const QString sellerVat = vatNumberOn(c.vatNr, c.vatFromDate, c.vatUntilDate, taxDate);
    // A seller without a valid VAT number on the tax date shows no VAT at all. This one flag drops
    // the VAT elements from the sums and from the rows.
    const bool withVat = !sellerVat.trimmed().isEmpty();
    const QString regNr = text(h, pRegNr).trimmed();
    xmlNodePtr invoice = add(root, "Invoice");
    // Built from the registration number, the head id and the version, so head 57 in version 1
    // ends in _57_1.
    attr(invoice, "invoiceId", c.regNr.trimmed() + u'_' + QString::number(id) + u'_' + text(h, hVersion));
    attr(invoice, "regNumber", regNr);
    attr(invoice, "sellerRegnumber", c.regNr);
    if (h.value(pLanguage).toInt() >= 1)
        attr(invoice, "languageId", QStringLiteral("en"));
    xmlNodePtr parties = add(invoice, "InvoiceParties");
    writeSellerBare(parties, c, sellerVat, authorOf(run.central, run.company, text(h, hMadeBy)));
    writeBuyerBare(parties, h, regNr);
    xmlNodePtr info = add(invoice, "InvoiceInformation");
    attr(add(info, "Type"), "type", QStringLiteral("DEB"));
    // The document's own name comes first, Arve in this data, and the type code is used when there
    // is none.
    add(info, "DocumentName", text(h, hName).isEmpty() ? text(h, hType).trimmed() : text(h, hName));
    add(info, "InvoiceNumber", number);
    add(info, "InvoiceContentText", text(h, hText));
    add(info, "PaymentReferenceNumber", text(h, hRef));
    add(info, "InvoiceDate", isoDate(h.value(hDate)));
    add(info, "DueDate", isoDate(h.value(hDue)));
    writeSumsBare(invoice, h, run.vat, run.vatLeft, withVat, c);
    xmlNodePtr group = add(add(invoice, "InvoiceItem"), "InvoiceItemGroup");
    // Same walk as over the VAT lines: it takes rows until the head id changes and leaves the
    // query on the next invoice's first row.
    for (; run.rowLeft && run.rows.value(0).toInt() == id; run.rowLeft = run.rows.next())
        writeRowBare(group, run.rows, withVat, c);
    writePaymentBare(invoice, h, number, c);
}

// The bare side: a few joined queries for the whole file and the tree built
// with libxml2 alone.
void writeBare(zq::ledger::TdmZQMainData& dm, const QString& file, int& invoices) {
    // One read-only transaction for each database, both open until the file is saved because the
    // queries are read while the tree is built.
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Transaction central(dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    central.start();
    BareCompany company = readCompany(central, tr, dm.GetFirKood().trimmed());
    // RDB$DATABASE has exactly one row, so the generator steps once. Each written file therefore
    // takes a new number, and the comparison has to leave it out.
    zq::db::Query id(tr, QStringLiteral("SELECT GEN_ID(GEN_E_ARVE_XML_FILE_ID, 1) FROM RDB$DATABASE"));
    id.open();
    id.next();
    zq::db::Query heads(tr, QLatin1String(kBareHeads));
    zq::db::Query vat(tr, QLatin1String(kBareVat));
    zq::db::Query rows(tr, QLatin1String(kBareRows));
    xmlDocPtr doc = xmlNewDoc(x("1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, x("E_Invoice"));
    xmlDocSetRootElement(doc, root);
    // The xsi prefix must be declared on the root first, since the schema location attribute is
    // created in that namespace.
    xmlNsPtr xsi = xmlNewNs(root, x("http://www.w3.org/2001/XMLSchema-instance"), x("xsi"));
    xmlNewNsProp(root, xsi, x("noNamespaceSchemaLocation"), x("e-invoice_ver1.2.xsd"));
    xmlNodePtr header = add(root, "Header");
    add(header, "Date", QDate::currentDate().toString(Qt::ISODate));
    add(header, "FileId", dm.GetFirKood().trimmed() + QString::number(id.value(0).toLongLong()));
    add(header, "Version", QStringLiteral("1.2"));
    heads.open();
    vat.open();
    rows.open();
    BareRun run{central, heads, vat, rows, company};
    // Both queries are moved to their first line before the loop, because writeInvoiceBare expects
    // to find them there. An empty result sets the flag to false and the loops are skipped.
    run.vatLeft = vat.next();
    run.rowLeft = rows.next();
    invoices = 0;
    zq::Decimal total;
    while (heads.next()) {
        writeInvoiceBare(root, run);
        // The footer sums what is to be paid, added as exact decimals. For 2,000 invoices of
        // 651.00 it reads 1302000.
        total += dec(heads.value(hToPay));
        ++invoices;
    }
    xmlNodePtr footer = add(root, "Footer");
    add(footer, "TotalNumberInvoices", QString::number(invoices));
    add(footer, "TotalAmount", amount(total));
    // The last argument asks for indented output, which the byte comparison also depends on. The
    // call returns the bytes written or -1, and that is tested further down, after the tree is
    // freed and both transactions are closed.
    const int written = xmlSaveFormatFileEnc(QFile::encodeName(file).constData(), doc, "UTF-8", 1);
    xmlFreeDoc(doc);
    central.commit();
    tr.commit();
    if (written < 0)
        throw EZQError(QStringLiteral("libxml2 did not write ") + file);
}

// The invoice count and the footer's total of a written file.
std::pair<int, QString> readBack(const QString& file, bool validate) {
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. A file that is not
    // well-formed gives a null document.
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(file).constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        throw EZQError(QStringLiteral("not well-formed: ") + file);
    int count = 0;
    QString total;
    for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
        // The files are indented, so the root also has text nodes of white space between its
        // elements.
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, x("Invoice")))
            ++count;
        if (xmlStrEqual(n->name, x("Footer")))
            for (xmlNodePtr f = n->children; f; f = f->next)
                if (xmlStrEqual(f->name, x("TotalAmount"))) {
                    // xmlNodeGetContent returns a newly allocated copy, which must be released
                    // with xmlFree.
                    xmlChar* t = xmlNodeGetContent(f);
                    total = QString::fromUtf8(reinterpret_cast<const char*>(t));
                    xmlFree(t);
                }
    }
    int invalid = 0;
    if (validate) {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(ZQ_EINVOICE_XSD);
        xmlSchemaPtr schema = xmlSchemaParse(parser);
        xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
        // The validator returns 0 for a valid document. A schema that could not be loaded counts
        // as -1, so the run fails and does not pass unchecked.
        invalid = schema ? xmlSchemaValidateDoc(ctxt, doc) : -1;
        xmlSchemaFreeValidCtxt(ctxt);
        xmlSchemaFree(schema);
        xmlSchemaFreeParserCtxt(parser);
    }
    xmlFreeDoc(doc);
    // Thrown only after the document and the schema objects are freed, since none of them is
    // released by a destructor.
    if (invalid != 0)
        throw EZQError(QStringLiteral("the schema refuses ") + file);
    return {count, total};
}

// A file's bytes with its file id left out: each side takes its own id
// from the company's counter.
QByteArray withoutFileId(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("cannot read ") + file);
    QByteArray bytes = f.readAll();
    const qsizetype from = bytes.indexOf("<FileId>");
    const qsizetype to = bytes.indexOf("</FileId>");
    // Removes the opening tag and the number but leaves the closing tag, in the same way for both
    // files. If the tags are not found the bytes stay as they are and are compared whole.
    if (from >= 0 && to > from)
        bytes.remove(from, to - from);
    return bytes;
}

// Both sides must have written the same document, byte for byte.
void compareFiles(const QString& ours, const QString& bare) {
    const QByteArray a = withoutFileId(ours);
    const QByteArray b = withoutFileId(bare);
    if (a == b)
        return;
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // Finds the start of the line to show. On the first line lastIndexOf gives -1, so the start is
    // 0. The same offset serves both files because they are equal up to the difference.
    const qsizetype lineStart = a.lastIndexOf('\n', at) + 1;
    // The position is filled in first and the two excerpts together in one call, so a percent sign
    // with a digit in the file's text is not taken for a placeholder.
    throw EZQError(QStringLiteral("the files differ at byte %1: ours \"%2\", bare \"%3\"")
                       .arg(at)
                       .arg(QString::fromUtf8(a.mid(lineStart, at - lineStart + 60)),
                            QString::fromUtf8(b.mid(lineStart, at - lineStart + 60))));
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is created, which is when Qt picks its platform plugin.
    // With offscreen the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is not a number becomes 0 in atoi and is then raised to 1, as are negative counts.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    // The demo databases and both files go into a folder under the current one, and QTemporaryDir
    // removes it at the end.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-earve-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("demo")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        // Dialogs raised during the run are recorded here so that nobody has to answer them, and
        // check() treats any recorded problem or message as a failure.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope dialogsScope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("the demo login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The invoices are made once, before any clock starts, and each round then writes the same
        // documents.
        makeInvoices(dm.GetFirmaBaas(), count);
        zq::posting::TDokDescSets sets(dm.GetKeskbaas(), dm.GetFirmaBaas());
        sets.LoadDokTypes(false);
        zq::posting::print::TLDokFailiNimeSeaded fileNames(dm);
        zq::posting::print::TLDokPrint print(zq::posting::print::LDokPrintServices{dm, sets, fileNames});
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        const QString oursFile = dir.filePath(QStringLiteral("ours.xml"));
        const QString bareFile = dir.filePath(QStringLiteral("bare.xml"));
        zq::db::Transaction listTr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::QueryDataSet list(listTr, zq::posting::print::ldokPrintSelect(QStringLiteral(
                                              "WHERE H.DOK_TEG_NR STARTING 'E-' ORDER BY H.L_DOK_HEAD_ID")));
        int bareCount = 0;
        int oursCount = 0;

        auto ours = [&] {
            QElapsedTimer t;
            t.start();
            // The list is closed and opened again inside the timed part, so our side pays for
            // reading its heads in each round just as the bare side does.
            list.close();
            list.open();
            zq::einvoice::EInvoiceSendServices s{
                dm, ladu, print, [](zq::db::DataSet& accounts) {
                    accounts.first();
                    return accounts.value(QStringLiteral("PKONTO_ID")).toInt();
                }};
            // A fresh copy for each round, so oursFile still names the expected path whatever the
            // call does with its argument.
            QString name = oursFile;
            oursCount = zq::einvoice::SaadaEArved(s, list, zq::einvoice::EInvoiceSendMode::File, name, true);
            return zq::bench::seconds(t);
        };
        // Times the whole of writeBare, including its transactions, the company data and the
        // saving of the file.
        auto bare = [&] {
            QElapsedTimer t;
            t.start();
            writeBare(dm, bareFile, bareCount);
            return zq::bench::seconds(t);
        };
        // Goes from the plainest failure to the finest: messages, counts, totals, then bytes. A
        // missing invoice is thus reported as a count and not as a difference somewhere in the
        // file.
        auto check = [&] {
            if (!dialogs.Problems().isEmpty() || !dialogs.Messages().isEmpty())
                throw EZQError((dialogs.Problems() + dialogs.Messages()).join(u'\n'));
            // Our file alone is put through the schema. The bare one needs no run of its own, as
            // it must equal ours except for the file id.
            const auto [oursRead, oursTotal] = readBack(oursFile, true);
            const auto [bareRead, bareTotal] = readBack(bareFile, false);
            if (oursCount != count || oursRead != count || bareRead != count || bareCount != count)
                throw EZQError(QStringLiteral("invoices: ours %1 (%2 in the file), bare %3")
                                   .arg(oursCount)
                                   .arg(oursRead)
                                   .arg(bareRead));
            // Compared as decimals and not as text, so 651.00 and 651 would count as the same
            // total.
            if (zq::Decimal::fromString(oursTotal) != zq::Decimal::fromString(bareTotal))
                throw EZQError(QStringLiteral("totals differ: ours %1, bare %2").arg(oursTotal, bareTotal));
            compareFiles(oursFile, bareFile);
        };
        std::printf("bench_earve: one e-invoice file of %d sales invoices of %d rows\n", count, kRows);
        // The bare side is passed first and ours second. Swapping them would turn the printed
        // ratio upside down.
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(3, bare, ours, check);
        std::printf("SaadaEArved (run-wide reader, checks, binding, file): %.3f s, %.0f invoices/s\n", m.ours,
                    count / m.ours);
        std::printf("plain queries and bare libxml2: %.3f s, %.0f invoices/s\n", m.bare, count / m.bare);
        // The goal is printed for the reader and does not affect the exit code, so a slow run
        // still ends with 0.
        std::printf("ratio ours / bare %.2f (goal at most 2)\n", m.ours / m.bare);
        return 0;
    } catch (const EZQError& e) {
        // Every EZQError thrown above ends here with exit code 1, while 2 means that the work
        // folder could not be made.
        std::fprintf(stderr, "bench_earve failed: %s\n", e.what());
        return 1;
    }
}
