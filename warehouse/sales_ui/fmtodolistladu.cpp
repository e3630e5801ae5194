/*
 * Builds the task list window and the form that opens one task, both working on the single query
 * dataset of the TfdmTodoListLadu they are given. The filter widgets are the list's state:
 * CurrentFilter copies them into a TTodoFilter and ApplyFilter hands that over to rerun the query.
 * A title click stores the field name in a hidden edit and takes the same path, so the sort order
 * travels and is saved with the filter. The edit form binds its widgets to that same dataset, so
 * an existing task opens on the row the grid stands on.
 */
#include "warehouse/sales_ui/fmtodolistladu.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/sales/todolistladu.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::sales {

TfmTodoListLadu::TfmTodoListLadu(zq::ui::TWindowServices& services, TfdmTodoListLadu& todo, QWidget* owner)
    : TfmMDIListBaas(services, owner)
    , m_todo(todo) {
    setObjectName(QStringLiteral("fmTodoListLadu"));
    setWindowTitle(_("Ülesanded"));
    auto editBtn = [this](const char* name, int kind) {
        auto* e = new zq::db::TEditBtn(panFilter);
        e->setObjectName(QString::fromLatin1(name));
        e->setProperty("tag", kind);
        return e;
    };
    edPartner = editBtn("edPartner", 14);
    edAgent = editBtn("edAgent", 15);
    edKuupFilt = new QLineEdit(panFilter);
    edKuupFilt->setObjectName(QStringLiteral("edKuupFilt"));
    edSortHidden = new QLineEdit(panFilter);
    edSortHidden->setObjectName(QStringLiteral("edSortHidden"));
    edSortHidden->setVisible(false);
    cbNaitaTegemata = new QCheckBox(_("Vaja teha"), panFilter);
    cbNaitaTegemata->setObjectName(QStringLiteral("cbNaitaTegemata"));
    cbNaitaTehtud = new QCheckBox(_("Tehtud"), panFilter);
    cbNaitaTehtud->setObjectName(QStringLiteral("cbNaitaTehtud"));
    cbShowComment = new QCheckBox(_("&Näita kommentaare"), panFilter);
    cbShowComment->setObjectName(QStringLiteral("cbShowComment"));
    btPuhasta = new QPushButton(_("&Puhasta"), panFilter);
    btPuhasta->setObjectName(QStringLiteral("btPuhasta"));
    // Inserting from index 0 upwards puts these widgets, in list order, before whatever the base
    // form already placed in the row; btPuhasta is appended after it all. With another kind of
    // layout the widgets stay children of panFilter but get no place in it.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout())) {
        int at = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 new QLabel(_("Partner:"), panFilter), edPartner, new QLabel(_("Kliendihaldur:"), panFilter),
                 edAgent, new QLabel(_("Kuupäev:"), panFilter), edKuupFilt, cbNaitaTegemata, cbNaitaTehtud,
                 cbShowComment, edSortHidden})
            row->insertWidget(at++, w);
        row->addWidget(btPuhasta);
    }
    // The casts give the braced list one element type, as TEditBtn and QLineEdit pointers would
    // not deduce to one. The hidden sort edit is left out because nobody types into it.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edPartner), static_cast<QLineEdit*>(edAgent), edKuupFilt})
        zq::ui::onKeyPress(e, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
    // A typed text no longer names the record picked before.
    for (zq::db::TEditBtn* e : {edPartner, edAgent}) {
        // Qt emits textEdited for the user's typing but not for setText, so the name FormCreate
        // puts in the tooltip survives its own setText call.
        connect(e, &QLineEdit::textEdited, this, [e] { e->setToolTip(QString()); });
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, e] { DoFilterSelection(e); });
    }
    zq::ui::connectGuarded(btPuhasta, &QPushButton::clicked, this, &TfmTodoListLadu::btPuhastaClick);
    zq::ui::connectGuarded(cbShowComment, &QCheckBox::toggled, this, &TfmTodoListLadu::cbShowCommentClick);
    mmKomment = new QPlainTextEdit(this);
    mmKomment->setObjectName(QStringLiteral("mmKomment"));
    mmKomment->setReadOnly(true);
    mmKomment->setMaximumHeight(90);
    mmKomment->setVisible(false);
    // The memo goes directly under the grid. Should the grid not be an item of this layout,
    // indexOf gives -1 and the memo lands at index 0, the top.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(DBGrid1) + 1, mmKomment);
    MasterDataSource->setDataSet(&todo.quTodoList());
    if (DBGrid1->horizontalHeader())
        zq::ui::connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                               &TfmTodoListLadu::SortByTitle);
    resize(900, 460);
}

