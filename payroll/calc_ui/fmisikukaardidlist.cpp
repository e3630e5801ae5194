/*
 * Shows the person cards as a searchable list and returns the chosen ones as keys. The search
 * edits and check boxes feed BuildSelectSQL, which gets the statement and its parameters from
 * TdmIsikuKaardid and binds them to the list's own query. SetResult then copies the current row
 * and the selected rows into the Result fields. installIsikuKaartPicker registers the list with
 * the lookup broker, so that a lookup can open it modally with a starting text.
 */
#include "payroll/calc_ui/fmisikukaardidlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/otsijapalk.h"
#include "ui/framework/lookup_request.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using zq::util::_;

namespace zq::payroll {

// The query runs in the caller's transaction when one is given, and otherwise in that of the
// person card module. That module is held by reference and must outlive the list.
TfmIsikuKaardidList::TfmIsikuKaardidList(zq::ui::TWindowServices& services, QWidget* owner,
                                         TdmIsikuKaardid& isikuKaardid, int mode, bool browse,
                                         zq::db::Transaction* transaction)
    : TfmListTransBaas(services, owner, transaction, browse, mode)
    , m_isikuKaardid(isikuKaardid)
    , m_quValik(isikuKaardid.LooIsikuValik(transaction ? *transaction : isikuKaardid.trIsikuKaardid())) {
    setObjectName(QStringLiteral("fmIsikuKaardidList"));
    setWindowTitle(_("Isikukaardid"));
    edNr = addEdit(QStringLiteral("edNr"), _("ID:"));
    edNimi = addEdit(QStringLiteral("edNimi"), _("Nimi:"));
    cbAinultKehtivad = addCheck(QStringLiteral("cbAinultKehtivad"), _("Näita ainult kehtivad"));
    cbAinultKehtivad->setToolTip(_("Ainult kehtivad kaardid / Ka kustutatud jms"));
    cbAinultKehtivad->setChecked(true);
    cbNaitaTooltLahkunud = addCheck(QStringLiteral("cbNaitaTooltLahkunud"), _("Näita töölt lahkunuid"));
    cbNaitaTooltLahkunud->setChecked(true);
    btOk->setText(_("&Ava"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DataSource1->setDataSet(m_quValik.get());
}

// The query is a member and is destroyed before the base class parts. Detaching it first keeps the
// data source from pointing at a data set that no longer exists.
TfmIsikuKaardidList::~TfmIsikuKaardidList() {
    DataSource1->setDataSet(nullptr);
}

// Creates a labelled search edit on the base panel. Changes of its text are reported to
// MarkSearchChanged, including those made from code, such as in OtsiTekstiga.
QLineEdit* TfmIsikuKaardidList::addEdit(const QString& name, const QString& label) {
    auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* caption = new QLabel(label, Panel1);
    auto* edit = new QLineEdit(Panel1);
    edit->setObjectName(name);
    caption->setBuddy(edit);
    // Inserts in front of the item that stands just before btOtsi. With btOtsi at 3 the caption
    // goes to 2 and the edit to 3; btOtsi is then at 5, so the next field lands at 4 and the
    // fields keep the order of the calls. The lower bound of 0 covers a button that is not in the
    // layout.
    const int at = layout ? std::max(0, layout->indexOf(btOtsi) - 1) : 0;
    if (layout) {
        layout->insertWidget(at, caption);
        layout->insertWidget(at + 1, edit);
    }
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { MarkSearchChanged(edit); });
    return edit;
}

QCheckBox* TfmIsikuKaardidList::addCheck(const QString& name, const QString& caption) {
    auto* layout = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* box = new QCheckBox(caption, Panel1);
    box->setObjectName(name);
    if (layout)
        layout->insertWidget(std::max(0, layout->indexOf(btOtsi) - 1), box);
    connect(box, &QCheckBox::toggled, this, [this, box] { MarkSearchChanged(box); });
    return box;
}

// Prepares the list for use as a picker by presetting the search fields; it does not search, so
// the caller runs DoSearch afterwards. Blank text changes only the button caption.
void TfmIsikuKaardidList::OtsiTekstiga(const QString& text, bool koodina) {
    btOk->setText(_("&OK"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    cbAinultKehtivad->setChecked(true);
    cbNaitaTooltLahkunud->setChecked(true);
    // Digits alone are taken as an id: "123" goes to edNr and "Tamm" to edNimi. With koodina set,
    // any text goes to edNr. The other edit is cleared so that an old value does not narrow the
    // search further.
    const bool numbrid = std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (numbrid || koodina) {
        edNr->setText(t);
        edNimi->clear();
    } else {
        edNr->clear();
        edNimi->setText(t);
    }
}

void TfmIsikuKaardidList::BuildSelectSQL(QStringList& lines) {
    TIsikuValikuOtsing otsing;
    otsing.id = edNr->text();
    otsing.nimi = edNimi->text();
    otsing.ainultKehtivad = cbAinultKehtivad->isChecked();
    otsing.naitaLahkunuid = cbNaitaTooltLahkunud->isChecked();
    QVariantMap params;
    const QString statement = m_isikuKaardid.IsikuValikuSQL(otsing, params);
    // Parameters of the previous search are removed first, because the new statement may use a
    // different set.
    m_quValik->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_quValik->setParam(it.key(), it.value());
    lines << statement;
}

// The current row supplies the single result and the grid selection supplies ResultKeys, which
// includes the current row's key even when that row is not selected.
void TfmIsikuKaardidList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Reset before the early return, so that an empty or closed list does not hand back selected
    // keys, a version or dates from an earlier result.
    ResultKeys.clear();
    ResultVersioon = 0;
    ResultToosuheAlates = {};
    ResultToosuhteLopp = {};
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    const auto nimi = [ds](int row) -> QString {
        return ds->rowValue(row, ds->fieldByName(QStringLiteral("EESNIMI"))).toString().trimmed() + u' ' +
               ds->rowValue(row, ds->fieldByName(QStringLiteral("PERENIMI"))).toString().trimmed();
    };
    ResultKey = ds->value(QStringLiteral("I_K_ID")).toString().trimmed();
    ResultName = nimi(ds->currentRow());
    ResultVersioon = ds->value(QStringLiteral("VERSIOON")).toInt();
    ResultToosuheAlates = ds->value(QStringLiteral("TOOSUHE_ALATES")).toDate();
    ResultToosuhteLopp = ds->value(QStringLiteral("TOOSUHTE_LOPP")).toDate();
    QList<int> rows;
    if (QItemSelectionModel* sel = DBGrid1->selectionModel())
        for (const QModelIndex& index : sel->selectedRows())
            rows << index.row();
    // The selection model does not promise row order, so sorting returns the keys in list order.
    // Grid row numbers are used as data set rows, which requires the grid to show the rows
    // unsorted and unfiltered.
    std::sort(rows.begin(), rows.end());
    const zq::db::Field& id = ds->fieldByName(QStringLiteral("I_K_ID"));
    for (int row : rows)
        ResultKeys << ds->rowValue(row, id).toString().trimmed();
    // With keys 5 and 9 selected and the current row on 7, the result is 7, 5, 9.
    if (!ResultKeys.contains(ResultKey))
        ResultKeys.prepend(ResultKey);
}

void TfmIsikuKaardidList::SetupEditButtons() {
    // The base class sets up its buttons first, so that the hiding below has the last word.
    TfmListTransBaas::SetupEditButtons();
    // New cards are made in the card window; this list changes nothing.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

// The two text edits are registered here; the check boxes are not, and the constructor gives them
// their starting state.
void TfmIsikuKaardidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNr, QStringLiteral("ID"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

QString TfmIsikuKaardidList::GetSaveSection() {
    return QStringLiteral("ISIKUKAARDI_OTSING");
}

// The stored picker keeps references to services and isikuKaardid, so both must live as long as
// the broker may call it. listMode is copied and asked again at each pick; an empty function gives
// mode 0.
void installIsikuKaartPicker(TdmOtsijaPalk& broker, zq::ui::TWindowServices& services,
                             TdmIsikuKaardid& isikuKaardid, std::function<int()> listMode) {
    broker.setPicker(
        QStringLiteral("PickIsikuKaart"),
        [&services, &isikuKaardid, listMode](zq::ui::LookupRequest& r, const QString&) -> QString {
            TfmIsikuKaardidList list(services, nullptr, isikuKaardid, listMode ? listMode() : 0, false,
                                     r.transaction);
            list.AfterConstruction();
            // Has to come before DoSearch, because it fills the edits from which BuildSelectSQL
            // builds the statement.
            list.OtsiTekstiga(r.searchText, r.keyIsCode);
            list.DoSearch();
            // Cancelling and accepting without a current card both return an empty key, which
            // callers treat as no choice.
            if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
                return {};
            // Name and version travel back in the request and the key as the return value. The
            // version is passed on only when the request already carries a contextText.
            r.name = list.ResultName;
            if (r.contextText)
                r.contextText = QString::number(list.ResultVersioon);
            return list.ResultKey;
        });
}

} // namespace zq::payroll
