#pragma once

#include "ledger/journal/kanne_varsource.h"
#include "posting/edoc/dmedocimpbase.h"
#include "posting/einvoice/e_invoice_xml_binding.h"
#include "posting/einvoice_imp/earveimp_aken.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zq::maindata {
class TdmMainData;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::db {
class DataSet;
}
namespace zq::autopost {
class ContInpVar;
}
struct _xmlNode;
struct _xmlAttr;
namespace zq::posting {
class TdmKanneDesktop;
}
namespace zq::lookup {
class TdmOtsija;
}
class QObject;
namespace zq::echannels {
class TdmEArveldajaBase;
class TdmEAK_ERP;
struct TMyInvoiceListItem;
} // namespace zq::echannels

// Received e-invoices: the register E_ARVE_IMP of the company database and
// the intake that fills it from e-invoice files, the e-invoice centre's ERP
// interface and the operator channels (through the central received-invoice
// store). A batch (one file, one reply, one fetch) is stored whole or not at
// all: its session row, its invoices and its new bookmark are committed
// together, and a failure leaves none of them.
//
// Received invoices are read through the binding's read view, so what the
// register keeps in E_ARVE_XML is the Invoice element exactly as received.
namespace zq::einvoice_imp {

// Where a received invoice comes from (the tag of the import menu items,
// SRC_TYPE_ID of a register row, the kind of a channel).
enum class EInvoiceSourceKind {
    File = 1,
    EakErp = 3,
    EArveldaja = 4,
    Billberry = 5,
    Billberry2 = 6,
    StartEArveldaja = 7,
    StartBillberry = 8,
    StartBillberry2 = 9,
};

inline const QString CaptionImportEakErp = QStringLiteral("Impordi e-Arvekeskus ERP kaudu");
inline const QString CaptionEArveldaja = QStringLiteral("E-arveldaja kaudu");
inline const QString CaptionBillberry = QStringLiteral("Billberry kaudu");
inline const QString CaptionStartContract = QStringLiteral("Algata e-arvete vastuvõtmise leping");
inline const QString E_ARVE_XML_KONT_TEH_LIIK = QStringLiteral("E_ARVE_XML_KONT_TEH_LIIK");
inline const QString E_ARVE_XML_LAODOK_TEH_LIIK = QStringLiteral("E_ARVE_XML_LAODOK_TEH_LIIK");
inline const QString E_ARVE_XML_LAODOK_TEH_LIIK_KRED = QStringLiteral("E_ARVE_XML_LAODOK_TEH_LIIK_KRED");
// The source name of a channel fetch's session.
inline const QString ChannelFetchSourceName = QStringLiteral("E-arvete import");

// What the register keeps of one received invoice, read through the read
// view (nothing is added to the received document).
struct TReceivedInvoiceValues {
    QString invoiceId, sellerRegNr, invoiceType, documentName, invoiceNumber, contentText, sellerName;
    QVariant invoiceDate; // null for an empty date text
    QVariant totalSum;    // zq::Decimal
    QString currency;
    QString xml; // the Invoice element as received
    QByteArray attachment;
    QString attachmentName; // cleaned; empty without attachment
};
// Raises EZQError for a date or sum that is no value of the format and for
// an invoice without a sum group. Channel bytes (kinds 4 to 6) stand for
// the invoice's own attachment when they are not empty.
TReceivedInvoiceValues ReadReceivedInvoice(const zq::einvoice::IXMLInvoice& invoice, int kind,
                                           const QString& attachmentName, const QByteArray& attachment);

// A place in an invoice that a path reaches: an element or an attribute.
// A path is steps joined by "." from a node (normally the Invoice element):
// element names, each with an optional filter [name=value] whose name is a
// path from the candidate, the last step possibly an attribute.
struct TXmlPathHit {
    _xmlNode* element = nullptr;
    _xmlAttr* attribute = nullptr;
    explicit operator bool() const { return element || attribute; }
    // The element's or the attribute's text as written, and trimmed.
    QString rawText() const;
    QString text() const { return rawText().trimmed(); }
};
TXmlPathHit FindXmlPath(_xmlNode* node, const QString& path);
// The next element of the same name along the path: the following sibling
// of that name, else the first such child of the parent's next item.
_xmlNode* NextXmlPathItem(_xmlNode* node, const QString& path);

// The remembered answer to "overwrite?" while one document is stored.
enum class TOverwriteAnswer { Yes, No, YesToAll, NoToAll };

// The program's side of the import.
class TEArveImpProgram {
public:
    virtual ~TEArveImpProgram() = default;
    // The program's channel registry, made on the first call and owned by
    // the program; null in a program without operator channels.
    virtual zq::echannels::TdmEArveldajaBase* channelRegistry() = 0;
    // The finance program's posting: a new journal desktop on the open
    // company (its rate dialog and its entry windows installed); null: no
    // journal posting.
    virtual std::unique_ptr<zq::posting::TdmKanneDesktop> newJournalDesktop() = 0;
};

// The look-ups of a seller partner: the lookup broker's partner picker (the
// picked or added partner's PART_ID as text, empty for none; it leaves that
// partner current in the partner dataset) and bank look-ups (0 or less, or
// an empty pick: none).
class TEArveSellerLookups {
public:
    virtual ~TEArveSellerLookups() = default;
    virtual QString pickPartner(const QString& searchText) = 0;
    virtual int findBankByBic(const QString& bic) = 0;
    virtual QString pickBank(const QString& bankName) = 0;
};

// What the import takes from the program beside the main data module; the
// program and the look-ups outlive the module.
struct TEArveImpServices {
    // None: no operator channels and no journal posting.
    TEArveImpProgram* program = nullptr;
    // The address of the registers centre's business portal named in the
    // receiving-contract messages.
    QString portalAddress = QStringLiteral("https://ettevotjaportaal.rik.ee");
    // The PEM file of the certificates trusted for the e-invoice centre
    // instead of the system's (empty: the system's).
    QString eakErpCaFile;
    // The finance program decides the channel with its one further rule.
    bool financeProgram = false;

