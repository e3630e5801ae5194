// "Aruanded" › "Intrastat" of Varuna's main window on the demo company: the
// menu is shown because demo transaction types take part in Intrastat, and
// the demo year's report holds the Latvian dispatch and the Finnish arrival
// with their movements; a double click opens the document at its row.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "shell/common/main_client_area.h"
#include "warehouse/reports_ui/fmintrastataru.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zq::test {
namespace {

class IntrastatMenuTest : public LDokProgramTest {};

TEST_F(IntrastatMenuTest, TheDemoYearShowsTheDispatchAndTheArrival) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    auto* action = w.findChild<QAction*>(QStringLiteral("mnuIntrastat"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible()) << "demo transaction types take part in Intrastat";
    ASSERT_NE(w.findChild<QAction*>(QStringLiteral("mnuLahetamSaabum")), nullptr);

    whenModal([](QWidget* modal) {
        child<QLineEdit>(modal, "edPerAlgus")->setText(QStringLiteral("01.01.2026"));
        child<QLineEdit>(modal, "edPerLopp")->setText(QStringLiteral("31.12.2026"));
        child<QPushButton>(modal, "btOk")->click();
    });
    action->trigger();
    zq::warehouse::TfmIntrastatAru* report = nullptr;
    for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
        if (auto* r = qobject_cast<zq::warehouse::TfmIntrastatAru*>(sub->widget()))
            report = r;
    ASSERT_NE(report, nullptr) << dialogs.Messages().join(u'|').toStdString();
    zq::db::MemDataSet& pais = report->tables().tamAruPais();
    zq::db::MemDataSet& ar = report->tables().tamAruanne();
    QStringList seen;
    for (pais.first(); !pais.eof(); pais.next()) {
        report->tables().applyHeader();
        for (ar.first(); !ar.eof(); ar.next())
            seen << pais.value(QStringLiteral("VOOG_NIMI")).toString() + QLatin1Char(' ') +
                        ar.value(QStringLiteral("LAHTE_RIIK")).toString() + QLatin1Char('>') +
                        ar.value(QStringLiteral("SIHT_RIIK")).toString() + QLatin1Char(' ') +
                        ar.value(QStringLiteral("CN8")).toString() + QLatin1Char(' ') +
                        QString::number(ar.value(QStringLiteral("KOGUS")).toDouble());
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Lähetamine EE>LV 73170080 10"),
                                 QStringLiteral("Lähetamine EE>LV 73170080 15"),
                                 QStringLiteral("Saabumine EE>LV 73170080 10"),
                                 QStringLiteral("Saabumine FI>EE 73170080 50")}));
    pais.first();
    report->tables().applyHeader();
    ASSERT_GT(report->quDetLiikumised().recordCount(), 0);
    EXPECT_FALSE(report->quDetLiikumised().value(QStringLiteral("L_DOK_READ_ID")).isNull());
}

// The partner edit of "Kõik kauba lähetamised / saabumised" finds the
// partner through the program's broker: the id in the edit, the name as its
// hint.
TEST_F(IntrastatMenuTest, ThePartnerButtonPicksThroughTheBroker) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    auto* action = w.findChild<QAction*>(QStringLiteral("mnuLahetamSaabum"));
    ASSERT_NE(action, nullptr);
    QString id, hint;
    whenModal([&](QWidget* modal) {
        auto* partner = child<zq::db::TEditBtn>(modal, "edPartner");
        partner->setText(QStringLiteral("baltic trade"));
        Q_EMIT partner->btnClick();
        id = partner->text();
        hint = partner->toolTip();
        child<QPushButton>(modal, "btCancel")->click();
    });
    action->trigger();
    bool digits = false;
    EXPECT_GT(id.toInt(&digits), 0) << id.toStdString();
    EXPECT_TRUE(digits);
    EXPECT_EQ(hint, QStringLiteral("Baltic Trade SIA"));
}

} // namespace
} // namespace zq::test
