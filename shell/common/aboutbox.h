#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace zq::shell {

// What the "Info" window shows besides the program's version: settings of
// the installation (section "About" of the program's ini file: "Notice",
// "HomePage", "EMail", "Manuals"), the program's name, and how the version
// history and the links open.
struct TAboutInfo {
    QString AboutTootenimi;      // empty: the application's title
    QString AboutJuhendiAadress; // the user manuals; empty: no link
    QString notice, homePage, eMail;
    QString programFile; // empty: the running program
    // Unset: the update database's version history / the desktop's opener.
    std::function<void(const QString& title)> showVersionHistory;
    std::function<void(const QString& url)> openUrl;

    static TAboutInfo fromIni(const QString& iniFileName);
};

// "Info": the program's name and version, the maker's notice and links, the
// user manuals and, from the version, the version history.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner, TAboutInfo info = TAboutInfo::fromIni({}));

    void VersionClick();
    void lblHomePageClick();
    void lblEMailClick();
    void lblManualsClick();

private:
    void open(const QString& url);

    TAboutInfo m_info;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblEMail = nullptr;
    QLabel* lblManuals = nullptr;
};

} // namespace zq::shell
