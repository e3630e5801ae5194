/*
 * Shows the kinds of extra cost in a list and edits one of them in a small form. Both work on a
 * dataset owned by the terms module, while the warehouse module supplies the VAT rates to choose
 * from. The list has no search of its own: it hides the search panel and runs the initial
 * statement as it stands.
 */
#include "registers/fmlisakuludlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/terms/tingimused.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmLisaKuludList::TfmLisaKuludList(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("lisakulude liike ei saa avada")))
    , m_tingimused(tingimusedOf(services, _("lisakulude liike ei saa avada"))) {
    setObjectName(QStringLiteral("fmLisaKuludList"));
    setWindowTitle(_("Lisakulude liigid"));
    Panel1->hide();
    m_quLisaKuluLiigid = &m_tingimused.quLisaKuluLiigid();
    DataSource1->setDataSet(m_quLisaKuluLiigid);
    resize(520, 340);
}

// The module's list closes with its window, as a list of the window's own
// would.
TfmLisaKuludList::~TfmLisaKuludList() {
    // The data source lets go first, so closing the dataset no longer reaches the grid.
    DataSource1->setDataSet(nullptr);
    if (m_quLisaKuluLiigid->isActive())
        m_quLisaKuluLiigid->close();
}

void TfmLisaKuludList::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

// With a closed or empty list the result keeps its earlier value.
void TfmLisaKuludList::SetResult() {
    zq::db::DataSet& ds = *m_quLisaKuluLiigid;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("LKL_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString().trimmed();
}

// The function captures the list itself, so it may be called only while this window exists. The
// dataset is asked for when the form opens.
zq::ui::TFormClass TfmLisaKuludList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmLisaKulu(m_ladu, owner, GetDataSet()); };
}

TfmLisaKulu::TfmLisaKulu(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmLisaKulu"));
    setWindowTitle(_("Lisakulu liik"));
    auto* form = new QFormLayout(Panel1);
    auto* nimi = new QLineEdit(Panel1);
    nimi->setObjectName(QStringLiteral("edNimi"));
    m_controls.bind(nimi, MainDataSource, QStringLiteral("NIMI"));
    form->addRow(_("Lisakulu nimi:"), nimi);
    cbKmKohustuslik = new QComboBox(Panel1);
    cbKmKohustuslik->setObjectName(QStringLiteral("cbKmKohustuslik"));
    cbKmKohustuslik->addItems(kmKohustuslikTexts());
    // The stored values match the texts by position: the first text stores 0, the third 2. The
    // order of kmKohustuslikTexts must therefore stay as it is.
    m_controls.bind(cbKmKohustuslik, MainDataSource, QStringLiteral("KM_KOHUSTUSLIK"),
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(_("Käibemaks:"), cbKmKohustuslik);
    cbKm = new QComboBox(Panel1);
    cbKm->setObjectName(QStringLiteral("cbKm"));
    // The ids run parallel to the combo's items, starting with a blank item for no rate. Each rate
    // must be added to both; the first rate is item 1 and its id is ids[1].
    QStringList ids{QString()};
    cbKm->addItem(QString());
    for (const auto& [id, text] : lisaKuluKmValikud(ladu)) {
        cbKm->addItem(text);
        ids << QString::number(id);
    }
    m_controls.bind(cbKm, MainDataSource, QStringLiteral("KM_ID"), ids);
    form->addRow(_("Käibemaksumäär:"), cbKm);
    connect(cbKmKohustuslik, &QComboBox::currentIndexChanged, this, [this] { ruleChanged(); });
    // The signal is connected only after binding, so the state for the value already shown has to
    // be set once by hand.
    ruleChanged();
}

// Index 0 blocks the rate, but the rate already chosen is not cleared. An index of -1, with
// nothing selected, leaves it enabled.
void TfmLisaKulu::ruleChanged() {
    cbKm->setEnabled(cbKmKohustuslik->currentIndex() != 0);
}

void TfmLisaKulu::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

// Runs the list modally in browse mode and returns when it closes. Without the main data module it
// gets no transaction. AfterConstruction has to come between the constructor and exec.
void showLisaKuluLiigid(zq::ui::TWindowServices& services, int mode) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    TfmLisaKuludList list(services, nullptr, dm ? &dm->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
