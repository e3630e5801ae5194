#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct LookupRequest;
}

namespace zq::registers {

// "Objekti klassifikaatorid": the company's object classifiers. The code
// edit finds the codes that begin with it (and puts the cursor on the code
// itself), the name edit searches the names.
class TfmObjKlList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmObjKlList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner = nullptr,
                 zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void AfterQueryOpen() override;

    // Opens the chooser on a typed text: taken as a code first when it is
    // one; when that finds nothing, the text searches the names.
    void searchTyped(const QString& text, bool code);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::ledger::TdmZQMainData& m_dm;
};

// "Objekti klassifikaator": code, name, the validity dates (each with a
// calendar button) and the remarks of the row the list is on (or adds).
class TfmObjKlEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // dm may be null: the date buttons then do nothing.
    TfmObjKlEdit(QWidget* owner, zq::db::DataSet* dataSet, zq::maindata::TdmMainData* dm = nullptr);
    void SaveData() override;

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    zq::db::TEditBtn* edAlates = nullptr;
    zq::db::TEditBtn* edKuni = nullptr;
    QPlainTextEdit* meKommentaarid = nullptr;

    void pickDate(zq::db::TEditBtn* edit);

    zq::maindata::TdmMainData* m_dm;
    zq::db::DataControls m_controls;
};

// The object-classifier picker: a typed code of digits (or any text with
// the request's code flag) searched as a code first, else as a name. The
// chosen code, with its name in request.name; empty when cancelled.
QString PickObjKl(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                  zq::ui::LookupRequest& request);

// Opens the object classifiers for maintenance from the menu.
void showObjKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
