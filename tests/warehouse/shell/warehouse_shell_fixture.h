#pragma once

#include "core/util/scripted_user_dialogs.h"
#include "finance/banking/linkchannel.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/app_title.h"
#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/varuna_program.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

#include <functional>
#include <memory>

namespace zq::test {

// Fills the login dialog with the next pair, or cancels when none is left.
inline std::function<void(QWidget*)> varunaLoginAnswers(QList<std::pair<QString, QString>> answers) {
    auto queue = std::make_shared<QList<std::pair<QString, QString>>>(std::move(answers));
    return [queue](QWidget* w) {
        auto* dlg = qobject_cast<zq::shell::TfZQPasword*>(w);
        if (!dlg)
            return;
        if (queue->isEmpty()) {
            dlg->reject();
            return;
        }
        const auto [user, password] = queue->takeFirst();
        dlg->edNimi->setText(user);
        dlg->edPassword->setText(password);
        dlg->BitBtn1->click();
    };
}

// The demo installation of MainDataTest with the update check off and the
// scripted dialogs installed; the program file of the runs lies in the
// temporary folder, so the command log does too.
class WarehouseShellTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq::util::TUTF8IniFile(iniPath).WriteInteger(QStringLiteral("Main"), QStringLiteral("CheckUpdates"),
                                                     0);
        zq::shell::setApplicationTitle(QStringLiteral("Orvantis Ladu"));
        programFile = folder.file(QStringLiteral("varuna"));
        // A database user that may log in but has no user row.
        execAsOwner(sysCentral, {QStringLiteral("GRANT REZUZO TO NOBODY")});
    }
    int runProgram(const QStringList& args) {
        zq::warehouse::TVarunaProgram p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
    QStringList logLines() const {
        QFile f(folder.file(QStringLiteral("varuna_commandhandler.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& line :
             QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << line.mid(line.indexOf(QStringLiteral("COMMAND=")));
        return out;
    }
    // One more company for DEMO, in the demo company's database file.
    void addCompany(const QString& code, const QString& roleName = QStringLiteral("REZUZO"), int lugeja = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                            "VALUES (:K, 'Muu', 'Muu AS', 'demo.fdb', 1)"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA) "
                            "VALUES ('DEMO', :K, 2, :R, :L)")},
            {{QStringLiteral("K"), code}, {QStringLiteral("R"), roleName}, {QStringLiteral("L"), lugeja}});
    }
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QString programFile;
};

// A main window over the warehouse program's main data module, as the
// start-up makes it.
class MainLaduTest : public WarehouseShellTest {
protected:
    void SetUp() override {
        WarehouseShellTest::SetUp();
        channel = std::make_unique<zq::finance::TMessageSenderMrlTs>(
            QStringLiteral("/x/ZQL") + QUuid::createUuid().toString(QUuid::Id128).left(8));
    }
    void TearDown() override {
        window.reset();
        zq.reset();
        WarehouseShellTest::TearDown();
    }
    zq::warehouse::TfmMainLadu& makeWindow() {
        zq = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        window = std::make_unique<zq::warehouse::TfmMainLadu>(
            zq::warehouse::TfmMainLadu::Services{zq.get(), channel.get(), &loginDialog, nullptr});
        return *window;
    }
    zq::warehouse::TfmMainLadu& loggedIn() {
        zq::warehouse::TfmMainLadu& w = makeWindow();
        ModalDriver driver(varunaLoginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
        EXPECT_TRUE(w.Login(nullptr));
        return w;
    }
    std::unique_ptr<zq::finance::TMessageSenderMrlTs> channel;
    zq::shell::TfZQPasword loginDialog;
    std::unique_ptr<zq::ledger::TdmZQMainData> zq;
    std::unique_ptr<zq::warehouse::TfmMainLadu> window;
};

} // namespace zq::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
