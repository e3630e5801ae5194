// The posting-description editor's controls and their wiring; what the
// handlers do is in fmcontdesc_edit.cpp and fmcontdesc_rows.cpp.

#include "registers/autopost_ui/fmcontdesc.h"

#include "core/util/date_text.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zq::registers {

using zq::autopost::TRowDesc;
using zq::ui::connectGuarded;

// The caption is drawn with WindowText, so giving that role the palette's Link colour makes the
// label look like a link while the other colours stay as inherited. The underline is added later
// by the TfmContDesc constructor.
TContLinkLabel::TContLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TContLinkLabel::mousePressEvent(QMouseEvent* event) {
    // The label acts as a link only while something is connected to clicked. Other buttons, and a
    // label nobody listens to, get the normal QLabel handling.
    if (event->button() == Qt::LeftButton &&
        isSignalConnected(QMetaMethod::fromSignal(&TContLinkLabel::clicked))) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

namespace {

// The object name is more than decoration: connectHandlers finds some of the row edits again by
// it, so a name changed here or at the caller must be changed there too.
QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Being editable gives the combo an inner line edit, which connectHandlers connects to without
    // checking for null. NoInsert keeps typed text from becoming a new entry of the list when
    // Enter is pressed.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The button is put into the given row at once, so the order of the calls is the order on screen.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& text, QBoxLayout* row) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

QListWidget* listWidget(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A titled box of radio buttons in columns; the group's ids are the item
// positions.
QButtonGroup* radioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                         int columns, QGroupBox** boxOut = nullptr) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    // The group is a child of its box, and callers that do not ask for boxOut reach the box
    // through the group's parent(). Box and group carry the same object name, so a search by name
    // has to give the type as well.
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    // Rounded up, and the buttons then run down each column in turn. With 17 items in 2 columns
    // there are (17 + 2 - 1) / 2 = 9 rows: item 8 ends the first column, item 9 starts the second
    // at row 0, and item 16 lands in row 7. columns must be at least 1; an empty list gives 0
    // rows, but then the loop that divides by it does not run.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    if (boxOut)
        *boxOut = box;
    return group;
}

// The partner, project and currency boxes of the header page share these choices, so ids 0, 1 and
// 2 mean the same in all three groups.
QStringList kasutusItems() {
    return {QStringLiteral("Sisemine ID"), QStringLiteral("Välimine ID"), QStringLiteral("Nimi")};
}

} // namespace

TfmContDesc::TfmContDesc(QWidget* owner, ChartKindPicker chartKindPicker)
    : QWidget(owner)
    , Desc(std::make_unique<zq::autopost::ContDesc>())
    , Keeper(zq::autopost::contDescFileSuffix(),
             QStringLiteral("Konteeringu failid (*.zqc);;Kõik failid (*.*)"))
    , m_chartKindPicker(std::move(chartKindPicker)) {
    // The program's desktop font, which the link captions take as well.
    setFont(QApplication::font());
    // The controls must exist before the link captions are underlined and before connectHandlers
    // uses their pointers. buildControls itself looks at m_chartKindPicker, which the initializer
    // list has already set.
    buildControls();
    for (TContLinkLabel* link : {lblMoodustaKui, lblKordaKuni, lblDSumma, lblKSumma, lblDefaultValue}) {
        // Starts from this window's own font, which was set above, so the captions differ from the
        // other labels only by the underline.
        QFont underlined = font();
        underlined.setUnderline(true);
        link->setFont(underlined);
    }
    connectHandlers();
    // Cleared before Created is read, so the field shows the creation time of the description as
    // Clear leaves it.
    Desc->Clear();
    // UpdateLock is a counter, not a flag, so every increment needs its own decrement, also where
    // such sections are nested.
    ++UpdateLock;
    edLoodud->setText(zq::util::DateTimeText(Desc->Created));
    --UpdateLock;
    UpdateCopyButtons();
    UpdateCaption();
    // Set last, so that nothing done while the window was being set up leaves a new description
    // marked as changed.
    DescModified = false;
}

TfmContDesc::~TfmContDesc() = default;

