// The finance main window opens the posting-description editor on a stored
// description of the company or the central database; a description that
// cannot be loaded leaves no window, and a save rebuilds the template
// entries made from the transaction types.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "registers/register_pickers_chart.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace zq::test {
namespace {

using zq::registers::TfmContDescMDI_TP;

// Writes a description with the given name and one group through SaveToStream and hands back the
// raw bytes. prepareCompany stores them as KONT_SISU, so the editor loads content in the program's
// own stream format.
QByteArray descBytes(const QString& name) {
    zq::autopost::ContDesc desc;
    desc.Name = name;
    desc.Groups.Get(desc.NewGroup())->Name = QStringLiteral("HEADER_GROUP");
    // A QBuffer made without an array writes into one of its own, and data() returns that array by
    // value, so the result outlives the buffer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return buffer.data();
}

class KonteeringEditorTest : public FinanceMenuTest {
protected:
    // Puts each id into one database only: 9101 into the company's, 9001 into the central one.
    // Asking for an id with the wrong source therefore has to miss, which the first test relies
    // on.
    void prepareCompany() override {
        const QString insert = QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) "
                                              "VALUES (:ID, :N, :S)");
        execAsOwner(sysFirma, {insert},
                    {{QStringLiteral("ID"), 9101},
                     {QStringLiteral("N"), QStringLiteral("Müük")},
                     {QStringLiteral("S"), descBytes(QStringLiteral("Müük"))}});
        execAsOwner(sysCentral, {insert},
                    {{QStringLiteral("ID"), 9001},
                     {QStringLiteral("N"), QStringLiteral("Üldine müük")},
                     {QStringLiteral("S"), descBytes(QStringLiteral("Üldine müük"))}});
    }
    // Collects the editors by casting the widget inside each child window, so windows of other
    // types are skipped. A closed editor stays in the list until its deferred deletion has been
    // delivered.
    QList<TfmContDescMDI_TP*> editors() const {
        QList<TfmContDescMDI_TP*> found;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<TfmContDescMDI_TP*>(sub->widget()))
                found << w;
        return found;
    }
    // Hides the base class's member of the same name: the messages and answers used in these tests
    // are those of this object. The scope is declared after it and so ends before the dialogs
    // object is destroyed.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

