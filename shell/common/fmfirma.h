#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace zq::db {
class DataControls;
class DataSet;
class DataSource;
class THDBNavigator;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}

namespace zq::shell {

// What differs between the programs' cards: the fixed-assets program's card
// has no OSS and IOSS dates and no ID-card check switch.
enum class TFirmaCardKind { Standard, FixedAssets };

// "Firma andmed": one company's row of the central company list with its
// contact persons, financial years, tax types and the fixed assets'
// capitalisation thresholds. The datasets and their one transaction are the
// main data module's; the window binds its controls to them, OK commits the
// transaction (retaining) and Cancel rolls it back.
class TfmFirma : public QDialog {
    Q_OBJECT
public:
    explicit TfmFirma(zq::maindata::TdmMainData& mainData, QWidget* owner = nullptr,
                      TFirmaCardKind kind = TFirmaCardKind::Standard);
    ~TfmFirma() override;

    // Unsaved work: a row of the company, its contact persons, tax types or
    // thresholds being edited, or anything posted since the last commit. A
    // financial year still being edited does not count.
    bool IsModified() const;

    void btOkClick();
    void btCancelClick();
    // The company-information search by the registry code (regNr and a
    // code typed) or by the name.
    void lblNIMIClick(bool regNr);
    // The closing question; false keeps the window open.
    bool FormCloseQuery();

    // "Pangakontod" has no action of its own: the caller gives it one.
    void setPangaKontodAction(std::function<void()> action) { m_pangaKontod = std::move(action); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The authorities' look-up lists are opened when they are closed.
    void showEvent(QShowEvent* event) override;
    void reject() override;

    zq::maindata::TdmMainData& m_mainData;
    QTabWidget* pcFirmaAndmed = nullptr;
    QTableView* grKontIsik = nullptr;
    QTableView* grMaksuLiigid = nullptr;
    zq::db::THDBNavigator* navKontIsik = nullptr;
    QLineEdit* dbeINV_APIKEY = nullptr;
    QCheckBox* cbMAKSE_T_ETTEM_TEHING = nullptr;
    QCheckBox* cbFIR_CHECK_ID_CARD = nullptr;
    QLabel* lblINV_APIKEY = nullptr;
    QPushButton* btPangaKontod = nullptr;
    QGroupBox* rgFIR_OMANIK_ASUKOHT_RPTS = nullptr;
    // The company codes in the tabs' headers.
    QList<QWidget*> m_systemFields;

private:
    QWidget* buildPohiandmed();
    QWidget* buildKontIsikud();
    QWidget* buildMajAastad();
    QWidget* buildMaksustamine();
    QWidget* buildKapital();
    QWidget* buildPohivara();
    QWidget* buildLisainfo();
    QTableView* makeGrid(zq::db::DataSource* source, const QStringList& fields, const char* name,
                         bool readOnly);
    QLineEdit* addEdit(QFormLayout* form, const char* caption, const char* field, bool readOnly = false);
    QLineEdit* addDate(QFormLayout* form, const char* caption, const char* field);
    void addHeader(QVBoxLayout* layout, QWidget* page);
    QComboBox* addAsutus(QFormLayout* form, const char* caption, const char* field, zq::db::DataSource& list);
    void finish(int result);

    TFirmaCardKind m_kind;
    zq::db::DataControls* m_controls = nullptr;
    zq::db::DataSource* m_dsKontIsik = nullptr;
    zq::db::DataSource* m_dsMajAastad = nullptr;
    zq::db::DataSource* m_dsMaksuLiigid = nullptr;
    zq::db::DataSource* m_dsPvArveleAlamp = nullptr;
    QLineEdit* dbeNIMI = nullptr;
    QLineEdit* dbeREGNR = nullptr;
    std::function<void()> m_pangaKontod;
    bool m_closing = false;
};

// The open company's card, as every program's "Oma firma andmed" shows it:
// Esc cancels, contact persons and tax types are read-only, and the stock
// count key, the complex payment-term switch and the ID-card check switch
// stay the administration's.
class TfmAktiivneFirma : public TfmFirma {
    Q_OBJECT
public:
    explicit TfmAktiivneFirma(zq::maindata::TdmMainData& mainData, QWidget* owner = nullptr,
                              TFirmaCardKind kind = TFirmaCardKind::Standard);
};

// "Oma firma andmed": the company list narrowed to the open company (its
// code bound, never spliced), the card shown modally with "Pangakontod"
// running pangaKontod, and the full list back afterwards. Whether OK
// closed it.
bool ShowOmaFirmaAndmed(zq::maindata::TdmMainData& mainData, QWidget* owner,
                        std::function<void()> pangaKontod = {},
                        TFirmaCardKind kind = TFirmaCardKind::Standard);

} // namespace zq::shell
