/*
 * Builds the datasets for sub-accounts, name links, open entries and code lists, and attaches the
 * rules they follow. None is opened by this code: each gets its SQL and, where it may be edited,
 * an update statement, while hooks do the rest when it is opened or a record is added. The ledger
 * part ends by calling the code lists, and those end by calling the classifier copies, so one call
 * builds them all. Values that can differ between openings, such as the chart of accounts id, are
 * set in the hooks. Rules on the base's datasets are attached by a separate call.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

using namespace zq::util;
using zq::db::chainAfterOpen;
using zq::db::chainBeforeOpen;
using namespace zq::maindata;

namespace zq::ledger {

// The read datasets of sub-accounts, name links and open entries, the
// company's small code lists, the central statement descriptions, and the
// finance program's rules on datasets of the base.

namespace {

constexpr int kTrDefaultSlot = 0;     // the base's central short-read transaction
constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

using zq::db::tableUpdateSql;

// Customer sub-accounts whose posted rows leave a balance and that nobody
// linked: with the plug-in no outside code on a customer account, without
// it no link to an existing partner.
QString seostamataNimedSql(bool pluginLinks) {
    // The two forms look in different link tables. With the plug-in a link counts only if its
    // account is in group 1; without it a link counts only if its partner still exists, so a row
    // left behind by a deleted partner does not hide the sub-account.
    const QString unlinked =
        pluginLinks
            ? QStringLiteral("NOT EXISTS (SELECT 1 FROM IMP_AK_VAST I JOIN KONTOPLAAN KP2 ON KP2.KONTO_NR = "
                             "I.KONTO_NR AND KP2.AKG_ID = 1 WHERE I.ALLKONTO_NR = A.ALLKONTO_NR)")
            : QStringLiteral("NOT EXISTS (SELECT 1 FROM PART_AK_VAST V JOIN PARTNER P ON P.PART_ID = "
                             "V.PART_ID WHERE V.ALLKONTO_NR = A.ALLKONTO_NR AND V.AKG_ID = 1)");
    // A sum is NULL when a side has no amounts at all, and comparing with NULL by <> never holds,
    // so the one-sided cases are spelled out. Sums of 100 and 100 are left out, 100 and 40 are
    // listed, 100 and NULL are listed through the last condition, and NULL on both sides is left
    // out.
    return QStringLiteral(
               "SELECT A.ALLKONTO_NIMI, A.ALLKONTO_NR, SUM(KR.D_SUM) AS D_SUM, SUM(KR.K_SUM) AS K_SUM "
               "FROM ALLKONTOD A JOIN KONTOPLAAN KP1 ON KP1.KONTO_NR = A.KONTO_NR JOIN KANDE_READ KR ON "
               "KR.KONTO_NR = A.KONTO_NR AND KR.ALLKONTO_NR = A.ALLKONTO_NR WHERE KP1.AKG_ID = 1 AND "
               "KR.STATE = 0 AND %1 GROUP BY A.ALLKONTO_NIMI, A.ALLKONTO_NR HAVING SUM(KR.D_SUM) <> "
               "SUM(KR.K_SUM) OR (SUM(KR.D_SUM) IS NULL AND SUM(KR.K_SUM) IS NOT NULL) OR "
               "(SUM(KR.D_SUM) IS NOT NULL AND SUM(KR.K_SUM) IS NULL) ORDER BY A.ALLKONTO_NIMI")
        .arg(unlinked);
}

} // namespace

// The two sub-account lists are separate datasets over the same procedure, so each can stand on
// its own account. In the query for m_quHaigedAllkontod a NULL name counts as an empty one: number
// 100 named "A" on one account and "B" on another of the same group gives both rows, while NULL
// beside an empty name gives none.
void TdmZQMainData::createLedgerReadDatasets() {
    // The sub-accounts of an account, and the same list for choosing the
    // replacing sub-account beside it.
    for (TDataSetPtr* member : {&m_quAllkonto, &m_quAllkontoAsendamiseks})
        NewDataSet(
            *member, kTrBaasAndmedSlot,
            QStringLiteral("SELECT KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI FROM OTSI_ALLKONTO(:KONTO_NR, NULL, "
                           "NULL)"));
    // DISTINCT works on number and name together, so a number used on several accounts appears
    // once for each different name it has.
    NewDataSet(
        m_quAllkontoKontota, kTrBaasAndmedSlot,
        QStringLiteral("SELECT DISTINCT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD ORDER BY ALLKONTO_NR, "
                       "ALLKONTO_NIMI"));
    // A number of a group that stands for different names on its accounts:
    // every sub-account of such a number, so that the names stand together.
    NewDataSet(
        m_quHaigedAllkontod, kTrBaasAndmedSlot,
        QStringLiteral("SELECT K.AKG_ID, A.KONTO_NR, A.ALLKONTO_NR, A.ALLKONTO_NIMI FROM ALLKONTOD A "
                       "JOIN KONTOPLAAN K ON K.KONTO_NR = A.KONTO_NR WHERE K.AKG_ID <> 0 AND EXISTS "
                       "(SELECT 1 FROM ALLKONTOD B JOIN KONTOPLAAN L ON L.KONTO_NR = B.KONTO_NR "
                       "WHERE L.AKG_ID = K.AKG_ID AND L.AKG_ID <> 0 AND B.ALLKONTO_NR = A.ALLKONTO_NR AND "
                       "COALESCE(B.ALLKONTO_NIMI, '') <> COALESCE(A.ALLKONTO_NIMI, '')) "
                       "ORDER BY K.AKG_ID, A.ALLKONTO_NR, A.ALLKONTO_NIMI"));
    // Starts in the plug-in form; SetSeostamataNimedSql changes it.
    NewDataSet(m_quSeostamataNimed, kTrBaasAndmedSlot, seostamataNimedSql(true));
    NewDataSet(m_quNameLinkLookup, kTrBaasAndmedSlot,
               QStringLiteral("SELECT * FROM IMP_AK_VAST WHERE IMP_AK = :IMP_AK ORDER BY IMP_AK_VAST_ID"));
    // Unlike the lists around it this one can be written: its rows are the links that the plug-in
    // form of the unlinked names query looks for, so an edit here changes what that query returns
    // at its next opening.
    m_quNameLinkLookup->setUpdateSql(tableUpdateSql(
        QStringLiteral("IMP_AK_VAST"), QStringLiteral("IMP_AK_VAST_ID;KONTO_NR;ALLKONTO_NR;IMP_AK"),
        QStringLiteral("IMP_AK_VAST_ID")));
    m_quNameLinkLookup->setGeneratorField(
        {QStringLiteral("IMP_AK_VAST_ID"), QStringLiteral("IMP_AK_VAST_ID_GEN")});
    // Open entries: versions being made or edited, with their rows.
    NewDataSet(m_quAvaKanne, kTrBaasAndmedSlot,
               QStringLiteral(
                   "SELECT H.HEAD_ID, H.KANDE_NR, H.STATE, H.KANDE_KUUP, H.KANDE_SELGITUS, H.MADE_BY, "
                   "R.REA_ID, R.KONTO_NR, R.ALLKONTO_NR, R.D_SUM, R.K_SUM FROM KANDE_HEAD H LEFT JOIN "
                   "KANDE_READ R ON R.HEAD_ID = H.HEAD_ID WHERE H.STATE IN (3, 4, 5) ORDER BY H.KANDE_NR, "
                   "R.REA_ID"));
    // The handler is a method of this class, so the dataset must not be opened after the object is
    // gone.
    chainAfterOpen(*m_quAvaKanne, [this](zq::db::DataSet& ds) { quAvaKanneAfterOpen(ds); });

    createCodeListDatasets();
}

// Leaves the dataset closed, so the caller has to open it again to see names under the new rule.
// True looks for links in IMP_AK_VAST, false in PART_AK_VAST.
void TdmZQMainData::SetSeostamataNimedSql(bool pluginLinks) {
    m_quSeostamataNimed->close();
    m_quSeostamataNimed->setSql(seostamataNimedSql(pluginLinks));
}

// The company's small code lists and the central statement descriptions.
void TdmZQMainData::createCodeListDatasets() {
    // One row describes one list. The select reads every column of the table, but only those in
    // columns are written back, so a new editable column has to be added here. The key serves as
    // the sort order, as the key of the update statement and as the required field.
    const struct {
        TDataSetPtr* member;
        const char* table;
        const char* columns;
        const char* key;
    } lists[] = {
        {&m_quDokTypes, "DOK_TYYP", "DOK_TYYP_KOOD;DOK_TYYP_NIMI;TEKITAB_TASU;DOK_KLASS", "DOK_TYYP_KOOD"},
        {&m_quFRVKlass, "RV_KLASS", "RVK_ID;NIMI", "RVK_ID"},
        {&m_quKontoTyybid, "K_TYYP", "KT_KOOD;KT_NIMI", "KT_KOOD"},
        {&m_quKontoKlass, "K_KLASS", "KL_KOOD;KL_NIMI", "KL_KOOD"}};
    for (const auto& l : lists) {
        const QString key = QString::fromLatin1(l.key);
        zq::db::QueryDataSet* ds =
            NewDataSet(*l.member, kTrBaasAndmedSlot,
                       QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QString::fromLatin1(l.table), key));
        ds->setUpdateSql(tableUpdateSql(QString::fromLatin1(l.table), QString::fromLatin1(l.columns), key));
        // The key is captured by value because the handler runs at each later opening, when the
        // loop's variables no longer exist.
        chainAfterOpen(*ds, [key](zq::db::DataSet& d) {
            d.fieldByName(key).setRequired(true);
            // A single set of labels serves all four tables, so it also names fields that a given
            // list does not have.
            zq::db::setDisplayLabels(d, {{"DOK_TYYP_KOOD", "Kood"},
                                         {"DOK_TYYP_NIMI", "Nimetus"},
                                         {"TEKITAB_TASU", "Tekitab tasumise"},
                                         {"DOK_KLASS", "Dokumendi klass"},
                                         {"RVK_ID", "Kood"},
                                         {"NIMI", "Nimetus"},
                                         {"KT_KOOD", "Kood"},
                                         {"KT_NIMI", "Nimetus"},
                                         {"KL_KOOD", "Kood"},
                                         {"KL_NIMI", "Nimetus"}});
        });
    }

    // Writing is for administrators: the central database refuses the
    // others whatever the program offers.
    NewDataSet(
        m_quYldAru, kTrDefaultSlot,
        QStringLiteral("SELECT ARU_ID, ARU_NIMI, ARU_TIITEL, KPLAAN_ID FROM ARU_TIITEL WHERE KPLAAN_ID = "
                       ":KPLAAN_ID OR KPLAAN_ID IS NULL ORDER BY ARU_NIMI"));
    // The condition on KPLAAN_ID in the select lets through rows of the current chart and rows
    // with none, which are shared by all charts. KPLAAN_ID is among the written columns, so an
    // edit can turn one kind into the other.
    m_quYldAru->setUpdateSql(tableUpdateSql(QStringLiteral("ARU_TIITEL"),
                                            QStringLiteral("ARU_ID;ARU_NIMI;ARU_TIITEL;KPLAAN_ID"),
                                            QStringLiteral("ARU_ID")));
    m_quYldAru->setGeneratorField({QStringLiteral("ARU_ID"), QStringLiteral("GEN_ARU_TIITEL_ID")});
    // The chart id is taken anew at each opening, so a change of chart takes effect once the list
    // is reopened. The test on the parameter names lets the dataset also open with SQL that has no
    // :KPLAAN_ID.
    chainBeforeOpen(*m_quYldAru, [this](zq::db::DataSet& ds) {
        auto& q = static_cast<zq::db::QueryDataSet&>(ds);
        if (q.paramNames().contains(QStringLiteral("KPLAAN_ID")))
            q.setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
    });
    createClassifierCopyDatasets();
}

void TdmZQMainData::createClassifierCopyDatasets() {
    NewDataSet(
        m_quKMMaarad, kTrBaasAndmedSlot,
        QStringLiteral("SELECT M.*, S.VAT_SUBREGION_NAME FROM KM_MAARAD M LEFT JOIN VAT_SUBREGIONS S ON "
                       "S.VAT_SUBREGION_ID = M.VAT_SUBREGION_ID ORDER BY M.RIIGI_KOOD, M.KOOD"));
    // VAT_SUBREGION_NAME is absent because it comes from the joined table; what is stored is
    // VAT_SUBREGION_ID. With no refresh statement a posted row is not read again through this
    // update SQL.
    m_quKMMaarad->setUpdateSql(tableUpdateSql(QStringLiteral("KM_MAARAD"),
                                              QStringLiteral("KM_ID;KOOD;KM_NIMI;RIIGI_KOOD;KM_LIIK;MAAR;"
                                                             "KASUTUSEL_ALATES;KASUTUSEL_KUNI;VAT_CLASS;"
                                                             "VAT_SUBREGION_ID;KOMMENT"),
                                              QStringLiteral("KM_ID"), zq::db::RefreshStatement::None));
    m_quKMMaarad->setGeneratorField({QStringLiteral("KM_ID"), QStringLiteral("GEN_KM_MAARAD_ID")});
    // A new rate starts as kind 0 at 0 percent in the home country, so these three columns are not
    // NULL even if the user leaves them alone.
    m_quKMMaarad->onNewRecord = [](zq::db::DataSet& ds) {
        ds.setValue(QStringLiteral("KM_LIIK"), 0);
        ds.setValue(QStringLiteral("MAAR"), 0);
        ds.setValue(QStringLiteral("RIIGI_KOOD"), TdmMainData::GetKoduRiigiKood());
    };
    chainAfterOpen(*m_quKMMaarad, [this](zq::db::DataSet& ds) {
        zq::db::setDisplayLabels(ds, {{"KOOD", "Kood"},
                                      {"KM_NIMI", "Nimetus"},
                                      {"MAAR", "Määr %"},
                                      {"KM_LIIK", "Liik"},
                                      {"RIIGI_KOOD", "Riik"},
                                      {"VAT_SUBREGION_NAME", "Piirkond"},
                                      {"VAT_CLASS", "KM klass"},
                                      {"KOMMENT", "Selgitus"},
                                      {"KASUTUSEL_ALATES", "Kasutusel alates"},
                                      {"KASUTUSEL_KUNI", "Kasutusel kuni"},
                                      {"KASUTA_VAIKIMISI", "Vaikimisi"}});
        // The name belongs to VAT_SUBREGIONS, so it is shown here but kept out of writing.
        ds.fieldByName(QStringLiteral("VAT_SUBREGION_NAME")).setUpdatable(false);
        // Both fields are used without a null check, so the select must always return them; the
        // classifiers further down look for theirs with findField, because there the names differ
        // between tables.
        for (const char* f : {"KASUTUSEL_ALATES", "KASUTUSEL_KUNI"})
            bindDateField(ds.fieldByName(QString::fromLatin1(f)));
    });
    NewDataSet(m_quPVKlassFir, kTrBaasAndmedSlot, QStringLiteral("SELECT * FROM PV_KLASS ORDER BY PVK_KOOD"));
    zq::db::setDisplayLabelsOnOpen(*m_quPVKlassFir, {{"PVK_KOOD", "Kood"}, {"PVK_NIMI", "Nimetus"}});
    // No generator is set here or for CN8_KOOD below: the code itself is the key, so it has to be
    // given before a new row can be posted.
    m_quPVKlassFir->setUpdateSql(tableUpdateSql(
        QStringLiteral("PV_KLASS"), QStringLiteral("PVK_KOOD;PVK_NIMI"), QStringLiteral("PVK_KOOD")));
    NewDataSet(m_quCN8Koodid, kTrBaasAndmedSlot, QStringLiteral("SELECT * FROM CN8_KOOD ORDER BY CN8"));
    m_quCN8Koodid->setUpdateSql(tableUpdateSql(QStringLiteral("CN8_KOOD"),
                                               QStringLiteral("CN8;NIMI;ALATES_AASTA;KUNI_AASTA"),
                                               QStringLiteral("CN8")));
    // The state-accounting classifiers are read only, by code.
    const struct {
        // The code column is used only for the ordering, since these lists get no update
        // statement.
        TDataSetPtr* member;
        const char* table;
        const char* code;
    } classifiers[] = {{&m_quRRmtpAllikadFir, "R_ALLIKAD", "R_ALLIKAS_KOOD"},
                       {&m_quRRmtpRVKoodidFir, "R_RAHAVOO_KOODID", "R_RAHAVOO_KOOD"},
                       {&m_quRRmtpTegAladFir, "R_TEGEVUSALAD", "R_TEGEVUSALA_KOOD"},
                       {&m_quRRmtpTehPartneridFir, "R_TEH_PARTNERID", "R_TEH_PART_KOOD"}};
    // From its declaration to the end of the method this array hides the classifiers() method, so
    // a call to that method would have to stand above it.
    for (const auto& c : classifiers) {
        zq::db::QueryDataSet* ds =
            NewDataSet(*c.member, kTrBaasAndmedSlot,
                       QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                           .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.code)));
        ds->setReadOnly(true);
        // The lists select the validity under either name, or not at all.
        chainAfterOpen(*ds, [this](zq::db::DataSet& d) {
            zq::db::setDisplayLabels(d, {{"R_ALLIKAS_KOOD", "Kood"},
                                         {"R_ALLIKAS_NIMI", "Nimetus"},
                                         {"R_RAHAVOO_KOOD", "Kood"},
                                         {"R_RAHAVOO_NIMI", "Nimetus"},
                                         {"R_TEGEVUSALA_KOOD", "Kood"},
                                         {"R_TEGEVUSALA_NIMI", "Nimetus"},
                                         {"R_TEH_PART_KOOD", "Kood"},
                                         {"R_TEH_PART_NIMI", "Nimetus"},
                                         {"R_TEH_PART_REGNR", "Registrikood"},
                                         {"R_TEH_PART_ALATES", "Kehtiv alates"},
                                         {"R_TEH_PART_KUNI", "Kehtiv kuni"},
                                         {"KEHTIV_ALATES", "Kehtiv alates"},
                                         {"KEHTIV_KUNI", "Kehtiv kuni"}});
            // A table has validity columns under one pair of names, under the other or under
            // neither, so each name is looked up and a missing one is skipped.
            for (const char* f : {"KEHTIV_ALATES", "KEHTIV_KUNI", "R_TEH_PART_ALATES", "R_TEH_PART_KUNI"})
                if (zq::db::Field* field = d.findField(QString::fromLatin1(f)))
                    bindDateField(*field);
        });
    }
}

// The finance program's rules on datasets the base owns.
void TdmZQMainData::adjustBaseDatasets() {
    // Sets the parameter with no test for it, unlike the statement descriptions above, so the SQL
    // of this dataset has to keep its :KPLAAN_ID.
    chainBeforeOpen(classifiers().quArtKontKlassid(), [this](zq::db::DataSet& ds) {
        static_cast<zq::db::QueryDataSet&>(ds).setParam(QStringLiteral("KPLAAN_ID"), KPLAAN_ID());
    });
    // The legal forms are the central list's own: read only here.
    classifiers().quYhinguVormYld().setUpdateSql({});
    // Setting read only goes with the emptied update SQL just above: the first stops editing and
    // the second leaves no statement that could write, so both have to be undone together if the
    // list is ever to be edited here.
    classifiers().quYhinguVormYld().setReadOnly(true);
    chainAfterOpen(banks().quFirPangaKontod(), [this](zq::db::DataSet& ds) {
        zq::db::setDisplayLabels(ds, {{"PKONTO_ID", "ID"},
                                      {"PKONTO_NR", "Pangakonto nr (BBAN)"},
                                      {"IBAN", "IBAN"},
                                      {"PKONTO_NR_IMP", "Pangakonto nr impordil / otsingutes"},
                                      {"IBAN_IMP", "IBAN impordil"},
                                      {"PANGA_NIMI", "Pank"},
                                      {"PANGA_AADRESS", "Panga aadress"},
                                      {"BIC", "SWIFT/BIC"},
                                      {"PANGA_KOOD", "Panga kood"},
                                      {"RIIGI_KOOD", "Riik"},
                                      {"PK_LIIK_KOOD", "Konto liik"},
                                      {"PK_LIIK_NIMI", "Konto liigi nimetus"},
                                      {"LUBATUD_ARVEL", "Lubatud arvel"},
                                      {"KONTO_NR", "Rmtp konto nr"},
                                      {"ALLKONTO_NR", "Rmtp allkonto nr"},
                                      {"TRYKI_ARVEL", "Trüki arvel"},
                                      {"VAL_KOOD", "Kontovaluuta"},
                                      {"KOIK_VALUUTAD", "Kõik valuutad"},
                                      {"POHIKONTO", "On põhikonto"},
                                      {"LUBATUD_LEPINGUL", "Lubatud lepingul"},
                                      {"PKONTO_AKTIIVNE", "On aktiivne (kasutusel)"}});
        // Typed currency text is handed to OnSetInputTextCheck instead of going straight into the
        // field. The hook is attached at each opening, and a select without VAL_KOOD simply goes
        // without it.
        if (zq::db::Field* f = ds.findField(QStringLiteral("VAL_KOOD")))
            f->onSetText = [this](zq::db::Field& field, const QString& text) {
                OnSetInputTextCheck(field, text);
            };
    });
}

} // namespace zq::ledger
