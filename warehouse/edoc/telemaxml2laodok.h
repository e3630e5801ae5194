#pragma once

#include "warehouse/edoc/dmedocimpotsija.h"
#include "warehouse/edoc/edoksisend.h"

#include <QByteArray>
#include <QStringList>

namespace zq::db {
class DataSet;
}

namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::edoc {

// Where the reader writes: the engine's head, rows and VAT-line datasets
// (the VAT lines are left to the engine) and the engine's factory of a new
// document of a transaction type (TdmLDokDesktop::NewDok), which the
// writer's side implements.
class TLaoDokSiht {
public:
    TLaoDokSiht(zq::db::DataSet& head, zq::db::DataSet& rows, zq::db::DataSet* km = nullptr)
        : head(head)
        , rows(rows)
        , km(km) {}
    virtual ~TLaoDokSiht() = default;
    TLaoDokSiht(const TLaoDokSiht&) = delete;
    TLaoDokSiht& operator=(const TLaoDokSiht&) = delete;

    // A new document of the transaction type, its datasets open.
    virtual void newDok(const QString& tehLiikKood) const = 0;

    zq::db::DataSet& head;
    zq::db::DataSet& rows;
    zq::db::DataSet* km;
};

// Makes one received e-document into a new stock document in the engine:
// the transaction type from the e-document type, the head from the header,
// the parties and the document information, one row per line. It saves
// nothing: the new document stays open in the engine, with what the user
// must know in the error and warning lists, and the caller decides whether
// it stays. All database questions go through the look-up module.
class TTelemaXML2LaoDok {
public:
    explicit TTelemaXML2LaoDok(TdmEDocImpOtsija& otsija)
        : m_otsija(otsija) {}

    // True when the error list is empty at the end (or none was given).
    // Whatever is raised while reading is first added to the error list and
    // then passed on unchanged. The document's attached files go to
    // manused when given, for the caller to keep with the document.
    bool Convert(const QByteArray& xml, QStringList* errors, const TLaoDokSiht& siht,
                 QStringList* warnings = nullptr, std::vector<TEDokManus>* manused = nullptr);
    bool Convert(const QByteArray& xml, QStringList* errors, zq::stockdocs::TdmLDokDesktop& engine,
                 QStringList* warnings = nullptr, std::vector<TEDokManus>* manused = nullptr);

    // The order option of a received document of the type (second table:
    // of a referenced one); 0 when the pair has none.
    static int TellOptOf(EDokTyyp t, bool kreedit);
    static int AlusTellOptOf(EDokTyyp alus, EDokTyyp t, bool kreedit, bool teineValik);

    // --- sections -----------------------------------------------------------
    // The transaction type of the received document; raises "Dokumenditüüp
    // <type>[ <subtype>]: ei leidnud lao tehinguliigi vastet" when none.
    QString EDokTyypToTehLiik(const TEDokSisend& s);
    int FindPartner(const TEDokPool& party, EDokTyyp t, TdmEDocImpOtsija::PartnerFlags& flags,
                    QString& description);
    int FindPartneriKoht(const TEDokPool& party, int partId, EDokTyyp t, QString& description);
    int FindOmaLadu(const TEDokPool& party);
    bool AlusDokTyypToTehLiik(EDokTyyp alus, EDokTyyp t, bool kreedit, bool teineValik, QString& dokTyypKood,
                              QString& tehLiikKood);
    // The item of a line: its id (empty when none) with its unit, and the
    // codes tried (or the mismatch) for the message.
    QString FindArtikkel(const TEDokRida& rida, int partId, EDokTyyp t, QString& yhik, QString& codes);

private:
    struct Context;
    // The head's source document from the references, by the received
    // type's rules; the head id, its TEHING_ID and its description.
    struct Alus {
        int headId = 0;
        int tehingId = 0;
        QString description;
    };
    // Scans references by the rules; line is the label of a line (empty
    // for the head), whose messages start with "#".
    Alus findAlus(const std::vector<TEDokViide>& viited, const TEDokSisend& s, bool lineLevel,
                  const QString& label, QStringList* errors);
    int resolveAlus(const TEDokViide& viide, const TEDokSisend& s, int* tehingId);
    void readHead(const TEDokSisend& s, Context& c);
    void ReadDocumentInfo(const TEDokSisend& s, Context& c);
    void readRows(const TEDokSisend& s, Context& c);
    void readRow(const TEDokRida& r, Context& c);
    void writePrice(const TEDokRida& r, Context& c, const QString& artId);
    // The row of the line's source document with the item (reaNr 0: none).
    struct AlusRida {
        int reaNr = 0;
        zq::Decimal kogus;
        zq::Decimal hind;
    };
    AlusRida findAlusRida(const TEDokRida& r, Context& c, const QString& artId);
    // A receiving advice against the despatch advice row it answers.
    static void checkVastuvott(const TEDokRida& r, Context& c, const QString& artId, const AlusRida& alus);

    TdmEDocImpOtsija& m_otsija;
};

} // namespace zq::edoc
