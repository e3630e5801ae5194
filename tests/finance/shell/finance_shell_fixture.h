#pragma once

#include "core/util/scripted_user_dialogs.h"
#include "finance/banking/zt5com.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/kontiva2_program.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/app_title.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/ladumaindata.h"

#include "shell/common/cmdhandler.h"
#include "shell/common/fzqpasword.h"

#include <QDialog>
#include <QFile>
#include <QTimer>

#include <functional>

namespace zq::test {

// Appends the name of each of the program's modules to freed as it goes.
inline void recordFreeing(const zq::finance::TKontiva2Modules& modules, QStringList& freed) {
    const std::pair<QObject*, const char*> owned[] = {
        {modules.dmZT5Com.get(), "TdmZT5Com"},         {modules.fmMain.get(), "TfmMain"},
        {modules.dmZQMainData.get(), "TdmZQMainData"}, {modules.fZQPasword.get(), "TfZQPasword"},
        {modules.dmOtsija.get(), "TdmOtsija"},         {modules.dmLaduMainData.get(), "TdmLaduMainData"}};
    for (const auto& [module, name] : owned)
        if (module)
            QObject::connect(module, &QObject::destroyed,
                             [&freed, name] { freed << QString::fromLatin1(name); });
}

// Calls seen once, from the program's event loop, as soon as its main window
// shows with a company open. The caller's timer must outlive program.Run().
inline void whenCompanyWindowShows(
    QTimer& watch, zq::finance::TKontiva2Program& program,
    std::function<void(const zq::finance::TKontiva2Modules&, zq::finance::TfmMain&)> seen) {
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&watch, &program, seen = std::move(seen)] {
        const zq::finance::TKontiva2Modules* modules = program.Modules();
        if (!modules || !modules->fmMain || !modules->dmZQMainData || !modules->dmZQMainData->isFirmaOpen() ||
            !modules->fmMain->isVisible())
            return;
        watch.stop();
        seen(*modules, *modules->fmMain);
    });
    watch.start();
}

// The order in which the start-up makes the finance program's modules; it
// frees them in reverse.
inline QStringList kontiva2ModulesFreed(bool loggedIn = false) {
    if (loggedIn)
        return QStringList{QStringLiteral("TdmLaduMainData"), QStringLiteral("TdmOtsija")} +
               kontiva2ModulesFreed(false);
    return {QStringLiteral("TfZQPasword"), QStringLiteral("TdmZQMainData"), QStringLiteral("TfmMain"),
            QStringLiteral("TdmZT5Com")};
}

// The demo installation of MainDataTest with the update check off, the
// scripted dialogs installed and the program-wide idle state reset.
class FinanceShellTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq::util::TUTF8IniFile(iniPath).WriteInteger(QStringLiteral("Main"), QStringLiteral("CheckUpdates"),
                                                     0);
        zq::finance::TfmMain::AutoChoiceDone = false;
        zq::shell::setApplicationTitle(QStringLiteral("Orvantis Zivozev"));
        programFile = folder.file(QStringLiteral("kontiva2"));
        // A database user that may log in but has no user row: the module
        // answers "tundmatu kasutaja" for it (embedded checks no password).
        execAsOwner(sysCentral, {QStringLiteral("GRANT REZUZO TO NOBODY")});
    }
    void TearDown() override {
        zq::finance::TfmMain::AutoChoiceDone = false;
        MainDataTest::TearDown();
    }
    int runProgram(const QStringList& args) {
        zq::finance::TKontiva2Program p(QStringList{programFile} + args, programFile);
        p.InstallDialogs = false;
        return p.Run();
    }
    QStringList logLines() const {
        QFile f(folder.file(QStringLiteral("kontiva2_commandhandler.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& line :
             QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << line.mid(line.indexOf(QStringLiteral("COMMAND=")));
        return out;
    }
    void addCompany(const QString& code, int kliendihaldur = 0, int lugeja = 0) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO FIRMAD (FIR_KOOD, NIMI, FIR_KOGUNIMI, FILE_NAME, SERVER_ID) "
                            "VALUES (:K, 'Muu', 'Muu AS', 'demo.fdb', 1)"),
             QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA, "
                            "KLIENDIHALDUR) VALUES ('DEMO', :K, 2, 'REZUZO', :L, :H)")},
            {{QStringLiteral("K"), code},
             {QStringLiteral("L"), lugeja},
             {QStringLiteral("H"), kliendihaldur}});
    }
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QString programFile;
};

} // namespace zq::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
