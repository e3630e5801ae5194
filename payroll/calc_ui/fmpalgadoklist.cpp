/*
 * Builds the common filter row, document menu and output run of a payroll document list, leaving
 * columns and kind-specific work to the deriving list. The controls must be made by
 * buildCommonFilters and addAinultKehtivad before restoreCommonFilters writes stored atoms into
 * them. A query run starts with beginFilter, takes the list's own conditions through the
 * add...Condition helpers and ends in finishFilter, which opens the dataset and sets its columns.
 * Output goes through valjasta, which asks its questions first and then calls the functions of the
 * passed TDokValjundViis. The filter kept for the dataset links the two: printing all documents
 * reuses its condition.
 */
#include "payroll/calc_ui/fmpalgadoklist.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palgaepost.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

using zq::util::_;

namespace zq::payroll {

// Writing and restoring an atom must use the same key, so beginFilter and restoreCommonFilters
// share these constants.
const QString TfmPalgaDokList::kIsik = QStringLiteral("I_K_ID");
const QString TfmPalgaDokList::kKlass = QStringLiteral("I_K_KLASS_ID");
const QString TfmPalgaDokList::kPeriood = QStringLiteral("P_PER_ID");
const QString TfmPalgaDokList::kTasuLiik = QStringLiteral("TASULIIK");
const QString TfmPalgaDokList::kAinultKehtivad = QStringLiteral("AINULT_KEHTIVAD");

namespace {

// The pick lists of the filter edits' buttons.
constexpr int kIsikuLiik = 48;
constexpr int kKlassiLiik = 57;
constexpr int kPerioodiLiik = 49;
constexpr int kTasuLiigiLiik = 25;

} // namespace

TfmPalgaDokList::TfmPalgaDokList(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                 dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                                 QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_palk(palk)
    , m_dokSeaded(dokSeaded)
    , m_epost(epost) {}

zq::db::DataSet* TfmPalgaDokList::GetGridDataSet() const {
    return MasterDataSource ? MasterDataSource->dataSet() : nullptr;
}

// Index 1 is the class entry, so this depends on the order of the items added in
// buildCommonFilters; restoreCommonFilters sets the same 0 and 1.
bool TfmPalgaDokList::KlassiFilter() const {
    return cbIsikKlassTyypFilt->currentIndex() == 1;
}

// A person's text means nothing as a class and the reverse, so the text and its hint go when the
// kind changes. The tag is switched too, so that the edit's button picks from the matching list.
void TfmPalgaDokList::cbIsikKlassTyypFiltChange() {
    edIsikKlassifFilt->clear();
    edIsikKlassifFilt->setToolTip(QString());
    edIsikKlassifFilt->setProperty("tag", KlassiFilter() ? kKlassiLiik : kIsikuLiik);
}

zq::db::TEditBtn* TfmPalgaDokList::addFilterEdit(const char* name, int tag) {
    auto* e = new zq::db::TEditBtn(panFilter);
    e->setObjectName(QString::fromLatin1(name));
    e->setProperty("tag", tag);
    zq::ui::onKeyPress(e, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // textEdited comes only from the user's typing, not from setText, so a hint set together with
    // a text by code stays. Once the user types, the hint no longer describes the text and is
    // dropped.
    connect(e, &QLineEdit::textEdited, this, [e] { e->setToolTip(QString()); });
    // The edit itself is passed on, so one handler serves all the filter edits, told apart by
    // their tag.
    zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] { DoFilterSelection(e); });
    return e;
}

void TfmPalgaDokList::buildCommonFilters() {
    cbIsikKlassTyypFilt = new QComboBox(panFilter);
    cbIsikKlassTyypFilt->setObjectName(QStringLiteral("cbIsikKlassTyypFilt"));
    cbIsikKlassTyypFilt->addItems({_("Isik:"), _("Isikuklassif:")});
    edIsikKlassifFilt = addFilterEdit("edIsikKlassifFilt", kIsikuLiik);
    edPalgaPerFilt = addFilterEdit("edPalgaPerFilt", kPerioodiLiik);
    edTasuLiikFilt = addFilterEdit("edTasuLiikFilt", kTasuLiigiLiik);
    // activated is emitted for the user's choice only. The setCurrentIndex in restoreCommonFilters
    // therefore does not run the handler, which would clear the edit.
    zq::ui::connectGuarded(cbIsikKlassTyypFilt, &QComboBox::activated, this,
                           &TfmPalgaDokList::cbIsikKlassTyypFiltChange);
}

void TfmPalgaDokList::addAinultKehtivad() {
    cbAinultKehtivad = new QCheckBox(_("Ainult kehtivad"), panFilter);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    cbAinultKehtivad->setChecked(true);
}

// Needs the common edits made beforehand, and the check box as well if the filter holds its atom.
// A control without a stored atom keeps what it shows.
void TfmPalgaDokList::restoreCommonFilters(zq::ui::TMySQLDataSetFilter& filter) {
    QString text, hint;
    const bool isik = filter.GetFilterAtom(kIsik, text, hint);
    // The person key is tried first and the class key only when that fails, so text and hint
    // belong to whichever was found. With only a class atom stored, isik is false, the chooser
    // goes to index 1 and the tag becomes kKlassiLiik.
    if (isik || filter.GetFilterAtom(kKlass, text, hint)) {
        cbIsikKlassTyypFilt->setCurrentIndex(isik ? 0 : 1);
        // Set by hand because changing the index from code does not run cbIsikKlassTyypFiltChange.
        edIsikKlassifFilt->setProperty("tag", isik ? kIsikuLiik : kKlassiLiik);
        edIsikKlassifFilt->setText(text);
        edIsikKlassifFilt->setToolTip(hint);
    }
    for (auto [key, edit] : {std::pair{kPeriood, edPalgaPerFilt}, std::pair{kTasuLiik, edTasuLiikFilt}})
        if (filter.GetFilterAtom(key, text, hint)) {
            edit->setText(text);
            edit->setToolTip(hint);
        }
    // Matches the "1" or "0" that addFlagCondition stores; a text other than "1" unchecks the box.
    if (filter.GetFilterAtom(kAinultKehtivad, text, hint))
        cbAinultKehtivad->setChecked(text == QLatin1String("1"));
}

void TfmPalgaDokList::addPdfMenus(const std::function<void(bool koik, bool epost)>& output) {
    mnuSalvestaPdf = Dokument1->addMenu(_("Salvesta PDF"));
    mnuSalvestaPdf->setObjectName(QStringLiteral("mnuSalvestaPdf"));
    mnuSaadaPdfEMail = Dokument1->addMenu(_("Saada PDF e-postiga"));
    mnuSaadaPdfEMail->setObjectName(QStringLiteral("mnuSaadaPdfEMail"));
    // The menus must exist before this table is filled, as it copies their pointers.
    const struct {
        QMenu* menu;
        const char* name;
        const char* caption;
        bool koik, epost;
    } items[] = {
        {mnuSalvestaPdf, "mnuSalvestaPdfDok1", "Aktiivne dokument", false, false},
        {mnuSalvestaPdf, "mnuSalvestaPdfKoik1", "Kõik dokumendid", true, false},
        {mnuSaadaPdfEMail, "mnuSaadaPdfEMail1", "Aktiivne dokument", false, true},
        {mnuSaadaPdfEMail, "mnuSaadaPdfEMailKoik1", "Kõik dokumendid", true, true},
    };
    for (const auto& i : items) {
        QAction* a = i.menu->addAction(_(i.caption));
        a->setObjectName(QString::fromLatin1(i.name));
        // The function and both flags are captured by value: the action fires long after this
        // method's table and the caller's argument may be gone.
        zq::ui::connectGuarded(a, &QAction::triggered, this,
                               [output, koik = i.koik, epost = i.epost] { output(koik, epost); });
    }
}

bool TfmPalgaDokList::askOutput(bool pdf, bool koik, bool epost, const QString& allText,
                                const QString& oneText, QString& folder) {
    // The mail server is checked only after the user has answered OK; a cancelled question or a
    // failed check stops the output.
    if (epost) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::OkCancel;
        q.caption = _("Kinnita");
        q.text = koik ? allText : oneText;
        if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok ||
            !m_epost.KontrolliKasutajaSmtp(nullptr, true))
            return false;
    }
    // Cleared first, so printing, preview and mail leave the folder empty. A PDF that goes by mail
    // asks no folder: pdf and epost both true give only the question above.
    folder.clear();
    if (pdf && !epost) {
        QString moodul;
        dokseaded::TPalgaDokSeaded::GetMooduliNimi(moodul);
        QString start;
        // The dialog starts in the module's document path, or in the company's document folder
        // when that path cannot be had.
        if (!m_palk.MainData().GetFirmaDokPath(moodul, 0, start, QString(), false, false))
            start = m_palk.MainData().GetFirmaDokKataloog(false);
        folder = QFileDialog::getExistingDirectory(this, _("PDF failide sihtkataloogi valik"), start);
        // getExistingDirectory returns an empty string when the user cancels.
        if (folder.isEmpty())
            return false;
    }
    return true;
}

