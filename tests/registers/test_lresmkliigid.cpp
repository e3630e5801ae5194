// The reminder letters' registers: a letter type's tag menu writes into the
// memo of its page, the name search reaches the third language, the picker
// falls back from the code to the name, and the debt states are the
// administrator's: read-only for anybody else, a new one receiving letters.
#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "registers/fmlresmkliigid.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/language_scope.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/lookup/otsija.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmLResMkLiigid;
using zq::registers::TfmLResMkLiik;
using zq::registers::TfmVolaSeisundEdit;
using zq::registers::TfmVolaSeisundid;

// Fixture with two letter types, chosen so that code and name overlap: KIRI is the code of one
// type and also a word in the third-language name of the other.
class ReminderRegisters : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The table is emptied first, so the tests can compare whole lists of codes. A1 has a text
        // for its second page, and KIRI has neither a text nor a debt state; later checks depend
        // on both.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM RES_MK_HEAD"), QStringLiteral("DELETE FROM RES_MK_LIIGID"),
                     QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, "
                                    "RES_MK_LIIGID_NIMI_3, TEKST_KIRJAL_2) VALUES ('A1', 'Esimene', "
                                    "'Teine Kiri', 'Hello  dear')"),
                     QStringLiteral("INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI) VALUES "
                                    "('KIRI', 'Teine')")});
    }
    // Walks the dataset from the first row to its end, so the current row is lost afterwards.
    // Codes are trimmed, because a column may return them padded with blanks.
    QStringList codes(zq::db::DataSet& ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("RES_MK_LIIGID_ID")).toString().trimmed();
        return out;
    }
};

// The tag goes at the caret of the second page's memo, over its selection,
// and the type is saved with it.
TEST_F(ReminderRegisters, ATagOnTheSecondPageGoesIntoItsMemo) {
    TfmLResMkLiigid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                         zq::registers::kModeEditable);
    showWindow(list);
    // The form opened by btMuuda shows the current row, so the type is chosen here first.
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("RES_MK_LIIGID_ID"), QStringLiteral("A1")));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmLResMkLiik*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Meenutuskirja liik"));
        // Pages count from 0, so index 1 is the second page, whose memo is the one for
        // TEKST_KIRJAL_2.
        child<QTabWidget>(*form, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto* memo = child<QPlainTextEdit>(*form, QStringLiteral("dbmTEKST_KIRJAL_2"));
        ASSERT_EQ(memo->toPlainText(), QStringLiteral("Hello  dear"));
        // "Hello [ ]dear": the second blank is selected.
        QTextCursor c = memo->textCursor();
        // The text has blanks at positions 5 and 6. Placing the cursor at 6 and moving it to 7
        // with the anchor kept selects the second one.
        c.setPosition(6);
        c.setPosition(7, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only when the cursor is set
        // back into the memo.
        memo->setTextCursor(c);
        // The argument is the number of the text, counted from 1: the menu opened with 2 writes
        // into the second page's memo.
        form->OpenTagMenu(2);
        QMenu* menu = form->TagMenu();
        ASSERT_NE(menu, nullptr);
        QStringList groups;
        // The menu's own actions are just the top level, that is, the groups. The tags under them
        // are found below by their object names.
        for (QAction* a : menu->actions())
            groups << a->text();
        EXPECT_EQ(groups, (QStringList{QStringLiteral("Meenutuskiri"), QStringLiteral("Oma firma"),
                                       QStringLiteral("Aktiivne kasutaja")}));
        auto* tag = form->findChild<QAction*>(QStringLiteral("tag_PART_NIMI"));
        ASSERT_NE(tag, nullptr);
        auto* sum = form->findChild<QAction*>(QStringLiteral("tag_VOLG_KOKKU"));
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(sum->toolTip(), QStringLiteral("VõlgKokku"));
        menu->hide();
        // The action is handed over directly instead of being clicked in the menu. "Hello  dear"
        // becomes "Hello <#PART_NIMI#>dear": the selected blank is replaced and the first one
        // stays.
        form->DoAddTagFromMenu(tag);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hello <#PART_NIMI#>dear"));
        // The first page's memo must stay empty, which shows that the tag followed the page the
        // menu was opened for.
        EXPECT_TRUE(child<QPlainTextEdit>(*form, QStringLiteral("dbmTEKST_KIRJAL"))->toPlainText().isEmpty());
        // "X" without a form asks nothing.
        child<QPushButton>(*form, QStringLiteral("btKorvaldaTrykivorm2"))->click();
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Read back from the database, so the text put in by the tag was saved and not just shown.
    EXPECT_EQ(selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT TEKST_KIRJAL_2 FROM RES_MK_LIIGID WHERE RES_MK_LIIGID_ID = 'A1'"))
                  .toString(),
              QStringLiteral("Hello <#PART_NIMI#>dear"));
}

// The types' columns and the letter tags' hints carry the labels the
// letter fields have, read as the Estonian language file captions them.
TEST_F(ReminderRegisters, TheLabelsReadAsTheirCaptions) {
    // Each row has the field, its label as it stands and its caption under the Estonian language.
    // The last row reads the same in both, so a label that needs no change must come through as it
    // is.
    const struct {
        const char* field;
        const char* plain;
        const char* caption;
    } columns[] = {{"TEH_LIIK_KOOD", "Kuluarve teh liik", "Kuluarve teh.liik"},
                   {"ART_ID", "Kulu artikkel", "Kuluartikkel"},
                   {"ALATES_VOLAS_ARVEID", "AlatesVõlasArveid", "Alates võlas arveid"},
                   {"VOLA_SEIS_KOOD", "VõlaSeisundiga", "Võlaseisundiga"},
                   {"RES_MK_LIIGID_NIMI", "Nimetus", "Nimetus"}};
    const struct {
        const char* tag;
        const char* plain;
        const char* caption;
    } tags[] = {{"tag_KUUPAEV_SEISUGA", "KuupSeisuga", "Seisuga"},
                {"tag_RES_MK_LIIGID_ID", "MeenutKirjaLiik", "Kirja liik"},
                {"tag_VOLG_45", "Võlg_45_", "Võlg üle 45 p"},
                {"tag_VOLG_KOKKU", "VõlgKokku", "Võlg kokku"}};
    for (bool estonian : {false, true}) {
        SCOPED_TRACE(estonian);
        // Declared before the list, so the language is set when the labels are made and is put
        // back only after the list is gone.
        EstonianLanguageScope language(estonian);
        TfmLResMkLiigid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                             zq::registers::kModeEditable);
        showWindow(list);
        for (const auto& c : columns) {
            const zq::db::Field* f = list.GetDataSet()->findField(QLatin1String(c.field));
            // Stops before the field is used, and names the missing one.
            ASSERT_NE(f, nullptr) << c.field;
            EXPECT_EQ(zq::db::fieldCaption(*f), QString::fromUtf8(estonian ? c.caption : c.plain)) << c.field;
        }
        ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("RES_MK_LIIGID_ID"), QStringLiteral("A1")));
        // Collected while the form is open and compared after it has closed, with the expected
        // texts built in the same order.
        QStringList hints;
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<TfmLResMkLiik*>(w);
            ASSERT_NE(form, nullptr);
            for (const auto& t : tags) {
                auto* a = form->findChild<QAction*>(QLatin1String(t.tag));
                // A missing action adds "?" instead of being skipped, so the lists keep their
                // positions and the difference points to the right tag.
                hints << (a ? a->toolTip() : QStringLiteral("?"));
            }
            // Closed without saving, so both rounds of the loop start from the same data.
            QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
        QStringList expected;
        for (const auto& t : tags)
            expected << QString::fromUtf8(estonian ? t.caption : t.plain);
        EXPECT_EQ(hints, expected);
    }
}