    // The seller partner: the partner register's datasets and the look-ups
    // (none: the seller is not picked and no bank is looked up).
    zq::partners::TdmPartnerData* partners = nullptr;
    TEArveSellerLookups* sellerLookups = nullptr;

    // The lookup broker that finds an entry by its number for a link.
    zq::lookup::TdmOtsija* otsija = nullptr;

    // The program's channel registry, null for none.
    zq::echannels::TdmEArveldajaBase* channels() const {
        return program ? program->channelRegistry() : nullptr;
    }
    // These services with the program and the look-ups given.
    TEArveImpServices withSides(TEArveImpProgram* sideProgram, TEArveSellerLookups* lookups) && {
        program = sideProgram;
        sellerLookups = lookups;
        return std::move(*this);
    }
};

// Whether a register row has a live (not deleted) entry and stock document.
struct TEArveDocumentState {
    bool entry = false;
    bool stockDocument = false;
    bool any() const { return entry || stockDocument; }
};

// The origin code of the entries posted from received e-invoices.
inline constexpr int EArveKanneParitolu = 23;

// What the received e-invoices window shows for the company's channel. The
// caller fills the defaults; only what applies is changed.
struct TReceivingChannelMenu {
    QString importCaption;
    bool showRegisterNumber = false;
    QString registerNumberCaption;
    bool wantContract = true; // the caller offers a contract switch
    int contractKind = 0;
    QString contractCaption;
    bool showRejectConfirmation = false;
    bool showDocumentLink = false;
    QString documentLinkCaption;
};

// The channel through which the open company receives (3 to 9, see
// EInvoiceSourceKind) and the captions of its menu entries.
int GetReceivingChannel(zq::maindata::TdmMainData& mainData, const TEArveImpServices& services,
                        TReceivingChannelMenu& menu);

class TdmEArveImp : public zq::edoc::TdmEDocImpBase {
public:
    TdmEArveImp(zq::maindata::TdmMainData& mainData, TEArveImpServices services);
    ~TdmEArveImp() override;

