#pragma once

#include "registers/artiklid_search.h"
#include "registers/item_select.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class QueryDataSet;
}

namespace zq::registers {

// "Artiklid": the company's items, as the item register and as the item
// picker of the warehouse program. It shows the rows of the warehouse main
// data's item dataset, the one the item card edits, so a card's change is
// the list's row; a separate chooser (opened beside a shown register, or
// without the warehouse module) reads the same statement into a dataset of
// its own, read-only. Searches by code, name or description, barcode, group,
// subgroup, supplier, packaging, recipes, pictures and properties, with the
// stock and last purchase cost when asked; "Ainult aktiivsed" hides the items
// no longer in use without a new search.
class TfmArtiklidList : public zq::ui::TfmListTransBaas, private TItemSearchTexts {
    Q_OBJECT
public:
    explicit TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                             bool separateList = false);
    TfmArtiklidList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                    bool browse, int mode, bool separateList = false);
    ~TfmArtiklidList() override;

    // Set by the caller before the list is shown.
    int BaseItemFilter = 0;
    int WarehouseId = 0;
    QStringList* SelectedItems = nullptr;
    // The program run's remembered values; unset, the list keeps its own.
    TArtiklidListMemory* Memory = nullptr;
    // What the item cards the list opens ask of the program (the warehouse
    // program's windows); none, the cards offer none of it.
    TArtikkelCardHooks* CardHooks = nullptr;

    // The chosen row after OK.
    QString ResultUnit;
    QString ResultBulkPackCode;
    int ResultIsBaseItem = 0;

    void SetActiveOnly(bool on);
    bool IsActiveOnly() const;
    // Moves to the row whose code is the typed code (case ignored) when the
    // list shows two rows or more.
    void LocateTypedCode();
    // The state the last statement was built with.
    const TItemSelectState& SelectState() const { return m_state; }

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    bool SortReRuns() override { return true; }
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    void AfterQueryOpen() override;
    int EditRecord() override;
    void AddRecord() override;
    int DeleteRecord() override;
    void SetupEditButtons() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers) override;
    bool HasPropertyFilter() const { return true; }

    // The code, name and barcode search edits, for the item picker that
    // tries a typed text in each of them in turn.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }
    QLineEdit* searchJoonKoodEdit() const { return edJoonKood; }

    void btArtLaoJaagidClick();
    void btArtHinnadClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The statement of the item select with the conditions the builder adds
    // (after the columns and joins, before the ordering and the stock wrap).
    using TConditionBuilder = std::function<void(zq::db::SearchSelect&, const TItemSelectState&)>;
    void buildItemStatement(QStringList& lines, const TConditionBuilder& conditions);
    // The search typed; its texts are read by the warehouse main data when
    // there is one.
    TItemSearch currentSearch();
    QLineEdit* groupEdit() const { return edArtGrupp; }
    QLineEdit* subgroupEdit() const { return edArtAllGrupp; }
    QLineEdit* supplierEdit() const { return edHankija; }

private:
    // TItemSearchTexts: the warehouse main data's number and barcode reading.
    QString NormalizeNumber(const QString& text) override;
    QString DecodeGtin(const QString& scanned) override;
    void buildWindow(bool separateList);
    void buildSearchRows();
    void buildPropertyPanel();
    void applyMultiSelect();
    void applyMemory();
    TArtiklidListMemory& memory();
    TItemSelectState currentState() const;
    void setupComputedFields(zq::db::DataSet& ds);
    void lookupInto(QLineEdit* edit, int kind, int groupFilter);
    void fillPackagingMaterials();
    void propertyTypeChosen();
    void showPropertyPanel(bool open);
    void applyPicturePanel();
    bool isPictureRole() const;
    QString roleName() const;
    zq::db::DataSet& items() const;
    // Hands the current row, or a new one, to the item card (the base opens
    // it as the record edit form and posts or cancels the row when it
    // closes). Answers the base's edit result.
    int openCardFor(bool insert);
    bool deleteWithReplacement(const QString& code, const QString& name);

    std::unique_ptr<zq::db::QueryDataSet> m_ownItems;
    zq::db::QueryDataSet* m_items = nullptr;
    TItemSelectState m_state;
    TArtiklidListMemory m_ownMemory;
    TArtikkelCardMemory m_cardMemory;
    QString m_refreshSql;

    QLineEdit* edKood = nullptr;
    QComboBox* cbOtsiKirjeldusNimiValik = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edJoonKood = nullptr;
    QLineEdit* edArtGrupp = nullptr;
    QLineEdit* edArtAllGrupp = nullptr;
    QLineEdit* edHankija = nullptr;
    QComboBox* dbcbPakendiMaterjal = nullptr;
    QCheckBox* cbAinultAktiivsed = nullptr;
    QCheckBox* cbAinultRetseptid = nullptr;
    QCheckBox* cbNaitaViimastOstuHinda = nullptr;
    QCheckBox* cbAinultLaoJaagiga = nullptr;
    QCheckBox* cbLaoJaakMiinuses = nullptr;
    QLabel* lblVeel = nullptr;
    QWidget* panArtVarValuesFilt = nullptr;
    QComboBox* cbArtVarFiltTyyp = nullptr;
    QComboBox* dbcbArtVarTyyp = nullptr;
    QPushButton* bValiArtVarTyyp = nullptr;
    QComboBox* cbArtVarVordlusTehe = nullptr;
    QComboBox* cbArtVarValue = nullptr;
    QWidget* panArtWShopDocFilt = nullptr;
    QCheckBox* cbPiltOlemas = nullptr;
    QCheckBox* cbPiltPuudub = nullptr;
    QPushButton* btArtLaoJaagid = nullptr;
    QPushButton* btArtHinnad = nullptr;
    // The chosen type's kind and value column of the property filter.
    int m_artVarKind = 0;
    bool m_artVarHasList = false;
    QString m_artVarColumn;
};

// "Baasandmed" / "Artiklid": the item register over the base-data
// transaction in the program's item-register mode, shown modally; its cards
// get the program's hooks, the list the program run's memory.
void showArtiklid(zq::ui::TWindowServices& services, int mode, TArtikkelCardHooks* hooks,
                  TArtiklidListMemory* memory);

} // namespace zq::registers
