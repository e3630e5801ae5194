// The entry window: its layout, the binding to the entry module, the enabled
// rules of its actions, the totals and the caption.
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_rows_model.h"
#include "finance/desktop_ui/kanne_window_host.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using zq::journal::TdmKanne;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

using zq::util::_;

using zq::journal::KandeState;

namespace zq::finance {

namespace {

// The cell editors pass their keys through the window first (Alt+O, Alt+B).
class TKanneCellDelegate : public zq::db::FieldItemDelegate {
public:
    TKanneCellDelegate(QObject* keyFilter, QObject* parent)
        : zq::db::FieldItemDelegate(parent)
        , m_keyFilter(keyFilter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Takes the standard Qt editor for the cell. It can be null when the item is not editable
        // by a widget, hence the check before the filter is installed. The new editor is a
        // descendant of the grid, which is how eventFilter recognises its keys.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_keyFilter);
        return editor;
    }

private:
    QObject* m_keyFilter;
};

QLabel* maroonLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Works on a copy of the palette and sets it on this label alone, so the other labels keep
    // their colour.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    l->setPalette(p);
    return l;
}

QLabel* valueLabel(QWidget* parent, const char* name, int minimumWidth = 80) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(minimumWidth);
    return l;
}

// A button that shows a short mark ("...", "X") is as wide as its mark.
void narrowButton(QPushButton* button) {
    // The text width plus 14 pixels, but at least 24: a mark 8 pixels wide gives 22 and is raised
    // to 24, one 20 pixels wide gives 34.
    button->setFixedWidth(std::max(24, button->fontMetrics().horizontalAdvance(button->text()) + 14));
}

} // namespace

// The order of the steps matters. SetKanne ends in UpdateButtons, which uses header, footer and
// menu widgets without null checks, and bindControls uses the rows' model, so all of these have to
// exist before a module is set. The module may be null; the window then starts unbound.
TfmKanne::TfmKanne(zq::ui::TWindowServices& services, TKanneWindowHost& host, QWidget* owner, bool ownsModule,
                   TdmKanne* module, TKanneContinuation* continuation)
    : TfmMDIBaas(services, owner)
    , m_host(host)
    , m_continuation(continuation)
    , m_ownsModule(ownsModule) {
    setObjectName(QStringLiteral("fmKanne"));
    m_controls = std::make_unique<zq::db::DataControls>(this);
    m_dsDokTyyp = std::make_unique<zq::db::DataSource>(this);
    m_dsValuuta = std::make_unique<zq::db::DataSource>(this);
    m_dsProjekt = std::make_unique<zq::db::DataSource>(this);
    buildHeader();
    buildGrid();
    buildFooter();
    buildMenu();
    setupHeaderButtons();
    setupColumns();
    TSActionId = QStringLiteral("KANNE");
    TSPrimaryOnly = true;
    const bool ts = services.dmTsData && services.dmTsData->IsInUse();
    btTSDokumendiLink->setVisible(ts);
    lbHint->setFont(QFont(font().family(), lbHint->font().pointSize()));
    lbNimi->setFont(QFont(font().family(), lbNimi->font().pointSize()));
    SetKanne(module);
    resize(900, 560);
}

TfmKanne::~TfmKanne() {
    // A module that belongs to someone else is only let go. The window unbinds itself first, then
    // tells the module that it has no form, and the continuation runs last, when the two no longer
    // refer to each other. SetKanne clears m_kanne, so the pointer is copied beforehand and the
    // block for an owned module is skipped afterwards.
    if (m_kanne && !m_ownsModule) {
        TdmKanne* k = m_kanne;
        SetKanne(nullptr);
        k->AttachForm(nullptr);
        if (m_continuation)
            m_continuation->ContinueAfter(*this);
    }
    // A module the window owns went in FormClose; one left (the window was
    // destroyed without closing) goes here.
    if (m_kanne && m_ownsModule) {
        // The controls, connections and sums scope refer to the module's datasets, so they are
        // released before the module is deleted.
        TdmKanne* k = m_kanne;
        SetKanne(nullptr);
        delete k;
    }
}

// --- layout -------------------------------------------------------------------------

