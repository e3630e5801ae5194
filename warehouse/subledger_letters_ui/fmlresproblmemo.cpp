// The reminder letter window: one letter, its outputs through the letter
// form and their log, its deletion and the documents it leads to.
#include "warehouse/subledger_letters_ui/fmlresproblmemo.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/textbindings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/hsimplemapi.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_close.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters/fmlresmkprinterdata.h"
#include "warehouse/subledger_letters/reminderletters.h"
#include "warehouse/subledger_letters_ui/meenutuskirja_aknad.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace zq::warehouse {

using zq::util::_;

namespace {

// The document class of the stock documents (1 is a cash document).
constexpr int kStockDocClass = 2;

// A closed dataset or an absent field gives an empty text, so callers can ask for optional columns
// without testing for them first.
QString headText(const zq::db::DataSet& h, const char* name) {
    return h.isActive() && h.findField(QLatin1String(name)) ? h.value(QLatin1String(name)).toString()
                                                            : QString();
}

// Language number of the letter, 0 while the head is closed. Unlike headText this does not test
// for the field, so the head query has to return it.
int keel(const zq::db::DataSet& h) {
    return h.isActive() ? h.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt() : 0;
}

} // namespace

// The list may hold letter windows themselves or the MDI frames around them, so both are tried.
// The first window showing the letter wins; null means that none does.
TfmLResProblMemo* FindLResProblMemoWindow(const QList<QWidget*>& windows, int letterId) {
    for (QWidget* w : windows) {
        auto* memo = qobject_cast<TfmLResProblMemo*>(w);
        if (!memo)
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
                memo = qobject_cast<TfmLResProblMemo*>(frame->widget());
        if (memo && memo->ShowsLetter(letterId))
            return memo;
    }
    return nullptr;
}

