/*
 * Ties a fixed-asset act to the document window that shows and edits it. The constructor only
 * builds widgets; Avada then opens or creates the act, fills a new one from the opening request,
 * reads the comparison values into m_kehtivad and shows everything. User input goes from a widget
 * into the act's head through headEdited, the check box and combo handlers or a look-up, which all
 * ask editable() first, and the show methods carry the act back to the widgets. TdmPvAktDok adapts
 * the act to the base window's open, save and delete calls. showHead reads m_kehtivad, so that has
 * to be loaded before it runs.
 */
#include "assets/act_ui/fmpvaktbaas.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/data/dmpvaktymberh.h"
#include "assets/data/pvaktkanne.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zq::assets {

using zq::ui::TLDokState;
using zq::util::_;

// --- the window's hold on its act ---------------------------------------------------

TdmPvAktDok::TdmPvAktDok(std::unique_ptr<TdmPvAkt> akt, int pvId)
    : m_akt(std::move(akt))
    , m_pvId(pvId) {}

TdmPvAktDok::~TdmPvAktDok() = default;

// The cast goes through int, so the act's own state enum and TLDokState must keep the same numeric
// values in the same order.
TLDokState TdmPvAktDok::GetState() {
    return TLDokState(int(m_akt->GetState()));
}

// A new act takes its kind from AktiLiik, an existing one is found by AktId, so the caller sets
// both fields first. Afterwards AktiLiik is read back from the head, because a stored act may be
// of another kind than the caller supposed.
bool TdmPvAktDok::Open(bool isNew) {
    if (isNew)
        m_akt->New(AktiLiik, m_pvId);
    else
        m_akt->Open(AktId);
    AktiLiik = m_akt->head().liik;
    return true;
}

// Reports true as soon as the act's own call returns, as Cancel and DeleteRestore do; of the
// editing calls here Save is the one that can answer false.
bool TdmPvAktDok::StartEdit() {
    m_akt->Edit();
    return true;
}

bool TdmPvAktDok::Save() {
    // A refused save leaves the act as typed, for the window to correct.
    if (const QString refusal = m_akt->SaveRefusal(); !refusal.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, refusal, _("Viga"));
        return false;
    }
    // A new act gets its id here: until this line AktId still holds what the opening request
    // carried, -1 by default.
    AktId = m_akt->Save();
    return true;
}

bool TdmPvAktDok::Cancel() {
    m_akt->Cancel();
    return true;
}

bool TdmPvAktDok::DeleteRestore(bool restore) {
    if (restore)
        m_akt->Restore();
    else
        m_akt->Delete();
    return true;
}

// --- the window -----------------------------------------------------------------------

namespace {

// These columns stay closed even while editing unless m_resourceEditable is set and the kind also
// names them in resourceEdit; applyReadOnly checks both.
const QStringList kResursiValjad = {QStringLiteral("KOGURESURSS"), QStringLiteral("AMORT_RESURSIS"),
                                    QStringLiteral("JAAKVAARTUS_RESURSIS")};

// Read only on every act.
const QSet<QString> kAlatiLoetav = {QStringLiteral("PV_AKT_HEAD_ID"), QStringLiteral("PV_AKTI_LIIK_NIMI"),
                                    QStringLiteral("PV_ID"),          QStringLiteral("PVAL_KOOD"),
                                    QStringLiteral("TEH_LIIK_NIMI"),  QStringLiteral("PV_KOMP_ID")};

// Shared by dateText and dateFromText, so that a date the window shows can be read back from the
// same text.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The simple pick list of components.
std::optional<int> pickComponent(QWidget* owner, const std::vector<TPvValikuKomponent>& komponendid) {
    // The dialog lives on the stack and owns its widgets as children, so every way out of the
    // function frees them.
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlgKomponendiValik"));
    dlg.setWindowTitle(_("Põhivarakomponendi valik"));
    auto* box = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lbKomponendid"));
    // Items go in unsorted and in the vector's order, which is what makes the list's row usable as
    // an index into komponendid. Sorting the list would return the wrong component.
    for (const TPvValikuKomponent& k : komponendid)
        list->addItem(k.pvkNimi);
    // Preselecting the first entry lets OK give a choice at once. With no components the current
    // row stays -1 and even OK ends as no choice.
    if (list->count() > 0)
        list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    box->addWidget(list);
    box->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

// The head's scroll box asks for the whole head: the window's layout gives it
// that room when the window has it, and the box scrolls only in a window too
// short for the head and the rows together.
class TPeaKast : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The plain QScrollArea hint is capped at a modest size, which would make the head scroll
    // although the window has room. The frame is counted on both sides: content of 600 by 300 with
    // a frame of 1 asks for 602 by 302.
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const int frame = 2 * frameWidth();
        return {content.width() + frame, content.height() + frame};
    }
};

} // namespace

// Gives the window classes access to the file-local pick list, with this window as the dialog's
// owner. The result is an index into the vector passed in, not a component id.
std::optional<int> TfmPvAktBaas::valiKomponent(const std::vector<TPvValikuKomponent>& komponendid) {
    return pickComponent(this, komponendid);
}

// An invalid date becomes empty text, so a head without a date shows a blank field.
QString TfmPvAktBaas::dateText(const QDate& d) {
    return d.isValid() ? d.toString(kDateFormat) : QString();
}