void TfmKanne::buildHeader() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("panTop"));
    auto* g = new QGridLayout(top);
    auto label = [top](const QString& text) { return new QLabel(text, top); };
    auto edit = [top](const char* name) {
        auto* e = new QLineEdit(top);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    dblblKandeNr = edit("dblblKandeNr");
    dblblKandeNr->setReadOnly(true);
    dblblKandeNr->setFrame(false);
    auto dateEdit = [top](const char* name) {
        auto* e = new zq::db::TEditBtn(top);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    DBEdit1 = dateEdit("DBEdit1");
    DBEdit3 = dateEdit("DBEdit3");
    DBEdit2 = dateEdit("DBEdit2");
    DBLookupComboBox1 = new QComboBox(top);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBText2 = valueLabel(top, "DBText2");
    DBComboBox1 = new QComboBox(top);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    DBEdit4 = edit("DBEdit4");
    DBEdit5 = edit("DBEdit5");
    btOtsiPartner = new QPushButton(QStringLiteral("..."), top);
    btOtsiPartner->setObjectName(QStringLiteral("btOtsiPartner"));
    DBLookupComboBox3 = new QComboBox(top);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBText3 = valueLabel(top, "DBText3");
    btOtsiProjekt = new QPushButton(QStringLiteral("..."), top);
    btOtsiProjekt->setObjectName(QStringLiteral("btOtsiProjekt"));
    btRemProjekt = new QPushButton(QStringLiteral("X"), top);
    btRemProjekt->setObjectName(QStringLiteral("btRemProjekt"));
    DBMemo1 = new QPlainTextEdit(top);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(60);
    // Tab moves on to the next control instead of putting a tab character into the description.
    DBMemo1->setTabChangesFocus(true);
    // The header fits the window's first width: dates as wide as a date,
    // the look-up buttons as wide as their marks.
    for (QLineEdit* date : {DBEdit1, DBEdit3, DBEdit2})
        date->setMinimumWidth(zq::db::DateEditWidth(*date));
    for (QPushButton* b : {btOtsiPartner, btOtsiProjekt, btRemProjekt})
        narrowButton(b);
    DBText3->setMinimumWidth(40);

    g->addWidget(label(_("Nr")), 0, 0);
    g->addWidget(dblblKandeNr, 0, 1);
    g->addWidget(label(_("Kuupäev")), 0, 2);
    g->addWidget(DBEdit1, 0, 3);
    g->addWidget(label(_("Dok. kuupäev.")), 0, 4);
    g->addWidget(DBEdit3, 0, 5);
    g->addWidget(label(_("Maksekuupäev")), 0, 6);
    g->addWidget(DBEdit2, 0, 7);
    g->addWidget(label(_("Dokumendi liik:")), 1, 0);
    g->addWidget(DBLookupComboBox1, 1, 1);
    g->addWidget(label(_("Dok. süs .nr:")), 1, 2);
    g->addWidget(DBText2, 1, 3);
    g->addWidget(label(_("Dok. tegelik nimi:")), 1, 4);
    g->addWidget(DBComboBox1, 1, 5);
    g->addWidget(label(_(" - nr.:")), 1, 6);
    g->addWidget(DBEdit4, 1, 7);
    g->addWidget(label(_("Partner:")), 2, 0);
    g->addWidget(DBEdit5, 2, 1, 1, 2);
    g->addWidget(btOtsiPartner, 2, 3);
    g->addWidget(label(_("Valuuta:")), 2, 4);
    g->addWidget(DBLookupComboBox3, 2, 5);
    g->addWidget(label(_("Projekt:")), 2, 6);
    auto* projekt = new QHBoxLayout;
    projekt->addWidget(DBText3, 1);
    projekt->addWidget(btOtsiProjekt);
    projekt->addWidget(btRemProjekt);
    g->addLayout(projekt, 2, 7);
    g->addWidget(label(_("Sisu:")), 3, 0);
    g->addWidget(DBMemo1, 3, 1, 1, 4);
    g->setContentsMargins(6, 4, 6, 4);
    buildAttachments(top, *g);
    // The header, the grid and the footer each add themselves to the base window's layout, so the
    // order of the build calls in the constructor is their order on the screen.
    layout()->addWidget(top);

    // Both filters act on focus: DBEdit3 may take over the entry date, and DBMemo1 places its
    // cursor according to a preference.
    DBEdit3->installEventFilter(this);
    DBMemo1->installEventFilter(this);
    zq::ui::connectGuarded(btOtsiPartner, &QPushButton::clicked, this, &TfmKanne::OtsiPartnerClick);
    zq::ui::connectGuarded(btOtsiProjekt, &QPushButton::clicked, this, &TfmKanne::OtsiProjektClick);
    zq::ui::connectGuarded(btRemProjekt, &QPushButton::clicked, this, &TfmKanne::RemProjektClick);
}

void TfmKanne::buildGrid() {
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A view does not take ownership of its delegate, so the grid is given as the delegate's
    // parent to have it deleted with the grid. The first argument is the window, which receives
    // the keys of the cell editors.
    DBGrid1->setItemDelegate(new TKanneCellDelegate(this, DBGrid1));
    // Typing, a double click or the platform's edit key opens a cell editor; a single click only
    // moves the current cell.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Covers keys pressed while the grid itself has the focus. Once a cell editor is open the keys
    // go to the editor, which has the filter from the delegate.
    DBGrid1->installEventFilter(this);
    layout()->addWidget(DBGrid1);
}

void TfmKanne::buildFooter() {
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("panBottom"));
    auto* v = new QVBoxLayout(bottom);
    auto* hints = new QHBoxLayout;
    lbHint = maroonLabel(bottom, "lbHint");
    lbNimi = maroonLabel(bottom, "lbNimi");
    hints->addWidget(lbHint, 1);
    hints->addWidget(lbNimi, 1);
    v->addLayout(hints);

    auto* sums = new QHBoxLayout;
    lbDSum = valueLabel(bottom, "lbDSum");
    lbKSum = valueLabel(bottom, "lbKSum");
    lbDSaldo = valueLabel(bottom, "lbDSaldo");
    lbKSaldo = valueLabel(bottom, "lbKSaldo");
    for (QLabel* l : {lbDSum, lbKSum, lbDSaldo, lbKSaldo})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sums->addWidget(new QLabel(_("Kokku:"), bottom));
    sums->addWidget(lbDSum);
    sums->addWidget(lbKSum);
    sums->addSpacing(20);
    sums->addWidget(new QLabel(_("Saldo:"), bottom));
    sums->addWidget(lbDSaldo);
    sums->addWidget(lbKSaldo);
    sums->addStretch(1);
    v->addLayout(sums);

    auto* info = new QHBoxLayout;
    // The texts take the width of what they show, so the row fits the
    // window's first width.
    lbKoostaja = valueLabel(bottom, "lbKoostaja", 0);
    lbKoostatud = valueLabel(bottom, "lbKoostatud", 0);
    lbVersioon = valueLabel(bottom, "lbVersioon", 0);
    lbSeisund = valueLabel(bottom, "lbSeisund", 0);
    lbParitolu = valueLabel(bottom, "lbParitolu", 0);
    lbTehingCaption = new QLabel(_("Tehing:"), bottom);
    lbTehing = valueLabel(bottom, "lbTehing", 0);
    info->addWidget(new QLabel(_("Koostaja:"), bottom));
    info->addWidget(lbKoostaja);
    info->addWidget(new QLabel(_("Koostatud:"), bottom));
    info->addWidget(lbKoostatud);
    info->addWidget(new QLabel(_("Versioon:"), bottom));
    info->addWidget(lbVersioon);
    info->addWidget(new QLabel(_("Seisund:"), bottom));
    info->addWidget(lbSeisund);
    info->addWidget(lbParitolu);
    info->addWidget(lbTehingCaption);
    info->addWidget(lbTehing);
    btTSDokumendiLink = new QToolButton(bottom);
    btTSDokumendiLink->setObjectName(QStringLiteral("btTSDokumendiLink"));
    btTSDokumendiLink->setText(QStringLiteral("TS"));
    btTSDokumendiLink->setToolTip(_("Teabesüsteemi link"));
    // The button has two parts: a click on its face runs btTSDokumendiLinkClick, and the arrow
    // opens the menu, when there is one.
    btTSDokumendiLink->setPopupMode(QToolButton::MenuButtonPopup);
    if (mnuUusInfoKild)
        btTSDokumendiLink->setMenu(mnuUusInfoKild);
    zq::ui::connectGuarded(btTSDokumendiLink, &QToolButton::clicked, this,
                           &TfmMDIBaas::btTSDokumendiLinkClick);
    info->addStretch(1);
    info->addWidget(btTSDokumendiLink);
    v->addLayout(info);

    auto* buttons = new QHBoxLayout;
    // Creates, names, connects and places one button; the order of the calls below is the order in
    // the row. Auto-default is off so that Enter in a field does not press one of them.
    auto button = [&](const char* name, const QString& caption, void (TfmKanne::*slot)()) {
        auto* b = new QPushButton(caption, bottom);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    btSobib = button("btSobib", _("&Sobib"), &TfmKanne::SobibClick);
    btTyhista = button("btTyhista", _("&Tühista"), &TfmKanne::TyhistaClick);
    btMuuda = button("btMuuda", _("&Muuda"), &TfmKanne::MuudaClick);
    // Copying is the one action whose button and menu item have different handlers,
    // KoopiaButtonClick here and KoopiaMenuClick in buildMenu. The other buttons share their slot
    // with the menu item of the same name.
    btKoopia = button("btKoopia", _("&Koopia"), &TfmKanne::KoopiaButtonClick);
    btUus = button("btUus", _("&Uus"), &TfmKanne::UusClick);
    btKustuta = button("btKustuta", _("Kustuta"), &TfmKanne::KustutaClick);
    btKustutaRida = button("btKustutaRida", _("Kustuta rida"), &TfmKanne::KustutaRidaClick);
    btAjalugu = button("btAjalugu", _("Ajalugu"), &TfmKanne::AjaluguClick);
    btEelmine = button("btEelmine", _("&Eelmine"), &TfmKanne::EelmineClick);
    btJargmine = button("btJargmine", _("&Järgmine"), &TfmKanne::JargmineClick);
    // Delete and delete row are reached through the menu only.
    btKustuta->hide();
    btKustutaRida->hide();
    buttons->addStretch(1);
    v->addLayout(buttons);
    layout()->addWidget(bottom);
}

void TfmKanne::buildMenu() {
    // The first action already in the menu is the anchor: each new item goes in front of it, so
    // the items appear in the order of the calls below, ahead of the existing ones. In an empty
    // menu the anchor is null and insertAction appends.
    QAction* before = Dokument1->actions().isEmpty() ? nullptr : Dokument1->actions().first();
    auto item = [&](const char* name, const QString& caption, const QKeySequence& key,
                    void (TfmKanne::*slot)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Limits the key to this window and its children. With a wider context, two open entry
        // windows would both claim Ctrl+S and Qt would treat the shortcut as ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        Dokument1->insertAction(before, a);
        // The menu bar of a child window is not the main window's: the keys
        // work while the window has the focus.
        addAction(a);
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuSobib = item("mnuSobib", _("&Sobib"), QKeySequence(Qt::CTRL | Qt::Key_S), &TfmKanne::SobibClick);
    mnuTyhista = item("mnuTyhista", _("&Tühista"), {}, &TfmKanne::TyhistaClick);
    mnuMuuda = item("mnuMuuda", _("&Muuda"), QKeySequence(Qt::CTRL | Qt::Key_M), &TfmKanne::MuudaClick);
    mnuKoopia =
        item("mnuKoopia", _("&Koopia"), QKeySequence(Qt::CTRL | Qt::Key_K), &TfmKanne::KoopiaMenuClick);
    mnuUus = item("mnuUus", _("&Uus"), {}, &TfmKanne::UusClick);
    mnuKustuta = item("mnuKustuta", _("Kustuta"), {}, &TfmKanne::KustutaClick);
    mnuKustutaRida = item("mnuKustutaRida", _("Kustuta &rida"), {}, &TfmKanne::KustutaRidaClick);
    mnuAjalugu = item("mnuAjalugu", _("&Ajalugu"), {}, &TfmKanne::AjaluguClick);
    mnuEelmine =
        item("mnuEelmine", _("&Eelmine"), QKeySequence(Qt::CTRL | Qt::Key_E), &TfmKanne::EelmineClick);
    mnuJargmine =
        item("mnuJargmine", _("&Järgmine"), QKeySequence(Qt::CTRL | Qt::Key_J), &TfmKanne::JargmineClick);
    Dokument1->insertSeparator(before);
    mnuKopeeri = item("mnuKopeeri", _("K&opeeri"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                      &TfmKanne::KopeeriClick);
    mnuAseta =
        item("mnuAseta", _("Aseta"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), &TfmKanne::AsetaClick);
    mnuStorneeri =
        item("mnuStorneeri", _("Stor&neeri"), QKeySequence(Qt::CTRL | Qt::Key_Q), &TfmKanne::StorneeriClick);
    Dokument1->insertSeparator(before);
    Trki1->setText(_("Trük&i"));
    Vaata1->setText(_("Ee&lvaade"));
    Ekspordi1->setText(_("Eks&pordi"));
    // Hidden rather than removed, since the action belongs to the base window's menu.
    Vrskenda1->setVisible(false);
    if (mnuUusTSYlesanne)
        mnuUusTSYlesanne->setVisible(false);
}

// --- the module -----------------------------------------------------------------------

void TfmKanne::unbindControls() {
    // This list has to match the widgets bound in bindControls. A widget bound there but missing
    // here would stay tied to the head or project source after the module has been replaced or
    // deleted.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dblblKandeNr, DBEdit1, DBEdit3, DBEdit2, DBLookupComboBox1, DBText2, DBComboBox1, DBEdit4,
             DBEdit5, DBLookupComboBox3, DBText3, DBMemo1, lbKoostaja, lbKoostatud, lbVersioon, lbSeisund,
             lbParitolu, lbTehing})
        m_controls->unbind(w);
    // The model and the three look-up sources belong to the window and live on between modules, so
    // they are emptied rather than destroyed.
    m_rowsModel->setDataSet(nullptr);
    m_dsDokTyyp->setDataSet(nullptr);
    m_dsValuuta->setDataSet(nullptr);
    m_dsProjekt->setDataSet(nullptr);
}

void TfmKanne::bindControls() {
    zq::db::DataSource* head = &m_kanne->dsKandeHead();
    // The look-up sources get their datasets first, because the combo boxes and the project name
    // are bound to these sources further down.
    m_dsDokTyyp->setDataSet(&m_kanne->quDokTyyp());
    m_dsValuuta->setDataSet(&m_kanne->quValuuta());
    m_dsProjekt->setDataSet(&m_kanne->quProjekt());
    m_controls->bind(dblblKandeNr, head, QStringLiteral("KANDE_NR"));
    m_controls->bindDate(DBEdit1, head, QStringLiteral("KANDE_KUUP"));
    m_controls->bindDate(DBEdit3, head, QStringLiteral("DOK_KUUP"));
    m_controls->bindDate(DBEdit2, head, QStringLiteral("MAKSE_KUUP"));
    // The combo box lists DOK_TYYP_NIMI from the look-up source, while the head's DOK_TYYP is
    // matched with DOK_TYYP_KOOD. The currency below works the same way with VAL_KOOD and NIMI.
    connectFullPage(m_controls->bindLookup(DBLookupComboBox1, head, QStringLiteral("DOK_TYYP"),
                                           m_dsDokTyyp.get(), QStringLiteral("DOK_TYYP_KOOD"),
                                           QStringLiteral("DOK_TYYP_NIMI")));
    m_controls->bind(DBText2, head, QStringLiteral("DOK_NR"));
    m_controls->bind(DBComboBox1, head, QStringLiteral("DOK_TEG_NIMI"));
    m_controls->bind(DBEdit4, head, QStringLiteral("DOK_TEG_NR"));
    m_controls->bind(DBEdit5, head, QStringLiteral("PART_NIMI"));
    connectFullPage(m_controls->bindLookup(DBLookupComboBox3, head, QStringLiteral("VAL_KOOD"),
                                           m_dsValuuta.get(), QStringLiteral("VAL_KOOD"),
                                           QStringLiteral("NIMI")));
    // The project name is read from the project dataset and not from the head, so it follows the
    // current record of quProjekt.
    m_controls->bind(DBText3, m_dsProjekt.get(), QStringLiteral("NIMI"));
    m_controls->bind(DBMemo1, head, QStringLiteral("KANDE_SELGITUS"));
    m_controls->bind(lbKoostaja, head, QStringLiteral("MADE_BY"));
    m_controls->bind(lbKoostatud, head, QStringLiteral("MADE"));
    m_controls->bind(lbVersioon, head, QStringLiteral("VERSIOON"));
    m_controls->bind(lbSeisund, head, QStringLiteral("STATE_STR"));
    m_controls->bind(lbParitolu, head, QStringLiteral("PARITOLU"));
    m_controls->bind(lbTehing, head, QStringLiteral("TEHING_ID"));
    // A new dataset resets the rows' model, which lays the columns out.
    if (m_rowsModel->dataSet() == &m_kanne->quKandeRead())
        applyColumnLayout();
    else
        m_rowsModel->setDataSet(&m_kanne->quKandeRead());
}

// Replaces the module the window shows; null leaves it without one. Everything tied to the old
// module is released while m_kanne still points to it, and only then is the new one bound. The old
// module's form link is not cleared here, which is why the destructor calls AttachForm(nullptr)
// itself.
void TfmKanne::SetKanne(TdmKanne* module) {
    if (m_kanne) {
        m_sumsScope.reset();
        // The slots are lambdas, which cannot be disconnected by name, so the connection handles
        // are kept. Without this step signals from an earlier module would still reach the window.
        for (const QMetaObject::Connection& c : m_moduleConnections)
            disconnect(c);
        m_moduleConnections.clear();
        unbindControls();
    }
    m_kanne = module;
    if (m_kanne) {
        bindControls();
        zq::db::DataSource& rows = m_kanne->dsKandeRead();
        // A changed record passes its field to onRowsChanged, while scrolling to another row
        // passes null, as no single field is concerned.
        m_moduleConnections << connect(
            &rows, &zq::db::DataSource::recordChanged, this,
            [this](zq::db::Field* f) { zq::ui::runGuarded([&] { onRowsChanged(f); }); });
        m_moduleConnections << connect(&rows, &zq::db::DataSource::scrolled, this,
                                       [this] { zq::ui::runGuarded([&] { onRowsChanged(nullptr); }); });
        m_moduleConnections << connect(&rows, &zq::db::DataSource::stateChanged, this,
                                       [this] { zq::ui::runGuarded([&] { onRowsStateChanged(); }); });
        m_moduleConnections << connect(&m_kanne->dsKandeHead(), &zq::db::DataSource::dataChanged, this,
                                       [this] { zq::ui::runGuarded([&] { UpdateButtons(); }); });
        // The sums scope ties the module to this window as its sums view. It is held in an
        // optional, so the reset above can end the tie before another module is bound.
        m_sumsScope.emplace(*m_kanne, static_cast<zq::journal::TKanneSumsView&>(*this));
        m_kanne->AttachForm(this);
    }
    // Runs with a null module too, so that the attachments and the enabled states no longer
    // reflect the previous entry.
    bindAttachments();
    UpdateButtons();
}

// A row posted, cancelled or deleted changes the totals.
void TfmKanne::onRowsStateChanged() {
    if (!m_kanne)
        return;
    const bool editing = m_kanne->quKandeRead().isEditing();
    // Detects the moment editing ends by comparing with the state from the previous call. Going
    // from edit to browse gives true; edit to edit or browse to browse gives false. The remembered
    // state is updated on every call, also during posting, so that the next comparison starts from
    // the right value.
    const bool ended = m_rowsWereEditing && !editing;
    m_rowsWereEditing = editing;
    // Totals are not recalculated here while the module is posting. The m_inSums flag stops a
    // state change raised from within the calculation from starting a second one.
    if (ended && !m_kanne->IsPosting && !m_inSums) {
        m_inSums = true;
        // Clears the flag on every way out of the block. If the calculation threw and the flag
        // stayed set, later row changes would no longer update the totals.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_inSums};
        m_kanne->Sums().CalcSumsAfterRowChange();
    }
    if (!m_inRowsChange)
        UpdateRVKColumn();
    // A row being edited holds the accrual back until it is posted.
    if (mnTeeAjatamiskanded)
        mnTeeAjatamiskanded->setEnabled(zq::journal::editableState(kandeState()) && !m_host.IsReader() &&
                                        accrualReady());
}

// Gives -1 without a module. kandeState casts that number, so the callers can compare states
// without checking m_kanne first.
int TfmKanne::GetState() const {
    return m_kanne ? m_kanne->GetState() : -1;
}

KandeState TfmKanne::kandeState() const {
    return KandeState(GetState());
}

// Gives 0 without a module, an open head or a record. A stored 0 and a null look the same, so the
// result alone cannot tell whether there is an entry.
int TfmKanne::headInt(const QString& field) const {
    if (!m_kanne || !m_kanne->quKandeHead().isActive() || m_kanne->quKandeHead().isEmpty())
        return 0;
    return m_kanne->quKandeHead().value(field).toInt();
}

// Gives empty text in the same cases as headInt. Stored values are trimmed, so a field holding
// only blanks counts as empty, which the check of TEH_LIIK in UpdateButtons relies on.
QString TfmKanne::headText(const QString& field) const {
    if (!m_kanne || !m_kanne->quKandeHead().isActive() || m_kanne->quKandeHead().isEmpty())
        return {};
    return m_kanne->quKandeHead().value(field).toString().trimmed();
}

// --- enabled rules, totals, caption -------------------------------------------------------

void TfmKanne::UpdateButtons() {
    // Works out every enabled state afresh from the entry's state, the user's role and the host,
    // so it can be called at any time and in any order with other updates. It runs after a change
    // of module or head data, after new totals and when the window becomes active.
    const KandeState s = kandeState();
    const bool reader = m_host.IsReader();
    const bool editing = zq::journal::editableState(s);
    // A deleted entry can be restored only by an administrator and only when its TEH_LIIK is
    // blank. The delete action then serves as the restore action: it is enabled for a non-reader
    // and reads "Taasta". With TEH_LIIK filled in, the same entry leaves it disabled and reading
    // "Kustuta".
    const bool restorable =
        s == KandeState::Kustutatud && headText(QStringLiteral("TEH_LIIK")).isEmpty() && m_host.IsAdminUser();
    const auto both = [](QPushButton* b, QAction* a, bool on) {
        if (b)
            b->setEnabled(on);
        if (a)
            a->setEnabled(on);
    };
    both(btSobib, mnuSobib, editing && !reader);
    // Set separately from the menu item because the conditions differ: the button follows the
    // state alone, the menu item also requires that the user is not a reader.
    btTyhista->setEnabled(editing);
    mnuTyhista->setEnabled(editing && !reader);
    btOtsiProjekt->setEnabled(editing);
    btRemProjekt->setEnabled(editing);
    both(btMuuda, mnuMuuda, s == KandeState::Kehtiv && !reader);
    both(btKoopia, mnuKoopia, (s == KandeState::Kehtiv || s == KandeState::Parandatud) && !reader);
    both(btUus, mnuUus, !reader);
    both(btKustuta, mnuKustuta, (s == KandeState::Kehtiv || restorable) && !reader);
    const QString kustuta = restorable ? _("Taasta") : _("Kustuta");
    btKustuta->setText(kustuta);
    mnuKustuta->setText(kustuta);
    both(btKustutaRida, mnuKustutaRida, editing && !reader);
    both(btEelmine, mnuEelmine, s == KandeState::Kehtiv);
    both(btJargmine, mnuJargmine, s == KandeState::Kehtiv);
    mnuKopeeri->setEnabled(s == KandeState::Kehtiv && !reader);
    // The buffer belongs to the host and not to this window, so it can be filled elsewhere;
    // changeEvent refreshes this state when the user comes back.
    mnuAseta->setEnabled(editing && m_host.HasBufferedKanne() && !reader);
    mnuStorneeri->setEnabled(s == KandeState::Kehtiv && !reader);
    mnuKatkestaBatch->setVisible(BatchMode);
    mnuKatkestaBatch->setEnabled(BatchMode);
    if (mnTeeAjatamiskanded)
        mnTeeAjatamiskanded->setEnabled(editing && !reader && accrualReady());
    // The cast is valid only because each widget listed is a QLineEdit or derives from it. A
    // widget of another kind must not be added to this list.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit3, DBEdit2, DBEdit4, DBEdit5})
        static_cast<QLineEdit*>(w)->setReadOnly(!editing);
    DBMemo1->setReadOnly(!editing);
    // QComboBox has no read-only mode, so the combo boxes are disabled, while the edits and the
    // memo above stay readable and their text can still be selected and copied.
    for (QComboBox* c : {DBLookupComboBox1, DBComboBox1, DBLookupComboBox3})
        c->setEnabled(editing);
    btOtsiPartner->setEnabled(editing);
    if (m_rowsModel)
        m_rowsModel->setReadOnly(!editing);
    updateAttdButtons();
    UpdateCaption();
}

void TfmKanne::UpdateSums() {
    if (!m_kanne)
        return;
    const QString pattern = QStringLiteral("#,##0.00");
    // Every row the grid shows, the one being typed included.
    const auto [shownD, shownK] = m_kanne->Sums().ShownSums();
    lbDSum->setText(zq::db::formatNumber(pattern, shownD));
    lbKSum->setText(zq::db::formatNumber(pattern, shownK));
    // With debit 150 and credit 100 the difference is 50 and goes to the debit label, while the
    // credit label is cleared. With 100 and 150 it is -50 and the credit label shows 50. Equal
    // totals take the second branch, so zero appears on the credit side.
    const zq::Decimal d = shownD - shownK;
    // With this preference on, the two balance labels change places: the debit surplus of 50
    // appears in lbKSaldo instead of lbDSaldo. The calculation itself stays the same.
    const bool wrongSide = m_host.Preferences().BalanceOnWrongSide;
    QLabel* debit = wrongSide ? lbKSaldo : lbDSaldo;
    QLabel* credit = wrongSide ? lbDSaldo : lbKSaldo;
    if (d > zq::Decimal()) {
        debit->setText(zq::db::formatNumber(pattern, d));
        credit->clear();
    } else {
        credit->setText(zq::db::formatNumber(pattern, -d));
        debit->clear();
    }
    UpdateButtons();
}

// Untranslated, entry 125 in batch mode reads "Masskonteerimine: Kanne nr. 125". Without an open
// head record the number part is left out, and outside batch mode so is the prefix.
void TfmKanne::UpdateCaption() {
    QString caption;
    if (BatchMode && m_kanne)
        caption = _("Masskonteerimine:") + u' ';
    caption += _("Kanne");
    // The number is put in after translation, so a translated text may place %s where its language
    // needs it.
    if (m_kanne && m_kanne->quKandeHead().isActive() && !m_kanne->quKandeHead().isEmpty())
        caption += u' ' + _("nr. %s").replace(QStringLiteral("%s"), headText(QStringLiteral("KANDE_NR")));
    setWindowTitle(caption);
}

void TfmKanne::UpdateTSLinkButton() {
    // The link is looked up only while the button is visible. isVisible is also false while the
    // window itself is not shown, so a call before that gives the plain look.
    const bool found = btTSDokumendiLink->isVisible() && FindTSLink().found;
    QFont f = btTSDokumendiLink->font();
    f.setBold(found);
    btTSDokumendiLink->setFont(f);
    QPalette p = btTSDokumendiLink->palette();
    // Both colours come from the window's palette and not from the button's, which this method
    // changes. The normal colour can therefore be restored when a link is no longer found.
    p.setColor(QPalette::ButtonText,
               found ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText));
    btTSDokumendiLink->setPalette(p);
}

