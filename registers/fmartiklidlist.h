#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

// "Artiklid": the company's items, as the item register and as the item
// picker of the warehouse program. It searches by code (a prefix, or a
// pattern with "%"), name and barcode (either of the two), shows only the
// items in use while "Ainult aktiivsed" is ticked (a filter on the rows
// read, no new search), and after each search stands on the row whose code
// is the typed code. Given a selection list it lets several rows be chosen
// and hands each back as "code=unit".
class TfmArtiklidList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                    bool browse, int mode);
    ~TfmArtiklidList() override;

    // Set by the caller before the list is shown.
    int BaseItemFilter = 0;
    int WarehouseId = 0;
    QStringList* SelectedItems = nullptr;

    // The chosen row after OK.
    QString ResultUnit;
    QString ResultBulkPackCode;
    int ResultIsBaseItem = 0;

    void SetActiveOnly(bool on);
    bool IsActiveOnly() const;
    // Moves to the row whose code is the typed code (case ignored) when the
    // list shows two rows or more.
    void LocateTypedCode();

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;

    // The code, name and barcode search edits, for the item picker that
    // tries a typed text in each of them in turn.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }
    QLineEdit* searchJoonKoodEdit() const { return edJoonKood; }

private:
    void buildWindow();
    void applyMultiSelect();

    std::unique_ptr<zq::db::QueryDataSet> m_quArtiklid;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edJoonKood = nullptr;
    QCheckBox* cbAinultAktiivsed = nullptr;
    QCheckBox* cbNaitaLaojaaki = nullptr;
};

} // namespace zq::registers
