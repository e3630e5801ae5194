/*
 * A list of bank accounts and the form that edits one of them, both working on datasets owned by
 * the main data module. openFirPangaKontod binds the accounts to the list; the list then creates
 * the form on the same dataset and passes it the link dataset, the module and its mode through
 * setup. Mode 0 allows editing, other modes make the controls read-only. The bank and type buttons
 * run other lists modally and copy the chosen result into the account row. Ledger links are edited
 * in a grid inside the form, and an account being edited is posted before a link is added.
 */
#include "registers/fmfirpangakontod.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/fmpangad.h"
#include "registers/fmpangakontoliigid.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace zq::util;

namespace zq::registers {

namespace {

// Draws the rows of inactive accounts struck through.
class InactiveStrikeDelegate : public zq::db::FieldItemDelegate {
public:
    // Takes a function rather than a dataset because the delegate is installed in the list's
    // constructor, before SetDataSet has been called. Asking at each paint also follows a later
    // change of dataset.
    InactiveStrikeDelegate(QObject* parent, std::function<zq::db::DataSet*()> dataSet)
        : zq::db::FieldItemDelegate(parent)
        , m_dataSet(std::move(dataSet)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        zq::db::DataSet* ds = m_dataSet();
        const zq::db::Field* active = ds ? ds->findField(QStringLiteral("PKONTO_AKTIIVNE")) : nullptr;
        // Paints normally when there is no dataset, no such field or a closed dataset. The row is
        // checked against the fetched count before its value is read, so painting does not ask for
        // a row that is not loaded.
        if (active && ds->isActive() && index.row() < ds->fetchedCount() &&
            ds->rowValue(index.row(), *active).toInt() == 0)
            option->font.setStrikeOut(true);
    }

private:
    std::function<zq::db::DataSet*()> m_dataSet;
};

// Trims so that padding in the stored text does not reach the results handed to callers.
QString trimmedValue(zq::db::DataSet& ds, const char* field) {
    return ds.value(QString::fromLatin1(field)).toString().trimmed();
}

} // namespace

TfmFirPangaKontod::TfmFirPangaKontod(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner) {
    setObjectName(QStringLiteral("fmFirPangaKontod"));
    setWindowTitle(_("Oma firma pangakontod"));
    Panel1->hide();
    ResultsCurrent = true;
    // setItemDelegate does not take ownership; the grid passed as parent is what deletes the
    // delegate.
    DBGrid1->setItemDelegate(new InactiveStrikeDelegate(DBGrid1, [this] { return GetDataSet(); }));
}

// Copies the current row into plain strings, which remain usable after the dataset moves or
// closes. With no dataset the earlier results stay unchanged.
void TfmFirPangaKontod::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = trimmedValue(*ds, "PKONTO_ID");
    ResPKontoNr = trimmedValue(*ds, "PKONTO_NR");
    ResPangaNimi = trimmedValue(*ds, "PANGA_NIMI");
    ResPKontoNrImp = trimmedValue(*ds, "PKONTO_NR_IMP");
    ResIban = trimmedValue(*ds, "IBAN");
    ResIbanImp = trimmedValue(*ds, "IBAN_IMP");
}

// Returns a factory, so the dataset is looked up when the form is created and not now. The lambda
// keeps a pointer to this list, which must therefore outlive it.
zq::ui::TFormClass TfmFirPangaKontod::GetEditFormClass() {
    return
        [this](QWidget* owner) -> QDialog* { return new TfmFirPangaKonto(Services(), owner, GetDataSet()); };
}

// Completes the form with what its constructor does not receive. Without MainData the form gets no
// link dataset, and its link buttons stay disabled.
void TfmFirPangaKontod::InitEditForm(QDialog* form) {
    if (auto* edit = qobject_cast<TfmFirPangaKonto*>(form))
        edit->setup(MainData ? &MainData->banks().quFirPkAllkontod() : nullptr, MainData, Mode);
}

// --- the account form -------------------------------------------------------

