/*
 * Lists the delivery terms and edits one of them. The list borrows the dataset of the terms
 * module, binds it while the window is open and closes it again in the destructor. Its factory
 * gives the edit form that dataset and the stock data module. The form is built by three small
 * local helpers, for plain edits, picked values and check boxes, and the picked ones all lead to
 * lookup(), which readies the record and lets the module fill the field.
 */
#include "registers/fmtarnetingimused.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/terms/tingimused.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

TfnTarneTingimusedList::TfnTarneTingimusedList(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_ladu(laduMainDataOf(services, _("tarnetingimusi ei saa avada")))
    , m_tingimused(tingimusedOf(services, _("tarnetingimusi ei saa avada"))) {
    // Both constructors end here, after the two module references are bound, because buildWindow
    // takes the dataset from m_tingimused.
    buildWindow();
}

TfnTarneTingimusedList::TfnTarneTingimusedList(zq::ui::TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("tarnetingimusi ei saa avada")))
    , m_tingimused(tingimusedOf(services, _("tarnetingimusi ei saa avada"))) {
    buildWindow();
}

// The module's list closes with its window, as a list of the window's own
// would.
TfnTarneTingimusedList::~TfnTarneTingimusedList() {
    // The window lets go of the dataset before it is closed, so its controls do not react to the
    // closing. The dataset lives on in the module and can be opened again by the next window.
    DataSource1->setDataSet(nullptr);
    if (m_quTarneT->isActive())
        m_quTarneT->close();
}

void TfnTarneTingimusedList::buildWindow() {
    setObjectName(QStringLiteral("fnTarneTingimusedList"));
    setWindowTitle(_("Tarnetingimused"));
    Panel1->hide();
    // A borrowed pointer: the window may open and close the dataset but must not delete it. It is
    // set in both constructors, so the other methods use it without a null test.
    m_quTarneT = &m_tingimused.quTarneT();
    DataSource1->setDataSet(m_quTarneT);
    resize(700, 380);
}

void TfnTarneTingimusedList::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

void TfnTarneTingimusedList::SetResult() {
    zq::db::DataSet& ds = *m_quTarneT;
    // A closed or empty list leaves the result as it was, so nothing is handed back for a row that
    // does not exist.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("TARNE_T_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("NIMI")).toString();
}

zq::ui::TFormClass TfnTarneTingimusedList::GetEditFormClass() {
    // The form edits the list's own dataset, so it works on the row that is current when the form
    // is opened.
    return [this](QWidget* owner) -> QDialog* { return new TfmTarnetingimus(m_ladu, owner, GetDataSet()); };
}

TfmTarnetingimus::TfmTarnetingimus(zq::ledger::TdmLaduMainData& ladu, QWidget* owner,
                                   zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("fmTarnetingimus"));
    setWindowTitle(_("Tarnetingimus"));
    auto* form = new QFormLayout(Panel1);
    // The helpers capture by reference, which is fine because they run only inside this
    // constructor.
    const auto edit = [&](const char* name, const QString& label, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(label, e);
        return e;
    };
    // A field shown by its name, chosen through the lookup broker.
    const auto picked = [&](const char* name, const QString& label, const char* field) {
        auto* row = new QHBoxLayout;
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        // The text cannot be typed over; the value changes only through the button, so a code that
        // was not looked up cannot be entered here.
        e->setReadOnly(true);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
        button->setText(QStringLiteral("..."));
        // This lambda outlives the constructor, so it copies the field pointer. That works because
        // the callers pass string literals, which last as long as the program; a pointer into a
        // temporary string would dangle by the time of the click.
        zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, field] { lookup(field); });
        row->addWidget(e, 1);
        row->addWidget(button);
        form->addRow(label, row);
    };
    const auto check = [&](const char* name, const QString& caption, const char* field) {
        auto* box = new QCheckBox(caption, Panel1);
        box->setObjectName(QString::fromLatin1(name));
        // A ticked box stores "1" and an empty one "0".
        m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
        form->addRow(QString(), box);
    };
    edit("edNimi", _("Tarnetingimuse nimi:"), "NIMI");
    edit("edNimi2", _("Teises keeles:"), "NIMI_2");
    picked("edIncoterm", _("Tarneklausel:"), "INCOTERM_KOOD");
    edit("edIncotermKoht", _("-koht:"), "INCOTERM_KOHT");
    picked("edTranspLiik", _("Transpordiliik:"), "TRANSP_LIIK_ID");
    check("cbVedajaVajalik", _("Vedaja vajalik"), "VEDAJA_VAJALIK");
    check("cbVaikimisi", _("Kasuta vaikimisi"), "KASUTA_VAIKIMISI");
    check("cbMTAMVV", _("Müüja tegevuskoha asukohamaast väljavedu"), "MTAMVV");
    check("cbKSEOM", _("Kauba saatja/eksportija on müüja"), "KSEOM");
    check("cbKPKKMS", _("Kokkupandav kaup KMS mõistes"), "KPKKMS");
    auto* kaugMyyk = new QComboBox(Panel1);
    kaugMyyk->setObjectName(QStringLiteral("cbKaugMyyk"));
    kaugMyyk->addItems(kaugMyykTexts());
    // Values pair with the entries by position: the first text stores "0", the second "1", the
    // third "2". kaugMyykTexts() therefore has to keep three texts in this order.
    m_controls.bind(kaugMyyk, MainDataSource, QStringLiteral("KAUGMYYK"),
                    {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(_("Kaugmüük:"), kaugMyyk);
    picked("edArtikkel", _("Transpordikulu artikkel:"), "ART_ID");
    // The item's name is for display only and has no button of its own; the item is chosen at
    // ART_ID above.
    auto* artNimi = new QLineEdit(Panel1);
    artNimi->setObjectName(QStringLiteral("edArtNimi"));
    artNimi->setReadOnly(true);
    m_controls.bind(artNimi, MainDataSource, QStringLiteral("ART_NIMI"));
    form->addRow(QString(), artNimi);
}

void TfmTarnetingimus::lookup(const char* field) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    m_controls.updateRecord();
    // Only a record at rest is switched to editing. One being inserted or already edited keeps its
    // state, so the look-up fills that same record.
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    m_ladu.LookupField(ds->fieldByName(QString::fromLatin1(field)), QString());
}

void TfmTarnetingimus::SaveData() {
    // Comes before the base save, or the text of the edit that still has the focus could be left
    // out of the record.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showTarneTingimused(zq::ui::TWindowServices& services, int mode) {
    zq::maindata::TdmMainData* dm = services.dmMainData;
    // Without the main data module the list is opened with a null transaction rather than failing
    // here.
    TfnTarneTingimusedList list(services, nullptr, dm ? &dm->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
