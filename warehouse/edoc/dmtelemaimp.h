#pragma once

#include "warehouse/edoc/dmedocimpbase.h"
#include "warehouse/edoc/edokument.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db
namespace zq::util {
class XmlDocument;
}

namespace zq::edoc {

class TTelemaClientBinding;

// What EDI_IMP keeps of a received document's head; null values are NULL.
struct TEdiImpHead {
    EDokTyyp type = EDokTyyp::Unknown;
    QString docType; // "(empty)" for an empty type text
    QString number, name;
    QVariant date, tahtaeg, total, valKood, partnerName, partnerRegNr;
};

// What the EDI import needs of the program: the user's mail settings for a
// rejection and the company settings it reads.
struct TTelemaImpServices {
    QString userName;
    std::function<QString()> firRegNr;
    // A company parameter's text, empty when it is not set.
    std::function<QString(const QString& name)> setupParam;
    QString smtpServer; // "host" or "host:port"
    QString userEmail;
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

private:
    static QString failText(const char* member, int status, int code, const QString& message);
    bool refusedCompany() const;
    void senderSmtp(QString& host, QString& port) const;

    TTelemaClientBinding& m_telema;
    TTelemaImpServices m_services;
    std::unique_ptr<zq::db::QueryDataSet> m_quTelemaImpList;
};

} // namespace zq::edoc
