// The payroll documents' settings: the transaction types of calculation
// cards, payroll orders and vacation-pay provisions, and the names of their
// PDF files.

#include "payroll/calc/palgadokseaded.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/file_names.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll::dokseaded {

using zq::util::_;

// Only the reference is kept, so the main data module must outlive this object.
TPalgaDokSeaded::TPalgaDokSeaded(zq::ledger::TdmZQMainData& dmZQMainData)
    : m_dm(dmZQMainData) {}

bool TPalgaDokSeaded::GetDokTehLiik(int dokLiik, QString& value, bool naitaTeadet) {
    const char* name = nullptr;
    // A number outside the enum is a valid cast here because its underlying type is fixed as int.
    // It lands in default, which answers false with no warning, even when one was asked for, and
    // leaves value untouched.
    switch (TDokLiik(dokLiik)) {
    case TDokLiik::PalgaAk:
        name = "PALGA_AK_TEH_LIIK";
        break;
    case TDokLiik::PalgaOrder:
        name = "PALGAORD_TEH_LIIK";
        break;
    case TDokLiik::PuhkTasuEraldis:
        name = "PUHK_TASU_ERALD_TEH_LIIK";
        break;
    default:
        return false;
    }
    const QString param = QString::fromLatin1(name);
    // Blanks count as not set, but value is handed back as read, untrimmed. Callers should rely on
    // the returned bool, not on value being empty.
    const bool found = MainData().settings().GetSetupParamStr(param, value) && !value.trimmed().isEmpty();
    if (!found && naitaTeadet)
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Parameeter '%1' väärtustamata!").arg(param), QString());
    return found;
}

bool TPalgaDokSeaded::GetPalgaAkTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PalgaAk), value, naitaTeadet);
}

bool TPalgaDokSeaded::GetPalgaOrderTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PalgaOrder), value, naitaTeadet);
}

bool TPalgaDokSeaded::GetPuhkTasuEraldTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PuhkTasuEraldis), value, naitaTeadet);
}

namespace {

// Turns a code such as " ABC " into "Abc". The emptiness check guards the access to the first
// character.
QString firmaSona(const QString& firKood) {
    QString w = firKood.trimmed().toLower();
    if (!w.isEmpty())
        w[0] = w[0].toUpper();
    return w;
}

// Joins the prefix, company, person, date and number. Company ABC, a period ending 2024-03-31 and
// card 17 give "Tasuarvestuskaart-Abc-", the person's name, then "-202403-nr-17".
QString dokumendiFailiNimi(const QString& eesliide, const QString& firKood, const zq::db::DataSet& ds,
                           const char* kuupVali, const QString& kuupVorming, const char* nrVali) {
    QString nimi = eesliide + firmaSona(firKood) + u'-' +
                   ds.fieldByName(QStringLiteral("ISIK_KOGUNIMI")).asString().trimmed() + u'-' +
                   ds.fieldByName(QString::fromLatin1(kuupVali)).asDate().toString(kuupVorming) +
                   QStringLiteral("-nr-") +
                   QString::number(ds.fieldByName(QString::fromLatin1(nrVali)).asInteger());
    // Applied to the finished name in place, since the person's name and the company code may hold
    // characters a file name cannot.
    zq::util::MakeValidFileName(nimi, zq::util::FileNameChars::PunctuationAndBlanks, true);
    return nimi;
}

} // namespace

// The extension argument is ignored, so the caller adds it. The date is cut to year and month, and
// the card number tells apart one person's cards of the same month.
void TPalgaDokSeaded::GetPalgaAkFailiNimi(const zq::db::DataSet& ds, const QString&, QString& nimi) {
    nimi = dokumendiFailiNimi(QStringLiteral("Tasuarvestuskaart-"), MainData().GetFirKood(), ds, "P_PER_LOPP",
                              QStringLiteral("yyyyMM"), "PALGA_AK_NR");
}

// Uses the full document date, so an order of 2024-03-05 carries 20240305 where a card would carry
// only 202403.
void TPalgaDokSeaded::GetPalgaOrderFailiNimi(const zq::db::DataSet& ds, const QString&, QString& nimi) {
    nimi = dokumendiFailiNimi(QStringLiteral("Tasumakseorder-"), MainData().GetFirKood(), ds, "DOK_KUUP",
                              QStringLiteral("yyyyMMdd"), "PALGAORDERI_NR");
}

} // namespace zq::payroll::dokseaded
