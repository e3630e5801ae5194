#include "ledger/autopost/firmatehingud_data.h"

#include "core/db/datasetmodel.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"

namespace zq::ledger {

using zq::db::DataSet;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::util::_;

namespace {

QString suffix(TrykivormKeel keel) {
    return keel == TrykivormKeel::Esimene ? QString() : QStringLiteral("_%1").arg(int(keel));
}

constexpr TrykivormKeel kKeeled[] = {TrykivormKeel::Esimene, TrykivormKeel::Teine, TrykivormKeel::Kolmas};

void addCalcNames(DataSet& ds) {
    for (TrykivormKeel k : kKeeled)
        ds.addField(trykivormNimiField(k), FieldType::VarChar, 100, FieldKind::Calculated);
}

// The extra print forms in the order their grid shows them: the menu name,
// then per language the form id and its name.
void defineExtraFormFields(DataSet& ds) {
    ds.addField(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI"), FieldType::VarChar, 100)
        .setDisplayLabel(QStringLiteral("MenüüValikuNimi"));
    // The form ids are grid columns: the user picks a language's form by them.
    const char* const idLabels[] = {"Trükivorm", "Trükivorm keeles 2", "Trükivorm keeles 3"};
    const char* const nameLabels[] = {"Trükivormi nimi", "Trükivormi nimi keeles 2",
                                      "Trükivormi nimi keeles 3"};
    for (std::size_t i = 0; i < std::size(kKeeled); ++i) {
        zq::db::Field& id = ds.addField(trykivormIdField(kKeeled[i]), FieldType::Integer);
        id.setDisplayLabel(_(QString::fromUtf8(idLabels[i])));
        id.setVisible(true);
        ds.addField(trykivormNimiField(kKeeled[i]), FieldType::VarChar, 100, FieldKind::Calculated)
            .setDisplayLabel(_(QString::fromUtf8(nameLabels[i])));
    }
    ds.addField(QStringLiteral("TEH_LIIK_TRYKIVORM_ID"), FieldType::Integer).setVisible(false);
    ds.addField(QStringLiteral("TEH_LIIK_KOOD"), FieldType::Char, 10).setVisible(false);
    for (TrykivormKeel k : kKeeled)
        ds.addField(trykivormOmaField(k), FieldType::SmallInt).setVisible(false);
}

zq::db::TransactionOptions waitingReadCommitted() {
    return {.isolation = zq::db::Isolation::ReadCommitted, .readOnly = false, .wait = true};
}

} // namespace

QString trykivormIdField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_ID") + suffix(keel);
}
QString trykivormOmaField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_OMA") + suffix(keel);
}
QString trykivormNimiField(TrykivormKeel keel) {
    return QStringLiteral("TRYKIVORM_NIMI") + suffix(keel);
}

TFirmaTehingudData::TFirmaTehingudData(zq::maindata::TdmMainData& mainData)
    : dsFirDok(&quFirDok)
    , dsFirTeh(&quFirTeh)
    , dsFirTehTrykiVormid(&quFirTehTrykiVormid)
    , m_main(mainData)
    , m_trFirDok(mainData.GetFirmaBaas(), waitingReadCommitted())
    , m_trYldDok(mainData.GetKeskbaas(), waitingReadCommitted()) {
    defineDataSets();
}

TFirmaTehingudData::~TFirmaTehingudData() {
    quFirTehTrykiVormid.close();
    quFirTeh.close();
    quFirDok.close();
}

