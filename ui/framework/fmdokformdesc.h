#pragma once

#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_store.h"
#include "ui/framework/formdesceditorservices.h"
#include "ui/framework/frvormivali.h"
#include "ui/framework/storagekeeper.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace zq::db {
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

// The editor of one screen-form description ("Dokumendi ekraanivorm"): its
// head, its head fields and its extra variables. The description comes from
// a row of EKRAANIVORMID or a ".eff" file and goes back there; the storage
// keeper says which. Which description class and which database objects
// are the derived editors' business. Two editors of the same class can keep
// their selections in step ("<->").
class TfmDokFormDesc : public QWidget, protected TFormDescRowClient, protected TFrameOwner {
    Q_OBJECT
public:
    ~TfmDokFormDesc() override;

    // Builds the description and the controls; the derived constructor calls
    // it first (the description class is its choice).
    void Init();

    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream);
    bool LoadFromDB(zq::db::QueryDataSet& query, int id, int historyId, const QString& firKood);
    bool SaveToDB(zq::db::QueryDataSet& query, int id, const QString& firKood);
    bool SaveToFile();
    bool SaveAsFile();
    bool SaveToTarget();

    virtual void UpdateButtons();
    virtual void ReadHead();
    virtual void ShowHead();
    virtual void CommitEdits();
    virtual void ShowDescription();
    virtual void ResetToDefaults() {}
    virtual void BuildSelectSql(QStringList& lines, int id, int historyId) = 0;
    virtual QString GetContentFieldName() = 0;
    virtual QString GetNameFieldName() = 0;
    virtual zq::db::QueryDataSet& GetCompanyQuery() = 0;
    virtual zq::db::QueryDataSet& GetCentralQuery() = 0;
    virtual zq::db::DataSource& GetCompanyDataSource() = 0;
    virtual zq::db::DataSource& GetCentralDataSource() = 0;
    virtual zq::db::Transaction& GetCompanyTransaction() = 0;
    virtual zq::db::Transaction& GetCentralTransaction() = 0;
    virtual int GetDocClass() = 0;

    void ShowField(int index);
    void StoreField(int index);
    bool AskSaveField();
    void RefreshFieldList();
    void ShowVariable(int index);
    void StoreVariable(int index);
    bool AskSaveVariable();
    void RefreshVariableList();
    void UpdateTitle();

    TDocFormDesc& Description() { return *m_description; }
    TStorageKeeper& StorageKeeper() { return m_keeper; }
    bool isDescriptionModified() const { return m_descriptionModified; }
    bool isFieldModified() const { return m_fieldModified; }
    bool isVariableModified() const { return m_variableModified; }
    int currentFieldIndex() const { return m_currentField; }
    int currentVariableIndex() const { return m_currentVariable; }
    TfmDokFormDesc* ScrollPartner();

protected:
    TfrVormiVali* frVormiVali1 = nullptr;
    TfrLisaMuutujaKirjeldus* frLisaMuutujaKirjeldus1 = nullptr;

    // A frame's edit: the buttons follow.
    void frameChanged() override { UpdateButtons(); }
    QListWidget* lbFieldNames = nullptr;
    QSplitter* splitter = nullptr;
    QLineEdit* edCaption = nullptr;
    QLineEdit* edName = nullptr;
    QPlainTextEdit* mDescription = nullptr;
    QPushButton* btLisaVali = nullptr;
    QPushButton* btKustutaVali = nullptr;
    QPushButton* btValiOK = nullptr;
    QPushButton* btValiLoobu = nullptr;
    QListWidget* lbLisaMuutujad = nullptr;
    QPushButton* btAddLVar = nullptr;
    QPushButton* btDelLVar = nullptr;
    QPushButton* btVarOK = nullptr;
    QPushButton* btVarCancel = nullptr;
    QCheckBox* cbScrollSlave = nullptr;

    TfmDokFormDesc(TFormDescEditorServices& services, QWidget* owner);

    TFormDescEditorServices& services() const { return m_services; }

    virtual std::unique_ptr<TDocFormDesc> CreateDescription() = 0;
    // Where the derived editors put their own controls.
    QVBoxLayout* leftPane() const { return m_leftPane; }
    QVBoxLayout* rightPane() const { return m_rightPane; }
    void setDescriptionModified() { m_descriptionModified = true; }

    // Selects the line (by index) as a click would, asking to save first.
    virtual void fieldLineClicked(int row);
    virtual void variableLineClicked(int row);
    // The partner's side of a selection in step.
    void selectFieldLike(const QString& fieldName);
    void selectVariableLike(const QString& name);

    void closeEvent(QCloseEvent* event) override;
    bool askClose();

    // TFormDescRowClient
    void loadDescription(QIODevice& stream) override { LoadFromStream(stream); }
    void readDescriptionHead() override { ReadHead(); }
    QString descriptionField(const QString&) const override { return m_description->name; }
    void saveDescription(QIODevice& stream) override { SaveToStream(stream); }

    static void selectRow(QListWidget* list, int row);

private:
    void buildControls();
    void addField();
    void deleteField();
    void addVariable();
    void deleteVariable();
    void scrollSlaveToggled(bool on);
    TFormControlDesc& controlAt(int index);
    TVariableDesc& variableAt(int index);
    TFormDescRow rowFor(int id, int historyId);

    TFormDescEditorServices& m_services;
    std::unique_ptr<TDocFormDesc> m_description;
    TStorageKeeper m_keeper;
    bool m_fieldModified = false;
    bool m_variableModified = false;
    bool m_descriptionModified = false;
    int m_currentField = -1;
    int m_currentVariable = -1;
    QPointer<TfmDokFormDesc> m_scrollPartner;
    QVBoxLayout* m_leftPane = nullptr;
    QVBoxLayout* m_rightPane = nullptr;
};

} // namespace zq::ui
