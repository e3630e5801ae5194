// The report description editor's window: its three panels, showing and
// storing the head, groups and sums, the sum commands and the variable
// popup of the formula edit. Loading, saving and closing are in
// fmlarudescbaas_store.cpp.

#include "warehouse/reports_ui/fmlarudescbaas.h"

#include "core/db/ui/edit_helpers.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/reports/windowsuffixes.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace zq::reports {

using zq::ui::connectGuarded;

namespace {

// Hands the widget back with its own type, so creating, naming and assigning to a typed member fit
// in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A caption bar: the text in the caption text colour on the active caption
// colour.
QLabel* captionBar(const QString& text, QWidget* parent) {
    // The colours are copied out of the palette when the bar is made. Both roles read the Active
    // group, so the bar looks the same whether or not the window has focus.
    auto* bar = new QLabel(text, parent);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
    bar->setPalette(p);
    return bar;
}

// Takes two grid cells, the label at column and the edit at column + 1. Pairs that share a row
// therefore start at columns 0 and 2, as edTitle and edAruNimi do, and a second pair started at
// column 1 would land on the first one's edit.
QLineEdit* labelledEdit(QGridLayout* grid, int row, int column, const QString& label, const char* name,
                        QWidget* parent) {
    grid->addWidget(new QLabel(label, parent), row, column);
    auto* edit = named(new QLineEdit(parent), name);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

QPushButton* smallButton(const QString& text, const char* name, const QString& hint, QWidget* parent,
                         QHBoxLayout* row) {
    auto* b = named(new QPushButton(text, parent), name);
    b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

// Selects without sending currentRowChanged, so the list's click handler does not run and the
// caller has to set CurGroupIndex or CurSumIndex and show the item itself. A row outside the list
// clears the selection: with 3 items, row 2 is selected, while 3 and -1 both give no current row.
void selectRow(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    list->setCurrentRow(row >= 0 && row < list->count() ? row : -1);
}

} // namespace

// The derived editor does not exist yet while this runs, so virtual calls from here end in this
// class's versions and the pure ones (core, GetGroup, GetSum) must not be reached. The steps below
// only make widgets and a caption and leave the description alone.
TfmLaruDescBaas::TfmLaruDescBaas(TLaruDescServices& services, QWidget* owner)
    : QWidget(owner)
    , m_services(services)
    , Keeper(QStringLiteral("laf"), QStringLiteral("Aruandekirjelduse failid (*.laf);;Kõik failid (*.*)")) {
    // Closing the window destroys it. It has to be created with new, and a plain pointer to it is
    // dangling after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(846, 553);
    buildControls();
    // Has to follow buildControls, since the caption reads edAruNimi.
    UpdateCaption();
}

TfmLaruDescBaas::~TfmLaruDescBaas() = default;

// --- controls ----------------------------------------------------------------

void TfmLaruDescBaas::buildControls() {
    // The order here is the order of the panels from top to bottom. The menu bar goes through
    // setMenuBar, so it stays outside the layout's items and margins; MainMenu1 must exist by
    // then, hence buildMenu first.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(2, 2, 2, 2);
    buildMenu();
    top->setMenuBar(MainMenu1);
    buildHead(top);
    buildGroupPanel(top);
    buildSumPanel(top);
}

void TfmLaruDescBaas::buildMenu() {
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    QMenu* dokument = MainMenu1->addMenu(QStringLiteral("&Dokument"));
    QAction* save = named(dokument->addAction(QStringLiteral("Salvesta")), "Salvesta1");
    QMenu* saveAs = dokument->addMenu(QStringLiteral("Salvesta nimega"));
    saveAs->menuAction()->setObjectName(QStringLiteral("Salvestanimega1"));
    QAction* company = named(saveAs->addAction(QStringLiteral("Firma  andmebaasi")), "Firmaamdmebaasi1");
    QAction* central =
        named(saveAs->addAction(QStringLiteral("Üldisesse andmebaasi")), "ldisesseandmebaasi1");
    QAction* file = named(saveAs->addAction(QStringLiteral("Faili")), "Faili1");
    connectGuarded(save, &QAction::triggered, this, [this] { Salvesta1Click(); });
    connectGuarded(company, &QAction::triggered, this, [this] { Firmaamdmebaasi1Click(); });
    connectGuarded(central, &QAction::triggered, this, [this] { ldisesseandmebaasi1Click(); });
    connectGuarded(file, &QAction::triggered, this, [this] { Faili1Click(); });
}

void TfmLaruDescBaas::buildHead(QVBoxLayout* top) {
    pnAruPais = named(new QWidget(this), "pnAruPais");
    auto* grid = new QGridLayout(pnAruPais);
    grid->setContentsMargins(0, 0, 0, 0);
    edTitle = labelledEdit(grid, 0, 0, QStringLiteral("Aruande tiitel:"), "edTitle", pnAruPais);
    edAruNimi = labelledEdit(grid, 0, 2, QStringLiteral("Aruande nimi:"), "edAruNimi", pnAruPais);
    grid->addWidget(new QLabel(QStringLiteral("Komment:"), pnAruPais), 1, 0);
    mDescription = named(new QPlainTextEdit(pnAruPais), "mDescription");
    mDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mDescription->setMaximumHeight(50);
    // Spans columns 1 to 3, so the comment field reaches from under the first edit to the right
    // edge of the second.
    grid->addWidget(mDescription, 1, 1, 1, 3);
    edDokTypes = labelledEdit(grid, 2, 0, QStringLiteral("Dokumenditüübid:"), "edDokTypes", pnAruPais);
    edsTehLiigid = labelledEdit(grid, 2, 2, QStringLiteral("Tehinguliigid:"), "edsTehLiigid", pnAruPais);
    top->addWidget(pnAruPais);
    // From here on a text change in the head reaches UpdateControls, which reads check boxes of
    // the group panel. buildGroupPanel makes those only later, so no text may be set on these
    // edits in between: the pointers are still null.
    for (QLineEdit* e : {edTitle, edAruNimi, edDokTypes, edsTehLiigid})
        watch(e);
    connectGuarded(mDescription, &QPlainTextEdit::textChanged, this, [this] { edTitleChange(); });
}

void TfmLaruDescBaas::buildGroupPanel(QVBoxLayout* top) {
    pnAruGrupid = named(new QWidget(this), "pnAruGrupid");
    auto* panel = new QVBoxLayout(pnAruGrupid);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(captionBar(QStringLiteral("   Aruande grupid"), pnAruGrupid));
    auto* splitter = new QSplitter(Qt::Horizontal, pnAruGrupid);
    panel->addWidget(splitter);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lbAruGrupid = named(new QListWidget(left), "lbAruGrupid");
    leftLayout->addWidget(lbAruGrupid);
    groupButtons = new QHBoxLayout;
    btGruppEtte = smallButton(QStringLiteral("▲"), "btGruppEtte", QStringLiteral("Grupp ettepoole"), left,
                              groupButtons);
    btGruppTaha = smallButton(QStringLiteral("▼"), "btGruppTaha", QStringLiteral("Grupp tahapoole"), left,
                              groupButtons);
    leftLayout->addLayout(groupButtons);

    auto* right = new QWidget(splitter);
    auto* grid = new QGridLayout(right);
    edGrupiNimi = labelledEdit(grid, 0, 0, QStringLiteral("Grupi tiitel:"), "edGrupiNimi", right);
    edGeoupName = labelledEdit(grid, 0, 2, QStringLiteral("Grupi nimi:"), "edGeoupName", right);
    gbYldTingimused = new QGroupBox(QStringLiteral("Üldtingimused"), right);
    yldTingimused = new QVBoxLayout(gbYldTingimused);
    auto* docs = new QGridLayout;
    edGruppDokTypes =
        labelledEdit(docs, 0, 0, QStringLiteral("Dokumenditüübid:"), "edGruppDokTypes", gbYldTingimused);
    cbDokNaguEelmisel =
        named(new QCheckBox(QStringLiteral("Nagu eelmisel"), gbYldTingimused), "cbDokNaguEelmisel");
    docs->addWidget(cbDokNaguEelmisel, 0, 2);
    edGruppTehLiigid =
        labelledEdit(docs, 1, 0, QStringLiteral("Tehinguliigid:"), "edGruppTehLiigid", gbYldTingimused);
    yldTingimused->addLayout(docs);
    grid->addWidget(gbYldTingimused, 1, 0, 1, 4);

    auto* codeBox = new QGroupBox(QStringLiteral("Grup. aluse kood"), right);
    auto* codeRow = new QHBoxLayout(codeBox);
    cbNaitaKood = named(new QCheckBox(QStringLiteral("Näita"), codeBox), "cbNaitaKood");
    codeRow->addWidget(cbNaitaKood);
    codeRow->addWidget(new QLabel(QStringLiteral("Tiitel:"), codeBox));
    edKoodTiitel = named(new QLineEdit(codeBox), "edKoodTiitel");
    codeRow->addWidget(edKoodTiitel);
    grid->addWidget(codeBox, 2, 0, 1, 2);
    auto* nameBox = new QGroupBox(QStringLiteral("Grup. aluse nimi"), right);
    auto* nameRow = new QHBoxLayout(nameBox);
    cbNaitaNimi = named(new QCheckBox(QStringLiteral("Näita"), nameBox), "cbNaitaNimi");
    nameRow->addWidget(cbNaitaNimi);
    nameRow->addWidget(new QLabel(QStringLiteral("Tiitel:"), nameBox));
    edNimeTiitel = named(new QLineEdit(nameBox), "edNimeTiitel");
    nameRow->addWidget(edNimeTiitel);
    grid->addWidget(nameBox, 2, 2, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Gr.alus:"), right), 3, 0);
    comGruppAlus = named(new QComboBox(right), "comGruppAlus");
    grid->addWidget(comGruppAlus, 3, 1);
    auto* showBox = new QGroupBox(QStringLiteral("Näita"), right);
    auto* showRow = new QHBoxLayout(showBox);
    // Radio buttons with the same parent exclude each other, so both must stay children of
    // showBox. Neither is checked at first; ShowGroup picks one from the group's ShowMode.
    rbNaitaKoik = named(new QRadioButton(QStringLiteral("Kõik"), showBox), "rbNaitaKoik");
    rbNaitaEsimesed = named(new QRadioButton(QStringLiteral("Esimesed:"), showBox), "rbNaitaEsimesed");
    edEsimesed = named(new QLineEdit(showBox), "edEsimesed");
    showRow->addWidget(rbNaitaKoik);
    showRow->addWidget(rbNaitaEsimesed);
    showRow->addWidget(edEsimesed);
    grid->addWidget(showBox, 3, 2, 1, 2);
    cbYksikTehingud =
        named(new QCheckBox(QStringLiteral("Tehingud eraldi, ei grupeeri"), right), "cbYksikTehingud");
    cbPeidaNullRead = named(new QCheckBox(QStringLiteral("Peida 0 read"), right), "cbPeidaNullRead");
    cbUueltLehelt = named(new QCheckBox(QStringLiteral("Uuelt lehelt"), right), "cbUueltLehelt");
    grid->addWidget(cbYksikTehingud, 4, 0, 1, 2);
    grid->addWidget(cbPeidaNullRead, 4, 2);
    grid->addWidget(cbUueltLehelt, 4, 3);
    edSorteeri = labelledEdit(grid, 5, 0, QStringLiteral("Sorteeri:"), "edSorteeri", right);
    edLisaVeerg1 = labelledEdit(grid, 6, 0, QStringLiteral("Lisaveerg1:"), "edLisaVeerg1", right);
    edLisaVeerg1Tiitel =
        labelledEdit(grid, 6, 2, QStringLiteral("Lisaveerg1 tiitel:"), "edLisaVeerg1Tiitel", right);
    edLisaVeerg2 = labelledEdit(grid, 7, 0, QStringLiteral("Lisaveerg2:"), "edLisaVeerg2", right);
    edLisaVeerg2Tiitel =
        labelledEdit(grid, 7, 2, QStringLiteral("Lisaveerg2 tiitel:"), "edLisaVeerg2Tiitel", right);
    splitter->setStretchFactor(1, 1);
    // The stretch of 3 here and of 2 for the sum panel share out the spare height; the head has
    // none and stays at its natural size. With 500 spare pixels and no size limit in the way, the
    // groups get 300 and the sums 200.
    top->addWidget(pnAruGrupid, 3);

    // The connections come after the last widget of the panel is made, because their handlers end
    // in UpdateControls, which touches widgets from all over the panel.
    for (QLineEdit* e :
         {edGrupiNimi, edGeoupName, edGruppDokTypes, edGruppTehLiigid, edKoodTiitel, edNimeTiitel, edSorteeri,
          edLisaVeerg1, edLisaVeerg1Tiitel, edLisaVeerg2, edLisaVeerg2Tiitel})
        watch(e);
    for (QCheckBox* b : {cbDokNaguEelmisel, cbNaitaKood, cbNaitaNimi, cbYksikTehingud, cbPeidaNullRead})
        watch(b);
    // Switching from one button to the other toggles both, so the handler runs twice for one
    // click. That does no harm, as it only sets Changed and recomputes the enabled states.
    for (QRadioButton* r : {rbNaitaKoik, rbNaitaEsimesed})
        connectGuarded(r, &QRadioButton::toggled, this, [this] { cbNaitaKoodClick(); });
    connectGuarded(comGruppAlus, &QComboBox::currentIndexChanged, this, [this] { comGruppAlusChange(); });
    connectGuarded(lbAruGrupid, &QListWidget::currentRowChanged, this, [this] { lbAruGrupidClick(); });
}

void TfmLaruDescBaas::buildSumPanel(QVBoxLayout* top) {
    pnAruSummad = named(new QWidget(this), "pnAruSummad");
    auto* panel = new QVBoxLayout(pnAruSummad);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(captionBar(QStringLiteral("   Aruande summad"), pnAruSummad));
    auto* splitter = new QSplitter(Qt::Horizontal, pnAruSummad);
    panel->addWidget(splitter);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    lbSummad = named(new QListWidget(left), "lbSummad");
    leftLayout->addWidget(lbSummad);
    auto* buttons = new QHBoxLayout;
    btSummaEtte =
        smallButton(QStringLiteral("▲"), "btSummaEtte", QStringLiteral("Summa ettepoole"), left, buttons);
    btSummaTaha =
        smallButton(QStringLiteral("▼"), "btSummaTaha", QStringLiteral("Summa tahapoole"), left, buttons);
    btNewSumma = smallButton(QStringLiteral("+"), "btNewSumma", QStringLiteral("Lisa summa"), left, buttons);
    btDelSumma =
        smallButton(QStringLiteral("−"), "btDelSumma", QStringLiteral("Kustuta summa"), left, buttons);
    leftLayout->addLayout(buttons);
    auto* right = new QWidget(splitter);
    auto* grid = new QGridLayout(right);
    edSumTitle = labelledEdit(grid, 0, 0, QStringLiteral("Tiitel:"), "edSumTitle", right);
    edSumFormula = labelledEdit(grid, 1, 0, QStringLiteral("Valem:"), "edSumFormula", right);
    cbHide0 = named(new QCheckBox(QStringLiteral("Peida 0,00"), right), "cbHide0");
    cbTotal = named(new QCheckBox(QStringLiteral("Näita kokku summa"), right), "cbTotal");
    grid->addWidget(cbHide0, 2, 1);
    grid->addWidget(cbTotal, 3, 1);
    splitter->setStretchFactor(1, 1);
    top->addWidget(pnAruSummad, 2);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // Replaces the edit's standard context menu by the variable popup. PopupMenu1 is still empty
    // here; buildVariablePopup fills it each time a group is shown. The signal gives the position
    // in the edit's coordinates, while popup wants screen coordinates.
    edSumFormula->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edSumFormula, &QLineEdit::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(edSumFormula->mapToGlobal(at)); });
    watch(edSumTitle);
    watch(edSumFormula);
    watch(cbHide0);
    watch(cbTotal);
    connectGuarded(lbSummad, &QListWidget::currentRowChanged, this, [this] { lbSummadClick(); });
    connectGuarded(btSummaEtte, &QPushButton::clicked, this, [this] { btSummaEtteClick(); });
    connectGuarded(btSummaTaha, &QPushButton::clicked, this, [this] { btSummaTahaClick(); });
    connectGuarded(btNewSumma, &QPushButton::clicked, this, [this] { btNewSummaClick(); });
    connectGuarded(btDelSumma, &QPushButton::clicked, this, [this] { btDelSummaClick(); });
}

void TfmLaruDescBaas::watch(QCheckBox* box) {
    connectGuarded(box, &QCheckBox::toggled, this, [this] { cbNaitaKoodClick(); });
}

void TfmLaruDescBaas::watch(QLineEdit* edit) {
    connectGuarded(edit, &QLineEdit::textChanged, this, [this] { edTitleChange(); });
}

// Runs for changes made by the program as well as by the user, since setText and setChecked send
// the same signals as typing and clicking. Code that only shows values must therefore go through
// keepingChanged, or the description would count as edited. UpdateControls also refreshes the
// caption, so the title bar follows the report name while it is typed.
void TfmLaruDescBaas::edTitleChange() {
    Changed = true;
    UpdateControls();
}

// --- showing and storing -------------------------------------------------------

void TfmLaruDescBaas::ShowSum(AruSumDef* sum) {
    keepingChanged([&] {
        edSumTitle->setText(sum ? sum->Title : QString());
        edSumFormula->setText(sum ? sum->Formula : QString());
        cbHide0->setChecked(sum && sum->HideZero);
        cbTotal->setChecked(sum && sum->Total);
        UpdateControls();
    });
}

// Null is ignored, so callers can pass on what GetSum gives for an index outside the group's sums.
// Changed is not set here, as the edit that made the difference already did that.
void TfmLaruDescBaas::StoreSum(AruSumDef* sum) {
    if (!sum)
        return;
    sum->Title = edSumTitle->text();
    sum->Formula = edSumFormula->text();
    sum->HideZero = cbHide0->isChecked();
    sum->Total = cbTotal->isChecked();
}

// Fills the controls only: CurGroupIndex and the sum list stay as they are here. The index is
// needed for the variable popup, which also offers the groups before this one.
void TfmLaruDescBaas::ShowGroup(AruGrupp* group, int index) {
    keepingChanged([&] {
        edGrupiNimi->setText(group->Title);
        edGeoupName->setText(group->Name);
        edGruppDokTypes->setText(group->DokTypes);
        edGruppTehLiigid->setText(group->TehLiigid);
        cbDokNaguEelmisel->setChecked(group->DocsAsPrevious);
        cbNaitaKood->setChecked(group->ShowCode);
        edKoodTiitel->setText(group->CodeTitle);
        cbNaitaNimi->setChecked(group->ShowName);
        edNimeTiitel->setText(group->NameTitle);
        QStringList captions;
        group->ListGroupKindCaptions(captions);
        // Refilling the combo box sends index changes of its own, first for the cleared list and
        // then for the first item added. Each runs edTitleChange, and keepingChanged around the
        // block undoes the mark. The captions must come in the order of the kind numbers, because
        // GroupKind is used directly as the index here and read back the same way in StoreGroup.
        comGruppAlus->clear();
        comGruppAlus->addItems(captions);
        comGruppAlus->setCurrentIndex(group->GroupKind);
        if (group->ShowMode == 1)
            rbNaitaKoik->setChecked(true);
        else if (group->ShowMode == 2)
            rbNaitaEsimesed->setChecked(true);
        edEsimesed->setText(QString::number(group->FirstCount));
        cbYksikTehingud->setChecked(group->SingleTransactions);
        cbPeidaNullRead->setChecked(group->HideZeroRows);
        cbUueltLehelt->setChecked(group->NewPage);
        edSorteeri->setText(group->SortBy);
        edLisaVeerg1->setText(group->ExtraField1);
        edLisaVeerg1Tiitel->setText(group->ExtraTitle1);
        edLisaVeerg2->setText(group->ExtraField2);
        edLisaVeerg2Tiitel->setText(group->ExtraTitle2);
        buildVariablePopup(index);
    });
}

// The group passed in must be the one at CurGroupIndex, since the sum and the list text at the end
// are found through CurGroupIndex and CurSumIndex and not through the argument.
void TfmLaruDescBaas::StoreGroup(AruGrupp* group) {
    group->Title = edGrupiNimi->text();
    group->Name = edGeoupName->text();
    group->DokTypes = edGruppDokTypes->text();
    group->TehLiigid = edGruppTehLiigid->text();
    group->DocsAsPrevious = cbDokNaguEelmisel->isChecked();
    group->ShowCode = cbNaitaKood->isChecked();
    group->CodeTitle = edKoodTiitel->text();
    group->ShowName = cbNaitaNimi->isChecked();
    group->NameTitle = edNimeTiitel->text();
    group->GroupKind = comGruppAlus->currentIndex();
    // With neither button checked the group keeps the ShowMode it had.
    if (rbNaitaKoik->isChecked())
        group->ShowMode = 1;
    else if (rbNaitaEsimesed->isChecked())
        group->ShowMode = 2;
    group->SingleTransactions = cbYksikTehingud->isChecked();
    group->HideZeroRows = cbPeidaNullRead->isChecked();
    group->NewPage = cbUueltLehelt->isChecked();
    group->SortBy = edSorteeri->text();
    group->ExtraField1 = edLisaVeerg1->text();
    group->ExtraTitle1 = edLisaVeerg1Tiitel->text();
    group->ExtraField2 = edLisaVeerg2->text();
    group->ExtraTitle2 = edLisaVeerg2Tiitel->text();
    // Last of the fields: a count that is no whole number stops here, the
    // fields above keep their new values.
    group->FirstCount = zq::util::TextToInt(edEsimesed->text());
    // Comes after the count conversion, so when that raises, the current sum and the name in the
    // list are not updated either.
    if (CurSumIndex != -1)
        StoreSum(GetSum(CurSumIndex));
    // item gives null for an index outside the list, -1 included. Changing the text of an item
    // does not move the current row, so this does not lead back into lbAruGrupidClick.
    if (QListWidgetItem* item = lbAruGrupid->item(CurGroupIndex))
        item->setText(group->Name);
}

// Derives the enabled states from the check boxes alone, so it can run at any time and any number
// of times. A disabled edit keeps its text, and StoreGroup still stores it: checking
// cbDokNaguEelmisel and unchecking it again brings the same document types back.
void TfmLaruDescBaas::UpdateControls() {
    const bool own = !cbDokNaguEelmisel->isChecked();
    edGruppDokTypes->setEnabled(own);
    edGruppTehLiigid->setEnabled(own);
    edKoodTiitel->setEnabled(cbNaitaKood->isChecked());
    edNimeTiitel->setEnabled(cbNaitaNimi->isChecked());
    edEsimesed->setEnabled(rbNaitaEsimesed->isChecked());
    UpdateCaption();
}

// Joins the parts that are present with " : ". Company code "F1", row 12 and name "Laoseis" give
// "F1 : 12 : Laoseis"; with no company code, DbId -1 and file "a.laf" it is "Laoseis : a.laf". The
// name comes from the edit and not from the description, so unsaved typing shows too. "Aruanne"
// stands in only when nothing but blanks is left.
void TfmLaruDescBaas::UpdateCaption() {
    QString caption;
    if (!Keeper.FirKood.isEmpty())
        caption += Keeper.FirKood + QStringLiteral(" : ");
    if (Keeper.DbId > 0)
        caption += QString::number(Keeper.DbId) + QStringLiteral(" : ");
    caption += edAruNimi->text();
    if (Keeper.DbId == -1 && !Keeper.FileName.trimmed().isEmpty())
        caption += QStringLiteral(" : ") + Keeper.FileName;
    if (caption.trimmed().isEmpty())
        caption = QStringLiteral("Aruanne");
    setWindowTitle(caption);
}

// A kind editor has to override this. GetValikuAruTyyp falls back on it, so without an override
// that call raises as well.
int TfmLaruDescBaas::GetAruTyyp() {
    throw zq::util::EZQError(QStringLiteral("TfmLaruDescBaas::GetAruTyyp"));
}

// Setting these texts fires edTitleChange and so sets Changed. There is no keepingChanged in here:
// the caller has to wrap the call or clear the mark afterwards.
void TfmLaruDescBaas::showReportHead(AruanneCore& aru) {
    mDescription->setPlainText(aru.Description);
    edTitle->setText(aru.Head().Title);
    edAruNimi->setText(aru.Head().Name);
    edDokTypes->setText(aru.Head().DokTypes);
    edsTehLiigid->setText(aru.Head().TehLiigid);
}

void TfmLaruDescBaas::storeReportHead(AruanneCore& aru) {
    aru.Description = mDescription->toPlainText();
    aru.Head().Title = edTitle->text();
    aru.Head().Name = edAruNimi->text();
    aru.Head().DokTypes = edDokTypes->text();
    aru.Head().TehLiigid = edsTehLiigid->text();
}

// Signals stay blocked for the whole refill. Otherwise selecting a row would run lbAruGrupidClick,
// which stores the controls into whatever group CurGroupIndex points at by then. CurGroupIndex is
// not set here. Without a description the list ends up empty. The second blocker inside selectRow
// is harmless, as it restores the blocked state it found.
void TfmLaruDescBaas::fillGroupList(int selected) {
    const QSignalBlocker block(lbAruGrupid);
    lbAruGrupid->clear();
    if (AruanneCore* aru = core())
        for (int i = 0; i < aru->GroupCount(); ++i)
            lbAruGrupid->addItem(aru->GroupAt(i)->Name);
    selectRow(lbAruGrupid, selected);
}

// List rows correspond to positions in the group's Sums; btDelSummaClick relies on that when it
// deletes by row. Without a current group the list is emptied. The signals are blocked so that
// lbSummadClick does not store the edits under an index that a move or a deletion has just
// shifted.
void TfmLaruDescBaas::fillSumList(int selected) {
    QStringList names;
    if (CurGroupIndex >= 0)
        GetGroup(CurGroupIndex)->ListSumNames(names, true);
    const QSignalBlocker block(lbSummad);
    lbSummad->clear();
    lbSummad->addItems(names);
    selectRow(lbSummad, selected);
}

// The group must already be the current one: the names come from the argument, but GetSum(0) looks
// in the group at CurGroupIndex.
void TfmLaruDescBaas::showGroupSums(AruGrupp& group) {
    QStringList names;
    group.ListSumNames(names, true);
    {
        const QSignalBlocker block(lbSummad);
        lbSummad->clear();
        lbSummad->addItems(names);
        selectRow(lbSummad, 0);
    }
    // Index 0 is set even for a group without sums. GetSum(0) then gives null, so ShowSum blanks
    // the edits and later stores do nothing.
    CurSumIndex = 0;
    ShowSum(GetSum(0));
}

// --- choosing ----------------------------------------------------------------

void TfmLaruDescBaas::lbAruGrupidClick() {
    const int row = lbAruGrupid->currentRow();
    if (row < 0)
        return;
    // The store has to come before CurGroupIndex moves, because StoreGroup finds the current sum
    // through it and would otherwise write the old group's sum into the new group. If the store
    // raises on a bad count, CurGroupIndex still names the group whose values are in the controls.
    if (CurGroupIndex != -1)
        StoreGroup(GetGroup(CurGroupIndex));
    // Set before ShowGroup, so that whatever the show looks up through GetSum already comes from
    // the new group.
    CurGroupIndex = row;
    ShowGroup(GetGroup(row), row);
}

// The edits still belong to the sum at CurSumIndex, so they are stored there before the new row is
// shown. If the list has lost its selection, the row is -1, GetSum gives null and the edits are
// blanked.
void TfmLaruDescBaas::lbSummadClick() {
    if (CurSumIndex != -1)
        StoreSum(GetSum(CurSumIndex));
    const int row = lbSummad->currentRow();
    ShowSum(GetSum(row));
    CurSumIndex = row;
}

// --- sum commands ----------------------------------------------------------------

void TfmLaruDescBaas::moveSum(int by) {
    AruGrupp* group = GetGroup(CurGroupIndex);
    const int row = lbSummad->currentRow();
    if (by < 0 ? row < 1 : (row < 0 || row >= lbSummad->count() - 1))
        return;
    // Stored before the move, while CurSumIndex still points at the sum in the edits. The move
    // gives its new index, and as the edits go on showing the same sum, refilling the list is
    // enough and no ShowSum is needed.
    StoreSum(GetSum(CurSumIndex));
    CurSumIndex = by < 0 ? group->Sums.MoveUp(CurSumIndex) : group->Sums.MoveDown(CurSumIndex);
    Changed = true;
    fillSumList(CurSumIndex);
    UpdateControls();
}

void TfmLaruDescBaas::btSummaEtteClick() {
    moveSum(-1);
}

void TfmLaruDescBaas::btSummaTahaClick() {
    moveSum(1);
}

void TfmLaruDescBaas::btNewSummaClick() {
    AruGrupp* group = GetGroup(CurGroupIndex);
    // The sum shown so far keeps its edits: the new sum is no reason to drop
    // them.
    if (CurSumIndex != -1)
        StoreSum(GetSum(CurSumIndex));
    // One above the highest index in use, but at least 0: a highest index of 4 gives 5, and -1
    // gives 0. This number belongs to the sum itself; the row returned by Add is its place in the
    // list.
    const int index = std::max(0, group->GetMaxSumIndex() + 1);
    const int row = group->Sums.Add(new AruSumDef(index));
    // The edits were stored above, so -1 tells lbSummadClick to skip its own store and only show
    // the new sum. The call is explicit because fillSumList selects the row without a signal.
    CurSumIndex = -1;
    Changed = true;
    fillSumList(row);
    lbSummadClick();
    UpdateControls();
}

void TfmLaruDescBaas::btDelSummaClick() {
    const int row = lbSummad->currentRow();
    if (row < 0)
        return;
    AruGrupp* group = GetGroup(CurGroupIndex);
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.text = QStringLiteral("Kustutame summa '") + lbSummad->item(row)->text() + QStringLiteral("'?");
    q.caption = windowTitle();
    q.defaultAnswer = zq::util::DialogAnswer::Ok;
    if (zq::util::getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return;
    // Must be reset before lbSummadClick runs below. The edits still hold the deleted sum, and
    // with the old index they would be stored over the sum that moved up into its place.
    CurSumIndex = -1;
    group->Sums.Delete(row);
    Changed = true;
    // Count is taken after the deletion. Of 3 sums, deleting row 1 selects row 1 again, now the
    // former third; deleting row 2 selects row 1. Deleting the only sum gives -1, so nothing is
    // selected and the edits are blanked.
    const int next = row < group->Sums.Count() ? row : row - 1;
    fillSumList(next);
    if (lbSummad->currentRow() >= 0)
        lbSummadClick();
    else
        ShowSum(nullptr);
    UpdateControls();
}

// --- the variable popup ----------------------------------------------------------

void TfmLaruDescBaas::buildVariablePopup(int index) {
    PopupMenu1->clear();
    for (int i = index; i >= 0; --i) {
        const AruGrupp& group = *GetGroup(i);
        if (i == index) {
            addVariables(PopupMenu1, group, QString());
            PopupMenu1->addSeparator();
        } else {
            QMenu* sub = PopupMenu1->addMenu(group.Name);
            // A variable of another group is written with that group's name in front: with a group
            // named "Ladu", its variables begin with "Ladu:". The shown group's own variables have
            // no prefix.
            addVariables(sub, group, group.Name + QLatin1Char(':'));
        }
    }
}

// A group of single transactions offers its field names directly. For other groups each field
// becomes a submenu with one entry per window suffix. The submenu's title is the bare field name,
// while the entries carry the prefix, because their caption is the text that goes into the
// formula.
void TfmLaruDescBaas::addVariables(QMenu* menu, const AruGrupp& group, const QString& prefix) {
    QStringList names;
    group.GetFieldNames(names);
    const auto addItem = [this](QMenu* m, const QString& caption) {
        QAction* a = m->addAction(caption);
        // The caption is captured by value, since the action can be triggered long after the
        // strings built in the loops are gone.
        connectGuarded(a, &QAction::triggered, this, [this, caption] { Yx1Click(caption); });
    };
    for (const QString& name : names) {
        if (group.SingleTransactions) {
            addItem(menu, prefix + name);
            continue;
        }
        QMenu* sub = menu->addMenu(name);
        for (const WindowSuffix& w : WindowSuffixes)
            addItem(sub, prefix + windowVariableName(name, w));
    }
}

void TfmLaruDescBaas::Yx1Click(const QString& caption) {
    zq::db::InsertPickedValue(edSumFormula, caption, false);
}

} // namespace zq::reports
