/*
 * Lists the deal terms, searched by name, and edits one term together with its steps. Unlike a
 * list on a module's dataset, this one owns its dataset, and the edit form owns a second one for
 * the steps shown in the grid. The steps open only under certain conditions, so the methods that
 * touch them first test whether they are active. Saving and cancelling cover both datasets: the
 * term is saved before the open step is posted, and the step is cancelled before the term.
 */
#include "registers/fmtehingtlist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TfmTehingTList::TfmTehingTList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_ladu(laduMainDataOf(services, _("tehingutingimusi ei saa avada"))) {
    buildWindow();
}

TfmTehingTList::TfmTehingTList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                               bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("tehingutingimusi ei saa avada"))) {
    buildWindow();
}

TfmTehingTList::~TfmTehingTList() {
    // m_quTehingT is destroyed with this class's members, while DataSource1 belongs to the base
    // and lives longer, so the link is cut first.
    DataSource1->setDataSet(nullptr);
}

void TfmTehingTList::buildWindow() {
    setObjectName(QStringLiteral("fmTehingTList"));
    setWindowTitle(_("Tehingutingimused"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_quTehingT = makeTehingTDataSet(nullptr);
    DataSource1->setDataSet(m_quTehingT.get());
    resize(560, 360);
}

void TfmTehingTList::BuildSelectSQL(QStringList& lines) {
    QString collate;
    // The collation is asked for only when there is a main data module and the dataset has a
    // transaction; otherwise the select is built without one.
    if (Services().dmMainData && m_quTehingT->transaction())
        collate = Services().dmMainData->GetDbCollate(*m_quTehingT);
    lines << boundSearchLines(*this, tehingTSelect(edNimi->text(), collate));
}

void TfmTehingTList::SetResult() {
    zq::db::DataSet& ds = *m_quTehingT;
    // With no row to choose, ResultKey and ResultName are left untouched.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TEHING_T_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmTehingTList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

// Fills in the name and moves the focus there, so the user can go on typing; the method itself
// does not run the query.
void TfmTehingTList::searchName(const QString& text) {
    edNimi->setText(text);
    edNimi->setFocus();
}

zq::ui::TFormClass TfmTehingTList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmTehinguTingimus(m_ladu, owner, GetDataSet()); };
}

TfmTehinguTingimus::TfmTehinguTingimus(zq::ledger::TdmLaduMainData& ladu, QWidget* owner,
                                       zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("fmTehinguTingimus"));
    setWindowTitle(_("Tehingutingimus"));
    auto* layout = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto edit = [&](const char* name, const QString& label, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(label, e);
    };
    edit("edNimi", _("Nimi:"), "NIMI");
    edit("edNimi2", _("Teises keeles: Trüki dokumendil: "), "NIMI_2_KEELES");
    edit("edNimi3", _("Kolmandas keeles: Trüki dokumendil: "), "NIMI_3_KEELES");
    // The two boxes are bound to separate fields, so a term can be for sale, for purchase, for
    // both or for neither.
    for (const auto& [name, caption, field] :
         {std::tuple{"cbMyyk", _("Müük"), "MYYK"}, std::tuple{"cbOst", _("Ost"), "OST"}}) {
        auto* box = new QCheckBox(caption, Panel1);
        box->setObjectName(QString::fromLatin1(name));
        m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
        form->addRow(QString(), box);
    }
    // The steps open with the term when the company runs its deals as
    // transaction processes, in the term's transaction.
    auto* term = qobject_cast<zq::db::QueryDataSet*>(dataSet);
    // When the dataset is null or of another class, term is null and the steps are made without a
    // transaction; the test further down then keeps them closed.
    m_quTehingTRead = makeTehingTReadDataSet(ladu, *MainDataSource, term ? term->transaction() : nullptr);
    m_dsRead = new zq::db::DataSource(m_quTehingTRead.get(), this);
    layout->addWidget(new QLabel(_("Osamaksed:"), Panel1));
    dgOsamaksed = new QTableView(Panel1);
    dgOsamaksed->setObjectName(QStringLiteral("dgOsamaksed"));
    // The model holds a plain pointer to the steps' dataset but belongs to the grid, which is why
    // the destructor has to separate them.
    dgOsamaksed->setModel(new zq::db::DataSetModel(m_quTehingTRead.get(), dgOsamaksed));
    dgOsamaksed->setItemDelegate(new zq::db::FieldItemDelegate(dgOsamaksed));
    layout->addWidget(dgOsamaksed, 1);
    auto* navigator = new zq::db::THDBNavigator(Panel1);
    navigator->setObjectName(QStringLiteral("navOsamaksed"));
    navigator->setDataSource(m_dsRead);
    // Moving and refreshing are hidden because the rows are picked in the grid; the navigator's
    // other buttons stay as they are.
    for (zq::db::TNavigateBtn b :
         {zq::db::TNavigateBtn::nbFirst, zq::db::TNavigateBtn::nbPrior, zq::db::TNavigateBtn::nbNext,
          zq::db::TNavigateBtn::nbLast, zq::db::TNavigateBtn::nbRefresh})
        navigator->setButtonVisible(b, false);
    auto* tehLiik = new QPushButton(QStringLiteral("..."), Panel1);
    tehLiik->setObjectName(QStringLiteral("btTehLiik"));
    tehLiik->setToolTip(_("TehLiik"));
    zq::ui::connectGuarded(tehLiik, &QPushButton::clicked, this, [this] { pickTehLiik(); });
    auto* row = new QHBoxLayout;
    row->addWidget(navigator);
    row->addWidget(tehLiik);
    row->addStretch(1);
    layout->addLayout(row);
    // All three conditions must hold: the company's setting, a query dataset and its transaction.
    // If one is missing, the grid stays empty and the "..." button does nothing.
    if (m_ladu.MainData().MakseTEttemTehing() && term && term->transaction())
        m_quTehingTRead->open();
    resize(640, 460);
}

