/*
 * Lists the item's sales packages with their amounts and validity dates, next to a combo box that
 * sets the material. The box is filled from the materials' dataset at each showing, and a choice
 * in it goes into the current package row, or into a new one when the list is empty. The date
 * cells' buttons pass their field to the main data module's date picker. A changed material is not
 * posted here but waits for the navigator's save or cancel.
 */
#include "registers/artikkel_page_myygipakendid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>

using zq::util::_;

namespace zq::registers {

// Both modules are turned into references here, so the handlers use them without null checks.
TArtikkelMyygiPakendidPage::TArtikkelMyygiPakendidPage(const TArtikkelPageModules& modules,
                                                       zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_details(laduModuleOf(modules.dmArtDetails, _("artikli andmeid ei saa avada")))
    , m_materjalid(laduModuleOf(modules.dmPakendiMaterjalid, _("artikli andmeid ei saa avada"))) {
    setObjectName(QStringLiteral("tsMyygiPakendid"));
    auto* form = new QFormLayout;
    cbPakendiMaterjal = new QComboBox(this);
    cbPakendiMaterjal->setObjectName(QStringLiteral("cbPakendiMaterjal"));
    form->addRow(_("PakendiMaterjal"), cbPakendiMaterjal);
    m_layout->addLayout(form);
    MyygiPakendidGrid =
        makeGrid(m_details.quArtMyygiPakend(), QStringLiteral("MyygiPakendidGrid"),
                 {QStringLiteral("PAK_MAT_NIMI"), QStringLiteral("MY_P_KOGUS"),
                  QStringLiteral("MY_P_ALATES_KUUP"), QStringLiteral("MY_P_KUNI_KUUP")},
                 false,
                 {{QStringLiteral("MY_P_ALATES_KUUP"), QStringLiteral("MY_P_KUNI_KUUP")},
                  [this](const QString& f) { MyygiPakendidGridEditButtonClick(f); }},
                 [this](int row, QFont& font) { MyygiPakendidGridDrawColumnCell(row, font); });
    dbnMyygiPakendid = makeNavigator(m_details.quArtMyygiPakend(), QStringLiteral("dbnMyygiPakendid"),
                                     {{zq::db::TNavigateBtn::nbInsert, _("Lisa pakend")},
                                      {zq::db::TNavigateBtn::nbDelete, _("Kustuta pakend")},
                                      {zq::db::TNavigateBtn::nbPost, _("Salvesta")},
                                      {zq::db::TNavigateBtn::nbCancel, _("Jäta")}});
    // The activated signal comes from the user's choice and not from clear() or addItem(), so
    // refilling the box writes nothing into a package.
    connect(cbPakendiMaterjal, &QComboBox::activated, this,
            [this](int index) { zq::ui::runGuarded([&] { cbPakendiMaterjalChange(index); }); });
}

QString TArtikkelMyygiPakendidPage::pageCaption() const {
    return _("Müügipakendid");
}

void TArtikkelMyygiPakendidPage::pageShown() {
    // The materials first: the packages show their names.
    openOnce(m_materjalid.quPakendiMaterjalid());
    openOnce(m_details.quArtMyygiPakend());
    // Runs at each showing, unlike the opening, so the box follows the rows the materials' dataset
    // holds by then.
    fillMaterials();
}

void TArtikkelMyygiPakendidPage::fillMaterials() {
    zq::db::DataSet& m = m_materjalid.quPakendiMaterjalid();
    cbPakendiMaterjal->clear();
    // The walk moves the dataset's own cursor and leaves it at the end. Each entry keeps the id as
    // its data, which cbPakendiMaterjalChange reads back by index.
    for (m.first(); !m.eof(); m.next())
        cbPakendiMaterjal->addItem(m.value(QStringLiteral("PAK_MAT_NIMI")).toString(),
                                   m.value(QStringLiteral("PAK_MAT_ID")));
}

void TArtikkelMyygiPakendidPage::cbPakendiMaterjalChange(int index) {
    if (index < 0)
        return;
    zq::db::DataSet& ds = m_details.quArtMyygiPakend();
    // A row already in editing is used as it is, with its unsaved values. An empty list has no row
    // to edit, so a new one is begun.
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    // Id and name are written together, so the name shown in the grid matches the key at once.
    ds.setValue(QStringLiteral("PAK_MAT_ID"), cbPakendiMaterjal->itemData(index));
    ds.setValue(QStringLiteral("PAK_MAT_NIMI"), cbPakendiMaterjal->itemText(index));
}

void TArtikkelMyygiPakendidPage::MyygiPakendidGridDrawColumnCell(int row, QFont& font) {
    const QVariant kuni = rowValue(m_details.quArtMyygiPakend(), row, QStringLiteral("MY_P_KUNI_KUUP"));
    // The end date itself still counts as valid: a package that ended yesterday is struck out, one
    // ending today is not. Without an end date the font stays as it is.
    if (!kuni.isNull() && kuni.toDate() < QDate::currentDate())
        font.setStrikeOut(true);
}

void TArtikkelMyygiPakendidPage::MyygiPakendidGridEditButtonClick(const QString& field) {
    // The name comes from the pressed cell's column, so one handler serves both dates. Without the
    // main data module the button does nothing.
    if (m_modules.dmMainData)
        m_modules.dmMainData->SelectDateForField(m_details.quArtMyygiPakend().fieldByName(field));
}

} // namespace zq::registers
