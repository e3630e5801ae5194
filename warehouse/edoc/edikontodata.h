#pragma once

#include "core/util/edisecret.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class Database;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::edoc {

using zq::util::TEdiSecretProtector;

// The channel number of the EDI operator's account.
constexpr int kTelemaEdiChannel = 10;

// The plain values of one operator account, in memory only.
struct TEdiKontoValues {
    QString certFileName; // trimmed
    bool hasCertBin = false;
    QByteArray certBin;
    QString certPw, url, userAuth, pw;
};

// The open company's accounts with the e-document operators: `quEDIKonto`
// on the central table FIR_EDI_KONTOD in its own transaction `trEDIKonto`
// (read committed, no wait; rolled back when nobody commits it). Its FIR_KOOD
// parameter is the open company's code, set before every open; callers set
// EDI_CHANNEL. EDI_PW and EDI_CERT_PW hold the protected form: their edit
// text is the clear value (for masked edits only), what is typed is stored
// protected, and a value stored earlier in clear is still read and is stored
// protected when the row is next saved.
class TEdiKontoData {
public:
    TEdiKontoData(zq::db::Database& keskbaas, std::function<QString()> firKood,
                  TEdiSecretProtector protector);
    ~TEdiKontoData();
    TEdiKontoData(const TEdiKontoData&) = delete;
    TEdiKontoData& operator=(const TEdiKontoData&) = delete;

    zq::db::QueryDataSet& quEDIKonto() { return *m_quEDIKonto; }
    zq::db::Transaction& trEDIKonto() { return *m_trEDIKonto; }
    const TEdiSecretProtector& protector() const { return m_protector; }

    // Closes the dataset, starts its transaction when none is active, sets
    // the channel and opens it.
    void OpenChannel(int channel);
    // The current row's values with the secrets opened; nullopt-like empty
    // when the dataset has no row.
    bool ReadPlain(TEdiKontoValues& values);

    // The certificate uploaded into the row: the file's whole content and
    // its own name without the folder. A file that cannot be read raises and
    // leaves the row as it was. The row goes into edit when it is browsed
    // (an empty dataset gets a new row).
    void LoadCertificate(const QString& path);
    // Clears an uploaded certificate, so that saving stores none; nothing
    // when there is none.
    void DeleteCertificate();

private:
    void quEDIKontoBeforeOpen();
    void quEDIKontoAfterOpen();
    void quEDIKontoNewRecord();
    void quEDIKontoBeforePost();

    std::function<QString()> m_firKood;
    TEdiSecretProtector m_protector;
    std::unique_ptr<zq::db::Transaction> m_trEDIKonto;
    std::unique_ptr<zq::db::QueryDataSet> m_quEDIKonto;
};

} // namespace zq::edoc
