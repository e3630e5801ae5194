/*
 * Serves two tabs that list an item's links to other items, with one base class doing the work for
 * both. Each derived page hands the base its own dataset and a name part, and the base builds the
 * grid and an insert/delete navigator from them. An insert does not go through the navigator's
 * default: beforeAction appends the row, asks for the linked item and posts or cancels at once, so
 * no unfinished link stays in the grid.
 */
#include "registers/artikkel_page_seotus.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_kinds.h"

using zq::util::_;

namespace zq::registers {

TArtikkelSeotusPageBase::TArtikkelSeotusPageBase(const TArtikkelPageModules& modules,
                                                 zq::ledger::TdmLaduMainData& md, QWidget* parent,
                                                 zq::db::QueryDataSet& links, const QString& name)
    : TArtikkelCardPage(modules, md, parent)
    , m_links(links) {
    // The name part goes into the object names: "Seotus" gives ArtSeotusGrid and dbnArtSeotus1,
    // "Asendus" gives ArtAsendusGrid and dbnArtAsendus1.
    m_grid = makeGrid(links, QStringLiteral("Art") + name + QStringLiteral("Grid"),
                      {QStringLiteral("SEOTUD_ART_ID"), QStringLiteral("SEOTUD_NIMI"), QStringLiteral("YHIK"),
                       QStringLiteral("BAASHIND"), QStringLiteral("VAL_KOOD")},
                      true);
    m_navigator = makeNavigator(
        links, QStringLiteral("dbnArt") + name + QStringLiteral("1"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    m_navigator->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b, bool& doAction) {
        beforeAction(b, doAction);
    };
}

void TArtikkelSeotusPageBase::pageShown() {
    openOnce(m_links);
}

void TArtikkelSeotusPageBase::beforeAction(zq::db::TNavigateBtn button, bool& doAction) {
    // Delete passes through with doAction unchanged and is left to the navigator.
    if (button != zq::db::TNavigateBtn::nbInsert)
        return;
    // The whole insert is done here; if doAction stayed true, the navigator would go on to insert
    // a row of its own.
    doAction = false;
    m_links.append();
    try {
        const QString artId = lookupKind(zq::ui::lookup_kind::Artikkel, QString());
        if (!artId.isEmpty()) {
            m_links.setValue(QStringLiteral("SEOTUD_ART_ID"), artId);
            m_links.post();
        }
    } catch (...) {
        // A refused link leaves no half-made row behind.
        if (m_links.state() == zq::db::DataSetState::Insert)
            m_links.cancel();
        throw;
    }
    // After a successful post the state is no longer Insert, so this cancels only the row for
    // which no item was chosen.
    if (m_links.state() == zq::db::DataSetState::Insert)
        m_links.cancel();
}

TArtikkelKokkusobivadPage::TArtikkelKokkusobivadPage(const TArtikkelPageModules& modules,
                                                     zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelSeotusPageBase(
          modules, md, parent,
          laduModuleOf(modules.dmArtDetails, _("artikli seoseid ei saa avada")).quArtSeotus(),
          QStringLiteral("Seotus")) {
    setObjectName(QStringLiteral("tsKokkusobivad"));
}

QString TArtikkelKokkusobivadPage::pageCaption() const {
    return _("K&okkusobivad");
}

TArtikkelAsendusedPage::TArtikkelAsendusedPage(const TArtikkelPageModules& modules,
                                               zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelSeotusPageBase(
          modules, md, parent,
          laduModuleOf(modules.dmArtDetails, _("artikli seoseid ei saa avada")).quArtAsendus(),
          QStringLiteral("Asendus")) {
    setObjectName(QStringLiteral("tsAsendused"));
}

QString TArtikkelAsendusedPage::pageCaption() const {
    return _("Ase&ndused");
}

} // namespace zq::registers
