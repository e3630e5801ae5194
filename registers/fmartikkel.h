#pragma once

#include "core/db/decimal.h"
#include "core/db/ui/datacontrols.h"
#include "registers/artiklid_search.h"
#include "ui/framework/card_window_states.h"
#include "ui/framework/fmdataeditform.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zq::db {
class DataSet;
class DataSource;
class Field;
class THDBNavigator;
class TDBEditBtn;
class Transaction;
enum class TNavigateBtn;
} // namespace zq::db
namespace zq::ui {
struct TWindowServices;
}
namespace zq::maindata {
class TAttdFileOpener;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::artdetails {
class TdmArtDetails;
}

namespace zq::registers {

class TfmArtiklidList;
class TArtikkelCardPage;
class TArtikkelMyygiPakendidPage;
class TArtikkelLaokohadPage;
class TArtikkelTarnijadPage;
class TArtikkelDokumendidPage;
class TArtikkelRetseptPage;
class TArtikkelLisaomadusedPage;
class TArtikkelVarOmadusedPage;
class TArtikkelMyygiMaksPage;
class TArtikkelKokkusobivadPage;
class TArtikkelAsendusedPage;
class TArtikkelVastedPage;

// "Artikkel": one item of the company with its pages; opened by the items
// list on its current row of the warehouse main data module's item
// dataset. The rules of the row and its details are the data module's; the
// card lays them out, asks the user where a rule needs an answer, and keeps
// the pages that the installation's picture role, the base-item flag and
// the company's settings call for. The detail pages of other registers are
// plugged in as tabs (addDetailPage) and told when they are shown.
class TfmArtikkel : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // hooks: what the card asks of the program; none: nothing of it offered.
    TfmArtikkel(zq::ui::TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet, bool insert,
                TArtikkelCardHooks* hooks = nullptr);
    ~TfmArtikkel() override;

    // The list that opened the card and the state it keeps for its cards;
    // without a list the duplicate dialog only tells.
    void SetArtiklidList(TfmArtiklidList* list, TArtikkelCardMemory* memory);

    void SaveData() override;
    // The data module's duplicate notice: true takes a barcode.
    bool ArtExists(zq::db::DataSet& ds, const QString& artId, bool isError, const QString& joonKood);
    // Adds a VAT-history row (adding) or changes the current one from a
    // picked rate; true when a row was posted.
    bool AddKMMaar(bool adding);

    // --- handlers --------------------------------------------------------
    void FormShow();
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);
    void MainDataSourceDataChange(zq::db::Field* field);
    void MainDBNavigatorBeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    void btUusKoopiaClick();
    void cbSalvestamiselEiSulgeClick();
    void btGenArtJoonKoodClick();
    void btOtsiAlamgruppClick();
    void DBEditBtn1BtnClick(const QString& fieldName);
    void dbedMIN_KOGUSBtnClick();
    void PageControl1Change();
    void KMMaaradGridEditButtonClick();
    void DBNavigator2BeforeAction(zq::db::TNavigateBtn button, bool& doAction);

protected:
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormDestroy();
    void buildMainPanel(QGridLayout* grid);
    void buildMainPanelMore(QGridLayout* grid);
    void buildBottomBar();
    void buildPages();
    void buildDescriptionPage();
    void buildGroupsPage();
    void buildClassifiersPage();
    void buildNotePage();
    void buildOtherPage();
    void buildKMPage();
    QWidget* newPage(const char* name, const QString& caption, QGridLayout*& grid);
    // A tab for a detail page of another register, under the card's name.
    void addDetailPage(TArtikkelCardPage* page, const char* name);
    void detailPageShown(QWidget* tab);
    void setPageVisible(QWidget* page, bool visible);
    bool isPageVisible(QWidget* page) const;

    QLineEdit* addEdit(QGridLayout* grid, int row, int col, const QString& caption, const char* field,
                       QWidget* parent, int span = 1);
    zq::db::TDBEditBtn* addLookupEdit(QGridLayout* grid, int row, int col, const QString& caption,
                                      const char* field, QWidget* parent, const char* nameField = nullptr);
    QCheckBox* addCheck(QGridLayout* grid, int row, int col, const QString& caption, const char* field,
                        QWidget* parent);
    QComboBox* addCodeCombo(QGridLayout* grid, int row, int col, const QString& caption, const char* field,
                            const QStringList& texts, const QStringList& values, QWidget* parent);
    // The names the data module gives beside codes the dataset has no
    // column for.
    void refreshCodeNames();
    // The save question, the commit and the cache steps before a copy or a
    // move; false when the user cancelled.
    bool saveBeforeLeavingRow();
    void forgetSavedItem(bool saved);
    zq::db::Transaction* itemTransaction() const;
    zq::db::DataSet* item() const;
    bool isPictureRole() const;
    // Yes of the duplicate dialog: the list shows the existing item.
    void showExistingInList(const QString& artId, const QString& joonKood);

    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::artdetails::TdmArtDetails& m_artDetails;
    zq::db::DataControls m_controls;
    QPointer<TfmArtiklidList> m_list;
    TArtikkelCardMemory* m_memory = nullptr;
    TArtikkelCardHooks* m_hooks = nullptr;
    bool m_newItem = false;
    bool m_created = false;
    bool m_destroyed = false;
    bool m_kmUserCounted = false;
    QLabel* m_lastLabel = nullptr;
    QList<TArtikkelCardPage*> m_detailPages;
    // The document page's opener: the program's (hooks) or the desktop's.
    std::unique_ptr<zq::maindata::TAttdFileOpener> m_fileOpener;

