/*
 * Creates the datasets of the classifier lists, with their captions, required fields and update
 * statements, and turns codes into names for other code. The datasets are made in the constructor
 * through the newDataSet callback, which ties each one to a transaction slot and a select;
 * captions and field rules are applied when a list opens. The name look-ups don't use these
 * datasets. They read code and name pairs straight from the main database and keep them in a cache
 * keyed by the SQL text.
 */
#include "core/maindata/classifiers.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

using zq::db::tableUpdateSql;

TClassifiers::TClassifiers(TdmMainData& dm, const TNewDataSet& newDataSet)
    : m_dm(dm) {
    // The order matters: createGeneralDatasets calls labelLists, which also dereferences three
    // lists made by createChartDatasets. With the first two calls swapped those pointers would
    // still be null.
    createChartDatasets(newDataSet);
    createGeneralDatasets(newDataSet);
    createPersonDatasets(newDataSet);
}

// QueryDataSet and DataSource are complete types here, as deleting them through unique_ptr
// requires.
TClassifiers::~TClassifiers() = default;

// None of these lists can be opened usefully before the caller has set KPLAAN_ID, since each
// select is limited to one chart of accounts. They get no update statements here, unlike several
// of the lists made further down.
void TClassifiers::createChartDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Chart-dependent lists (parameter KPLAAN_ID).
    newDataSet(
        m_quProbleemiKontod, kTrDefault,
        QStringLiteral("SELECT * FROM PROBLEEMI_KONTOD WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY KONTO_NR"));
    // Selects from a stored procedure and not a table, so it needs KONTO as well as KPLAAN_ID. It
    // returns just account numbers.
    newDataSet(m_quSeotudKontod, kTrDefault,
               QStringLiteral("SELECT KONTO_NR FROM VALI_SOLTUVAD_KONTOD(:KONTO, :KPLAAN_ID)"));
    newDataSet(m_quArtKontKlassid, kTrDefault,
               QStringLiteral(
                   "SELECT * FROM ART_KONT_KLASSID WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY ART_KONT_KLASS_ID"));
    newDataSet(
        m_dsYldOmaKapitKl, kTrDefault,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI, DEFAULT_IN, KPLAAN_ID FROM OMAKAPIT_KLASS "
                       "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY OMAKAPIT_KOOD"));
    newDataSet(m_dsPVKlassYld, kTrDefault,
               QStringLiteral("SELECT PVK_KOOD, PVK_NIMI, KPLAAN_ID, DEFAULT_IN FROM PV_KLASS "
                              "WHERE KPLAAN_ID = :KPLAAN_ID ORDER BY PVK_KOOD"));
}