void TfmKanne::FillTSParams(QStringList& list) {
    list << QStringLiteral("KANDE_NR=") + headText(QStringLiteral("KANDE_NR"));
}

QString TfmKanne::GetDokKoostaja() {
    return headText(QStringLiteral("MADE_BY"));
}

// --- the document names -----------------------------------------------------------------

QStringList TfmKanne::builtInDokNimed() {
    return {QStringLiteral("Arve"),           QStringLiteral("Arve-kviitung"),
            QStringLiteral("Arve-saateleht"), QStringLiteral("Kviitung-arve"),
            QStringLiteral("Saateleht"),      QStringLiteral("Sularahaarve")};
}

void TfmKanne::loadDokNimed() {
    // The built-in names apply unless doktype.txt can be opened. A file that exists but cannot be
    // read is reported and the built-in names stay; a missing file is passed over silently.
    QStringList names = builtInDokNimed();
    const QString fileName =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("doktype.txt"));
    QFile file(fileName);
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // The file replaces the built-in names and does not add to them, so an empty file
            // gives an empty list. Clearing waits until the file is open, which keeps the names
            // when opening fails.
            names.clear();
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                // Only lines of zero length are dropped; a line of spaces would become a name.
                if (!line.isEmpty())
                    names << line;
            }
        } else {
            getUserDialogs().ShowMessage(MessageKind::Error,
                                         _("Faili %1 ei saa lugeda: %2").arg(fileName, file.errorString()),
                                         _("Viga"));
        }
    }
    names.sort(Qt::CaseInsensitive);
    // Refilling the combo box changes its edit text, so the text is saved first and put back
    // afterwards. It need not be one of the listed names, since the box is editable.
    const QString current = DBComboBox1->currentText();
    DBComboBox1->clear();
    DBComboBox1->addItems(names);
    DBComboBox1->setCurrentText(current);
}

