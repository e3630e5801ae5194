#pragma once

#include "posting/edoc/dmedocimpbase.h"
#include "warehouse/edoc/edokument.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db
namespace zq::util {
class XmlDocument;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::edoc {

class TTelemaClientBinding;
class TdmEDocImpOtsija;
class TTelemaXML2LaoDok;

// What the making of stock documents needs of the received-documents
// window; the data module holds no widget.
class TTelemaImpAken {
public:
    virtual ~TTelemaImpAken() = default;
    // Shows the engine's new document in a stock-document window linked to
    // the list window, which then owns the engine; missing: the mandatory
    // entries still empty, told once the window is up. Raises when the
    // window cannot be made (the engine is then freed).
    virtual void AvaDokumendiAken(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                                  const QStringList& missing) = 0;
    // While a batch runs the list window is disabled, saving directly also
    // under the database-wait cursor; afterwards enabled and shown again.
    virtual void KoostamineKaib(bool busy, bool saveDirectly) = 0;
    // The information panel's text: which e-document the document is made of.
    virtual void NaitaAlusdokumenti(const QString& text) = 0;
};

// What EDI_IMP keeps of a received document's head; null values are NULL.
struct TEdiImpHead {
    EDokTyyp type = EDokTyyp::Unknown;
    QString docType; // "(empty)" for an empty type text
    QString number, name;
    QVariant date, tahtaeg, total, valKood, partnerName, partnerRegNr;
};

// What the EDI import asks of the program about the open company.
class TTelemaImpFirma {
public:
    virtual ~TTelemaImpFirma() = default;
    virtual QString firRegNr() = 0;
    // A company parameter's text, empty when it is not set.
    virtual QString setupParam(const QString& name) = 0;
    // A new stock-document engine of the open company, for each document made.
    virtual std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() = 0;
};

// What the EDI import needs of the program: the user's mail settings for a
// rejection and the company's side (null: no registry code, no company
// parameters, no stock document made).
struct TTelemaImpServices {
    QString userName;
    QString smtpServer; // "host" or "host:port"
    QString userEmail;
    TTelemaImpFirma* firma = nullptr;
};

// The EDI import (`dmTelemaImp`): the documents the operator holds are
// fetched into EDI_IMP under an import session and confirmed to the
// operator; single rows are marked received or rejected to their sender.
class TdmTelemaImp : public TdmEDocImpBase {
public:
    static constexpr int kImpTyyp = 10;

    TdmTelemaImp(zq::db::Database& firmaBaas, TTelemaClientBinding& telema, TTelemaImpServices services);
    ~TdmTelemaImp() override;

    // The company parameter listing registry codes (separated by ";", ","
    // or blanks) whose EDI imports are refused for now.
    static inline const QString kKeelatudParam = QStringLiteral("EDI_IMP_KEELATUD_REGNR");

    void TelemaImport();
    bool ImpordiDokumendid(int kind, const QString& sessName, QString* errors = nullptr);
    // The head of a received document as EDI_IMP keeps it. A missing
    // required element raises EZQError naming it.
    static TEdiImpHead ReadEdiImpHead(const zq::util::XmlDocument& xml);
    int SalvestaDokument(int sessId, const QString& transferId, const zq::util::XmlDocument& xml,
                         const QByteArray& xmlText, QStringList& ids, bool& changed);
    bool MargiVastuvoetuks(zq::db::DataSet& list);
    bool LykkaTagasi(zq::db::DataSet& list);
    QString LeiaSaatjaEpost(zq::db::DataSet& list);
    zq::util::XmlDocument LoeXml(zq::db::DataSet& list);
    void LisaVeaTekst(zq::db::DataSet& ds, const QString& text, bool append);

    // The list of the received e-documents window, opened on demand.
    zq::db::QueryDataSet& quTelemaImpList();

    // --- stock documents of the rows, one ("Tee") or all ("Tee kõik") -------
    // One batch at a time. Each row's document is either confirmed at once
    // (all rows, the user chose not to see them) or shown in a window, and
    // the batch goes on when that window closes (DokAkenSuletud). The list's
    // row is linked to its confirmed document.
    void AlustaKoostamist(bool allRows, zq::db::QueryDataSet& list, TTelemaImpAken* window);
    void JargmineDokument(bool first);
    bool KoostaLaoDokument(zq::db::QueryDataSet& list, bool saveDirectly);
    void LopetaKoostamine();
    void SeoLaoDokument(zq::db::DataSet& list, int headId, bool saved);
    static bool OnLaoDokTehtud(zq::db::DataSet& list);
    bool ValmistaRida(zq::db::DataSet& list);
    bool LeiaEsimene(zq::db::DataSet& list, bool allRows);
    bool LeiaJargmine(zq::db::DataSet& list);
    bool OnHoiatusi(zq::db::DataSet& list) const;
    // The text NaitaHoiatusi shows: the held warnings, else the row's error.
    QString HoiatusteTekst(zq::db::DataSet& list) const;
    // A linked stock-document window reported an event (confirmed: its OK
    // with the window's head id). True when a one-row batch ended on the
    // confirmation, so that the window comes to the front.
    bool LaoDokAknaSundmus(bool confirmed, int headId);
    // The main window's word that a document window of the batch closed.
    void DokAkenSuletud(bool saved);
    bool IsImportBusy() const { return m_batch.busy; }
    bool KoikRead() const { return m_batch.allRows; }
    int OotabHeadId() const { return m_batch.awaited; }
    int TehtudArv() const { return m_batch.made; }

private:
    static QString failText(const char* member, int status, int code, const QString& message);
    bool refusedCompany() const;
    void senderSmtp(QString& host, QString& port) const;

    void rowError(zq::db::DataSet& list, const QString& text);

    TTelemaClientBinding& m_telema;
    TTelemaImpServices m_services;
    std::unique_ptr<zq::db::QueryDataSet> m_quTelemaImpList;
    // The batch of stock documents (one at a time).
    struct Batch {
        bool busy = false;
        bool allRows = false;
        bool saveDirectly = false;
        bool done = false;
        bool stop = false;
        int made = 0;
        int awaited = 0; // the head id shown in a window and not yet linked
        zq::db::QueryDataSet* list = nullptr;
        TTelemaImpAken* window = nullptr;
        // Of the last document shown in a window; none otherwise.
        std::optional<QStringList> warnings;
    } m_batch;
    std::unique_ptr<TdmEDocImpOtsija> m_dmEDocImpOtsija;
    std::unique_ptr<TTelemaXML2LaoDok> m_reader;
};

} // namespace zq::edoc
