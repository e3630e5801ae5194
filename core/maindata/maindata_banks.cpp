#include "core/maindata/maindata.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/iban.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

// The company database's datasets: banks and own bank accounts with their
// checks, settings, descriptions, sales taxes, fixed-asset groups and the
// balance-calculation definitions.

namespace {

enum FirmaSlot { kBuild = 10, kBaasAndmed, kFirmaDok, kSetupParams };

QString withoutBlanks(const QString& s) {
    QString out;
    for (QChar c : s)
        if (!c.isSpace() && c != QChar(0x00A0))
            out += c;
    return out;
}

// The bank tables are written without a refresh select.
zq::db::UpdateSql simpleUpdate(const QString& table, const QStringList& cols, const QStringList& keys) {
    return zq::db::tableUpdateSql(table, cols, keys, zq::db::RefreshStatement::None);
}

const char* const kFirPangaKontodSelect =
    "SELECT K.PKONTO_ID, P.PANGA_NIMI, K.PKONTO_NR, K.IBAN, K.PK_LIIK_KOOD, L.PK_LIIK_NIMI, P.PANGA_AADRESS, "
    "P.BIC, "
    "K.KONTO_NR, K.ALLKONTO_NR, L.LUBATUD_ARVEL, K.TRYKI_ARVEL, K.VAL_KOOD, K.KOIK_VALUUTAD, "
    "K.PKONTO_NR_IMP, "
    "K.IBAN_IMP, K.PANK_ID, P.PANGA_KOOD, P.RIIGI_KOOD, K.LUBATUD_LEPINGUL, K.POHIKONTO, K.PKONTO_AKTIIVNE "
    "FROM PANGAKONTOD K LEFT JOIN PANGAD P ON P.PANK_ID = K.PANK_ID "
    "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = K.PK_LIIK_KOOD";

} // namespace

void TdmMainData::createBankDatasets() {
    using zq::db::GeneratorApply;
    NewDataSet(m_quPangad, kBuild, QStringLiteral("select * from PANGAD"));
    m_quPangad->setUpdateSql(
        simpleUpdate(QStringLiteral("PANGAD"),
                     {QStringLiteral("PANK_ID"), QStringLiteral("PANGA_KOOD"), QStringLiteral("PANGA_NIMI"),
                      QStringLiteral("PANGA_JUR_NIMI"), QStringLiteral("PANGA_AADRESS"),
                      QStringLiteral("BIC"), QStringLiteral("RIIGI_KOOD"),
                      QStringLiteral("PARTNERTYYPI_AK_NR"), QStringLiteral("IBAN_TUNNUS_MASK")},
                     {QStringLiteral("PANK_ID")}));
    m_quPangad->setGeneratorField(
        {QStringLiteral("PANK_ID"), QStringLiteral("GEN_PANGAD_ID"), 1, GeneratorApply::OnPost});
    m_quPangad->beforePost = [this](zq::db::DataSet& d) { quPangadBeforePost(d); };
    m_quPangad->afterOpen = [this](zq::db::DataSet& d) {
        if (zq::db::Field* f = d.findField(QStringLiteral("PANGA_NIMI")))
            f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("BIC"))) {
            f->setDisplayLabel(QStringLiteral("SWIFT_BIC"));
            f->onSetText = [](zq::db::Field& x, const QString& t) {
                const QString v = withoutBlanks(t);
                if (v.isEmpty())
                    x.clear();
                else
                    x.setValue(v);
            };
        }
        if (zq::db::Field* f = d.findField(QStringLiteral("RIIGI_KOOD"))) {
            f->setRequired(true);
            f->onSetText = [this](zq::db::Field& x, const QString& t) { OnSetInputTextCheck(x, t); };
        }
    };
    m_dsPangad = std::make_unique<zq::db::DataSource>(m_quPangad.get());
}