// Text that does not fit the format whole gives an invalid date: "05.03.2024" is read as 5 March
// 2024, while "05.03." or an empty field leaves no date.
QDate TfmPvAktBaas::dateFromText(const QString& text) {
    return QDate::fromString(text, kDateFormat);
}

// Builds the widgets but opens no act: valjad() is pure virtual and a kind's overrides cannot be
// reached while the base part is being constructed. That is why opening waits for Avada. The
// building order matters too, since buildAttachments adds its tab to pcRead, which has to exist by
// then.
TfmPvAktBaas::TfmPvAktBaas(const TPvAktiAknaAlus& alus, const TPvAktiAvamine& avamine, QWidget* owner)
    : TfmMDIBaasL(alus.services, owner, avamine.isNew)
    , m_alus(alus)
    , m_avamine(avamine) {
    setObjectName(QStringLiteral("fmPvAktBaas"));
    m_alus.pohiVarad.LoeMooduliAlgus();
    buildHead();
    buildRows();
    buildAttachments();
    buildFooter();
    // Relies on the base window having set a QVBoxLayout as its top layout; the cast does not
    // check it.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // The head scrolls within the window, so that a window no taller than
    // the work area still shows the rows' grid with its buttons below it.
    auto* headScroll = new TPeaKast(this);
    headScroll->setObjectName(QStringLiteral("sbHead"));
    headScroll->setWidgetResizable(true);
    headScroll->setFrameShape(QFrame::NoFrame);
    headScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headScroll->setWidget(panHead);
    // The head takes the room it needs, the rows the rest: the base's
    // spacer above its buttons would share that rest, an empty band.
    for (int i = box->count() - 1; i >= 0; --i) {
        // Counting down keeps the indexes still to be visited valid when an item is removed.
        // takeAt only detaches the item, so it has to be deleted here.
        if (box->itemAt(i)->spacerItem())
            delete box->takeAt(i);
    }
    box->setSpacing(2);
    // The three parts go in at positions 0 to 2, which pushes whatever the base placed there below
    // them. Only the tabs get a stretch factor, so extra height goes to the rows.
    box->insertWidget(0, headScroll, 0);
    box->insertWidget(1, pcRead, 1);
    box->insertWidget(2, panJalus);
    // The menu entry and the head's button run the same handler, and UpdateButtons enables and
    // disables them together.
    mnuKonteeri = Dokument1->addAction(_("Konteeri"));
    mnuKonteeri->setObjectName(QStringLiteral("mnuKonteeri"));
    zq::ui::connectGuarded(mnuKonteeri, &QAction::triggered, this, &TfmPvAktBaas::btKonteeriClick);
    setAcceptDrops(true);
}

// Defined here and not in the header because m_kanne is a unique_ptr to a class the header only
// declares; deleting it needs the full type.
TfmPvAktBaas::~TfmPvAktBaas() = default;

// Call once after construction. The steps depend on each other: the act must exist before its head
// is filled, the head must have its asset before m_kehtivad is read, and the show methods come
// after both.
void TfmPvAktBaas::Avada() {
    OpenDocument();
    TdmPvAkt& a = akt();
    // Only values the request really carries are copied, so an empty code or invalid date leaves
    // whatever the new act already had.
    if (m_avamine.isNew) {
        TPvAktHead& h = a.head();
        h.liik = m_avamine.liik;
        if (!m_avamine.tehLiikKood.isEmpty())
            h.tehLiikKood = m_avamine.tehLiikKood;
        if (!m_avamine.pvkKood.isEmpty())
            h.pvkKood = m_avamine.pvkKood;
        if (m_avamine.kuup.isValid())
            h.dokKuup = m_avamine.kuup;
        // With a source card the head is filled from the asset's data. Without one, an act of kind
        // Arvele is marked as covering the whole asset, and other kinds keep the head as it is.
        if (m_avamine.kaart)
            LoePohivaraAndmed(m_alus.pohiVarad, h);
        else if (m_avamine.liik == PvAktiLiik::Arvele)
            h.koguPohivara = true;
    }
    // Must precede showHead, which compares the head with these values for the change marks, the
    // resource cost box and the opening of the resource fields.
    m_kehtivad = PvKehtivad(m_alus.pohiVarad, a.head().pvId, a.AktId());
    showHead();
    showRows();
    showAttachments();
    if (m_avamine.isNew && !m_avamine.kaart && m_avamine.liik == PvAktiLiik::Arvele)
        pcRead->setCurrentIndex(1);
    // Comes last because the card button depends on the head's asset id and the row card's
    // read-only state on there being a current row.
    UpdateButtons();
}

// Needs FDataModule to be set; methods that may run earlier, such as UpdateButtons and
// UpdateCaption, test it first. The cast holds because CreateDataModule fills it with a
// TdmPvAktDok.
TdmPvAkt& TfmPvAktBaas::akt() const {
    return static_cast<TdmPvAktDok*>(FDataModule.get())->akt();
}

// --- layout ---------------------------------------------------------------------------

