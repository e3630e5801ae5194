#pragma once

#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/fzqpasword.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace zq::test {

// Fills the login dialog with the next pair, or cancels when none is left.
inline std::function<void(QWidget*)> tasuroLoginAnswers(QList<std::pair<QString, QString>> answers) {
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

// The demo installation with the update check off and the scripted dialogs
// installed; the program file of the runs lies in the temporary folder, so
// the command log does too.
class PayrollShellTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        zq::util::TUTF8IniFile(iniPath).WriteInteger(QStringLiteral("Main"), QStringLiteral("CheckUpdates"),
                                                     0);
        zq::shell::setApplicationTitle(QStringLiteral("Orvantis Palk"));
        programFile = folder.file(QStringLiteral("tasuro"));
        // A database user that may log in but has no user row.
        execAsOwner(sysCentral, {QStringLiteral("GRANT REZUZO TO NOBODY")});
    }
    QStringList logLines() const {
        QFile f(folder.file(QStringLiteral("tasuro_commandhandler.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& line :
             QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << line.mid(line.indexOf(QStringLiteral("COMMAND=")));
        return out;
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
