#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::edoc {

class TEdiKontoData;

// The company's account with an e-document operator: address, user and
// password, the certificate (a file name in the program folder or uploaded)
// with its password, the test flag and, for operators that have them, the
// account's sub-kind. Both passwords are masked edits; what is typed is
// stored in the protected form by the account's dataset.
class TfmEDIKonto : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmEDIKonto(QWidget* owner, const QStringList& subKinds, const QString& caption, bool insert,
                TEdiKontoData& konto);

    void btUploadCertClick();
    void btDeleteUploadedCertClick();
    // The upload with the file already chosen (the dialog's answer).
    void uploadCertFile(const QString& path);

private:
    QLineEdit* dbedEDI_URL = nullptr;
    QLineEdit* dbedEDI_USER_AUTH = nullptr;
    QLineEdit* dbedEDI_PW = nullptr;
    QLabel* lblEDI_SUBCHANNEL = nullptr;
    QComboBox* dbcbEDI_SUBCHANNEL = nullptr;
    QLineEdit* dbedEDI_CERT_FILENAME = nullptr;
    QLineEdit* dbedEDI_CERT_BIN = nullptr;
    QPushButton* btUploadCert = nullptr;
    QPushButton* btDeleteUploadedCert = nullptr;
    QLineEdit* dbedEDI_CERT_PW = nullptr;
    QCheckBox* dbcbEDI_ON_TEST = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    TEdiKontoData& m_konto;
    zq::db::DataControls m_controls;
};

// Shows the window modally on the account's dataset: true when saved.
bool showEDIKonto(QWidget* owner, TEdiKontoData& konto,
                  const QString& caption = QStringLiteral("Telema konto"), const QStringList& subKinds = {});

} // namespace zq::edoc
