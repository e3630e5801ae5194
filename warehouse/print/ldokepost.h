#pragma once

#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::net {
struct SmtpLogin;
struct SmtpOptions;
} // namespace zq::net

namespace zq::printdata {

// A stock document's PDF sent straight through the signed-in user's SMTP
// server (no mail program): the sender is the company's invoice sender of
// the setup parameters or else the user, the blind copy to the sender is
// the company's choice. A password typed at the prompt is kept in the
// login given for the program run, never stored or logged.
class TLDokEpost {
public:
    TLDokEpost(zq::maindata::TdmMainData& mainData, zq::net::SmtpLogin& login,
               const zq::net::SmtpOptions& options);
    ~TLDokEpost();

    // The sender address (empty when there is none) and, when asked, name.
    QString GetArveSaatja(QString* nimi = nullptr) const;
    bool KoopiaSaatjale() const;
    QString GetKasutajaSmtpServer() const;
    // Whether sending can be tried; the cause in teade and, with naita,
    // shown to the user.
    bool KontrolliKasutajaSmtp(QString* teade, bool naita) const;
    // Sends the PDF at path to the addresses (a comma-separated list or one
    // address with its recipient's name) under the attachment name; the
    // subject and text name the document of the row (DOK_TEG_NIMI or the
    // type, DOK_NR). Raises the server's refusal, the connection's failure
    // or a cancelled password prompt.
    void SaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                           const zq::db::DataSet& dok, const QString& manuseNimi);

private:
    QString SaatjaVali() const;

    zq::maindata::TdmMainData& m_main;
    zq::net::SmtpLogin& m_login;
    std::unique_ptr<zq::net::SmtpOptions> m_options;
};

} // namespace zq::printdata
