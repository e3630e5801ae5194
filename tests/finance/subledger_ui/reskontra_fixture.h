#pragma once

// The demo company's November 2026 invoices shown through the ledger
// commands: the filter answered with real key and mouse events, the window
// made offscreen.
#include "core/util/translation.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/subledger_ui/fmomresfil.h"
#include "finance/subledger_ui/fmomreskontra.h"
#include "finance/subledger_ui/omreskontra_command.h"
#include "tests/finance/subledger/ledger_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zq::test {

// What the filter gets: the typed texts and the choices.
struct ReskontraTingimused {
    QString alates = QStringLiteral("01.11.2026");
    QString kuni = QStringLiteral("30.11.2026");
    QString konto;
    bool arvedEraldi = false;
    int valik = 0;
};

// The ledgers' entries open through the test, which notes their heads.
class ReskontraTest : public LedgerTest, public zq::statements::TKanneOpener {
protected:
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // The next filter the run shows is answered as given and closed with OK
    // (with Cancel when it refuses the values).
    void answer(const ReskontraTingimused& t) {
        whenModal([t, this](QWidget* modal) {
            auto& f = *static_cast<QDialog*>(modal);
            filterCaption = f.windowTitle();
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KUUP_ALG")), t.alates);
            typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")), t.kuni);
            typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), t.konto);
            auto* byReference = child<QCheckBox>(f, QStringLiteral("cbArvedEraldi"));
            if (byReference->isChecked() != t.arvedEraldi)
                click(byReference);
            const auto choices = child<QGroupBox>(f, QStringLiteral("rgValik"))
                                     ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            click(choices.at(t.valik));
            QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
            if (f.isVisible())
                f.reject();
        });
    }

    void SetUp() override {
        LedgerTest::SetUp();
        set.services.dmMainData = dm.get();
        m_context = std::make_unique<zq::subledger::TReskontraContext>(
            zq::subledger::TReskontraContext{set.services, zq()});
        m_context->kanne = this;
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        LedgerTest::TearDown();
    }

    // The report memory of a filter made by the test: the values are
    // remembered, apart from the other reports.
    const zq::statements::TReportParamMemory* remembering() {
        saveBox.setChecked(true);
        apartBox.setChecked(true);
        return &memory;
    }

    zq::subledger::TfmOMReskontra* run(zq::subledger::ReskontraLiik liik) {
        window = zq::subledger::RunReskontra(*m_context, liik);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.data();
    }

    WindowServicesSet set;
    QCheckBox saveBox, apartBox;
    zq::statements::TPreferenceParamMemory memory{nullptr, QStringLiteral("cbMyygireskontra"),
                                                  QStringLiteral("cbMyygireskontraEraldi"), &saveBox,
                                                  &apartBox};
    std::unique_ptr<zq::subledger::TReskontraContext> m_context;
    QString filterCaption;
    void ShowKanne(int headId, int) override { shownEntries << headId; }
    QList<int> shownEntries;
    QPointer<zq::subledger::TfmOMReskontra> window;
};

} // namespace zq::test
