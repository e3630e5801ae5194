/*
 * Puts a sub-ledger module behind the writer interface that the document engines use. The factory
 * keeps the database getter and the window and calls the getter anew for each writer, so every
 * writer has a module of its own. The handle takes one use of its module, passes writes and
 * deletions straight on to it, and gives the use up when it is destroyed.
 */
#include "warehouse/subledger/reskwriterhandle.h"

#include "core/util/user_dialogs.h"
#include "warehouse/subledger/dmreskontrakanne.h"

namespace zq::subledger {

namespace {

class ReskontraKanneHandle : public zq::ledger::ReskWriter {
public:
    ReskontraKanneHandle(zq::db::Database& db, TReskontraKanneAken* aken)
        : m_dm(new TdmReskontraKanne(db, zq::util::getUserDialogs(), nullptr, aken)) {
        m_dm->AddRef();
    }
    // With a use count of 1 the module is deleted here; with 2 only this handle's use is dropped.
    ~ReskontraKanneHandle() override {
        // The last use frees the module; a bound window may still hold one.
        if (m_dm->UseCount() <= 1)
            delete m_dm;
        else
            m_dm->Release();
    }
    bool KannaReskontrasse(zq::ledger::TReskDataStruct& data, bool show) override {
        return m_dm->KannaReskontrasse(data, show);
    }
    bool KannaReskontrasseIn(zq::db::Transaction& tr, zq::ledger::TReskDataStruct& data) override {
        return m_dm->KannaReskontrasseIn(tr, data);
    }
    void DeleteAlusdokRows(int resOpt, int alusdokLiik, int alusdokId) override {
        m_dm->DeleteAlusdokRows(resOpt, alusdokLiik, alusdokId);
    }

private:
    TdmReskontraKanne* m_dm;
};

} // namespace

zq::ledger::ReskWriterFactory ReskontraKanneWriterFactory(std::function<zq::db::Database&()> database,
                                                          TReskontraKanneAken* aken) {
    return [database = std::move(database), aken]() -> std::unique_ptr<zq::ledger::ReskWriter> {
        return std::make_unique<ReskontraKanneHandle>(database(), aken);
    };
}

} // namespace zq::subledger
