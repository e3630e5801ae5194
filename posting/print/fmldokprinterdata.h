#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QDate>
#include <QSet>
#include <QStringList>

namespace zq::posting::print {

// The print data of stock documents: the head (DOKUMENDI_PAIS) and rows
// (DOKUMENDI_READ) of a document, its VAT lines (KAIBEMAKSUD), warehouses,
// partner, payer and carrier, terms, contract and project, the company's
// and the partner's bank accounts, weights and the balances printed on the
// document (DOK_RMTP_SALDOD). The datasets linked to the head open when the
// head arrives at a row and follow it, so a run over a list of documents
// (bound to dsMaster) prints each with its own data.
class TfmLDokPrinterData : public printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    explicit TfmLDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmLDokPrinterData() override;

    // A caller's list of documents: DOKUMENDI_PAIS follows its current row.
    zq::db::DataSource& dsMaster() { return *m_dsMaster; }
    // Binds DOKUMENDI_PAIS to dsMaster (L_DOK_HEAD_ID from its current row).
    void bindHeadToMaster();

    zq::db::QueryDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& KAIBEMAKSUD() { return *m_km; }
    zq::db::QueryDataSet& dataSet(const QString& name) const;

    // The company's contract properties decide how contracts and bank
    // accounts are read; runs once.
    void Prepare();
    // 0: the head follows the master link.
    bool OpenData(int id) override;
    bool Open(int id) { return OpenData(id); }
    void CloseData() override;
    // A replacement VAT-summary select (the document type's own); empty
    // restores the module's own.
    void SetKmSql(const QString& sql);
    const QString& OrigKmSql() const { return m_origKmSql; }
    // A reader that needs only some of the datasets linked to the head
    // (the e-invoice file run) names them here: the others stay closed
    // when a document arrives, which saves their queries per document.
    // Empty (the default) opens every dataset the head calls for, as the
    // print forms need.
    void SetOpenOnly(const QStringList& names);

    // Set by a caller that reads the datasets without printing.
    bool ExportMode = false;
    bool AutoOpenLinked = false;
    // The payer role MAKSJA shows.
    int MaksjaRollId = 0;
    QString MaksjaRollNimi;

    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_PAIS"); }

    // The VAT number valid on the date: empty when it is not, or when
    // there is none (hasNumber false).
    static QString SetKmregnrDokKuup(const zq::db::DataSet& ds, const QDate& taxDate,
                                     bool* hasNumber = nullptr);
    // The partner's VAT number on the document: its place of business's
    // (place open on the document's place) when that place has a number,
    // else the partner's own, each valid on the date.
    static QString PartnerKmregnrDokKuup(const zq::db::DataSet& partner, zq::db::DataSet* place,
                                         const QDate& taxDate);
    // The head's payment date: its due date, else the document date and
    // the payment term's days.
    static QDate MakseKuup(const zq::db::DataSet& head);
    // Whether the country counts as an EU member on the date: the main data
    // module's country table (a module without one knows no members).
    bool IsRiikEu(const QString& riigiKood, const QDate& date) const;

private:
    void defineHead();
    void defineRows();
    void defineLinked();
    void headArrived();
    void closeLinked();
    void calcHead(zq::db::DataSet& ds);
    void calcRows(zq::db::DataSet& ds);
    void calcPartner(zq::db::DataSet& ds);
    void calcWarehouse(zq::db::DataSet& ds);
    void calcOmaFirma(zq::db::DataSet& ds);
    void kmBeforeOpen(zq::db::DataSet& ds);
    QDate taxDate() const;
    void openIf(const QString& name, bool condition);

    zq::db::DataSource* m_dsMaster = nullptr;
    zq::db::DataSource* m_dsPais = nullptr;
    zq::db::DataSource* m_dsPartner = nullptr;
    zq::db::QueryDataSet* m_pais = nullptr;
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::QueryDataSet* m_km = nullptr;
    QString m_origKmSql;
    // The columns the VAT select returns (upper case), for the select text
    // they were read from.
    QString m_kmColumnsSql;
    QSet<QString> m_kmColumns;
    QStringList m_openOnly;
    bool m_prepared = false;
    int m_headRowSeen = -1;
};

} // namespace zq::posting::print