    // --- the receiving contract ---------------------------------------
    // kind 7, 8 or 9; the kind (4 to 6) to import through now, or 0.
    int StartReceivingContract(int kind, bool change);

    // --- the intake ---------------------------------------------------
    // The whole intake of a kind with its questions and summary; errors go
    // on to the caller after the summary so far was shown.
    void ImportEInvoices(int kind, QString& fileName);
    // One batch; true when it was stored and committed. With resultText the
    // summary or the error goes there, else it is shown.
    bool ImportEInvoiceDocument(const zq::einvoice::IXMLE_Invoice& document, int kind,
                                const QString& sourceName, QString& bookmark, QString* resultText,
                                bool skipForeign);
    bool ImportFromChannels(QString& bookmark);
    // The number of invoices; raises when the document is not acceptable.
    int CheckEInvoiceDocument(const zq::einvoice::IXMLE_Invoice& document);
    bool CheckBuyerAndSeller(const zq::einvoice::IXMLInvoice& invoice, int kind, bool skipForeign,
                             bool& sentBack);
    bool StoreReceivedInvoice(const zq::einvoice::IXMLInvoice& invoice, int kind,
                              const QString& attachmentName, const QByteArray& attachment,
                              TOverwriteAnswer& answer, bool& overwritten, int& sessionId,
                              const QString& sourceName);
    static int ImportSessionType(int kind) { return kind == 5 || kind == 6 ? 4 : kind; }
    bool GetLastImportBookmark(int sessionType, QString& bookmark);
    // Files the user picked through the window (none lent: false).
    bool ChooseEInvoiceFiles(QStringList& names);

    // --- the e-invoice centre ----------------------------------------
    zq::echannels::TdmEAK_ERP& GetEakErpClient();
    void FreeEakErpClient();
    QString GetDocumentsFolder();
    bool SendRejectConfirmation(const QString& invoiceId, QString& reason);

    // --- one register row (by E_ARVE_IMP_ID) ------------------------
    // The row's stored Invoice (read view), none when its root is no
    // Invoice; raises the loader's error for a text that is no XML.
    zq::einvoice::IXMLInvoice GetStoredInvoice(int eArveImpId);
    bool CanOpenAttachment(int eArveImpId);
    // Fetches the attachment of a row from the e-invoice centre into it
    // (rows of source 3 only).
    void FetchErpAttachment(int eArveImpId);
    // The saved file to open, or empty; the window's save dialog gets the
    // proposed path and gives the chosen one.
    QString SaveAttachment(int eArveImpId);
    void RegistreeriErpDokNr(int eArveImpId);
    void ErpDocRejectConfirmation(int eArveImpId, QString& reason);

    // --- the seller partner --------------------------------------------
    // PART_ID of the invoice's seller: the partner of its registry code, or
    // the one the user picks or adds (0: none); a picked partner of another
    // registry code raises "Vale partner, reg.number erineb".
    int FindSellerPartner(const zq::einvoice::IXMLInvoice& invoice);
    // The seller's data into the partner dataset's current record: all of
    // it for a new partner, only the empty fields of an existing one.
    void FillPartnerFromSeller(zq::db::DataSet& partner, bool newPartner);
    // The seller's bank accounts the current partner has not yet.
    void AddSellerBankAccounts(bool newPartner);
    int NewPartnerId = 0;

    // --- the stock document (warehouse program) ------------------------
    // The warehouse program makes the stock document of a row in its own
    // library (warehouse/earve_laodok) and links it here. now: the
    // confirmed document linked to the row (and reported to the e-invoice
    // centre for its invoices); else only kept as pending.
    void StoreStockDocumentLink(int eArveImpId, int headId, bool now);
    int PendingStockDocumentHeadId = 0;

