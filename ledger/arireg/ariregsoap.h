#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zq::arireg {

// The messages of the business register's X-Road service that the client
// uses: the request of ettevotjaRekvisiidid_v1 and the reader of its reply.
// SOAP 1.1, document/literal, UTF-8, untyped elements: the body element in
// the producer's namespace, the elements nested in it unqualified.

// The namespace URIs of the binding; installation settings.
struct TAriregNamespaces {
    QString producer;
    QString xroad;
};

// What ettevotja_rekvisiidid_paring carries of the client's query. An
// element whose value is not set is left out of the message.
struct TEttevotjaRekvisiididParing {
    QString kasutajanimi;
    QString parool;
    std::optional<QString> nimi;
    std::optional<qint64> ariregistriKood;
    std::optional<qint64> ettevotjateArvValjundis;
    std::optional<bool> otsidaKehtetudNimed;
};

QByteArray BuildEttevotjaRekvisiididRequest(const TAriregNamespaces& ns,
                                            const TEttevotjaRekvisiididParing& p);

// One company of the reply (rekvisiidid_ettevote with its address).
struct TRekvisiididEttevote {
    QString nimi, ariregistri_kood, kmkr_nr, ettevotja_staatus, ettevotja_staatus_tekstina;
    bool hasAadress = false;
    QString asukoht_ettevotja_aadressis, asukoha_ehak_kood, asukoha_ehak_tekstina, indeks_ettevotja_aadressis,
        ads_adr_id, ads_normaliseeritud_taisaadress;
};

// The reply as the client reads it: hasKeha false when the response carries
// no keha; the items in the order of the reply.
struct TEttevotjaRekvisiididVastus {
    bool hasKeha = false;
    qint64 leitudEttevotjateArv = 0;
    QList<TRekvisiididEttevote> ettevotjad;
};

// Reads a reply body through the one XML loader (a DTD is refused). A SOAP
// fault raises EZQError with the fault's text; a document that is no SOAP
// envelope with the operation's response raises EZQError too. Elements are
// matched by their local names.
TEttevotjaRekvisiididVastus ReadEttevotjaRekvisiididReply(const QByteArray& reply);

// The fault text of a body that holds a SOAP fault; empty otherwise (also
// for bytes that are no XML), for replies that came with an error status.
QString SoapFaultText(const QByteArray& reply);

} // namespace zq::arireg
