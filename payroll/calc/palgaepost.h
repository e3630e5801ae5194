#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::net {
struct SmtpOptions;
struct SmtpLogin;
} // namespace zq::net

namespace zq::payroll::epost {

// The mailing of payroll documents through the logged-in user's own SMTP
// server: the user's address and server from the user's settings, the check
// before a run, and one mail with its attachment. The password a server asks
// for is kept here for the program run, never stored or shown.
//
// Made by the program with the company open, beside the payroll module; a
// test makes its own over the demo company.
class TPalgaEpost {
public:
    explicit TPalgaEpost(zq::ledger::TdmZQMainData& dmZQMainData);
    ~TPalgaEpost();
    TPalgaEpost(const TPalgaEpost&) = delete;
    TPalgaEpost& operator=(const TPalgaEpost&) = delete;

    // Whether the user's server and address are set; the reason in teade,
    // and shown when asked.
    bool KontrolliKasutajaSmtp(QString* teade, bool naita);
    // Sends one e-mail through the user's SMTP server; raises on failure
    // with the server's reply.
    void SaadaEpostiga(const QString& aadress, const QString& nimi, bool html, const QString& sisu,
                       const QString& teema, const QByteArray* manus, const QString& manuseFail,
                       const QString& manuseNimi);
    QString GetKasutajaEpost(QString* saatjaNimi = nullptr) const;
    QString GetKasutajaSmtpServer() const;
    bool GetKasutajaSmtpAuth() const;
    static bool GetSaatjaleKoopia() { return false; }
    // What the SMTP client is given beyond the user's settings (time-outs,
    // trusted certificates, whether a login without TLS is allowed).
    zq::net::SmtpOptions& SmtpLisaSeaded() { return *m_smtpLisaSeaded; }

private:
    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::ledger::TdmZQMainData& m_dm;
    std::unique_ptr<zq::net::SmtpOptions> m_smtpLisaSeaded;
    std::unique_ptr<zq::net::SmtpLogin> m_smtpLogin;
};

} // namespace zq::payroll::epost