// The letter is opened before any widget is built, because the labels and the grid attach to the
// datasets of m_memo. aknad may be null: the methods that open other documents test it and then do
// nothing.
TfmLResProblMemo::TfmLResProblMemo(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   TdmOtsijaLadu* otsija, int letterId, TMeenutuskirjaAknad* aknad,
                                   zq::posting::print::TVormiTrykk* trykk, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_dm(dm)
    , m_aknad(aknad)
    , m_trykk(trykk)
    , m_memo(std::make_unique<TdmLResProblMemo>(dm, otsija, aknad)) {
    setObjectName(QStringLiteral("fmLResProblMemo"));
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    // The destructor of this local puts the cursor back when the constructor ends, also when
    // OpenLetter throws.
    struct Restore {
        ~Restore() { zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::Default); }
    } restore;
    m_memo->OpenLetter(letterId);

    // The cast is unchecked and relies on the base class having installed a QVBoxLayout.
    zq::db::DataSource* head = &m_memo->dsResMkHead();
    // The base's layout holds the window's content under its menu.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* top = new QGridLayout;
    // Puts a caption in the given column and the bound value in the next one, so pairs start at
    // columns 0, 2 and 4: a call with column 4 fills 4 and 5. The binding has the window as parent
    // and lives as long as it does.
    auto label = [this, head, top](int row, int col, const QString& caption, const char* field) {
        top->addWidget(new QLabel(caption, this), row, col);
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lb") + QLatin1String(field));
        new zq::db::LabelBinding(l, head, QLatin1String(field), this);
        top->addWidget(l, row, col + 1);
        return l;
    };
    label(0, 0, _("Nr:"), "RES_MK_HEAD_ID");
    label(0, 2, _("Seisuga:"), "KUUPAEV_SEISUGA");
    label(1, 0, _("Partner:"), "PART_NIMI");
    label(1, 2, _("Kirja liik:"), "RES_MK_LIIGID_NIMI");
    label(2, 0, _("Võlad:") + QLatin1Char(' ') + _("Kokku:"), "VOLG_KOKKU");
    label(2, 2, QString(), "VAL_KOOD");
    lbKuluarve = label(3, 0, _("Kuluarve:"), "L_DOK_HEAD_ID_MK");
    QFont f = lbKuluarve->font();
    f.setUnderline(true);
    lbKuluarve->setFont(f);
    lbKuluarve->setCursor(Qt::PointingHandCursor);
    lbKuluarve->setToolTip(_("Ava kuluarve"));
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    lbKuluarve->installEventFilter(this);
    outer->addLayout(top);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* model = new zq::db::DataSetModel(DBGrid1);
    model->setReadOnly(true);
    zq::db::QueryDataSet& rows = m_memo->quResMkRead();
    static const char* const shown[] = {
        "DOK_KUUP",     "RES_KUUP",   "DOK_TEG_NIMI",  "DOK_TEG_NR",    "DOK_SUMMA",          "KAETUD",
        "VOLG",         "SELGITUS",   "KLIENDI_VIIDE", "RES_V_ID",      "ARVUTAME_VIIVISEID", "VIIVISE_MAAR",
        "ALUSDOK_LIIK", "ALUSDOK_ID", "VAL_KOOD",      "DOK_SUMMA_VAL", "KAETUD_VAL",         "VOLG_VAL"};
    // Visibility is decided for every field of the query: what is not in the list is hidden, so a
    // column added to the query stays out of the grid until it is named there.
    for (zq::db::Field* fl : rows.fieldList()) {
        bool visible = false;
        for (const char* s : shown)
            visible = visible || fl->fieldName() == QLatin1String(s);
        fl->setVisible(visible);
    }
    model->setDataSet(&rows);
    DBGrid1->setModel(model);
    // Keeps the dataset on the row selected in the grid; DBGrid1DblClick reads the document from
    // the dataset's current row and not from the clicked index.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, DBGrid1,
            [model](const QModelIndex& current) {
                if (current.isValid())
                    model->setCurrentRow(current.row());
            });
    zq::ui::connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    outer->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    // These two go into the grid at the top, in its third pair of columns, although they are
    // created among the bottom buttons: the lambda adds to that grid only.
    label(0, 4, _("Koostatud:"), "MADE");
    label(1, 4, _("Koostaja:"), "MADE_BY");
    bottom->addStretch(1);
    btOk = new QPushButton(_("&Salvesta"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(_("Jä&ta"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    bottom->addWidget(btOk);
    bottom->addWidget(btCancel);
    outer->addLayout(bottom);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmLResProblMemo::btOkClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, &TfmLResProblMemo::btCancelClick);

    Dokument1->addSeparator();
    // The actions go through connectGuarded, so a slot such as mnuKustutaClick may let its
    // exceptions out.
    auto add = [this](const QString& caption, const char* name, void (TfmLResProblMemo::*slot)()) {
        QAction* a = Dokument1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    Toimingutelogi1 = add(_("Toimingute logi"), "Toimingutelogi1", &TfmLResProblMemo::Toimingutelogi1Click);
    mnuKustuta = add(_("Kustuta"), "mnuKustuta", &TfmLResProblMemo::mnuKustutaClick);
    mnuAvaKuluarve = add(_("Ava kuluarve"), "mnuAvaKuluarve", &TfmLResProblMemo::dbtKuluArveHeadIdClick);
    mnuAvaAlusdok =
        add(_("Ava aktiivse rea alusdokument"), "mnuAvaAlusdok", &TfmLResProblMemo::DBGrid1DblClick);
    mnuAvaAlusdok->setShortcut(QKeySequence(Qt::Key_F3));
    // Must stay last: it enables or disables the buttons and the fee invoice action created above.
    UpdateCaption();
}

TfmLResProblMemo::~TfmLResProblMemo() = default;

// The test for a positive number keeps a letter without a number from matching a search for 0.
bool TfmLResProblMemo::ShowsLetter(int letterId) const {
    return letterId > 0 && m_memo->GetLetterId() == letterId;
}

// Brings the window in line with the letter's state and has to be called after each save or
// cancel. The caption joins type, partner and date, such as "Type - Partner - 31.01.2024"; with
// the head closed only the separators remain.
void TfmLResProblMemo::UpdateCaption() {
    zq::db::QueryDataSet& h = m_memo->quResMkHead();
    const QString nimi =
        partnerKeeleTekst(keel(h), headText(h, "RES_MK_LIIGID_NIMI"), headText(h, "RES_MK_LIIGID_NIMI_2"),
                          headText(h, "RES_MK_LIIGID_NIMI_3"))
            .trimmed();
    const QDate kuup = h.isActive() ? h.value(QStringLiteral("KUUPAEV_SEISUGA")).toDate() : QDate();
    setWindowTitle(nimi + QStringLiteral(" - ") + headText(h, "PART_NIMI").trimmed() + QStringLiteral(" - ") +
                   kuup.toString(QStringLiteral("dd.MM.yyyy")));
    // Unsaved work turns saving and cancelling on and the outputs off, so that what is printed
    // matches what is stored.
    const bool dirty = m_memo->IsNew || m_memo->IsChanged || h.isEditing();
    btOk->setEnabled(dirty);
    btCancel->setEnabled(dirty);
    for (QAction* a : {Trki1, Vaata1})
        if (a)
            a->setEnabled(!dirty);
    if (mnuPDF)
        mnuPDF->setEnabled(!dirty);
    mnuAvaKuluarve->setEnabled(h.isActive() && h.value(QStringLiteral("L_DOK_HEAD_ID_MK")).toInt() > 0);
}

// All three outputs pass through here: mode 1 prints, 2 previews and 3 writes a PDF to fileName.
// The letter is read anew by its number, not taken from the window's datasets. False means that
// there is no number, the data could not be opened or the output was not made, and the callers
// then write no log entry.
bool TfmLResProblMemo::OutputLetter(int mode, const QString& fileName, bool withRelated) {
    const int id = m_memo->GetLetterId();
    if (id <= 0)
        return false;
    TfmLResMkPrinterData printer(m_dm, m_trykk);
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    const bool opened = printer.OpenData(id);
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
    if (!opened)
        return false;
    const bool done = printer.PrintLetter(mode, fileName);
    // Related invoices follow only a letter that was really printed. They are found from the
    // printer's own datasets, so this must come before CloseData.
    if (done && mode == 1 && withRelated) {
        QStringList none;
        PrintLResMkSeotudDokud(1, printer.DOKUMENDI_PAIS(), printer.DOKUMENDI_READ(), LDokOutput, QString(),
                               none);
    }
    printer.CloseData();
    return done;
}

// Output needs a stored letter with no pending changes, since OutputLetter reads it by its number.
bool TfmLResProblMemo::CanPrint() {
    return m_memo->GetLetterId() > 0 && !m_memo->IsNew && !m_memo->IsChanged;
}

// The copy count is not used. The question about related invoices is asked only when there is
// something to output them with; Cancel stops the letter too, while No prints the letter alone.
// The log entry is written only after success.
void TfmLResProblMemo::Print(int /*count*/) {
    bool withRelated = false;
    if (LDokOutput) {
        const zq::util::DialogAnswer a =
            zq::util::getUserDialogs().askYesNoCancel(_("Kas trükime ka seotud arved?"), windowTitle());
        if (a == zq::util::DialogAnswer::Cancel)
            return;
        withRelated = a == zq::util::DialogAnswer::Yes;
    }
    if (OutputLetter(1, QString(), withRelated))
        m_memo->AddLog(3, QString());
}

void TfmLResProblMemo::Preview() {
    if (OutputLetter(2, QString()))
        m_memo->AddLog(4, QString());
}

// Nothing is logged here, unlike in Print and Preview; entries for other outputs come through
// AfterOutput.
bool TfmLResProblMemo::ExportPDF(const QString& fileName, bool /*forMail*/) {
    return OutputLetter(3, fileName);
}

QString TfmLResProblMemo::GetDefaultFileName(const QString& extension) {
    return GetLResMkFailiNimi(m_memo->quResMkHead(), extension);
}

// The invoice address has priority, and the partner's general address is used when it is blank.
// Both are trimmed first, so an address of spaces counts as blank.
QString TfmLResProblMemo::GetEmailAadress(int /*index*/) {
    zq::db::QueryDataSet& h = m_memo->quResMkHead();
    const QString arve = headText(h, "ARVE_EPOST").trimmed();
    return arve.isEmpty() ? headText(h, "PART_EPOST").trimmed() : arve;
}

// Only the body comes from the letter, in the language chosen on its head. Subject and recipients
// are cleared so that nothing from an earlier mail is carried over.
bool TfmLResProblMemo::PrepareEmail() {
    zq::db::QueryDataSet& h = m_memo->quResMkHead();
    EmailBodyTemplate = partnerKeeleTekst(keel(h), headText(h, "TEKST_KIRJAL"), headText(h, "TEKST_KIRJAL_2"),
                                          headText(h, "TEKST_KIRJAL_3"));
    EmailSubjectTemplate.clear();
    EmailRecipients.clear();
    return true;
}

// Without DokKirjad the text is returned with its tags unexpanded.
QString TfmLResProblMemo::ExpandTemplate(const QString& text, const QString& fileName) {
    if (DokKirjad)
        return DokKirjad->ExpandDokTags(text, m_memo->quResMkHead(), QString(), QString(), fileName);
    return text;
}

void TfmLResProblMemo::AfterOutput(int kind, const QString& text) {
    m_memo->AddLog(kind, text);
}

// Adds the related invoices to the mail as files written to the temporary directory. The question
// comes last in the condition, so the user is not asked when there is no output for invoices or no
// stored letter. The file list stays in m_seotudFailid because the files must exist until the mail
// is done; AfterEmailHook removes them.
void TfmLResProblMemo::OutputHook(bool /*savedFile*/) {
    const int id = m_memo->GetLetterId();
    if (!LDokOutput || id <= 0 ||
        !zq::util::getUserDialogs().askYesNo(_("Kas saadame ka seotud arved?"), windowTitle()))
        return;
    TfmLResMkPrinterData printer(m_dm);
    if (!printer.OpenData(id))
        return;
    PrintLResMkSeotudDokud(2, printer.DOKUMENDI_PAIS(), printer.DOKUMENDI_READ(), LDokOutput,
                           QDir::tempPath(), m_seotudFailid);
    printer.CloseData();
    // Each line of the list holds both a path and a name; mkFailiRida takes them apart, here and
    // again at the removal.
    for (const QString& line : std::as_const(m_seotudFailid)) {
        const TMkFailiRida f = mkFailiRida(line);
        HSimpleMapi1->AddAttachment(f.path, f.name);
    }
}

// Deletes the files OutputHook made and empties the list; otherwise the next mail would attach the
// old entries again. A file that is already gone is passed over.
void TfmLResProblMemo::AfterEmailHook() {
    for (const QString& line : std::as_const(m_seotudFailid)) {
        const QString path = mkFailiRida(line).path;
        if (QFile::exists(path))
            QFile::remove(path);
    }
    m_seotudFailid.clear();
}

bool TfmLResProblMemo::eventFilter(QObject* watched, QEvent* event) {
    // The fee invoice's text is a link.
    if (watched == lbKuluarve && event->type() == QEvent::MouseButtonRelease) {
        // An event filter is not a guarded slot, so the call is wrapped here: an exception must
        // not escape into Qt's event handling. Returning true ends the handling of the click.
        zq::ui::runGuarded([&] { dbtKuluArveHeadIdClick(); });
        return true;
    }
    return TfmMDIBaas::eventFilter(watched, event);
}

// If SaveLetter throws, the caption and buttons are not refreshed, and the letter still shows as
// unsaved.
void TfmLResProblMemo::btOkClick() {
    m_memo->SaveLetter();
    UpdateCaption();
}

void TfmLResProblMemo::btCancelClick() {
    // Read before the cancel, which may reset the flag. A new letter has no stored state to return
    // to, so its window closes; an existing one stays open.
    const bool wasNew = m_memo->IsNew;
    m_memo->CancelLetter();
    if (wasNew) {
        closeWindow();
        return;
    }
    UpdateCaption();
}

// Asks twice at most: for the letter, then for its fee invoice if one is found and its state is
// not 2. Cancel at the second question stops the whole deletion, while No deletes the letter and
// keeps the invoice.
void TfmLResProblMemo::mnuKustutaClick() {
    zq::util::UserDialogs& d = zq::util::getUserDialogs();
    if (!d.askYesNo(_("Kustutame dokumendi?"), windowTitle()))
        return;
    int state = 0;
    bool withKuluarve = false;
    if (m_memo->FindKuluarve(&state) > 0 && state != 2) {
        const zq::util::DialogAnswer a = d.askYesNoCancel(_("Kustutame ka seotud kuluarve?"), windowTitle());
        if (a == zq::util::DialogAnswer::Cancel)
            return;
        withKuluarve = a == zq::util::DialogAnswer::Yes;
    }
    // After a failed deletion the letter's pending changes are cancelled before the exception goes
    // on, and the window stays open because closeWindow is not reached.
    try {
        m_memo->DeleteLetter(withKuluarve);
    } catch (...) {
        m_memo->CancelLetter();
        throw;
    }
    closeWindow();
}

void TfmLResProblMemo::Toimingutelogi1Click() {
    zq::db::QueryDataSet& log = m_memo->quResMkLog();
    // Reopened each time, so that entries added since the last look are shown.
    log.close();
    log.open();
    const struct {
        const char* field;
        const char* label;
    } labels[] = {{"MADE", "Aeg"}, {"MADE_BY", "Kasutaja"}, {"TOIMING", "Toiming"}, {"SELGITUS", "Selgitus"}};
    // Everything is hidden first and the four listed columns are then shown, so other log columns
    // stay out of the list.
    for (zq::db::Field* fl : log.fieldList())
        fl->setVisible(false);
    for (const auto& l : labels)
        if (zq::db::Field* fl = log.findField(QLatin1String(l.field))) {
            fl->setVisible(true);
            fl->setDisplayLabel(_(l.label));
        }
    {
        // The list lives in its own block so that it is destroyed before the log dataset it shows
        // is closed.
        zq::ui::TfmLihtValikuList list(Services(), this, &log, windowTitle() + _(": toimingute logi"),
                                       QStringLiteral("RES_MK_LOG_ID"), QStringLiteral("SELGITUS"), QString(),
                                       false, QStringLiteral("RES_MK_LOG"));
        list.AfterConstruction();
        list.exec();
    }
    log.close();
}

// Reached from the menu and from a click on the label. The label can be clicked even when the
// letter has no fee invoice, so the number is tested here as well as in UpdateCaption.
void TfmLResProblMemo::dbtKuluArveHeadIdClick() {
    zq::db::QueryDataSet& h = m_memo->quResMkHead();
    const int id = h.isActive() ? h.value(QStringLiteral("L_DOK_HEAD_ID_MK")).toInt() : 0;
    if (id <= 0 || !m_aknad)
        return;
    // A changed invoice has versions: the user says which one opens.
    int versioon = 0;
    // The version number comes back through the second argument. A result of 0 or less means that
    // nothing was chosen, and no window opens.
    const int chosen = m_memo->ChooseLDokVersion(id, versioon);
    if (chosen <= 0)
        return;
    m_aknad->OpenLDok(chosen, versioon);
}

// Opens the document behind the current row. A stock document, class 2, first goes through the
// version choice, which may replace the number or end the action; a cash document, class 1, is
// opened with the number from the row.
void TfmLResProblMemo::DBGrid1DblClick() {
    zq::db::QueryDataSet& r = m_memo->quResMkRead();
    if (!r.isActive() || r.isEmpty())
        return;
    int id = r.value(QStringLiteral("ALUSDOK_ID")).toInt();
    if (id == 0 || !m_aknad)
        return;
    const int klass = r.value(QStringLiteral("ALUSDOK_LIIK")).toInt();
    if (klass == kStockDocClass) {
        int versioon = 0;
        id = m_memo->ChooseLDokVersion(id, versioon);
        if (id <= 0)
            return;
    }
    m_aknad->OpenDokByClass(id, klass);
}

// Asks only about unsaved work. Once closeWindow has set m_closing the decision is already made,
// as after a deletion, and the question would be out of place.
bool TfmLResProblMemo::FormCloseQuery() {
    if (m_closing || !(m_memo->IsNew || m_memo->IsChanged || m_memo->quResMkHead().isEditing()))
        return true;
    // Saving goes through btOkClick and not straight to SaveLetter, so the caption and buttons are
    // also right if the window stays open.
    return zq::ui::askSaveBeforeClose(
        _("Andmed on salvestamata, kas salvestada ?"), windowTitle(), [this] { btOkClick(); },
        [this] { m_memo->CancelLetter(); });
}

// The flag has to be set before the close, because closing asks FormCloseQuery.
void TfmLResProblMemo::closeWindow() {
    m_closing = true;
    zq::ui::closeWindowOrFrame(*this);
}

} // namespace zq::warehouse
