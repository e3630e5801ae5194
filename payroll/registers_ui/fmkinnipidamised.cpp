/*
 * Shows deduction rows in a grid that can be edited in place and opens a bound edit window over
 * the same dataset, so list and window act on one current row. The list builds its person and
 * period conditions in ApplyFilter and sets its columns up again after filtering and refreshing.
 * The window binds its fields first, then puts the row in insert or edit, and loads the controls
 * last. Its formula menu leads fixed names and picked rates into one routine that writes at the
 * formula's caret.
 */
#include "payroll/registers_ui/fmkinnipidamised.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/translation.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/palgavalemid.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using zq::util::_;

namespace zq::payroll {

TfmKinniPidamised::TfmKinniPidamised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmKinniPidamised"));
    setWindowTitle(_("Kinnipidamiste kirjeldused"));
    MasterDataSource->setDataSet(&m_palk.quKinniPidamised());
    // A double click opens the deduction's own window.
    setupEditableGrid(
        m_palk.quKinniPidamised(), [this] { SetupGridColumns(); },
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

TfmKinniPidamised::~TfmKinniPidamised() {
    // The dataset is reached through m_palk, which this window does not own, so the source lets go
    // of it before the window's own parts are destroyed.
    MasterDataSource->setDataSet(nullptr);
}

// The inherited applyFilter does the work; the two lambdas only build the condition texts, one
// from the person search and one from the date range. The result tells the caller whether the
// filter was applied.
bool TfmKinniPidamised::ApplyFilter() {
    const bool applied = applyFilter(
        m_palk.quKinniPidamised(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(QStringLiteral("KINNIPIDAMISED"), text, klass, collate);
        },
        // The validity has a start always; an empty end is open.
        [](const QDate& from, const QDate& to) {
            return perioodiFilter(QStringLiteral("KINNIPIDAMISED.KP_ALATES"),
                                  QStringLiteral("KINNIPIDAMISED.KP_KUNI"), true, from, to);
        });
    // The columns are set up whatever the result, so a filter that was not applied leaves the grid
    // labelled too.
    SetupGridColumns();
    return applied;
}

// Opens the edit window on the shared dataset and waits for it. The return value is true only when
// the window was accepted; a refused opening and a cancelled window both give false.
bool TfmKinniPidamised::OpenDocument(bool isNew) {
    zq::db::QueryDataSet& ds = m_palk.quKinniPidamised();
    // A new deduction needs only an open dataset, since the form inserts the row itself. Changing
    // one needs a row as well: on an open but empty dataset isNew = true goes on, while isNew =
    // false returns here.
    if (!ds.isActive() || (!isNew && ds.isEmpty()))
        return false;
    // The edit form frees itself when closed; the pointer only watches it.
    QPointer<TfmKinniPidamine> fm = new TfmKinniPidamine(
        this, isNew, ds, this, dynamic_cast<TdmOtsijaPalk*>(Services().dmOtsija), &m_palk.GetTransaction());
    // The outcome is taken from exec's return value, so the form is not touched after it has
    // closed.
    return fm->exec() == QDialog::Accepted;
}

void TfmKinniPidamised::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

// Can run again at any time, also from within itself: a changed label resets the grid, which calls
// this method anew. The comparison with the current label ends that recursion, because a nested
// run changes only labels that still differ and the outer loop then finds them equal. Without the
// comparison each run would set off another.
void TfmKinniPidamised::SetupGridColumns() {
    zq::db::DataSet& ds = m_palk.quKinniPidamised();
    // The grid is editable, so the row's key is closed to typing. findField gives null for a
    // column the dataset lacks, and such columns are passed over here and below.
    if (zq::db::Field* f = ds.findField(QStringLiteral("KINNIPIDAMISED_ID")))
        f->setReadOnly(true);
    const std::pair<const char*, QString> pealkirjad[] = {
        {"KP_KIRJELDUS", _("KinnipidamKirjeldus")},
        {"KP_ALATES", _("Alates")},
        {"KP_KUNI", _("Kuni")},
        {"KP_VALEM", _("ArvutusValem")},
        {"VAL_KOOD", _("Val")},
        {"KP_ENNE_TULUMAKSU", _("EnneTulumaksu")},
        {"ISIK_KOGUNIMI", _("Isik")},
        {"KP_SAAJA_KOGUNIMI", _("Saaja: isik")},
        {"KP_SAAJA_PART_NIMI", _("Saaja: partner")},
    };
    for (const auto& [name, label] : pealkirjad)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->displayLabel() != label)
            f->setDisplayLabel(label); // a change resets the grid, which sets the columns up again
    // The card versions only lead the look-ups to the person's newest card.
    for (const char* name : {"I_K_VERSIOON", "KP_SAAJA_I_K_VERSIOON"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->isVisible())
            f->setVisible(false);
    // When no label differed there was no grid reset, so the repaint is asked for here.
    DBGrid1->viewport()->update();
}

// The list, otsija and tr pointers are kept or captured without ownership and are used by later
// clicks, so they must live as long as the form. Without a list the field buttons pick nothing;
// the fields can still be typed in.
TfmKinniPidamine::TfmKinniPidamine(QWidget* owner, bool insert, zq::db::DataSet& ds,
                                   TfmPalgaRegistriList* list, TdmOtsijaPalk* otsija, zq::db::Transaction* tr)
    : TfmPalgaRegistriVorm(ds, owner)
    , m_otsija(otsija)
    , m_tr(tr) {
    setObjectName(QStringLiteral("fmKinniPidamine"));
    setWindowTitle(_("Kinnipidamise kirjeldus"));
    // One handler for the name and code fields' buttons: the field's look-up
    // with an empty search; the dates' buttons open the calendar.
    const auto pick = [list](zq::db::Field& f) { return list && list->pickForField(f); };
    // The boolean chooses the binding: false binds the field as text, true as a date. Each button
    // gets its own copy of pick.
    lisaNupuga("dbedIsik", _("Isik"), "ISIK_KOGUNIMI", false, pick);
    lisaVali("dbedKirjeldus", _("Kinnipidamise kirjeldus"), "KP_KIRJELDUS");
    lisaNupuga("dbedAlates", _("Alates"), "KP_ALATES", true, pick);
    lisaNupuga("dbedKuni", _("Kuni"), "KP_KUNI", true, pick);
    // The edit is kept because the menu's handlers read its selection and insert at its caret.
    dbedVALEM = lisaVali("dbedVALEM", _("Valem"), "KP_VALEM");
    btValemiOsaValik = new QToolButton(Panel1);
    btValemiOsaValik->setObjectName(QStringLiteral("btValemiOsaValik"));
    btValemiOsaValik->setText(QStringLiteral("..."));
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout()))
        form->addRow(QString(), btValemiOsaValik);
    lisaKast("cbEnneMakse", _("Enne makse"), "KP_ENNE_TULUMAKSU");
    lisaNupuga("dbedSaajaIsik", _("Saaja: isik"), "KP_SAAJA_KOGUNIMI", false, pick);
    lisaNupuga("dbedValuuta", _("Valuuta"), "VAL_KOOD", false, pick);
    lisaNupuga("dbedSaajaPartner", _("Saaja: partner"), "KP_SAAJA_PART_NIMI", false, pick);
    buildMenu();
    zq::ui::connectGuarded(btValemiOsaValik, &QToolButton::clicked, this,
                           &TfmKinniPidamine::btValemiOsaValikClick);
    // A row already being edited or inserted, for example from typing in the grid, is left in that
    // state and the form carries on with it. Only a row in browse is put in edit.
    if (insert)
        ds.insert();
    else if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    // Comes after the state change, so the controls show the row as it stands after insert or
    // edit.
    m_controls.reset();
}