// Lays out the head fields and the three pages and stores the control pointers in the members. It
// must run once, before any code that uses those members; no signal is connected here, so filling
// the controls at this stage triggers no handler of this window.
void TfmContDesc::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Konteeringu nimi:"), this), 0, 0);
    edContName = lineEdit(this, "edContName");
    head->addWidget(edContName, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Loodud:"), this), 0, 2);
    edLoodud = lineEdit(this, "edLoodud");
    edLoodud->setReadOnly(true);
    head->addWidget(edLoodud, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("Viimati salvestatud:"), this), 0, 4);
    edViimatiSalvestatud = lineEdit(this, "edViimatiSalvestatud");
    edViimatiSalvestatud->setReadOnly(true);
    head->addWidget(edViimatiSalvestatud, 0, 5);
    cbScrollSlave = new QCheckBox(QStringLiteral("<->"), this);
    cbScrollSlave->setObjectName(QStringLiteral("cbScrollSlave"));
    cbScrollSlave->setToolTip(QStringLiteral("Keri teist konteeringut sünkroonis"));
    head->addWidget(cbScrollSlave, 0, 6);
    head->addWidget(new QLabel(QStringLiteral("Komment:"), this), 1, 0);
    mDescription = new QPlainTextEdit(this);
    mDescription->setObjectName(QStringLiteral("mDescription"));
    mDescription->setMaximumHeight(50);
    head->addWidget(mDescription, 1, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Kontoplaani liik:"), this), 1, 4);
    auto* chart = new QHBoxLayout;
    edKPLAAN_ID = lineEdit(this, "edKPLAAN_ID");
    chart->addWidget(edKPLAAN_ID);
    btKPLAAN_ID = pushButton(this, "btKPLAAN_ID", QStringLiteral("..."), chart);
    // Without a picker there is nothing for the button to open, so it stays disabled; the kind can
    // still be typed into the edit beside it.
    btKPLAAN_ID->setEnabled(bool(m_chartKindPicker));
    head->addLayout(chart, 1, 5);
    top->addLayout(head);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page positions are passed on to the scroll partner as plain numbers in connectHandlers.
    // Both windows get their tabs from this code, so page 1 is the header page in each of them.
    PageControl1->addTab(buildVariablesPage(), QStringLiteral("Muutujad"));
    PageControl1->addTab(buildHeaderPage(), QStringLiteral("Kande päise moodustamine"));
    PageControl1->addTab(buildRowsPage(), QStringLiteral("Kanderidade moodustamine"));
    top->addWidget(PageControl1);
}

