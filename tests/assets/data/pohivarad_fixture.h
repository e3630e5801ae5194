#pragma once

#include "assets/data/dmpohivarad.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

namespace zq::test {

// The demo company opened by the main data module, with the fixed-assets
// main data module made after it as the fixed-assets program makes it.
class PohiVaradTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
    }
    void TearDown() override {
        pv.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::assets::TdmPohiVarad& openPv() {
        openDemo();
        pv = std::make_unique<zq::assets::TdmPohiVarad>(*dm);
        return *pv;
    }
    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::assets::TdmPohiVarad> pv;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
