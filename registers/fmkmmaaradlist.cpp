/*
 * Maintains the company's VAT rates by copying them from the central set, and lets other windows
 * pick one. AddRecord opens TfmKMMaaradLisamiseksList, a read-only variant on the central
 * database, and copies the chosen row into the company's dataset under the same KM_ID.
 * KasutaVaikimisi makes the current rate the default, either from its button or at the end of a
 * copy. PickKMMaar runs the list as a chooser and installKMMaarPickers registers it with the
 * lookup broker. The datasets belong to the main data module, so they outlive the windows that
 * show them.
 */
#include "registers/fmkmmaaradlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/filter_sql.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmobjkllist.h"
#include "registers/kmmaarad_rules.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

namespace {

QString trimmedValue(zq::db::DataSet& ds, const char* field) {
    // A null value becomes an empty string, so callers test isEmpty() alone.
    return ds.value(QString::fromLatin1(field)).toString().trimmed();
}

// Puts the button right after the country edit in the search panel.
QToolButton* addButtonAfter(zq::ui::TfmListBaas& list, QLineEdit* edit) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("btRiigiKood"));
    button->setText(QStringLiteral("..."));
    list.addSearchControls({button}, edit);
    return button;
}

} // namespace

TfmKMMaaradList::TfmKMMaaradList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmKMMaaradList"));
    setWindowTitle(_("Käibemaksu määrad"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    edRiigiKood = addSearchEdit(*this, QStringLiteral("edRiigiKood"), _("Riik:"));
    btRiigiKood = addButtonAfter(*this, edRiigiKood);
    zq::ui::connectGuarded(btRiigiKood, &QToolButton::clicked, this, &TfmKMMaaradList::btRiigiKoodClick);
    btKasutaVaikimisi = new QPushButton(_("Kasuta vaikimisi"), Panel2);
    btKasutaVaikimisi->setObjectName(QStringLiteral("btKasutaVaikimisi"));
    // Keeps Enter in a search edit from pressing this button, which a dialog would otherwise do
    // with an auto-default button.
    btKasutaVaikimisi->setAutoDefault(false);
    if (auto* row = qobject_cast<QBoxLayout*>(Panel2->layout()))
        row->addWidget(btKasutaVaikimisi);
    zq::ui::connectGuarded(btKasutaVaikimisi, &QPushButton::clicked, this, &TfmKMMaaradList::KasutaVaikimisi);
    DataSource1->setDataSet(&dm.quKMMaarad());
    // Called here because the button has to exist first and because a virtual call from the base
    // constructor does not reach this override.
    SetupEditButtons();
}

QString TfmKMMaaradList::collate() const {
    // Names the company database, whose rows this list searches. The central list overrides it,
    // and since it is asked for at each query, the right version answers there.
    return m_dm.GetDbCollate(m_dm.GetFirmaBaas());
}

void TfmKMMaaradList::SetFixedCountry(const QString& code) {
    // A list not held to a country has an empty FixedCountry, so passing an empty code to it
    // returns here and leaves the edit usable. The same check keeps a repeated code from being
    // added to the window title twice.
    if (code == FixedCountry)
        return;
    FixedCountry = code;
    edRiigiKood->setText(code);
    // The country can be neither typed nor looked up while the list is held to one; both ways in
    // are closed together.
    edRiigiKood->setEnabled(code.isEmpty());
    btRiigiKood->setEnabled(code.isEmpty());
    if (!code.isEmpty())
        setWindowTitle(windowTitle() + QLatin1Char(' ') + code);
}

void TfmKMMaaradList::setSearchCode(const QString& kood) {
    edKood->setText(kood);
}

void TfmKMMaaradList::setSearchName(const QString& nimi) {
    edNimi->setText(nimi);
    // Puts the cursor in the name edit, ready for the user to refine the text there.
    edNimi->setFocus();
}

void TfmKMMaaradList::BuildSelectSQL(QStringList& lines) {
    // The company's own country is passed along with the three search texts, besides the collation
    // of the database being searched.
    lines << boundSearchLines(*this, kmMaaradSelect(edKood->text(), edRiigiKood->text(), edNimi->text(),
                                                    m_dm.GetFirRiigiKood(), collate()));
}

void TfmKMMaaradList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // With no current row the earlier results remain. They start out empty, which is why callers
    // test ResultKey before using the others.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = trimmedValue(*ds, "KM_ID");
    ResultName = trimmedValue(*ds, "KM_NIMI");
    ResultKood = trimmedValue(*ds, "KOOD");
    ResultRiigiKood = trimmedValue(*ds, "RIIGI_KOOD");
    ResultSubregionId = trimmedValue(*ds, "VAT_SUBREGION_ID");
    ResultSubregionName = trimmedValue(*ds, "VAT_SUBREGION_NAME");
}

