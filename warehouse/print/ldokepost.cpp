#include "warehouse/print/ldokepost.h"

#include "core/db/dataset.h"
#include "core/maindata/maindata.h"
#include "core/net/smtp.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::printdata {

using zq::util::_;

TLDokEpost::TLDokEpost(zq::maindata::TdmMainData& mainData, zq::net::SmtpLogin& login,
                       const zq::net::SmtpOptions& options)
    : m_main(mainData)
    , m_login(login)
    , m_options(std::make_unique<zq::net::SmtpOptions>(options)) {}

TLDokEpost::~TLDokEpost() = default;

QString TLDokEpost::GetArveSaatja(QString* nimi) const {
    QString aadress = m_main.GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_E_MAIL")).trimmed();
    if (aadress.isEmpty()) {
        const auto& k = m_main.Kasutaja();
        aadress = k.E_POST.trimmed();
        if (nimi && !aadress.isEmpty())
            *nimi = QString(k.EESNIMI.trimmed() + u' ' + k.PERENIMI.trimmed()).trimmed();
        return aadress;
    }
    if (nimi) {
        *nimi = m_main.GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_NIMI"));
        if (nimi->isEmpty()) {
            const auto& f = m_main.Firma();
            const QString prefiks = f.PREFIKS.trimmed();
            const QString omvorm = f.OMVORM.trimmed();
            *nimi = (prefiks.isEmpty() ? QString() : prefiks + u' ') + f.NIMI +
                    (omvorm.isEmpty() ? QString() : u' ' + omvorm);
        }
    }
    return aadress;
}

bool TLDokEpost::KoopiaSaatjale() const {
    return m_main.GetSetupParamInt(QStringLiteral("ARVED_E_POSTIGA_KOOPIA_SAATJALE"), 1) > 0;
}

QString TLDokEpost::GetKasutajaSmtpServer() const {
    return m_main.Kasutaja().SMTP_SERVER.trimmed();
}

bool TLDokEpost::KontrolliKasutajaSmtp(QString* teade, bool naita) const {
    QString t;
    if (GetKasutajaSmtpServer().isEmpty())
        t = _("Kasutaja: SMTP-serveri nimi puudu !");
    else if (GetArveSaatja().isEmpty())
        t = _("Kasutaja e-posti aadress puudu !");
    else
        return true;
    if (teade)
        *teade = t;
    if (naita)
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, t, QString());
    return false;
}

void TLDokEpost::SaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                                   const zq::db::DataSet& dok, const QString& manuseNimi) {
    zq::net::SmtpMessage m;
    m.fromAddress = GetArveSaatja(&m.fromName);
    m.toAddresses = aadressid;
    m.toName = nimi;
    m.bccSender = KoopiaSaatjale();
    QString dokument = dok.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed();
    if (dokument.isEmpty())
        dokument = dok.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    const QString nr = dok.value(QStringLiteral("DOK_NR")).toString().trimmed();
    m.subject = QString(dokument + u' ' + nr).trimmed();
    m.body = _("Lugupeetud klient,\r\n\r\nmanuses on %1 nr %2.\r\n\r\nLugupidamisega\r\n%3")
                 .arg(dokument, nr, m.fromName.isEmpty() ? m.fromAddress : m.fromName);
    m.attachments.push_back({path, {}, manuseNimi});
    const auto& k = m_main.Kasutaja();
    zq::net::SmtpSaadaKiri(GetKasutajaSmtpServer(), k.SMTP_AUTH, k.SmtpPassword, m, m_login, *m_options);
}

} // namespace zq::printdata