    // --- mapping rules --------------------------------------------------
    // The invoice and row the posting is at; the rule's answer is kept per
    // row until ClearImportRuleMatch.
    zq::einvoice::IXMLInvoice CurrentInvoice;
    int SellerPartId = 0;
    // The current item of the posting group being evaluated; none outside
    // item groups.
    _xmlNode* CurrentGroupItem = nullptr;
    void ClearImportRuleMatch() { m_ruleMatched = false; }
    // The posting engine's hooks over the current invoice: groups named by
    // paths, variables by the module's nine names or by paths.
    bool EArveFirstInGroup(const QString& group);
    bool EArveNextInGroup(const QString& group);
    bool EArveGetContVar(zq::autopost::ContInpVar& var);
    double EArveGetVarValue(const QString& name, bool& found);
    // The register row's link in the e-invoice centre (an http or https
    // address only; empty otherwise).
    QString GetInvoiceUrl(int eArveImpId);
    // True when a rule matches the current invoice and row: the most
    // specific one, of one score the oldest. Its values are in the fields
    // below.
    bool FindImportRule();
    QString VasteKulukonto;
    QString VasteObjklKood;
    int VasteAllkontoNr = 0;
    int VasteLepingId = 0;
    int VasteProjektId = 0;

    // --- posting (the register's list; "row" is its current record) -------
    // The post buttons: warehouse program, stock documents through
    // MakeStockDocument (true when one was made); finance program, journal
    // entries through the journal desktop's mass posting (always false).
    bool KonteeriEArved(zq::db::DataSet& list, bool allRows, bool askRepost, QObject* owner);
    // The one register row an attached document came from, as the attached
    // documents' list posts it: the row found in the list and posted with
    // the re-post question; raises when the list does not show the row.
    bool KonteeriEArve(zq::db::DataSet& list, int eArveImpId, QObject* owner);
    // Moves to the first (allRows) or stays on the current row, then on
    // until a row is prepared; false when none was.
    bool FirstInvoice(zq::db::DataSet& list, bool journal, bool allRows, bool stockDocuments);
    bool NextInvoice(zq::db::DataSet& list, bool journal, bool stockDocuments);
    // CurrentInvoice and SellerPartId set for the row; false to skip it.
    bool PrepareInvoice(zq::db::DataSet& list, bool journal, bool stockDocuments);
    static TEArveDocumentState GetDocumentState(zq::db::DataSet& list);
    // The info line of an invoice (its number, dates and sums).
    static QString InvoiceSummaryText(const zq::einvoice::IXMLInvoice& invoice);
    // The finance program's run over the row or the list.
    void PostToJournal(zq::db::DataSet& list, bool allRows, QObject* owner);
    // PostedHeadId written into the row, reported to the e-invoice centre
    // and the attached documents linked; the row's write is committed also
    // when the later steps fail.
    void StoreEntryLink(zq::db::DataSet& list);
    // The row's attached documents linked to the entry (headId 0: the
    // entry open in the desktop), none twice; true when a link was added.
    bool LinkAttachmentsToEntry(int eArveImpId, int headId, zq::posting::TdmKanneDesktop* desktop);
    bool CanLinkToEntry(zq::db::DataSet& list);
    bool CanUnlinkFromEntry(zq::db::DataSet& list);
    void LinkToEntry(zq::db::DataSet& list, int kandeNr);
    bool UnlinkFromEntry(zq::db::DataSet& list);
    // The journal desktop's events of a run.
    void OnEntryPosted(zq::posting::TdmKanneDesktop& desktop, int headId, int second);
    void OnEntryFormAttached(zq::posting::TdmKanneDesktop& desktop);
    // The desktop of the finance run under way; none between runs.
    zq::posting::TdmKanneDesktop* JournalDesktop() const { return m_desktop.get(); }

    QString KontTehLiik, LaoDokTehLiik, LaoDokTehLiikKred;
    int PostedHeadId = 0;
    int LinkedAttachHeadId = 0;
    int PostedCount = 0;
    // The register's source kind as the list shows it.
    static QString SourceTypeText(const QVariant& value);

    zq::maindata::TdmMainData& mainData() { return m_mainData; }
    // The import transaction: the warehouse program's stock document of a
    // row reads the company's items and rates in it.
    zq::db::Transaction& ImportTransaction() { return trImport(); }
    const TEArveImpServices& services() const { return m_services; }

protected:
    // Inside a batch nothing is committed before the batch ends.
    void commitImport() override;

private:
    friend class TEArveImpAkenScope;
    // The window lent while it is open; not owned.
    TEArveImpAken* m_aken = nullptr;

