#include "warehouse/edoc/edikontodata.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"

#include <QFile>
#include <QFileInfo>

namespace zq::edoc {

using zq::util::_;

namespace {

const char* const kSecretFields[] = {"EDI_PW", "EDI_CERT_PW"};

} // namespace

TEdiKontoData::TEdiKontoData(zq::db::Database& keskbaas, std::function<QString()> firKood,
                             TEdiSecretProtector protector)
    : m_firKood(std::move(firKood))
    , m_protector(std::move(protector))
    , m_trEDIKonto(std::make_unique<zq::db::Transaction>(keskbaas,
                                                         zq::db::TransactionOptions::readCommittedNoWait())) {
    m_quEDIKonto = std::make_unique<zq::db::QueryDataSet>(
        *m_trEDIKonto, QStringLiteral("SELECT FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, EDI_CERT_BIN, "
                                      "EDI_CERT_FILENAME, EDI_CERT_PW, EDI_URL, EDI_USER_REQUIRED, "
                                      "EDI_PW_REQUIRED, EDI_ON_TEST, EDI_SUBCHANNEL FROM FIR_EDI_KONTOD "
                                      "WHERE FIR_KOOD = :FIR_KOOD AND EDI_CHANNEL = :EDI_CHANNEL"));
    zq::db::UpdateSql u;
    u.refreshSql =
        QStringLiteral("SELECT FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, EDI_CERT_BIN, "
                       "EDI_CERT_FILENAME, EDI_CERT_PW, EDI_URL, EDI_USER_REQUIRED, EDI_PW_REQUIRED, "
                       "EDI_ON_TEST, EDI_SUBCHANNEL FROM FIR_EDI_KONTOD "
                       "WHERE FIR_KOOD = :FIR_KOOD AND EDI_CHANNEL = :EDI_CHANNEL");
    u.insertSql = QStringLiteral(
        "INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, EDI_CERT_BIN, "
        "EDI_CERT_FILENAME, EDI_CERT_PW, EDI_URL, EDI_USER_REQUIRED, EDI_PW_REQUIRED, EDI_ON_TEST, "
        "EDI_SUBCHANNEL) VALUES (:FIR_KOOD, :EDI_CHANNEL, :EDI_USER_AUTH, :EDI_PW, :EDI_CERT_BIN, "
        ":EDI_CERT_FILENAME, :EDI_CERT_PW, :EDI_URL, :EDI_USER_REQUIRED, :EDI_PW_REQUIRED, :EDI_ON_TEST, "
        ":EDI_SUBCHANNEL)");
    u.modifySql = QStringLiteral(
        "UPDATE FIR_EDI_KONTOD SET EDI_USER_AUTH = :EDI_USER_AUTH, EDI_PW = :EDI_PW, EDI_CERT_BIN = "
        ":EDI_CERT_BIN, EDI_CERT_FILENAME = :EDI_CERT_FILENAME, EDI_CERT_PW = :EDI_CERT_PW, EDI_URL = "
        ":EDI_URL, EDI_USER_REQUIRED = :EDI_USER_REQUIRED, EDI_PW_REQUIRED = :EDI_PW_REQUIRED, EDI_ON_TEST = "
        ":EDI_ON_TEST, EDI_SUBCHANNEL = :EDI_SUBCHANNEL WHERE FIR_KOOD = :OLD_FIR_KOOD AND EDI_CHANNEL = "
        ":OLD_EDI_CHANNEL");
    u.deleteSql = QStringLiteral(
        "DELETE FROM FIR_EDI_KONTOD WHERE FIR_KOOD = :OLD_FIR_KOOD AND EDI_CHANNEL = :OLD_EDI_CHANNEL");
    m_quEDIKonto->setUpdateSql(u);
    m_quEDIKonto->beforeOpen = [this](zq::db::DataSet&) { quEDIKontoBeforeOpen(); };
    m_quEDIKonto->afterOpen = [this](zq::db::DataSet&) { quEDIKontoAfterOpen(); };
    m_quEDIKonto->onNewRecord = [this](zq::db::DataSet&) { quEDIKontoNewRecord(); };
    m_quEDIKonto->beforePost = [this](zq::db::DataSet&) { quEDIKontoBeforePost(); };
}

TEdiKontoData::~TEdiKontoData() {
    m_quEDIKonto.reset();
    if (m_trEDIKonto->isActive())
        m_trEDIKonto->rollback();
}

void TEdiKontoData::quEDIKontoBeforeOpen() {
    m_quEDIKonto->setParam(QStringLiteral("FIR_KOOD"), m_firKood().trimmed());
}

void TEdiKontoData::quEDIKontoAfterOpen() {
    for (const char* name : kSecretFields) {
        zq::db::Field& f = m_quEDIKonto->fieldByName(QLatin1String(name));
        // The clear value is offered only to editing (a masked edit); shown
        // anywhere else it is the stars of its length.
        f.onGetText = [this](zq::db::Field& field, QString& text, bool displayText) {
            const QString plain = field.isNull() ? QString() : m_protector.Unprotect(field.asString());
            text = displayText ? QString(plain.size(), u'*') : plain;
        };
        f.onSetText = [this](zq::db::Field& field, const QString& text) {
            if (text.isEmpty())
                field.clear();
            else
                field.setValue(m_protector.Protect(text));
        };
    }
}

void TEdiKontoData::quEDIKontoNewRecord() {
    m_quEDIKonto->setValue(QStringLiteral("FIR_KOOD"), m_firKood().trimmed());
    m_quEDIKonto->setValue(QStringLiteral("EDI_CHANNEL"), m_quEDIKonto->param(QStringLiteral("EDI_CHANNEL")));
    m_quEDIKonto->setValue(QStringLiteral("EDI_SUBCHANNEL"), 0);
    m_quEDIKonto->setValue(QStringLiteral("EDI_ON_TEST"), 0);
}

// A secret still stored in clear from before leaves in the protected form.
void TEdiKontoData::quEDIKontoBeforePost() {
    for (const char* name : kSecretFields) {
        zq::db::Field& f = m_quEDIKonto->fieldByName(QLatin1String(name));
        const QString stored = f.asString();
        if (!f.isNull() && !stored.isEmpty() && !TEdiSecretProtector::IsProtected(stored))
            f.setValue(m_protector.Protect(stored));
    }
}

void TEdiKontoData::OpenChannel(int channel) {
    m_quEDIKonto->close();
    m_quEDIKonto->setParam(QStringLiteral("EDI_CHANNEL"), channel);
    m_quEDIKonto->open();
}

bool TEdiKontoData::ReadPlain(TEdiKontoValues& v) {
    if (!m_quEDIKonto->isActive() || m_quEDIKonto->isEmpty())
        return false;
    const zq::db::QueryDataSet& q = *m_quEDIKonto;
    v.certFileName = q.value(QStringLiteral("EDI_CERT_FILENAME")).toString().trimmed();
    v.hasCertBin = !q.fieldByName(QStringLiteral("EDI_CERT_BIN")).isNull();
    v.certBin = v.hasCertBin ? q.fieldByName(QStringLiteral("EDI_CERT_BIN")).asBytes() : QByteArray();
    v.certPw = m_protector.Unprotect(q.value(QStringLiteral("EDI_CERT_PW")).toString());
    v.url = q.value(QStringLiteral("EDI_URL")).toString();
    v.userAuth = q.value(QStringLiteral("EDI_USER_AUTH")).toString();
    v.pw = m_protector.Unprotect(q.value(QStringLiteral("EDI_PW")).toString());
    return true;
}

void TEdiKontoData::LoadCertificate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw zq::util::EZQError(_("Faili '%1' ei saa lugeda: %2").arg(path, f.errorString()));
    const QByteArray content = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw zq::util::EZQError(_("Faili '%1' ei saa lugeda: %2").arg(path, f.errorString()));
    if (!m_quEDIKonto->isEditing())
        m_quEDIKonto->edit();
    m_quEDIKonto->setValue(QStringLiteral("EDI_CERT_BIN"), content);
    m_quEDIKonto->setValue(QStringLiteral("EDI_CERT_FILENAME"), QFileInfo(path).fileName());
}

void TEdiKontoData::DeleteCertificate() {
    if (m_quEDIKonto->isEmpty() || m_quEDIKonto->fieldByName(QStringLiteral("EDI_CERT_BIN")).isNull())
        return;
    if (!m_quEDIKonto->isEditing())
        m_quEDIKonto->edit();
    m_quEDIKonto->fieldByName(QStringLiteral("EDI_CERT_BIN")).clear();
}

} // namespace zq::edoc
