#pragma once

#include "core/db/decimal.h"
#include "warehouse/edoc/edokument.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

// A received e-document as the reader needs it, read from its XML text
// without the database: the parsing stage of making a stock document of it.
// Missing elements read as empty texts, dates as null and numbers as 0; a
// date or number text that cannot be converted raises, as does text that is
// not well-formed XML or carries a DTD (the one XML loader of the system).
namespace zq::edoc {

// A party (SellerParty, BuyerParty, DeliveryParty). The has-flags tell a
// child that is there from one that is missing; its text may still be empty.
struct TEDokPool {
    QString name;
    QString gln;
    QString partyCode;
    QString regNum;
    bool hasGln = false;
    bool hasPartyCode = false;
};

// A reference of RefInfo: its type attribute and SourceDocumentNum.
struct TEDokViide {
    QString type;
    QString number;
};

// One ItemEntry of DocumentItem.
struct TEDokRida {
    int position = 0; // among all children of DocumentItem, from 1
    QString label;    // LineItemNum, else the position
    QString description;
    QString gtin;
    QString sellerItemCode;
    QString buyerItemCode;
    QString baseUnit;
    zq::Decimal kogus; // the quantity element of the document type
    zq::Decimal hind;  // ItemBasePrice, else ItemPrice, else a unit record's
    zq::Decimal summa; // ItemSum
    zq::Decimal lisad; // the AddSum of every child that has one
    bool hasVat = false;
    int kmLiik = 0;     // vatID: TAX 0, TAXEX 1, NOTTAX 2
    zq::Decimal kmMaar; // VATRate
    std::vector<TEDokViide> viited;
    QDate parimEnneMin; // orders only
    QDate parimEnneMax;
};

// A file of DocumentInfo/Attachments. The bytes are what the text carried,
// never more than its FileSize says and never more than was received: a
// size above the content marks the file incomplete instead of being trusted.
struct TEDokManus {
    QString fileName;
    QString fileType;
    QByteArray bytes;
    qint64 declaredSize = -1; // FileSize, -1 when absent
    bool incomplete = false;
};

struct TEDokSisend {
    EDokTyyp type = EDokTyyp::Unknown;
    QString typeText; // DocumentType lower-cased
    QString subType;  // DocumentSubType
    bool kreedit = false;
    QDate dateIssued;
    TEDokPool partner; // the seller of an invoice or desadv, else the buyer
    TEDokPool buyer;
    TEDokPool delivery;
    bool hasDelivery = false;
    QString documentName;
    QString documentNum;
    QDate dokKuup;
    QDate tarnetahtaeg;
    QDate maksetahtaeg;
    QString viitenumber;
    std::vector<TEDokViide> viited;
    QString valuuta;
    std::vector<TEDokRida> read;
    std::vector<TEDokManus> manused;
};

// Whether the delivery party is a party of its own: differing PartyCode
// texts, failing that differing GLN texts (both children present each time).
bool IsOmaTarnePool(const TEDokPool& delivery, const TEDokPool& buyer);

// The partner sells in an invoice and a despatch advice, buys otherwise.
inline bool PartnerMyyb(EDokTyyp t) {
    return t == EDokTyyp::Invoice || t == EDokTyyp::Desadv;
}

// Reads the document. An unknown type raises "Dokumenditüüp <type> ei ole
// toetatud"; the types the reader does not make (desorder) stop after the
// type and the credit flag, with nothing else read.
TEDokSisend ParseEDokSisend(const QByteArray& xml);

// Puts the text between single quotes, doubling the single quotes inside.
QString EDokQuoted(const QString& text);

} // namespace zq::edoc
