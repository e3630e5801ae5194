// The pickers behind the "..." buttons of the stock-document window with the
// warehouse program's whole set of pickers installed: a picker outlives no
// window whose transaction it read in, a chosen record goes in as if its
// key were typed, and every button shown opens its list.

#include "registers/fmpartneridlist.h"
#include "registers/fmvaluutadlist.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/warehouse_pickers.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QMdiSubWindow>
#include <QPushButton>

#include <map>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class LDokWindowPickers : public LDokWindow {
protected:
    void SetUp() override {
        LDokWindow::SetUp();
        installWarehouseProgramPickers(*broker, set.services);
    }

    static QPushButton* button(TfmLDokMDI& w, const char* entry) {
        TfmLDokMDI::THeadField* f = w.headField(QLatin1String(entry));
        return f ? f->button : nullptr;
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
    EXPECT_EQ(clickForDialog(button(*first, "PART_ID"), escape),
              QStringLiteral("zq::registers::TfmPartneridList"));
    closeWindow(first);

    for (int round = 0; round < 2; ++round) {
        TfmLDokMDI* next = newWindow("MYA");
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(clickForDialog(button(*next, "PART_ID"), escape),
                  QStringLiteral("zq::registers::TfmPartneridList"))
            << round;
        closeWindow(next);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// What a partner chosen in its list leaves in a new document is what typing
// its code leaves: the partner, its name and the document's currency and
// terms, and no message.
TEST_F(LDokWindowPickers, APartnerPickedInItsListGoesInAsItsTypedCode) {
    const QStringList fields = {QStringLiteral("PART_ID"),    QStringLiteral("PART_NIMI"),
                                QStringLiteral("VAL_KOOD"),   QStringLiteral("MAKSE_T_ID"),
                                QStringLiteral("TARNE_T_ID"), QStringLiteral("PART_KOHT_ID"),
                                QStringLiteral("SOODUSTUS"),  QStringLiteral("MAKSETAHTAEG")};
    const auto head = [&fields](TfmLDokMDI& w) {
        QStringList values;
        zq::db::QueryDataSet& ds = w.Desktop()->quLDokHead();
        for (const QString& f : fields)
            values << f + u'=' + ds.fieldByName(f).asString().trimmed();
        return values;
    };
    TfmLDokMDI* typed = newWindow("MYA");
    ASSERT_NE(typed, nullptr);
    typeHead(*typed, "DOK_KUUP", QStringLiteral("15.01.2026"));
    typeHead(*typed, "PART_ID", QStringLiteral("PPUIT"));
    const QStringList byTyping = head(*typed);
    ASSERT_TRUE(byTyping.contains(QStringLiteral("PART_ID=1"))) << byTyping.join(u' ').toStdString();

    TfmLDokMDI* picked = newWindow("MYA");
    ASSERT_NE(picked, nullptr);
    typeHead(*picked, "DOK_KUUP", QStringLiteral("15.01.2026"));
    const QString opened = clickForDialog(button(*picked, "PART_ID"), [](QDialog& dialog) {
        auto& list = static_cast<zq::registers::TfmPartneridList&>(dialog);
        zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("PPUIT"));
        list.RunQuery(false);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(opened, QStringLiteral("zq::registers::TfmPartneridList"));
    EXPECT_EQ(head(*picked), byTyping);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A currency chosen in its list stays the document's currency, also when
// the partner is chosen after it: the head is what typing the same codes in
// the same order leaves, and no message comes.
TEST_F(LDokWindowPickers, ACurrencyPickedInItsListStaysAsItsTypedCode) {
    const QStringList fields = {QStringLiteral("VAL_KOOD"), QStringLiteral("PART_ID"),
                                QStringLiteral("PART_NIMI")};
    const auto head = [&fields](TfmLDokMDI& w) {
        QStringList values;
        zq::db::QueryDataSet& ds = w.Desktop()->quLDokHead();
        for (const QString& f : fields)
            values << f + u'=' + ds.fieldByName(f).asString().trimmed();
        return values;
    };
    TfmLDokMDI* typed = newWindow("MYA");
    ASSERT_NE(typed, nullptr);
    typeHead(*typed, "DOK_KUUP", QStringLiteral("15.01.2026"));
    typeHead(*typed, "VAL_KOOD", QStringLiteral("USD"));
    const QStringList currencyTyped = head(*typed);
    ASSERT_TRUE(currencyTyped.contains(QStringLiteral("VAL_KOOD=USD")))
        << currencyTyped.join(u' ').toStdString();
    typeHead(*typed, "PART_ID", QStringLiteral("PPUIT"));
    const QStringList bothTyped = head(*typed);

    TfmLDokMDI* picked = newWindow("MYA");
    ASSERT_NE(picked, nullptr);
    typeHead(*picked, "DOK_KUUP", QStringLiteral("15.01.2026"));
    EXPECT_EQ(
        clickForDialog(
            button(*picked, "VAL_KOOD"),
            [](QDialog& dialog) {
                auto& list = static_cast<zq::registers::TfmValuutadList&>(dialog);
                zq::test::child<QLineEdit>(list, QStringLiteral("edID"))->setText(QStringLiteral("USD"));
                list.RunQuery(false);
                QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
            }),
        QStringLiteral("zq::registers::TfmValuutadList"));
    EXPECT_EQ(head(*picked), currencyTyped);
    clickForDialog(button(*picked, "PART_ID"), [](QDialog& dialog) {
        auto& list = static_cast<zq::registers::TfmPartneridList&>(dialog);
        zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("PPUIT"));
        list.RunQuery(false);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(head(*picked), bothTyped);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The partner's currency is that of its price list: a partner without one
// (the demo's "PPUIT", by typing or by its list) leaves the document's
// currency as it is, a partner whose list is in dollars makes the document
// a dollar one, and the partner edit shows the code the user knows.
TEST_F(LDokWindowPickers, APartnerWithoutACurrencyLeavesTheDocumentsCurrency) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD) VALUES (90, 'Dollarid', 'USD')"),
                 QStringLiteral("UPDATE PARTNER SET DEF_HK_ID = 90 WHERE KOOD = 'SKALA'")});
    const auto valuuta = [](TfmLDokMDI& w) {
        return w.Desktop()->quLDokHead().fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
    };
    const auto partnerText = [](TfmLDokMDI& w) {
        return qobject_cast<QLineEdit*>(control(w, "PART_ID"))->text();
    };
    TfmLDokMDI* typed = newWindow("MYA");
    ASSERT_NE(typed, nullptr);
    typeHead(*typed, "DOK_KUUP", QStringLiteral("15.01.2026"));
    typeHead(*typed, "VAL_KOOD", QStringLiteral("EUR"));
    typeHead(*typed, "PART_ID", QStringLiteral("PPUIT"));
    EXPECT_EQ(typed->Desktop()->quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    EXPECT_EQ(valuuta(*typed), QStringLiteral("EUR"));
    EXPECT_EQ(partnerText(*typed), QStringLiteral("PPUIT"));
    typeHead(*typed, "PART_ID", QStringLiteral("SKALA"));
    EXPECT_EQ(valuuta(*typed), QStringLiteral("USD"));
    EXPECT_EQ(partnerText(*typed), QStringLiteral("SKALA"));
    typeHead(*typed, "PART_ID", QStringLiteral("PPUIT"));
    EXPECT_EQ(valuuta(*typed), QStringLiteral("USD"));
    EXPECT_EQ(partnerText(*typed), QStringLiteral("PPUIT"));

    TfmLDokMDI* picked = newWindow("MYA");
    ASSERT_NE(picked, nullptr);
    typeHead(*picked, "DOK_KUUP", QStringLiteral("15.01.2026"));
    typeHead(*picked, "VAL_KOOD", QStringLiteral("EUR"));
    clickForDialog(button(*picked, "PART_ID"), [](QDialog& dialog) {
        auto& list = static_cast<zq::registers::TfmPartneridList&>(dialog);
        zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("PPUIT"));
        list.RunQuery(false);
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(picked->Desktop()->quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    EXPECT_EQ(valuuta(*picked), QStringLiteral("EUR"));
    EXPECT_EQ(partnerText(*picked), QStringLiteral("PPUIT"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Every "..." of a lookup column that the demo types show opens its list,
// the partner's delivery addresses once the document has its partner; an
// agent chosen in its list comes back into the document.
TEST_F(LDokWindowPickers, EveryLookupButtonShownOpensItsList) {
    const std::map<QString, QString> lists = {
        {QStringLiteral("PART_ID"), QStringLiteral("zq::registers::TfmPartneridList")},
        {QStringLiteral("VAL_KOOD"), QStringLiteral("zq::registers::TfmValuutadList")},
        {QStringLiteral("PART_KOHT_ID"), QStringLiteral("zq::registers::TfmPartneriKohadListID")},
        {QStringLiteral("LEPING_ID"), QStringLiteral("zq::registers::TfmLepingudList")},
        {QStringLiteral("PROJEKT_ID"), QStringLiteral("zq::registers::TfmProjektidList")},
        {QStringLiteral("AGENT_ID"), QStringLiteral("zq::ui::TfmLihtValikuList")},
    };
    for (const char* code : {"MYA", "OSA", "SL"}) {
        TfmLDokMDI* w = newWindow(code);
        ASSERT_NE(w, nullptr) << code;
        typeHead(*w, "PART_ID", QStringLiteral("PPUIT"));
        int shown = 0;
        for (const TfmLDokMDI::THeadField& f : w->headFields()) {
            // The card-payment button beside the payment term is no picker.
            if (!f.button || !f.button->isVisible() || f.entry == QStringLiteral("MAKSE_T_ID"))
                continue;
            ++shown;
            const auto expected = lists.find(f.entry);
            ASSERT_NE(expected, lists.end()) << code << " " << f.entry.toStdString();
            EXPECT_EQ(clickForDialog(f.button, [](QDialog& d) { d.reject(); }), expected->second)
                << code << " " << f.entry.toStdString();
        }
        EXPECT_GE(shown, 5) << code;
        w->Desktop()->CancelEdit();
        delete w->parentWidget();
    }
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    clickForDialog(button(*w, "AGENT_ID"), [](QDialog& d) {
        auto& list = static_cast<zq::ui::TfmLihtValikuList&>(d);
        ASSERT_TRUE(list.LocateValue(QStringLiteral("20")));
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(w->Desktop()->quLDokHead().value(QStringLiteral("AGENT_ID")).toInt(), 20);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

} // namespace
} // namespace zq::test
