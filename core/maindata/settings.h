#pragma once

#include "core/maindata/dataset_slots.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace zq::db {
class QueryDataSet;
}

namespace zq::maindata {

// The settings tables: the open company's SETUP_PARAMS (read and written by
// name, one typed column each) and the central YLD_PARAMS (per chart of
// accounts or general). The reads run in a transaction scope, so that they
// do not leave a transaction of the module open and never end one a caller
// opened. The main data module owns it (TdmMainData::settings).
class TSettings {
public:
    TSettings(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction);
    ~TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // --- the company's SETUP_PARAMS (true when the row exists) ----------
    bool GetSetupParamStr(const QString& name, QString& value, const QString& def = {});
    QString GetSetupParamStr(const QString& name, const QString& def = {});
    bool GetSetupParamInt(const QString& name, int& value, int def);
    int GetSetupParamInt(const QString& name, int def);
    bool GetSetupParamNum(const QString& name, double& value, double def);
    bool GetSetupParamDate(const QString& name, QDate& value, const QDate& def = {});
    // Adds the row when missing and writes the value only when it differs.
    void SetSetupParamStr(const QString& name, const QString& value, const QString& comment = {});
    void SetSetupParamInt(const QString& name, int value, const QString& comment = {});
    void SetSetupParamDate(const QString& name, const QDate& value);
    // The company's parameters as a list (the parameter editor).
    zq::db::QueryDataSet& quSetupParams() { return *m_quSetupParams; }

    // --- the central YLD_PARAMS -----------------------------------------
    QString GetYldParamStr(const QString& name, const QString& kplaanId, const QString& def);
    QString GetYldParamStr(const QString& name, const QString& kplaanId);
    QString GetYldParamStr(const QString& name);
    std::optional<QByteArray> GetYldParamBlob(const QString& name);

private:
    zq::db::Transaction& transaction(int slot) const;

    TSlotTransaction m_slotTransaction;
    std::unique_ptr<zq::db::QueryDataSet> m_quSetupParams;
};

} // namespace zq::maindata
