/*
 * Builds the recipe tab of the item card on the quArtRetsept dataset of the item details module.
 * The grid and both navigators share that dataset, so a component picked through the grid button,
 * an insert or delete from the first navigator and a save or cancel from the second all act on the
 * same current row. The extra cost box stands apart: it shows a field of the main item dataset and
 * is filled when the page is shown.
 */
#include "registers/artikkel_page_retsept.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_kinds.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using zq::util::_;

namespace zq::registers {

TArtikkelRetseptPage::TArtikkelRetseptPage(const TArtikkelPageModules& modules,
                                           zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_details(laduModuleOf(modules.dmArtDetails, _("artikli andmeid ei saa avada"))) {
    setObjectName(QStringLiteral("tsRetsept"));
    zq::db::DataSet& ds = m_details.quArtRetsept();
    ArtRetseptGrid = makeGrid(
        ds, QStringLiteral("ArtRetseptGrid"),
        {QStringLiteral("ART_ID_RETSEPT"), QStringLiteral("RETSEPT_NIMI"), QStringLiteral("RETSEPT_YHIK"),
         QStringLiteral("KOGUS"), QStringLiteral("ON_VALJUND"), QStringLiteral("LISAKULU_HIND")},
        false,
        {{QStringLiteral("ART_ID_RETSEPT")}, [this](const QString& f) { ArtRetseptGridEditButtonClick(f); }});
    dbnArtRetsept1 = makeNavigator(
        ds, QStringLiteral("dbnArtRetsept1"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    // The handler behind this hook is empty, so doAction keeps the value it came with and the
    // navigator carries out the insert or delete itself.
    dbnArtRetsept1->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b,
                                               bool& doAction) { dbnArtRetsept1BeforeAction(b, doAction); };
    connect(dbnArtRetsept1->button(zq::db::TNavigateBtn::nbInsert), &QToolButton::clicked, this,
            [this] { dbnArtRetsept1Click(zq::db::TNavigateBtn::nbInsert); });
    dbnArtRetsept2 = makeNavigator(
        ds, QStringLiteral("dbnArtRetsept2"),
        {{zq::db::TNavigateBtn::nbPost, _("Salvesta")}, {zq::db::TNavigateBtn::nbCancel, _("Jäta")}});
    auto* form = new QFormLayout;
    edTootmLisakuluHind = new QLineEdit(this);
    edTootmLisakuluHind->setObjectName(QStringLiteral("edTootmLisakuluHind"));
    // The price belongs to the item and not to a recipe row, so it is shown here for reading and
    // pageShown fills it.
    edTootmLisakuluHind->setReadOnly(true);
    form->addRow(_("Tootmise lisakulu hind:"), edTootmLisakuluHind);
    m_layout->addLayout(form);
    // Copying a recipe is not offered yet: the button stays hidden.
    auto* btKopeeri = new QPushButton(_("Kopeeri/ekspordi retsept"), this);
    btKopeeri->setObjectName(QStringLiteral("btKopeeriRetsept"));
    btKopeeri->hide();
}

QString TArtikkelRetseptPage::pageCaption() const {
    return _("Retsept");
}

void TArtikkelRetseptPage::pageShown() {
    openOnce(m_details.quArtRetsept());
    zq::db::DataSet& items = m_md.quArtiklid();
    // A closed item dataset, or one without this field, gives null and the box is emptied, so it
    // never keeps the price of an item shown earlier.
    zq::db::Field* f = items.isActive() ? items.findField(QStringLiteral("TOOTM_LISAKULU_HIND")) : nullptr;
    edTootmLisakuluHind->setText(f ? f->displayText() : QString());
}

void TArtikkelRetseptPage::dbnArtRetsept1Click(zq::db::TNavigateBtn button) {
    if (button == zq::db::TNavigateBtn::nbInsert)
        ArtRetseptGrid->setFocus();
}

void TArtikkelRetseptPage::ArtRetseptGridEditButtonClick(const QString& field) {
    if (field.compare(QLatin1String("ART_ID_RETSEPT"), Qt::CaseInsensitive) != 0)
        return;
    zq::db::DataSet& ds = m_details.quArtRetsept();
    const QString artId =
        lookupKind(zq::ui::lookup_kind::Artikkel, ds.value(QStringLiteral("ART_ID_RETSEPT")).toString());
    if (artId.isEmpty())
        return;
    // The row is touched only after a choice, so leaving the chooser changes nothing. A row
    // already being edited or inserted is used as it is; an empty dataset has no row to edit, so
    // one is appended.
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    // The code goes into the open row without a post, so the user can still fill in the amount
    // before saving or cancelling.
    ds.setValue(QStringLiteral("ART_ID_RETSEPT"), artId);
}

} // namespace zq::registers
