// Every editor bound to a text field takes the field's size as its limit:
// typing stops there and a paste is cut with a note, in one-line edits,
// memos, editable combos and grid cells alike; driven with real keys and
// the real clipboard.

#include "core/db/datasetmodel.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/textlimit.h"
#include "tests/core/db/ui/binding_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolTip>

#include <functional>

using namespace zq::db;
using zq::test::BindingFixture;

namespace {

enum class Editor { LineEdit, PlainTextMemo, RichTextMemo, EditableCombo, GridCell };

class TextLimitTest : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        ds.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(QStringLiteral("Nimi"));
    }
    // The widget that takes the keys now.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString textOf(QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return p->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(w))
            return t->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        return {};
    }
    static void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    }
    static QString note() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
    // A tool tip goes after a short delay.
    static void clearNote() {
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
    }

    // Makes the editor on NIMI and gives it the focus.
    void open(Editor editor) {
        const QString nimi = QStringLiteral("NIMI");
        switch (editor) {
        case Editor::LineEdit:
            controls.bind(add(new QLineEdit), &source, nimi);
            focus(layoutLast());
            break;
        case Editor::PlainTextMemo:
            controls.bind(add(new QPlainTextEdit), &source, nimi);
            focus(layoutLast());
            break;
        case Editor::RichTextMemo:
            controls.bind(add(new QTextEdit), &source, nimi);
            focus(layoutLast());
            break;
        case Editor::EditableCombo: {
            auto* c = add(new QComboBox);
            c->setEditable(true);
            c->addItems({QStringLiteral("Alfa"), QStringLiteral("Beeta")});
            controls.bind(c, &source, nimi);
            focus(c);
            break;
        }
        case Editor::GridCell: {
            auto* grid = add(new QTableView);
            auto* model = new DataSetModel(&ds, grid);
            grid->setModel(model);
            grid->setItemDelegate(new FieldItemDelegate(grid));
            const QModelIndex cell = model->index(0, model->columnOf(ds.findField(nimi)));
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            QApplication::processEvents();
            break;
        }
        }
    }
    QWidget* layoutLast() const { return layout->itemAt(layout->count() - 1)->widget(); }

    DataControls controls;
};

struct EditorCase {
    const char* name;
    Editor editor;
};

class TextLimitEditors : public TextLimitTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(TextLimitEditors, TypingStopsAtTheSizeAndAPasteIsCutWithANote) {
    show();
    open(GetParam().editor);
    QWidget* editor = focused();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, other);
    clearNote();

    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("abcdefghijklmno"));
    EXPECT_EQ(textOf(editor), QStringLiteral("abcdefghij")) << "typing stops at the 10 characters of NIMI";
    EXPECT_EQ(note(), QString()) << "a key that does not fit needs no note";

    paste(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(textOf(editor), QStringLiteral("0123456789")) << "the paste is cut to the room left";
    EXPECT_EQ(note(), TextLimit::cutNote(QStringLiteral("Nimi"), 10));
    EXPECT_TRUE(note().contains(QStringLiteral("'Nimi'")));

    clearNote();
    paste(QStringLiteral("lühike"));
    EXPECT_EQ(textOf(editor), QStringLiteral("lühike"));
    EXPECT_EQ(note(), QString()) << "a paste that fits has no note";

    focus(other);
    EXPECT_EQ(nimi(), QStringLiteral("lühike")) << "what the editor holds is written into the field";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

const EditorCase kEditors[] = {
    {"LineEdit", Editor::LineEdit},         {"PlainTextMemo", Editor::PlainTextMemo},
    {"RichTextMemo", Editor::RichTextMemo}, {"EditableCombo", Editor::EditableCombo},
    {"GridCell", Editor::GridCell},
};

INSTANTIATE_TEST_SUITE_P(Editors, TextLimitEditors, ::testing::ValuesIn(kEditors),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TextLimitTest, TheContextMenuPasteOfALineEditIsCutWithANote) {
    auto* e = add(new QLineEdit);
    controls.bind(e, &source, QStringLiteral("NIMI"));
    show();
    focus(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEF"));
    clearNote();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(e, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* pasteAction = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            pasteAction = a;
    ASSERT_NE(pasteAction, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pasteAction).center());
    EXPECT_EQ(e->text(), QStringLiteral("0123456789"));
    EXPECT_EQ(note(), TextLimit::cutNote(QStringLiteral("Nimi"), 10));
}

TEST_F(TextLimitTest, AValueLongerThanTheSizeIsShownWhole) {
    // A memo's limit keeps what is typed; what the field holds is never cut.
    ds.fieldByName(QStringLiteral("NIMI")).onGetText = [](Field&, QString& text, bool) {
        text = QStringLiteral("pikem kui kümme");
    };
    auto* m = add(new QPlainTextEdit);
    controls.bind(m, &source, QStringLiteral("NIMI"));
    show();
    focus(m);
    EXPECT_EQ(m->toPlainText(), QStringLiteral("pikem kui kümme"));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
}

TEST_F(TextLimitTest, TextBlobsAndNumbersHaveNoLimit) {
    auto* memo = add(new QPlainTextEdit);
    auto* summa = add(new QLineEdit);
    controls.bind(memo, &source, QStringLiteral("MARKUS"));
    controls.bind(summa, &source, QStringLiteral("SUMMA"));
    show();
    focus(memo);
    QTest::keyClicks(memo, QString(40, u'x'));
    EXPECT_EQ(memo->toPlainText().size(), 45) << "rida1 and forty more";
    focus(summa);
    EXPECT_EQ(TextLimit::of(summa), 0);
    EXPECT_EQ(summa->maxLength(), 32767);
}

} // namespace