// The two rate items pass a prefix to their handler, so their captions can be translated. The name
// items work the other way: the caption itself goes into the formula, which is why those names do
// not pass through the translation call.
void TfmKinniPidamine::buildMenu() {
    popValemiKonst = new QMenu(this);
    popValemiKonst->setObjectName(QStringLiteral("popValemiKonst"));
    QAction* palgamaar = popValemiKonst->addAction(_("Palgamäär..."));
    QAction* maksumaar = popValemiKonst->addAction(_("Maksumäär..."));
    zq::ui::connectGuarded(palgamaar, &QAction::triggered, this, [this] { ValiKonst(kPalgaMaarPrefiks); });
    zq::ui::connectGuarded(maksumaar, &QAction::triggered, this, [this] { ValiKonst(kMaksuMaarPrefiks); });
    popValemiKonst->addSeparator();
    const auto nimed = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            QAction* item = menu->addAction(QString::fromLatin1(name));
            // The item is captured by value, since the loop variable is gone by the time the item
            // is chosen. The menu owns the action, so the pointer holds while the menu exists.
            zq::ui::connectGuarded(item, &QAction::triggered, this,
                                   [this, item] { mnuValemiOsaClick(item); });
        }
    };
    QMenu* summad = popValemiKonst->addMenu(_("Summad"));
    nimed(summad, {"BRUTO_SUMMA", "KINNIP_ENNE_MAKSE", "BRUTO_ENNE_MAKSE", "KINNIPEETUD_MAKSUD",
                   "MAKSUVABA_TULU", "NETO_SUMMA", "KINNIP_PARAST_MAKSE", "VALJA_MAKSTA"});
    nimed(summad->addMenu(_("Dünaamilised summad")), {"BAAS_SUMMA", "BAAS_SUMMA_JAAK"});
    nimed(summad->addMenu(_("Sama kalendrikuu teistel orderitel")),
          {"KINNIP_SAMAS_KUUS", "VALJA_MAKSTA_SAMAS_KUUS"});
    nimed(summad->addMenu(_("Saldod")), {"KINNIP_EELM_SALDO", "KINNIP_SALDO"});
    nimed(popValemiKonst->addMenu(_("Isiku omadused")),
          {"ISIKUL_KOGUM_PENSION", "ISIKUL_KOGUM_PENS_AVALD_2010", "ISIKUL_KOGUM_PENS_AVALD_2014_2017",
           "ISIK_ON_PENSIONAR", "ISIK_ON_TOOVOIMETUSPENSIONAR", "ISIKU_TOOVOIMET_PENS_P_PER_PROP",
           "ISIK_SEOS_LIIK", "ISIK_ON_RESIDENT", "ISIK_ON_TOOKOHT_RIIGIS", "ISIK_ON_JUHATUSE_LIIGE",
           "ISIK_ON_NOUKOGU_LIIGE", "ISIKU_OSALUSE_MAAR", "ISIKU_VANUS_A", "ISIKU_TOOAJA_MAAR"});
}