    struct Counts {
        int added = 0, overwritten = 0, sentBack = 0;
    };
    // Stores one invoice of a batch and counts it.
    void storeOne(const zq::einvoice::IXMLInvoice& invoice, int kind, const QString& attachmentName,
                  const QByteArray& attachment, TOverwriteAnswer& answer, int& sessionId,
                  const QString& sourceName, bool skipForeign, Counts& counts);
    // Ends a batch: commits it, or rolls it back on error.
    void finishBatch(bool started, int sessionId, const QString& bookmark);
    void abandonBatch(bool started);
    static QString summaryOf(const Counts& c);

    // The statements of one batch's invoices, prepared at the first and
    // dropped when the batch ends.
    struct BatchStatements;
    struct BatchStatementsFree {
        void operator()(BatchStatements* statements) const;
    };
    std::unique_ptr<BatchStatements, BatchStatementsFree> m_statements;
    BatchStatements& statements();
    void dropStatements();

    zq::maindata::TdmMainData& m_mainData;
    TEArveImpServices m_services;
    std::unique_ptr<zq::echannels::TdmEAK_ERP> m_eakErp;
    QString m_filesFolder;
    bool m_inBatch = false;
    int bankOf(const QString& bic, const QString& iban, const QString& bankName);
    // The invoice whose seller is being handled.
    zq::einvoice::IXMLInvoice m_seller;
    bool m_ruleMatched = false;
    bool m_ruleFound = false;

    void readPostingParams();
    // The one-row checks of a run; false when the run ends there.
    bool checkOneRow(zq::db::DataSet& list, bool askRepost, bool& journal);
    // The run's desktop freed (later when the end comes from inside it) and
    // the window told.
    void endJournalRun(bool insideDesktop);
    struct DesktopFree {
        void operator()(zq::posting::TdmKanneDesktop* desktop) const;
    };
    std::unique_ptr<zq::posting::TdmKanneDesktop, DesktopFree> m_desktop;
    // What the module hears of its run's desktop, lent to it for the run
    // and taken back before the desktop goes (dmearveimp_kanne.cpp).
    class RunKuulaja;
    struct RunKuulajaFree {
        void operator()(RunKuulaja* kuulaja) const;
    };
    std::unique_ptr<RunKuulaja, RunKuulajaFree> m_kuulaja;
    // The invoice as the run's posting description reads it; the desktop
    // reads it only while the run's scope lives (ended before the desktop).
    class InvoiceVars final : public zq::journal::TKonteeriVarSource {
    public:
        explicit InvoiceVars(TdmEArveImp& imp)
            : m_imp(imp) {}
        bool FirstInGroup(zq::autopost::ContVarGroup& g) override;
        bool NextInGroup(zq::autopost::ContVarGroup& g) override;
        void GetContVar(zq::autopost::ContInpVar& v) override;
        double GetTotalsVar(const QString& name, bool& found, void*) override;

    private:
        TdmEArveImp& m_imp;
    };
    std::unique_ptr<InvoiceVars> m_vars;
    std::unique_ptr<zq::journal::TKonteeriVarScope> m_reading;
    QObject* m_runOwner = nullptr;
    QStringList m_runErrors;
    bool m_runEnded = false;
};

// Lends the module a window while it is open; the one lent before comes
// back when the scope ends.
class TEArveImpAkenScope {
public:
    TEArveImpAkenScope(TdmEArveImp& imp, TEArveImpAken& aken)
        : m_imp(imp)
        , m_before(imp.m_aken) {
        imp.m_aken = &aken;
    }
    ~TEArveImpAkenScope() { m_imp.m_aken = m_before; }
    TEArveImpAkenScope(const TEArveImpAkenScope&) = delete;
    TEArveImpAkenScope& operator=(const TEArveImpAkenScope&) = delete;

private:
    TdmEArveImp& m_imp;
    TEArveImpAken* m_before;
};

} // namespace zq::einvoice_imp
