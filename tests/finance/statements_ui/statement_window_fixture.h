#pragma once

// A statement calculated over the test journal of 2026, for the tests of
// the window that shows it.

#include "tests/finance/statements/calc_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarucache.h"
#include "tests/support/window_services.h"

#include <gtest/gtest.h>

namespace zq::test {

class StatementWindowTest : public ::testing::Test {
protected:
    explicit StatementWindowTest(const QString& databaseFile)
        : journal(databaseFile) {}

    // The statement of 2026 stored as the company's own and calculated; the
    // window made for it owns the module.
    zq::statements::TdmKujuAru* run2026(int aruId, const QByteArray& description) {
        journal.storeOwn(aruId, description);
        auto* dm = new zq::statements::TdmKujuAru(host, *journal.tr, nullptr);
        dm->params = {QStringLiteral("edPerAlg=01.01.2026"), QStringLiteral("edPerLopp=31.12.2026")};
        EXPECT_TRUE(dm->Run(aruId, 1, zq::statements::calcParamsFromList(dm->params)))
            << dialogs.Messages().join(u'\n').toStdString();
        return dm;
    }

    StatementJournal journal;
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    zq::statements::KujuAruCacheHost host;
};

} // namespace zq::test
