// The actions of the price-list registers: the copy of a head with its
// questions and the setting of its replacement. The windows only start them.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/pricelists/hinnakirjad.h"

#include <cmath>

using namespace zq::util;

namespace zq::ledger::pricelists {

// The left join keeps heads without a replacement in the list, with a null ASENDUS_HK_NIMI.
// HK_PAIS is joined to itself, so a condition or order added by a window must name its columns
// through P: a bare NIMI would be ambiguous between the head and its replacement.
QString TdmHinnakirjad::HKPaisListSelect() {
    return QStringLiteral(
        "SELECT P.HK_ID, P.NIMI, P.VAL_KOOD, P.ARVUTATUD, P.KASUTA_VAIKIMISI, P.VAIKIMISI_SOODUS, "
        "P.HK_KASUTUSEL_ALATES, P.HK_KASUTUSEL_KUNI, P.ASENDUS_HK_ID, P.ASENDUS_HK_ALATES, "
        "P.ART_AVALIK_FILT, "
        "P.BAASHIND_ALLIKAS, P.FIX_HIND, P.YMARDA, P.SHOW_COMPUTED_DISCOUNT, A.NIMI AS ASENDUS_HK_NIMI "
        "FROM HK_PAIS P LEFT JOIN HK_PAIS A ON A.HK_ID = P.ASENDUS_HK_ID");
}

bool TdmHinnakirjad::KopeeriHinnakiri() {
    zq::db::QueryDataSet& pais = *m_quHKPais;
    if (!pais.isActive() || pais.isEmpty())
        return false;
    const int hkId = pais.value(QStringLiteral("HK_ID")).toInt();
    const QString title = pais.value(QStringLiteral("NIMI")).toString().trimmed() + _(" koopia");
    // The count decides whether anything is asked. With 0 manual prices both dialogs are skipped
    // and the copy runs with copyManual false and the coefficient at 1.
    const int manual = CountKasitsiHinnad(hkId);
    bool copyManual = false;
    double koef = 1.0;
    if (manual > 0) {
        DialogQuestion q;
        q.buttons = DialogButtons::YesNoCancel;
        q.caption = title;
        q.defaultAnswer = DialogAnswer::Cancel;
        q.text = _("Kas kopeerime käsitsi määratud hinnad?") + QStringLiteral("\n") +
                 _("Kokku on hinnakirjas %1 sellist artiklit.").arg(manual);
        const DialogAnswer answer = getUserDialogs().Ask(q);
        if (answer == DialogAnswer::Cancel)
            return false;
        copyManual = answer == DialogAnswer::Yes;
        if (copyManual) {
            // Asked again until the coefficient is above 0; a text that is
            // no number stops the copy with the reader's error.
            QString text = QStringLiteral("1");
            // The text lives outside the loop, so each new question gets the last entry passed in
            // again. For example 0 or -2 evaluates to no more than 0 and asks once more, while 1.1
            // ends the loop.
            for (;;) {
                if (!MyInputQuery(title, _("Käsitsi määratud hinnad korrutada koefitsiendiga"), text))
                    return false;
                koef = EvalNumberText(NormalizeNumberText(text));
                if (koef > 0)
                    break;
            }
        }
    }
    {
        // The inner braces end the hourglass before the closing message is shown.
        TMyHourGlass wait;
        if (!CopyHinnakiri(copyManual, koef))
            return false;
    }
    QString message = _("Hinnakirja kirjeldus on kopeeritud.") + QStringLiteral("\n") +
                      (copyManual ? _("Arvutuslikke ridu") : _("Ridu")) +
                      _(" ei kopeeritud, need tuleb lasta arvutada.");
    // The reminder to check prices appears only when they were really multiplied: 1.1 differs from
    // 1 by 0.1 and adds the line, while the small tolerance lets an evaluated 1 pass as unchanged.
    if (copyManual && std::abs(koef - 1.0) > 1e-12)
        message += QStringLiteral("\r\n") + _("Kontrollige kas käsitsi kirjututatud hinnad said õiged!");
    getUserDialogs().Info(message);
    return true;
}

bool TdmHinnakirjad::MaaraAsendusHinnakiri(const std::function<bool(bool& asendaPartnerid)>& asenda) {
    zq::db::QueryDataSet& pais = *m_quHKPais;
    if (!pais.isActive() || pais.isEmpty())
        return false;
    zq::db::Transaction& tr = trBaasAndmed();
    // Pending edits are posted and committed first, so the rollback further down takes back only
    // what this action did. The discount check after it stands outside the try block, so a refusal
    // there rolls nothing back.
    if (pais.isEditing())
        pais.post();
    if (tr.isActive())
        tr.commitRetaining();
    if (pais.value(QStringLiteral("VAIKIMISI_SOODUS")).toInt() == 1)
        throw EZQError(_("Soodustuste hinnakirjale ei saa asendust määrata"));
    const int hkId = pais.value(QStringLiteral("HK_ID")).toInt();
    try {
        bool partnerid = true;
        if (!asenda(partnerid)) {
            pais.cancel();
            return false;
        }
        const QVariant asendus = pais.value(QStringLiteral("ASENDUS_HK_ID"));
        // Null and 0 both mean that no replacement is set, so there is no list to look up.
        if (!asendus.isNull() && asendus.toInt() != 0) {
            const QVariant soodus = zq::db::selectValue(
                tr, QStringLiteral("SELECT VAIKIMISI_SOODUS FROM HK_PAIS WHERE HK_ID = :ID"),
                {{QStringLiteral("ID"), asendus.toInt()}});
            if (soodus.toInt() == 1)
                throw EZQError(_("Hinnakirja ei saa soodustuste hinnakirjaga asendada"));
        }
        // Saving runs the head rules (no list replaces itself, a start
        // date is needed).
        if (pais.isEditing())
            pais.post();
        // This comes after the post because the move goes by the replacement saved in the head.
        // Without the move, the commit below is what makes the saved head permanent.
        if (partnerid)
            ApplyHinnakirjaAsendus();
        if (tr.isActive())
            tr.commitRetaining();
        return true;
    } catch (...) {
        // The order matters: the open edit is dropped, the transaction rolled back and the heads
        // read again, and only then is the cursor put back by the id remembered before the try
        // block.
        if (pais.isEditing())
            pais.cancel();
        if (tr.isActive())
            tr.rollbackRetaining();
        ReopenDataSet(pais);
        pais.locate(QStringLiteral("HK_ID"), hkId);
        throw;
    }
}

} // namespace zq::ledger::pricelists
