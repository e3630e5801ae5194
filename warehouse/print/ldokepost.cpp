/*
 * Builds one mail around a document's PDF and hands it to the SMTP layer. The sender is worked out
 * anew on each call, from the setup parameters first and the signed-in user second, so the check
 * and the sending agree as long as neither source changes between them. Server, login need and
 * saved password come from the user in either case, even when the company's address is the sender.
 */
#include "warehouse/print/ldokepost.h"

#include "core/db/dataset.h"
#include "core/maindata/maindata.h"
#include "core/net/kasutajasmtp.h"
#include "core/net/smtp.h"
#include "core/util/translation.h"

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
        // The name must come from the same source as the address; when the user has no address
        // either, nimi stays as the caller left it.
        const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja());
        if (nimi && !k.address.isEmpty())
            *nimi = k.senderName;
        return k.address;
    }
    if (nimi) {
        *nimi = m_main.GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_NIMI"));
        // With no sender name set, the company's own is put together, blank parts adding no space:
        // PREFIKS "AS", NIMI "Tamm" and an empty OMVORM give "AS Tamm".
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
    return zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja()).server;
}

// The sender comes from the company's setting when it is set, else from the
// user: a refused address is reported under the one the user must mend.
QString TLDokEpost::SaatjaVali() const {
    // The same trimmed test as in GetArveSaatja; if the two differed, a refused address would be
    // reported under the wrong field.
    if (!m_main.GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_E_MAIL")).trimmed().isEmpty())
        return _("Arvete saatja e-post (ARVED_E_POSTIGA_SAATJA_E_MAIL)");
    return zq::net::kasutajaEpostVali();
}

bool TLDokEpost::KontrolliKasutajaSmtp(QString* teade, bool naita) const {
    return zq::net::KontrolliKasutajaSmtp(GetKasutajaSmtpServer(), GetArveSaatja(), teade, naita,
                                          SaatjaVali());
}

void TLDokEpost::SaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                                   const zq::db::DataSet& dok, const QString& manuseNimi) {
    zq::net::SmtpMessage m;
    // Fills fromName as well, which the closing line of the body needs below.
    m.fromAddress = GetArveSaatja(&m.fromName);
    m.fromField = SaatjaVali();
    m.toAddresses = aadressid;
    m.toField = _("Partneri arve e-post");
    m.toName = nimi;
    m.bccSender = KoopiaSaatjale();
    QString dokument = dok.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed();
    if (dokument.isEmpty())
        dokument = dok.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
    const QString nr = dok.value(QStringLiteral("DOK_NR")).toString().trimmed();
    // The outer trim drops the joining space when a part is empty: "Arve" without a number gives
    // just "Arve".
    m.subject = QString(dokument + u' ' + nr).trimmed();
    // One arg call with three values fills the places in a single pass, so a "%2" inside a
    // document name stays plain text.
    m.body = _("Lugupeetud klient,\r\n\r\nmanuses on %1 nr %2.\r\n\r\nLugupidamisega\r\n%3")
                 .arg(dokument, nr, m.fromName.isEmpty() ? m.fromAddress : m.fromName);
    m.attachments.push_back({path, {}, manuseNimi});
    const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja());
    zq::net::SmtpSaadaKiri(k.server, k.needsLogin, k.savedPassword, m, m_login, *m_options);
}

} // namespace zq::printdata