TfmTodoListLadu::~TfmTodoListLadu() {
    // The window only borrows the dataset, so it is detached here, while the members and the base
    // part of the form still exist.
    MasterDataSource->setDataSet(nullptr);
}

void TfmTodoListLadu::RegisterSaveControls() {
    TfmMDIListBaas::RegisterSaveControls();
    // The second argument is the name each value is saved under, within the section from
    // GetSaveSection; renaming one loses what users have stored. The sort edit alone carries a
    // non-empty third argument, a field name of the kind SortByTitle writes.
    SaveList->AddComponent(edPartner, QStringLiteral("PARTNER"), QString());
    SaveList->AddComponent(edAgent, QStringLiteral("AGENT"), QString());
    SaveList->AddComponent(edKuupFilt, QStringLiteral("KUUPAEV"), QString());
    SaveList->AddComponent(edSortHidden, QStringLiteral("_ORDER_BY"), QStringLiteral("KUUPAEV"));
    SaveList->AddComponent(cbNaitaTegemata, QStringLiteral("TEGEMATA"), QString());
    SaveList->AddComponent(cbNaitaTehtud, QStringLiteral("TEHTUD"), QString());
    SaveList->AddComponent(cbShowComment, QStringLiteral("NAITA_KOMMENT"), QString());
}

void TfmTodoListLadu::FormCreate() {
    TfmMDIListBaas::FormCreate();
    const int agent = m_todo.KasutajaAgentId();
    // A filter already filled in wins, and blanks alone count as empty. For a user whose agent id
    // is 12 the edit gets the text "12" and the agent's name becomes the tooltip; an id of 0 or
    // less sets nothing.
    if (edAgent->text().trimmed().isEmpty() && agent > 0) {
        edAgent->setText(QString::number(agent));
        edAgent->setToolTip(m_todo.KasutajaAgentNimi());
    }
    // Called by hand because toggled fires only on a change: a box that stayed as constructed
    // would have sent no signal. The query runs last so that it sees the agent filled in above.
    cbShowCommentClick();
    ApplyFilter();
}

TTodoFilter TfmTodoListLadu::CurrentFilter() const {
    TTodoFilter f;
    // Texts are passed on exactly as typed, untrimmed and unchecked, so making sense of the date
    // criteria is left to m_todo.
    f.partner = edPartner->text();
    f.agent = edAgent->text();
    f.kuupaev = edKuupFilt->text();
    f.tehtud = cbNaitaTehtud->isChecked();
    f.tegemata = cbNaitaTegemata->isChecked();
    f.orderBy = edSortHidden->text();
    return f;
}

bool TfmTodoListLadu::ApplyFilter() {
    return m_todo.ApplyFilter(CurrentFilter());
}