// The columns are set after the base has refreshed, so that they are laid over the refreshed
// dataset.
void TfmPalgaDokList::Refresh() {
    TfmMDIListBaas::Refresh();
    setupColumns();
}

void TfmPalgaDokList::setUpOpenButton() {
    btMuuda->setText(_("Ava"));
    btMuuda->setToolTip(_("Ava dokument  F3"));
    // Disabled as well as hidden, because a hidden button that is still enabled would react to
    // click() called from code.
    for (QPushButton* b : {btLisa, btKustuta}) {
        b->hide();
        b->setEnabled(false);
    }
}

QPushButton* TfmPalgaDokList::addButton(const char* name, const QString& caption, const QString& hint,
                                        std::function<void()> slot) {
    auto* b = new QPushButton(caption, panButtons);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press this one.
    b->setAutoDefault(false);
    if (auto* row = qobject_cast<QBoxLayout*>(panButtons->layout()))
        row->addWidget(b);
    zq::ui::connectGuarded(b, &QPushButton::clicked, this, std::move(slot));
    return b;
}

QAction* TfmPalgaDokList::addDocumentMenus(const std::function<void(bool koik, bool epost)>& output,
                                           const char* konteeriName, std::function<void()> konteeri) {
    msepAvaDokBefore->setVisible(true);
    mnuAvaDokument->setVisible(true);
    addPdfMenus(output);
    QAction* a = Dokument1->addAction(_("Konteeri"));
    a->setObjectName(QString::fromLatin1(konteeriName));
    zq::ui::connectGuarded(a, &QAction::triggered, this, std::move(konteeri));
    return a;
}

