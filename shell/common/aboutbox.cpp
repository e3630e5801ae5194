/*
 * Builds the "Info" dialog from a TAboutInfo and routes its clicks. The ini file's "About" section
 * fills the info, the constructor turns it into labels, and a click on a link label reaches its
 * handler, which takes the address from m_info and hands it to m_links. Passing another
 * TAboutLinks therefore changes where the clicks go without touching the dialog.
 */
#include "shell/common/aboutbox.h"

#include "core/maindata/maindata_ini.h"
#include "core/maindata/updater.h"
#include "core/util/file_version.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zq::shell {

using zq::util::_;

TAboutInfo TAboutInfo::fromIni(const QString& iniFileName) {
    TAboutInfo info;
    // An empty name means the program's main ini file; if that name is empty too, the info stays
    // at its defaults.
    const QString file = iniFileName.isEmpty() ? zq::maindata::GetMainIniFileName() : iniFileName;
    if (file.isEmpty())
        return info;
    zq::util::TUTF8IniFile ini(file);
    const QString section = QStringLiteral("About");
    info.notice = ini.ReadString(section, QStringLiteral("Notice"), {});
    // Trimming makes a value of blanks count as empty, which later hides its link; the notice is
    // kept as written.
    info.homePage = ini.ReadString(section, QStringLiteral("HomePage"), {}).trimmed();
    info.eMail = ini.ReadString(section, QStringLiteral("EMail"), {}).trimmed();
    info.AboutJuhendiAadress = ini.ReadString(section, QStringLiteral("Manuals"), {}).trimmed();
    return info;
}

namespace {

// The href is a mere "#", since the click handlers know the address; the text is escaped, so a "<"
// in a setting shows as a character.
QLabel* link(const QString& text, const char* name, const QString& hint, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(hint);
    return l;
}

} // namespace

void TAboutLinks::showVersionHistory(const QString& title) {
    zq::maindata::ShowVersionHistory(false, title);
}

void TAboutLinks::openUrl(const QString& url) {
    // fromUserInput accepts an address typed without a scheme, as settings often have it.
    QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

TAboutBox::TAboutBox(QWidget* owner, TAboutInfo info, TAboutLinks* links)
    : QDialog(owner)
    , m_info(std::move(info))
    , m_links(links ? *links : m_ownLinks) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(_("Info"));
    // Closing only hides the box; its maker or its owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The name is settled before the labels are made, because the version history's title uses it
    // as well.
    if (m_info.AboutTootenimi.isEmpty())
        m_info.AboutTootenimi = QApplication::applicationDisplayName();
    const QString file =
        m_info.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : m_info.programFile;
    auto* layout = new QVBoxLayout(this);
    ProductName = new QLabel(m_info.AboutTootenimi, this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    const QString version = _("Versioon ") + zq::util::GetFileVersionText(file);
    Version = link(version, "Version", _("Näita mis uut"), this);
    // The plain text, for whoever reads the label.
    Version->setProperty("plainText", version);
    lblNotice = new QLabel(m_info.notice, this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblHomePage = link(m_info.homePage, "lblHomePage", _("koduleht"), this);
    lblEMail = link(m_info.eMail, "lblEMail", _("e-mail"), this);
    lblManuals = link(_("Kasutajajuhendid"), "lblManuals", m_info.AboutJuhendiAadress, this);
    lblManuals->setVisible(!m_info.AboutJuhendiAadress.isEmpty());
    const QFont font = owner ? owner->font() : QApplication::font();
    for (QLabel* l : {ProductName, Version, lblNotice, lblHomePage, lblEMail, lblManuals}) {
        QFont f = l->font();
        // Only the family is taken over, so each label keeps its own size and weight.
        f.setFamily(font.family());
        l->setFont(f);
        layout->addWidget(l);
    }
    lblHomePage->setVisible(!m_info.homePage.isEmpty());
    lblEMail->setVisible(!m_info.eMail.isEmpty());
    connect(Version, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([this] { VersionClick(); }); });
    connect(lblHomePage, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([this] { lblHomePageClick(); }); });
    connect(lblEMail, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([this] { lblEMailClick(); }); });
    connect(lblManuals, &QLabel::linkActivated, this,
            [this] { zq::ui::runGuarded([this] { lblManualsClick(); }); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(_("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
}

void TAboutBox::VersionClick() {
    m_links.showVersionHistory(m_info.AboutTootenimi);
}

void TAboutBox::open(const QString& url) {
    // An unset address is ignored, so a handler may be called even while its link is hidden.
    if (url.isEmpty())
        return;
    m_links.openUrl(url);
}

void TAboutBox::lblHomePageClick() {
    open(m_info.homePage);
}

void TAboutBox::lblEMailClick() {
    // Checked here as well, because with the "mailto:" prefix the text would no longer be empty
    // for open().
    if (!m_info.eMail.isEmpty())
        open(QStringLiteral("mailto:") + m_info.eMail);
}

void TAboutBox::lblManualsClick() {
    open(m_info.AboutJuhendiAadress);
}

} // namespace zq::shell
