/*
 * Opens the open-orders list through the main window's menu, drives its warehouse filter, answers
 * the invoice run's parameter dialog and reads the outcome back from the database. A test calls
 * open() first, then search(), and keeps the driver from confirmAtOnce() alive while the run shows
 * its dialogs. waitForSummary() tells when the run has reported, after which deliveries() and
 * stock() give texts that compare directly with expected strings.
 */
#pragma once

// The open-orders window of the demo company (its first-start data) opened
// from the main window's menu, and the run's answers and results.

#include "core/db/ui/editbtn.h"
#include "shell/common/main_client_area.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace zq::test {

// A radio button takes clicks on its indicator and text only.
inline void clickRadio(QRadioButton* button) {
    // Six pixels from the left edge at half height lies on the indicator; mouseClick's default
    // point is the widget's centre, which misses when a layout stretches the button beyond its
    // text.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class VolasTellimusedWindowTest : public LDokProgramTest {
protected:
    using TfmKoondArveGenParams = zq::orders::TfmKoondArveGenParams;
    using TfmVolasTellimused = zq::orders::TfmVolasTellimused;

    // The services belong to the fixture's set, so the window lets go of them before the base
    // class takes things apart. A test that opened no window has nothing to detach.
    void TearDown() override {
        if (window)
            window->setWindowServices(nullptr);
        LDokProgramTest::TearDown();
    }
    TfmVolasTellimused& open() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        QAction* a = w.findMenuAction(QStringLiteral("Võlas müügitellimused"));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        auto* list = qobject_cast<TfmVolasTellimused*>(w.AruandedCommands().VolasTellimused(true));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // The warehouse typed into its filter and Enter pressed.
    void search(TfmVolasTellimused& list, const QString& laduId = QStringLiteral("1")) {
        // Typed keys are added to the text already there, so the filter is emptied first and a
        // second search does not join two numbers.
        zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu"))->clear();
        QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu")), laduId);
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu")), Qt::Key_Return);
    }
    static QStringList column(const QAbstractItemModel& m, int col, const QModelIndex& parent = {}) {
        QStringList out;
        for (int r = 0; r < m.rowCount(parent); ++r)
            out.append(m.index(r, col, parent).data().toString());
        return out;
    }
    // Answers the run's questions: confirmed at once, nothing else.
    std::unique_ptr<ModalDriver> confirmAtOnce() {
        // The callback holds this fixture's pointer, so the driver must not outlive the test.
        // Windows of other types are passed over unanswered and do not count in paramDialogs.
        return std::make_unique<ModalDriver>([this](QWidget* w) {
            auto* params = qobject_cast<TfmKoondArveGenParams*>(w);
            if (!params)
                return;
            ++paramDialogs;
            clickRadio(zq::test::child<QGroupBox>(params, QStringLiteral("rgrKinnitaArved"))
                           ->findChildren<QRadioButton*>()
                           .value(1));
            QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
    // A run's summary among the messages after the first `from`.
    bool waitForSummary(int from = 0) {
        // Polls for up to 20 seconds. With two runs in one test, pass the message count taken
        // before the second, say 3, or the first run's summary satisfies the wait at once.
        return QTest::qWaitFor(
            [&] {
                const QStringList messages = dialogs.Messages();
                for (int i = from; i < messages.size(); ++i)
                    if (messages[i].startsWith(QStringLiteral("Koostatud arveid")))
                        return true;
                return false;
            },
            20000);
    }
    // The confirmed sales invoices: partner, item and quantity per row.
    QString deliveries() {
        // The inner select sorts before LIST joins, giving a text like 7:VIHIK=2 7:RAAMAT=1 in
        // document and row order. Rows whose TELL_REA_NUM is zero or null are left out.
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT LIST(P || ':' || A || '=' || K, ' ') FROM (SELECT H.PART_ID AS "
                                  "P, TRIM(R.ART_ID) AS A, CAST(R.KOGUS AS INTEGER) AS K FROM L_DOK_READ "
                                  "R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE "
                                  "H.TEH_LIIK_KOOD = 'MYA' AND H.STATE = 0 AND R.TELL_REA_NUM > 0 "
                                  "ORDER BY H.DOK_NR, R.REA_NR)"))
            .toString();
    }
    QString stock(const char* art) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT CAST(KOGUS AS INTEGER) FROM L_LAOSEIS WHERE ART_ID = :A "
                                            "AND LADU_ID = 1"),
                             {{QStringLiteral("A"), QString::fromLatin1(art)}})
            .toString();
    }
    int paramDialogs = 0;
};

} // namespace zq::test
