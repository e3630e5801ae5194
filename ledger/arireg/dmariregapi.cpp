#include "ledger/arireg/dmariregapi.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "core/util/inifile.h"

#include <QBuffer>

namespace zq::arireg {

using zq::db::FieldType;
using zq::util::EZQError;

namespace {

// Thirty companies with their addresses fit many times over.
constexpr qint64 kReplyLimit = 4 * 1024 * 1024;

const QString kSection = QString::fromLatin1(zq::maindata::kMainSection);

QString readText(const zq::util::TCustomUtf8IniFile& ini, const char* key, const QString& fallback) {
    const QString value = ini.ReadString(kSection, QString::fromLatin1(key), {}).trimmed();
    return value.isEmpty() ? fallback : value;
}

// A secret of the ini: opened; one found in clear is written back protected.
QString readSecret(zq::util::TCustomUtf8IniFile& ini, const zq::util::TEdiSecretProtector& protector,
                   const char* key) {
    const QString name = QString::fromLatin1(key);
    const QString stored = ini.ReadString(kSection, name, {});
    if (stored.isEmpty())
        return {};
    if (!zq::util::TEdiSecretProtector::IsProtected(stored))
        ini.WriteString(kSection, name, protector.Protect(stored));
    return protector.Unprotect(stored);
}

struct Column {
    const char* name;
    int size;
    int width; // 0: not shown in a grid
    const char* label;
};
// The columns in their order, as the pick lists show them.
constexpr Column kColumns[] = {
    {"nimi", 100, 30, nullptr},
    {"ariregistri_kood", 11, 9, nullptr},
    {"kmkr_nr", 12, 12, nullptr},
    {"ettevotja_staatus", 1, 0, nullptr},
    {"ettevotja_staatus_tekstina", 30, 16, "ettevotja_staatus"},
    {"asukoht_ettevotja_aadressis", 50, 24, nullptr},
    {"asukoha_ehak_tekstina", 80, 34, nullptr},
    {"indeks_ettevotja_aadressis", 10, 10, "postiindeks"},
    {"asukoha_ehak_kood", 10, 0, nullptr},
    {"ads_adr_id", 10, 0, nullptr},
    {"ads_normaliseeritud_taisaadress", 150, 50, nullptr},
};

} // namespace

TAriregSettings readAriregSettings(zq::util::TCustomUtf8IniFile& ini,
                                   const zq::util::TEdiSecretProtector& protector) {
    TAriregSettings s;
    s.host = readText(ini, "AriregXmlHost", s.host);
    s.namespaces.producer = readText(ini, "AriregProducerNs", s.namespaces.producer);
    s.namespaces.xroad = readText(ini, "AriregXroadNs", s.namespaces.xroad);
    s.caFile = readText(ini, "AriregCaFile", {});
    s.kasutajanimi = readSecret(ini, protector, "AriregKasutajanimi");
    s.parool = readSecret(ini, protector, "AriregParool");
    return s;
}

void storeAriregAccount(zq::util::TCustomUtf8IniFile& ini, const zq::util::TEdiSecretProtector& protector,
                        const QString& kasutajanimi, const QString& parool) {
    ini.WriteString(kSection, QStringLiteral("AriregKasutajanimi"), protector.Protect(kasutajanimi));
    ini.WriteString(kSection, QStringLiteral("AriregParool"), protector.Protect(parool));
}

TdmAriregAPI::TdmAriregAPI(TAriregSettings settings, QObject* owner)
    : QObject(owner)
    , KeyFieldName(QStringLiteral("ariregistri_kood"))
    , NameFieldName(QStringLiteral("nimi"))
    , m_settings(std::move(settings))
    , m_cds(std::make_unique<zq::db::MemDataSet>()) {
    setObjectName(QStringLiteral("dmAriregAPI"));
    m_cds->setObjectName(QStringLiteral("cdsEttevotjaRekvisiidid"));
    makeColumns();
}

TdmAriregAPI::~TdmAriregAPI() = default;

void TdmAriregAPI::makeColumns() {
    for (const Column& c : kColumns) {
        zq::db::Field& f = m_cds->addField(QString::fromLatin1(c.name), FieldType::VarChar, c.size);
        if (c.width > 0)
            f.setDisplayWidth(c.width);
        else
            f.setVisible(false);
        if (c.label)
            f.setDisplayLabel(QString::fromLatin1(c.label));
    }
}

zq::db::MemDataSet& TdmAriregAPI::SearchCompany(const QString& text, bool byCode, bool formerNames,
                                                int limit) {
    const Query query{text, byCode, limit == 0 ? kDefaultLimit : limit, formerNames};
    if (m_cds->isActive() && m_remembered && *m_remembered == query)
        return *m_cds;
    m_cds->emptyTable();
    m_remembered.reset();
    TEttevotjaRekvisiididParing paring;
    paring.kasutajanimi = m_settings.kasutajanimi;
    paring.parool = m_settings.parool;
    paring.otsidaKehtetudNimed = formerNames;
    paring.ettevotjateArvValjundis = query.limit;
    if (byCode) {
        bool ok = false;
        const qint64 kood = text.toLongLong(&ok, 10);
        if (!ok)
            throw EZQError(QStringLiteral("'%1' ei ole korrektne täisarv").arg(text));
        paring.ariregistriKood = kood;
    } else {
        paring.nimi = text;
    }
    const TEttevotjaRekvisiididVastus vastus = ask(paring);
    if (vastus.hasKeha)
        m_remembered = query;
    try {
        fill(vastus);
    } catch (...) {
        m_cds->emptyTable();
        m_remembered.reset();
        throw;
    }
    return *m_cds;
}

TEttevotjaRekvisiididVastus TdmAriregAPI::ask(const TEttevotjaRekvisiididParing& paring) const {
    // The account goes in the message: only over TLS with the server verified.
    if (!zq::util::isSecureServiceAddress(m_settings.host))
        throw EZQError(QStringLiteral("Äriregistri teenuse aadress \"%1\" ei sobi: oodatakse https-aadressi")
                           .arg(m_settings.host));
    QString address = m_settings.host;
    while (address.endsWith(u'/'))
        address.chop(1);
    address += u'/';
    const QByteArray request = BuildEttevotjaRekvisiididRequest(m_settings.namespaces, paring);
    QBuffer body;
    body.setData(request);
    body.open(QIODevice::ReadOnly);
    QBuffer reply;
    reply.open(QIODevice::WriteOnly);
    try {
        zq::util::HttpPostStream(address, body, QStringLiteral("text/xml; charset=utf-8"),
                                 {{QByteArrayLiteral("SOAPAction"), QByteArrayLiteral("\"\"")}}, reply,
                                 kReplyLimit, zq::util::HttpTrust{m_settings.caFile});
    } catch (const zq::util::EHttpStatusError& e) {
        // A fault comes with status 500: its text says more than the status.
        const QString fault = SoapFaultText(e.body());
        if (!fault.isEmpty())
            throw EZQError(fault, e.detail());
        throw;
    }
    return ReadEttevotjaRekvisiididReply(reply.data());
}

void TdmAriregAPI::fill(const TEttevotjaRekvisiididVastus& vastus) {
    for (const TRekvisiididEttevote& e : vastus.ettevotjad) {
        m_cds->append();
        const std::pair<const char*, const QString*> values[] = {
            {"nimi", &e.nimi},
            {"ariregistri_kood", &e.ariregistri_kood},
            {"kmkr_nr", &e.kmkr_nr},
            {"ettevotja_staatus", &e.ettevotja_staatus},
            {"ettevotja_staatus_tekstina", &e.ettevotja_staatus_tekstina},
            {"asukoht_ettevotja_aadressis", &e.asukoht_ettevotja_aadressis},
            {"asukoha_ehak_tekstina", &e.asukoha_ehak_tekstina},
            {"indeks_ettevotja_aadressis", &e.indeks_ettevotja_aadressis},
            {"asukoha_ehak_kood", &e.asukoha_ehak_kood},
            {"ads_adr_id", &e.ads_adr_id},
            {"ads_normaliseeritud_taisaadress", &e.ads_normaliseeritud_taisaadress},
        };
        for (const auto& [name, value] : values)
            m_cds->setValue(QString::fromLatin1(name), *value);
        m_cds->post();
    }
    m_cds->first();
}

} // namespace zq::arireg