void TFirmaTehingudData::defineDataSets() {
    quFirDok.setObjectName(QStringLiteral("quFirDok"));
    quFirDok.setTransaction(&m_trFirDok);
    quFirDok.setSql(
        QStringLiteral("select DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS from DOK_TYYP "
                       "order by DOK_TYYP_KOOD"));
    quFirDok.setReadOnly(true);
    zq::db::showGridColumnsOnOpen(quFirDok, {{"DOK_TYYP_KOOD", "KOOD"},
                                             {"DOK_TYYP_NIMI", "NIMI"},
                                             {"TEKITAB_TASU", "Tekitab tasu"},
                                             {"DOK_KLASS", "Dok. klass"}});

    // The columns of the transaction type that its print forms and its grid
    // need; the window's other settings keep their stored values.
    quFirTeh.setObjectName(QStringLiteral("quFirTeh"));
    quFirTeh.setTransaction(&m_trFirDok);
    quFirTeh.setSql(QStringLiteral(
        "select DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, MAN_TYYPLAUSEND, AKTIIVNE, KONTEERI_KOHE, "
        "KONT_ID, "
        "TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3 "
        "from TEH_LIIK where DOK_TYYP_KOOD = :DOK_TYYP_KOOD order by TEH_LIIK_KOOD"));
    const QString tehColumns = QStringLiteral(
        "TEH_LIIK_KOOD = :TEH_LIIK_KOOD, TEH_LIIK_NIMI = :TEH_LIIK_NIMI, MAN_TYYPLAUSEND = :MAN_TYYPLAUSEND, "
        "AKTIIVNE = :AKTIIVNE, KONTEERI_KOHE = :KONTEERI_KOHE, TRYKIVORM_ID = :TRYKIVORM_ID, "
        "TRYKIVORM_OMA = :TRYKIVORM_OMA, TRYKIVORM_ID_2 = :TRYKIVORM_ID_2, TRYKIVORM_OMA_2 = "
        ":TRYKIVORM_OMA_2, "
        "TRYKIVORM_ID_3 = :TRYKIVORM_ID_3, TRYKIVORM_OMA_3 = :TRYKIVORM_OMA_3");
    zq::db::UpdateSql teh;
    teh.modifySql =
        QStringLiteral("update TEH_LIIK set ") + tehColumns +
        QStringLiteral(" where DOK_TYYP_KOOD = :OLD_DOK_TYYP_KOOD and TEH_LIIK_KOOD = :OLD_TEH_LIIK_KOOD");
    teh.insertSql = QStringLiteral(
        "insert into TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, MAN_TYYPLAUSEND, AKTIIVNE, "
        "KONTEERI_KOHE, TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, "
        "TRYKIVORM_OMA_3) values (:DOK_TYYP_KOOD, :TEH_LIIK_KOOD, :TEH_LIIK_NIMI, :MAN_TYYPLAUSEND, "
        ":AKTIIVNE, "
        ":KONTEERI_KOHE, :TRYKIVORM_ID, :TRYKIVORM_OMA, :TRYKIVORM_ID_2, :TRYKIVORM_OMA_2, :TRYKIVORM_ID_3, "
        ":TRYKIVORM_OMA_3)");
    teh.deleteSql = QStringLiteral("delete from TEH_LIIK where DOK_TYYP_KOOD = :OLD_DOK_TYYP_KOOD and "
                                   "TEH_LIIK_KOOD = :OLD_TEH_LIIK_KOOD");
    quFirTeh.setUpdateSql(teh);
    addCalcNames(quFirTeh);
    // The grid shows the code, the name and the three flags; the print
    // forms have their own edits beside it.
    zq::db::showGridColumnsOnOpen(quFirTeh, {{"TEH_LIIK_KOOD", "KOOD"},
                                             {"TEH_LIIK_NIMI", "NIMI"},
                                             {"MAN_TYYPLAUSEND", "Tüüplausend"},
                                             {"AKTIIVNE", "Aktiivne"},
                                             {"KONTEERI_KOHE", "KonteeriKohe"}});
    quFirTeh.setMasterSource(&dsFirDok);
    quFirTeh.onCalcFields = [this](DataSet& ds) { calcTehNames(ds); };
    quFirTeh.onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("DOK_TYYP_KOOD"), quFirDok.value(QStringLiteral("DOK_TYYP_KOOD")));
        ds.setValue(QStringLiteral("MAN_TYYPLAUSEND"), 0);
        ds.setValue(QStringLiteral("AKTIIVNE"), 1);
        ds.setValue(QStringLiteral("KONTEERI_KOHE"), 0);
    };
    quFirTeh.afterPost = [this](DataSet&) { TehLiigidChanged = true; };
    quFirTeh.afterDelete = [this](DataSet&) { TehLiigidChanged = true; };

    quFirTehTrykiVormid.setObjectName(QStringLiteral("quFirTehTrykiVormid"));
    quFirTehTrykiVormid.setTransaction(&m_trFirDok);
    quFirTehTrykiVormid.setSql(QStringLiteral(
        "select TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TRYKIVORM_ID, TRYKIVORM_OMA, TEH_LIIK_TRYKIVORM_NIMI, "
        "TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3 from TEH_LIIK_TRYKIVORMID "
        "where TEH_LIIK_KOOD = :TEH_LIIK_KOOD order by TEH_LIIK_TRYKIVORM_ID"));
    zq::db::UpdateSql extra;
    const QString extraColumns =
        QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI = :TEH_LIIK_TRYKIVORM_NIMI, TRYKIVORM_ID = :TRYKIVORM_ID, "
                       "TRYKIVORM_OMA = :TRYKIVORM_OMA, TRYKIVORM_ID_2 = :TRYKIVORM_ID_2, TRYKIVORM_OMA_2 = "
                       ":TRYKIVORM_OMA_2, "
                       "TRYKIVORM_ID_3 = :TRYKIVORM_ID_3, TRYKIVORM_OMA_3 = :TRYKIVORM_OMA_3");
    extra.modifySql = QStringLiteral("update TEH_LIIK_TRYKIVORMID set ") + extraColumns +
                      QStringLiteral(" where TEH_LIIK_TRYKIVORM_ID = :OLD_TEH_LIIK_TRYKIVORM_ID");
    extra.insertSql = QStringLiteral(
        "insert into TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TEH_LIIK_TRYKIVORM_NIMI, "
        "TRYKIVORM_ID, TRYKIVORM_OMA, TRYKIVORM_ID_2, TRYKIVORM_OMA_2, TRYKIVORM_ID_3, TRYKIVORM_OMA_3) "
        "values "
        "(:TEH_LIIK_TRYKIVORM_ID, :TEH_LIIK_KOOD, :TEH_LIIK_TRYKIVORM_NIMI, :TRYKIVORM_ID, :TRYKIVORM_OMA, "
        ":TRYKIVORM_ID_2, :TRYKIVORM_OMA_2, :TRYKIVORM_ID_3, :TRYKIVORM_OMA_3)");
    extra.deleteSql = QStringLiteral(
        "delete from TEH_LIIK_TRYKIVORMID where TEH_LIIK_TRYKIVORM_ID = :OLD_TEH_LIIK_TRYKIVORM_ID");
    quFirTehTrykiVormid.setUpdateSql(extra);
    quFirTehTrykiVormid.setGeneratorField({QStringLiteral("TEH_LIIK_TRYKIVORM_ID"),
                                           QStringLiteral("GEN_TEH_LIIK_TRYKIVORMID_ID"), 1,
                                           zq::db::GeneratorApply::OnPost});
    defineExtraFormFields(quFirTehTrykiVormid);
    quFirTehTrykiVormid.setMasterSource(&dsFirTeh);
    quFirTehTrykiVormid.onCalcFields = [this](DataSet& ds) { calcTehNames(ds); };
    quFirTehTrykiVormid.beforeInsert = [this](DataSet&) {
        if (quFirTeh.isEditing())
            quFirTeh.post();
        if (quFirTeh.isEmpty())
            throw zq::util::EZQError(_("Tehinguliik määramata"));
    };
    quFirTehTrykiVormid.onNewRecord = [this](DataSet& ds) {
        ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")));
    };
    quFirTehTrykiVormid.afterPost = [this](DataSet&) { TehLiigidChanged = true; };
    quFirTehTrykiVormid.afterDelete = [this](DataSet&) { TehLiigidChanged = true; };
}

