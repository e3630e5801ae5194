#pragma once

#include "core/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// The e-document exchanged with the EDI operator: its document types, how a
// transaction type's order option gives the type, and the text forms every
// value of the message takes. The writer and the reader of stock documents
// both work from these definitions, so the two sides cannot drift apart.
namespace zq::edoc {

// The codes are the numbers the program's logic and stored rows use.
enum class EDokTyyp {
    Unknown = 0,
    Invoice = 1,
    Order = 2,
    Desadv = 3,
    Recadv = 4,
    Retann = 5,
    Desorder = 6,
};

// The name compared lower-cased but untrimmed: "INVOICE" is an invoice,
// " invoice", "unknown" and "" are Unknown.
EDokTyyp EDokTyypFromText(const QString& text);
// "unknown", "invoice", "order", "desadv", "recadv", "retann", "desorder".
QString EDokTyypToText(EDokTyyp type);

// TEH_LIIK.TELL_OPT: the transaction type's place in the order-and-delivery
// flow, 0 to 25. Only the numbers the suite itself writes are named.
enum class TellOpt {
    Ei = 0,
    MyygiTellimus = 1,
    MyygiTellTarneArve = 2,
    OstuTellimus = 3,
    OstuTellTarneArve = 4,
    MyygiTellTarneStl = 5,
    OstuTellTarneStl = 6,
    MStlVastuvKinnitus = 7,
    MStlVvKinnitArve = 8,
    MTellTagastus = 9,
    MTellTagastKredArve = 10,
    OStlVastuvKinnitus = 11,
    OStlVvKinnitArve = 12,
    OTellTagastus = 13,
    OTellTagastKredArve = 14,
    MKreeditArveStl = 15,
    OKreeditArveStl = 16,
    MTagastusTeade = 17,
    OTagastusTeade = 18,
    MStlArve = 19,
    OStlArve = 20,
    Tootmine = 21,
    Tarnekorraldus = 22,
    Pakkeleht = 23,
    MyygiPakkumine = 24,
    MEttemArveLaekSummale = 25,
};

// The caption the transaction-type window shows for an option; empty
// outside 0-25.
QString TellOptCaption(int tellOpt);

// The e-document type of an order option. Outgoing (anyDirection false):
// only documents the company issues and sends; with anyDirection also the
// ones it receives (a document in the basis chain). Unknown options give
// Unknown both ways.
EDokTyyp TellOptToEDokTyyp(int tellOpt, bool anyDirection);

// The return and credit options: their documents are written negative.
bool IsKreeditTellOpt(int tellOpt);

// --- value forms ----------------------------------------------------------

// "yyyy-MM-dd"; empty for a null date.
QString EDokDate(const QDate& date);
// "yyyy-MM-ddThh:mm:ss", local time without zone; empty for a null value.
QString EDokDateTime(const QDateTime& value);
// Rounded half away from zero to two places, "." as separator, no grouping
// and no trailing zeros: 12.50 → "12.5", 12.00 → "12", -3.456 → "-3.46".
QString EDokAmount(const zq::Decimal& value);
// The VAT kind of a rate (KM_LIIK): "TAX" taxable (0), "TAXEX" exempt (1),
// "NOTTAX" not taxable (2); any other kind the empty text.
QString EDokVatId(int kmLiik);
// "YES" or "NO".
QString EDokFlag(bool value);
// Standard Base64 with "=" padding and CR LF after every 76 characters,
// also after a last line of exactly 76.
QByteArray EDokBase64(const QByteArray& bytes);

} // namespace zq::edoc
