#pragma once

#include "core/db/decimal.h"
#include "warehouse/edoc/edokument.h"
#include "warehouse/edoc/edokxml.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

namespace zq::db {
class DataSet;
}

namespace zq::edoc {

// The datasets of the stock-document print data that one document is read
// from, each open on that document (the single-record ones on their row; a
// detail without a matching row open and empty or closed).
struct TLaoDokAndmed {
    zq::db::DataSet& pais;           // DOKUMENDI_PAIS
    zq::db::DataSet& read;           // DOKUMENDI_READ, walked first to end
    zq::db::DataSet& kaibemaksud;    // KAIBEMAKSUD
    zq::db::DataSet& partner;        // PARTNER
    zq::db::DataSet& omaFirma;       // OMA_FIRMA
    zq::db::DataSet& pangaKontod;    // PANGA_KONTOD
    zq::db::DataSet& koostaja;       // DOKUMENDI_KOOSTAJA
    zq::db::DataSet& lahteLadu;      // LAHTE_LADU
    zq::db::DataSet& sihtLadu;       // SIHT_LADU
    zq::db::DataSet& partneriKoht;   // PARTNERI_KOHT
    zq::db::DataSet& pangaKontodVal; // PANGA_KONTOD_DOK_VAL
    zq::db::DataSet& koondatudDok;   // KOONDATUD_DOKUMENT, follows the rows
    zq::db::DataSet& tellDokument;   // TELL_DOKUMENT, follows the rows
    zq::db::DataSet& alusdokument;   // ALUSDOKUMENT_LADU with its basis chain
    zq::db::DataSet& maksja;         // MAKSJA
    zq::db::DataSet& transportija;   // TRANSPORTIJA
};

// What the item rows hand back for the delivery-order extras.
struct TRowWeights {
    zq::Decimal neto;
    zq::Decimal bruto;
};

// Turns one stock document into one e-document. Stateless: every operation
// works on its arguments only, so one object serves the whole program.
class TLaoDok2TelemaXML {
public:
    // The whole document. On true, doc holds the new document, which the
    // caller owns. An unsupported type adds "Dokumenditüüp unknown ei ole
    // toetatud" to messages and leaves doc untouched; any EZQError while
    // building releases the document and, with a message list, becomes one
    // line of it (without a list it goes on to the caller). Messages are
    // only appended.
    static bool Convert(std::unique_ptr<TEDokDocument>& doc, QStringList* messages, const TLaoDokAndmed& d,
                        const QByteArray* pdf = nullptr, const QString& pdfFileName = {});

    // The outgoing type of the head's TELL_OPT.
    static EDokTyyp GetEDokTyyp(zq::db::DataSet& head);
    // A return or credit document: a credit option, or an invoice whose
    // goods only come into a warehouse.
    static bool IsKreedit(EDokTyyp t, zq::db::DataSet& head);

    // --- sections, each filling the element it is given -------------------
    static void AddPartnerParty(const EDokElement& party, zq::db::DataSet& partner, EDokTyyp t);
    static void AddOmaFirmaParty(const EDokElement& party, zq::db::DataSet& firma, zq::db::DataSet& kontod,
                                 EDokTyyp t);
    static void AddPartneriKohtParty(const EDokElement& party, zq::db::DataSet& partner,
                                     zq::db::DataSet& koht, zq::db::DataSet& kontod, EDokTyyp t);
    static void AddOmaLaduParty(const EDokElement& party, zq::db::DataSet& ladu, zq::db::DataSet& firma,
                                zq::db::DataSet& kontod, EDokTyyp t);
    static void AddAccountInfo(const EDokElement& party, zq::db::DataSet& kontod);
    static void AddAddress(const EDokElement& address, zq::db::DataSet& record);
    // Returns whether the basis chain named an order.
    static bool AddDocumentInfo(const EDokElement& info, EDokTyyp t, zq::db::DataSet& head,
                                zq::db::DataSet& koostaja, zq::db::DataSet& alus);
    static EDokElement AddDocumentSumGroup(const EDokElement& document, EDokTyyp t, zq::db::DataSet& head,
                                           zq::db::DataSet& kaibemaksud);
    static void AddAttachmentFile(const EDokElement& attachments, EDokTyyp t, const QByteArray* content,
                                  const QString& fileName);
    // DocumentItem with one ItemEntry per row; leaves the rows at their end.
    struct RowContext {
        EDokTyyp t = EDokTyyp::Unknown;
        int sign = 1;
        bool headKmsEri = false;
        bool hasOrderRef = false;
    };
    static TRowWeights AddDocumentItem(const EDokElement& document, const RowContext& ctx,
                                       zq::db::DataSet& head, zq::db::DataSet& rows, zq::db::DataSet& tellDok,
                                       zq::db::DataSet& koondDok);

private:
    static void build(TEDokDocument& doc, EDokTyyp t, const TLaoDokAndmed& d, const QByteArray* pdf,
                      const QString& pdfFileName);
    static void writeHeader(const EDokElement& root, EDokTyyp t, const TLaoDokAndmed& d);
    static void writeParties(const EDokElement& document, EDokTyyp t, const TLaoDokAndmed& d);
    static void writeDesorderExtras(const EDokElement& document, const EDokElement& sums,
                                    const TRowWeights& weights, zq::db::DataSet& head);
    static void writePaymentInfo(const EDokElement& document, bool credit, const TLaoDokAndmed& d);
};

} // namespace zq::edoc
