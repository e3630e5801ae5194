/*
 * Turns one command line into a new server installation or a new user, fills a request structure
 * and hands it to the core/maindata functions that do the database work. Both commands take the
 * ini name and the server administrator's account from the same helpers, which read a password
 * from the environment or the terminal. Mistakes in the arguments end in usage() with 2, while
 * exceptions thrown further down are caught in runAdminProgram and become 1. Progress goes to
 * standard output, reasons for a refusal to standard error.
 */
#include "apps/zqadmin/admin_app.h"

#include "core/maindata/installation_admin.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <optional>

#include <termios.h>
#include <unistd.h>

using namespace zq::maindata;

namespace zq::admin {

namespace {

const char kUsage[] = R"(Usage:
  zqadmin create --server HOST[/PORT] --folder DIR (--demo | --empty)
                 [--company CODE --name NAME] [--ini FILE] [--admin-user USER]
      makes the central database (DIR/zqkesk.fdb) on the server, with the demo
      companies (--demo) or none (--empty), and with --company a new empty
      company CODE (DIR/code.fdb); writes MainServer, MainDatabase, DataDir,
      MainCS and EncodedDbNames of [Main] in the ini. The server's
      administrator (USER, default SYSDBA) gets a user row with IS_ADMIN and
      may log in to every company at once.
  zqadmin user add NAME --role accountant|reader|admin [--company CODE]
                 [--first-name TEXT] [--last-name TEXT] [--ini FILE] [--admin-user USER]
      makes the Firebird user NAME (or changes the password of one the
      server has), his rows in KASUTAJAD and KASUTAJA_FIRMAD (every company,
      or only CODE) and grants his role in the central and company databases.

The ini is FILE, else the one ZQ_INI names, else zqini.ini beside zqadmin.
Passwords are never arguments: the server administrator's is read from
ZQ_ADMIN_PASSWORD or asked on the terminal, the new user's from
ZQ_USER_PASSWORD or asked on the terminal (twice).
)";

void printErr(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void printOut(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    // stdio buffers whole blocks when the output is a pipe or file; the flush makes each progress
    // step appear when it happens.
    std::fflush(stdout);
}

// A line typed on the terminal without echo; nullopt without a terminal.
std::optional<QString> askHidden(const QString& prompt) {
    // Opening the controlling terminal itself lets the prompt work when standard input or output
    // is redirected.
    QFile tty(QStringLiteral("/dev/tty"));
    if (!tty.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return std::nullopt;
    const int fd = tty.handle();
    termios saved{};
    if (::tcgetattr(fd, &saved) != 0)
        return std::nullopt;
    termios quiet = saved;
    // Just the echo is switched off. The terminal still collects a whole line, so readLine returns
    // at Enter, and TCSAFLUSH drops anything typed before the prompt.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(fd, TCSAFLUSH, &quiet);
    tty.write(prompt.toLocal8Bit());
    const QByteArray line = tty.readLine(4096);
    ::tcsetattr(fd, TCSAFLUSH, &saved);
    // The user's Enter was not echoed either, so the cursor is moved on here.
    tty.write("\n");
    QString text = QString::fromLocal8Bit(line);
    // Strips the line end and nothing else: blanks at either end stay part of the password.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// From the environment variable, else from the terminal.
QString password(const char* variable, const QString& prompt, bool confirm) {
    // A variable that is set but empty counts as an answer: the empty password is returned and
    // nothing is asked.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    const std::optional<QString> typed = askHidden(prompt);
    // A bare Enter gives an empty string, not nullopt, so it is the lack of a terminal that ends
    // here.
    if (!typed)
        throw zq::util::EZQError(
            QStringLiteral("Parool puudub: anna see keskkonnamuutujas %1 või käivita terminalis")
                .arg(QString::fromLatin1(variable)));
    // confirm is tested first, so no second prompt appears without it. A terminal lost before the
    // second answer counts as an empty one.
    if (confirm && askHidden(QStringLiteral("Sama parool uuesti: ")).value_or(QString()) != *typed)
        throw zq::util::EZQError(QStringLiteral("Paroolid ei ole samad"));
    return *typed;
}

QString iniFileOf(const QCommandLineParser& p) {
    const QString given = p.value(QStringLiteral("ini"));
    // An empty --ini value is treated like a missing one.
    return given.isEmpty() ? GetMainIniFileName() : given;
}

ServerAdminAccount adminAccount(const QCommandLineParser& p, const QString& server) {
    ServerAdminAccount a;
    a.server = server;
    // Without the option a.user keeps the default of ServerAdminAccount. It must be settled before
    // the password is asked, because the prompt names the user.
    if (p.isSet(QStringLiteral("admin-user")))
        a.user = p.value(QStringLiteral("admin-user"));
    a.password =
        password("ZQ_ADMIN_PASSWORD", QStringLiteral("Serveri kasutaja %1 parool: ").arg(a.user), false);
    return a;
}

// Returns the exit code for a usage error, so a caller can report and leave in one statement; an
// empty reason prints the help text alone.
int usage(const QString& why) {
    if (!why.isEmpty())
        printErr(why);
    printErr(QString::fromUtf8(kUsage));
    return 2;
}

int create(const QCommandLineParser& p) {
    const bool demo = p.isSet(QStringLiteral("demo"));
    // The two flags are equal when both or neither is given, and both cases are refused; exactly
    // one gets past this line.
    if (demo == p.isSet(QStringLiteral("empty")))
        return usage(QStringLiteral("create: give --demo or --empty"));
    if (p.value(QStringLiteral("server")).isEmpty() || p.value(QStringLiteral("folder")).isEmpty())
        return usage(QStringLiteral("create: --server and --folder are needed"));
    // A notice, not a refusal: the work goes on and makes a central database without a company.
    if (!demo && p.value(QStringLiteral("company")).isEmpty())
        printOut(QStringLiteral("Tühi keskandmebaas ilma firmata: lisa firma hiljem --company abil"));
    NewServerInstallation spec;
    spec.folder = p.value(QStringLiteral("folder"));
    spec.demo = demo;
    spec.companyCode = p.value(QStringLiteral("company"));
    spec.companyName = p.value(QStringLiteral("name"));
    spec.iniFile = iniFileOf(p);
    // May stop to ask for a password, so it comes after the argument checks: a mistyped command is
    // refused before anything is asked.
    spec.admin = adminAccount(p, p.value(QStringLiteral("server")));
    const ServerInstallationResult r = createServerInstallation(
        spec, [](const QString& step) { printOut(QStringLiteral("Loon: ") + step); });
    printOut(QStringLiteral("Valmis: %1 (%2 firmat); kasutaja %3 on administraator")
                 .arg(r.centralDatabase)
                 .arg(r.companyDatabases.size())
                 .arg(spec.admin.user.toUpper()));
    return 0;
}

int addUser(const QCommandLineParser& p, const QStringList& args) {
    // The command words are counted too: "user add mari" gives three, with the name at index 2.
    // The size is tested first, which keeps at(1) in range.
    if (args.size() != 3 || args.at(1) != u"add")
        return usage(QStringLiteral("user: zqadmin user add NAME --role ..."));
    const std::optional<InstallationRole> role = installationRoleByName(p.value(QStringLiteral("role")));
    if (!role)
        return usage(QStringLiteral("user add: --role accountant, reader or admin"));
    const QString ini = iniFileOf(p);
    InstallationUser u;
    u.name = args.at(2);
    u.role = *role;
    u.companyCode = p.value(QStringLiteral("company"));
    u.firstName = p.value(QStringLiteral("first-name"));
    u.lastName = p.value(QStringLiteral("last-name"));
    // The server comes from the ini, not from --server, which this command does not read.
    const ServerAdminAccount admin = adminAccount(p, readMainIniSettings(ini).mainServer);
    // When NAME is the administrator himself, no second password is asked and u.password is left
    // as it was. Case and outer blanks do not matter: "sysdba" matches SYSDBA.
    if (u.name.trimmed().toUpper() != admin.user.trimmed().toUpper())
        u.password =
            password("ZQ_USER_PASSWORD", QStringLiteral("Kasutaja %1 parool: ").arg(u.name.toUpper()), true);
    addInstallationUser(ini, admin, u,
                        [](const QString& step) { printOut(QStringLiteral("Teen: ") + step); });
    printOut(QStringLiteral("Valmis: kasutaja %1").arg(u.name.toUpper()));
    return 0;
}

} // namespace

int runAdminProgram(const QStringList& arguments) {
    QCommandLineParser p;
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("server"), QStringLiteral("host[/port]"), QStringLiteral("HOST")},
        {QStringLiteral("folder"), QStringLiteral("the server's data folder"), QStringLiteral("DIR")},
        {QStringLiteral("demo"), QStringLiteral("the demo databases")},
        {QStringLiteral("empty"), QStringLiteral("an empty central database")},
        {QStringLiteral("company"), QStringLiteral("company code"), QStringLiteral("CODE")},
        {QStringLiteral("name"), QStringLiteral("company name"), QStringLiteral("NAME")},
        {QStringLiteral("ini"), QStringLiteral("the zqini.ini to write or read"), QStringLiteral("FILE")},
        {QStringLiteral("admin-user"), QStringLiteral("the server's administrator"), QStringLiteral("USER")},
        {QStringLiteral("role"), QStringLiteral("accountant, reader or admin"), QStringLiteral("ROLE")},
        {QStringLiteral("first-name"), QStringLiteral("first name"), QStringLiteral("TEXT")},
        {QStringLiteral("last-name"), QStringLiteral("last name"), QStringLiteral("TEXT")},
    });
    // parse() reports a mistake by its result, where process() would end the program itself; for
    // the same reason --help is handled by hand below.
    if (!p.parse(arguments))
        return usage(p.errorText());
    if (p.isSet(QStringLiteral("help"))) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    const QStringList args = p.positionalArguments();
    try {
        // value(0) gives an empty string when there are no words, so a bare call falls through to
        // the usage text at the end, as does "create" followed by another word.
        if (args.value(0) == u"create" && args.size() == 1)
            return create(p);
        if (args.value(0) == u"user")
            return addUser(p, args);
    } catch (const zq::util::EZQError& e) {
        // The engine's own text (never a statement's) helps the administrator.
        printErr(e.message());
        // The detail is printed when it adds something to the message, so the same text does not
        // appear twice.
        if (!e.detail().isEmpty() && e.detail() != e.message())
            printErr(e.detail());
        return 1;
    } catch (const std::exception& e) {
        printErr(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return usage({});
}

} // namespace zq::admin
