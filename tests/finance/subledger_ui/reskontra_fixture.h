#pragma once

// The demo company's November 2026 invoices shown through the ledger
// commands: the filter answered with real key and mouse events, the window
// made offscreen.
#include "core/util/translation.h"
#include "finance/subledger_ui/fmomresfil.h"
#include "finance/subledger_ui/fmomreskontra.h"
#include "finance/subledger_ui/omreskontra_command.h"
#include "tests/finance/subledger/ledger_fixture.h"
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

class ReskontraTest : public LedgerTest {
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

    // The filter answered as given; the result it closed with.
    void answer(const ReskontraTingimused& t) {
        m_context->execFilter = [t, this](QDialog& dialog) {
            auto& f = static_cast<zq::subledger::TfmOMResFil&>(dialog);
            f.show();
            filterCaption = f.windowTitle();
            typeInto(f.edP_KUUP_ALG, t.alates);
            typeInto(f.ed_P_KUUP_LOPP, t.kuni);
            typeInto(f.edP_KONTO_ALG, t.konto);
            if (f.cbArvedEraldi->isChecked() != t.arvedEraldi)
                click(f.cbArvedEraldi);
            const auto choices = f.rgValik->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            click(choices.at(t.valik));
            f.setResult(QDialog::Rejected);
            QTest::mouseClick(f.btOk, Qt::LeftButton);
            return f.result();
        };
    }

    void SetUp() override {
        LedgerTest::SetUp();
        set.services.dmMainData = dm.get();
        m_context = std::make_unique<zq::subledger::TReskontraContext>(
            zq::subledger::TReskontraContext{set.services, zq()});
        m_context->showKanne = [this](int headId) { shownEntries << headId; };
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        LedgerTest::TearDown();
    }

    // The report memory's two boxes of a filter made by the test: the
    // values are remembered, apart from the other reports.
    void remember(zq::subledger::TfmOMResFil& f) {
        saveBox.setChecked(true);
        apartBox.setChecked(true);
        f.SaveCheckBox = &saveBox;
        f.SeparatelyCheckBox = &apartBox;
    }

    zq::subledger::TfmOMReskontra* run(zq::subledger::ReskontraLiik liik) {
        window = zq::subledger::RunReskontra(*m_context, liik);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.data();
    }

    WindowServicesSet set;
    QCheckBox saveBox, apartBox;
    std::unique_ptr<zq::subledger::TReskontraContext> m_context;
    QString filterCaption;
    QList<int> shownEntries;
    QPointer<zq::subledger::TfmOMReskontra> window;
};

} // namespace zq::test
