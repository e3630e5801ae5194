#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zq::db {
class DataControls;
class DataSource;
} // namespace zq::db

namespace zq::ui {

// "Menüügrupi nimi": edits the title of a group of the new-document menu
// (the field DOK_MENYYGRUPP_TIITEL of the caller's data source). The caller
// shows it modally and posts or cancels its dataset; OK first writes the
// typed title into the field.
class TfmDokumendiMenyygrupp : public QDialog {
    Q_OBJECT
public:
    TfmDokumendiMenyygrupp(QWidget* owner, zq::db::DataSource* source);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* DBEdit1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    void okClick();
    zq::db::DataControls* m_controls = nullptr;
};

} // namespace zq::ui
