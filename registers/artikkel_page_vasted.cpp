/*
 * Builds the tab with the item's codes in outside systems: a plain grid of system and code on the
 * quArtExtVast dataset, with one navigator to insert and delete and another to save and cancel.
 * The dataset is opened when the page is shown, and pageAvailable tells whether the tab has any
 * use.
 */
#include "registers/artikkel_page_vasted.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"

using zq::util::_;

namespace zq::registers {

TArtikkelVastedPage::TArtikkelVastedPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                                         QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_details(laduModuleOf(modules.dmArtDetails, _("artikli andmeid ei saa avada"))) {
    setObjectName(QStringLiteral("tsVasted"));
    zq::db::DataSet& ds = m_details.quArtExtVast();
    ArtExtVastGrid = makeGrid(ds, QStringLiteral("ArtExtVastGrid"),
                              {QStringLiteral("EXT_SYS_ID"), QStringLiteral("EXT_ART_ID")}, false);
    dbnArtExtVast1 = makeNavigator(
        ds, QStringLiteral("dbnArtExtVast1"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    dbnArtExtVast2 = makeNavigator(
        ds, QStringLiteral("dbnArtExtVast2"),
        {{zq::db::TNavigateBtn::nbPost, _("Salvesta")}, {zq::db::TNavigateBtn::nbCancel, _("Jäta")}});
}

QString TArtikkelVastedPage::pageCaption() const {
    return _("Vasted");
}

bool TArtikkelVastedPage::pageAvailable() const {
    // The configured codes are trimmed first, so a setting of blanks alone counts as none: "  "
    // gives false, while " A " gives true.
    return !m_md.GetExtSysCodes().trimmed().isEmpty();
}

void TArtikkelVastedPage::pageShown() {
    openOnce(m_details.quArtExtVast());
}

} // namespace zq::registers
