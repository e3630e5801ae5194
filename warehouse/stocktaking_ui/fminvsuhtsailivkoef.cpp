/*
 * Lets the user edit ranges of relative shelf life with their coefficients in a grid, and accepts
 * them only when they join up without gaps. The dialog works directly on the dataset of the act
 * module, so rows outlive each dialog. kysiSailivusKoefitsiendid runs it in a loop: after OK,
 * invKoefVahemikudSobivad checks the rows as a whole, and a failed check shows an error and opens
 * the dialog again. Checks of single rows happen earlier, when a row is posted.
 */
#include "warehouse/stocktaking_ui/fminvsuhtsailivkoef.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace zq::stocktaking {

using zq::util::_;

namespace {

bool editing(const zq::db::DataSet& ds) {
    return ds.isEditing();
}
bool inserting(const zq::db::DataSet& ds) {
    return ds.state() == zq::db::DataSetState::Insert;
}

} // namespace

TfmInvSuhtSailivKoef::TfmInvSuhtSailivKoef(zq::db::MemDataSet& koef, QWidget* owner)
    : QDialog(owner)
    , m_koef(koef) {
    setObjectName(QStringLiteral("fmInvSuhtSailivKoef"));
    setWindowTitle(_("Suhtelise säilivuse vahemikud ja soetushinna koefitsiendid"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new zq::db::DataSetModel(&m_koef, DBGrid1);
    DBGrid1->setModel(m_model);
    DBGrid1->setItemDelegate(new zq::db::FieldItemDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text,
                                        void (TfmInvSuhtSailivKoef::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Qt makes buttons in a dialog auto-default, so Enter could press one while the user is
        // filling the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        return b;
    };
    btLisa = button("btLisa", _("Lisa"), &TfmInvSuhtSailivKoef::btLisaClick);
    btKustuta = button("btKustuta", _("Kustuta"), &TfmInvSuhtSailivKoef::btKustutaClick);
    buttons->addStretch();
    btOk = button("btOk", _("OK"), &TfmInvSuhtSailivKoef::btOkClick);
    btCancel = button("btCancel", _("Cancel"), &TfmInvSuhtSailivKoef::btCancelClick);
    layout->addLayout(buttons);
    // Esc cancels the row being edited too, not only the dialog.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The dialog's own Esc handling would call reject directly and leave the dataset in edit
    // state.
    connect(esc, &QShortcut::activated, this, [this] { zq::ui::runGuarded([this] { btCancelClick(); }); });
    resize(520, 300);
    if (!m_koef.isActive())
        m_koef.open();
}

TfmInvSuhtSailivKoef::~TfmInvSuhtSailivKoef() = default;

void TfmInvSuhtSailivKoef::btOkClick() {
    if (editing(m_koef))
        m_koef.post(); // the module's check may refuse: the dialog stays
    accept();
}

// Undoes just the row under edit; rows already posted are not touched.
void TfmInvSuhtSailivKoef::btCancelClick() {
    if (editing(m_koef))
        m_koef.cancel();
    reject();
}

void TfmInvSuhtSailivKoef::btLisaClick() {
    // The open row is posted first, so if it is refused by an exception, no new row is begun.
    if (editing(m_koef))
        m_koef.post();
    m_koef.append();
    DBGrid1->setFocus();
}

void TfmInvSuhtSailivKoef::btKustutaClick() {
    if (!zq::util::getUserDialogs().askYesNo(_("Kustutame rea?"), _("Kinnita")))
        return;
    // A row still being inserted is not in the dataset yet, so it is dropped by cancelling;
    // deleting is for posted rows.
    if (inserting(m_koef))
        m_koef.cancel();
    else if (!m_koef.isEmpty())
        m_koef.deleteRecord();
}

// Tests that the ranges cover kKoefMin to kKoefMax end to end. Ranges min–30 and 30–max pass;
// min–30 and 40–max fail for the gap, min–30 and 20–max for the overlap. Rows may be entered in
// any order, as a copy is sorted.
bool invKoefVahemikudSobivad(zq::db::MemDataSet& koef) {
    struct Vahemik {
        double alates, kuni;
    };
    std::vector<Vahemik> v;
    const zq::db::Field& a = koef.fieldByName(QStringLiteral("SuhtSailivusAlates"));
    const zq::db::Field& k = koef.fieldByName(QStringLiteral("SuhtSailivusKuni"));
    for (int row = 0; row < koef.fetchedCount(); ++row)
        v.push_back({koef.rowValue(row, a).toDouble(), koef.rowValue(row, k).toDouble()});
    // No rows cover nothing, and front() and back() below need at least one element.
    if (v.empty())
        return false;
    std::sort(v.begin(), v.end(), [](const Vahemik& x, const Vahemik& y) { return x.alates < y.alates; });
    if (v.front().alates != TdmInvAktData::kKoefMin || v.back().kuni != TdmInvAktData::kKoefMax)
        return false;
    // Neighbours must meet at exactly the same number; there is no tolerance for rounding.
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i].alates != v[i - 1].kuni)
            return false;
    return true;
}

bool kysiSailivusKoefitsiendid(TdmInvAktData& akt, QWidget* owner,
                               const std::function<int(QDialog&)>& runModal) {
    zq::db::MemDataSet& koef = akt.tamSuhtSailivusKoef();
    if (!koef.isActive())
        koef.open();
    for (;;) {
        // A new dialog each round, but over the same dataset, so after an error the user finds the
        // rows as entered and can correct them.
        TfmInvSuhtSailivKoef dialog(koef, owner);
        // A caller may pass its own way to run the dialog; an empty function means the normal
        // exec().
        const int rc = runModal ? runModal(dialog) : dialog.exec();
        if (rc != QDialog::Accepted)
            return false;
        if (invKoefVahemikudSobivad(koef))
            return true;
        zq::util::getUserDialogs().Error(_("Suhtelise säilivusaja vahemikud on valesti kirjeldatud!"));
    }
}

} // namespace zq::stocktaking
