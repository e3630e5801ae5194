/*
 * Drives the EDI account window with key presses and mouse clicks and then checks what has reached
 * FIR_EDI_KONTOD in the central database. A case first inserts the row it needs, if any, then
 * opens the channel and the window on the shared TEdiKontoData. The window's OK button leaves the
 * transaction open; the commit, or the rollback after a cancel, is made by the test in the role of
 * the calling function. The results are read back with separate queries, so a case has to save
 * before it looks. Besides plain fields the cases cover protected passwords, the certificate and
 * the choice of sub-account.
 */
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/edoc/edikontodata.h"
#include "warehouse/edoc_ui/fmedikonto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::edoc::TEdiKontoData;
using zq::edoc::TfmEDIKonto;

// The EDI account window on the demo company's account, offscreen, typed
// into with real keys and saved as the account function saves it.

namespace {

// Owns the account data and the window opened on it. The window works on a reference to konto, so
// konto has to live longer.
class EDIKontoWindow : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Each case sets the account it needs, without the demo's own.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
        openDemo();
        // Built after openDemo because it takes the central database from dm. The company code is
        // fetched through the callback when it is needed, and the key file lies in the test's own
        // folder.
        konto = std::make_unique<TEdiKontoData>(
            dm->GetKeskbaas(), [this] { return dm->GetFirKood(); },
            zq::util::TEdiSecretProtector(folder.file(QStringLiteral("zq_secret.key"))));
    }
    void TearDown() override {
        // The window goes first because it refers to konto, and konto goes before the base class
        // takes down the database it works on. If the window is already gone the pointer is null
        // and the delete does nothing.
        delete window.data();
        konto.reset();
        MainDataTest::TearDown();
    }

    // The channel is opened before the window is built on its data. Without subKinds the choice of
    // sub-account stays hidden. TearDown deletes only the window opened last.
    TfmEDIKonto& open(const QStringList& subKinds = {}) {
        konto->OpenChannel(zq::edoc::kTelemaEdiChannel);
        window = new TfmEDIKonto(nullptr, subKinds, QStringLiteral("Telema konto"), false, *konto);
        window->AfterConstruction();
        window->show();
        return *window;
    }
    // The keys add to the text already there: typing 2 after kasutaja gives kasutaja2. The Tab
    // moves the focus on, so the edit is left the way a user leaves it.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Salvesta, and the commit of the account function.
    void save() {
        QTest::mouseClick(zq::test::child<QPushButton>(*window, QStringLiteral("btOk")), Qt::LeftButton);
        // A failure here returns from save() only; the commit is skipped, but the calling test
        // goes on to its own checks.
        ASSERT_TRUE(konto->trEDIKonto().isActive());
        konto->trEDIKonto().commit();
    }
    // The column name is set into the SQL text because a name cannot be a bound parameter. The
    // fixed channel 10 must be the one that kTelemaEdiChannel opens.
    QVariant stored(const char* column) {
        return selectAsOwner(sysCentral,
                             QStringLiteral("SELECT %1 FROM FIR_EDI_KONTOD WHERE FIR_KOOD = 'DEMO' "
                                            "AND EDI_CHANNEL = 10")
                                 .arg(QLatin1String(column)));
    }

    std::unique_ptr<TEdiKontoData> konto;
    // Does not own the window; it only turns null when the window is deleted.
    QPointer<TfmEDIKonto> window;
};

} // namespace

TEST_F(EDIKontoWindow, TypingCreatesTheRowWithProtectedMaskedPasswords) {
    TfmEDIKonto& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Telema konto"));
    EXPECT_EQ(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_PW"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_CERT_PW"))->echoMode(),
              QLineEdit::Password);
    EXPECT_FALSE(zq::test::child<QComboBox>(w, QStringLiteral("dbcbEDI_SUBCHANNEL"))->isVisible());
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_URL")),
         QStringLiteral("https://edi.example.test/ws"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_USER_AUTH")), QStringLiteral("kasutaja"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_PW")), QStringLiteral("Salajane1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_CERT_PW")), QStringLiteral("sert-pw"));
    save();
    EXPECT_EQ(stored("FIR_KOOD").toString().trimmed(), QStringLiteral("DEMO"));
    // Nobody touched this field or EDI_ON_TEST, so the new row must get 0 in both by itself.
    EXPECT_EQ(stored("EDI_SUBCHANNEL").toInt(), 0);
    EXPECT_EQ(stored("EDI_ON_TEST").toInt(), 0);
    EXPECT_EQ(stored("EDI_USER_AUTH").toString(), QStringLiteral("kasutaja"));
    const QString pw = stored("EDI_PW").toString();
    EXPECT_TRUE(zq::util::TEdiSecretProtector::IsProtected(pw)) << pw.toStdString();
    EXPECT_FALSE(pw.contains(QStringLiteral("Salajane1")));
    // The protection can be undone with the same key, so the password remains usable for the
    // account.
    EXPECT_EQ(konto->protector().Unprotect(pw), QStringLiteral("Salajane1"));
    EXPECT_EQ(konto->protector().Unprotect(stored("EDI_CERT_PW").toString()), QStringLiteral("sert-pw"));
    // another installation's key opens nothing
    zq::test::TempFolder other;
    zq::util::TEdiSecretProtector stranger(other.file(QStringLiteral("zq_secret.key")));
    EXPECT_THROW(stranger.Unprotect(pw), zq::util::EZQError);
}

