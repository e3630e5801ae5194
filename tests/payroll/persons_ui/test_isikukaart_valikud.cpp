// The person card window's look-ups offscreen on the demo company: the
// lookup buttons of the card and its opening balances and the ellipsis cells
// of the detail grids hand the column to the broker's picker (a date cell to
// the calendar), and the pick lands in the row; a cancelled pick changes
// nothing.

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/persons_ui/fmametidlist.h"
#include "payroll/persons_ui/fmisikuregistrid.h"
#include "tests/payroll/persons_ui/isikukaart_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/lookup_request.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::persons::TfmIsikuKaartEdit;
using zq::ui::TLDokState;

namespace {

// Where the pick starts: a lookup edit (grid empty) or a grid's cell.
struct TValik {
    const char* nimi;
    const char* grid;      // empty: the edit ed<field>
    const char* allikas;   // the data source whose row takes the pick
    const char* field;     // the edit's or cell's column
    const char* operation; // the picker the broker calls
    const char* keySql;    // the record the picker answers
    const char* tulemus;   // the column the key lands in
    // What the picker also answers in the request's context (the chosen
    // profession's id beside its code), and the value then expected.
    const char* kontekst = nullptr;
};

const TValik kValikud[] = {
    {"tor kind", "", "MasterDataSource", "TOR_TOOT_LIIK_ID", "PickTorTootamiseLiik",
     "SELECT 'VOS' FROM RDB$DATABASE", "TOR_TOOT_LIIK_ID"},
    {"dimension", "", "MasterDataSource", "OBJKL_KOOD", "PickObjKl",
     "SELECT OBJKL_KOOD FROM OBJ_KLASS WHERE OBJKL_KOOD = 'TARTU'", "OBJKL_KOOD"},
    {"third dimension", "", "MasterDataSource", "OBJKL_KOOD_3", "PickObjKl",
     "SELECT OBJKL_KOOD FROM OBJ_KLASS WHERE OBJKL_KOOD = 'TALLINN'", "OBJKL_KOOD_3"},
    {"project", "", "MasterDataSource", "PROJEKT_ID", "PickProjekt", "SELECT 3 FROM RDB$DATABASE",
     "PROJEKT_ID"},
    {"contract", "", "MasterDataSource", "LEPING_ID", "PickLeping", "SELECT MIN(LEPING_ID) FROM LEPING",
     "LEPING_ID"},
    {"certificate country", "", "MasterDataSource", "A1_E101_TOEND_RIIGI_KOOD", "PickRiik",
     "SELECT 'FI' FROM RDB$DATABASE", "A1_E101_TOEND_RIIGI_KOOD"},
    {"vacation pay kind", "", "dsIsikuAlgSaldod", "EELM_PER_TASULIIK_2", "PickTooTasuLiik",
     "SELECT 'PALK' FROM RDB$DATABASE", "EELM_PER_TASULIIK_2"},
    {"month currency", "", "dsIsikuAlgSaldod", "EP_TASUD_VAL_KOOD_6", "FindValuuta",
     "SELECT 'USD' FROM RDB$DATABASE", "EP_TASUD_VAL_KOOD_6"},
    {"profession", "grAmetid", "dsAmetid", "AMET_ID", "PickAmet", "SELECT '7522' FROM RDB$DATABASE",
     "AMET_ID", "3"},
    {"pay package", "grPalgaPaketid", "dsPalgaPaketid", "PALGA_PAKETID_NIMI", "PickPalgaPakett",
     "SELECT MAX(PALGA_PAKETID_ID) FROM PALGA_PAKETID", "PALGA_PAKETID_ID"},
    {"bank", "grPangaKontod", "dsPangaKontod", "PANGA_NIMI", "PickPank", "SELECT MAX(PANK_ID) FROM PANGAD",
     "PANK_ID"},
    {"person class", "grKlass", "dsIsikuKlass", "I_K_KLASS_NIMI", "PickIsikuKaardiKlass",
     "SELECT 5 FROM RDB$DATABASE", "I_K_KLASS_ID"},
};

zq::db::DataSet& rowOf(TfmIsikuKaartEdit& w, const char* source) {
    auto* ds = child<zq::db::DataSource>(w, QString::fromLatin1(source))->dataSet();
    EXPECT_NE(ds, nullptr) << source;
    return *ds;
}

// Opens the cell's editor on the grid's first row and presses its button.
void pressCell(TfmIsikuKaartEdit& w, const char* gridName, const QString& field) {
    auto* grid = child<QTableView>(w, QString::fromLatin1(gridName));
    auto* tabs = child<QTabWidget>(w, QStringLiteral("pcIsikuKaart"));
    tabs->setCurrentWidget(grid->parentWidget());
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->rowCount(), 0) << gridName;
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->fieldAt(c)->fieldName() == field)
            column = c;
    ASSERT_GE(column, 0) << field.toStdString();
    const QModelIndex cell = model->index(0, column);
    // The editor of an earlier press goes first, so the one found is this one's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = grid->findChild<zq::db::TEditBtn*>(QStringLiteral("edCell") + field);
    ASSERT_NE(editor, nullptr) << field.toStdString();
    Q_EMIT editor->btnClick();
}

void press(TfmIsikuKaartEdit& w, const TValik& v) {
    const QString field = QString::fromLatin1(v.field);
    if (*v.grid)
        pressCell(w, v.grid, field);
    else
        Q_EMIT child<zq::db::TEditBtn>(w, QStringLiteral("ed") + field)->btnClick();
}

