/*
 * Runs a stored statement and serves its result for value lookups and text export. Load reads the
 * description from the company or the central database, RunLoaded registers the module with the
 * cache and calculates inside a transaction, and GetValue and ExportText then read the finished
 * m_calc. The launcher at the end goes through the same two halves without a dialog, taking its
 * run parameters from a list of named texts.
 */
#include "finance/statements/kujuaru.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/banking/esindajawrap.h"
#include "finance/statements/aruanne_db.h"
#include "finance/statements/calcvariables.h"

using zq::util::_;

namespace zq::statements {

namespace {

// Empty or malformed text gives an invalid QDate instead of an error.
QDate listDate(const QStringList& params, const QString& name) {
    return QDate::fromString(paramValue(params, name).trimmed(), QStringLiteral("dd.MM.yyyy"));
}

bool listFlag(const QStringList& params, const QString& name) {
    return paramValue(params, name).trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

CalcRunParams calcParamsFromList(const QStringList& params) {
    CalcRunParams p;
    p.algus = listDate(params, QStringLiteral("edPerAlg"));
    p.lopp = listDate(params, QStringLiteral("edPerLopp"));
    p.vAlgus = listDate(params, QStringLiteral("edVPAlg"));
    p.vLopp = listDate(params, QStringLiteral("edVPLopp"));
    p.lepingAlates = paramValue(params, QStringLiteral("edLepAlg"));
    p.lepingKuni = paramValue(params, QStringLiteral("edLepLopp"));
    p.ainultMaaramataLeping = listFlag(params, QStringLiteral("cb_P_LEP_NULL"));
    p.projektAlates = paramValue(params, QStringLiteral("edProjAlg"));
    p.projektKuni = paramValue(params, QStringLiteral("edProjLopp"));
    p.ainultMaaramataProjekt = listFlag(params, QStringLiteral("cb_P_PROJ_NULL"));
    p.objektAlates = paramValue(params, QStringLiteral("OBJKL_KOOD_ALG"));
    p.objektKuni = paramValue(params, QStringLiteral("OBJKL_KOOD_LOPP"));
    p.ainultMaaramataObjekt = listFlag(params, QStringLiteral("OBJKL_KOOD_NULL"));
    // toInt turns empty or non-numeric text into 0, here and for KURSIPAEV below.
    p.tapsus = paramValue(params, QStringLiteral("rgYmardTapsus")).toInt();
    p.vordlus = listFlag(params, QStringLiteral("cbVordlusPeriood"));
    p.detVordlusVeerud = listFlag(params, QStringLiteral("cbVPDet"));
    p.detValuutaVeerud = listFlag(params, QStringLiteral("cbValuuta"));
    p.esitusValuuta = paramValue(params, QStringLiteral("ESITUS_VAL")).trimmed();
    p.kursiPaev = RateDayOfItem(paramValue(params, QStringLiteral("KURSIPAEV")).toInt());
    return p;
}

// The item is a position, not a RateDay value: 1 gives Tehingupaev and 2 Bilansipaev, while -1 or
// 3 lies outside the table and gives 0, just as item 0 does.
int RateDayOfItem(int item) {
    static constexpr int kRateDays[] = {0, static_cast<int>(RateDay::Tehingupaev),
                                        static_cast<int>(RateDay::Bilansipaev)};
    return item >= 0 && item <= 2 ? kRateDays[item] : 0;
}

// Both databases are held by reference or pointer, so they must outlive the module.
TdmKujuAru::TdmKujuAru(KujuAruCacheHost& host, zq::db::Transaction& company, zq::db::Transaction* central,
                       CalcMainData* mainData)
    : TdmCachedAruBaas(host, kKujuAru)
    , m_company(company)
    , m_central(central) {
    m_calc.setCacheHost(&host);
    m_calc.setMainData(mainData);
}

bool TdmKujuAru::Load(int aruId, int omaYld) {
    // Only 1 selects the company database; any other value needs the central one, and when that is
    // null Load returns false without reading.
    zq::db::Transaction* store = omaYld == 1 ? &m_company : m_central;
    return store && LoadFromDb(m_calc, *store, aruId, 0, omaYld != 1);
}

// A failed Load stops here, before anything is registered, so there is nothing to unregister.
bool TdmKujuAru::Run(int aruId, int omaYld, const CalcRunParams& runParams) {
    return Load(aruId, omaYld) && RunLoaded(aruId, omaYld, runParams);
}

bool TdmKujuAru::RunLoaded(int aruId, int omaYld, const CalcRunParams& runParams) {
    // From here on every path must reach Unregister once: with false after an exception, otherwise
    // with the result.
    Register(aruId, omaYld);
    m_calc.interaktiivne = !OutsideRun;
    bool result = false;
    try {
        // The scope and the query end with the try block, before Unregister may free the module. A
        // Calculate that returns false still commits; an exception skips the commit.
        zq::db::TransactionScope scope(m_company);
        zq::db::Query query(m_company);
        result = m_calc.Calculate(query, runParams);
        scope.commit();
    } catch (...) {
        Unregister(false);
        throw;
    }
    // May free this module (a failed non-owner): nothing after it.
    Unregister(result);
    // A local, so it can still be returned when the module is gone.
    return result;
}

TCalcAruMasterRida* TdmKujuAru::PrepareLineDetails(int visibleIndex) {
    // dynamic_cast passes null through, so a missing line and a line of another type leave by the
    // same exit.
    auto* line = dynamic_cast<TCalcAruMasterRida*>(m_calc.VisibleAt(visibleIndex));
    if (!line || line->GrAlus == Grouping::EiGrupeeri)
        return nullptr;
    zq::db::TransactionScope scope(m_company);
    zq::db::Query query(m_company);
    line->LoadGroupCaptions(query);
    scope.commit();
    return line;
}

QString TdmKujuAru::exportRow(TAruMaster& source, const TAruRida* line, QChar separator, bool allSums,
                              const std::function<QString(const QString& text)>& cellText) const {
    const bool nested = &source != &m_calc;
    QString row;
    bool first = true;
    for (int i = 0; i < source.ColumnCount(); ++i) {
        // Columns 0 and 1 always go out; later ones are matched by their trimmed title. With A and
        // C in m_exportSums, a list titled nr, text, A, B, C writes columns 0, 1, 2 and 4, and B
        // leaves no empty place.
        if (nested && !allSums && i > 1 && !m_exportSums.contains(source.GetTitleString(i, 0).trimmed()))
            continue;
        if (!first)
            row += separator;
        first = false;
        row += cellText(line ? line->GetCellText(i) : source.GetTitleString(i, 1).trimmed());
    }
    return row + QStringLiteral("\r\n");
}

void TdmKujuAru::ExportText(TAruMaster& source, QChar separator, bool allSums, bool details,
                            const std::function<void(const QString& row)>& writeRow,
                            const std::function<QString(const QString& text)>& cellText) {
    const bool top = &source == &m_calc;
    // Filled once by the top call and read by exportRow in the nested ones. Blank parts are
    // dropped: "A; ;B" gives A and B. An empty list leaves detail rows with their first two
    // columns only.
    if (top && details && !allSums) {
        m_exportSums.clear();
        for (const QString& name : m_calc.GetDetRidadeExpSummad().split(u';', Qt::SkipEmptyParts))
            if (!name.trimmed().isEmpty())
                m_exportSums << name.trimmed();
    }
    if (top || allSums)
        writeRow(exportRow(source, nullptr, separator, allSums, cellText));
    for (int n = 0; n < source.VisibleCount(); ++n) {
        TAruRida* line = source.VisibleAt(n);
        writeRow(exportRow(source, line, separator, allSums, cellText));
        // Ends the recursion after one level, since n is an index into m_calc and means nothing
        // for a nested list.
        if (!top || !details)
            continue;
        // Captions are loaded before the detail rows are counted and written; ungrouped lines come
        // back null and add no rows.
        if (TCalcAruMasterRida* grouped = PrepareLineDetails(n); grouped && grouped->VisibleCount() > 0)
            ExportText(*grouped, separator, allSums, details, writeRow, cellText);
    }
    if (top)
        m_exportSums.clear();
}

double TdmKujuAru::GetValue(const QString& variable, bool& found) {
    return ExEvalVariable(variable, found, &m_calc);
}

KujuAruCacheHost::Launcher makeKujuAruLauncher(KujuAruCacheHost& host, zq::db::Transaction& company,
                                               zq::db::Transaction* central, CalcMainData* mainData) {
    // The launcher keeps references to host and company, so both must live as long as it does.
    return [&host, &company, central, mainData](const QString& kind, const QStringList& params) {
        if (kind != kKujuAru)
            return;
        const int aruId = paramValue(params, kAruId).toInt();
        const int oma = paramValue(params, kOmaYld).toInt();
        zq::db::Transaction* store = oma == 1 ? &company : central;
        // Checked before the module is created, so the throw leaves nothing to free. For statement
        // 12 the message names Oma12 when it is own and 12 when it is general.
        if (!store || !aruanneExists(*store, aruId))
            throw zq::util::EZQError(_("Viga: ei leia aruannet '") +
                                     (oma == 1 ? QStringLiteral("Oma") : QString()) + QString::number(aruId) +
                                     u'\'');
        auto* dm = new TdmKujuAru(host, company, central, mainData);
        // Must be set before RunLoaded, which derives m_calc.interaktiivne from it.
        dm->OutsideRun = true;
        dm->params = params;
        // Until RunLoaded registers the module, it belongs to this function, which has to delete
        // it on this exit. Afterwards dm must not be touched here, as it may already be freed.
        if (!host.running() || !dm->Load(aruId, oma)) {
            delete dm;
            return;
        }
        try {
            // A run that fails is freed by the cache; one that succeeds stays there.
            dm->RunLoaded(aruId, oma, calcParamsFromList(params));
        } catch (const std::exception&) {
            // A run without a dialog keeps its error; the lookup answers "not found".
        }
    };
}

} // namespace zq::statements
