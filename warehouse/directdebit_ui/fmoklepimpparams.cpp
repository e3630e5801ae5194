/*
 * Builds and runs the modal dialog in which the user says, bank by bank, where a contract list
 * comes from, and checks the answers before the dialog may be accepted. The constructor puts a
 * group of choices per bank on the first tab and a list page per bank on the tabs after it, with
 * the widgets held in m_banks under the bank id. A choice shows or hides the bank's page, and
 * switching to a page makes the module load that bank's list into the one dataset all the grids
 * share. btOkClick accepts only when its checks pass; the caller then reads Valik while the dialog
 * still exists.
 */
#include "warehouse/directdebit_ui/fmoklepimpparams.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::directdebit {

using namespace zq::util;

namespace {

// The group order of the first page (not the bank ids' order).
constexpr int kGroupOrder[] = {1, 2, 4, 3, 5, 6};
// The order in which the hand-entered lists are checked.
constexpr int kCheckOrder[] = {1, 2, 4, 3, 5, 6};

// Takes ids 1 to 6 only, as the table is read without a range check. buildBankPage calls it with
// the ids from OkPankMin to OkPankMax.
QString pageCaption(int bankId) {
    // The static table holds the source texts; _() is applied at each call, so the table being
    // filled once does not fix the translation.
    static const char* const captions[] = {"",
                                           "Swedbank lepingud",
                                           "SEB lepingud",
                                           "Danske (Sampo) lepingud",
                                           "Nordea lepingud",
                                           "Krediidipank lepingud",
                                           "LHV lepingud"};
    return _(captions[bankId]);
}

// The keys become part of the widgets' object names: id 1 gives edFileNameHansa, rgActionHansa_0
// and cbHansaLepKontrollitud. Changing a key renames that bank's widgets for whatever finds them
// by name.
const char* bankKey(int bankId) {
    static const char* const keys[] = {"", "Hansa", "Seb", "Sampo", "Nordea", "Krediidipank", "Lhv"};
    return keys[bankId];
}

QIcon uncheckedImage() {
    QPixmap p(12, 12);
    // A new pixmap has undefined content, so it is cleared before the disc is drawn.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(p);
}

} // namespace

// An id outside OkPankMin to OkPankMax gives an empty string instead of a read outside the table.
QString TfmOkLepImpParams::GroupCaption(int bankId) {
    static const char* const captions[] = {
        "", "Swedbank", "SEB Pank", "Danske (Sampo) Pank", "Nordea pank", "Krediidipank", "LHV Pank"};
    return bankId >= OkPankMin && bankId <= OkPankMax ? _(captions[bankId]) : QString();
}

