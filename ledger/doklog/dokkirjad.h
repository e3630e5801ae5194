#pragma once

#include "core/maindata/company_datasets.h"
#include "ledger/doklog/ekiri_doktypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::ledger::doklog {

// What a document says and keeps of its sending: the e-mail forms
// (E_KIRJA_VORMID) and the transaction types bound to them, the placeholder
// lists of the form editors and their expansion for one document, the
// subject and body of a document's mail in its partner's language, and the
// action log of stock documents (L_DOK_LOG). The warehouse program makes one
// after the login, beside the warehouse main data module, and hands it to the
// windows and runs that write, print or mail documents; the forms' datasets
// open only when asked, on the main data module's base-data transaction of
// the open company.
class TdmDokKirjad : public QObject {
    Q_OBJECT
public:
    // The transaction the log rows are written on: the stock-document
    // searches' own (made on first use, gone with the company), so that a
    // search list open on it reads a document's last mail before the row is
    // committed.
    using TLogTransaction = std::function<zq::db::Transaction&()>;

    TdmDokKirjad(zq::maindata::TdmMainData& dmMainData, zq::partners::TdmPartnerData& dmPartnerData,
                 TLogTransaction trOtsiLDok, QObject* owner = nullptr);
    ~TdmDokKirjad() override;
    TdmDokKirjad(const TdmDokKirjad&) = delete;
    TdmDokKirjad& operator=(const TdmDokKirjad&) = delete;

    zq::maindata::TdmMainData& MainData() const { return m_dm; }
    // The transaction of the forms' datasets: the main data module's
    // base-data transaction of the open company.
    zq::db::Transaction& trBaasAndmed();

    // --- e-mail forms (dokkirjad_ekiri.cpp) -------------------------------
    // The stock documents' side of the e-mail texts; the warehouse program
    // sets it when a company's document types are read, nullptr drops it.
    void SetEKiriDokTypes(TEKiriDokTypes* types) { m_eKiriDokTypes = types; }
    // The form choice of a single mail; without one the form the list stands
    // on is taken without asking. nullptr drops it.
    void SetEKirjaVormiValija(TEKirjaVormiValija* valija) { m_eKirjaVormiValija = valija; }

    // The e-mail forms with TEH_LIIGID, the bound transaction types' codes
    // joined with "; " (read only); new ids from GEN_E_KIRJA_VORMID_ID when
    // posted. The update stamps LAST_MOD and LAST_MOD_BY.
    zq::db::QueryDataSet& quEKirjaVormid() { return *m_quEKirjaVormid; }
    zq::db::DataSource& dsEKirjaVormid() { return *m_dsEKirjaVormid; }
    // The transaction types bound to the current form (detail): adding a row
    // binds the type to the form (moving it from any other), deleting one
    // unbinds it; no TEH_LIIK row is inserted or deleted.
    zq::db::QueryDataSet& quEKirjaVormiTehLiigid() { return *m_quEKirjaVormiTehLiigid; }
    void quEKirjaVormidNewRecord(zq::db::DataSet& ds);
    void quEKirjaVormidFilterRecord(zq::db::DataSet& ds, bool& accept);
    void quEKirjaVormidBeforeClose(zq::db::DataSet& ds);
    void quEKirjaVormiTehLiigidAfterPost(zq::db::DataSet& ds);

    // The placeholder lists of the form editors; "-" is a separator.
    static void AddFirmaTags(QStringList& list);
    static void AddKasutajaTags(QStringList& list);
    static void AddFirmaKasutajaTags(QStringList& list);
    static void AddDokTags(QStringList& list);
    QString GetFirmaKasutajaTagValue(const QString& name) const;
    QString ExpandFirmaKasutajaTags(const QString& text, const QString& dokFailiNimi) const;
    // The document's placeholders (SAAJA_PART_NIMI, its visible fields,
    // ALT_VORM_NIMI, DOK_ALT_NIMI), then the company's and the user's.
    // Other names stay as written; names compare case-sensitively.
    QString ExpandDokTags(const QString& text, const zq::db::DataSet& ds, const QString& saajaNimi,
                          const QString& altVormNimi, const QString& dokFailiNimi) const;
    int GetPartnerKeel(const zq::db::DataSet& ds, int partId) const;
    int GetPartnerIsikuTyyp(const zq::db::DataSet& ds, int partId) const;
    // Subject, recipient address and body of a document's mail from its
    // form (the one bound to its type, else the user's choice or the default
    // one) in the partner's language, the built-in subject (and, for mass
    // sending, body) where the form gives none; the placeholders stay for
    // ExpandDokTags. False when the user cancelled the choice. Raises
    // "Unsupported usage of " + tehLiik for a type with no description.
    bool BuildEKiriTekst(zq::db::DataSet& ds, QString& subject, bool massSaatmine, const QString& tehLiik,
                         int altSaajaPartId, QString& saajaEPost, QString& body);

    // --- the action log (dokkirjad_log.cpp) -------------------------------
    // The action log of stock documents (class 2); other classes are passed
    // over. The rows are written on trOtsiLDok, committed (retaining) with
    // commit; several rows without commit end with EndDokLog.
    void AddDokLog(int dokKlass, int dokId, bool commit, int saajaRollId, int altSaajaPartId,
                   const QString& selgitus, int toiming);
    void AddDokLogEx(int dokKlass, int dokId, const QByteArray* pdf, const QByteArray* xml,
                     const QString& errText, int staatus, bool staatusGiven, bool commit, int saajaRollId,
                     int altSaajaPartId, const QString& selgitus, int toiming);
    void AddDokLogStatus(int dokKlass, int dokId, const QByteArray* pdf, const QByteArray* xml, bool commit,
                         const QString& tulemus, int staatus, const QString& selgitus, int toiming);
    void EndDokLog(int dokKlass, bool commit);

private:
    using TDataSetPtr = std::unique_ptr<zq::db::QueryDataSet>;
    // Makes a dataset on the base-data transaction: it is put on that
    // transaction when a company opens and taken off (closed) before the
    // company closes.
    zq::db::QueryDataSet& newDataSet(TDataSetPtr& member, const QString& sql);
    // A pending change of the form is posted before a bound type is added
    // or removed.
    void detailBeforeChange(zq::db::DataSet& ds);
    zq::db::Transaction& trOtsiLDok() { return m_logTransaction(); }

    void createEKiriDatasets();
    void setEKirjaVormidTexts(zq::db::DataSet& ds);
    // The bindings of TEH_LIIK copied into the document-type descriptions.
    void syncEKirjaVormIds();
    std::optional<TEKiriPartner> partnerOf(const zq::db::DataSet& ds, int partId) const;

    zq::maindata::TdmMainData& m_dm;
    zq::partners::TdmPartnerData& m_partners;
    TLogTransaction m_logTransaction;
    zq::maindata::TCompanyDataSets m_companyDataSets;
    TEKiriDokTypes* m_eKiriDokTypes = nullptr;
    TEKirjaVormiValija* m_eKirjaVormiValija = nullptr;
    // The form BuildEKiriTekst asks for, 0 outside it.
    int m_requestedEKirjaVormId = 0;
    TDataSetPtr m_quEKirjaVormid, m_quEKirjaVormiTehLiigid;
    std::unique_ptr<zq::db::DataSource> m_dsEKirjaVormid;
};

} // namespace zq::ledger::doklog