TfmFirPangaKonto::TfmFirPangaKonto(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet)
    , m_services(services) {
    // Builds and binds the controls; the links and the mode arrive later in setup. The helper
    // lambdas below capture by reference, which is fine because they are used only within this
    // constructor.
    setObjectName(QStringLiteral("fmFirPangaKonto"));
    setWindowTitle(_("Pangakonto"));
    auto* form = new QFormLayout(Panel1);
    // Creates and binds an edit but adds no row, so that the caller can place it alone or beside a
    // button.
    const auto edit = [&](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        Controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    // Returns the edit and a "..." button as one row and stores the button through the reference,
    // so the member is set before the clicks are connected below.
    const auto withButton = [&](QLineEdit* e, QToolButton*& button, const char* name) {
        auto* row = new QHBoxLayout;
        button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("..."));
        row->addWidget(e);
        row->addWidget(button);
        return row;
    };
    // Unlike edit, this adds its own form row. The box stores "1" when checked and "0" when not.
    const auto check = [&](const char* name, const QString& caption, const char* field) {
        auto* c = new QCheckBox(caption, Panel1);
        c->setObjectName(QString::fromLatin1(name));
        Controls.bind(c, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                      QStringLiteral("0"));
        form->addRow(QString(), c);
        return c;
    };
    edPKontoId = edit("edPKontoId", "PKONTO_ID");
    edPKontoId->setReadOnly(true);
    form->addRow(_("ID"), edPKontoId);
    edPangaNimi = edit("edPangaNimi", "PANGA_NIMI");
    // The name is not typed because it belongs to PANK_ID; btPankClick sets the two together.
    edPangaNimi->setReadOnly(true);
    form->addRow(_("Pank"), withButton(edPangaNimi, btPank, "btPank"));
    edPKontoNr = edit("edPKontoNr", "PKONTO_NR");
    form->addRow(_("Pangakonto nr (BBAN)"), edPKontoNr);
    edIban = edit("edIban", "IBAN");
    form->addRow(_("IBAN"), edIban);
    edPKontoNrImp = edit("edPKontoNrImp", "PKONTO_NR_IMP");
    form->addRow(_("Pangakonto nr impordil / otsingutes"), edPKontoNrImp);
    edPkLiik = edit("edPkLiik", "PK_LIIK_KOOD");
    form->addRow(_("Konto liik"), withButton(edPkLiik, btPkLiik, "btPkLiik"));
    edValKood = edit("edValKood", "VAL_KOOD");
    form->addRow(_("Kontovaluuta"), edValKood);
    cbKoikValuutad = check("cbKoikValuutad", _("Kõik valuutad"), "KOIK_VALUUTAD");
    cbTrykiArvel = check("cbTrykiArvel", _("Trüki arvel"), "TRYKI_ARVEL");
    cbPohikonto = check("cbPohikonto", _("On põhikonto"), "POHIKONTO");
    cbPohikonto->setToolTip(_("Kas on põhikonto, st mitmese valiku korral eelistatud"));
    cbLubatudLepingul = check("cbLubatudLepingul", _("Lubatud lepingul"), "LUBATUD_LEPINGUL");
    cbAktiivne = check("cbAktiivne", _("On aktiivne (kasutusel)"), "PKONTO_AKTIIVNE");
    // Has no dataset until setup is called, which is why the link handlers test for null.
    dsAllkontod = new zq::db::DataSource(this);
    gridAllkontod = new QTableView(Panel1);
    gridAllkontod->setObjectName(QStringLiteral("gridAllkontod"));
    auto* linkButtons = new QHBoxLayout;
    const auto navButton = [&](QToolButton*& button, const char* name, const QString& text,
                               const QString& hint) {
        button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        linkButtons->addWidget(button);
    };
    navButton(btLisaSeos, "btLisaSeos", QStringLiteral("+"), _("Lisa rmtp allkontoga seos"));
    navButton(btKustutaSeos, "btKustutaSeos", QStringLiteral("-"), _("Kustuta rmtp allkontoga seos"));
    navButton(btSalvestaSeos, "btSalvestaSeos", QStringLiteral("\u2713"), _("Salvesta rmtp allkontoga seos"));
    linkButtons->addStretch();
    auto* links = new QVBoxLayout;
    links->addLayout(linkButtons);
    links->addWidget(gridAllkontod);
    form->addRow(_("Rmtp konto nr / allkonto nr"), links);
    zq::ui::connectGuarded(btLisaSeos, &QToolButton::clicked, this, &TfmFirPangaKonto::btLisaSeosClick);
    zq::ui::connectGuarded(btKustutaSeos, &QToolButton::clicked, this, &TfmFirPangaKonto::btKustutaSeosClick);
    zq::ui::connectGuarded(btSalvestaSeos, &QToolButton::clicked, this,
                           &TfmFirPangaKonto::btSalvestaSeosClick);
    zq::ui::connectGuarded(btPank, &QToolButton::clicked, this, &TfmFirPangaKonto::btPankClick);
    zq::ui::connectGuarded(btPkLiik, &QToolButton::clicked, this, &TfmFirPangaKonto::btPkLiikClick);
    resize(520, 560);
}

// Has to run after the constructor and before the form is used. A null links leaves the grid
// without a model and its buttons disabled; a null mainData leaves the bank and type buttons
// without effect.
void TfmFirPangaKonto::setup(zq::db::DataSet* links, zq::maindata::TdmMainData* mainData, int mode) {
    m_dm = mainData;
    m_mode = mode;
    dsAllkontod->setDataSet(links);
    if (links) {
        // The grid is the model's parent and deletes it, since setModel does not take ownership.
        auto* model = new zq::db::DataSetModel(links, gridAllkontod);
        model->setReadOnly(mode != 0);
        gridAllkontod->setModel(model);
    }
    Controls.setReadOnly(mode != 0);
    // Changing links needs both the editing mode and a link dataset: mode 0 without links still
    // gives disabled buttons.
    for (QToolButton* b : {btLisaSeos, btKustutaSeos, btSalvestaSeos})
        b->setEnabled(mode == 0 && links);
    btPank->setEnabled(mode == 0);
    btPkLiik->setEnabled(mode == 0 || (mainData && mainData->IsAdmin()));
    if (mainData)
        cbLubatudLepingul->setVisible(mainData->HasLepingIse());
}

