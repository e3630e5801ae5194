/*
 * Turns the codes and ids of a journal row into display names, working on cached records instead
 * of querying for each call. Project, invoice and classifier names look in their cache first and
 * call a loader on a miss, while the state-accounting codes go through readThroughBroker and
 * m_reader within m_tr. In several getters an argument without a usable value is replaced from the
 * current row before the look-up. A record that cannot be found gives an empty string, or -1 for
 * the account's group id, so callers need no error handling for unknown codes.
 */
#include "ledger/journal/kanne_caches.h"

namespace zq::journal {

namespace {
// Lets the getters pass a look-up result straight on: a null record becomes an empty name, so the
// template fits each record type that has a Nimi member.
template <typename R> QString nameOf(const R* rec) {
    return rec ? rec->Nimi : QString();
}
} // namespace

QString TKanneCaches::GetKontoNimi(const QString& kontoNr) {
    const KontoAndmedBuff* rec = GetKontoAndmed(kontoNr);
    return rec ? rec->KONTO_NIMI : QString();
}

// An unknown account gives -1, so a caller comparing the groups of two accounts must test for a
// positive id first; otherwise two unknown accounts would look like one group.
int TKanneCaches::GetKontoAKGId(const QString& kontoNr) {
    const KontoAndmedBuff* rec = GetKontoAndmed(kontoNr);
    return rec ? rec->AKG_ID : -1;
}

QString TKanneCaches::GetAllkontoNimi(const QString& kontoNr, int allkontoNr) {
    const AllkontoInfoBuff* rec = GetAllkontoInfo(kontoNr, allkontoNr);
    return rec ? rec->ALLKONTO_NIMI : QString();
}

QString TKanneCaches::GetAllkontoRiik(const QString& kontoNr, int allkontoNr) {
    const AllkontoInfoBuff* rec = GetAllkontoInfo(kontoNr, allkontoNr);
    return rec ? rec->RIIGI_KOOD : QString();
}

// The invoice's name, with its reference number appended when the name does
// not already show it.
QString TKanneCaches::GetViiteNimi(int arveId) {
    const int id = resolveId(arveId, QStringLiteral("ARVE_ID"));
    // Only -1 means that no invoice is known here, unlike GetProjektNimi, which refuses 0 as well.
    if (id == -1)
        return {};
    ArveData* rec = m_arved->FindData(id);
    if (!rec)
        rec = LoadArveData(true, id);
    if (!rec)
        return {};
    QString nimi = rec->Nimi;
    // OSTU_VIIDE counts only when KLIENDI_VIIDE is empty; the two are never shown together.
    const QString viide = !rec->KLIENDI_VIIDE.isEmpty() ? rec->KLIENDI_VIIDE : rec->OSTU_VIIDE;
    // With reference 77, the name "Arve 5" becomes "Arve 5 (viitenr 77)", while "77" and "A-77"
    // stay as they are, since they equal the reference or hold it after a hyphen.
    if (!viide.isEmpty() && viide != nimi && !nimi.contains(QLatin1Char('-') + viide))
        nimi += QStringLiteral(" (viitenr ") + viide + QLatin1Char(')');
    return nimi;
}

QString TKanneCaches::GetProjektNimi(int projektId) {
    const int id = resolveId(projektId, QStringLiteral("PROJEKT_ID"));
    if (id <= 0)
        return {};
    ProjektData* rec = m_projektid->FindData(id);
    return nameOf(rec ? rec : LoadProjektData(true, id));
}

QString TKanneCaches::GetLepingNimi(int lepingId) {
    return nameOf(GetLepingData(lepingId));
}

namespace {
// Shared path of the classifier getters: cache first, then the loader. The caller resolves the
// code beforehand, so the cache and the loader see the same key.
template <typename R, typename Loader>
QString codedName(TKanneCache<R, QString>* cache, const QString& kood, Loader&& load) {
    if (kood.isEmpty())
        return {};
    // A cache that does not exist yet counts as a miss, and the loader is called with the code.
    R* rec = cache ? cache->FindData(kood) : nullptr;
    return nameOf(rec ? rec : load(kood));
}
} // namespace

QString TKanneCaches::GetRVKlassNimi(const QString& kood) {
    return codedName(m_rvKlassid.get(), resolveCode(kood, QStringLiteral("RVK_ID")),
                     [this](const QString& k) { return LoadRVKlassData(true, k); });
}
QString TKanneCaches::GetPVKlassNimi(const QString& kood) {
    return codedName(m_pvKlassid.get(), resolveCode(kood, QStringLiteral("PVK_KOOD")),
                     [this](const QString& k) { return LoadPVKlassData(true, k); });
}
QString TKanneCaches::GetOmaKapitaliKlassNimi(const QString& kood) {
    return codedName(m_omaKapitaliKlassid.get(), resolveCode(kood, QStringLiteral("OMAKAPIT_KOOD")),
                     [this](const QString& k) { return LoadOmaKapitaliKlassData(true, k); });
}
QString TKanneCaches::GetObjKlassNimi(const QString& kood) {
    return codedName(m_objKlassid.get(), resolveCode(kood, QStringLiteral("OBJKL_KOOD")),
                     [this](const QString& k) { return LoadObjKlassData(true, k); });
}
QString TKanneCaches::GetFirTegevusAlaNimi(const QString& kood) {
    return codedName(m_tegevusalad.get(), resolveCode(kood, QStringLiteral("TEGEVUSALA_KOOD")),
                     [this](const QString& k) { return LoadFirTegevusAlaData(true, k); });
}
QString TKanneCaches::GetFirEMTAKNimi(const QString& kood) {
    return codedName(m_emtakid.get(), resolveCode(kood, QStringLiteral("EMTAK_KOOD")),
                     [this](const QString& k) { return LoadFirEMTAKData(true, k); });
}
QString TKanneCaches::GetMyygiMaksuNimi(const QString& kood) {
    return codedName(m_myygiMaksud.get(), resolveCode(kood, QStringLiteral("MM_KOOD")),
                     [this](const QString& k) { return LoadMyygiMaksuData(true, k); });
}

// The state-accounting codes compare untrimmed; their row default is the
// field's display text.
namespace {
// A code passed in wins over the row's, and it is returned with its spaces, because it also serves
// as the cache key. Without a row the result is empty and the callers stop there.
QString displayCode(const TKanneRowAccess* row, const QString& kood, const QString& field) {
    if (!kood.isEmpty())
        return kood;
    return row ? row->displayText(field) : QString();
}
} // namespace

QString TKanneCaches::GetRAllikasNimi(const QString& kood) {
    const QString k = displayCode(m_row, kood, QStringLiteral("R_ALLIKAS_KOOD"));
    if (k.isEmpty())
        return {};
    // The lambda fills in the key before the reader runs, since the reader gets nothing but the
    // transaction and the record. It captures the local k by reference, so it must not be kept
    // beyond this call.
    return nameOf(readThroughBroker(m_rAllikad, 100, k, true, [&](RRmtpAllikaData& rec) {
        rec.Kood = k;
        return m_reader->GetRAllikasNimi(m_tr, rec);
    }));
}
QString TKanneCaches::GetRRahavooNimi(const QString& kood) {
    const QString k = displayCode(m_row, kood, QStringLiteral("R_RAHAVOO_KOOD"));
    if (k.isEmpty())
        return {};
    return nameOf(readThroughBroker(m_rRahavood, 100, k, true, [&](RRmtpRvKoodData& rec) {
        rec.Kood = k;
        return m_reader->GetRRahavooNimi(m_tr, rec);
    }));
}
QString TKanneCaches::GetRTegevusalaNimi(const QString& kood) {
    const QString k = displayCode(m_row, kood, QStringLiteral("R_TEGEVUSALA_KOOD"));
    if (k.isEmpty())
        return {};
    return nameOf(readThroughBroker(m_rTegevusalad, 100, k, true, [&](RRmtpTegAlaData& rec) {
        rec.Kood = k;
        return m_reader->GetRTegevusalaNimi(m_tr, rec);
    }));
}
QString TKanneCaches::GetRTehPartnerNimi(const QString& kood) {
    const QString k = displayCode(m_row, kood, QStringLiteral("R_TEH_PART_KOOD"));
    if (k.isEmpty())
        return {};
    return nameOf(readThroughBroker(m_rTehPartnerid, 100, k, true, [&](RmtpTehPartData& rec) {
        rec.Kood = k;
        return m_reader->GetRTehPartner(m_tr, rec);
    }));
}

QString TKanneCaches::GetDimFunctionNimi(const QString& kood) {
    const QString k = displayCode(m_row, kood, QStringLiteral("DIM_FUNCTION_CODE"));
    // Trimming serves only the blank test. The name itself comes from the row's DIM_FUNCTION_NAME
    // and from no cache, so without a row there is no name even for a given code.
    if (k.trimmed().isEmpty() || !m_row)
        return {};
    return m_row->displayText(QStringLiteral("DIM_FUNCTION_NAME"));
}

} // namespace zq::journal