// Three columns side by side: the groups, the variables and the fields of a variable, the last
// with twice the width share of the others. The column layouts start without a parent; adding them
// to the page's layout puts them and their widgets under the page.
QWidget* TfmContDesc::buildVariablesPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);

    auto* groups = new QVBoxLayout;
    groups->addWidget(new QLabel(QStringLiteral("Grupid"), page));
    lbGrupidVar = listWidget(page, "lbGrupidVar");
    groups->addWidget(lbGrupidVar);
    auto* groupButtons = new QHBoxLayout;
    btNewGroup = pushButton(page, "btNewGroup", QStringLiteral("+"), groupButtons);
    btNewGroup->setToolTip(QStringLiteral("Uus grupp"));
    btDelGroup = pushButton(page, "btDelGroup", QStringLiteral("-"), groupButtons);
    btDelGroup->setToolTip(QStringLiteral("Kustuta grupp"));
    btGroupUp = pushButton(page, "btGroupUp", QStringLiteral("▲"), groupButtons);
    btGroupDown = pushButton(page, "btGroupDown", QStringLiteral("▼"), groupButtons);
    // Unlike the other buttons of this row, it does not act on the list's order or size:
    // connectHandlers makes it store the group and refresh the lists.
    btPost = pushButton(page, "btPost", QStringLiteral("✓"), groupButtons);
    btPost->setDefault(true);
    groups->addLayout(groupButtons);
    auto* groupName = new QHBoxLayout;
    groupName->addWidget(new QLabel(QStringLiteral("Grupi nimi:"), page));
    edGrupiNimi = lineEdit(page, "edGrupiNimi");
    groupName->addWidget(edGrupiNimi);
    groups->addLayout(groupName);
    layout->addLayout(groups, 1);

    auto* vars = new QVBoxLayout;
    vars->addWidget(new QLabel(QStringLiteral("Muutujad"), page));
    auto* titles = new QHBoxLayout;
    titles->addWidget(new QLabel(QStringLiteral("Süsteemne nimi"), page));
    titles->addWidget(new QLabel(QStringLiteral("Kirjeldus"), page));
    vars->addLayout(titles);
    lbVarNames = listWidget(page, "lbVarNames");
    vars->addWidget(lbVarNames);
    auto* varButtons = new QHBoxLayout;
    btNewVar = pushButton(page, "btNewVar", QStringLiteral("+"), varButtons);
    btNewVar->setToolTip(QStringLiteral("Uus muutuja"));
    btDelVar = pushButton(page, "btDelVar", QStringLiteral("-"), varButtons);
    btDelVar->setToolTip(QStringLiteral("Kustuta muutuja"));
    btVarUp = pushButton(page, "btVarUp", QStringLiteral("▲"), varButtons);
    btVarDown = pushButton(page, "btVarDown", QStringLiteral("▼"), varButtons);
    vars->addLayout(varButtons);
    layout->addLayout(vars, 1);

    auto* fields = new QVBoxLayout;
    auto* form = new QFormLayout;
    edVarName = lineEdit(page, "edVarName");
    form->addRow(QStringLiteral("Süsteemne nimi:"), edVarName);
    edVarLabel = lineEdit(page, "edVarLabel");
    form->addRow(QStringLiteral("Nähtav nimi:"), edVarLabel);
    fields->addLayout(form);
    auto* radios = new QHBoxLayout;
    // The position in the list is the button's id, so 0 is "Defineerimata" and 6 is "Kuupäev ja
    // kell". An entry put in the middle would shift the ids of all those after it.
    rgDataType = radioGroup(page, "rgDataType", QStringLiteral("Andmetüüp"),
                            {QStringLiteral("Defineerimata"), QStringLiteral("Täisarv"),
                             QStringLiteral("Raha"), QStringLiteral("Kuupäev"), QStringLiteral("Tekst"),
                             QStringLiteral("Kellaaeg"), QStringLiteral("Kuupäev ja kell")},
                            1);
    // radioGroup returns the button group only; its parent is the box, and the box is what the
    // layout needs.
    radios->addWidget(qobject_cast<QWidget*>(rgDataType->parent()));
    // Ids again follow the positions, from 0 for "Puudub" to 16 for "EMTAK". The two columns
    // change only where a button is drawn, not its id.
    rgLookupSource = radioGroup(
        page, "rgLookupSource", QStringLiteral("Otsimiseallikas"),
        {QStringLiteral("Puudub"), QStringLiteral("Konto"), QStringLiteral("Allkonto"),
         QStringLiteral("Isik"), QStringLiteral("Valuuta"), QStringLiteral("Viide"), QStringLiteral("Leping"),
         QStringLiteral("Projekt"), QStringLiteral("Isikukaart"), QStringLiteral("RV.KL"),
         QStringLiteral("KM-määr"), QStringLiteral("PV.KL"), QStringLiteral("Riik"), QStringLiteral("Obkl"),
         QStringLiteral("Okkl"), QStringLiteral("Takl"), QStringLiteral("EMTAK")},
        2);
    radios->addWidget(qobject_cast<QWidget*>(rgLookupSource->parent()));
    fields->addLayout(radios);
    cbRequired = new QCheckBox(QStringLiteral("Muutuja kohustuslik"), page);
    cbRequired->setObjectName(QStringLiteral("cbRequired"));
    cbLookupForced = new QCheckBox(QStringLiteral("Otsimine kohustuslik"), page);
    cbLookupForced->setObjectName(QStringLiteral("cbLookupForced"));
    cbLookupForced->setToolTip(QStringLiteral("Kas ka ühese otsinguvaste korral näidata otsingudialoogi"));
    cbHidden = new QCheckBox(QStringLiteral("On varjatud (arvutuslik)"), page);
    cbHidden->setObjectName(QStringLiteral("cbHidden"));
    fields->addWidget(cbRequired);
    fields->addWidget(cbLookupForced);
    fields->addWidget(cbHidden);
    auto* more = new QFormLayout;
    // A combo box in spite of its prefix. It sits on this page and is not part of headerCombos, so
    // connectHandlers adds it to the list of choosers by itself.
    lbBaseDate = comboBox(page, "lbBaseDate");
    more->addRow(QStringLiteral("Baaskuupäev:"), lbBaseDate);
    edAkOtsinguKonto = lineEdit(page, "edAkOtsinguKonto");
    more->addRow(QStringLiteral("Allkonto otsingu konto:"), edAkOtsinguKonto);
    // The form's caption is itself the link: a click on it opens the expression editor for
    // edDefaultValue.
    lblDefaultValue = new TContLinkLabel(QStringLiteral("Vaikeväärtus:"), page);
    lblDefaultValue->setObjectName(QStringLiteral("lblDefaultValue"));
    edDefaultValue = lineEdit(page, "edDefaultValue");
    more->addRow(lblDefaultValue, edDefaultValue);
    fields->addLayout(more);
    auto* check = new QGroupBox(QStringLiteral("Kohustav kontroll"), page);
    auto* checkForm = new QFormLayout(check);
    edCheckExpression = lineEdit(check, "edCheckExpression");
    checkForm->addRow(QStringLiteral("Avaldis:"), edCheckExpression);
    edCheckFailedMess = lineEdit(check, "edCheckFailedMess");
    checkForm->addRow(QStringLiteral("Teade:"), edCheckFailedMess);
    fields->addWidget(check);
    auto* warn = new QGroupBox(QStringLiteral("Hoiatav kontroll"), page);
    auto* warnForm = new QFormLayout(warn);
    edWarnExpression = lineEdit(warn, "edWarnExpression");
    warnForm->addRow(QStringLiteral("Avaldis:"), edWarnExpression);
    edWarnMess = lineEdit(warn, "edWarnMess");
    warnForm->addRow(QStringLiteral("Teade:"), edWarnMess);
    fields->addWidget(warn);
    layout->addLayout(fields, 2);
    return page;
}

