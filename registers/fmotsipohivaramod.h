#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Põhivara otsing": the company's fixed assets with their group, owner and
// user and their dates on the books, searched by the asset id, a part of
// either name and, with "Ainult aktiivsed", only the assets still on the
// books today. No edit form: assets are kept in the fixed-assets program's
// cards.
class TfmOtsiPohiVaraMod : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOtsiPohiVaraMod(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                       QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 0);
    ~TfmOtsiPohiVaraMod() override;

    QString ResultResursiYhik;
    // The day "Ainult aktiivsed" compares with; today unless a test sets it.
    QDate Today = QDate::currentDate();

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;

    // The search a picker opens the list with.
    void setSearchCode(const QString& text);
    void setSearchName(const QString& text);

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;

    zq::maindata::TdmMainData& m_dm;
    std::unique_ptr<zq::db::QueryDataSet> m_quOtsiPohiVaraMod;
};

} // namespace zq::registers
