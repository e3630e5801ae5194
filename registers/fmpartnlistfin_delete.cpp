/*
 * Removes the sub-account row under the cursor, and its partner if it has one, optionally moving
 * what hung on them to a chosen replacement. Control runs through a chain of gates: the user's
 * right, a row with a number, the replacement dialog, a check against replacing a row by itself,
 * and a last question. Each gate that fails returns 0 before anything is written. The choices are
 * then gathered in one TAllkontoReplacement and handed to replaceRow, and the list is queried
 * again when that succeeds.
 */
#include "core/db/field.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmallkontokustutamine.h"
#include "registers/fmpartnlistfin.h"
#include "registers/partner_allkonto.h"
#include "ui/lookup/otsija.h"

using namespace zq::util;

namespace zq::registers {

namespace {

QString rowText(int nr, const QString& nimi) {
    return QString::number(nr) + QLatin1Char(' ') + nimi;
}

} // namespace

// The database procedures remove the partner (ASENDA_PARTNER_LADU) and the
// sub-account (KUSTUTA_ALLKONTO) with their replacements; the list deletes
// no row itself. The sub-account steps run them in the list's transaction
// and keep (or undo) them at once.
int TfmPartnListFin::deleteAllkontoRow() {
    zq::lookup::TdmOtsija& otsija = broker();
    zq::ledger::TdmZQMainData& dm = otsija.MainData();
    UserDialogs& ui = getUserDialogs();
    if (!dm.Kasutaja().FULL_ACC) {
        ui.Error(_("Allkontot ei saa kustutada: kasutajaõigused puuduvad!"), _("Viga"));
        return 0;
    }
    zq::db::DataSet* ds = GetDataSet();
    const zq::db::Field& nrField = ds->fieldByName(QStringLiteral("ALLKONTO_NR"));
    // A null number is read as 0, so the one test below stops both.
    const int d = nrField.isNull() ? 0 : nrField.asInteger();
    if (d == 0) {
        ui.Error(_("Allkonto number määramata!"), _("Viga"));
        return 0;
    }
    const zq::db::Field& idField = ds->fieldByName(QStringLiteral("PART_ID"));
    // Here 0 is a legal value: it means a sub-account row that no partner is linked to.
    const int p = idField.isNull() ? 0 : idField.asInteger();
    const QString nimi = ds->fieldByName(QStringLiteral("FULL_NAME")).asString().trimmed();
    zq::db::Transaction& tr = *GetTransaction();
    const QString konto = partnerKonto();
    TfmAllkontoKustutamine dialog(Services(), nullptr, this, konto, dm.GetKontoNimi(konto, tr), true);
    dialog.bindDeleted(DataSource1, QStringLiteral("ALLKONTO_NR"), QStringLiteral("FULL_NAME"));
    dialog.UseBroker(otsija);
    if (dialog.exec() != QDialog::Accepted)
        return 0;

    const int g = dialog.AsendavAllkontoNr;
    const int q = dialog.AsendavPartId;
    // The same sub-account may be chosen only when the partner changes. With d = 7, g = 7, p = 12
    // and q = 15 the deletion goes on, since partner 12 gives way to 15; with p = 0 or q = 12
    // nothing would be replaced and it is refused.
    if (d == g && (p == 0 || p == q)) {
        ui.Error(_("Allkontot ei saa iseendaga asendada!"), _("Viga"));
        return 0;
    }
    TAllkontoReplacement row;
    row.kontoNr = konto;
    row.allkontoNr = d;
    row.partId = p;
    row.asendavAllkontoNr = g;
    row.asendavPartId = q;
    row.asendavAllkontoNimi = dialog.AsendavAllkontoNimi;
    row.asendavLepingId = dialog.AsendavLepingId;
    QString question = _("Kustutame partneri tüüpi allkonto:") + QStringLiteral(" \n") + rowText(d, nimi);
    if (row.replacing()) {
        question += QStringLiteral("\n ") + _("ja asendame allkontoga:") + QStringLiteral(" \n") +
                    rowText(g, dialog.AsendavAllkontoNimi);
        if (dialog.AsendavLepingId > 0)
            question += QStringLiteral("\n ") +
                        _("ja seome kõrvaldatava allkonto ilma lepinguta liikumised lepinguga:") +
                        QLatin1Char('\n') + rowText(dialog.AsendavLepingId, dialog.AsendavLepinguNimi);
    }
    question += QStringLiteral("\n\n") + _("Kas Sa ei sooviks tegevusest loobuda ?");
    // The question asks whether the user would rather give up, so yes is the answer that cancels
    // and no is the one that deletes.
    if (ui.askYesNo(question, QStringLiteral("Hoiatus")))
        return 0;

    TMyHourGlass cursor;
    // On false the list is not queried again and the caller gets 0, the same as for a cancelled
    // dialog.
    if (!allkontoSteps().replaceRow(m_partners, row))
        return 0;
    RunQuery(false);
    return 1;
}

} // namespace zq::registers