// Inserting at 0, 1, 2 and so on keeps the given order and pushes what the panel already holds
// behind: two filters take places 0 and 1, and the former first item moves to 2.
void TfmPalgaDokList::placeFilters(std::initializer_list<QWidget*> widgets) {
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : widgets)
            row->insertWidget(at++, w);
    }
}

zq::ui::TMySQLDataSetFilter&
TfmPalgaDokList::beginFilter(zq::db::QueryDataSet& ds, const TIsikuTingimus& isik,
                             const std::function<TListiTingimus(const QString&)>& periood) {
    // The returned reference is the filter kept for this dataset. The list adds its remaining
    // conditions to it, such as pay type and validity, and then passes it to finishFilter.
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(ds);
    filter.BeginFilter();
    // The collation is asked only when there is a main data module and the dataset has a
    // transaction; otherwise the condition gets an empty clause.
    const QString collate =
        Services().dmMainData && ds.transaction() ? Services().dmMainData->GetDbCollate(ds) : QString();
    const bool klass = KlassiFilter();
    // One run writes the person atom or the class atom, never both, which lets
    // restoreCommonFilters tell the chooser's position from the key it finds.
    addEditCondition(filter, klass ? kKlass : kIsik, *edIsikKlassifFilt,
                     [&](const QString& text) { return isik(text, klass, collate); });
    addEditCondition(filter, kPeriood, *edPalgaPerFilt, periood);
    return filter;
}

void TfmPalgaDokList::addCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key,
                                   const QString& text, const QString& hint, const TListiTingimus& t) {
    filter.AddFilterAtom(key, text, hint, t.condition, 0, 0, t.params);
}

void TfmPalgaDokList::addEditCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key,
                                       const zq::db::TEditBtn& edit,
                                       const std::function<TListiTingimus(const QString&)>& condition) {
    // An edit holding only spaces counts as empty: no atom is added and the condition function is
    // not called. The tooltip is stored as the hint, so a restored filter shows it again.
    if (const QString text = edit.text().trimmed(); !text.isEmpty())
        addCondition(filter, key, text, edit.toolTip(), condition(text));
}

