// The engine's questions about an item or a partner that posting rules and
// documents ask: the item's VAT rate in a country on a date (remembered on
// the item's record, asked of the user when none is defined), the VAT
// sub-region of a partner's address, a partner's sub-account in an account,
// the item's name in the partner's language, its exemptions from local sales
// taxes and a few of its attributes.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

#include <QSet>

#include <unordered_map>

namespace zq::journal {

using zq::db::Query;
using zq::db::TransactionScope;

namespace {

// The list entry for the country, sub-region and day, nullptr when none
// covers it.
ArtKmMaarRiikData* coveringEntry(ArtData& art, const QString& riik, int subregion, const QDate& day) {
    // The first covering entry in list order wins. A question for sub-region 0 matches only
    // entries whose own sub-region is 0, while one for a sub-region above 0 also accepts an entry
    // confirmed for it.
    for (int i = 0; i < art.KmMaarad->Count(); ++i) {
        ArtKmMaarRiikData* e = art.KmMaarad->Get(i);
        if (e->RIIGI_KOOD != riik)
            continue;
        // An entry without a start is open towards the past, so only its end limits it.
        if (e->KehtibAlates.isValid() && day < e->KehtibAlates)
            continue;
        // The end is inclusive and must be present: an entry ending on 30 June covers 30 June but
        // not 1 July, and one without an end covers no day at all.
        if (!e->KehtibKuni.isValid() || day > e->KehtibKuni)
            continue;
        if (e->VAT_SUBREGION_ID == subregion ||
            (subregion > 0 && e->KinnitatudAlampiirkonnad.contains(subregion)))
            return e;
    }
    return nullptr;
}

} // namespace

int TKanneLookups::GetKMSubregion(int partId, int partKohtId) {
    // A location with an address decides alone, even when its sub-region is 0. A blank address
    // passes the question on to the partner.
    if (partKohtId > 0)
        if (const PartKohtData* koht = m_caches.GetPartKohtData(partKohtId, 0))
            if (!koht->AADR.trimmed().isEmpty())
                return koht->VAT_SUBREGION_ID;
    if (partId > 0)
        if (const PartnerData* p = m_caches.GetPartnerData(partId))
            if (!p->AADR.trimmed().isEmpty())
                return p->AADR_VAT_SUBREGION_ID;
    return 0;
}

int TKanneLookups::GetArtKMId(const QString& artId, const QString& riik, int partKohtId, int partId,
                              const QDate& date) {
    ArtData* art = m_caches.GetArtData(artId);
    if (!art)
        return 0;
    const QDate day = dateOf(date);
    const QString maksuRiik = !riik.trimmed().isEmpty() ? riik.trimmed() : m_dm.GetFirRiigiKood().trimmed();
    // The partner's country comes from the location, then the partner, then the company. The
    // company's stands in only when partId is given, also when that partner is not found.
    QString partneriRiik;
    if (partKohtId > 0)
        if (const PartKohtData* koht = m_caches.GetPartKohtData(partKohtId, 0))
            partneriRiik = koht->RIIGI_KOOD.trimmed();
    if (partneriRiik.isEmpty() && partId > 0) {
        if (const PartnerData* p = m_caches.GetPartnerData(partId))
            partneriRiik = p->RIIGI_KOOD.trimmed();
        if (partneriRiik.isEmpty())
            partneriRiik = GetOmaRiigiKood(0);
    }
    // A sub-region counts only inside the taxing country: for a partner in FI and a rate asked for
    // EE it is 0, whatever the partner's address says.
    int subregion = partneriRiik == maksuRiik ? GetKMSubregion(partId, partKohtId) : 0;
    if (const ArtKmMaarRiikData* e = coveringEntry(*art, maksuRiik, subregion, day))
        return e->KM_ID;

    const bool next = nextKmDatesWanted();
    // Counted only here and per statement in PreloadArtKMIds, after the list has failed to answer,
    // so the count shows how well the remembered entries work.
    ++m_artKmMaarQueries;
    TArtKmMaarFound found;
    {
        TransactionScope scope(tr());
        if (!m_quArtKmMaar)
            m_quArtKmMaar = std::make_unique<Query>(
                tr(),
                QStringLiteral("SELECT KM_ID, ART_KM_ALATES_KUUP, ART_KM_MAARAD_ID, ART_KM_ALATES_KUUP_NEXT, "
                               "VAT_SUBREGION_ID FROM GET_ART_KM_MAAR(:ART_ID, :RIIK, :KUUP, :NEXT_WANTED, "
                               ":SUBREGION)"));
        Query& q = *m_quArtKmMaar;
        q.setParam(QStringLiteral("ART_ID"), art->Kood);
        q.setParam(QStringLiteral("RIIK"), maksuRiik);
        q.setParam(QStringLiteral("KUUP"), day);
        q.setParam(QStringLiteral("NEXT_WANTED"), next ? 1 : 0);
        q.setParam(QStringLiteral("SUBREGION"), subregion);
        q.open();
        // Only the first row is used. Without a row found.kmId stays 0, which leads to the
        // question to the user below.
        if (q.next())
            found = foundKmMaar(q);
        q.close();
        scope.commit();
    }
    if (found.kmId > 0)
        return keepArtKMId(*art, maksuRiik, subregion, day, found);

    // No rate is defined: the user may choose one, which the item keeps.
    const QString teade = zq::util::_("Ei leia artikli '%s' '%s' käibemaksumäära riigis '%s'!")
                              .replace(QStringLiteral("'%s' '%s'"),
                                       u'\'' + art->Kood + QStringLiteral("' '") + art->Nimi + u'\'')
                              .replace(QStringLiteral("%s"), maksuRiik);
    // Without a broker, or while a TKMMaarQuiet lives, the answer is 0 and not even the error is
    // shown. Nothing is remembered, so the next call asks the database again.
    if (!AsksKMMaar())
        return 0;
    TKMMaarValik valik;
    // No answer at the first question means nobody can be asked and ends silently. A refusal, or
    // no answer in a later round, leaves the loop for the error message. A yes without a picked
    // rate repeats the question.
    for (bool first = true;; first = false) {
        const std::optional<bool> choose = m_broker->AskKMMaar(teade);
        if (!choose && first)
            return 0; // nobody to ask: nothing is shown
        if (!choose.value_or(false))
            break;
        valik = {};
        // Whatever a failed pick left in valik is discarded, so that it cannot pass for a choice
        // in the test below.
        if (!m_broker->PickKMMaar(maksuRiik, tr(), valik))
            valik.kmId = 0;
        if (valik.kmId > 0)
            break;
    }
    if (valik.kmId <= 0) {
        zq::util::getUserDialogs().Error(QStringLiteral("VIGA: ") + teade);
        return 0;
    }
    // The sub-region of the chosen rate replaces the partner's, because the entry describes the
    // rate and not the asker.
    subregion = valik.subregionId;
    const int rowIdNew = addArtKMKood(art->Kood, valik.kood);
    auto fresh = std::make_unique<ArtKmMaarRiikData>();
    fresh->RIIGI_KOOD = maksuRiik;
    fresh->KM_ID = valik.kmId;
    fresh->VAT_SUBREGION_ID = subregion;
    // The entry ends on the asked day, as nothing is known of later rates. A later day goes to the
    // database again, which by then can hold the row just added.
    fresh->KehtibKuni = day;
    fresh->ART_KM_MAARAD_ID = rowIdNew;
    art->KmMaarad->Add(fresh.release());
    return valik.kmId;
}

// Both rate statements must select these five columns in this order. The preload's sixth column,
// the item code, is read by its caller.
TKanneLookups::TArtKmMaarFound TKanneLookups::foundKmMaar(Query& q) {
    TArtKmMaarFound f;
    f.kmId = q.value(0).toInt();
    f.alates = q.value(1).toDate();
    f.rowId = q.value(2).toInt();
    // The far date stands for no later rate, so that the day before it can still be computed: the
    // entry then ends on 30 December 9999.
    f.nextAlates = q.value(3).isNull() ? QDate(9999, 12, 31) : q.value(3).toDate();
    f.subregion = q.value(4).toInt();
    return f;
}

// The flag is read once and then kept. The statements' NEXT_WANTED and the end set in keepArtKMId
// must rest on the same answer, or an end would be computed from a next date that was not
// requested.
bool TKanneLookups::nextKmDatesWanted() {
    if (!m_kmNextDates.has_value())
        m_kmNextDates = m_dm.Flags().HasLepingIse;
    return *m_kmNextDates;
}

int TKanneLookups::keepArtKMId(ArtData& art, const QString& riik, int subregion, const QDate& day,
                               const TArtKmMaarFound& found) {
    // With a next rate from 1 July an answer for 10 March holds up to 30 June. Without next dates
    // it holds only up to 10 March, and 11 March is asked anew.
    const QDate kuni = nextKmDatesWanted() ? found.nextAlates.addDays(-1) : day;
    ArtKmMaarRiikData* entry = art.KmMaarad->FindObject(found.rowId);
    // A row already in the list only gets a new end, so repeated answers from one row do not pile
    // up as duplicates.
    if (entry) {
        entry->KehtibKuni = kuni;
    } else {
        auto fresh = std::make_unique<ArtKmMaarRiikData>();
        fresh->RIIGI_KOOD = riik;
        fresh->KM_ID = found.kmId;
        fresh->VAT_SUBREGION_ID = found.subregion;
        fresh->KehtibAlates = found.alates;
        fresh->KehtibKuni = kuni;
        fresh->ART_KM_MAARAD_ID = found.rowId;
        // The pointer is taken before release() hands the object to the list, since the entry is
        // still needed for the confirmation below.
        entry = fresh.get();
        art.KmMaarad->Add(fresh.release());
    }
    // When the database answers sub-region 5 with a general rate, 5 is noted on the entry.
    // Otherwise coveringEntry would not match it and each call for 5 would query again.
    if (subregion > 0 && found.subregion == 0 && !entry->KinnitatudAlampiirkonnad.contains(subregion))
        entry->KinnitatudAlampiirkonnad.append(subregion);
    return found.kmId;
}

void TKanneLookups::PreloadArtKMIds(const QStringList& codes, const QString& riik, const QDate& date) {
    const QDate day = dateOf(date);
    const QString maksuRiik = !riik.trimmed().isEmpty() ? riik.trimmed() : m_dm.GetFirRiigiKood().trimmed();
    // As GetArtKMId without a partner: the sub-region is 0.
    std::vector<ArtData*> items;
    QSet<QString> seen;
    for (const QString& code : codes) {
        ArtData* art = m_caches.GetArtData(code, false);
        // Duplicates are judged by the item's own code, not the code passed in. Items whose rate
        // is already remembered for the day are left out.
        if (art && !seen.contains(art->Kood) && !coveringEntry(*art, maksuRiik, 0, day)) {
            seen.insert(art->Kood);
            items.push_back(art);
        }
    }
    if (items.empty())
        return;
    constexpr int kChunk = 100;
    const bool next = nextKmDatesWanted();
    TransactionScope scope(tr());
    if (!m_quArtKmMaarMany) {
        QStringList names;
        // The statement has a fixed hundred placeholders, so one prepared query serves every
        // chunk.
        for (int i = 0; i < kChunk; ++i)
            names << QStringLiteral(":A%1").arg(i);
        // The procedure of GetArtKMId for each item of the list.
        m_quArtKmMaarMany = std::make_unique<Query>(
            tr(),
            QStringLiteral("SELECT M.KM_ID, M.ART_KM_ALATES_KUUP, M.ART_KM_MAARAD_ID, "
                           "M.ART_KM_ALATES_KUUP_NEXT, M.VAT_SUBREGION_ID, A.ART_ID FROM ARTIKKEL A "
                           "LEFT JOIN GET_ART_KM_MAAR(A.ART_ID, :RIIK, :KUUP, :NEXT_WANTED, 0) M ON 1 = 1 "
                           "WHERE A.ART_ID IN (%1)")
                .arg(names.join(QStringLiteral(", "))));
    }
    Query& q = *m_quArtKmMaarMany;
    // 250 items take three runs: 100, 100 and 50, the last with fifty placeholders set to NULL.
    for (size_t from = 0; from < items.size(); from += kChunk) {
        std::unordered_map<QString, ArtData*, QStringHash> asked;
        for (size_t i = 0; i < size_t(kChunk); ++i) {
            ArtData* art = from + i < items.size() ? items[from + i] : nullptr;
            // Every placeholder is set in each run. NULL matches no item in an IN list, and it
            // also removes the code left from the previous chunk.
            q.setParam(QStringLiteral("A%1").arg(i), art ? QVariant(art->Kood) : QVariant());
            if (art)
                asked.emplace(art->Kood, art);
        }
        q.setParam(QStringLiteral("RIIK"), maksuRiik);
        q.setParam(QStringLiteral("KUUP"), day);
        q.setParam(QStringLiteral("NEXT_WANTED"), next ? 1 : 0);
        ++m_artKmMaarQueries;
        q.open();
        while (q.next()) {
            // Rows come in no promised order, so each is matched to its item by code. The left
            // join also returns items without a rate; their KM_ID reads as 0 and they are skipped.
            const auto it = asked.find(q.value(5).toString());
            const TArtKmMaarFound found = foundKmMaar(q);
            if (it != asked.end() && found.kmId > 0)
                keepArtKMId(*it->second, maksuRiik, 0, day, found);
        }
        q.close();
    }
    scope.commit();
}

// The warehouse main data stores the row and commits it; without it the row
// goes with the engine's transaction.
int TKanneLookups::addArtKMKood(const QString& artId, const QString& kmKood) {
    if (m_ladu)
        return m_ladu->AddArtKMKood(artId, kmKood);
    TransactionScope scope(tr());
    // The id is drawn before the insert because the caller keeps it on the new list entry.
    const int id = zq::db::selectValue(
                       tr(), QStringLiteral("SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID FROM RDB$DATABASE"))
                       .toInt();
    Query q(tr(), QStringLiteral(
                      "INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP) "
                      "VALUES (:ID, :ART_ID, :KM_KOOD, NULL)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("ART_ID"), artId);
    q.setParam(QStringLiteral("KM_KOOD"), kmKood.trimmed());
    q.execute();
    scope.commit();
    return id;
}

int TKanneLookups::GetPartnerAllkonto(int partId, const QString& kontoNr) {
    const QString konto = kontoNr.trimmed();
    if (konto.isEmpty())
        return -1;
    PartnerData* p = m_caches.GetPartnerData(partId);
    if (!p)
        return -1;
    // A remembered sub-account is returned without troubling the broker.
    if (const PartKontoAllkData* known = p->KontoAllkontod->FindData(konto))
        return known->ALLKONTO_NR;
    const int nr = m_broker ? m_broker->LisaAllkonto(partId, konto, tr()) : -1;
    if (nr < 1)
        return -1;
    const KontoAndmedBuff* kontoAndmed = m_caches.GetKontoAndmed(konto);
    const int akg = kontoAndmed ? kontoAndmed->AKG_ID : -1;
    // Only accounts with AKG_ID 1 to 3 are remembered on the partner. For others the number is
    // returned but the broker is asked on every call.
    if (akg >= 1 && akg <= 3) {
        auto rec = std::make_unique<PartKontoAllkData>();
        rec->KONTO_NR = konto;
        rec->ALLKONTO_NR = nr;
        p->KontoAllkontod->Add(rec.release());
    }
    return nr;
}

int TKanneLookups::GetPartnerKeel(int partId) {
    const PartnerData* p = m_caches.GetPartnerData(partId);
    return p ? p->KASUTA_TEIST_KEELT : 0;
}

QString TKanneLookups::GetArtNimiPartnerile(const QString& artId, int partId) {
    const ArtData* art = m_caches.GetArtData(artId);
    if (!art)
        return {};
    const int keel = GetPartnerKeel(partId);
    // Language 2 falls back from NIMI_3 to NIMI_2 and then to Nimi; language 1 never uses NIMI_3.
    // An unknown partner has language 0 and gets Nimi.
    if (keel == 2 && !art->NIMI_3.isEmpty())
        return art->NIMI_3;
    if ((keel == 1 || keel == 2) && !art->NIMI_2.isEmpty())
        return art->NIMI_2;
    return art->Nimi;
}

double TKanneLookups::GetArtNetoKaal(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    return art ? art->YHIKU_NETOKAAL.toDouble() : 0;
}

double TKanneLookups::GetArtBrutoKaal(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    return art ? art->YHIKU_BRUTOKAAL.toDouble() : 0;
}

bool TKanneLookups::IsArtLadustatud(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    return art && art->LADUSTATUD;
}

int TKanneLookups::GetArtKontKlass(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    if (!art)
        return 0;
    if (art->ART_KONT_KLASS_ID > 0)
        return art->ART_KONT_KLASS_ID;
    return m_ladu ? m_ladu->GetDefaultArtKontKlass(art->LADUSTATUD) : 0;
}

int TKanneLookups::GetArtArvestusMeetod(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    return art ? art->ARVESTUS_MEETOD : 0;
}

int TKanneLookups::IsArtAktsiisikaup(const QString& artId) {
    const ArtData* art = m_caches.GetArtData(artId);
    return art ? art->ON_AKTSIISIKAUP : 0;
}

// The item's special VAT treatment as valid on the date: code 36 took
// effect on 1 January 2017 and reads as none before it; every other code
// holds on every date.
int TKanneLookups::GetArtKmsEri(const QString& artId, const QDate& date) {
    const ArtData* art = m_caches.GetArtData(artId);
    if (!art)
        return 0;
    constexpr int kSince2017 = 36;
    if (art->ART_KMS_ERI == kSince2017 && dateOf(date) < QDate(2017, 1, 1))
        return 0;
    return art->ART_KMS_ERI;
}

bool TKanneLookups::IsArtMMVabastus(const QString& artId, const QString& mmKood) {
    ArtData* art = m_caches.GetArtData(artId);
    if (!art)
        return false;
    if (art->ART_MM_VABAST_ARV > 0 && art->VABAST1_MM_KOOD == mmKood)
        return true;
    // With a count of 1 the code on the item's record was the only exemption and has just been
    // compared, so the table need not be read.
    if (art->ART_MM_VABAST_ARV <= 1)
        return false;
    // The codes are read when fewer are held than the item's count says: for a count of 3 and an
    // empty list the table is read, and once three are held it is not.
    if (art->VabastusKoodid.size() < art->ART_MM_VABAST_ARV) {
        TransactionScope scope(tr());
        if (!m_quArtMMVabast)
            m_quArtMMVabast = std::make_unique<Query>(
                tr(), QStringLiteral("select MM_KOOD from ART_MM_VABAST where ART_ID = :ART_ID"));
        Query& q = *m_quArtMMVabast;
        // Cleared first, so that a repeated read does not append the same codes twice.
        art->VabastusKoodid.clear();
        q.setParam(QStringLiteral("ART_ID"), artId);
        q.open();
        while (q.next())
            art->VabastusKoodid.append(q.value(0).toString().trimmed());
        q.close();
        scope.commit();
    }
    return art->VabastusKoodid.contains(mmKood, Qt::CaseInsensitive);
}

} // namespace zq::journal