TfmOkLepImpParams::TfmOkLepImpParams(TdmOtseKorraldused& module, const QString& lahteKataloog, QWidget* owner)
    : QDialog(owner)
    , m_module(module)
    , m_folder(lahteKataloog) {
    setObjectName(QStringLiteral("fmOkLepImpParams"));
    setWindowTitle(_("Otsekorralduslepingute import / kontroll"));
    // The source serves the navigators and the model the grids, both over the module's one edit
    // dataset. Every bank page therefore shows the same rows, those of the bank opened last.
    m_source = new zq::db::DataSource(module.quLepingudEdit(), this);
    m_model = new zq::db::DataSetModel(module.quLepingudEdit(), this);
    auto* layout = new QVBoxLayout(this);
    bankTabs = new QTabWidget(this);
    bankTabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(bankTabs);
    tsPangad = new QWidget;
    tsPangad->setObjectName(QStringLiteral("tsPangad"));
    auto* grid = new QGridLayout(tsPangad);
    auto* folder = new QLabel(_("Lähtekataloog: ") + m_folder, tsPangad);
    folder->setObjectName(QStringLiteral("lblLahteKataloog"));
    grid->addWidget(folder, 0, 0, 1, 2);
    bankTabs->addTab(tsPangad, _("Pangad"));
    // Two groups to a row under the folder label: the third in kGroupOrder, Nordea, has i = 2 and
    // lands in row 2, column 0, and Danske after it in row 2, column 1.
    int i = 0;
    for (int bank : kGroupOrder) {
        buildBankGroup(bank, tsPangad);
        grid->addWidget(m_banks[size_t(bank)].group, 1 + i / 2, i % 2);
        ++i;
    }
    // tsPangad already holds tab 0, so adding the pages in id order is what makes a tab's index
    // equal its bank id. showPage, the tab icons and PageControl1Change all rely on that.
    for (int bank = OkPankMin; bank <= OkPankMax; ++bank)
        buildBankPage(bank);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOk"));
    QPushButton* cancel = buttons->addButton(_("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    layout->addWidget(buttons);
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmOkLepImpParams::btOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Swedbank, SEB and Danske are checked by hand unless told otherwise.
    for (int bank = OkPankMin; bank <= OkPankMax; ++bank) {
        const int initial = bank <= 3 ? int(TOkLepTegevus::SisestaKasitsi) : int(TOkLepTegevus::EiTee);
        m_banks[size_t(bank)].items[size_t(initial)]->setChecked(true);
        // Checking a button from code does not emit idClicked, so the file field and the page are
        // brought in line with the first choice by hand.
        rgActionClick(bank);
    }
    m_building = false;
    // Adding the first tab and hiding pages can change the current tab. The signal is connected
    // after that, so building the dialog loads no list from the module.
    zq::ui::connectGuarded(bankTabs, &QTabWidget::currentChanged, this,
                           &TfmOkLepImpParams::PageControl1Change);
    resize(560, 420);
}

TfmOkLepImpParams::~TfmOkLepImpParams() = default;

// Fills the bank's slot in m_banks with its file row and four radio buttons. The slots never move,
// and the lambdas hold the bank id by value, so the handlers find the right slot later.
void TfmOkLepImpParams::buildBankGroup(int bankId, QWidget* parent) {
    Bank& b = m_banks[size_t(bankId)];
    const QString key = QString::fromLatin1(bankKey(bankId));
    b.group = new QGroupBox(GroupCaption(bankId), parent);
    b.group->setObjectName(QStringLiteral("gb") + key);
    auto* l = new QVBoxLayout(b.group);
    auto* fileRow = new QHBoxLayout;
    b.lblFileName = new QLabel(_("Failinimi:"), b.group);
    b.edFileName = new zq::db::TEditBtn(b.group);
    b.edFileName->setObjectName(QStringLiteral("edFileName") + key);
    fileRow->addWidget(b.lblFileName);
    fileRow->addWidget(b.edFileName);
    l->addLayout(fileRow);
    b.rgAction = new QButtonGroup(b.group);
    // The position of a text is its button id, and action() casts that id straight to
    // TOkLepTegevus. The order here has to stay that of the enum's values.
    static const char* const items[] = {"Loe failist", "Sisesta käsitsi", "Ei ole ühtegi", "Ei tee"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(_(items[i]), b.group);
        r->setObjectName(QStringLiteral("rgAction%1_%2").arg(key).arg(i));
        b.rgAction->addButton(r, i);
        b.items[size_t(i)] = r;
        l->addWidget(r);
    }
    zq::ui::connectGuarded(b.rgAction, &QButtonGroup::idClicked, this,
                           [this, bankId](int) { rgActionClick(bankId); });
    zq::ui::connectGuarded(b.edFileName, &zq::db::TEditBtn::btnClick, this,
                           [this, bankId] { edFileNameBtnClick(bankId); });
}

void TfmOkLepImpParams::buildBankPage(int bankId) {
    Bank& b = m_banks[size_t(bankId)];
    const QString key = QString::fromLatin1(bankKey(bankId));
    b.page = new QWidget;
    b.page->setObjectName(QStringLiteral("ts") + key);
    auto* l = new QVBoxLayout(b.page);
    b.navigator = new zq::db::THDBNavigator(b.page);
    b.navigator->setObjectName(QStringLiteral("DBNavigator") + key);
    b.navigator->setDataSource(m_source);
    // The navigator's refresh reads the list again through the module, which
    // stores what was edited so far.
    b.navigator->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn button,
                                            bool& doAction) {
        if (button != zq::db::TNavigateBtn::nbRefresh)
            return;
        // The flag is cleared before the module is called, so the refresh is left to
        // RefreshContracts even if that call fails.
        doAction = false;
        zq::ui::runGuarded([this] { m_module.RefreshContracts(); });
    };
    l->addWidget(b.navigator);
    auto* grid = new QTableView(b.page);
    grid->setObjectName(QStringLiteral("DBGrid") + key);
    grid->setModel(m_model);
    l->addWidget(grid);
    b.cbKontrollitud = new QCheckBox(_("Kontrollitud"), b.page);
    b.cbKontrollitud->setObjectName(QStringLiteral("cb") + key + QStringLiteral("LepKontrollitud"));
    l->addWidget(b.cbKontrollitud);
    // The page number is the bank id; a tab shows its mark until checked.
    bankTabs->addTab(b.page, uncheckedImage(), pageCaption(bankId));
    zq::ui::connectGuarded(b.cbKontrollitud, &QCheckBox::toggled, this,
                           [this, bankId] { cbKontrollitudClick(bankId); });
}

// With no button checked the group's id is -1, which counts as EiTee, so the bank is left alone.
TOkLepTegevus TfmOkLepImpParams::action(int bankId) const {
    const int id = m_banks[size_t(bankId)].rgAction->checkedId();
    return id < 0 ? TOkLepTegevus::EiTee : TOkLepTegevus(id);
}

void TfmOkLepImpParams::showPage(int bankId, bool visible) {
    // A hidden tab keeps its index, while a removed one would shift the pages after it away from
    // their bank ids.
    bankTabs->setTabVisible(bankId, visible);
}

// Leaves the typed file name in place when the field is disabled, so it is back when the user
// returns to reading from a file.
void TfmOkLepImpParams::rgActionClick(int bankId) {
    Bank& b = m_banks[size_t(bankId)];
    const TOkLepTegevus t = action(bankId);
    b.edFileName->setEnabled(t == TOkLepTegevus::LoeFailist);
    b.lblFileName->setEnabled(t == TOkLepTegevus::LoeFailist);
    showPage(bankId, t == TOkLepTegevus::SisestaKasitsi);
}

// Only the bare name of the chosen file is kept, since CheckFileName and Valik pair it with
// m_folder. The two are joined without a separator, so m_folder has to end with one. A cancelled
// file dialog returns an empty string and leaves the field as it was.
void TfmOkLepImpParams::edFileNameBtnClick(int bankId) {
    Bank& b = m_banks[size_t(bankId)];
    const QString start = b.edFileName->text().isEmpty() ? m_folder : m_folder + b.edFileName->text();
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), start, _("*.txt, *.csv (*.txt *.csv);;*.* (*)"));
    if (!chosen.isEmpty())
        b.edFileName->setText(QFileInfo(chosen).fileName());
}

