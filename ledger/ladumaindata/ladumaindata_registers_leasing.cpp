// The classifiers of leasing applications (kinds of customers, incomes,
// monthly incomes, yearly sales, fields of activity): small id-and-name
// registers on the main data module's build transaction.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::warehouse {

namespace {

struct TLiisClassifier {
    std::unique_ptr<zq::db::QueryDataSet> TdmLaduMainData::*member;
    const char* name;
    const char* table;
    // The name columns after TABLE_ID: TABLE_NIMI and, where kept, TABLE_NIMI_2.
    bool secondName;
    bool generator;
};

} // namespace

void TdmLaduMainData::createLeasingDatasets() {
    const TLiisClassifier classifiers[] = {
        {&TdmLaduMainData::m_quLiisKliendiLiikEp, "quLiisKliendiLiikEp", "KLIENDI_LIIK_EP", false, false},
        {&TdmLaduMainData::m_quLiisIsikuSissetulekuLiik, "quLiisIsikuSissetulekuLiik", "ISIK_SISSETULEK_LIIK",
         true, true},
        {&TdmLaduMainData::m_quLiisIsikuKuuSissetulek, "quLiisIsikuKuuSissetulek", "ISIK_KUUSISSETULEK",
         false, true},
        {&TdmLaduMainData::m_quLiisMyygiTuluAastas, "quLiisMyygiTuluAastas", "MYYGITULU_AASTAS", false, true},
        {&TdmLaduMainData::m_quLiisIsikuTegevusAla, "quLiisIsikuTegevusAla", "ISIK_TEG_ALA", true, true},
    };
    for (const TLiisClassifier& c : classifiers) {
        const QString table = QString::fromLatin1(c.table);
        const QString id = table + QStringLiteral("_ID");
        QStringList columns{id, table + QStringLiteral("_NIMI")};
        if (c.secondName)
            columns << table + QStringLiteral("_NIMI_2");
        zq::db::QueryDataSet& ds =
            newOwnDataSet(this->*c.member, c.name,
                          QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ") + id,
                          [this]() -> zq::db::Transaction& { return m_dm.trBuild(); });
        ds.setUpdateSql(zq::db::tableUpdateSql(table, columns.join(u';'), id));
        if (c.generator)
            ds.setGeneratorField({id, QStringLiteral("GEN_") + id, 1, zq::db::GeneratorApply::OnPost});
        ds.afterOpen = [id, columns](zq::db::DataSet& d) {
            d.fieldByName(id).setRequired(true);
            d.fieldByName(id).setDisplayLabel(_("ID"));
            d.fieldByName(columns.at(1)).setDisplayLabel(_("Nimi"));
            if (columns.size() > 2)
                d.fieldByName(columns.at(2)).setDisplayLabel(_("Nimi teises keeles"));
        };
    }
    zq::db::QueryDataSet& dimFun = newOwnDataSet(
        m_quDimFun, "quDimFun",
        QStringLiteral(
            "SELECT DIM_FUNCTION_CODE, DIM_FUNCTION_NAME FROM DIM_FUNCTION ORDER BY DIM_FUNCTION_CODE"),
        [this]() -> zq::db::Transaction& { return m_dm.trBuild(); });
    dimFun.afterOpen = [](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("DIM_FUNCTION_CODE")).setDisplayLabel(_("Kood"));
        d.fieldByName(QStringLiteral("DIM_FUNCTION_NAME")).setDisplayLabel(_("Nimi"));
    };
    // The kinds of attached documents; a new kind takes its id from the
    // generator when it is stored.
    const QString attdColumns =
        QStringLiteral("ATTD_DOC_TYPE_ID;ATTD_DOC_TYPE_NAME;IS_DEFAULT;ATTD_DOC_TYPE_CODE");
    zq::db::QueryDataSet& attdTypes = newOwnDataSet(
        m_quAttdDocTypes, "quAttdDocTypes",
        QStringLiteral("SELECT ATTD_DOC_TYPE_ID, ATTD_DOC_TYPE_NAME, IS_DEFAULT, ATTD_DOC_TYPE_CODE FROM "
                       "ATTD_DOC_TYPES ORDER BY ATTD_DOC_TYPE_ID"),
        [this]() -> zq::db::Transaction& { return m_dm.trBuild(); });
    attdTypes.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("ATTD_DOC_TYPES"), attdColumns,
                                                  QStringLiteral("ATTD_DOC_TYPE_ID")));
    attdTypes.setGeneratorField({QStringLiteral("ATTD_DOC_TYPE_ID"), QStringLiteral("GEN_ATTD_DOC_TYPES_ID"),
                                 1, zq::db::GeneratorApply::OnPost});
    attdTypes.afterOpen = [this](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ATTD_DOC_TYPE_ID")).setDisplayLabel(_("ID"));
        d.fieldByName(QStringLiteral("ATTD_DOC_TYPE_CODE")).setDisplayLabel(_("Kood"));
        d.fieldByName(QStringLiteral("ATTD_DOC_TYPE_NAME")).setDisplayLabel(_("Nimetus"));
        zq::db::Field& isDefault = d.fieldByName(QStringLiteral("IS_DEFAULT"));
        isDefault.setDisplayLabel(_("Vaikimisi"));
        m_dm.bindBoolJahEi(isDefault);
    };
    attdTypes.onNewRecord = [](zq::db::DataSet& d) { d.setValue(QStringLiteral("IS_DEFAULT"), 0); };
}

} // namespace zq::warehouse
