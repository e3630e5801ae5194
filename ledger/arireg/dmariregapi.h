#pragma once

#include "ledger/arireg/ariregsoap.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace zq::db {
class MemDataSet;
}
namespace zq::util {
class TCustomUtf8IniFile;
class TEdiSecretProtector;
} // namespace zq::util

namespace zq::arireg {

// Where the business register's XML service lies and whom the client is
// there: installation settings of section [Main] of zqini.ini. The account
// is kept only in the installation's protected form (zq::util::
// TEdiSecretProtector); a value found there in clear is protected in place
// when it is first read, so it never stays readable in the file.
struct TAriregSettings {
    QString host = QStringLiteral("https://ariregxmlv6.rik.ee");                      // AriregXmlHost
    TAriregNamespaces namespaces{QStringLiteral("http://arireg.x-road.eu/producer/"), // AriregProducerNs
                                 QStringLiteral("http://x-road.eu/xsd/xroad.xsd")};   // AriregXroadNs
    // The PEM file of the certificates trusted for the service instead of
    // the system's store; empty: the system's store.
    QString caFile;               // AriregCaFile
    QString kasutajanimi, parool; // AriregKasutajanimi, AriregParool (protected)
};

TAriregSettings readAriregSettings(zq::util::TCustomUtf8IniFile& ini,
                                   const zq::util::TEdiSecretProtector& protector);
// Stores the service account in its protected form (empty clears it).
void storeAriregAccount(zq::util::TCustomUtf8IniFile& ini, const zq::util::TEdiSecretProtector& protector,
                        const QString& kasutajanimi, const QString& parool);

// The client of the business register's SOAP service: companies by registry
// code or by name (ettevotjaRekvisiidid_v1) in one in-memory dataset,
// cdsEttevotjaRekvisiidid, the cursor on the first. The last query whose
// reply had a body is remembered and answered again without a request.
// Runs on the caller's thread and shows nothing of its own.
class TdmAriregAPI : public QObject {
    Q_OBJECT
public:
    explicit TdmAriregAPI(TAriregSettings settings, QObject* owner = nullptr);
    ~TdmAriregAPI() override;
    TdmAriregAPI(const TdmAriregAPI&) = delete;
    TdmAriregAPI& operator=(const TdmAriregAPI&) = delete;

    static constexpr int kDefaultLimit = 30;

    // text: a registry code when byCode, else a name or its part; limit 0
    // means kDefaultLimit. A code that is no whole number raises EZQError
    // before any request; a transport failure, an HTTP error or a SOAP
    // fault raises EZQError with its text. After a failure the dataset is
    // empty and nothing is remembered.
    zq::db::MemDataSet& SearchCompany(const QString& text, bool byCode, bool formerNames, int limit = 0);

    zq::db::MemDataSet& cdsEttevotjaRekvisiidid() const { return *m_cds; }
    const QString KeyFieldName;
    const QString NameFieldName;

private:
    struct Query {
        QString text;
        bool byCode = false;
        int limit = 0;
        bool formerNames = false;
        bool operator==(const Query&) const = default;
    };
    void makeColumns();
    TEttevotjaRekvisiididVastus ask(const TEttevotjaRekvisiididParing& paring) const;
    void fill(const TEttevotjaRekvisiididVastus& vastus);

    TAriregSettings m_settings;
    std::unique_ptr<zq::db::MemDataSet> m_cds;
    std::optional<Query> m_remembered;
};

} // namespace zq::arireg
