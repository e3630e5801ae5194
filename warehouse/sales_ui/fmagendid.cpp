/*
 * Shows the sales agents in a searchable list and edits one of them in a form. The list owns the
 * query dataset, and the search widgets are turned into SQL text and parameters by agendidOtsing
 * each time the query is built. The grid, the delegate that strikes rows out and the edit form
 * work on that same dataset. The edit form therefore lives on a borrowed reference and must not
 * outlast the list. As a chooser, the list copies the id and name of the current row into its
 * result fields.
 */
#include "warehouse/sales_ui/fmagendid.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/sales/agendid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>

using zq::util::_;

namespace zq::sales {

namespace {

// Agents who have left are drawn struck out.
class TLahkunudDelegate : public QStyledItemDelegate {
public:
    TLahkunudDelegate(zq::db::DataSetModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_model(model) {}

protected:
    // The base call fills the option first, because it sets the font from the model and would
    // overwrite a strike-out made earlier. The flag is then read from the painted row, not from
    // the dataset's current record, so each row gets its own answer.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_model || !m_model->dataSet())
            return;
        zq::db::Field* f = m_model->dataSet()->findField(QStringLiteral("IS_INACTIVE"));
        if (!f)
            return;
        // A field that has no column in the model gives -1 here. The value then stays an invalid
        // QVariant, whose toInt() is 0, and the row is drawn plainly.
        const int col = m_model->columnOf(f);
        const QVariant v =
            col >= 0 ? m_model->index(index.row(), col).data(zq::db::DataSetModel::ValueRole) : QVariant();
        if (v.toInt() == 1)
            option->font.setStrikeOut(true);
    }

private:
    zq::db::DataSetModel* m_model;
};

} // namespace

TfmAgendidList::TfmAgendidList(zq::ui::TWindowServices& services, zq::db::Transaction& baseData,
                               QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_agendid(makeAgendidDataSet(baseData)) {
    build();
}

// A given trans serves both the base window and the agents' query, so the two see the same
// uncommitted data; baseData is used only when trans is null.
TfmAgendidList::TfmAgendidList(zq::ui::TWindowServices& services, zq::db::Transaction& baseData,
                               QWidget* owner, int mode, bool browse, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_agendid(makeAgendidDataSet(trans ? *trans : baseData)) {
    build();
}

// Both constructors end here, after m_agendid has been made, since the data source is given that
// dataset below.
void TfmAgendidList::build() {
    setObjectName(QStringLiteral("fmAgendidList"));
    setWindowTitle(_("Agendid"));
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 180);
    cbLahkundAgendid = new QCheckBox(_("Näita lahkunud"), this);
    cbLahkundAgendid->setObjectName(QStringLiteral("cbLahkundAgendid"));
    addSearchControls({cbLahkundAgendid}, edNimi);
    connect(cbLahkundAgendid, &QCheckBox::toggled, this, [this] { MarkSearchChanged(cbLahkundAgendid); });
    DataSource1->setDataSet(m_agendid.get());
    // IS_INACTIVE is hidden; the grid model still needs its value to strike
    // the row out, so the delegate reads it from the dataset.
    DBGrid1->setItemDelegate(new TLahkunudDelegate(GridModel(), DBGrid1));
    resize(640, 420);
}

// Members are destroyed before the base class, so m_agendid goes while the inherited DataSource1
// still exists. Detaching first keeps the source from pointing at a deleted dataset.
TfmAgendidList::~TfmAgendidList() {
    DataSource1->setDataSet(nullptr);
}

// With no dataset, a closed one or no rows, ResultKey and ResultName keep what they held before.
void TfmAgendidList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("PART_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmAgendidList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// The lambda captures the dataset pointer and not the window, and each form it makes edits through
// the list's own dataset.
zq::ui::TFormClass TfmAgendidList::GetEditFormClass() {
    zq::db::DataSet* ds = m_agendid.get();
    return [ds](QWidget* owner) -> QDialog* { return new TfmAgent(*ds, owner); };
}

void TfmAgendidList::BuildSelectSQL(QStringList& lines) {
    lines = agendidOtsing(edNimi->text(), cbLahkundAgendid->isChecked()).lines;
}

// The search is built again from the same two widgets as in BuildSelectSQL. The names bound here
// match the SQL text only as long as both methods pass the same arguments and the widgets do not
// change in between.
void TfmAgendidList::BindSearchParams(zq::db::QueryDataSet& query) {
    const AgendidOtsing s = agendidOtsing(edNimi->text(), cbLahkundAgendid->isChecked());
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// Text that reads as an int is taken as an id: " 42 " clears the name, runs the search and moves
// to PART_ID 42. "Mari", an empty text or a number too large for an int goes into the name search
// instead. The search has to run before locate, which looks among the rows fetched.
void TfmAgendidList::SetSearchText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    if (ok) {
        edNimi->clear();
        DoSearch();
        m_agendid->locate(QStringLiteral("PART_ID"), id);
        return;
    }
    edNimi->setText(t);
    DoSearch();
}

TfmAgent::TfmAgent(zq::db::DataSet& agendid, QWidget* owner)
    : TfmDataEditForm(owner, &agendid, false) {
    setObjectName(QStringLiteral("fmAgent"));
    setWindowTitle(_("Agendi andmed"));
    auto* form = new QFormLayout(Panel1);
    const std::pair<const char*, const char*> edits[] = {{"NIMI", "Nimi:"},
                                                         {"JUHT_NIMI", "Eesnimi:"},
                                                         {"JUHT_PERE", "Perekonnanimi:"},
                                                         {"EVREGNR", "Isikukood:"},
                                                         {"AMET", "Amet:"},
                                                         {"AADR", "Aadress:"},
                                                         {"POSTAADR", "Postiaadress:"},
                                                         {"TEL", "Telefon:"},
                                                         {"TEL2", "Telefon 2:"},
                                                         {"FAX", "Faks:"},
                                                         {"E_POST", "E-post:"},
                                                         {"SYSNIMI", "Programmi kasutaja:"}};
    // One pass makes the edit, names it after its field (NIMI gives edNIMI) and binds it, so a
    // further text field needs only a new pair in the table. The label is translated here, at run
    // time, and not in the table.
    for (const auto& [field, label] : edits) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    }
    auto* lahkunud = new QCheckBox(_("Töölt lahkunud"), Panel1);
    lahkunud->setObjectName(QStringLiteral("cbLahkunud"));
    form->addRow(QString(), lahkunud);
    // This is the field that the list's delegate compares with 1 to strike the row out.
    m_controls.bind(lahkunud, MainDataSource, QStringLiteral("IS_INACTIVE"));
    auto* komment = new QPlainTextEdit(Panel1);
    komment->setObjectName(QStringLiteral("mmKomment"));
    form->addRow(_("Kommentaar:"), komment);
    m_controls.bind(komment, MainDataSource, QStringLiteral("KOMMENT"));
}

// The controls hand their contents to the record first; the base would otherwise save a record
// that lacks what is still only in the widgets.
void TfmAgent::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::sales