// The date, text and number choosers are built one by one; the partner, project and currency boxes
// have the same shape and come from a table. Most controls made here are variable choosers, and
// headerCombos must list each of them for its edits to mark the description changed.
QWidget* TfmContDesc::buildHeaderPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    lbKandeKuupVar = comboBox(page, "lbKandeKuupVar");
    form->addRow(QStringLiteral("Kande kuupäev:"), lbKandeKuupVar);
    lbDokKuupVar = comboBox(page, "lbDokKuupVar");
    form->addRow(QStringLiteral("Dokumendi kuupäev:"), lbDokKuupVar);
    lbMakseKuupVar = comboBox(page, "lbMakseKuupVar");
    form->addRow(QStringLiteral("Maksetähtaeg:"), lbMakseKuupVar);
    edKandeSelgitus = lineEdit(page, "edKandeSelgitus");
    form->addRow(QStringLiteral("Kande selgitus:"), edKandeSelgitus);
    lbDokTegNrVar = comboBox(page, "lbDokTegNrVar");
    form->addRow(QStringLiteral("Dokumendi tegelik number:"), lbDokTegNrVar);
    lbDokTegNimiVar = comboBox(page, "lbDokTegNimiVar");
    form->addRow(QStringLiteral("Dokumendi tegelik nimi:"), lbDokTegNimiVar);
    lbTehingIdVar = comboBox(page, "lbTehingIdVar");
    form->addRow(QStringLiteral("Tehingu ID:"), lbTehingIdVar);
    layout->addLayout(form);

    // One row of the table. The controls do not exist yet when the table is written, so it holds
    // the addresses of the member pointers, and the loop stores the new controls through them.
    struct Box {
        const char* title;
        QComboBox** combo;
        const char* comboName;
        QButtonGroup** use;
        const char* useName;
        QLineEdit** def;
        const char* defName;
    };
    // The partner has no default value, which its two null entries say. The titles pass through
    // fromLatin1, so they must stay plain ASCII; a letter such as "ä" from a UTF-8 source would
    // come out as two wrong characters.
    const Box boxes[] = {
        {"Partner", &lbPartNimiVar, "lbPartNimiVar", &rgPartNimiKasutus, "rgPartNimiKasutus", nullptr,
         nullptr},
        {"Projekt", &lbProjektVar, "lbProjektVar", &rgProjektiKasutus, "rgProjektiKasutus", &edDefProjekt,
         "edDefProjekt"},
        {"Valuuta", &lbValVar, "lbValVar", &rgValKasutus, "rgValKasutus", &edDefVal, "edDefVal"},
    };
    auto* row = new QHBoxLayout;
    for (const Box& b : boxes) {
        auto* box = new QGroupBox(QString::fromLatin1(b.title), page);
        auto* boxLayout = new QVBoxLayout(box);
        auto* boxForm = new QFormLayout;
        *b.combo = comboBox(box, b.comboName);
        boxForm->addRow(QStringLiteral("Sisendväli:"), *b.combo);
        boxLayout->addLayout(boxForm);
        *b.use = radioGroup(box, b.useName, QStringLiteral("Kasutamine"), kasutusItems(), 1);
        boxLayout->addWidget(qobject_cast<QWidget*>((*b.use)->parent()));
        // def and defName are null together, so this one test covers both.
        if (b.def) {
            auto* defForm = new QFormLayout;
            *b.def = lineEdit(box, b.defName);
            defForm->addRow(QStringLiteral("Vaikimisi väärtus:"), *b.def);
            boxLayout->addLayout(defForm);
        }
        row->addWidget(box);
    }
    layout->addLayout(row);
    // Takes the spare height, so the form and the boxes stay at the top when the window grows.
    layout->addStretch();
    return page;
}

// Creates the edit and notes which TRowDesc member it belongs to. A field made through here is
// therefore in m_rowEdits, and connectHandlers makes its edits mark the description changed
// without a line of its own. The edit starts as a child of the window; the layout it is added to
// moves it to the right page later.
QLineEdit* TfmContDesc::rowEdit(const char* name, QString TRowDesc::*field) {
    auto* e = lineEdit(this, name);
    m_rowEdits.append({e, field});
    return e;
}

