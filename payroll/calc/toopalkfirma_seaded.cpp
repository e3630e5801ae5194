// Small services of the payroll module that several windows share: the
// transaction types of payroll documents, the days that are no vacation
// days, the corrections text, the PDF file names and the e-mail.

#include "payroll/calc/toopalkfirma.h"

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/net/kasutajasmtp.h"
#include "core/net/smtp.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll {

using zq::util::_;

bool TdmTooPalkFirma::GetDokTehLiik(int dokLiik, QString& value, bool naitaTeadet) {
    const char* name = nullptr;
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
    const bool found = MainData().GetSetupParamStr(param, value) && !value.trimmed().isEmpty();
    if (!found && naitaTeadet)
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Parameeter '%1' väärtustamata!").arg(param), QString());
    return found;
}

bool TdmTooPalkFirma::GetPalgaAkTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PalgaAk), value, naitaTeadet);
}

bool TdmTooPalkFirma::GetPalgaOrderTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PalgaOrder), value, naitaTeadet);
}

bool TdmTooPalkFirma::GetPuhkTasuEraldTehLiik(QString& value, bool naitaTeadet) {
    return GetDokTehLiik(int(TDokLiik::PuhkTasuEraldis), value, naitaTeadet);
}

int TdmTooPalkFirma::LoePuhkuseValisedPaevad(const QDate& algus, const QDate& lopp) {
    if (!algus.isValid() || !lopp.isValid() || lopp < algus)
        return 0;
    if (JurKood() != 1)
        return MainData().getPyhaPaevadeArv(lopp, algus);
    QList<QDate> pyhad;
    MainData().GetPyhadPerioodis(pyhad, lopp, algus);
    int n = 0;
    for (QDate d = algus; d <= lopp; d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Sunday || pyhad.contains(d))
            ++n;
    return n;
}

namespace {

// Days as the user reads them: the fraction only when there is one.
QString paevadTekstina(const QVariant& v) {
    QString t = v.canConvert<zq::Decimal>() ? v.value<zq::Decimal>().toString() : v.toString();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

} // namespace

void TdmTooPalkFirma::GetVtpKorrTekst(int iKId, QString& tekst, const QDate& algus, const QDate& lopp) {
    zq::db::Transaction& tr = GetTransaction();
    if (!tr.isActive())
        tr.start();
    QString sql =
        QStringLiteral("SELECT VTP_KORR_KUUP, VTP_KORR_PAEVI, VTP_KORR_ALUS, VTP_KORR_KOMMENT, PALGA_AK_NR "
                       "FROM VTP_KORR WHERE I_K_ID = :I_K_ID AND VTP_KORR_PAEVI <> 0");
    const QString range = zq::util::DateRangeToSql(QStringLiteral("VTP_KORR_KUUP"), algus, lopp);
    if (!range.isEmpty())
        sql += QStringLiteral(" AND ") + range;
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("I_K_ID"), iKId);
    q.open();
    tekst.clear();
    while (q.next()) {
        tekst += QStringLiteral("\r\n* ") + q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")) +
                 QStringLiteral(", ") + _("%1 päeva").arg(paevadTekstina(q.value(1))) + QStringLiteral(", ") +
                 q.value(2).toString() + QStringLiteral(", ") + q.value(3).toString();
        if (q.value(4).toInt() > 0)
            tekst += QStringLiteral(", ") + _("palgaarvestuskaart nr %1").arg(q.value(4).toInt());
    }
}

namespace {

QString firmaSona(const QString& firKood) {
    QString w = firKood.trimmed().toLower();
    if (!w.isEmpty())
        w[0] = w[0].toUpper();
    return w;
}

QString dokumendiFailiNimi(const QString& eesliide, const QString& firKood, const zq::db::DataSet& ds,
                           const char* kuupVali, const QString& kuupVorming, const char* nrVali) {
    QString nimi = eesliide + firmaSona(firKood) + u'-' +
                   ds.fieldByName(QStringLiteral("ISIK_KOGUNIMI")).asString().trimmed() + u'-' +
                   ds.fieldByName(QString::fromLatin1(kuupVali)).asDate().toString(kuupVorming) +
                   QStringLiteral("-nr-") +
                   QString::number(ds.fieldByName(QString::fromLatin1(nrVali)).asInteger());
    zq::util::MakeValidFileName(nimi, zq::util::FileNameChars::PunctuationAndBlanks, true);
    return nimi;
}

} // namespace

void TdmTooPalkFirma::GetPalgaAkFailiNimi(const zq::db::DataSet& ds, const QString&, QString& nimi) {
    nimi = dokumendiFailiNimi(QStringLiteral("Tasuarvestuskaart-"), MainData().GetFirKood(), ds, "P_PER_LOPP",
                              QStringLiteral("yyyyMM"), "PALGA_AK_NR");
}

void TdmTooPalkFirma::GetPalgaOrderFailiNimi(const zq::db::DataSet& ds, const QString&, QString& nimi) {
    nimi = dokumendiFailiNimi(QStringLiteral("Tasumakseorder-"), MainData().GetFirKood(), ds, "DOK_KUUP",
                              QStringLiteral("yyyyMMdd"), "PALGAORDERI_NR");
}

QString TdmTooPalkFirma::GetKasutajaSmtpServer() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja()).server;
}

bool TdmTooPalkFirma::GetKasutajaSmtpAuth() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja()).needsLogin;
}

QString TdmTooPalkFirma::GetKasutajaEpost(QString* saatjaNimi) const {
    const zq::net::TKasutajaSmtp s = zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja());
    if (saatjaNimi && !s.address.isEmpty())
        *saatjaNimi = s.senderName;
    return s.address;
}

bool TdmTooPalkFirma::KontrolliKasutajaSmtp(QString* teade, bool naita) {
    const zq::net::TKasutajaSmtp s = zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja());
    return zq::net::KontrolliKasutajaSmtp(s.server, s.address, teade, naita);
}

// The password is asked for when the server needs a login and kept in
// memory for the program run, never stored or shown.
void TdmTooPalkFirma::SaadaEpostiga(const QString& aadress, const QString& nimi, bool html,
                                    const QString& sisu, const QString& teema, const QByteArray* manus,
                                    const QString& manuseFail, const QString& manuseNimi) {
    zq::net::SmtpMessage m;
    m.fromAddress = GetKasutajaEpost(&m.fromName);
    m.fromField = zq::net::kasutajaEpostVali();
    m.toAddresses = aadress;
    m.toField = _("Töötaja e-post");
    m.toName = nimi;
    m.html = html;
    m.body = sisu;
    m.subject = teema;
    m.bccSender = GetSaatjaleKoopia();
    if (manus)
        m.attachments.push_back({{}, *manus, manuseNimi});
    else if (!manuseFail.isEmpty())
        m.attachments.push_back({manuseFail, {}, manuseNimi});
    zq::net::SmtpSaadaKiri(GetKasutajaSmtpServer(), GetKasutajaSmtpAuth(), QString(), m, *m_smtpLogin,
                           *m_smtpLisaSeaded);
}

} // namespace zq::payroll
