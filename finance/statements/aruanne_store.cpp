/*
 * Binds a transaction, the list query on ARU_TIITEL and its data source together, and passes the
 * loading and saving of a description to LoadFromDb and SaveToDb on that same transaction.
 */
#include "finance/statements/aruanne_store.h"

#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_db.h"

namespace zq::statements {

TAruStore::TAruStore(zq::db::Database& db, bool central)
    : m_central(central)
    , m_tr(db)
    , m_list(m_tr, QStringLiteral("SELECT ARU_ID, ARU_NIMI, ARU_TIITEL FROM ARU_TIITEL")) {
    // The choosers' "Lisa": an empty row whose key the chooser hands back.
    m_list.setUpdateSql(
        {QStringLiteral("SELECT ARU_ID, ARU_NIMI, ARU_TIITEL FROM ARU_TIITEL WHERE ARU_ID = :ARU_ID"),
         QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI) VALUES (:ARU_ID, :ARU_NIMI)"), QString(),
         QString()});
    // The new key is drawn when the row is posted, from a generator whose name depends on the kind
    // of database.
    m_list.setGeneratorField({QStringLiteral("ARU_ID"),
                              central ? QStringLiteral("GEN_ARU_TIITEL_ID") : QStringLiteral("ARU_ID_GEN"), 1,
                              zq::db::GeneratorApply::OnPost});
    m_source.setDataSet(&m_list);
}

TAruStore::~TAruStore() {
    // The source lets go of the list before the list closes, and the transaction ends last; work
    // still uncommitted by then is rolled back.
    m_source.setDataSet(nullptr);
    m_list.close();
    if (m_tr.isActive())
        m_tr.rollback();
}

bool TAruStore::load(TAruanne& aru, int aruId, int historyId) {
    return LoadFromDb(aru, m_tr, aruId, historyId, m_central);
}

bool TAruStore::save(TAruanne& aru, int aruId) {
    return SaveToDb(aru, m_tr, aruId, m_central);
}

} // namespace zq::statements