void TfmPalgaDokList::addFlagCondition(zq::ui::TMySQLDataSetFilter& filter, const QString& key,
                                       const QCheckBox& box,
                                       const std::function<TListiTingimus(bool)>& condition) {
    const bool on = box.isChecked();
    // An atom is added for an unchecked box too. addAinultKehtivad starts the box checked, so
    // without a stored "0" a restore could not bring back the unchecked state.
    addCondition(filter, key, on ? QStringLiteral("1") : QStringLiteral("0"), QString(), condition(on));
}

bool TfmPalgaDokList::finishFilter(zq::ui::TMySQLDataSetFilter& filter, zq::db::QueryDataSet& ds) {
    const bool applied = filter.ApplyFilter();
    // The filter is applied before a closed dataset is opened, so its first opening already
    // happens with the conditions in place.
    if (!ds.isActive())
        ds.open();
    setupColumns();
    return applied;
}

int TfmPalgaDokList::valjasta(TPalgaDokValjund valjund, bool koik, bool epost, int koopiaid,
                              const TDokValjundViis& viis) {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    zq::db::DataSet* ds = GetGridDataSet();
    QString tehLiik;
    // The transaction type comes first because the print form is loaded by it. Its absence is
    // reported even for an empty list, whereas an empty or closed dataset ends quietly with 0.
    if (!viis.tehLiik(tehLiik)) {
        dialogs.ShowMessage(zq::util::MessageKind::Error, _("VIGA:") + u' ' + viis.tehLiikPuudub, QString());
        return 0;
    }
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    QString kataloog;
    if (!askOutput(valjund == TPalgaDokValjund::Pdf, koik, epost, viis.koikEpostiga, viis.yksEpostiga,
                   kataloog))
        return 0;
    const std::unique_ptr<TfmPalkBaasPrinterData> printData = viis.trykiAndmed();
    // The form must load before anything goes out; the print branch below dereferences Vorm().
    if (!printData->LoeTrykiVorm(tehLiik)) {
        dialogs.ShowMessage(zq::util::MessageKind::Error, _("VIGA:") + u' ' + _("Trükivorm määramata!"),
                            QString());
        return 0;
    }
    TPalgaDokAknaTrykk trykk(this);
    const int id = ds->value(viis.idVali).toInt();
    switch (valjund) {
    case TPalgaDokValjund::Tryki: {
        if (koik)
            if (auto* q = dynamic_cast<zq::db::QueryDataSet*>(ds)) {
                // All documents means those the list's filter lets through, so its condition and
                // parameters are handed to the print data.
                const zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(*q);
                printData->SetDokumendiPais(filter.WhereCondition, filter.WhereParams);
            }
        // Id 0 stands for no single document: with koik the filter condition above selects them,
        // otherwise the current row's id does.
        const int shown = koik ? 0 : id;
        bool previewed = false;
        // When printing does not go ahead, a preview shown from the callback still counts as
        // output and gives 1. When it does, only the result of Tryki decides.
        if (!zq::ui::ReadyToPrint(*printData->Vorm(), [&] { previewed = printData->Eelvaade(shown, trykk); }))
            return previewed ? 1 : 0;
        return printData->Tryki(shown, koopiaid, trykk) > 0 ? 1 : 0;
    }
    case TPalgaDokValjund::Eelvaade:
        return printData->Eelvaade(id, trykk) ? 1 : 0;
    case TPalgaDokValjund::Pdf:
        break;
    }
    // Only the Pdf kind gets here, and epost chooses between files in the chosen folder and mail.
    if (!epost)
        return viis.salvestaPdf(*ds, koik, kataloog, *printData) > 0 ? 1 : 0;
    const TPalgaDokSaatmine tulemus = viis.saadaEpostiga(*ds, koik, *printData);
    // The summary is shown for a run over all documents only; the result is 1 as soon as at least
    // one was sent.
    if (koik)
        dialogs.ShowMessage(zq::util::MessageKind::Information, tulemus.kokkuvote(), windowTitle());
    return tulemus.saadetud.isEmpty() ? 0 : 1;
}

} // namespace zq::payroll
