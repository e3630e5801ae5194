#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::db {
class DataSource;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// "Dokumenditüübid": the company's document types, searched by the exact
// code, a name pattern and the document class. Types are not added,
// changed or deleted here. The search values are kept when the user's
// preference "Salvesta dokumenditüübi otsing" is on.
class TfmDokTypesList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmDokTypesList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                    QWidget* owner = nullptr);
    // The grid on the caller's data source (none: the main data module's
    // document types), only the class given (0: every class), and the
    // "&Tehinguliigid" button when asked.
    TfmDokTypesList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                    int dokKlass, zq::db::DataSource* dataSource, bool showTehLiigid, int mode, bool browse,
                    zq::db::Transaction* trans);

    int DokKlass = 0;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override;
    int ShowEditForm() override { return 0; }
    void SetupEditButtons() override {}

private:
    void build();
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;
    QPushButton* btTehinguliigid = nullptr;
};

// Opens the document types from the menu.
void showDokTypes(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