bool TfmTodoListLadu::ConfirmDelete() {
    zq::util::DialogQuestion q;
    q.text = _("Kustutame ülesande ?");
    q.caption = windowTitle();
    // Any answer but Yes, a dismissed dialog included, keeps the task.
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

bool TfmTodoListLadu::OpenDocument(bool isNew) {
    zq::db::QueryDataSet& q = m_todo.quTodoList();
    if (!isNew && (!q.isActive() || q.isEmpty() || q.value(QStringLiteral("TODO_ID")).isNull()))
        return true;
    // exec runs a nested event loop, during which the form can be destroyed, for instance along
    // with its owner. QPointer then turns null and the second delete is avoided.
    QPointer<TfmTodoEditLadu> form = new TfmTodoEditLadu(this, isNew, m_todo);
    form->exec();
    if (form)
        delete form.data();
    return true;
}

void TfmTodoListLadu::btPuhastaClick() {
    SaveList->SetDefaults();
}

void TfmTodoListLadu::SortByTitle(int column) {
    // A column without a field behind it, or a grid without a model, leaves the sort order as it
    // is.
    zq::db::Field* f = GridModel() ? GridModel()->fieldAt(column) : nullptr;
    if (!f)
        return;
    // A second click on the same title neither reverses the order nor reruns the query. Trimming
    // and ignoring case make a stored "kuupaev " match the field KUUPAEV.
    if (f->fieldName().compare(edSortHidden->text().trimmed(), Qt::CaseInsensitive) == 0)
        return;
    edSortHidden->setText(f->fieldName());
    ApplyFilter();
}

void TfmTodoListLadu::cbShowCommentClick() {
    const bool show = cbShowComment->isChecked();
    mmKomment->setVisible(show);
    // Bound to the list's data source, the memo shows the comment of the current row; while hidden
    // it is detached from it.
    if (show)
        m_commentControls.bind(mmKomment, MasterDataSource, QStringLiteral("KOMMENT"));
    else
        m_commentControls.unbind(mmKomment);
}

TfmTodoEditLadu::TfmTodoEditLadu(QWidget* owner, bool insert, TfdmTodoListLadu& todo)
    : TfmDataEditForm(owner, &todo.quTodoList(), insert)
    , m_todo(todo) {
    setObjectName(QStringLiteral("fmTodoEditLadu"));
    setWindowTitle(_("Ülesanne"));
    auto* form = new QFormLayout(Panel1);
    auto* id = new QLabel(Panel1);
    id->setObjectName(QStringLiteral("lbId"));
    form->addRow(_("ID"), id);
    m_controls.bind(id, MainDataSource, QStringLiteral("TODO_ID"));
    const std::pair<const char*, const char*> picked[] = {
        {"PART_NIMI", "Partner"}, {"ISIK_NIMI", "Kontaktisik"}, {"AGENT_NIMI", "Kliendihaldur"}};
    // addRow appends, so the order of the calls below is the order of rows on the form. The click
    // handler outlives this constructor and therefore holds its own copy of the field name; the
    // captures by reference are used only while the constructor runs. Labels go through UTF-8
    // because some, like "Kuupäev", are not plain ASCII.
    auto addPicked = [&](const char* field, const char* label) {
        auto* e = new zq::db::TEditBtn(Panel1);
        e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        const QString name = QString::fromLatin1(field);
        zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, name] { DBEdit4BtnClick(name); });
    };
    for (const auto& [field, label] : picked)
        addPicked(field, label);
    for (const auto& [field, label] :
         {std::pair<const char*, const char*>{"KUUPAEV", "Kuupäev"}, {"TEEMA", "Teema"}}) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    }
    addPicked("PROJEKT_NIMI", "Projekt");
    addPicked("LEPING_NIMI", "Leping");
    auto* tehtud = new QCheckBox(_("Tehtud"), Panel1);
    tehtud->setObjectName(QStringLiteral("cbTehtud"));
    form->addRow(QString(), tehtud);
    m_controls.bind(tehtud, MainDataSource, QStringLiteral("TEHTUD"));
    auto* koostaja = new QLabel(Panel1);
    koostaja->setObjectName(QStringLiteral("lbKoostaja"));
    form->addRow(_("Ülesande koostaja:"), koostaja);
    m_controls.bind(koostaja, MainDataSource, QStringLiteral("KOOSTAJA_AGENT_NIMI"));
    auto* komment = new QPlainTextEdit(Panel1);
    komment->setObjectName(QStringLiteral("mmKomment"));
    form->addRow(_("Kommentaarid"), komment);
    m_controls.bind(komment, MainDataSource, QStringLiteral("KOMMENT"));
    if (btKustuta)
        btKustuta->setVisible(true);
}

void TfmTodoEditLadu::SaveData() {
    // What is still only in the widgets must reach the record before the base class saves it; the
    // other way round the latest typing would miss the save.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void TfmTodoEditLadu::DBEdit4BtnClick(const QString& fieldName) {
    zq::db::QueryDataSet& q = m_todo.quTodoList();
    // The picked record changes fields of the task, so the row has to be in edit state first; an
    // edit already running is continued. One handler serves all five picker buttons, told apart by
    // the field name.
    if (!q.isEditing())
        q.edit();
    m_todo.LaduMainData().LookupField(q.fieldByName(fieldName), QString());
}

} // namespace zq::sales
