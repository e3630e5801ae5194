/*
 * Builds the datasets behind the partner card, the finance partner list, the agent pick lists and
 * the change history, and runs the rules a partner must meet before it is posted. The two create
 * methods lay down SQL and dataset hooks; once a dataset opens, bindPartnerFields attaches the
 * field handlers, so typed values pass through those first and through the before-post checks
 * afterwards. The finance list ends its own before-post step with the card's checks. It also
 * carries a pending sub-account number and a saved set of update statements from before-post to
 * after-post or after-cancel, and one of those two must run to put the statements back. Card and
 * finance list share a single agent list, opened with either of them.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/text_tools.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/webpwhash.h"

#include <QDate>

#include <algorithm>

using namespace zq::util;
using zq::db::chainAfterOpen;

namespace zq::partners {

// The partner register's datasets and the rules a partner card keeps when
// it saves.

namespace {

// The stored columns the partner card writes (the computed FULL_NAME, the
// joined names and the change stamps the database writes are left out).
const char* const kPartnerColumns =
    "PART_ID;TYYP_KOOD;KOOD;NIMI;PREFIKS;OMVORM;ISIKU_TYYP;EXT_PART_ID;PART_GLN;MARGE;"
    "REGNR;KMREGNR;KMREG_KUUP;KMREG_KUSTUT_KUUP;EVREGNR;EMTAK_KOOD;R_TEH_PART_KOOD;YHINGU_VORM_KOOD;"
    "NUM_EMPLOYEES;DATE_ESTABLISH;BALANCE_TOTAL;MYYGITULU_AASTAS_SUM;ZIVOZEV_ANDMED_SEISUGA;MYYGITULU_AASTAS_"
    "ID;"
    "EESNIMI;PERENIMI;ISIKUKOOD;SYNNI_PAEV;SYNNI_KUU;SYNNI_AASTA;SYNNIRIIGI_KOOD;DOK_NR;DOK_VALJASTATUD;"
    "DOK_VALJAST_RIIGI_KOOD;KODAKONDSUS_RIIGI_KOOD;MAKSURESIDENTSUS_RIIGI_KOOD;ISIK_DOK_KOOD;HARID_TASE_KOOD;"
    "ISIK_DOK_MUU;ISIK_TEG_ALA_ID;KLIENDI_LIIK_EP_ID;ISIK_KUUSISSETULEK_ID;YLELPEETAVATE_ARV;AMET;"
    "ISIK_SISSETULEK_LIIK1;ISIK_SISSETULEK_LIIK2;ISIK_SISSETULEK_LIIK3;ISIK_SISSETULEK_MUU1;"
    "ISIK_SISSETULEK_MUU2;ISIK_SISSETULEK_MUU3;ISIK_SISSETULEK_1;ISIK_SISSETULEK_2;ISIK_SISSETULEK_3;"
    "JUHT_NIMI;JUHT_PERE;RAAMV_NIMI;RAAMV_PERE;"
    "RAHAPESU_RISKIKLASS;RISKIKLASSI_KUUPAEV;ANDMED_KONTROLLITUD;JARGMINE_KONTROLL;ON_RIIKLIK_TAUST;"
    "SANKTSIOONID;"
    "ISIKU_TUVASTAM_VIIS;"
    "RIIGI_KOOD;AADR;POSTAADR;ARVE_POSTAADR;AADR_1;AADR_2;AADR_3;AADR_COUNTRY_CODE;AADR_COUNTRY;AADR_CITY;"
    "AADR_COUNTY;AADR_POSTALCODE;AADR_PARSED_OK;POSTAADR_1;POSTAADR_2;POSTAADR_COUNTRY_CODE;POSTAADR_COUNTRY;"
    "POSTAADR_CITY;POSTAADR_COUNTY;POSTAADR_POSTALCODE;POSTAADR_PARSED_OK;ARVE_POSTAADR_1;ARVE_POSTAADR_2;"
    "ARVE_POSTAADR_COUNTRY_CODE;ARVE_POSTAADR_COUNTRY;ARVE_POSTAADR_CITY;ARVE_POSTAADR_COUNTY;"
    "ARVE_POSTAADR_POSTALCODE;ARVE_POSTAADR_PARSED_OK;GEO_PIIRKOND_KOOD;"
    "TEL;TEL2;FAX;E_POST;WWW;SUHTLUSKEEL;KASUTA_TEIST_KEELT;KOMMENT;"
    "KLIENT;JAEKLIENT;HANKIJA;ERIVEEBI_KLIENT;AGENT_ID;AGENT_ID_2;PART_G_KOOD;PART_SUB_KOOD;VOLA_SEIS_KOOD;"
    "MAKSJA_PART_ID;"
    "DEF_HK_ID;DEF_MAKSE_T_ID;DEF_TARNE_T_ID;DEF_O_MAKSE_T_ID;DEF_O_TARNE_T_ID;DEF_M_TEHING_T_ID;"
    "DEF_O_TEHING_T_ID;DEF_SOODUSTUS;KRED_LIM;ARVESTA_KM;KM_VABASTUS_TOEND;MAKSE_PANGAKULUD;MAKSEBILANSI_"
    "KOOD;"
    "VIITENUMBER;OSTU_VIIDE;TELL_ETTEMAKSUTEADE;LUBATUD_SAATA_PAKKUMISI;MAKSEHAIRETE_AVALDAMINE;"
    "ARVE_POSTIGA;ARVE_EPOSTIGA;ARVE_FAKSIGA;ARVE_EARVEGA;ARVE_EPOST;ARVE_FAX;"
    "EDI_CHANNEL;EDI_TARNESKEEM;EDI_TELL_HIND_EELISTA;EDI_TELL_HIND_KONTROLLI;EDI_ARVEKUUP_VVK_STL;"
    "EDI_TELL_ART_NIMI_EELISTA;TELL_TARNETAHTAEG_TAPNE;WEB_UID;WEB_PW";

// The partner row with the names its card shows beside the keys: the
// EMTAK code, agent and payer, the region, the transaction terms and the
// classifiers of a person's due diligence.
const char* const kPartnerSelect =
    "SELECT P.*, E.EMTAK_NIMI, A.NIMI AS AGENT_NIMI, M.NIMI AS MAKSJA_PART_NIMI, "
    "(SELECT COUNT(*) FROM PART_KONT K WHERE K.ISIK_ID = P.PART_ID) AS SEOTUD_PART_ARV, "
    "G.GEO_PIIRKOND_NIMI, OT.NIMI AS DEF_O_TEHING_T_NIMI, MT.NIMI AS DEF_M_TEHING_T_NIMI, "
    "TA.ISIK_TEG_ALA_NIMI, S1.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK1_NIMI, "
    "S2.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK2_NIMI, "
    "S3.ISIK_SISSETULEK_LIIK_NIMI AS ISIK_SISSETULEK_LIIK3_NIMI, KS.ISIK_KUUSISSETULEK_NIMI, "
    "MA.MYYGITULU_AASTAS_NIMI, KL.KLIENDI_LIIK_EP_NIMI "
    "FROM PARTNER P LEFT JOIN EMTAKID E ON E.EMTAK_KOOD = P.EMTAK_KOOD "
    "LEFT JOIN PARTNER A ON A.PART_ID = P.AGENT_ID "
    "LEFT JOIN PARTNER M ON M.PART_ID = P.MAKSJA_PART_ID "
    "LEFT JOIN GEO_PIIRKOND G ON G.GEO_PIIRKOND_KOOD = P.GEO_PIIRKOND_KOOD "
    "LEFT JOIN TEHING_T OT ON OT.TEHING_T_ID = P.DEF_O_TEHING_T_ID "
    "LEFT JOIN TEHING_T MT ON MT.TEHING_T_ID = P.DEF_M_TEHING_T_ID "
    "LEFT JOIN ISIK_TEG_ALA TA ON TA.ISIK_TEG_ALA_ID = P.ISIK_TEG_ALA_ID "
    "LEFT JOIN ISIK_SISSETULEK_LIIK S1 ON S1.ISIK_SISSETULEK_LIIK_ID = P.ISIK_SISSETULEK_LIIK1 "
    "LEFT JOIN ISIK_SISSETULEK_LIIK S2 ON S2.ISIK_SISSETULEK_LIIK_ID = P.ISIK_SISSETULEK_LIIK2 "
    "LEFT JOIN ISIK_SISSETULEK_LIIK S3 ON S3.ISIK_SISSETULEK_LIIK_ID = P.ISIK_SISSETULEK_LIIK3 "
    "LEFT JOIN ISIK_KUUSISSETULEK KS ON KS.ISIK_KUUSISSETULEK_ID = P.ISIK_KUUSISSETULEK_ID "
    "LEFT JOIN MYYGITULU_AASTAS MA ON MA.MYYGITULU_AASTAS_ID = P.MYYGITULU_AASTAS_ID "
    "LEFT JOIN KLIENDI_LIIK_EP KL ON KL.KLIENDI_LIIK_EP_ID = P.KLIENDI_LIIK_EP_ID ";

// The reduced set the finance partner list writes.
const char* const kPartnFinColumns =
    "PART_ID;TYYP_KOOD;KOOD;NIMI;PREFIKS;OMVORM;ISIKU_TYYP;EXT_PART_ID;MARGE;"
    "REGNR;KMREGNR;KMREG_KUUP;KMREG_KUSTUT_KUUP;EMTAK_KOOD;R_TEH_PART_KOOD;"
    "RIIGI_KOOD;AADR;POSTAADR;AADR_1;AADR_2;AADR_COUNTRY_CODE;AADR_COUNTRY;AADR_CITY;AADR_COUNTY;"
    "AADR_POSTALCODE;AADR_PARSED_OK;POSTAADR_1;POSTAADR_2;POSTAADR_COUNTRY_CODE;POSTAADR_COUNTRY;POSTAADR_"
    "CITY;"
    "POSTAADR_COUNTY;POSTAADR_POSTALCODE;POSTAADR_PARSED_OK;"
    "TEL;TEL2;FAX;E_POST;WWW;KASUTA_TEIST_KEELT;KOMMENT;KLIENT;JAEKLIENT;HANKIJA;KM_VABASTUS_TOEND;AGENT_ID;"
    "VIITENUMBER;OSTU_VIIDE;MAKSEBILANSI_KOOD;"
    "EESNIMI;PERENIMI;ISIKUKOOD;SYNNI_PAEV;SYNNI_KUU;SYNNI_AASTA;DOK_NR;DOK_VALJASTATUD;WEB_UID;WEB_PW";

// What the finance partner list reads of a partner.
const char* const kPartnFinSelect =
    "PART_ID;TYYP_KOOD;KOOD;NIMI;PREFIKS;OMVORM;FULL_NAME;ISIKU_TYYP;EXT_PART_ID;MARGE;REGNR;KMREGNR;KMREG_"
    "KUUP;"
    "KMREG_KUSTUT_KUUP;EMTAK_KOOD;R_TEH_PART_KOOD;RIIGI_KOOD;AADR;POSTAADR;AADR_1;AADR_2;AADR_COUNTRY_CODE;"
    "AADR_COUNTRY;AADR_CITY;AADR_COUNTY;AADR_POSTALCODE;AADR_PARSED_OK;POSTAADR_1;POSTAADR_2;"
    "POSTAADR_COUNTRY_CODE;POSTAADR_COUNTRY;POSTAADR_CITY;POSTAADR_COUNTY;POSTAADR_POSTALCODE;POSTAADR_"
    "PARSED_OK;"
    "TEL;TEL2;FAX;E_POST;WWW;KASUTA_TEIST_KEELT;KOMMENT;KLIENT;JAEKLIENT;HANKIJA;KM_VABASTUS_TOEND;AGENT_ID;"
    "VIITENUMBER;OSTU_"
    "VIIDE;"
    "MAKSEBILANSI_KOOD;EESNIMI;PERENIMI;ISIKUKOOD;SYNNI_PAEV;SYNNI_KUU;SYNNI_AASTA;DOK_NR;DOK_VALJASTATUD;"
    "WEB_UID;WEB_PW";

// The columns the change history shows, the current row's and the older ones.
const char* const kHistColumns = "PART_HIST_ID;PART_ID;NIMI;PREFIKS;OMVORM;KOOD;ISIKU_TYYP;REGNR;KMREGNR;"
                                 "RIIGI_KOOD;AADR;POSTAADR;TEL;E_POST;EESNIMI;PERENIMI;ISIKUKOOD;KLIENT;"
                                 "HANKIJA;KRED_LIM;PART_LAST_MOD;PART_LAST_MOD_BY;PART_MADE;PART_MADE_BY";

// A column that the dataset lacks reads as empty text. The checks rely on this, because they run
// on both the card and the finance list, and the latter selects far fewer columns.
QString fieldText(zq::db::DataSet& ds, const char* name) {
    zq::db::Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// Empty or -1 is an undetermined person type.
int isikuTyyp(zq::db::DataSet& ds) {
    // A null and a stored -1 both come out as -1, so callers have one value to test. 0 is a type
    // of its own and must not be taken for unset.
    zq::db::Field& f = ds.fieldByName(QStringLiteral("ISIKU_TYYP"));
    return f.isNull() ? -1 : f.asInteger();
}

// Gives the name that checkPartnerName compares with NIMI: "Ann" and "Oak" become "Ann Oak". Both
// parts are trimmed before joining, so stray spaces around either one do not end up in the middle.
QString composedName(zq::db::DataSet& ds) {
    const QString joined = AppendWithSeparator(fieldText(ds, "EESNIMI").trimmed(),
                                               fieldText(ds, "PERENIMI").trimmed(), QStringLiteral(" "));
    QString out = TrimWhitespaceEx(joined, false, true, true);
    // Whatever counts as whitespace becomes a plain space, since the later comparison with NIMI is
    // exact and a different kind of blank would make equal-looking names differ.
    for (QChar& c : out)
        if (isWhitespaceChar(c))
            c = QLatin1Char(' ');
    return out;
}

// Writes only a differing value, so a recalculation that arrives at the same result leaves the
// field untouched.
void setIfChanged(zq::db::Field& field, const QVariant& value) {
    if (field.value() != value)
        field.setValue(value);
}

} // namespace

void TdmPartnerData::createPartnerDatasets() {
    // kPartnerSelect ends in a space, which lets each user append its own WHERE clause. PART_ID as
    // the second sort key keeps partners of the same name in a fixed order.
    zq::db::QueryDataSet& partner =
        newDataSet(m_quPartner, QString::fromLatin1(kPartnerSelect) +
                                    QStringLiteral("WHERE P.TYYP_KOOD = 1 ORDER BY P.NIMI, P.PART_ID"));
    // No refresh statement is generated here because one is set by hand below. It reuses the
    // joined select, so a refreshed row brings back the agent, payer and classifier names along
    // with the stored columns.
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("PARTNER"), QString::fromLatin1(kPartnerColumns),
                               QStringLiteral("PART_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql = QString::fromLatin1(kPartnerSelect) + QStringLiteral("WHERE P.PART_ID = :PART_ID");
    partner.setUpdateSql(upd);
    // The number is drawn as soon as a new record starts, so a card has its PART_ID before it is
    // posted. The finance list has no such setting and draws its number in quPartnFinBeforePost.
    partner.setGeneratorField(
        {QStringLiteral("PART_ID"), QStringLiteral("PART_ID_GEN"), 1, zq::db::GeneratorApply::OnNewRecord});
    partner.onNewRecord = [this](zq::db::DataSet& ds) { quPartnerNewRecord(ds); };
    partner.beforePost = [this](zq::db::DataSet& ds) { quPartnerBeforePost(ds); };
    partner.onCalcFields = [this](zq::db::DataSet& ds) { quPartnerCalcFields(ds); };
    // The country names are not in the SELECT; quPartnerCalcFields is the hook for them, and the
    // fields are added here, ahead of the first open.
    for (const char* name : {"RIIGI_NIMI", "SYNNIRIIGI_NIMI", "DOK_VALJAST_RIIGI_NIMI",
                             "KODAKONDSUS_RIIGI_NIMI", "MAKSURESIDENTSUS_RIIGI_NIMI"})
        partner.addField(QString::fromLatin1(name), zq::db::FieldType::VarChar, 100,
                         zq::db::FieldKind::Calculated);
    // Binding waits for the open because the handlers are attached to fields looked up by name in
    // the opened dataset. Passing true asks for the card-only handlers as well.
    chainAfterOpen(partner, [this](zq::db::DataSet& ds) {
        bindPartnerFields(ds, true);
        OpenPartnerLookups();
    });
    partner.afterClose = [this](zq::db::DataSet&) { ClosePartnerLookups(); };
    newDataSource(m_dsPartner, partner);

    // The agents: the pick list of the card and the login names of the
    // user's own agent.
    newDataSet(m_quAgentLU,
               QStringLiteral("SELECT PART_ID, NIMI, IS_INACTIVE FROM PARTNER WHERE TYYP_KOOD = 2 "
                              "ORDER BY IS_INACTIVE, NIMI"));
    // OpenAgentList and ClosePartnerLookups manage m_quAgentLU alone; this second list takes no
    // part in their opening and closing.
    newDataSet(m_quAgentLU2, QStringLiteral("SELECT PART_ID, NIMI, SYSNIMI FROM PARTNER WHERE TYYP_KOOD = 2 "
                                            "ORDER BY IS_INACTIVE, NIMI"));

    zq::db::QueryDataSet& hist = newDataSet(m_quPartHist, QString());
    hist.beforeOpen = [this](zq::db::DataSet& ds) { quPartHistBeforeOpen(ds); };
    // Called once by hand so that the empty query gets its SQL and a PART_ID parameter now, before
    // the first open. The hook above then repeats the check at each open.
    quPartHistBeforeOpen(hist);
    chainAfterOpen(hist, [](zq::db::DataSet& ds) {
        for (const char* name : {"PART_LAST_MOD", "PART_LAST_MOD_BY"}) {
            // One handler serves both columns, and this flag picks the label and the substitute
            // field. The handler captures it by value because it outlives the loop.
            const bool byWho = QLatin1String(name) == QLatin1String("PART_LAST_MOD_BY");
            zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name));
            f.setDisplayLabel(byWho ? QStringLiteral("Muutja") : QStringLiteral("ViimatiMuudetud"));
            // A row never changed shows when and by whom it was made.
            f.onGetText = [byWho](zq::db::Field& field, QString& text, bool) {
                zq::db::DataSet& d = *field.dataSet();
                const zq::db::Field& made =
                    d.fieldByName(byWho ? QStringLiteral("PART_MADE_BY") : QStringLiteral("PART_MADE"));
                text = field.isNull() ? made.displayText() : field.plainText(field.value());
            };
        }
    });
}

void TdmPartnerData::createPartnerFinDataset() {
    // The sub-accounts without a partner come as rows with an empty PART_ID
    // and the sub-account's name, so that a partner can be made of them.
    QStringList partners, subAccounts;
    // Both halves of the UNION are built in one pass, which keeps their columns matched by
    // position. A column added to kPartnFinSelect comes as NULL in the sub-account rows unless it
    // gets a branch below.
    for (const QString& column : QString::fromLatin1(kPartnFinSelect).split(QLatin1Char(';'))) {
        partners << QStringLiteral("P.") + column;
        // The empty PART_ID is the mark by which quPartnFinBeforePost knows that a partner must be
        // created. The other fixed values give such a row a type and its flags, while
        // KASUTA_TEIST_KEELT comes as NULL and is set to 0 before the post.
        if (column == QLatin1String("PART_ID"))
            subAccounts << QStringLiteral("CAST(NULL AS INTEGER)");
        else if (column == QLatin1String("TYYP_KOOD"))
            subAccounts << QStringLiteral("1");
        else if (column == QLatin1String("NIMI") || column == QLatin1String("FULL_NAME"))
            subAccounts << QStringLiteral("A.ALLKONTO_NIMI");
        else if (column == QLatin1String("KLIENT") || column == QLatin1String("JAEKLIENT") ||
                 column == QLatin1String("HANKIJA") || column == QLatin1String("KM_VABASTUS_TOEND"))
            subAccounts << QStringLiteral("0");
        else
            subAccounts << QStringLiteral("NULL");
    }
    // ALLKONTO_NR goes last in both halves, so its position equals the length of the list. The
    // ORDER BY below depends on that.
    partners << QStringLiteral("V.ALLKONTO_NR");
    subAccounts << QStringLiteral("A.ALLKONTO_NR");
    // The result of a UNION is sorted by column position, counted from 1, while indexOf counts
    // from 0. NIMI is at index 3, so the position is 4; with 61 columns in all, the clause becomes
    // ORDER BY 4, 61, 1.
    const int nimiPos = int(partners.indexOf(QStringLiteral("P.NIMI"))) + 1;
    // The order of the arg calls matters: the two column lists fill %1 and %2 together, then each
    // number takes the lowest marker left. A partner with several links in PART_AK_VAST comes as
    // one row per link, so PART_ID need not be unique here. DISTINCT folds a sub-account that
    // stands under several accounts with the same name into one row.
    zq::db::QueryDataSet& fin = newDataSet(
        m_quPartnFin,
        QStringLiteral(
            "SELECT %1 FROM PARTNER P LEFT JOIN PART_AK_VAST V ON V.PART_ID = P.PART_ID AND V.AKG_ID = 1 "
            "WHERE P.TYYP_KOOD = 1 "
            "UNION ALL "
            "SELECT DISTINCT %2 FROM ALLKONTOD A JOIN KONTOPLAAN K ON K.KONTO_NR = A.KONTO_NR AND "
            "K.AKG_ID = 1 WHERE NOT EXISTS (SELECT 1 FROM PART_AK_VAST V2 WHERE V2.AKG_ID = 1 "
            "AND V2.ALLKONTO_NR = A.ALLKONTO_NR) "
            "ORDER BY %3, %4, 1")
            .arg(partners.join(QStringLiteral(", ")), subAccounts.join(QStringLiteral(", ")))
            .arg(nimiPos)
            .arg(partners.size()));
    // FULL_NAME and ALLKONTO_NR are selected but absent from kPartnFinColumns, so a post does not
    // write them. The sub-account link is stored separately by linkPartnerAllkonto.
    fin.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("PARTNER"), QString::fromLatin1(kPartnFinColumns),
                                            QStringLiteral("PART_ID"), zq::db::RefreshStatement::None));
    fin.onNewRecord = [this](zq::db::DataSet& ds) { quPartnerNewRecord(ds); };
    fin.beforePost = [this](zq::db::DataSet& ds) { quPartnFinBeforePost(ds); };
    fin.afterPost = [this](zq::db::DataSet& ds) { quPartnFinAfterPost(ds); };
    fin.afterCancel = [this](zq::db::DataSet& ds) { quPartnFinAfterCancel(ds); };
    fin.afterClose = [this](zq::db::DataSet&) {
        if (!m_quPartner->isActive())
            m_quAgentLU->close();
    };
    chainAfterOpen(fin, [this](zq::db::DataSet& ds) {
        bindPartnerFields(ds, false);
        OpenAgentList(*m_quPartnFin);
        if (zq::db::Field* f = ds.findField(QStringLiteral("ALLKONTO_NR")))
            f->setUpdatable(false);
        if (zq::db::Field* f = ds.findField(QStringLiteral("FULL_NAME")))
            f->setUpdatable(false);
    });
    newDataSource(m_dsPartnFin, fin);
}

// Serves both datasets: a name that the dataset does not have is passed over, so one list of names
// fits both. With fullCard false it stops before the handlers whose columns exist on the card
// alone.
void TdmPartnerData::bindPartnerFields(zq::db::DataSet& ds, bool fullCard) {
    // These are joined names, a computed name and change stamps. The post does not write them to
    // PARTNER, so they are closed to updates.
    for (const char* name :
         {"FULL_NAME", "EMTAK_NIMI", "AGENT_NIMI", "MAKSJA_PART_NIMI", "SEOTUD_PART_ARV", "PART_MADE",
          "PART_MADE_BY", "PART_LAST_MOD", "PART_LAST_MOD_BY", "GEO_PIIRKOND_NIMI", "DEF_O_TEHING_T_NIMI",
          "DEF_M_TEHING_T_NIMI", "ISIK_TEG_ALA_NIMI", "ISIK_SISSETULEK_LIIK1_NIMI",
          "ISIK_SISSETULEK_LIIK2_NIMI", "ISIK_SISSETULEK_LIIK3_NIMI", "ISIK_KUUSISSETULEK_NIMI",
          "MYYGITULU_AASTAS_NIMI", "KLIENDI_LIIK_EP_NIMI"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setUpdatable(false);
    if (zq::db::Field* f = ds.findField(QStringLiteral("NIMI")))
        f->setRequired(true);
    // Capturing ds by reference is fine for this helper, which does not outlive the call. The
    // handlers attached through it stay on the fields, so they capture only this and get their
    // field as an argument.
    auto bind = [&ds](const char* name, auto handler) {
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            handler(*f);
    };
    bind("KLIENT",
         [this](zq::db::Field& f) { f.onChange = [this](zq::db::Field& x) { quPartnerKLIENTChange(x); }; });
    bind("JAEKLIENT", [this](zq::db::Field& f) {
        f.onChange = [this](zq::db::Field& x) { quPartnerJAEKLIENTChange(x); };
    });
    bind("NIMI", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerNIMISetText(x, t); };
    });
    bind("REGNR", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerREGNRSetText(x, t); };
    });
    // Shares the handler of REGNR, so a change to quPartnerREGNRSetText affects both numbers.
    bind("KMREGNR", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerREGNRSetText(x, t); };
    });
    bind("EESNIMI", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerEESNIMISetText(x, t); };
    });
    bind("PERENIMI", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerPERENIMISetText(x, t); };
    });
    bind("ISIKUKOOD", [this](zq::db::Field& f) {
        f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerISIKUKOODSetText(x, t); };
    });
    for (const char* name : {"RIIGI_KOOD", "SYNNIRIIGI_KOOD", "DOK_VALJAST_RIIGI_KOOD",
                             "KODAKONDSUS_RIIGI_KOOD", "MAKSURESIDENTSUS_RIIGI_KOOD"})
        bind(name, [this](zq::db::Field& f) {
            f.onSetText = [this](zq::db::Field& x, const QString& t) { quPartnerRiigiKoodSetText(x, t); };
        });
    bind("EMTAK_KOOD", [this](zq::db::Field& f) { bindInputTextCheck(f); });
    for (const char* name : {"KLIENT", "JAEKLIENT", "HANKIJA", "KM_VABASTUS_TOEND"})
        bind(name, [this](zq::db::Field& f) { bindBoolJahEi(f); });
    for (const char* name : {"KMREG_KUUP", "KMREG_KUSTUT_KUUP", "DOK_VALJASTATUD"})
        bind(name, [this](zq::db::Field& f) {
            f.onSetText = [this](zq::db::Field& x, const QString& t) { OnDateFieldSetText(x, t); };
        });
    // The risk class handler below looks up JARGMINE_KONTROLL and its companions by name, and the
    // finance list does not select them.
    if (!fullCard)
        return;
    bind("PART_G_KOOD", [this](zq::db::Field& f) {
        f.onChange = [this](zq::db::Field& x) { quPartnerPART_G_KOODChange(x); };
    });
    // All three fields share one handler because the next check date depends on each of them. The
    // handler tells by the field it receives which one changed.
    for (const char* name : {"RAHAPESU_RISKIKLASS", "RISKIKLASSI_KUUPAEV", "ANDMED_KONTROLLITUD"})
        bind(name, [this](zq::db::Field& f) {
            f.onChange = [this](zq::db::Field& x) { quPartnerRAHAPESU_RISKIKLASSChange(x); };
        });
    bind("RAHAPESU_RISKIKLASS", [this](zq::db::Field& f) {
        f.onGetText = [this](zq::db::Field& x, QString& t, bool d) { OnRAHAPESU_RISKIKLASSGetText(x, t, d); };
    });
    for (const char* name : {"DEF_SOODUSTUS", "KRED_LIM"})
        bind(name, [this](zq::db::Field& f) {
            f.onSetText = [this](zq::db::Field& x, const QString& t) { OnNumericFieldSetText(x, t); };
        });
    bind("MAKSE_PANGAKULUD", [this](zq::db::Field& f) {
        f.onGetText = [this](zq::db::Field& x, QString& t, bool d) {
            OnMAKSE_PANGAKULUDFieldGetText(x, t, d);
        };
        f.onSetText = [this](zq::db::Field& x, const QString& t) { OnMAKSE_PANGAKULUDFieldSetText(x, t); };
    });
}

void TdmPartnerData::OpenPartnerLookups() {
    OpenAgentList(*m_quPartner);
}

void TdmPartnerData::OpenAgentList(zq::db::QueryDataSet& shownWith) {
    // The list reads in the transaction of the dataset it is shown with. As there is one list for
    // both, the dataset opened last decides. Changing the transaction closes the list, so the test
    // for opening has to come after it; a list already open in the right transaction is not read
    // again.
    if (m_quAgentLU->transaction() != shownWith.transaction())
        m_quAgentLU->setTransaction(shownWith.transaction()); // closes them
    if (!m_quAgentLU->isActive())
        m_quAgentLU->open();
}

void TdmPartnerData::ClosePartnerLookups() {
    // The card's own state is not tested here, because the callers see to it: one is the card's
    // after-close hook, the other checks first that the card is inactive. The list stays open
    // while the finance list is active or a holder remains.
    if (!m_quPartnFin->isActive() && m_agentListHolders == 0)
        m_quAgentLU->close();
}

void TdmPartnerData::HoldAgentList(bool hold) {
    // Holds are counted, so after two holds and one release the count is 1 and the list stays
    // open. The floor at zero keeps a surplus release from going to -1, which would make the next
    // hold count as none.
    m_agentListHolders = std::max(0, m_agentListHolders + (hold ? 1 : -1));
    if (!hold && !m_quPartner->isActive())
        ClosePartnerLookups();
}

// --- new partner and the save checks ---------------------------------------------

void TdmPartnerData::quPartnerNewRecord(zq::db::DataSet& ds) {
    // Both the card and the finance list start their new rows here. Type 1 is what their queries
    // select on; without it the new partner would be missing from the list at the next open.
    ds.fieldByName(QStringLiteral("TYYP_KOOD")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("KM_VABASTUS_TOEND")).setAsInteger(0);
    // A flag that already has a value is kept; only empty ones become 0.
    for (const char* name : {"KLIENT", "HANKIJA", "JAEKLIENT", "KASUTA_TEIST_KEELT"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->isNull())
            f->setAsInteger(0);
    if (KasutajaAgentId > 0)
        ds.fieldByName(QStringLiteral("AGENT_ID")).setAsInteger(KasutajaAgentId);
    // The defaults below belong to columns the finance list does not select, and they are fetched
    // with fieldByName, so that list must leave before them.
    if (&ds != m_quPartner.get())
        return;
    static const std::pair<const char*, int> kDefaults[] = {
        {"EDI_TELL_HIND_EELISTA", 0},   {"EDI_TELL_HIND_KONTROLLI", 1},  {"ERIVEEBI_KLIENT", 0},
        {"LUBATUD_SAATA_PAKKUMISI", 0}, {"MAKSEHAIRETE_AVALDAMINE", 1},  {"TELL_TARNETAHTAEG_TAPNE", 0},
        {"EDI_ARVEKUUP_VVK_STL", 0},    {"EDI_TELL_ART_NIMI_EELISTA", 0}};
    for (const auto& [name, value] : kDefaults)
        ds.fieldByName(QString::fromLatin1(name)).setAsInteger(value);
}

void TdmPartnerData::checkPartnerCountries(zq::db::DataSet& ds) {
    // The partner's own country is compulsory, whereas the four others are checked only when
    // filled in. The finance list selects none of those four, so for it this line is the whole
    // check.
    if (!zq::maindata::TdmMainData::IsRiigiKoodText(fieldText(ds, "RIIGI_KOOD").trimmed()))
        throw EZQError(QStringLiteral("Partneri riik määramata"));
    static const std::pair<const char*, const char*> kOther[] = {
        {"KODAKONDSUS_RIIGI_KOOD", "' ei ole sobiv kodakondsusriik"},
        {"MAKSURESIDENTSUS_RIIGI_KOOD", "' ei ole sobiv maksuresidentsusriik"},
        {"SYNNIRIIGI_KOOD", "' ei ole sobiv sünniriik"},
        {"DOK_VALJAST_RIIGI_KOOD", "' ei ole sobiv dok.väljast.riik"}};
    // The messages start with the closing quote because the typed value is put in front: XX as a
    // country of birth gives "'XX' ei ole sobiv sünniriik".
    for (const auto& [name, message] : kOther) {
        const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
        if (!f || f->isNull() || f->asString().isEmpty())
            continue;
        if (!zq::maindata::TdmMainData::IsRiigiKoodText(f->asString().trimmed()))
            throw EZQError(QLatin1Char('\'') + f->asString() + QString::fromUtf8(message));
    }
}

void TdmPartnerData::checkPartnerName(zq::db::DataSet& ds) {
    // An empty NIMI is filled from the first and last name. A filled one must equal them exactly
    // for type 1: "Ann" and "Oak" with NIMI "Ann Elm" is refused. When all three are empty, NIMI
    // stays empty and nothing is raised here.
    zq::db::Field& nimi = ds.fieldByName(QStringLiteral("NIMI"));
    const QString composed = composedName(ds);
    if (nimi.asString().isEmpty()) {
        if (!composed.isEmpty())
            nimi.setAsString(composed);
    } else if (isikuTyyp(ds) == 1 && !composed.isEmpty() && composed != nimi.asString()) {
        throw EZQError(QStringLiteral("Isiku andmetes isiku nimi ja partneri nimi ei klapi"));
    }
}

void TdmPartnerData::checkPartnerPerson(zq::db::DataSet& ds) {
    const QString isikukood = fieldText(ds, "ISIKUKOOD").trimmed();
    // For type 1 the personal code doubles as the registration number: an empty REGNR takes it
    // over and a different one is refused. The emptiness tests ignore surrounding spaces, but the
    // comparison and the copy use the text as typed, so a copied value matches at the next save.
    if (isikuTyyp(ds) == 1 && !isikukood.isEmpty()) {
        zq::db::Field& regnr = ds.fieldByName(QStringLiteral("REGNR"));
        if (regnr.asString().trimmed().isEmpty())
            regnr.setAsString(fieldText(ds, "ISIKUKOOD"));
        else if (regnr.asString() != fieldText(ds, "ISIKUKOOD"))
            throw EZQError(QStringLiteral("Isiku andmetes isikukood ja partneri reg.nr ei klapi"));
    }
    zq::db::Field& tyyp = ds.fieldByName(QStringLiteral("ISIKU_TYYP"));
    // A type of 0 is worked out again from the name as well. If the name implies 2, a stored 0
    // becomes 2; if it implies nothing, the 0 stays, while a null or -1 ends in the error below.
    if (tyyp.isNull() || tyyp.asInteger() <= 0) {
        const QString fullName =
            AppendWithSeparator(AppendWithSeparator(fieldText(ds, "PREFIKS").trimmed(),
                                                    fieldText(ds, "NIMI").trimmed(), QStringLiteral(" ")),
                                fieldText(ds, "OMVORM").trimmed(), QStringLiteral(" "));
        const int implied = FirNimiIsikuTyyp(fullName);
        if (implied >= 0)
            tyyp.setAsInteger(implied);
        if (tyyp.isNull() || tyyp.asInteger() == -1)
            throw EZQError(QStringLiteral("Partneri tüüp määramata"));
    }
    // Read again because the block above may just have set the type. The EMTAK code is demanded
    // only when the setting is on, HasLepingIse holds and the type is 0 or 2.
    const int type = isikuTyyp(ds);
    if (PartEmtakKohustuslik && m_dm.HasLepingIse() && (type == 0 || type == 2) &&
        fieldText(ds, "EMTAK_KOOD").trimmed().isEmpty())
        throw EZQError(QStringLiteral("Partneri EMTAK määramata"));
    // Type 0 keeps no personal data. This must run after checkPartnerName, which may still need
    // the first and last name to fill an empty NIMI.
    if (!tyyp.isNull() && tyyp.asInteger() == 0)
        for (const char* name : {"EESNIMI", "PERENIMI", "ISIKUKOOD"})
            if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && !f->asString().isEmpty())
                f->clear();
}

// A person's incomes and dependants are amounts and a count: none of them
// is below zero.
void TdmPartnerData::checkPartnerIncomes(zq::db::DataSet& ds) {
    for (const auto& [name, caption] :
         {std::pair{"ISIK_SISSETULEK_1", "Sissetulek 1"}, std::pair{"ISIK_SISSETULEK_2", "Sissetulek 2"},
          std::pair{"ISIK_SISSETULEK_3", "Sissetulek 3"}}) {
        // An empty amount means not given and passes, as does 0. The finance list selects none of
        // the columns checked here, so nothing can fail for it.
        const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
        if (f && !f->isNull() && f->asDecimal().isNegative())
            throw EZQError(QString::fromUtf8(caption) + QStringLiteral(" ei saa olla negatiivne"));
    }
    const zq::db::Field* dependants = ds.findField(QStringLiteral("YLELPEETAVATE_ARV"));
    if (dependants && !dependants->isNull() && dependants->asInteger() < 0)
        throw EZQError(QStringLiteral("Ülalpeetavate arv ei saa olla negatiivne"));
}

// The purchase and sales transaction terms are typed as ids: each names a
// transaction term of the company.
void TdmPartnerData::checkPartnerTehingT(zq::db::DataSet& ds) {
    auto* query = qobject_cast<zq::db::QueryDataSet*>(&ds);
    // The lookup runs in the dataset's own transaction when it has one, so it sees the same terms
    // as the row being saved.
    zq::db::Transaction& tr = query && query->transaction() ? *query->transaction() : trBaasAndmed();
    for (const auto& [name, caption] : {std::pair{"DEF_O_TEHING_T_ID", "Ostu tehingutingimus"},
                                        std::pair{"DEF_M_TEHING_T_ID", "Müügi tehingutingimus"}}) {
        const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
        if (!f || f->isNull())
            continue;
        // Counting gives a number even when no term matches. An unknown id 7 in the purchase field
        // yields 0 and the message "Ostu tehingutingimus: tehingutingimust 7 ei ole".
        const QVariant found =
            zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM TEHING_T WHERE TEHING_T_ID = :ID"),
                                {{QStringLiteral("ID"), f->asInteger()}});
        if (found.toInt() == 0)
            throw EZQError(QString::fromUtf8(caption) + QStringLiteral(": tehingutingimust ") +
                           f->asString() + QStringLiteral(" ei ole"));
    }
}

void TdmPartnerData::quPartnerBeforePost(zq::db::DataSet& ds) {
    // The order counts: the name check fills NIMI, from which the person check may derive the
    // type, and the person check may then clear the names the first one used. The database lookup
    // comes last, so a row that fails a plain field check costs no query. The first failure throws
    // and stops the post.
    checkPartnerCountries(ds);
    checkPartnerName(ds);
    checkPartnerPerson(ds);
    checkPartnerIncomes(ds);
    checkPartnerTehingT(ds);
}

// --- the finance partner list ------------------------------------------------------

// A row without a partner (a new one, or a sub-account that has none) is
// inserted as a new partner; a sub-account row is linked to it after the post.
void TdmPartnerData::quPartnFinBeforePost(zq::db::DataSet& ds) {
    zq::db::Field& partId = ds.fieldByName(QStringLiteral("PART_ID"));
    if (partId.isNull() || partId.asInteger() == 0) {
        // A generator is not rolled back with a transaction, so a number drawn for a post that
        // then fails leaves a gap in PART_ID.
        partId.setAsInteger(
            zq::db::selectValue(trBaasAndmed(),
                                QStringLiteral("SELECT GEN_ID(PART_ID_GEN, 1) FROM RDB$DATABASE"))
                .toInt());
        const zq::db::Field& allkonto = ds.fieldByName(QStringLiteral("ALLKONTO_NR"));
        // The state tells a sub-account's row from a new one. The former was read by the query, so
        // the dataset treats it as an edit of an existing record although PARTNER has no such row;
        // a new row is in the insert state and needs no special handling.
        if (!allkonto.isNull() && allkonto.asInteger() > 0 && ds.state() == zq::db::DataSetState::Edit) {
            m_pendingAllkontoNr = allkonto.asInteger();
            // Saved once and kept until the post or cancel. Saving again while the swap is in
            // force would store the swapped statements as the normal ones.
            if (!m_savedPartnFinUpdate)
                m_savedPartnFinUpdate = std::make_unique<zq::db::UpdateSql>(m_quPartnFin->updateSql());
            zq::db::UpdateSql asInsert = *m_savedPartnFinUpdate;
            // An UPDATE would find no PARTNER row with the new PART_ID, so the modify statement is
            // replaced by the insert for this post.
            asInsert.modifySql = asInsert.insertSql;
            m_quPartnFin->setUpdateSql(asInsert);
            // A sub-account's row brings no flags of its own.
            for (const char* name : {"KLIENT", "JAEKLIENT", "HANKIJA", "KASUTA_TEIST_KEELT"})
                if (zq::db::Field& f = ds.fieldByName(QString::fromLatin1(name)); f.isNull())
                    f.setAsInteger(0);
        }
    }
    // Comes last because it can throw. The new PART_ID and the swapped statements are then still
    // in place: another attempt skips the block above and goes on with them, and a cancel puts the
    // statements back.
    quPartnerBeforePost(ds);
}

void TdmPartnerData::quPartnFinAfterPost(zq::db::DataSet& ds) {
    // The normal statements return before the linking, so an error from the procedure cannot leave
    // the insert in force for the next edited row.
    if (m_savedPartnFinUpdate) {
        m_quPartnFin->setUpdateSql(*m_savedPartnFinUpdate);
        m_savedPartnFinUpdate.reset();
    }
    // The number is above 0 only when a sub-account's row was posted; new and ordinary rows go
    // past without a link.
    if (m_pendingAllkontoNr > 0)
        linkPartnerAllkonto(ds);
    m_pendingAllkontoNr = 0;
    PendingKontoNr.clear();
}

void TdmPartnerData::linkPartnerAllkonto(zq::db::DataSet& ds) {
    // This is the number quPartnFinBeforePost gave the row. The link needs a partner that already
    // exists, which is why it is made after the post.
    const int partId = ds.fieldByName(QStringLiteral("PART_ID")).asInteger();
    zq::db::Query link(
        trBaasAndmed(),
        QStringLiteral("EXECUTE PROCEDURE LISA_PARANDA_PART_AK_SEOS(:PART_ID, 1, :ALLKONTO_NR)"));
    link.setParam(QStringLiteral("PART_ID"), partId);
    link.setParam(QStringLiteral("ALLKONTO_NR"), m_pendingAllkontoNr);
    link.execute();
}

void TdmPartnerData::quPartnFinAfterCancel(zq::db::DataSet&) {
    // Cancelling must undo the swap too; otherwise the next ordinary edit in the list would be
    // sent as an insert.
    if (m_savedPartnFinUpdate) {
        m_quPartnFin->setUpdateSql(*m_savedPartnFinUpdate);
        m_savedPartnFinUpdate.reset();
    }
    m_pendingAllkontoNr = 0;
    PendingKontoNr.clear();
}

// --- small field rules --------------------------------------------------------------

void TdmPartnerData::quPartnerKLIENTChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    zq::db::Field* jae = ds.findField(QStringLiteral("JAEKLIENT"));
    // JAEKLIENT may stand only together with KLIENT, so taking KLIENT from 1 to 0 takes JAEKLIENT
    // to 0 as well. The other handler reacts to values above 0, so the two do not set each other
    // off in a loop.
    if (jae && field.asInteger() == 0 && jae->asInteger() > 0)
        jae->setAsInteger(0);
}

void TdmPartnerData::quPartnerJAEKLIENTChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    zq::db::Field& klient = ds.fieldByName(QStringLiteral("KLIENT"));
    // The reverse direction: JAEKLIENT set to 1 while KLIENT is 0 makes KLIENT 1, and the handler
    // of KLIENT then finds nothing to clear.
    if (field.asInteger() > 0 && klient.asInteger() == 0)
        klient.setAsInteger(field.asInteger());
}

void TdmPartnerData::quPartnerPART_G_KOODChange(zq::db::Field& field) {
    zq::db::DataSet& ds = *field.dataSet();
    // The sub-code was chosen under the previous PART_G_KOOD, so it is dropped whenever that
    // changes and has to be chosen again.
    for (const char* name : {"PART_SUB_KOOD", "PART_SUB_NIMI"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->clear();
}

QString TdmPartnerData::GetRiskiKlassNimi(int klass) {
    switch (klass) {
    case 1:
        return QStringLiteral("Madal");
    case 2:
        return QStringLiteral("Mõõdukas");
    case 3:
        return QStringLiteral("Keskmine");
    case 4:
        return QStringLiteral("Kõrge");
    default:
        // A class outside 1 to 4 shows as its bare number, so an unexpected 5 stays visible as
        // "5".
        return QString::number(klass);
    }
}

void TdmPartnerData::OnRAHAPESU_RISKIKLASSGetText(zq::db::Field& field, QString& text, bool displayText) {
    if (field.isNull())
        text.clear();
    else
        text = displayText ? GetRiskiKlassNimi(field.asInteger()) : QString::number(field.asInteger());
}

void TdmPartnerData::quPartnerRAHAPESU_RISKIKLASSChange(zq::db::Field& field) {
    if (!m_dm.HasLepingIse())
        return;
    zq::db::DataSet& ds = *field.dataSet();
    zq::db::Field& klass = ds.fieldByName(QStringLiteral("RAHAPESU_RISKIKLASS"));
    zq::db::Field& klassKuup = ds.fieldByName(QStringLiteral("RISKIKLASSI_KUUPAEV"));
    zq::db::Field& kontrollitud = ds.fieldByName(QStringLiteral("ANDMED_KONTROLLITUD"));
    zq::db::Field& jargmine = ds.fieldByName(QStringLiteral("JARGMINE_KONTROLL"));
    // The addresses are compared to see whether the class itself was changed. A change to either
    // date skips this part, so a class date entered by hand is not overwritten with today.
    if (&field == &klass) {
        if (!klass.isNull() && klass.asInteger() >= 1) {
            // The class date has this same handler, so it is written only if it differs. A call
            // caused by that write goes straight to the calculation below.
            if (klassKuup.asDate() != QDate::currentDate())
                klassKuup.setAsDate(QDate::currentDate());
        } else if (!klassKuup.isNull()) {
            klassKuup.clear();
        }
    }
    // A next check is planned only if the class was set on or after the day the data were checked.
    // The time of day is cut off the check stamp, since otherwise a check made later on the same
    // day would seem to come after the class date.
    if (!klassKuup.isNull() && !kontrollitud.isNull() &&
        klassKuup.asDate() >= kontrollitud.asDateTime().date()) {
        // Classes below 4 get a year and class 4 half a year: with a check made today, class 3
        // gives today plus 12 months and class 4 today plus 6. addMonths falls back to the last
        // day of a shorter month.
        const int months = klass.asInteger() < 4 ? 12 : 6;
        setIfChanged(jargmine, kontrollitud.asDateTime().date().addMonths(months));
    } else if (!jargmine.isNull()) {
        // With a date missing, or a class older than the last check, any earlier planned date is
        // removed.
        jargmine.clear();
    }
}

// --- change history and web login ------------------------------------------------------

void TdmPartnerData::quPartHistBeforeOpen(zq::db::DataSet& ds) {
    const QStringList columns = QString::fromLatin1(kHistColumns).split(QLatin1Char(';'));
    QStringList current = columns;
    // The current row has no history number. Its null sorts first, which puts the partner as it is
    // now above the older rows, newest first. Everything else is a copy of the same column list,
    // so the two halves cannot drift apart.
    current[0] = QStringLiteral("CAST(NULL AS INTEGER)");
    // This handler is attached to m_quPartHist alone, which is a QueryDataSet, so the static cast
    // holds.
    auto& q = static_cast<zq::db::QueryDataSet&>(ds);
    const QString sql =
        QStringLiteral("select %1 from PART_HIST where PART_ID = :PART_ID union all select %2 "
                       "from PARTNER where PART_ID = :PART_ID order by 1 desc nulls first")
            .arg(columns.join(QStringLiteral(", ")), current.join(QStringLiteral(", ")));
    // The SQL is replaced only when it differs, and PART_ID is carried over by hand so that a
    // partner already chosen survives the change. Without one the parameter becomes 0.
    if (q.sql() != sql) {
        const QVariant partId =
            q.isParamSet(QStringLiteral("PART_ID")) ? q.param(QStringLiteral("PART_ID")) : 0;
        q.setSql(sql);
        q.setParam(QStringLiteral("PART_ID"), partId);
    }
}

bool TdmPartnerData::MakePartnerWebUid(zq::db::DataSet& ds) {
    // The procedure works from a PART_ID in the database, so a new partner is posted first. A row
    // being edited with an undetermined type is posted too, which lets checkPartnerPerson derive
    // the type or throw; outside editing an undetermined type is refused at once.
    if (ds.state() == zq::db::DataSetState::Insert) {
        ds.post();
    } else if (isikuTyyp(ds) == -1) {
        if (ds.state() == zq::db::DataSetState::Edit)
            ds.post();
        else
            throw EZQError(QStringLiteral("Partneri tüüp määramata"));
    }
    const int partId = ds.fieldByName(QStringLiteral("PART_ID")).asInteger();
    if (partId == 0)
        return false;
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    zq::db::Transaction& tr = q && q->transaction() ? *q->transaction() : trBaasAndmed();
    const QVariant uid =
        zq::db::selectValue(tr, QStringLiteral("select WEB_UID from  MAKE_WEB_UID(:PART_ID)"),
                            {{QStringLiteral("PART_ID"), partId}});
    // A null answer leaves both fields as they were, and the method still returns true, so the
    // result tells that the partner has a number, not that a new WEB_UID was given.
    if (!uid.isNull()) {
        // A post above ends the editing, so it is started again here. The new values are left
        // unposted, and saving them is up to the caller.
        if (!ds.isEditing())
            ds.edit();
        ds.fieldByName(QStringLiteral("WEB_UID")).setAsString(uid.toString());
        // The password hash is computed with the user id as one of its inputs, so a hash made for
        // the previous id would no longer match.
        ds.fieldByName(QStringLiteral("WEB_PW")).clear();
    }
    return true;
}

QString TdmPartnerData::MakeWebPwHash(const QString& userId, const QString& password) {
    TWebPwSalts salts;
    if (m_dm.isFirmaOpen()) {
        // The built-in salts serve as defaults for the two settings and are used unchanged when no
        // company is open. Changing either setting makes hashes stored earlier fail to match the
        // same password.
        salts.First = m_dm.settings().GetSetupParamStr(QStringLiteral("WEB_PW_SOOL_1"), QString(salts.First));
        salts.Second =
            m_dm.settings().GetSetupParamStr(QStringLiteral("WEB_PW_SOOL_2"), QString(salts.Second));
    }
    // The full qualification is needed because the member of the same name hides the free function
    // inside this class.
    return zq::partners::MakeWebPwHash(userId, password, salts);
}

QString TdmPartnerData::GetPartnerNimi(int partId, zq::db::Transaction& tr) {
    // The caller's transaction decides which state of the name is seen. A null result becomes an
    // empty string, so the caller cannot tell it from an empty name.
    return zq::db::selectValue(tr, QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = :P"),
                               {{QStringLiteral("P"), partId}})
        .toString();
}

} // namespace zq::partners
