#pragma once

#include "core/db/decimal.h"
#include "core/maindata/login_result.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace zq::db {
class Field;
}

namespace zq::maindata {

// The abstract main data module: the operations every other subsystem calls
// on the program's main data module (the start-up's dmMainData, handed to
// them), in this order. TdmMainData implements them;
// the finance main data module of every program derives from TdmMainData and
// overrides some of them.
class TdmBaasMainData : public QObject {
    Q_OBJECT
public:
    explicit TdmBaasMainData(QObject* owner = nullptr)
        : QObject(owner) {}
    ~TdmBaasMainData() override = default;

    virtual bool IsRiikSepa(const QString& riigiKood) = 0;
    virtual bool IsRiikIban(const QString& riigiKood) = 0;
    virtual QString GetRiikIsoKood3(const QString& riigiKood) = 0;
    // Asks the user for one text; true with the edited value on OK.
    virtual bool AskInputValue(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual void OpenKeskbaasAndmed() = 0;
    virtual void OpenFirma(const QString& firKood, const QString& userName, const QString& password,
                           const QString& roleName, int flag1 = 0, int flag2 = 0) = 0;
    virtual void CloseFirma() = 0;
    virtual LoginResult Login(const QString& userName, const QString& password, const QString& third) = 0;
    virtual zq::Decimal GetYmardusTapsus(const QString& valKood) = 0;
    virtual QString NormalizeDateText(const QString& text) = 0;
    // The lookup broker of the programs resolves typed codes and names.
    virtual void SetFieldInputText(zq::db::Field& field, const QString& text) = 0;

    virtual QString GetFirKood() = 0;
    virtual QString GetFirKoguNimi() = 0;
    virtual QString GetFirRegNr() = 0;
    virtual bool HasLepingIse() = 0;
    virtual bool KasutaResk() = 0;
    virtual zq::Decimal GetValuutaKurss(const QString& fromVal, const QString& toVal, const QDate& date) = 0;
    virtual QString GetFirRiigiKood() = 0;
    virtual bool GetFirmaDokPath(const QString& subFolder, int kind, QString& path,
                                 const QString& caption = {}, bool ask = true, bool create = true) = 0;
    virtual bool GetSetupParamInt(const QString& name, int& value, int def) = 0;
    virtual bool IsPyha(double* shorteningHours, const QDate& date) = 0;
};

} // namespace zq::maindata
