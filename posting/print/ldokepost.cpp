/*
 * Composes e-mails for stock documents and hands them to the SMTP layer under the signed-in user's
 * server settings. Both document senders meet in SaadaLDokEpostigaEx, which takes the texts from
 * the document's form, while SaadaEpostManustega uses the texts it is given. Each path starts from
 * uusKiri for the sender and recipients and ends in saada. Whether a failure is raised or reported
 * back depends on the TProovi pointer passed along. User and company settings are read again at
 * each call, so a change applies to the next mail.
 */
#include "posting/print/ldokepost.h"

#include "core/db/dataset.h"
#include "core/maindata/maindata.h"
#include "core/net/kasutajasmtp.h"
#include "core/net/smtp.h"
#include "core/util/translation.h"
#include "ledger/doklog/dokkirjad.h"

namespace zq::posting::print {

using zq::util::_;

// The options are copied, but dokKirjad and login are kept as references and must outlive this
// object.
TLDokEpost::TLDokEpost(zq::ledger::doklog::TdmDokKirjad& dokKirjad, zq::net::SmtpLogin& login,
                       const zq::net::SmtpOptions& options)
    : m_dokKirjad(dokKirjad)
    , m_main(dokKirjad.MainData())
    , m_login(login)
    , m_options(std::make_unique<zq::net::SmtpOptions>(options)) {}

// Defined here, where SmtpOptions is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TLDokEpost::~TLDokEpost() = default;

// The company's setting decides address and name together, so the user's name is never put beside
// the company's address. When neither gives an address, the result is empty and nimi is left as
// the caller had it.
QString TLDokEpost::GetArveSaatja(QString* nimi) const {
    QString aadress =
        m_main.settings().GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_E_MAIL")).trimmed();
    if (aadress.isEmpty()) {
        const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja());
        if (nimi && !k.address.isEmpty())
            *nimi = k.senderName;
        return k.address;
    }
    if (nimi) {
        *nimi = m_main.settings().GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_NIMI"));
        if (nimi->isEmpty()) {
            const auto& f = m_main.Firma();
            // Each part brings its own space only when it is there: an empty PREFIKS, NIMI
            // "Näidis" and OMVORM "AS" give "Näidis AS".
            const QString prefiks = f.PREFIKS.trimmed();
            const QString omvorm = f.OMVORM.trimmed();
            *nimi = (prefiks.isEmpty() ? QString() : prefiks + u' ') + f.NIMI +
                    (omvorm.isEmpty() ? QString() : u' ' + omvorm);
        }
    }
    return aadress;
}

bool TLDokEpost::KoopiaSaatjale() const {
    // The default of 1 means the sender gets a copy unless the parameter is set to 0 or less.
    return m_main.settings().GetSetupParamInt(QStringLiteral("ARVED_E_POSTIGA_KOOPIA_SAATJALE"), 1) > 0;
}

QString TLDokEpost::GetKasutajaSmtpServer() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja()).server;
}

bool TLDokEpost::KasutajaSmtpAuth() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja()).needsLogin;
}

QString TLDokEpost::GetKasutajaSmtpParool() const {
    return zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja()).savedPassword;
}

// The sender comes from the company's setting when it is set, else from the
// user: a refused address is reported under the one the user must mend.
QString TLDokEpost::SaatjaVali() const {
    // Must test the same parameter in the same way as GetArveSaatja, or a refused address would be
    // reported under the wrong field.
    if (!m_main.settings()
             .GetSetupParamStr(QStringLiteral("ARVED_E_POSTIGA_SAATJA_E_MAIL"))
             .trimmed()
             .isEmpty())
        return _("Arvete saatja e-post (ARVED_E_POSTIGA_SAATJA_E_MAIL)");
    return zq::net::kasutajaEpostVali();
}

// Checks the address that uusKiri would use, so the check and the sending agree. Without
// kontrolliParool a null pointer is passed and a missing password isn't looked at, since it can
// still be asked for at the login.
bool TLDokEpost::KontrolliKasutajaSmtp(QString* teade, bool naita, bool kontrolliParool) const {
    const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja());
    return zq::net::KontrolliKasutajaSmtp(k.server, GetArveSaatja(), teade, naita, SaatjaVali(),
                                          kontrolliParool ? &k : nullptr);
}

