/*
 * Builds the suppliers tab of the item card on the quArtHankijad dataset of the item details
 * module. A grid and two navigators share that dataset: one navigator inserts and deletes, the
 * other saves and cancels. The button in the name column opens the partner chooser, which fills
 * both the partner's number and name in the current row.
 */
#include "registers/artikkel_page_tarnijad.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_kinds.h"

#include <QTableView>

using zq::util::_;

namespace zq::registers {

TArtikkelTarnijadPage::TArtikkelTarnijadPage(const TArtikkelPageModules& modules,
                                             zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_details(laduModuleOf(modules.dmArtDetails, _("artikli andmeid ei saa avada"))) {
    setObjectName(QStringLiteral("tsTarnijad"));
    zq::db::DataSet& ds = m_details.quArtHankijad();
    ArtHankijadGrid = makeGrid(
        ds, QStringLiteral("ArtHankijadGrid"),
        {QStringLiteral("PART_ID"), QStringLiteral("PART_NIMI"), QStringLiteral("POHIHANKIJA"),
         QStringLiteral("PART_ART_ID"), QStringLiteral("PART_ART_EAN"), QStringLiteral("MIN_TELLIMUS"),
         QStringLiteral("TELL_KORDSUSE_KOGUS"), QStringLiteral("TARNEAEG")},
        false,
        {{QStringLiteral("PART_NIMI")}, [this](const QString& f) { ArtHankijadGridEditButtonClick(f); }});
    dbnArtHankijad1 = makeNavigator(
        ds, QStringLiteral("dbnArtHankijad1"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    dbnArtHankijad1->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b,
                                                bool& doAction) { dbnArtHankijad1BeforeAction(b, doAction); };
    dbnArtHankijad2 = makeNavigator(
        ds, QStringLiteral("dbnArtHankijad2"),
        {{zq::db::TNavigateBtn::nbPost, _("Salvesta")}, {zq::db::TNavigateBtn::nbCancel, _("Jäta")}});
}

QString TArtikkelTarnijadPage::pageCaption() const {
    return _("Tarnijad");
}

void TArtikkelTarnijadPage::pageShown() {
    openOnce(m_details.quArtHankijad());
}

// doAction is left alone, so the navigator still does the insert after this returns; the handler
// only moves the focus, so that typing goes to the grid.
void TArtikkelTarnijadPage::dbnArtHankijad1BeforeAction(zq::db::TNavigateBtn button, bool&) {
    if (button == zq::db::TNavigateBtn::nbInsert)
        ArtHankijadGrid->setFocus();
}

void TArtikkelTarnijadPage::ArtHankijadGridEditButtonClick(const QString& field) {
    if (field.compare(QLatin1String("PART_NIMI"), Qt::CaseInsensitive) != 0)
        return;
    zq::db::DataSet& ds = m_details.quArtHankijad();
    QString nimi;
    // The search starts from the name now in the row, since that is the column the button sits in.
    // The chooser returns the partner's number as text and puts the name into nimi.
    const QString id =
        lookupKind(zq::ui::lookup_kind::Partner, ds.value(QStringLiteral("PART_NIMI")).toString(), &nimi);
    if (id.isEmpty())
        return;
    // Nothing is changed before a partner is chosen. An insert in progress is reused, so pressing
    // "Lisa" and then the name button fills that new row and does not start another.
    if (!ds.isEditing()) {
        if (ds.isEmpty())
            ds.append();
        else
            ds.edit();
    }
    // Number and name are written together; setting just one would leave the row showing one
    // partner and pointing to another. The row is not posted here.
    ds.setValue(QStringLiteral("PART_ID"), id.toInt());
    ds.setValue(QStringLiteral("PART_NIMI"), nimi);
}

} // namespace zq::registers
