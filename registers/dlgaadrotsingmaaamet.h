#pragma once

#include "registers/dmaadrotsingmaaamet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class DataSource;
class LookupComboBinding;
class MemDataSet;
} // namespace zq::db

namespace zq::registers {

class TAddressServices;

// "Maa-ameti aadressiotsing": searches the land board's gazetteer for a typed
// Estonian address, lets the user pick one address (and one of its
// apartments) and gives it back split into its official parts. A failing
// search shows its text and the window stays open.
class TdlgAadrOtsingMaaAmet : public QDialog {
    Q_OBJECT
public:
    TdlgAadrOtsingMaaAmet(QWidget* owner, TAddressServices& services, bool showPostalCodeOption,
                          bool showFilters, bool autoSearch, const QString& searchText);
    ~TdlgAadrOtsingMaaAmet() override;

    // The chosen address; empty until the window closed with OK.
    TMaaAmetAadress Result;

    bool resultsCurrent() const { return m_resultsCurrent; }
    // The list on display; nullptr before a search or when nothing was found.
    zq::db::MemDataSet* list() const { return m_list; }

protected:
    virtual void RunSearch(const QString& features, int history);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow(bool showFilters);
    void btOtsiClick();
    void btOkClick();
    void refreshApartmentChooser();
    void syncGridToList();
    bool handleKey(QKeyEvent* key);
    bool listOpen() const;

    TAddressServices& m_services;
    bool m_autoSearch = false;
    bool m_autoSearchDone = false;
    bool m_resultsCurrent = false;
    bool m_syncing = false;
    zq::db::MemDataSet* m_list = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    zq::db::DataSource* dsKorterid = nullptr;
    zq::db::LookupComboBinding* m_apartmentBinding = nullptr;
    QLineEdit* edOtsitav = nullptr;
    QCheckBox* cbAinultUnikaalsed = nullptr;
    QListWidget* cblbFeatures = nullptr;
    QCheckBox* cbOtsiAjaloolisedAadressid = nullptr;
    QPushButton* btOtsi = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QLabel* lbKorter = nullptr;
    QComboBox* dblcbKorteriValik = nullptr;
    QCheckBox* cbOtsiPostiIndeks = nullptr;
};

} // namespace zq::registers