// Source 2 is the company and 1 the central database. The first two cases cross id and source and
// expect one message and no window; the last two match them and expect a title, where the
// company's begins with its code.
TEST_F(KonteeringEditorTest, AStoredDescriptionOpensAndAMissingOneLeavesNoWindow) {
    struct Case {
        int source;
        int id;
        QString title; // empty: no window
    };
    const QString chart = static_cast<zq::maindata::TdmMainData*>(dm.get())->KPLAAN_ID();
    for (const Case& c : {Case{2, 9001, QString()}, Case{1, 9101, QString()},
                          Case{2, 9101, QStringLiteral("DEMO : 9101 : Müük - Konteeringu kirjeldus")},
                          Case{1, 9001, QStringLiteral("9001 : Üldine müük - Konteeringu kirjeldus")}}) {
        SCOPED_TRACE(c.id);
        // Messages pile up over the loop, so the count before the call lets mid(seen) pick out
        // those of this case alone.
        const qsizetype seen = dialogs.Messages().size();
        window->EditKonteering(c.source, c.id);
        // No event loop runs here, and deleteLater takes effect only when its event is delivered.
        // Delivering it by hand removes a window that was given up, which would otherwise still be
        // counted by editors().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<TfmContDescMDI_TP*> open = editors();
        if (c.title.isEmpty()) {
            EXPECT_TRUE(open.isEmpty());
            EXPECT_EQ(dialogs.Messages().mid(seen),
                      QStringList{QStringLiteral("Ei leia sobivat konteeringut andmebaasis")});
            continue;
        }
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0]->windowTitle(), c.title);
        // The company's description has to stand on the chart of the open company, read from the
        // main data above. A central one has no such chart to compare with.
        if (c.source == 2) {
            EXPECT_EQ(open[0]->KplaanId(), chart);
        }
        // The editor's parent is its QMdiSubWindow; closing that, and delivering the deletion
        // after it, leaves the next case with an empty client area.
        open[0]->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KonteeringEditorTest, ASaveIntoTheCompanyRebuildsTheTemplateEntries) {
    // The spy is attached before the editor opens, so the count of 1 below also shows that opening
    // a description sends no rebuild signal.
    QSignalSpy rebuilt(window.get(), &zq::finance::TfmMain::templateEntriesChanged);
    window->EditKonteering(2, 9101);
    ASSERT_EQ(editors().size(), 1);
    TfmContDescMDI_TP* editor = editors().first();
    auto* name = child<QLineEdit>(editor, QStringLiteral("edContName"));
    // With the whole text selected, insert replaces the old name instead of adding to it.
    name->selectAll();
    name->insert(QStringLiteral("Müük uus"));
    QAction* save = editor->findChild<QAction*>(QStringLiteral("Salvesta1"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    // Reads the row back from the company's table through the owner's database object, so the new
    // name is proved to be stored and not just shown in the editor.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT KONTO_NIMI FROM KONTEERINGUD WHERE KONT_ID = 9101"))
            .toString(),
        QStringLiteral("Müük uus"));
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// A central description's chart kind is chosen from the central kinds,
// standing on the kind typed; a company's follows the company and has no
// choice. Without the broker's list the button is off.
TEST_F(KonteeringEditorTest, TheChartKindButtonChoosesACentralKind) {
    window->EditKonteering(1, 9001);
    ASSERT_EQ(editors().size(), 1);
    EXPECT_FALSE(child<QPushButton>(editors().first(), QStringLiteral("btKPLAAN_ID"))->isEnabled());
    editors().first()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The first editor was opened without a broker and has its button off. The broker and its
    // picker are set up before the next EditKonteering, and the editor opened then has the button
    // on.
    auto broker = std::make_unique<zq::lookup::TdmOtsija>(*static_cast<zq::ledger::TdmZQMainData*>(dm.get()),
                                                          zq::lookup::TdmOtsija::Program::Finance);
    windows.services.dmOtsija = broker.get();
    zq::registers::installChartKindPicker(*broker, windows.services);
    window->EditKonteering(1, 9001);
    ASSERT_EQ(editors().size(), 1);
    TfmContDescMDI_TP* editor = editors().first();
    auto* kind = child<QLineEdit>(editor, QStringLiteral("edKPLAAN_ID"));
    auto* button = child<QPushButton>(editor, QStringLiteral("btKPLAAN_ID"));
    ASSERT_TRUE(button->isEnabled());
    ASSERT_TRUE(kind->isEnabled());

    // In the last case " ee_r " is typed with spaces and in lower case, the list still stands on
    // EE_R, and choosing that row writes EE_R back. It comes last because the same editor serves
    // all cases and stays modified afterwards.
    const struct {
        const char* typed;
        const char* choose; // the kind's row chosen; nullptr: cancelled
        const char* standsOn;
        const char* after;
        bool modified;
    } cases[] = {
        {"EE", nullptr, "EE", "EE", false},
        {"EE", "EE", "EE", "EE", false}, // the same kind: nothing changes
        {" ee_r ", "EE_R", "EE_R", "EE_R", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        kind->setText(QString::fromLatin1(c.typed));
        QString caption, current;
        // Set up before the click, because click() returns only once the modal list has closed.
        // The caption and current row are kept in locals and compared after that.
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w);
            ASSERT_NE(list, nullptr);
            caption = list->windowTitle();
            zq::db::DataSet* ds = list->GetDataSet();
            current = ds ? ds->value(QStringLiteral("KPLAAN_ID")).toString().trimmed() : QString();
            auto* grid = child<QTableView>(list, QStringLiteral("DBGrid1"));
            if (!c.choose) {
                // Escape leaves the list without a choice; the early return keeps the locate and
                // Return below from running for a cancelled case.
                QTest::keyClick(grid, Qt::Key_Escape);
                return;
            }
            ds->locate(QStringLiteral("KPLAAN_ID"), QString::fromLatin1(c.choose));
            QTest::keyClick(grid, Qt::Key_Return);
        });
        button->click();
        EXPECT_EQ(caption, QStringLiteral("Kontoplaani liigid"));
        EXPECT_EQ(current, QString::fromLatin1(c.standsOn));
        EXPECT_EQ(kind->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(editor->isDescriptionModified(), c.modified);
    }
    // The last case left the description modified, so closing asks whether to save. The answer No
    // is queued first and the stored row stays as it was.
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Kirjeldust on muudetud, kas salvestame"));
    editor->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The broker is still set here, so the disabled field and button come from the description
    // belonging to a company and not from a missing list.
    window->EditKonteering(2, 9101);
    ASSERT_EQ(editors().size(), 1);
    EXPECT_FALSE(child<QLineEdit>(editors().first(), QStringLiteral("edKPLAAN_ID"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(editors().first(), QStringLiteral("btKPLAAN_ID"))->isEnabled());
    editors().first()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The services set belongs to the fixture and outlives the local broker, so its pointer is
    // cleared before the broker is destroyed at the end of the test.
    windows.services.dmOtsija = nullptr;
}

} // namespace
} // namespace zq::test