void TfmKanne::FormCreate() {
    loadDokNimed();
    UpdateSums();
}

// --- keys and focus ----------------------------------------------------------------------

bool TfmKanne::eventFilter(QObject* watched, QEvent* event) {
    // Takes keys from the grid and from any widget inside it, including open cell editors. The
    // isWidgetType check has to come before the cast, because a watched object need not be a
    // widget.
    if (event->type() == QEvent::KeyPress &&
        (watched == DBGrid1 ||
         (watched->isWidgetType() && DBGrid1->isAncestorOf(static_cast<QWidget*>(watched))))) {
        bool handled = false;
        zq::ui::runGuarded([&] { handled = gridKey(static_cast<QKeyEvent*>(event)); });
        // A key used by gridKey stops here and does not reach the grid or the editor. Any other
        // key goes on to the remaining checks and the base class.
        if (handled)
            return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::FocusIn)
        zq::ui::runGuarded([this] { UpdateColumnHints(); });
    // Opening a cell editor also takes the focus from the grid, but the editor is its descendant,
    // so the hints stay. They are cleared once the focus is outside the grid.
    if (watched == DBGrid1 && event->type() == QEvent::FocusOut && !DBGrid1->isAncestorOf(focusWidget())) {
        lbHint->clear();
        lbNimi->clear();
        lbNimi->setToolTip(QString());
    }
    if (watched == DBEdit3 && event->type() == QEvent::FocusIn && m_kanne) {
        zq::ui::runGuarded([this] {
            const KandeState s = kandeState();
            zq::db::DataSet& head = m_kanne->quKandeHead();
            // On entry the document date takes over the entry date if it is empty or still follows
            // it. With KANDE_KUUP at 5 March and DOK_KUUP empty, the field becomes 5 March; a
            // different date stays when DokKuupFollows is off. An entry that cannot be edited is
            // left alone.
            if (zq::journal::editableState(s) &&
                (head.value(QStringLiteral("DOK_KUUP")).isNull() || m_kanne->DokKuupFollows)) {
                // The head has to be in edit mode before a value is set, and merely entering the
                // field does not put it there.
                EnsureEditing(head);
                head.setValue(QStringLiteral("DOK_KUUP"), head.value(QStringLiteral("KANDE_KUUP")));
            }
            // Selected after the date has been filled in, so that typing replaces the whole date.
            DBEdit3->selectAll();
        });
    }
    if (watched == DBMemo1 && event->type() == QEvent::FocusIn) {
        // textCursor returns a copy, so moving it has no effect until it is set back on the memo.
        QTextCursor c = DBMemo1->textCursor();
        c.movePosition(m_host.Preferences().SelgitusLopust ? QTextCursor::End : QTextCursor::Start);
        DBMemo1->setTextCursor(c);
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

void TfmKanne::changeEvent(QEvent* event) {
    TfmMDIBaas::changeEvent(event);
    // Qt sends this event when a window gains and when it loses activation; the second condition
    // keeps only the gain. The refresh picks up what changed in the meantime, such as the host's
    // copy buffer.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        zq::ui::runGuarded([this] { UpdateButtons(); });
}

void TfmKanne::focusKandeKuup() {
    DBEdit1->setFocus();
    DBEdit1->selectAll();
}

// --- print, preview, export --------------------------------------------------------------

bool TfmKanne::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    module.AddGrid(DBGrid1, _("Read"), true, true, false, true);
    // Without a module only the grid is exported, and the result is still true.
    if (!m_kanne)
        return true;
    zq::db::QueryDataSet& head = m_kanne->quKandeHead();
    module.AddDataSet(&head, _("Päis"), true, true, false);
    // The head is exported with these fields alone, added in this order under their display
    // labels. A field the query does not return is skipped.
    for (const char* f : {"KANDE_NR", "KANDE_KUUP", "DOK_KUUP", "MAKSE_KUUP", "DOK_TYYP", "DOK_NR",
                          "DOK_TEG_NIMI", "DOK_TEG_NR", "PART_NIMI", "KANDE_SELGITUS", "VAL_KOOD"}) {
        const QString name = QString::fromLatin1(f);
        if (zq::db::Field* field = head.findField(name))
            module.AddColumn(&head, name, field->displayLabel());
    }
    return true;
}

// The requested number of copies is not used. Printing and preview share PrintText, and its flag
// selects the preview.
void TfmKanne::Print(int /*count*/) {
    PrintText(false);
}

void TfmKanne::Preview() {
    PrintText(true);
}

} // namespace zq::finance
