#pragma once

#include "posting/desktop/kanneotsing.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::finance {

class TKanneWindowHost;

// What the entry search needs of the program: the window services, the main
// data module whose quAvaKanne it shows, the lookup broker of its pickers
// and the main window's entry opener (null: a chosen row opens nothing).
struct TOtsiKanneServices {
    zq::ui::TWindowServices& window;
    zq::ledger::TdmZQMainData& dmZQMainData;
    zq::lookup::TdmOtsija& dmOtsija;
    TKanneWindowHost* host = nullptr;
};

// "Otsi kanne": finds entry versions by the typed criteria and opens the
// chosen one (open mode, "&Ava"), or hands its HEAD_ID to a modal caller
// (choose mode, "&OK"). Files dropped on a row become attached documents of
// that row's entry.
class TfmOtsiKanneList : public zq::ui::TfmListTransBaas, private zq::ui::TDBGridTextDropReceiver {
    Q_OBJECT
public:
    TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner);
    TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner, int mode, zq::db::Transaction* trans);
    TfmOtsiKanneList(TOtsiKanneServices& services, QWidget* owner, int mode, bool browse,
                     zq::db::Transaction* trans);
    ~TfmOtsiKanneList() override;

    virtual void SetChooseMode(bool choose);
    bool ChooseMode() const { return m_chooseMode; }
    // The HEAD_ID a modal chooser accepted; -1 before one.
    int ChosenHeadId() const { return m_chosenId; }
    // A separate window kept above the others ("cbAvaKanneOnTop").
    void SetStaysOnTop(bool onTop);
    bool StaysOnTop() const { return m_onTop; }
    const TOtsiKanneServices& OtsiKanneServices() const { return m_services; }
    // What the criteria say now, as the statement builder takes it.
    posting::TKanneOtsing CurrentSearch() const;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void AcceptChoice() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    QString GetSaveSection() override;
    void CancelChoice() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void SetupEditButtons() override;

    // --- handlers ---------------------------------------------------------------
    void FormResize();
    void edKuupaevExit();
    void PickClick(QLineEdit* edit);
    // Files dropped on the current row: the number of files attached.
    int DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender, const QStringList& files,
                                       bool isVirtual);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drop target's receiver: files dropped on a row are taken while
    // there are rows.
    void OnDragOver(QWidget* sender, QPoint point, zq::ui::TDropShift shift, zq::db::Field* field,
                    bool& accept) override;
    bool TakesFiles() const override { return true; }
    void OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget* target, QPoint point,
                     zq::ui::TDropShift shift, zq::db::Field* field, const QStringList& files,
                     bool isVirtual) override;
    QLineEdit* addEdit(QGridLayout* grid, QWidget* parent, int row, int column, const char* name,
                       const QString& caption, const char* pick = nullptr);
    void buildSearchPanel();
    bool hasRows() const;
    void updateStateColumn();
    zq::db::QueryDataSet& query() const;

    TOtsiKanneServices& m_services;
    posting::TKanneOtsingSelect m_select;
    int m_chosenId = -1;
    bool m_chooseMode = false;
    bool m_onTop = false;
    bool m_stateShown = false;

    QLineEdit *edKuupaev = nullptr, *edKandeNr = nullptr, *edDokTegNr = nullptr, *edDokNr = nullptr,
              *edDokTyyp = nullptr, *edKonto = nullptr, *edAllKOnto = nullptr, *edViide = nullptr,
              *edPVK_KOOD = nullptr, *edKM_KOOD = nullptr, *edMoniSumma = nullptr, *edDeb = nullptr,
              *edKred = nullptr, *edDebVal = nullptr, *edKredVal = nullptr, *edValuuta = nullptr,
              *edRIIGI_KOOD = nullptr, *edR_ALLIKAS_KOOD = nullptr, *edR_TEGEVUSALA_KOOD = nullptr,
              *edR_TEH_PART_KOOD = nullptr, *edR_RAHAVOO_KOOD = nullptr, *edSelgitus = nullptr,
              *edImpSess = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QGroupBox* rgSorteeri = nullptr;
    QGroupBox* pnRiigi = nullptr;
    QList<QRadioButton*> m_sortButtons;
    QButtonGroup* m_sortGroup = nullptr;
    zq::ui::TDBGridTextDropTarget* DBGridTextDropTarget1 = nullptr;
};

// The entry search as a child window of the main window; it opens entries
// only (choosing is the modal window's).
class TfmOtsiKanneListMDI : public TfmOtsiKanneList {
    Q_OBJECT
public:
    TfmOtsiKanneListMDI(TOtsiKanneServices& services, QWidget* owner, int mode, zq::db::Transaction* trans);
    void SetChooseMode(bool) override {}
};

} // namespace zq::finance
