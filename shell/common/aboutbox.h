#pragma once

#include <QDialog>

class QLabel;

namespace zq::shell {

// What the "Info" window shows besides the program's version: settings of
// the installation (section "About" of the program's ini file: "Notice",
// "HomePage", "EMail", "Manuals"), the program's name, and how the version
// history and the links open (TAboutLinks).
struct TAboutInfo {
    QString AboutTootenimi;      // empty: the application's title
    QString AboutJuhendiAadress; // the user manuals; empty: no link
    QString notice, homePage, eMail;
    QString programFile; // empty: the running program

    static TAboutInfo fromIni(const QString& iniFileName);
};

// Where the box's links go. The base's are the program's own: the update
// database's version history and the desktop's opener of addresses.
class TAboutLinks {
public:
    virtual ~TAboutLinks() = default;
    virtual void showVersionHistory(const QString& title);
    virtual void openUrl(const QString& url);
};

// "Info": the program's name and version, the maker's notice and links, the
// user manuals and, from the version, the version history.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // links: where the links go (null: the program's own, TAboutLinks).
    explicit TAboutBox(QWidget* owner, TAboutInfo info = TAboutInfo::fromIni({}),
                       TAboutLinks* links = nullptr);

    void VersionClick();
    void lblHomePageClick();
    void lblEMailClick();
    void lblManualsClick();

private:
    void open(const QString& url);

    TAboutInfo m_info;
    TAboutLinks m_ownLinks;
    TAboutLinks& m_links;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblEMail = nullptr;
    QLabel* lblManuals = nullptr;
};

} // namespace zq::shell