void TfmOkLepImpParams::cbKontrollitudClick(int bankId) {
    Bank& b = m_banks[size_t(bankId)];
    bankTabs->setTabIcon(bankId, b.cbKontrollitud->isChecked() ? QIcon() : uncheckedImage());
}

void TfmOkLepImpParams::PageControl1Change(int index) {
    if (m_building)
        return;
    // Tab 0 holds the choices and has no list to open.
    if (index < OkPankMin || index > OkPankMax)
        return;
    m_module.OpenBankContracts(index);
    // A list seen once is no longer left alone.
    m_banks[size_t(index)].items[size_t(TOkLepTegevus::EiTee)]->setEnabled(false);
}

// Shows the reason itself and returns false, so the caller only has to stop. An empty name is
// caught first, because joined to the folder it would give the less helpful message about a
// missing file.
bool TfmOkLepImpParams::CheckFileName(int bankId) {
    const QString name = m_banks[size_t(bankId)].edFileName->text();
    if (name.isEmpty()) {
        getUserDialogs().Error(GroupCaption(bankId) + _(": Failinimi väärtustamata!"));
        return false;
    }
    if (!QFileInfo(m_folder + name).isFile()) {
        getUserDialogs().Error(GroupCaption(bankId) + _(": Ei leia faili '") + m_folder + name +
                               QStringLiteral("'!"));
        return false;
    }
    return true;
}

// Checks in three rounds: files to be read, lists entered by hand, then one confirmation for the
// banks said to have no contracts. The first failure returns without accept(), so the dialog stays
// open with the choices kept. Banks set to EiTee pass through all three.
void TfmOkLepImpParams::btOkClick() {
    for (int bank : kGroupOrder)
        if (action(bank) == TOkLepTegevus::LoeFailist && !CheckFileName(bank))
            return;
    for (int bank : kCheckOrder) {
        if (action(bank) != TOkLepTegevus::SisestaKasitsi ||
            m_banks[size_t(bank)].cbKontrollitud->isChecked())
            continue;
        getUserDialogs().Error(GroupCaption(bank) + _(": Lepingud kontrollimata / sisestamata!"));
        // Brings the unchecked list forward; if the tab changes, PageControl1Change also loads
        // that bank's contracts.
        bankTabs->setCurrentWidget(m_banks[size_t(bank)].page);
        return;
    }
    // Each such bank adds a line to a single question. With SEB and LHV chosen the user sees two
    // lines and answers once for both; with none chosen nothing is asked.
    QString lines;
    for (int bank : kGroupOrder)
        if (action(bank) == TOkLepTegevus::EiOleYhtegi)
            lines += GroupCaption(bank) + _(": kustutame kõik olemasolevad lepingud ?") + u'\n';
    if (!lines.isEmpty()) {
        DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.caption = _("Kinnita");
        q.icon = MessageKind::Question;
        q.text = lines;
        q.defaultAnswer = DialogAnswer::Ok;
        if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
            return;
    }
    accept();
}

// Copies every bank's choice and file name, the name also where the choice is not to read a file,
// so a reader has to look at tegevus first.
TOkLepImpValik TfmOkLepImpParams::Valik() const {
    TOkLepImpValik v;
    v.lahteKataloog = m_folder;
    for (int bank = OkPankMin; bank <= OkPankMax; ++bank) {
        v.tegevus[size_t(bank)] = action(bank);
        v.failiNimi[size_t(bank)] = m_banks[size_t(bank)].edFileName->text();
    }
    return v;
}

} // namespace zq::directdebit
