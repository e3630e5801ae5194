#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QComboBox;
class QLineEdit;

namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::registers {

// "Hinnakiri": the prices of one price list with their items, searched by
// code, barcode, name and whether a price is set. Opened from the
// price-list settings list it also changes a price by hand and gives manual
// prices back to the recalculation; opened from "Hinnakirjad" it only shows.
class TfmHinnakiriSisu : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHinnakiriSisu(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                     zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmHinnakiriSisu() override;

    // The opener is the price-list settings list: the price buttons are
    // offered (by the mode). A calling list of that class counts the same.
    void SetFromSettingsList(bool value);
    bool FromSettingsList() const;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    void AfterQueryOpen() override;
    void SetupEditButtons() override;
    bool SortReRuns() override { return true; }
    zq::ui::TFormClass GetEditFormClass() override;
    int EditRecord() override;
    void DBGrid1DblClick() override;

    void btTaastaClick();
    void btTaastaKoikClick();
    void btHinnadClick();

private:
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
    QLineEdit* edKood = nullptr;
    QLineEdit* edJoonkood = nullptr;
    QLineEdit* edNimi = nullptr;
    QComboBox* cbHind = nullptr;
    QPushButton* btTaasta = nullptr;
    QPushButton* btTaastaKoik = nullptr;
    QPushButton* btHinnad = nullptr;
    bool m_fromSettings = false;
};

} // namespace zq::registers