// The captions of the classifier lists the pick lists show.
void TClassifiers::labelLists() {
    using zq::db::setDisplayLabelsOnOpen;
    // Each dataset named in this method is dereferenced at once, though the captions take effect
    // at open. A list added here must therefore be created before labelLists is called.
    setDisplayLabelsOnOpen(*m_dsYldOmaKapitKl, {{"OMAKAPIT_KOOD", "Kood"},
                                                {"OMAKAPIT_NIMI", "Nimetus"},
                                                {"DEFAULT_IN", "Vaikimisi"},
                                                {"KPLAAN_ID", "Kontoplaan"}});
    setDisplayLabelsOnOpen(*m_dsPVKlassYld, {{"PVK_KOOD", "Kood"},
                                             {"PVK_NIMI", "Nimetus"},
                                             {"DEFAULT_IN", "Vaikimisi"},
                                             {"KPLAAN_ID", "Kontoplaan"}});
    setDisplayLabelsOnOpen(*m_quTorTootamLiigid,
                           {{"TOR_TOOT_LIIK_ID", "Kood"}, {"TOR_TOOT_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quIntraStatTehLiik,
                           {{"ISTAT_TEH_LIIK_KOOD", "Kood"}, {"ISTAT_TEH_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quIncoterms, {{"INCOTERM_KOOD", "Kood"},
                                            {"INCOTERM_NIMI", "Nimetus"},
                                            {"INCOTERM_NIMI_2", "Nimetus 2"},
                                            {"INCOTERM_KOHT", "Koht"}});
    setDisplayLabelsOnOpen(*m_quTranspordiLiigid,
                           {{"TRANSP_LIIK_ID", "Kood"}, {"TRANSP_LIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(
        *m_quArtKnYhikud,
        {{"KN_YHIK_KOOD", "Kood"}, {"KN_MOOTYHIK", "Mõõtühik"}, {"KN_YHIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(*m_quSeotuseLiigid, {{"SEOTUSELIIK_ID", "Kood"}, {"SEOTUSELIIK_NIMI", "Nimetus"}});
    setDisplayLabelsOnOpen(
        *m_quYhinguVormYld,
        {{"YHINGU_VORM_KOOD", "Kood"}, {"YHINGU_VORM_NIMI", "Nimetus"}, {"LYHEND", "Lühend"}});
    // This list is read with SELECT *, so the captions go by column name and don't depend on the
    // order of the table's columns.
    setDisplayLabelsOnOpen(*m_quArtKontKlassid,
                           {{"ART_KONT_KLASS_ID", "Kood"},
                            {"KPLAAN_ID", "Kontoplaan"},
                            {"ART_KONT_KLASS_NIMI", "Nimetus"},
                            {"ART_KULUKONTO", "Kulukonto"},
                            {"ART_LAOKONTO", "Laokonto"},
                            {"ART_TULUKONTO", "Tulukonto"},
                            {"ART_TULUKONTO_EKSP", "Tulukonto eksport"},
                            {"ART_TULUKONTO_EL", "Tulukonto EL"},
                            {"ART_TULUKONTO_EIKMKR", "Tulukonto EL mitte-KMKR"},
                            {"VAIKIMISI_LADUSTATUD", "Vaikimisi laos arvestatavale"},
                            {"VAIKIMISI_MITTELADUST", "Vaikimisi laos mittearvestatavale"}});
}

void TClassifiers::createGeneralDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // The procedure is called once for each row with that row's code. LEFT JOIN with the always
    // true condition 1 = 1 keeps a code for which the procedure returns no row; its PATH_NAME is
    // then null.
    newDataSet(
        m_quEmtakid, kTrMaksustamine,
        QStringLiteral("SELECT E.*, P.PATH_NAME FROM EMTAKID E "
                       "LEFT JOIN GET_EMTAK_PATH_NAME(E.EMTAK_KOOD) P ON 1 = 1 ORDER BY E.EMTAK_KOOD"));
    newDataSet(
        m_quYldRiigid, kTrMaksustamine,
        QStringLiteral(
            "SELECT RIIGI_KOOD, RIIGI_NIMI, RIIGI_NIMI_ENG, ON_EU, ON_SEPA, ON_IBAN, RIIGI_ISO_KOOD_3, "
            "RIIGI_ISO_NUMBER_3 FROM RIIGID ORDER BY RIIGI_KOOD"));
    // The columns of the first list are the ones written and RIIGI_KOOD is the key. A column added
    // to the select above must be added here as well if it is to be saved.
    m_quYldRiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("RIIGID"),
                       QStringLiteral("RIIGI_KOOD;RIIGI_NIMI;RIIGI_NIMI_ENG;ON_EU;ON_SEPA;ON_IBAN;"
                                      "RIIGI_ISO_KOOD_3;RIIGI_ISO_NUMBER_3"),
                       QStringLiteral("RIIGI_KOOD")));
    setupAfterOpen(*m_quYldRiigid, [this](zq::db::DataSet& d) {
        zq::db::setDisplayLabels(d, {{"RIIGI_KOOD", "Kood"},
                                     {"RIIGI_NIMI", "Nimi"},
                                     {"RIIGI_NIMI_ENG", "Nimi inglise keeles"},
                                     {"ON_EU", "EL"},
                                     {"ON_SEPA", "SEPA"},
                                     {"ON_IBAN", "IBAN"},
                                     {"RIIGI_ISO_KOOD_3", "ISO kood"},
                                     {"RIIGI_ISO_NUMBER_3", "ISO number"}});
        // Code and name have to be filled in a country row; the other columns, the flags included,
        // may stay empty as far as this list is concerned.
        requireFields(d, {"RIIGI_KOOD", "RIIGI_NIMI"});
        // The three flags are stored as numbers, so each is bound through the main data module's
        // shared handling for such fields. A flag missing from the select is skipped.
        for (const char* flag : {"ON_EU", "ON_SEPA", "ON_IBAN"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(flag)))
                m_dm.bindBoolJahEi(*f);
    });

    // Pairs the address of a member pointer with its select. The address is needed because the
    // members are still null here and newDataSet fills them in the loop below.
    struct Simple {
        std::unique_ptr<zq::db::QueryDataSet>* member;
        const char* sql;
    };
    // These lists differ only in their select: all run on kTrDefault, take no parameters and get
    // no update statements. A further list of that sort needs one line here, and one in labelLists
    // if it is to have captions.
    const Simple simple[] = {
        {&m_quTorTootamLiigid,
         "SELECT TOR_TOOT_LIIK_ID, TOR_TOOT_LIIK_NIMI FROM TOR_TOOT_LIIGID ORDER BY TOR_TOOT_LIIK_ID"},
        {&m_quIntraStatTehLiik, "SELECT * FROM ISTAT_TEH_LIIK ORDER BY ISTAT_TEH_LIIK_KOOD"},
        {&m_quIncoterms, "SELECT * FROM INCOTERMS ORDER BY INCOTERM_KOOD"},
        {&m_quTranspordiLiigid, "SELECT * FROM TRANSPORDI_LIIK ORDER BY TRANSP_LIIK_ID"},
        {&m_quArtKnYhikud, "SELECT * FROM ART_KN_YHIKUD ORDER BY KN_YHIK_KOOD"},
        {&m_quSeotuseLiigid, "SELECT * FROM SEOTUSELIIGID ORDER BY SEOTUSELIIK_ID"},
        {&m_quYhinguVormYld, "SELECT * FROM YHINGU_VORM ORDER BY YHINGU_VORM_KOOD"},
        {&m_quKmdAruTyyp, "SELECT * FROM KMD_ARU_TYYP ORDER BY KMD_ARU_TYYP_ID"},
        {&m_quSelDefKMMaar, "SELECT * FROM KM_MAARAD WHERE DEFAULT_IN = 1 ORDER BY RIIGI_KOOD, KOOD"},
    };
    for (const Simple& s : simple)
        newDataSet(*s.member, kTrDefault, QString::fromLatin1(s.sql));
    // Can't come before the loop, which creates most of the lists it labels. The list of account
    // kinds below is not among them and sets its own captions.
    labelLists();

    newDataSet(m_quPKontoLiigidYld, kTrDefault,
               QStringLiteral("SELECT PK_LIIK_KOOD, PK_LIIK_NIMI, LUBATUD_ARVEL, "
                              "PK_LIIK_NIMI_ENG FROM PANGAKONTO_LIIK ORDER BY PK_LIIK_KOOD"));
    m_quPKontoLiigidYld->setUpdateSql(
        tableUpdateSql(QStringLiteral("PANGAKONTO_LIIK"),
                       QStringLiteral("PK_LIIK_KOOD;PK_LIIK_NIMI;LUBATUD_ARVEL;PK_LIIK_NIMI_ENG"),
                       QStringLiteral("PK_LIIK_KOOD")));
    // A new account kind may be used on invoices unless the user says otherwise. The value has an
    // effect in TBanks: when an account of a kind with LUBATUD_ARVEL 0 is posted, its TRYKI_ARVEL
    // is set to 0.
    m_quPKontoLiigidYld->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("LUBATUD_ARVEL"), 1);
    };
    setupAfterOpen(*m_quPKontoLiigidYld, [this](zq::db::DataSet& d) {
        // The captions are translated inside the handler, so the translation is looked up at each
        // open and not once at construction. The last argument marks code and name as required.
        setFieldCaption(d, "PK_LIIK_KOOD", _("Kood"), true);
        setFieldCaption(d, "PK_LIIK_NIMI", _("Nimetus"), true);
        setFieldCaption(d, "LUBATUD_ARVEL", _("Lubatud arvel"));
        setFieldCaption(d, "PK_LIIK_NIMI_ENG", _("Nimetus_English"));
        if (zq::db::Field* f = d.findField(QStringLiteral("LUBATUD_ARVEL")))
            m_dm.bindBoolJahEi(*f);
    });
    // The source takes a bare pointer to the dataset, so the dataset has to exist by now and must
    // not be replaced while the source is in use.
    m_dsPKontoLiigidYld = std::make_unique<zq::db::DataSource>(m_quPKontoLiigidYld.get());
}

// Besides the person lists this also makes the CN8 codes and the authorities. Those run on
// kTrDefault, while the person lists use the kTrIsikuDok and kTrIsikuKlassif slots.
void TClassifiers::createPersonDatasets(const TNewDataSet& newDataSet) {
    using zq::db::DataSource;
    using zq::db::GeneratorApply;
    // Person classifiers.
    newDataSet(
        m_quIsikuDokLiigid, kTrIsikuDok,
        QStringLiteral("SELECT ISIK_DOK_KOOD, ISIK_DOK_NIMI FROM ISIK_DOK_LIIGID ORDER BY ISIK_DOK_KOOD"));
    m_quIsikuDokLiigid->setUpdateSql(tableUpdateSql(QStringLiteral("ISIK_DOK_LIIGID"),
                                                    QStringLiteral("ISIK_DOK_KOOD;ISIK_DOK_NIMI"),
                                                    QStringLiteral("ISIK_DOK_KOOD")));
    setupAfterOpen(*m_quIsikuDokLiigid, [](zq::db::DataSet& d) {
        requireFields(d, {"ISIK_DOK_KOOD", "ISIK_DOK_NIMI"});
    });
    newDataSet(
        m_quHaridusTasemed, kTrIsikuDok,
        QStringLiteral(
            "SELECT HARID_TASE_KOOD, HARID_TASE_NIMI FROM HARIDUSTASE_LIIGID ORDER BY HARID_TASE_KOOD"));
    m_quHaridusTasemed->setUpdateSql(tableUpdateSql(QStringLiteral("HARIDUSTASE_LIIGID"),
                                                    QStringLiteral("HARID_TASE_KOOD;HARID_TASE_NIMI"),
                                                    QStringLiteral("HARID_TASE_KOOD")));
    setupAfterOpen(*m_quHaridusTasemed, [](zq::db::DataSet& d) {
        requireFields(d, {"HARID_TASE_KOOD", "HARID_TASE_NIMI"});
    });
    newDataSet(m_quTLLopetamLiigid, kTrIsikuKlassif,
               QStringLiteral("SELECT TL_LOPET_LIIK_KOOD, TL_LOPET_LIIK_NIMI, TOR_TL_LOPET_KOOD, RIIGI_KOOD "
                              "FROM TL_LOPETAM_LIIGID ORDER BY RIIGI_KOOD, TL_LOPET_LIIK_KOOD"));
    // The key is the country together with the code, so two countries can use the same code for
    // different kinds. An update that went by the code alone would change the rows of both. For
    // the same reason RIIGI_KOOD is among the required fields below.
    m_quTLLopetamLiigid->setUpdateSql(
        tableUpdateSql(QStringLiteral("TL_LOPETAM_LIIGID"),
                       QStringLiteral("TL_LOPET_LIIK_KOOD;TL_LOPET_LIIK_NIMI;TOR_TL_LOPET_KOOD;RIIGI_KOOD"),
                       QStringLiteral("RIIGI_KOOD;TL_LOPET_LIIK_KOOD")));
    setupAfterOpen(*m_quTLLopetamLiigid, [](zq::db::DataSet& d) {
        requireFields(d, {"TL_LOPET_LIIK_KOOD", "TL_LOPET_LIIK_NIMI", "RIIGI_KOOD"});
    });

    newDataSet(m_quCN8Yld, kTrDefault,
               QStringLiteral("SELECT CN8, NIMI, ALATES_AASTA, KUNI_AASTA FROM CN8_KOOD ORDER BY CN8"));
    // CN8 alone is the key; the years ALATES_AASTA and KUNI_AASTA are plain data, so they don't
    // tell apart two rows of one code.
    m_quCN8Yld->setUpdateSql(tableUpdateSql(QStringLiteral("CN8_KOOD"),
                                            QStringLiteral("CN8;NIMI;ALATES_AASTA;KUNI_AASTA"),
                                            QStringLiteral("CN8")));
    setupAfterOpen(*m_quCN8Yld, [](zq::db::DataSet& d) {
        setFieldCaption(d, "CN8", _("Kood"), true);
        setFieldCaption(d, "NIMI", _("Kirjeldus"));
    });
    // Authorities: business register, tax office, health insurance fund,
    // under the names the company card's look-ups show.
    std::unique_ptr<zq::db::QueryDataSet>* asut[] = {&m_quAmetiAsut1, &m_quAmetiAsut2, &m_quAmetiAsut3};
    // Runs in step with the array above: entry i of both belongs to the same kind of authority, so
    // the two have to be extended together, along with the loop's limit.
    std::unique_ptr<zq::db::DataSource>* asutDs[] = {&m_dsAmetiAsut1LU, &m_dsAmetiAsut2LU, &m_dsAmetiAsut3LU};
    for (int i = 0; i < 3; ++i) {
        // The kind in the table counts from 1 and the arrays from 0: i = 0 selects ASUTUSE_LIIK =
        // 1 into m_quAmetiAsut1, and i = 2 selects kind 3 into m_quAmetiAsut3.
        newDataSet(*asut[i], kTrDefault,
                   QStringLiteral("SELECT AMETIASUTUS_ID AS AM_ASUT_ID, NIMI AS ASUTUSE_NIMI, "
                                  "AADRESS AS ASUTUSE_AADRESS, REGNR, RIIGI_KOOD FROM AMETIASUTUSED "
                                  "WHERE ASUTUSE_LIIK = %1 ORDER BY NIMI")
                       .arg(i + 1));
        *asutDs[i] = std::make_unique<DataSource>(asut[i]->get());
    }
}

// Reads a two-column select, code first and name second, once for each SQL text. Later calls get
// the stored map, so a change in the table is not seen while its entry stays in the cache. An
// empty result is stored as well. If the query throws, nothing is stored and the next call tries
// again.
QHash<QString, QString> TClassifiers::loadNameMap(const QString& sql) {
    auto it = m_nameCaches.constFind(sql);
    if (it != m_nameCaches.cend())
        return *it;
    QHash<QString, QString> map;
    zq::db::Transaction tr(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, sql);
    q.open();
    // Codes are trimmed, since a fixed-width column comes back padded with blanks and would not
    // match the key in lookupName. Names are kept as read, with null turned into an empty text. If
    // a code occurs twice, the later row wins.
    while (q.next())
        map.insert(q.value(0).toString().trimmed(), q.isNull(1) ? QString() : q.value(1).toString());
    m_nameCaches.insert(sql, map);
    return map;
}

// An unknown code and an empty one both give an empty text, so a caller can't tell them from a
// code without a name. The comparison is exact in letter case.
QString TClassifiers::lookupName(const QString& sql, const QString& key) {
    const QHash<QString, QString> map = loadNameMap(sql);
    const QString k = key.trimmed();
    return k.isEmpty() ? QString() : map.value(k);
}

QString TClassifiers::GetIncotermNimi(const QString& kood, bool secondLanguage) {
    if (secondLanguage) {
        const QString second =
            lookupName(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_NIMI_2 FROM INCOTERMS"), kood);
        // An empty second name falls through to the first one, so a code with no INCOTERM_NIMI_2
        // still gets a name. The two selects differ in text and thus have separate cache entries.
        if (!second.trimmed().isEmpty())
            return second;
    }
    return lookupName(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_NIMI FROM INCOTERMS"), kood);
}

QString TClassifiers::GetIncotermKoht(const QString& kood) {
    return lookupName(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_KOHT FROM INCOTERMS"), kood);
}

// The number is turned into text because the cache holds all codes as text: id 3 is looked up as
// "3", which is also how the integer column reads after toString.
QString TClassifiers::GetTranspLiikNimi(int id) {
    return lookupName(QStringLiteral("SELECT TRANSP_LIIK_ID, TRANSP_LIIK_NIMI FROM TRANSPORDI_LIIK"),
                      QString::number(id));
}

QString TClassifiers::GetIstatTehLiikNimi(const QString& kood) {
    return lookupName(QStringLiteral("SELECT ISTAT_TEH_LIIK_KOOD, ISTAT_TEH_LIIK_NIMI FROM ISTAT_TEH_LIIK"),
                      kood);
}

// Returns the unit of measure of the code, not its name, which is in KN_YHIK_NIMI.
QString TClassifiers::GetCnMootyhik(const QString& knYhikKood) {
    return lookupName(QStringLiteral("SELECT KN_YHIK_KOOD, KN_MOOTYHIK FROM ART_KN_YHIKUD"), knYhikKood);
}

// Works as GetTranspLiikNimi does, with the id passed on as text; an id not in the table gives an
// empty name.
QString TClassifiers::GetSeotuseLiikNimi(int id) {
    return lookupName(QStringLiteral("SELECT SEOTUSELIIK_ID, SEOTUSELIIK_NIMI FROM SEOTUSELIIGID"),
                      QString::number(id));
}

} // namespace zq::maindata