    // --- controls ---------------------------------------------------------
    QLineEdit* dbedNIMI = nullptr;
    QLineEdit* dbedART_ID = nullptr;
    QLineEdit* dbedJOON_KOOD = nullptr;
    QToolButton* btGenArtJoonKood = nullptr;
    QComboBox* dblcART_KM_ID = nullptr;
    QCheckBox* cbBAASARTIKKEL = nullptr;
    zq::db::TDBEditBtn* edBAAS_ART_ID = nullptr;
    QLabel* lblBAAS_ART_ID = nullptr;
    zq::db::TDBEditBtn* edART_G_ID = nullptr;
    zq::db::TDBEditBtn* edART_SUB_ID = nullptr;
    QToolButton* btOtsiAlamgrupp = nullptr;
    zq::db::TDBEditBtn* dbedMIN_KOGUS = nullptr;
    zq::db::TDBEditBtn* dbedART_KONT_KLASS_ID = nullptr;
    QLabel* lblART_KONT_KLASS_ID = nullptr;
    QLineEdit* dbedVIIMANE_KOLBLIK_KUNI = nullptr;
    QLabel* lblVIIMANE_KOLBLIK_KUNI = nullptr;
    QLineEdit* dbedVIIMANE_OST_KOLBLIK_KUNI = nullptr;
    QLabel* lblVIIMANE_OST_KOLBLIK_KUNI = nullptr;
    QLineEdit* dbedSCAN_QTY = nullptr;
    QLabel* lblSCAN_QTY = nullptr;
    QGroupBox* gbKolmasKeel = nullptr;
    QLabel* lblRIIGI_NIMI_P = nullptr;
    QLabel* lblKN_MOOTYHIK = nullptr;
    QLabel* lblCN8_NIMI = nullptr;
    QLabel* lblART_G_NIMI_2 = nullptr;
    QLabel* lblART_G_NIMI_3 = nullptr;
    QPushButton* btUusKoopia = nullptr;
    zq::db::THDBNavigator* MainDBNavigator = nullptr;
    QCheckBox* cbSalvestamiselEiSulge = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsMyygiPakendid = nullptr;
    QWidget* tsKMMaarad = nullptr;
    QWidget* tsKirjeldus = nullptr;
    QWidget* tsLaokohad = nullptr;
    QWidget* tsTarnijad = nullptr;
    QWidget* tsDokumendid = nullptr;
    QWidget* tsRetsept = nullptr;
    QWidget* tsGrupid = nullptr;
    QWidget* tsKlassifikaatorid = nullptr;
    QWidget* tsLisaomadused = nullptr;
    QWidget* tsArtLisaomadused = nullptr;
    QWidget* tsSelgitus = nullptr;
    QWidget* tsMyygimaks = nullptr;
    QWidget* tsKokkusobivad = nullptr;
    QWidget* tsAsendused = nullptr;
    QWidget* tsMuu = nullptr;
    QWidget* tsVasted = nullptr;
    TArtikkelMyygiPakendidPage* m_myygiPakendid = nullptr;
    TArtikkelLaokohadPage* m_laokohad = nullptr;
    TArtikkelTarnijadPage* m_tarnijad = nullptr;
    TArtikkelDokumendidPage* m_dokumendid = nullptr;
    TArtikkelRetseptPage* m_retsept = nullptr;
    TArtikkelLisaomadusedPage* m_lisaomadused = nullptr;
    TArtikkelVarOmadusedPage* m_varOmadused = nullptr;
    TArtikkelMyygiMaksPage* m_myygimaks = nullptr;
    TArtikkelKokkusobivadPage* m_kokkusobivad = nullptr;
    TArtikkelAsendusedPage* m_asendused = nullptr;
    TArtikkelVastedPage* m_vasted = nullptr;

    // The VAT page.
    zq::db::DataSource* dsKMMaarad = nullptr;
    QTableView* KMMaaradGrid = nullptr;
    zq::db::THDBNavigator* DBNavigator2 = nullptr;
    zq::db::THDBNavigator* DBNavigator3 = nullptr;
    std::unique_ptr<zq::db::DataSource> m_kmLookupSource;
    // The page and size the last card of the run was left with, which this
    // one starts with and leaves its own in; none lent: nothing is kept.
    zq::ui::TCardWindowStates::State* m_lastState = nullptr;
};

} // namespace zq::registers