void TfmKMMaaradList::RegisterSaveControls() {
    AddSaveControl(edKood, QString(), QString());
    AddSaveControl(edNimi, QString(), QString());
    AddSaveControl(edRiigiKood, QString(), QString());
}

void TfmKMMaaradList::ClearSearch() {
    edKood->clear();
    edNimi->clear();
    // Clearing the search must not release a held list, so the country goes back to FixedCountry,
    // which is empty when the list is not held.
    edRiigiKood->setText(FixedCountry);
}

void TfmKMMaaradList::SetupEditButtons() {
    // Rates come only from the central set: never changed or deleted here.
    for (QPushButton* b : {btKustuta, btMuuda}) {
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
    // Adding and setting the default are visible in every mode but work only in the editable one.
    // The base class version is not called, so these two loops alone decide about the four
    // buttons.
    for (QPushButton* b : {btLias, btKasutaVaikimisi}) {
        if (b) {
            b->setVisible(true);
            b->setEnabled(Mode == kModeEditable);
        }
    }
}

zq::ui::TFormClass TfmKMMaaradList::GetEditFormClass() {
    // The form shares the list's dataset and shows its current row; the dataset is looked up when
    // the form is created.
    return [this](QWidget* owner) -> QDialog* { return new TfmKMMaar(owner, GetDataSet()); };
}

void TfmKMMaaradList::btRiigiKoodClick() {
    zq::ui::KindLookup* broker = Services().dmOtsija;
    if (!broker)
        return;
    zq::ui::LookupRequest request;
    request.kind = 58;
    request.searchText = edRiigiKood->text();
    request.forceList = true;
    request.keyIsCode = true;
    const QString code = broker->LookupByKind(request);
    // An empty answer means no country was chosen, and the typed text then stays.
    if (!code.isEmpty())
        edRiigiKood->setText(code);
}

QString TfmKMMaaradList::rateLabel(zq::db::DataSet& ds) const {
    // Joins name, country and region, for example "A: FI, B". The region is added only after a
    // country, so a rate with a region but no country is shown by its name alone.
    QString label = trimmedValue(ds, "KM_NIMI");
    if (const QString country = trimmedValue(ds, "RIIGI_KOOD"); !country.isEmpty()) {
        label += QStringLiteral(": ") + country;
        if (const QString region = trimmedValue(ds, "VAT_SUBREGION_NAME"); !region.isEmpty())
            label += QStringLiteral(", ") + region;
    }
    return label;
}

void TfmKMMaaradList::AddRecord() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    // The chooser shows the central rates and the copy below reads the chosen
    // row, so the central database is read in one scope around both; it only
    // reads, and ends (rolled back) here unless a caller had it running.
    zq::db::TransactionScope centralRead(m_dm.trDefault());
    // Declared after the scope and so destroyed before it: the central transaction is still held
    // while this list and its current row are in use.
    TfmKMMaaradLisamiseksList central(Services(), m_dm, this);
    central.AfterConstruction();
    // Set before the query, so a list held to one country also offers only the central rates of
    // that country.
    central.SetFixedCountry(FixedCountry);
    central.RunQuery(false);
    if (central.exec() != QDialog::Accepted || central.ResultKey.isEmpty())
        return;
    zq::db::DataSet* source = central.GetDataSet();
    const int id = central.ResultKey.toInt();
    try {
        TMyHourGlass cursor;
        if (!ds->isActive())
            RunQuery(true);
        bool found = ds->locate(QStringLiteral("KM_ID"), id);
        // The company's current search may hide a rate it already has. If KM_ID 12 is not among
        // the listed rows, the search is cleared, the rate's code is entered and the query runs
        // again; only if 12 is still missing is the rate taken as new.
        if (!found) {
            ClearSearch();
            edKood->setText(central.ResultKood);
            RunQuery(true);
            found = ds->locate(QStringLiteral("KM_ID"), id);
        }
        if (found) {
            const QString text =
                QString(_("Käibemaksumäär '%1' on juba olemas.\r\nKas kirjutame üle?")).arg(rateLabel(*ds));
            // The question comes before edit(), so answering no leaves the existing row unchanged.
            if (!getUserDialogs().askYesNo(text, windowTitle()))
                return;
            ds->edit();
        } else {
            ds->append();
            // The copy keeps the central KM_ID. That is what lets a later copy of the same rate
            // find this row instead of adding another.
            ds->setValue(QStringLiteral("KM_ID"), id);
            // A copy is never the default by itself: step 8 offers that.
            ds->setValue(QStringLiteral("KASUTA_VAIKIMISI"), 0);
        }
        ds->setValue(QStringLiteral("KOOD"), central.ResultKood);
        ds->setValue(QStringLiteral("KM_NIMI"), central.ResultName);
        ds->setValue(QStringLiteral("MAAR"), source->value(QStringLiteral("MAAR")));
        ds->setValue(QStringLiteral("KM_LIIK"), source->value(QStringLiteral("KM_LIIK")));
        ds->setValue(QStringLiteral("RIIGI_KOOD"), central.ResultRiigiKood);
        // An empty central date is skipped, so an overwritten row keeps the date it had. The
        // fields in the next loop behave differently: an empty central value clears them.
        for (const char* f : {"KASUTUSEL_ALATES", "KASUTUSEL_KUNI"})
            if (const QVariant v = source->value(QString::fromLatin1(f)); !v.isNull())
                ds->setValue(QString::fromLatin1(f), v);
        for (const char* f : {"VAT_CLASS", "KOMMENT", "VAT_SUBREGION_ID", "VAT_SUBREGION_NAME"}) {
            const QVariant v = source->value(QString::fromLatin1(f));
            ds->setValue(QString::fromLatin1(f), v.isNull() ? QVariant() : QVariant(v.toString()));
        }
        zq::db::Transaction* tr = GetTransaction();
        // The subregions and classes are copied before the rate that refers to them is posted, and
        // in the company list's transaction, so that they belong to the same unit of work as the
        // rate.
        m_dm.firmaCopies().CopyVatSubregionsToFirma(*tr, *source, false);
        m_dm.firmaCopies().CopyVatClassesToFirma(*tr, *source, false);
        PostCurrent();
        if (zq::ledger::TdmLaduMainData* ladu = Services().dmLaduMainData)
            ladu->UpdateKmInfo(id, *source);
        // The default is offered only if the central rate is marked as one and the company's row
        // is not. The company's row is still the current one here, and KasutaVaikimisi works on
        // the current row and asks the user itself.
        if (source->value(QStringLiteral("KASUTA_VAIKIMISI")).toInt() >= 1 &&
            ds->value(QStringLiteral("KASUTA_VAIKIMISI")).toInt() < 1)
            KasutaVaikimisi();
    } catch (...) {
        // An error at any step after the choice drops the unposted row and is then passed on to
        // the caller.
        CancelCurrent();
        throw;
    }
    CancelCurrent();
}

