/*
 * Lists the taxes the item is exempt from and adds one by appending an empty row first and then
 * asking for the tax. A choice posts the row, while a cancelled lookup or an exception leads to a
 * check of the Insert state that drops it. Deleting is left to the navigator.
 */
#include "registers/artikkel_page_myygimaks.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/slot_guard.h"

#include <QLabel>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

TArtikkelMyygiMaksPage::TArtikkelMyygiMaksPage(const TArtikkelPageModules& modules,
                                               zq::ledger::TdmLaduMainData& md, QWidget* parent)
    : TArtikkelCardPage(modules, md, parent) {
    setObjectName(QStringLiteral("tsMyygiMaks"));
    auto* heading = new QLabel(_("   Müügimaksust vabastused:"), this);
    heading->setObjectName(QStringLiteral("lbMMVabast"));
    m_layout->addWidget(heading);
    // Read-only, so rows change through the navigator and not by typing in cells.
    ArtMMVabastGrid = makeGrid(md.quArtMMVabast(), QStringLiteral("ArtMMVabastGrid"),
                               {QStringLiteral("MM_KOOD"), QStringLiteral("MM_NIMI")}, true);
    DBNavigator4 = makeNavigator(
        md.quArtMMVabast(), QStringLiteral("DBNavigator4"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    DBNavigator4->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b, bool& doAction) {
        DBNavigator4BeforeAction(b, doAction);
    };
}

QString TArtikkelMyygiMaksPage::pageCaption() const {
    return _("Müügimaks");
}

void TArtikkelMyygiMaksPage::pageShown() {
    openOnce(m_md.quArtMMVabast());
}

void TArtikkelMyygiMaksPage::DBNavigator4BeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
    if (button != zq::db::TNavigateBtn::nbInsert)
        return;
    doAction = false;
    zq::db::DataSet& ds = m_md.quArtMMVabast();
    // The dataset is in Insert state while the list is open, so each way out below has to end the
    // insert.
    ds.append();
    try {
        QString nimi;
        const QString kood = lookupKind(zq::ui::lookup_kind::MyygiMaks, QString(), &nimi);
        if (!kood.isEmpty()) {
            ds.setValue(QStringLiteral("MM_KOOD"), kood);
            // A dataset without this field, or with it read-only, gets its row posted without the
            // name being set here.
            if (zq::db::Field* f = ds.findField(QStringLiteral("MM_NIMI")); f && !f->isReadOnly())
                f->setValue(nimi);
            ds.post();
        }
    } catch (...) {
        // Dropped before the rethrow, so the error does not leave an unfinished row behind.
        if (ds.state() == zq::db::DataSetState::Insert)
            ds.cancel();
        throw;
    }
    // After a successful post the state is no longer Insert, so this drops only a row for which no
    // tax was chosen.
    if (ds.state() == zq::db::DataSetState::Insert)
        ds.cancel();
}

} // namespace zq::registers