QLineEdit* TfmPvAktBaas::addHeadEdit(const QString& column, const QString& caption) {
    // Read once before anything is added, so that label and edit land in the same new row. The
    // grid's columns are: 0 label, 1 edit, 2 look-up button, 3 change mark.
    const int row = m_headGrid->rowCount();
    auto* label = new QLabel(caption, panHead);
    auto* edit = new QLineEdit(panHead);
    edit->setObjectName(QStringLiteral("ed") + column);
    label->setBuddy(edit);
    m_headGrid->addWidget(label, row, 0);
    m_headGrid->addWidget(edit, row, 1);
    m_headEdits.insert(column, edit);
    // textEdited fires for the user's typing and not for setText, so showing the act does not
    // write its values back into it.
    connect(edit, &QLineEdit::textEdited, this,
            [this, column](const QString& text) { zq::ui::runGuarded([&] { headEdited(column, text); }); });
    return edit;
}

// The handler listens to clicked, which setChecked does not emit, so showHead can set the box
// freely. Only the two columns named in the handler reach the head; a box for another column needs
// its own branch here.
QCheckBox* TfmPvAktBaas::addHeadCheck(const QString& column, const QString& caption) {
    auto* box = new QCheckBox(caption, panHead);
    box->setObjectName(QStringLiteral("cb") + column);
    m_headGrid->addWidget(box, m_headGrid->rowCount(), 1);
    m_headChecks.insert(column, box);
    connect(box, &QCheckBox::clicked, this, [this, column](bool on) {
        zq::ui::runGuarded([&] {
            if (m_showing || !editable())
                return;
            TPvAktHead& h = akt().head();
            if (column == u"VALINE_VARA")
                h.valineVara = on;
            else if (column == u"PV_ARVELE_MAHA")
                h.koguPohivara = on;
        });
    });
    return box;
}

// Both grids get the same stretch and so share the width equally, and within each the edit column
// takes the spare room. The layout passed in becomes the owner of both.
std::pair<QGridLayout*, QGridLayout*> TfmPvAktBaas::fieldColumns(QHBoxLayout& columns) {
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    for (QGridLayout* g : {left, right}) {
        g->setVerticalSpacing(2);
        g->setColumnStretch(1, 1);
        columns.addLayout(g, 1);
    }
    return {left, right};
}

