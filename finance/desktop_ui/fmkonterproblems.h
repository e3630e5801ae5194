#pragma once

#include "posting/desktop/konter_problems_sql.h"
#include "ui/framework/fmlisttransbaas.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zq::finance {

class TKanneWindowHost;

// "Konteerimise probleemid": the problems the document engines met when
// posting, searched by date, user and whether resolved; a problem is marked
// resolved ("Korras", the database stamps when and by whom), deleted, or its
// entry opened.
class TfmKonteerProblems : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    // host opens a problem's entry (the main window's; none: nothing opens)
    // and outlives the window.
    explicit TfmKonteerProblems(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                                TKanneWindowHost* host = nullptr);
    ~TfmKonteerProblems() override;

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
    posting::TKonterProblemsSearch search() const;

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
    TKanneWindowHost* m_host;
};

} // namespace zq::finance
