#pragma once

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "ui/framework/fmdokformdesc.h"

class QCheckBox;

namespace zq::ui {

class TDokFormDescTPCommands;

// The editor's database objects: the main data module's screen-form
// queries of both databases, their data sources and their transactions.
template <typename Editor> class TScreenFormStores : public Editor {
public:
    using Editor::Editor;
    zq::db::QueryDataSet& GetCompanyQuery() override { return dm().descriptions().quFirEkrVorm(); }
    zq::db::QueryDataSet& GetCentralQuery() override { return dm().descriptions().quYldEkrVorm(); }
    zq::db::DataSource& GetCompanyDataSource() override { return dm().descriptions().dsFirEkrVorm(); }
    zq::db::DataSource& GetCentralDataSource() override { return dm().descriptions().dsYldEkrVorm(); }
    zq::db::Transaction& GetCompanyTransaction() override { return *GetCompanyQuery().transaction(); }
    zq::db::Transaction& GetCentralTransaction() override { return *GetCentralQuery().transaction(); }
    QString GetContentFieldName() override { return QStringLiteral("VORM_SISU"); }
    QString GetNameFieldName() override { return QStringLiteral("VORM_NIMI"); }

private:
    zq::maindata::TdmMainData& dm() { return *this->services().dmMainData; }
};

// The screen-form editor of cash documents ("Kassadokumendi ekraanivormi
// kirjeldus"), an MDI child freed when closed.
class TfmRDokFormDesc : public TScreenFormStores<TfmDokFormDesc> {
    Q_OBJECT
public:
    TfmRDokFormDesc(TFormDescEditorServices& services, QWidget* owner);

    void ReadHead() override;
    void ShowHead() override;
    // The built-in cash-document content.
    void ResetToDefaults() override;
    void BuildSelectSql(QStringList& lines, int id, int historyId) override;
    int GetDocClass() override { return int(TDokKlass::Cash); }

    RDokForm& Form();

protected:
    QCheckBox* cbSularaha = nullptr;

    std::unique_ptr<TDocFormDesc> CreateDescription() override;
};

// The same with the menu "&Dokument" ("Kassadokument").
class TfmRDokFormDescTP : public TfmRDokFormDesc {
    Q_OBJECT
public:
    TfmRDokFormDescTP(TFormDescEditorServices& services, QWidget* owner);
    TDokFormDescTPCommands* Commands() const { return m_commands; }

private:
    TDokFormDescTPCommands* m_commands = nullptr;
};

} // namespace zq::ui
