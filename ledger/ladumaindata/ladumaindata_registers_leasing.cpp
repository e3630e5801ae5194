// The classifiers of leasing applications (kinds of customers, incomes,
// monthly incomes, yearly sales, fields of activity, residences, marital
// states, roles of persons, ways of concluding the contract, application
// states, numbers of dependants, kinds of obligations, roles of application
// attachments, kinds of additional information): small id-and-name
// registers on the main data module's build transaction.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

#include <initializer_list>

using namespace zq::util;

namespace zq::ledger {

namespace {

// One row holds what the loop in createLeasingDatasets() needs to build one dataset: the SELECT,
// the update statements, the key rule, the captions and the starting values are all derived from
// it. The rows are filled by position, so the order of the members is part of their meaning. The
// last three have initializers and may be left off the end of a row.
struct TLiisClassifier {
    // A pointer to member, not to an object: the loop applies it to this, so the dataset lands in
    // the module instance being set up.
    std::unique_ptr<zq::db::QueryDataSet> TdmLaduMainData::*member;
    const char* name;
    const char* table;
    // The key column and the name column; null: TABLE_ID and TABLE_NIMI.
    const char* id;
    const char* nameColumn;
    // Whether the name is kept in the second language too (its column is
    // the name column's with "_2").
    bool secondName;
    // Whether new keys come from GEN_TABLE_ID (or the generator named
    // here); without one the key is typed.
    bool generator;
    // Further columns after the names, each with its caption.
    std::initializer_list<std::pair<const char*, QString>> more = {};
    // The values of those columns in a new row.
    std::initializer_list<std::pair<const char*, int>> defaults = {};
    // Read only when generator is true. A row that gives it must also fill the two lists before
    // it, if only with empty braces.
    const char* generatorName = nullptr;
};

} // namespace

// Builds the registers from the table, then two datasets that do not fit its pattern. The handlers
// and transaction functions that capture this run later, so the module has to outlive its
// datasets.
void TdmLaduMainData::createLeasingDatasets() {
    // The lists inside the rows refer to arrays that live only as long as this local table, so
    // whatever a handler needs later must be copied out of it. The captions given in a row are
    // translated here, once, while those set in afterOpen are translated at each open.
    const TLiisClassifier classifiers[] = {
        {&TdmLaduMainData::m_quLiisKliendiLiikEp, "quLiisKliendiLiikEp", "KLIENDI_LIIK_EP", nullptr, nullptr,
         false, false},
        {&TdmLaduMainData::m_quLiisIsikuSissetulekuLiik, "quLiisIsikuSissetulekuLiik", "ISIK_SISSETULEK_LIIK",
         nullptr, nullptr, true, true},
        {&TdmLaduMainData::m_quLiisIsikuKuuSissetulek, "quLiisIsikuKuuSissetulek", "ISIK_KUUSISSETULEK",
         nullptr, nullptr, false, true},
        {&TdmLaduMainData::m_quLiisMyygiTuluAastas, "quLiisMyygiTuluAastas", "MYYGITULU_AASTAS", nullptr,
         nullptr, false, true},
        {&TdmLaduMainData::m_quLiisIsikuTegevusAla, "quLiisIsikuTegevusAla", "ISIK_TEG_ALA", nullptr, nullptr,
         true, true},
        {&TdmLaduMainData::m_qLiisiElukohaLiik, "qLiisiElukohaLiik", "L_TAOTL_ELUKOHA_LIIK", nullptr,
         "L_TAOTL_ELUKOHA_LIIK_VALUE", true, true},
        {&TdmLaduMainData::m_qLiisiPerekonnaSeis, "qLiisiPerekonnaSeis", "L_TAOTL_PEREKONNASEIS", nullptr,
         "L_TAOTL_PEREKONNASEIS_VALUE", true, true},
        {&TdmLaduMainData::m_qLiisiIsikuRoll, "qLiisiIsikuRoll", "L_TAOTL_ISIK_ROLL", nullptr,
         "L_TAOTL_ISIK_ROLL_VALUE", true, true},
        {&TdmLaduMainData::m_qLiisiLepSolmimine, "qLiisiLepSolmimine", "L_TAOTL_LEP_SOLMIMINE",
         "LEP_SOLMIMINE_ID", "LEP_SOLMIMINE_VALUE", true, true},
        {&TdmLaduMainData::m_qLiisiStatus, "qLiisiStatus", "L_TAOTL_STAATUS", nullptr, "STAATUS_VALUE", true,
         true},
        {&TdmLaduMainData::m_qLiisiYlalpeetavateArv,
         "qLiisiYlalpeetavateArv",
         "L_TAOTL_YLALPEETAVATE_ARV",
         "YLELPEETAVATE_ARV",
         "YLELPEETAVATE_ARV_VALUE",
         true,
         true,
         {},
         {},
         "GEN_YLELPEETAVATE_ARV"},
        {&TdmLaduMainData::m_quLiisKohustuseLiik,
         "quLiisKohustuseLiik",
         "KOHUSTUSE_LIIGID",
         "KOHUSTUSE_LIIK_ID",
         "KOHUSTUSE_LIIK_NIMI",
         true,
         true,
         {{"LUBATUD_JUR_ISIK", _("Lubatud juriidilisele isikule")},
          {"LUBATUD_FYYS_ISIK", _("Lubatud füüsilisele isikule")},
          {"SELGITUS_NOUTAV", _("Selgitus nõutav")}},
         {{"LUBATUD_JUR_ISIK", 1}, {"LUBATUD_FYYS_ISIK", 1}, {"SELGITUS_NOUTAV", 0}}},
        {&TdmLaduMainData::m_qLTaotluseManuseRollid, "qLTaotluseManuseRollid", "ATTD_TAOTLUS_ROLL", nullptr,
         nullptr, true, true},
        {&TdmLaduMainData::m_quTaotlusteLisainfo, "quTaotlusteLisainfo", "L_TAOTL_LISAINFO", nullptr, nullptr,
         false, false},
    };
    for (const TLiisClassifier& c : classifiers) {
        const QString table = QString::fromLatin1(c.table);
        // With null the key is derived from the table: ISIK_TEG_ALA gives ISIK_TEG_ALA_ID.
        // L_TAOTL_LEP_SOLMIMINE does not follow that pattern, so its row names LEP_SOLMIMINE_ID.
        const QString id = c.id ? QString::fromLatin1(c.id) : table + QStringLiteral("_ID");
        const QString nimi =
            c.nameColumn ? QString::fromLatin1(c.nameColumn) : table + QStringLiteral("_NIMI");
        // The same list feeds the SELECT and the update statements, so a column added to it is
        // both read and handed to the writing side. For KOHUSTUSE_LIIGID it grows to six names:
        // key, name, second name and the three further columns.
        QStringList columns{id, nimi};
        // The suffix goes on the resolved name column, not on the table name: STAATUS_VALUE gives
        // STAATUS_VALUE_2.
        if (c.secondName)
            columns << nimi + QStringLiteral("_2");
        // Owned copies of the names and captions, because afterOpen uses them after the table
        // above is gone.
        QList<QPair<QString, QString>> more;
        for (const auto& [column, caption] : c.more) {
            columns << QString::fromLatin1(column);
            more.append({QString::fromLatin1(column), caption});
        }
        // For ISIK_KUUSISSETULEK the text becomes SELECT ISIK_KUUSISSETULEK_ID,
        // ISIK_KUUSISSETULEK_NIMI FROM ISIK_KUUSISSETULEK ORDER BY ISIK_KUUSISSETULEK_ID. The
        // names are joined in as plain SQL, so they must stay program constants and never come
        // from typed text.
        zq::db::QueryDataSet& ds =
            newOwnDataSet(this->*c.member, c.name,
                          QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ") + id,
                          [this]() -> zq::db::Transaction& { return m_dm.trBuild(); });
        // The column names go here separated by semicolons, whereas the SELECT above joins the
        // same list with commas.
        ds.setUpdateSql(zq::db::tableUpdateSql(table, columns.join(u';'), id));
        // The key is drawn when the row is posted, so a new row has no generated key before that.
        // ISIK_TEG_ALA uses GEN_ISIK_TEG_ALA_ID, and only L_TAOTL_YLALPEETAVATE_ARV names a
        // generator of its own.
        if (c.generator)
            ds.setGeneratorField({id,
                                  c.generatorName ? QString::fromLatin1(c.generatorName)
                                                  : QStringLiteral("GEN_") + table + QStringLiteral("_ID"),
                                  1, zq::db::GeneratorApply::OnPost});
        // Copied so that the handler below does not hold a reference to the row, which ends with
        // this function.
        const bool secondName = c.secondName;
        // All captures are by value except the module's own translation calls, and the settings
        // are applied again after each open.
        ds.afterOpen = [id, nimi, secondName, more](zq::db::DataSet& d) {
            d.fieldByName(id).setRequired(true);
            d.fieldByName(id).setDisplayLabel(_("ID"));
            d.fieldByName(nimi).setDisplayLabel(_("Nimi"));
            if (secondName)
                d.fieldByName(nimi + QStringLiteral("_2")).setDisplayLabel(_("Nimi teises keeles"));
            for (const auto& [column, caption] : more)
                d.fieldByName(column).setDisplayLabel(caption);
        };
        // Only KOHUSTUSE_LIIGID has starting values, so the other registers get no onNewRecord
        // handler here.
        if (c.defaults.size() > 0) {
            QList<QPair<QString, int>> defaults;
            for (const auto& [column, value] : c.defaults)
                defaults.append({QString::fromLatin1(column), value});
            // A new kind of obligation starts with 1, 1 and 0 in its three further columns, which
            // the user can still change before posting.
            ds.onNewRecord = [defaults](zq::db::DataSet& d) {
                for (const auto& [column, value] : defaults)
                    d.setValue(column, value);
            };
        }
    }
    // Unlike the registers above, this list is given no update statements and no generator here.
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
    // The columns are written out twice, in the SELECT and in attdColumns, so a change to one has
    // to be made in the other too.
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
    // The flag starts as an explicit 0, so a new kind does not begin with a null there.
    attdTypes.onNewRecord = [](zq::db::DataSet& d) { d.setValue(QStringLiteral("IS_DEFAULT"), 0); };
}

} // namespace zq::ledger
