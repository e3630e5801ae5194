#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

using zq::db::chainAfterOpen;

namespace zq::ledger {

// The import definitions and their transaction mappings are kept in the
// company register transaction like the other registers: new definitions and
// mappings take their ids from the generators when posted, a new mapping
// belongs to the current definition, and the transaction type's sub-ledger
// option is shown but never written. The company's own currencies are
// stored through STORE_VAL.

namespace {

constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

const QString kImpDefsColumns =
    QStringLiteral("IMP_DEF_ID;IMP_DEF_NIMI;DLL_ID;DLL_NAME;PVV_VAHETABEL;ARVESTA_TEHINGUID");

} // namespace

void TdmZQMainData::createImportEditStatements() {
    for (zq::db::QueryDataSet* defs : {m_quFirmaImpDefs.get(), m_quFirmaImpDef.get()}) {
        defs->setReadOnly(false);
        defs->setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("IMP_DEFS"), kImpDefsColumns,
                                                  QStringLiteral("IMP_DEF_ID")));
        defs->setGeneratorField({QStringLiteral("IMP_DEF_ID"), QStringLiteral("GEN_IMP_DEFS_ID"), 1,
                                 zq::db::GeneratorApply::OnPost});
    }
    zq::db::QueryDataSet& mappings = *m_quFirmaImpTehingud;
    mappings.setReadOnly(false);
    mappings.setUpdateSql(
        zq::db::tableUpdateSql(QStringLiteral("IMP_TEHINGUD"),
                               QStringLiteral("IMP_DEF_ID;IMP_TEH_ID;SYS_NIMI;SELGITUS;TEH_LIIK_KOOD"),
                               QStringLiteral("IMP_DEF_ID;IMP_TEH_ID"), zq::db::RefreshStatement::None));
    mappings.setGeneratorField({QStringLiteral("IMP_TEH_ID"), QStringLiteral("GEN_IMP_TEHINGUD_ID"), 1,
                                zq::db::GeneratorApply::OnPost});
    mappings.onNewRecord = [](zq::db::DataSet& ds) { zq::maindata::fillFromMaster(ds); };
    mappings.beforeInsert = [this](zq::db::DataSet& ds) { PostMasterBeforeDetailChange(ds); };
    chainAfterOpen(mappings, [](zq::db::DataSet& ds) {
        if (zq::db::Field* f = ds.findField(QStringLiteral("RES_OPT")))
            f->setUpdatable(false);
    });
}

zq::db::Query& TdmZQMainData::spSalvestaValuuta() {
    return Statement(
        m_spSalvestaValuuta, trBaasAndmed(),
        QStringLiteral("EXECUTE PROCEDURE STORE_VAL(:VAL_KOOD, :NIMI, :FIX_KURSS, :YMARDUSTAPSUS, "
                       ":YMARDUSTAPSUSSULA)"));
}

void TdmZQMainData::SalvestaValuuta(zq::db::Transaction& tr, zq::db::DataSet& valuuta) {
    zq::db::Query& sp = spSalvestaValuuta();
    struct RestoreTransaction {
        zq::db::Query& query;
        zq::db::Transaction& previous;
        ~RestoreTransaction() { query.setTransaction(previous); }
    } restore{sp, sp.transaction()};
    sp.setTransaction(tr);
    const auto number = [&valuuta](const char* field) {
        const zq::db::Field* f = valuuta.findField(QString::fromLatin1(field));
        return f && !f->isNull() ? f->value() : QVariant();
    };
    sp.setParam(QStringLiteral("VAL_KOOD"), valuuta.value(QStringLiteral("VAL_KOOD")).toString().trimmed());
    sp.setParam(QStringLiteral("NIMI"), valuuta.value(QStringLiteral("NIMI")).toString().trimmed());
    sp.setParam(QStringLiteral("FIX_KURSS"), number("FIX_KURSS"));
    sp.setParam(QStringLiteral("YMARDUSTAPSUS"), number("YMARDUSTAPSUS"));
    sp.setParam(QStringLiteral("YMARDUSTAPSUSSULA"), number("YMARDUSTAPSUSSULA"));
    tr.ensureStarted();
    sp.execute();
}

} // namespace zq::ledger