// Three columns: the groups, the rows of the group and the fields of a row. The calls to rowEdit
// fill m_rowEdits as a side effect, which is why this page has to be built before connectHandlers
// walks that list.
QWidget* TfmContDesc::buildRowsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* groups = new QVBoxLayout;
    groups->addWidget(new QLabel(QStringLiteral("Grupid"), page));
    // A second list of groups beside lbGrupidVar on the variables page; a press in either goes to
    // the same groupClicked with the row pressed.
    lbGupidRead = listWidget(page, "lbGupidRead");
    groups->addWidget(lbGupidRead);
    layout->addLayout(groups, 1);

    auto* rows = new QVBoxLayout;
    rows->addWidget(new QLabel(QStringLiteral("Kanderead"), page));
    lbRowNames = listWidget(page, "lbRowNames");
    rows->addWidget(lbRowNames);
    auto* rowButtons1 = new QHBoxLayout;
    btAddRow = pushButton(page, "btAddRow", QStringLiteral("Lisa"), rowButtons1);
    btDelRow = pushButton(page, "btDelRow", QStringLiteral("Kustuta"), rowButtons1);
    btRowUp = pushButton(page, "btRowUp", QStringLiteral("Ülesse"), rowButtons1);
    btRowDown = pushButton(page, "btRowDown", QStringLiteral("Alla"), rowButtons1);
    rows->addLayout(rowButtons1);
    auto* rowButtons2 = new QHBoxLayout;
    btKopeeri = pushButton(page, "btKopeeri", QStringLiteral("Kopeeri"), rowButtons2);
    btAseta = pushButton(page, "btAseta", QStringLiteral("Aseta"), rowButtons2);
    btLisaKoopia = pushButton(page, "btLisaKoopia", QStringLiteral("Lisa koopia"), rowButtons2);
    btKoopiaLoppu = pushButton(page, "btKoopiaLoppu", QStringLiteral("Koopia lõppu"), rowButtons2);
    rows->addLayout(rowButtons2);
    layout->addLayout(rows, 1);

    auto* panel = new QVBoxLayout;
    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Süsteemne nimi:"), rowEdit("edReaNimi", &TRowDesc::ReaNimi));
    head->addRow(QStringLiteral("Rea selgitus:"), rowEdit("edReaString", &TRowDesc::ReaString));
    lblMoodustaKui = new TContLinkLabel(QStringLiteral("Moodusta kui:"), page);
    lblMoodustaKui->setObjectName(QStringLiteral("lblMoodustaKui"));
    // This name and "edRepeatCond", "edDsumma" and "edKsumma" below are looked up as text in
    // connectHandlers, where the captions are tied to their edits.
    head->addRow(lblMoodustaKui, rowEdit("edUseCond", &TRowDesc::UseCond));
    lblKordaKuni = new TContLinkLabel(QStringLiteral("Korda kuni:"), page);
    lblKordaKuni->setObjectName(QStringLiteral("lblKordaKuni"));
    head->addRow(lblKordaKuni, rowEdit("edRepeatCond", &TRowDesc::RepeatCond));
    panel->addLayout(head);

    // No member keeps this inner tab widget, so it can be reached only by its object name or
    // through its children. It is separate from PageControl1, and changing its page does not move
    // the scroll partner.
    auto* columns = new QTabWidget(page);
    columns->setObjectName(QStringLiteral("pcRowColumns"));
    auto* main = new QWidget(columns);
    auto* mainLayout = new QHBoxLayout(main);
    auto* mainForm = new QFormLayout;
    mainForm->addRow(QStringLiteral("Konto:"), rowEdit("edKonto", &TRowDesc::Konto));
    mainForm->addRow(QStringLiteral("Allkonto:"), rowEdit("edAllkonto", &TRowDesc::Allkonto));
    mainForm->addRow(QStringLiteral("Leping:"), rowEdit("edLepingVar", &TRowDesc::LepingVar));
    mainForm->addRow(QStringLiteral("Projekt:"), rowEdit("edProjektVar", &TRowDesc::ProjektVar));
    mainForm->addRow(QStringLiteral("Valuuta:"), rowEdit("edValVar", &TRowDesc::ValVar));
    mainForm->addRow(QStringLiteral("Viide:"), rowEdit("edViideVar", &TRowDesc::ViideVar));
    mainForm->addRow(QStringLiteral("Rahavoo kl:"), rowEdit("edRVKlass", &TRowDesc::RVKlass));
    mainForm->addRow(QStringLiteral("KM määr:"), rowEdit("edKMMaar", &TRowDesc::KMMaar));
    mainForm->addRow(QStringLiteral("Riik:"), rowEdit("edRiik", &TRowDesc::Riik));
    mainForm->addRow(QStringLiteral("Põhivara kl:"), rowEdit("edPVKlass", &TRowDesc::PVKlass));
    mainForm->addRow(QStringLiteral("Omakapit.kl:"),
                     rowEdit("edOmaKapitaliKlass", &TRowDesc::OmaKapitaliKlass));
    mainLayout->addLayout(mainForm);
    auto* mainForm2 = new QFormLayout;
    mainForm2->addRow(QStringLiteral("Obj.kl:"), rowEdit("edObjKlass", &TRowDesc::ObjKlass));
    mainForm2->addRow(QStringLiteral("Obj.kl 2:"), rowEdit("edObjKlass2", &TRowDesc::ObjKlass2));
    mainForm2->addRow(QStringLiteral("Obj.kl 3:"), rowEdit("edObjKlass3", &TRowDesc::ObjKlass3));
    mainForm2->addRow(QStringLiteral("Teg.ala.kl:"), rowEdit("edFirTegevusAla", &TRowDesc::FirTegevusAla));
    mainForm2->addRow(QStringLiteral("EMTAK:"), rowEdit("edFirEMTAK", &TRowDesc::FirEMTAK));
    mainForm2->addRow(QStringLiteral("Müügimaksu kl:"),
                      rowEdit("edMyygiMaksuLiik", &TRowDesc::MyygiMaksuLiik));
    mainForm2->addRow(QStringLiteral("Fuktsioon:"), rowEdit("edDimFunction", &TRowDesc::DimFunction));
    lblDSumma = new TContLinkLabel(QStringLiteral("Deebetsumma:"), main);
    lblDSumma->setObjectName(QStringLiteral("lblDSumma"));
    mainForm2->addRow(lblDSumma, rowEdit("edDsumma", &TRowDesc::DSumma));
    lblKSumma = new TContLinkLabel(QStringLiteral("Kreeditsumma:"), main);
    lblKSumma->setObjectName(QStringLiteral("lblKSumma"));
    mainForm2->addRow(lblKSumma, rowEdit("edKsumma", &TRowDesc::KSumma));
    // The ids are 0 to 3 in the order listed. The box is kept in gbViiteOtsing as well, because
    // addViiteOtsingMakeNew puts one more button into it.
    rgViiteOtsing = radioGroup(main, "rgViiteOtsing", QStringLiteral("Viite otsing"),
                               {QStringLiteral("Ei tegele"), QStringLiteral("Vaba"),
                                QStringLiteral("Deebetsaldo"), QStringLiteral("Kreeditsaldo")},
                               1, &gbViiteOtsing);
    mainLayout->addLayout(mainForm2);
    mainLayout->addWidget(gbViiteOtsing);
    columns->addTab(main, QStringLiteral("Põhiveerud"));

    // The second tab holds further fields of the same row. They go through rowEdit just like those
    // of the first tab, so which tab a field is on makes no difference to the handlers.
    auto* extra = new QWidget(columns);
    auto* extraLayout = new QHBoxLayout(extra);
    auto* extraForm = new QFormLayout;
    extraForm->addRow(QStringLiteral("Tehingu ID:"), rowEdit("edTehingId", &TRowDesc::TehingId));
    extraForm->addRow(QStringLiteral("CN8:"), rowEdit("edCN8", &TRowDesc::CN8));
    extraForm->addRow(QStringLiteral("Artikkel:"), rowEdit("edArtId", &TRowDesc::ArtId));
    extraForm->addRow(QStringLiteral("Intrastat.teh.l::"),
                      rowEdit("edIStatTehLiik", &TRowDesc::IStatTehLiik));
    extraForm->addRow(QStringLiteral("KARVL2020AP:"), rowEdit("edKARVL2020AP", &TRowDesc::KARVL2020AP));
    extraForm->addRow(QStringLiteral("TEENOV2020AP:"), rowEdit("edTEENOV2020AP", &TRowDesc::TEENOV2020AP));
    extraForm->addRow(QStringLiteral("Deebetkogus:"), rowEdit("edDKogus", &TRowDesc::DKogus));
    extraForm->addRow(QStringLiteral("Kreeditkogus:"), rowEdit("edKKogus", &TRowDesc::KKogus));
    extraForm->addRow(QStringLiteral("Oma (lao) riik:"), rowEdit("edOmaRiik", &TRowDesc::OmaRiik));
    extraLayout->addLayout(extraForm);
    auto* state = new QGroupBox(QStringLiteral("Riigi rmtp"), extra);
    auto* stateForm = new QFormLayout(state);
    stateForm->addRow(QStringLiteral("Allikas:"), rowEdit("edRRmtpAllikas", &TRowDesc::RRmtpAllikas));
    stateForm->addRow(QStringLiteral("Rahavoo kood:"), rowEdit("edRRmtpRvKood", &TRowDesc::RRmtpRvKood));
    stateForm->addRow(QStringLiteral("Tegevusala:"), rowEdit("edRRmtpTegAla", &TRowDesc::RRmtpTegAla));
    stateForm->addRow(QStringLiteral("Tehingupartner:"), rowEdit("edRRmtpTehPart", &TRowDesc::RRmtpTehPart));
    extraLayout->addWidget(state);
    columns->addTab(extra, QStringLiteral("Lisaveerud"));
    panel->addWidget(columns);
    layout->addLayout(panel, 3);
    return page;
}