TfmTehinguTingimus::~TfmTehinguTingimus() {
    // The members go before the base deletes the child widgets, so for a moment the grid would
    // still exist with its dataset gone. Without a model it has nothing left to read.
    dgOsamaksed->setModel(nullptr);
}

void TfmTehinguTingimus::pickTehLiik() {
    zq::db::DataSet& rows = *m_quTehingTRead;
    if (!rows.isActive())
        return;
    // A row at rest must first be switched to editing, which needs a row: an empty grid ends here.
    // A row just being inserted skips this block and is filled directly.
    if (rows.state() == zq::db::DataSetState::Browse) {
        if (rows.isEmpty())
            return;
        rows.edit();
    }
    m_ladu.LookupField(rows.fieldByName(QStringLiteral("LUBATUD_TEH_LIIK")), QString());
}

void TfmTehinguTingimus::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
    zq::db::DataSet& rows = *m_quTehingTRead;
    // A step still being edited or inserted is posted here, after the term. If the base save
    // throws, this line is not reached and the step stays open for another try.
    if (rows.isActive() && rows.state() != zq::db::DataSetState::Browse)
        rows.post();
}

void TfmTehinguTingimus::CancelData() {
    zq::db::DataSet& rows = *m_quTehingTRead;
    // The unfinished step is dropped first, while its term is still as it was when the step was
    // begun.
    if (rows.isActive() && rows.state() != zq::db::DataSetState::Browse)
        rows.cancel();
    TfmDataEditForm::CancelData();
}

void showTehinguTingimused(zq::ui::TWindowServices& services, int mode) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    TfmTehingTList list(services, nullptr, dm ? &dm->trBaasAndmed() : nullptr, true, mode);
    // Runs on the finished object and before exec(), so the overrides of this class are in force
    // when the list is prepared.
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