void TfmKMMaaradList::KasutaVaikimisi() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    const int id = ds->value(QStringLiteral("KM_ID")).toInt();
    // A null KM_ID also reads as 0, and without an id there is no rate to mark.
    if (id == 0)
        return;
    const QString label = rateLabel(*ds);
    const QString country = trimmedValue(*ds, "RIIGI_KOOD");
    // The name is looked up only for a rate with a country. If it stays empty, the question below
    // is the one that mentions no country.
    const QString countryName = country.isEmpty() ? QString() : m_dm.GetRiigiNimi(country);
    if (ds->value(QStringLiteral("KASUTA_VAIKIMISI")).toInt() != 0) {
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     QString(_("'%1' on juba vaikimisi kasutatav")).arg(label),
                                     windowTitle());
        return;
    }
    const QString question =
        countryName.isEmpty() ? QString(_("Paneme käibemaksumäära '%1' vaikimisi kasutatavaks?")).arg(label)
                              : QString(_("Paneme käibemaksumäära '%1' riigis '%2' vaikimisi kasutatavaks?"))
                                    .arg(label, countryName);
    if (!getUserDialogs().askOkCancel(question, _("Kinnita")))
        return;
    zq::db::Transaction* tr = GetTransaction();
    // Pending input in the row is posted before the default is changed through the transaction, so
    // the requery below cannot lose it.
    PostCurrent();
    setDefaultKMMaar(*tr, id);
    zq::db::listtransaction::keepChanges(tr);
    // The default is set by id through the transaction and not in the loaded rows, so they are
    // read again. The requery moves the current row, hence the locate back to the same rate.
    RunQuery(true);
    ds->locate(QStringLiteral("KM_ID"), id);
}