void TfmFirPangaKonto::btPankClick() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds || !m_dm)
        return;
    // The bank list runs in the base-data transaction and in read-only mode, so banks can be
    // chosen here but not changed.
    TfmPangad banks(m_services, this, &m_dm->trBaasAndmed(), false, kModeReadOnly);
    banks.AfterConstruction();
    banks.RunQuery(false);
    // A dialog that was accepted without a key counts as no choice, and the account row is not
    // touched.
    if (banks.exec() != QDialog::Accepted || banks.ResultKey.isEmpty())
        return;
    // The ID, name and country code are set together so that they describe the same bank. The row
    // is left in edit; posting it is not done here.
    ds->edit();
    ds->setValue(QStringLiteral("PANK_ID"), banks.ResultKey.toInt());
    ds->setValue(QStringLiteral("PANGA_NIMI"), banks.ResultName);
    ds->setValue(QStringLiteral("RIIGI_KOOD"), banks.ResultRiigiKood);
}

void TfmFirPangaKonto::btPkLiikClick() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds || !m_dm)
        return;
    // The central type list; only an administrator keeps it.
    TfmPangaKontoLiigid types(m_services, this);
    types.AfterConstruction();
    // This dataset belongs to the main data module, so it is opened for the dialog and closed
    // again below, whether or not a type was chosen.
    zq::db::QueryDataSet& list = m_dm->classifiers().quPKontoLiigidYld();
    types.SetDataSet(&list);
    types.SetTransaction(&m_dm->trDefault());
    list.open();
    types.SetMode(m_dm->IsAdmin() ? kModeEditable : kModeReadOnly);
    // Puts the list on the account's present type, which needs the list to be open already. Case
    // is ignored and the code is trimmed, so a small difference in writing still finds it.
    list.locate(QStringLiteral("PK_LIIK_KOOD"),
                ds->value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed(),
                zq::db::LocateOption::CaseInsensitive);
    // The outcome is settled before the list closes; the key used afterwards is the dialog's own
    // member, not a value read from the closed dataset.
    const bool chosen = types.exec() == QDialog::Accepted && !types.ResultKey.isEmpty();
    list.close();
    if (!chosen)
        return;
    ds->edit();
    ds->setValue(QStringLiteral("PK_LIIK_KOOD"), types.ResultKey);
}

void TfmFirPangaKonto::btLisaSeosClick() {
    zq::db::DataSet* links = dsAllkontod->dataSet();
    zq::db::DataSet* account = MainDataSource->dataSet();
    if (!links || !account)
        return;
    // Text still in the controls must reach the row before the post, or the account would be saved
    // without it.
    Controls.updateRecord();
    if (account->isEditing())
        account->post();
    if (!links->isActive())
        links->open();
    // Only starts a new link row; the user fills it in the grid, and btSalvestaSeosClick posts it.
    links->append();
    gridAllkontod->setFocus();
}

void TfmFirPangaKonto::btKustutaSeosClick() {
    zq::db::DataSet* links = dsAllkontod->dataSet();
    if (!links || !links->isActive())
        return;
    // A link that is being added or changed is only dropped from editing. The first click on a
    // half-typed link thus undoes the typing, and it takes another click to delete a saved link.
    if (links->isEditing()) {
        links->cancel();
        return;
    }
    if (!links->isEmpty())
        links->deleteRecord();
}

void TfmFirPangaKonto::btSalvestaSeosClick() {
    // Does nothing unless a link is being edited, so a click with no pending change is harmless.
    if (zq::db::DataSet* links = dsAllkontod->dataSet(); links && links->isEditing())
        links->post();
}

void openFirPangaKontod(TfmFirPangaKontod& list, zq::maindata::TdmMainData& dm) {
    list.AfterConstruction();
    // Must be set before an edit form opens, because InitEditForm takes the link dataset and the
    // module from it.
    list.MainData = &dm;
    zq::db::QueryDataSet& accounts = dm.banks().quFirPangaKontod();
    list.SetDataSet(&accounts);
    list.SetTransaction(&dm.trBaasAndmed());
    // Accounts that are already open are used as they are and not read again.
    if (!accounts.isActive())
        accounts.open();
}

// The list is a local object shown modally, so the call returns when it closes. The accounts
// dataset is not closed here and stays open for the next use.
void showFirPangaKontod(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm, int mode) {
    TfmFirPangaKontod list(services);
    openFirPangaKontod(list, dm);
    list.BrowseMode = true;
    // A mode of 0 or above is taken as given, so 0 opens the list for editing; only a negative
    // one, such as the default -1, is worked out from the user's rights.
    list.SetMode(mode < 0 ? administratorOrOwnEmployeeMode(dm) : mode);
    list.SearchDone();
    list.exec();
}

} // namespace zq::registers
