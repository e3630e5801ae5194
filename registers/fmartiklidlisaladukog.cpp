/*
 * Builds a read-only item chooser on top of the items list, adding search boxes for base price,
 * unit, CN8 code and a warehouse's quantity table, and a second button that takes the whole list.
 * A search collects the texts of both layers in BuildSelectSQL and passes them to the inherited
 * statement builder, after whose opening AfterQueryOpen adjusts the grid's titles. The result
 * leaves in one of two ways: the inherited result fields for a single item, or AllListedItems
 * after the window closed with mrAll.
 */
#include "registers/fmartiklidlisaladukog.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/fmartiklidlisaladukog_search.h"
#include "registers/fmlaokohad_pickedit.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

// The base constructor has already built the panels, btOk and the list's search rows, so the
// widgets can be hidden and extended from here on.
TfmArtiklidLisaLaduKog::TfmArtiklidLisaLaduKog(zq::ui::TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans)
    : TfmArtiklidList(services, owner, trans, false, kModeReadOnly) {
    setObjectName(QStringLiteral("fmArtiklidLisaLaduKog"));
    setWindowTitle(_("Artikli(te) valik"));
    // Only active items are listed anyway; the packaging, recipe, property,
    // stock and price parts of the list do not apply to the choice.
    hideListExtras();
    edBaasHind = addSearchEdit(*this, QStringLiteral("edBaasHind"), _("Baashind:"));
    edYhik = addSearchEdit(*this, QStringLiteral("edYhik"), _("Ühik:"));
    edCN8Kood = addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edCN8Kood"), _("KN:"), 19);
    edCN8Kood->setToolTip(_("Artikli KN-kood"));
    edOmaLadu = addSearchPickEdit(*this, services.dmOtsija, QStringLiteral("edOmaLadu"),
                                  _("Artikkel selle lao koguste tabelis:"), 8);
    cbOmaLaduNot = new QCheckBox(_("pole"), Panel1);
    cbOmaLaduNot->setObjectName(QStringLiteral("cbOmaLaduNot"));
    addSearchControls({cbOmaLaduNot});
    connect(cbOmaLaduNot, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbOmaLaduNot); });
    btOkForAll = new QPushButton(_(QString::fromUtf8("Lisa kõik")), Panel2);
    btOkForAll->setObjectName(QStringLiteral("btOkForAll"));
    // btOk is looked up in the layout so that the new button stands directly after it, whatever
    // else the row holds.
    if (auto* layout = qobject_cast<QBoxLayout*>(Panel2->layout()))
        layout->insertWidget(layout->indexOf(static_cast<QWidget*>(btOk)) + 1, btOkForAll);
    zq::ui::connectGuarded(btOkForAll, &QPushButton::clicked, this, &TfmArtiklidLisaLaduKog::btOkForAllClick);
}

// The box is ticked before RunQuery because BuildSelectSQL reads the controls at that moment, not
// the arguments given here.
void TfmArtiklidLisaLaduKog::SetOmaLadu(int omaLaduId) {
    edOmaLadu->setText(QString::number(omaLaduId));
    cbOmaLaduNot->setChecked(true);
    RunQuery(false);
}

