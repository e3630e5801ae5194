#include "posting/echannels_operators/operatorsecrets.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "posting/echannels_operators/dmbillberry.h"
#include "posting/echannels_operators/dmeakerp.h"

namespace zq::echannels {

namespace {

const QString kMask = QStringLiteral("********");

QString companyOrGeneral(zq::maindata::TdmMainData& mainData, const QString& name) {
    QString value = mainData.settings().GetSetupParamStr(name).trimmed();
    if (value.isEmpty())
        value = mainData.settings().GetYldParamStr(name).trimmed();
    return value;
}

} // namespace

bool IsOperatorSecretSetting(const QString& name) {
    const QString key = name.trimmed();
    for (const QString& secret :
         {EAK_ERP_AUTH, EAK_ERP_OPERATOR_AUTH, BILLBERRY_AUTH_TOKEN, BILLBERRY_AUTH_TOKEN_2})
        if (key.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString OperatorSettingDisplayText(const QString& name, const QString& storedValue) {
    if (IsOperatorSecretSetting(name) && !storedValue.isEmpty())
        return kMask;
    return storedValue;
}

void MaskOperatorSecrets(zq::db::DataSet& setupParams) {
    auto before = setupParams.afterOpen;
    setupParams.afterOpen = [before](zq::db::DataSet& ds) {
        if (before)
            before(ds);
        zq::db::Field* value = ds.findField(QStringLiteral("PARAM_STR_VALUE"));
        zq::db::Field* name = ds.findField(QStringLiteral("PARAM_NAME"));
        if (!value || !name)
            return;
        // Neither shown nor offered for editing in clear: a secret is
        // changed only through StoreOperatorSecret.
        value->onGetText = [name](zq::db::Field& field, QString& text, bool) {
            text = OperatorSettingDisplayText(name->asString(), field.asString());
        };
    };
}

void StoreOperatorSecret(zq::maindata::TdmMainData& mainData, const zq::util::TEdiSecretProtector& protector,
                         const QString& name, const QString& plain) {
    mainData.settings().SetSetupParamStr(name, protector.Protect(plain));
}

QString ReadOperatorSecret(zq::maindata::TdmMainData& mainData,
                           const zq::util::TEdiSecretProtector& protector, const QString& name,
                           bool alsoGeneral) {
    const QString stored =
        alsoGeneral ? companyOrGeneral(mainData, name) : mainData.settings().GetSetupParamStr(name).trimmed();
    return protector.Unprotect(stored);
}

std::unique_ptr<TdmEAK_ERP> CreateEakErpClient(zq::maindata::TdmMainData& mainData,
                                               const zq::util::TEdiSecretProtector& protector,
                                               TEakErpPendingPdfs* pending) {
    QString phrase = ReadOperatorSecret(mainData, protector, EAK_ERP_AUTH);
    bool isOperator = false;
    if (phrase.isEmpty()) {
        phrase = ReadOperatorSecret(mainData, protector, EAK_ERP_OPERATOR_AUTH, true);
        isOperator = !phrase.isEmpty();
    }
    const QString url = companyOrGeneral(mainData, EAK_ERP_URL);
    if (phrase.isEmpty() || url.isEmpty())
        return nullptr;
    auto client = std::make_unique<TdmEAK_ERP>(phrase, url, isOperator, pending);
    if (const QString ns = companyOrGeneral(mainData, EAK_ERP_NAMESPACE); !ns.isEmpty())
        client->ErpNamespace = ns;
    if (const QString ns = companyOrGeneral(mainData, EAK_ERP_INVOICE_NAMESPACE); !ns.isEmpty())
        client->InvoiceNamespace = ns;
    return client;
}

void RegisterBillberryChannels(TEArveChannelFactory& factory, const QString& caFile) {
    for (int kind : {5, 6})
        factory.Register(
            kind, [caFile](const TEArveChannelSettings& s) -> std::unique_ptr<TdmEArveExchangeBase> {
                auto channel = std::make_unique<TdmBillberry>(s.certFileName, s.certPassword, s.providerCode,
                                                              s.url, s.certStream ? &*s.certStream : nullptr,
                                                              s.userId, s.password);
                channel->SetTrustedCaFile(caFile);
                return channel;
            });
}

} // namespace zq::echannels
