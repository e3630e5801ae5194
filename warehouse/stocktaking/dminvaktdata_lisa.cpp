// Adding an item to an act by hand: a new row, a restored removed row, or a
// further batch row of an item whose batch is mandatory.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_caches.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invreatoimingud.h"

#include <QDateTime>

using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::stocktaking {

namespace {

// Decides what adding an item code to an act means and carries it out. invLisaArtikkel reads the
// item, looks for it first among the shown rows and then in the database, and ends by restoring a
// row, inserting one or refusing. The helpers share the act's row dataset and its cursor:
// locateShown leaves the cursor on the row that restoreShown then edits. The outcome is returned
// as an InvLisaTulemus, while database errors pass through as exceptions.
const QString kArtId = QStringLiteral("ART_ID");

// The shown row of the item (exact code), the one without a duplicate mark
// preferred; whether one was found.
bool locateShown(zq::db::QueryDataSet& rows, const QString& kood) {
    if (!rows.isActive())
        return false;
    // The cursor stays on the match, and both the DELETED test and restoreShown depend on that.
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.value(kArtId).toString() == kood)
            return true;
    return false;
}

// Works on the row under the cursor, so locateShown must have succeeded just before. LubaMuutmine
// is raised for the edit and gets its earlier value back on both ways out.
void restoreShown(TdmInvAktData& akt) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    const bool was = akt.LubaMuutmine;
    akt.LubaMuutmine = true;
    try {
        rows.edit();
        rows.setValue(QStringLiteral("DELETED"), QVariant());
        rows.setValue(QStringLiteral("KASITSI_LISATUD"), QDateTime::currentDateTime());
        rows.post();
    } catch (...) {
        // Without the cancel a failed post could leave the dataset in edit mode for whoever uses
        // it next.
        if (rows.isEditing())
            rows.cancel();
        akt.LubaMuutmine = was;
        throw;
    }
    akt.LubaMuutmine = was;
}

// The item's name comes with the row from the database once it is posted.
InvLisaTulemus insertRow(TdmInvAktData& akt, const QString& kood, bool partii,
                         const std::function<bool()>& lisaPartii) {
    zq::db::QueryDataSet& rows = akt.quInvRead();
    if (!rows.isActive())
        rows.open();
    rows.append();
    try {
        rows.setValue(kArtId, kood);
        rows.setValue(QStringLiteral("KASITSI_LISATUD"), QDateTime::currentDateTime());
        // An empty lisaPartii counts as a refusal and is never called. On refusal the appended row
        // is cancelled, so nothing reaches the database.
        if (partii && !(lisaPartii && lisaPartii())) {
            rows.cancel();
            return InvLisaTulemus::Loobutud;
        }
        rows.post();
    } catch (...) {
        if (rows.isEditing())
            rows.cancel();
        throw;
    }
    return InvLisaTulemus::Lisatud;
}

} // namespace

InvLisaTulemus invLisaArtikkel(TdmInvAktData& akt, const QString& kood, const QString& nimi,
                               const std::function<bool()>& lisaPartii, const QString& caption) {
    zq::journal::ArtData art;
    art.Kood = kood;
    bool found = false;
    {
        zq::util::TMyHourGlassSQL cursor;
        // The scope ends before the first dialog, so no transaction opened here waits for the
        // user.
        zq::db::TransactionScope scope(akt.trInvAkt());
        zq::journal::TKanneDbReader reader;
        found = reader.GetArtikkelAndmed(akt.trInvAkt(), art);
        scope.commit();
    }
    if (!found)
        return InvLisaTulemus::PoleArtiklit;
    if (!art.LADUSTATUD) {
        getUserDialogs().Warning(_("Artikkel '") + kood +
                                 _("' ei ole ladustatav, ei saa inventuurile lisada !"));
        return InvLisaTulemus::EiLadustata;
    }
    zq::db::QueryDataSet& rows = akt.quInvRead();
    bool shown = locateShown(rows, kood);
    // DELETED is read only when the row was found, since otherwise the cursor is not on this item.
    bool removed = shown && !rows.fieldByName(QStringLiteral("DELETED")).isNull();
    int reaId = 0;
    // The item may be in the act but hidden by the current filter; this call also sets removed.
    if (!shown)
        reaId = akt.LeiaArtikliRida(kood, removed);
    const QString rowName = nimi.isEmpty() ? art.Nimi : nimi;
    if (shown || reaId > 0) {
        if (removed) {
            if (!getUserDialogs().askYesNo(_("Artikkel '") + rowName +
                                               _("' on märgitud kustutatuks !\r\nTaastame kehtivuse ?"),
                                           caption))
                return InvLisaTulemus::Loobutud;
            // A shown row is restored through the dataset, a hidden one by its id.
            if (shown)
                restoreShown(akt);
            else
                akt.TaastaRida(reaId, true);
            return InvLisaTulemus::Taastatud;
        }
        const QString olemas = _("Artikkel '") + rowName + _("' on juba olemas!");
        // Without a mandatory batch a second row of the item is not added.
        if (!art.PARTII_KOHUSTUSLIK) {
            getUserDialogs().Info(olemas, caption);
            return InvLisaTulemus::Olemas;
        }
        if (!getUserDialogs().askYesNo(olemas + _("\r\n\r\nKas soovite lisada täiendava partii?"), caption))
            return InvLisaTulemus::Loobutud;
        return insertRow(akt, kood, true, lisaPartii);
    }
    // The first row of an item is inserted without calling lisaPartii; only further batch rows ask
    // for it.
    return insertRow(akt, kood, false, lisaPartii);
}

} // namespace zq::stocktaking
