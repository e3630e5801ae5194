#pragma once

#include "ledger/autopost/firmatehingud_data.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataControls;
class DataSet;
class DataSetModel;
class TDBEditBtn;
class THDBNavigator;
} // namespace zq::db

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::registers {

using zq::ledger::DescColumns;
using zq::ledger::DescStore;
using zq::ledger::TehLiikDescKind;
using zq::ledger::TFirmaTehingudData;
using zq::ledger::TrykivormKeel;

// The company's document types and transaction types: the upper grid lists
// the document types, the lower one the transaction types of the selected
// document type, and the panel beside them every setting of the selected
// transaction type: the screen form, the three print forms (one per partner
// language) and the posting description, each with "...", "X",
// "Redigeeri" and "Kasutuskohad", the flags, the sub-ledger option, the
// menu group, Intrastat, the fixed-asset class, the order role, the e-mail
// template and "Täiendavad trükivormid". The window works on the datasets it
// is given; their transaction is committed when it closes.
class TfmFirmaTehingud : public QWidget {
    Q_OBJECT
public:
    TfmFirmaTehingud(TFirmaTehingudData& data, QWidget* owner = nullptr);
    // The same over datasets the window owns.
    TfmFirmaTehingud(std::unique_ptr<TFirmaTehingudData> data, QWidget* owner = nullptr);
    ~TfmFirmaTehingud() override;

    TFirmaTehingudData& data() const { return m_data; }
    zq::db::QueryDataSet& quFirTehTrykiVormid() const { return m_data.quFirTehTrykiVormid; }

    // Enables the buttons by the selected document type and transaction type.
    virtual void UpdateControlStates();
    // Opens the print form of the row's column pair in its editor; empty
    // here, the MDI variant opens the designer.
    virtual void EditSelectedTrykivorm(zq::db::DataSet& row, TrykivormKeel keel);

    // The "..." of a print form: the chooser of the document class's print
    // forms, then the chosen form linked to the row's column pair.
    void btValiTrykivormClick(zq::db::DataSet& row, TrykivormKeel keel);
    void btValiKonteeringClick();
    void btValiEkraanivormClick();
    // The "X" buttons: ask, then empty the column pair.
    void btKorvaldaTrykivormClick(TrykivormKeel keel);
    void btKorvaldaKonteeringClick();
    void btKorvaldaEkraanivormClick();
    // The "Redigeeri" buttons; empty here for the screen form and the
    // posting description, the MDI variant opens their editors.
    void btEditTrVorm1Click(zq::db::DataSet& row, TrykivormKeel keel);
    virtual void btEditKonteeringClick() {}
    virtual void btEditEkrVormClick() {}
    // "Kasutuskohad" of one of the five descriptions.
    void btEkrVormKasutusClick(const DescColumns& columns);
    // The menu-group buttons "Muuda" and "Uus".
    void bMuudaMenyygruppClick();
    void btUusMenyygruppClick();
    void btFirTehTrykiVormidClick();

    // The language column pair an extra print form's column stands for
    // (TRYKIVORM_ID, TRYKIVORM_NIMI, TEH_LIIK_TRYKIVORM_NIMI: the first;
    // TRYKIVORM_ID_2 … the second and third); none for any other column.
    static std::optional<TrykivormKeel> keelForExtraField(const QString& field);

    // What the user took in a description chooser.
    struct DescChoice {
        int id = 0;
        DescStore store = DescStore::Company;
        bool copyToOwn = false;
    };

    // The values of TELL_OPT in the order the drop-down list shows them.
    static const QList<int>& tellOptValues();

protected:
    // The controls of one linked description: its shown name and id and
    // the four buttons.
    struct DescControls {
        DescColumns columns;
        QLineEdit* name = nullptr;
        QLineEdit* id = nullptr;
        QPushButton* vali = nullptr;
        QPushButton* korvalda = nullptr;
        QPushButton* edit = nullptr;
        QPushButton* kasutus = nullptr;
    };
    // The row of a description: the screen form, the three print forms,
    // the posting description.
    enum DescRow { RowEkraanivorm = 0, RowTrykivorm1, RowTrykivorm2, RowTrykivorm3, RowKonteering, RowCount };
    DescControls& desc(DescRow row) { return m_desc[size_t(row)]; }
    // Commits what was changed.
    void closeEvent(QCloseEvent* e) override;
    zq::db::TDBEditBtn* edPvkKood = nullptr;
    QLabel* pnFirma = nullptr; // the open company's name and code

private:
    void buildLayout();
    QWidget* buildPanel();
    void buildDescRows(class QGridLayout* grid, int& row);
    void buildFlags(class QGridLayout* grid, int& row);
    void buildChoices(class QGridLayout* grid, int& row);
    QComboBox* addLookup(class QGridLayout* grid, int row, const QString& caption, const char* name,
                         const QString& field, zq::db::DataSource* list, const QString& key,
                         const QString& listFields);
    void showTypeValues();
    std::optional<DescChoice> runChooser(TehLiikDescKind kind, int dokKlass, const QVariant& currentId,
                                         const QVariant& currentOma);
    void vali(TehLiikDescKind kind, const DescColumns& columns);
    void korvalda(const DescColumns& columns, const QString& question);
    void editMenyygrupp();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<TFirmaTehingudData> m_owned;
    TFirmaTehingudData& m_data;
    QTableView* DBGrid1 = nullptr; // document types
    QTableView* DBGrid2 = nullptr; // transaction types
    zq::db::THDBNavigator* DBNavigator3 = nullptr;
    QLineEdit* edKood = nullptr;
    std::array<DescControls, RowCount> m_desc{};
    QCheckBox* cbManTyyplausend = nullptr;
    QComboBox* dblcMenyygrupp = nullptr;
    QComboBox* dblcIntraStatTehLiik = nullptr;
    QComboBox* dblcEKirjaVorm = nullptr;
    QPushButton* btFirTehTrykiVormid = nullptr;
    zq::db::DataControls* m_controls = nullptr;
    zq::db::DataSetModel* m_dokModel = nullptr;
    zq::db::DataSetModel* m_tehModel = nullptr;
};

// The main window's editors of the descriptions a transaction type links
// to, as the transaction-types window opens them (source 1 the central
// store, any other the company store), and its rebuild of what it made from
// the transaction types. Both programs' main windows implement it; it
// outlives the window.
class TTehLiikEditors {
public:
    virtual ~TTehLiikEditors() = default;
    // The screen-form editor of the document class (1 cash, 2 stock
    // documents); whether one opened.
    virtual bool EditEkraanivorm(int source, int vormId, int dokKlass) = 0;
    // The posting-description editor.
    virtual void EditKonteering(int source, int kontId) = 0;
    // The print-form designer of the document class.
    virtual void EditTrykivorm(int source, int vormId, int dokKlass) = 0;
    // The window closed after a transaction type, a menu group or an extra
    // print form was written: the menus made from them are out of date.
    virtual void TehLiigidMuutunud() = 0;
};

// The window the main windows open ("Tehinguliigid"): a child window of the
// main window whose "Redigeeri" buttons open the main window's editors.
// Closing it commits what was changed and, after a change, has the main
// window rebuild its menus.
class TfmFirmaTehingudMDI : public TfmFirmaTehingud {
    Q_OBJECT
public:
    // editors null: "Redigeeri" opens nothing. otsija: the look-up of the
    // default fixed-asset class (null: the button opens nothing).
    TfmFirmaTehingudMDI(TFirmaTehingudData& data, TTehLiikEditors* editors, QWidget* owner = nullptr,
                        zq::lookup::TdmOtsija* otsija = nullptr);
    // The window the main window opens owns its datasets.
    TfmFirmaTehingudMDI(std::unique_ptr<TFirmaTehingudData> data, TTehLiikEditors* editors,
                        QWidget* owner = nullptr, zq::lookup::TdmOtsija* otsija = nullptr);

    void EditSelectedTrykivorm(zq::db::DataSet& row, TrykivormKeel keel) override;
    void btEditKonteeringClick() override;
    void btEditEkrVormClick() override;
    // The button of the default fixed-asset class: the class list.
    void DBEditBtn1BtnClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void setUp();

    TTehLiikEditors* m_editors;
    zq::lookup::TdmOtsija* m_otsija;
};

} // namespace zq::registers
