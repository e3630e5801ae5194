#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zq::db {
class DataSet;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::net {
struct SmtpLogin;
struct SmtpMessage;
struct SmtpOptions;
} // namespace zq::net
namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::posting::print {

// A stock document's PDF sent straight through the signed-in user's SMTP
// server (no mail program): the sender is the company's invoice sender of
// the setup parameters or else the user, the blind copy to the sender is
// the company's choice, the subject and text come from the document's
// e-mail form in the partner's language. A password typed at the prompt is
// kept in the login given for the program run, never stored or logged.
class TLDokEpost {
public:
    TLDokEpost(zq::ledger::doklog::TdmDokKirjad& dokKirjad, zq::net::SmtpLogin& login,
               const zq::net::SmtpOptions& options);
    ~TLDokEpost();

    // The sender address (empty when there is none) and, when asked, name.
    QString GetArveSaatja(QString* nimi = nullptr) const;
    bool KoopiaSaatjale() const;
    QString GetKasutajaSmtpServer() const;
    bool KasutajaSmtpAuth() const;
    // The stored password (memory only), may be empty.
    QString GetKasutajaSmtpParool() const;
    // Whether sending can be tried; the cause in teade and, with naita,
    // shown to the user. With kontrolliParool a server that needs a login
    // without a stored password is refused (the cause only in teade): a run
    // that may not stop at a prompt checks it before it starts.
    bool KontrolliKasutajaSmtp(QString* teade, bool naita, bool kontrolliParool = false) const;

    // Sends the PDF at path to the addresses (a comma-separated list or one
    // address with its recipient's name) under the attachment name, with the
    // subject and text of the document row's e-mail form for mass sending,
    // its placeholders filled from the row (DOK_FAILI_NIMI: the attachment
    // name in the text, nothing in the subject). Raises the server's
    // refusal, the connection's failure or a cancelled password prompt
    // (zq::net::SmtpCancelled).
    void SaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                           zq::db::DataSet& dok, const QString& manuseNimi);
    // The same, for a run that goes on after a failed mail: true when sent,
    // else false with the failure's text and whether the server could not
    // be reached. A cancelled password prompt still raises.
    bool ProoviSaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                                 bool& uhenduseViga, QString& veaTekst, zq::db::DataSet& dok,
                                 const QString& manuseNimi);
    // A mail of the given texts (no form, no placeholders) with this
    // layer's sender and blind copy: the file at path under manuseNimi
    // (none when path is empty) and every file of manused ("path=name"
    // lines). Priority 1 highest, 2 high, else normal; with lugemisKinnitus
    // a read receipt goes to the sender. Raises as SaadaLDokEpostiga.
    void SaadaEpostManustega(const QString& aadressid, const QString& nimi, const QString& path,
                             int prioriteet, bool lugemisKinnitus, const QStringList& manused,
                             const QString& sisu, const QString& pealkiri, const QString& manuseNimi);

private:
    struct TProovi {
        bool& uhenduseViga;
        QString& veaTekst;
    };
    // Both document senders: raising without proovi, capturing with it.
    bool SaadaLDokEpostigaEx(const QString& aadressid, const QString& nimi, const QString& path,
                             zq::db::DataSet& dok, const QString& manuseNimi, TProovi* proovi);
    // The sender, its field's name, the recipients and the blind copy.
    zq::net::SmtpMessage uusKiri(const QString& aadressid, const QString& nimi) const;
    bool saada(const zq::net::SmtpMessage& m, TProovi* proovi);
    QString SaatjaVali() const;

    zq::ledger::doklog::TdmDokKirjad& m_dokKirjad;
    zq::maindata::TdmMainData& m_main;
    zq::net::SmtpLogin& m_login;
    std::unique_ptr<zq::net::SmtpOptions> m_options;
};

} // namespace zq::posting::print