// --- the central set ------------------------------------------------------------

TfmKMMaaradLisamiseksList::TfmKMMaaradLisamiseksList(zq::ui::TWindowServices& services,
                                                     zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : TfmKMMaaradList(services, dm, owner, nullptr, false, kModeReadOnly) {
    setObjectName(QStringLiteral("fmKMMaaradLisamiseksList"));
    setWindowTitle(_("Vali lisamiseks käibemaksumäär"));
    btEkspordi->hide();
    btPrint->hide();
    DataSource1->setDataSet(&dm.quKMMaarLisamiseks());
    // The base constructor was given no transaction. This is the one AddRecord holds open around
    // the chooser, so the rows stay readable until the copy is done.
    SetTransaction(&dm.trDefault());
    // During the base constructor the call reached the version of TfmKMMaaradList, which shows the
    // add and default buttons. Repeating it here applies the override that hides them.
    SetupEditButtons();
}

QString TfmKMMaaradLisamiseksList::collate() const {
    // The rows come from the central database, so its collation is used for the search in place of
    // the company's.
    return m_dm.GetDbCollate(m_dm.GetKeskbaas());
}

void TfmKMMaaradLisamiseksList::SetupEditButtons() {
    for (QPushButton* b : {btLias, btKustuta, btMuuda, btKasutaVaikimisi}) {
        if (b) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    }
}

// --- the rate form ----------------------------------------------------------------

TfmKMMaar::TfmKMMaar(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmBaasKoodNimi(owner) {
    setObjectName(QStringLiteral("fmKMMaar"));
    setWindowTitle(_("Käibemaksumäär"));
    m_source = new zq::db::DataSource(dataSet, this);
    edMaar = new QLineEdit(this);
    edMaar->setObjectName(QStringLiteral("edMaar"));
    edRiigiKood = new QLineEdit(this);
    edRiigiKood->setObjectName(QStringLiteral("edRiigiKood"));
    if (auto* form = qobject_cast<QFormLayout*>(layout())) {
        form->insertRow(0, _("Määr (%):"), edMaar);
        // The rate goes on top and the country just above the last row. A form of three rows has
        // four after the first insert, so the country enters at index 3 and the old last row moves
        // to 4.
        form->insertRow(form->rowCount() - 1, _("Riigi kood:"), edRiigiKood);
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->insertWidget(0, edMaar);
        box->insertWidget(box->count() - 1, edRiigiKood);
    }
    Controls.bind(edMaar, m_source, QStringLiteral("MAAR"));
    Controls.bind(DBEdit1, m_source, QStringLiteral("KM_NIMI"));
    Controls.bind(DBEdit2, m_source, QStringLiteral("KOOD"));
    Controls.bind(edRiigiKood, m_source, QStringLiteral("RIIGI_KOOD"));
}

void TfmKMMaar::accept() {
    // The dialog closes only if the input reached the record. When runGuarded reports failure the
    // form stays open with what was typed.
    if (zq::ui::runGuarded([this] { Controls.updateRecord(); }))
        QDialog::accept();
}

// --- picker and menu -------------------------------------------------------------

QString PickKMMaar(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, const QString& text,
                   zq::db::Transaction* trans, bool byCode, TKMMaarChoice& choice, bool fixCountry) {
    // The caller's transaction is used if there is one, so the list sees rates which that
    // transaction has not yet committed.
    TfmKMMaaradList list(services, dm, nullptr, trans ? trans : &dm.trBaasAndmed(), false,
                         readOnlyRightMode(dm));
    list.AfterConstruction();
    // Must come before the first query, which reads the country from the edit this fills.
    if (fixCountry && !choice.riigiKood.isEmpty())
        list.SetFixedCountry(choice.riigiKood);
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        bool found = false;
        // A text of digits alone is taken as an id unless the caller says it is a code. "20"
        // without byCode skips the code search, searches by name and is then located as KM_ID 20.
        // "20" with byCode, or "ab" in either case, is tried as a code first and as a name only if
        // that finds no rows.
        if (byCode || !zq::util::isDigitsOnly(t)) {
            list.setSearchCode(t);
            list.RunQuery(false);
            found = list.HasRows();
        }
        if (!found) {
            // The code has to be emptied, or the name search would still be limited by the code
            // that has just found nothing.
            list.setSearchCode(QString());
            list.setSearchName(t);
            list.RunQuery(false);
        }
        if (zq::db::DataSet* ds = list.GetDataSet(); ds && list.HasRows()) {
            if (byCode)
                positionOnExactCode(*ds, QStringLiteral("KOOD"), t);
            else if (zq::util::isDigitsOnly(t))
                ds->locate(QStringLiteral("KM_ID"), t.toInt());
        }
    } else {
        // No text to look for: the list opens with no code or name condition, though still held to
        // a fixed country.
        list.RunQuery(false);
    }
    QString result;
    if (list.exec() == QDialog::Accepted) {
        // The choice is filled only on acceptance. After a cancel it keeps what the caller put in,
        // and the empty result tells that nothing was chosen.
        result = list.ResultKey.trimmed();
        choice.kood = list.ResultKood;
        choice.nimi = list.ResultName;
        choice.riigiKood = list.ResultRiigiKood;
        choice.subregionId = list.ResultSubregionId;
        choice.subregionName = list.ResultSubregionName;
    }
    // The dataset belongs to the main data module and would stay open after this list is gone, so
    // it is closed here.
    if (zq::db::DataSet* ds = list.GetDataSet())
        ds->close();
    return result;
}

void showKMMaarad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmKMMaaradList list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.exec();
}

void installKMMaarPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    // The pickers keep this pointer and a reference to the services, so both must live as long as
    // the broker may call them.
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickKMMaar"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString& argument) -> QString {
                         // "0" or "1" (by code), optionally ":" and the country the
                         // list is held to (a rate asked for that country).
                         TKMMaarChoice choice;
                         // Splits the argument at the first colon: "1:fi" gives byCode "1" and
                         // country "FI", and the list is held to it. "0" has no colon, so the
                         // country stays empty and the list is free.
                         const qsizetype colon = argument.indexOf(u':');
                         const QString byCode = colon < 0 ? argument : argument.left(colon);
                         if (colon >= 0)
                             choice.riigiKood = argument.mid(colon + 1).trimmed().toUpper();
                         const QString id =
                             PickKMMaar(services, *dm, request.searchText, request.transaction,
                                        byCode == QStringLiteral("1"), choice, !choice.riigiKood.isEmpty());
                         // After a cancel the request's name and extra fields are left as they
                         // came.
                         if (id.isEmpty())
                             return {};
                         request.name = choice.nimi;
                         request.extra1 = choice.kood;
                         request.extra2 = choice.riigiKood;
                         request.extra3 = choice.subregionId;
                         return id;
                     });
    broker.setPicker(QStringLiteral("PickObjKl"),
                     [dm, &services](zq::ui::LookupRequest& request, const QString&) {
                         // Passes the whole request on; the picker's argument is not used for this
                         // kind.
                         return PickObjKl(services, *dm, request);
                     });
}

} // namespace zq::registers
