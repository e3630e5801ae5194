/*
 * Lists the import sessions, deletes the entries of one, and serves as a chooser for the lookup
 * broker. The search fields are turned into a select by BuildSelectSQL, its parameters are bound
 * by BindSearchParams, and AfterQueryOpen dresses the opened fields for the grid. Mode decides the
 * role: only mode 0 can offer deletion, and the picker opens the window in mode 1. The dataset
 * belongs to the data module, so the window shows and reloads shared data.
 */
#include "finance/desktop_ui/fimpsess.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "posting/desktop/impsessions.h"
#include "ui/framework/fmimpsesserrlist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace zq::util;

namespace zq::finance {

namespace {

// Every cell of a deleted run struck through.
class StruckDeletedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Whichever cell is painted, the DELETED value of its own row decides. Null and empty both
    // mean not deleted. The grid's model must be the DataSetModel itself and have a column for
    // DELETED; otherwise nothing is struck through.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* model = qobject_cast<const zq::db::DataSetModel*>(index.model());
        if (!model || !model->dataSet())
            return;
        zq::db::Field* deleted = model->dataSet()->findField(QStringLiteral("DELETED"));
        const int column = deleted ? model->columnOf(deleted) : -1;
        if (column >= 0 && !index.sibling(index.row(), column).data(Qt::EditRole).isNull() &&
            !index.sibling(index.row(), column).data(Qt::EditRole).toString().isEmpty())
            option->font.setStrikeOut(true);
    }
};

} // namespace

TfImpSess::TfImpSess(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_dm(dm) {
    build();
}

TfImpSess::TfImpSess(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                     int mode, bool browse, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    build();
}

TfImpSess::~TfImpSess() = default;

// Shared by both constructors, so the window is the same in either role. Whatever depends on the
// mode is left to OfferDelete and DeleteRecord.
void TfImpSess::build() {
    setObjectName(QStringLiteral("fImpSess"));
    setWindowTitle(_("Impordi sessioonid"));
    DataSource1->setDataSet(&m_dm.quImpSess());
    edStarted = new QLineEdit(this);
    edStarted->setObjectName(QStringLiteral("edStarted"));
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    cbShowDeleted = new QCheckBox(_("Näita kustutatud sessioone"), this);
    cbShowDeleted->setObjectName(QStringLiteral("cbShowDeleted"));
    btVealogi = new QPushButton(_("Vealogi"), this);
    btVealogi->setObjectName(QStringLiteral("btVealogi"));
    auto* laStarted = new QLabel(_("Kuupäev:"), this);
    auto* laUser = new QLabel(_("Kasutaja: "), this);
    addSearchControls({laStarted, edStarted, laUser, edUser, cbShowDeleted, btVealogi});
    // Every change to a search field, also one made by code, marks the search as changed.
    for (QLineEdit* e : {edStarted, edUser})
        connect(e, &QLineEdit::textChanged, this, [this, e] { MarkSearchChanged(e); });
    connect(cbShowDeleted, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbShowDeleted); });
    // The typed dates as the search reads them.
    zq::ui::connectGuarded(edStarted, &QLineEdit::editingFinished, this, [this] {
        edStarted->setText(
            posting::cleanImpSessDateFilter(edStarted->text(), m_dm.Preferences().DateSeparators()));
    });
    zq::ui::connectGuarded(btVealogi, &QPushButton::clicked, this, &TfImpSess::btVealogiClick);
    // A view does not own its delegate, so the grid is made its parent to have it freed.
    DBGrid1->setItemDelegate(new StruckDeletedDelegate(DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delete button stays hidden and disabled until ShowWithDelete.
    btKustuta->setVisible(false);
    btKustuta->setEnabled(false);
    btLias->setVisible(false);
    btMuuda->setVisible(false);
    resize(900, 480);
}

// Outside mode 0 the window still opens, but without the button.
int TfImpSess::ShowWithDelete() {
    OfferDelete();
    return exec();
}

// Mode must be set before this is called, since a chooser gets no delete button.
void TfImpSess::OfferDelete() {
    if (Mode != 0)
        return;
    btKustuta->setText(_("&Kustuta"));
    btKustuta->setVisible(true);
    btKustuta->setEnabled(true);
}

// The key is cleared first, so an empty or closed list gives an empty result and not the key of an
// earlier choice.
void TfImpSess::SetResult() {
    ResultKey.clear();
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive() && !ds->isEmpty())
        ResultKey = ds->value(QStringLiteral("IMP_SESS_ID")).toString().trimmed();
}

void TfImpSess::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    // Only the two text fields are registered here; the box for deleted sessions is not among
    // them.
    AddSaveControl(edStarted, QStringLiteral("STARTED"), QString());
    AddSaveControl(edUser, QStringLiteral("USER"), QString());
}

QString TfImpSess::GetSaveSection() {
    // The section is named only when the preference is on, and it counts as off until the user
    // sets it.
    return m_dm.Preferences().CheckedPreference(QStringLiteral("cbSaveImpSess"), false)
               ? QStringLiteral("IMP_SESS_OTSING")
               : QString();
}

// The select is kept in m_select because its parameters are bound in a later step. The lines and
// the parameters must come from the same build, so this runs before BindSearchParams.
void TfImpSess::BuildSelectSQL(QStringList& statementLines) {
    posting::TImpSessSearch search;
    search.started = edStarted->text();
    search.user = edUser->text();
    search.showDeleted = cbShowDeleted->isChecked();
    m_select = posting::buildImpSessSelect(search, m_dm.Preferences().DateSeparators());
    statementLines << m_select.lines;
}

