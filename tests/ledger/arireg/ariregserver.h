/*
 * Builds the register's SOAP replies as byte strings and serves them over TLS on the local
 * machine. One function makes a company item, another wraps items in the envelope, and answer()
 * stores the result for the handler that LocalHttpServer calls. The stored reply is shared by the
 * test and that handler, so both reach it under m_mutex. settings() ties a client to this server:
 * it carries the address and the path of the certificate file that the constructor wrote.
 */
#pragma once

// The business register's XML service as a local HTTPS server: it answers
// every POST with the reply the test sets and keeps the requests, so a test
// sees what was sent and how often.

#include "ledger/arireg/dmariregapi.h"
#include "tests/support/server_tls.h"

#include <QDir>
#include <QTemporaryDir>

#include <mutex>

namespace zq::test {

// A reply of ettevotjaRekvisiidid_v1 with the count and the items given.
inline QByteArray ariregReply(int count, const QByteArray& items, bool keha = true) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:prod=\"http://arireg.x-road.eu/producer/\"><SOAP-ENV:Body>"
                      "<prod:ettevotjaRekvisiidid_v1Response><paring/>";
    // The count is written as given and not taken from the items, so a test can send one item with
    // a count of 0.
    if (keha)
        body += "<keha><ettevotjad>" + items + "</ettevotjad><leitud_ettevotjate_arv>" +
                QByteArray::number(count) + "</leitud_ettevotjate_arv></keha>";
    return body + "</prod:ettevotjaRekvisiidid_v1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The arguments go in unescaped, so they must already be valid XML text in UTF-8.
inline QByteArray ariregItem(const QByteArray& nimi, const QByteArray& kood, const QByteArray& kmkr,
                             bool aadress = true) {
    QByteArray item = "<item><nimi>" + nimi + "</nimi><ariregistri_kood>" + kood + "</ariregistri_kood>";
    // An empty number leaves the element out altogether instead of sending an empty one.
    if (!kmkr.isEmpty())
        item += "<kmkr_nr>" + kmkr + "</kmkr_nr>";
    item += "<ettevotja_staatus>R</ettevotja_staatus>"
            "<ettevotja_staatus_tekstina>Registrisse kantud</ettevotja_staatus_tekstina>";
    if (aadress)
        item += "<ettevotja_aadress><asukoht_ettevotja_aadressis>Tartu mnt 1</asukoht_ettevotja_aadressis>"
                "<asukoha_ehak_kood>0298</asukoha_ehak_kood>"
                "<asukoha_ehak_tekstina>Kesklinna linnaosa, Tallinn, Harju maakond</asukoha_ehak_tekstina>"
                "<indeks_ettevotja_aadressis>10115</indeks_ettevotja_aadressis>"
                "<ads_adr_id>2183511</ads_adr_id>"
                "<ads_normaliseeritud_taisaadress>Harju maakond, Tallinn, Kesklinna linnaosa, Tartu mnt 1"
                "</ads_normaliseeritud_taisaadress></ettevotja_aadress>";
    return item + "</item>";
}

class AriregServer {
public:
    AriregServer()
        : m_tls(std::make_shared<ServerTls>())
        , m_server(
              [this](const SeenRequest&) {
                  std::lock_guard lock(m_mutex);
                  return m_reply;
              },
              m_tls) {
        // Written here so that the file exists before a client made from settings() needs it.
        m_tls->writeCertificate(caFile().toStdString());
    }
    // The reply stays in force for all later requests until the next call.
    void answer(int status, QByteArray body) {
        std::lock_guard lock(m_mutex);
        m_reply = CannedReply{status, std::move(body), "Content-Type: text/xml; charset=utf-8\r\n"};
    }
    std::vector<SeenRequest> requests() const { return m_server.Requests(); }
    QString caFile() const { return m_dir.filePath(QStringLiteral("arireg-ca.pem")); }
    QString host() const { return m_server.BaseUrl(); }

    zq::arireg::TAriregSettings settings() const {
        zq::arireg::TAriregSettings s;
        s.host = host();
        s.caFile = caFile();
        s.kasutajanimi = QStringLiteral("demo");
        // The markup characters make a client that forgets to escape the password send broken XML.
        s.parool = QStringLiteral("salajane<&>");
        return s;
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<ServerTls> m_tls;
    mutable std::mutex m_mutex;
    CannedReply m_reply{200, ariregReply(0, {}), "Content-Type: text/xml\r\n"};
    // Declared last, so it is built after the mutex and the reply its handler uses and is
    // destroyed before them.
    LocalHttpServer m_server;
};

} // namespace zq::test
