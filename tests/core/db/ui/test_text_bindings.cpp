// One-line edits, date entry, memos and labels on a memory dataset, driven
// with real key events and focus changes.

#include "core/db/ui/textbindings.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>

using namespace zq::util;

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

class LineEditTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        edit = add(new QLineEdit);
        show();
    }

    // A set-text handler that stores the text upper-cased and counts its calls.
    void upperCaseSetText(const QString& fieldName) {
        ds.fieldByName(fieldName).onSetText = [this](Field& f, const QString& text) {
            setTexts << text;
            f.setAsString(text.toUpper());
        };
    }

    QLineEdit* edit = nullptr;
    QStringList setTexts;
};

TEST_F(LineEditTest, ShowsTheDisplayTextAndTheEditTextWhileFocused) {
    LineEditBinding b(edit, &source, QStringLiteral("SUMMA"));
    EXPECT_EQ(edit->text(), QStringLiteral("1 234,50"));
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "numbers align right";
    focus(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5")) << "typed without grouping";
    focus(other);
    EXPECT_EQ(edit->text(), QStringLiteral("1 234,50"));
    EXPECT_EQ(ds.state(), DataSetState::Browse) << "looking changes nothing";
}

TEST_F(LineEditTest, TypingEditsAndEnterWritesThroughTheSetTextHandler) {
    upperCaseSetText(QStringLiteral("NIMI"));
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    retype(edit, QStringLiteral("gamma"));
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "the first key puts the dataset into edit";
    EXPECT_TRUE(b.isModified());
    EXPECT_EQ(nimi(), QStringLiteral("Alfa")) << "nothing is written before the commit";
    EXPECT_TRUE(setTexts.isEmpty());

    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(setTexts, QStringList{QStringLiteral("gamma")});
    EXPECT_EQ(nimi(), QStringLiteral("GAMMA"));
    EXPECT_EQ(edit->text(), QStringLiteral("GAMMA")) << "the stored value is shown again";
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "a commit writes the field, it does not post";
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(LineEditTest, LeavingTheEditWritesOnceAndEscapeRestores) {
    upperCaseSetText(QStringLiteral("NIMI"));
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    retype(edit, QStringLiteral("delta"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(nimi(), QStringLiteral("DELTA"));

    retype(edit, QStringLiteral("vale"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("DELTA")) << "Escape shows the field again";
    EXPECT_FALSE(b.isModified());
    focus(other);
    EXPECT_EQ(nimi(), QStringLiteral("DELTA"));
    EXPECT_EQ(setTexts, QStringList{QStringLiteral("delta")}) << "leaving without a change writes nothing";
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "Escape in the edit does not cancel the row";
}

struct RefusalCase {
    const char* field;
    const char* typed;
    const char* handlerError; // a set-text handler raises this; nullptr: the field's own check
    bool silent;              // the handler aborts without a message
    const char* message;      // what the user is told; nullptr: nothing
};

class LineEditRefusalTest : public LineEditTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LineEditRefusalTest, AFailingSetTextRestoresTheTextAndReports) {
    const RefusalCase& c = GetParam();
    const QString fieldName = QString::fromUtf8(c.field);
    Field& f = ds.fieldByName(fieldName);
    if (c.handlerError || c.silent) {
        const QString error = QString::fromUtf8(c.handlerError ? c.handlerError : "");
        f.onSetText = [error, silent = c.silent](Field&, const QString&) {
            if (silent)
                zq::db::abortAction();
            throw EZQError(error);
        };
    }
    LineEditBinding b(edit, &source, fieldName);
    focus(edit);
    const QString before = edit->text();
    const QVariant value = f.value();
    retype(edit, QString::fromUtf8(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);

    EXPECT_EQ(edit->text(), before) << "the field's text is back";
    EXPECT_EQ(f.value(), value);
    EXPECT_FALSE(b.isModified());
    const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(dialogs.Messages(), expected);
    if (!dialogs.Recorded().isEmpty()) {
        EXPECT_EQ(dialogs.Recorded().front().icon, MessageKind::Error);
    }
}

const RefusalCase kRefusals[] = {
    {"NIMI", "X", "Nimi on liiga lühike", false, "Nimi on liiga lühike"},
    {"SUMMA", "12x", nullptr, false, "'12x' ei ole sobiv väärtus väljale 'Summa'"},
    {"KUUP", "31.02.2024", nullptr, false, "'31.02.2024' ei ole sobiv väärtus väljale 'Kuupäev'"},
    {"NIMI", "Y", nullptr, true, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Cases, LineEditRefusalTest, ::testing::ValuesIn(kRefusals));

// A handler that fails with something else than our error (a defect) is
// reported like any failed action, and Enter does not throw into Qt.
TEST_F(LineEditTest, AHandlerDefectRestoresTheTextAndShowsTheGenericMessage) {
    Field& f = ds.fieldByName(QStringLiteral("NIMI"));
    f.onSetText = [](Field&, const QString&) { throw std::out_of_range("QString::at"); };
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    focus(edit);
    const QString before = edit->text();
    retype(edit, QStringLiteral("Delta"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), before);
    EXPECT_FALSE(b.isModified());
    EXPECT_EQ(dialogs.Messages(), QStringList{zq::util::unexpectedErrorText()});
}

TEST_F(LineEditTest, APostWritesThePendingTextAndARefusalStopsThePost) {
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    retype(edit, QStringLiteral("Delta"));
    ds.post();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(nimi(), QStringLiteral("Delta"));

    LineEditBinding amount(other, &source, QStringLiteral("SUMMA"));
    retype(other, QStringLiteral("abc"));
    EXPECT_THROW(ds.post(), EZQError);
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "the row stays in edit";
    EXPECT_EQ(other->text(), QStringLiteral("abc")) << "the typed text stays for correcting";
    EXPECT_TRUE(amount.isModified());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << "the caller of post shows the error";
    retype(other, QStringLiteral("5,5"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SUMMA")).asDecimal(), zq::Decimal(550, 2));
}

TEST_F(LineEditTest, ScrollingWritesThePendingChangeAndShowsTheNextRow) {
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    auto* label = add(new QLabel);
    LabelBinding amount(label, &source, QStringLiteral("SUMMA"));
    retype(edit, QStringLiteral("Muudetud"));
    ds.next();
    EXPECT_EQ(edit->text(), QStringLiteral("Beeta"));
    EXPECT_EQ(label->text(), QStringLiteral("20,00"));
    EXPECT_FALSE(b.isModified());
    ds.prior();
    EXPECT_EQ(edit->text(), QStringLiteral("Muudetud")) << "the change was posted before the scroll";
    EXPECT_EQ(label->text(), QStringLiteral("1 234,50"));
}

TEST_F(LineEditTest, TypingIntoAnEmptyDataSetInsertsARowAndKeepsTheKey) {
    ds.emptyTable();
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    focus(edit);
    QTest::keyClicks(edit, QStringLiteral("Uus"));
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(edit->text(), QStringLiteral("Uus"));
    QTest::keyClick(edit, Qt::Key_Enter);
    ds.post();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(nimi(), QStringLiteral("Uus"));
}

TEST_F(LineEditTest, TheSizeOfATextFieldLimitsTypingOnly) {
    ds.fieldByName(QStringLiteral("NIMI")).onGetText = [](Field& f, QString& text, bool display) {
        text = display ? f.asString() + QStringLiteral(" (partner)") : f.asString();
    };
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    EXPECT_EQ(edit->text(), QStringLiteral("Alfa (partner)")) << "a longer display text is not cut";
    retype(edit, QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(edit->text(), QStringLiteral("abcdefghij"));
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(nimi(), QStringLiteral("abcdefghij"));
}

enum class Lock { FieldReadOnly, DataSetReadOnly, BindingReadOnly, NoAutoEdit, Calculated };

class LineEditLockTest : public LineEditTest, public ::testing::WithParamInterface<Lock> {};

TEST_P(LineEditLockTest, ALockedFieldRefusesTyping) {
    QString fieldName = QStringLiteral("NIMI");
    switch (GetParam()) {
    case Lock::FieldReadOnly:
        ds.fieldByName(fieldName).setReadOnly(true);
        break;
    case Lock::DataSetReadOnly:
        ds.setReadOnly(true);
        break;
    case Lock::NoAutoEdit:
        source.setAutoEdit(false);
        break;
    case Lock::Calculated:
        ds.close();
        ds.addField(QStringLiteral("ARVUTATUD"), FieldType::VarChar, 20, FieldKind::Calculated);
        ds.onCalcFields = [](DataSet& d) { d.setValue(QStringLiteral("ARVUTATUD"), QStringLiteral("x")); };
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Alfa"));
        ds.post();
        fieldName = QStringLiteral("ARVUTATUD");
        break;
    default:
        break;
    }
    LineEditBinding b(edit, &source, fieldName);
    if (GetParam() == Lock::BindingReadOnly)
        b.setReadOnly(true);
    const QString before = edit->text();
    retype(edit, QStringLiteral("zzz"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), before);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_FALSE(b.canModify());
    if (GetParam() == Lock::NoAutoEdit) {
        ds.edit();
        EXPECT_FALSE(edit->isReadOnly()) << "without autoEdit the edit opens when the dataset edits";
        retype(edit, QStringLiteral("zzz"));
        QTest::keyClick(edit, Qt::Key_Enter);
        EXPECT_EQ(nimi(), QStringLiteral("zzz"));
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, LineEditLockTest,
                         ::testing::Values(Lock::FieldReadOnly, Lock::DataSetReadOnly, Lock::BindingReadOnly,
                                           Lock::NoAutoEdit, Lock::Calculated));

TEST_F(LineEditTest, ABeforeEditRefusalLeavesTheRowAlone) {
    ds.beforeEdit = [](DataSet&) { throw EZQError(QStringLiteral("Kinnitatud dokumenti ei saa muuta")); };
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    retype(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kinnitatud dokumenti ei saa muuta")});
}

TEST_F(LineEditTest, ControlsFollowChangesMadeByCodeAndByOtherControls) {
    ds.close();
    ds.addField(QStringLiteral("SUUR_NIMI"), FieldType::VarChar, 10, FieldKind::Calculated);
    ds.onCalcFields = [](DataSet& d) {
        d.setValue(QStringLiteral("SUUR_NIMI"), d.value(QStringLiteral("NIMI")).toString().toUpper());
    };
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Alfa"));
    ds.post();
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    auto* label = add(new QLabel);
    LabelBinding upper(label, &source, QStringLiteral("SUUR_NIMI"));
    EXPECT_EQ(label->text(), QStringLiteral("ALFA"));
    retype(edit, QStringLiteral("omega"));
    EXPECT_EQ(label->text(), QStringLiteral("ALFA")) << "nothing is written while typing";
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(label->text(), QStringLiteral("OMEGA")) << "a calculated field follows its source";
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("sigma"));
    EXPECT_EQ(edit->text(), QStringLiteral("sigma"));
    ds.cancel();
    EXPECT_EQ(edit->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(label->text(), QStringLiteral("ALFA"));
}

TEST_F(LineEditTest, AClosedDataSetEmptiesAndDisablesAndAReopenBringsItBack) {
    auto* fixedOff = add(new QLineEdit);
    fixedOff->setEnabled(false); // the form keeps this one disabled
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    LineEditBinding off(fixedOff, &source, QStringLiteral("NIMI"));
    retype(edit, QStringLiteral("pooleli"));
    ds.close();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(b.isModified()) << "the pending change went with the row";
    ds.open();
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(fixedOff->isEnabled()) << "a widget the form disabled stays disabled";
    ds.append();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Uus"));
    ds.post();
    EXPECT_EQ(edit->text(), QStringLiteral("Uus"));

    b.setFieldName(QStringLiteral("POLE_SELLIST"));
    EXPECT_FALSE(edit->isEnabled()) << "a missing field shows nothing";
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(LineEditTest, AReplacedOrDestroyedDataSetIsFollowed) {
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    {
        MemDataSet second;
        second.addField(QStringLiteral("NIMI"), FieldType::VarChar, 10);
        second.open();
        second.append();
        second.setValue(QStringLiteral("NIMI"), QStringLiteral("Teine"));
        second.post();
        source.setDataSet(&second);
        EXPECT_EQ(edit->text(), QStringLiteral("Teine"));
    }
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(LineEditTest, WriteTextActsAsTypedText) {
    upperCaseSetText(QStringLiteral("NIMI"));
    LineEditBinding b(edit, &source, QStringLiteral("NIMI"));
    b.writeText(QStringLiteral("valitud"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(nimi(), QStringLiteral("VALITUD"));
    EXPECT_EQ(edit->text(), QStringLiteral("VALITUD"));
    ds.cancel();
    ds.fieldByName(QStringLiteral("NIMI")).setReadOnly(true);
    EXPECT_THROW(b.writeText(QStringLiteral("x")), EZQError);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

// --- dates -----------------------------------------------------------------

TEST_F(LineEditTest, DatesAreTypedAsTextAndSetByACalendar) {
    DateEditBinding b(edit, &source, QStringLiteral("KUUP"));
    EXPECT_EQ(edit->text(), QStringLiteral("05.01.2024"));
    EXPECT_EQ(b.date(), QDate(2024, 1, 5));
    retype(edit, QStringLiteral("7.3.25"));
    EXPECT_EQ(b.date(), QDate(2025, 3, 7)) << "the pending text is the date a calendar starts from";
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(ds.value(QStringLiteral("KUUP")).toDate(), QDate(2025, 3, 7));
    ds.post();

    ds.fieldByName(QStringLiteral("KUUP")).onSetText = [](Field& f, const QString& text) {
        f.setAsString(text.trimmed());
    };
    b.setDate(QDate(2026, 12, 21));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("KUUP")).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(edit->text(), QStringLiteral("21.12.2026"));
    b.setDate(QDate());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("KUUP")).isNull());
    EXPECT_EQ(b.date(), std::nullopt);
}

// --- memos -----------------------------------------------------------------

TEST_F(LineEditTest, AMemoTakesNewLinesAndWritesWhenLeft) {
    auto* memo = add(new QPlainTextEdit);
    MemoBinding b(memo, &source, QStringLiteral("MARKUS"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("rida1"));
    focus(memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("rida3"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("MARKUS")).toString(), QStringLiteral("rida1"))
        << "Enter is a new line";
    focus(other);
    EXPECT_EQ(ds.value(QStringLiteral("MARKUS")).toString(), QStringLiteral("rida1\nrida3"));

    focus(memo);
    QTest::keyClicks(memo, QStringLiteral("xx"));
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("rida1\nrida3"));
    ds.next();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("rida2"));
}

TEST_F(LineEditTest, ARichTextMemoStoresPlainText) {
    auto* memo = add(new QTextEdit);
    MemoBinding b(memo, &source, QStringLiteral("MARKUS"));
    focus(memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" <b>"));
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("MARKUS")).toString(), QStringLiteral("rida1 <b>"));
    ds.fieldByName(QStringLiteral("MARKUS")).setReadOnly(true);
    ds.refresh();
    EXPECT_TRUE(memo->isReadOnly());
}

// --- labels ----------------------------------------------------------------

TEST_F(LineEditTest, ALabelShowsTheDisplayTextAsPlainText) {
    ds.fieldByName(QStringLiteral("AKTIIVNE")).onGetText = [](Field& f, QString& text, bool) {
        text = f.isNull() ? QString() : (f.asInteger() > 0 ? _("Jah") : _("Ei"));
    };
    auto* flag = add(new QLabel);
    auto* name = add(new QLabel);
    LabelBinding b(flag, &source, QStringLiteral("AKTIIVNE"));
    LabelBinding n(name, &source, QStringLiteral("NIMI"));
    EXPECT_EQ(flag->text(), QStringLiteral("Jah"));
    ds.next();
    EXPECT_EQ(flag->text(), QStringLiteral("Ei"));
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(name->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(name->textFormat(), Qt::PlainText) << "data is never taken as markup";
}

} // namespace
