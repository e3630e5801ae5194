#pragma once

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "tests/posting/desktop/kanne_test_aknad.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <QObject>
#include <QVariant>

#include <memory>

namespace zq::test {

// The demo company opened by the finance main data module, its lookup broker
// and a journal desktop module on them; the module's window is a visible
// stand-in (the engine asks for consent only while its window shows), the
// dialogs are scripted and the preferences are the ini file's.
class DesktopTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        makeKanne();
    }
    void TearDown() override {
        kanne.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // A new module, after the preferences it copies were changed.
    void makeKanne() {
        kanne.reset();
        kanne = std::make_unique<zq::posting::TdmKanneDesktop>(zq(), *otsija, nullptr, nullptr, &aknad);
        form.setProperty("visible", true);
        kanne->AttachForm(&form);
    }

    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    void setPreference(const QString& key, const QString& value) {
        zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("PREFERENCES"), key, value);
    }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    // What the entry's own transaction sees (its work is not committed yet).
    QVariant inEntry(const QString& sql, const QVariantMap& params = {}) {
        kanne->trKanne().ensureStarted();
        return zq::db::selectValue(kanne->trKanne(), sql, params);
    }
    QVariant central(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysCentral, sql, params);
    }

    zq::db::QueryDataSet& head() { return kanne->quKandeHead(); }
    zq::db::QueryDataSet& rows() { return kanne->quKandeRead(); }
    QString headText(const char* field) { return head().value(QLatin1String(field)).toString().trimmed(); }
    // What a user types into a header field.
    void typeHead(const char* field, const QString& text) {
        if (!head().isEditing())
            head().edit();
        head().fieldByName(QLatin1String(field)).setText(text);
    }
    void setHead(const char* field, const QVariant& v) {
        if (!head().isEditing())
            head().edit();
        head().setValue(QLatin1String(field), v);
    }
    // A row typed through the module's rows: account, currency, amounts.
    void addRow(const QString& konto, const QString& val, const QString& deebet, const QString& kreedit) {
        rows().append();
        rows().fieldByName(QStringLiteral("K_SUM_VAL")).clear();
        rows().fieldByName(QStringLiteral("D_SUM_VAL")).clear();
        rows().setValue(QStringLiteral("KONTO_NR"), konto);
        rows().setValue(QStringLiteral("VAL_KOOD"), val);
        if (!deebet.isEmpty())
            rows().fieldByName(QStringLiteral("D_SUM_VAL")).setText(deebet);
        if (!kreedit.isEmpty())
            rows().fieldByName(QStringLiteral("K_SUM_VAL")).setText(kreedit);
        rows().post();
    }
    // A new entry dated in the open year.
    int newEntry(const QDate& date = QDate(2026, 1, 15)) {
        const int id = kanne->NewKanne(0);
        setHead("KANDE_KUUP", date);
        setHead("DOK_KUUP", date);
        head().post();
        return id;
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    // The program's windows of the module: the text import's file.
    TestKanneAknad aknad;
    std::unique_ptr<zq::posting::TdmKanneDesktop> kanne;
    QObject form;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
