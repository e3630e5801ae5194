/*
 * Works out from the parameters how the company sends its e-invoices, and from the document log
 * when an invoice was last sent. The centre's key is handled in two steps: storedEakErpKey() finds
 * the stored text, which is enough to see whether the centre is set up, and GetEakErpSeaded()
 * opens it for use. GetEArveSaatmisViis() builds on that and puts the centre before an operator
 * channel.
 */
#include "posting/einvoice/earveseaded.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/edisecret.h"
#include "posting/einvoice/earvefail.h"
#include "posting/einvoice/earvekanalid.h"

namespace zq::einvoice {

namespace {

// A company parameter, else the general parameter of the same key.
QString companyOrGeneral(zq::maindata::TdmMainData& mainData, const char* key) {
    const QString name = QLatin1String(key);
    QString value = mainData.settings().GetSetupParamStr(name).trimmed();
    // Trimming comes before the test, so a company value of spaces alone also gives way to the
    // general one.
    if (value.isEmpty())
        value = mainData.settings().GetYldParamStr(name).trimmed();
    return value;
}

// The centre's key as stored (protected, or in clear from before): the
// company's own, else the operator key of the company or the general
// parameters. Protecting keeps an empty value empty, so whether a key is set
// needs no opening.
struct StoredEakErpKey {
    QString key;
    bool operatorKey = false;
};

StoredEakErpKey storedEakErpKey(zq::maindata::TdmMainData& mainData) {
    StoredEakErpKey stored{mainData.settings().GetSetupParamStr(QStringLiteral("EAK_ERP_AUTH")).trimmed()};
    if (stored.key.isEmpty()) {
        stored.key = companyOrGeneral(mainData, "EAK_ERP_OPERATOR_AUTH");
        // Stays false when no key was found at all, so true always comes with a key.
        stored.operatorKey = !stored.key.isEmpty();
    }
    return stored;
}

// Whether the centre's key and address are both set.
bool eakErpSeadistatud(zq::maindata::TdmMainData& mainData) {
    // Does not open the key: one that fails to open still counts as set here, and the error comes
    // only from GetEakErpSeaded().
    return !storedEakErpKey(mainData).key.isEmpty() && !companyOrGeneral(mainData, "EAK_ERP_URL").isEmpty();
}

} // namespace

QString GetEArveteKataloog(zq::maindata::TdmMainData& mainData) {
    return EInvoiceFolder(mainData.GetFirmaDokKataloog(true));
}

bool GetEakErpSeaded(zq::maindata::TdmMainData& mainData, const zq::util::TEdiSecretProtector& protector,
                     QString& key, QString& url, bool& operatorKey) {
    const StoredEakErpKey stored = storedEakErpKey(mainData);
    key = protector.Unprotect(stored.key).trimmed();
    operatorKey = stored.operatorKey;
    url = companyOrGeneral(mainData, "EAK_ERP_URL");
    // The outputs are filled even when the result is false.
    return !key.isEmpty() && !url.isEmpty();
}

bool GetEakErpSeaded(zq::maindata::TdmMainData& mainData, QString& key, QString& url, bool& operatorKey) {
    return GetEakErpSeaded(mainData, zq::util::TEdiSecretProtector::forIniFile(mainData.GetMainIniFileName()),
                           key, url, operatorKey);
}

int GetConfiguredChannel(zq::maindata::TdmMainData& mainData) {
    // The order is the precedence: with both BILLBERRY codes set the result is 5. General
    // parameters are not looked at.
    const struct {
        const char* key;
        int kind;
    } channels[] = {
        {"E_ARVELDAJA_PROVIDER_CODE", 4}, {"BILLBERRY_PROVIDER_CODE", 5}, {"BILLBERRY_PROVIDER_CODE_2", 6}};
    for (const auto& c : channels)
        if (!mainData.settings().GetSetupParamStr(QLatin1String(c.key)).trimmed().isEmpty())
            return c.kind;
    return 0;
}

int GetEArveSaatmisViis(zq::maindata::TdmMainData& mainData, QString& caption, bool centreOnly,
                        EInvoiceChannels* channels) {
    int mode = 0;
    int centreMode = 0;
    if (eakErpSeadistatud(mainData)) {
        mode = centreMode = 3;
    } else {
        mode = channels ? channels->ChooseSendChannel() : GetConfiguredChannel(mainData);
    }
    // With centreOnly and no centre settings the result is 0, whichever channel was found; the
    // caption is then still the centre's.
    const int result = centreOnly ? centreMode : mode;
    caption = result >= 4 && result <= 6 ? QStringLiteral("Saada e-arve")
                                         : QStringLiteral("Saada e-Arvekeskus ERP kaudu");
    return result;
}

std::optional<QDateTime> GetEArveSaadetud(zq::db::Transaction& tr, int lDokHeadId) {
    tr.ensureStarted();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT MAX(MADE) FROM L_DOK_LOG WHERE L_DOK_HEAD_ID = :ID "
                                   "AND TOIMING IN (7, 10, 11, 12) AND (STAATUS IS NULL OR STAATUS = 1)"));
    q.setParam(QStringLiteral("ID"), lDokHeadId);
    q.execute();
    const QVariant made = q.value(0);
    if (made.isNull())
        return std::nullopt;
    return made.toDateTime();
}

} // namespace zq::einvoice