// By code only the exact code; by name any language, whatever the case;
// the picker's text tried as a code first, then as a name.
TEST_F(ReminderRegisters, TypesAreFoundByCodeThenByName) {
    // "KIRI" matches a code and gives that type alone. "kiri" is no exact code, so it is tried as
    // a name and finds A1 through "Teine Kiri". "teine" as a name finds A1 by its third-language
    // name and KIRI by its own.
    const struct {
        const char* text;
        bool asCode;
        QStringList found;
    } cases[] = {{"KIRI", true, {QStringLiteral("KIRI")}},
                 {"kiri", true, {QStringLiteral("A1")}},
                 {"teine", false, {QStringLiteral("A1"), QStringLiteral("KIRI")}}};
    for (const auto& c : cases) {
        TfmLResMkLiigid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), false,
                             zq::registers::kModeReadOnly);
        // The list is not shown in this test, so the step that prepares it is called directly
        // before the search.
        list.AfterConstruction();
        list.searchTyped(QString::fromLatin1(c.text), c.asCode);
        EXPECT_EQ(codes(*list.GetDataSet()), c.found) << c.text;
    }
}

TEST_F(ReminderRegisters, DebtStatesAreTheAdministrators) {
    // Of the three codes only "DEMO" gives the editable mode; an empty code, with no administrator
    // named, does not open the states to everybody.
    const struct {
        const char* admin;
        int mode;
    } cases[] = {{"", zq::registers::kModeReadOnly},
                 {"DEMO", zq::registers::kModeEditable},
                 {"MUU", zq::registers::kModeReadOnly}};
    for (const auto& c : cases) {
        // The mode is worked out from this code at the time of the call, so the code has to be set
        // before the mode is asked for or a list is built with it.
        dm->AdminUserCode = QString::fromLatin1(c.admin);
        EXPECT_EQ(zq::registers::volaSeisundidMode(zq()), c.mode) << c.admin;
    }
    // Read-only: no add, change or delete, and a double click edits nothing.
    dm->AdminUserCode = QStringLiteral("MUU");
    {
        TfmVolaSeisundid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                              zq::registers::volaSeisundidMode(zq()));
        showWindow(list);
        // A button may be missing altogether or just hidden; either is accepted, as long as the
        // user cannot press it.
        for (const char* b : {"btLias", "btMuuda", "btKustuta"}) {
            auto* button = list.findChild<QPushButton*>(QLatin1String(b));
            EXPECT_TRUE(!button || !button->isVisible()) << b;
        }
        bool opened = false;
        // Should the double click open the edit form after all, the timer fires inside its modal
        // loop, notes it and closes it, so the test fails instead of hanging.
        QTimer::singleShot(0, &list, [&opened] {
            if (QWidget* w = QApplication::activeModalWidget(); qobject_cast<TfmVolaSeisundEdit*>(w)) {
                opened = true;
                w->close();
            }
        });
        list.DBGrid1DblClick();
        // When no form opens, the timer fires here, while the list and the flag it writes to still
        // exist.
        QApplication::processEvents();
        EXPECT_FALSE(opened);
    }
    // The administrator's new state, radio groups untouched, receives letters.
    dm->AdminUserCode = QStringLiteral("DEMO");
    // A new list is needed after the code has changed, because the mode is given to it when it is
    // made.
    TfmVolaSeisundid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                          zq::registers::volaSeisundidMode(zq()));
    showWindow(list);
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmVolaSeisundEdit*>(w);
        ASSERT_NE(form, nullptr);
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_SEIS_KOOD")),
                 QStringLiteral("INKASSO15CHARS"));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedVOLA_SEIS_NIMI")), QStringLiteral("Inkasso"));
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Both flags are read as one text. A null in either would make the whole text null, so "1/1"
    // also proves that both were filled in.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT VS_SAAB_MEENUTUSKIRJU || '/' || "
                                                     "VS_MAKSEHAIRETE_AVALDAMINE FROM VOLA_SEISUNDID WHERE "
                                                     "VOLA_SEIS_KOOD = 'INKASSO15CHARS'"))
                  .toString(),
              QStringLiteral("1/1"));
}

