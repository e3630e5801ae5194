// The main window's asset cards: one card per asset, found, opened or
// brought forward, and the asset list kept up to date when a card saves or
// deletes its asset.
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/shell_ui/fmmainpv.h"
#include "assets/shell_ui/fmmainpv_teenused.h"
#include "core/db/querydataset.h"

namespace zq::assets {

namespace {

const QString kVaraId = QStringLiteral("PV_ID");

} // namespace

// Cards are found among the window's child objects at any depth, so no separate register of open
// cards has to be kept in step when one closes and is deleted.
TfmPohiVaraKaart* TfmMainPV::FindPohiVaraKaart(int pvId) const {
    for (TfmPohiVaraKaart* card : findChildren<TfmPohiVaraKaart*>())
        if (card->ShowsAsset(pvId))
            return card;
    return nullptr;
}

TPvKaardiTeenused* TfmMainPV::KaardiTeenused() {
    return m_teenused.get();
}

void TfmMainPV::OpenPohiVaraKaart(int pvId, int pvKompId) {
    // Readers may open acts, never cards.
    if (Lugeja != 0 || pvId == 0 || !m_services.pohiVarad || !m_services.windows)
        return;
    TfmPohiVaraKaart* card = FindPohiVaraKaart(pvId);
    // Only an asset without an open card gets a new one; an open card is reused and just switched
    // to the component asked for.
    if (!card) {
        card =
            new TfmPohiVaraKaart(*m_services.windows, *m_services.pohiVarad, KaardiTeenused(), false, pvId);
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->AfterConstruction();
    }
    card->SelectKomponent(pvKompId);
    ShowChild(card);
}

// Opens the card of the current row. A data set without the PV_KOMP_ID field gives component 0,
// the same as no component.
void TfmMainPV::OpenPohiVaraKaartFromDataSet(zq::db::DataSet& ds) {
    if (!ds.isActive() || ds.isEmpty())
        return;
    const zq::db::Field* komp = ds.findField(QStringLiteral("PV_KOMP_ID"));
    OpenPohiVaraKaart(ds.value(kVaraId).toInt(), komp ? ds.value(QStringLiteral("PV_KOMP_ID")).toInt() : 0);
}

void TfmMainPV::RefreshPohiVaradList() {
    if (!m_services.pohiVarad)
        return;
    zq::db::QueryDataSet& ds = m_services.pohiVarad->quOtsiPohiVara();
    if (!ds.isActive())
        return;
    // With no list open nobody shows these rows, so the query is closed instead of being read
    // again.
    auto* list = findChild<TfmPohiVaradList*>();
    if (!list) {
        ds.close();
        return;
    }
    // The row is remembered before ApplyFilter reads the list again, and found afterwards by its
    // key.
    const QVariant current = ds.isEmpty() ? QVariant() : ds.value(kVaraId);
    ds.disableControls();
    // The destructor switches the controls back on even when ApplyFilter throws.
    struct Enable {
        zq::db::DataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};
    list->ApplyFilter();
    if (!current.isNull() && ds.isActive())
        ds.locate(kVaraId, current);
}

void TfmMainPV::PohiVaraChanged(int pvId, bool removed) {
    if (ImportKaib || pvId == 0 || !m_services.pohiVarad)
        return;
    zq::db::QueryDataSet& ds = m_services.pohiVarad->quOtsiPohiVara();
    if (!ds.isActive())
        return;
    // The current row is compared first, so locate moves the cursor only when it has to. With the
    // cursor on asset 7 and asset 12 saved, the cursor goes to 12 and that one row is refreshed. A
    // deleted asset, or one the list does not hold, needs the whole list read again.
    if (!removed && !ds.isEmpty() && (ds.value(kVaraId).toInt() == pvId || ds.locate(kVaraId, pvId))) {
        ds.refreshRecord();
        return;
    }
    RefreshPohiVaradList();
}

} // namespace zq::assets
