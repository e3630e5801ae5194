// The warehouse main window opens the posting-description editor on a
// stored description of the company or the central database; one that
// cannot be loaded leaves no window.

#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "registers/autopost_ui/fmcontdescmdi.h"
#include "shell/common/main_client_area.h"
#include "warehouse/shell/tehinguliigid_commands.h"

#include <QBuffer>
#include <QMdiSubWindow>

namespace zq::test {
namespace {

using zq::registers::TfmContDescMDI_TP;

// Writes the description through ContDesc's own SaveToStream, so KONT_SISU holds a real serialised
// description with one named group. NewGroup returns the index that Groups.Get takes.
QByteArray descBytes(const QString& name) {
    zq::autopost::ContDesc desc;
    desc.Name = name;
    desc.Groups.Get(desc.NewGroup())->Name = QStringLiteral("HEADER_GROUP");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return buffer.data();
}

class KonteeringOpener : public MainLaduTest {
protected:
    // Each row goes into one database: 9101 into the company's, 9001 into the central one. Asking
    // for either id at the other source is therefore a miss on a database that does hold a
    // description.
    void SetUp() override {
        MainLaduTest::SetUp();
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
    QList<TfmContDescMDI_TP*> editors(zq::warehouse::TfmMainLadu& w) const {
        QList<TfmContDescMDI_TP*> found;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* e = qobject_cast<TfmContDescMDI_TP*>(sub->widget()))
                found << e;
        return found;
    }
    zq::util::ScriptedUserDialogs dialogs;
    // Declared after dialogs because it is built on a reference to it; members are destroyed in
    // reverse order, so the scope ends first.
    zq::util::UserDialogsScope scope{dialogs};
};

TEST_F(KonteeringOpener, AStoredDescriptionOpensAndAMissingOneLeavesNoWindow) {
    zq::warehouse::TfmMainLadu& w = loggedIn();
    ASSERT_TRUE(w.OpenFirma(QStringLiteral("DEMO"), true));
    w.show();
    struct Case {
        int source;
        int id;
        QString title; // empty: no window
    };
    // Source 2 reads the company database and source 1 the central one. The first two cases swap
    // the ids and must miss; the last two use the right pairs, and the company's title has the
    // company name in front.
    for (const Case& c : {Case{2, 9001, QString()}, Case{1, 9101, QString()},
                          Case{2, 9101, QStringLiteral("DEMO : 9101 : Müük - Konteeringu kirjeldus")},
                          Case{1, 9001, QStringLiteral("9001 : Üldine müük - Konteeringu kirjeldus")}}) {
        SCOPED_TRACE(c.id);
        // Messages pile up over the cases, so mid(seen) below compares just what this case added.
        const qsizetype seen = dialogs.Messages().size();
        w.TehinguliigidCommands().EditKonteering(c.source, c.id);
        // Deferred deletes wait for an event loop that the test never returns to. Without this
        // flush, a window already given to deleteLater could still be listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<TfmContDescMDI_TP*> open = editors(w);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(open.isEmpty());
            EXPECT_EQ(dialogs.Messages().mid(seen),
                      QStringList{QStringLiteral("Ei leia sobivat konteeringut andmebaasis")});
            continue;
        }
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0]->windowTitle(), c.title);
        if (c.source == 2) {
            EXPECT_EQ(open[0]->KplaanId(), zq->KPLAAN_ID());
        }
        // The editor sits inside a QMdiSubWindow, so its parent is what gets closed. It must be
        // gone before the next case, which expects exactly one editor.
        open[0]->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace zq::test