void TFirmaTehingudData::open() {
    quFirDok.open();
    quFirTeh.open();
    quFirTehTrykiVormid.open();
}

void TFirmaTehingudData::commit() {
    quFirTehTrykiVormid.checkBrowseMode();
    quFirTeh.checkBrowseMode();
    if (m_trFirDok.isActive())
        m_trFirDok.commit();
}

void TFirmaTehingudData::rollback() {
    if (quFirTehTrykiVormid.isEditing())
        quFirTehTrykiVormid.cancel();
    if (quFirTeh.isEditing())
        quFirTeh.cancel();
    if (m_trFirDok.isActive())
        m_trFirDok.rollback();
}

int TFirmaTehingudData::dokKlass() const {
    if (!quFirDok.isActive())
        return 0;
    return quFirDok.value(QStringLiteral("DOK_KLASS")).toInt();
}

void TFirmaTehingudData::calcTehNames(DataSet& ds) {
    for (TrykivormKeel k : kKeeled)
        ds.setValue(trykivormNimiField(k),
                    trykivormiNimi(ds.value(trykivormIdField(k)), ds.value(trykivormOmaField(k))));
}

QString TFirmaTehingudData::trykivormiNimi(const QVariant& id, const QVariant& oma) {
    const int store = oma.isNull() ? 0 : oma.toInt();
    if (store != int(DescStore::Central) && store != int(DescStore::Company))
        return _("Määramata");
    const bool central = store == int(DescStore::Central);
    const QString prefix = central ? _("Üldine: ") : _("Oma: ");
    zq::db::Transaction& tr = central ? m_trYldDok : m_trFirDok;
    bool found = false;
    QString name;
    {
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("select VORM_NIMI from TRYKIVORMID where VORM_ID = :VORM_ID"));
        q.setParam(QStringLiteral("VORM_ID"), id);
        q.open();
        found = q.next();
        if (found)
            name = q.value(0).toString().trimmed();
        q.close();
        scope.commit();
    }
    return prefix + (found ? name : _("TUNDMATU"));
}

