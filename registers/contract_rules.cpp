/*
 * Gives a contract row a new reference number after checking its partner and any number it already
 * has. The change stays in the dataset's edit buffer, and posting it is left to the caller.
 */
#include "registers/contract_rules.h"

#include "core/db/dataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using zq::util::_;

namespace zq::registers {

bool GenerateLepinguViitenumber(zq::ledger::TdmZQMainData& dm, zq::db::DataSet& contract,
                                const QString& caption) {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const QVariant partner = contract.value(QStringLiteral("PART_ID"));
    // A null partner and a partner id of 0 both count as none.
    if (partner.isNull() || partner.toInt() == 0) {
        dialogs.Warning(_("Määrake enne partner!"), caption);
        return false;
    }
    const QString field = TLepinguVeerud::viiteNr();
    const QString current = contract.value(field).toString();
    if (!current.trimmed().isEmpty() &&
        !dialogs.askYesNo(_("Lepingule on juba viitenumber määratud, kas soovite muuta ?"), caption))
        return false;
    // The main data module tells itself why it gives no number.
    const QString fresh = dm.NewViitenumber();
    // An empty or identical number ends the call before the row enters edit mode, so it stays
    // unmodified.
    if (fresh.isEmpty() || fresh == current)
        return false;
    if (!contract.isEditing())
        contract.edit();
    contract.setValue(field, fresh);
    return true;
}

QString partnerPickRefusedWhileReplacing() {
    return _("Partneri / allkonto asendamise ajal ei saa siin valikut näidata!");
}

} // namespace zq::registers
