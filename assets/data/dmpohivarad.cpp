/*
 * Builds and serves the data of the fixed-assets module over the open company's database. The
 * constructor makes two transactions first, then an in-memory list of act kinds and the query
 * datasets, which all run on the lists' transaction. The datasets stay closed here; handlers
 * attached to them set the currency before an open and the labels and display texts after it. The
 * small look-up methods don't touch those datasets: they run a one-value query on the same
 * transaction or read a company setting, and answer with trimmed text that is empty when nothing
 * is found.
 */
#include "assets/data/dmpohivarad.h"

#include "assets/data/pv_sendid.h"
#include "assets/data/pvresursikasutus.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/register_list_search.h"

namespace zq::assets {

using zq::util::_;

namespace {

// Returns the first column of the first row. A null result can mean no row or a row holding null;
// found tells the two apart and is written in both cases, so a caller that cares must pass it. The
// query is local to the lambda and is therefore gone before inTransaction finishes its work.
QVariant firstValue(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params, bool* found) {
    return zq::db::inTransaction(tr, [&] {
        zq::db::Query q(tr, sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        const bool has = q.next();
        if (found)
            *found = has;
        return has ? q.value(0) : QVariant();
    });
}

// The asset list with its figures; the currency is the parameter named. The
// procedure takes the currency in and converts every money column to it, so
// the row's currency is that parameter (its output has no column of its own
// for it: an output may not share the input's name).
QString pohiVaraSummadSelect(const QString& currencyParam) {
    // The currency parameter stands in the text twice, as the shown ESITUS_VAL and as the
    // procedure's argument, under one name so that both get the same value. The left join on 1=1
    // keeps an asset for which PV_SUMMAD gives no row, with its figures null. The text ends after
    // the join because callers append their own WHERE or ORDER BY.
    return QStringLiteral(
               "select PV_ID, PV_NIMI, PV_KIRJELDUS, PV_NIMI_2, POHIVARA.PV_GR_KOOD, "
               "POHIVARA_GRUPP.PV_GR_NIMI, "
               "COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR) AS AP_KOOD, (SELECT M.AP_NIMI FROM AMORDI_POHIMOTE M "
               "WHERE "
               "M.AP_KOOD = COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR)) AS AP_NIMI, PVS.ARVEL_ALATES, "
               "PVS.ARVEL_KUNI, "
               "PVS.RESURSI_YHIK, PVS.SOETUSMAKSUMUS_K, PVS.AMORT_SOETUSEKS_K, PVS.ARV_AMORT_RAHA_K, "
               "PVS.JAAKVAARTUS_K, PVS.JAAKVAARTUS_KUUP_K, PVS.EELDATAV_JAAK_VAARTUS_K, PVS.TURUVAARTUS_K, "
               "COALESCE(ESMANE_ARVEL_ALATES, PVS.ARVEL_ALATES) AS ESMANE_ARVEL_ALATES, CAST(:") +
           currencyParam +
           QStringLiteral(" AS VARCHAR(3)) AS ESITUS_VAL, POHIVARA.VALINE_VARA from POHIVARA left join "
                          "POHIVARA_GRUPP on POHIVARA_GRUPP.PV_GR_KOOD=POHIVARA.PV_GR_KOOD LEFT JOIN "
                          "PV_SUMMAD(PV_ID, NULL, NULL, 1, :") +
           currencyParam + QStringLiteral(") PVS ON 1=1");
}

} // namespace

// Keeps only a reference to the main data module, which must outlive this object. Both
// transactions are made in the initialiser list because the dataset makers called in the body
// dereference m_trPohiVarad.
TdmPohiVarad::TdmPohiVarad(zq::maindata::TdmMainData& mainData)
    : m_mainData(mainData)
    , m_trPohiVarad(std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                          zq::db::TransactionOptions::readCommittedNoWait()))
    , m_trPvKompArvut(std::make_unique<zq::db::Transaction>(
          mainData.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait()))
    , m_dsPvAktiLiigid(std::make_unique<zq::db::MemDataSet>()) {
    fillAktiLiigid();
    makeResursiYhikud();
    m_quPvResursiKasutus = makePvResursiKasutus(*m_trPohiVarad, m_mainData);
    makeLists();
}

// A dataset added on trPohiVarad belongs in this list too. The act-kind list needs no reset, as it
// is in memory and uses no transaction.
TdmPohiVarad::~TdmPohiVarad() {
    // The datasets go before the transaction they run on.
    m_quOtsiPvAkt.reset();
    m_quOtsiPohiVaraMod.reset();
    m_quOtsiPohiVara.reset();
    m_quPvResursiKasutus.reset();
    m_quPvResursiYhikud.reset();
}

zq::db::Transaction& TdmPohiVarad::trPohiVarad() {
    return *m_trPohiVarad;
}
// A commit or rollback of the computation ends this transaction only, leaving the lists on
// trPohiVarad as they are.
zq::db::Transaction& TdmPohiVarad::trPvKompArvut() {
    return *m_trPvKompArvut;
}

void TdmPohiVarad::fillAktiLiigid() {
    auto& ds = *m_dsPvAktiLiigid;
    ds.addField(QStringLiteral("PV_AKTI_LIIK"), zq::db::FieldType::Integer);
    ds.addField(QStringLiteral("NIMI"), zq::db::FieldType::VarChar, 30);
    ds.open();
    // Posted without values, so both fields stay null: this is the empty choice.
    ds.append();
    ds.post();
    // The same range 1 to 4 is checked in GetAktiTehLiik; a new kind has to be added in both
    // places.
    for (int liik = 1; liik <= 4; ++liik) {
        ds.append();
        ds.setValue(QStringLiteral("PV_AKTI_LIIK"), liik);
        ds.setValue(QStringLiteral("NIMI"), aktiLiikNimi(liik));
        ds.post();
    }
    // Appending leaves the cursor at the last kind, so it is moved back to the empty row.
    ds.first();
}

void TdmPohiVarad::makeResursiYhikud() {
    m_quPvResursiYhikud = std::make_unique<zq::db::QueryDataSet>(
        *m_trPohiVarad, QStringLiteral("select RESURSI_YHIK, RESURSI_YHIK_NIMI from PV_RESURSI_YHIKUD"));
    zq::db::QueryDataSet& q = *m_quPvResursiYhikud;
    q.setObjectName(QStringLiteral("quPvResursiYhikud"));
    q.setFetchBatchSize(20);
    q.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("PV_RESURSI_YHIKUD"),
                                          QStringLiteral("RESURSI_YHIK;RESURSI_YHIK_NIMI"),
                                          QStringLiteral("RESURSI_YHIK")));
    // Runs at each open, so the labels are translated then and not when the module is built. A
    // column that is not in the result is skipped.
    q.afterOpen = [](zq::db::DataSet& d) {
        const std::pair<const char*, const char*> labels[] = {{"RESURSI_YHIK", "RessursiÜhik"},
                                                              {"RESURSI_YHIK_NIMI", "RessursiÜhikuNimi"}};
        for (const auto& [name, label] : labels)
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name))) {
                f->setRequired(true);
                f->setDisplayLabel(_(label));
            }
    };
}