void TfmKinniPidamine::btValemiOsaValikClick() {
    popValemiKonst->popup(btValemiOsaValik->mapToGlobal(QPoint(0, btValemiOsaValik->height())));
}

// The one way into the formula for both kinds of menu item. The row goes into edit before the text
// is inserted; a row already in insert or edit keeps its state.
void TfmKinniPidamine::insertIntoValem(const QString& text) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (ds && ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    zq::db::InsertPickedValue(dbedVALEM, text, false);
}

void TfmKinniPidamine::mnuValemiOsaClick(QAction* item) {
    // Qt marks a caption's shortcut letter with "&", which is no part of the name: "&NETO_SUMMA"
    // goes in as "NETO_SUMMA".
    insertIntoValem(item->text().remove(u'&'));
}

void TfmKinniPidamine::ValiKonst(const QString& prefiks) {
    // OpenDocument gets this pointer from a dynamic_cast, so it is null when the service is of
    // another type. The rate items then do nothing, while the name items still work.
    if (!m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.searchText = valemiKonstOtsing(dbedVALEM->selectedText(), prefiks);
    request.transaction = m_tr;
    QString kood;
    // Any prefix other than kPalgaMaarPrefiks takes the second branch, so a third kind of rate
    // would need a branch of its own.
    if (prefiks == kPalgaMaarPrefiks) {
        request.kind = int(TPalgaOtsinguLiik::PalgaKonstant);
        kood = m_otsija->LookupByKind(request);
    } else {
        kood = m_otsija->Pick(QStringLiteral("PickMaksuKonst"), request).trimmed();
    }
    // An empty code means there is nothing to insert, and the formula and the row's state stay as
    // they were. Otherwise the prefix is put back in front of the code.
    if (!kood.isEmpty())
        insertIntoValem(prefiks + kood);
}

} // namespace zq::payroll
