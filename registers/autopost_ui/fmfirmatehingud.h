#pragma once

#include "ledger/autopost/firmatehingud_data.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::registers {

using zq::ledger::DescStore;
using zq::ledger::TFirmaTehingudData;
using zq::ledger::TrykivormKeel;

// The company's document types and transaction types with the print forms
// of a transaction type: the upper grid lists the document types, the lower
// one the transaction types of the selected document type, and the panel
// beside them the three print forms (one per partner language) with their
// "...", "X" and "Redigeeri" buttons and "Täiendavad trükivormid". The
// window works on the datasets it is given; their transaction is committed
// by the MDI variant when it closes.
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
    // The "X" of a print form: asks, then empties the column pair.
    void btKorvaldaTrykivormClick(TrykivormKeel keel);
    // The "Redigeeri" of a print form.
    void btEditTrVorm1Click(zq::db::DataSet& row, TrykivormKeel keel);
    void btFirTehTrykiVormidClick();

    // The language column pair an extra print form's column stands for
    // (TRYKIVORM_ID, TRYKIVORM_NIMI, TEH_LIIK_TRYKIVORM_NIMI: the first;
    // TRYKIVORM_ID_2 … the second and third); none for any other column.
    static std::optional<TrykivormKeel> keelForExtraField(const QString& field);

    // What the user took in the print-form chooser.
    struct TrykivormChoice {
        int id = 0;
        DescStore store = DescStore::Company;
        bool copyToOwn = false;
    };

private:
    void buildLayout();
    void showTypeValues();
    std::optional<TrykivormChoice> runChooser(int dokKlass, const QVariant& currentId,
                                              const QVariant& currentOma);

    std::unique_ptr<TFirmaTehingudData> m_owned;
    TFirmaTehingudData& m_data;
    QTableView* DBGrid1 = nullptr; // document types
    QTableView* DBGrid2 = nullptr; // transaction types
    // One control of each kind per print-form language; their object names
    // end in the language's number (edTrykivorm1 ...).
    std::array<QLineEdit*, 3> edTrykivorm{};
    std::array<QPushButton*, 3> btValiTrykivorm{};
    std::array<QPushButton*, 3> btKorvaldaTrykivorm{};
    std::array<QPushButton*, 3> btEditTrVorm{};
    QPushButton* btFirTehTrykiVormid = nullptr;
    zq::db::DataSetModel* m_dokModel = nullptr;
    zq::db::DataSetModel* m_tehModel = nullptr;
};

// The main window's print-form designer as the transaction-types window
// opens it. It outlives the window.
class TTrykivormEditor {
public:
    virtual ~TTrykivormEditor() = default;
    // Opens the designer on the stored form vormId of the document class:
    // source 1 the central store, any other the company store.
    virtual void EditTrykivorm(int source, int vormId, int dokKlass) = 0;
};

// The window the main windows open ("Tehinguliigid"): a child window of the
// main window whose print-form "Redigeeri" opens the designer through the
// main window's editor (store, form id, document class). Closing it commits
// what was changed.
class TfmFirmaTehingudMDI : public TfmFirmaTehingud {
    Q_OBJECT
public:
    // editor null: "Redigeeri" opens nothing.
    TfmFirmaTehingudMDI(TFirmaTehingudData& data, TTrykivormEditor* editor, QWidget* owner = nullptr);
    // The window the main window opens owns its datasets.
    TfmFirmaTehingudMDI(std::unique_ptr<TFirmaTehingudData> data, TTrykivormEditor* editor,
                        QWidget* owner = nullptr);

    void EditSelectedTrykivorm(zq::db::DataSet& row, TrykivormKeel keel) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TTrykivormEditor* m_editor;
};

} // namespace zq::registers
