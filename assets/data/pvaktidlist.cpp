/*
 * Builds the SQL conditions behind the act list and the asset list from what was typed in their
 * filters, posts a chosen set of acts, attaches files, and captions the columns of an opened list.
 * The condition text and its bound values travel together in one TPvAktidTingimus, so a caller has
 * to hand both to the same statement. Posting runs act by act over one shared TPvAktKanne and
 * counts those that succeed. The column functions work on an open dataset and change only how its
 * fields are shown.
 */
#include "assets/data/pvaktidlist.h"

#include "assets/data/dmpvakt.h"
#include "assets/data/pv_sendid.h"
#include "assets/data/pvaktkanne.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/attd_dok.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <exception>

namespace zq::assets {

namespace {

// The parts are joined with AND, which binds tighter than OR. A part that holds an OR has to be
// closed in itself, or it would let rows past the other criteria.
QString bracket(const QString& condition) {
    return u'(' + condition + u')';
}

// The act needs posting when its type has a posting description and it has
// no entry, or no valid version of its entry is as new as the act.
const QString kVajaKonteerida = QStringLiteral(
    "(PV_AKT_HEAD.KANDE_HEAD_ID IS NULL OR PV_AKT_HEAD.KANDE_HEAD_ID>0 AND NOT EXISTS(select KH1.HEAD_ID "
    "from KANDE_HEAD KH1 where KH1.KANDE_NR = (SELECT KH2.KANDE_NR FROM KANDE_HEAD KH2 WHERE "
    "KH2.HEAD_ID=PV_AKT_HEAD.KANDE_HEAD_ID) and KH1.STATE = 0 and KH1.MADE>=COALESCE(PV_AKT_HEAD.MADE, "
    "PV_AKT_HEAD.LAST_MOD))) AND EXISTS (SELECT TEH_LIIK_KOOD FROM TEH_LIIK WHERE "
    "TEH_LIIK.TEH_LIIK_KOOD=PV_AKT_HEAD.TEH_LIIK_KOOD AND TEH_LIIK.KONT_ID IS NOT NULL)");

} // namespace

// Each criterion that is not blank adds one part. With nothing typed and kind 2 chosen, the
// default flags give (PV_AKT_HEAD.PV_AKTI_LIIK=2) AND (PV_AKT_HEAD.DELETED IS NULL).
TPvAktidTingimus pvAktidTingimus(const TPvAktidFilter& filter, const QString& collate) {
    using zq::util::FilterExprToSql;
    TPvAktidTingimus out;
    QStringList parts;
    if (const QString id = filter.aktId.trimmed(); !id.isEmpty())
        parts << bracket(
            FilterExprToSql(id, QStringLiteral("PV_AKT_HEAD.PV_AKT_HEAD_ID"), zq::util::fvkInteger));
    if (const QString pv = filter.pohivara.trimmed(); !pv.isEmpty()) {
        // One input serves two searches: 123 is taken as an asset id and never looked for in
        // names, while text that is no numeric expression is matched anywhere in the name.
        if (zq::util::IsNumericFilterExpr(pv)) {
            parts << bracket(FilterExprToSql(pv, QStringLiteral("PV_AKT_HEAD.PV_ID"), zq::util::fvkInteger));
        } else {
            // The name part is a value, never text of the statement.
            parts << bracket(QStringLiteral("POHIVARA.PV_NIMI") +
                             (collate.isEmpty() ? QString() : u' ' + collate) +
                             QStringLiteral(" CONTAINING CAST(:PV_NIMI_OSA AS VARCHAR(8000))"));
            out.params.insert(QStringLiteral("PV_NIMI_OSA"), pv);
        }
    }
    if (const QString kuup = filter.kuupaev.trimmed(); !kuup.isEmpty())
        parts << bracket(FilterExprToSql(kuup, QStringLiteral("PV_AKT_HEAD.DOK_KUUP"), zq::util::fvkDate));
    if (filter.liik > 0)
        parts << bracket(QStringLiteral("PV_AKT_HEAD.PV_AKTI_LIIK=") + QString::number(filter.liik));
    // When deleted acts are listed too, vajaKonteerida is ignored, so a deleted act is never
    // picked out as waiting to be posted.
    if (filter.ainultKehtivad) {
        parts << bracket(QStringLiteral("PV_AKT_HEAD.DELETED IS NULL"));
        if (filter.vajaKonteerida)
            parts << bracket(kVajaKonteerida);
    }
    // With no parts this is an empty string, so a caller must then leave out its WHERE or AND as
    // well.
    out.sql = parts.join(QStringLiteral(" AND "));
    return out;
}

// Works as pvAktidTingimus does, but over POHIVARA and PVS. Today comes in as an argument, so the
// same input gives the same condition whatever the clock says.
TPvAktidTingimus pohiVaradTingimus(const TPohiVaradFilter& filter, const QString& collate,
                                   const QDate& tana) {
    using zq::util::FilterExprToSql;
    TPvAktidTingimus out;
    QStringList parts;
    if (const QString id = filter.pvId.trimmed(); !id.isEmpty())
        parts << bracket(FilterExprToSql(id, QStringLiteral("POHIVARA.PV_ID"), zq::util::fvkInteger));
    if (const QString gr = filter.grupp.trimmed(); !gr.isEmpty())
        parts << bracket(FilterExprToSql(gr, QStringLiteral("POHIVARA.PV_GR_KOOD"), true));
    if (const QString nimi = filter.nimi.trimmed(); !nimi.isEmpty()) {
        // A single CONTAINING comparison holds no OR, so it can join the others without brackets.
        parts << QStringLiteral("POHIVARA.PV_NIMI") + (collate.isEmpty() ? QString() : u' ' + collate) +
                     QStringLiteral(" CONTAINING CAST(:PV_NIMI_OSA AS VARCHAR(8000))");
        out.params.insert(QStringLiteral("PV_NIMI_OSA"), nimi);
    }
    if (filter.vajabTapsustust)
        parts << QStringLiteral("(POHIVARA.VAJAB_TAPSUSTUST = 1)");
    if (filter.ainultAktiivsed) {
        // An asset without an end date counts as active, and so does one whose last day is today;
        // one that ended yesterday drops out.
        parts << QStringLiteral("(PVS.ARVEL_KUNI IS NULL OR PVS.ARVEL_KUNI >= CAST(:P_TANA AS DATE))");
        out.params.insert(QStringLiteral("P_TANA"), tana);
    }
    if (const QString jv = filter.jaakvaartus.trimmed(); !jv.isEmpty())
        parts << bracket(FilterExprToSql(jv, QStringLiteral("PVS.JAAKVAARTUS_K"), zq::util::fvkReal));
    out.sql = parts.join(QStringLiteral(" AND "));
    return out;
}

// Both modules are kept by reference and have to outlive this object; an empty makeAkt is allowed
// and selects the plain act module.
TPvAktideKonteerimine::TPvAktideKonteerimine(TdmPohiVarad& pohiVarad, zq::ledger::TdmZQMainData& zqMainData,
                                             AktiLoomine makeAkt)
    : m_pohiVarad(pohiVarad)
    , m_zq(zqMainData)
    , m_makeAkt(std::move(makeAkt)) {}

TPvAktideKonteerimine::~TPvAktideKonteerimine() = default;

// Takes the acts in the order given. If the second of three fails, the result is 2 when onError
// answers true and 1 when it answers false. Without onError the run goes on past failures, and
// only the count shows them.
int TPvAktideKonteerimine::Konteeri(const std::vector<TPvKonteeritavAkt>& aktid, const VeaKysimus& onError) {
    // One bridge for the run: its statements and descriptions serve every act.
    TPvAktKanne kanne(m_zq);
    int posted = 0;
    for (const TPvKonteeritavAkt& a : aktid) {
        QString error;
        bool ok = false;
        // A refused posting comes back as false with a text, but making or opening the act module
        // may throw. The catch turns that into the same kind of failure, so one bad act does not
        // end the run.
        try {
            std::unique_ptr<TdmPvAkt> akt =
                m_makeAkt ? m_makeAkt(m_pohiVarad, a.liik) : std::make_unique<TdmPvAkt>(m_pohiVarad);
            // The act gets a plain pointer to the bridge. It is destroyed at the end of this
            // block, well before the bridge, which lives for the whole run.
            akt->SetKanne(&kanne);
            akt->Open(a.aktId);
            // Handing over error also keeps KonteeriAkt from showing its own message box for each
            // failed act.
            ok = kanne.KonteeriAkt(*akt, &error);
        } catch (const std::exception& e) {
            ok = false;
            error = QString::fromUtf8(e.what());
        }
        if (ok) {
            ++posted;
            continue;
        }
        // A refusal without a text still counts as a failure of this act.
        if (!error.isEmpty() && onError && !onError(error))
            break;
    }
    return posted;
}

int pvAktLisaManused(zq::maindata::TdmMainData& mainData, int pvAktHeadId, const QStringList& failid,
                     bool yksManus) {
    return zq::maindata::AddFilesAsAttachments(mainData, zq::maindata::TAttdLinkKind::PvAkt, pvAktHeadId,
                                               failid, yksManus);
}

int pohivaraLisaManused(zq::maindata::TdmMainData& mainData, int pvId, const QStringList& failid,
                        bool yksManus) {
    return zq::maindata::AddFilesAsAttachments(mainData, zq::maindata::TAttdLinkKind::Pohivara, pvId, failid,
                                               yksManus);
}

namespace {

struct Veerg {
    const char* name;
    const char* label; // nullptr: hidden
};

// Labels are translated here, at each call, so the table can hold plain literals. Fields that the
// table does not name keep their caption and visibility.
void seaVeerud(zq::db::DataSet& ds, std::initializer_list<Veerg> veerud) {
    for (const Veerg& v : veerud) {
        zq::db::Field* f = ds.findField(QString::fromLatin1(v.name));
        // A statement need not select each listed column; one that is absent is passed over.
        if (!f)
            continue;
        if (v.label)
            f->setDisplayLabel(zq::util::_(v.label));
        f->setVisible(v.label != nullptr);
    }
}

} // namespace

void pvAktideListiVeerud(zq::db::DataSet& ds) {
    seaVeerud(ds, {{"PV_AKT_HEAD_ID", "AktID"},
                   {"DOK_KUUP", "Kuupäev"},
                   {"PV_AKTI_LIIK", "AktiLiik"},
                   {"PV_ID", "PvID"},
                   {"PV_NIMI", "PõhivaraNimi"},
                   {"SELGITUS", "AktiSelgitus"},
                   {"PV_ARVELE_MAHA", "PvArveleMaha"},
                   {"TEH_LIIK_KOOD", "TehLiik"},
                   {"MADE", "Koostatud"},
                   {"MADE_BY", "Koostaja"},
                   {"DELETED", "Kustutatud"},
                   {"DELETED_BY", "Kustutaja"},
                   {"KANDE_HEAD_ID", "KandeID"},
                   {"PV_NIMI_2", nullptr}});
}

// AP_NIMI is hidden but must stay in the statement, because the text shown for AP_KOOD is read
// from it.
void pohiVaradListiVeerud(zq::db::DataSet& ds) {
    seaVeerud(ds, {{"PV_ID", "PvID"},
                   {"PV_NIMI", "PõhivaraNimi"},
                   {"PV_KIRJELDUS", "PõhivaraKirjeldus"},
                   {"PV_NIMI_2", "PõhivaraNimiTeisesKeeles"},
                   {"PV_GR_KOOD", "PvGrKood"},
                   {"PV_GR_NIMI", "PõhivaraGruppNimi"},
                   {"AP_KOOD", "AmordiPõhimõte"},
                   {"ARVEL_ALATES", "ArvelAlates"},
                   {"ARVEL_KUNI", "ArvelKuni"},
                   {"RESURSI_YHIK", "RessursiÜhik"},
                   {"SOETUSMAKSUMUS_K", "SoetusMaksumus"},
                   {"AMORT_SOETUSEKS_K", nullptr},
                   {"ARV_AMORT_RAHA_K", "ArvutAmortRahas"},
                   {"JAAKVAARTUS_K", "JääkVäärtus"},
                   {"JAAKVAARTUS_KUUP_K", "JääkVäärtuseKuup"},
                   {"EELDATAV_JAAK_VAARTUS_K", "EeldatavJääkVäärtus"},
                   {"TURUVAARTUS_K", "TuruVäärtus"},
                   {"ESITUS_VAL", "Val"},
                   {"ESMANE_ARVEL_ALATES", "EsmaneArvelevõtt"},
                   {"VALINE_VARA", "VälineVara"},
                   {"AP_NIMI", nullptr}});
    // Goes over all fields, not just those captioned above. A display format that is already set
    // is kept.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        zq::db::Field& f = *ds.field(i);
        // The amounts in money, with their cents.
        if (PvOnRaha(f.fieldName()) && f.displayFormat().isEmpty())
            f.setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // The principle in force reads by its name (the row's AP_NIMI).
    if (zq::db::Field* ap = ds.findField(QStringLiteral("AP_KOOD")))
        if (ds.findField(QStringLiteral("AP_NIMI")))
            ap->onGetText = [](zq::db::Field& f, QString& text, bool displayText) {
                // The handler looks AP_NIMI up in the field's own dataset at each call, so it
                // follows the current row; that is why it is set only when that field exists. The
                // code stays the text when displayText is false, and also when the name is empty.
                text = f.asString().trimmed();
                const QString name = f.dataSet()->fieldByName(QStringLiteral("AP_NIMI")).asString().trimmed();
                if (displayText && !name.isEmpty())
                    text = name;
            };
}

} // namespace zq::assets
