/*
 * Shows and edits the current row of quArtWShopDoc, and opens the document the row points to. The
 * window and the free function openArtWShopDoc share that row through TdmLaduMainData, and every
 * question for a path goes through TArtDocFileDialogs. Button actions that read the row or start a
 * lookup first call updateRecord, so that text just typed counts. The content size label is not
 * bound to a field, so code here that changes FILE_BIN must call showContentSize afterwards.
 */
#include "registers/fmartwshopdoc.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/attd_files.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using zq::util::_;

namespace zq::registers {

namespace {

// The FILE_TYPE value of the first radio button, "dokumendifail"; the button order in the
// constructor depends on it.
constexpr int kDokumendiFail = 0;

// The wait cursor while files are read or written.
class TWaitCursor {
public:
    // The earlier cursor is read before the hourglass is set, so nested uses each put back what
    // they found.
    TWaitCursor()
        : m_was(zq::util::getUserDialogs().screenCursor()) {
        zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    }
    // Runs on every way out of the scope, an exception included, so the hourglass does not stay
    // behind.
    ~TWaitCursor() { zq::util::getUserDialogs().setScreenCursor(m_was); }
    // A copy would put the cursor back a second time, at the wrong moment.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    zq::util::CursorShape m_was;
};

} // namespace

// The file name is offered as the choice inside the folder; an empty name leaves just the folder.
QString TArtDocFileDialogs::chooseFile(QWidget* owner, const QString& folder, const QString& fileName) {
    return QFileDialog::getOpenFileName(owner, _("Dokumendifaili valik"), QDir(folder).filePath(fileName));
}

QStringList TArtDocFileDialogs::chooseFiles(QWidget* owner, const QString& folder) {
    return QFileDialog::getOpenFileNames(owner, _("Dokumendifaili(de) valik"), folder);
}

// Qt's save dialog asks before it overwrites.
QString TArtDocFileDialogs::chooseSaveFile(QWidget* owner, const QString& path) {
    return QFileDialog::getSaveFileName(owner, _("Dokumendi salvestamine"), path);
}

// The order matters: path, then the row's type, then a write if one is needed, and the opening
// last. A blank path ends before anything is asked.
bool openArtWShopDoc(zq::ledger::TdmLaduMainData& md, zq::maindata::TAttdFileOpener& opener,
                     TArtDocFileDialogs& dialogs, QWidget* owner) {
    QString path = md.ArtWShopDocOpenPath();
    if (path.trimmed().isEmpty())
        return false;
    zq::db::DataSet& ds = md.quArtWShopDoc();
    const QVariant type = ds.value(QStringLiteral("FILE_TYPE"));
    // A null type becomes -1, because toInt would turn it into 0, which means a document file.
    const int fileType = type.isNull() ? -1 : type.toInt();
    if (md.ArtWShopDocNeedsWrite(path)) {
        const QString chosen = dialogs.chooseSaveFile(owner, path);
        if (chosen.isEmpty())
            return false;
        // Made after the dialog has closed and gone at the end of this block, so the hourglass
        // covers the writing but neither the question nor the opening.
        TWaitCursor wait;
        // From here on the path is the one WriteArtWShopDoc returns, so the copy just written is
        // opened and not the path the row gave.
        path = md.WriteArtWShopDoc(chosen);
    }
    return md.OpenArtWShopDocPath(path, fileType, opener);
}

// Keeps references to md, opener and a passed dialogs object, so they must outlive the window.
// Without dialogs the reference is bound to the window's own m_qtDialogs.
TfmArtWShopDoc::TfmArtWShopDoc(zq::ledger::TdmLaduMainData& md, zq::maindata::TAttdFileOpener& opener,
                               QWidget* owner, bool insert, TArtDocFileDialogs* dialogs)
    : TfmDataEditForm(owner, &md.quArtWShopDoc(), insert)
    , m_md(md)
    , m_opener(opener)
    , m_dialogs(dialogs ? *dialogs : m_qtDialogs) {
    setObjectName(QStringLiteral("fmArtWShopDoc"));
    setWindowTitle(_("Artikli dokument veebipoes"));
    auto* form = new QFormLayout(Panel1);

    rgFILE_TYPE = new QGroupBox(_("Tüüp"), Panel1);
    rgFILE_TYPE->setObjectName(QStringLiteral("rgFILE_TYPE"));
    auto* types = new QHBoxLayout(rgFILE_TYPE);
    for (const auto& [name, caption] :
         {std::pair{"rbDokumendiFail", "dokumendifail"}, std::pair{"rbVeebiLink", "veebilink"}}) {
        auto* rb = new QRadioButton(QString::fromLatin1(caption), rgFILE_TYPE);
        rb->setObjectName(QString::fromLatin1(name));
        types->addWidget(rb);
    }
    // Values are matched to the buttons by position, so the order of the loop above decides what
    // is stored: 0 for the first button, 1 for the second.
    m_controls.bindRadioGroup(rgFILE_TYPE, MainDataSource, QStringLiteral("FILE_TYPE"),
                              {QStringLiteral("0"), QStringLiteral("1")});
    form->addRow(rgFILE_TYPE);

    const auto edit = [this](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    // Puts a field and a small button side by side in one form row. The button is handed back
    // through the reference into the member, and the layout makes the row the parent of both
    // widgets.
    const auto withButton = [this](QWidget* w, QToolButton*& button, const char* name, const QString& text,
                                   const QString& hint) {
        auto* row = new QWidget(Panel1);
        auto* box = new QHBoxLayout(row);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(w);
        button = new QToolButton(row);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        box->addWidget(button);
        return row;
    };
    edFILE_NAME = edit("edFILE_NAME", "FILE_NAME");
    edFILE_NAME->installEventFilter(this);
    form->addRow(_("Failinimi / URL:"), withButton(edFILE_NAME, btSelectFileName, "btSelectFileName",
                                                   QStringLiteral("..."), _("Dokumendifaili valik")));
    lbFILE_BIN = new QLabel(Panel1);
    lbFILE_BIN->setObjectName(QStringLiteral("lbFILE_BIN"));
    // A QLabel takes no keyboard focus by itself; without this policy its event filter would get
    // no key presses by Tab or click.
    lbFILE_BIN->setFocusPolicy(Qt::StrongFocus);
    lbFILE_BIN->installEventFilter(this);
    form->addRow(QStringLiteral("FILE_BIN:"),
                 withButton(lbFILE_BIN, btClearFILE_BIN, "btClearFILE_BIN", QStringLiteral("X"),
                            QStringLiteral("Clear FILE_BIN")));
    edDESCRIPTION = edit("edDESCRIPTION", "DESCRIPTION");
    form->addRow(_("Kirjeldus:"), edDESCRIPTION);
    cbFILE_PURPOSE = new QComboBox(Panel1);
    cbFILE_PURPOSE->setObjectName(QStringLiteral("cbFILE_PURPOSE"));
    cbFILE_PURPOSE->setEditable(true);
    // The purposes come as one text with a line for each; empty lines are dropped, so "a\n\nb"
    // gives two entries. The box is editable, so the list does not limit what can be entered.
    cbFILE_PURPOSE->addItems(md.GetWShopFilePurposes().split(u'\n', Qt::SkipEmptyParts));
    m_controls.bind(cbFILE_PURPOSE, MainDataSource, QStringLiteral("FILE_PURPOSE"));
    form->addRow(QStringLiteral("FILE_PURPOSE:"), cbFILE_PURPOSE);
    edMIME_TYPE = edit("edMIME_TYPE", "MIME_TYPE");
    form->addRow(QStringLiteral("MIME_TYPE:"), edMIME_TYPE);
    edTITLE = edit("edTITLE", "TITLE");
    form->addRow(QStringLiteral("TITLE:"), edTITLE);
    edART_VAR_TYYP = edit("edART_VAR_TYYP_NIMI", "ART_VAR_TYYP_NIMI");
    edART_VAR_TYYP->setReadOnly(true);
    form->addRow(_("Lisaomadus:"),
                 withButton(edART_VAR_TYYP, btART_VAR_TYYP, "btART_VAR_TYYP", QStringLiteral("..."), {}));
    edART_VAR_VAR = edit("edART_VAR_VAR_VALUE_0", "ART_VAR_VAR_VALUE_0");
    edART_VAR_VAR->setReadOnly(true);
    form->addRow(_("Väärtus (kasutuse filter):"),
                 withButton(edART_VAR_VAR, btART_VAR_VAR, "btART_VAR_VAR", QStringLiteral("..."), {}));
    bOpenActiveDoc = new QPushButton(_("(Salvesta ja) Ava dokument"), Panel1);
    bOpenActiveDoc->setObjectName(QStringLiteral("bOpenActiveDoc"));
    form->addRow(bOpenActiveDoc);

    zq::ui::connectGuarded(btSelectFileName, &QToolButton::clicked, this,
                           &TfmArtWShopDoc::btSelectFileNameClick);
    zq::ui::connectGuarded(btClearFILE_BIN, &QToolButton::clicked, this,
                           &TfmArtWShopDoc::btClearFILE_BINClick);
    zq::ui::connectGuarded(bOpenActiveDoc, &QPushButton::clicked, this, &TfmArtWShopDoc::bOpenActiveDocClick);
    // The edit shows the name, but the lookup is started for the id field. The same holds for the
    // value's button below.
    connect(btART_VAR_TYYP, &QToolButton::clicked, this,
            [this] { zq::ui::runGuarded([&] { DBEditBtn1BtnClick(QStringLiteral("ART_VAR_TYYP_ID")); }); });
    connect(btART_VAR_VAR, &QToolButton::clicked, this,
            [this] { zq::ui::runGuarded([&] { DBEditBtn1BtnClick(QStringLiteral("ART_VAR_VAR_ID")); }); });
    showContentSize();
}

TfmArtWShopDoc::~TfmArtWShopDoc() = default;

// Flushes the bound controls first; otherwise an edit not yet passed on would be left out of the
// save.
void TfmArtWShopDoc::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

// Null is told apart from content by its own text; otherwise the length in bytes is shown, so 2048
// stored bytes give "2048 baiti".
void TfmArtWShopDoc::showContentSize() {
    const QVariant bin = m_md.quArtWShopDoc().value(QStringLiteral("FILE_BIN"));
    lbFILE_BIN->setText(bin.isNull() ? _("(tühi)")
                                     : _("%1 baiti").arg(QString::number(bin.toByteArray().size())));
}

void TfmArtWShopDoc::btSelectFileNameClick() {
    // Ctrl+Enter calls this method directly, so a disabled button has to be checked for here.
    if (!btSelectFileName->isEnabled())
        return;
    // The path read below comes from the record, so a name just typed must be there first.
    m_controls.updateRecord();
    zq::db::DataSet& ds = m_md.quArtWShopDoc();
    const QString path = m_md.ArtWShopDocOpenPath();
    const QVariant type = ds.value(QStringLiteral("FILE_TYPE"));
    QString folder;
    // Only a document file has a folder worth starting from; for a link or a null type the folder
    // stays empty and the default below is used.
    if (!type.isNull() && type.toInt() == kDokumendiFail && !path.trimmed().isEmpty())
        folder = QFileInfo(path).path();
    // QFileInfo gives "." as the path of a bare name: "leaflet.pdf" leads to the default folder,
    // while "docs/leaflet.pdf" starts in "docs".
    if (folder.isEmpty() || folder == QLatin1String("."))
        folder = m_md.GetArtWShopDocFolder();
    const QString chosen = m_dialogs.chooseFile(this, folder, QFileInfo(path).fileName());
    // Cancel leaves the row's file and content as they were.
    if (chosen.isEmpty())
        return;
    TWaitCursor wait;
    m_md.LoadArtWShopDocFile(chosen);
    showContentSize();
}

bool TfmArtWShopDoc::edFILE_NAMEKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Key_Return is the main key and Key_Enter the one on the number pad. Only Ctrl is tested, so
    // further modifiers do not prevent the match.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & Qt::ControlModifier)) {
        btSelectFileNameClick();
        return true;
    }
    return false;
}