void TdmPohiVarad::makeLists() {
    using zq::db::QueryDataSet;
    m_quOtsiPohiVara =
        std::make_unique<QueryDataSet>(*m_trPohiVarad, pohiVaraSummadSelect(QStringLiteral("P_ESITUS_VAL")) +
                                                           QStringLiteral(" ORDER BY PV_ID"));
    m_quOtsiPohiVara->setObjectName(QStringLiteral("quOtsiPohiVara"));
    // The refresh uses the parameter name ESITUS_VAL, the row's own column, where the list uses
    // P_ESITUS_VAL. A row re-read after the national currency has changed thus keeps the currency
    // of the rows around it.
    zq::db::UpdateSql refresh;
    refresh.refreshSql =
        pohiVaraSummadSelect(QStringLiteral("ESITUS_VAL")) + QStringLiteral(" WHERE POHIVARA.PV_ID = :PV_ID");
    m_quOtsiPohiVara->setUpdateSql(refresh);
    m_quOtsiPohiVara->setGeneratorField(
        {QStringLiteral("PV_ID"), QStringLiteral("POHIVARA_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    // The figures are in the currency of the day the list opens, not of the
    // day the program started.
    m_quOtsiPohiVara->beforeOpen = [this](zq::db::DataSet&) { quOtsiPohiVaraBeforeOpen(); };
    // The figures read as on the asset card: money in cents, the
    // depreciation and the residual value paired so that they add up.
    m_quOtsiPohiVara->afterOpen = [](zq::db::DataSet& d) {
        for (zq::db::Field* f : d.fieldList()) {
            if (!PvOnRaha(f->fieldName()))
                continue;
            // Changes the shown text only; the field keeps its full value. The callback lets
            // PvNaidatavVaartus read other columns of the current row, which it needs for paired
            // figures, and gives null for a column the dataset lacks.
            f->onGetText = [&d](zq::db::Field& field, QString& text, bool) {
                const QVariant v = PvNaidatavVaartus(field.fieldName(), [&d](const QString& name) {
                    const zq::db::Field* other = d.findField(name);
                    return other ? other->value() : QVariant();
                });
                // A null figure becomes empty text, not 0.00, so an asset without figures can be
                // told from one whose value is zero.
                const std::optional<zq::Decimal> amount =
                    v.isNull() ? std::nullopt : zq::Decimal::fromVariant(v);
                text = amount ? zq::db::formatNumber(QStringLiteral("#,##0.00"), *amount) : QString();
            };
        }
    };

    m_quOtsiPohiVaraMod = std::make_unique<QueryDataSet>(
        *m_trPohiVarad, zq::registers::pohivaradSelect({}, {}, {}, QDate()).sql());
    m_quOtsiPohiVaraMod->setObjectName(QStringLiteral("quOtsiPohiVaraMod"));

    // Shared by the list and the single-row refresh so that both return the same columns. There is
    // no filter on DELETED, so deleted acts are listed too, and the left join keeps an act whose
    // asset row is not found.
    const QString aktiValik = QStringLiteral(
        "select PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_AKT_HEAD.MADE, PV_AKT_HEAD.MADE_BY, "
        "SELGITUS, KANDE_HEAD_ID, DELETED, DELETED_BY, TEH_LIIK_KOOD, POHIVARA.PV_NIMI, "
        "POHIVARA.PV_NIMI_2, PV_AKT_HEAD.PV_ID, PV_ARVELE_MAHA from PV_AKT_HEAD left join "
        "POHIVARA on POHIVARA.PV_ID=PV_AKT_HEAD.PV_ID");
    m_quOtsiPvAkt = std::make_unique<QueryDataSet>(
        *m_trPohiVarad, aktiValik + QStringLiteral(" order by DOK_KUUP, PV_AKT_HEAD_ID"));
    m_quOtsiPvAkt->setObjectName(QStringLiteral("quOtsiPvAkt"));
    // A saved act's row is read again on its own (the act windows' notice).
    zq::db::UpdateSql aktiRida;
    aktiRida.refreshSql = aktiValik + QStringLiteral(" where PV_AKT_HEAD.PV_AKT_HEAD_ID = :PV_AKT_HEAD_ID");
    m_quOtsiPvAkt->setUpdateSql(aktiRida);
    m_quOtsiPvAkt->setGeneratorField(
        {QStringLiteral("PV_AKT_HEAD_ID"), QStringLiteral("GEN_PV_AKT_HEAD_ID")});
    m_quOtsiPvAkt->afterOpen = [](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("PV_AKTI_LIIK")))
            f->onGetText = [](zq::db::Field& field, QString& text, bool) {
                text = quOtsiPvAktPV_AKTI_LIIKGetText(field);
            };
    };
}

void TdmPohiVarad::quOtsiPohiVaraBeforeOpen() {
    m_quOtsiPohiVara->setParam(QStringLiteral("P_ESITUS_VAL"),
                               zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
}

QString TdmPohiVarad::quOtsiPvAktPV_AKTI_LIIKGetText(const zq::db::Field& field) {
    return field.isNull() ? QString() : aktiLiikNimi(field.asInteger());
}

QString TdmPohiVarad::GetDokKaust() {
    QString path;
    // On failure the path is dropped, whatever the call left in it, so callers need to test only
    // for an empty string.
    if (!m_mainData.GetFirmaDokPath(QString(), 0, path))
        return {};
    return path;
}

// Kinds outside 1 to 4 return empty before the message, even with showError. For example, kind 0
// is silent, kind 3 with showError reports and returns empty, and kind 2 with the setting PVYH
// returns PVYH. The setting is trimmed before the test, so one of blanks only counts as missing.
// The message does not stop the caller, who must still check the result.
QString TdmPohiVarad::GetAktiTehLiik(int liik, bool showError) {
    if (liik < 1 || liik > 4)
        return {};
    QString result;
    if (liik == int(PvAktiLiik::Umberhindlus))
        result = m_mainData.settings()
                     .GetSetupParamStr(QStringLiteral("PV_YH_DEFAULT_TEH_LIIK"), QString())
                     .trimmed();
    if (result.isEmpty() && showError)
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Error,
            _("Viga: Ei leia tehinguliiki aktile '") + aktiLiikNimi(liik) + u'\'', _("Viga"));
    return result;
}

// An unknown transaction type and one without a code both give an empty string.
QString TdmPohiVarad::GetTehLiikPvkKood(const QString& tehLiik) {
    return firstValue(trPohiVarad(),
                      QStringLiteral("select PVK_KOOD from TEH_LIIK where TEH_LIIK_KOOD = :TEH_LIIK_KOOD"),
                      {{QStringLiteral("TEH_LIIK_KOOD"), tehLiik}}, nullptr)
        .toString()
        .trimmed();
}

QString TdmPohiVarad::GetGruppAmordiPohimote(const QString& grupp, bool* found) {
    bool has = false;
    const QString code =
        firstValue(trPohiVarad(),
                   QStringLiteral("select AP_KOOD from POHIVARA_GRUPP where PV_GR_KOOD = :PV_GR_KOOD"),
                   {{QStringLiteral("PV_GR_KOOD"), grupp}}, &has)
            .toString()
            .trimmed();
    // found is never set to false here, so the caller must initialise it.
    if (found && has)
        *found = true;
    return code;
}

// Coalesce takes the first code that is not null: with null on the asset and AMORT on its group
// the answer is AMORT, and the principle is not considered. An empty but non-null code also ends
// the search. The principle itself is the one PV_SUMMAD gives for the date, with the group's as
// fallback; an invalid date is passed as null. The left joins keep the asset's own code available
// when group or principle is missing.
QString TdmPohiVarad::GetAmordiTehLiik(int pvId, const QDate& kuup) {
    return firstValue(
               trPohiVarad(),
               QStringLiteral(
                   "select coalesce(POHIVARA.AMORT_TEH_LIIK, POHIVARA_GRUPP.AMORT_TEH_LIIK, "
                   "AMORDI_POHIMOTE.AMORT_TEH_LIIK) from POHIVARA left join POHIVARA_GRUPP on "
                   "POHIVARA_GRUPP.PV_GR_KOOD=POHIVARA.PV_GR_KOOD LEFT JOIN PV_SUMMAD(POHIVARA.PV_ID, "
                   ":KUUP, NULL, 0, NULL) PVS ON 1=1 LEFT JOIN AMORDI_POHIMOTE ON "
                   "AMORDI_POHIMOTE.AP_KOOD=COALESCE(PVS.AP_KOOD, PVS.AP_KOOD_GR) where POHIVARA.PV_ID = "
                   ":PV_ID"),
               {{QStringLiteral("KUUP"), kuup.isValid() ? QVariant(kuup) : QVariant()},
                {QStringLiteral("PV_ID"), pvId}},
               nullptr)
        .toString()
        .trimmed();
}

// A valid date is kept in memory only and the company setting is not written. The early return
// keeps the setting from replacing it.
void TdmPohiVarad::LoeMooduliAlgus(const QDate& kuup) {
    if (kuup.isValid()) {
        m_mooduliAlgus = kuup;
        return;
    }
    // Read into a local first, so a failed read leaves the earlier start date in place.
    QDate stored;
    if (m_mainData.settings().GetSetupParamDate(QStringLiteral("PV_MOODUL_KASUTUSEL_ALATES"), stored,
                                                m_mooduliAlgus))
        m_mooduliAlgus = stored;
}

} // namespace zq::assets
