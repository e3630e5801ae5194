/*
 * Runs the item list as a modal chooser and plugs it into the lookup broker and the warehouse's
 * item lookup. PickArtikkel decides between a lookup list and the full register, then tries the
 * typed text as barcode, code and name until one search claims it. The search helpers work on the
 * list's own edits and leave the matching rows on screen, so their order matters. The installers
 * translate between the request and the chooser's argument and result structs.
 */
#include "registers/register_pickers_items.h"

#include "core/db/dataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmartiklidlist.h"
#include "registers/fmmaksetingimusedlist.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace zq::registers {

namespace {

// Only 0 to 9 count, and an empty text is refused: "0012" passes, "12-3" and "" do not.
bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A missing, closed or empty dataset counts alike as nothing found.
bool found(TfmArtiklidList& list) {
    zq::db::DataSet* ds = list.GetDataSet();
    return ds && ds->isActive() && !ds->isEmpty();
}

QString currentCode(TfmArtiklidList& list) {
    zq::db::DataSet* ds = list.GetDataSet();
    // found has checked the pointer before ds is used, so the order of this condition matters.
    return found(list) ? ds->value(QStringLiteral("ART_ID")).toString().trimmed() : QString();
}

// An item register open for maintenance: a chooser beside it gets a list of
// its own, read-only.
bool itemRegisterOpen() {
    // A hidden list does not count, nor does a visible one without BrowseMode.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<TfmArtiklidList*>(w); list && list->isVisible() && list->BrowseMode)
            return true;
    return false;
}

// The barcode search; true when it found rows (with the inactive items
// when only they carry the barcode).
bool searchBarcode(TfmArtiklidList& list, const QString& text) {
    list.searchJoonKoodEdit()->setText(text);
    list.RunQuery(false);
    // The second pass widens the list to inactive items. No RunQuery follows, so the test relies
    // on SetActiveOnly to refresh the rows; the active-only limit returns when this pass finds
    // nothing either.
    if (!found(list) && list.IsActiveOnly()) {
        list.SetActiveOnly(false);
        if (!found(list))
            list.SetActiveOnly(true);
    }
    if (found(list)) {
        list.searchJoonKoodEdit()->setFocus();
        return true;
    }
    // Emptied so the code or name search that follows does not run with the failed barcode still
    // entered.
    list.searchJoonKoodEdit()->clear();
    return false;
}

// The code search; true when the list stands on the item with exactly that code.
bool searchCode(TfmArtiklidList& list, const QString& text) {
    list.searchCodeEdit()->setText(text);
    list.RunQuery(false);
    // The match is exact and case-sensitive, and only the current row is looked at: typing "12"
    // while the list stands on "123" is no hit.
    bool hit = found(list) && currentCode(list) == text;
    if (!hit && list.IsActiveOnly()) {
        list.SetActiveOnly(false);
        hit = found(list) && currentCode(list) == text;
        if (!hit)
            list.SetActiveOnly(true);
    }
    if (hit) {
        list.searchCodeEdit()->setFocus();
        return true;
    }
    list.searchCodeEdit()->clear();
    return false;
}

} // namespace

// An empty return means nothing was chosen. An accepted pick gives the item key both as the return
// value and in result.artId.
QString PickArtikkel(zq::ui::TWindowServices& services, const TArtikkelPickArgs& args,
                     TArtikkelPickResult& result, int mode) {
    // Cleared first, so a cancelled pick cannot leave an earlier item's values with the caller.
    result = {};
    const bool lookupList = args.lookupList || itemRegisterOpen();
    zq::db::Transaction* tr = args.transaction;
    // Without a caller's transaction and without main data, tr stays null and is passed on as
    // such.
    if (!tr && services.dmMainData)
        tr = &services.dmMainData->trBaasAndmed();
    TfmArtiklidList list(services, nullptr, tr, false, lookupList ? kModeReadOnly : mode, lookupList);
    list.AfterConstruction();
    if (lookupList)
        list.setWindowTitle(zq::util::_("Artikli valik"));
    // Comes after the lookup title so that a caption from the caller wins.
    if (!args.caption.isEmpty())
        list.setWindowTitle(args.caption);
    // Set before the searches below, which run on this list.
    list.BaseItemFilter = args.baseItemMode;
    list.WarehouseId = args.warehouseId;
    list.SelectedItems = args.selection;
    const QString text = args.text.trimmed();
    if (text.isEmpty()) {
        list.RunQuery(false);
    } else {
        // "4740" is tried as barcode, then code, then name. "AB1" goes straight to the name
        // search, but with codeSearch it is tried as a code first; codeSearch also skips the
        // barcode step for digits.
        bool done = false;
        if (allDigits(text) && !args.codeSearch)
            done = searchBarcode(list, text);
        if (!done && (allDigits(text) || args.codeSearch))
            done = searchCode(list, text);
        if (!done) {
            list.searchNameEdit()->setText(text);
            list.searchNameEdit()->setFocus();
            list.RunQuery(false);
        }
    }
    if (list.exec() != QDialog::Accepted)
        return {};
    result.artId = list.ResultKey;
    result.nimi = list.ResultName;
    result.yhik = list.ResultUnit;
    result.hulgiPakKood = list.ResultBulkPackCode;
    return list.ResultKey;
}

void installWarehousePickers(zq::lookup::TdmOtsija& broker, TArtikkelPicker& artikkelPicker,
                             zq::ui::TWindowServices& services, std::function<int()> listMode) {
    // Shared by both pickers and called at the time of a pick, so a changed register mode is
    // followed; an empty function gives read-only.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    artikkelPicker = [s, mode](const TArtikkelPickArgs& args, TArtikkelPickResult& result) {
        return PickArtikkel(*s, args, result, *mode ? (*mode)() : kModeReadOnly);
    };
    broker.setPicker(QStringLiteral("ChooseMakseTingimus"),
                     [s, mode](zq::ui::LookupRequest& request, const QString& partner) {
                         return ChooseMakseTingimus(*s, request, partner, *mode ? (*mode)() : kModeReadOnly);
                     });
}

void installArtikkelPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    auto* s = &services;
    broker.setPicker(QStringLiteral("PickArtikkel"), [s](zq::ui::LookupRequest& request, const QString&) {
        TArtikkelPickArgs args;
        args.text = request.searchText;
        args.transaction = request.transaction;
        args.codeSearch = request.keyIsCode;
        // Makes the list a read-only lookup whether or not an item register is open.
        args.lookupList = true;
        TArtikkelPickResult found;
        const QString key = PickArtikkel(*s, args, found, kModeReadOnly);
        // The request's name and extras are written only for a chosen item, so a cancel keeps what
        // the caller had there.
        if (!key.isEmpty()) {
            request.name = found.nimi;
            request.extra1 = found.yhik;
            request.extra2 = found.hulgiPakKood;
        }
        return key;
    });
}

} // namespace zq::registers