int TFirmaTehingudData::copyCentralTrykivorm(int centralId) {
    QVariant klass;
    QVariant nimi;
    QVariant sisu;
    {
        zq::db::TransactionScope scope(m_trYldDok);
        zq::db::Query q(
            m_trYldDok,
            QStringLiteral(
                "select VORM_NIMI, DOK_KLASS, VORM_SISU from TRYKIVORMID where VORM_ID = :VORM_ID"));
        q.setParam(QStringLiteral("VORM_ID"), centralId);
        q.open();
        if (!q.next())
            throw zq::util::EZQError(_("Ei leia üldandmebaasist valitud vormi"));
        nimi = q.value(0).toString().trimmed();
        klass = q.value(1);
        sisu = q.value(2);
        q.close();
        scope.commit();
    }
    zq::db::TransactionScope scope(m_trFirDok);
    const qint64 id = zq::db::generatorValue(m_trFirDok, QStringLiteral("VORM_ID_GEN"));
    zq::db::Query insert(m_trFirDok,
                         QStringLiteral("insert into TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                                        "values (:VORM_ID, :DOK_KLASS, :VORM_NIMI, :VORM_SISU)"));
    insert.setParam(QStringLiteral("VORM_ID"), id);
    insert.setParam(QStringLiteral("DOK_KLASS"), klass);
    insert.setParam(QStringLiteral("VORM_NIMI"), nimi);
    insert.setParam(QStringLiteral("VORM_SISU"), sisu);
    insert.execute();
    const QString code = quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")).toString();
    if (m_main.FindLinkedTehLiigid(3, centralId, code, _("Muudame seosed ka nendel tehinguliikidel?"),
                                   _("Üldine: ") + nimi.toString(), m_trFirDok, 1) > 0)
        m_main.RelinkTehLiigid(3, centralId, code, m_trFirDok, int(id));
    scope.commit();
    return int(id);
}

void TFirmaTehingudData::setTrykivorm(DataSet& row, TrykivormKeel keel, int chosenId, DescStore store,
                                      bool copyToOwn) {
    int id = chosenId;
    if (store == DescStore::Central && copyToOwn) {
        id = copyCentralTrykivorm(chosenId);
        store = DescStore::Company;
    }
    const bool started = row.state() == zq::db::DataSetState::Browse;
    if (started)
        row.edit();
    row.setValue(trykivormIdField(keel), id);
    row.setValue(trykivormOmaField(keel), int(store));
    if (started)
        row.post();
    if (copyToOwn && m_trFirDok.isActive())
        m_trFirDok.commitRetaining();
}

void TFirmaTehingudData::korvaldaTrykivorm(DataSet& row, TrykivormKeel keel) {
    if (row.value(trykivormIdField(keel)).isNull())
        return;
    const bool started = !row.isEditing();
    if (started)
        row.edit();
    row.setValue(trykivormIdField(keel), QVariant());
    row.setValue(trykivormOmaField(keel), QVariant());
    if (started)
        row.post();
}

} // namespace zq::ledger
