/*
 * Answers lookups of currencies, countries, document types and problem accounts from memory,
 * reading the database when an entry is not yet there. The first three load one entry at a time: a
 * Get method checks its cache, queries on a miss, adds the new object and returns a pointer that
 * the cache goes on holding, so callers must not delete it. A null pointer means unknown, and the
 * small getters turn it into an empty string, zero, false or -1. Problem accounts are instead
 * loaded as one complete list and searched in order.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::ledger {

// The caches answer the same small questions of reports and postings many
// times per document: they keep only what the database knew (a code it does
// not know is asked again next time), and only the document types depend on
// the open company.

namespace {

QString Text(zq::db::Query& q, int column) {
    return q.isNull(column) ? QString() : q.value(column).toString();
}

} // namespace

// A null dataset leaves the object as it was. The code is trimmed here as in GetDokTyypData, where
// the trimmed code is the cache key.
void DokTyypData::Load(zq::db::DataSet* ds) {
    if (!ds)
        return;
    DokTyypKood = zq::db::optionalText(*ds, "DOK_TYYP_KOOD").trimmed();
    TEKITAB_TASU = zq::db::optionalValue(*ds, "TEKITAB_TASU").toInt();
}

// Maps a field number to a text field by its place in the array: 0 is ALGNE_KONTO, 1
// PROBLEEMI_KONTO, 8 NIMI, 15 the last. Callers pass these numbers, so a new field belongs at the
// end. Anything outside the range, such as -1 or 16, gives an empty string.
QString TProbleemiKontoInfo::Key(int keyField) const {
    const QString* fields[] = {&ALGNE_KONTO,
                               &PROBLEEMI_KONTO,
                               &VIIVISE_TULUKONTO,
                               &VIIVISE_NOUDEKONTO,
                               &VIIVISE_TASAKAALUKONTO,
                               &SISSENOUDEKULU_TULUKONTO,
                               &SISSENOUDEKULU_NOUDEKONTO,
                               &SISSENOUDEKULU_TASAKAALUKONTO,
                               &NIMI,
                               &LISASTR,
                               &VIIVISE_TK_SELGITUS,
                               &VIIVISE_NK_SELGITUS,
                               &VIIVISE_TKK_SELGITUS,
                               &SISSENOUDEKULU_TK_SELGITUS,
                               &SISSENOUDEKULU_NK_SELGITUS,
                               &SISSENOUDEKULU_TKK_SELGITUS};
    return keyField >= 0 && keyField < int(std::size(fields)) ? *fields[keyField] : QString();
}

// --- currencies -------------------------------------------------------------

// The name and the rounding precision come from the one currency table of
// the central database, in one statement: the base's precision getter would
// end the shared default transaction.
TValInfo* TdmZQMainData::GetValInfo(const QString& valKood) {
    // A blank code is answered before any cache or statement is created.
    if (valKood.trimmed().isEmpty())
        return nullptr;
    // A cache created in this call is still empty, so only an existing one is searched.
    if (!m_valCache)
        m_valCache =
            std::make_unique<TIdDyn_mas<TValInfo*, QString>>(true, [](TValInfo* v) { return v->ValKood; });
    else if (TValInfo* hit = m_valCache->FindObject(valKood))
        return hit;
    zq::db::Query& q =
        Statement(m_sqValInfo, keskLugemine(),
                  QStringLiteral("select NIMI, YMARDUSTAPSUS from VALUUTAD where VAL_KOOD = :VAL_KOOD"));
    q.setParam(QStringLiteral("VAL_KOOD"), valKood);
    q.open();
    TValInfo* info = nullptr;
    if (q.next()) {
        auto v = std::make_unique<TValInfo>();
        v->Nimi = Text(q, 0).trimmed();
        // The key is the code exactly as the caller gave it, blanks included, since FindObject is
        // called with that same text. It has to be set before Add, because the cache takes its key
        // from this field.
        v->ValKood = valKood;
        // A precision that is null or cannot be read as a decimal becomes a default Decimal; the
        // currency still counts as known.
        v->YmardusTapsus = zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal());
        info = v.release();
        m_valCache->Add(info);
    }
    // The statement is kept in a member and used again for the next code, so its result set is
    // closed after each lookup.
    q.close();
    return info;
}

// An unknown currency and one without a name both give an empty string; GetValInfo tells them
// apart.
QString TdmZQMainData::GetValuutaNimi(const QString& valKood) {
    const TValInfo* v = GetValInfo(valKood);
    return v ? v->Nimi : QString();
}

// An unknown currency gives a default Decimal, so callers cannot take the result as proof that the
// code exists.
zq::Decimal TdmZQMainData::GetYmardusTapsus(const QString& valKood) {
    const TValInfo* v = GetValInfo(valKood);
    return v ? v->YmardusTapsus : zq::Decimal();
}

// --- countries --------------------------------------------------------------

TRiikInfo* TdmZQMainData::GetRiikInfo(const QString& riigiKood, const QString& riigiNimi) {
    // The code takes precedence: the name is looked at only when the code is blank.
    const bool byName = riigiKood.trimmed().isEmpty();
    if (byName && riigiNimi.trimmed().isEmpty())
        return nullptr;
    if (!m_riikCache) {
        m_riikCache = std::make_unique<TIdDyn_mas<TRiikInfo*, QString>>(
            true, [](TRiikInfo* r) { return r->RIIGI_KOOD; });
    } else if (!byName) {
        if (TRiikInfo* hit = m_riikCache->FindObject(riigiKood))
            return hit;
    } else {
        // The cache is keyed by code, so a name needs a walk through all entries. It is compared
        // without regard to case against four spellings, and a country first loaded by its code
        // can be found here by any of them.
        for (int i = 0; i < m_riikCache->Count(); ++i) {
            TRiikInfo* r = m_riikCache->Get(i);
            for (const QString* n :
                 {&r->RIIGI_NIMI, &r->RIIGI_NIMI_ENG, &r->RIIGI_NIMI_ALIAS, &r->RIIGI_NIMI_ENG_ALIAS})
                if (n->compare(riigiNimi, Qt::CaseInsensitive) == 0)
                    return r;
        }
    }
    auto riik = std::make_unique<TRiikInfo>();
    // The object doubles as the search condition: a name goes into all four name fields, a code
    // into its own field, and the lookup receives the object by reference to complete it.
    if (byName)
        riik->RIIGI_NIMI = riik->RIIGI_NIMI_ENG = riik->RIIGI_NIMI_ALIAS = riik->RIIGI_NIMI_ENG_ALIAS =
            riigiNimi;
    else
        riik->RIIGI_KOOD = riigiKood;
    zq::db::Transaction& tr = trDefault();
    zq::db::TransactionScope scope(tr);
    // The broker, when one is set, replaces the own FindRiik; both get the same object and
    // transaction.
    const bool found =
        m_lookupBroker ? m_lookupBroker->FindRiik(*riik, byName, tr) : FindRiik(*riik, byName, tr);
    scope.commit();
    // An unknown country is not added; the unique_ptr frees the half-filled object.
    if (!found)
        return nullptr;
    TRiikInfo* r = riik.release();
    m_riikCache->Add(r);
    return r;
}

QString TdmZQMainData::GetRiigiNimi(const QString& riigiKood, int keel) {
    const TRiikInfo* r = GetRiikInfo(riigiKood);
    if (!r)
        return {};
    // Language 1 asks for the English name and falls back to RIIGI_NIMI when there is none; any
    // other value gives RIIGI_NIMI.
    return keel == 1 && !r->RIIGI_NIMI_ENG.isEmpty() ? r->RIIGI_NIMI_ENG : r->RIIGI_NIMI;
}

// The empty code makes GetRiikInfo search by name.
QString TdmZQMainData::FindRiigiKood(const QString& riigiNimi) {
    const TRiikInfo* r = GetRiikInfo(QString(), riigiNimi);
    return r ? r->RIIGI_KOOD : QString();
}

// Great Britain left the union at the end of 2020.
bool TdmZQMainData::IsEuRiik(const QString& riigiKood, const QDate& date) {
    // Codes are kept in capitals; a document may carry one in any case.
    const QString code = riigiKood.trimmed().toUpper();
    // The country must be known in any case, GB included, before the date is looked at.
    const TRiikInfo* r = GetRiikInfo(code);
    if (!r)
        return false;
    // For GB the date decides instead of ON_EU: 31.12.2020 gives true, 1.1.2021 false, and an
    // invalid date false. For other countries the date plays no part.
    if (code == QStringLiteral("GB"))
        return date.isValid() && date <= QDate(2020, 12, 31);
    return r->ON_EU;
}

// An unknown country counts as outside. The code goes to the lookup as given, without the trimming
// and capitals that IsEuRiik applies.
bool TdmZQMainData::IsRiikSepa(const QString& riigiKood) {
    const TRiikInfo* r = GetRiikInfo(riigiKood);
    return r && r->ON_SEPA;
}

bool TdmZQMainData::IsRiikIban(const QString& riigiKood) {
    const TRiikInfo* r = GetRiikInfo(riigiKood);
    return r && r->ON_IBAN;
}

QString TdmZQMainData::GetRiikIsoKood3(const QString& riigiKood) {
    const TRiikInfo* r = GetRiikInfo(riigiKood);
    return r ? r->RIIGI_ISO_KOOD_3 : QString();
}

// Greece writes EL in front of its VAT numbers.
QString TdmZQMainData::GetKmRegNrRiik(const QString& kmRegNr) {
    // Fewer than two characters cannot hold a country prefix.
    if (kmRegNr.size() < 2)
        return {};
    QString code = kmRegNr.left(2).toUpper();
    if (code == QStringLiteral("EL"))
        code = QStringLiteral("GR");
    // The prefix counts only if it names a known country: "EL123" gives "GR", "ee100" gives "EE",
    // while "12345" is looked up as "12" and gives an empty string if there is no such country.
    return GetRiigiNimi(code, 0).isEmpty() ? QString() : code;
}

// --- document types -----------------------------------------------------------

DokTyypData* TdmZQMainData::GetDokTyypData(const QString& dokTyypKood) {
    // Trimmed before both the search and the storing, so " ARV " and "ARV" share one entry.
    const QString code = dokTyypKood.trimmed();
    if (code.isEmpty())
        return nullptr;
    if (!m_dokTyypCache)
        m_dokTyypCache = std::make_unique<TSpeedDynMas<DokTyypData*, QString>>(
            100, 100, true, [](DokTyypData* d) { return d->DokTyypKood; });
    else if (DokTyypData* hit = m_dokTyypCache->FindData(code))
        return hit;
    zq::db::Query& q =
        Statement(m_quDokTyyp, firmaLugemine(),
                  QStringLiteral("select TEKITAB_TASU from DOK_TYYP where DOK_TYYP_KOOD = :DOK_TYYP_KOOD"));
    q.setParam(QStringLiteral("DOK_TYYP_KOOD"), code);
    q.open();
    DokTyypData* data = nullptr;
    if (q.next()) {
        auto d = std::make_unique<DokTyypData>();
        d->DokTyypKood = code;
        // A null flag is stored as 0, so a known type without a value still differs from an
        // unknown one, for which nothing is stored.
        d->TEKITAB_TASU = q.isNull(0) ? 0 : q.value(0).toInt();
        data = d.release();
        m_dokTyypCache->Add(data);
    }
    q.close();
    return data;
}

int TdmZQMainData::GetDokTyypTekitabTasu(const QString& dokTyypKood) {
    const DokTyypData* d = GetDokTyypData(dokTyypKood);
    // -1 is kept for an unknown or blank type; 0 means that the type is known and its flag is zero
    // or null.
    return d ? d->TEKITAB_TASU : -1;
}

// --- problem accounts -----------------------------------------------------------

// Loaded once from the chart of the company open at the time; another chart
// opened later is not loaded again.
void TdmZQMainData::LoadProbleemiKontod() {
    if (m_probleemiKontod)
        return;
    // Filled as a local object and moved into the member only at the end. If the load fails midway
    // the member stays null, and the next call starts again instead of finding a partial list.
    auto cache = std::make_unique<TIdDyn_mas<TProbleemiKontoInfo*, QString>>(
        true, [](TProbleemiKontoInfo* p) { return p->ALGNE_KONTO; });
    // Read-only: a transaction started for the read is rolled back, one the
    // caller has open stays as it is.
    zq::db::TransactionScope scope(trDefault());
    // The dataset belongs to classifiers() and may still be open from another use, so it is closed
    // before the new parameter is set.
    classifiers().quProbleemiKontod().close();
    try {
        classifiers().quProbleemiKontod().setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
        classifiers().quProbleemiKontod().open();
        for (classifiers().quProbleemiKontod().first(); !classifiers().quProbleemiKontod().eof();
             classifiers().quProbleemiKontod().next()) {
            zq::db::DataSet& d = classifiers().quProbleemiKontod();
            auto p = std::make_unique<TProbleemiKontoInfo>();
            p->ALGNE_KONTO = zq::db::optionalText(d, "ALGNE_KONTO");
            p->PROBLEEMI_KONTO = zq::db::optionalText(d, "PROBLEEMI_KONTO");
            p->LISASTR = zq::db::optionalText(d, "LISASTR");
            p->NIMI = zq::db::optionalText(d, "NIMI");
            p->SUUND = zq::db::optionalValue(d, "SUUND").toInt();
            p->VIIVISE_TULUKONTO = zq::db::optionalText(d, "VIIVISE_TULUKONTO");
            p->VIIVISE_NOUDEKONTO = zq::db::optionalText(d, "VIIVISE_NOUDEKONTO");
            p->VIIVISE_TASAKAALUKONTO = zq::db::optionalText(d, "VIIVISE_TASAKAALUKONTO");
            p->VIIVISE_TK_SELGITUS = zq::db::optionalText(d, "VIIVISE_TK_SELGITUS");
            p->VIIVISE_NK_SELGITUS = zq::db::optionalText(d, "VIIVISE_NK_SELGITUS");
            p->VIIVISE_TKK_SELGITUS = zq::db::optionalText(d, "VIIVISE_TKK_SELGITUS");
            p->SISSENOUDEKULU_TULUKONTO = zq::db::optionalText(d, "SISSENOUDEKULU_TULUKONTO");
            p->SISSENOUDEKULU_NOUDEKONTO = zq::db::optionalText(d, "SISSENOUDEKULU_NOUDEKONTO");
            p->SISSENOUDEKULU_TASAKAALUKONTO = zq::db::optionalText(d, "SISSENOUDEKULU_TASAKAALUKONTO");
            p->SISSENOUDEKULU_TK_SELGITUS = zq::db::optionalText(d, "SISSENOUDEKULU_TK_SELGITUS");
            p->SISSENOUDEKULU_NK_SELGITUS = zq::db::optionalText(d, "SISSENOUDEKULU_NK_SELGITUS");
            p->SISSENOUDEKULU_TKK_SELGITUS = zq::db::optionalText(d, "SISSENOUDEKULU_TKK_SELGITUS");
            cache->Add(p.release());
        }
        classifiers().quProbleemiKontod().close();
    } catch (...) {
        // The dataset is closed on failure too, before the error goes on to the caller; the scope
        // then ends as the stack unwinds.
        classifiers().quProbleemiKontod().close();
        throw;
    }
    scope.rollback();
    // A chart without problem accounts gives an empty but existing cache, so it is not read again
    // either.
    m_probleemiKontod = std::move(cache);
}

// The pointers refer to objects the cache holds and are valid only as long as it keeps them; the
// order is that of the dataset.
std::vector<const TProbleemiKontoInfo*> TdmZQMainData::ProbleemiKontodList() {
    LoadProbleemiKontod();
    std::vector<const TProbleemiKontoInfo*> list;
    for (int i = 0; i < m_probleemiKontod->Count(); ++i)
        list.push_back(m_probleemiKontod->Get(i));
    return list;
}

TProbleemiKontoInfo* TdmZQMainData::FindProbleemiKonto(const QString& konto, int keyField, int suund) {
    const QString key = konto.trimmed();
    // Besides saving the load, this keeps an empty account from matching entries whose field is
    // empty.
    if (key.isEmpty())
        return nullptr;
    LoadProbleemiKontod();
    // The field compared varies with keyField and suund, so the cache's own key on ALGNE_KONTO
    // cannot serve and the entries are walked through. If several match, the first one loaded is
    // returned. Only the caller's text is trimmed here, not the entry's value.
    for (int i = 0; i < m_probleemiKontod->Count(); ++i) {
        TProbleemiKontoInfo* p = m_probleemiKontod->Get(i);
        if (ProbleemiKontoVoti(*p, keyField, suund) == key)
            return p;
    }
    return nullptr;
}

} // namespace zq::ledger