// Watches the name edit and the size label, the two widgets that installed this filter. A handled
// key stops here; everything else goes on to the base class.
bool TfmArtWShopDoc::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edFILE_NAME || watched == lbFILE_BIN) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Stays false unless edFILE_NAMEKeyDown returns true, so a call that does not complete
        // leaves the key to the normal handling.
        bool handled = false;
        zq::ui::runGuarded([&] { handled = edFILE_NAMEKeyDown(key->key(), key->modifiers()); });
        if (handled)
            return true;
    }
    return TfmDataEditForm::eventFilter(watched, event);
}

// Flushes first so that the path is worked out from what the window shows. The result is not used:
// after Cancel the window simply stays as it is.
void TfmArtWShopDoc::bOpenActiveDocClick() {
    m_controls.updateRecord();
    openArtWShopDoc(m_md, m_opener, m_dialogs, this);
}

void TfmArtWShopDoc::btClearFILE_BINClick() {
    zq::db::DataSet& ds = m_md.quArtWShopDoc();
    // With nothing stored the method ends before edit, so the press does not put the record into
    // editing.
    if (ds.value(QStringLiteral("FILE_BIN")).isNull())
        return;
    if (!ds.isEditing())
        ds.edit();
    // An invalid QVariant stands for null. Only the content is dropped; the file name and the
    // other fields keep their values.
    ds.setValue(QStringLiteral("FILE_BIN"), QVariant());
    showContentSize();
}

// Takes the id field to be looked up, ART_VAR_TYYP_ID or ART_VAR_VAR_ID, and passes an empty
// search text. Pending edits go into the record before the lookup works on the same row.
void TfmArtWShopDoc::DBEditBtn1BtnClick(const QString& field) {
    m_controls.updateRecord();
    m_md.LookupField(m_md.quArtWShopDoc().fieldByName(field), QString());
}

} // namespace zq::registers
