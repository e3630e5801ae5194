/*
 * Lists where the item lies in the own warehouses and lets the rows be added, deleted and edited
 * in place. Adding asks for the warehouse first and appends a row only after a choice, with the
 * main-place flag worked out from the rows already listed. The cell buttons go through lookups and
 * write the chosen ids along with the names or codes shown. These handlers do not post; the row
 * stays in editing for the second navigator to save or cancel.
 */
#include "registers/artikkel_page_laokohad.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/artiklid_search.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

using zq::util::_;

namespace zq::registers {

// The module's pointer becomes a reference here, so the rest of the page uses it without a null
// check.
TArtikkelLaokohadPage::TArtikkelLaokohadPage(const TArtikkelPageModules& modules,
                                             zq::ledger::TdmLaduMainData& md, TArtikkelCardHooks* hooks,
                                             QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_details(laduModuleOf(modules.dmArtDetails, _("artikli andmeid ei saa avada")))
    , m_hooks(hooks) {
    setObjectName(QStringLiteral("tsLaokohad"));
    zq::db::DataSet& ds = m_details.quArtLaoKohad();
    ArtLaoKohadGrid = makeGrid(
        ds, QStringLiteral("ArtLaoKohadGrid"),
        {QStringLiteral("LADU_NIMI"), QStringLiteral("LAOKOHT_KOOD"), QStringLiteral("POHIKOHT")}, false,
        {{QStringLiteral("LADU_NIMI"), QStringLiteral("LAOKOHT_KOOD")},
         [this](const QString& f) { ArtLaoKohadGridEditButtonClick(f); }});
    dbnArtLaoKohad1 = makeNavigator(
        ds, QStringLiteral("dbnArtLaoKohad1"),
        {{zq::db::TNavigateBtn::nbInsert, _("Lisa")}, {zq::db::TNavigateBtn::nbDelete, _("Kustuta")}});
    dbnArtLaoKohad1->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b,
                                                bool& doAction) { dbnArtLaoKohad1BeforeAction(b, doAction); };
    // Works on the same dataset as the first navigator, so it saves or cancels the row that the
    // first one's handler began.
    dbnArtLaoKohad2 = makeNavigator(
        ds, QStringLiteral("dbnArtLaoKohad2"),
        {{zq::db::TNavigateBtn::nbPost, _("Salvesta")}, {zq::db::TNavigateBtn::nbCancel, _("Jäta")}});
}

QString TArtikkelLaokohadPage::pageCaption() const {
    return _("&Laokohad");
}

void TArtikkelLaokohadPage::pageShown() {
    openOnce(m_details.quArtLaoKohad());
}

QString TArtikkelLaokohadPage::noPickerMessage() {
    return _("Laokohtade registrit selles programmis ei ole: sisesta asukoht laos käsitsi");
}

QString TArtikkelLaokohadPage::defaultLadu() const {
    return m_hooks ? m_hooks->DefaultLadu() : QString();
}

bool TArtikkelLaokohadPage::chooseLadu(QString& id, QString& nimi) {
    // The default warehouse is only the search text: the list is still shown and the user's choice
    // counts. An empty key means no choice, and id and nimi are to be used only on true.
    id = lookupKind(zq::ui::lookup_kind::OmaLadu, defaultLadu(), &nimi);
    return !id.isEmpty();
}

void TArtikkelLaokohadPage::dbnArtLaoKohad1BeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
    if (button != zq::db::TNavigateBtn::nbInsert)
        return;
    doAction = false;
    QString id, nimi;
    // Leaving before the append means that a cancelled choice leaves no half-filled row behind.
    if (!chooseLadu(id, nimi))
        return;
    zq::db::DataSet& ds = m_details.quArtLaoKohad();
    // Worked out before the append, so the new row is not among those looked at.
    bool hasMain = false;
    for (int row = 0; row < ds.fetchedCount(); ++row)
        if (rowValue(ds, row, QStringLiteral("OMA_LADU_ID")).toString() == id &&
            rowValue(ds, row, QStringLiteral("POHIKOHT")).toInt() == 1)
            hasMain = true;
    ds.append();
    ds.setValue(QStringLiteral("OMA_LADU_ID"), id.toInt());
    ds.setValue(QStringLiteral("LADU_NIMI"), nimi);
    // If warehouse 3 already has a row with POHIKOHT 1, a new row there gets 0. Main places of
    // other warehouses do not count, so the first row for warehouse 5 gets 1.
    ds.setValue(QStringLiteral("POHIKOHT"), hasMain ? 0 : 1);
    focusCell(ArtLaoKohadGrid, QStringLiteral("LAOKOHT_KOOD"));
}

void TArtikkelLaokohadPage::ArtLaoKohadGridEditButtonClick(const QString& field) {
    zq::db::DataSet& ds = m_details.quArtLaoKohad();
    if (field.compare(QLatin1String("LADU_NIMI"), Qt::CaseInsensitive) == 0) {
        QString id, nimi;
        if (!chooseLadu(id, nimi))
            return;
        // Editing starts only after a choice, so cancelling leaves the row as it was. A row
        // already in editing keeps its other unsaved values.
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(QStringLiteral("OMA_LADU_ID"), id.toInt());
        ds.setValue(QStringLiteral("LADU_NIMI"), nimi);
        return;
    }
    if (field.compare(QLatin1String("LAOKOHT_KOOD"), Qt::CaseInsensitive) != 0)
        return;
    // The location register installs its picker under its operation; a
    // program without it has the place typed.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_modules.dmOtsija);
    // The cast gives null both for no broker and for a broker of another class, and either ends in
    // the same message as a missing picker.
    if (!broker || !broker->hasPicker(QStringLiteral("PickLaoKoht"))) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, noPickerMessage(), {});
        return;
    }
    // lookupKind does not serve here, because the row's warehouse has to go in as contextId and
    // come back out of the request.
    zq::ui::LookupRequest request;
    request.kind = zq::ui::lookup_kind::LaoKoht;
    request.forceList = true;
    request.searchText = ds.value(QStringLiteral("LAOKOHT_KOOD")).toString().trimmed();
    request.contextId = ds.value(QStringLiteral("OMA_LADU_ID")).toInt();
    const QString id = broker->LookupByKind(request);
    if (id.isEmpty())
        return;
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("LAOKOHT_ID"), id.toInt());
    // When no name comes back, the code already in the row stays.
    if (!request.name.trimmed().isEmpty())
        ds.fieldByName(QStringLiteral("LAOKOHT_KOOD")).setText(request.name);
    // The lookup may hand back another warehouse. With the row at 3 and contextId returned as 5,
    // the row moves to 5; a returned 0 or 3 changes nothing.
    if (request.contextId > 0 && request.contextId != ds.value(QStringLiteral("OMA_LADU_ID")).toInt())
        ds.setValue(QStringLiteral("OMA_LADU_ID"), request.contextId);
}

} // namespace zq::registers