void TfImpSess::BindSearchParams(zq::db::QueryDataSet& query) {
    zq::db::bindSearchParams(query, m_select);
}

// Titles and widths are set on the opened dataset's fields, and a field that the query does not
// return is passed over.
void TfImpSess::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {
        {"IMP_SESS_ID", "ID", 32},         {"MADE_BY", "Kasutaja", 84},
        {"STARTED", "Alustatud", 112},     {"FINISHED", "Lõpetatud", 95},
        {"KANDEID", "Kandeid", 52},        {"IMP_FILE_NAME", "Impordi fail", 237},
        {"COMMENTS", "Kommentaarid", 120}, {"VIGADE_ARV", "Vigu", 0},
        {"DELETED", "Kustutatud", 0},      {"DELETED_BY", "Kustutaja", 0},
    };
    for (const auto& c : columns)
        if (zq::db::Field* f = ds->findField(QLatin1String(c.field))) {
            f->setDisplayLabel(_(c.title));
            // Whole-number division: 237 gives 33 and 32 gives 4. A width of 0 in the table leaves
            // the field's own width alone.
            if (c.width > 0)
                f->setDisplayWidth(c.width / 7);
        }
    if (zq::db::Field* f = ds->findField(QStringLiteral("IMP_FILE_NAME")))
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* hidden : {"IMP_DEF_ID", "IMP_CHECKSUM"})
        if (zq::db::Field* f = ds->findField(QLatin1String(hidden)))
            f->setVisible(false);
}

void TfImpSess::ClearSearch() {
    edStarted->clear();
    edUser->clear();
    cbShowDeleted->setChecked(false);
}

// Gives 1 after a deletion and 0 when nothing was done. The checks run from cheap to final: the
// role and the button, a current row, the refusal rules, and only then the questions to the user.
int TfImpSess::DeleteRecord() {
    // The button's state is checked here too, so a call that does not come from the button deletes
    // nothing until OfferDelete has run.
    if (Mode != 0 || btKustuta->isHidden() || !btKustuta->isEnabled())
        return 0;
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return 0;
    if (!ds->isActive() || ds->isEmpty()) {
        getUserDialogs().Error(_("Pole nagu midagi kustutada"), _("Viga"));
        return 0;
    }
    const bool deleted = !ds->value(QStringLiteral("DELETED")).isNull();
    if (const auto refusal =
            posting::impSessDeleteRefusal(m_dm, deleted, ds->value(QStringLiteral("MADE_BY")).toString())) {
        // A refusal comes in two forms: a plain notice under the window's own title, or an error
        // under "Viga".
        getUserDialogs().ShowMessage(refusal->useWindowCaption ? MessageKind::Information
                                                               : MessageKind::Error,
                                     refusal->text, refusal->useWindowCaption ? windowTitle() : _("Viga"));
        return 0;
    }
    if (!getUserDialogs().askYesNo(_("Kas soovid kustutada kõik selle sessiooni kanded ?"), _("Kinnita"),
                                   DialogAnswer::No))
        return 0;
    // This answer only sets the scope: No still deletes the session's entries but passes on that
    // the corrected ones are not included. Both questions have No as the default.
    const bool corrected =
        getUserDialogs().askYesNo(_("Kas kustutame ka parandatud kanded ?"), _("Kinnita"), DialogAnswer::No);
    // The id is read before the reload, which moves the dataset off the current row.
    const int id = ds->value(QStringLiteral("IMP_SESS_ID")).toInt();
    posting::KustutaSessiooniKanded(m_dm, m_dm.trSessiooniKustutamine(), id, corrected, m_pvvImport);
    RunQuery(true);
    // The dataset is asked for anew after the reload, and the list returns to the same session if
    // the search still shows it.
    if (zq::db::DataSet* again = GetDataSet(); again && again->isActive())
        again->locate(QStringLiteral("IMP_SESS_ID"), id);
    return 1;
}

// Without a current session there is no log to show, and the click does nothing.
void TfImpSess::btVealogiClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    zq::ui::TWindowServices& services = Services();
    zq::db::DataSet& errors = m_dm.quImpSessErr();
    zq::ui::ShowListTransForm(
        [&services, &errors](QWidget* owner) -> zq::ui::TfmListTransBaas* {
            // The error list is made with the owner it is handed and works in this window's
            // transaction.
            return new zq::ui::TfmImpSessErrList(services, errors, owner);
        },
        GetTransaction(), true, this, true, true, 1);
}

// The picker keeps references to the broker and the services, so both must outlive its use.
void installImpSessPicker(zq::lookup::TdmOtsija& otsija, zq::ui::TWindowServices& services) {
    otsija.setPicker(QStringLiteral("PickImpSess"),
                     [&otsija, &services](zq::ui::LookupRequest&, const QString&) {
                         zq::ledger::TdmZQMainData& dm = otsija.MainData();
                         // The window lives only for the one pick. Mode 1 makes it a chooser, in
                         // which OfferDelete and DeleteRecord do nothing.
                         TfImpSess list(services, dm, nullptr, 1, false, &dm.trImpSess());
                         list.AfterConstruction();
                         list.RunQuery(false);
                         // The key is copied out before the window is destroyed; closing without a
                         // choice gives an empty string.
                         return list.exec() == QDialog::Accepted ? list.ResultKey : QString();
                     });
}

} // namespace zq::finance
