// The pickers behind the "..." buttons of the stock-document window with the
// warehouse program's whole set of pickers installed: a picker outlives no
// window whose transaction it read in, a chosen record goes in as if its
// key were typed, and every button shown opens its list.

#include "registers/fmpartneridlist.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_classifiers.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_partner.h"
#include "shell/common/program_modules.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

#include <QMdiSubWindow>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class LDokWindowPickers : public LDokWindow {
protected:
    void SetUp() override {
        LDokWindow::SetUp();
        // As the warehouse program's start-up installs them.
        zq::registers::installRegisterPickers(*broker, set.services);
        zq::registers::installClassifierPickers(*broker, set.services);
        zq::registers::installFinanceRegisterPickers(*broker, set.services);
        zq::registers::installPartnerPickers(*broker, set.services);
        broker->SimplePickList = zq::shell::simplePickList(set.services);
    }

    static QPushButton* button(TfmLDokMDI& w, const char* entry) {
        TfmLDokMDI::THeadField* f = w.headField(QLatin1String(entry));
        return f ? f->button : nullptr;
    }

    // Clicks the button; the list that opens goes to step (which closes
    // it). Answers the class name of the list, empty when none opened.
    static QString clickAndPick(QPushButton* b, const std::function<void(QDialog&)>& step) {
        QString opened;
        whenModal([&](QWidget* modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            step(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        return opened;
    }
    static void escape(QDialog& list) {
        list.activateWindow();
        QTest::keyClick(&list, Qt::Key_Escape);
    }

    // Closes the window with its close box, answering the question Yes.
    void closeWindow(TfmLDokMDI* w) {
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"));
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The partner list read in the first document's transaction; that window
// closed with its transaction, the next document's partner list opens (and
// reads its agents) on a transaction that is still there.
TEST_F(LDokWindowPickers, ThePartnerListOpensAgainAfterTheWindowItReadInClosed) {
    TfmLDokMDI* first = newWindow("MYA");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(button(*first, "PART_ID"), nullptr);
    EXPECT_EQ(clickAndPick(button(*first, "PART_ID"), escape),
              QStringLiteral("zq::registers::TfmPartneridList"));
    closeWindow(first);

    for (int round = 0; round < 2; ++round) {
        TfmLDokMDI* next = newWindow("MYA");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(clickAndPick(button(*next, "PART_ID"), escape),
                  QStringLiteral("zq::registers::TfmPartneridList"))
            << round;
        closeWindow(next);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
