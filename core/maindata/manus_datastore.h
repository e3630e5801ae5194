#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class DataSource;
class Database;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {

// One file of a document: a stored file, or a part of the imported
// e-invoice the document was made from (the invoice's attachment under the
// import id, the invoice XML under the negated import id, so the two never
// share an id).
struct TManusFail {
    qint64 id = 0;
    qint64 docId = 0;
    QString mime;
    QString name;
    QByteArray content; // only when read with the content
};

// The short-lived data module of the document store's copies, pastes and
// answers: the attachment tables' queries and statements on the caller's
// database and transaction, the columns copied of each attachment table and
// the condition of the documents a user may see.
class TdmManusDataStore : public QObject {
public:
    TdmManusDataStore(QObject* owner, zq::db::Transaction& tr, zq::db::Database& db);
    ~TdmManusDataStore() override;

    zq::db::Transaction& transaction() const { return m_tr; }
    // Imported e-invoices are kept in the central database: the reads of
    // their parts run here. Without one a document shows only stored files.
    void setEArveTransaction(zq::db::Transaction* tr) { m_eArveTr = tr; }

    // One document (:ATTD_DOCUMENT_ID), or every document with -1.
    zq::db::QueryDataSet* ATTD_DOCUMENT = nullptr;
    zq::db::DataSource* dsATTD_DOCUMENT = nullptr;
    // The stored files of the master document, without content.
    zq::db::QueryDataSet* ATTD_DOCUMENT_FILE = nullptr;
    // The master document's links to applications: of :L_TAOTLUS_ID, or
    // all with -1 (the default).
    zq::db::QueryDataSet* ATTD_TAOTLUS = nullptr;
    std::unique_ptr<zq::db::Query> quGenNextID;
    std::unique_ptr<zq::db::Query> sql_UniversalUtil;
    std::unique_ptr<zq::db::Query> sql_InsATT_FILE;
    std::unique_ptr<zq::db::Query> sql_UpdATT_FILE;

    // The ";"-separated columns a copy writes of each attachment table.
    QString ATTD_DOCUMENT_COLUMNS;
    QString ATTD_DOCUMENT_FILE_COLUMNS;
    QString ATTD_TAOTLUS_COLUMNS;
    QString ATTD_KANNE_COLUMNS;
    QString ATTD_LEPING_COLUMNS;
    QString ATTD_L_DOK_COLUMNS;
    QString ATTD_PALGA_AK_HEAD_COLUMNS;
    QString ATTD_POHIVARA_COLUMNS;
    QString ATTD_PROJEKT_COLUMNS;
    QString ATTD_PV_AKT_COLUMNS;

    // Whose documents: with a restriction above 0 only the documents the
    // user must read or approve, made, or whose partner's agent the user is.
    QString VisibilityUser;
    int VisibilityRestriction = 0;
    // The condition over ATTD_DOCUMENT aliased A, empty when unrestricted.
    QString GetVisibilityCondition() const;

    // The document's files: the stored ones, then its e-invoice's attachment
    // (when the invoice has one) and the invoice XML "<import id>.xml".
    QList<TManusFail> DocumentFiles(int docId);
    // The same with their content, all (fileId -1) or the one of that id.
    QList<TManusFail> ReadFiles(int docId, qint64 fileId);

private:
    QList<TManusFail> files(int docId, qint64 fileId, bool content);

    zq::db::Transaction& m_tr;
    zq::db::Transaction* m_eArveTr = nullptr;
};

} // namespace zq::maindata
