// The stock-document window's alternative print forms and its e-mail: the
// demo's sales invoice through "Saateleht" and its language form, each
// output in the document's action log, and "Saada e-postiga..." with the
// texts of the type's e-mail template "Arve", the mail program a recording
// xdg-email.
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/framework/test_mail_recorder.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "warehouse/stockdocs/ldokekiridoktypes.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;

struct LogRow {
    int toiming;
    QString selgitus;
    bool operator==(const LogRow&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LogRow& r) {
    return os << r.toiming << " '" << r.selgitus.toStdString() << "'";
}

class LDokWindowAltPrintTest : public LDokWindowTest {
protected:
    void SetUp() override {
        LDokWindowTest::SetUp();
        types = std::make_unique<zq::stockdocs::TLDokEKiriDokTypes>(*sets);
        dokKirjad->SetEKiriDokTypes(types.get());
        services->printGate = &pdfPrinter;
    }
    void TearDown() override {
        dokKirjad->SetEKiriDokTypes(nullptr);
        types.reset();
        LDokWindowTest::TearDown();
    }

    // The demo's type MYA read again after the test changed it.
    void reloadTypes() { sets->LoadDokTypes(false); }

    TfmLDokMDI* openInvoice(const QString& nr) {
        return show(TfmLDokMDI::OpenDocument(*services, insertTestInvoice(sysFirma, nr)));
    }