zq::net::SmtpMessage TLDokEpost::uusKiri(const QString& aadressid, const QString& nimi) const {
    zq::net::SmtpMessage m;
    // One call fills both: the address is returned and the name is written into fromName.
    m.fromAddress = GetArveSaatja(&m.fromName);
    m.fromField = SaatjaVali();
    m.toAddresses = aadressid;
    m.toField = _("Partneri arve e-post");
    m.toName = nimi;
    m.bccSender = KoopiaSaatjale();
    return m;
}

// The stored password goes with the message: an empty one is asked for
// at the login and then kept in m_login for the program run.
bool TLDokEpost::saada(const zq::net::SmtpMessage& m, TProovi* proovi) {
    const zq::net::TKasutajaSmtp k = zq::net::TKasutajaSmtp::fromKasutaja(m_main.Kasutaja());
    // With proovi the outcome comes back as the return value and through its two references.
    // Without it a failure leaves as an exception, so reaching the final return means the mail was
    // sent.
    if (proovi)
        return zq::net::SmtpProoviSaata(k.server, k.needsLogin, k.savedPassword, proovi->uhenduseViga,
                                        proovi->veaTekst, m, m_login, *m_options);
    zq::net::SmtpSaadaKiri(k.server, k.needsLogin, k.savedPassword, m, m_login, *m_options);
    return true;
}

bool TLDokEpost::SaadaLDokEpostigaEx(const QString& aadressid, const QString& nimi, const QString& path,
                                     zq::db::DataSet& dok, const QString& manuseNimi, TProovi* proovi) {
    zq::net::SmtpMessage m = uusKiri(aadressid, nimi);
    // The form's own recipient is for a single mail the user addresses;
    // here the caller gives the recipients.
    QString pealkiri, sisu, vormiSaaja;
    // A false result ends the sending before any connection is made, and it is raised as a
    // cancellation. This happens with proovi too, so a caller of ProoviSaadaLDokEpostiga must be
    // ready for SmtpCancelled.
    if (!m_dokKirjad.BuildEKiriTekst(dok, pealkiri, true, QString(), 0, vormiSaaja, sisu))
        throw zq::net::SmtpCancelled();
    // The file's name belongs in the text; a subject names the document.
    m.subject = m_dokKirjad.ExpandDokTags(pealkiri, dok, nimi, QString(), QString()).trimmed();
    m.body = m_dokKirjad.ExpandDokTags(sisu, dok, nimi, QString(), manuseNimi);
    m.attachments.push_back({path, {}, manuseNimi});
    return saada(m, proovi);
}

void TLDokEpost::SaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                                   zq::db::DataSet& dok, const QString& manuseNimi) {
    // The result can be ignored: with a null proovi it is true or an exception is raised.
    SaadaLDokEpostigaEx(aadressid, nimi, path, dok, manuseNimi, nullptr);
}

bool TLDokEpost::ProoviSaadaLDokEpostiga(const QString& aadressid, const QString& nimi, const QString& path,
                                         bool& uhenduseViga, QString& veaTekst, zq::db::DataSet& dok,
                                         const QString& manuseNimi) {
    // TProovi holds references to the caller's own variables, so the failure's text and kind are
    // written straight into them.
    TProovi proovi{uhenduseViga, veaTekst};
    return SaadaLDokEpostigaEx(aadressid, nimi, path, dok, manuseNimi, &proovi);
}

// The subject and text are used exactly as given, so tags in them are not expanded.
void TLDokEpost::SaadaEpostManustega(const QString& aadressid, const QString& nimi, const QString& path,
                                     int prioriteet, bool lugemisKinnitus, const QStringList& manused,
                                     const QString& sisu, const QString& pealkiri,
                                     const QString& manuseNimi) {
    zq::net::SmtpMessage m = uusKiri(aadressid, nimi);
    m.priority = prioriteet;
    m.readReceipt = lugemisKinnitus;
    m.subject = pealkiri;
    m.body = sisu;
    // A path of blanks counts as none, which allows a mail with only the listed files or with no
    // attachment at all.
    if (!path.trimmed().isEmpty())
        m.attachments.push_back({path, {}, manuseNimi});
    // Appended after the file at path, so that one stays first among the attachments.
    m.attachments << zq::net::attachmentsFromList(manused);
    saada(m, nullptr);
}

} // namespace zq::posting::print