// The debt state of a letter type is looked up through the program's lookup
// broker: with one the chosen state goes into the field, without one the
// button does nothing.
TEST_F(ReminderRegisters, TheDebtStateIsLookedUpThroughTheBroker) {
    // Declared before the lists made in the loop, so it outlives them. Its pickers are installed
    // once and serve the round that uses it.
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installLResMkPickers(broker, set.services);
    for (const bool withBroker : {true, false}) {
        SCOPED_TRACE(withBroker ? "with the broker" : "without a broker");
        // Set before the list is made, so that the form opened from it meets the broker, or its
        // absence, from the start.
        set.services.dmOtsija = withBroker ? &broker : nullptr;
        TfmLResMkLiigid list(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                             zq::registers::kModeEditable);
        showWindow(list);
        ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("RES_MK_LIIGID_ID"), QStringLiteral("KIRI")));
        QString chosen;
        QString shown;
        bool picked = false;
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<TfmLResMkLiik*>(w);
            ASSERT_NE(form, nullptr);
            auto* edit = child<zq::db::TEditBtn>(*form, QStringLiteral("dbedVOLA_SEIS_KOOD"));
            // Armed in both rounds. Without a broker no picker opens, so the handler does not run
            // and picked stays false, which is what the check after the form expects.
            whenModal(
                [&](QWidget* picker) {
                    picked = true;
                    auto* states = qobject_cast<zq::ui::TfmListBaas*>(picker);
                    ASSERT_NE(states, nullptr);
                    // An empty list would leave chosen empty, and comparing it with an unchanged
                    // field would prove nothing.
                    ASSERT_FALSE(states->GetDataSet()->isEmpty());
                    // Read before OK is pressed, while the picker and its dataset are still there.
                    chosen =
                        states->GetDataSet()->value(QStringLiteral("VOLA_SEIS_KOOD")).toString().trimmed();
                    QTest::mouseClick(child<QPushButton>(*picker, QStringLiteral("btOk")), Qt::LeftButton);
                },
                form);
            // The signal is sent directly in place of a mouse click on the button. The events are
            // processed afterwards, so that whatever it set off has finished before the text is
            // read.
            Q_EMIT edit->btnClick();
            QApplication::processEvents();
            shown = edit->text().trimmed();
            // The chosen state is not kept: the type stays as it was.
            if (picked)
                dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Andmeid on muudetud!"));
            // Rejecting a changed form asks about the changes, and the No prepared above drops
            // them. Without a picked state nothing has changed and no answer is prepared.
            form->reject();
        });
        QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
        EXPECT_EQ(picked, withBroker);
        if (withBroker) {
            EXPECT_FALSE(chosen.isEmpty());
            EXPECT_EQ(shown, chosen);
        } else {
            // KIRI was inserted without a debt state, so an untouched field is empty.
            EXPECT_EQ(shown, QString());
        }
    }
    // The broker is a local of this test while the services belong to the fixture, so the pointer
    // must not stay behind when the test ends.
    set.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test