void TdmMainData::createOwnAccountDatasets() {
    using zq::db::GeneratorApply;

    NewDataSet(m_quFirPangaKontod, kBaasAndmed,
               QString::fromLatin1(kFirPangaKontodSelect) +
                   QStringLiteral(" ORDER BY K.PKONTO_AKTIIVNE DESC, K.PKONTO_ID"));
    const QStringList own = {QStringLiteral("PKONTO_ID"),        QStringLiteral("PANK_ID"),
                             QStringLiteral("PKONTO_NR"),        QStringLiteral("IBAN"),
                             QStringLiteral("PKONTO_NR_IMP"),    QStringLiteral("IBAN_IMP"),
                             QStringLiteral("PK_LIIK_KOOD"),     QStringLiteral("KONTO_NR"),
                             QStringLiteral("ALLKONTO_NR"),      QStringLiteral("TRYKI_ARVEL"),
                             QStringLiteral("VAL_KOOD"),         QStringLiteral("KOIK_VALUUTAD"),
                             QStringLiteral("LUBATUD_LEPINGUL"), QStringLiteral("POHIKONTO"),
                             QStringLiteral("PKONTO_AKTIIVNE")};
    zq::db::UpdateSql u = simpleUpdate(QStringLiteral("PANGAKONTOD"), own, {QStringLiteral("PKONTO_ID")});
    u.refreshSql =
        QString::fromLatin1(kFirPangaKontodSelect) + QStringLiteral(" WHERE K.PKONTO_ID = :PKONTO_ID");
    m_quFirPangaKontod->setUpdateSql(u);
    m_quFirPangaKontod->setGeneratorField(
        {QStringLiteral("PKONTO_ID"), QStringLiteral("GEN_PANGAKONTOD_ID"), 1, GeneratorApply::OnPost});
    m_dsFirPangaKontod = std::make_unique<zq::db::DataSource>(m_quFirPangaKontod.get());
    m_quFirPangaKontod->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("PKONTO_AKTIIVNE"), 1);
        d.setValue(QStringLiteral("KOIK_VALUUTAD"), 0);
        d.setValue(QStringLiteral("TRYKI_ARVEL"), 0);
        d.setValue(QStringLiteral("LUBATUD_LEPINGUL"), 0);
        d.setValue(QStringLiteral("POHIKONTO"), 0);
    };
    m_quFirPangaKontod->beforePost = [this](zq::db::DataSet& d) { quFirPangaKontodBeforePost(d); };
    auto notify = [this](zq::db::DataSet&) {
        m_pangaKontoKuulajad.forEach(
            [](TFirPangaKontoKuulaja& kuulaja) { kuulaja.FirPangaKontodMuutusid(); });
    };
    m_quFirPangaKontod->afterPost = [this, notify](zq::db::DataSet& d) {
        m_quFirPangaKontod->refreshRecord();
        notify(d);
    };
    m_quFirPangaKontod->afterDelete = notify;
    m_quFirPangaKontod->afterOpen = [this, notify](zq::db::DataSet& d) {
        for (const char* name : {"PANGA_NIMI", "PK_LIIK_NIMI", "PANGA_AADRESS", "BIC", "LUBATUD_ARVEL",
                                 "PANGA_KOOD", "RIIGI_KOOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setUpdatable(false);
        if (zq::db::Field* f = d.findField(QStringLiteral("PKONTO_NR")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) {
                quFirPangaKontodPKONTO_NRSetText(x, t);
            };
        if (zq::db::Field* f = d.findField(QStringLiteral("IBAN")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) { quFirPangaKontodIBANSetText(x, t); };
        if (zq::db::Field* f = d.findField(QStringLiteral("VAL_KOOD")))
            f->onSetText = [](zq::db::Field& x, const QString& t) {
                if (t.trimmed().isEmpty())
                    x.clear();
                else
                    x.setValue(t.trimmed().toUpper());
            };
        m_quFirPkAllkontod->open();
        notify(d);
    };
    m_quFirPangaKontod->beforeClose = [this](zq::db::DataSet&) { m_quFirPkAllkontod->close(); };
    NewDataSet(m_quFirPkAllkontod, kBaasAndmed,
               QStringLiteral(
                   "SELECT PKONTO_ID, KONTO_NR, ALLKONTO_NR FROM PANK_AK_VAST WHERE PKONTO_ID = :PKONTO_ID "
                   "ORDER BY KONTO_NR, ALLKONTO_NR"));
    m_quFirPkAllkontod->setUpdateSql(simpleUpdate(
        QStringLiteral("PANK_AK_VAST"),
        {QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QStringLiteral("ALLKONTO_NR")},
        {QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QStringLiteral("ALLKONTO_NR")}));
    m_quFirPkAllkontod->setMasterSource(m_dsFirPangaKontod.get());
    m_quFirPkAllkontod->onNewRecord = [this](zq::db::DataSet& d) { fillFromMaster(d); };
}

void TdmMainData::createFirmaDatasets() {
    using zq::db::GeneratorApply;
    createBankDatasets();
    createOwnAccountDatasets();
    NewDataSet(m_quPKontoLiigidFirma, kBaasAndmed,
               QStringLiteral("SELECT * FROM PANGAKONTO_LIIK ORDER BY PK_LIIK_KOOD"));
    NewDataSet(m_quSetupParams, kSetupParams,
               QStringLiteral("SELECT * FROM SETUP_PARAMS ORDER BY PARAM_NAME"));
    m_quSetupParams->setUpdateSql(simpleUpdate(
        QStringLiteral("SETUP_PARAMS"),
        {QStringLiteral("PARAM_NAME"), QStringLiteral("PARAM_STR_VALUE"), QStringLiteral("PARAM_INT_VALUE"),
         QStringLiteral("PARAM_NUM_VALUE"), QStringLiteral("PARAM_DATE_VALUE"),
         QStringLiteral("PARAM_COMMENT"), QStringLiteral("PARAM_MEMO_VALUE")},
        {QStringLiteral("PARAM_NAME")}));
    NewDataSet(
        m_dsOmaKapitKl, kBuild,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS ORDER BY OMAKAPIT_KOOD"));
    zq::db::setDisplayLabelsOnOpen(*m_dsOmaKapitKl,
                                   {{"OMAKAPIT_KOOD", "Kood"}, {"OMAKAPIT_NIMI", "Nimetus"}});
    m_dsOmaKapitKl->setUpdateSql(simpleUpdate(
        QStringLiteral("OMAKAPIT_KLASS"), {QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("OMAKAPIT_NIMI")},
        {QStringLiteral("OMAKAPIT_KOOD")}));
    NewDataSet(m_quFirEkrVorm, kBuild,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU from EKRAANIVORMID"));
    m_quFirEkrVorm->setUpdateSql(simpleUpdate(QStringLiteral("EKRAANIVORMID"),
                                              {QStringLiteral("VORM_ID"), QStringLiteral("VORM_NIMI"),
                                               QStringLiteral("VORM_SISU"), QStringLiteral("DOK_KLASS")},
                                              {QStringLiteral("VORM_ID")}));
    m_quFirEkrVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirEkrVorm = std::make_unique<zq::db::DataSource>(m_quFirEkrVorm.get());
    NewDataSet(m_quFirTrykiVorm, kBuild,
               QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from TRYKIVORMID"));
    m_quFirTrykiVorm->setUpdateSql(simpleUpdate(QStringLiteral("TRYKIVORMID"),
                                                {QStringLiteral("VORM_ID"), QStringLiteral("VORM_NIMI"),
                                                 QStringLiteral("VORM_SISU"), QStringLiteral("DOK_KLASS")},
                                                {QStringLiteral("VORM_ID")}));
    m_quFirTrykiVorm->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirTrykiVorm = std::make_unique<zq::db::DataSource>(m_quFirTrykiVorm.get());
    NewDataSet(m_quFirLAru, kBuild,
               QStringLiteral("select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID from L_ARU"));
    m_quFirLAru->setUpdateSql(
        simpleUpdate(QStringLiteral("L_ARU"),
                     {QStringLiteral("ARU_BIN"), QStringLiteral("ARU_NIMI"), QStringLiteral("ARU_TIITEL"),
                      QStringLiteral("ARU_TYYP"), QStringLiteral("L_ARU_ID")},
                     {QStringLiteral("L_ARU_ID")}));
    m_quFirLAru->setGeneratorField(
        {QStringLiteral("L_ARU_ID"), QStringLiteral("L_ARU_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirLAru = std::make_unique<zq::db::DataSource>(m_quFirLAru.get());
    NewDataSet(m_quFirmaKonteering, kFirmaDok,
               QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI from KONTEERINGUD"));
    m_quFirmaKonteering->setUpdateSql(
        simpleUpdate(QStringLiteral("KONTEERINGUD"),
                     {QStringLiteral("KONT_ID"), QStringLiteral("KONT_SISU"), QStringLiteral("KONTO_NIMI")},
                     {QStringLiteral("KONT_ID")}));
    m_quFirmaKonteering->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, GeneratorApply::OnPost});
    m_dsFirmaKonteering = std::make_unique<zq::db::DataSource>(m_quFirmaKonteering.get());
    NewDataSet(m_quMMHaldurid, kBuild, QStringLiteral("SELECT * FROM MM_HALDURID ORDER BY MM_HALDUR_NIMI"));
    NewDataSet(m_quMyygiMaksud, kBuild,
               QStringLiteral("SELECT M.*, H.MM_HALDUR_NIMI FROM MYYGIMAKSUD M LEFT JOIN MM_HALDURID H "
                              "ON H.MM_HALDUR_ID = M.MM_HALDUR_ID ORDER BY M.MM_KOOD"));
    NewDataSet(m_quPohivaraGr, kBuild, QStringLiteral("SELECT * FROM POHIVARA_GRUPP ORDER BY PV_GR_KOOD"));
    m_quPohivaraGr->setUpdateSql(simpleUpdate(
        QStringLiteral("POHIVARA_GRUPP"),
        {QStringLiteral("PV_GR_KOOD"), QStringLiteral("PV_GR_NIMI"), QStringLiteral("AMORDI_KULUKONTO"),
         QStringLiteral("YH_KULUKONTO"), QStringLiteral("YH_TULUKONTO"), QStringLiteral("PV_AKTIVAKONTO"),
         QStringLiteral("PV_KONTRAAKTIVAKONTO"), QStringLiteral("AMORT_TEH_LIIK"),
         QStringLiteral("YH_TEH_LIIK"), QStringLiteral("AP_KOOD"), QStringLiteral("YLDINE_KASULIK_ELUIGA"),
         QStringLiteral("EELD_JAAK_VAART_PROTS"), QStringLiteral("HINDAMISE_MEETOD")},
        {QStringLiteral("PV_GR_KOOD")}));
    m_quPohivaraGr->afterOpen = [this](zq::db::DataSet& d) {
        zq::db::setDisplayLabels(d, {{"PV_GR_KOOD", "Kood"},
                                     {"PV_GR_NIMI", "Nimi"},
                                     {"AMORDI_KULUKONTO", "Amordi kulukonto"},
                                     {"YH_KULUKONTO", "Ümberhindluse kulukonto"},
                                     {"YH_TULUKONTO", "Ümberhindluse tulukonto"},
                                     {"PV_AKTIVAKONTO", "Põhivara aktivakonto"},
                                     {"PV_KONTRAAKTIVAKONTO", "Põhivara kontraaktivakonto"},
                                     {"AMORT_TEH_LIIK", "Amordi tehinguliik"},
                                     {"YH_TEH_LIIK", "Ümberhindluse tehinguliik"},
                                     {"AP_KOOD", "Amordipõhimõte"},
                                     {"YLDINE_KASULIK_ELUIGA", "Üldine kasulik eluiga (aastat)"},
                                     {"EELD_JAAK_VAART_PROTS", "Eeldatav jääkväärtus %"},
                                     {"HINDAMISE_MEETOD", "Hindamise meetod"}});
        for (const char* name : {"PV_GR_KOOD", "PV_GR_NIMI", "AP_KOOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name))) {
                f->setRequired(true);
                if (QByteArray(name) != "PV_GR_NIMI")
                    f->onSetText = [this](zq::db::Field& x, const QString& t) { OnSetInputTextCheck(x, t); };
            }
        for (const char* name : {"YLDINE_KASULIK_ELUIGA", "EELD_JAAK_VAART_PROTS"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                bindNumericField(*f);
    };
    NewDataSet(m_quAmordiPohim, kBuild,
               QStringLiteral("SELECT AP_KOOD, AP_NIMI, AP_VALEM, AMORT_TEH_LIIK, RES_KULU_SISEST "
                              "FROM AMORDI_POHIMOTE ORDER BY AP_KOOD"));
    m_quAmordiPohim->setUpdateSql(
        simpleUpdate(QStringLiteral("AMORDI_POHIMOTE"),
                     {QStringLiteral("AP_KOOD"), QStringLiteral("AP_NIMI"), QStringLiteral("AP_VALEM"),
                      QStringLiteral("AMORT_TEH_LIIK"), QStringLiteral("RES_KULU_SISEST")},
                     {QStringLiteral("AP_KOOD")}));
    m_quAmordiPohim->afterOpen = [this](zq::db::DataSet& d) {
        for (const char* name : {"AP_KOOD", "AP_NIMI", "AP_VALEM", "AMORT_TEH_LIIK"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("AMORT_TEH_LIIK")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) { OnSetInputTextCheck(x, t); };
        if (zq::db::Field* f = d.findField(QStringLiteral("RES_KULU_SISEST")))
            bindBoolJahEi(*f);
    };
    createLDokSaldoDatasets();
}

void TdmMainData::createLDokSaldoDatasets() {
    using zq::db::GeneratorApply;
    NewDataSet(m_quLDokSaldoArvut, kBuild,
               QStringLiteral(
                   "SELECT LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, LDSA_NIMI_3, LDSA_KONTOD, LDSA_D_K, LDSA_YLD_ID "
                   "FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_ID"));
    m_quLDokSaldoArvut->setUpdateSql(
        simpleUpdate(QStringLiteral("LDOK_SALDO_ARVUTUS"),
                     {QStringLiteral("LDSA_ID"), QStringLiteral("LDSA_NIMI"), QStringLiteral("LDSA_NIMI_2"),
                      QStringLiteral("LDSA_NIMI_3"), QStringLiteral("LDSA_KONTOD"),
                      QStringLiteral("LDSA_D_K"), QStringLiteral("LDSA_YLD_ID")},
                     {QStringLiteral("LDSA_ID")}));
    m_quLDokSaldoArvut->setGeneratorField(
        {QStringLiteral("LDSA_ID"), QStringLiteral("GEN_LDOK_SALDO_ARVUTUS_ID"), 1, GeneratorApply::OnPost});
    m_dsLDokSaldoArvut = std::make_unique<zq::db::DataSource>(m_quLDokSaldoArvut.get());
    auto generalOnly = [](zq::db::DataSet& d) {
        if (!d.fieldByName(QStringLiteral("LDSA_YLD_ID")).isNull())
            throw EZQError(_("Üldine omadus, muutmine ja kustutamine keelatud!"));
    };
    m_quLDokSaldoArvut->beforeEdit = generalOnly;
    m_quLDokSaldoArvut->beforeDelete = generalOnly;
    m_quLDokSaldoArvut->onNewRecord = [](zq::db::DataSet& d) { d.setValue(QStringLiteral("LDSA_D_K"), 0); };
    auto reloadLookup = [this](zq::db::DataSet&) { m_quLDokSaldoArvutLU->close(); };
    m_quLDokSaldoArvut->afterPost = reloadLookup;
    m_quLDokSaldoArvut->afterDelete = reloadLookup;
    m_quLDokSaldoArvut->afterOpen = [this](zq::db::DataSet& d) {
        zq::db::showGridColumns(d, {{"LDSA_ID", "ID"},
                                    {"LDSA_NIMI", "Nimi"},
                                    {"LDSA_NIMI_2", "Nimi_2"},
                                    {"LDSA_KONTOD", "KontoTingimus"},
                                    {"LDSA_D_K", "Arvuta"},
                                    {"LDSA_YLD_ID", "ÜldID"}});
        zq::db::setDisplayLabels(d, {{"LDSA_NIMI_3", "Nimi_3"}});
        for (const char* name : {"LDSA_NIMI", "LDSA_KONTOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("LDSA_D_K")))
            f->onGetText = [this](zq::db::Field& x, QString& t, bool disp) {
                quLDokSaldoArvutLDSA_D_KGetText(x, t, disp);
            };
    };
    NewDataSet(m_quLDokSaldoArvutLU, kBuild,
               QStringLiteral("SELECT * FROM LDOK_SALDO_ARVUTUS ORDER BY LDSA_ID"));
    m_tamLDokSaldoArvutus = std::make_unique<zq::db::MemDataSet>();
}

void TdmMainData::openFirmaDatasets() {
    zq::db::TransactionScope scope(Tr(m_trBuild));
    m_tamLDokSaldoArvutus->close();
    for (zq::db::Field* f : m_tamLDokSaldoArvutus->fieldList())
        m_tamLDokSaldoArvutus->removeField(f);
    m_quLDokSaldoArvutLU->open();
    m_tamLDokSaldoArvutus->loadFromDataSet(*m_quLDokSaldoArvutLU);
    m_tamLDokSaldoArvutus->setReadOnly(true);
    m_quLDokSaldoArvutLU->close();
    scope.commit();
}

void TdmMainData::quLDokSaldoArvutLDSA_D_KGetText(zq::db::Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    static const char* const names[] = {"D-K", "D", "K", "K-D"};
    const int v = field.asInteger();
    text = v >= 0 && v <= 3 ? QString::fromLatin1(names[v]) : QString::number(v);
}

// --- banks and own bank accounts --------------------------------------------

void TdmMainData::quPangadBeforePost(zq::db::DataSet& ds) {
    if (zq::db::optionalText(ds, "PANGA_NIMI").trimmed().isEmpty() &&
        !zq::db::optionalText(ds, "PANGA_JUR_NIMI").trimmed().isEmpty())
        ds.setValue(QStringLiteral("PANGA_NIMI"), zq::db::optionalText(ds, "PANGA_JUR_NIMI").trimmed());
    if (zq::db::optionalText(ds, "BIC").trimmed().isEmpty())
        throw EZQError(_("Panga SWIFT/BIC on kohustuslik"));
    if (!IsRiigiKoodText(zq::db::optionalText(ds, "RIIGI_KOOD").trimmed()))
        throw EZQError(_("Riik määramata"));
}

namespace {

// The country of the row's bank, read again when the bank was changed.
QString bankCountry(zq::db::DataSet& ds, zq::db::Transaction& tr) {
    zq::db::Field* bank = ds.findField(QStringLiteral("PANK_ID"));
    if (bank && !bank->isNull()) {
        const QVariant v =
            zq::db::selectValue(tr, QStringLiteral("SELECT RIIGI_KOOD FROM PANGAD WHERE PANK_ID = :P"),
                                {{QStringLiteral("P"), bank->value()}});
        if (!v.isNull())
            return v.toString().trimmed().toUpper();
    }
    return zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
}

} // namespace

void TdmMainData::quFirPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    field.setValue(t);
    const QString country = m_trBaasAndmed ? bankCountry(ds, *m_trBaasAndmed)
                                           : zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
    if (country == GetKoduRiigiKood() && IsValidBban(t, true)) {
        const QString iban = BbanToIban(t);
        if (withoutBlanks(zq::db::optionalText(ds, "IBAN").trimmed()) != iban)
            ds.setValue(QStringLiteral("IBAN"), iban);
    }
    if (zq::db::Field* imp = ds.findField(QStringLiteral("PKONTO_NR_IMP")))
        imp->setValue(withoutBlanks(t));
}

void TdmMainData::quFirPangaKontodIBANSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    // Stored as compared: a pasted "ee38 2200 ..." is the same account.
    const QString t = NormalizeIban(text);
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    field.setValue(t);
    if (t.size() > 2 && t.startsWith(GetKoduRiigiKood()) && IsValidIban(t)) {
        const QString bban = IbanToBban(t);
        if (!bban.isEmpty() && bban != withoutBlanks(zq::db::optionalText(ds, "PKONTO_NR").trimmed())) {
            ds.setValue(QStringLiteral("PKONTO_NR"), bban);
            if (zq::db::Field* imp = ds.findField(QStringLiteral("PKONTO_NR_IMP")))
                imp->setValue(withoutBlanks(bban));
        }
    }
}

// A kind that exists only centrally is copied into the company first.
void TdmMainData::CheckPKontoLiikBeforePost(zq::db::DataSet& ds) {
    const QString kind = zq::db::optionalText(ds, "PK_LIIK_KOOD").trimmed();
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    zq::db::Transaction* tr = q && q->transaction() ? q->transaction() : m_trBaasAndmed.get();
    if (kind.isEmpty() || !tr || !m_trDefault)
        return;
    tr->ensureStarted();
    const QVariant exists =
        zq::db::selectValue(*tr, QStringLiteral("SELECT 1 FROM PANGAKONTO_LIIK WHERE PK_LIIK_KOOD = :K"),
                            {{QStringLiteral("K"), kind}});
    if (exists.isValid())
        return;
    zq::db::Transaction central(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query c(
        central, QStringLiteral("SELECT PK_LIIK_NIMI, LUBATUD_ARVEL, PK_LIIK_NIMI_ENG FROM PANGAKONTO_LIIK "
                                "WHERE PK_LIIK_KOOD = :K"));
    c.setParam(QStringLiteral("K"), kind);
    c.open();
    if (!c.next())
        return;
    zq::db::Query ins(
        *tr, QStringLiteral("INSERT INTO PANGAKONTO_LIIK (PK_LIIK_KOOD, PK_LIIK_NIMI, LUBATUD_ARVEL, "
                            "PK_LIIK_NIMI_ENG) VALUES (:K, :N, :L, :E)"));
    ins.setParam(QStringLiteral("K"), kind);
    ins.setParam(QStringLiteral("N"), c.value(0));
    ins.setParam(QStringLiteral("L"), c.value(1));
    ins.setParam(QStringLiteral("E"), c.value(2));
    ins.execute();
    tr->commitRetaining();
}

void TdmMainData::quFirPangaKontodBeforePost(zq::db::DataSet& ds) {
    CheckPKontoLiikBeforePost(ds);
    const QString kind = zq::db::optionalText(ds, "PK_LIIK_KOOD").trimmed();
    if (!kind.isEmpty() && m_trBaasAndmed) {
        const QVariant allowed = zq::db::selectValue(
            *m_trBaasAndmed,
            QStringLiteral("SELECT LUBATUD_ARVEL FROM PANGAKONTO_LIIK WHERE PK_LIIK_KOOD = :K"),
            {{QStringLiteral("K"), kind}});
        if (allowed.isValid() && allowed.toInt() == 0)
            ds.setValue(QStringLiteral("TRYKI_ARVEL"), 0);
    }
    const QString bban = zq::db::optionalText(ds, "PKONTO_NR").trimmed();
    const QString iban = zq::db::optionalText(ds, "IBAN").trimmed();
    if (bban.isEmpty() && iban.isEmpty())
        throw EZQError(_("Pangakonto number BBAN ja/või IBAN on kohustuslik täita"));
    if (!bban.isEmpty() && zq::db::optionalText(ds, "PKONTO_NR_IMP").trimmed().isEmpty())
        ds.setValue(QStringLiteral("PKONTO_NR_IMP"), withoutBlanks(bban));
    ds.setValue(QStringLiteral("IBAN_IMP"), iban.isEmpty() ? QVariant() : QVariant(withoutBlanks(iban)));
    if (zq::db::optionalText(ds, "VAL_KOOD").trimmed().isEmpty() &&
        ds.fieldByName(QStringLiteral("KOIK_VALUUTAD")).asInteger() == 0)
        throw EZQError(_("VIGA:") + u' ' +
                       _("Kui kõik valuutad pole lubatud, siis tuleb määrata kontovaluuta"));
    if (!iban.isEmpty() && !IsValidIban(iban))
        throw EZQError(_("'%s' ei ole sobiv IBAN").replace(QStringLiteral("%s"), iban));
    const QString country = m_trBaasAndmed ? bankCountry(ds, *m_trBaasAndmed)
                                           : zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
    if (country == GetKoduRiigiKood()) {
        if (!bban.isEmpty() && !IsValidBban(bban, false)) {
            QString m = _("'%s' ei ole sobiv %s pangakonto number (BBAN)");
            m.replace(m.indexOf(QStringLiteral("%s")), 2, bban);
            m.replace(m.indexOf(QStringLiteral("%s")), 2, GetKoduRiigiKood());
            throw EZQError(m);
        }
        if (iban.isEmpty() && IsValidBban(bban, true)) {
            const QString computed = BbanToIban(bban);
            ds.setValue(QStringLiteral("IBAN"), computed);
            ds.setValue(QStringLiteral("IBAN_IMP"), computed);
        }
    }
}

} // namespace zq::maindata
