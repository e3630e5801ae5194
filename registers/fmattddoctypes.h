#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// "Manusdokumentide tüübid": the kinds an attached document can be given,
// by id, over the warehouse main data module's list of them; the broker's
// attached-document-type picker shows it read-only.
class TfmAttdDocTypes : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmAttdDocTypes(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                    zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmAttdDocTypes() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;

    // Places the list on the kind whose id is the text; false when none is.
    bool locateId(const QString& id);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
};

// "Manusdokumendi tüüp": the code, name and default flag of one kind; the
// id is the generator's.
class TfmAttdDocTypeEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmAttdDocTypeEdit(QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

} // namespace zq::registers