// Adds a further choice to the group that buildRowsPage made, so it can run only after the
// controls are built. Each call adds another button, so it is meant for one call per window.
void TfmContDesc::addViiteOtsingMakeNew() {
    auto* b = new QRadioButton(QStringLiteral("Tee uus"), gbViiteOtsing);
    b->setObjectName(QStringLiteral("rgViiteOtsing_4"));
    // The id comes from the enum value, not from a position in a list as for the buttons that
    // radioGroup makes.
    rgViiteOtsing->addButton(b, int(zq::autopost::TViiteOtsing::MakeNew));
    // Added through the plain QLayout interface, without a row or column, so the grid puts the
    // button in its next free cell.
    gbViiteOtsing->layout()->addWidget(b);
    connectGuarded(b, &QRadioButton::clicked, this, [this] { markChanged(); });
}

// The variable choosers of the header page in one list. The pointers are read at the time of the
// call, so it gives usable combos only once buildHeaderPage has run.
QList<QComboBox*> TfmContDesc::headerCombos() const {
    return {lbKandeKuupVar, lbDokKuupVar,  lbMakseKuupVar, lbDokTegNrVar, lbDokTegNimiVar,
            lbTehingIdVar,  lbPartNimiVar, lbProjektVar,   lbValVar};
}

// Connects each control to its handler. It runs once, after buildControls; a second run would
// connect everything twice, and a click on a button such as btRowUp would then call its handler
// twice.
void TfmContDesc::connectHandlers() {
    // Only the user's own edits mark the description changed: every signal
    // below is one the program's own filling of the controls does not send.
    const auto marks = [this] { markChanged(); };
    // The name needs its own handler instead of marks, because the caption has to follow each
    // typed letter as well.
    connectGuarded(edContName, &QLineEdit::textEdited, this, [this] {
        markChanged();
        UpdateCaption();
    });
    connectGuarded(edKPLAAN_ID, &QLineEdit::textEdited, this, marks);
    // The click itself marks nothing here, since opening the picker is not yet a change.
    connectGuarded(btKPLAAN_ID, &QPushButton::clicked, this, [this] { edKPLAAN_IDBtnClick(); });
    connectGuarded(cbScrollSlave, &QCheckBox::clicked, this, [this](bool on) { cbScrollSlaveClick(on); });
    // currentChanged is also sent when code switches the page, so the partner follows that too.
    // Switching pages does not mark the description changed.
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        // The partner's own change finds this window on that page already.
        if (TfmContDesc* partner = ScrollPartner())
            partner->PageControl1->setCurrentIndex(page);
    });
    // Groups.
    for (QListWidget* list : {lbGrupidVar, lbGupidRead})
        connectGuarded(list, &QListWidget::itemPressed, this,
                       [this, list](QListWidgetItem* item) { groupClicked(list->row(item)); });
    connectGuarded(btNewGroup, &QPushButton::clicked, this, [this] { btNewGroupClick(); });
    connectGuarded(btDelGroup, &QPushButton::clicked, this, [this] { btDelGroupClick(); });
    // The argument is the direction: -1 moves up and 1 moves down, also for the variables and the
    // rows below.
    connectGuarded(btGroupUp, &QPushButton::clicked, this, [this] { moveGroup(-1); });
    connectGuarded(btGroupDown, &QPushButton::clicked, this, [this] { moveGroup(1); });
    // StoreGroup comes first so that the refreshed lists are built after the edited group has been
    // stored. Pressing the button marks the description changed even if no text was altered.
    connectGuarded(btPost, &QPushButton::clicked, this, [this] {
        StoreGroup();
        RefreshGroups();
        markChanged();
    });
    // Variables.
    connectGuarded(lbVarNames, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { variableClicked(lbVarNames->row(item)); });
    connectGuarded(btNewVar, &QPushButton::clicked, this, [this] { btNewVarClick(); });
    connectGuarded(btDelVar, &QPushButton::clicked, this, [this] { btDelVarClick(); });
    connectGuarded(btVarUp, &QPushButton::clicked, this, [this] { moveVariable(-1); });
    connectGuarded(btVarDown, &QPushButton::clicked, this, [this] { moveVariable(1); });
    // The variable's name and the group's name share one handler, so a change made to
    // edVarNameChange affects both edits.
    connectGuarded(edVarName, &QLineEdit::textEdited, this, [this] { edVarNameChange(); });
    connectGuarded(edGrupiNimi, &QLineEdit::textEdited, this, [this] { edVarNameChange(); });
    for (QLineEdit* e : {edVarLabel, edCheckExpression, edCheckFailedMess, edWarnExpression, edWarnMess,
                         edKandeSelgitus, edDefProjekt, edDefVal})
        connectGuarded(e, &QLineEdit::textEdited, this, marks);
    // idClicked comes from the user's click only; checking a button from code sends other signals
    // of the group but not this one.
    for (QButtonGroup* g :
         {rgDataType, rgLookupSource, rgPartNimiKasutus, rgProjektiKasutus, rgValKasutus, rgViiteOtsing})
        connectGuarded(g, &QButtonGroup::idClicked, this, marks);
    for (QCheckBox* c : {cbRequired, cbLookupForced, cbHidden})
        connectGuarded(c, &QCheckBox::clicked, this, marks);
    // headerCombos returns a list by value, so adding lbBaseDate here does not put it among the
    // header choosers elsewhere.
    QList<QComboBox*> combos = headerCombos();
    combos << lbBaseDate;
    for (QComboBox* c : combos) {
        // Two signals are needed: activated reports an entry picked from the list, textEdited
        // reports typing. Neither is sent by setCurrentIndex or setEditText, so loading a
        // description into the combos marks nothing.
        connectGuarded(c, &QComboBox::activated, this, marks);
        connectGuarded(c->lineEdit(), &QLineEdit::textEdited, this, marks);
        // In an editable combo the keys arrive at the inner line edit, so the filter is put on
        // both objects and eventFilter works out which combo is meant.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    // Rows.
    connectGuarded(lbRowNames, &QListWidget::itemPressed, this,
                   [this](QListWidgetItem* item) { rowClicked(lbRowNames->row(item)); });
    connectGuarded(btAddRow, &QPushButton::clicked, this, [this] { AddRow(-1); });
    connectGuarded(btDelRow, &QPushButton::clicked, this, [this] { btDelRowClick(); });
    connectGuarded(btRowUp, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connectGuarded(btRowDown, &QPushButton::clicked, this, [this] { moveRow(1); });
    connectGuarded(btKopeeri, &QPushButton::clicked, this, [this] { btKopeeriClick(); });
    connectGuarded(btAseta, &QPushButton::clicked, this, [this] { PasteRow(); });
    connectGuarded(btLisaKoopia, &QPushButton::clicked, this, [this] { btLisaKoopiaClick(); });
    connectGuarded(btKoopiaLoppu, &QPushButton::clicked, this, [this] { btKoopiaLoppuClick(); });
    // Covers the row fields of both inner tabs, as each was entered in m_rowEdits when it was
    // made.
    for (const RowEdit& r : m_rowEdits)
        connectGuarded(r.edit, &QLineEdit::textEdited, this, marks);
    // The expression dialogs.
    const auto edit = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // Ties a caption to the edit whose expression it opens. Connecting clicked is also what makes
    // the label react at all, since TContLinkLabel checks for a receiver. The lambda keeps copies
    // of the pointers and the flag, so it does not depend on this function's locals after it
    // returns.
    const auto opens = [this](TContLinkLabel* label, QLineEdit* target, bool condition) {
        connectGuarded(label, &TContLinkLabel::clicked, this,
                       [this, label, target, condition] { editExpression(label, target, condition); });
    };
    // The four row edits have no members of their own, so they are found by object name; the name
    // must match the one given to rowEdit exactly, or the lookup gives null. The flag is true for
    // these and false for the default value below.
    opens(lblMoodustaKui, edit("edUseCond"), true);
    opens(lblKordaKuni, edit("edRepeatCond"), true);
    opens(lblDSumma, edit("edDsumma"), true);
    opens(lblKSumma, edit("edKsumma"), true);
    opens(lblDefaultValue, edDefaultValue, false);
}

bool TfmContDesc::eventFilter(QObject* watched, QEvent* event) {
    // Delete in a variable chooser empties it: no variable chosen.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Either the combo itself or its line edit may be the watched object. In the second case
        // the first cast gives null and the parent is tried instead.
        QComboBox* combo = qobject_cast<QComboBox*>(watched);
        if (!combo && watched->parent())
            combo = qobject_cast<QComboBox*>(watched->parent());
        // Applies only while an entry is selected. With the index at -1 the key goes on to the
        // line edit and deletes a character as usual, so free text can still be edited.
        if (combo && combo->currentIndex() >= 0) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            // Clearing the combo from code sends neither activated nor textEdited, so the change
            // has to be marked by hand.
            markChanged();
            // Returning true ends the key press here; otherwise the line edit would handle Delete
            // as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmContDesc::changeEvent(QEvent* event) {
    // The event comes both when the window gains and when it loses activation; only the gain
    // refreshes the copy buttons, so their state is up to date when the user returns to this
    // window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateCopyButtons();
    QWidget::changeEvent(event);
}

} // namespace zq::registers
