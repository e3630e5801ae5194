#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

class TSharedDataSetKeeper;

// Opens an address of a code's viewer (tests give their own).
class TCN8AddressOpener {
public:
    virtual ~TCN8AddressOpener() = default;
    virtual void OpenAddress(const QString& address) = 0;
};

// "KN koodid (CN 8)": the company's combined-nomenclature codes, the code
// beginning with and the description containing the typed texts. Codes are
// added by hand; the central list is not offered any more.
class TfmCN8List : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // addresses: where the viewer's address opens (null: a web address in
    // the system's browser).
    TfmCN8List(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
               zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0,
               TCN8AddressOpener* addresses = nullptr);
    ~TfmCN8List() override;

    // The chosen code's years.
    QVariant ResultAlatesAasta, ResultKuniAasta;
    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A chooser's typed text: as a code first; nothing found, as a name.
    void searchTyped(const QString& text);
    // "Lisa kesk&baasist": a code chosen from the central list is added, or
    // overwrites the company's one after the question.
    void btLisaKeskBaasistClick();

private:
    TCN8AddressOpener* m_addresses;
    zq::db::QueryDataSet& m_quCN8Koodid;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btLisaKeskBaasist = nullptr;
};

// "KN kood (CN8)": the code, its description and the years it is valid;
// "Otsi" opens the statistics office's classification viewer.
class TfmCN8 : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmCN8(QWidget* owner, zq::db::DataSet* dataSet, std::function<void(const QString&)> openAddress);
    void SaveData() override;
    void BitBtn3Click();

private:
    std::function<void(const QString&)> m_openAddress;
    zq::db::DataControls m_controls;
};

void showCN8Koodid(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
