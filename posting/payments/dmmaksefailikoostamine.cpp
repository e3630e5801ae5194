// Composing payments in memory from dropped payables: grouping the invoices
// into payments by the window's options, recomputing a payment from its
// invoices, and the payee's bank data of a payment.

#include "posting/payments/dmmaksefailikoostamine.h"

#include "core/db/dataset_records.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/code_names.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payments {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// A report's rows need not have every column: a missing one reads as null.
QVariant vaartus(const DataSet& ds, const QString& name) {
    return ds.findField(name) ? ds.value(name) : QVariant();
}
// Null, and through vaartus() a missing column too, comes back as an empty string, so callers test
// isEmpty() and need no null check.
QString tekst(const DataSet& ds, const QString& name) {
    const QVariant v = vaartus(ds, name);
    return v.isNull() ? QString() : v.toString();
}
// A missing or null column gives 0, so a real 0 and "no value" look the same to the caller. The id
// and flag tests in this class rely on that.
int arv(const DataSet& ds, const QString& name) {
    const QVariant v = vaartus(ds, name);
    return v.isNull() ? 0 : v.toInt();
}
// What cannot be read as a decimal, null included, counts as 0.00 with two decimals, so totals can
// be added up without checking each value.
zq::Decimal summa(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal(0, 2));
}
zq::Decimal summa(const DataSet& ds, const QString& name) {
    return summa(vaartus(ds, name));
}
QDate kuupaev(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDate();
}
bool onValjaga(const DataSet& ds, const QString& name) {
    return ds.findField(name) != nullptr;
}

// Equal values of a key field: nulls and empty texts alike, dates by day,
// numbers by value, texts exactly (case-sensitive).
bool sama(const QVariant& a, const QVariant& b) {
    // The empty case comes first because a null and an empty text may have different types and
    // would otherwise reach the type-based comparisons below.
    const auto tyhi = [](const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    if (tyhi(a) || tyhi(b))
        return tyhi(a) && tyhi(b);
    // One date-like side is enough. A Date and a DateTime on the same day are equal, since
    // toDate() drops the time.
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate ||
        a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDate() == b.toDate();
    const auto da = zq::Decimal::fromVariant(a);
    const auto db = zq::Decimal::fromVariant(b);
    // Compared as numbers only if neither side is text: 5 and 5.00 match here, while the texts
    // "007" and "7" go on to the string comparison and stay different.
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString && da && db)
        return *da == *db;
    return a.toString() == b.toString();
}

const QString kMakseId = QStringLiteral("MAKSE_ID");
const QString kPartId = QStringLiteral("PART_ID");
const QString kValKood = QStringLiteral("VAL_KOOD");
const QString kDokTegNr = QStringLiteral("DOK_TEG_NR");
const QString kLepingId = QStringLiteral("LEPING_ID");
const QString kViitenumber = QStringLiteral("VIITENUMBER");
const QString kVaartuspaev = QStringLiteral("VAARTUSPAEV");
const QString kDokVolg = QStringLiteral("DOK_VOLG");
const QString kDokTasuda = QStringLiteral("DOK_TASUDA");
const QString kKasitsi = QStringLiteral("VIITENUMBER_KASITSI");

} // namespace

// For each separating option, whether an invoice was added with it on
// ([1]) and with it off ([0]).
struct TdmMakseFailiKoostamine::Reziimid {
    // The index is the option's state, so one option can have both elements set after invoices
    // were added in both ways. Nothing in this struct sets a mark back to false.
    bool eraldi[2] = {false, false};
    bool kuupaevad[2] = {false, false};
    bool viited[2] = {false, false};
    // Looks at the opposite state of each option. After margi(true, false, false), a call with
    // (false, false, false) reads eraldi[1] and reports a conflict, while (true, false, false)
    // does not.
    bool vastuolus(bool e, bool k, bool v) const { return eraldi[!e] || kuupaevad[!k] || viited[!v]; }
    void margi(bool e, bool k, bool v) {
        eraldi[e] = true;
        kuupaevad[k] = true;
        viited[v] = true;
    }
};

TdmMakseFailiKoostamine::TdmMakseFailiKoostamine(zq::ledger::TdmZQMainData& mainData, QObject* owner,
                                                 TasudaKokkuKuulaja* kuulaja)
    : QObject(owner)
    , m_dm(mainData)
    , m_kuulaja(kuulaja)
    , m_reziimid(std::make_unique<Reziimid>()) {
    // Checked before anything is built on the company database. A throw here means the destructor
    // does not run, so nothing that needs its cleanup may come earlier.
    if (!mainData.isFirmaOpen())
        throw EZQError(_("Firma ei ole avatud"));
    // One transaction serves the query datasets and m_quGen, so it must exist before
    // createDataSets() and outlive them.
    m_trVaba = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                     zq::db::TransactionOptions::readCommittedNoWait());
    // The order matters: bindFields() dereferences both memory tables and looks up their fields by
    // name.
    createDataSets();
    bindFields();
}

TdmMakseFailiKoostamine::~TdmMakseFailiKoostamine() {
    // The handlers capture this object, so they are detached before the teardown below, and a late
    // scroll, post or delete event cannot call back into a half-destroyed module.
    for (MemDataSet* t : {m_tamArved.get(), m_tamPartnerid.get()}) {
        t->afterScroll = nullptr;
        t->afterPost = nullptr;
        t->afterDelete = nullptr;
        t->onFilterRecord = nullptr;
    }
    // The queries are closed and cut loose from the transaction before it is committed. Errors are
    // swallowed because an exception must not leave a destructor.
    for (QueryDataSet* ds : {m_quFirPangaKontodLU.get(), m_quPartnPohiPangaKonto.get(), m_quPartner.get()}) {
        try {
            ds->close();
        } catch (...) {
        }
        ds->setTransaction(nullptr);
    }
    m_quGen.reset();
    try {
        if (m_trVaba->isActive())
            m_trVaba->commit();
    } catch (...) {
    }
}

