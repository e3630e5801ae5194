#pragma once

#include "core/db/decimal.h"
#include "ledger/ladumaindata/ladumaindata_stockloc.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmsimpleeditbaas.h"

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

class TSharedDataSetKeeper;

// "Artikkel-Ladu kogused": the minimum and order quantities of items per
// own warehouse. From the menu it lists every item and warehouse with the
// bulk actions "Kustuta kõik", "Muuda kõik" and "Lisa mitu"; fixed to one
// item (SetArtikkel) it lists that item's warehouses and hands back the
// total of their minimums.
class TfmArtLaduKogused : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtLaduKogused(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                      zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmArtLaduKogused() override;

    // The workstation's default warehouse ("Töökoha vaikimisi ladu:"), 0
    // for none: a new row of a fixed list takes it when the item has no row
    // for it yet. The opener sets it.
    int DefaultOmaLaduId = 0;
    // While fixed to an item: the total of the listed minimums (an empty
    // one counts as 0) after OK.
    std::optional<zq::Decimal> ResultMinKogusTotal;

    void SetArtikkel(const QString& artId, const QString& nimi, const QString& yhik);
    bool IsFixed() const { return !m_artId.isEmpty(); }

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    void AddRecord() override;
    void InitEditForm(QDialog* form) override;
    void SetupEditButtons() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void DBGrid1DblClick() override;

    void DeleteAllShown();
    // The quantities from the question; none after Cancel.
    std::optional<zq::ledger::TArtLaduKogused> AskKogused();
    void btKustutaKoikClick() { DeleteAllShown(); }
    void btMuudaKoikClick();
    void btLisaMituClick();

private:
    void clearSearch();

    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QString m_artId, m_artNimi, m_artYhik;
    // The warehouse a new row of a fixed list takes (0: none).
    int m_newRowLadu = 0;
    QLineEdit *edArtKood = nullptr, *edArtNimi = nullptr, *edArtGrupp = nullptr, *edArtAllGrupp = nullptr,
              *edOmaLadu = nullptr, *edMinKogus = nullptr, *edOstuKogus = nullptr, *edHankija = nullptr;
    QPushButton *btKustutaKoik = nullptr, *btMuudaKoik = nullptr, *btLisaMitu = nullptr;
};

// "Artikkel-Ladu kogus": one row; the item and the warehouse are chosen
// through the broker's field look-up.
class TfmArtLaduKogusEdit : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmArtLaduKogusEdit(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet);
    // The item of a fixed list cannot be changed.
    void SetItemFixed();
    void FocusMinKogus();
    void dbedART_NIMIBtnClick(const QString& field);

protected:
    void showEvent(QShowEvent* event) override;

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    QLineEdit* m_minKogus = nullptr;
};

// The register from the menu: modal, browse mode over the base-data
// transaction.
void showArtLaduKogused(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
