#pragma once

#include "posting/desktop/konter_problems_sql.h"
#include "ui/framework/fmlisttransbaas.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zq::finance {

// "Konteerimise probleemid": the problems the document engines met when
// posting, searched by date, user and whether resolved; a problem is marked
// resolved ("Korras", the database stamps when and by whom), deleted, or its
// entry opened.
class TfmKonteerProblems : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmKonteerProblems(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmKonteerProblems() override;

    // Opens an entry by its HEAD_ID (the main window's ShowKanne).
    std::function<void(int headId)> ShowKanne;

    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QStringLiteral("KONTEERIM_VEAD"); }
    void BuildSelectSQL(QStringList& lines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;

    void btMargiOkClick();
    void btAvaKanneClick();
    void edUserChange();
    // What the search controls ask for.
    TKonterProblemsSearch search() const;

    // The items of the two radio groups in their order.
    QList<QRadioButton*> NaitaOkItems, SorteeriItems;

private:
    QLineEdit* edKuupaev = nullptr;
    QLineEdit* edUser = nullptr;
    QGroupBox* rgrNaitaOk = nullptr;
    QGroupBox* rgrSorteeri = nullptr;
    QPushButton* btMargiOk = nullptr;
    QPushButton* btAvaKanne = nullptr;

    void buildSearchPanel();
    void buildButtons();
    zq::db::SearchSelect m_select;
};

} // namespace zq::finance
