#pragma once

#include "registers/persons/isikukaart.h"
#include "registers/persons_ui/isikukaart_aknad.h"
#include "ui/framework/fmmdibaasl.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableView;
class QToolButton;
class QCheckBox;

namespace zq::db {
class DataControls;
class DataSetModel;
class TEditBtn;
} // namespace zq::db

namespace zq::maindata {
class TAttdFileOpener;
}

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::persons {

class TdmIsikuKaardid;

// What the person card window uses of the program around it. The main
// window of the program that shows the cards fills it; whatever is empty is
// not offered (no sub-account link without the broker, nothing opened
// without the main window's side).
struct TIsikuKaartAknaTeenused {
    TdmIsikuKaardid* isikuKaardid = nullptr;
    // The program's lookup broker: its pickers serve the card's columns and
    // the sub-account link.
    zq::lookup::TdmOtsija* otsija = nullptr;
    // Opens a stored file after it was written out (the desktop's handler).
    zq::maindata::TAttdFileOpener* avaja = nullptr;
    // The main window's side: the card windows it opens and the person lists
    // it refreshes.
    TIsikuKaartAknad* aknad = nullptr;
    // The payroll program: pay packages, opening balances and classifiers
    // instead of the suspensions and the pay paid earlier.
    bool palgaProgramm = true;
};

// The window of one person card version: the card on a head panel and its
// detail rows on the tabs, saved, changed as a new version, deleted and
// restored through the base's buttons, with the card's files, its
// sub-account link, its history, the funded-pension check and the
// employment-register entry.
class TfmIsikuKaartEdit : public zq::ui::TfmMDIBaasL, private TMuutmisePohjuseKysija {
    Q_OBJECT
public:
    // eesnimi: the first name a new card starts with (the person lists pass
    // their name search); a new card has id and version -1.
    TfmIsikuKaartEdit(zq::ui::TWindowServices& services, const TIsikuKaartAknaTeenused& teenused,
                      QWidget* owner, const QString& eesnimi, bool isNew, int versioon, int iKId);
    ~TfmIsikuKaartEdit() override;

    bool KasSamaKaart(int iKId, int versioon) const;
    TdmIsikuKaart& Kaart() const { return static_cast<TdmIsikuKaart&>(*FDataModule); }

    // --- the base's operations ----------------------------------------------
    void CreateDataModule() override;
    bool LoadDocument(bool isNew) override;
    bool SaveDocument() override;
    bool DeleteOrRestore(bool restore) override;
    void UpdateButtons() override;
    void RefreshData() override;
    void RegisterSaveControls() override;
    void FillTSParams(QStringList& list) override;
    zq::ui::TfmBaasQReport* CreateReport() override;

    // --- commands -----------------------------------------------------------
    // operation: 0 open, 2 add, 3 remove.
    void FailiToiming(TKaardiFail fail, int operation);
    void btAjaluguClick();
    void btSeostaAllkontogaClick();
    void btDelAllkontoSeosClick();
    void btKogPensKontrollClick();
    void mnuTorRegExpClick();
    void MasterDataSourceDataChange(zq::db::Field* field);
    // The picker of the column a lookup button stands for (the card's or a
    // detail row's column).
    void DBEditBtn1BtnClick(zq::db::DataSet& ds, const QString& field);
    void DBGrid1EditButtonClick();
    // The ellipsis of the pay-package, bank-account and classifier grids: a
    // date cell takes the calendar's day, any other the picker of its column.
    void OnDBGridEditButtonClick(QTableView* grid);
    void UuendaPealkiri();

private:
    // The card's change reason, asked in the reason dialog.
    bool KysiMuutmisePohjus(TMuudatusePohjus& reason) override;
    void build();
    void buildHead(QWidget* parent);
    int buildHeadFields(QWidget* head, QGridLayout* grid);
    void buildHeadFiles(QWidget* head, QGridLayout* grid, int& row);
    void buildHeadKinds(QWidget* head, QGridLayout* grid, int& row);
    void buildTabs();
    // pickColumns: the cells with an ellipsis (the jobs grid's runs the
    // profession pick, the others OnDBGridEditButtonClick).
    QTableView* addGrid(QWidget* page, const char* name, zq::db::DataSource*& source, const char* sourceName,
                        const QStringList& pickColumns = {});
    QWidget* addTab(const char* name, const QString& caption);
    // An edit of the column named ed<field>; the lookup one's button runs the
    // column's picker.
    zq::db::TEditBtn* addLookupEdit(QWidget* parent, zq::db::DataSource* source, const QString& field);
    QLineEdit* addEdit(QWidget* parent, zq::db::DataSource* source, const QString& field, bool date = false);
    void buildLepingud();
    void buildMakseviisid();
    void buildAlgSaldod();
    void buildMuud();
    void showTabs();
    void bindDetails();
    void avaFail(TKaardiFail fail);
    void addLookupCombo(QWidget* parent, QLayout* layout, const char* name, const QString& field,
                        zq::db::DataSet& list, const QString& keyField, const QString& nameField);
    void lisaFail(TKaardiFail fail);

    // A copy: the window may outlive the object it was made from.
    TIsikuKaartAknaTeenused m_teenused;
    int m_iKId;
    int m_versioon;
    zq::db::DataControls* m_controls = nullptr;

    QTabWidget* pcIsikuKaart = nullptr;
    QLabel* _lblTegevus = nullptr;
    QLabel* lblSeisund = nullptr;
    QPushButton* btAjalugu = nullptr;
    QLineEdit* edDokFail = nullptr;
    QLineEdit* edPiltFail = nullptr;
    QLineEdit* edAllkontoNr = nullptr;
    QPushButton* btSeostaAllkontoga = nullptr;
    QPushButton* btDelAllkontoSeos = nullptr;
    QPushButton* btKogPensKontroll = nullptr;
    QPushButton* btTorRegExp = nullptr;
    QCheckBox* cbKpEri[3] = {};
    QLineEdit* edKogPensKuni = nullptr;
    QMenu* pmFail = nullptr;
    QAction* mnuLisaFail = nullptr;
    QAction* mnuAvaFail = nullptr;
    QAction* mnuEemaldaFail = nullptr;
    QAction* mnuTorRegExp = nullptr;
    TKaardiFail m_menuFail = TKaardiFail::Dokument;

    zq::db::DataSource* dsAmetid = nullptr;
    zq::db::DataSource* dsHaridusTee = nullptr;
    zq::db::DataSource* dsYlalPeetavad = nullptr;
    zq::db::DataSource* dsTLPeatamised = nullptr;
    zq::db::DataSource* dsMakstudTasud = nullptr;
    zq::db::DataSource* dsLepingud = nullptr;
    zq::db::DataSource* dsVarad = nullptr;
    zq::db::DataSource* dsIsikuAllkVast = nullptr;
    zq::db::DataSource* dsMvTuluArvest = nullptr;
    zq::db::DataSource* dsTooVoimetPens = nullptr;
    zq::db::DataSource* dsIsikuPohiPuhkus = nullptr;
    zq::db::DataSource* dsIsikuTmMaarad = nullptr;
    zq::db::DataSource* dsPangaKontod = nullptr;
    zq::db::DataSource* dsPalgaPaketid = nullptr;
    zq::db::DataSource* dsIsikuAlgSaldod = nullptr;
    zq::db::DataSource* dsIsikuKlass = nullptr;
    QTableView* grLepingud = nullptr;
    QTableView* grAmetid = nullptr;
    QTableView* grPalgaPaketid = nullptr;
    QTableView* grPangaKontod = nullptr;
    QTableView* grKlass = nullptr;
};

} // namespace zq::persons
