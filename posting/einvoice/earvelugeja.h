#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
}
namespace zq::posting::print {
class TfmLDokPrinterData;
}

// Where the e-invoice of one stock document reads its data from: the
// stock-document print data positioned on the document, or the run-wide
// reader, which reads the documents of a whole file run by a few
// statements and shows each document's share in datasets of the same
// names and columns.
namespace zq::einvoice {

struct EInvoiceSource {
    zq::db::DataSet& head;            // DOKUMENDI_PAIS
    zq::db::DataSet& rows;            // DOKUMENDI_READ
    zq::db::DataSet& vatRows;         // KAIBEMAKSUD
    zq::db::DataSet& partner;         // PARTNER
    zq::db::DataSet& place;           // PARTNERI_KOHT
    zq::db::DataSet& contacts;        // PARTNERI_KONTAKTID, opened by its reader
    zq::db::DataSet& partnerAccounts; // PARTN_PANGA_KONTOD
    zq::db::DataSet& ownAccounts;     // PANGA_KONTOD_DOK_VAL
    zq::db::DataSet& sourceWarehouse; // LAHTE_LADU
    zq::db::DataSet& targetWarehouse; // SIHT_LADU
    zq::db::DataSet& basis;           // ALUSDOKUMENT_LADU
    zq::db::DataSet& contract;        // LEPING
    zq::db::DataSet& own;             // OMA_FIRMA
    zq::db::DataSet& author;          // DOKUMENDI_KOOSTAJA
};

// The datasets of the print data by those names.
EInvoiceSource EInvoiceSourceOf(zq::posting::print::TfmLDokPrinterData& data);

// For a read of a field the dataset does not have (or of a closed one):
// throws, naming the dataset and the field, when the dataset is one of the
// run-wide reader's and does not select that field, so that a new field
// read cannot quietly read as empty there. Other datasets: nothing.
void RequireSelected(const zq::db::DataSet& ds, const char* field);

namespace detail {
class RunDataSet;
struct RunRows;
} // namespace detail

// The data of the documents of one file run, read in chunks of up to
// kChunk documents: each chunk is one statement per dataset and range of
// ids (the print data's own selects, joined to the heads of the range,
// whose ends are bound as parameters), read whole into memory, then shown a document at a
// time. The print data gives the selects (after its Prepare) and its
// transactions; its datasets stay closed. What a document shows is what
// the print data would show when opened on it with EInvoiceDataSets(): the
// same rows in the same order, a linked dataset open on the same
// conditions, the calculated columns the e-invoice reads.
class EInvoiceRunReader {
public:
    static constexpr int kChunk = 500;
    // A chunk's documents are read by ranges of ids; a range reads the
    // documents between its listed ones too, so a gap wider than this
    // starts the next range.
    static constexpr int kMaxGap = 16;

    // The documents in the order the run goes through them, read chunk
    // documents at a time.
    EInvoiceRunReader(zq::posting::print::TfmLDokPrinterData& data, std::vector<int> documentIds,
                      int chunk = kChunk);
    ~EInvoiceRunReader();
    EInvoiceRunReader(const EInvoiceRunReader&) = delete;
    EInvoiceRunReader& operator=(const EInvoiceRunReader&) = delete;

    // Shows the document (of the list); false when its head is not there.
    bool Open(int documentId);
    void Close();
    // The VAT lines again when the print data's VAT select changed (a
    // document type's own, set while its description is looked up).
    void UseKmSql();
    const EInvoiceSource& source() const { return *m_source; }
    // Statements run so far (the chunks' and the authors').
    int statementCount() const { return m_statements; }

private:
    struct Linked;
    void narrow(Linked& set, const QStringList& bound);
    void loadChunk(int chunk);
    void loadLinked(Linked& set, const QString& sql, const std::vector<int>& ids);
    void chooseSelect(Linked& set, const QString& sql, const QStringList& bound);
    void loadPerDocument(Linked& set, const QString& sql, const std::vector<int>& ids);
    void loadOwn();
    const detail::RunRows& authorRows(const QString& madeBy);
    void showLinked(int documentId);
    std::vector<int> chunkIds(int chunk) const;
    QDate taxDate() const;

    zq::posting::print::TfmLDokPrinterData& m_data;
    std::vector<int> m_ids;
    std::size_t m_chunkSize;
    QHash<int, int> m_chunkOf;
    // The columns of the whole head select, for a per-document select's
    // parameters.
    QSet<QString> m_headColumns;
    int m_chunk = -1;
    int m_current = 0;
    int m_statements = 0;
    std::vector<std::unique_ptr<Linked>> m_sets;
    Linked* m_head = nullptr;
    Linked* m_vat = nullptr;
    QString m_vatSql;
    std::unique_ptr<detail::RunDataSet> m_own;
    std::unique_ptr<detail::RunRows> m_ownRows;
    std::unique_ptr<detail::RunDataSet> m_author;
    QHash<QString, std::shared_ptr<detail::RunRows>> m_authors;
    std::unique_ptr<EInvoiceSource> m_source;
};

} // namespace zq::einvoice
