/*
 * Builds and runs the window that edits an EDI account. The constructor makes the controls and
 * binds them to the fields of the account's dataset, so edits travel through the dataset. The
 * certificate goes another way: upload and delete are calls on the account object, and the window
 * only shows whether one is stored, following the dataset's signals. The account is held by
 * reference and must outlive the window.
 */
#include "warehouse/edoc_ui/fmedikonto.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/passwordedit.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/edoc/edikontodata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace zq::edoc {

using zq::util::_;

// The base gets the account's dataset first, because Panel1 and MainDataSource, used throughout
// the body, are inherited from it.
TfmEDIKonto::TfmEDIKonto(QWidget* owner, const QStringList& subKinds, const QString& caption, bool insert,
                         TEdiKontoData& konto)
    : TfmDataEditForm(owner, &konto.quEDIKonto(), insert)
    , m_konto(konto) {
    setObjectName(QStringLiteral("fmEDIKonto"));
    setWindowTitle(caption.isEmpty() ? _("EDI konto seaded") : caption);
    auto* form = new QFormLayout(Panel1);
    // Makes an edit under the given object name; masked picks the password edit.
    auto edit = [this](const char* name, bool masked) {
        QLineEdit* e = masked ? new zq::db::TPasswordEdit(Panel1) : new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    dbedEDI_URL = edit("dbedEDI_URL", false);
    dbedEDI_USER_AUTH = edit("dbedEDI_USER_AUTH", false);
    dbedEDI_PW = edit("dbedEDI_PW", true);
    lblEDI_SUBCHANNEL = new QLabel(_("EDI konto alamliik"), Panel1);
    lblEDI_SUBCHANNEL->setObjectName(QStringLiteral("lblEDI_SUBCHANNEL"));
    dbcbEDI_SUBCHANNEL = new QComboBox(Panel1);
    dbcbEDI_SUBCHANNEL->setObjectName(QStringLiteral("dbcbEDI_SUBCHANNEL"));
    dbedEDI_CERT_FILENAME = edit("dbedEDI_CERT_FILENAME", false);
    dbedEDI_CERT_BIN = edit("dbedEDI_CERT_BIN", false);
    // This edit shows a state text and isn't bound to a field, so anything typed here would go
    // nowhere.
    dbedEDI_CERT_BIN->setReadOnly(true);
    btUploadCert = new QPushButton(_("Upload "), Panel1);
    btUploadCert->setObjectName(QStringLiteral("btUploadCert"));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter in an edit could
    // press the upload button. The delete button needs the same.
    btUploadCert->setAutoDefault(false);
    btDeleteUploadedCert = new QPushButton(_("Delete"), Panel1);
    btDeleteUploadedCert->setObjectName(QStringLiteral("btDeleteUploadedCert"));
    btDeleteUploadedCert->setAutoDefault(false);
    dbedEDI_CERT_PW = edit("dbedEDI_CERT_PW", true);
    dbcbEDI_ON_TEST = new QCheckBox(_("On testkonto"), Panel1);
    dbcbEDI_ON_TEST->setObjectName(QStringLiteral("dbcbEDI_ON_TEST"));
    OpenDialog1 = new QFileDialog(this, _("Sertifikaadifaili valik"));
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    // Limits the choice to one existing file, which is why btUploadCertClick takes the first of
    // the selected files.
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setOption(QFileDialog::ReadOnly, false);

    form->addRow(_("EDI URL"), dbedEDI_URL);
    form->addRow(_("Autoriseerimistunnus (kasutajatunnus)"), dbedEDI_USER_AUTH);
    form->addRow(_("Kasutaja parool"), dbedEDI_PW);
    form->addRow(lblEDI_SUBCHANNEL, dbcbEDI_SUBCHANNEL);
    form->addRow(_("Sertifikaadifaili nimi (programmifaili (alam-)kaustas)"), dbedEDI_CERT_FILENAME);
    auto* certLine = new QHBoxLayout;
    certLine->addWidget(dbedEDI_CERT_BIN, 1);
    certLine->addWidget(btUploadCert);
    certLine->addWidget(btDeleteUploadedCert);
    form->addRow(_("Uploaded Certificate"), certLine);
    form->addRow(_("Sertifikaadi parool"), dbedEDI_CERT_PW);
    form->addRow(QString(), dbcbEDI_ON_TEST);

    m_controls.bind(dbedEDI_URL, MainDataSource, QStringLiteral("EDI_URL"));
    m_controls.bind(dbedEDI_USER_AUTH, MainDataSource, QStringLiteral("EDI_USER_AUTH"));
    m_controls.bind(dbedEDI_PW, MainDataSource, QStringLiteral("EDI_PW"));
    m_controls.bind(dbedEDI_CERT_FILENAME, MainDataSource, QStringLiteral("EDI_CERT_FILENAME"));
    m_controls.bind(dbedEDI_CERT_PW, MainDataSource, QStringLiteral("EDI_CERT_PW"));
    // The two texts are the stored values for checked and unchecked.
    m_controls.bind(dbcbEDI_ON_TEST, MainDataSource, QStringLiteral("EDI_ON_TEST"), QStringLiteral("1"),
                    QStringLiteral("0"));
    // The certificate's bytes are never shown: only whether one is stored.
    const std::function<void()> showCert = [this] {
        zq::db::QueryDataSet& q = m_konto.quEDIKonto();
        // The order of the tests matters: the field is read only when the dataset is open and has
        // a row. Null and empty bytes both count as no certificate.
        const bool stored = q.isActive() && !q.isEmpty() &&
                            !q.fieldByName(QStringLiteral("EDI_CERT_BIN")).isNull() &&
                            !q.fieldByName(QStringLiteral("EDI_CERT_BIN")).asBytes().isEmpty();
        dbedEDI_CERT_BIN->setText(stored ? _("(sertifikaat on üles laaditud)") : QString());
    };
    // The three signals cover a changed record, a changed dataset and a move to another row.
    zq::ui::connectGuarded(&m_konto.quEDIKonto(), &zq::db::DataSet::recordChanged, this, showCert);
    zq::ui::connectGuarded(&m_konto.quEDIKonto(), &zq::db::DataSet::dataSetChanged, this, showCert);
    zq::ui::connectGuarded(&m_konto.quEDIKonto(), &zq::db::DataSet::scrolled, this, showCert);
    // The dataset may be open already and signal nothing more, so the first state is set by hand.
    showCert();

    if (!subKinds.isEmpty()) {
        // The stored value is the position in the list: the third sub-kind is saved as 2. The
        // order of subKinds is thus part of the data, and reordering the list would change the
        // meaning of saved accounts.
        QStringList values;
        for (int i = 0; i < subKinds.size(); ++i)
            values << QString::number(i);
        dbcbEDI_SUBCHANNEL->addItems(subKinds);
        m_controls.bind(dbcbEDI_SUBCHANNEL, MainDataSource, QStringLiteral("EDI_SUBCHANNEL"), values);
    }
    // Without sub-kinds the combo stays unbound, so this window leaves EDI_SUBCHANNEL alone.
    // Hiding the form row as well removes its gap.
    lblEDI_SUBCHANNEL->setVisible(!subKinds.isEmpty());
    dbcbEDI_SUBCHANNEL->setVisible(!subKinds.isEmpty());
    form->setRowVisible(dbcbEDI_SUBCHANNEL, !subKinds.isEmpty());

    zq::ui::connectGuarded(btUploadCert, &QPushButton::clicked, this, [this] { btUploadCertClick(); });
    zq::ui::connectGuarded(btDeleteUploadedCert, &QPushButton::clicked, this,
                           [this] { btDeleteUploadedCertClick(); });
}

void TfmEDIKonto::btUploadCertClick() {
    // A cancelled dialog or an empty choice leaves the stored certificate as it is.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    uploadCertFile(OpenDialog1->selectedFiles().constFirst());
}

// Doesn't touch the state text itself; showCert sets it when the dataset signals the change.
void TfmEDIKonto::uploadCertFile(const QString& path) {
    zq::util::TMyHourGlass wait;
    m_konto.LoadCertificate(path);
}

void TfmEDIKonto::btDeleteUploadedCertClick() {
    m_konto.DeleteCertificate();
}

// Passes false for insert, so the account's existing row is edited.
bool showEDIKonto(QWidget* owner, TEdiKontoData& konto, const QString& caption, const QStringList& subKinds) {
    auto* w = new TfmEDIKonto(owner, subKinds, caption, false, konto);
    // The second stage of construction: it runs once the whole object exists and before the window
    // is shown.
    w->AfterConstruction();
    return w->exec() == QDialog::Accepted;
}

} // namespace zq::edoc
