// The payroll documents' mail through the user's own SMTP server.

#include "payroll/calc/palgaepost.h"

#include "core/net/kasutajasmtp.h"
#include "core/net/smtp.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll::epost {

using zq::util::_;

// The main data module is held by reference, so it must outlive this object. The options and the
// login are made once here, so what a caller sets through SmtpLisaSeaded holds for the later mails
// of the same object.
TPalgaEpost::TPalgaEpost(zq::ledger::TdmZQMainData& dmZQMainData)
    : m_dm(dmZQMainData)
    , m_smtpLisaSeaded(std::make_unique<zq::net::SmtpOptions>())
    , m_smtpLogin(std::make_unique<zq::net::SmtpLogin>()) {}

// Defined here and not in the header, where SmtpOptions and SmtpLogin are only declared:
// unique_ptr needs the complete types to delete them.
TPalgaEpost::~TPalgaEpost() = default;

QString TPalgaEpost::GetKasutajaSmtpServer() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja()).server;
}

bool TPalgaEpost::GetKasutajaSmtpAuth() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja()).needsLogin;
}

QString TPalgaEpost::GetKasutajaEpost(QString* saatjaNimi) const {
    const zq::net::TKasutajaSmtp s = zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja());
    // The name is written only when an address is set; otherwise the caller's text stays as it
    // was, so test the returned address before using the name.
    if (saatjaNimi && !s.address.isEmpty())
        *saatjaNimi = s.senderName;
    return s.address;
}

bool TPalgaEpost::KontrolliKasutajaSmtp(QString* teade, bool naita) {
    const zq::net::TKasutajaSmtp s = zq::net::TKasutajaSmtp::fromKasutaja(MainData().Kasutaja());
    return zq::net::KontrolliKasutajaSmtp(s.server, s.address, teade, naita);
}

// The password is asked for when the server needs a login and kept in
// memory for the program run, never stored or shown.
void TPalgaEpost::SaadaEpostiga(const QString& aadress, const QString& nimi, bool html, const QString& sisu,
                                const QString& teema, const QByteArray* manus, const QString& manuseFail,
                                const QString& manuseNimi) {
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
    // Bytes in memory win over a file name when both are given, even if the bytes are empty; with
    // neither, the mail goes without an attachment.
    if (manus)
        m.attachments.push_back({{}, *manus, manuseNimi});
    else if (!manuseFail.isEmpty())
        m.attachments.push_back({manuseFail, {}, manuseNimi});
    // The same login object goes along with each mail; a fresh one per call would lose the
    // password between two mails of a run.
    zq::net::SmtpSaadaKiri(GetKasutajaSmtpServer(), GetKasutajaSmtpAuth(), QString(), m, *m_smtpLogin,
                           *m_smtpLisaSeaded);
}

} // namespace zq::payroll::epost
