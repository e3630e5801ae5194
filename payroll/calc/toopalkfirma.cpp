/*
 * Builds the open company's payroll module: it starts one no-wait transaction, registers the SQL
 * datasets that run on it, wires their events and undoes this in order at the end. The create
 * methods each describe a group of datasets by name, select, table, key and generator, and tie
 * details to their masters, so a master has to be registered before its detail. The event rules
 * attach to these datasets afterwards and the lists share the one transaction, which is why
 * changes are committed with retaining rather than by ending it. The remaining methods are small
 * reads on that transaction and the delayed refresh of the bank-account list.
 */
#include "payroll/calc/toopalkfirma.h"

#include "payroll/calc/palgalistifilter.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <QTimer>

namespace zq::payroll {

using zq::util::_;

TdmTooPalkFirma::TdmTooPalkFirma(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : TdmTooPalk(dmZQMainData, owner) {
    // Checked before anything of the module's own is made, because the next statement already asks
    // for the company database. A throw here means the destructor never runs, and at this point
    // there is neither a transaction nor a listener for it to undo.
    if (!dmZQMainData.isFirmaOpen())
        throw zq::util::EZQError(_("Firma ei ole avatud"));
    // Read committed lets a reopened list see what others have committed meanwhile. No-wait makes
    // a conflict with another user's uncommitted change fail at once instead of blocking the
    // program.
    m_trTooPalkFirma = std::make_unique<zq::db::Transaction>(
        dmZQMainData.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    // Both readers take the module's transaction by reference, so they can only be made once it
    // exists and must not be used after it is gone.
    m_isikuAndmed = std::make_unique<isikuandmed::TIsikuAndmed>(dmZQMainData, *m_trTooPalkFirma);
    m_maarad = std::make_unique<maarad::TPalgaMaarad>(dmZQMainData, *m_trTooPalkFirma);
    // The order of the create calls matters: createSuspensionDataSets links its details to
    // quTegelikPuhkus and quHaigusLehed, which createAbsenceAndTimeDataSets registers just before
    // it.
    createDataSets();
    createCardDataSets();
    createAbsenceAndTimeDataSets();
    createSuspensionDataSets();
    createSickBenefitDataSets();
    createEraldisedDataSets();
    // Takes the two history datasets, so it has to follow createCardDataSets, which registers
    // them.
    m_ajalugu =
        std::make_unique<ajalugu::TDokAjalugu>(quPalgaAkAjalugu(), quPalgaOrderiAjalugu(), m_lihtValik);
    // One call after the create methods gives the registered datasets their transaction; the
    // destructor takes it away again with a null pointer.
    bindTransaction(m_trTooPalkFirma.get());
    wireEvents();
    wirePeriodEvents();
    wireKirjeldused();
    // This part receives the whole module and works on its datasets, so it is made only when they
    // are registered and bound. The same holds for the provisions part below.
    m_peatumised = std::make_unique<peatumised::TPeatumised>(*this);
    wireSickBenefit();
    wireUuteRidadeVaikevaartused();
    m_eraldised = std::make_unique<eraldised::TPuhkusetasuEraldised>(*this);

    // A look-up table held in memory with no database table behind it, so it is filled here once
    // and needs no transaction.
    m_tamMakseSeisundLU = std::make_unique<zq::db::MemDataSet>();
    m_tamMakseSeisundLU->addField(QStringLiteral("ID"), zq::db::FieldType::Integer);
    m_tamMakseSeisundLU->addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 50);
    m_tamMakseSeisundLU->open();
    // The position in the array is the stored state number: index 1 becomes the row with ID 1,
    // "Makse töös". Reordering the texts would change the meaning of payment states already saved.
    const char* states[] = {"Pole makstud", "Makse töös", "Makse teostatud"};
    for (int id = 0; id < 3; ++id) {
        m_tamMakseSeisundLU->append();
        m_tamMakseSeisundLU->setValue(QStringLiteral("ID"), id);
        // The text holds letters outside ASCII, so it is decoded as UTF-8 before the translation
        // is looked up; a Latin-1 conversion would garble "töös" and miss the translation.
        m_tamMakseSeisundLU->setValue(QStringLiteral("NIMI"), _(QString::fromUtf8(states[id])));
        m_tamMakseSeisundLU->post();
    }
    // Registered last, so that a notification can only meet a fully built module. The returned
    // registration is kept as a member because dropping it is how the destructor stops listening.
    m_pangaKontod = MainData().banks().addFirPangaKontoKuulaja(this);
}

// A closed list needs nothing, since it reads current rows when it is next opened. An open one is
// reread from the event loop, not inside the notification itself.
void TdmTooPalkFirma::FirPangaKontodMuutusid() {
    if (!quFirPangaKontodLU().isActive())
        return;
    // We hear of the change when its row is posted; the saving list commits
    // after that, and only then can this module's own transaction read it.
    QTimer::singleShot(0, this, [this] {
        // The list is fetched and checked again because it may have been closed between the
        // notification and this call. With the module as the timer's context, Qt drops the call if
        // the module is destroyed first.
        zq::db::QueryDataSet& kontod = quFirPangaKontodLU();
        if (!kontod.isActive())
            return;
        // Closing and opening runs the select again. The row the user stood on is not restored
        // here.
        kontod.close();
        kontod.open();
    });
}

// The datasets leave the transaction before it goes.
TdmTooPalkFirma::~TdmTooPalkFirma() {
    // Listening ends first, so that no bank-account change can arrive while the datasets are being
    // taken down.
    m_pangaKontod = {};
    closeAll();
    // The kept statement was prepared on the module's transaction, so it is freed while that
    // transaction still exists.
    m_sqlGetAlusTasuLiikArv.reset();
    // The datasets belong to the base class, which is destroyed after this class's members, the
    // transaction among them. Without this call they would still point to a transaction that no
    // longer exists.
    bindTransaction(nullptr);
}

// Each description gives the name, the select, the table, the key, the generator and, where
// needed, the list of columns. The name must match the one its accessor in the header passes to
// dataSet(). The small lambda only converts literals and serves key and generator names as well as
// tables.
void TdmTooPalkFirma::createDataSets() {
    const auto table = [](const char* name) { return QString::fromLatin1(name); };
    // The newest period comes first; periods that start on the same day follow by their end, the
    // shorter one first.
    addDataSet({"quPalgaPerioodid",
                QStringLiteral("SELECT * FROM PALGA_PERIOODID ORDER BY P_PER_ALGUS DESC, P_PER_LOPP"),
                table("PALGA_PERIOODID"), table("P_PER_ID"), table("PALGA_PERIOODID_ID_GEN"),
                // The confirmation columns change only through PALGA_PER_KINNITA.
                table("P_PER_ID;P_PER_ALGUS;P_PER_LOPP;P_PER_NIMI")});
    // A constant can have several rows, one per start of validity. The order keeps the rows of one
    // constant together, oldest first.
    addDataSet({"quPalgaKonst",
                QStringLiteral("SELECT * FROM PALGA_KONST ORDER BY KONST_SYSNIMI, KEHTIV_ALATES"),
                table("PALGA_KONST"), table("PALGA_KONST_ID"), table("PALGA_KONST_ID_GEN")});
    zq::db::QueryDataSet& paketid =
        addDataSet({"quPalgaPaketid", QStringLiteral("SELECT * FROM PALGA_PAKETID ORDER BY PALGA_PAKETID_ID"),
                    table("PALGA_PAKETID"), table("PALGA_PAKETID_ID"), table("PALGA_PAKETID_ID_GEN")});
    // The parameter bears the name of the package's key column, so the formulas follow the current
    // package through the link below.
    zq::db::QueryDataSet& valemid =
        addDataSet({"quPalgaValemid",
                    QStringLiteral("SELECT * FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = :PALGA_PAKETID_ID "
                                   "ORDER BY PALGA_VALEMID_ID"),
                    table("PALGA_VALEMID"), table("PALGA_VALEMID_ID"), table("PALGA_VALEMID_ID_GEN")});
    linkDetail(valemid, paketid);
    // The unit's code is itself the key, so there is no generator and a new row needs its code
    // entered.
    addDataSet({"quTooteYhikud",
                QStringLiteral("SELECT * FROM TOOTE_YHIKUD ORDER BY TOOTE_YHIK_KOOD"),
                table("TOOTE_YHIKUD"),
                table("TOOTE_YHIK_KOOD"),
                {}});
    // The person by the register row, which every row has; the card version
    // by the card.
    addDataSet(
        {"quTehtudTooteid",
         QStringLiteral("SELECT TEHTUD_TOOTEID.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
                        "TY.TOOTE_YHIK_NIMI, PP.P_PER_ALGUS, PP.P_PER_LOPP FROM TEHTUD_TOOTEID "
                        "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = TEHTUD_TOOTEID.I_K_ID "
                        "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = TEHTUD_TOOTEID.ISIK_ID "
                        "LEFT JOIN TOOTE_YHIKUD TY ON TY.TOOTE_YHIK_KOOD = TEHTUD_TOOTEID.TOOTE_YHIK_KOOD "
                        "LEFT JOIN PALGA_PERIOODID PP ON PP.P_PER_ID = TEHTUD_TOOTEID.P_PER_ID "
                        "ORDER BY TEHTUD_TOOTEID.TT_ID"),
         table("TEHTUD_TOOTEID"), table("TT_ID"), table("TEHTUD_TOOTEID_ID_GEN")});
    // The same shape as the products done: the left joins keep a row whose card, unit or period is
    // not found, with the joined columns null. An inner join would make such rows vanish from the
    // list.
    addDataSet(
        {"quTehtudTooYhikuid",
         QStringLiteral("SELECT TEHTUD_TOOYHIKUID.*, FIV.KOGUNIMI AS ISIK_KOGUNIMI, FKP.I_K_VERSIOON, "
                        "TY.TOO_YHIK_NIMI, PP.P_PER_ALGUS, PP.P_PER_LOPP FROM TEHTUD_TOOYHIKUID "
                        "LEFT JOIN ISIKUTE_POHI FKP ON FKP.I_K_ID = TEHTUD_TOOYHIKUID.I_K_ID "
                        "LEFT JOIN ISIKUD_VIEW FIV ON FIV.ISIK_ID = TEHTUD_TOOYHIKUID.ISIK_ID "
                        "LEFT JOIN TOO_YHIKUD TY ON TY.TOO_YHIK_KOOD = TEHTUD_TOOYHIKUID.TOO_YHIK_KOOD "
                        "LEFT JOIN PALGA_PERIOODID PP ON PP.P_PER_ID = TEHTUD_TOOYHIKUID.P_PER_ID "
                        "ORDER BY TEHTUD_TOOYHIKUID.TTY_ID"),
         table("TEHTUD_TOOYHIKUID"), table("TTY_ID"), table("TEHTUD_TOOYHIKUID_ID_GEN")});
    addDataSet({"quIsiku_K_Klassid", QStringLiteral("SELECT * FROM I_K_KLASSID ORDER BY I_K_KLASS_NIMI"),
                table("I_K_KLASSID"), table("I_K_KLASS_ID"), table("GEN_I_K_KLASSID_ID")});
    // Person cards: every version of every person of the person register.
    addDataSet({"quIsikuKaardid",
                QStringLiteral("SELECT K.*, I.KOGUNIMI AS ISIK_KOGUNIMI, I.ISIKUKOOD FROM ISIKUTE_POHI K "
                               "JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
                               "ORDER BY I.KOGUNIMI, K.I_K_NR, K.I_K_VERSIOON"),
                {},
                table("I_K_ID"),
                {}});
}

// Calculation cards and payroll orders with their version histories.
void TdmTooPalkFirma::createCardDataSets() {
    // Converts the plain ASCII names below; it is used for keys as well as for tables.
    const auto table = [](const char* name) { return QString::fromLatin1(name); };
    // The two values are read together. Rows in EUR, EUR and null give EUR and 1; rows in EUR and
    // USD give USD and 2, where the code alone would hide the mixture; a card without rows gives
    // null and 0.
    const QString cardCurrencies = QStringLiteral(
        "(SELECT MAX(R.VAL_KOOD) FROM PALGA_AK_READ R WHERE R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID) "
        "AS VAL_KOOD_MAX, "
        "(SELECT COUNT(DISTINCT R.VAL_KOOD) FROM PALGA_AK_READ R "
        "WHERE R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID) AS VAL_KOOD_COUNT");
    // The list's table is not aliased: its filter conditions name it.
    QString listCurrencies = cardCurrencies;
    // Only the outer reference of the two subqueries changes, the inner R. columns do not match
    // the search text. Any other H. column added to the shared text needs its own replacement,
    // because this list has no alias H.
    listCurrencies.replace(QStringLiteral("H.PALGA_AK_HEAD_ID"),
                           QStringLiteral("PALGA_AK_HEAD.PALGA_AK_HEAD_ID"));
    // The period is joined strictly, so a card without its period row is not listed, while one
    // without a person card still is. No table or generator is named, as the rows come from
    // several tables.
    addDataSet(
        {"quPalgaArvestKaardid",
         // The card's own person-card version comes with its columns.
         QStringLiteral("SELECT PALGA_AK_HEAD.*, I.KOGUNIMI AS ISIK_KOGUNIMI, I.E_POST, "
                        "P.P_PER_ALGUS, P.P_PER_LOPP, (SELECT MIN(S.VAL_KOOD) FROM PALGA_AK_KOKKU S WHERE "
                        "S.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID) AS ARVESTATUD_VAL, ") +
             listCurrencies +
             QStringLiteral(
                 " FROM PALGA_AK_HEAD JOIN PALGA_PERIOODID P ON P.P_PER_ID = PALGA_AK_HEAD.P_PER_ID "
                 "LEFT JOIN ISIKUTE_POHI K ON K.I_K_ID = PALGA_AK_HEAD.I_K_ID "
                 "LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
                 "ORDER BY P.P_PER_ALGUS, PALGA_AK_HEAD.PALGA_AK_NR, PALGA_AK_HEAD.VERSIOON"),
         {},
         table("PALGA_AK_HEAD_ID"),
         {}});
    // Shows every version of one card number, newest first, deleted ones included, as nothing
    // filters on STATE. All joins are left joins, so a version stays visible even if its person
    // card or period cannot be found.
    addDataSet({"quPalgaAkAjalugu",
                QStringLiteral(
                    "SELECT H.PALGA_AK_HEAD_ID, H.P_PER_ID, H.I_K_ID, H.KORDUB_PERIOODIS, H.P_PER_ALGUS_ERI, "
                    "H.P_PER_LOPP_ERI, H.VERSIOON, H.STATE, H.MADE, H.MADE_BY, H.KINNITATUD, H.KINNITAJA, "
                    "H.DELETED, H.DELETED_BY, H.KANDE_HEAD_ID, I.KOGUNIMI AS ISIK_KOGUNIMI, "
                    "K.I_K_VERSIOON, P.P_PER_ALGUS, P.P_PER_LOPP, H.PALGA_AK_NR, H.LISAKAART, "
                    "H.MAKSTA_KUUP, (SELECT MIN(S.VAL_KOOD) FROM PALGA_AK_KOKKU S "
                    "WHERE S.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID) AS ARVESTATUD_VAL, ") +
                    cardCurrencies +
                    QStringLiteral(" FROM PALGA_AK_HEAD H LEFT JOIN ISIKUTE_POHI K ON K.I_K_ID = H.I_K_ID "
                                   "LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
                                   "LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID "
                                   "WHERE H.PALGA_AK_NR = :PALGA_AK_NR ORDER BY H.VERSIOON DESC"),
                {},
                table("PALGA_AK_HEAD_ID"),
                {}});

    // The list's table is not aliased: its filter conditions name it.
    const QString orderColumns = QStringLiteral(
        "PALGAORDERI_HEAD.PALGAORDERI_HEAD_ID, PALGAORDERI_HEAD.PALGAORDERI_NR, PALGAORDERI_HEAD.I_K_ID, "
        "I.KOGUNIMI AS ISIK_KOGUNIMI, K.I_K_VERSIOON, PALGAORDERI_HEAD.P_PER_ID, P.P_PER_ALGUS, "
        "P.P_PER_LOPP, "
        "PALGAORDERI_HEAD.TOOPAEVI_PERIOODIS, PALGAORDERI_HEAD.TOOPAEVI_ARVESTATUD, "
        "PALGAORDERI_HEAD.POHITASU_MAAR, PALGAORDERI_HEAD.TASUD_KOKKU, PALGAORDERI_HEAD.KINNIPEETUD_MAKSUD, "
        "PALGAORDERI_HEAD.KINNIPIDAMISED_KOKKU, PALGAORDERI_HEAD.VALJA_MAKSTA, "
        "PALGAORDERI_HEAD.MAKSUVABA_TULU, PALGAORDERI_HEAD.VAL_KOOD, PALGAORDERI_HEAD.DOK_KUUP, "
        "PALGAORDERI_HEAD.MAKSTA_KUUP, PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.MAKSE_SEISUND, "
        "PALGAORDERI_HEAD.MAKSE_YLEK_SULAS, PALGAORDERI_HEAD.VM_DOK_NIMI, PALGAORDERI_HEAD.VM_DOK_NR, "
        "PALGAORDERI_HEAD.VM_DOK_KUUP, PALGAORDERI_HEAD.KANDE_HEAD_ID, PALGAORDERI_HEAD.VERSIOON, "
        "PALGAORDERI_HEAD.STATE, PALGAORDERI_HEAD.MADE, PALGAORDERI_HEAD.MADE_BY, "
        "PALGAORDERI_HEAD.KINNITATUD, PALGAORDERI_HEAD.KINNITAJA, PALGAORDERI_HEAD.DELETED, "
        "PALGAORDERI_HEAD.DELETED_BY, I.E_POST "
        "FROM PALGAORDERI_HEAD LEFT JOIN ISIKUTE_POHI K ON K.I_K_ID = PALGAORDERI_HEAD.I_K_ID "
        "LEFT JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID LEFT JOIN PALGA_PERIOODID P ON "
        "P.P_PER_ID = PALGAORDERI_HEAD.P_PER_ID ");
    // The shared text already holds the joins and ends with a blank, so only the condition and
    // order are appended. Orders in other states than 0, 2 and 4 are left to the history below.
    addDataSet({"quPalgaOrderid",
                QStringLiteral("SELECT ") + orderColumns +
                    QStringLiteral("WHERE PALGAORDERI_HEAD.STATE IN (0, 2, 4) ORDER BY "
                                   "PALGAORDERI_HEAD.MAKSE_KUUP, PALGAORDERI_HEAD.PALGAORDERI_NR"),
                {},
                table("PALGAORDERI_HEAD_ID"),
                {}});
    // Uses the same columns as the order list, so a column added there appears in both. The number
    // alone selects the rows, whatever their state.
    addDataSet({"quPalgaOrderiAjalugu",
                QStringLiteral("SELECT ") + orderColumns +
                    QStringLiteral("WHERE PALGAORDERI_HEAD.PALGAORDERI_NR = :PALGAORDERI_NR ORDER BY "
                                   "PALGAORDERI_HEAD.VERSIOON DESC"),
                {},
                table("PALGAORDERI_HEAD_ID"),
                {}});
}

// Several selects come from shared functions that the absence and working-time lists extend here
// with their order. Key and generator names have to match the database letter for letter, as with
// the spelling TOOGRAFFIK_ID beside the table TOOGRAAFIK.
void TdmTooPalkFirma::createAbsenceAndTimeDataSets() {
    const auto table = [](const char* name) { return QString::fromLatin1(name); };
    addDataSet({"quTLPeatumised",
                tlPeatumisedSelect() + QStringLiteral(" ORDER BY TL_PEATUMISED.TL_PEAT_ALGUS"),
                table("TL_PEATUMISED"), table("TL_PEATUMINE_ID"), table("GEN_TL_PEATUMISED_ID")});
    // The key as second sort column gives planned vacations that start on the same day a stable
    // order.
    addDataSet({"quPuhkuseGraafik",
                puhkuseGraafikudSelect() +
                    QStringLiteral(" ORDER BY PUHKUSE_GRAAFIK.P_G_ALGUS, PUHKUSE_GRAAFIK.PUHKUSE_GRAAFIK_ID"),
                table("PUHKUSE_GRAAFIK"), table("PUHKUSE_GRAAFIK_ID"), table("GEN_PUHKUSE_GRAAFIK_ID")});
    addDataSet({"quTegelikPuhkus", QStringLiteral("SELECT * FROM TEGELIK_PUHKUS ORDER BY TP_ALGUS"),
                table("TEGELIK_PUHKUS"), table("TEG_PUHKUS_ID"), table("GEN_TEGELIK_PUHKUS_ID")});
    // The state is tested after the newest version is picked: with version 1 valid and version 2
    // in state 2 the card id is null, not that of version 1. For the person, state 0 wins over a
    // higher version: versions 3 in state 0 and 4 in state 1 give version 3.
    addDataSet(
        {"quHaigusLehed",
         // The card of the benefit while it exists: its newest version
         // unless that one is deleted. The person's current card and name
         // serve the list's person column.
         QStringLiteral("SELECT HAIGUSLEHED.*, L.NIMI AS HL_LIIK_NIMI, (SELECT FIRST 1 IIF(K.STATE = 2, "
                        "NULL, K.PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD K WHERE K.PALGA_AK_NR = "
                        "HAIGUSLEHED.HL_PALGA_AK_NR ORDER BY K.VERSIOON DESC) AS PALGA_AK_HEAD_ID, "
                        "(SELECT FIRST 1 P.I_K_ID FROM ISIKUTE_POHI P WHERE P.ISIK_ID = HAIGUSLEHED.ISIK_ID "
                        "ORDER BY IIF(P.STATE = 0, 0, 1), P.I_K_VERSIOON DESC) AS I_K_ID, "
                        "HLIV.KOGUNIMI AS ISIK_KOGUNIMI FROM HAIGUSLEHED "
                        "LEFT JOIN HAIGUSLEHE_LIIGID L ON L.KOOD = HAIGUSLEHED.HL_LIIK "
                        "LEFT JOIN ISIKUD_VIEW HLIV ON HLIV.ISIK_ID = HAIGUSLEHED.ISIK_ID "
                        "ORDER BY HAIGUSLEHED.HL_ALGUS"),
         table("HAIGUSLEHED"), table("HL_ID"), table("GEN_HAIGUSLEHED_ID")});
    addDataSet({"tamHaigusLeheLiigid",
                QStringLiteral("SELECT KOOD, NIMI FROM HAIGUSLEHE_LIIGID ORDER BY KOOD"),
                {},
                table("KOOD"),
                {}});
    // With the person's name and card version for the working-time list.
    addDataSet({"quTooAeg", tooAjadSelect() + QStringLiteral(" ORDER BY TOOAEG.TA_ALGUS"), table("TOOAEG"),
                table("TOOAEG_ID"), table("GEN_TOOAEG_ID")});
    // The overtime brought forward: what the person's totals of earlier
    // periods left neither paid nor cancelled.
    zq::db::QueryDataSet& kokku = addDataSet(
        {"quTooAegKokku",
         QStringLiteral(
             "SELECT T.*, K.ISIK_KOGUNIMI, IP.I_K_VERSIOON, K.TOOAEG_KASITSI, "
             "COALESCE((SELECT SUM(A.TA_YLE_TUNDE - A.TA_YLE_TUNDE_TASUDA - A.TA_YLE_T_TYHIST) "
             "FROM TOOAEG_KOKKU A JOIN PALGA_PERIOODID PA ON PA.P_PER_ID = A.P_PER_ID "
             "WHERE A.ISIK_ID = T.ISIK_ID AND PA.P_PER_LOPP < P.P_PER_ALGUS), 0) AS TA_YLE_TUNDE_ALG "
             "FROM TOOAEG_KOKKU T JOIN PALGA_PERIOODID P ON P.P_PER_ID = T.P_PER_ID "
             "LEFT JOIN ISIKUTE_POHI IP ON IP.I_K_ID = T.I_K_ID "
             "LEFT JOIN ISIKU_KAARDID K ON K.I_K_ID = IP.I_K_ID AND K.VERSIOON = IP.I_K_VERSIOON "
             "ORDER BY T.P_PER_ID, T.ISIK_ID"),
         table("TOOAEG_KOKKU"), table("TOOAEG_KOKKU_ID"), table("GEN_TOOAEG_KOKKU_ID")});
    // The select has no such column; the value must be filled by the calculation event, not read
    // or saved. The brought-forward sum above counts only periods that end before this one starts:
    // 10 hours of overtime with 4 paid and 1 cancelled bring 5 forward, and no earlier rows give
    // 0.
    zq::db::Field& jaak = kokku.addField(QStringLiteral("TA_YLE_TUNDE_JAAK"), zq::db::FieldType::Numeric, 0,
                                         zq::db::FieldKind::Calculated);
    jaak.setScale(4);
    // Sorted by person and then by start, so one person's shifts stand together in time order.
    zq::db::QueryDataSet& graafik = addDataSet(
        {"quTooGraafik",
         tooGraafikudSelect() + QStringLiteral(" ORDER BY TOOGRAAFIK.ISIK_ID, TOOGRAAFIK.TG_ALGUS"),
         table("TOOGRAAFIK"), table("TOOGRAFFIK_ID"), table("GEN_TOOGRAAFIK_ID")});
    zq::db::QueryDataSet& pausid = addDataSet(
        {"quTooGrPausid",
         QStringLiteral(
             "SELECT * FROM TOOGRAAFIKU_PAUSID WHERE TOOGRAFFIK_ID = :TOOGRAFFIK_ID ORDER BY TG_P_ALGUS, "
             "TG_P_LOPP"),
         table("TOOGRAAFIKU_PAUSID"), table("TG_PAUS_ID"), table("GEN_TOOGRAAFIKU_PAUSID_ID")});
    // The pauses shown are those of the current shift, whose key fills the parameter of the same
    // name.
    linkDetail(pausid, graafik);
    // The first of three levels: a description has rows and a row has pauses. Each level is
    // registered before the next one is linked to it.
    zq::db::QueryDataSet& kirjeldused = addDataSet(
        {"quTgKirjeldused", QStringLiteral("SELECT * FROM TOOGRAAFIKU_KIRJELDUS ORDER BY TG_KIRJELDUS_NIMI"),
         table("TOOGRAAFIKU_KIRJELDUS"), table("TG_KIRJELDUS_ID"), table("GEN_TOOGRAAFIKU_KIRJELDUS_ID")});
    zq::db::QueryDataSet& read = addDataSet(
        {"quTgkRead",
         QStringLiteral(
             "SELECT * FROM TG_KIRJELDUSE_READ WHERE TG_KIRJELDUS_ID = :TG_KIRJELDUS_ID ORDER BY TGK_REA_ID"),
         table("TG_KIRJELDUSE_READ"), table("TGK_REA_ID"), table("GEN_TG_KIRJELDUSE_READ_ID")});
    linkDetail(read, kirjeldused);
    zq::db::QueryDataSet& reaPaus = addDataSet(
        {"quTgkReaPaus",
         QStringLiteral(
             "SELECT * FROM TG_KIRJELDUSE_PAUSID WHERE TGK_REA_ID = :TGK_REA_ID ORDER BY PAUSI_ALGUS"),
         table("TG_KIRJELDUSE_PAUSID"), table("TGK_PAUS_ID"), table("GEN_TG_KIRJELDUSE_PAUSID_ID")});
    // The master here is the row, not the description, so moving to another description reaches
    // the pauses through its rows.
    linkDetail(reaPaus, read);
    // With the person's and the description's names for the assignments' list.
    addDataSet({"quIsikuTooGraafikud",
                isikuteTooGraafikudSelect() +
                    QStringLiteral(" ORDER BY ISIKU_TOOGRAAFIKUD.I_K_ID, ISIKU_TOOGRAAFIKUD.KEHTIV_ALATES, "
                                   "ISIKU_TOOGRAAFIKUD.KEHTIV_KUNI"),
                table("ISIKU_TOOGRAAFIKUD"), table("ISIKU_TG_ID"), table("GEN_ISIKU_TOOGRAAFIKUD_ID")});
}

// Commits everything pending on the shared transaction, not just the posted row, which is why the
// dataset argument is not used. Retaining keeps the transaction's context, so the open lists stay
// open; a plain commit would end it under them.
void TdmTooPalkFirma::SaveChangesAfterPost(zq::db::DataSet&) {
    if (m_trTooPalkFirma->isActive())
        m_trTooPalkFirma->commitRetaining();
}

// The datasets of absences and suspensions; their rules are the absences
// part's (peatumised::TPeatumised).
void TdmTooPalkFirma::createSuspensionDataSets() {
    const auto table = [](const char* name) { return QString::fromLatin1(name); };
    // A second dataset over the table of quTLPeatumised, limited to one actual vacation. The
    // column is TEGELIK_PUHKUS_ID, but the parameter must be called TEG_PUHKUS_ID, like the key of
    // the vacation that fills it.
    zq::db::QueryDataSet& tegPuhPeat =
        addDataSet({"quTegPuhTLPeat",
                    QStringLiteral("SELECT * FROM TL_PEATUMISED WHERE TEGELIK_PUHKUS_ID = :TEG_PUHKUS_ID"),
                    table("TL_PEATUMISED"), table("TL_PEATUMINE_ID"), table("GEN_TL_PEATUMISED_ID")});
    linkDetail(tegPuhPeat, quTegelikPuhkus());
    // The certificate's rows with the suspension each produced.
    zq::db::QueryDataSet& read = addDataSet(
        {"quHLRead",
         QStringLiteral("SELECT R.*, P.TL_PEATUMINE_ID, P.TL_PEAT_LIIK_KOOD FROM HAIGUSLEHE_READ R "
                        "LEFT JOIN TL_PEATUMISED P ON P.HL_RIDA_ID = R.HL_RIDA_ID "
                        "WHERE R.HL_ID = :HL_ID ORDER BY R.HL_RIDA_ALGUS, R.HL_RIDA_ID"),
         table("HAIGUSLEHE_READ"), table("HL_RIDA_ID"), table("GEN_HAIGUSLEHE_READ_ID")});
    linkDetail(read, quHaigusLehed());
    zq::db::QueryDataSet& reaPeat = addDataSet(
        {"quHLRidaTLPeatum", QStringLiteral("SELECT * FROM TL_PEATUMISED WHERE HL_RIDA_ID = :HL_RIDA_ID"),
         table("TL_PEATUMISED"), table("TL_PEATUMINE_ID"), table("GEN_TL_PEATUMISED_ID")});
    // Completes the chain from certificate to row to suspension, so the suspension shown is that
    // of the current certificate row.
    linkDetail(reaPeat, read);
    // No order is asked for, so callers must not rely on the sequence of the corrections.
    addDataSet(
        {"quVtpKorr",
         QStringLiteral("SELECT VTP_KORR.*, ISIKUTE_POHI.ISIK_KOGUNIMI, ISIKUTE_POHI.I_K_VERSIOON "
                        "FROM VTP_KORR LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = VTP_KORR.I_K_ID"),
         table("VTP_KORR"), table("VTP_KORR_ID"), table("GEN_VTP_KORR_ID")});
}

// The stored vacation-pay provisions and their rows; their rules are the
// provisions part's (eraldised::TPuhkusetasuEraldised).
void TdmTooPalkFirma::createEraldisedDataSets() {
    const auto name = [](const char* n) { return QString::fromLatin1(n); };
    // PUHK_KOMP_SUMMA_EP comes from the person's latest provision that ends before this one
    // starts: for a start on 1 March with earlier ends on 31 January and 28 February it is the
    // February one, and null when there is none. This relies on one provision per person and end
    // date, as the subquery may return a single row. The column list keeps the computed amounts
    // out of the saved columns.
    zq::db::QueryDataSet& head = addDataSet(
        {"quPuhkTasuErald",
         QStringLiteral(
             "SELECT PTE.PUHK_TASU_ERALD_ID, PTE.I_K_ID, IP.ISIK_KOGUNIMI, IP.I_K_VERSIOON, PTE.P_PER_ID, "
             "PTE.P_PER_ALGUS, PTE.P_PER_LOPP, PTE.PUHK_KOMP_PAEVI, PTE.PUHK_KOMP_SUMMA, PTE.VAL_KOOD, "
             "PTE.LAST_MOD, PTE.KANDE_HEAD_ID, PTE.PUHK_TASU_KOMP_ARVEST, PTE.PUHK_TASU_KOMP_MAKSTUD AS "
             "PUHK_RES_KASUT, (SELECT ESITUS_SUM(PTE.P_PER_ALGUS, E.VAL_KOOD, PTE.VAL_KOOD, "
             "E.PUHK_KOMP_SUMMA) "
             "FROM PUHK_TASU_ERALD E WHERE E.I_K_ID = PTE.I_K_ID AND E.P_PER_LOPP = (SELECT "
             "MAX(E2.P_PER_LOPP) "
             "FROM PUHK_TASU_ERALD E2 WHERE E2.I_K_ID = PTE.I_K_ID AND E2.P_PER_LOPP < PTE.P_PER_ALGUS)) AS "
             "PUHK_KOMP_SUMMA_EP FROM PUHK_TASU_ERALD PTE LEFT JOIN ISIKUTE_POHI IP ON IP.I_K_ID = "
             "PTE.I_K_ID "
             "ORDER BY  PTE.P_PER_LOPP, PTE.I_K_ID"),
         name("PUHK_TASU_ERALD"), name("PUHK_TASU_ERALD_ID"), name("GEN_PUHK_TASU_ERALD_ID"),
         QStringLiteral("PUHK_TASU_ERALD_ID;I_K_ID;P_PER_ID;PUHK_KOMP_PAEVI;VAL_KOOD;KANDE_HEAD_ID")});
    // Calculated in the program; the select supplies only its counterpart PUHK_RES_KASUT.
    head.addField(name("PUHK_RES_ARVEST"), zq::db::FieldType::Double, 0, zq::db::FieldKind::Calculated);
    // A changed row changes what the database computes for the provision:
    // the refresh reads those columns too (the statements are made again at
    // every open).
    zq::db::chainAfterOpen(head, [](zq::db::DataSet& d) {
        // The handler is attached to this one dataset, which is a QueryDataSet, so the cast from
        // the event's base type holds.
        auto& q = static_cast<zq::db::QueryDataSet&>(d);
        // Works on a copy of the current statements and replaces the refresh alone, so the others
        // go back unchanged.
        zq::db::UpdateSql laused = q.updateSql();
        // The aliases must equal those of the main select, otherwise PUHK_RES_KASUT would not find
        // its field. Names and the previous provision's amount are not read again here.
        laused.refreshSql = QStringLiteral(
            "SELECT PTE.PUHK_TASU_ERALD_ID, PTE.I_K_ID, PTE.P_PER_ID, PTE.PUHK_KOMP_PAEVI, PTE.VAL_KOOD, "
            "PTE.KANDE_HEAD_ID, PTE.LAST_MOD, PTE.PUHK_KOMP_SUMMA, PTE.PUHK_TASU_KOMP_ARVEST, "
            "PTE.PUHK_TASU_KOMP_MAKSTUD AS PUHK_RES_KASUT FROM PUHK_TASU_ERALD PTE WHERE "
            "PTE.PUHK_TASU_ERALD_ID = :PUHK_TASU_ERALD_ID");
        q.setUpdateSql(laused);
    });

    // Each suffix adds three columns, twelve in all: KULUKONTO gives S.TTLS_KULUKONTO for the
    // row's pay type, PT_KULUKONTO for its vacation pay type and PK_KULUKONTO for its compensation
    // pay type. Every piece starts with a comma because it continues a column list.
    QString kontod;
    for (const char* k : {"KULUKONTO", "VOLAKONTO", "VOLAKONTO_TM_V", "VOLAKONTO_SMD_V"})
        kontod += QStringLiteral(", S.TTLS_%1, PT.TTLS_%1 AS PT_%1, PK.TTLS_%1 AS PK_%1")
                      .arg(QString::fromLatin1(k));
    // The previous amount sums the earlier provision's rows with the same pay type, object,
    // project and contract. COALESCE makes a null equal to an empty code or 0, since null never
    // equals null in SQL and rows without a project would find no match. Grouping by currency lets
    // the sum stand beside the currency code, and without matching rows the value is null.
    zq::db::QueryDataSet& read = addDataSet(
        {"quPuhkTasuEraldRead",
         QStringLiteral("SELECT R.*, S.TOOTASU_LIIGID_NIMI, S.TOOTASU_LIIGID_PSEAD_KOOD, "
                        "S.TOOTASU_LIIGID_TSD_KOOD, S.PUHKUSE_TASULIIK, S.PUHKUSEKOMP_TASULIIK") +
             kontod +
             QStringLiteral(
                 ", (SELECT ESITUS_SUM(H.P_PER_ALGUS, EH.VAL_KOOD, H.VAL_KOOD, SUM(ER.PUHK_KOMP_SUMMA)) FROM "
                 "PUHK_TASU_ERALD EH JOIN PUHK_TASU_ERALD_R ER ON ER.PUHK_TASU_ERALD_ID = "
                 "EH.PUHK_TASU_ERALD_ID "
                 "WHERE EH.I_K_ID = H.I_K_ID AND EH.P_PER_LOPP = (SELECT MAX(E2.P_PER_LOPP) FROM "
                 "PUHK_TASU_ERALD "
                 "E2 WHERE E2.I_K_ID = H.I_K_ID AND E2.P_PER_LOPP < H.P_PER_ALGUS) AND "
                 "ER.TOOTASU_LIIGID_KOOD = "
                 "R.TOOTASU_LIIGID_KOOD AND COALESCE(ER.OBJKL_KOOD, '') = COALESCE(R.OBJKL_KOOD, '') AND "
                 "COALESCE(ER.PROJEKT_ID, 0) = COALESCE(R.PROJEKT_ID, 0) AND COALESCE(ER.LEPING_ID, 0) = "
                 "COALESCE(R.LEPING_ID, 0) GROUP BY EH.VAL_KOOD) AS PUHK_KOMP_SUMMA_EP "
                 "FROM PUHK_TASU_ERALD_R R JOIN PUHK_TASU_ERALD H ON H.PUHK_TASU_ERALD_ID = "
                 "R.PUHK_TASU_ERALD_ID "
                 "LEFT JOIN TOOTASU_LIIGID_SISE S ON S.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD "
                 "LEFT JOIN TOOTASU_LIIGID_SISE PT ON PT.TOOTASU_LIIGID_KOOD = S.PUHKUSE_TASULIIK "
                 "LEFT JOIN TOOTASU_LIIGID_SISE PK ON PK.TOOTASU_LIIGID_KOOD = S.PUHKUSEKOMP_TASULIIK "
                 "WHERE R.PUHK_TASU_ERALD_ID = :PUHK_TASU_ERALD_ID ORDER BY R.TOOTASU_LIIGID_KOOD, "
                 "R.PUHK_TASU_ERALD_R_ID"),
         name("PUHK_TASU_ERALD_R"), name("PUHK_TASU_ERALD_R_ID"), name("GEN_PUHK_TASU_ERALD_R_ID"),
         QStringLiteral("PUHK_TASU_ERALD_R_ID;PUHK_TASU_ERALD_ID;TOOTASU_LIIGID_KOOD;PUHK_KOMP_SUMMA;"
                        "PUHK_TASU_MAKSTUD;PUHK_KOMP_MAKSTUD;PUHK_TASU_ARVEST;PUHK_KOMP_ARVEST;OBJKL_KOOD;"
                        "OBJKL_KOOD_2;OBJKL_KOOD_3;PROJEKT_ID;LEPING_ID")});
    // Unlike the head, a row gets both values by calculation, as its select has neither column.
    read.addField(name("PUHK_RES_ARVEST"), zq::db::FieldType::Double, 0, zq::db::FieldKind::Calculated);
    read.addField(name("PUHK_RES_KASUT"), zq::db::FieldType::Double, 0, zq::db::FieldKind::Calculated);
    linkDetail(read, head);
}

int TdmTooPalkFirma::JurKood() const {
    return zq::maindata::TdmMainData::RiigiJurKood(MainData().GetFirmaRegulRiigiKood());
}

// Both a null date and an impossible one count as invalid and fall back to today.
QString TdmTooPalkFirma::GetBaasValuuta(const QDate& date) const {
    return zq::maindata::TCurrency::GetBaasValuuta(date.isValid() ? date : QDate::currentDate());
}

// One statement is prepared at the first call and kept for the later ones. A pay type that names
// the code in two of the three columns still counts once, because the conditions are joined with
// OR. A caller has to check for the answer 1 before using basePayType, which is left as it was for
// 0 or several.
int TdmTooPalkFirma::LeiaAlustasuLiik(const QString& tasuLiik, QString* basePayType) {
    if (!m_sqlGetAlusTasuLiikArv) {
        m_sqlGetAlusTasuLiikArv = std::make_unique<zq::db::Query>(
            *m_trTooPalkFirma,
            QStringLiteral(
                "SELECT COUNT(TOOTASU_LIIGID_KOOD), MAX(TOOTASU_LIIGID_KOOD) FROM TOOTASU_LIIGID_SISE "
                "WHERE PUHKUSE_TASULIIK = :TOOTASU_LIIGID_KOOD OR PUHKUSEKOMP_TASULIIK = "
                ":TOOTASU_LIIGID_KOOD OR HAIGUSHYV_TASULIIK = :TOOTASU_LIIGID_KOOD"));
    }
    // The one parameter fills all three places of its name. An aggregate without grouping returns
    // exactly one row even when nothing matches, so the values are read without a test for a row.
    zq::db::Query& q = *m_sqlGetAlusTasuLiikArv;
    q.setParam(QStringLiteral("TOOTASU_LIIGID_KOOD"), tasuLiik);
    q.execute();
    const int count = q.value(0).toInt();
    // With a single match the maximum is that very code. With codes A and B the maximum would be
    // B, an arbitrary choice, so the answer is then just 2.
    if (count == 1 && basePayType)
        *basePayType = q.value(1).toString().trimmed();
    // Closed so that the kept statement can be executed again with another code; the values have
    // been taken out before.
    q.close();
    return count;
}

// Prepares a statement of its own for each call, so it suits single reads rather than loops.
// Values stand in the order of the select's columns, and callers pick them by position: changing
// the column order in the SQL changes their meaning. No rows give an empty vector.
std::vector<QVariantList> TdmTooPalkFirma::loeRead(const QString& sql, const QVariantMap& params) {
    zq::db::Transaction& tr = GetTransaction();
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    std::vector<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.fieldCount(); ++i)
            r << q.value(i);
        out.push_back(std::move(r));
    }
    // Only the statement is closed. Committing here would also commit the pending work of the
    // module's lists, which share the transaction.
    q.close();
    return out;
}

} // namespace zq::payroll
