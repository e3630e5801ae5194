#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QWidget;

namespace zq::db {
class DataControls;
class DataSetModel;
class DataSource;
} // namespace zq::db

namespace zq::tax {

class TdmVKZAruSaksa;

// "Ekspordi seadistused": the group's analysis codes of every account
// ("Kontoplaani mapping") and the export settings ("Arvutusparameetrid",
// "Üldparameetrid"). Every saved row and deletion is committed at once;
// closing the window saves what is pending.
class TfmVKZAruSaksaSetup : public QDialog {
    Q_OBJECT
public:
    TfmVKZAruSaksaSetup(TdmVKZAruSaksa& module, QWidget* owner = nullptr);
    ~TfmVKZAruSaksaSetup() override;

    // Posts the pending edits of both datasets and closes them.
    void FormClose();

protected:
    void done(int result) override;

private:
    void deleteMapping();
    QLineEdit* addEdit(QWidget* page, const char* name, const QString& caption, const char* field);

    TdmVKZAruSaksa& m_dm;
    zq::db::DataSource* m_dsKontoMap = nullptr;
    zq::db::DataSource* m_dsParams = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    zq::db::DataControls* m_controls = nullptr;
    QTabWidget* pcPages = nullptr;
    QTableView* grKontoMap = nullptr;
    QPushButton* btSulge = nullptr;
    bool m_closed = false;
};

} // namespace zq::tax
