#pragma once

#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Riigid": the central country list, chosen from (read-only) by the
// country picker. The code edit finds the one country of that code (never a
// prefix); the name edit searches the Estonian and English names and their
// aliases.
class TfmRiigid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmRiigid(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmRiigid(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;

    // The search a picker opens the list with.
    void setSearchCode(const QString& text);
    void setSearchName(const QString& text);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    void buildWindow();
    zq::maindata::TdmMainData& m_dm;
};

} // namespace zq::registers