    std::vector<LogRow> log(int headId) {
        std::vector<LogRow> rows;
        zq::db::Transaction tr(dm->GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr,
                        QStringLiteral("SELECT TOIMING, SELGITUS FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID "
                                       "ORDER BY L_DOK_LOG_ID"));
        q.setParam(QStringLiteral("ID"), headId);
        q.open();
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toString()});
        return rows;
    }

    static QAction* altItem(TfmLDokMDI& w, const char* menu, const QString& name) {
        for (QAction* a : child<QMenu>(w, QString::fromLatin1(menu))->actions())
            if (a->text() == name)
                return a;
        ADD_FAILURE() << menu << " has no " << name.toStdString();
        return nullptr;
    }

    // Answers the copy question with the count.
    static void answerCopies(int count) {
        whenModal([count](QWidget* w) {
            auto* dlg = qobject_cast<zq::ui::TfmPrintConfirmQR*>(w);
            ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
            child<QLineEdit>(*dlg, QStringLiteral("Edit1"))->setText(QString::number(count));
            QTest::mouseClick(child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
    }

    // Saves to target in the PDF file dialog; offered: the name it proposed.
    static void answerSave(const QString& target, QString* offered) {
        whenModal([target, offered](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (offered && !dialog->selectedFiles().isEmpty())
                *offered = QFileInfo(dialog->selectedFiles().constFirst()).fileName();
            chooseFile(dialog, target);
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    std::unique_ptr<zq::stockdocs::TLDokEKiriDokTypes> types;
    QStringList printed;
    QList<int> printedCopies;
    // Every print becomes a PDF whose text the test reads.
    struct PdfPrinter final : zq::ui::TPrintGate {
        explicit PdfPrinter(LDokWindowAltPrintTest& test)
            : t(test) {}
        bool ReadyToPrint(const zq::report::Report&, const std::function<void()>&) override { return true; }
        void Print(zq::report::Report& report) override {
            const QString file = t.folder.file(QStringLiteral("print-%1.pdf").arg(t.printed.size()));
            ASSERT_TRUE(zq::report::TMyQrPdfExportFilter(file).Export(report));
            t.printed << pdfText(file).simplified();
            t.printedCopies << report.copies();
        }
        LDokWindowAltPrintTest& t;
    } pdfPrinter{*this};
};

// An English-speaking partner's invoice printed through "Saateleht", through
// an extra form that has no form chosen yet, and then through "Trüki": the
// ordinary print is back on the partner's language form (the second, here
// the purchase-invoice form so that it shows).
TEST_F(LDokWindowAltPrintTest, AnAlternativePrintIsLoggedWithItsFormAndTheNextPrintUsesTheLanguageForm) {
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE TEH_LIIK SET TRYKIVORM_ID_2 = 2, TRYKIVORM_OMA_2 = 1 "
                                "WHERE TEH_LIIK_KOOD = 'MYA'"),
                 QStringLiteral("INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, "
                                "TEH_LIIK_TRYKIVORM_NIMI) VALUES (3302, 'MYA', 'Valimata')"),
                 QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = 1 WHERE PART_ID = 1")});
    reloadTypes();
    TfmLDokMDI* w = openInvoice(QStringLiteral("A-1"));
    ASSERT_NE(w, nullptr);
    for (const char* menu : {"mnuAltPrint", "mnuAltPrintPreview", "mnuAltSalvestaPDF", "mnuAltSaadaemailiga",
                             "mnuAltSalvestajasaadaemailiga"}) {
        QStringList names;
        for (QAction* a : child<QMenu>(*w, QString::fromLatin1(menu))->actions())
            names << a->text();
        EXPECT_EQ(names, QStringList({QStringLiteral("Saateleht"), QStringLiteral("Valimata")})) << menu;
    }
    EXPECT_TRUE(child<QMenu>(*w, QStringLiteral("mnuAltPrint"))->menuAction()->isEnabled());

    answerCopies(2);
    altItem(*w, "mnuAltPrint", QStringLiteral("Saateleht"))->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("SAATELEHT"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Vastu võttis"))) << printed[0].toStdString();
    EXPECT_EQ(printedCopies, QList<int>{2});

    altItem(*w, "mnuAltPrint", QStringLiteral("Valimata"))->trigger();
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Ei leidnud trükivormi"));
    EXPECT_EQ(printed.size(), 1) << "nothing printed without a form";
    EXPECT_EQ(w->AltPrintFormId, 0);

    answerCopies(1);
    child<QAction>(*w, QStringLiteral("Trki1"))->trigger();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains(QStringLiteral("OSTUARVE"))) << printed[1].toStdString();
    EXPECT_FALSE(printed[1].contains(QStringLiteral("SAATELEHT")));

    EXPECT_EQ(log(w->GetHeadId()), (std::vector<LogRow>{{3, QStringLiteral("[Saateleht]")}, {3, QString()}}));
}

// A cancelled copy question prints and logs nothing; a preview through the
// alternative menu is logged with the form's name.
TEST_F(LDokWindowAltPrintTest, ACancelledPrintIsNotLoggedAndAnAlternativePreviewIs) {
    TfmLDokMDI* w = openInvoice(QStringLiteral("A-2"));
    ASSERT_NE(w, nullptr);
    whenModal([](QWidget* dlg) {
        QTest::mouseClick(child<QPushButton>(*dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    altItem(*w, "mnuAltPrint", QStringLiteral("Saateleht"))->trigger();
    EXPECT_TRUE(printed.isEmpty());
    bool previewed = false;
    whenModal([&](QWidget* preview) {
        previewed = qobject_cast<zq::report::ReportPreview*>(preview) != nullptr;
        preview->close();
    });
    altItem(*w, "mnuAltPrintPreview", QStringLiteral("Saateleht"))->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(log(w->GetHeadId()), (std::vector<LogRow>{{4, QStringLiteral("[Saateleht]")}}));
}

// A PDF saved through the alternative menu is the cover sheet under a name
// that says so; its log row names the file only.
TEST_F(LDokWindowAltPrintTest, AnAlternativePdfIsLoggedWithItsFileNameOnly) {
    TfmLDokMDI* w = openInvoice(QStringLiteral("A-3"));
    ASSERT_NE(w, nullptr);
    const QString target = folder.file(QStringLiteral("saateleht.pdf"));
    QString offered;
    answerSave(target, &offered);
    altItem(*w, "mnuAltSalvestaPDF", QStringLiteral("Saateleht"))->trigger();
    EXPECT_TRUE(offered.contains(QStringLiteral("Saateleht"))) << offered.toStdString();
    ASSERT_TRUE(QFile::exists(target));
    const QString text = pdfText(target).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("SAATELEHT"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Summa sõnadega"))) << text.toStdString();
    EXPECT_EQ(log(w->GetHeadId()), (std::vector<LogRow>{{5, target}}));
    EXPECT_EQ(w->AltPrintFormId, 0);
}

// A type without extra forms offers none of the five alternative submenus.
TEST_F(LDokWindowAltPrintTest, ATypeWithoutExtraFormsHasNoAlternativeMenus) {
    TfmLDokMDI* w = newWindow("OSA");
    ASSERT_NE(w, nullptr);
    for (const char* menu : {"mnuAltPrint", "mnuAltPrintPreview", "mnuAltSalvestaPDF", "mnuAltSaadaemailiga",
                             "mnuAltSalvestajasaadaemailiga"})
        EXPECT_FALSE(child<QMenu>(*w, QString::fromLatin1(menu))->menuAction()->isVisible()) << menu;
}

struct MailCase {
    const char* name;
    int keel;            // the partner's KASUTA_TEIST_KEELT
    int isikuTyyp;       // 1: a private person
    bool alternative;    // through "Saada e-postiga: alternatiivid" -> "Saateleht"
    const char* subject; // "%1": the company's full name
    const char* bodyStart;
    const char* logText;
};

class LDokWindowMailTest : public LDokWindowAltPrintTest, public ::testing::WithParamInterface<MailCase> {};

// The subject and body of "Arve" in the partner's language, the partner's
// invoice address as the recipient, the PDF of the form in force attached
// under its standard name, which the body names.
TEST_P(LDokWindowMailTest, SendByMailTakesTheTemplateTextsInThePartnersLanguage) {
    const MailCase& c = GetParam();
    zq::mailtest::MailRecorder recorder;
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET KASUTA_TEIST_KEELT = :K, ISIKU_TYYP = :I, "
                                "ARVE_EPOST = 'arved@pohjalapuit.ee', E_POST = 'info@pohjalapuit.ee' "
                                "WHERE PART_ID = 1")},
                {{QStringLiteral("K"), c.keel}, {QStringLiteral("I"), c.isikuTyyp}});
    TfmLDokMDI* w = openInvoice(QStringLiteral("M-7"));
    ASSERT_NE(w, nullptr);
    if (c.alternative)
        altItem(*w, "mnuAltSaadaemailiga", QStringLiteral("Saateleht"))->trigger();
    else
        child<QAction>(*w, QStringLiteral("Saadaemailiga1"))->trigger();
    ASSERT_TRUE(recorder.called()) << dialogs.Messages().join(u'\n').toStdString();
    const QString firma = zq().GetFirKoguNimi().trimmed();
    EXPECT_EQ(recorder.option(QStringLiteral("--subject")), QString::fromUtf8(c.subject).arg(firma));
    const QString body = recorder.option(QStringLiteral("--body"));
    EXPECT_TRUE(body.startsWith(QString::fromUtf8(c.bodyStart))) << body.toStdString();
    EXPECT_TRUE(body.contains(firma)) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("<#"))) << body.toStdString();
    EXPECT_EQ(recorder.arguments().last(), QStringLiteral("mailto:arved@pohjalapuit.ee"));
    const QString attached = recorder.option(QStringLiteral("--attach"));
    const QString attachedName = QFileInfo(attached).fileName();
    EXPECT_TRUE(body.contains(attachedName)) << body.toStdString() << " / " << attachedName.toStdString();
    EXPECT_EQ(attachedName.contains(QStringLiteral("Saateleht")), c.alternative)
        << attachedName.toStdString();
    const QString pdf = pdfText(attached).simplified();
    EXPECT_TRUE(pdf.contains(c.alternative ? QStringLiteral("SAATELEHT") : QStringLiteral("ARVE")))
        << pdf.toStdString();
    EXPECT_EQ(log(w->GetHeadId()), (std::vector<LogRow>{{2, QString::fromUtf8(c.logText)}}));
}

INSTANTIATE_TEST_SUITE_P(
    Partners, LDokWindowMailTest,
    ::testing::Values(MailCase{"Estonian", 0, 0, false, "%1 arve nr M-7", "Tere!", "arved@pohjalapuit.ee"},
                      MailCase{"English", 1, 0, false, "Invoice no M-7 from %1",
                               "Dear representative of Põhjala Puit OÜ,", "arved@pohjalapuit.ee"},
                      MailCase{"PrivatePerson", 0, 1, false, "Teie arve %1 poolt", "Tere, Põhjala Puit OÜ!",
                               "arved@pohjalapuit.ee"},
                      MailCase{"CoverSheet", 0, 0, true, "%1 arve nr M-7", "Tere!",
                               "arved@pohjalapuit.ee [Saateleht]"}),
    [](const ::testing::TestParamInfo<MailCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace zq::test