void TfmPvAktBaas::buildHead() {
    panHead = new QWidget(this);
    panHead->setObjectName(QStringLiteral("panHead"));
    // The fields stand in two columns, so that the head leaves the window's
    // lower part to the rows; the kinds' own fields join the second one.
    auto* columns = new QHBoxLayout(panHead);
    columns->setContentsMargins(4, 4, 4, 2);
    const auto [left, right] = fieldColumns(*columns);
    // addHeadEdit and addHeadCheck add to whichever grid m_headGrid points at. It is switched to
    // the right one halfway and left there, so fields added later by a kind join the right column.
    m_headGrid = left;
    addHeadEdit(QStringLiteral("PV_AKT_HEAD_ID"), _("ID"));
    addHeadEdit(QStringLiteral("DOK_KUUP"), _("Kuupäev"));
    addHeadEdit(QStringLiteral("PV_AKTI_LIIK_NIMI"), _("Akti liik"));
    addHeadEdit(QStringLiteral("PV_ID"), _("PvID"));
    addHeadEdit(QStringLiteral("PV_NIMI"), _("Põhivara nimi"));
    addHeadEdit(QStringLiteral("PV_NIMI_2"), _("Põhivara nimi teises keeles"));
    addHeadEdit(QStringLiteral("PV_KIRJELDUS"), _("Põhivara kirjeldus"));
    addHeadEdit(QStringLiteral("SELGITUS"), _("Akti selgitus"));
    addHeadEdit(QStringLiteral("TEH_LIIK_NIMI"), _("Tehinguliik"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("TEH_LIIK_NIMI"));
    addHeadEdit(QStringLiteral("AP_KOOD"), _("Amordipõhimõte"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("AP_KOOD"));
    // The change mark stands 2 pixels right of the label.
    auto* apMark = new QLabel(panHead);
    apMark->setObjectName(QStringLiteral("lbM_AP_KOOD"));
    apMark->setContentsMargins(2, 0, 0, 0);
    // The mark goes to the last row, so it has to be added before the next head field opens a new
    // one.
    m_headGrid->addWidget(apMark, m_headGrid->rowCount() - 1, 3);
    m_marks.insert(QStringLiteral("AP_KOOD"), apMark);
    m_headGrid = right;
    addHeadEdit(QStringLiteral("PVAL_KOOD"), _("Valuuta"));
    // The asset's project and contract (named apart from the rows' own).
    addHeadEdit(QStringLiteral("PV_PROJEKT_ID"), _("Projekt"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("PV_PROJEKT_ID"));
    addHeadEdit(QStringLiteral("PV_LEPING_ID"), _("Leping"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("PV_LEPING_ID"));
    addHeadEdit(QStringLiteral("PV_GR_KOOD"), _("Põhivara grupp"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("PV_GR_KOOD"));
    addHeadEdit(QStringLiteral("RESURSI_YHIK"), _("Ressursiühik"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("RESURSI_YHIK"));
    auto* ryMark = new QLabel(panHead);
    ryMark->setObjectName(QStringLiteral("lbM_RESURSI_YHIK"));
    m_headGrid->addWidget(ryMark, m_headGrid->rowCount() - 1, 3);
    m_marks.insert(QStringLiteral("RESURSI_YHIK"), ryMark);
    // Shown only: the principle decides it.
    auto* resKulu = new QCheckBox(_("Ressursikulu sisestatakse"), panHead);
    resKulu->setObjectName(QStringLiteral("cbRES_KULU_SISEST"));
    // Not entered in m_headChecks, so UpdateButtons never enables it; showHead fills it from
    // m_kehtivad.
    resKulu->setEnabled(false);
    m_headGrid->addWidget(resKulu, m_headGrid->rowCount(), 1);
    m_resKuluSisest = resKulu;
    addHeadEdit(QStringLiteral("PVK_KOOD"), _("Põhivara klassif"));
    addLookupButton(m_headGrid, panHead, QStringLiteral("PVK_KOOD"));
    auto* hmLabel = new QLabel(_("Hindamise meetod"), panHead);
    cbHINDAMISE_MEETOD = new QComboBox(panHead);
    cbHINDAMISE_MEETOD->setObjectName(QStringLiteral("cbHINDAMISE_MEETOD"));
    // The method's number travels as item data because the list's order differs from it. A head
    // with method 1 is shown through findData(1), which gives index 2, and choosing index 1 stores
    // 2.
    cbHINDAMISE_MEETOD->addItem(QString(), 0);
    cbHINDAMISE_MEETOD->addItem(_("Õiglase väärtuse"), 2);
    cbHINDAMISE_MEETOD->addItem(_("Soetusmaksumuse"), 1);
    const int hmRow = m_headGrid->rowCount();
    m_headGrid->addWidget(hmLabel, hmRow, 0);
    m_headGrid->addWidget(cbHINDAMISE_MEETOD, hmRow, 1);
    // activated is sent for the user's choice only, not for setCurrentIndex, so showing the head
    // does not come back here as an edit.
    connect(cbHINDAMISE_MEETOD, &QComboBox::activated, this, [this](int index) {
        zq::ui::runGuarded([&] {
            if (!m_showing && editable())
                akt().head().hindamiseMeetod = cbHINDAMISE_MEETOD->itemData(index).toInt();
        });
    });
    btKonteeri = new QPushButton(_("Konteeri"), panHead);
    btKonteeri->setObjectName(QStringLiteral("btKonteeri"));
    // Beside the act's id, which has no look-up button of its own.
    int idRow = 0, idColumn = 0, rowSpan = 0, columnSpan = 0;
    // The row is looked up instead of assumed: an empty QGridLayout already counts one row, so the
    // first field stands in row 1, not 0.
    left->getItemPosition(left->indexOf(m_headEdits.value(QStringLiteral("PV_AKT_HEAD_ID"))), &idRow,
                          &idColumn, &rowSpan, &columnSpan);
    left->addWidget(btKonteeri, idRow, 2);
    zq::ui::connectGuarded(btKonteeri, &QPushButton::clicked, this, &TfmPvAktBaas::btKonteeriClick);
}

void TfmPvAktBaas::buildAttachments() {
    auto* tsManused = new QWidget(pcRead);
    tsManused->setObjectName(QStringLiteral("tsManused"));
    auto* box = new QVBoxLayout(tsManused);
    dgManused = new QTableWidget(0, 2, tsManused);
    dgManused->setObjectName(QStringLiteral("dgManused"));
    dgManused->setHorizontalHeaderLabels({_("Dokumendi ID"), _("Nimi")});
    dgManused->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgManused->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->addWidget(dgManused);
    auto* buttons = new QHBoxLayout;
    // Buttons are added as they are made, so the order of the calls below is their order from left
    // to right.
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, tsManused);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    zq::ui::connectGuarded(button("btAvaAttd", _("Ava")), &QPushButton::clicked, this,
                           &TfmPvAktBaas::btAvaAttdClick);
    zq::ui::connectGuarded(button("btKustutaAttdDok", _("Eemalda")), &QPushButton::clicked, this,
                           &TfmPvAktBaas::btKustutaAttdDokClick);
    zq::ui::connectGuarded(button("btLisaAttd", _("Lisa")), &QPushButton::clicked, this,
                           &TfmPvAktBaas::btLisaAttdClick);
    buttons->addStretch(1);
    box->addLayout(buttons);
    // The signal carries a row and a column which the handler does not take, hence the lambda; the
    // double click acts like the open button.
    zq::ui::connectGuarded(dgManused, &QTableWidget::cellDoubleClicked, this, [this] { btAvaAttdClick(); });
    pcRead->addTab(tsManused, _("Manused"));
}

// Call it right after the edit it belongs to, since the button goes into the grid's last row. The
// key names the button and is also what DBEdit5BtnClick looks up, so a key missing from its table
// makes a button that does nothing.
void TfmPvAktBaas::addLookupButton(QGridLayout* grid, QWidget* parent, const QString& key) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("bt") + key);
    b->setText(QStringLiteral("..."));
    grid->addWidget(b, grid->rowCount() - 1, 2);
    zq::ui::connectGuarded(b, &QToolButton::clicked, this, [this, key] { DBEdit5BtnClick(key); });
}

void TfmPvAktBaas::buildFooter() {
    panJalus = new QWidget(this);
    panJalus->setObjectName(QStringLiteral("panJalus"));
    auto* row = new QHBoxLayout(panJalus);
    row->setContentsMargins(6, 0, 6, 0);
    // The keys become the labels' keys in m_footer. showFooter fetches the labels by the same four
    // names without testing for null, so a key renamed here has to be renamed there.
    for (const auto& [key, caption] :
         {std::pair{"MADE", "Koostatud:"}, std::pair{"DELETED", "Kustutatud:"},
          std::pair{"MADE_BY", "Koostaja:"}, std::pair{"DELETED_BY", "Kustutaja:"}}) {
        row->addWidget(new QLabel(_(caption), panJalus));
        auto* value = new QLabel(panJalus);
        value->setObjectName(QStringLiteral("lb") + QString::fromLatin1(key));
        row->addWidget(value);
        m_footer.insert(QString::fromLatin1(key), value);
    }
    row->addStretch(1);
}

// A revaluation marks the principle and the unit it sets to something new.
void TfmPvAktBaas::showHeadMarks() {
    const TPvAktHead& h = akt().head();
    const bool revaluation = h.liik == PvAktiLiik::Umberhindlus;
    // Shows "!" only on a revaluation, and only for a filled value that differs: "B" against a
    // current "A" is marked, while "A" against "A" or an empty field is not. In all other cases
    // the text is cleared, which removes a mark set earlier.
    auto mark = [&](const char* column, const QString& set, const QString& current) {
        m_marks.value(QString::fromLatin1(column))
            ->setText(revaluation && !set.isEmpty() && set != current ? QStringLiteral("!") : QString());
    };
    mark("AP_KOOD", h.apKood, m_kehtivad.apKood);
    mark("RESURSI_YHIK", h.resursiYhik, m_kehtivad.resursiYhik);
}

// Looks the data up by the act's id each time it is called, so the times and names after a save
// appear once showHead has run. A missing time is shown blank.
void TfmPvAktBaas::showFooter() {
    const TPvAktiJalus j = PvAktiJalus(m_alus.pohiVarad, akt().AktId());
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm");
    m_footer.value(QStringLiteral("MADE"))->setText(j.made.isValid() ? j.made.toString(format) : QString());
    m_footer.value(QStringLiteral("DELETED"))
        ->setText(j.deleted.isValid() ? j.deleted.toString(format) : QString());
    m_footer.value(QStringLiteral("MADE_BY"))->setText(j.madeBy);
    m_footer.value(QStringLiteral("DELETED_BY"))->setText(j.deletedBy);
}

// --- the document ----------------------------------------------------------------------

void TfmPvAktBaas::CreateDataModule() {
    // A second call keeps the act already made, along with the references to it that akt() has
    // handed out.
    if (FDataModule)
        return;
    // The interface is a private base, so only the class itself can make this conversion. Through
    // it the act can ask the window for a sub-account.
    TPvAllkontoValija* valija = this;
    // The act's class is chosen from the requested kind before anything is loaded. To open an
    // existing revaluation the request must therefore already say Umberhindlus; LoadDocument
    // corrects the kind too late for this choice.
    std::unique_ptr<TdmPvAkt> a = m_avamine.liik == PvAktiLiik::Umberhindlus
                                      ? std::make_unique<TdmPvAktYmberH>(m_alus.pohiVarad, valija)
                                      : std::make_unique<TdmPvAkt>(m_alus.pohiVarad, valija);
    // The window keeps ownership of m_kanne and gives the act only a plain pointer.
    m_kanne = std::make_unique<TPvAktKanne>(m_alus.zqMainData);
    a->SetKanne(m_kanne.get());
    FDataModule = std::make_unique<TdmPvAktDok>(std::move(a), m_avamine.kaart ? m_avamine.kaart->PvId() : 0);
}

bool TfmPvAktBaas::LoadDocument(bool isNew) {
    auto* dok = static_cast<TdmPvAktDok*>(FDataModule.get());
    // Id and kind must be in place before Open, which reads them to find or create the act.
    dok->AktId = m_avamine.aktId;
    dok->AktiLiik = m_avamine.liik;
    dok->Open(isNew);
    // An existing act decides its own kind, so the request is brought into line with it and Liik()
    // then answers with the stored kind. A new act has no stored id yet; SaveDocument takes it
    // over later.
    if (!isNew) {
        m_avamine.liik = dok->AktiLiik;
        m_avamine.aktId = akt().AktId();
    }
    return true;
}

// When the base save fails, nothing here is refreshed and the typed values stay on screen. After a
// success the id is taken over first, then the main window is told, and m_kehtivad is read again
// before showHead uses it.
bool TfmPvAktBaas::SaveDocument() {
    if (!TfmMDIBaasL::SaveDocument())
        return false;
    m_avamine.aktId = akt().AktId();
    notifyChanged(false);
    m_kehtivad = PvKehtivad(m_alus.pohiVarad, akt().head().pvId, akt().AktId());
    showHead();
    showRows();
    showAttachments();
    return true;
}

bool TfmPvAktBaas::DeleteOrRestore(bool restore) {
    if (!TfmMDIBaasL::DeleteOrRestore(restore))
        return false;
    // Sent before the window is closed, because the message is built from the act the window
    // holds. A restored act stays open, a deleted one closes its window.
    notifyChanged(!restore);
    if (!restore)
        closeWindow();
    return true;
}

void TfmPvAktBaas::notifyChanged(bool removed) {
    if (m_alus.teenused)
        m_alus.teenused->aktMuutus(akt().AktId(), int(akt().head().liik), removed, akt().head().pvId);
}

void TfmPvAktBaas::UpdateButtons() {
    TfmMDIBaasL::UpdateButtons();
    // The base may update its buttons before there is an act; everything below reads it.
    if (!FDataModule)
        return;
    const bool edit = editable();
    btLisaRida->setEnabled(edit);
    btKustutaRida->setEnabled(edit);
    btAvaPvKaart->setEnabled(akt().head().pvId > 0);
    // Posting is offered only for a saved act that is not being edited, so typed but unsaved
    // values cannot be posted from here.
    const bool posts = FState == TLDokState::Saved;
    btKonteeri->setEnabled(posts);
    mnuKonteeri->setEnabled(posts);
    // The combo box is not among m_headEdits, so applyReadOnly does not reach it and the kind's
    // read-only set is applied here.
    cbHINDAMISE_MEETOD->setEnabled(edit && !valjad().readOnly.contains(QStringLiteral("HINDAMISE_MEETOD")));
    // A column without an entry in m_extraReadOnly counts as false, so a box is open while editing
    // unless setFieldReadOnly closed it.
    for (auto it = m_headChecks.cbegin(); it != m_headChecks.cend(); ++it)
        it.value()->setEnabled(edit && !m_extraReadOnly.value(it.key()));
    applyReadOnly();
    UpdateCaption();
}

// The gate for changes: the head's handlers and the look-up return at once when this is false,
// whatever the widget itself would allow.
bool TfmPvAktBaas::editable() const {
    return FState == TLDokState::Editing || FState == TLDokState::New;
}

// Colours come from the application's palette and not from the edit's own, which an earlier call
// has already changed; that is how the normal background returns when the field opens again. A
// null edit is accepted.
void TfmPvAktBaas::SetEditReadOnly(QLineEdit* edit, bool readOnly) {
    if (!edit)
        return;
    edit->setReadOnly(readOnly);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(readOnly ? QPalette::Button : QPalette::Base));
    edit->setPalette(p);
}

void TfmPvAktBaas::applyReadOnly() {
    const bool edit = editable();
    const Valjad v = valjad();
    // The first rule that closes a field wins, and the document's state is asked last. While
    // editing, KOGURESURSS with m_resourceEditable set is still read only if the kind leaves it
    // out of resourceEdit.
    auto ro = [&](const QString& column) {
        if (kAlatiLoetav.contains(column))
            return true;
        if (v.readOnly.contains(column) || m_extraReadOnly.value(column))
            return true;
        if (kResursiValjad.contains(column) && !(m_resourceEditable && v.resourceEdit.contains(column)))
            return true;
        return !edit;
    };
    for (auto it = m_headEdits.cbegin(); it != m_headEdits.cend(); ++it)
        SetEditReadOnly(it.value(), ro(it.key()));
    // Without a current row there is nothing to write to, so the whole row card is read only.
    // Hiding is set both ways each time, so a field the kind no longer hides comes back together
    // with its label.
    const bool hasRow = currentRida() != nullptr;
    for (auto it = m_rowEdits.cbegin(); it != m_rowEdits.cend(); ++it) {
        SetEditReadOnly(it.value(), !hasRow || ro(it.key()));
        const bool hidden = v.hidden.contains(it.key());
        it.value()->setHidden(hidden);
        if (QLabel* l = m_rowLabels.value(it.key()))
            l->setHidden(hidden);
    }
}

// The flag is kept, not just applied, because UpdateButtons runs applyReadOnly again and must
// reach the same result. Inside this method the name editable means the parameter, not the method.
void TfmPvAktBaas::SetResourceFieldsEditable(bool editable) {
    m_resourceEditable = editable;
    applyReadOnly();
}

void TfmPvAktBaas::UpdateCaption() {
    // The plain title is remembered on the first call and each caption is built from it, otherwise
    // the date and name would pile up. The kind's title must be set before that. With title "Akt",
    // a new act of 05.03.2024 for "Auto" reads "Akt 05.03.2024 - Auto - UUS".
    if (m_baseCaption.isEmpty())
        m_baseCaption = windowTitle();
    if (!FDataModule)
        return;
    const TPvAktHead& h = akt().head();
    QString caption = m_baseCaption;
    if (h.dokKuup.isValid())
        caption += u' ' + dateText(h.dokKuup);
    if (!h.pvNimi.trimmed().isEmpty())
        caption += QStringLiteral(" - ") + h.pvNimi.trimmed();
    if (FState == TLDokState::New)
        caption += QStringLiteral(" - UUS");
    setWindowTitle(caption);
}

// Ids of 0 or below match no window, so asking with the -1 of an act not yet saved does not find
// another new one.
bool TfmPvAktBaas::ShowsAct(int aktId) const {
    return FDataModule && aktId > 0 && akt().AktId() == aktId;
}

// --- showing ---------------------------------------------------------------------------

void TfmPvAktBaas::showHead() {
    // While this is set the edit handlers ignore what they receive, so filling the widgets cannot
    // change the act.
    m_showing = true;
    const TPvAktHead& h = akt().head();
    // A column without an edit is skipped. JOON_KOOD and ESMANE_ARVEL_ALATES are not among the
    // common fields built in buildHead, so they show only where an edit was added for them.
    auto set = [this](const char* column, const QString& text) {
        if (QLineEdit* e = headEdit(QString::fromLatin1(column)))
            e->setText(text);
    };
    set("PV_AKT_HEAD_ID", h.id > 0 ? QString::number(h.id) : QString());
    set("DOK_KUUP", dateText(h.dokKuup));
    set("PV_AKTI_LIIK_NIMI", aktiLiikNimi(h.liik));
    set("PV_ID", h.pvId > 0 ? QString::number(h.pvId) : QString());
    set("PV_NIMI", h.pvNimi);
    set("PV_NIMI_2", h.pvNimi2);
    set("PV_KIRJELDUS", h.pvKirjeldus);
    set("SELGITUS", h.selgitus);
    set("TEH_LIIK_NIMI", TehLiigiNimi(m_alus.pohiVarad, h.tehLiikKood));
    set("AP_KOOD", h.apKood);
    set("PVAL_KOOD", h.pvalKood);
    set("PV_PROJEKT_ID", h.projektId > 0 ? QString::number(h.projektId) : QString());
    set("PV_LEPING_ID", h.lepingId > 0 ? QString::number(h.lepingId) : QString());
    set("JOON_KOOD", h.joonKood);
    m_resKuluSisest->setChecked(m_kehtivad.resKuluSisest);
    set("PV_GR_KOOD", h.pvGrKood);
    set("RESURSI_YHIK", h.resursiYhik);
    set("PVK_KOOD", h.pvkKood);
    set("ESMANE_ARVEL_ALATES", dateText(h.esmaneArvelAlates));
    // findData answers -1 for a method not in the list; max turns that into index 0, the blank
    // entry.
    cbHINDAMISE_MEETOD->setCurrentIndex(std::max(0, cbHINDAMISE_MEETOD->findData(h.hindamiseMeetod)));
    if (QCheckBox* c = m_headChecks.value(QStringLiteral("VALINE_VARA")))
        c->setChecked(h.valineVara);
    if (QCheckBox* c = m_headChecks.value(QStringLiteral("PV_ARVELE_MAHA")))
        c->setChecked(h.koguPohivara);
    showHeadMarks();
    m_showing = false;
    showFooter();
    // The unit may have changed with the head, so the resource fields are opened or closed anew.
    MasterDataSourceDataChange();
}

void TfmPvAktBaas::showAttachments() {
    const std::vector<TPvManusLink> links = PvAktiManusLingid(m_alus.pohiVarad, akt().AktId());
    // Surplus rows of an earlier, longer list are dropped here, and setItem below replaces and
    // frees the old cells of the rest.
    dgManused->setRowCount(int(links.size()));
    for (int r = 0; r < int(links.size()); ++r) {
        auto* id = new QTableWidgetItem(QString::number(links[size_t(r)].documentId));
        // The first cell shows the document's id but carries the link's own id in UserRole. The
        // two are different numbers, so code acting on a link has to read the role, not the text.
        id->setData(Qt::UserRole, links[size_t(r)].id);
        dgManused->setItem(r, 0, id);
        dgManused->setItem(r, 1, new QTableWidgetItem(links[size_t(r)].documentName));
    }
}

// --- editing ---------------------------------------------------------------------------

void TfmPvAktBaas::headEdited(const QString& column, const QString& text) {
    if (m_showing || !editable())
        return;
    TPvAktHead& h = akt().head();
    // Runs on every keystroke, so the head has no date until the typed one is complete. Codes are
    // trimmed while names and texts are kept as typed, and a project or contract that is not a
    // number becomes 0, which showHead shows as blank.
    if (column == u"DOK_KUUP")
        h.dokKuup = dateFromText(text.trimmed());
    else if (column == u"PV_NIMI")
        h.pvNimi = text;
    else if (column == u"PV_NIMI_2")
        h.pvNimi2 = text;
    else if (column == u"PV_KIRJELDUS")
        h.pvKirjeldus = text;
    else if (column == u"SELGITUS")
        h.selgitus = text;
    else if (column == u"AP_KOOD")
        h.apKood = text.trimmed();
    else if (column == u"PV_GR_KOOD")
        akt().SetGrupp(text);
    else if (column == u"RESURSI_YHIK")
        h.resursiYhik = text.trimmed();
    else if (column == u"PVK_KOOD")
        h.pvkKood = text.trimmed();
    else if (column == u"PV_PROJEKT_ID")
        h.projektId = text.trimmed().toInt();
    else if (column == u"PV_LEPING_ID")
        h.lepingId = text.trimmed().toInt();
    else if (column == u"JOON_KOOD")
        h.joonKood = text.trimmed();
    else if (column == u"ESMANE_ARVEL_ALATES")
        h.esmaneArvelAlates = dateFromText(text.trimmed());
    if (column == u"PV_GR_KOOD") {
        // The group's principle and valuation method become the act's.
        m_showing = true;
        // Only the dependent fields are refreshed. A full showHead would also call setText on the
        // group field being typed in and move its cursor to the end.
        if (QLineEdit* e = headEdit(QStringLiteral("AP_KOOD")))
            e->setText(h.apKood);
        cbHINDAMISE_MEETOD->setCurrentIndex(std::max(0, cbHINDAMISE_MEETOD->findData(h.hindamiseMeetod)));
        m_showing = false;
    }
    // Typing a group can change the principle as well, so it refreshes the marks just like the two
    // marked fields themselves.
    if (column == u"RESURSI_YHIK" || column == u"AP_KOOD" || column == u"PV_GR_KOOD")
        showHeadMarks();
    if (column == u"RESURSI_YHIK")
        MasterDataSourceDataChange();
    if (column == u"DOK_KUUP" || column == u"PV_NIMI")
        UpdateCaption();
}

void TfmPvAktBaas::MasterDataSourceDataChange() {
    if (!FDataModule)
        return;
    // Either unit is enough: a head that sets none still opens the resource fields when m_kehtivad
    // has one. They close only when both are empty.
    SetResourceFieldsEditable(!akt().head().resursiYhik.isEmpty() || !m_kehtivad.resursiYhik.isEmpty());
}

void TfmPvAktBaas::btAvaPvKaartClick() {
    const int pvId = akt().head().pvId;
    if (pvId <= 0 || !m_alus.teenused)
        return;
    // The card opens at the current row's component; without a row 0 is passed, meaning no
    // particular one.
    const TPvAktRida* row = currentRida();
    m_alus.teenused->avaPohivaraKaart(pvId, row ? row->pvKompId : 0);
}

// Lets the user pick a value for one field and writes the chosen key into the act, then shows it
// again. The field must be one of the keys below; row fields carry the prefix "Rida_" to tell them
// from head fields of the same kind.
void TfmPvAktBaas::DBEdit5BtnClick(const QString& field) {
    // The look-up kinds of the broker by the edit's field.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("TEH_LIIK_NIMI"), 56},  {QStringLiteral("AP_KOOD"), 64},
        {QStringLiteral("PV_GR_KOOD"), 65},     {QStringLiteral("RESURSI_YHIK"), 66},
        {QStringLiteral("PVK_KOOD"), 63},       {QStringLiteral("Rida_LEPING_ID"), 6},
        {QStringLiteral("Rida_PROJEKT_ID"), 7}, {QStringLiteral("PV_LEPING_ID"), 6},
        {QStringLiteral("PV_PROJEKT_ID"), 7}};
    // "Rida_LEPING_ID" loses its first five characters and gives the row's column LEPING_ID, while
    // "PV_LEPING_ID" stays a head column. Both look up kind 6, and the table is searched by the
    // full name.
    const bool onRow = field.startsWith(u"Rida_");
    const QString column = onRow ? field.mid(5) : field;
    QLineEdit* edit = onRow ? rowEdit(column) : headEdit(column);
    // The transaction type's edit is read only on every act because it shows a name, not the code,
    // so its look-up is the way to change it and must pass this test. The kind can still block it
    // through valjad().readOnly.
    const bool readOnly = !edit || (edit->isReadOnly() && column != u"TEH_LIIK_NIMI") || !editable() ||
                          valjad().readOnly.contains(column);
    if (readOnly || !kinds.contains(field) || !m_alus.services.dmOtsija || (onRow && !currentRida()))
        return;
    zq::ui::LookupRequest request;
    request.kind = kinds.value(field);
    // The transaction type's field holds a name, which is not used as search text; instead the
    // act's kind goes along as context. Other fields search for what is typed in them.
    request.searchText = column == u"TEH_LIIK_NIMI" ? QString() : edit->text().trimmed();
    request.contextId = column == u"TEH_LIIK_NIMI" ? int(akt().head().liik) : 0;
    request.forceList = true;
    request.transaction = &m_alus.pohiVarad.trPohiVarad();
    const QString key = m_alus.services.dmOtsija->LookupByKind(request);
    // An empty key leaves both the act and the widgets as they were.
    if (key.isEmpty())
        return;
    TPvAktHead& h = akt().head();
    // The two row keys in the table are contract and project, so whatever is not LEPING_ID is
    // stored as the project. A third row field would need a branch of its own. The test above has
    // already made sure there is a current row.
    if (onRow) {
        (column == u"LEPING_ID" ? currentRida()->lepingId : currentRida()->projektId) = key.toInt();
        showRows();
        return;
    }
    if (column == u"TEH_LIIK_NIMI")
        h.tehLiikKood = key;
    else if (column == u"AP_KOOD")
        h.apKood = key;
    else if (column == u"PV_GR_KOOD")
        akt().SetGrupp(key);
    else if (column == u"RESURSI_YHIK")
        h.resursiYhik = key;
    else if (column == u"PVK_KOOD")
        h.pvkKood = key;
    else if (column == u"PV_PROJEKT_ID")
        h.projektId = key.toInt();
    else if (column == u"PV_LEPING_ID")
        h.lepingId = key.toInt();
    // Nobody is typing here, so the whole head can be shown again. That also brings up the
    // transaction type's name, the values a new group sets and the change marks.
    showHead();
}

} // namespace zq::assets