void TfmArtiklidLisaLaduKog::BuildSelectSQL(QStringList& lines) {
    TArtiklidLisaLaduKogSearch own;
    own.kood = searchCodeEdit()->text();
    own.joonKood = searchJoonKoodEdit()->text();
    own.baasHind = edBaasHind->text();
    own.yhik = edYhik->text();
    own.cn8Kood = edCN8Kood->text();
    own.omaLadu = edOmaLadu->text();
    own.omaLaduNot = cbOmaLaduNot->isChecked();
    // The list's name, group, subgroup and supplier conditions; code and
    // barcode follow this window's own rules, the rest of the list's
    // filters are hidden here.
    const TItemSearch listed = currentSearch();
    // Starts from an empty search and copies only the conditions that apply; copying kood or
    // joonKood too would add the list's own condition on top of this window's.
    TItemSearch search;
    search.nimi = listed.nimi;
    search.withDescription = listed.withDescription;
    search.artGrupp = listed.artGrupp;
    search.artAllGrupp = listed.artAllGrupp;
    search.hankija = listed.hankija;
    // Every item, active or not, passes the grid's filter: the statement
    // keeps the active ones.
    SetActiveOnly(false);
    // The builder sets the dataset's filter from the active-only box, so the box had to be cleared
    // before this call. The collation is known only once the builder has worked out its state,
    // which is why own.collate is filled inside the lambda.
    buildItemStatement(lines, [&](zq::db::SearchSelect& select, const TItemSelectState& state) {
        own.collate = state.collate;
        addArtiklidLisaLaduKogConditions(select, own);
        AddItemConditions(select, state, search);
    });
}

// Hiding comes after the inherited setup, so this window has the last word on whether these
// controls are visible.
void TfmArtiklidLisaLaduKog::SetupEditButtons() {
    TfmArtiklidList::SetupEditButtons();
    hideListExtras();
}

// Finds the widgets by object name and skips a name that is not there, so renaming one in the list
// makes it reappear here. edArtAllGruppBtn is a name put together by addLookupButton.
void TfmArtiklidLisaLaduKog::hideListExtras() {
    for (const char* name :
         {"lblPakendiMaterjal", "dbcbPakendiMaterjal", "cbAinultAktiivsed", "cbAinultRetseptid", "lblVeel",
          "btArtLaoJaagid", "btArtHinnad", "edArtAllGruppBtn"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->hide();
}

// The inherited step must run first: it titles ART_G_NIMI "Artikligrupp" and shows LADUSTATUD on
// each opening, and the lines below then change both for this window.
void TfmArtiklidLisaLaduKog::AfterQueryOpen() {
    TfmArtiklidList::AfterQueryOpen();
    zq::db::DataSet* ds = GetDataSet();
    for (const auto& [name, label] : {std::pair{"BAASHIND", "BaasHind"}, std::pair{"ART_G_NIMI", "Grupp"},
                                      std::pair{"PART_NIMI", "Tarnija"}, std::pair{"LAOJAAK", "LaoJääk"}})
        if (zq::db::Field* f = ds->findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromUtf8(label)));
    for (const char* hidden : {"LADUSTATUD"})
        if (zq::db::Field* f = ds->findField(QString::fromLatin1(hidden)))
            f->setVisible(false);
}

void TfmArtiklidLisaLaduKog::RegisterSaveControls() {
    TfmArtiklidList::RegisterSaveControls();
    AddSaveControl(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
    AddSaveControl(edBaasHind, QStringLiteral("BAASHIND"), QString());
    AddSaveControl(edYhik, QStringLiteral("YHIK"), QString());
    AddSaveControl(edCN8Kood, QStringLiteral("CN8KOOD"), QString());
}

// Walks to eof instead of counting fetched rows, since the list fetches in batches and later rows
// may not have been read yet. A closed dataset gives an empty list.
QList<QPair<QString, QString>> TfmArtiklidLisaLaduKog::AllListedItems() {
    QList<QPair<QString, QString>> items;
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive())
        return items;
    ds->disableControls();
    for (ds->first(); !ds->eof(); ds->next())
        items.append({ds->value(QStringLiteral("ART_ID")).toString().trimmed(),
                      ds->value(QStringLiteral("NIMI")).toString().trimmed()});
    // The cursor ends on the first row; the row that was current before the call is not restored.
    ds->first();
    ds->enableControls();
    return items;
}

// The single-item result is emptied so that nothing from an earlier choice is taken for the
// answer; the caller tells this case by mrAll.
void TfmArtiklidLisaLaduKog::btOkForAllClick() {
    ResultKey.clear();
    ResultName.clear();
    closeWithResult(mrAll);
}

} // namespace zq::registers