class IsikuKaartValikudTest : public IsikuKaartPalkWindowTest {
protected:
    // Mari's card being changed (a completion), shown so the grids edit.
    std::unique_ptr<TfmIsikuKaartEdit> muudetav() {
        auto w = aken(1, 1);
        w->show();
        whenModal([](QWidget* d) {
            child<QRadioButton>(*d, QStringLiteral("rbTaiendused"))->setChecked(true);
            child<QPushButton>(*d, QStringLiteral("btOk"))->click();
        });
        w->btMuudaClick();
        EXPECT_EQ(w->State(), TLDokState::Editing);
        return w;
    }
};

TEST_F(IsikuKaartValikudTest, EachLookupHandsItsColumnToThePickerAndTakesThePick) {
    zq::payroll::TdmOtsijaPalk& o = makeOtsijaPalk();
    for (const TValik& v : kValikud) {
        SCOPED_TRACE(v.nimi);
        const QString valitud = value(QString::fromLatin1(v.keySql)).toString().trimmed();
        ASSERT_FALSE(valitud.isEmpty());
        QStringList called;
        QString answer;
        o.setPicker(QString::fromLatin1(v.operation), [&](zq::ui::LookupRequest& r, const QString&) {
            called << QString::fromLatin1(v.operation);
            if (v.kontekst && !answer.isEmpty())
                r.contextText = QString::fromLatin1(v.kontekst);
            return answer;
        });
        auto w = muudetav();
        zq::db::DataSet& row = rowOf(*w, v.allikas);
        const QString tulemus = QString::fromLatin1(v.tulemus);
        const QVariant before = row.value(tulemus);
        // Cancelled: the row keeps its value.
        press(*w, v);
        EXPECT_EQ(called, QStringList{QString::fromLatin1(v.operation)});
        EXPECT_EQ(row.value(tulemus), before);
        // Chosen: the key is in the row.
        answer = valitud;
        press(*w, v);
        EXPECT_EQ(called.size(), 2);
        EXPECT_EQ(row.value(tulemus).toString().trimmed(),
                  v.kontekst ? QString::fromLatin1(v.kontekst) : valitud);
        w->btCancelClick();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(IsikuKaartValikudTest, ADateCellTakesTheCalendarsDayAndACancelKeepsIt) {
    makeOtsijaPalk();
    struct TPaev {
        const char* grid;
        const char* allikas;
        const char* field;
    };
    const TPaev paevad[] = {{"grPalgaPaketid", "dsPalgaPaketid", "KEHTIB_ALATES"},
                            {"grPalgaPaketid", "dsPalgaPaketid", "KEHTIB_KUNI"},
                            {"grPangaKontod", "dsPangaKontod", "I_PK_KUNI_KUUP"}};
    for (const TPaev& p : paevad) {
        SCOPED_TRACE(p.field);
        auto w = muudetav();
        zq::db::DataSet& row = rowOf(*w, p.allikas);
        const QString field = QString::fromLatin1(p.field);
        const QVariant before = row.value(field);
        QDate shown;
        mainDataHost.showCalendar = [&](QDate& d) {
            shown = d;
            return false;
        };
        pressCell(*w, p.grid, field);
        EXPECT_TRUE(shown.isValid());
        EXPECT_EQ(row.value(field), before);
        mainDataHost.showCalendar = [](QDate& d) {
            d = QDate(2027, 3, 15);
            return true;
        };
        pressCell(*w, p.grid, field);
        EXPECT_EQ(row.value(field).toDate(), QDate(2027, 3, 15));
        w->btCancelClick();
        mainDataHost.showCalendar = {};
    }
}

} // namespace

namespace {

// The professions' list as the program installs it: of two professions
// under one code the chosen one is the job's, not the code's first.
TEST_F(IsikuKaartValikudTest, TheProfessionListsChoiceOfACodesProfessionsIsTheJobs) {
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO AMETID (AMET_ID, AMET_KOOD, AMET_NIMI) VALUES (11, "
                                            "'3313', 'Pearaamatupidaja')")});
    kaardid->trKesk().commit();
    zq::payroll::TdmOtsijaPalk& o = makeOtsijaPalk();
    zq::payroll::installIsikuRegistriPickers(o, set.services, *kaardid, *palk, {});
    auto w = muudetav();
    zq::db::DataSet& ametid = w->Kaart().quAmetid();
    ASSERT_EQ(ametid.value(QStringLiteral("AMET_ID")).toInt(), 1);
    bool shown = false;
    whenModal([&](QWidget* d) {
        auto* list = dynamic_cast<zq::payroll::TfmAmetidList*>(d);
        ASSERT_NE(list, nullptr);
        shown = true;
        child<QLineEdit>(*list, QStringLiteral("edNimi"))->setText(QStringLiteral("Pearaamatupidaja"));
        list->RunQuery(true);
        list->SetResult();
        list->accept();
    });
    pressCell(*w, "grAmetid", QStringLiteral("AMET_ID"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(ametid.value(QStringLiteral("AMET_ID")).toInt(), 11);
    EXPECT_EQ(ametid.value(QStringLiteral("AMET_NIMI")).toString(), QStringLiteral("Pearaamatupidaja"));
    w->btCancelClick();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