void TdmMakseFailiKoostamine::createDataSets() {
    m_tamPartnerid = std::make_unique<MemDataSet>();
    m_tamPartnerid->setObjectName(QStringLiteral("tamPartnerid"));
    m_tamArved = std::make_unique<MemDataSet>();
    m_tamArved->setObjectName(QStringLiteral("tamArved"));
    MemDataSet& p = *m_tamPartnerid;
    // Adds one column and returns it, so the caller can chain visibility or read-only settings.
    // Numeric columns get two decimals and the money format here; a null label leaves the display
    // label untouched.
    const auto lisa = [](MemDataSet& t, const char* name, FieldType type, int size,
                         const char* label) -> Field& {
        Field& f = t.addField(QString::fromLatin1(name), type, size);
        if (type == FieldType::Numeric) {
            f.setScale(2);
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
        }
        if (label)
            f.setDisplayLabel(QString::fromUtf8(label));
        return f;
    };
    lisa(p, "MAKSE_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(p, "PART_ID", FieldType::Integer, 0, nullptr).setReadOnly(true);
    lisa(p, "PART_NIMI", FieldType::VarChar, 163, nullptr).setReadOnly(true);
    lisa(p, "LEPING_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(p, "VAL_KOOD", FieldType::VarChar, 3, nullptr).setReadOnly(true);
    lisa(p, "DOK_VOLG", FieldType::Numeric, 0, "DokVõlgKokku").setReadOnly(true);
    lisa(p, "DOK_TASUDA", FieldType::Numeric, 0, "DokTasudaKokku").setReadOnly(true);
    lisa(p, "MAKSE_SELGITUS", FieldType::VarChar, 210, nullptr);
    // The reference starts hidden and read-only. looMakse() shows it and takes it off the lock
    // list once a payment exists.
    Field& viide = lisa(p, "VIITENUMBER", FieldType::VarChar, 30, nullptr);
    viide.setVisible(false);
    viide.setReadOnly(true);
    lisa(p, "VAARTUSPAEV", FieldType::Date, 0, nullptr);
    lisa(p, "DOK_TEG_NR", FieldType::VarChar, 25, nullptr).setVisible(false);
    lisa(p, "ETTEMAKS", FieldType::Numeric, 0, nullptr).setVisible(false);
    // Calculated, so it is filled by onCalcFields in bindFields() from three other columns of the
    // payment.
    Field& saldo = p.addField(QStringLiteral("SALDO"), FieldType::Numeric, 0, zq::db::FieldKind::Calculated);
    saldo.setScale(2);
    saldo.setDisplayLabel(QStringLiteral("VõlaJääk"));
    saldo.setVisible(false);
    lisa(p, "PART_PANGAKONTO", FieldType::VarChar, 188, nullptr).setReadOnly(true);
    lisa(p, "SISE_VALIS", FieldType::VarChar, 30, "MakseLiik").setReadOnly(true);
    lisa(p, "MAKSEBILANSI_KOOD", FieldType::VarChar, 6, nullptr);
    lisa(p, "MAKSETYYP", FieldType::SmallInt, 0, nullptr);
    lisa(p, "MAKSE_PANGAKULUD", FieldType::SmallInt, 0, nullptr);
    lisa(p, "KATTE_VAL_KOOD", FieldType::VarChar, 3, nullptr);
    lisa(p, "END_TO_END_ID", FieldType::VarChar, 35, nullptr);
    lisa(p, "VIITENUMBER_KASITSI", FieldType::SmallInt, 0, nullptr).setVisible(false);

    MemDataSet& a = *m_tamArved;
    lisa(a, "MAKSE_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(a, "PART_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(a, "DOK_TYYP", FieldType::VarChar, 10, nullptr);
    lisa(a, "DOK_TEG_NR", FieldType::VarChar, 25, nullptr);
    lisa(a, "DOK_KUUP", FieldType::Date, 0, nullptr);
    lisa(a, "RES_KUUP", FieldType::Date, 0, "MakseKuup");
    lisa(a, "VAL_KOOD", FieldType::VarChar, 3, nullptr);
    lisa(a, "DOK_SUMMA", FieldType::Numeric, 0, nullptr);
    lisa(a, "DOK_VOLG", FieldType::Numeric, 0, nullptr);
    lisa(a, "DOK_TASUDA", FieldType::Numeric, 0, nullptr);
    lisa(a, "SELGITUS", FieldType::VarChar, 100, nullptr);
    lisa(a, "KANDE_HEAD_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(a, "KANDE_REA_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(a, "ARVE_ID", FieldType::Integer, 0, nullptr);
    lisa(a, "KONTO_NR", FieldType::VarChar, 100, nullptr);
    lisa(a, "LEPING_ID", FieldType::Integer, 0, nullptr).setVisible(false);
    lisa(a, "VIITENUMBER", FieldType::VarChar, 30, nullptr).setVisible(false);
    lisa(a, "VAARTUSPAEV", FieldType::Date, 0, nullptr).setVisible(false);
    lisa(a, "ERALDI", FieldType::SmallInt, 0, nullptr).setVisible(false);
    // In the invoice table only the amount to pay stays open to the user. The other columns come
    // from the dropped report row.
    for (Field* f : a.fieldList())
        if (f->fieldName() != kDokTasuda)
            f->setReadOnly(true);
    // Collects the locked columns of both tables, so this must follow the read-only settings
    // above. KirjutusLuba unlocks and relocks exactly the fields in this list.
    for (MemDataSet* t : {&p, &a})
        for (Field* f : t->fieldList())
            if (f->isReadOnly())
                m_lukus << f;
    p.open();
    a.open();

    // The filter on L.LUBATUD_ARVEL also drops accounts without a matching account type, since a
    // null from the LEFT JOIN fails the comparison. An account without a bank row is still
    // returned.
    m_quFirPangaKontodLU = std::make_unique<QueryDataSet>(
        *m_trVaba,
        QStringLiteral(
            "SELECT K.PKONTO_ID, K.PKONTO_NR, K.PANK_ID, P.PANGA_NIMI, P.PANGA_JUR_NIMI, P.PANGA_AADRESS, "
            "P.PANGA_KOOD, P.RIIGI_KOOD, P.BIC, K.PK_LIIK_KOOD, K.IBAN, K.KONTO_NR, K.ALLKONTO_NR, "
            "K.TRYKI_ARVEL, K.PKONTO_NR_IMP, K.VAL_KOOD, K.KOIK_VALUUTAD, K.POHIKONTO, L.PK_LIIK_NIMI, "
            "L.LUBATUD_ARVEL "
            "FROM PANGAKONTOD K LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = K.PK_LIIK_KOOD "
            "LEFT JOIN PANGAD P ON P.PANK_ID = K.PANK_ID "
            "WHERE L.LUBATUD_ARVEL > 0 AND K.PKONTO_AKTIIVNE > 0 ORDER BY K.PKONTO_ID"));
    m_quFirPangaKontodLU->setObjectName(QStringLiteral("quFirPangaKontodLU"));
    // FIRST 1 with this order picks the account with the highest POHIKONTO, and the lowest
    // PKONTO_ID among equals. The inner join leaves out accounts whose bank is not in PANGAD.
    m_quPartnPohiPangaKonto = std::make_unique<QueryDataSet>(
        *m_trVaba,
        QStringLiteral("SELECT FIRST 1 B.PANGA_KOOD, B.PANGA_NIMI, B.PANGA_JUR_NIMI, B.RIIGI_KOOD, "
                       "B.PANGA_AADRESS, B.BIC, K.PK_LIIK_KOOD, K.PKONTO_NR, K.PKONTO_OMANIK_ERI, K.IBAN "
                       "FROM PART_PANGAKONTOD K JOIN PANGAD B ON B.PANK_ID = K.PANK_ID "
                       "WHERE K.PART_ID = :PART_ID AND K.PKONTO_AKTIIVNE = 1 "
                       "ORDER BY K.POHIKONTO DESC, K.PKONTO_ID"));
    m_quPartnPohiPangaKonto->setObjectName(QStringLiteral("quPartnPohiPangaKonto"));
    m_quPartner = std::make_unique<QueryDataSet>(
        *m_trVaba, QStringLiteral("SELECT RIIGI_KOOD, COALESCE(POSTAADR, AADR) AS AADRESS, MAKSE_PANGAKULUD, "
                                  "MAKSEBILANSI_KOOD, ISIKU_TYYP, REGNR, ISIKUKOOD FROM PARTNER "
                                  "WHERE PART_ID = :PART_ID"));
    m_quPartner->setObjectName(QStringLiteral("quPartner"));
    m_quGen = std::make_unique<zq::db::Query>(*m_trVaba, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
}

void TdmMakseFailiKoostamine::bindFields() {
    MemDataSet& p = *m_tamPartnerid;
    MemDataSet& a = *m_tamArved;
    // A new payment takes the number after the counter, and afterInsert then raises the counter:
    // with 4 in it the payment becomes 5. Deleting a payment does not lower it, so its id is not
    // given to a later one.
    p.onNewRecord = [this](DataSet& ds) {
        ds.setValue(kMakseId, m_makseLoendur + 1);
        ds.setValue(QStringLiteral("MAKSETYYP"), 1);
        ds.setValue(QStringLiteral("MAKSE_PANGAKULUD"), 1);
    };
    p.afterInsert = [this](DataSet&) { ++m_makseLoendur; };
    // Debt minus amount to pay plus ETTEMAKS: 100.00 - 80.00 + 5.00 gives 25.00. Nulls count as
    // zero.
    p.onCalcFields = [](DataSet& ds) {
        ds.setValue(QStringLiteral("SALDO"),
                    (summa(ds, kDokVolg) - summa(ds, kDokTasuda) + summa(ds, QStringLiteral("ETTEMAKS")))
                        .toVariant());
    };
    // An empty cover currency falls back to the payment's own currency on every post, so clearing
    // the field by hand brings that currency back.
    p.beforePost = [](DataSet& ds) {
        if (tekst(ds, QStringLiteral("KATTE_VAL_KOOD")).trimmed().isEmpty())
            ds.setValue(QStringLiteral("KATTE_VAL_KOOD"), ds.value(kValKood));
    };
    // Moving to another payment changes what praeguneMakse() returns, and the invoice filter
    // depends on it, so the invoices must be filtered again.
    p.afterScroll = [this](DataSet&) { filtreeriArved(); };
    // Shows only the invoices of the current payment. With no current payment the id compared is
    // 0, which hides the invoices of numbered payments.
    a.onFilterRecord = [this](DataSet& ds, bool& accept) { accept = arv(ds, kMakseId) == praeguneMakse(); };
    a.setFiltered(true);
    // An invoice the user changed or removed recomputes its payment.
    a.afterPost = [this](DataSet&) {
        // During a drop LisaArvedAruandest() sets m_lisamisel and the adding code decides itself
        // when to recompute. Without this test each posted invoice would trigger its own
        // recomputation.
        if (!m_lisamisel)
            ArvutaMakse();
    };
    a.afterDelete = [this](DataSet&) {
        if (!m_lisamisel)
            ArvutaMakse();
    };

    Field& tyyp = p.fieldByName(QStringLiteral("MAKSETYYP"));
    tyyp.onGetText = [](Field& f, QString& text, bool) {
        text = f.value().isNull() ? QString() : zq::util::GetMakseKiireolekNimi(f.value().toInt());
    };
    // Empty text clears the field, while a name that gives no positive code leaves the old value
    // in place.
    tyyp.onSetText = [](Field& f, const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            f.clear();
        else if (const int kood = zq::util::GetMakseKiireolekKood(t); kood > 0)
            f.setValue(kood);
    };
    Field& kulud = p.fieldByName(QStringLiteral("MAKSE_PANGAKULUD"));
    kulud.onGetText = [](Field& f, QString& text, bool) {
        text = f.value().isNull() ? QString() : zq::util::GetKuludeKandjaNimi(f.value().toInt());
    };
    // Works like the payment type above: empty clears, an unknown name changes nothing.
    kulud.onSetText = [](Field& f, const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            f.clear();
        else if (const int kood = zq::util::GetKuludeKandjaKood(t); kood > 0)
            f.setValue(kood);
    };
    // A typed reference is the user's: recomputing keeps it.
    p.fieldByName(kViitenumber).onSetText = [](Field& f, const QString& text) {
        if (text.trimmed().isEmpty())
            f.clear();
        else
            f.setValue(text);
        // Set also when the user empties the reference, so ArvutaMakse() will not fill it again
        // from the invoices.
        f.dataSet()->setValue(kKasitsi, 1);
    };
    for (MemDataSet* t : {&p, &a})
        t->fieldByName(kVaartuspaev).onSetText = [this](Field& f, const QString& text) {
            m_dm.OnDateFieldSetText(f, text);
        };
}

TdmMakseFailiKoostamine::KirjutusLuba::KirjutusLuba(TdmMakseFailiKoostamine& m)
    : m_m(m) {
    // Permits nest, for example LisaArvedAruandest() over looMakse() over TaidaSaajaPangaAndmed().
    // Only the outermost one unlocks, so an inner one ending early cannot lock the fields under
    // its caller.
    if (m_m.m_kirjutab++ == 0)
        for (Field* f : m_m.m_lukus)
            f->setReadOnly(false);
}

TdmMakseFailiKoostamine::KirjutusLuba::~KirjutusLuba() {
    // Relocks what is in the list now, not what was there at the start. A field that looMakse()
    // removed in between therefore stays editable.
    if (--m_m.m_kirjutab == 0)
        for (Field* f : m_m.m_lukus)
            f->setReadOnly(true);
}

int TdmMakseFailiKoostamine::praeguneMakse() const {
    const MemDataSet& p = *m_tamPartnerid;
    // Gives 0 when the table is closed or has no current row, so callers must treat 0 as "no
    // payment".
    return p.isActive() && p.currentRow() >= 0 ? arv(p, kMakseId) : 0;
}

void TdmMakseFailiKoostamine::filtreeriArved() {
    // The filter is evaluated again before moving to the first row, so the cursor lands on an
    // invoice of the current payment.
    m_tamArved->refilter();
    m_tamArved->first();
}

int TdmMakseFailiKoostamine::EelvalitudOmaKonto() {
    QueryDataSet& k = *m_quFirPangaKontodLU;
    if (!k.isActive())
        k.open();
    int pohi = 0;
    int pohiArv = 0;
    int ridu = 0;
    int ainus = 0;
    // One pass counts the accounts and the main accounts and remembers the last of each. The
    // remembered id is used only where the count is exactly one, so "last" then means "the only
    // one".
    for (k.first(); !k.eof(); k.next()) {
        ++ridu;
        ainus = arv(k, QStringLiteral("PKONTO_ID"));
        if (arv(k, QStringLiteral("POHIKONTO")) > 0) {
            ++pohiArv;
            pohi = ainus;
        }
    }
    // A single main account wins. With no main account a lone account is taken; two accounts
    // without a main one, or two main ones, give 0 and leave the choice open.
    if (pohiArv == 1)
        return pohi;
    return pohiArv == 0 && ridu == 1 ? ainus : 0;
}

int TdmMakseFailiKoostamine::GetOmaPangaKonto(int& pangaKood) {
    pangaKood = 0;
    QueryDataSet& k = *m_quFirPangaKontodLU;
    // Reopened so that the lookup works on freshly read accounts. This also moves the cursor of
    // the dataset that EelvalitudOmaKonto() walks through.
    k.close();
    k.open();
    if (OmaPKontoId == 0 || !k.locate(QStringLiteral("PKONTO_ID"), OmaPKontoId))
        return 0;
    // A bank code that is not a plain integer gives 0 in pangaKood, while the account id is still
    // returned. The caller has to check the two separately.
    bool ok = false;
    const int kood = tekst(k, QStringLiteral("PANGA_KOOD")).trimmed().toInt(&ok);
    pangaKood = ok ? kood : 0;
    return OmaPKontoId;
}

QDate TdmMakseFailiKoostamine::GetVaikimisiVaartuspaev() {
    const QDate tana = QDate::currentDate();
    if (VaartusPaevTekst.trimmed().isEmpty())
        return tana;
    const QDate d = zq::util::ParseDateText(m_dm.NormalizeDateText(VaartusPaevTekst));
    // A date in the past is raised to today. An invalid QDate sorts before a valid one, so it also
    // ends up as today, and the result is always a valid date.
    return d < tana ? tana : d;
}

void TdmMakseFailiKoostamine::avaSaajaAndmed() {
    const QVariant partId = m_tamPartnerid->value(kPartId);
    // Both queries follow the payee of the current payment. They are closed before the parameter
    // changes, and a null payee is asked for as 0.
    for (QueryDataSet* q : {m_quPartnPohiPangaKonto.get(), m_quPartner.get()}) {
        q->close();
        q->setParam(kPartId, partId.isNull() ? QVariant(0) : partId);
        q->open();
    }
}

// Looks for a payment whose key fields hold the values; makes it current.
bool TdmMakseFailiKoostamine::leiaMakse(const QStringList& valjad, const QVariantList& vaartused) {
    MemDataSet& p = *m_tamPartnerid;
    // The fields are resolved once, before the row loop. The two lists run in parallel and must
    // have the same length, since vaartused is indexed by the position in valjad.
    QList<Field*> f;
    for (const QString& n : valjad)
        f << &p.fieldByName(n);
    for (int row = 0; row < p.fetchedCount(); ++row) {
        bool ok = true;
        for (int i = 0; ok && i < f.size(); ++i)
            ok = sama(p.rowValue(row, *f[i]), vaartused[i]);
        if (ok) {
            // Rows count from 0 but record numbers from 1. The first matching payment wins.
            p.setRecNo(row + 1);
            return true;
        }
    }
    return false;
}

// The report row is already an invoice: of any payment (koik), or of the
// current one.
bool TdmMakseFailiKoostamine::onTopelt(DataSet& arved, bool koik) {
    MemDataSet& a = *m_tamArved;
    // The filter shows the current payment only, so a search over all payments has to lift it. The
    // old state is remembered and put back before returning.
    const bool filtreeritud = a.isFiltered();
    if (koik && filtreeritud)
        a.setFiltered(false);
    QStringList valjad = {QStringLiteral("KANDE_HEAD_ID"), QStringLiteral("KANDE_REA_ID"),
                          QStringLiteral("ARVE_ID"),       kLepingId,
                          QStringLiteral("KONTO_NR"),      kViitenumber};
    // The payee joins the key only if the report row names one, so a report without that column
    // can still be recognised by the remaining fields.
    const int partId = onValjaga(arved, kPartId) ? arv(arved, kPartId) : 0;
    if (partId != 0)
        valjad << kPartId;
    const int makse = praeguneMakse();
    bool leitud = false;
    for (int row = 0; !leitud && row < a.fetchedCount(); ++row) {
        // Searching the current payment alone goes by the stored payment id, not by the filter.
        if (!koik && a.rowValue(row, a.fieldByName(kMakseId)).toInt() != makse)
            continue;
        bool ok = true;
        for (const QString& n : valjad) {
            // A column missing from the report counts as null and so matches only an invoice where
            // that field is empty too.
            const QVariant oma = onValjaga(arved, n) ? vaartus(arved, n) : QVariant();
            if (!sama(a.rowValue(row, a.fieldByName(n)), oma)) {
                ok = false;
                break;
            }
        }
        leitud = ok;
    }
    if (koik && filtreeritud)
        a.setFiltered(true);
    return leitud;
}

void TdmMakseFailiKoostamine::looMakse(DataSet* partnerid, DataSet& arved, bool eraldi) {
    MemDataSet& p = *m_tamPartnerid;
    // Needs an open KirjutusLuba, since the fields filled below are locked for the user.
    // LisaArvedAruandest() holds it for the whole drop.
    p.append();
    for (const QString& n : {kPartId, QStringLiteral("PART_NIMI"), kValKood})
        if (onValjaga(arved, n))
            p.setValue(n, vaartus(arved, n));
    if (LepingudEraldi && onValjaga(arved, kLepingId))
        p.setValue(kLepingId, vaartus(arved, kLepingId));
    // With separate references the report's reference is part of the payment's key. The mark -1
    // tells ArvutaMakse() to keep it while a paid invoice still carries it, unlike 1, which stands
    // for a typed one.
    if (m_viiteNrEraldi && onValjaga(arved, kViitenumber)) {
        const QString viide = tekst(arved, kViitenumber);
        p.setValue(kViitenumber, vaartus(arved, kViitenumber));
        if (!viide.isEmpty())
            p.setValue(kKasitsi, -1);
    }
    // Left empty for a shared payment. lisaArve() searches shared payments by an empty document
    // number, so filling it would make them impossible to find.
    if (eraldi)
        p.setValue(kDokTegNr, vaartus(arved, kDokTegNr));
    if (partnerid && partnerid->isActive() && !partnerid->isEmpty())
        for (const QString& n : {QStringLiteral("ETTEMAKS"), QStringLiteral("PART_PANGAKONTO")})
            if (onValjaga(*partnerid, n))
                p.setValue(n, partnerid->value(n));
    // Posted before the next two calls, as both work on the payment as the current row: one
    // filters by its id, the other edits it to fill in the bank data.
    p.post();
    filtreeriArved();
    TaidaSaajaPangaAndmed(true);

    if (LepingudEraldi && arv(p, kLepingId) > 0) {
        p.fieldByName(kLepingId).setVisible(true);
        m_tamArved->fieldByName(kLepingId).setVisible(true);
    }
    Field& viide = p.fieldByName(kViitenumber);
    viide.setVisible(true);
    // Runs while the fields are unlocked by the caller's permit. Once off the list the reference
    // is not relocked when the permit ends, so the user can type in it from the first payment on.
    m_lukus.removeAll(&viide);
    if (eraldi)
        p.fieldByName(kDokTegNr).setVisible(true);
}

void TdmMakseFailiKoostamine::LisaArvedAruandest(DataSet* partnerid, DataSet& arved, bool koguPartner) {
    const KirjutusLuba luba(*this);
    m_lisamisel = true;
    bool leitud = false;
    bool lopusArvuta = false;
    // Shared by the normal and the failing exit. The flag is lowered first, then the payment is
    // recomputed if invoices are still waiting for it.
    const auto lopp = [&] {
        m_lisamisel = false;
        if (lopusArvuta)
            ArvutaMakse();
    };
    try {
        // A whole-partner drop walks every row until lisaArve() returns false; otherwise only the
        // report's current row is taken.
        if (koguPartner) {
            for (arved.first(); !arved.eof(); arved.next())
                if (!lisaArve(partnerid, arved, true, leitud, lopusArvuta))
                    break;
        } else if (arved.isActive() && !arved.isEmpty()) {
            lisaArve(partnerid, arved, false, leitud, lopusArvuta);
        }
    } catch (...) {
        // Invoices posted before the error stay in the table, so the payment's totals are brought
        // in line with them before the exception goes on.
        lopp();
        throw;
    }
    lopp();
}

// One report row; false ends the drop.
bool TdmMakseFailiKoostamine::lisaArve(DataSet* partnerid, DataSet& arved, bool koguPartner, bool& leitud,
                                       bool& lopusArvuta) {
    const bool iga = ArvedEraldi;
    const bool tuleta = TuletaVaartusPaev;
    // Grouping by date has no effect if each invoice gets its own payment anyway, or if value
    // dates are not derived from the invoices.
    const bool kuupaevad = !iga && VaartusPaevadEraldi && tuleta;
    const QDate vaike = kuupaevad ? GetVaikimisiVaartuspaev() : QDate();
    // When set, the next row may belong to another payment, so the payment is looked up anew for
    // each row. When not set, the payment found for the first row serves the whole drop.
    const bool eraldi = iga || m_viiteNrEraldi || kuupaevad;
    bool igaR = iga;
    bool kuupaevadR = kuupaevad;

    const zq::Decimal volg = summa(arved, kDokVolg);
    const QString selgitus = tekst(arved, QStringLiteral("SELGITUS"));
    // A negative debt is added only after a confirmation; Cancel skips the row and the drop goes
    // on. Its igaR and kuupaevadR are switched off, so it joins a shared payment and is not given
    // one of its own.
    if (volg.isNegative()) {
        if (!zq::util::getUserDialogs().askOkCancel(
                _("Lisame ettemaksudokumendi '") + selgitus + QStringLiteral("' ?"), Caption))
            return true;
        igaR = kuupaevadR = false;
    } else if (volg.isZero()) {
        // Nothing is left to pay. A whole-partner drop passes over such rows silently, while a
        // single dropped document gets a message.
        if (koguPartner)
            return true;
        zq::util::getUserDialogs().Info(_("Dokument '") + selgitus + _("' on juba kaetud"), Caption);
        return false;
    }

    // If earlier invoices were added under the opposite options, this one may sit in a payment the
    // key below would not lead to, so all payments are searched. Under unchanged options checking
    // the target payment later is enough.
    const bool vastuolus = m_reziimid->vastuolus(igaR, kuupaevadR, m_viiteNrEraldi);
    if (vastuolus && onTopelt(arved, true))
        return true;

    MemDataSet& p = *m_tamPartnerid;
    if (!leitud || eraldi) {
        // A payment matches only if all key fields are equal. The null document number for a
        // shared payment keeps the row out of payments made for a single invoice.
        QStringList valjad = {kPartId, kValKood, kDokTegNr};
        QVariantList vaartused = {vaartus(arved, kPartId), vaartus(arved, kValKood),
                                  igaR ? vaartus(arved, kDokTegNr) : QVariant()};
        if (LepingudEraldi) {
            valjad << kLepingId;
            vaartused << (onValjaga(arved, kLepingId) ? vaartus(arved, kLepingId) : QVariant());
        }
        if (m_viiteNrEraldi) {
            valjad << kViitenumber;
            vaartused << vaartus(arved, kViitenumber);
        }
        QVariant vp;
        if (tuleta) {
            const QDate res = kuupaev(vaartus(arved, QStringLiteral("RES_KUUP")));
            // With date grouping the later of due date and default is used: default the 10th and
            // due the 5th gives the 10th, due the 20th gives the 20th. Without it vaike is invalid
            // and the due date is taken as it is.
            vp = res.isValid() && (!vaike.isValid() || res > vaike) ? QVariant(res)
                 : vaike.isValid()                                  ? QVariant(vaike)
                                                                    : QVariant();
        }
        valjad << kVaartuspaev;
        vaartused << vp;
        bool olemas = leiaMakse(valjad, vaartused);
        // If dates need not separate payments, the search loosens step by step: the default date,
        // then an empty date, and at last any date. The closest match is thus preferred before a
        // new payment is made.
        if (!olemas && tuleta && !kuupaevadR) {
            vaartused.last() = vaike.isValid() ? QVariant(vaike) : QVariant();
            olemas = leiaMakse(valjad, vaartused);
            if (!olemas) {
                vaartused.last() = QVariant();
                olemas = leiaMakse(valjad, vaartused);
            }
            if (!olemas) {
                valjad.removeLast();
                vaartused.removeLast();
                olemas = leiaMakse(valjad, vaartused);
            }
        }
        if (olemas)
            filtreeriArved();
        else
            looMakse(partnerid, arved, igaR);
        if (!tekst(arved, kViitenumber).isEmpty())
            m_tamArved->fieldByName(kViitenumber).setVisible(true);
        // Lets the following rows skip the search and go straight to the current payment, but only
        // if no separating option is on.
        leitud = !eraldi;
    }
    if (!vastuolus && onTopelt(arved, false))
        return true;

    MemDataSet& a = *m_tamArved;
    a.append();
    zq::db::CopyFieldValues(arved, a);
    // Pays the whole debt unless the report row already brings an amount.
    if (a.value(kDokTasuda).isNull())
        a.setValue(kDokTasuda, a.value(kDokVolg));
    a.setValue(QStringLiteral("ERALDI"), ArvedEraldi ? 1 : 0);
    // Set after the copy, so the invoice belongs to the payment chosen above even if the report
    // has a column of that name.
    a.setValue(kMakseId, p.value(kMakseId));
    a.post();
    // Marked only once the invoice is posted, so skipped rows do not count as added under these
    // options.
    m_reziimid->margi(igaR, kuupaevadR, m_viiteNrEraldi);
    // The current payment may change with the next row, so its totals are needed now. With date
    // grouping this also stores the value date that the next row's search compares with. A shared
    // payment can wait for the end of the drop.
    if (eraldi)
        ArvutaMakse();
    else
        lopusArvuta = true;
    return true;
}

void TdmMakseFailiKoostamine::ArvutaMakse() {
    MemDataSet& p = *m_tamPartnerid;
    if (!p.isActive() || p.isEmpty())
        return;
    const KirjutusLuba luba(*this);
    // The old sums are read before the recomputation. They tell whether anything changed and by
    // how much the grand total must move.
    const zq::Decimal vanaVolg = summa(p, kDokVolg);
    const zq::Decimal vanaTasuda = summa(p, kDokTasuda);
    const bool tuleta = TuletaVaartusPaev;
    const QDate vaike = tuleta ? GetVaikimisiVaartuspaev() : QDate();
    // Filled only for a reference that came from the report as a key, marked -1.
    const QString fikseeritud = arv(p, kKasitsi) == -1 ? tekst(p, kViitenumber) : QString();

    MemDataSet& a = *m_tamArved;
    const int makse = arv(p, kMakseId);
    zq::Decimal volg(0, 2), tasuda(0, 2);
    QStringList numbrid;
    int numbrita = 0;
    QDate vp;
    QString yhine;
    bool yhineKadunud = false;
    bool fikseeritudOlemas = false;
    const auto v = [&](int row, const QString& n) { return a.rowValue(row, a.fieldByName(n)); };
    for (int row = 0; row < a.fetchedCount(); ++row) {
        // Invoices are picked by payment id, so the sums do not depend on which rows the filter
        // shows.
        if (v(row, kMakseId).toInt() != makse)
            continue;
        const zq::Decimal t = summa(v(row, kDokTasuda));
        volg += summa(v(row, kDokVolg));
        tasuda += t;
        // An invoice with nothing to pay still adds its debt above, but has no say in the
        // description, the value date or the reference.
        if (t.isZero())
            continue;
        // A document number that occurs twice is listed once. Invoices without a number are only
        // counted.
        const QString nr = v(row, kDokTegNr).toString().trimmed();
        if (nr.isEmpty())
            ++numbrita;
        else if (!numbrid.contains(nr))
            numbrid << nr;
        // The payment takes the earliest date, after each due date has been raised to the default:
        // default the 10th with dues on the 5th and 20th gives the 10th. Negative amounts do not
        // influence it.
        if (tuleta && !t.isNegative()) {
            const QDate res = kuupaev(v(row, QStringLiteral("RES_KUUP")));
            const QDate d = res.isValid() && res > vaike ? res : vaike;
            if (!vp.isValid() || d < vp)
                vp = d;
        }
        const QString viide = v(row, kViitenumber).toString().trimmed();
        if (viide.isEmpty())
            continue;
        // Checked before the test for lost agreement, so a fixed reference is found even when the
        // invoices carry different ones.
        if (!fikseeritud.isEmpty() && viide == fikseeritud.trimmed())
            fikseeritudOlemas = true;
        if (yhineKadunud)
            continue;
        if (yhine.isEmpty())
            yhine = viide;
        else if (yhine != viide) {
            // A payment gets a common reference only if the non-empty ones agree. The flag makes
            // the loss final: without it references A, B, C would clear at B and then wrongly
            // settle on C.
            yhine.clear();
            yhineKadunud = true;
        }
    }

    // Two numbered and two unnumbered invoices, untranslated, give "Arved 101, 102 ja veel 2
    // arvet"; one numbered invoice gives "Arve 101", and a single unnumbered one "1 arve".
    QString selgitus = numbrid.join(QStringLiteral(", "));
    if (!selgitus.isEmpty()) {
        selgitus.prepend(numbrid.size() == 1 ? _("Arve ") : _("Arved "));
        if (numbrita > 0)
            selgitus += _(" ja veel ");
    }
    if (numbrita > 0)
        selgitus += QString::number(numbrita) + (numbrita == 1 ? _(" arve") : _(" arvet"));
    if (fikseeritudOlemas)
        yhine = fikseeritud;

    const int kasitsi = arv(p, kKasitsi);
    const bool viideSama = kasitsi > 0 || tekst(p, kViitenumber) == yhine;
    const bool paevSama = !tuleta || kuupaev(p.value(kVaartuspaev)) == vp;
    // Leaves without edit and post if nothing would change. A typed reference counts as unchanged
    // whatever the invoices say.
    if (volg == vanaVolg && tasuda == vanaTasuda && selgitus == tekst(p, QStringLiteral("MAKSE_SELGITUS")) &&
        paevSama && viideSama)
        return;
    p.edit();
    p.setValue(kDokVolg, volg.toVariant());
    p.setValue(kDokTasuda, tasuda.toVariant());
    p.setValue(QStringLiteral("MAKSE_SELGITUS"), selgitus);
    // Without derivation the date on the payment is left alone. With it a typed date is replaced,
    // and it becomes null if no invoice with a positive amount remains.
    if (tuleta)
        p.setValue(kVaartuspaev, vp.isValid() ? QVariant(vp) : QVariant());
    // Once a fixed reference is replaced the mark drops to 0, and from then on the reference
    // follows the invoices. A typed one, marked 1, is not touched.
    if (kasitsi < 1 && tekst(p, kViitenumber) != yhine) {
        p.setValue(kViitenumber, yhine.isEmpty() ? QVariant() : QVariant(yhine));
        p.setValue(kKasitsi, 0);
    }
    p.post();
    if (tasuda != vanaTasuda) {
        // The grand total moves by the difference only: at 500.00, a payment going from 100.00 to
        // 80.00 makes it 480.00. The listener is optional and is told after the total is updated.
        m_tasudaKokku = m_tasudaKokku - vanaTasuda + tasuda;
        if (m_kuulaja)
            m_kuulaja->TasudaKokkuMuutus();
    }
}

void TdmMakseFailiKoostamine::TaidaSaajaPangaAndmed(bool partneriVaikimisi) {
    MemDataSet& p = *m_tamPartnerid;
    if (!p.isActive() || p.isEmpty())
        return;
    const KirjutusLuba luba(*this);
    // Opens the account and partner queries for the current payee; the rest of the method reads
    // from both.
    avaSaajaAndmed();
    QueryDataSet& k = *m_quPartnPohiPangaKonto;
    QString konto;
    // The question mark stays if the payee has no active account with a bank, or the bank has no
    // country, as the payment then cannot be told to be domestic or foreign.
    QString liik = QStringLiteral("?");
    QString kood = tekst(p, QStringLiteral("MAKSEBILANSI_KOOD")).trimmed();
    int kulud = arv(p, QStringLiteral("MAKSE_PANGAKULUD"));
    if (!k.isEmpty()) {
        // Puts the separator in only when both parts have text, so a missing bank name or account
        // type leaves no stray comma or space.
        const auto lisa = [](const QString& a, const QString& b, const QString& sep) {
            return a.isEmpty() || b.isEmpty() ? QString(a + b) : QString(a + sep + b);
        };
        konto = lisa(tekst(k, QStringLiteral("PANGA_NIMI")).trimmed(),
                     tekst(k, QStringLiteral("PK_LIIK_KOOD")).trimmed(), QStringLiteral(", "));
        QString nr = tekst(k, QStringLiteral("PKONTO_NR")).trimmed();
        if (nr.isEmpty())
            nr = tekst(k, QStringLiteral("IBAN")).trimmed();
        konto = lisa(konto, nr, QStringLiteral(" "));
        const QString riik = tekst(k, QStringLiteral("RIIGI_KOOD")).trimmed();
        if (!riik.isEmpty()) {
            if (riik == m_dm.GetFirRiigiKood().trimmed()) {
                liik = _("siseriiklik");
            } else {
                liik = _("välismakse");
                QueryDataSet& pr = *m_quPartner;
                const QString partKood = tekst(pr, QStringLiteral("MAKSEBILANSI_KOOD")).trimmed();
                // With partneriVaikimisi the partner's code replaces the one on the payment if it
                // is not empty; otherwise it only fills a gap. This applies to foreign payments
                // alone.
                if ((!partKood.isEmpty() && partneriVaikimisi) || kood.isEmpty())
                    kood = partKood;
                const int partKulud = arv(pr, QStringLiteral("MAKSE_PANGAKULUD"));
                // Same rule for the bank charges. A new payment starts with 1, not 0, so the
                // partner's setting reaches it only because looMakse() passes true.
                if ((partKulud > 0 && partneriVaikimisi) || kulud == 0)
                    kulud = partKulud;
            }
        }
    }
    // Nothing is edited or posted if the four values already stand on the payment.
    if (konto == tekst(p, QStringLiteral("PART_PANGAKONTO")).trimmed() &&
        liik == tekst(p, QStringLiteral("SISE_VALIS")).trimmed() &&
        kood == tekst(p, QStringLiteral("MAKSEBILANSI_KOOD")).trimmed() &&
        kulud == arv(p, QStringLiteral("MAKSE_PANGAKULUD")))
        return;
    p.edit();
    p.setValue(QStringLiteral("PART_PANGAKONTO"), konto);
    p.setValue(QStringLiteral("SISE_VALIS"), liik);
    p.setValue(QStringLiteral("MAKSEBILANSI_KOOD"), kood.isEmpty() ? QVariant() : QVariant(kood));
    // An empty code and a zero charge setting are stored as null, which the charge column then
    // displays as empty text.
    p.setValue(QStringLiteral("MAKSE_PANGAKULUD"), kulud == 0 ? QVariant() : QVariant(kulud));
    p.post();
}

void TdmMakseFailiKoostamine::KustutaMakse() {
    MemDataSet& p = *m_tamPartnerid;
    if (!p.isActive() || p.isEmpty())
        return;
    // Makes sure the loop below sees the invoices of this payment and of no other.
    filtreeriArved();
    MemDataSet& a = *m_tamArved;
    // The invoices go first. Each deletion fires afterDelete, which recomputes the payment and
    // takes its amount out of the grand total. Deleting the payment directly would leave its sum
    // in the total and its invoices without a payment.
    while (!a.isEmpty())
        a.deleteRecord();
    p.deleteRecord();
}

void TdmMakseFailiKoostamine::KustutaArve() {
    MemDataSet& a = *m_tamArved;
    // afterDelete recomputes the payment. The payment itself stays even when its last invoice is
    // gone, with zero sums and an empty description.
    if (a.isActive() && !a.isEmpty())
        a.deleteRecord();
}

} // namespace zq::payments
