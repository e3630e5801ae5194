#pragma once

#include "core/db/dataset.h"
#include "ui/framework/fmmdibaas.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace zq::db {
class DataSetModel;
class TEditBtn;
} // namespace zq::db
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::deals {

class TdmMyygiTehingud;

// What the deals window asks of the main window. It outlives the window.
class TTehingudHost {
public:
    virtual ~TTehingudHost() = default;
    // "&Uus tehing": the new-deal dialog and the deal's first document.
    virtual void NewTehing(int tehingTId) = 0;
    // A deal's new document in its window; its close reaches OnDokClosed.
    virtual void ShowTehingLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) = 0;
    virtual void OpenLDokAtRow(int headId, int reaNum) = 0;
    // An open document in its window for more rows: its engine, null when
    // it could not be opened.
    virtual zq::stockdocs::TdmLDokDesktop* OpenLDokForAdding(int headId) = 0;
    // The item's recipe into a production document (the given quantity).
    virtual void InsertRetsept(zq::stockdocs::TdmLDokDesktop& engine, const QString& artId, double kogus) = 0;
};

// "Tehingud": the deals found by the criteria, the current deal's
// documents and the current document's rows; a deal's next document is made
// from the current one with all or the chosen rows.
class TfmMyygiTehingud : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    TfmMyygiTehingud(zq::ui::TWindowServices& windows, TdmMyygiTehingud& dm, zq::lookup::TdmOtsija& otsija,
                     zq::ledger::TdmLaduMainData& ladu, TTehingudHost& host, QWidget* owner = nullptr);
    ~TfmMyygiTehingud() override;

    void Otsi();
    void Puhasta();
    void NextDok(bool allRows);
    void TehingLopetatud();
    void VaataDokumenti();
    void Varskenda();
    // "Hangi artiklit": a purchase order or production for the chosen rows'
    // items, new or added to a supplier's open document.
    void HangiArtiklit();
    // A document this window asked for was closed (its head id, > 0 saved).
    void OnDokClosed(int headId);
    // Set by the main window while a document it opened for this window is open.
    bool WaitingForDok = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void lookup(zq::db::TEditBtn* edit, int kind);
    void tehingChanged();
    std::vector<zq::db::Bookmark> chosenRows();

    zq::db::TEditBtn *edOtsiPart = nullptr, *edOtsiTeh = nullptr, *edPartTegKoht = nullptr,
                     *edTehSeisund = nullptr, *edOtsisSisalduvDok = nullptr, *edSisalduvDokSeisund = nullptr,
                     *edLOG_RING_KOOD = nullptr;
    QLineEdit *edDokNr = nullptr, *edDokTegNr = nullptr;
    QComboBox *cbKoikVPoolik = nullptr, *cbOstMuuk = nullptr;
    QDateEdit *dtAlates = nullptr, *dtKuni = nullptr;
    QCheckBox *cbAlates = nullptr, *cbKuni = nullptr, *cbNaitaLopetatud = nullptr,
              *cbVarskendaPidevalt = nullptr;
    QTableView *dbgTehingud = nullptr, *dbgDokumendid = nullptr, *dbgDokRead = nullptr;
    QPushButton *btJargmineKoik = nullptr, *btJargmineValitud = nullptr;
    QTimer* m_timer = nullptr;

    TdmMyygiTehingud& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    zq::ledger::TdmLaduMainData& m_ladu;
    TTehingudHost& m_host;
    zq::db::DataSetModel *m_tehingud = nullptr, *m_dokumendid = nullptr, *m_read = nullptr;
};

} // namespace zq::deals
