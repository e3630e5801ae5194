// The company's VAT rates kept in memory for the documents and registers
// that ask for them row by row.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::ledger {

namespace {

QString textOf(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A value that Decimal::fromVariant cannot read becomes a default Decimal, so the callers need no
// check of their own.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Reads a column of the row when the dataset has it (the central rows name
// the rate's name KM_NIMI, some lists NIMI).
QVariant columnOf(zq::db::DataSet& ds, const char* name, const char* otherName = nullptr) {
    if (const zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
        return f->value();
    if (otherName)
        if (const zq::db::Field* f = ds.findField(QString::fromLatin1(otherName)))
            return f->value();
    // With neither column in the row the result is an invalid QVariant, which textOf turns into an
    // empty text and toInt() into 0.
    return {};
}

} // namespace

void TdmLaduMainData::ReloadKMInfo() {
    m_kmInfoList.clear();
    // The flag goes down before the query and up again after the commit, so a read that throws
    // leaves the cache marked as not loaded and the next look-up reads it afresh.
    m_kmInfoLoaded = false;
    zq::db::Transaction& tr = trBaasAndmed();
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr,
                    QStringLiteral("SELECT KM_ID, KOOD, MAAR, KM_NIMI, KASUTA_VAIKIMISI, RIIGI_KOOD, KM_LIIK "
                                   "FROM KM_MAARAD"));
    q.open();
    while (q.next()) {
        TKMInfo info;
        info.KM_ID = q.value(0).toInt();
        info.KOOD = textOf(q.value(1));
        info.MAAR = decimalOf(q.value(2));
        info.NIMI = textOf(q.value(3));
        info.KASUTA_VAIKIMISI = q.value(4).toInt();
        info.RIIGI_KOOD = textOf(q.value(5));
        info.KM_LIIK = q.value(6).toInt();
        m_kmInfoList.push_back(std::move(info));
    }
    q.close();
    scope.commit();
    m_kmInfoLoaded = true;
}

// Loads the cache on first use. Entries with a non-zero secondId are passed over, and the pointer
// leads into m_kmInfoList, so it must not be kept across ReloadKMInfo, which clears the list.
const TdmLaduMainData::TKMInfo* TdmLaduMainData::FindKMInfo(int kmId) {
    if (!m_kmInfoLoaded)
        ReloadKMInfo();
    for (const TKMInfo& info : m_kmInfoList)
        if (info.KM_ID == kmId && info.secondId == 0)
            return &info;
    return nullptr;
}

const TdmLaduMainData::TKMInfo& TdmLaduMainData::UpdateKmInfo(int kmId, zq::db::DataSet& ds) {
    TKMInfo* entry = nullptr;
    if (kmId > 0)
        entry = const_cast<TKMInfo*>(FindKMInfo(kmId));
    // No cached rate matched, or kmId was 0 or less: a new entry is added, and its KM_ID comes
    // from the row, not from the argument. A matched entry keeps the KM_ID it has.
    if (!entry) {
        m_kmInfoList.emplace_back();
        entry = &m_kmInfoList.back();
        entry->KM_ID = columnOf(ds, "KM_ID").toInt();
    }
    entry->KOOD = textOf(columnOf(ds, "KOOD"));
    entry->NIMI = textOf(columnOf(ds, "KM_NIMI", "NIMI"));
    entry->MAAR = decimalOf(columnOf(ds, "MAAR"));
    entry->KASUTA_VAIKIMISI = columnOf(ds, "KASUTA_VAIKIMISI").toInt();
    entry->RIIGI_KOOD = textOf(columnOf(ds, "RIIGI_KOOD"));
    entry->KM_LIIK = columnOf(ds, "KM_LIIK").toInt();
    return *entry;
}

QString TdmLaduMainData::GetKMKood(int kmId) {
    const TKMInfo* info = FindKMInfo(kmId);
    return info ? info->KOOD : QString();
}

// For an unknown rate *riigiKood is left untouched, so the caller should give it a value
// beforehand. The country is handed over untrimmed, unlike in GetKMRiigiKood.
QString TdmLaduMainData::GetKMNimi(int kmId, QString* riigiKood) {
    const TKMInfo* info = FindKMInfo(kmId);
    if (!info)
        return {};
    if (riigiKood)
        *riigiKood = info->RIIGI_KOOD;
    return info->NIMI;
}

zq::Decimal TdmLaduMainData::GetKMMaar(int kmId) {
    const TKMInfo* info = FindKMInfo(kmId);
    return info ? info->MAAR : zq::Decimal();
}

QString TdmLaduMainData::GetKMRiigiKood(int kmId) {
    const TKMInfo* info = FindKMInfo(kmId);
    return info ? info->RIIGI_KOOD.trimmed() : QString();
}

// Both countries are trimmed before they are compared: for a company in "EE", a rate 5 flagged 1
// with the country "EE " gives 5. The first match in list order wins, and 0 means there is no
// default.
int TdmLaduMainData::GetDefaultKMId() {
    if (!m_kmInfoLoaded)
        ReloadKMInfo();
    const QString riik = m_dm.GetFirRiigiKood().trimmed();
    for (const TKMInfo& info : m_kmInfoList)
        if (info.KASUTA_VAIKIMISI == 1 && info.RIIGI_KOOD.trimmed() == riik)
            return info.KM_ID;
    return 0;
}

} // namespace zq::ledger
