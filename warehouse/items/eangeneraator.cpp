/*
 * Lets the user set the base number of the item EAN codes and fill missing barcodes from it. Typed
 * text is checked before the data module receives it, and a bad value leaves by an exception.
 * Generation relies on a base already being stored, where 0 means none.
 */
#include "warehouse/items/eangeneraator.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"

using namespace zq::util;

namespace zq::warehouse {

qint64 ParseEANGeneratorValue(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    const qint64 value = t.toLongLong(&ok);
    if (!ok)
        throw EZQError(_("'%1' ei ole korrektne täisarv").arg(text));
    if (value < 0)
        throw EZQError(_("Negatiivne väärtus ei ole lubatud"));
    // 0 skips the length test, so typing 0 clears the base; an empty text has already failed the
    // conversion.
    if (value > 0 && QString::number(value).size() != 12)
        throw EZQError(_("Kogupikkus peab olema 12 numbrit"));
    return value;
}

bool SeadistaEANGeneraator(ledger::TdmLaduMainData& dm) {
    const qint64 current = dm.GetEANGenerator(false);
    QString answer = current > 0 ? QString::number(current) : QString();
    if (!MyInputQuery(
            _("Artikli EAN-koodi generaator"),
            _("Sisesta kujul <riigi prefiks> <ettevõtte prefiks> <firmasisese loenduri seis> (kokku 12 "
              "numbrit):"),
            answer))
        return false;
    const qint64 value = ParseEANGeneratorValue(answer);
    // Typing 0 while nothing is set also ends here, without a write.
    if (value == current)
        return false;
    dm.SetEANGenerator(value);
    return true;
}

bool GenereeriEANKoodid(ledger::TdmLaduMainData& dm, const QString& caption) {
    if (dm.GetEANGenerator(false) == 0)
        throw EZQError(_("Artikli EAN-koodi generaator seadistamata"));
    // Made before the question, because the text quotes it; declining returns without filling any
    // item.
    const QString first = dm.MakeEANKood(true);
    DialogQuestion q;
    q.buttons = DialogButtons::OkCancel;
    q.defaultAnswer = DialogAnswer::Cancel;
    q.caption = caption;
    q.text = _("Genereerime kõigile ilma joonkoodita artiklitele EAN-koodid?\r\nNB! Tegevust ei saa tagasi "
               "võtta!\r\nEsimene joonkood tuleb '") +
             first + _("'. Kas alustame genereerimist?");
    if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
        return false;
    TCursorScope cursor(CursorShape::SqlWait);
    dm.GenerateMissingEANs();
    return true;
}

} // namespace zq::warehouse
