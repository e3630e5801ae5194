// A currency rate the rate table lacks, asked from the user, checked by the
// central database and stored there for everyone.

#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"

using zq::util::_;

namespace zq::posting {

namespace {

// A number as the user typed it, without the zeros a scale adds.
QString numberText(const zq::Decimal& value) {
    // Zeros are cut only behind a separator, so "100" keeps its zeros, while "15,6460" becomes
    // "15,646" and "1,000" loses the separator too and becomes "1".
    QString text = value.toString(zq::util::getFormatSettings().decimalSeparator);
    const QChar sep = zq::util::getFormatSettings().decimalSeparator;
    if (text.contains(sep)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(sep))
            text.chop(1);
    }
    return text;
}

// AskKurss compares with <=, so this day itself still counts as inside the period and 2011-01-01
// is the first day outside it.
const QDate kEekLopp(2010, 12, 31);

} // namespace

// true: store the rate; false: ask again.
bool TdmKanneDesktop::confirmKurss(const QDate& kursiKuupaev, const QString& valKood, const zq::Decimal& k,
                                   const zq::Decimal& j) {
    auto& dialogs = zq::util::getUserDialogs();
    // The test of j comes first so that a zero or negative divisor never reaches the division; it
    // gets the same -1 as a rate the check refuses. The rate checked is k/j rounded to 8 decimals:
    // 1 and 3 give 0.33333333.
    const int onOk = j > zq::Decimal()
                         ? dmZQMainData().currency().KontrolliKurssi(
                               zq::Decimal::fromDouble(k.toDouble() / j.toDouble(), 8), kursiKuupaev, valKood)
                         : -1;
    if (onOk == -1) {
        dialogs.Error(_("Kurss on vale, palun sisesta uuesti"), _("Viga"));
        return false;
    }
    // 0 marks a doubtful rate, which the user may still accept; results other than -1 and 0 pass
    // without a question.
    if (onOk == 0)
        return dialogs.askYesNo(_("Kurss on imelik, kas oled kindel selle õigsuses") + QLatin1Char('\n') +
                                    _("Kurss:") + QLatin1Char(' ') + numberText(k) + QLatin1Char('/') +
                                    numberText(j),
                                _("Viga"));
    return true;
}

// Returns -1 when there is no dialog to show, the user cancels, or an EZQError stops the work.
double TdmKanneDesktop::AskKurss(int, const QString& fromVal, const QString& toVal, const QDate& date) {
    if (!PaevaKurssDialog)
        return -1;
    zq::ledger::TdmZQMainData& dm = dmZQMainData();
    const QDate kuupaev = GetDateOrToday(date);
    // The currency asked is the one that is not the base currency.
    const QString from = fromVal.trimmed().toUpper();
    // With EUR as base, "usd " to "EUR" and "EUR" to "usd" both ask for "USD"; an empty fromVal
    // also falls back to toVal.
    const QString valKood = from.isEmpty() || from == GetPohiVal(kuupaev) ? toVal.trimmed().toUpper() : from;
    const QDate kursiKuupaev = dm.currency().GetKursiKuupaev(kuupaev, valKood);
    std::unique_ptr<TPaevaKurssDialog> dialog = PaevaKurssDialog();
    dialog->SetKuupaev(kursiKuupaev);
    // The base currency is taken for the rate's own date, which may differ from the date asked
    // for.
    dialog->SetPohiVal(GetPohiVal(kursiKuupaev), kursiKuupaev <= kEekLopp);
    dialog->SetValKood(valKood);
    while (dialog->Execute()) {
        try {
            const zq::Decimal k = dialog->KurssK();
            const zq::Decimal j = dialog->KurssJ();
            // A refused rate goes back to the same dialog object, not to a new one.
            if (!confirmKurss(kursiKuupaev, valKood, k, j))
                continue;
            dm.currency().SalvestaKurss(k, j, kursiKuupaev, valKood);
            // The stored rate is looked up again with the caller's own currencies and date, since
            // k/j describes valKood and not necessarily the direction from fromVal to toVal.
            return dm.GetValuutaKurss(dm.GetFirKood(), fromVal, toVal, date).toDouble();
        } catch (const zq::util::EZQError&) {
            zq::util::getUserDialogs().Error(_("Kursi salvestamine ebaõnnestus"), _("Viga"));
            return -1;
        }
    }
    return -1;
}

} // namespace zq::posting
