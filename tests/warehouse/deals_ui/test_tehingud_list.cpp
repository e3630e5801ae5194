// The deals pick list on the demo company, offscreen: an id is matched
// whole and bound, a text that is no number is refused with its message, a
// deal without documents has no state, and a deal is added only for a
// partner and only when terms were chosen.
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/deals_ui/fmtehingudlist.h"
#include "warehouse/deals_ui/tehingud_picker.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::deals::TfmTehingudList;

// The broker as the list reaches it: the terms' chooser answers what the
// test says (empty: cancelled) and records the kinds asked.
class TermsChooser : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        kinds << request.kind;
        return answer;
    }
    QString answer;
    QList<int> kinds;
};

class TehingudList : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = &chooser;
        terms = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(TEHING_T_ID) FROM TEHING_T")).toInt();
        ASSERT_GT(terms, 0);
        for (int id : {99912, 999120})
            execAsOwner(sysFirma,
                        {QStringLiteral("INSERT INTO TEHING (TEHING_ID, SEISUND, PART_ID, TEHING_T_ID, "
                                        "TEHING_LOPETATUD) VALUES (:ID, 1, 2, :T, 0)")},
                        {{"ID", id}, {"T", terms}});
    }
    void TearDown() override {
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    std::unique_ptr<TfmTehingudList> list() {
        auto l = std::make_unique<TfmTehingudList>(set.services, nullptr, &dm->trBaasAndmed(), 2);
        l->AfterConstruction();
        return l;
    }
    static QStringList ids(TfmTehingudList& l) {
        QStringList out;
        zq::db::QueryDataSet& q = l.quLaoTehing();
        if (!q.isActive())
            return out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(QStringLiteral("TEHING_ID")).toString();
        return out;
    }
    int dealsOf(int partner) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM TEHING WHERE PART_ID = :P"),
                             {{"P", partner}})
            .toInt();
    }
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    WindowServicesSet set;
    TermsChooser chooser;
    int terms = 0;
};

// The id is matched whole, with the partner too; a text that is no number
// is refused before anything is read, quotes and all.
TEST_F(TehingudList, TheIdAndPartnerAreMatchedWholeAndRefusedWhenNoNumber) {
    const struct {
        const char* id;
        const char* partner;
        QStringList found;
        bool refused;
    } cases[] = {{"99912", "", {QStringLiteral("99912")}, false},
                 {"99912", "2", {QStringLiteral("99912")}, false},
                 {"99912", "3", {}, false},
                 {"", "2", {QStringLiteral("99912"), QStringLiteral("999120")}, false},
                 {"1' OR '1'='1", "", {}, true},
                 {"99912", "2)OR(1=1", {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + std::string("/") + c.partner);
        auto l = list();
        l->SetTehingId(QString::fromUtf8(c.id));
        l->SetPartner(QString::fromUtf8(c.partner));
        const qsizetype before = dialogs.Messages().size();
        l->RunQuery(false);
        QStringList found = ids(*l);
        if (QByteArray(c.partner) == "2")
            found.removeIf([](const QString& id) {
                return id != QStringLiteral("99912") && id != QStringLiteral("999120");
            });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(dialogs.Messages().size() > before, c.refused);
        if (c.refused) {
            EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ei ole korrektne täisarv")))
                << dialogs.Messages().last().toStdString();
        }
    }
}

// A deal without documents has no state; the pick answers the deal's id
// and its partner's.
TEST_F(TehingudList, ADealWithoutDocumentsHasNoStateAndThePickGivesItsPartner) {
    auto l = list();
    l->SetTehingId(QStringLiteral("99912"));
    l->RunQuery(false);
    ASSERT_EQ(ids(*l), QStringList{QStringLiteral("99912")});
    EXPECT_TRUE(l->quLaoTehing().value(QStringLiteral("SEISUND")).toString().isEmpty());
    l->SetResult();
    EXPECT_EQ(l->ResultKey, QStringLiteral("99912"));
    EXPECT_EQ(l->ResultName, QStringLiteral("2"));
}

// Without a partner "Lisa" asks nothing; with one, cancelled terms add
// nothing and chosen terms add the partner's deal.
TEST_F(TehingudList, ADealIsAddedOnlyForAPartnerOnChosenTerms) {
    const struct {
        const char* partner;
        bool termsChosen;
        int asked;
        int added;
    } cases[] = {{"", true, 0, 0}, {"4", false, 1, 0}, {"4", true, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner + std::to_string(c.termsChosen));
        chooser.kinds.clear();
        chooser.answer = c.termsChosen ? QString::number(terms) : QString();
        const int before = dealsOf(4);
        auto l = list();
        l->SetPartner(QString::fromUtf8(c.partner));
        l->RunQuery(false);
        l->AddRecord();
        EXPECT_EQ(chooser.kinds.size(), c.asked);
        dm->trBaasAndmed().commitRetaining();
        EXPECT_EQ(dealsOf(4) - before, c.added);
    }
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT MAX(SEISUND) FROM TEHING WHERE PART_ID = 4 AND "
                                           "TEHING_T_ID = :T"),
                            {{"T", terms}})
                  .toInt(),
              1);
    EXPECT_FALSE(child<QPushButton>(list().get(), "btMuuda")->isEnabled());
}

// The broker's deal look-up (kind 112) opens the list on the caller's partner
// and typed id; OK answers the deal and puts its partner back.
TEST_F(TehingudList, TheBrokersDealLookUpAnswersTheDealAndItsPartner) {
    zq::partners::TdmPartnerData partners(static_cast<zq::ledger::TdmZQMainData&>(*dm));
    zq::ledger::TdmLaduMainData ladu(static_cast<zq::ledger::TdmZQMainData&>(*dm), partners);
    zq::warehouse::TdmOtsijaLadu otsija(static_cast<zq::ledger::TdmZQMainData&>(*dm), ladu);
    zq::deals::installTehingudPicker(otsija, set.services, [] { return 2; });
    ASSERT_TRUE(otsija.KindAvailable(112));
    QStringList listed;
    ModalDriver driver([&listed](QWidget* shown) {
        if (auto* l = qobject_cast<TfmTehingudList*>(shown)) {
            zq::db::QueryDataSet& q = l->quLaoTehing();
            for (q.first(); q.isActive() && !q.eof(); q.next())
                listed << q.value(QStringLiteral("TEHING_ID")).toString();
            q.first();
            child<QPushButton>(l, "btOk")->click();
        } else {
            shown->close();
        }
    });
    zq::ui::LookupRequest request;
    request.kind = 112;
    request.searchText = QStringLiteral("99912");
    request.contextText = QStringLiteral("2");
    request.transaction = &dm->trBaasAndmed();
    EXPECT_EQ(otsija.LookupByKind(request), QStringLiteral("99912"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("99912")});
    ASSERT_TRUE(request.contextText.has_value());
    EXPECT_EQ(*request.contextText, QStringLiteral("2"));
}

} // namespace
} // namespace zq::test