TEST_F(EDIKontoWindow, AnOldPlainPasswordIsReadAndSavedProtected) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_PW, EDI_USER_AUTH) "
                                "VALUES ('DEMO', 10, 'vana', 'kasutaja')")});
    TfmEDIKonto& w = open();
    // shown masked, as many stars as it has characters
    EXPECT_EQ(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_PW"))->text(), QStringLiteral("****"));
    // Only the user name is changed. Saving must still turn the old plain password into a
    // protected one, and must store vana rather than the four stars shown in the edit.
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_USER_AUTH")), QStringLiteral("2"));
    save();
    const QString pw = stored("EDI_PW").toString();
    EXPECT_TRUE(zq::util::TEdiSecretProtector::IsProtected(pw));
    EXPECT_EQ(konto->protector().Unprotect(pw), QStringLiteral("vana"));
    EXPECT_EQ(stored("EDI_USER_AUTH").toString(), QStringLiteral("kasutaja2"));
}

TEST_F(EDIKontoWindow, AnUploadedCertificateKeepsItsBytesAndOwnName) {
    zq::test::TempFolder elsewhere;
    const QString path = elsewhere.file(QStringLiteral("firma.p12"));
    {
        // The block closes the file, so its bytes are written out before the window reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the fourth byte is zero: 4 bytes and the 6 of pkcs12 make
        // 10, while a plain C string would end after 3.
        f.write(QByteArray("\x30\x82\x01\x00pkcs12", 10));
    }
    TfmEDIKonto& w = open();
    w.uploadCertFile(path);
    EXPECT_FALSE(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_CERT_BIN"))->text().isEmpty());
    save();
    EXPECT_EQ(stored("EDI_CERT_BIN").toByteArray(), QByteArray("\x30\x82\x01\x00pkcs12", 10));
    EXPECT_EQ(stored("EDI_CERT_FILENAME").toString(), QStringLiteral("firma.p12"));
    // a missing file changes nothing
    konto->OpenChannel(zq::edoc::kTelemaEdiChannel);
    EXPECT_THROW(konto->LoadCertificate(elsewhere.file(QStringLiteral("puudub.p12"))), zq::util::EZQError);
    EXPECT_FALSE(konto->quEDIKonto().isEditing());
}

TEST_F(EDIKontoWindow, DeletingTheCertificateStoresNone) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_CERT_BIN) "
                                "VALUES ('DEMO', 10, :B)")},
                {{QStringLiteral("B"), QByteArray("CERT")}});
    TfmEDIKonto& w = open();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btDeleteUploadedCert")),
                      Qt::LeftButton);
    EXPECT_TRUE(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_CERT_BIN"))->text().isEmpty());
    save();
    // The column has to be null, not an empty value.
    EXPECT_TRUE(stored("EDI_CERT_BIN").isNull());
}

TEST_F(EDIKontoWindow, DeleteWithoutACertificateChangesNothing) {
    TfmEDIKonto& w = open();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btDeleteUploadedCert")),
                      Qt::LeftButton);
    // An edit started here would let a later save create an account row from a click that had
    // nothing to delete.
    EXPECT_FALSE(konto->quEDIKonto().isEditing());
}

TEST_F(EDIKontoWindow, TheSecondSubKindStoresOne) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_SUBCHANNEL) "
                                "VALUES ('DEMO', 10, 0)")});
    TfmEDIKonto& w = open({QStringLiteral("Põhikonto"), QStringLiteral("Teine konto")});
    EXPECT_TRUE(zq::test::child<QComboBox>(w, QStringLiteral("dbcbEDI_SUBCHANNEL"))->isVisible());
    zq::test::child<QComboBox>(w, QStringLiteral("dbcbEDI_SUBCHANNEL"))->setFocus();
    // The stored value is the position in the list: the row starts at 0, Põhikonto, and one step
    // down gives 1, Teine konto.
    QTest::keyClick(zq::test::child<QComboBox>(w, QStringLiteral("dbcbEDI_SUBCHANNEL")), Qt::Key_Down);
    save();
    EXPECT_EQ(stored("EDI_SUBCHANNEL").toInt(), 1);
}

TEST_F(EDIKontoWindow, CancellingLeavesTheAccountUnchanged) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH) "
                                "VALUES ('DEMO', 10, 'kasutaja')")});
    TfmEDIKonto& w = open();
    type(zq::test::child<QLineEdit>(w, QStringLiteral("dbedEDI_USER_AUTH")), QStringLiteral("-muudetud"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    // Cancelling in the window is followed by the caller's part, closing the data and rolling
    // back; only then is the stored row read.
    konto->quEDIKonto().close();
    konto->trEDIKonto().rollback();
    EXPECT_EQ(stored("EDI_USER_AUTH").toString(), QStringLiteral("kasutaja"));
}
